// pitching.cpp - the pitcher's control during the pitch set-up: the rubber,
// the alignment, the pickoff and the idle poses.
#include "pitching.h"
#include "match/hooks.h"

#include "animeng.h"
#include "ballflight.h"
#include "fieldpos.h"
#include "movement.h"
#include "roles.h"
#include "game/ratings.h"
#include "cmn/fixmath.h"
#include "field/input.h"
#include "game/game.h"
#include "game/random.h"
#include "runctl.h"
#include "formation.h"

namespace
{

constexpr int32_t HOLDTICKS = 15;  // a hold this long is more than a tap
constexpr int16_t ALIGNPAUSE = 40; // ticks between alignment changes
constexpr int16_t PICKOFFWATCH = 60;
constexpr int32_t NOPICKOFF = 16;

// The pitcher's two poses, alternated while he waits on the rubber, by
// throwing hand (right, left): idling and the rosin bag with the idle, his
// own animations and neither locked, so the windup may cut in at any frame.
const int16_t setposes[2][2] = {{77, 81}, {81, 77}};
constexpr int16_t ANIM_PITCHERWAIT = 70;

// The throw to the catcher by the pitcher's facing toward him (0..7): the
// overhand throw when he faces home, the side-arm flips otherwise.
const int16_t catcherpickoff[8] = {80, 80, 78, 78, 79, 78, 80, 80};

// The frame of each pickoff move (animations 78, 79 and 80) at which the
// ball leaves his hand, as the figures draw it: released at the overhand
// throw's frame 4, the ball beat the turn by 40 to 50 ticks, and a runner
// at the lead the computer's running takes was picked off by a throw the
// lead is measured against.
constexpr int16_t ANIM_PICKOFFFIRST = 78;
const int32_t pickoffrelease[3] = {14, 12, 12};

// Who takes a pickoff at home, first, second and third.
const uint8_t basecoverer[4] = {POS_C, POS_1B, POS_2B, POS_3B};

int32_t heldfor(int16_t &counter, int32_t held)
{
    counter = held ? (int16_t)(counter + game.step) : (int16_t)0;
    return counter;
}

void shuffle(FIELD_PLAYER *p, const CONTROLLER_SLOT *s)
{
    int32_t dir = s->held & INPUT_RIGHT ? 1 : s->held & INPUT_LEFT ? -1 : 0;
    if (heldfor(game.ctl.shufflehold, dir) < HOLDTICKS || !dir) return;
    int32_t rubber = game.ctl.rubber + dir;
    if (rubber < -16 || rubber > 16) return;
    game.ctl.rubber = (int8_t)rubber;
    p->anim.pos[0] += dir;
    p->anim.pos[2] += dir;
}

// Each outfielder one column toward dir (-1 left, 1 right) unless there.
int32_t shiftoutfield(int32_t dir)
{
    int32_t changed = 0;
    for (uint8_t &o : game.mgr.ofsetting) {
        int32_t column = o % 3;
        if ((dir > 0 && column == 2) || (dir < 0 && column == 0)) continue;
        o = (uint8_t)(o + dir);
        changed = 1;
    }
    return changed;
}

// Each outfielder one row in (+3) or out (-3) unless at the end.
int32_t depthoutfield(int32_t rows)
{
    int32_t changed = 0;
    for (uint8_t &o : game.mgr.ofsetting) {
        int32_t v = o + rows;
        if (v < 0 || v > 8) continue;
        o = (uint8_t)v;
        changed = 1;
    }
    return changed;
}

// The formation a sideways command leaves: the shift from normal, in or
// out, the shift kept, normal from any other; a depth command gives its
// formation except from the opposite one, which goes back to normal.
uint8_t sideformation(uint8_t f, uint8_t to)
{
    if (f <= 2) return to;
    return f == to ? f : 0;
}
uint8_t depthformation(uint8_t f, uint8_t to, uint8_t back)
{
    return f == back ? 0 : to;
}

// The alignment commands of a pitcher holding button 2: 1 when anything
// changed.
int32_t aligncommand(uint32_t dirs)
{
    uint8_t f = game.mgr.formation;
    int32_t changed = 0;
    switch (dirs) {
    case INPUT_RIGHT | INPUT_LEFT:
        changed = game.mgr.ofsetting[0] != 3 || game.mgr.ofsetting[2] != 5;
        game.mgr.ofsetting[0] = 3;
        game.mgr.ofsetting[2] = 5;
        f = 6;
        break;
    case INPUT_RIGHT | INPUT_DOWN: f = 5; break;
    case INPUT_RIGHT | INPUT_UP: f = 7; break;
    case INPUT_RIGHT:
        changed = shiftoutfield(1);
        f = sideformation(f, 4);
        break;
    case INPUT_LEFT:
        changed = shiftoutfield(-1);
        f = sideformation(f, 3);
        break;
    case INPUT_DOWN: // "down" brings the fielders in
        changed = depthoutfield(3);
        f = depthformation(f, 1, 2);
        break;
    case INPUT_UP:
        changed = depthoutfield(-3);
        f = depthformation(f, 2, 1);
        break;
    default: return 0;
    }
    if (f != game.mgr.formation) changed = 1;
    game.mgr.formation = f;
    return changed;
}

void align(const CONTROLLER_SLOT *s)
{
    if (game.ctl.alignpause > 0) {
        game.ctl.alignpause = (int16_t)(game.ctl.alignpause - game.step);
        return;
    }
    if (s->held & (INPUT_BUTTON1 | INPUT_BUTTON3)) return;
    if (!aligncommand(s->held & 0x0F)) return;
    StopFielders();
    SetOutfieldPositioning(0, 0);
    SetInfieldFormation(game.mgr.formation, 0);
    hooks.playeffect(BANK_GAME, 18);
    PositionFielders(0);
    game.ctl.alignpause = ALIGNPAUSE;
}

} // namespace

