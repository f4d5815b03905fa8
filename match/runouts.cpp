// runouts.cpp - outs and arrivals on the bases: putting a player out,
// tags, forces, a runner reaching a base (a hot base, a run), and the
// putouts and assists they earn.
#include "runners.h"
#include "match/hooks.h"
#include "fielding.h"
#include "animeng.h"
#include "animev.h"
#include "game/control.h"
#include "fieldpos.h"
#include "movement.h"
#include "phases.h"
#include "game/umpire.h"
#include "cmn/debug.h"
#include "cmn/fixmath.h"
#include "game/game.h"
#include "atbat.h"
#include "batting.h"
#include "rules/stats.h"

namespace
{

constexpr int32_t TAGREACH = 48; // units in x and z
constexpr int32_t SLIDETAGREACH = 180;
constexpr int32_t ONBASE = 32;
constexpr int32_t CLOSETAG = 48; // by length, for a close play
constexpr int32_t CLOSEFORCE = 64;
constexpr int32_t CROWDLIFT = 1633;
constexpr int32_t PLATECLOSE = 30; // ticks of the throw home still to fly
constexpr int16_t TAGANIM = 61;
constexpr int16_t TAGATBASE = 65;
constexpr int16_t CATCHERREADY = 5;
constexpr int16_t FIELDERREADY = 44;
constexpr int16_t THIRDOUTSIGNAL = 82; // the plate umpire's out signal
constexpr int32_t BATSTAT_ASSISTS = 4;
constexpr int32_t BATSTAT_PUTOUTS = 14;

int teamof(const FIELD_PLAYER *p)
{
    return (p->bits & PB_TEAM) ? 1 : 0;
}

int within(const int32_t *pos, const int32_t *point, int32_t reach)
{
    int32_t dx = pos[0] - point[0], dz = pos[2] - point[2];
    return dx >= -reach && dx <= reach && dz >= -reach && dz <= reach;
}

// x/z length from the runner to the spot of his target base.
int32_t totarget(const FIELD_PLAYER *r)
{
    if (r->movestate > 4) return 0x7FFFFFFF;
    const int32_t *t = game.runbases[r->movestate];
    return (int32_t)getlength2(r->anim.pos[0] - t[0], r->anim.pos[2] - t[2]);
}

int slideanim(const FIELD_PLAYER *r)
{
    return r->anim.id >= 25 && r->anim.id <= 31;
}

int32_t speechof(FIELD_PLAYER *holder)
{
    return LookupSpeechNumber(holder);
}

void thirdoutsignal()
{
    ANIM_STATE &u = game.umpires[0].anim;
    if ((u.flags & (FIG_LOOP | FIG_FINISHED)) && !(u.flags & FIG_LOCKED)) {
        SetAnimation(&u, THIRDOUTSIGNAL, 0, 0);
    } else {
        u.next = THIRDOUTSIGNAL;
        u.nextdir = 0;
    }
}

void todugout(FIELD_PLAYER *p)
{
    BeginPlayerMove(p, p->anim.pos, game.dugouts[teamof(p)], MOVE_LEAVING);
}

// The out player leaves: the struck-out batter at once (or stands where
// he is while his swing holds him), a runner still running turns off the
// base path, anyone else when his animation has ended.
void leaveafterout(FIELD_PLAYER *p)
{
    if (p->bits & RB_STRUCKOUT) {
        todugout(p);
        if (p->anim.flags & FIG_LOCKED) p->moveticks = 0;
        return;
    }
    if (p->moveticks != 0 && p->movestate >= 1 && p->movestate <= 4) {
        WalkOffField(p);
        return;
    }
    int idle = (p->anim.flags & (FIG_LOOP | FIG_FINISHED)) != 0;
    if (idle && !(p->anim.flags & FIG_LOCKED))
        todugout(p);
    else
        SetEventCallback(&p->anim, EvWalkToDugout, 0);
}

void handcontroller(FIELD_PLAYER *p)
{
    CONTROLLER_SLOT *s = p->slot;
    if (!s) return;
    DetachController(p);
    FIELD_PLAYER *b = game.batter;
    if (b && b != p && !b->slot) AttachController(b, s);
}

// The hot base: the holder stands on the base the runner arrives at.
int hotbase(FIELD_PLAYER *r)
{
    FIELD_PLAYER *h = game.holder;
    // Only a live play makes a base hot: between pitches a runner walking
    // back from his lead is not out for reaching his bag as the pitcher
    // carries the ball past it to the mound (an out no play would score).
    if (!h || (r->bits & PB_OUT) || game.foulseen || !game.playlive) return 0;
    int32_t base = GetHolderBase();
    if (base == HOLDERNONE || base != r->movestate) return 0;
    if (!(r->bits & PB_SLIDES)) return 1;
    return h->anim.id == TAGATBASE && h->anim.frame >= 3;
}

void outathotbase(FIELD_PLAYER *r)
{
    FIELD_PLAYER *h = game.holder;
    printdebug("Player arrived at a HOTBASE!");
    int32_t base = r->movestate;
    UmpireSignal(r, base, 0);
    // Only an out made earns a put-out: none after the third.
    int32_t made = PutOut(r);
    int32_t close = 0;
    if (r->bits & PB_FORCED) close = totarget(r) < CLOSEFORCE ? 2 : 1;
    hooks.announceplayatbase(1, base, speechof(h), close);
    if (made) CreditPutoutAssist(h);
}

// A close play at the plate: the throw home is about to arrive.
int closeathome()
{
    return game.phaseid == PH_GOTBALL && game.ball.delaycount == 0 && game.throwto &&
           game.throwto->position == POS_C && game.ball.ticksleft <= PLATECLOSE;
}

// Back on the base he left: forced again when every slot up to his own is
// filled by a runner not out and his slot is at least his base.
void backonbase(FIELD_PLAYER *r)
{
    // Back on the bag, his lead is gone.
    r->bits &= ~(RB_RETREAT | PB_FORCED | RB_LEAD);
    if (!game.hitkind) return;
    int slot = -1;
    for (int i = 0; i < 4; i++)
        if (game.runners[i] == r) slot = i;
    if (slot < 0 || slot < r->lastbase) return;
    for (int i = 0; i <= slot; i++) {
        FIELD_PLAYER *o = game.runners[i];
        if (!o || (o->bits & PB_OUT)) return;
    }
    r->bits |= PB_FORCED;
}

void newbase(FIELD_PLAYER *r)
{
    int32_t to = r->movestate;
    r->touchedbase = (uint8_t)to;
    r->lastbase = (uint8_t)to;
    r->bits &= ~RB_LEAD;
    if (to >= 1 && to <= 4 && r != game.runners[0]) game.run.runneradvanced = 1;
    if (to == 4) {
        LeaveFieldAfterRun(r);
        if (!teamof(r)) hooks.crowdcue("SCORE2");
        if (closeathome()) {
            r->bits2 |= R2_SAFECALL;
            UmpireSignal(r, 4, 1);
        }
    }
    if (!(r->bits & RB_RETREAT)) r->bits &= ~PB_FORCED;
}

} // namespace

