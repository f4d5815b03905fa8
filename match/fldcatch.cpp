// fldcatch.cpp - the catch: a fielder within reach of the loose ball, the
// chance that he holds it, bobbles it or knocks it down (only with the
// fielding-errors option and a runner on base), the catching animations,
// and the receiving of a throw.
#include "fielding.h"
#include "match/hooks.h"
#include "runners.h"
#include "runctl.h"
#include "animeng.h"
#include "animev.h"
#include "ballflight.h"
#include "game/control.h"
#include "fieldpos.h"
#include "game/ratings.h"
#include "cmn/fixmath.h"
#include "game/game.h"
#include "game/random.h"
#include "rules/stats.h"
#include "pc/machine.h"

#include <cstdlib>

namespace
{

// 1.0 in 16.16 fixed point. The chances and multipliers below are fractions of it, and
// CatchOutcome rescales them to 0..32767.
constexpr int32_t ONE = 65536;
constexpr int32_t FASTBALL = 1310720;    // 20.0 units a tick
constexpr int32_t FASTBALLEND = 3276800; // 50.0
constexpr int32_t FASTFROM = 64880, FASTTO = 32768;
// Each lo/hi pair is a chance at fielding rating 0 and at rating 7, interpolated by the rating.
// The BATTED pair is used for a batted ball and the THROWN pair for a throw; both feed P. The
// TOUCH pair feeds Q, the chance of at least getting a glove on it.
constexpr int32_t BATTEDLO = 62914, BATTEDHI = 65142;
constexpr int32_t THROWNLO = 65470, THROWNHI = 65535;
constexpr int32_t TOUCHLO = 64225, TOUCHHI = 65536;
constexpr int32_t HAMPEREDCATCH = 62259, HAMPEREDTOUCH = 64880;
constexpr int32_t COLLIDING = 655;
constexpr int32_t RECEIVING = 55705;
constexpr int32_t MOVINGFAST = 63569;
constexpr int32_t WORSTFACING = 63569;
constexpr int32_t KNOCKBAND = 52428;
constexpr int32_t FULLCHANCETICKS0 = 100, FULLCHANCETICKS7 = 45;
constexpr int32_t CROWDGASP = 1633;
constexpr int32_t SLOWREACH = 45875; // 0.7: a fielder the computer helps a human steer
constexpr int32_t HIGHBALL = 160;
constexpr int32_t JUMPREACH = 48;
constexpr int32_t HIGHCATCH = 32;
constexpr int32_t RUNNINGCATCHSPEED = 5;
constexpr int32_t BASKETTICKS = 37, REACHTICKS = 17;
constexpr uint32_t SAFECALLED = 1u << 13;

// Product of two 16.16 values, done in 64 bits so that two fractions near ONE cannot overflow; the
// division truncates toward zero.
int64_t mul(int64_t a, int64_t b)
{
    return a * b / ONE;
}

// Each 16.16 velocity component is cut to 8.8 before squaring so the sum fits in 32 bits, and the
// root is shifted back to 16.16. For example, fvel (20<<16, 0, 0) gives c = 5120, root 5120, and
// 5120<<8 = 1310720, exactly FASTBALL.
int32_t ballspeed()
{
    const int32_t *v = game.ball.fvel;
    uint32_t sum = 0;
    for (int i = 0; i < 3; i++) {
        int32_t c = v[i] / 256;
        sum += (uint32_t)(c * c);
    }
    return (int32_t)(isqrt(sum) << 8);
}

// Octant steps between two directions the short way round, 0..4. For example, a = 1 and b = 7 give
// (1-7)&7 = 2.
int32_t dirsteps(int32_t a, int32_t b)
{
    int32_t d = (a - b) & 7;
    return d > 4 ? 8 - d : d;
}

int isreceiver(const FIELD_PLAYER *f)
{
    return f == game.throwto || (f->bits2 & P2_RECEIVER);
}

// The play's first misplay: the roster slot of the fielder who let the ball
// go (-1 none) and the base each runner slot had at that moment (NOBASE
// for a slot with nobody running).
struct MISPLAY {
    int32_t slot;
    uint8_t bases[4];
};
// Shared by notemisplay, which fills it, and ErringFielder, which reads it. ClearMisplay empties
// it for the next play.
MISPLAY misplay;

void resetmisplay()
{
    misplay.slot = -1;
    for (uint8_t &b : misplay.bases)
        b = NOBASE;
}
PC_RESET fldcatchreset(resetmisplay);

void notemisplay(const FIELD_PLAYER *f)
{
    // Only the play's first misplay is kept; later fumbles leave it alone until ClearMisplay.
    if (misplay.slot >= 0) return;
    misplay.slot = (int32_t)(f->bits & PB_SLOT);
    for (int i = 0; i < 4; i++) {
        const FIELD_PLAYER *r = game.runners[i];
        int running = r && (r->bits & PB_ONFIELD) && !(r->bits & PB_OUT);
        misplay.bases[i] = running ? r->lastbase : NOBASE;
    }
}

} // namespace

