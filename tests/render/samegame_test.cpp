// The game is the same whatever shows it: a short game between
// computer-managed sides on the sample disc, played drawn at 640x480, drawn
// at 320x200, not drawn at all and drawn through other cameras, leaves the
// same simulation state at every sub-step, for each of five seeds. A way
// that departs is named with the sub-step and the first field of the game
// record that differs there. (The whole nine innings are
// bench_independence's, run by hand.)
#include "sampledisc.h"
#include "simgame.h"
#include "testpc.h"
#include "match/phstate.h"
#include "match/playrules.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

// Drawn at 640x480 is the game the others are held to.
const SIMVIEW WAYS[] = {
    {"drawn at 640x480", 1, 1, 0, 0},
    {"drawn at 320x200", 1, 0, 0, 0},
    {"not drawn", 0, 1, 0, 0},
    {"other cameras", 1, 1, 1, 0},
};

// One inning: a game that ends (the last out, the game over) with both
// bullpens called on, since each starter comes in a pitch or two from
// tiring, and the sides take the field, bat, run and throw. More innings
// play more of the same at a minute more a seed under the sanitizers; the
// nine are the bench's.
constexpr uint8_t INNINGS = 1;
// The starter's stamina this far above the line where the manager relieves
// the game's starter: a pitch costs 1 to 3.
constexpr int32_t STARTERSTAMINA = 3;
// Far past two innings: a bound, not a length.
constexpr int32_t SUBSTEPBOUND = 200000;

// The sides of simrosters with what a league brings into play: batters of
// both hands and switch hitters, a bullpen of left-handers behind a
// right-handed starter who is nearly spent, and a short game.
void shortgame()
{
    static const uint8_t BATS[10] = {1, 0, 2, 0, 1, 2, 0, 1, 0, 0}; // by roster slot
    for (int s = 0; s < 2; s++) {
        for (int slot = 0; slot < 10; slot++)
            SetAttr(game.attribs[s][slot], AF_BATS, BATS[slot]);
        for (int slot = 15; slot < ROSTERSIZE; slot++)
            SetAttr(game.attribs[s][slot], AF_THROWS, 1);
        PITCHER_ATTR &starter = game.pitchers[s][game.pitchidx[s][POS_P]];
        int32_t line = std::max<int32_t>(playrules.starterstays, (int32_t)WILDSTAMINA);
        starter.stamina = (uint8_t)(line + STARTERSTAMINA);
    }
    game.inninglimit = INNINGS;
}

struct GAMERUN {
    SIMRUN run;
    int relieved[2] = {}; // by side: the starter left the mound
};

GAMERUN play(uint32_t seed, const SIMVIEW &view, int32_t maxsteps)
{
    TestPC pc;
    std::string error;
    EXPECT_TRUE(copysampledisc(sampledisc().disc, pc.root, error)) << error;
    GAMERUN r;
    simplayers = shortgame;
    r.run = simgame(seed, view, maxsteps);
    simplayers = nullptr;
    for (int s = 0; s < 2; s++)
        r.relieved[s] = (game.players[s * 10 + POS_P].bits & PB_SLOT) != POS_P;
    return r;
}

// The game record after sub-step k of a game.
GAME_DEF captured;
int32_t captureat;
void capture()
{
    if ((int32_t)simrun->hashes.size() == captureat + 1)
        std::memcpy((void *)&captured, &game, sizeof game);
}
void recordat(uint32_t seed, const SIMVIEW &view, int32_t k, GAME_DEF &out)
{
    captureat = k;
    simeach = capture;
    play(seed, view, k + 1);
    simeach = nullptr;
    std::memcpy((void *)&out, &captured, sizeof out);
}

// What departed at sub-step k, played again to there.
std::string departure(uint32_t seed, const SIMVIEW &view, size_t k, const GAMERUN &own,
                      const GAMERUN &first)
{
    std::string at = "sub-step " + std::to_string(k) + ": ";
    if (k >= own.run.hashes.size()) return at + "it ended, the game " + WAYS[0].name + " went on";
    if (k >= first.run.hashes.size()) return at + "it went on, the game " + WAYS[0].name + " ended";
    static GAME_DEF a, b;
    recordat(seed, view, (int32_t)k, a);
    recordat(seed, WAYS[0], (int32_t)k, b);
    std::string field = simfirstdiffering(a, b);
    return at + (field.empty() ? "the same record played again (a run that does not repeat)"
                               : "the game record's " + field + " differs first");
}

class SameGame : public ::testing::TestWithParam<uint32_t>
{
};

