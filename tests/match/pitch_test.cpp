// The pitch: the aim of every kind, the knuckleball's flips, the dirt, the
// zone's location codes and the aiming pass that must judge nothing.
#include "match/ballflight.h"
#include "game/control.h"
#include "match/pitch.h"
#include "match/zone.h"
#include "game/game.h"
#include "testpc.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace
{

constexpr int32_t U = 65536;
const int32_t mound[3] = {-640, 96, 640};

struct Pitch : testing::Test {
    TestPC pc;
    void SetUp() override
    {
        std::memset(&game, 0, sizeof game);
        game.step = 1;
        game.batside = 0;
        game.pitchtempo = (90 - 20) * 25 >> 6;
        InitStrikeZone();
    }
    void armslot(int32_t slot) { SetPitcherField(game.pitchers[1][0], PF_ARMSLOT, (uint32_t)slot); }
    // The aim the pitch is carried to: the target pushed past the plate.
    static void aimof(const int32_t *to, int32_t *aim)
    {
        for (int i = 0; i < 3; i++)
            aim[i] = to[i] + mulnear(-mound[i], 12356);
    }
    // Flies the pitch its ticks at the current step.
    void fly()
    {
        int32_t n = game.ball.ticksleft;
        for (int32_t t = 0; t < n; t += game.step)
            UpdatePitchFlight();
    }
};

TEST_F(Pitch, EveryKindWithoutAftertouchEndsWithinAUnitOfItsAim)
{
    struct {
        uint8_t kind;
        int32_t slot;
    } cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {4, 2},
                 {4, 3}, {4, 5}, {5, 0}, {6, 0}, {7, 0}, {8, 0}};
    const int32_t targets[][3] = {{0, 60, 0}, {-20, 44, 20}, {30, 76, 10}};
    for (auto &c : cases)
        for (auto &to : targets) {
            SetUp();
            game.pitchkind = c.kind;
            armslot(c.slot);
            ThrowPitch(mound, to, 0);
            int32_t aim[3];
            aimof(to, aim);
            fly();
            for (int i = 0; i < 3; i++)
                EXPECT_LE(std::abs(game.ball.pos[i] - aim[i]), 1)
                    << "kind " << (int)c.kind << " slot " << c.slot << " axis " << i << " at "
                    << game.ball.pos[i] << " aim " << aim[i];
        }
}

} // namespace
namespace
{

// The target in the pitch frame: lateral, height, depth.
void fromframe(int32_t lateral, int32_t height, int32_t depth, int32_t *out)
{
    out[0] = lateral;
    out[1] = height;
    out[2] = depth;
    RotateEighth(-1, &out[0], &out[2]);
}

TEST_F(Pitch, TheKnuckleballTurnsItsBreakEachTimeItsAccumulatorPasses256)
{
    game.pitchkind = PITCHKIND_KNUCKLE;
    int32_t to[3] = {0, 60, 0};
    ThrowPitch(mound, to, 0);
    int32_t rate = game.ball.spin >> 16;
    ASSERT_GE(rate, 8);
    ASSERT_LE(rate, 15);
    // From 128.0 the accumulator passes 256.0 after 128 / rate + 1 ticks,
    // then every 256 / rate ticks or so.
    int32_t acc = 128, flips = 0;
    int32_t brk[3];
    std::memcpy(brk, game.ball.brk, sizeof brk);
    ASSERT_NE(brk[1], 0);
    for (int t = 1; t <= 40; t++) {
        acc += rate;
        if (acc > 256) {
            acc -= 256;
            flips++;
        }
        UpdatePitchFlight();
        int32_t sign = flips % 2 ? -1 : 1;
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(game.ball.brk[i], sign * brk[i]) << "tick " << t;
    }
    EXPECT_GE(flips, 2);
}

TEST_F(Pitch, ABounceInTheDirtClearsTheBreakAndTheSpin)
{
    game.pitchkind = PITCHKIND_KNUCKLE;
    int32_t to[3];
    fromframe(0, -40, 0, to);
    ThrowPitch(mound, to, 0);
    int32_t vel[3];
    while (game.ball.fpos[1] + game.ball.fvel[1] > 0) {
        std::memcpy(vel, game.ball.fvel, sizeof vel);
        UpdatePitchFlight();
        ASSERT_EQ(game.ball.bounces, 0);
    }
    std::memcpy(vel, game.ball.fvel, sizeof vel);
    UpdatePitchFlight();
    EXPECT_EQ(game.ball.bounces, 1);
    EXPECT_EQ(game.ball.pos[1], 0);
    EXPECT_EQ(game.ball.brk[0], 0);
    EXPECT_EQ(game.ball.brk[1], 0);
    EXPECT_EQ(game.ball.brk[2], 0);
    EXPECT_EQ(game.ball.spin, 0);
    EXPECT_EQ(game.ball.pitchscale, 0);
    // 250/256 of the horizontal speed; 90/256 of the vertical one back up,
    // then this tick's gravity: 0.81 x -9320 = -7549.
    EXPECT_EQ(game.ball.fvel[0], (int32_t)((int64_t)vel[0] * 250 >> 8));
    EXPECT_EQ(game.ball.fvel[2], (int32_t)((int64_t)vel[2] * 250 >> 8));
    EXPECT_EQ(game.ball.fvel[1], -(int32_t)((int64_t)vel[1] * 90 >> 8) - 7549);
}

TEST_F(Pitch, LocationCodesInsideAndAroundTheZone)
{
    struct {
        int32_t b, e, h;
        uint8_t strike, loc;
    } cases[] = {
        {0, 0, 60, 1, 10},     // the middle
        {16, 48, 80, 1, 10},   // the far top corner, edges count
        {-16, -16, 40, 1, 10}, // the near bottom corner
        {17, 0, 60, 0, 3 + 32 + 8}, {-17, 0, 60, 0, 1 + 32 + 8},
        {40, 0, 60, 0, 3 + 8},      {-40, 0, 60, 0, 1 + 8},
        {65, 0, 60, 0, 4 + 8},      {-65, 0, 60, 0, 0 + 8},
        {0, 0, 81, 0, 3}, // above: no height bit
        {-1, 0, 39, 0, 1 + 16},     {-14, 0, 20, 0, 1 + 32 + 16},
        {0, 20, 81, 0, 0}, // out of the band at the plate: no code
    };
    for (auto &c : cases) {
        game.strike = 0;
        game.pitchloc = 0;
        JudgePitchPoint(c.b, c.e, c.h);
        EXPECT_EQ(game.strike, c.strike) << c.b << "," << c.e << "," << c.h;
        EXPECT_EQ(game.pitchloc, c.loc) << c.b << "," << c.e << "," << c.h;
    }
    // After a strike the code stays.
    JudgePitchPoint(0, 0, 60);
    JudgePitchPoint(-40, 0, 60);
    EXPECT_EQ(game.pitchloc, 10);
    EXPECT_EQ(game.strike, 1);
}

TEST_F(Pitch, TheContactFractionRunsAcrossTheBoxDepth)
{
    struct {
        int32_t b, e, h, boxlat;
        int32_t frac;
    } cases[] = {
        {0, 16, 60, 0, 0},       // the box's middle depth, (80 - 48) / 2
        {0, 80, 60, 0, 65536},   // far end
        {0, -48, 60, 0, -65536}, // near end
        {0, 48, 60, 0, 32768},     {0, 0, 60, 0, -16384},
        {0, 81, 60, 0, 2 * 65536},                              // beyond the box
        {25, 16, 60, 0, 0},        {25, 16, 60, 10, 2 * 65536}, // the batter stands 10 further out
        {0, 16, 30, 0, 2 * 65536},                              // below it
    };
    for (auto &c : cases) {
        game.boxlat = (int8_t)c.boxlat;
        JudgePitchPoint(c.b, c.e, c.h);
        EXPECT_EQ(game.contactfrac, c.frac) << c.b << "," << c.e << "," << c.h;
    }
    EXPECT_EQ(CalcRangeFraction(5, 10, 0, 5), 0);
    EXPECT_EQ(CalcRangeFraction(7, 5, 5, 5), 0);
    EXPECT_EQ(CalcRangeFraction(3, 5, 5, 5), 0);
}

TEST_F(Pitch, ALeftHandedBattersBoxIsMirroredAndHumansGetTheTallerBox)
{
    FIELD_PLAYER batter = {};
    CONTROLLER_SLOT slot = {};
    game.batter = &batter;
    SetBatterZone();
    EXPECT_EQ(game.batzone[0], 88);
    EXPECT_EQ(game.batzone[1], 40);
    batter.slot = &slot; // a human at level 0 still gets the computer's box
    SetBatterZone();
    EXPECT_EQ(game.batzone[0], 88);
    slot.level = 2;
    game.batleft = 1;
    SetBatterZone();
    EXPECT_EQ(game.batzone[0], 96);
    EXPECT_EQ(game.batzone[1], 32);
    EXPECT_EQ(game.batzone[2], 30);
    EXPECT_EQ(game.batzone[3], -30);
    game.boxlat = -28; // a left-hander's far side
    JudgePitchPoint(10, 16, 60);
    EXPECT_EQ(game.contactfrac, 0);
}

TEST_F(Pitch, APitchJustOutsideIsABallEvenWhereItsAimingPassCrossedTheZone)
{
    int32_t to[3] = {0, 20, 0};
    // The aiming pass on its own, judged: it clips the zone.
    int32_t f[3] = {mound[0], mound[1], mound[2]}, t[3];
    for (int i = 0; i < 3; i++)
        t[i] = to[i] + mulnear(-mound[i], 12356);
    RotateEighth(1, &f[0], &f[2]);
    RotateEighth(1, &t[0], &t[2]);
    SetupPitch(f, t, game.pitchtempo, 0, 0, 0, 0, 2);
    fly();
    ASSERT_EQ(game.strike, 1);

    int32_t end[2][3];
    for (int32_t step : {1, 2}) {
        SetUp();
        game.step = step;
        ThrowPitch(mound, to, 0);
        EXPECT_EQ(game.strike, 0);
        EXPECT_EQ(game.pitchloc, 0);
        EXPECT_EQ(game.contactfrac, 0);
        ASSERT_EQ(game.ball.ticksleft % 2, 0);
        fly();
        EXPECT_EQ(game.strike, 0) << "step " << step;
        EXPECT_NE(game.pitchloc, 10);
        std::memcpy(end[step - 1], game.ball.pos, sizeof end[0]);
    }
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(end[0][i], end[1][i]);
}

TEST_F(Pitch, ASetUpWithNoTimeOfFlightStoresItsVelocity)
{
    int32_t from[3] = {0, 60, 0};
    game.ball.fvel[0] = game.ball.fvel[1] = game.ball.fvel[2] = 12345;
    SetupPitch(from, from, 27, 0, 0, 0, 0, 2);
    EXPECT_EQ(game.ball.fvel[0], 0);
    EXPECT_EQ(game.ball.fvel[1], 0);
    EXPECT_EQ(game.ball.fvel[2], 0);
    EXPECT_EQ(game.ball.ticksleft, 0);
    // With ticks: straight up for half of them, (10 >> 1) x 0.81 x 9320.
    SetupPitch(from, from, 27, 10, 0, 0, 0, 2);
    EXPECT_EQ(game.ball.fvel[1], 5 * 7549);
    EXPECT_EQ(game.ball.ticksleft, 10);
    // No speed at all: nothing to divide by.
    int32_t to[3] = {0, 60, -500};
    SetupPitch(from, to, 0, 0, 0, 0, 0, 2);
    EXPECT_EQ(game.ball.fvel[2], 0);
}

TEST_F(Pitch, AftertouchSteersEvenAPitcherWithNoStaminaLeft)
{
    int32_t to[3] = {0, 60, 0};
    int32_t lateral[2];
    for (int32_t held : {0, 4}) {
        SetUp();
        game.pitchers[1][0].stamina = 0;
        ThrowPitch(mound, to, 0);
        int32_t n = game.ball.ticksleft;
        for (int32_t t = 0; t < n; t++) {
            PitchAftertouch(held, 0);
            UpdatePitchFlight();
        }
        // Sideways in the pitch frame, 16.16: so weak a push moves the
        // ball less than a whole unit.
        lateral[held ? 1 : 0] = (int32_t)(((int64_t)game.ball.fpos[0] + game.ball.fpos[2]) / 2);
    }
    EXPECT_GT(lateral[1], lateral[0]);
}

TEST_F(Pitch, TheComputersAftertouchLastsTwentyToFiftyNineTicksScaledByTheCount)
{
    for (int i = 0; i < 50; i++) {
        PitchAftertouch(-1, 0);
        EXPECT_GE(pitchtouch.cputicks, 20);
        EXPECT_LT(pitchtouch.cputicks, 60);
        EXPECT_LT(pitchtouch.cpupattern, 9);
    }
    game.count[0] = 2;
    for (int i = 0; i < 50; i++) {
        PitchAftertouch(-1, 0);
        EXPECT_GE(pitchtouch.cputicks, 30);
        EXPECT_LT(pitchtouch.cputicks, 89);
    }
}

} // namespace

