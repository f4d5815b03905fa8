// replaycam.cpp - the replay's camera: the director in its follow mode on
// the object the viewer's menu chose, with the zone cameras turned off
// while the viewer runs.
#include "render/replay.h"
#include "render/camdir.h"
#include "render/camera.h"

#include "render/display.h"
#include "render/frame.h"
#include "render/prefs.h"
#include "render/sprites.h"
#include "match/runners.h"
#include "pc/machine.h"
#include "game/game.h"

int32_t followobject;

namespace
{

constexpr int32_t FOLLOWMODE = 8;
constexpr int32_t FOLLOWRUNNER = 9, FOLLOWBALL = 10;

void resetreplaycam()
{
    followobject = FOLLOWBALL;
}
PC_RESET replaycamreset(resetreplaycam);

// The lead runner on the bases, else the batter-runner.
const int32_t *runnerpoint()
{
    for (int32_t base = 3; base >= 1; base--)
        if (FIELD_PLAYER *r = GetRunnerOnBase(base)) return r->anim.pos;
    if (game.runners[0]) return game.runners[0]->anim.pos;
    return game.batter ? game.batter->anim.pos : nullptr;
}

} // namespace

void ChooseFollowObject(int32_t object)
{
    if (object < 0 || object > FOLLOWBALL) return;
    followobject = object;
    const int32_t *point = nullptr;
    if (object == FOLLOWBALL)
        point = game.ball.pos;
    else if (object == FOLLOWRUNNER)
        point = runnerpoint();
    else if (game.fieldteam)
        point = game.fieldteam[object].anim.pos;
    camstate.track = point;
}

void EnterReplayCamera()
{
    zoneoff = 1;
    SetCameraMode(FOLLOWMODE);
    ChooseFollowObject(FOLLOWBALL);
    targetcamera = curcamera;
}

void LeaveReplayCamera()
{
    zoneoff = 0;
}
