// The frame every screen follows: a frame's wait for the game's tick is
// bounded on the PC's clock, so a screen runs on with its timers stopped.
#include "feharness.h"
#include "frontend/fecommon.h"
#include "pc/intr.h"
#include "shell/korva.h"

#include <gtest/gtest.h>

TEST(ScreenFrame, AFrameWaitsForTheTickButNotForeverWithTheTimerStopped)
{
    FeHarness fe;
    FE_SCREEN s;
    FE_BeginScreen(&s, 0);
    addtimer(TimerTick);
    // The first read of the devices takes time of its own, which the
    // second frame then does not wait for.
    FE_StepScreen(&s);
    FE_StepScreen(&s);

    // The game's tick moves on with the timer's next tick, at most 10 ms
    // away: the frame takes it then.
    uint32_t tick = tickcount;
    uint64_t start = pcclock_us();
    FE_StepScreen(&s);
    EXPECT_EQ(s.lasttick, tick + 1);
    EXPECT_LE(pcclock_us() - start, 10000u);

    // With no timer of the program running at all, the frame still comes
    // once 20 ms have passed, at the PC's next event (the BIOS's own tick,
    // 55 ms apart).
    removetimer(TimerTick);
    restoretimer();
    tick = tickcount;
    for (int frame = 0; frame < 3; frame++) {
        start = pcclock_us();
        FE_StepScreen(&s);
        uint64_t waited = pcclock_us() - start;
        EXPECT_GE(waited, 20000u) << frame;
        EXPECT_LE(waited, 20000u + 55000u) << frame;
    }
    EXPECT_EQ(tickcount, tick);
}
