// throw.cpp - a thrown ball: a parabola that leaves and comes back to the
// release height at the target, and the relay released after a delay.
#include "match/throw.h"

#include "cmn/debug.h"
#include "cmn/fixmath.h"
#include "match/ballflight.h"
#include "match/fieldpos.h"
#include "game/game.h"

void ThrowBall(const int32_t *from, const int32_t *to, int32_t ticks, int32_t speed, int32_t mode)
{
    BALL_STATE &b = game.ball;
    b.bounces = 0;
    camballflying = 1;
    int32_t dx = to[0] - from[0], dz = to[2] - from[2];
    b.distance = (int16_t)getlength2(dx, dz);
    if (b.distance == 0) {
        printdebug("Trying to throw the ball 0 distance\n");
        ticks = speed = 1;
    }
    // The release passes the throw speed the throw decision leaves; before
    // the first decision nothing has set it, so the thrower's own arm sets
    // the pace instead of a division by zero.
    if (ticks == 0 && speed == 0) speed = GetThrowSpeed(game.holder);
    if (ticks != 0 && speed == 0)
        speed = b.distance / ticks;
    else if (ticks == 0 && speed != 0)
        ticks = b.distance / speed;
    if (ticks == 0) ticks = 1;
    b.fvel[0] = (int32_t)(((int64_t)dx << 16) / ticks);
    b.fvel[2] = (int32_t)(((int64_t)dz << 16) / ticks);
    b.mode = (uint8_t)mode;
    b.fvel[1] = (ticks >> 1) * -BALLGRAVITY;
    for (int i = 0; i < 3; i++) {
        b.fpos[i] = (int32_t)((uint32_t)from[i] << 16);
        b.pos[i] = b.launch[i] = from[i];
        b.landing[i] = to[i];
    }
    b.flying = 1;
    b.flyticks = 0;
    b.ticksleft = (int16_t)ticks;
    b.state = 1;
    b.overwall = b.offwall = b.firstflight = 0;
    game.lastholder = game.holder;
    game.holder = nullptr;
    game.pitchflying = 0;
    PredictPath();
}

void SetDelayedThrow(const int32_t *from, const int32_t *to, int32_t ticks, int32_t speed,
                     int32_t mode, int32_t delay)
{
    BALL_STATE &b = game.ball;
    for (int i = 0; i < 3; i++) {
        b.delayfrom[i] = from[i];
        b.delayto[i] = to[i];
    }
    b.delayticks = (int16_t)ticks;
    b.throwspeed = (int16_t)speed;
    b.delaymode = (uint8_t)mode;
    b.delaycount = (int16_t)delay;
}

void ClearThrowRequests() {}
