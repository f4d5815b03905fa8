// runmove.cpp - the runners' moves between the bases: advances with the
// chain of forces, retreats, resuming after a slide, going back after a
// caught fly, and leaving the field after an out or a run.
#include "runners.h"
#include "runctl.h"
#include "animeng.h"
#include "movement.h"
#include "cmn/debug.h"
#include "game/game.h"

namespace
{

constexpr int32_t ONBASE = 32;
constexpr int16_t LEADSTANCE = 22; // 22, 23, 24 at first, second, third
// The lead stance faces the next base: 5 at first, 3 at second, 1 at third.
const uint8_t leadfacing[4] = {0, 5, 3, 1};

int within(const int32_t *pos, const int32_t *point, int32_t reach)
{
    int32_t dx = pos[0] - point[0], dz = pos[2] - point[2];
    return dx >= -reach && dx <= reach && dz >= -reach && dz <= reach;
}

int sliding(const FIELD_PLAYER *r)
{
    return (r->bits & PB_SLIDES) != 0;
}

int teamof(const FIELD_PLAYER *p)
{
    return (p->bits & PB_TEAM) ? 1 : 0;
}

void evresume(ANIM_STATE *figure)
{
    figure->callback = nullptr;
    if (figure->owner) ResumeRunAfterSlide(figure->owner);
}

// A sliding runner keeps his slide; his new target is run for once it ends.
void runafterslide(FIELD_PLAYER *r, int32_t to)
{
    r->movestate = (uint8_t)to;
    SetEventCallback(&r->anim, evresume, 0);
}

void runto(FIELD_PLAYER *r, int32_t to)
{
    if (sliding(r))
        runafterslide(r, to);
    else
        BeginPlayerMove(r, r->anim.pos, game.runbases[to], to);
}

// The removal at the end of a walk off: he is no longer on the field.
void evremove(ANIM_STATE *figure)
{
    figure->callback = nullptr;
    FIELD_PLAYER *p = figure->owner;
    if (!p) return;
    p->bits &= ~PB_ONFIELD;
    DetachController(p);
}

} // namespace

void QueueLeadStance(FIELD_PLAYER *runner, int32_t base)
{
    if (base < 1 || base > 3) return;
    runner->anim.next = (int16_t)(LEADSTANCE + base - 1);
    runner->anim.nextdir = leadfacing[base];
}

void MoveRunnerToBase(FIELD_PLAYER *runner, int32_t from, int32_t to, int32_t mode)
{
    FIELD_PLAYER *r = runner;
    if (!r) return;
    // From home plate on after a run: off to his dugout.
    if (to == MOVE_LEAVING) {
        BeginPlayerMove(r, r->anim.pos, game.dugouts[teamof(r)], MOVE_LEAVING);
        return;
    }
    if (from < 0 || from > 4 || to < 0 || to > 4) return;
    if (from < to) {
        if (mode == RUNMODE_FORCED) {
            r->bits |= PB_FORCED;
            // The chain of forces ends at home: a runner who has scored is
            // in nobody's way.
            FIELD_PLAYER *ahead = to < 4 ? GetRunnerOnBase(to) : nullptr;
            if (ahead && ahead != r) MoveRunnerToBase(ahead, to, to + 1, RUNMODE_FORCED);
        }
        if (from == 0 && r == game.batter && game.pitcher) {
            uint32_t slot = game.pitcher->bits & PB_SLOT;
            r->bits2 = (r->bits2 & ~R2_PITCHER) | slot << R2_PITCHERSHIFT;
        }
        int standing = r->moveticks == 0 && !sliding(r);
        if (to != r->movestate || standing || mode == RUNMODE_FORCED) {
            r->lastbase = (uint8_t)from;
            runto(r, to);
        }
    } else {
        if (mode == RUNMODE_RETREAT) r->bits |= RB_ORDERED;
        runto(r, to);
    }
    QueueLeadStance(r, to);
}

void SendRunnerTo(FIELD_PLAYER *runner, int32_t base, int32_t mode)
{
    if (!runner) return;
    if (runner->moveticks != 0 && base >= 1 && base <= 4 && base != runner->movestate)
        TurnRunnerAround(runner);
    MoveRunnerToBase(runner, runner->lastbase, base, mode);
}

void ResumeRunAfterSlide(FIELD_PLAYER *runner)
{
    runner->bits &= ~PB_SLIDES;
    SendRunnerTo(runner, runner->movestate, RUNMODE_PLAIN);
}

void SendRunnersBackAfterCatch()
{
    if (game.count[2] >= 3) return;
    for (int i = 1; i < 4; i++) {
        FIELD_PLAYER *r = game.runners[i];
        if (!IsRunning(r) || r->lastbase < 1 || r->lastbase > 3) continue;
        const int32_t *spot = game.runbases[r->lastbase];
        if (!within(r->anim.pos, spot, ONBASE)) {
            r->bits |= RB_RETREAT | PB_FORCED;
            continue;
        }
        r->anim.pos[0] = spot[0];
        r->anim.pos[2] = spot[2];
        r->moveticks = 0;
        SetAnimation(&r->anim, LEADSTANCE + r->lastbase - 1, leadfacing[r->lastbase], 0);
    }
}

void WalkOffField(FIELD_PLAYER *runner)
{
    FIELD_PLAYER *r = runner;
    int16_t animation;
    switch (r->lastbase) {
    case 0: animation = 32; break;
    case 1: animation = r->movestate == 1 ? 35 : 33; break;
    case 2: animation = r->movestate == 2 ? 32 : 34; break;
    case 3: animation = r->movestate == 3 ? 33 : 35; break;
    case 4: animation = 35; break;
    default: printdebug("Can't happen case:  Runner on base %d.", r->lastbase); return;
    }
    r->movestate = TARGETWALKOFF;
    r->moveticks = 0;
    r->anim.flags = 0;
    SetAnimation(&r->anim, animation, KEEPDIR, 0);
    r->anim.next = NOANIM;
    SetEventCallback(&r->anim, evremove, 0);
}

void LeaveFieldAfterRun(FIELD_PLAYER *runner)
{
    FIELD_PLAYER *r = runner;
    const ANIM_STATE &a = r->anim;
    int idle = (a.flags & (FIG_LOOP | FIG_FINISHED)) != 0;
    if (idle && !(a.flags & FIG_LOCKED)) {
        if (a.id == 9 || (r->bits2 & R2_LEAVE))
            WalkOffField(r);
        else
            evremove(&r->anim);
    } else {
        SetEventCallback(&r->anim, evremove, 0);
    }
}

void RetireBatter(FIELD_PLAYER *batter)
{
    if (!batter) return;
    batter->bits |= RB_STRUCKOUT;
    if (!(batter->bits & PB_OUT)) {
        PutOut(batter);
        return;
    }
    if (batter->movestate != MOVE_LEAVING)
        BeginPlayerMove(batter, batter->anim.pos, game.dugouts[teamof(batter)], MOVE_LEAVING);
}
