// The frame every screen follows: a frame's wait for the game's tick is
// bounded on the PC's clock, so a screen runs on with its timers stopped;
// the carousel's turn takes the spin time.
#include "feharness.h"
#include "frontend/fecommon.h"
#include "instdat/install.h"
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

// One step of the carousel's turn lasts the spin time: the fraction moves
// by 65536 / ticks a tick (5461 for 12: a twelve-tick turn stops at 65532
// and ends on the thirteenth), at once with the front end's animations off.
TEST(Carousel, ATurnLastsTheSpinTime)
{
    FeHarness fe;
    struct {
        int32_t spin;
        uint32_t ticks;
        int32_t item, turn, turndir;
    } rows[] = {
        {12, 6, 3, 32766, 1},
        {12, 12, 3, 65532, 1},
        {12, 13, 2, 0, 0},
        {1, 1, 2, 0, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.spin << " " << row.ticks);
        fespinticks = row.spin;
        FE_CAROUSEL c{};
        c.item = 3;
        c.count = 9;
        FE_CarouselPrevious(&c);
        for (uint32_t t = 0; t < row.ticks; t++)
            FE_StepCarousel(&c, 1);
        EXPECT_EQ(c.item, row.item);
        EXPECT_EQ(c.turn, row.turn);
        EXPECT_EQ(c.turndir, row.turndir);
    }
    fespinticks = 12;
}