// Builds P (held) and Q (at least touched) as 16.16 chances by multiplying factors in a fixed
// order: rating, flight time, a hampering condition, one situation factor, facing, and ball speed.
// At the end a ball slower than FASTBALL overrides them all with certainty. A ball at exactly
// FASTBALL is not overridden.
void CatchChances(FIELD_PLAYER *fielder, int32_t *p, int32_t *q)
{
    FIELD_PLAYER *f = fielder;
    const BALL_STATE &b = game.ball;
    int32_t speed = ballspeed();
    int32_t rating = FieldingRating(f) * ONE / 7;
    int batted = b.mode == 1;
    int64_t frac = ONE;
    int32_t lo = THROWNLO, hi = THROWNHI;
    if (batted) {
        int32_t full = LerpFraction(rating, FULLCHANCETICKS0, FULLCHANCETICKS7);
        // For a batted ball the chance grows with time in flight. If full comes to 45 ticks, a
        // ball 30 ticks out gets frac = 30·65536/45 = 43690, and frac is capped at ONE. The zero
        // check avoids dividing by zero.
        frac = full > 0 ? (int64_t)b.flyticks * ONE / full : ONE;
        if (frac > ONE) frac = ONE;
        lo = BATTEDLO;
        hi = BATTEDHI;
    }
    int64_t P = mul(LerpFraction(rating, lo, hi), frac);
    int64_t Q = mul(LerpFraction(rating, TOUCHLO, TOUCHHI), frac);
    if (ConditionId(f->attr) >= 11) {
        P = mul(P, HAMPEREDCATCH);
        Q = mul(Q, HAMPEREDTOUCH);
    }
    int moving = f->moveticks != 0;
    // Only one situation factor applies, chosen in priority order: a collision, then being the
    // receiver, then running at a fast ball.
    int32_t k = ONE;
    if (InCollision(f))
        k = COLLIDING;
    else if (isreceiver(f))
        k = RECEIVING;
    else if (moving && speed > FASTBALL)
        k = MOVINGFAST;
    P = mul(P, k);
    Q = mul(Q, k);
    if (batted && speed > FASTBALL && (isreceiver(f) || moving)) {
        // A point one tick along the ball's ground velocity; the direction from it back to the
        // ball's position points where the ball comes from. Facing straight at it (e = 0) keeps
        // ONE, and a back turned (e = 4) gives WORSTFACING.
        int32_t ahead[3] = {b.pos[0] + (b.fvel[0] >> 16), b.pos[1], b.pos[2] + (b.fvel[2] >> 16)};
        int32_t e = dirsteps(f->anim.dir, GetDirection(ahead, b.pos));
        int32_t facing = LerpFraction(e * ONE / 4, ONE, WORSTFACING);
        P = mul(P, facing);
        Q = mul(Q, facing);
    }
    if (frac < ONE && speed > FASTBALL) {
        int32_t fast =
            LerpFraction(InverseLerpFraction(speed, FASTBALL, FASTBALLEND), FASTFROM, FASTTO);
        int64_t g = mul(fast, frac);
        P = mul(P, g);
        Q = mul(Q, g);
    }
    if (speed < FASTBALL) P = Q = ONE;
    *p = (int32_t)P;
    *q = (int32_t)Q;
}

