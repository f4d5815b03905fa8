// The computer batter: the pitch speed as he reads it, and his swings at a
// scripted sequence of pitches.
#include "match/ballflight.h"
#include "match/cpubat.h"
#include "render/display.h"
#include "render/frame.h"
#include "render/prefs.h"
#include "render/replay.h"
#include "render/sprites.h"
#include "scriptrandom.h"
#include "game/game.h"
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
        game.pitchflying = 1;
        game.zonetop = 80;
        game.zonebottom = 40;
        cpuplan = CPU_PLAN{1, 0, 0, 0, 1, 0, 0};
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

// Each pitch 32 units out at 4 units per tick (t = 8 ticks, lead 0: he
// judges it). Draws: the noise (16384 keeps the speed), with fewer than two
// strikes and no bunt planned the take at his first look (below 24000 with
// no strike, below 15000 with one, he takes the pitch whatever it is), the
// eye draw when the pitch reads more than 16 off the middle (at his first look), the
// weight draw (at most R = 1050 weighs the miss: always, for contact 7),
// the swing draw, and when he swings (not a bunt) the whiff's (below 8500
// for contact 7 the bat passes the ball by). The turn onto the plate and back rounds a unit or two. The miss of a pitch
// 10 to the side at the zone's middle is about 10: A = 10 x 1050 = 10500.
// A pitch 40 to the side reads 38 to 41 off: with eye 0 (one point) his
// eye takes it on a draw below (38 - 16) x 250 = 5500 and never on one of
// (41 - 16) x 250 = 6250 or more. A pitch 36 out is 9 ticks from the
// plate: he does not look at it at all, not even to read its speed, so
// no reading of it can bring his swing forward.
TEST_F(CpuBat, SwingsAtAScriptedPitchSequence)
{
    struct Case {
        const char *pitch;
        int32_t side, height, dist;
        uint8_t take, pitchkind, strikes, protect, kind;
        std::initializer_list<uint32_t> draws;
        int swings, drawn;
        int missed = 0; // the bat passes the ball by (the rows that draw the whiff)
    } cases[] = {
        {"down the middle", 0, 60, 32, 0, 0, 0, 0, 1, {16384, 32767, 0, 5000}, 1, 5, 0},
        {"down the middle, taken with no strike", 0, 60, 32, 0, 0, 0, 0, 1, {16384, 23999}, 0, 2, 0},
        {"down the middle, not taken", 0, 60, 32, 0, 0, 0, 0, 1, {16384, 24000, 0, 5000}, 1, 5, 0},
        {"down the middle, taken with a strike", 0, 60, 32, 0, 0, 1, 0, 1, {16384, 14999}, 0, 2, 0},
        {"down the middle, a strike, not taken", 0, 60, 32, 0, 0, 1, 0, 1, {16384, 15000, 0, 5000}, 1, 5, 0},
        {"far outside", 40, 60, 32, 0, 0, 0, 0, 1, {16384, 32767, 32767, 0, 32767}, 0, 5, 0},
        {"far outside, his eye takes it", 40, 60, 32, 0, 0, 0, 0, 1, {16384, 32767, 5000}, 0, 3, 0},
        {"far outside, his eye misreads it", 40, 60, 32, 0, 0, 0, 0, 1, {16384, 32767, 7500, 0, 32767}, 0, 5, 0},
        {"off by 10, low draw", 10, 60, 32, 0, 0, 0, 0, 1, {16384, 32767, 0, 8000}, 0, 4, 0},
        {"off by 10, high draw", 10, 60, 32, 0, 0, 0, 0, 1, {16384, 32767, 0, 13000}, 1, 5, 0},
        {"off by 10, two strikes", 10, 60, 32, 0, 0, 2, 0, 1, {16384, 0, 8000}, 1, 4, 0},
        {"off by 10, protecting", 10, 60, 32, 0, 0, 0, 1, 1, {16384, 32767, 0, 13000}, 0, 4, 0},
        {"off by 10, a bunt", 10, 60, 32, 0, 0, 0, 0, 3, {16384, 0, 8000}, 1, 3, 0},
        {"high by 16 (x 0.75)", 0, 76, 32, 0, 0, 0, 0, 1, {16384, 32767, 0, 13000}, 1, 5, 0},
        {"taking", 0, 60, 32, 1, 0, 0, 0, 1, {16384, 0, 1}, 0, 0, 0},
        {"a pitchout", 0, 60, 32, 0, 8, 0, 0, 1, {16384, 0, 1}, 0, 0, 0},
        {"too far out yet", 0, 60, 36, 0, 0, 0, 0, 1, {32767, 0, 1}, 0, 0, 0},
        {"too close to judge", 0, 60, 12, 0, 0, 0, 0, 1, {16384, 1}, 0, 2, 0},
        {"down the middle, the bat passes it by", 0, 60, 32, 0, 0, 0, 0, 1, {16384, 32767, 0, 5000, 8499}, 1, 5, 1},
        {"down the middle, the bat meets it", 0, 60, 32, 0, 0, 0, 0, 1, {16384, 32767, 0, 5000, 8500}, 1, 5, 0},
    };
    for (const Case &c : cases) {
        ScriptRandom r(c.draws, 32767);
        cpuplan = CPU_PLAN{c.kind, 0, c.protect, c.take, 1, 0, 0};
        game.pitchkind = c.pitchkind;
        game.count[0] = c.strikes;
        game.swingkind = 0;
        pitch(c.side, c.height, c.dist, 0, 0, -4 * U);
        EXPECT_EQ(CpuBatterSwing(), c.swings) << c.pitch;
        EXPECT_EQ(game.swingkind, c.swings ? c.kind : 0) << c.pitch;
        EXPECT_EQ(r.drawn(), c.drawn) << c.pitch;
        EXPECT_EQ(cpuplan.missed, c.missed) << c.pitch;
    }
}

