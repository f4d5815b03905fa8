// holder.cpp - the fielder with the ball: where he means to throw (the
// computer's choice or the human's stick and button), and whether he runs
// a runner down, takes the base himself, hands the ball over or throws,
// with the throw's speed, kind and animation.
#include "roles.h"
#include "match/hooks.h"
#include "animeng.h"
#include "animev.h"
#include "ballflight.h"
#include "game/control.h"
#include "fielding.h"
#include "runners.h"
#include "fieldpos.h"
#include "field/input.h"
#include "movement.h"
#include "game/ratings.h"
#include "cmn/fixmath.h"
#include "game/game.h"
#include "game/random.h"

#include <cstdlib>

namespace
{

constexpr int32_t ONBAG = 32;
constexpr int32_t CATCHHEIGHT = 112;
constexpr int32_t HANDOFF = 80;
constexpr int32_t GIVEUPTICKS = 180; // a human holder's idle time before the ball goes back
constexpr int32_t LONGTHROW = 2400;
constexpr int32_t OVERHAND = 640;
constexpr int32_t AIMEDOVERHAND = 384;
constexpr int32_t HARDLONGER = 1080;
constexpr int32_t HARDSPEED = 4;
constexpr int32_t WILDCHANCE = 327; // in 32768
constexpr int32_t HURTWILD = 3276;  // with a hampered arm
constexpr int32_t RUNDOWNLEAD = 6;
constexpr int32_t RUNDOWNSLACK = 20;
constexpr int32_t QUICKTHROW = 30;
constexpr uint32_t SAFECALLED = 1u << 13;

int running(const FIELD_PLAYER *r)
{
    return r && (r->bits & PB_ONFIELD) && !(r->bits & PB_OUT);
}

int within(const int32_t *pos, const int32_t *point, int32_t reach)
{
    return std::abs(pos[0] - point[0]) <= reach && std::abs(pos[2] - point[2]) <= reach;
}

int32_t xzlength(const int32_t *a, const int32_t *b)
{
    return (int32_t)getlength2(b[0] - a[0], b[2] - a[2]);
}

int errorsoption()
{
    return (gv.options & (1u << 3)) != 0;
}

int32_t chance()
{
    return (int32_t)(NextRandom() & 0x7FFF);
}

int anyoffbase()
{
    for (int slot = 1; slot < 4; slot++) {
        FIELD_PLAYER *r = game.runners[slot];
        if (!running(r) || r->lastbase > 3) continue;
        if (!within(r->anim.pos, game.runbases[r->lastbase], ONBAG)) return 1;
    }
    FIELD_PLAYER *b = game.runners[0];
    return running(b) && b->lastbase == 0 && b->movestate == 1;
}

// The target base 0..3, or NOBASE for the pitcher; -1 for no action.
int32_t choosetarget(FIELD_PLAYER *h)
{
    if (!h->slot) {
        // The hesitation after a changed choice is counted, but the computer
        // does not wait it out: a fielder who stood a second with the ball
        // before each throw let every bunter and slow roller reach first.
        ThrowDelayDone();
        return game.throwbase;
    }
    if (game.fld.heldticks > GIVEUPTICKS && !anyoffbase() && game.throwbase == NOBASE) {
        game.fld.heldticks = 0;
        return NOBASE;
    }
    uint16_t pressed = h->slot->pressed;
    if (pressed & INPUT_BUTTON1)
        game.fld.throwbutton = 0;
    else if (pressed & INPUT_BUTTON3)
        game.fld.throwbutton = 1;
    else
        return -1;
    return GetStickBase(h->slot);
}

FIELD_PLAYER *receiverfor(int32_t target)
{
    static const int32_t defaults[4] = {POS_C, POS_1B, POS_2B, POS_3B};
    if (target == 4) target = 0;
    if (target == NOBASE) return game.fieldteam + POS_P;
    if (target < 0 || target > 3) return nullptr;
    return game.coverers[target] ? game.coverers[target] : game.fieldteam + defaults[target];
}

// A computer holder runs a runner down when he can cut him off in time.
int rundown(FIELD_PLAYER *h, const int32_t *catchpoint)
{
    for (int slot = 3; slot >= 0; slot--) {
        FIELD_PLAYER *r = game.runners[slot];
        if (!running(r) || r->lastbase > 3) continue;
        if (within(r->anim.pos, game.runbases[r->lastbase], ONBAG)) continue;
        if (r->moveticks == 0 || r->movestate < 1 || r->movestate > 4) return 0;
        int32_t point[3] = {0, 0, 0};
        int32_t t = InterceptTime(r->fx, r->fz, r->vx, r->vz, h->anim.pos[0] << 16,
                                  h->anim.pos[2] << 16, GetCurrentSpeed(h), &point[0], &point[2]);
        if (t == -1) return 0;
        int32_t ticks = (int32_t)(((int64_t)t + 0x8000) >> 16);
        int32_t throwticks = ThrowTicks(h, nullptr, catchpoint);
        if (ticks + RUNDOWNLEAD > r->moveticks) return 0;
        if (!(ticks < throwticks + RUNDOWNSLACK || throwticks < QUICKTHROW)) return 0;
        BeginPlayerMove(h, h->anim.pos, point, r->movestate);
        return 1;
    }
    return 0;
}

// Taking the base himself when that is no slower than the throw.
int runsbase(FIELD_PLAYER *h, FIELD_PLAYER *receiver, int32_t target, const int32_t *catchpoint)
{
    if (target < 0 || target > 3) return 0;
    if (h->slot && h->slot->level == 0) return 0;
    const int32_t *bag = game.bags[target];
    int32_t throwing = ThrowTicks(h, nullptr, catchpoint) + TicksToReach(receiver, bag) + 2;
    if (throwing < TicksToReach(h, bag)) return 0;
    int onway = h->moveticks != 0 && h->target[0] == bag[0] && h->target[2] == bag[2];
    if (!within(h->anim.pos, bag, ONBAG) && !onway) SendPlayerTo(h, h->anim.pos, bag, MOVE_COVER);
    return 1;
}

void handoff(FIELD_PLAYER *h, FIELD_PLAYER *receiver)
{
    CONTROLLER_SLOT *slot = h->slot;
    GiveBall(receiver);
    if (slot) AttachController(receiver, slot);
    TryForceOut(receiver);
}

// The throw's speed and kind (game.throwfault) by arm, length and button.
int32_t throwspeed(FIELD_PLAYER *h, int32_t length)
{
    int32_t range = GetThrowRange(h);
    int32_t speed = (int32_t)RatingArm(h->attr) + 17;
    game.throwfault = 0;
    if (!game.fld.throwbutton) {
        if (length > range) game.throwfault = 2;
        return speed;
    }
    speed += HARDSPEED;
    if (length >= range + HARDLONGER)
        game.throwfault = 2;
    else if (errorsoption() && AnyRunnerOnBase() && chance() < WILDCHANCE)
        game.throwfault = 1;
    if (!game.throwfault && errorsoption() && ConditionId(h->attr) >= 11 && chance() < HURTWILD)
        game.throwfault = 1;
    return speed;
}

// Only a throw with a play at its base is called: a runner bound there, on
// it or on the base before, neither out nor already called safe.
void announce(int32_t target)
{
    if (target < 0 || target > 3) return;
    for (int slot = 0; slot < 4; slot++) {
        FIELD_PLAYER *r = game.runners[slot];
        if (!running(r) || (r->bits2 & SAFECALLED)) continue;
        int32_t b = r->lastbase;
        int bound = target == 0 ? b == 3 : b == target || b == target - 1;
        if (bound) {
            hooks.announcethrow(target);
            return;
        }
    }
}

} // namespace