CATCH_OUTCOME CatchOutcome(int32_t p, int32_t q, int32_t z)
{
    // Rescales p and q to 0..32767 to match the 15-bit z drawn in CatchAttempt. For example, with
    // Q = 20000 and z = 24000, z·KNOCKBAND>>16 = 19199, so the ball is knocked down rather than
    // missed.
    int32_t P = (int32_t)((int64_t)p * 32767 >> 16), Q = (int32_t)((int64_t)q * 32767 >> 16);
    if (P >= z) return CATCH_HELD;
    if (Q >= z) return CATCH_BOBBLED;
    if (Q >= (int32_t)((int64_t)z * KNOCKBAND >> 16)) return CATCH_KNOCKED;
    return CATCH_MISSED;
}

namespace
{

// The receiver takes over the human controller that steered the thrower.
void takethrowersslot(FIELD_PLAYER *f)
{
    FIELD_PLAYER *t = game.thrower;
    if (t && t->slot && t != f) AttachController(f, t->slot);
}

// Bobbles reflect the ball and knocks deflect it. holdticks is drawn from half up to twice half
// minus one of the reaction delay: a delay of 20 gives 10..19 ticks. A zero half skips the modulo,
// which would otherwise be by zero.
void fumble(FIELD_PLAYER *f, CATCH_OUTCOME outcome)
{
    BALL_STATE &b = game.ball;
    int batted = b.mode == 1, inair = b.firstflight != 0;
    if (isreceiver(f)) takethrowersslot(f);
    if (outcome == CATCH_BOBBLED) ReflectBall();
    if (outcome == CATCH_KNOCKED) DeflectBall();
    if (batted && !b.foul && b.pos[0] <= 0 && b.pos[2] >= 0) b.deep = 1;
    hooks.raisecrowd(CROWDGASP);
    int32_t half = SetReactionDelay(f) / 2;
    f->holdticks = (uint8_t)(half > 0 ? half + (int32_t)(NextRandom() % (uint32_t)half) : 0);
    if (!batted) {
        game.catchresult = 4;
        return;
    }
    // On a batted ball, the knock result can be overwritten below by the hit-kind cases while the
    // ball is still on its first flight.
    if (outcome == CATCH_KNOCKED) game.catchresult = 3;
    if (inair) {
        if (game.hitkind == 1 || game.hitkind == 4) game.catchresult = 1;
        if (game.hitkind == 2 && outcome == CATCH_KNOCKED) game.catchresult = 2;
    }
}

int32_t rosterslot(const FIELD_PLAYER *f)
{
    return (int32_t)(f->bits & PB_SLOT);
}

// The team bit picks the side's row of speechnum, and the roster slot picks the entry.
int32_t speechof(const FIELD_PLAYER *f)
{
    return game.speechnum[(f->bits & PB_TEAM) ? 1 : 0][rosterslot(f) % ROSTERSIZE];
}

void caughtinair(FIELD_PLAYER *f, int32_t kind)
{
    int deep = game.deepcall != 0;
    if (deep) {
        if (ballcues.deepdrive) ballcues.deepdrive(0);
        hooks.announcedeepdriveresult(0);
        game.deepcall = 0;
    }
    game.ball.firstflight = 0;
    // The catch earns a put-out only when it makes an out: none after the
    // third, nor for a batter already out.
    int32_t made = game.batter && PutOut(game.batter);
    EndLeadStepsOnCatch();
    game.flyout = 1;
    if (made) AddBattingStat(f, nullptr, 14);
    if (game.lastholder) AddBattingStat(game.lastholder, nullptr, 4);
    SendRunnersBackAfterCatch();
    f->bits2 |= SAFECALLED;
    game.misscall = 0;
    hooks.announcecatch(deep, kind, speechof(f));
}

// The first test that matches chooses the animation: height at least HIGHCATCH, then a ground
// speed of RUNNINGCATCHSPEED on either axis, then the catcher's low catch. Each one faces the
// launch point.
void catchanimation(FIELD_PLAYER *f)
{
    const BALL_STATE &b = game.ball;
    int catcher = f->position == POS_C;
    int32_t d = GetDirection(f->anim.pos, b.launch);
    int32_t vx = b.fvel[0] >> 16, vz = b.fvel[2] >> 16;
    if (b.pos[1] >= HIGHCATCH) {
        SetAnimation(&f->anim, catcher ? ANIM_CATCHERHIGHCATCH : ANIM_HIGHCATCH, d, 0);
    } else if (std::abs(vx) >= RUNNINGCATCHSPEED || std::abs(vz) >= RUNNINGCATCHSPEED) {
        SetAnimation(&f->anim, ANIM_RUNNINGCATCH, d, 0);
    } else if (catcher) {
        SetAnimation(&f->anim, ANIM_CATCHERLOWCATCH, d, 0);
    } else {
        SetAnimation(&f->anim, ANIM_LOWCATCH, d, 0);
        SetEventCallback(&f->anim, EvFaceBase, 0);
    }
}

// Standing under a fly ball's landing point: ready, then the basket or the
// reaching catch as it comes down.
int incatch(const FIELD_PLAYER *f)
{
    int16_t id = f->anim.id;
    return id == ANIM_BASKET || id == ANIM_REACH || id == ANIM_CATCHERBASKET ||
           id == ANIM_CATCHERREACH;
}

// Acts only during the ball's first flight, for an unlocked fielder standing exactly on the
// landing x and z. Inside BASKETTICKS a steep drop gets the basket, checked as vertical speed·6/5
// above ground speed (10 and 11 give 12 > 11). A flatter ball waits until REACHTICKS for the
// reach.
void waitunderball(FIELD_PLAYER *f)
{
    const BALL_STATE &b = game.ball;
    if (!b.firstflight || (f->anim.flags & FIG_LOCKED)) return;
    if (f->anim.pos[0] != b.landing[0] || f->anim.pos[2] != b.landing[2]) return;
    int catcher = f->position == POS_C;
    if (f->moveticks == 0 && !incatch(f)) {
        // Once: started again every step, the stance would never play.
        int32_t d = GetDirection(f->anim.pos, b.launch);
        int16_t ready = catcher ? ANIM_CATCHERREADY : ANIM_READY;
        if (f->anim.id != ready || f->anim.dir != d) SetReadyStance(f, d);
    }
    if (b.ticksleft >= BASKETTICKS || incatch(f)) return;
    int64_t vy = std::llabs((long long)(b.fvel[1] >> 8));
    int64_t vxz = getlength2(b.fvel[0] >> 8, b.fvel[2] >> 8);
    if (vy * 6 / 5 > vxz) {
        // Turned to the ball first, the basket catch keeps that facing.
        SetReadyStance(f, GetDirection(f->anim.pos, b.pos));
        SetAnimation(&f->anim, catcher ? ANIM_CATCHERBASKET : ANIM_BASKET, KEEPDIR, 0);
    } else if (b.ticksleft < REACHTICKS) {
        SetReadyStance(f, GetDirection(f->anim.pos, b.pos));
        SetAnimation(&f->anim, catcher ? ANIM_CATCHERREACH : ANIM_REACH,
                     GetDirection(f->anim.pos, b.launch), 0);
    }
}

} // namespace

