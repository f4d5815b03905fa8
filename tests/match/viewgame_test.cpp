// The play of a real game does not depend on how it is seen: the first
// minutes of a game between computer-managed sides on the sample disc give
// the same simulation state at every sub-step drawn at 640x480, at 320x200,
// with other cameras, with the view keys tapped throughout, and not drawn
// at all. (The whole game is bench_independence's, run by hand.)
#include "sampledisc.h"
#include "simgame.h"
#include "testpc.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

// Two minutes of the game's clock: the sides take the field, the first
// batters come up, pitches are thrown and balls put in play.
constexpr int32_t SUBSTEPS = 7200;

// The first sub-step whose state differs between two runs, or -1.
long firstdiffering(const SIMRUN &a, const SIMRUN &b)
{
    size_t n = std::min(a.hashes.size(), b.hashes.size());
    for (size_t i = 0; i < n; i++)
        if (a.hashes[i] != b.hashes[i]) return (long)i;
    return a.hashes.size() == b.hashes.size() ? -1 : (long)n;
}

SIMRUN play(uint32_t seed, const SIMVIEW &view)
{
    TestPC pc;
    std::string error;
    EXPECT_TRUE(copysampledisc(sampledisc().disc, pc.root, error)) << error;
    return simgame(seed, view, SUBSTEPS);
}

TEST(ViewGame, TheViewNeverChangesThePlay)
{
    ASSERT_TRUE(sampledisc().error.empty()) << sampledisc().error;
    SIMRUN plain = play(1, {"640x480", 1, 1, 0, 0});
    ASSERT_EQ(plain.hashes.size(), (size_t)SUBSTEPS);
    EXPECT_GT(plain.inplay, 0);
    EXPECT_EQ(plain.matchstate, MATCH_RUNNING);

    SIMRUN low = play(1, {"320x200", 1, 0, 0, 0});
    EXPECT_TRUE(low.sawlowres);
    EXPECT_EQ(firstdiffering(low, plain), -1);

    SIMRUN cams = play(1, {"other cameras", 1, 1, 1, 0});
    EXPECT_TRUE(cams.sawothercam);
    EXPECT_EQ(firstdiffering(cams, plain), -1);

    SIMRUN keyed = play(1, {"view keys", 1, 1, 0, 1});
    EXPECT_TRUE(keyed.error.empty()) << keyed.error;
    EXPECT_TRUE(keyed.sawlowres);
    EXPECT_TRUE(keyed.sawnight);
    EXPECT_TRUE(keyed.sawdetail);
    EXPECT_EQ(firstdiffering(keyed, plain), -1);

    SIMRUN blind = play(1, {"not drawn", 0, 1, 0, 0});
    EXPECT_EQ(firstdiffering(blind, plain), -1);

    // Another seed plays another game.
    SIMRUN other = play(2, {"not drawn", 0, 1, 0, 0});
    EXPECT_NE(firstdiffering(other, plain), -1);
}

} // namespace
