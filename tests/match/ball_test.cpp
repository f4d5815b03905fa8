// The loose ball: throws, bounces, stops, the wall, the rolling calls and
// the path. The wall is the straight fixture of wallfixture.cpp: z = 1000,
// 100 units high.
#include "cmn/fixmath.h"
#include "wallfixture.h"
#include "match/ballflight.h"
#include "match/fieldpos.h"
#include "match/throw.h"
#include "game/game.h"
#include "testpc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

constexpr int32_t U = 65536; // one unit in 16.16

std::vector<int32_t> foulcalls;

struct Ball : testing::Test {
    TestPC pc;
    void SetUp() override
    {
        std::memset(&game, 0, sizeof game);
        game.step = 1;
        usestraightwall();
        foulcalls.clear();
        ballcues = {};
        ballcues.foulball = [](int32_t k) { foulcalls.push_back(k); };
    }
    // A batted ball put in flight by hand at a point with a velocity.
    void batted(int32_t x, int32_t y, int32_t z, int32_t vx, int32_t vy, int32_t vz)
    {
        BALL_STATE &b = game.ball;
        int32_t p[3] = {x, y, z};
        PlaceBall(p, 1);
        b.fvel[0] = vx;
        b.fvel[1] = vy;
        b.fvel[2] = vz;
        b.mode = 1;
        b.flying = 1;
        b.firstflight = 1;
        PredictPath();
    }
};

TEST_F(Ball, ATwentyTickThrowPeaksAtTenAndElevenAndIsBackAtReleaseHeightAtTickTwentyOne)
{
    int32_t from[3] = {0, 96, 0}, to[3] = {400, 96, 0};
    ThrowBall(from, to, 20, 0, 0);
    EXPECT_EQ(game.ball.fvel[1], 10 * 9320);
    EXPECT_EQ(game.ball.fvel[0], 20 * U);
    EXPECT_EQ(game.ball.ticksleft, 20);
    EXPECT_EQ(camballflying, 1);
    std::vector<int32_t> y;
    for (int t = 1; t <= 21; t++) {
        UpdateBallFlight();
        y.push_back(game.ball.fpos[1] - 96 * U);
    }
    // y(n) = 93200 n - 9320 n (n - 1) / 2 above the release.
    EXPECT_EQ(y[9], 512600);
    EXPECT_EQ(y[10], 512600);
    EXPECT_LT(y[8], 512600);
    EXPECT_LT(y[11], 512600);
    EXPECT_EQ(y[19], 93200);
    EXPECT_EQ(y[20], 0);
    EXPECT_EQ(game.ball.pos[0], 400 + 20);
}

TEST_F(Ball, ThrowLengthsAndPaces)
{
    PLAYER_ATTR arm = {};
    FIELD_PLAYER thrower = {};
    thrower.attr = &arm;
    // A thrower with the weakest arm, 17 units a tick: his pace, not the
    // 24 of nobody.
    ASSERT_EQ(GetThrowSpeed(&thrower), 17);
    struct {
        int32_t to[3];
        int32_t ticks, speed;
        FIELD_PLAYER *holder;
        int32_t wantticks, wantvx, wantvz, wantdistance;
    } cases[] = {
        {{300, 96, 400}, 0, 25, nullptr, 20, 300 * U / 20, 400 * U / 20, 500}, // by distance and
                                                                               // speed
        {{300, 96, 400}, 8, 0, nullptr, 8, 300 * U / 8, 400 * U / 8, 500},     // by ticks
        {{300, 96, 400},
         0,
         0,
         &thrower,
         500 / 17,
         (int32_t)(300LL * U / 29),
         (int32_t)(400LL * U / 29),
         500}, // no pace set: his arm
        {{300, 96, 400}, 0, 0, nullptr, 500 / 24, 300 * U / 20, 400 * U / 20, 500}, // nobody: 24
        {{0, 96, 0}, 0, 0, nullptr, 1, 0, 0, 0},                                    // nowhere to go
    };
    for (auto &c : cases) {
        SetUp();
        game.holder = c.holder;
        int32_t from[3] = {0, 96, 0};
        ThrowBall(from, c.to, c.ticks, c.speed, 0);
        EXPECT_EQ(game.ball.ticksleft, c.wantticks);
        EXPECT_EQ(game.ball.fvel[0], c.wantvx);
        EXPECT_EQ(game.ball.fvel[2], c.wantvz);
        EXPECT_EQ(game.ball.distance, c.wantdistance);
        EXPECT_EQ(game.lastholder, c.holder);
        EXPECT_EQ(game.holder, nullptr);
    }
}