int CatchAttempt(FIELD_PLAYER *fielder)
{
    FIELD_PLAYER *f = fielder;
    int32_t p, q;
    CatchChances(f, &p, &q);
    CATCH_OUTCOME outcome = CatchOutcome(p, q, (int32_t)(NextRandom() & 0x7FFF));
    game.catchresult = 0;
    int errors = (gv.options & (1u << 3)) != 0;
    int caught = 1;
    // The fumble path needs all three conditions: the outcome is not held, the fielding-errors
    // option bit is set, and a runner is on base. Otherwise even a missed outcome counts as
    // caught.
    if (outcome != CATCH_HELD && errors && AnyRunnerOnBase()) {
        notemisplay(f);
        fumble(f, outcome);
        caught = 0;
    } else {
        int throw_ = f == game.throwto;
        BallCaught();
        if (throw_) {
            GiveBall(f);
            takethrowersslot(f);
            TryForceOut(f);
        }
    }
    // Cleared on both paths, so a throw is resolved by a single attempt.
    game.fld.catchpending = 0;
    game.throwto = nullptr;
    game.thrower = nullptr;
    return caught;
}

void FielderMeetsBall(FIELD_PLAYER *fielder)
{
    FIELD_PLAYER *f = fielder;
    BALL_STATE &b = game.ball;
    // The bunt charger reaches 48 and others 64. A level-0 human's reach is scaled with rounding,
    // so 64 becomes 45 and 48 becomes 34. The test is a square on x and z, not a circle.
    int32_t reach = game.buntcharger == f->position ? 48 : 64;
    if (f->slot && f->slot->level == 0)
        reach = (int32_t)(((int64_t)reach * SLOWREACH + 0x8000) >> 16);
    int32_t height = b.pos[1];
    if (f->anim.id == ANIM_JUMP) height -= JUMPREACH;
    int32_t dx = f->anim.pos[0] - b.pos[0], dz = f->anim.pos[2] - b.pos[2];
    if (std::abs(dx) >= reach || std::abs(dz) >= reach || height >= HIGHBALL) {
        waitunderball(f);
        return;
    }
    // This kind code goes to the catch announcement: 0 for the throw's receiver, -1 for a moving
    // fielder, -2 for hit kind 2 still on its first flight, and 1 otherwise.
    int32_t kind = 1;
    if (f == game.throwto)
        kind = 0;
    else if (f->moveticks != 0)
        kind = -1;
    else if (game.hitkind == 2 && b.firstflight)
        kind = -2;
    int inair = b.firstflight != 0;
    if (!CatchAttempt(f)) {
        // A miss in the air only records misscall and the fielder's slot. A miss on the ground is
        // announced at once.
        if (inair) {
            game.misscall = 1;
            game.missslot = (uint8_t)rosterslot(f);
            return;
        }
        if (ballcues.missedcatch) ballcues.missedcatch(0, speechof(f));
        hooks.announcemissedcatch(0, speechof(f));
        game.catchresult = 0;
        return;
    }
    if (inair) caughtinair(f, kind);
    game.catchchance = 0;
    f->moveticks = 0;
    GiveBall(f);
    TryForceOut(f);
    GiveFieldingSlot(f);
    b.deep = !b.foul;
    ChooseThrowBase();
    catchanimation(f);
}

