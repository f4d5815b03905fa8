// The end of a game cut short by the inning limit, played through the
// match's own loop between computer-managed sides on the sample disc: a
// side ahead after the last inning celebrates with its cheer and fireworks;
// a game stopped tied has no winners, so no celebration, no rockets, and no
// side is recorded as the winner.
#include "match/fireworks.h"
#include "sampledisc.h"
#include "simgame.h"
#include "testpc.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

struct ENDING {
    int tied;
    int celebrated; // the match reached the cheer and the fireworks' phases
    int rockets;    // a rocket flew
    uint8_t winside;
};

ENDING *ending;

void watchend()
{
    // The game's end passes through the first celebration phase, which
    // decides whether there is anything to celebrate.
    ending->celebrated |= game.phaseid == PH_CELEBRATE2 || game.phaseid == PH_CELEBRATE3;
    ending->rockets |= FireworksActive();
}

// Seed's game stopped after one inning.
ENDING playoneinning(uint32_t seed)
{
    ENDING e{};
    setenv("KORVA_INNINGLIMIT", "1", 1);
    {
        TestPC pc;
        std::string error;
        EXPECT_TRUE(copysampledisc(sampledisc().disc, pc.root, error)) << error;
        ending = &e;
        simeach = watchend;
        SIMRUN run = simgame(seed, SIMVIEW{"bare", 0, 1, 0, 0}, 0);
        simeach = nullptr;
        EXPECT_EQ(run.matchstate, MATCH_OVER) << "seed " << seed;
        e.tied = game.linescore[0][0] == game.linescore[1][0];
        e.winside = game.winside;
    }
    unsetenv("KORVA_INNINGLIMIT");
    return e;
}

} // namespace

TEST(GameEnd, OnlyAGameWithAWinnerCelebrates)
{
    ASSERT_TRUE(sampledisc().error.empty()) << sampledisc().error;
    int tiesseen = 0, winsseen = 0;
    for (uint32_t seed = 1; seed <= 16 && (!tiesseen || !winsseen); seed++) {
        ENDING e = playoneinning(seed);
        if (e.tied) {
            tiesseen++;
            EXPECT_FALSE(e.celebrated) << "seed " << seed;
            EXPECT_FALSE(e.rockets) << "seed " << seed;
            EXPECT_EQ(e.winside, SIDE_NONE) << "seed " << seed;
        } else {
            winsseen++;
            EXPECT_TRUE(e.celebrated) << "seed " << seed;
            EXPECT_TRUE(e.rockets) << "seed " << seed;
            EXPECT_NE(e.winside, SIDE_NONE) << "seed " << seed;
        }
    }
    // Both endings must have been played for the test to say anything.
    EXPECT_GT(tiesseen, 0);
    EXPECT_GT(winsseen, 0);
}
