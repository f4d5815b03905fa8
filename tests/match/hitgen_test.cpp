// Hit generation: the peaked range, the contact quality, the launch speed,
// the kind choice, the direction with aim, pull and a late swing, and the
// draws a hit takes from the shared generator.
#include "cmn/debug.h"
#include "cmn/fixmath.h"
#include "match/ballflight.h"
#include "match/hitgen.h"
#include "scriptrandom.h"
#include "game/game.h"
#include "testpc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace
{

// Ratings word 1 bits 27-29 contact, word 2 bits 0-2 eye, 3-5 power.
PLAYER_ATTR batterattr(uint32_t power, uint32_t contact, uint32_t eye)
{
    PLAYER_ATTR a{};
    a.word[1] = contact << 27;
    a.word[2] = eye | power << 3;
    return a;
}

struct HitGen : testing::Test {
    TestPC pc;
    PLAYER_ATTR attr{};
    void SetUp() override
    {
        std::memset(&game, 0, sizeof game);
        game.step = 1;
        game.batter = &game.players[10];
        game.batter->attr = &attr;
        game.swingkind = 1;
        game.play.contactquality = 65536;
        game.aimindex = 4;
        game.stance = 1;
        game.pitchspeed = 100;
    }
    void hit()
    {
        int32_t contact[3] = {0, 48, 16};
        GenerateHit(contact);
    }
};

TEST_F(HitGen, RandomInRangeSumsThreeDrawsEachModuloAThirdOfTheRange)
{
    ScriptRandom r({100, 2500, 5000});
    // step 2427: 100 + 73 + 146 above the fly ball's lowest angle.
    EXPECT_EQ(RandomInRange(2730, 10012), 3049);
    EXPECT_EQ(r.drawn(), 3);
}

TEST_F(HitGen, ContactQualityIsTheAverageDrawsDistanceFromThree)
{
    struct Case {
        int32_t n;
        std::initializer_list<uint32_t> draws;
        int32_t q;
    } cases[] = {
        {1, {3}, 0},          {1, {7}, 3}, {2, {7, 7}, 3}, // (1 + 14) / 2 = 7, at most 3
        {2, {0, 1}, 2},                                    // (1 + 1) / 2 = 1
        {4, {0, 1, 2, 3}, 1},                              // (2 + 6) / 4 = 2
        {0, {5}, 2},                                       // n 0 is taken as 1
    };
    for (const Case &c : cases) {
        ScriptRandom r(c.draws);
        EXPECT_EQ(ContactQuality(c.n), c.q) << c.n;
        EXPECT_EQ(r.drawn(), c.n < 1 ? 1 : c.n);
    }
}

// Worked by hand: pitch speed 100, P' 5, contact 7 (one quality draw a row,
// all 3: q 0, h = 57016 + 655 + 131 + 0 = 57802), no controller.
// g = 20 + 8 + 14 = 42; 42 x 57802 / 65536 = 37.04; the launch scale 1.385
// (90767) makes it 51.30: 51.
TEST_F(HitGen, LaunchSpeedWorkedCases)
{
    struct Case {
        int32_t angle, timing, height;
        uint8_t aimup, kind;
        int32_t speed;
    } cases[] = {
        {0, 0, 65536, 0, HIT_LINE, 51},
        {5461, 0, 65536, 0, HIT_LINE, 48},  // 18 degrees off: x cos = 0.951, 48.79
        {5461, 0, 65536, 1, HIT_LINE, 51},  // aimed up at 30 degrees: no loss
        {0, 32768, 65536, 0, HIT_LINE, 46}, // half late: x (0.6 + 0.4 x 0.75), 46.17
        {0, 0, 32768, 0, HIT_LINE, 46},     // half square: the same
        {0, 0, 65536, 0, HIT_FLY, 45},      // level 0 fly: h squared, 0.778: 45.25
    };
    for (const Case &c : cases) {
        ScriptRandom r({}, 3);
        game.play.contacttiming = c.timing;
        game.play.contactquality = c.height;
        game.aimup = c.aimup;
        game.hitkind = c.kind;
        EXPECT_EQ(LaunchSpeed(5, 7, 8, c.angle), c.speed) << c.angle << " " << c.timing;
        EXPECT_EQ(r.drawn(), 4);
    }
}

// The best a computer batter's fly ball can leave the bat at, worked by hand
// for an 87 mph pitch, square contact and every quality draw at the top
// (h = 65534, squared for a computer's fly ball: 65532, 0.99994), then the
// launch scale 1.385 (1.384995):
// - top hitter, P' 8, contact 7: g = 17 (17.4) + 12 + 14 = 43; a power swing
//   43 x 1.15 = 49.45 -> 49 and contact 7 x 0.9 -> 6; 49 x 0.99994 = 48.997,
//   x 1.385 = 67.9 -> 67;
// - middling hitter, P' 5, contact 4: g = 17 + 8 (7.5) + 14 = 39 -> 44.85 -> 45
//   (contact 3.6 -> 4); 44.997 x 1.384995 = 62.3 -> 62;
// - half a unit of timing error costs a power swing 1 - 0.5 (x 0.8), a normal
//   swing 1 - 0.25 (x 0.9): 49 x 0.8 x 1.385 = 54.3 -> 54, 45 x 0.8 x 1.385 =
//   49.9 -> 49, 43 x 0.9 x 1.385 = 53.6 -> 53.
TEST_F(HitGen, APerfectPowerSwingsLaunchSpeedByPowerAndTiming)
{
    struct Case {
        uint8_t swing;
        int32_t p, k, timing;
        int32_t speed;
    } cases[] = {
        {2, 8, 7, 0, 67},     {2, 5, 4, 0, 62},     {2, 8, 7, 32768, 54},
        {2, 5, 4, 32768, 49}, {1, 8, 7, 32768, 53},
    };
    for (const Case &c : cases) {
        ScriptRandom r({}, 7); // every quality draw 7: q = 3 in each row
        game.pitchspeed = 87;
        game.swingkind = c.swing;
        game.play.contacttiming = c.timing;
        game.aimup = 1;
        game.hitkind = HIT_FLY;
        EXPECT_EQ(LaunchSpeed(c.p, c.k, 5, 5461), c.speed)
            << "swing " << (int)c.swing << " P' " << c.p << " timing " << c.timing;
    }
}

// Eye 1 (rating 0) with a perfect swing: T = 62259 x 32767 >> 16 = 31128;
// with a full timing error T = 3276 x 32767 >> 16 = 1637.
TEST_F(HitGen, KindChoiceByAimTimingAndTheDraw)
{
    struct Case {
        uint8_t swing, aimup, aimdown;
        int32_t timing;
        std::initializer_list<uint32_t> draws;
        uint8_t kind;
    } cases[] = {
        {1, 0, 0, 0, {31127}, HIT_LINE},
        {1, 0, 0, 0, {31128}, HIT_FLY}, // 0.75 x 31128 = 23346 below T
        {1, 0, 0, 65536, {1000}, HIT_LINE},
        {1, 0, 0, 65536, {2000}, HIT_FLY}, // 1500 below 1637
        {1, 0, 0, 65536, {3000}, HIT_GROUND},
        {1, 0, 1, 65536, {1000}, HIT_GROUND},
        {1, 0, 1, 65536, {2000}, HIT_LINE},                       // 0.65 x 2000 = 1300
        {1, 0, 1, 65536, {3000, 20000, 20000, 20000}, HIT_POPUP}, // mishit
        {1, 1, 0, 65536, {1000}, HIT_FLY},
        {1, 1, 0, 65536, {2000}, HIT_LINE},                        // 0.75 x 2000 = 1500
        {1, 1, 0, 65536, {5000, 100}, HIT_FLY},                    // mishit
        {1, 1, 0, 65536, {5000, 20000, 100}, HIT_LINE},            // mishit
        {1, 1, 0, 65536, {5000, 20000, 20000, 30000}, HIT_GROUND}, // mishit
        {3, 1, 0, 65536, {32767}, HIT_BUNT},
    };
    attr = batterattr(4, 7, 0);
    for (const Case &c : cases) {
        ScriptRandom r(c.draws, 3);
        game.swingkind = c.swing;
        game.aimup = c.aimup;
        game.aimdown = c.aimdown;
        game.play.contacttiming = c.timing;
        hit();
        EXPECT_EQ(game.hitkind, c.kind)
            << *c.draws.begin() << " up " << (int)c.aimup << " down " << (int)c.aimdown;
    }
}

TEST_F(HitGen, APerfectSwingByAnEyeEightBatterIsALineDriveBelowTheTopDraw)
{
    attr = batterattr(4, 7, 7);
    for (uint32_t r : {0u, 20000u, 32766u}) {
        ScriptRandom s({r});
        hit();
        EXPECT_EQ(game.hitkind, HIT_LINE) << r;
    }
    ScriptRandom s({32767});
    hit();
    EXPECT_EQ(game.hitkind, HIT_FLY);
}

// The draws of a line drive by a contact-7 batter: kind 1, angle 3, quality
// 4 x 1, spray 3 + 1. Spray draws 3, 3, 4 and 6 give no spray.
TEST_F(HitGen, DirectionWithAimPullAndALateSwing)
{
    struct Case {
        uint8_t aimindex, batleft;
        int16_t pull;
        int32_t timing;
        int16_t dir;
    } cases[] = {
        {4, 0, 0, 0, 126},                           // 112 + 14, straightaway
        {4, 0, 10, 0, 136},    {0, 0, 0, 0, 238},    // aimed at the first-base line
        {8, 0, 0, 0, 14},      {4, 0, 0, 32768, 94}, // late right-hander: towards first base
        {4, 1, 0, 32768, 158},                       // late left-hander: the other way
    };
    attr = batterattr(4, 7, 7);
    for (const Case &c : cases) {
        ScriptRandom r({0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4, 6});
        game.aimindex = c.aimindex;
        game.batleft = c.batleft;
        game.pitchpull = c.pull;
        game.play.contacttiming = c.timing;
        hit();
        EXPECT_EQ(game.hitkind, HIT_LINE);
        EXPECT_EQ(game.play.hitdir, c.dir) << (int)c.aimindex << " " << c.timing;
        EXPECT_EQ(r.drawn(), 12);
    }
}

TEST_F(HitGen, SprayWidensForALowEyeAndForAPowerSwingWithoutAim)
{
    attr = batterattr(4, 7, 0);
    ScriptRandom r({7, 7, 7, 11});
    // (21 - 10) x 12 + 5 = 137, x 192 >> 8 = 102, + 112.
    EXPECT_EQ(SprayAngle(), 214);
    game.swingkind = 2;
    ScriptRandom p({7, 7, 7, 11});
    EXPECT_EQ(SprayAngle(), 249);
}

TEST_F(HitGen, ABuntTakesItsSpeedFromThePitchAndNeverGoesBelowThree)
{
    struct Case {
        uint8_t aimup, aimdown;
        int32_t pitchspeed;
        uint32_t draw;
        int32_t speed;
    } cases[] = {
        {0, 0, 96, 5, 10}, // b = 5 + 8 = 13, x 0.75 = 9.75
        {1, 0, 96, 5, 14}, // x 1.1 = 14.3
        {0, 1, 96, 5, 3},  // x 0.25 = 3.25
        {0, 1, 0, 0, 3},   // 0 is raised to 3
    };
    for (const Case &c : cases) {
        ScriptRandom r({c.draw});
        game.aimup = c.aimup;
        game.aimdown = c.aimdown;
        game.pitchspeed = c.pitchspeed;
        int32_t speed = -1;
        int32_t angle = HitBunt(5, 7, 8, &speed);
        EXPECT_EQ(speed, c.speed);
        EXPECT_EQ(game.ball.spin, 0);
        int32_t low = c.aimdown ? -12743 : c.aimup ? -6372 : -8192;
        int32_t high = c.aimdown ? 5462 : c.aimup ? 10012 : 8192;
        EXPECT_GE(angle, low);
        EXPECT_LE(angle, high);
    }
}

// Every rating, swing and timing on the real generator: the speed stays in
// the kind's window and the angle in its range.
TEST_F(HitGen, RatingsSweepKeepsEverySpeedInItsKindsWindow)
{
    using HIT = int32_t (*)(int32_t, int32_t, int32_t, int32_t *);
    struct Kind {
        HIT fn;
        int32_t lo, hi, alo, ahi;
    } kinds[] = {
        {HitFly, 25, 55, 2730, 10012},
        {HitLine, 20, 50, 0, 2730},
        {HitGround, 15, 45, -9102, 0},
        {HitPopup, 15, 45, 10012, 18204},
    };
    setrandomseed(97);
    int32_t lowest[4] = {99, 99, 99, 99}, highest[4] = {};
    for (int32_t p = 0; p <= 9; p++)
        for (int32_t k = 0; k <= 7; k++)
            for (uint8_t swing = 1; swing <= 2; swing++)
                for (int32_t timing : {-65536, -20000, 0, 30000, 65536})
                    for (int32_t i = 0; i < 4; i++) {
                        game.swingkind = swing;
                        game.play.contacttiming = timing;
                        game.play.contactquality = (timing & 0xFFFF) ^ 0x8000;
                        game.pitchspeed = 40 + 20 * k;
                        int32_t speed = 0;
                        int32_t angle = kinds[i].fn(p, k, p, &speed);
                        ASSERT_GE(speed, kinds[i].lo);
                        ASSERT_LE(speed, kinds[i].hi);
                        ASSERT_GE(angle, kinds[i].alo);
                        ASSERT_LE(angle, kinds[i].ahi);
                        lowest[i] = std::min(lowest[i], speed);
                        highest[i] = std::max(highest[i], speed);
                    }
    // The sweep reaches both ends of every window, so the clamps are what
    // holds the speed in.
    for (int32_t i = 0; i < 4; i++) {
        EXPECT_EQ(lowest[i], kinds[i].lo) << i;
        EXPECT_EQ(highest[i], kinds[i].hi) << i;
    }
}

TEST_F(HitGen, TheSameSeedGivesTheSameBattedBall)
{
    attr = batterattr(5, 3, 4);
    game.play.contacttiming = 12000;
    setrandomseed(1234);
    hit();
    BALL_STATE first = game.ball;
    int16_t dir = game.play.hitdir;
    uint8_t kind = game.hitkind;
    setrandomseed(1234);
    hit();
    EXPECT_EQ(std::memcmp(&first, &game.ball, sizeof first), 0);
    EXPECT_EQ(game.play.hitdir, dir);
    EXPECT_EQ(game.hitkind, kind);
}

} // namespace

