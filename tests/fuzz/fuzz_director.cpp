// The camera director over a damaged match on arbitrary data. One input
// holds twelve bytes of settings, the camera files (".pha", its 220 bytes;
// "scorecam.def", 2,688 bytes; the definitions, their length in settings
// bytes 2-3) and the replay file "temp0.rep" (the rest). Camera files that
// pass their checks and the replay go through their loaders; when all are
// taken, every recorded frame is put back on the field twice: first as
// live play, the situation of each eighth of the recording picked by
// settings bytes 4-7 (the pitch, the ball in play, a fielder with the
// ball, his throw, the dead ball's cut-aways, the scoreboard view asked
// for, the view keys, the lock and fixed cameras), then in the replay
// viewer, its follow keys and steering picked by bytes 8-11. After each
// frame, as the frame render leaves it: the director's mode one of its
// own, a move's place inside the move, the octant one of eight, the view
// half-angles inside a quarter turn (the projection needs a focal length)
// and the camera within the cameras' reach of home plate.
#include "matchpc.h"
#include "cmn/keyboard.h"
#include "field/input.h"
#include "field/loadani.h"
#include "game/control.h"
#include "game/game.h"
#include "game/options.h"
#include "instdat/install.h"
#include "match/phases.h"
#include "render/camdir.h"
#include "render/camera.h"
#include "render/camfiles.h"
#include "render/cammove.h"
#include "render/replay.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{

constexpr size_t SETTINGS = 12;
constexpr size_t PHA = sizeof(CAMERA_PHASES), SCORE = SCORECAMBYTES;
constexpr size_t LONGESTREPLAY = sizeof(REPLAY_HEADER) + REPLAYFRAMES * sizeof(REPLAY_FRAME);

enum SITUATION : uint8_t {
    SIT_PITCH,
    SIT_INPLAY,
    SIT_GOTBALL,
    SIT_THROW,
    SIT_DEADBALL,
    SIT_SCOREBOARD,
    SIT_VIEWKEYS,
    SIT_LOCKS,
};

// The figures of a recording as the match has them: the home side in the
// field, the visitors at bat, the ball's points taken from the recording.
void setupteams()
{
    for (int i = 0; i < 20; i++) {
        FIELD_PLAYER &p = game.players[i];
        p.position = (uint8_t)(i % 10);
        p.index = (uint8_t)i;
        p.bits = (uint32_t)(i % 10) | (i >= 10 ? (uint32_t)PB_TEAM : 0u);
        p.anim.owner = &p;
    }
    game.batside = SIDE_AWAY;
    game.fieldteam = &game.players[0];
    game.batteam = &game.players[10];
    FIELD_PLAYER *f = game.fieldteam;
    game.pitcher = f + POS_P;
    static const uint8_t ORDER[8] = {POS_C, POS_1B, POS_2B, POS_3B, POS_SS, POS_LF, POS_CF, POS_RF};
    for (int i = 0; i < 8; i++)
        game.fielder[i] = f + ORDER[i];
    game.batter = game.batteam + 3;
    for (int i = 0; i < 4; i++) {
        game.runners[i] = game.batteam + 3 + i;
        game.runners[i]->lastbase = (uint8_t)i;
    }
    game.thrower = game.fielder[4];
    game.throwto = game.fielder[1];
    game.lastholder = game.fielder[4];
    // Where the ball ends up in the recording: the landing and its marker.
    const REPLAY_FRAME &last = replayframes[replaycount - 1];
    for (int k = 0; k < 3; k++) {
        game.ball.landing[k] = last.ball[k];
        game.ball.marker[k] = k == 1 ? 0 : last.ball[k];
        game.ball.launch[k] = replayframes[0].ball[k];
    }
}

int32_t framesituation(const uint8_t *settings, int32_t frame)
{
    int32_t eighth = frame * 8 / replaycount;
    return (settings[4 + eighth / 2] >> (eighth % 2 * 4)) & 15;
}

void livesituation(int32_t situation, int32_t previous, int32_t frame)
{
    game.atbat = situation == SIT_PITCH;
    game.deadball = situation == SIT_DEADBALL;
    game.phaseid = situation == SIT_GOTBALL || situation == SIT_THROW ? PH_GOTBALL : 0;
    game.ball.ticksleft = situation == SIT_THROW ? 12 : 0;
    // A fielder holds the ball while it is not shown.
    game.holder = replayframes[frame].ballshown ? nullptr : game.fieldteam + frame % 10;
    // The eighth bit: a button held on the first controller.
    game.slots[0].pressed = situation & 8 ? INPUT_BUTTON1 : 0;
    if ((situation & 7) == previous) return;
    switch (situation & 7) {
    case SIT_SCOREBOARD:
        // As the line-score key asks for it: the mode, then the wait.
        SetCameraMode(CAM_SCOREBOARD);
        camstate.redraw = 1;
        camstate.scorewait = SCOREASKED;
        break;
    case SIT_VIEWKEYS:
        SwitchViewCamera(frame % 4, frame / 4 % 2);
        SetHitCamera(frame % 3);
        break;
    case SIT_LOCKS:
        gv.flags ^= GVF_FIXEDCAM;
        SetFixedCamera(frame % 3 == 0);
        break;
    default: break;
    }
}

