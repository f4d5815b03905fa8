// The camera: moves between records worked by hand, the zones, the
// director's choices, the scoreboard view, the framing of two objects, and
// damaged camera files refused by name.
#include "stadtest.h"
#include "camgen.h"
#include "camwrite.h"
#include "match/cosmetic.h"
#include "field/input.h"
#include "render/display.h"
#include "render/frame.h"
#include "render/prefs.h"
#include "render/replay.h"
#include "render/sprites.h"
#include "match/phases.h"
#include "render/camdir.h"
#include "render/camfiles.h"
#include "render/cammove.h"
#include "game/random.h"

#include <cstdlib>

namespace
{

CAMERA_REC camera(int32_t yaw, int32_t pitch, int32_t x, int32_t y, int32_t z)
{
    return CAMERA_REC{yaw, pitch, x, y, z, DEFAULTVIEWX, DEFAULTVIEWY, 0, 0, 0, 0, 0};
}

// The sample disc's scripted cameras and a scorecam.def whose record i has
// x = 1000 + i, so that the record taken can be told.
struct CameraPC : StadiumPC {
    CameraPC()
    {
        std::string error;
        for (const char *name : {"Xgamecam.def", "Xgamecam.pha", "Xderbcam.def", "Xderbcam.pha"}) {
            BYTES bytes;
            EXPECT_TRUE(makecamerafile(name, bytes, error)) << error;
            pc.write(std::string("stad/") + name, bytes);
        }
        std::vector<CAMERA_REC> cams(NUMSCORECAMS);
        for (int i = 0; i < NUMSCORECAMS; i++)
            cams[(size_t)i] = camera(0x2000, 0xF000, 1000 + i, 800, -1000);
        pc.write("stad/scorecam.def", writescorecams(cams));
        InitCamera();
    }
    ~CameraPC() { FreeCameraDefs(); }
    const CAMERA_DEF *cut(int entry) const
    {
        return camdefs[camphases.row[PHASEROW_CUTS].camera[entry]];
    }
};

} // namespace

// ---- moves ----

TEST(CameraMove, AMoveLandsOnItsTargetInTheStepsItsSpeedGives)
{
    StadiumPC run;
    InitCamera();
    CAMERA_REC from = camera(0, 0, 0, 100, 0), to = camera(0, 0, 1000, 100, 0);
    SetCamera(&from);
    EXPECT_EQ(MoveCamera(&to), 1000);
    // Speed 50.0 for frames of 2 ticks: 100 / 256 of the move a frame.
    camstate.speed = 50 * 65536;
    AdvanceCameraMove(100);
    EXPECT_EQ(GetCameraTransition(), 25600);
    // 1000 (3 t^2 - 2 t^3) at t = 0.390625 is 338.55; the rounded products
    // give 339.
    EXPECT_EQ(curcamera.x, 339);
    AdvanceCameraMove(100);
    EXPECT_EQ(GetCameraTransition(), 51200);
    AdvanceCameraMove(100); // 76800: past the end
    EXPECT_EQ(GetCameraTransition(), -1);
    EXPECT_EQ(curcamera.x, 1000);
    EXPECT_EQ(curcamera.y, 100);
}

// The ends of a move stay its ends whatever rates the follow hands it:
// rates beyond what the cubic holds in 32 bits are held to the largest it
// takes, so a far camera's curve cannot overflow.
TEST(CameraMove, ACurveWithRatesOfAnySizeKeepsItsEnds)
{
    struct {
        int32_t p0, p1, m0, m1;
    } cases[] = {
        {-32767, 32767, INT32_MAX, INT32_MIN},
        {32767, -32767, INT32_MIN, INT32_MAX},
        {0, 100, MAXCAMRATE, -MAXCAMRATE},
    };
    for (const auto &c : cases) {
        HERMITE h = HermiteCoefficients(c.p0, c.p1, c.m0, c.m1);
        EXPECT_EQ(HermiteValue(h, 0), c.p0);
        EXPECT_EQ(HermiteValue(h, 65536), c.p1);
        int32_t m0 = c.m0 < -MAXCAMRATE ? -MAXCAMRATE : c.m0 > MAXCAMRATE ? MAXCAMRATE : c.m0;
        EXPECT_EQ(HermiteSlope(h, 0), m0);
    }
}