namespace
{

// Worked by hand, every quality draw 7 (ContactQuality(n) = 3 for any n,
// h = 60620 + 2293 + 1507 + 1114 = 65534, squared for a computer's fly
// ball: 65532), aimed up and launched at 30 degrees (5461: no angle loss),
// square contact (no loss), then the launch scale 1.385:
// - the top power hitter (power 7, P 8, closed stance: P' 9; contact 7)
//   on a 99 mph fastball, power swing, timing 0: g = 20 + 14 + 14 = 48,
//   x 1.15 = 55 (55.2), contact 7 x 0.9 = 6; 55 x 65532 / 65536 = 54.997,
//   x 1.385 = 76.2: 76 units a tick;
// - a middling hitter (power 4, P' 5, contact 4) on 85 mph, normal swing:
//   g = 17 + 8 + 14 = 39; timing 0: 38.998 x 1.385 = 54.01: 54; half a
//   unit late: x (0.6 + 0.4 x 0.75) = 35.1 x 1.385 = 48.6: 48; a whole
//   unit late: x 0.6 = 23.4 x 1.385 = 32.4: 32.
// Without drag a ball at 30 degrees carries 2 x v cos 30 x v sin 30 /
// 0.1422 (gravity a tick), v x v x 6.090: 76 units a tick: 35,180 units;
// 54: 17,760; 48: 14,030; 32: 6,240. Drag takes 0.3 % of the speed a
// tick, about a third of the carry over the 200-odd ticks these flies are
// up, which lands the whole-unit-late one short of a 400 ft fence (6,400
// units); the top hitter's fly and the middling hitter's perfect and
// half-late ones still land past it.
TEST_F(HitGen, ATopPowerHittersPerfectFlyCarriesPastAFourHundredFootFence)
{
    struct Case {
        int32_t power, pprime, contact, pitchspeed;
        uint8_t swing;
        int32_t timing, speed;
        int over400;      // lands beyond 6,400 units
        int32_t dragfree; // units it would carry without drag
    } cases[] = {
        {7, 9, 7, 99, 2, 0, 76, 1, 35180},
        {4, 5, 4, 85, 1, 0, 54, 1, 17760},
        {4, 5, 4, 85, 1, 32768, 48, 1, 14030},
        {4, 5, 4, 85, 1, 65536, 32, 0, 6240},
    };
    for (const Case &c : cases) {
        SetUp();
        ScriptRandom r({}, 7);
        attr = batterattr((uint32_t)c.power, (uint32_t)c.contact, 7);
        game.pitchspeed = c.pitchspeed;
        game.swingkind = c.swing;
        game.aimup = 1;
        game.hitkind = HIT_FLY;
        game.play.contacttiming = c.timing;
        game.play.contactquality = 65536;
        int32_t speed = LaunchSpeed(c.pprime, c.contact, 8, 5461);
        EXPECT_EQ(speed, c.speed) << c.power;
        const int32_t contact[3] = {0, 48, 0};
        LaunchBattedBall(contact, speed, 8192, 5461); // straightaway centre
        int32_t carry = (int32_t)getlength2(game.ball.landing[0], game.ball.landing[2]);
        EXPECT_EQ(carry > 6400, c.over400) << c.power << ": " << carry;
        EXPECT_LT(carry, c.dragfree) << c.power;
    }
}

} // namespace