void PlanThrowReception(FIELD_PLAYER *holder, FIELD_PLAYER *receiver, int32_t *out)
{
    FIELD_PLAYER *r = receiver;
    out[0] = r->anim.pos[0];
    out[1] = CATCHHEIGHT;
    out[2] = r->anim.pos[2];
    if (r->moveticks == 0) return;
    if (r->moveticks <= ThrowTicks(holder, nullptr, r->target)) {
        out[0] = r->target[0];
        out[2] = r->target[2];
        return;
    }
    int32_t x, z;
    int32_t t = InterceptTime(r->fx, r->fz, r->vx, r->vz, holder->anim.pos[0] << 16,
                              holder->anim.pos[2] << 16, GetThrowSpeed(holder) << 16, &x, &z);
    if (t == -1) return;
    out[0] = x;
    out[2] = z;
    const int32_t point[3] = {x, 0, z};
    BeginPlayerMove(r, r->anim.pos, point, r->movestate);
}

void StartThrow(FIELD_PLAYER *holder, FIELD_PLAYER *receiver, int32_t animation, int32_t direction,
                int32_t eventframe)
{
    FIELD_PLAYER *h = holder, *r = receiver;
    SetAnimation(&h->anim, animation, direction, 0);
    // A release frame past the animation's end would never come: the
    // release then waits for the end.
    if (eventframe >= GetAnimFrameCount(animation)) eventframe = 0;
    SetEventCallback(&h->anim, EvThrowRelease, eventframe);
    game.thrower = h;
    game.throwto = r;
    r->bits2 |= P2_RECEIVER;
    if (r->anim.id == ANIM_READY)
        SetAnimation(&r->anim, ANIM_RECEIVE, GetDirection(r->anim.pos, h->anim.pos), 0);
    if (h->position == POS_C) h->anim.flags |= FIG_LOCKED;
}