// A move's curve leaves along the slopes its ends give, and the largest
// rate a park camera may give swings a short move some 150,000 units out
// (4/27 of the rate): far enough for the frame render's distance to every
// stand to overflow. The camera is held within the cameras' reach and
// still lands on its target; a record beyond the reach is placed at its
// edge.
TEST(CameraMove, TheCameraStaysWithinTheReachWhateverTheRates)
{
    StadiumPC run;
    InitCamera();
    struct {
        CAMERA_REC from, to;
        int32_t xrate, yrate, zrate; // of the target
    } moves[] = {
        {camera(0, 0, 0, 100, 0), camera(0, 0, 1000, 100, 0), MAXCAMRATE, 0, 0},
        {camera(0, 0, 16000, 100, -16000), camera(0, 0, 16383, 100, -16383), -MAXCAMRATE, 0,
         MAXCAMRATE},
        {camera(0, 0, 0, 100, 0), camera(0, 0, 0, 2000, 0), 0, -MAXCAMRATE, 0},
    };
    for (auto &m : moves) {
        m.to.xrate = m.xrate, m.to.yrate = m.yrate, m.to.zrate = m.zrate;
        SetCamera(&m.from);
        MoveCamera(&m.to);
        for (int step = 0; step < 64 && GetCameraTransition() != -1; step++) {
            AdvanceCameraMove(4);
            for (int32_t v : {curcamera.x, curcamera.y, curcamera.z})
                ASSERT_LE(std::abs(v), MAXCAMREACH) << "step " << step << " to " << m.to.x;
        }
        EXPECT_EQ(GetCameraTransition(), -1);
        EXPECT_EQ(curcamera.x, m.to.x);
        EXPECT_EQ(curcamera.y, m.to.y);
        EXPECT_EQ(curcamera.z, m.to.z);
    }
    CAMERA_REC far = camera(0, 0, 40000, -16384, 16383);
    SetCamera(&far);
    EXPECT_EQ(curcamera.x, 16383);
    EXPECT_EQ(curcamera.y, -16383);
    EXPECT_EQ(curcamera.z, 16383);
}

TEST(CameraMove, AYawMoveTakesTheShortWayAcrossZero)
{
    StadiumPC run;
    InitCamera();
    CAMERA_REC from = camera(65000, 0, 0, 0, 0), to = camera(500, 0, 0, 0, 0);
    SetCamera(&from);
    MoveCamera(&to);
    // From -536 to 500: 1036 units, halfway at -18 (65518 as an angle).
    AdvanceCameraMove(128);
    EXPECT_EQ(curcamera.yaw, -18);
    EXPECT_EQ(curcamera.yaw & 0xFFFF, 65518);
    AdvanceCameraMove(128);
    EXPECT_EQ(curcamera.yaw, 500);
}

TEST(CameraMove, TheSameTargetAgainNeitherRestartsNorChangesTheDistance)
{
    StadiumPC run;
    InitCamera();
    // Yaw 40000 is held as -25536 once the move has begun: compared as an
    // angle, asking for it again every frame leaves the move running on.
    CAMERA_REC from = camera(0, 0, 0, 0, 0), to = camera(40000, 0, 300, 0, 400);
    SetCamera(&from);
    EXPECT_EQ(MoveCamera(&to), 500);
    AdvanceCameraMove(64);
    EXPECT_EQ(MoveCamera(&to), 500);
    EXPECT_EQ(GetCameraTransition(), 16384);
}

TEST(CameraMove, ANewMoveHalfwayStartsWithTheSlopeTheCameraHas)
{
    StadiumPC run;
    InitCamera();
    CAMERA_REC from = camera(0, 0, 0, 0, 0), to = camera(0, 0, 1000, 0, 0),
               next = camera(0, 0, 2000, 0, 0);
    SetCamera(&from);
    MoveCamera(&to);
    AdvanceCameraMove(128);
    EXPECT_EQ(curcamera.x, 500);
    MoveCamera(&next);
    // (3 c3 t + 2 c2) t at t = 0.5 with c3 = -2000, c2 = 3000: 1500.
    EXPECT_EQ(curcamera.xrate, 1500);
    EXPECT_EQ(movecurves[MOVE_X].c1, 1500);
}

TEST(CameraMove, AMaskOfZeroFlagsHoldsItsComponentsWhileTheViewMoves)
{
    StadiumPC run;
    InitCamera();
    CAMERA_REC from = camera(0, 0, 0, 0, 0), to = camera(4000, 0, 1000, 0, 0);
    to.viewx = 7007;
    SetCamera(&from);
    static const int32_t hold[3] = {0, 0, 0};
    SetCameraMoveLocks(hold, keeplock);
    MoveCamera(&to);
    AdvanceCameraMove(128);
    EXPECT_EQ(curcamera.x, 0);
    EXPECT_EQ(curcamera.yaw, 2000);
    EXPECT_EQ(curcamera.viewx, 6507);
    SetCameraMoveLocks(nullptr, nullptr);
}

