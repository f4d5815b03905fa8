// Closing the window ends the program through the exit list.
#include "host/headless.h"
#include "testpc.h"

#include <gtest/gtest.h>
#include <string>

TEST(Quit, ClosingTheWindowRunsTheExitListAndEndsWithZero)
{
    EXPECT_EXIT(
        {
            tostderr();
            TestPC pc;
            std::string error;
            headlessscript("100 quit\n", &error);
            pcatexit([] { pcprintf("exit list ran\n"); });
            for (;;) pcidle();
        },
        testing::ExitedWithCode(0), "window closed\n(.|\n)*exit list ran");
}
