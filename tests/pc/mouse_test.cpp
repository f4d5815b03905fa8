// The mouse driver: reset, motion counters, buttons and sensitivity.
#include "testpc.h"
#include "pc/mouse.h"

#include <gtest/gtest.h>

namespace {

// Loads AX to DX, calls the mouse driver on interrupt 0x33 and returns every register it left.
REGS mouse(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0)
{
    REGS r{};
    r.w.ax = ax;
    r.w.bx = bx;
    r.w.cx = cx;
    r.w.dx = dx;
    int386(0x33, &r, &r);
    return r;
}

} // namespace

TEST(MouseDriver, ResetReportsAThreeButtonMouse)
{
    TestPC pc;
    // Reset answers 0xFFFF in AX when a driver is present, and the button count in BX.
    REGS r = mouse(0x0000);
    EXPECT_EQ(r.w.ax, 0xFFFF);
    EXPECT_EQ(r.w.bx, 3);
}

TEST(MouseDriver, MotionCountersAddUpAndClearWhenRead)
{
    TestPC pc;
    mouse(0x0000);
    pcmousemove(5, -3, 0);
    pcmousemove(-7, 10, 0);
    // Function 0Bh returns the motion since the last read: 5-7=-2 across and -3+10=7 down. Its
    // words are signed, and a read clears them.
    REGS r = mouse(0x000B);
    EXPECT_EQ((int16_t)r.w.cx, -2);
    EXPECT_EQ((int16_t)r.w.dx, 7);
    r = mouse(0x000B);
    EXPECT_EQ(r.w.cx, 0);
    EXPECT_EQ(r.w.dx, 0);
}

TEST(MouseDriver, ButtonsAndPositionWithinTheVirtualScreen)
{
    TestPC pc;
    mouse(0x0000);
    // The third argument is the button mask. The start position is 320,100, so 8 mickeys add 8
    // pixels across and 16 mickeys add 8 pixels down.
    pcmousemove(8, 16, 5);
    REGS r = mouse(0x0003);
    EXPECT_EQ(r.w.bx, 5);
    EXPECT_EQ(r.w.cx, 328); // 8 mickeys per 8 pixels across
    EXPECT_EQ(r.w.dx, 108); // 16 per 8 down
    // A large move is clamped to the 640x200 screen's last pixel.
    pcmousemove(5000, 5000, 0);
    r = mouse(0x0003);
    EXPECT_EQ(r.w.cx, 639);
    EXPECT_EQ(r.w.dx, 199);
}

TEST(MouseDriver, SensitivityReadsBackWhatWasSet)
{
    TestPC pc;
    // Function 1Bh reads the sensitivity, which starts at 50. Function 1Ah sets BX, CX and DX.
    REGS r = mouse(0x001B);
    EXPECT_EQ(r.w.bx, 50);
    mouse(0x001A, 32, 33, 64);
    r = mouse(0x001B);
    EXPECT_EQ(r.w.bx, 32);
    EXPECT_EQ(r.w.cx, 33);
    EXPECT_EQ(r.w.dx, 64);
}

TEST(MouseDriver, AbsentWhenNoDriverIsLoaded)
{
    TestPC pc;
    // With no service on 0x33, reset reads AX 0.
    pcsetservice(0x33, nullptr);
    EXPECT_EQ(mouse(0x0000).w.ax, 0);
}
