// fldreach.cpp - how soon the fielders get to the ball: meeting a ball on
// its line, the first reachable point of its predicted path, the chase
// ranking, the three fielders nearest the ball, and the time the fielding
// side needs to have the ball at a base.
#include "fielding.h"
#include "game/ball.h"
#include "fieldpos.h"
#include "movement.h"
#include "phases.h"
#include "cmn/debug.h"
#include "cmn/fixmath.h"
#include "game/game.h"

#include <cstdlib>
#include <initializer_list>

namespace
{

constexpr int32_t ONE = 65536;
constexpr int32_t NEVER = 1000000;        // ticks of a player who never closes in
constexpr int32_t MOSTTICKS = 0x7FFF0000; // the longest 16.16 time answered
constexpr int32_t GROUNDLEAD = 35;        // ticks ahead a grounder is aimed at
constexpr int32_t INTERCEPTRANGE = 1600;  // nearer than this, a grounder is met
constexpr int32_t MAXSTEP = 32;
constexpr int32_t ONBAG = 32;

int64_t mul(int64_t a, int64_t b)
{
    return a * b / ONE;
}

int32_t xzlength(const int32_t *a, const int32_t *b)
{
    return (int32_t)getlength2(b[0] - a[0], b[2] - a[2]);
}

void pathpoint(int32_t k, int32_t *out)
{
    for (int i = 0; i < 3; i++)
        out[i] = game.ballpath.pos[k][i] >> 16;
}

// The player's own 16.16 place: the move's while he moves, else his
// position (a placed or arrived player's move values are stale).
void playerplace(const FIELD_PLAYER *p, int32_t *x, int32_t *z)
{
    if (p->moveticks != 0) {
        *x = p->fx;
        *z = p->fz;
    } else {
        *x = (int32_t)((uint32_t)p->anim.pos[0] << 16);
        *z = (int32_t)((uint32_t)p->anim.pos[2] << 16);
    }
}

// 16.16 time of a root u: Dx / (u - Vx).
int64_t roottime(int64_t dx, int64_t u, int64_t vx)
{
    if (u == vx) return (int64_t)NEVER * ONE;
    return dx * ONE / (u - vx);
}

} // namespace

int32_t InterceptTime(int32_t bx, int32_t bz, int32_t vx, int32_t vz, int32_t px, int32_t pz,
                      int32_t speed, int32_t *outx, int32_t *outz)
{
    int64_t dx = (int64_t)bx - px, dz = (int64_t)bz - pz;
    int64_t m = std::llabs(dx);
    for (int64_t v : {std::llabs(dz), std::llabs((int64_t)vx), std::llabs((int64_t)vz),
                      std::llabs((int64_t)speed)})
        if (v > m) m = v;
    // Nothing moves and he stands on the ball (the old code divided by m
    // first and took the root of nothing): he is there now.
    if (m == 0 || (dx == 0 && dz == 0)) {
        if (outx) *outx = bx >> 16;
        if (outz) *outz = bz >> 16;
        return 0;
    }
    // Everything scaled to at most 2.5 keeps the squares within 16.16.
    const int64_t c = 163840;
    int64_t sx = dx * c / m, sz = dz * c / m;
    int64_t svx = vx * c / m, svz = vz * c / m, ss = speed * c / m;

    int64_t f = mul(sx, sx) + mul(sz, sz);
    if (f == 0) {
        if (outx) *outx = bx >> 16;
        if (outz) *outz = bz >> 16;
        return 0;
    }
    int64_t k = mul(sx, svz) - mul(sz, svx);
    int64_t g = 2 * mul(sz, k);
    int64_t e = mul(k, k) - mul(mul(sx, sx), mul(ss, ss));
    int64_t disc = mul(g, g) - 4 * mul(f, e);
    if (disc < 0) return -1;
    int64_t root = disc > 0xFFFFFFFFll ? (int64_t)isqrt((uint32_t)(disc >> 16)) << 16
                                       : (int64_t)approxsqrt((uint32_t)disc);
    int64_t u1 = (-g + root) * ONE / (2 * f);
    int64_t u2 = (-g - root) * ONE / (2 * f);
    int64_t t1 = roottime(sx, u1, svx), t2 = roottime(sx, u2, svx);
    int64_t t = t1, u = u1;
    if (t1 < 0 || (t2 < t1 && t2 > 0)) {
        t = t2;
        u = u2;
    }
    if (t <= 0) return -1;
    if (outx || outz) {
        if (sx == 0) return -1;
        int64_t w = (mul(sx, svz) + mul(u - svx, sz)) * ONE / sx;
        // Back to whole units: velocity x m / 2.5, times the ticks.
        int64_t ux = u * m / c, wz = w * m / c;
        if (outx) *outx = (int32_t)((px + mul(ux, t)) >> 16);
        if (outz) *outz = (int32_t)((pz + mul(wz, t)) >> 16);
    }
    return (int32_t)(t > MOSTTICKS ? MOSTTICKS : t);
}

int32_t EarliestReach(FIELD_PLAYER *fielder, int32_t *out, int32_t allowance, int32_t slack)
{
    int32_t k = game.ball.flyticks - game.pathbase, ahead = 0;
    if (k < 0) {
        ahead = -k;
        k = 0;
    }
    int32_t delay = fielder->holdticks - allowance;
    if (delay < 0) delay = 0;
    int32_t point[3];
    int32_t step = 1;
    // k only grows until the path's end, so the walk takes at most 180 turns.
    while (k < BALLPATHTICKS) {
        pathpoint(k, point);
        int32_t need = TicksToReach(fielder, point) + delay - slack;
        if (ahead >= need) {
            while (step > 1) {
                step /= 2;
                k -= step;
                ahead -= step;
                pathpoint(k, point);
                if (ahead < TicksToReach(fielder, point) + delay - slack) {
                    k += step;
                    ahead += step;
                }
            }
            pathpoint(k, out);
            return TicksToReach(fielder, out) + delay;
        }
        k += step;
        ahead += step;
        if (step < MAXSTEP) step *= 2;
    }
    pathpoint(BALLPATHTICKS - 1, out);
    return TicksToReach(fielder, out) + delay;
}