// The loop stops as soon as someone holds the ball or it stops flying, so earlier positions get
// the first try and at most one fielder catches each step. Fielders still under holdticks, such as
// one who just fumbled, are skipped.
void FieldersMeetBall()
{
    if (!game.fieldteam) return;
    const BALL_STATE &b = game.ball;
    for (int i = 0; i < 9; i++) {
        if (game.holder || !b.flying) return;
        FIELD_PLAYER *f = game.fieldteam + i;
        if (f->holdticks != 0) continue;
        if (b.mode == 4 && b.pos[1] > 0) continue;
        FielderMeetsBall(f);
    }
}

// A thrown ball (mode 0) is caught in two steps. Within 11 ticks, a stopped receiver starts the
// reach and sets catchpending; later steps attempt the catch once its frame reaches 2. A pending
// throwfault instead ends the play with catchresult 1 and no attempt.
void ReceiverCatch()
{
    FIELD_PLAYER *r = game.throwto;
    const BALL_STATE &b = game.ball;
    if (game.holder || !b.flying || !r) return;
    if (b.mode == 4) {
        if (b.ticksleft < 4) CatchAttempt(r);
        return;
    }
    if (b.mode != 0) return;
    if (game.fld.catchpending) {
        if (r->anim.frame >= 2 && !CatchAttempt(r)) {
            if (ballcues.missedcatch) ballcues.missedcatch(0, speechof(r));
            hooks.announcemissedcatch(0, speechof(r));
        }
        return;
    }
    if (b.ticksleft > 11) return;
    if (game.throwfault) {
        game.throwfault = 0;
        game.catchresult = 1;
        return;
    }
    if (r->moveticks != 0 || HasRootMotionLeft(&r->anim)) return;
    int catcher = r->position == POS_C;
    int32_t d = game.thrower ? GetDirection(r->anim.pos, game.thrower->anim.pos) : KEEPDIR;
    SetAnimation(&r->anim, catcher ? ANIM_CATCHERREACH : ANIM_REACH, d, 0);
    r->anim.next = catcher ? ANIM_CATCHERREADY : ANIM_READY;
    r->anim.nextdir = KEEPDIR;
    game.fld.catchpending = 1;
}

void ClearMisplay()
{
    resetmisplay();
}

// Returns the erring slot only while some runner still in play stands past the base he held at the
// misplay. For example, a runner then on base 1 and now on base 2 makes it count.
int32_t ErringFielder()
{
    if (misplay.slot < 0) return -1;
    for (int i = 0; i < 4; i++) {
        const FIELD_PLAYER *r = game.runners[i];
        if (misplay.bases[i] == NOBASE || !r || (r->bits & PB_OUT)) continue;
        if (r->lastbase > misplay.bases[i]) return misplay.slot;
    }
    return -1;
}
