// The frame-rate meter printing on the screen: its line on a box of the
// background colour at the display origin.
#include "fonttest.h"
#include "cmn/debug.h"
#include "cmn/init.h"

TEST(FrameRateScreen, PrintsOnABoxAtTheDisplayOrigin)
{
    TextPC t;
    t.use(240, 30, 8, 50);
    inittextman();
    textcolour(200, 10);
    sysconfig.displayx = 6;
    sysconfig.displayy = 4;
    resetframerate();
    EXPECT_EQ(frameratescreen(), 0); // no second has passed yet
    std::vector<uint32_t> printed = windowpicture();

    t.use(240, 30, 8, 50);
    drawtextboxat("rate= 0.0  avg= 0.0  0 \n", 6, 4);
    EXPECT_EQ(windowpicture(), printed);
    // The box and the text are really there.
    EXPECT_EQ(printed[4 * 240 + 6], 10u);
    int ink = 0;
    for (uint32_t v : printed)
        ink += v == 200;
    EXPECT_GT(ink, 50);
    EXPECT_EQ(textstate.foreground, 200u); // the caller's state is kept
    EXPECT_EQ(textstate.cursorx, 6);
}