TEST_F(Ball, AThrowOfNoDistanceIsLoggedAndIsAtItsTargetAfterOneTick)
{
    std::string log = pc.path("debug.log");
    setenv("KORVA_DEBUGLOG", log.c_str(), 1);
    int32_t from[3] = {-50, 80, 60};
    ThrowBall(from, from, 0, 0, 0);
    unsetenv("KORVA_DEBUGLOG");
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("Trying to throw the ball 0 distance\n"), std::string::npos);
    EXPECT_EQ(game.ball.ticksleft, 1);
    EXPECT_EQ(game.ball.fvel[1], 0);
    UpdateBallFlight();
    EXPECT_EQ(game.ball.pos[0], -50);
    EXPECT_EQ(game.ball.pos[1], 80);
    EXPECT_EQ(game.ball.pos[2], 60);
}

TEST_F(Ball, BouncesOnTheGrassKeepSpeedByTheirHardnessAndSlowBallsStop)
{
    struct {
        int32_t y, vx, vy, vz;
        int32_t result, wantvx, wantvy, wantvz;
    } cases[] = {
        // Hard: 3 units a tick down comes back at 0.28 (55050), keeps 0.93.
        {U, 10 * U, -3 * U, 0, STEP_GROUND, 10 * 60948, 55050, 0},
        // Soft: 0.2 unit a tick comes back at 3670 <= 4096, keeps 0.98399.
        {U / 8, 10 * U, -13107, 0, STEP_GROUND, 10 * 64487, 3670, 0},
        // In the air below a quarter unit a tick in x and z: no horizontal speed.
        {50 * U, 16383, 0, -16383, 0, 0, 0, 0},
        {50 * U, 16384, 0, 0, 0, 16384, 0, 0},
        // Rolling: the contact's 0.98399 takes 16600 below the threshold
        // (16334), and the ball stops; 17000 keeps 16728.
        {0, 16600, 0, 0, STEP_GROUND, 0, 0, 0},
        {0, 17000, 0, 0, STEP_GROUND, 16728, 0, 0},
    };
    for (auto &c : cases) {
        int32_t pos[3] = {0, c.y, 0}, vel[3] = {c.vx, c.vy, c.vz}, axis[3] = {}, spin = 5 * U;
        EXPECT_EQ(StepBall(pos, vel, &spin, axis, 0), c.result);
        EXPECT_EQ(vel[0], c.wantvx);
        EXPECT_EQ(vel[1], c.wantvy);
        EXPECT_EQ(vel[2], c.wantvz);
        if (c.result) {
            EXPECT_EQ(spin, 0);
        }
    }
}

TEST_F(Ball, TheWallSendsALowBallBackAndLetsAHighOneOver)
{
    // Below the top: back to where it was, at 1/8 of its horizontal speed
    // and half its vertical one.
    int32_t pos[3] = {-200 * U, 50 * U, 990 * U}, vel[3] = {-8 * U, 4 * U, 20 * U}, axis[3] = {},
            spin = 0;
    EXPECT_EQ(StepBall(pos, vel, &spin, axis, 1), STEP_WALLSTRUCK);
    EXPECT_EQ(pos[0], -200 * U);
    EXPECT_EQ(pos[1], 50 * U);
    EXPECT_EQ(pos[2], 990 * U);
    EXPECT_EQ(vel[0], U);
    EXPECT_EQ(vel[1], 2 * U);
    EXPECT_EQ(vel[2], -20 * U / 8);

    // The same ball in play: the wall sound, off the wall, no longer in
    // its first flight.
    batted(-200, 50, 990, -8 * U, 4 * U, 20 * U);
    UpdateBallFlight();
    EXPECT_EQ(game.ball.offwall, 1);
    EXPECT_EQ(game.ball.firstflight, 0);
    EXPECT_EQ(game.ball.overwall, 0);

    // Above the top: over, fair on the left of the line, foul on the right.
    struct {
        int32_t x;
        uint8_t foul;
    } over[] = {{-200, 0}, {200, 1}};
    for (auto &c : over) {
        SetUp();
        batted(c.x, 150, 990, 0, 4 * U, 20 * U);
        UpdateBallFlight();
        EXPECT_EQ(game.ball.overwall, 1);
        EXPECT_EQ(game.ball.offwall, 0);
        EXPECT_EQ(game.ball.foul, c.foul);
        EXPECT_GT(game.ball.pos[2], 1000);
        // Beyond the wall it is no longer tested and stops where it lands.
        for (int t = 0; t < 200 && game.ball.flying; t++)
            UpdateBallFlight();
        EXPECT_EQ(game.ball.flying, 0);
    }
}