TEST(CameraMove, TheOctantKeepsItsValueOnABoundarySector)
{
    StadiumPC run;
    struct {
        int32_t yaw, before, octant;
    } cases[] = {
        {0x07FF, -1, 7},                 // sector 0
        {0x1000, 3, 3},                  // sector 2, a boundary: kept
        {0x1000, -1, 7},                 // the first frame on a boundary: the sector before
        {0x0000, -1, 7}, {0x2000, 6, 0}, // sector 4
        {0xF800, 2, 7},                  // sector 31
    };
    for (const auto &c : cases) {
        curcamera.yaw = c.yaw;
        camoctant = c.before;
        EXPECT_EQ(UpdateCameraOctant(), c.octant) << c.yaw;
    }
    camoctant = -1;
}

// ---- zones ----

TEST(CameraZones, PointsWorkedByHandFromTwoStartingZones)
{
    struct {
        int32_t x, z, from, zone;
    } cases[] = {
        {-300, 300, 0, 2},       // near the infield's centre
        {-3000, 3000, 0, 5},     // deep centre, o = 128
        {200, -200, 0, 9},       // behind home plate, r = 768
        {500, 2000, 0, 8},       // x beyond 112: foul by first base
        {-2000, -200, 0, 7},     // z below -112: foul by third base
        {-1689, 1689, 0, 5},     // 1189 from the centre, beyond 1176
        {-1689, 1689, 2, 2},     // in zone 2 the circle is 1208
        {-1652, 3000, 0, 6 - 1}, // o = 82, not below 80: centre
        {-1652, 3000, 6, 6},     // from right field the edge is 85
        {-3000, 1000, 0, 4},     // o = 205, above 176: left field
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetCameraZone(c.x, c.z, c.from), c.zone)
            << c.x << "," << c.z << " from " << c.from;
}

// ---- the director ----

TEST(CameraDirector, InitialisationLoadsTheFilesAndOpensOnThePark)
{
    CameraPC run;
    game.stadium = 4;
    gv.fieldcam = 3;
    gv.batcam = 2;
    game.deadball = 1;
    InitCameraSystem();
    EXPECT_EQ(numcamdefs, 16);
    EXPECT_EQ(camstate.mode, CAM_CUTAWAY);
    EXPECT_EQ(camstate.fieldview, 3);
    EXPECT_EQ(camstate.batview, 2);
    EXPECT_EQ(scorecams[4].x, 1004);
    EXPECT_EQ(curcamera.x, 1004); // the opening shot, the cut-away's move not yet begun
}

TEST(CameraDirector, TheModeOfEachSituation)
{
    struct CASE {
        const char *what;
        void (*set)();
        int32_t mode, stage, returned;
    };
    const CASE cases[] = {
        {"dead ball between plays: a cut-away", [] { game.deadball = 1; }, CAM_CUTAWAY, 0, 0},
        {"the batter steps in: the pitch view", [] { game.atbat = 1; }, CAM_PITCH, 0, 1},
        {"the replay: no pitch view", [] { game.atbat = 1, game.replaying = 1; }, CAM_FIELD1, 1, 0},
        {"a fielder holds the ball",
         [] {
             game.atbat = 1;
             UpdateCameraMode();
             game.atbat = 0;
             camstate.pitchhold = -1;
             UpdateCameraMode();
             game.phaseid = PH_GOTBALL;
         },
         CAM_FIELD2, 2, 0},
        {"his throw under way",
         [] {
             camstate.fieldstage = 2;
             camstate.pitchwas = camstate.pitchwanted = 0;
             camstate.pitchhold = -40;
             game.phaseid = PH_GOTBALL;
             game.ball.ticksleft = 12;
         },
         CAM_FIELD3, 3, 0},
    };
    for (const CASE &c : cases) {
        CameraPC run;
        std::memset(&game, 0, sizeof game);
        game.matchstate = MATCH_RUNNING;
        InitCameraSystem();
        SetCameraMode(CAM_HOLD);
        c.set();
        int32_t r = UpdateCameraMode();
        EXPECT_EQ(camstate.mode, c.mode) << c.what;
        EXPECT_EQ(camstate.fieldstage, c.stage) << c.what;
        EXPECT_EQ(r, c.returned) << c.what;
    }
}