TEST_P(SameGame, WhateverShowsIt)
{
    ASSERT_TRUE(sampledisc().error.empty()) << sampledisc().error;
    uint32_t seed = GetParam();
    GAMERUN first = play(seed, WAYS[0], SUBSTEPBOUND);
    // The game was played to its end, with balls in play and both bullpens
    // called on.
    ASSERT_EQ(first.run.matchstate, MATCH_OVER);
    EXPECT_GT(first.run.inplay, 0);
    EXPECT_GE(first.run.sidesout, 2 * INNINGS - 1);
    EXPECT_TRUE(first.relieved[0] && first.relieved[1]);

    for (const SIMVIEW &view : WAYS) {
        if (&view == &WAYS[0]) continue;
        GAMERUN own = play(seed, view, SUBSTEPBOUND);
        EXPECT_EQ(own.run.sawlowres, !view.mode) << view.name;
        EXPECT_EQ(own.run.sawothercam, view.othercams) << view.name;
        size_t n = std::min(own.run.hashes.size(), first.run.hashes.size()), k = 0;
        while (k < n && own.run.hashes[k] == first.run.hashes[k])
            k++;
        if (k == n && own.run.hashes.size() == first.run.hashes.size()) continue;
        ADD_FAILURE() << "seed " << seed << ", " << view.name << " departs from the game "
                      << WAYS[0].name << " at " << departure(seed, view, k, own, first);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, SameGame, ::testing::Values(1u, 2u, 3u, 4u, 5u));

// The view keys act alike whatever shows the game, as the match decides
// them on its own state: between two pitches R goes down and, with it still
// down, F6, which R's latch holds back; later F6 alone stands the game for
// the overview's time. (R was once refused while the drawing's camera ran
// a cut of its own, where a game not drawn took it and its latch then held
// back an F6 that a window let through; in these games the camera never
// cuts between pitches.) The keys are held as the keyboard's handler keeps
// them, from one sub-step to another, found in the drawn game and pressed
// at the same sub-steps in the other.
constexpr uint8_t SC_R = 0x13, SC_F6 = 0x40;
struct KEYPLAN {
    int32_t held = -1;     // R down here, F6 two sub-steps later, both up six later
    int32_t overview = -1; // F6 alone down here, up four later
};
KEYPLAN keyplan;
int finding;          // the drawn game finds the moments
int32_t lastframes;   // the clock at the last sub-step
int32_t longeststand; // the most ticks the clock ran with no sub-step

void presskeys()
{
    int32_t k = (int32_t)simrun->hashes.size();
    if (game.frames - lastframes > longeststand) longeststand = game.frames - lastframes;
    lastframes = game.frames;
    int free = betweenpitches && !game.suspend;
    if (finding && keyplan.held < 0 && k > 100 && free) keyplan.held = k;
    if (finding && keyplan.held >= 0 && keyplan.overview < 0 && k > keyplan.held + 600 && free)
        keyplan.overview = k;
    if (k == keyplan.held) keyboard.keydown[SC_R] = 1;
    if (k == keyplan.held + 2) keyboard.keydown[SC_F6] = 1;
    if (k == keyplan.held + 8) keyboard.keydown[SC_R] = keyboard.keydown[SC_F6] = 0;
    if (k == keyplan.overview) keyboard.keydown[SC_F6] = 1;
    if (k == keyplan.overview + 4) keyboard.keydown[SC_F6] = 0;
}

TEST(SameGameKeys, TheViewKeysActAlikeDrawnOrNot)
{
    ASSERT_TRUE(sampledisc().error.empty()) << sampledisc().error;
    // Past the overview and a few pitches after it.
    constexpr int32_t SUBSTEPS = 4000;
    const SIMVIEW &drawn = WAYS[0], &bare = WAYS[2];
    keyplan = KEYPLAN{};
    simeach = presskeys;
    finding = 1;
    lastframes = longeststand = 0;
    GAMERUN first = play(1, drawn, SUBSTEPS);
    int32_t drawnstand = longeststand;
    finding = 0;
    lastframes = longeststand = 0;
    GAMERUN own = play(1, bare, SUBSTEPS);
    simeach = nullptr;
    ASSERT_GE(keyplan.held, 0);
    ASSERT_GE(keyplan.overview, 0);
    // Each game stood for the overview.
    EXPECT_GE(drawnstand, SIDESHOWTICKS);
    EXPECT_GE(longeststand, SIDESHOWTICKS);
    size_t n = std::min(own.run.hashes.size(), first.run.hashes.size()), k = 0;
    while (k < n && own.run.hashes[k] == first.run.hashes[k])
        k++;
    EXPECT_EQ(own.run.hashes.size(), first.run.hashes.size());
    EXPECT_EQ(k, n) << bare.name << " departs from the game " << drawn.name << " at sub-step " << k
                    << " (R went down at " << keyplan.held << ", F6 alone at " << keyplan.overview
                    << ")";
}

} // namespace