TEST_F(Ball, ABattedBallsFirstLandingCountsTwiceAndItRollsToAStop)
{
    int32_t home[3] = {0, 40, 0};
    LaunchBattedBall(home, 12, 8192, 3000);
    int32_t ticks = game.ball.ticksleft;
    EXPECT_GT(ticks, 1);
    for (int t = 0; t < 600; t++)
        UpdateBallFlight();
    // 1 for the first landing, then 1 with each bounce sound up to 4.
    EXPECT_EQ(game.ball.bounces, 4);
    EXPECT_EQ(game.ball.firstflight, 0);
    EXPECT_EQ(game.ball.fvel[0], 0); // rolled to a stop
    EXPECT_EQ(game.ball.fvel[2], 0);
    EXPECT_EQ(game.ball.flying, 1); // lies there until a fielder picks it up
}

TEST_F(Ball, ALaunchAlongTheGroundLandsAfterOneStep)
{
    int32_t home[3] = {0, 0, 0};
    LaunchBattedBall(home, 10, 8192, 0);
    EXPECT_EQ(game.ball.ticksleft, 1);
    // 10 units a tick toward centre: (-cos 45, sin 45) x 10.
    EXPECT_EQ(game.ball.landing[0], game.ball.fvel[0] >> 16);
    EXPECT_EQ(game.ball.landing[2], game.ball.fvel[2] >> 16);
    EXPECT_EQ(game.ball.landing[1], 0);
}

TEST_F(Ball, ARollingFairBallIsDeepOnlyPast1440Units)
{
    struct {
        int32_t x, z;
        uint8_t deep, foul;
        size_t calls;
    } cases[] = {
        {0, 1440, 0, 0, 0},
        {0, 1441, 1, 0, 1},     // along the line: the "foul?" call
        {-1100, 1000, 1, 0, 0}, // well inside: no call
        {10, 500, 0, 1, 1},
    };
    for (auto &c : cases) {
        SetUp();
        batted(c.x, 0, c.z, 0, 0, 0);
        game.ball.firstflight = 0;
        game.ball.bounces = 4;
        UpdateBallFlight();
        EXPECT_EQ(game.ball.deep, c.deep) << c.x << "," << c.z;
        EXPECT_EQ(game.ball.foul, c.foul) << c.x << "," << c.z;
        EXPECT_EQ(foulcalls.size(), c.calls) << c.x << "," << c.z;
    }
}

TEST_F(Ball, TheMarkerStaysInsideTheWall)
{
    batted(-100, 100, 900, 0, 6 * U, 20 * U);
    game.ball.ticksleft = 30;
    PlaceMarker();
    EXPECT_EQ(game.ball.marker[2], 1000);
    EXPECT_EQ(game.ball.marker[1], 0);
    batted(-100, 100, 500, 0, 6 * U, 10 * U);
    game.ball.ticksleft = 20;
    PlaceMarker();
    EXPECT_EQ(game.ball.marker[0], -100);
    EXPECT_EQ(game.ball.marker[2], 700);
}

TEST_F(Ball, ThePathFollowsTheFlightAfterTheDescentAndNeverRunsPastItsEnd)
{
    int32_t home[3] = {0, 40, 0};
    LaunchBattedBall(home, 14, 8192, 6000);
    // Before the descent all 180 entries are the predicted landing.
    EXPECT_EQ(game.ballpath.pos[179][0], game.ball.landing[0] * U);
    for (int t = 0; t < 150; t++) {
        UpdateBallFlight();
        // Entry (flyticks - pathbase) holds where the ball is now, once
        // the path has reached the descent.
        int32_t j = game.ball.flyticks - game.pathbase;
        if (j >= 0 && j < BALLPATHTICKS && game.pathbase > 0) {
            EXPECT_EQ(game.ballpath.pos[j][0], game.ball.fpos[0]) << t;
            EXPECT_EQ(game.ballpath.pos[j][2], game.ball.fpos[2]) << t;
        }
    }
}

