// fldthrow.cpp - the computer's choice of the base the ball holder throws
// to: a force where one can be made, else the runner caught off his base,
// else the base nearest a deep ball; the double-play chance and the
// fielder's choice of the play.
#include "fielding.h"
#include "fieldpos.h"
#include "movement.h"
#include "cmn/fixmath.h"
#include "game/game.h"
#include "game/random.h"

#include <cstdlib>

namespace
{

constexpr int32_t ONBAG = 32;
constexpr int32_t CLOSEFORCE = -29; // a force this close is still tried
constexpr int32_t HOPELESS = -30;
constexpr int32_t NOISYMARGIN = 10; // a closer play sounds the throw
constexpr int32_t GOBACKWINDOW = 25;
constexpr int32_t GOBACKCHANCE = 5570; // in 32768
constexpr int32_t DEEPFROMMOUND = 1600;
constexpr int32_t DEEPFROMHOME = 2081;
constexpr int16_t CHOICEDELAY = 60;

int running(const FIELD_PLAYER *r)
{
    return r && (r->bits & PB_ONFIELD) && !(r->bits & PB_OUT);
}

int onbag(const FIELD_PLAYER *r, const int32_t *bag)
{
    return std::abs(r->anim.pos[0] - bag[0]) <= ONBAG && std::abs(r->anim.pos[2] - bag[2]) <= ONBAG;
}

int32_t xzlength(const int32_t *a, const int32_t *b)
{
    return (int32_t)getlength2(b[0] - a[0], b[2] - a[2]);
}

// Running back to the base of his own slot (after a caught fly).
int retreating(const FIELD_PLAYER *r, int32_t slot)
{
    return slot >= 1 && r->movestate == slot && r->lastbase == slot;
}

int32_t noise()
{
    int32_t n = 0;
    for (int i = 0; i < 4; i++)
        n += (int32_t)(NextRandom() & 3);
    return n - 6;
}

void checkdoubleplay(FIELD_PLAYER *holder)
{
    if (game.fld.dpchecked) return;
    game.fld.dpchecked = 1;
    FIELD_PLAYER *batter = game.runners[0];
    if (!batter || batter->lastbase != 0 || batter->movestate != 1) return;
    for (int slot = 1; slot < 4; slot++) {
        FIELD_PLAYER *r = game.runners[slot];
        if (!running(r) || r->lastbase != 1 || !(r->bits & PB_FORCED)) continue;
        if (ThrowTicks(holder, nullptr, game.bags[1]) < batter->moveticks) game.fld.dpchance = 1;
        return;
    }
}

// The force chosen, or with two outs (or none close enough) the one with
// the best margin above 0 so far.
struct FORCE_CHOICE {
    int32_t base, margin;
};

FORCE_CHOICE chooseforce(FIELD_PLAYER *holder, int32_t n)
{
    FORCE_CHOICE c = {NOBASE, 0};
    for (int slot = 3; slot >= 0; slot--) {
        FIELD_PLAYER *r = game.runners[slot];
        if (!running(r) || !(r->bits & PB_FORCED)) continue;
        int32_t base = retreating(r, slot) ? slot : slot + 1;
        const int32_t *bag = game.bags[base];
        if (onbag(r, bag)) continue;
        int32_t margin = TicksToReach(r, bag) + n - ThrowTicks(holder, nullptr, bag);
        if (game.count[2] != 2 && margin >= CLOSEFORCE) {
            c = {base, margin};
            return c;
        }
        if (margin > c.margin) c = {base, margin};
    }
    return c;
}

// The runner caught off his base, from the lead runner back; NOBASE when
// none is worth a throw.
int32_t chooserunner(FIELD_PLAYER *holder, int32_t n)
{
    int started = 0;
    for (int slot = 3; slot >= 0; slot--) {
        FIELD_PLAYER *r = game.runners[slot];
        if (!started) {
            if (!running(r)) continue;
            started = 1;
        }
        if (!r || r->movestate < 1 || r->movestate > 4) continue;
        // A runner who has scored but is still on the field has no base
        // ahead of him (runbases ends at home).
        if (r->lastbase >= 4) continue;
        int safe = IsSafeOnBase(r);
        int32_t v;
        if (safe) {
            v = r->lastbase + 1;
            if (TicksToReach(r, game.runbases[v]) >=
                ThrowTicks(holder, nullptr, game.runbases[v]) + n)
                continue;
        } else {
            v = r->movestate;
        }
        int32_t R = TicksToReach(r, game.runbases[v]) + n;
        int32_t T = ThrowTicks(holder, nullptr, game.runbases[v]);
        if (R == 0 && !safe) return v;
        if (T == 0) return v;
        if (v > r->lastbase) {
            if (T < R) return v;
            continue;
        }
        if (T < R && R < T + GOBACKWINDOW) {
            if ((int32_t)(NextRandom() & 0x7FFF) < GOBACKCHANCE) return v;
        } else if (v + 1 <= 4 && GetCoverBase(holder) == v + 1) {
            return v + 1;
        }
    }
    return NOBASE;
}

int anyrunning()
{
    for (int slot = 0; slot < 4; slot++)
        if (running(game.runners[slot])) return 1;
    return 0;
}

int32_t nearestbasetoball()
{
    const int32_t *ball = game.ball.pos;
    if (xzlength(ball, game.fieldspots[POS_P]) <= DEEPFROMMOUND) return NOBASE;
    if (xzlength(ball, game.runbases[0]) < DEEPFROMHOME) return NOBASE;
    int32_t best = 1;
    for (int32_t b = 2; b <= 3; b++)
        if (xzlength(ball, game.runbases[b]) < xzlength(ball, game.runbases[best])) best = b;
    return best;
}

} // namespace

void ChooseThrowBase()
{
    FIELD_PLAYER *holder = game.holder;
    if (!holder) {
        game.throwbase = NOBASE;
        return;
    }
    int32_t n = noise();
    checkdoubleplay(holder);
    FORCE_CHOICE force = chooseforce(holder, n);
    if (force.margin < NOISYMARGIN) game.throwsound = 1;
    int32_t result = force.base;
    if (result == NOBASE || force.margin < HOPELESS) result = chooserunner(holder, n);
    if (result == NOBASE && anyrunning()) {
        result = force.base;
        if (result == NOBASE) result = nearestbasetoball();
    }
    if (result != game.throwbase) {
        game.throwbase = (uint8_t)result;
        game.fld.throwdelay = CHOICEDELAY;
    }
}

void CheckFieldersChoice()
{
    // A fielder's choice: on a batted ball not caught on the fly, with the
    // batter-runner still on his way to first, the fielding side plays on
    // a runner ahead of him instead, when a throw to first would have
    // beaten him there. A ball he would have beaten out anyway (a single
    // to the outfield, the throw going to a base ahead) is a hit.
    if (game.fld.fielderschoice || game.flyout || game.ball.mode == 4) return;
    int32_t base = game.throwbase;
    if (base < 2 || base > 4) return;
    FIELD_PLAYER *batter = game.runners[0];
    if (!running(batter) || batter->lastbase != 0) return;
    if (!game.holder || ThrowTicks(game.holder, nullptr, game.bags[1]) >= batter->moveticks) return;
    for (int slot = 1; slot < 4; slot++) {
        FIELD_PLAYER *r = game.runners[slot];
        if (running(r) && (r->movestate == base || r->lastbase + 1 == base)) {
            game.fld.fielderschoice = 1;
            return;
        }
    }
}