TEST(CameraDirector, ThePitchViewIsReleasedThirtyTicksAfterTheBatterLeaves)
{
    CameraPC run;
    InitCameraSystem();
    game.atbat = 1;
    game.step = 2;
    UpdateCameraMode();
    ASSERT_EQ(camstate.mode, CAM_PITCH);
    game.atbat = 0;
    for (int frame = 1; frame <= 15; frame++) {
        EXPECT_EQ(UpdateCameraMode(), 1) << frame;
        EXPECT_EQ(camstate.mode, CAM_PITCH) << frame;
    }
    // 30 ticks on the hold is 0, still wanted; 2 more and it is gone.
    EXPECT_EQ(UpdateCameraMode(), 0);
    EXPECT_EQ(camstate.mode, CAM_FIELD1);
    EXPECT_EQ(camstate.fieldstage, 1);
}

TEST(CameraDirector, FieldingColumnsByTheBallAndTheChoice)
{
    CameraPC run;
    InitCameraSystem();
    struct {
        int32_t x, z, fieldview, hitcam, column;
    } cases[] = {
        {-600, 900, 0, 1, 0},                         // in fair ground: the user's choice
        {-600, 900, 1, 1, 1},   {-600, 900, 3, 1, 1}, // automatic: the hit camera
        {-600, 900, 3, 2, 2},                         // automatic, a pop-up
        {300, -200, 0, 1, 2},                         // behind home: column 2 whatever the choice
        {160, -900, 1, 1, 2},                         // straight behind the point (160, -160)
        {-2000, -100, 0, 1, 0},                       // foul by third, still ahead of the point
    };
    for (const auto &c : cases) {
        game.ball.pos[0] = c.x;
        game.ball.pos[2] = c.z;
        camstate.fieldview = c.fieldview;
        camstate.hitcam = c.hitcam;
        int32_t column = c.fieldview == 3 ? c.hitcam : c.fieldview;
        EXPECT_EQ(GetFieldingCameraDef(1, column), camdefs[camphases.row[1].camera[c.column]])
            << c.x << "," << c.z;
    }
}

TEST(CameraDirector, FirstCutsAreChosenAndTheOthersDrawnFromTheCosmeticGenerator)
{
    CameraPC run;
    game.deadball = 1;
    InitCameraSystem();
    ASSERT_EQ(camstate.mode, CAM_CUTAWAY);
    firstcut = 1;
    camstate.redraw = 1;
    RunCameraDirector(2);
    EXPECT_EQ(camstate.curdef, run.cut(2));
    EXPECT_EQ(firstcut, 0);

    // The same shared numbers follow with cut-aways drawn and without.
    setrandomseed(99);
    uint32_t cosmetic = cosmeticstate;
    for (int i = 0; i < 20; i++) {
        camstate.redraw = 1;
        RunCameraDirector(2);
    }
    EXPECT_NE(cosmeticstate, cosmetic);
    uint32_t with = NextRandom();
    setrandomseed(99);
    EXPECT_EQ(NextRandom(), with);
}

TEST(CameraDirector, TheDerbysFirstCutIsEntryZero)
{
    CameraPC run;
    game.derbymode = 1;
    InitCameraSystem();
    EXPECT_EQ(camstate.mode, CAM_PITCH);
    game.deadball = 1;
    firstcut = 1;
    SetCameraMode(CAM_CUTAWAY);
    EXPECT_EQ(camstate.curdef, run.cut(0));
}

TEST(CameraDirector, LockCamUsesTheZoneCamerasAndTheParksZoneNine)
{
    struct {
        int32_t stadium, x;
    } cases[] = {
        {0, 1028},              // record 28
        {27, 1055},             // record 55
        {28, -832},             // past the table: the built-in slot
        {29, -832}, {31, 1028}, // no such park: park 0
    };
    for (const auto &c : cases) {
        CameraPC run;
        game.stadium = (uint8_t)c.stadium;
        gv.flags |= GVF_FIXEDCAM;
        InitCameraSystem();
        game.ball.pos[0] = 200, game.ball.pos[2] = -200; // behind home: zone 9
        game.ball.landing[0] = 200, game.ball.landing[2] = -200;
        game.atbat = 1;
        UpdateCameraMode();
        game.atbat = 0;
        camstate.pitchhold = -1;
        UpdateCameraMode();
        EXPECT_EQ(camstate.mode, CAM_FIELD1);
        EXPECT_EQ(camstate.zone, 9);
        EXPECT_EQ(camstate.speed, 50 * 65536);
        EXPECT_EQ(targetcamera.x, c.x) << c.stadium;
        gv.flags &= ~GVF_FIXEDCAM;
    }
}