TEST_F(Ball, ADelayedThrowWaitsItsTicksThenFlies)
{
    int32_t from[3] = {0, 96, 0}, to[3] = {200, 96, 0};
    SetDelayedThrow(from, to, 10, 0, 4, 3);
    UpdateBallFlight();
    UpdateBallFlight();
    EXPECT_EQ(game.ball.flying, 0);
    UpdateBallFlight();
    EXPECT_EQ(game.ball.flying, 1);
    EXPECT_EQ(game.ball.mode, 4);
    EXPECT_EQ(game.ball.fvel[0], 20 * U);
}

TEST_F(Ball, WindDragAndSpinInTheAirGravityAlways)
{
    // A 10-unit wind from angle 0 blows along +z at 10 x 0.09 = 58980; a
    // ball at rest drifts toward it by 0.003098 of the difference (183).
    game.wind[0] = 0;
    game.wind[1] = 10 * U;
    int32_t vel[3] = {0, 0, 0}, axis[3] = {0, 0, 0}, spin = 0;
    ApplyBallForces(vel, &spin, axis, 1);
    EXPECT_EQ(vel[0], 0);
    EXPECT_EQ(vel[1], -9320);
    EXPECT_EQ(vel[2], 183);
    // Spin about the vertical axis turns a ball moving along x toward -z:
    // after the drag v.x = 655360 - 2030, so c.z = -653330, times spin 1.0
    // and 0.152588 gives -99690.
    game.wind[1] = 0;
    int32_t v2[3] = {10 * U, 0, 0}, up[3] = {0, U, 0}, s2 = U;
    ApplyBallForces(v2, &s2, up, 1);
    EXPECT_EQ(v2[0], 10 * U - 2030);
    EXPECT_EQ(v2[2], -99690);
    EXPECT_EQ(s2, 63963);
    // Without air only gravity.
    int32_t v3[3] = {10 * U, 0, 0};
    ApplyBallForces(v3, &s2, up, 0);
    EXPECT_EQ(v3[0], 10 * U);
    EXPECT_EQ(v3[1], -9320);
    EXPECT_EQ(s2, 63963);
}

TEST_F(Ball, GiveAndCatch)
{
    FIELD_PLAYER p = {};
    GiveBall(&p);
    EXPECT_EQ(game.holder, &p);
    EXPECT_EQ(game.aiticks, 6);
    int32_t from[3] = {0, 96, 0}, to[3] = {300, 96, 0};
    ThrowBall(from, to, 20, 0, 0);
    game.pitchflying = 1;
    BallCaught();
    EXPECT_EQ(game.ball.flying, 0);
    EXPECT_EQ(game.ball.state, 0);
    EXPECT_EQ(game.pitchflying, 0);
    EXPECT_EQ(camballflying, 0);
}

TEST_F(Ball, ADeflectionKeepsAtMostThreeQuartersOfTheSpeedAndHalvesTheRise)
{
    for (int i = 0; i < 40; i++) {
        game.ball.fvel[0] = 30 * U;
        game.ball.fvel[1] = 8 * U;
        game.ball.fvel[2] = -40 * U;
        game.ball.flyticks = 9;
        DeflectBall();
        // Whole units a tick, between 0.1 and 0.74 of the 50 it had.
        EXPECT_EQ(game.ball.fvel[0] & 0xFFFF, 0);
        EXPECT_EQ(game.ball.fvel[2] & 0xFFFF, 0);
        uint32_t s = getlength2(game.ball.fvel[0] >> 16, game.ball.fvel[2] >> 16);
        EXPECT_LE(s, 38u);
        EXPECT_GE(s, 3u);
        EXPECT_EQ(game.ball.fvel[1], 4 * U);
        EXPECT_EQ(game.ball.flyticks, 0);
    }
}

TEST_F(Ball, ReflectAndRotate)
{
    game.ball.fvel[0] = -16 * U;
    game.ball.fvel[1] = 6 * U;
    game.ball.fvel[2] = 8 * U;
    ReflectBall();
    EXPECT_EQ(game.ball.fvel[0], 2 * U);
    EXPECT_EQ(game.ball.fvel[1], 3 * U);
    EXPECT_EQ(game.ball.fvel[2], -U);
    // 45 degrees with 181/256: (100, 0) turns to (70, -71) and back.
    int32_t a = 100, b = 0;
    RotateEighth(1, &a, &b);
    EXPECT_EQ(a, 70);
    EXPECT_EQ(b, -71);
    RotateEighth(-1, &a, &b);
    EXPECT_EQ(a, 99);
    EXPECT_EQ(b, -1);
    RotateEighth(0, &a, &b);
    EXPECT_EQ(a, 99);
}

} // namespace
