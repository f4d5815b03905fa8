// cpubat.cpp - the computer batter's reading of the pitch and his swing.
#include "cpubat.h"

#include "ballflight.h"
#include "game/ratings.h"
#include "playrules.h"
#include "cmn/fixmath.h"
#include "pc/machine.h"
#include "game/game.h"
#include "game/random.h"

CPU_PLAN cpuplan;

namespace
{
void resetcpubat()
{
    cpuplan = CPU_PLAN{1, 0, 0, 0, 1, 0, 0};
}
PC_RESET cpubatreset(resetcpubat);

// How far from the pitch's predicted point a batter still swings, by
// contact rating: a better hitter weighs a miss more.
const int32_t missweight[8] = {700, 800, 850, 900, 950, 1000, 1025, 1050};

int32_t contactrating()
{
    return (int32_t)RatingContact(game.batter ? game.batter->attr : nullptr);
}

// Bunt and power-pull chances in percent, by speed and by power rating:
// a slugger aims up and pulls up to every other pitch, the rest of the
// time he, like every other hitter, plays the situation.
const int32_t buntpercent[8] = {0, 0, 0, 0, 0, 0, 1, 2};
const int32_t powerpercent[8] = {0, 0, 0, 0, 1, 10, 30, 50};

int32_t draw15()
{
    return (int32_t)(NextRandom() & 0x7FFF);
}

int32_t onbase(int32_t base)
{
    return game.runners[base] != nullptr;
}

// The aim index toward the batter's pull field, far or near by bit 2 of
// his eye; and the index mirrored from a left-handed batter's view.
int32_t pullaim(int32_t eye)
{
    int32_t far = (eye & 4) != 0;
    return game.batleft ? (far ? 1 : 2) : (far ? 7 : 6);
}
int32_t fromleft(int32_t index)
{
    return game.batleft ? index : 8 - index;
}

// Runners on: what the situation asks of the batter. A row applies when
// the bases it needs are taken, those it forbids are empty and the outs
// are within its range; the first row that applies is taken.
enum : uint8_t { AIM_PULL, AIM_OPPOSITE, AIM_LINE };
struct SITUATION {
    uint8_t need, forbid; // base bits: 1 first, 2 second, 4 third
    uint8_t minouts, maxouts;
    uint8_t kind;
    int32_t upbelow; // aims up when a draw is below this, else down
    uint8_t aim;
};
const SITUATION situations[] = {
    {4, 0, 0, 1, 1, 27850, AIM_PULL},     // third taken: lift it for the run
    {3, 4, 0, 1, 1, 16382, AIM_LINE},     // first and second: down the pull line
    {1, 6, 0, 1, 1, 10812, AIM_OPPOSITE}, // first only: on the ground behind him
    {2, 5, 0, 1, 1, 16382, AIM_OPPOSITE}, // second only: move him over
    {0, 0, 2, 2, 2, 24574, AIM_PULL},     // two outs: drive them in
};

// The pull line is 7 or 8 from a right-handed batter's side (a random
// bit), the opposite field 1.
int32_t situationaim(uint8_t aim, int32_t eye)
{
    switch (aim) {
    case AIM_PULL: return pullaim(eye);
    case AIM_OPPOSITE: return fromleft(7);
    default: return fromleft(draw15() < 16384 ? 0 : 1);
    }
}

void playsituation(int32_t eye, int32_t *kind)
{
    int32_t bases = onbase(1) | onbase(2) << 1 | onbase(3) << 2;
    if (!bases) {
        *kind = 2;
        game.aimdown = draw15() < 16384;
        if (draw15() < 21626) // 66 percent
            game.aimindex = (uint8_t)fromleft(eye > 4 ? 1 : 2);
        else if (draw15() < 16384)
            game.aimindex = (uint8_t)fromleft(eye > 5 ? 7 : 6);
        else
            game.aimindex = 4;
        return;
    }
    int32_t outs = game.count[2];
    for (const SITUATION &s : situations) {
        if ((bases & s.need) != s.need || (bases & s.forbid) || outs < s.minouts ||
            outs > s.maxouts)
            continue;
        *kind = s.kind;
        if (draw15() < s.upbelow)
            game.aimup = 1;
        else
            game.aimdown = 1;
        game.aimindex = (uint8_t)situationaim(s.aim, eye);
        return;
    }
}

// A bunt with two outs only leaves a runner a base to take: never with the
// bases loaded, and only with first open or second and third both open.
int32_t buntallowed()
{
    if (game.count[2] != 2) return 1;
    if (onbase(1) && onbase(2) && onbase(3)) return 0;
    return !onbase(1) || (!onbase(2) && !onbase(3));
}

} // namespace