namespace
{

// A ball held still high above the field, so that only the aftertouch and
// gravity move it, then n ticks of one aftertouch and one tick of flight.
void steer(int32_t held, int32_t n)
{
    const int32_t high[3] = {0, 500, 0};
    PlaceBall(high, 1);
    pitchtouch.side = pitchtouch.vertical = 0;
    std::memset(pitchtouch.carry, 0, sizeof pitchtouch.carry);
    game.pitchflying = 1;
    for (int32_t t = 0; t < n; t++) {
        PitchAftertouch(held, 1);
        UpdatePitchFlight();
    }
}

// Worked by hand for a rested pitcher of stamina rating 0 (stamina 31):
// c = 256 x 256 + 256 + 6553 = 72345, c x c = 79861, side step
// 0.75 x 79861 x 0.9 = 53906, vertical step 0.15 x 79861 x 0.9 = 10781.
// Right held: each tick the side aftertouch gains 53906, which x 0.7071 is
// 38117 (left: -38117 rounds to -38117 as well, its shift to -149), and
// reaches the velocity >> 8 with the low 8 bits carried: 148, 149, 149, 149;
// the velocity 148, 297, 446, 595 and the position 148, 445, 891, 1486
// (16.16) in x and in z alike. Up held: 10781 a tick, >> 8 with the carry
// 42 each; the height rises 42 + 84 + 126 + 168 = 420 above the fall.
TEST_F(Pitch, AftertouchWorkedOverFourTicks)
{
    game.pitchers[1][0].stamina = 31;
    steer(0, 4);
    const int32_t fall = game.ball.fpos[1];
    struct Case {
        int32_t held;
        int32_t x, y; // 16.16 moves after four ticks, z as x
    } cases[] = {
        {4, 1486, 0},   // right
        {8, -1490, 0},  // left: the carry rounds down alike
        {1, 0, 420},    // up
        {2, 0, -424},   // down
        {5, 1486, 420}, // up and right
    };
    for (const Case &c : cases) {
        SetUp();
        game.pitchers[1][0].stamina = 31;
        steer(c.held, 4);
        EXPECT_EQ(game.ball.fpos[0], c.x) << c.held;
        EXPECT_EQ(game.ball.fpos[2], c.x) << c.held;
        EXPECT_EQ(game.ball.fpos[1] - fall, c.y) << c.held;
    }
}

// The computer holds its pattern for its ticks of the flight: with 2 ticks
// of right the side aftertouch stays at 107812 and the velocity at 297
// (148 + 149) once the pattern ends; the position 148, 445, then 297 a
// tick to 1633 (16.16).
TEST_F(Pitch, TheComputerSteersOnlyItsTicks)
{
    game.pitchers[1][0].stamina = 31;
    PitchAftertouch(-1, 1);    // no pitch live: chooses the pattern
    pitchtouch.cpupattern = 3; // right
    pitchtouch.cputicks = 2;
    steer(-1, 6);
    EXPECT_EQ(pitchtouch.side, 2 * 53906);
    EXPECT_EQ(game.ball.fvel[0], 297);
    EXPECT_EQ(game.ball.fpos[0], 1633);
}

// The strongest aftertouch a record can give (stamina 255 on a rating of
// 0: some 55 times a rested pitcher's steps), held over the flight of the
// slowest pitch at the largest step: the bend only grows, up to its bound,
// and never wraps.
TEST_F(Pitch, AftertouchAtItsExtremesNeverWraps)
{
    game.pitchers[1][0].stamina = 255;
    game.step = 10;
    game.pitchtempo = (54 - 20) * 25 >> 6;
    int32_t to[3] = {0, 60, 0};
    ThrowPitch(mound, to, 0);
    int32_t n = game.ball.ticksleft;
    ASSERT_GT(n, 60);
    int32_t side = 0, vx = game.ball.fvel[0] + game.ball.fvel[2];
    for (int32_t t = 0; t < n; t += game.step) {
        PitchAftertouch(5, 1);
        UpdatePitchFlight();
        ASSERT_GE(pitchtouch.side, side) << t;
        ASSERT_GT(pitchtouch.vertical, 0) << t;
        int32_t v = game.ball.fvel[0] + game.ball.fvel[2];
        ASSERT_GE(v, vx) << t;
        side = pitchtouch.side;
        vx = v;
    }
}

} // namespace