TEST(CameraDirector, TheFixedCameraOverridesEveryMode)
{
    CameraPC run;
    InitCameraSystem();
    SetFixedCamera(1);
    RunCameraDirector(2);
    EXPECT_EQ(targetcamera.x, fixedcamera.x);
    EXPECT_EQ(targetcamera.z, fixedcamera.z);
    EXPECT_EQ(camstate.speed, 7 * 65536 + 32768);
    EXPECT_EQ(bgcached, 0);
}

// ---- the scoreboard view ----

TEST(CameraScoreboard, TheViewEnds232TicksAfterTheCameraArrives)
{
    CameraPC run;
    InitCameraSystem();
    game.suspend = 1;
    SetCamera(&fixedcamera);
    // As the line-score key asks for it: the mode first, then the wait.
    SetCameraMode(CAM_SCOREBOARD);
    camstate.redraw = 1;
    camstate.scorewait = SCOREASKED;
    EXPECT_EQ(targetcamera.x, scorecams[0].x);
    StepCamera(2);
    EXPECT_EQ(camstate.scorewait, SCOREASKED); // still moving
    int frames = 0;
    while (GetCameraTransition() != -1 && frames++ < 1000)
        StepCamera(2);
    StepCamera(2);
    ASSERT_EQ(camstate.scorewait, SCORERUNNING);
    // The hot keys count the ticks from here.
    camstate.scorewait = SCORERUNNING + 231;
    StepCamera(2);
    EXPECT_EQ(camstate.mode, CAM_SCOREBOARD);
    camstate.scorewait = SCORERUNNING + 232;
    StepCamera(2);
    EXPECT_EQ(camstate.mode, CAM_HOLD);
    EXPECT_EQ(camstate.scorewait, 0);
    // The suspension it was shown under is the match loop's to end.
    EXPECT_EQ(game.suspend, 1);
}

TEST(CameraScoreboard, AButtonEndsItAtOnceAndEnterWhenItIsReleased)
{
    CameraPC run;
    InitCameraSystem();
    camstate.scorewait = SCORERUNNING;
    SetCameraMode(CAM_SCOREBOARD);
    game.slotside[0] = 0;
    game.slots[0].pressed = INPUT_BUTTON2;
    RunCameraDirector(2);
    EXPECT_EQ(camstate.mode, CAM_HOLD);

    game.slots[0].pressed = 0;
    camstate.scorewait = SCORERUNNING;
    SetCameraMode(CAM_SCOREBOARD);
    keyboard.keydown[0x1C] = 1; // Enter held
    RunCameraDirector(2);
    RunCameraDirector(2);
    EXPECT_EQ(camstate.mode, CAM_SCOREBOARD);
    keyboard.keydown[0x1C] = 0;
    RunCameraDirector(2); // the first frame the keys are up
    EXPECT_EQ(camstate.mode, CAM_HOLD);
}

// ---- the framing of two objects ----

TEST(CameraFraming, TheFirstObjectStaysInTheView)
{
    // Half-angles 6007 across and 4551 up: lim1 = 4095, lim2 = 3868, a yaw
    // counted x 4551 / 6007. Worked by hand from a camera at the objects'
    // height, so only the yaw moves:
    // - the ball ahead (yaw 0) and a receiver 40 degrees left (-643, 766):
    //   both 20 degrees (2758 scaled) from their middle, within 256 of each
    //   other: the aim is the midpoint (-322, 883), atan(322 / 883) = 20.04
    //   degrees, 3647;
    // - the ball ahead and a receiver 90 degrees left: the middle at 45
    //   degrees leaves the ball outside (6206 > lim1), the receiver's end
    //   comes in to (-500, 500); the middle (-250, 750) at 3355 has the
    //   ball at 2541 and that end at 3664, so the ball's end goes to it;
    //   the middle (-375, 625) at 5636 has them at 1728 and 1936, within
    //   256: the aim, the ball 31 degrees off, inside the 33 of the view.
    // - a pair within 512 of each other: their midpoint.
    struct {
        int32_t a[3], b[3];
        int32_t yaw, pitch;
    } cases[] = {
        {{0, 100, 1000}, {-643, 100, 766}, 3647, 0},
        {{0, 100, 1000}, {-1000, 100, 0}, 5636, 0},
        {{-10, 100, 1500}, {10, 100, 1510}, 0, 0},
    };
    for (const auto &c : cases) {
        CAMERA_REC w = camera(0, 0, 0, 100, 0);
        FrameTwoObjects(&w, c.a, c.b);
        EXPECT_NEAR(w.yaw, c.yaw, 4) << c.b[0];
        EXPECT_NEAR((int16_t)w.pitch, c.pitch, 1) << c.b[0];
        EXPECT_LT(w.yaw, DEFAULTVIEWX) << "the ball left the view";
    }
    CAMERA_REC w = camera(0, 0, 0, 0, 0);
    const int32_t a[3] = {-1000, 0, 1000};
    FrameTwoObjects(&w, a, nullptr);
    EXPECT_EQ(w.yaw, 8192);
    EXPECT_EQ(w.pitch, 0);
    FrameTwoObjects(&w, nullptr, nullptr);
    EXPECT_EQ(w.yaw, 0);
}