// He looks at a pitch at every call, once each tick of the phase: 16 game
// ticks are sixteen looks on the field (one tick a step) and four in a
// quick game (four ticks a step). Every draw is 0: the noise barely slows
// the pitch (t stays 8; 12 off the middle is within the 16 his eye lets
// by, so no eye draw), the weight draw weighs the miss and the swing draw
// 0 never beats A, so he never swings. With two strikes there is no take
// at the first look: a look draws the noise, the weight and the swing.
TEST_F(CpuBat, LooksOnceEachTickOfThePhase)
{
    game.count[0] = 2;
    for (int32_t step : {1, 4}) {
        ScriptRandom r({}, 0);
        cpuplan = CPU_PLAN{1, 0, 0, 0, 1, 0, 0};
        game.step = step;
        pitch(12, 60, 32, 0, 0, -4 * U);
        int32_t calls = 16 / step;
        for (int32_t i = 0; i < calls; i++)
            EXPECT_EQ(CpuBatterSwing(), 0) << step;
        EXPECT_EQ(r.drawn(), calls * 3) << step;
    }
    // A new plan starts the next pitch with a look at once.
    game.step = 1;
    PlanCpuBatter();
    ScriptRandom r({}, 0);
    pitch(12, 60, 32, 0, 0, -4 * U);
    CpuBatterSwing();
    EXPECT_EQ(r.drawn(), 3);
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
    pitch(0, 60, 320, 0, 0, -40 * U);
    EXPECT_EQ(CpuBatterSwing(), 0);
    EXPECT_EQ(r.drawn(), 2);
}

} // namespace

namespace
{
// Contact 0 (R = 700): a weight draw above 700 leaves A at 1.0, no swing
// even down the middle (the first look's take draw 32767 lets it come).
TEST_F(CpuBat, AWeightDrawAboveRTakesThePitch)
{
    attr.word[1] = 0;
    for (uint32_t w : {700u, 701u}) {
        ScriptRandom r({16384, 32767, w, 5000});
        pitch(0, 60, 32, 0, 0, -4 * U);
        EXPECT_EQ(CpuBatterSwing(), w <= 700) << w;
    }
}
} // namespace

