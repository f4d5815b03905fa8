// The computer's pickoff chance, worked by hand for two margins.
#include "match/pitching.h"
#include "scriptrandom.h"
#include "shell/game.h"
#include "testpc.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

// v 0: b = 19660, c = 1 - 19660 x (0.5 - 6553 / 65536) = 57672 / 65536,
// p = 19660 x 57672 / 65536 / 130 = 17301 / 130 = 133.
// v 10: b = 11800, c = 60344 / 65536, p = 10865 / 130 = 83.
// v 24: b = 796 is raised to 983: c = 65536 - 487 = 65049, p = 976 / 130 = 7.
TEST(Pickoff, ChanceWorkedByHand)
{
    EXPECT_EQ(PickoffChance(0), 133);
    EXPECT_EQ(PickoffChance(10), 83);
    EXPECT_EQ(PickoffChance(24), 7);
    EXPECT_GT(PickoffChance(-5), PickoffChance(0)); // a long lead: b grows
}

// The pickoff is thrown when the chance is at least twice the draw.
TEST(Pickoff, ThrownWhenTheChanceReachesTwiceTheDraw)
{
    TestPC pc;
    std::memset(&game, 0, sizeof game);
    game.pitcher = &game.players[1];
    FIELD_PLAYER &runner = game.players[11];
    game.runners[1] = &runner;
    game.runbases[1][0] = 1000;
    // Standing on the bag: no throw, no draw.
    runner.anim.pos[0] = 1000;
    {
        ScriptRandom r({0});
        CpuPickoff();
        EXPECT_EQ(game.pickofftarget, 16);
        EXPECT_EQ(r.drawn(), 0);
    }
    runner.anim.pos[0] = 1200;
    ScriptRandom r({0});
    CpuPickoff();
    EXPECT_EQ(r.drawn(), 1);
    EXPECT_EQ(game.pickofftarget, 1);
}

} // namespace