TEST(CameraFollow, AnAxisWithTheFreeBoundsJumpsStraightToItsValue)
{
    CameraPC run;
    InitCameraSystem();
    CAMERA_DEF d = camdefdefaults();
    d.value[0] = 300, d.value[1] = 200, d.value[2] = 100;
    d.aimpoint[2] = 1000;
    d.yawmode = d.pitchmode = 1;
    RunScriptedCamera(&d, 2);
    EXPECT_EQ(curcamera.x, 300);
    EXPECT_EQ(curcamera.y, 200);
    EXPECT_EQ(curcamera.z, 100);
    // With bounds of its own the axis follows by the spring.
    d.vellow[0] = -120, d.velhigh[0] = 120;
    d.value[0] = 900;
    RunScriptedCamera(&d, 2);
    EXPECT_GT(curcamera.x, 300);
    EXPECT_LT(curcamera.x, 900);
}

// A damaged replay may put the ball anywhere in 32 bits: in every position
// mode the camera's wanted place is worked out without overflowing and the
// camera stays within the cameras' reach.
TEST(CameraFollow, ABallAnywhereInThirtyTwoBitsKeepsTheCameraInReach)
{
    CameraPC run;
    InitCameraSystem();
    for (int32_t mode = 0; mode < NUMPOSMODES; mode++) {
        SCOPED_TRACE(mode);
        CAMERA_DEF d = camdefdefaults();
        d.aimpoint[2] = 1000;
        d.yawmode = d.pitchmode = 1;
        for (int axis = 0; axis < 3; axis++) {
            d.posmode[axis] = mode;
            d.value[axis] = 0x7FFF;
            d.ownpoint[axis] = -2000000000;
            game.ball.pos[axis] = 2000000000;
        }
        RunScriptedCamera(&d, 2);
        for (int32_t v : {curcamera.x, curcamera.y, curcamera.z}) {
            EXPECT_GE(v, -MAXCAMREACH);
            EXPECT_LE(v, MAXCAMREACH);
        }
    }
    game.ball.pos[0] = game.ball.pos[1] = game.ball.pos[2] = 0;
}

// ---- the files ----

TEST(CameraFiles, ValueWordsKeepTheOffsetAndTheBlendApart)
{
    struct {
        int32_t offset, s, fits;
    } cases[] = {
        {560, 32768, 1}, {-560, 32767, 1}, {560, 32767, 0}, {4095, 0, 1},
        {4096, 0, 0},    {-1, 0, 0},       {-4096, -1, 1},  {0, 16, 1},
    };
    for (const auto &c : cases) {
        int32_t w = 0;
        EXPECT_EQ(camvalue(c.offset, c.s, &w), c.fits) << c.offset << " " << c.s;
        if (!c.fits) continue;
        EXPECT_EQ((int16_t)(w & 0xFFFF), c.offset);
        EXPECT_EQ(w >> 12, c.s);
    }
}

TEST(CameraFiles, TheSharedCamerasStayInsideEveryPark)
{
    for (int n = 0; n < NUMPARKS; n++) {
        PARK park;
        std::string error;
        ASSERT_TRUE(makepark(n, park, error)) << error;
        for (int32_t x : {CAMBOX[0][0], CAMBOX[1][0]})
            for (int32_t z : {CAMBOX[0][2], CAMBOX[1][2]})
                EXPECT_TRUE(insidepark(park, x, z))
                    << "park " << n << " (" << x << ", " << z << ")";
    }
}

TEST(CameraFiles, AMissingScorecamIsLoggedAndTheRecordsKept)
{
    CameraPC run;
    InitCameraSystem();
    std::remove((run.pc.root + "/stad/scorecam.def").c_str());
    scorecams[3].x = 77;
    InitCameraSystem();
    EXPECT_EQ(scorecams[3].x, 77);
    EXPECT_TRUE(run.debugshows("Can't open file : ./stad/scorecam.def"));
}

