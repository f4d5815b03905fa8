// collide.cpp - two fielders running into each other under a deep ball:
// head on or side by side, both go down, may be hurt, and a ball held by
// one of them pops loose.
#include "roles.h"
#include "match/hooks.h"
#include "animeng.h"
#include "fielding.h"
#include "rules/injury.h"
#include "throw.h"
#include "cmn/fixmath.h"
#include "game/game.h"
#include "game/random.h"

#include <cstdlib>

namespace
{

constexpr int32_t DEEPBALL = 2240;
constexpr int32_t TOUCHING = 16;
constexpr int32_t POPDISTANCE = 160;
constexpr int32_t POPMODE = 3;
constexpr int32_t EFFECT_COLLISION = 6;
constexpr int32_t HEADON = 1, SIDEBYSIDE = 2; // injury roll kinds

int32_t dirsteps(int32_t a, int32_t b)
{
    int32_t d = (a - b) & 7;
    return d > 4 ? 8 - d : d;
}

void godown(FIELD_PLAYER *f, int32_t kind)
{
    f->moveticks = 0;
    SetAnimation(&f->anim, ANIM_COLLISION, f->anim.dir, 0);
    RollCollisionInjury(f, kind);
}

void popball(FIELD_PLAYER *f)
{
    int32_t a = (int32_t)(NextRandom() % 1024);
    const int32_t from[3] = {f->anim.pos[0], 0, f->anim.pos[2]};
    const int32_t to[3] = {from[0] + (int32_t)((int64_t)getsin(a) * POPDISTANCE >> 16), 0,
                           from[2] + (int32_t)((int64_t)getcos(a) * POPDISTANCE >> 16)};
    game.throwto = nullptr;
    game.thrower = nullptr;
    ThrowBall(from, to, 0, 0, POPMODE);
}

} // namespace

void CheckFielderCollision()
{
    FIELD_PLAYER *a = game.fld.nearest[0], *b = game.fld.nearest[1];
    if (!a || !b || a == b) return;
    if ((int32_t)getlength2(game.ball.landing[0], game.ball.landing[2]) < DEEPBALL) return;
    if (InCollision(a) || InCollision(b)) return;
    // A fielder held in a locked animation (a throw, a catch) cannot go
    // down: the pair would meet again every tick, and be heard each time.
    if ((a->anim.flags & FIG_LOCKED) || (b->anim.flags & FIG_LOCKED)) return;
    if (std::abs(a->anim.pos[0] - b->anim.pos[0]) > TOUCHING ||
        std::abs(a->anim.pos[2] - b->anim.pos[2]) > TOUCHING)
        return;
    if (dirsteps(a->anim.dir, b->anim.dir) > 1) {
        godown(a, HEADON);
        godown(b, HEADON);
        if (game.holder == a || game.holder == b) popball(game.holder);
    } else {
        if (a->anim.dir == b->anim.dir) b->anim.dir = (uint8_t)((b->anim.dir + 1) & 7);
        godown(a, SIDEBYSIDE);
        godown(b, SIDEBYSIDE);
    }
    hooks.playeffect(BANK_GAME, EFFECT_COLLISION);
    hooks.announcecollision();
}
