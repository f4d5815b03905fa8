// The library's mouse: start-up with and without a driver, scripted motion
// within the limits, the carried half step, buttons and the hooks.
#include "cmn/init.h"
#include "cmn/memman.h"
#include "cmn/mouse.h"
#include "host/headless.h"
#include "testpc.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Builds a PC and a memory manager and sets a 320 × 200 screen, which initmouse centres the
// pointer on.
struct Started {
    TestPC pc;
    Started()
    {
        initmemmandefault(200);
        sysconfig.screenwidth = 320;
        sysconfig.screenheight = 200;
    }
};

// Feeds script lines to the headless host, where the parser's error becomes the failure message.
// Then one second of PC clock runs so the scripted motion reaches the driver.
void moves(const std::string &text)
{
    std::string error;
    ASSERT_TRUE(headlessscript(text.c_str(), &error)) << error;
    uint64_t until = pcclock_us() + 1000000;
    while (pcclock_us() < until)
        pcidle();
}

REGS sensitivity()
{
    REGS r{};
    // Mouse service 0x001B on interrupt 0x33. The tests read its bx and dx to compare speeds.
    r.w.ax = 0x001B;
    int386(0x33, &r, &r);
    return r;
}

// driver keeps the service that was there before, so nestingdriver can pass each call on and then
// call readmouse from inside the driver call.
PC_SERVICE driver = nullptr;
int nested = -1;
void nestingdriver(REGS *r, SREGS *s, int realmode)
{
    driver(r, s, realmode);
    nested = readmouse();
}

} // namespace

TEST(Mouse, NoDriverLeavesTheHooksAlone)
{
    Started s;
    pcsetservice(0x33, nullptr);
    EXPECT_EQ(initmouse(), 0);
    EXPECT_EQ(sysconfig.mousepresent, 0);
    for (HOOK h : sysconfig.cursorhooks)
        EXPECT_EQ(h, nullhook);
    EXPECT_EQ(sysconfig.pointerhook, nullptr);
}

TEST(Mouse, StartsCentredWithItsOwnSpeedAndGivesItBack)
{
    Started s;
    ASSERT_EQ(initmouse(), 1);
    EXPECT_EQ(sysconfig.mousepresent, 1);
    EXPECT_EQ(sysconfig.mousex, 160);
    EXPECT_EQ(sysconfig.mousey, 100);
    EXPECT_EQ(sensitivity().w.bx, 32);
    EXPECT_EQ(sensitivity().w.dx, 64);
    EXPECT_EQ(sysconfig.pointerhook, readmouse);
    sysconfig.cursorhooks[0]();
    sysconfig.cursorhooks[1]();
    sysconfig.cursorhooks[2]();
    EXPECT_EQ(sysconfig.cursorcount, -1);
    // Running the exit list restores the speed the driver had before initmouse.
    exitlist();
    EXPECT_EQ(sensitivity().w.bx, 50);
}

TEST(Mouse, HalfStepsAcrossAreCarried)
{
    Started s;
    initmouse();
    moves("0 mouse 1 0 0\n");
    // Across, two mickeys make one pixel, so the single mickey is carried and the second one moves
    // the pointer.
    readmouse();
    EXPECT_EQ(sysconfig.mousex, 160);
    moves("0 mouse 1 0 0\n");
    readmouse();
    EXPECT_EQ(sysconfig.mousex, 161);
    moves("0 mouse -6 3 0\n");
    readmouse();
    // -6 mickeys across are 3 pixels left of 161. Down, 3 mickeys are 3 pixels, one each.
    EXPECT_EQ(sysconfig.mousex, 158);
    EXPECT_EQ(sysconfig.mousey, 103);
}

TEST(Mouse, MovesWithinItsLimits)
{
    Started s;
    initmouse();
    moves("0 mouse 5000 5000 1\n");
    EXPECT_EQ(readmouse(), 1);
    // The upper limit is exclusive: with a width of 320, the furthest the pointer reaches is 319.
    EXPECT_EQ(sysconfig.mousex, 319); // never the maximum itself
    EXPECT_EQ(sysconfig.mousey, 199);
    EXPECT_EQ(sysconfig.mousebuttons, 1);
    moves("0 mouse -5001 -5000 6\n");
    int b = 0, x = 0, y = 0;
    getmouse(&b, &x, &y);
    EXPECT_EQ(b, 6);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    moves("0 mouse 2 0 0\n"); // the odd mickey was dropped at the edge
    readmouse();
    EXPECT_EQ(sysconfig.mousex, 1);
    // New limits pull the pointer into the box at once. The upper bounds are exclusive here too,
    // so 99 and 49 are the most it reaches.
    setmouselimits(10, 20, 100, 50);
    readmouse();
    EXPECT_EQ(sysconfig.mousex, 10);
    EXPECT_EQ(sysconfig.mousey, 20);
    setmousepos(99, 49);
    moves("0 mouse 40 40 0\n");
    readmouse();
    EXPECT_EQ(sysconfig.mousex, 99);
    EXPECT_EQ(sysconfig.mousey, 49);
}

TEST(Mouse, NestedReadGivesTheLastButtons)
{
    Started s;
    initmouse();
    moves("0 mouse 0 0 2\n");
    readmouse();
    driver = pcsetservice(0x33, nestingdriver);
    moves("0 mouse 0 0 4\n");
    // readmouse called from inside the driver call does not query again and gives back the buttons
    // it last read, 2.
    EXPECT_EQ(readmouse(), 4);
    EXPECT_EQ(nested, 2); // the call inside returned at once
}
