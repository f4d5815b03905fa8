// Closing the window ends the program through the exit list.
#include "host/headless.h"
#include "testpc.h"

#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

TEST(Quit, ClosingTheWindowRunsTheExitListAndEndsWithZero)
{
    EXPECT_EXIT(
        {
            dup2(2, 1);
            TestPC pc;
            std::string error;
            headlessscript("100 quit\n", &error);
            pcatexit([] { pcprintf("exit list ran\n"); });
            for (;;) pcidle();
        },
        testing::ExitedWithCode(0), "window closed\n(.|\n)*exit list ran");
}