void CreditPutout(FIELD_PLAYER *fielder)
{
    if (fielder) AddBattingStat(fielder, nullptr, BATSTAT_PUTOUTS);
}

void CreditPutoutAssist(FIELD_PLAYER *holder)
{
    CreditPutout(holder);
    FIELD_PLAYER *thrower = GetLastThrower();
    if (thrower) AddBattingStat(thrower, nullptr, BATSTAT_ASSISTS);
}

int32_t PutOut(FIELD_PLAYER *player)
{
    FIELD_PLAYER *p = player;
    if (!p || (p->bits & PB_OUT)) return 0;
    // A runner who has crossed home has scored; no later play takes the
    // run back by putting him out.
    if (p->lastbase == 4 && (p->bits & RB_SCORED)) return 0;
    // The third out ends the half: a tag or force made in the same moment
    // is not a fourth out.
    if (game.count[2] >= 3) return 0;
    if (!(p->bits & PB_OUTCALL)) PlayOutSound(p);
    p->bits |= PB_OUT;
    if (p == game.batter && game.struckout) p->bits |= RB_STRUCKOUT;
    if (p == game.runners[0] && p->lastbase == 0 && !(p->bits & RB_STRUCKOUT))
        p->bits |= RB_OUTFIRST;
    leaveafterout(p);
    ClearForcesBehind(p);
    handcontroller(p);
    if (game.count[2] < 255) game.count[2]++;
    if (game.playouts < 255) game.playouts++;
    if (game.count[2] == 3 && !IsGameOver()) thirdoutsignal();
    return 1;
}