void RankChasers(int32_t *order, int32_t (*points)[3], int32_t *ticks)
{
    int32_t keys[9];
    for (int i = 0; i < 9; i++) {
        FIELD_PLAYER *f = game.fieldteam + i;
        int32_t slack = f == game.fld.chaser ? 17 : 7;
        ticks[i] = EarliestReach(f, points[i], 10, slack);
        keys[i] = -ticks[i];
        order[i] = i;
    }
    sortdescending(9, keys, order);
    for (int i = 0; i < 9; i++) {
        ticks[i] = -keys[i];
        EarliestReach(game.fieldteam + order[i], points[i], 0, 0);
    }
}

void RankNearestToBall()
{
    if (!game.fieldteam) return;
    const BALL_STATE &b = game.ball;
    int inair = b.firstflight != 0;
    int32_t aim[3] = {b.pos[0], b.pos[1], b.pos[2]};
    if (b.mode == 1 && inair) {
        for (int i = 0; i < 3; i++)
            aim[i] = b.landing[i];
    } else if (b.mode == 1) {
        aim[0] += (int32_t)((int64_t)b.fvel[0] * GROUNDLEAD >> 16);
        aim[2] += (int32_t)((int64_t)b.fvel[2] * GROUNDLEAD >> 16);
    }
    int32_t keys[9], who[9];
    for (int i = 0; i < 9; i++) {
        FIELD_PLAYER *f = game.fieldteam + i;
        int32_t ticks;
        if (inair || xzlength(f->anim.pos, aim) > INTERCEPTRANGE) {
            ticks = TicksToReach(f, aim);
        } else {
            int32_t px, pz;
            playerplace(f, &px, &pz);
            int32_t t = InterceptTime(b.fpos[0], b.fpos[2], b.fvel[0], b.fvel[2], px, pz,
                                      GetCurrentSpeed(f), nullptr, nullptr);
            // Tested before rounding: a rounded -1 would rank him first.
            ticks = t == -1 ? TicksToReach(f, aim) : (int32_t)(((int64_t)t + 0x8000) >> 16);
        }
        keys[i] = -ticks;
        who[i] = i;
    }
    sortdescending(9, keys, who);
    for (int i = 0; i < 3; i++) {
        game.fld.nearest[i] = game.fieldteam + who[i];
        int32_t t = -keys[i];
        game.fld.nearestticks[i] = (int16_t)(t > INT16_MAX ? INT16_MAX : t);
    }
}

namespace
{

int32_t quicker(FIELD_PLAYER *p, const int32_t *bag)
{
    int32_t run = TicksToReach(p, bag), toss = ThrowTicks(p, nullptr, bag);
    return run < toss ? run : toss;
}

int32_t loosetime(int32_t b, int32_t withreach)
{
    if (!game.fld.chaser) {
        int32_t order[9], points[9][3], ticks[9];
        RankChasers(order, points, ticks);
        game.fld.chaser = game.fieldteam + order[0];
    }
    int32_t point[3];
    int32_t reach = EarliestReach(game.fld.chaser, point, 10, 7);
    if (game.catchchance && reach < game.ball.ticksleft) reach = game.ball.ticksleft;
    int32_t t = ThrowTicks(game.fld.chaser, point, game.bags[b]);
    return withreach ? t + reach : t;
}

int32_t heldtime(int32_t b)
{
    const int32_t *bag = game.bags[b];
    FIELD_PLAYER *h = game.holder;
    if (h) {
        FIELD_PLAYER *c = game.coverers[b];
        if (!c || c == h) return TicksToReach(h, bag);
        int32_t run = TicksToReach(c, bag), toss = ThrowTicks(h, nullptr, bag);
        return run > toss ? run : toss;
    }
    FIELD_PLAYER *r = game.throwto;
    if (!r || !game.ball.flying) return 0;
    if (r->moveticks != 0 && std::abs(r->target[0] - bag[0]) <= ONBAG &&
        std::abs(r->target[2] - bag[2]) <= ONBAG)
        return game.ball.ticksleft;
    return quicker(r, bag) + game.ball.ticksleft;
}

} // namespace

int32_t FieldingTimeToBase(int32_t base, int32_t withreach)
{
    if (!game.fieldteam) return 0;
    int32_t b = base == 4 ? 0 : base;
    if (b < 0 || b > 3) return 0;
    switch (game.phaseid) {
    case PH_BALLISLOOSE: return loosetime(b, withreach);
    case PH_GOTBALL: return heldtime(b);
    case PH_PITCHINFLIGHT: {
        FIELD_PLAYER *c = game.fieldteam + POS_C;
        return (game.ball.ticksleft * 9 + 5) / 10 + ThrowTicks(c, nullptr, game.bags[b]);
    }
    default: break;
    }
    if (game.homerun) return 5000;
    if (game.holder) return quicker(game.holder, game.bags[b]);
    if (game.throwto && game.ball.flying)
        return quicker(game.throwto, game.bags[b]) + game.ball.ticksleft;
    return 0;
}