void PlanCpuBatter()
{
    const PLAYER_ATTR *a = game.batter ? game.batter->attr : nullptr;
    int32_t speed = (int32_t)RatingRunSpeed(a), power = (int32_t)RatingPower(a);
    int32_t eye = (int32_t)RatingEye(a), contact = (int32_t)RatingContact(a);
    int32_t strikes = game.count[0], balls = game.count[1];
    game.aimup = game.aimdown = 0;
    int32_t kind = 1;
    int32_t order = game.mgr.approach;

    int32_t bunt = buntpercent[speed] * 32767 / 100 > draw15();
    if (game.mgr.buntlength && !order) bunt = 1;
    bunt = bunt && buntallowed();
    if (bunt) {
        kind = 3;
        // The ordered length sets the bunt's touch: a long bunt (1) pushes
        // it past the charging fielders, a short one (3) deadens it.
        game.aimup = game.mgr.buntlength == 1;
        game.aimdown = game.mgr.buntlength == 3;
    }

    cpuplan.take = 0;
    cpuplan.looked = 0;
    cpuplan.missed = 0;
    if (game.mgr.takepitch) {
        game.aimindex = 8;
        game.aimdown = 1;
        cpuplan.take = 1;
    } else if (!bunt || order) {
        if (order) {
            game.aimdown = order == 1;
            game.aimup = order == 3;
            game.aimindex = (uint8_t)(1 + (NextRandom() & 7));
        } else if (game.derbymode || powerpercent[power] * 32767 / 100 > draw15()) {
            // In the derby there is no situation to play: every swing is
            // the power-pull.
            game.aimup = 1;
            game.aimindex = (uint8_t)pullaim(eye);
        } else {
            playsituation(eye, &kind);
        }
    }

    if (eye == 1 && game.aimindex < 2) game.aimindex = 2;
    if (eye == 1 && game.aimindex > 6) game.aimindex = 6;
    if (eye == 0 && game.aimindex < 3) game.aimindex = 3;
    if (eye == 0 && game.aimindex > 5) game.aimindex = 5;
    if ((contact <= 1 && strikes >= 1) || (contact <= 3 && strikes >= 2)) kind = 1;

    cpuplan.kind = (uint8_t)kind;
    // Ahead in the count he waits for his pitch: a miss weighs more.
    cpuplan.protect = kind != 3 && (balls == 3 || (balls == 2 && strikes == 0));
    cpuplan.lead = (uint8_t)(NextRandom() & 3);
    int32_t column = game.aimindex / 3;
    cpuplan.column = (uint8_t)(game.batleft ? 2 - column : column);
}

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
    if (cpuplan.take || !game.pitchflying || game.pitchkind == 8) return 0;
    const BALL_STATE &b = game.ball;
    int32_t pos[3], vel[3];
    RotateEighthCopy(1, b.pos, pos);
    RotateEighthCopy(1, b.fvel, vel);
    // He judges only once the pitch is truly near: the ticks it has left to
    // the plate at its own speed, whatever his eye makes of that speed.
    int32_t ahead = game.derbymode ? playrules.derbyjudge : playrules.fieldjudge;
    if (vel[2] != 0 && -((int64_t)pos[2] << 16) / vel[2] > cpuplan.lead + ahead) return 0;
    int32_t k = contactrating();
    int32_t s = NoisyPitchSpeed(k, vel[2]);
    // A spread wide enough to stop or turn the pitch round leaves no time
    // to judge: the pitch reads as at the plate.
    int32_t t = 0;
    if (s != 0) {
        int64_t q = -((int64_t)pos[2] << 16) / s;
        t = q < 0 ? 0 : q > 0x7FFF ? 0x7FFF : (int32_t)q;
    }
    int32_t first = !cpuplan.looked;
    cpuplan.looked = 1;
    int32_t side = pos[0] + (int32_t)((int64_t)vel[0] * t >> 16);
    int32_t mid = (game.zonetop + game.zonebottom) / 2;
    int32_t high = mulnear(pos[1] + (int32_t)((int64_t)vel[1] * t >> 16) - mid, 49152);
    int32_t a = 65536;
    if (t >= 4) {
        int32_t miss = getlength2(side, high);
        // Early in the count he may let the pitch go by whatever it is; in
        // the derby there is no count to work, and every pitch is his.
        int32_t strikes = game.count[0];
        if (first && strikes < 2 && cpuplan.kind != 3 && !game.derbymode &&
            playrules.firsttake[strikes] > (int32_t)(NextRandom() & 0x7FFF)) {
            cpuplan.take = 1;
            return 0;
        }
        // His eye may tell him at once that the pitch is well wide.
        if (first && miss > playrules.eyefree && cpuplan.kind != 3) {
            int32_t eye = (int32_t)RatingEye(game.batter ? game.batter->attr : nullptr);
            int64_t p = (int64_t)(miss - playrules.eyefree) * playrules.eyeperunit * (eye + 1);
            if (p > (int64_t)(NextRandom() & 0x7FFF)) {
                cpuplan.take = 1;
                return 0;
            }
        }
        int32_t r = missweight[k];
        if ((int32_t)(NextRandom() & 0x3FF) <= r) {
            int64_t m = (int64_t)miss * r;
            if (cpuplan.protect) m += 4 * r;
            if (game.count[0] >= 2) m /= 2;
            a = m > 65536 ? 65536 : (int32_t)m;
        }
    }
    if (cpuplan.kind == 3) a /= 2;
    if (a >= (int32_t)(NextRandom() & 0x7FFF)) return 0;
    game.swingkind = cpuplan.kind;
    // His bat may pass the ball by all the same: drawn as he swings.
    cpuplan.missed = cpuplan.kind != 3 && !game.derbymode &&
                     playrules.whiff[k] > (int32_t)(NextRandom() & 0x7FFF);
    return 1;
}