int32_t PickoffChance(int32_t v)
{
    int32_t b = 19660 - 786 * v;
    if (b < 983) b = 983;
    int32_t c = 65536 - mulnear(b, 32768 - b / 3);
    return mulnear(b, c) / 130;
}

void CpuPickoff()
{
    game.play.pickoff = NOPICKOFF;
    const FIELD_PLAYER *pitcher = game.pitcher;
    if (!pitcher) return;
    int32_t best = 0x7FFFFFFF, base = NOPICKOFF;
    for (int32_t b = 1; b <= 3; b++) {
        FIELD_PLAYER *runner = game.runners[b];
        if (!runner || (runner->bits & PB_OUT)) continue;
        const int32_t *bag = game.runbases[b];
        int32_t dist =
            (int32_t)getlength2(runner->anim.pos[0] - bag[0], runner->anim.pos[2] - bag[2]);
        // Only a runner standing off his base is worth a throw.
        if (dist == 0) continue;
        int32_t back = TicksForDistance(runner, dist);
        int32_t v = ThrowTicks(pitcher, pitcher->anim.pos, game.bags[b]) - mulnear(back, 75366);
        if (v < best) {
            best = v;
            base = b;
        }
    }
    if (base == NOPICKOFF) return;
    game.ctl.pickoffwatch = PICKOFFWATCH;
    if (best > 24) return;
    if (PickoffChance(best) >= (int32_t)(NextRandom() & 0x7FFF) * 2) game.play.pickoff = (uint8_t)base;
}

void PitcherControl()
{
    FIELD_PLAYER *p = game.pitcher;
    if (!p || !p->slot) return;
    const CONTROLLER_SLOT *s = p->slot;
    // The set-up's count of button 2: a tap picks a base to throw at, a
    // hold sets the alignment.
    if (heldfor(game.ctl.button2hold, s->held & INPUT_BUTTON2) < HOLDTICKS) {
        if (!(s->held & INPUT_BUTTON2)) shuffle(p, s);
        return;
    }
    align(s);
}

void PickoffThrow()
{
    FIELD_PLAYER *p = game.pitcher;
    if (!p) return;
    if (!p->slot) CpuPickoff();
    int32_t base = game.play.pickoff;
    if (base == NOPICKOFF || base > 3 || game.ctl.pickoffthrown) return;
    game.ctl.pickoffthrown = 1;
    int32_t left = (int32_t)ThrowsLeft(p->attr);
    FIELD_PLAYER *to = game.fieldteam ? game.fieldteam + basecoverer[base] : nullptr;
    if (!to) return;
    // The throws to the bases turn the pitcher within their own frames
    // (by hand); to the catcher he turns first.
    int32_t animation, dir = KEEPDIR;
    switch (base) {
    case 1: animation = left ? 78 : 80; break;
    case 2: animation = 79; break;
    case 3: animation = left ? 80 : 78; break;
    default:
        dir = GetDirection(p->anim.pos, to->anim.pos) & 7;
        animation = catcherpickoff[dir];
        break;
    }
    // At the pitcher's own throwing speed.
    game.ball.throwspeed = (int16_t)GetThrowSpeed(p);
    game.throwfault = 0;
    StartThrow(p, to, animation, dir, pickoffrelease[animation - ANIM_PICKOFFFIRST]);
    hooks.startreplay();
}

void PitcherWait(int32_t waiting, int32_t timer)
{
    FIELD_PLAYER *p = game.pitcher;
    if (!p) return;
    if (waiting && timer <= 0) {
        if (p->anim.id != ANIM_PITCHERWAIT) SetAnimation(&p->anim, ANIM_PITCHERWAIT, KEEPDIR, 0);
        return;
    }
    PitcherIdle();
}

void PitcherIdle()
{
    FIELD_PLAYER *p = game.pitcher;
    if (!p) return;
    const int32_t *spot = game.fieldspots[1];
    if (p->anim.pos[0] != spot[0] || p->anim.pos[2] != spot[2]) return;
    const int16_t *poses = setposes[ThrowsLeft(p->attr) ? 1 : 0];
    if (p->anim.id != poses[0] && p->anim.id != poses[1]) {
        SetAnimation(&p->anim, poses[0], KEEPDIR, 0);
        return;
    }
    if (!(p->anim.flags & FIG_FINISHED)) return;
    SetAnimation(&p->anim, p->anim.id == poses[0] ? poses[1] : poses[0], KEEPDIR, 0);
}

void SetPitchControlConstants(int32_t) {}
