// Closing the window ends the program through the exit list; headless, the
// script's quit stands for it and the line says so.
#include "host/headless.h"
#include "testpc.h"

#include <gtest/gtest.h>
#include <string>

TEST(Quit, TheScriptsQuitRunsTheExitListAndEndsWithZero)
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
        testing::ExitedWithCode(0),
        "ended by the quit of its script \\(KORVA_SCRIPT\\)\n(.|\n)*exit list ran");
}