namespace
{

// Word 1 bits 27-29 contact; word 2 bits 0-2 eye, 3-5 power, 16-18 speed.
PLAYER_ATTR ratings(uint32_t speed, uint32_t power, uint32_t eye, uint32_t contact)
{
    PLAYER_ATTR a{};
    a.word[1] = contact << 27;
    a.word[2] = eye | power << 3 | speed << 16;
    return a;
}

// The plan for the coming pitch, every draw scripted. Draws in order: the
// bunt's, then the swing order's aim, or the power draw (below the power's
// percentage, 50 for power 7, the power-pull) or the situation's draws,
// then the lead.
TEST_F(CpuBat, PlansForTheSituationAndTheOrders)
{
    struct Given {
        PLAYER_ATTR attr;
        int left;
        uint8_t strikes, balls, outs, bases; // bases: 1 first, 2 second, 4 third
        uint8_t approach, bunt, take;
    };
    struct Plan {
        uint8_t kind, up, down, aim, lead, column, protect, take;
    };
    struct Case {
        const char *what;
        Given given;
        std::initializer_list<uint32_t> draws;
        Plan plan;
        int drawn;
    } cases[] = {
        {"a slugger's pull, eye bit 2",
         {ratings(0, 7, 4, 7), 0, 0, 0, 0, 0, 0, 0, 0},
         {5000, 100, 6},
         {1, 1, 0, 7, 2, 2, 0, 0},
         3},
        {"the near pull",
         {ratings(0, 7, 3, 7), 0, 0, 0, 0, 0, 0, 0, 0},
         {5000, 100, 1},
         {1, 1, 0, 6, 1, 2, 0, 0},
         3},
        {"left-handed pull",
         {ratings(0, 7, 4, 7), 1, 0, 0, 0, 0, 0, 0, 0},
         {5000, 100, 0},
         {1, 1, 0, 1, 0, 2, 0, 0},
         3},
        {"speed 7 bunts below 655",
         {ratings(7, 0, 4, 7), 0, 0, 0, 0, 0, 0, 0, 0},
         {654, 3},
         {3, 0, 0, 0, 3, 0, 0, 0},
         2},
        {"speed 7, not at 655",
         {ratings(7, 7, 4, 7), 0, 0, 0, 0, 0, 0, 0, 0},
         {655, 100, 3},
         {1, 1, 0, 7, 3, 2, 0, 0},
         3},
        {"no bunt with two out and first and second",
         {ratings(7, 7, 4, 7), 0, 0, 0, 2, 3, 0, 0, 0},
         {0, 100, 3},
         {1, 1, 0, 7, 3, 2, 0, 0},
         3},
        {"a bunt with two out and first alone",
         {ratings(7, 0, 4, 7), 0, 0, 0, 2, 1, 0, 0, 0},
         {0, 3},
         {3, 0, 0, 0, 3, 0, 0, 0},
         2},
        {"an ordered short bunt",
         {ratings(0, 0, 4, 7), 0, 0, 0, 0, 0, 0, 3, 0},
         {32767, 3},
         {3, 0, 1, 0, 3, 0, 0, 0},
         2},
        {"an ordered long ball",
         {ratings(0, 0, 4, 7), 0, 0, 0, 0, 0, 3, 0, 0},
         {32767, 5, 3},
         {1, 1, 0, 6, 3, 2, 0, 0},
         3},
        {"a swing order cancels the ordered bunt",
         {ratings(0, 0, 4, 7), 0, 0, 0, 0, 0, 1, 2, 0},
         {32767, 1, 3},
         {1, 0, 1, 2, 3, 0, 0, 0},
         3},
        {"take the pitch",
         {ratings(0, 0, 4, 7), 0, 0, 0, 0, 0, 0, 0, 1},
         {32767, 3},
         {1, 0, 1, 8, 3, 2, 0, 1},
         2},
        {"bases empty: power, down, pull far",
         {ratings(0, 7, 7, 7), 0, 0, 0, 0, 0, 0, 0, 0},
         {32767, 32767, 100, 100, 3},
         {2, 0, 1, 7, 3, 2, 0, 0},
         5},
        {"bases empty: the other field",
         {ratings(0, 7, 7, 7), 0, 0, 0, 0, 0, 0, 0, 0},
         {32767, 32767, 20000, 30000, 100, 3},
         {2, 0, 0, 1, 3, 0, 0, 0},
         6},
        {"bases empty: centre",
         {ratings(0, 7, 7, 7), 0, 0, 0, 0, 0, 0, 0, 0},
         {32767, 32767, 20000, 30000, 20000, 3},
         {2, 0, 0, 4, 3, 1, 0, 0},
         6},
        {"third taken, one out: lift it",
         {ratings(0, 7, 4, 7), 0, 0, 0, 1, 4, 0, 0, 0},
         {32767, 32767, 27849, 3},
         {1, 1, 0, 7, 3, 2, 0, 0},
         4},
        {"third taken: down above 27850",
         {ratings(0, 7, 4, 7), 0, 0, 0, 1, 5, 0, 0, 0},
         {32767, 32767, 27850, 3},
         {1, 0, 1, 7, 3, 2, 0, 0},
         4},
        {"first only: behind the runner",
         {ratings(0, 7, 4, 7), 0, 0, 0, 0, 1, 0, 0, 0},
         {32767, 32767, 20000, 3},
         {1, 0, 1, 1, 3, 0, 0, 0},
         4},
        {"first and second: the pull line",
         {ratings(0, 7, 4, 7), 0, 0, 0, 0, 3, 0, 0, 0},
         {32767, 32767, 100, 100, 3},
         {1, 1, 0, 8, 3, 2, 0, 0},
         5},
        {"two out, second: drive him in",
         {ratings(0, 7, 4, 7), 1, 0, 0, 2, 2, 0, 0, 0},
         {32767, 32767, 24573, 3},
         {2, 1, 0, 1, 3, 2, 0, 0},
         4},
        {"contact 1 with a strike swings normally",
         {ratings(0, 7, 7, 1), 0, 1, 0, 0, 0, 0, 0, 0},
         {32767, 32767, 100, 100, 3},
         {1, 0, 1, 7, 3, 2, 0, 0},
         5},
        {"contact 3 with one strike keeps power",
         {ratings(0, 7, 7, 3), 0, 1, 0, 0, 0, 0, 0, 0},
         {32767, 32767, 100, 100, 3},
         {2, 0, 1, 7, 3, 2, 0, 0},
         5},
        {"contact 3 with two strikes swings normally",
         {ratings(0, 7, 7, 3), 0, 2, 0, 0, 0, 0, 0, 0},
         {32767, 32767, 100, 100, 3},
         {1, 0, 1, 7, 3, 2, 0, 0},
         5},
        {"eye 0 keeps the aim within 3..5",
         {ratings(0, 0, 0, 7), 0, 0, 0, 0, 0, 3, 0, 0},
         {32767, 7, 3},
         {1, 1, 0, 5, 3, 1, 0, 0},
         3},
        {"eye 1 within 2..6",
         {ratings(0, 0, 1, 7), 0, 0, 0, 0, 0, 3, 0, 0},
         {32767, 7, 3},
         {1, 1, 0, 6, 3, 2, 0, 0},
         3},
        {"ahead 3-1 he protects",
         {ratings(0, 7, 4, 7), 0, 1, 3, 0, 0, 0, 0, 0},
         {32767, 100, 3},
         {1, 1, 0, 7, 3, 2, 1, 0},
         3},
        {"2-1 he does not",
         {ratings(0, 7, 4, 7), 0, 1, 2, 0, 0, 0, 0, 0},
         {32767, 100, 3},
         {1, 1, 0, 7, 3, 2, 0, 0},
         3},
    };
    FIELD_PLAYER *on[4] = {nullptr, &game.players[11], &game.players[12], &game.players[13]};
    for (const Case &c : cases) {
        const Given &g = c.given;
        attr = g.attr;
        game.batleft = (uint8_t)g.left;
        game.count[0] = g.strikes;
        game.count[1] = g.balls;
        game.count[2] = g.outs;
        for (int b = 1; b <= 3; b++)
            game.runners[b] = g.bases & (1 << (b - 1)) ? on[b] : nullptr;
        game.mgr.approach = g.approach;
        game.mgr.buntlength = g.bunt;
        game.mgr.takepitch = g.take;
        game.aimindex = 0;
        ScriptRandom r(c.draws, 32767);
        PlanCpuBatter();
        EXPECT_EQ(cpuplan.kind, c.plan.kind) << c.what;
        EXPECT_EQ(game.aimup, c.plan.up) << c.what;
        EXPECT_EQ(game.aimdown, c.plan.down) << c.what;
        EXPECT_EQ(game.aimindex, c.plan.aim) << c.what;
        EXPECT_EQ(cpuplan.lead, c.plan.lead) << c.what;
        EXPECT_EQ(cpuplan.column, c.plan.column) << c.what;
        EXPECT_EQ(cpuplan.protect, c.plan.protect) << c.what;
        EXPECT_EQ(cpuplan.take, c.plan.take) << c.what;
        EXPECT_EQ(r.drawn(), c.drawn) << c.what;
    }
    // In the derby every swing is the power-pull, power 0 as well: the
    // bunt's draw, then the lead's, no power draw.
    attr = ratings(0, 0, 4, 7);
    game.batleft = 0;
    for (int b = 1; b <= 3; b++)
        game.runners[b] = nullptr;
    game.mgr.approach = game.mgr.buntlength = game.mgr.takepitch = 0;
    game.derbymode = 1;
    ScriptRandom r({32767, 3}, 32767);
    PlanCpuBatter();
    EXPECT_EQ(cpuplan.kind, 1);
    EXPECT_EQ(game.aimup, 1);
    EXPECT_EQ(game.aimindex, 7);
    EXPECT_EQ(r.drawn(), 2);
    game.derbymode = 0;
}

// Contact 0 never plans a power swing once he has a strike, whatever the
// draws.
TEST_F(CpuBat, ContactZeroNeverPlansAPowerSwingWithAStrike)
{
    attr = ratings(7, 7, 7, 0);
    for (uint8_t strikes : {1, 2})
        for (uint32_t draw = 0; draw < 32768; draw += 1021) {
            game.count[0] = strikes;
            ScriptRandom r({draw, draw, draw, draw, draw, draw}, draw);
            PlanCpuBatter();
            EXPECT_NE(cpuplan.kind, 2) << draw;
        }
}

} // namespace