// The follow camera's keys: '0'..'9' and '-' by scan code, or none; the
// steering in the upper bits.
void replaykeys(const uint8_t *settings, int32_t frame)
{
    static const uint8_t KEYS[11] = {0x0B, 0x02, 0x03, 0x04, 0x05, 0x06,
                                     0x07, 0x08, 0x09, 0x0A, 0x0C};
    std::memset(keyboard.keydown, 0, sizeof keyboard.keydown);
    uint8_t pick = settings[8 + frame % 4];
    if ((pick & 15) < 11) keyboard.keydown[KEYS[pick & 15]] = 1;
    if ((pick & 15) == 15) ChooseFollowObject(frame % 11);
    inputbytes.effective[0] = (uint8_t)(pick >> 4);
}

void check()
{
    int32_t mode = CameraDirectorMode();
    if (mode < 0 || mode > 9) std::abort();
    int32_t t = GetCameraTransition();
    if (t < -1 || t > 65536) std::abort();
    int32_t octant = UpdateCameraOctant();
    if (octant < 0 || octant > 7) std::abort();
    if (curcamera.viewx <= 0 || curcamera.viewx > MAXVIEWANGLE || curcamera.viewy <= 0 ||
        curcamera.viewy > MAXVIEWANGLE)
        std::abort();
    for (int32_t v : {curcamera.x, curcamera.y, curcamera.z})
        if (v < -MAXCAMREACH || v > MAXCAMREACH) std::abort();
    MATRIX3 rotation;
    int32_t translation[3];
    GetViewMatrix(&rotation, translation);
}

// What the frame render does with the camera before it composes.
void cameraframe(int32_t ticks)
{
    game.step = ticks;
    UpdateCameraMode();
    StepCamera(ticks);
    check();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < SETTINGS + PHA + SCORE) return 0;
    size_t rest = size - SETTINGS - PHA - SCORE;
    const uint8_t *settings = data;
    size_t defsize = settings[2] | (size_t)settings[3] << 8;
    if (defsize > rest) defsize = rest;
    if (rest - defsize > LONGESTREPLAY + 1) return 0;
    // Files their checks refuse stop the match at its start, naming the file
    // (the camera target's ground): the director runs on what is taken.
    const uint8_t *pha = data + SETTINGS, *score = pha + PHA, *defs = score + SCORE;
    if (checkcamdefs(defs, (int32_t)defsize) || checkscorecams(score, SCORE) ||
        checkcamphases(pha, PHA, (int32_t)(defsize / sizeof(CAMERA_DEF))))
        return 0;
    matchdrive(); // boots the PC the first time
    insttype = INSTALL_ALLLOCAL;
    std::memset(&game, 0, sizeof game);
    game.matchstate = MATCH_RUNNING;
    game.derbymode = settings[0] & 1;
    game.stadium = settings[1];
    gv.flags = settings[0] & 2 ? GVF_FIXEDCAM : 0;
    gv.fieldcam = (uint8_t)(settings[0] >> 2 & 3);
    gv.batcam = (uint8_t)(settings[0] >> 4 & 3);
    putmatchfile(std::string("stad/") + CameraFileName("pha"), pha, PHA);
    putmatchfile(std::string("stad/") + CameraFileName("def"), defs, defsize);
    putmatchfile("stad/scorecam.def", score, SCORE);
    putmatchfile("temp0.rep", defs + defsize, rest - defsize);
    // Animations of 0 to 6 frames, so that a frame number is checked
    // against something.
    for (int i = 0; i < MAX_ANIMS; i++)
        animtable[i].frames = i % 7;
    matchpclight = 1; // what a refused input took, its end gives back (endinput checks)
    catchfatal();
    InitCamera();
    InitCameraSystem();
    if (exitcode == 0 && ReadReplayFile(0)) {
        setupteams();
        int32_t previous = -1;
        for (int32_t i = 0; i < replaycount; i++) {
            RestoreReplayFrame(i);
            int32_t situation = framesituation(settings, i);
            livesituation(situation, previous, i);
            previous = situation & 7;
            cameraframe(replayframes[i].ticks);
        }
        for (CONTROLLER_SLOT &s : game.slots)
            s = CONTROLLER_SLOT{};
        game.replaying = 2;
        game.inreplay = 1;
        EnterReplayCamera();
        for (int32_t i = 0; i < replaycount; i++) {
            replaykeys(settings, i);
            RestoreReplayFrame(i);
            AdvanceCameraMove(32);
            cameraframe(replayframes[i].ticks);
        }
        LeaveReplayCamera();
        std::memset(keyboard.keydown, 0, sizeof keyboard.keydown);
        inputbytes = INPUT_BYTES{};
    }
    FreeCameraDefs();
    endinput();
    return 0;
}