namespace
{
struct DAMAGE {
    const char *file;
    void (*damage)(std::vector<CAMERA_DEF> &, CAMERA_PHASES &, BYTES &defs, BYTES &pha,
                   BYTES &score);
    const char *fault;
};
const DAMAGE damages[] = {
    {"LoadCameraDefs - ./stad/Xgamecam.def",
     [](auto &, auto &, BYTES &f, BYTES &, BYTES &) { f.pop_back(); },
     "LENGTH 4287 IS NOT A WHOLE NUMBER OF 268-BYTE DEFINITIONS"},
    {"LoadCameraDefs - ./stad/Xgamecam.def",
     [](auto &d, auto &, BYTES &f, BYTES &, BYTES &) {
         while (d.size() < 30)
             d.push_back(d[0]);
         f = BYTES((uint8_t *)d.data(), (uint8_t *)(d.data() + d.size()));
     },
     "30 DEFINITIONS \\(29 AT MOST\\)"},
    {"LoadCameraDefs - ./stad/Xgamecam.def",
     [](auto &, auto &, BYTES &f, BYTES &, BYTES &) { f[268 + 24] = 23; },
     "DEFINITION 1: OBJECT 23 UNKNOWN"},
    {"LoadCameraDefs - ./stad/Xgamecam.def",
     [](auto &, auto &, BYTES &f, BYTES &, BYTES &) { f[32] = 9; },
     "DEFINITION 0: POSITION MODE 9 UNKNOWN"},
    {"LoadCameraDefs - ./stad/Xgamecam.def",
     [](auto &, auto &, BYTES &f, BYTES &, BYTES &) { f[68] = 7; },
     "DEFINITION 0: ANGLE MODES 7 AND 1"},
    {"LoadCameraDefs - ./stad/Xgamecam.def",
     [](auto &, auto &, BYTES &f, BYTES &, BYTES &) { f[232] = 0, f[233] = 0, f[234] = 0; },
     "DEFINITION 0: VIEW FACTOR 0 BELOW 14401"},
    {"LoadCameraDefs - ./stad/Xgamecam.def",
     [](auto &, auto &, BYTES &f, BYTES &, BYTES &) { f[84] = f[85] = f[86] = f[87] = 0; },
     "DEFINITION 0: SPEED 0"},
    {"LoadCameraDefs - ./stad/Xgamecam.def",
     [](auto &, auto &, BYTES &f, BYTES &, BYTES &) { f[84] = 0xFE, f[85] = f[86] = f[87] = 0xFF; },
     "DEFINITION 0: SPEED -2"},
    {"LoadCameraDefs - ./stad/Xgamecam.def",
     [](auto &, auto &, BYTES &f, BYTES &, BYTES &) { f[200] = 1; },
     "DEFINITION 0: ANGLE RANGE 0 TO 1 TOO NARROW"},
    {"LoadCameraPhases - ./stad/Xgamecam.pha",
     [](auto &, auto &, BYTES &, BYTES &p, BYTES &) { p.resize(216); },
     "SHORT: 216 BYTES \\(220 WANTED\\)"},
    {"LoadCameraPhases - ./stad/Xgamecam.pha",
     [](auto &, auto &, BYTES &, BYTES &p, BYTES &) { p[44 + 4] = 16; },
     "ROW 1 ENTRY 0: NO DEFINITION 16 \\(16 IN THE FILE\\)"},
    {"LoadCameraPhases - ./stad/Xgamecam.pha",
     [](auto &, auto &, BYTES &, BYTES &p, BYTES &) { p[176] = 0; },
     "0 RANDOM CUTS \\(1 TO 10 WANTED\\)"},
    {"LoadCameraPhases - ./stad/Xgamecam.pha",
     [](auto &, auto &, BYTES &, BYTES &p, BYTES &) { p[176] = 11; }, "11 RANDOM CUTS"},
    {"LoadScoreCameras - ./stad/scorecam.def",
     [](auto &, auto &, BYTES &, BYTES &, BYTES &s) { s.resize(2640); },
     "2640 BYTES \\(2688 WANTED\\)"},
    // Values the projection, the move's curve or the frame render cannot
    // take: a view of a quarter turn (factor 178,760 gives half-angles of
    // 16,385), a park camera's view of 16,400, cameras far outside the park,
    // a rate whose curve would overflow.
    {"LoadCameraDefs - ./stad/Xgamecam.def",
     [](auto &, auto &, BYTES &f, BYTES &, BYTES &) {
         f[232] = 0x48, f[233] = 0xBA, f[234] = 0x02, f[235] = 0;
     },
     "DEFINITION 0: VIEW FACTOR 178760 ABOVE 178737 \\(A QUARTER TURN\\)"},
    {"LoadCameraDefs - ./stad/Xgamecam.def",
     [](auto &, auto &, BYTES &f, BYTES &, BYTES &) {
         f[268 + 136] = 0, f[268 + 137] = 0, f[268 + 138] = 1, f[268 + 139] = 0;
     },
     "DEFINITION 1: BOX 65536 TO -?[0-9]+ OUTSIDE THE PARK"},
    {"LoadCameraDefs - ./stad/Xgamecam.def",
     [](auto &, auto &, BYTES &f, BYTES &, BYTES &) { f[192] = 0, f[193] = 0, f[194] = 2, f[195] = 0; },
     "DEFINITION 0: ANGLE 131072 OUTSIDE A TURN"},
    {"LoadScoreCameras - ./stad/scorecam.def",
     [](auto &, auto &, BYTES &, BYTES &, BYTES &s) { s[20] = 0x10, s[21] = 0x40, s[22] = s[23] = 0; },
     "CAMERA 0: VIEW 16400 BY [0-9]+ \\(1000 TO 16383 WANTED\\)"},
    {"LoadScoreCameras - ./stad/scorecam.def",
     [](auto &, auto &, BYTES &, BYTES &, BYTES &s) {
         s[48 + 8] = 0, s[48 + 9] = 0, s[48 + 10] = 0, s[48 + 11] = 0x40;
     },
     "CAMERA 1: POSITION 1073741824 -?[0-9]+ OUTSIDE THE PARK"},
    // Just past the farthest a stand may lie: a camera there puts the
    // stands beyond the frame render's distances.
    {"LoadScoreCameras - ./stad/scorecam.def",
     [](auto &, auto &, BYTES &, BYTES &, BYTES &s) {
         s[48 + 8] = 0, s[48 + 9] = 0x40, s[48 + 10] = 0, s[48 + 11] = 0;
     },
     "CAMERA 1: POSITION 16384 -?[0-9]+ OUTSIDE THE PARK"},
    {"LoadScoreCameras - ./stad/scorecam.def",
     [](auto &, auto &, BYTES &, BYTES &, BYTES &s) { s[36] = 0, s[37] = 0, s[38] = 0, s[39] = 0x40; },
     "CAMERA 0: RATE 1073741824 OUT OF RANGE"},
    // Empty or short definitions are named, not blamed on the choice table
    // alone.
    {"loadfile - ./stad/Xgamecam.def", [](auto &, auto &, BYTES &f, BYTES &, BYTES &) { f.clear(); },
     "EMPTY FILE"},
    {"LoadCameraPhases - ./stad/Xgamecam.pha",
     [](auto &, auto &, BYTES &f, BYTES &, BYTES &) { f.resize(2 * 268); },
     "ROW 0 ENTRY 2: NO DEFINITION 2 \\(2 IN THE FILE\\), WITH ./stad/Xgamecam.def"},
};

// Each damage of a group, written over the sample files.
void refusesdamaged(int first, int count)
{
    for (int i = first; i < first + count; i++) {
        const DAMAGE &c = damages[i];
        EXPECT_EXIT(
            {
                tostderr();
                CameraPC run;
                std::vector<CAMERA_DEF> defs = gamecamdefs();
                CAMERA_PHASES phases = gamecamphases();
                BYTES d = writecamdefs(defs);
                BYTES p = writecamphases(phases, (int32_t)defs.size());
                BYTES s = run.pc.read("stad/scorecam.def");
                c.damage(defs, phases, d, p, s);
                run.pc.write("stad/Xgamecam.def", d);
                run.pc.write("stad/Xgamecam.pha", p);
                run.pc.write("stad/scorecam.def", s);
                InitCameraSystem();
            },
            testing::ExitedWithCode(2), std::string(c.file) + " - " + c.fault);
    }
}
} // namespace

TEST(CameraFilesDeath, DefinitionFilesOfTheWrongLengthAreRefusedNamingThem)
{
    refusesdamaged(0, 2);
}

TEST(CameraFilesDeath, DefinitionFieldsOutOfRangeAreRefusedNamingTheFile)
{
    refusesdamaged(2, 7);
}

TEST(CameraFilesDeath, ChoiceTablesAndParkCamerasAreRefusedNamingThem)
{
    refusesdamaged(9, 5);
}

TEST(CameraFilesDeath, ValuesTheViewAndTheMoveCannotTakeAreRefusedNamingTheEntry)
{
    refusesdamaged(14, 7);
}

TEST(CameraFilesDeath, EmptyOrShortDefinitionsAreNamed)
{
    refusesdamaged(21, 2);
}
