// Host pointers and the linear addresses the program stores for them.
#include "testpc.h"

#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>

TEST(PcMem, PointersIntoMemoryHaveTheirLinearAddress)
{
    TestPC pc;
    // A null pointer maps to 0. One byte past the end is allowed and maps to pcmemsize.
    EXPECT_EQ(pclin(nullptr), 0u);
    EXPECT_EQ(pclin(pcmemory + PC_TEXTPAGE), PC_TEXTPAGE);
    EXPECT_EQ(pclin(pcptr(PC_EXTENDED + 12)), PC_EXTENDED + 12);
    EXPECT_EQ(pclin(pcmemory + pcmemsize), pcmemsize); // the end of the space
}

TEST(PcMem, PointerOutsideMemoryIsAFaultNamingItsCaller)
{
    TestPC pc;
    static int onhost;
    struct Case {
        const char *what;
        uintptr_t at;
    } cases[] = {
        {"a host variable", (uintptr_t)&onhost},
        {"one byte below the space", (uintptr_t)pcmemory - 1},
        {"one byte past its end", (uintptr_t)pcmemory + pcmemsize + 1},
    };
    // Each case runs in a child process. The fault must name this file and its line and exit with
    // code 2, and the exit list must still run.
    for (const Case &c : cases) {
        EXPECT_EXIT(
            {
                pcatexit([] { std::fputs("exit list ran\n", stderr); });
                pclin((const void *)c.at);
            },
            testing::ExitedWithCode(2),
            "pcmem_test\\.cpp:[0-9]+: pointer .* lies outside the PC's memory(.|\n)*exit list ran")
            << c.what;
    }
}

TEST(PcMem, PointerBeforeThePcStartsIsAFault)
{
    static int onhost;
    // With no PC started, even a host variable lies outside its memory.
    EXPECT_EXIT(pclin(&onhost), testing::ExitedWithCode(2), "outside the PC's memory");
}
