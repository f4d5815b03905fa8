// The computer batter: the pitch speed as he reads it, and his swings at a
// scripted sequence of pitches.
#include "match/ballflight.h"
#include "match/cpubat.h"
#include "scriptrandom.h"
#include "shell/game.h"
#include "testpc.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

constexpr int32_t U = 65536;

struct CpuBat : testing::Test {
    TestPC pc;
    PLAYER_ATTR attr{};
    void SetUp() override
    {
        std::memset(&game, 0, sizeof game);
        attr.word[1] = 7u << 27; // contact 7: R = 1050
        game.batter = &game.players[10];
        game.batter->attr = &attr;
        game.playlive = 1;
        game.zonetop = 80;
        game.zonebottom = 40;
        cpuplan = CPU_PLAN{1, 0, 0, 0, 1};
    }
    // A pitch given in the plate's frame: sideways, height, distance to the
    // plate, and the speeds along them (16.16 units per tick).
    void pitch(int32_t side, int32_t height, int32_t dist, int32_t vside, int32_t vup,
               int32_t valong)
    {
        int32_t p[3] = {side, height, dist}, v[3] = {vside, vup, valong};
        RotateEighthCopy(-1, p, game.ball.pos);
        RotateEighthCopy(-1, v, game.ball.fvel);
    }
};

// Worked by hand: contact 0, a pitcher at level 1 (e = 524 / 65536), 30
// units per tick: f = 524 x 8 x 30 = 125760 (1.919); the lowest draw gives
// 30 x (1 - 0.9595) = 1.216, the highest 30 x 1.9594. At 40 the spread
// passes 2: the lowest draw turns the speed round. Below 21 units e is 0.7
// of itself: 367.
TEST_F(CpuBat, NoisyPitchSpeedSpreadsByRatingAndPitcher)
{
    game.pitcher = &game.players[1];
    game.players[1].slot = &game.slots[0];
    game.slots[0].level = 1;
    struct Case {
        int32_t rating, speed;
        uint32_t draw;
        int32_t result;
    } cases[] = {
        {0, 30 * U, 0, 79680},          {0, 30 * U, 32767, 3852360}, {0, 40 * U, 0, -732160},
        {7, 30 * U, 16384, 30 * U},     // the middle draw keeps the speed
        {7, 20 * U, 0, 20 * U - 73400}, // f = 367 x 20 = 7340: 20 x (1 - 0.056)
    };
    for (const Case &c : cases) {
        ScriptRandom r({c.draw});
        EXPECT_EQ(NoisyPitchSpeed(c.rating, c.speed), c.result) << c.rating << " " << c.draw;
        EXPECT_EQ(r.drawn(), 1);
    }
}

// Each pitch 40 units out at 4 units per tick (t = 10 ticks, lead 0: he
// judges it). Draws: the noise (16384 keeps the speed), the weight draw
// (at most R = 1050 weighs the miss: always, for contact 7), the swing
// draw. The turn onto the plate and back rounds a unit or two. The miss of a pitch
// 10 to the side at the zone's middle is about 10: A = 10 x 1050 = 10500.
TEST_F(CpuBat, SwingsAtAScriptedPitchSequence)
{
    struct Case {
        const char *pitch;
        int32_t side, height, dist;
        uint8_t take, pitchkind, strikes, protect, kind;
        std::initializer_list<uint32_t> draws;
        int swings, drawn;
    } cases[] = {
        {"down the middle", 0, 60, 40, 0, 0, 0, 0, 1, {16384, 0, 5000}, 1, 3},
        {"far outside", 40, 60, 40, 0, 0, 0, 0, 1, {16384, 0, 32767}, 0, 3},
        {"off by 10, low draw", 10, 60, 40, 0, 0, 0, 0, 1, {16384, 0, 8000}, 0, 3},
        {"off by 10, high draw", 10, 60, 40, 0, 0, 0, 0, 1, {16384, 0, 13000}, 1, 3},
        {"off by 10, two strikes", 10, 60, 40, 0, 0, 2, 0, 1, {16384, 0, 8000}, 1, 3},
        {"off by 10, protecting", 10, 60, 40, 0, 0, 0, 1, 1, {16384, 0, 13000}, 0, 3},
        {"off by 10, a bunt", 10, 60, 40, 0, 0, 0, 0, 3, {16384, 0, 8000}, 1, 3},
        {"high by 16 (x 0.75)", 0, 76, 40, 0, 0, 0, 0, 1, {16384, 0, 13000}, 1, 3},
        {"taking", 0, 60, 40, 1, 0, 0, 0, 1, {16384, 0, 1}, 0, 0},
        {"a pitchout", 0, 60, 40, 0, 8, 0, 0, 1, {16384, 0, 1}, 0, 0},
        {"too far out yet", 0, 60, 60, 0, 0, 0, 0, 1, {16384, 0, 1}, 0, 1},
        {"too close to judge", 0, 60, 12, 0, 0, 0, 0, 1, {16384, 1}, 0, 2},
    };
    for (const Case &c : cases) {
        ScriptRandom r(c.draws, 32767);
        cpuplan = CPU_PLAN{c.kind, 0, c.protect, c.take, 1};
        game.pitchkind = c.pitchkind;
        game.count[0] = c.strikes;
        game.swingkind = 0;
        pitch(c.side, c.height, c.dist, 0, 0, -4 * U);
        EXPECT_EQ(CpuBatterSwing(), c.swings) << c.pitch;
        EXPECT_EQ(game.swingkind, c.swings ? c.kind : 0) << c.pitch;
        EXPECT_EQ(r.drawn(), c.drawn) << c.pitch;
    }
}

// A spread that turns the pitch round leaves no time: he does not swing,
// and no time is divided out of a zero or reversed speed.
TEST_F(CpuBat, AReversedReadingOfThePitchGivesNoSwing)
{
    attr.word[1] = 0;
    game.pitcher = &game.players[1];
    game.players[1].slot = &game.slots[0];
    game.slots[0].level = 1;
    ScriptRandom r({0, 0, 0});
    pitch(0, 60, 400, 0, 0, -40 * U);
    EXPECT_EQ(CpuBatterSwing(), 0);
    EXPECT_EQ(r.drawn(), 2);
}

} // namespace

namespace
{
// Contact 0 (R = 700): a weight draw above 700 leaves A at 1.0, no swing
// even down the middle.
TEST_F(CpuBat, AWeightDrawAboveRTakesThePitch)
{
    attr.word[1] = 0;
    for (uint32_t w : {700u, 701u}) {
        ScriptRandom r({16384, w, 5000});
        pitch(0, 60, 40, 0, 0, -4 * U);
        EXPECT_EQ(CpuBatterSwing(), w <= 700) << w;
    }
}
} // namespace