void DecideHolderAction()
{
    FIELD_PLAYER *h = game.holder;
    if (!h || !game.fieldteam || game.ball.flying || game.count[2] >= 3) return;
    if (InSpecialAnimation(h) || h == game.thrower) return;
    // Stops at its ceiling: a holder kept waiting for minutes must not wrap
    // round to a short hold.
    if (game.fld.heldticks <= INT16_MAX - game.step)
        game.fld.heldticks = (int16_t)(game.fld.heldticks + game.step);
    game.throwfault = 0;
    h->bits2 &= ~SAFECALLED;
    CheckFieldersChoice();

    int32_t target = choosetarget(h);
    if (target < 0) return;
    AssignBaseCoverers();
    FIELD_PLAYER *receiver = receiverfor(target);
    if (!receiver || receiver == h) return;
    if (target == 4) target = 0;

    int32_t catchpoint[3];
    PlanThrowReception(h, receiver, catchpoint);
    if (!h->slot && rundown(h, catchpoint)) return;
    if (runsbase(h, receiver, target, catchpoint)) return;
    if (xzlength(h->anim.pos, catchpoint) <= HANDOFF) {
        handoff(h, receiver);
        return;
    }

    int32_t length = xzlength(h->anim.pos, catchpoint);
    int32_t speed = throwspeed(h, length);
    h->moveticks = 0;
    int32_t d = GetDirection(h->anim.pos, catchpoint);
    int catcher = h->position == POS_C;
    int32_t animation, eventframe;
    if (length > LONGTHROW && !catcher && d >= 3 && d <= 5) {
        animation = ANIM_LONGTHROW + (d - 3);
        eventframe = 8;
    } else if (length > OVERHAND || (length > AIMEDOVERHAND && !h->slot) || catcher) {
        animation = catcher ? ANIM_CATCHERTHROW : ANIM_OVERHAND;
        eventframe = 4;
    } else {
        animation = ANIM_TOSS;
        eventframe = 3;
        speed /= 2;
        game.throwfault = 0;
        game.fld.throwbutton = 0;
    }
    game.ball.throwspeed = (int16_t)speed;
    announce(target);
    StartThrow(h, receiver, animation, d, eventframe);
    game.fld.heldticks = 0;
}
