// umpire.cpp - the four umpires: placing them, their stance for the pitch
// and their out and safe signals at the bases.
#include "game/umpire.h"
#include "match/hooks.h"
#include "animev.h"
#include "animeng.h"
#include "fieldpos.h"
#include "cmn/debug.h"
#include "cmn/fixmath.h"
#include "game/game.h"

namespace
{

// Signals by umpire: plate, first, second, third.
const int16_t outsignals[4] = {82, 85, 84, 83};
const int16_t safesignals[4] = {86, 89, 88, 87};

constexpr int32_t BALLNEAR = 48;   // units from the bag where the ball will be
constexpr int32_t BALLCLOSE = 480; // units from the bag where it is now
constexpr int32_t LOOKAHEAD = 60;  // ticks of the ball's flight looked ahead
constexpr int32_t CROWDLIFT = 1633;

void allumpires(int16_t animation)
{
    for (FIELD_UMPIRE &u : game.umpires)
        SetAnimation(&u.anim, animation, GetDirection(u.anim.pos, game.fieldspots[POS_P]), 0);
}

int32_t distanceto(int32_t x, int32_t z, const int32_t *bag)
{
    return (int32_t)getlength2(x - bag[0], z - bag[2]);
}

} // namespace

void PlaceUmpires()
{
    for (int i = 0; i < 4; i++) {
        FIELD_UMPIRE &u = game.umpires[i];
        u.anim.flags = 0;
        u.active = 1;
        for (int k = 0; k < 3; k++)
            u.anim.pos[k] = game.umpspots[i][k];
        SetAnimation(&u.anim, UMP_STAND, GetDirection(u.anim.pos, game.fieldspots[POS_P]), 0);
        printdebug("Umpire %d, x %d, y %d, z %d\n", i, u.anim.pos[0], u.anim.pos[1], u.anim.pos[2]);
    }
}

void UmpiresSetForPitch()
{
    allumpires(UMP_SET);
}

void UmpiresIdle()
{
    allumpires(UMP_STAND);
}

void UmpireSignal(FIELD_PLAYER *runner, int32_t base, int32_t kind)
{
    if (game.count[2] >= 3 || game.foulseen || base <= 0 || base > 4) return;
    if (base == 4) base = 0;

    const BALL_STATE &ball = game.ball;
    int32_t ahead = 0;
    if (!game.holder) {
        ahead = ball.ticksleft;
        if (ahead > LOOKAHEAD) ahead = LOOKAHEAD;
        if (ahead < 0) ahead = 0;
    }
    int32_t px = ball.pos[0] + (int32_t)((int64_t)ball.fvel[0] * ahead >> 16);
    int32_t pz = ball.pos[2] + (int32_t)((int64_t)ball.fvel[2] * ahead >> 16);
    const int32_t *bag = game.bags[base];
    if (distanceto(px, pz, bag) > BALLNEAR && distanceto(ball.pos[0], ball.pos[2], bag) > BALLCLOSE)
        return;

    FIELD_UMPIRE &u = game.umpires[base];
    int16_t signal = kind == 0 ? outsignals[base] : safesignals[base];
    SetAnimation(&u.anim, signal, 0, 0);
    int hometeam = runner && !(runner->bits & PB_TEAM);
    if (kind == 1) {
        SetEventCallback(&u.anim, EvUmpireCallSound, 3);
        if (runner && hometeam) hooks.excitecrowd(CROWDLIFT, 1);
    } else {
        if (runner && u.anim.id == signal) runner->bits |= PB_OUTCALL;
        if (runner && !hometeam) hooks.excitecrowd(CROWDLIFT, 1);
    }
}
