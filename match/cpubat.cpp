// cpubat.cpp - the computer batter's reading of the pitch and his swing.
#include "cpubat.h"

#include "ballflight.h"
#include "cmn/fixmath.h"
#include "pc/machine.h"
#include "shell/game.h"
#include "shell/random.h"

CPU_PLAN cpuplan;

namespace
{
void resetcpubat()
{
    cpuplan = CPU_PLAN{1, 0, 0, 0};
}
PC_RESET cpubatreset(resetcpubat);

// How far from the pitch's predicted point a batter still swings, by
// contact rating: a better hitter weighs a miss more.
const int32_t missweight[8] = {700, 800, 850, 900, 950, 1000, 1025, 1050};

int32_t contactrating()
{
    const PLAYER_ATTR *a = game.batter ? game.batter->attr : nullptr;
    return a ? (int32_t)((a->word[1] >> 27) & 7) : 0;
}
} // namespace

int32_t NoisyPitchSpeed(int32_t rating, int32_t s)
{
    const FIELD_PLAYER *p = game.pitcher;
    int32_t e = p && p->slot && p->slot->level > 0 ? 524 : 327;
    int32_t speed = s < 0 ? -s : s;
    if (speed <= 1375601) e = mulnear(e, 45875); // 20.99 units per tick; 0.7 of e
    int64_t f = (int64_t)e * (8 - rating) * speed >> 16;
    int64_t u = f * (int64_t)(NextRandom() & 0x7FFF) >> 15;
    return s + (int32_t)(((int64_t)s * (u - f / 2) + 0x8000) >> 16);
}

int32_t CpuBatterSwing()
{
    if (cpuplan.take || !game.playlive || game.pitchkind == 8) return 0;
    const BALL_STATE &b = game.ball;
    int32_t pos[3], vel[3];
    RotateEighthCopy(1, b.pos, pos);
    RotateEighthCopy(1, b.fvel, vel);
    int32_t k = contactrating();
    int32_t s = NoisyPitchSpeed(k, vel[2]);
    // A spread wide enough to stop or turn the pitch round leaves no time
    // to judge: the pitch reads as at the plate.
    int32_t t = 0;
    if (s != 0) {
        int64_t q = -((int64_t)pos[2] << 16) / s;
        t = q < 0 ? 0 : q > 0x7FFF ? 0x7FFF : (int32_t)q;
    }
    if (t > cpuplan.lead + 12) return 0;
    int32_t side = pos[0] + (int32_t)((int64_t)vel[0] * t >> 16);
    int32_t mid = (game.zonetop + game.zonebottom) / 2;
    int32_t high = mulnear(pos[1] + (int32_t)((int64_t)vel[1] * t >> 16) - mid, 49152);
    int32_t a = 65536;
    if (t >= 4) {
        int32_t r = missweight[k];
        if ((int32_t)(NextRandom() & 0x3FF) <= r) {
            int64_t m = (int64_t)getlength2(side, high) * r;
            if (cpuplan.protect) m += 4 * r;
            if (game.count[0] >= 2) m /= 2;
            a = m > 65536 ? 65536 : (int32_t)m;
        }
    }
    if (cpuplan.kind == 3) a /= 2;
    if (a >= (int32_t)(NextRandom() & 0x7FFF)) return 0;
    game.swingkind = cpuplan.kind;
    return 1;
}
