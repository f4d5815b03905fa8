// A restart of the PC starts the library afresh: what one run set up (the
// memory manager, the timer, the CD-ROM buffers, the row pool, the random
// generator) is gone with that run's memory, and the next run sets it up
// again in memory of its own.
#include "cmn/cdrom.h"
#include "cmn/debug.h"
#include "cmn/inittmr.h"
#include "cmn/memman.h"
#include "cmn/row.h"
#include "pc/cdrom.h"
#include "testpc.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

// A run: the memory manager, 100 ms of the timer at 100 Hz, the row pool
// and the CD-ROM buffers with a file found on the disc.
void setuprun(TestPC &pc)
{
    ASSERT_GT(initmemmandefault(200), 0);
    inittimer(100);
    uint64_t until = pcclock_us() + 100000;
    while (pcclock_us() < until)
        pcidle();
    initrow();
    pc.write("DISC/INTRO.TGV", pattern(5000));
    ASSERT_EQ(pcsetcdrom('D', pc.path("DISC")), 1); // one file on the disc
    initcdrom(3, 4096);
    int32_t start = 0, size = 0;
    ASSERT_EQ(cdromfindfile("D:\\INTRO.TGV", &start, &size), 1);
    EXPECT_EQ(size, 5000);
}

} // namespace

TEST(Restart, TheLibraryStartsAfreshOnANewPC)
{
    uint32_t startrandom[6];
    uint32_t firstticks = 0;
    {
        TestPC pc;
        std::memcpy(startrandom, randomstate, sizeof startrandom);
        setrowspace(nullptr, 4096);
        setuprun(pc);
        getrandom();
        firstticks = timerticks;
        ASSERT_GE(firstticks, 9u);
        ASSERT_NE(cdromstate.data, nullptr);
    }
    TestPC pc;
    const struct {
        const char *module;
        bool fresh;
    } modules[] = {
        {"memory manager", memmanager.start == 0 && memmanager.freenodes == nullptr},
        {"timer", timerticks == 0 && systicks == 0 && biosticks == 0},
        {"CD-ROM", cdromstate.drive == 0 && cdromstate.prefetch == 0 && cdromstate.data == nullptr &&
                       cdromstate.buffer == nullptr},
        {"row pool", rowpool == nullptr && rowspace == 14336},
        {"random generator", std::memcmp(randomstate, startrandom, sizeof startrandom) == 0},
    };
    for (const auto &m : modules)
        EXPECT_TRUE(m.fresh) << m.module;

    // The second run counts its own ticks and reads the disc through buffers
    // of its own memory.
    setuprun(pc);
    EXPECT_EQ(timerticks, firstticks);
    EXPECT_NE(cdromstate.data, nullptr);
}
