// The computer's pickoff: its chance worked by hand for margins and for
// two lead-off distances.
#include "match/pitching.h"
#include "scriptrandom.h"
#include "game/game.h"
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

struct CpuPickoffCase : testing::Test {
    TestPC pc;
    FIELD_PLAYER *runner = &game.players[11];
    void SetUp() override
    {
        std::memset(&game, 0, sizeof game);
        game.pitcher = &game.players[1]; // arm 0: 17 units a tick
        game.runners[1] = runner;
        runner->bits2 = 3; // the fixed 15 units a tick
        game.bags[1][0] = game.runbases[1][0] = 340;
    }
    void lead(int32_t units) { runner->anim.pos[0] = 340 + units; }
};

// Standing on his base the runner draws no throw and no draw.
TEST_F(CpuPickoffCase, ARunnerOnTheBagDrawsNothing)
{
    lead(0);
    ScriptRandom r({0});
    CpuPickoff();
    EXPECT_EQ(game.play.pickoff, 16);
    EXPECT_EQ(r.drawn(), 0);
}

// The throw takes 340 / 17 = 20 ticks.
// 150 units off: back in 150 / 15 = 10 ticks, x 1.15 (75366) = 11 (the
// factor is just below 1.15), v = 9: b = 12586, c = 60049, p = 11532 / 130
// = 88: thrown for a draw of 44, not 45.
// 300 units off: back in 20, x 1.15 = 23, v = -3: b = 22018, c = 56993,
// p = 19148 / 130 = 147: thrown for 73, not 74.
TEST_F(CpuPickoffCase, ChancesForTwoLeadsWorkedByHand)
{
    struct Case {
        int32_t lead;
        uint32_t draw;
        uint8_t target;
    } cases[] = {
        {150, 44, 1},
        {150, 45, 16},
        {300, 73, 1},
        {300, 74, 16},
    };
    for (const Case &c : cases) {
        lead(c.lead);
        ScriptRandom r({c.draw});
        CpuPickoff();
        EXPECT_EQ(game.play.pickoff, c.target) << c.lead << " " << c.draw;
        EXPECT_EQ(r.drawn(), 1);
        EXPECT_EQ(runner->bits2, 3u); // the estimate left his speed class
    }
}

// A throw of 40 ticks against a 150-unit lead: v = 29, above 24, no draw.
TEST_F(CpuPickoffCase, AMarginAbove24IsNoPickoff)
{
    game.bags[1][0] = game.runbases[1][0] = 680;
    runner->anim.pos[0] = 830;
    ScriptRandom r({0});
    CpuPickoff();
    EXPECT_EQ(game.play.pickoff, 16);
    EXPECT_EQ(r.drawn(), 0);
}

} // namespace