void TryTagRunners(FIELD_PLAYER *holder)
{
    FIELD_PLAYER *h = holder;
    if (!h || h != game.holder || game.ball.delaycount != 0 || game.foulseen) return;
    for (int i = 0; i < 4; i++) {
        FIELD_PLAYER *r = game.runners[i];
        if (!IsRunning(r) || r->lastbase >= 4) continue;
        if (i == 0 && (r->movestate < 1 || r->movestate > 4)) continue; // the batter once he runs
        int32_t dx = r->anim.pos[0] - h->anim.pos[0], dz = r->anim.pos[2] - h->anim.pos[2];
        if (dx < 0) dx = -dx;
        if (dz < 0) dz = -dz;
        int safe = IsSafeOnBase(r), slide = slideanim(r);
        int close = dx < TAGREACH && dz < TAGREACH;
        if (close && !safe && !slide) {
            UmpireSignal(r, r->movestate <= 4 ? r->movestate : r->lastbase, 0);
            int forcedclose = (r->bits & PB_FORCED) && totarget(r) < CLOSETAG;
            int32_t made = PutOut(r);
            // The tag played out, he is back in his stance: left in the tag,
            // the fielding would take him for busy for the rest of the play.
            if (h->anim.id != TAGANIM) {
                SetAnimation(&h->anim, TAGANIM, GetDirection(h->anim.pos, r->anim.pos), 0);
                SetEventCallback(&h->anim, EvFielderIdle, 0);
            }
            hooks.announceplayatbase(1, 0, speechof(h), forcedclose ? 2 : 0);
            if (made) CreditPutoutAssist(h);
            hooks.excitecrowd(CROWDLIFT, 0);
        } else if (close && safe && !slide) {
            if (r->bits2 & R2_SAFECALL) continue;
            r->bits2 |= R2_SAFECALL;
            hooks.announceplayatbase(0, r->lastbase, speechof(h), 0);
            UmpireSignal(r, r->lastbase, 1);
        } else if (slide && !(r->bits & PB_FORCED) && dx < SLIDETAGREACH && dz < SLIDETAGREACH &&
                   h->anim.id != TAGATBASE && r->movestate >= 1 && r->movestate <= 4 &&
                   within(h->anim.pos, game.bags[r->movestate], ONBASE)) {
            int32_t dir = 0;
            int coming = r->movestate > r->lastbase;
            if (r->movestate == 2) dir = coming ? 3 : 5;
            if (r->movestate == 3) dir = coming ? 1 : 3;
            h->anim.flags = 0;
            SetAnimation(&h->anim, TAGATBASE, dir, 0);
            h->moveticks = 0;
            h->anim.next = h->position == POS_C ? CATCHERREADY : FIELDERREADY;
            h->anim.nextdir = (uint8_t)dir;
        }
    }
}

void TryForceOut(FIELD_PLAYER *holder)
{
    if (!holder || game.foulseen) return;
    int32_t b = GetFielderBase(holder);
    if (b == HOLDERNONE) return;
    FIELD_PLAYER *r = GetForcedRunnerFor(b);
    if (!r || (r->bits & PB_OUT)) return;
    printdebug("Runner forced out at %d", r->movestate);
    UmpireSignal(r, b, 0);
    int32_t close = totarget(r) < CLOSEFORCE ? 2 : 1;
    int32_t made = PutOut(r);
    hooks.announceplayatbase(1, b, speechof(holder), close);
    if (made) CreditPutoutAssist(holder);
}

void RunnerArrived(FIELD_PLAYER *runner)
{
    FIELD_PLAYER *r = runner;
    if (!r || r->movestate == TARGETNONE) return;
    game.run.quietticks = 0;
    if (hotbase(r)) outathotbase(r);
    r->bits2 &= ~R2_SAFECALL;
    if (r->bits & PB_OUT) {
        if (r->movestate <= 4) r->lastbase = r->movestate;
        if (r->lastbase == 4) LeaveFieldAfterRun(r);
        return;
    }
    if (r->movestate > 4) return;
    // A runner who has scored is seen arriving at home again only through
    // a second arrival event: his run stands once.
    if (r->lastbase == 4) return;
    // The mark follows his latest arrival: reaching second in time and home
    // after the third out is no run.
    if (game.count[2] < 3)
        r->bits |= RB_SCORED;
    else
        r->bits &= ~RB_SCORED;
    if (r->movestate == r->lastbase)
        backonbase(r);
    else
        newbase(r);
}
