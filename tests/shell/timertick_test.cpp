// The game's timer callback runs the joysticks' button filter with its own
// counters, and stands still with them while the game is paused.
#include "field/sticks.h"
#include "shell/korva.h"
#include "testpc.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(TimerTick, RunsTheButtonFilterUnlessPaused)
{
    TestPC pc;
    std::memset(joysticks, 0, sizeof joysticks);
    std::memset(joyhold, 0, sizeof joyhold);
    joybytes[0] = 0;
    joysticks[0].flags = JOY_PRESENT;
    joysticks[0].buttons = 1;
    gamepaused = 1;
    for (int i = 0; i < 20; i++)
        TimerTick();
    EXPECT_EQ(joybytes[0], 0);
    gamepaused = 0;
    for (int i = 1; i <= 6; i++) {
        TimerTick();
        EXPECT_EQ(joybytes[0], 0) << i;
    }
    TimerTick();
    EXPECT_EQ(joybytes[0], 0x10);
}
