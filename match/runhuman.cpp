// runhuman.cpp - runners run by people: a runner's own controller during
// the pitch and the play, the batting side's commands to its computer
// runners before the pitch, retreats base by base, and the runner who
// passes the one ahead of him.
#include "runctl.h"
#include "runners.h"
#include "game/control.h"
#include "fieldpos.h"
#include "field/input.h"
#include "movement.h"
#include "game/umpire.h"
#include "pc/machine.h"
#include "game/game.h"

namespace
{

constexpr int32_t ONBASE = 32;
constexpr int32_t COMMITHOLD = 20; // ticks of button 1 that commit a steal
constexpr int32_t PASSMARGIN = 32;

// The batting side's command holds: by selection (first, second, third,
// all) the ticks button 1 has been held, and button 3's.
int32_t leadholds[4];
int32_t backhold;
int backconsumed; // a button 3 press was used; wait for its release

void resetrunhuman()
{
    for (int32_t &t : leadholds)
        t = 0;
    backhold = 0;
    backconsumed = 0;
}
PC_RESET runhumanreset(resetrunhuman);

constexpr uint8_t DIRS = INPUT_UP | INPUT_DOWN | INPUT_LEFT | INPUT_RIGHT;

// Toward the next base and back to his own, as the stick is seen from
// home plate: by the base he left.
const uint8_t forwardbits[4] = {0, INPUT_UP | INPUT_LEFT, INPUT_DOWN | INPUT_LEFT,
                                INPUT_DOWN | INPUT_RIGHT};
const uint8_t backbits[4] = {0, INPUT_DOWN | INPUT_RIGHT, INPUT_UP | INPUT_RIGHT,
                             INPUT_UP | INPUT_LEFT};

int within(const int32_t *pos, const int32_t *point, int32_t reach)
{
    int32_t dx = pos[0] - point[0], dz = pos[2] - point[2];
    return dx >= -reach && dx <= reach && dz >= -reach && dz <= reach;
}

void burst(FIELD_PLAYER *r)
{
    r->burstticks = BURSTTICKS;
}

int headingforward(const FIELD_PLAYER *r)
{
    return r->movestate > r->lastbase && r->movestate <= 4;
}

void liverunner(FIELD_PLAYER *r, const CONTROLLER_SLOT *s)
{
    int32_t b = r->lastbase;
    if (b == 0) {
        if (s->pressed & INPUT_BUTTON1) burst(r);
        return;
    }
    if (b > 3) return;
    if (s->pressed & INPUT_BUTTON1) {
        burst(r);
        if (headingforward(r))
            SlideHeadFirst(r);
        else
            DiveBackToBase(r);
    }
    if (s->pressed & INPUT_BUTTON3) {
        if (LeadSteps(r) != 0) {
            SendRunnerTo(r, b, RUNMODE_PLAIN);
            DiveBackToBase(r);
        } else if (headingforward(r)) {
            SlideFeetFirst(r);
        } else {
            DiveBackToBase(r);
        }
    }
    if (s->held & forwardbits[b]) {
        SendRunnerTo(r, b + 1, RUNMODE_PLAIN);
        if (IsPitchInFlight()) r->bits |= RB_COMMITTED;
    } else if (s->held & backbits[b]) {
        SendRunnerTo(r, b, RUNMODE_PLAIN);
        r->bits &= ~RB_COMMITTED;
    }
}

void leadrunner(FIELD_PLAYER *r, const CONTROLLER_SLOT *s)
{
    int32_t b = r->lastbase;
    if (b < 1 || b > 3) return;
    if (LeadSteps(r) == 0) {
        if (s->held & forwardbits[b])
            TakeLead(r);
        else if (s->pressed & INPUT_BUTTON3)
            DiveBackToBase(r);
        return;
    }
    if (s->pressed & INPUT_BUTTON3) {
        MoveRunnerToBase(r, b, b, RUNMODE_RETREAT);
        DiveBackToBase(r);
    } else if (s->held & forwardbits[b]) {
        ExtendLead(r);
    } else if (s->held & backbits[b]) {
        if (LeadSteps(r) < 2)
            MoveRunnerToBase(r, b, b, RUNMODE_RETREAT);
        else
            ShortenLead(r);
    }
}

// The computer runner on base 1..3 the batting side may command: not his
// own controller's, not in a special animation.
FIELD_PLAYER *commandable(int32_t base)
{
    FIELD_PLAYER *r = game.runners[base];
    if (!IsRunning(r) || r->slot || InSpecialAnim(r) || r->lastbase != base) return nullptr;
    return r;
}

// Selections: 0 first (right), 1 second (up), 2 third (left), 3 all (down).
int selection(uint8_t held)
{
    if (held & INPUT_RIGHT) return 0;
    if (held & INPUT_UP) return 1;
    if (held & INPUT_LEFT) return 2;
    if (held & INPUT_DOWN) return 3;
    return -1;
}

template <typename F> void eachselected(int sel, F f)
{
    for (int base = 1; base <= 3; base++) {
        if (sel != 3 && sel != base - 1) continue;
        FIELD_PLAYER *r = commandable(base);
        if (r) f(r);
    }
}

} // namespace

void ControlHumanRunner(FIELD_PLAYER *runner)
{
    const CONTROLLER_SLOT *s = runner->slot;
    if (!s) return;
    if (IsBallLive())
        liverunner(runner, s);
    else
        leadrunner(runner, s);
}

void ControlRetreat(FIELD_PLAYER *runner, int32_t slot)
{
    FIELD_PLAYER *r = runner;
    if (!(r->bits & RB_RETREAT) || (r->bits & PB_OUT)) return;
    int headingoff = r->movestate == TARGETWALKOFF || r->movestate == MOVE_LEAVING;
    if (!(r->bits & PB_ONFIELD) || headingoff) {
        r->bits |= PB_ONFIELD;
        r->lastbase = 0;
        r->movestate = 0;
        r->moveticks = 0;
        MoveRunnerToBase(r, 0, 0, RUNMODE_PLAIN);
        return;
    }
    if (r->lastbase <= slot || r->lastbase > 4) return;
    if (r->movestate == r->lastbase && within(r->anim.pos, game.runbases[r->lastbase], ONBASE))
        r->lastbase--;
    if (r->moveticks == 0 || r->movestate != r->lastbase)
        SendRunnerTo(r, r->lastbase, RUNMODE_PLAIN);
}

void CheckPassedRunners()
{
    for (int i = 0; i < 4; i++) {
        FIELD_PLAYER *r = game.runners[i];
        if (!IsRunning(r) || r->lastbase < 1 || r->lastbase > 3) continue;
        FIELD_PLAYER *ahead = nullptr;
        for (int j = i + 1; j < 4 && !ahead; j++)
            if (IsRunning(game.runners[j])) ahead = game.runners[j];
        if (!ahead) continue;
        if (GetBasePathProgress(r) <= GetBasePathProgress(ahead) + PASSMARGIN) continue;
        FIELD_PLAYER *credited = NearestFielderTo(r->anim.pos);
        UmpireSignal(r, r->movestate <= 4 ? r->movestate : r->lastbase, 0);
        if (PutOut(r)) CreditPutout(credited);
    }
}

void HandleRunnerCommands()
{
    const CONTROLLER_SLOT *s = game.batter ? game.batter->slot : nullptr;
    uint8_t held = s ? (uint8_t)s->held : 0;
    uint8_t pressed = s ? (uint8_t)s->pressed : 0;
    int sel = selection(held);
    int b1 = (held & INPUT_BUTTON1) != 0, b3 = (held & INPUT_BUTTON3) != 0;

    if (b3 && !(held & DIRS)) {
        if (backhold == 0) {
            for (int base = 1; base <= 3; base++) {
                FIELD_PLAYER *r = commandable(base);
                if (r) MoveRunnerToBase(r, base, base, RUNMODE_RETREAT);
            }
        }
        backhold += game.step;
    } else {
        backhold = 0;
    }

    for (int k = 0; k < 4; k++) {
        if (!b1 || sel != k) {
            leadholds[k] = 0;
            continue;
        }
        if (leadholds[k] == 0) {
            eachselected(k, [](FIELD_PLAYER *r) {
                if (LeadSteps(r) == 0)
                    TakeLead(r);
                else
                    ExtendLead(r);
            });
        }
        leadholds[k] += game.step;
        if (leadholds[k] >= COMMITHOLD)
            eachselected(k, [](FIELD_PLAYER *r) { r->bits |= RB_COMMITTED; });
    }

    if (!b3) backconsumed = 0;
    if (b3 && sel >= 0 && !b1 && (pressed & INPUT_BUTTON3) && !backconsumed) {
        eachselected(sel, [](FIELD_PLAYER *r) {
            if (LeadSteps(r) > 1)
                ShortenLead(r);
            else
                MoveRunnerToBase(r, r->lastbase, r->lastbase, RUNMODE_RETREAT);
        });
        backconsumed = 1;
    }

    ClearStealCommitments();
}

void ClearStealCommitments()
{
    const CONTROLLER_SLOT *s = game.batter ? game.batter->slot : nullptr;
    // Only the batter's controller holds its steals with button 1: a
    // computer batter's runners keep the steal their manager ordered (each
    // pitch starts with none).
    if (!s || (s->held & INPUT_BUTTON1)) return;
    for (int base = 1; base <= 3; base++) {
        FIELD_PLAYER *r = game.runners[base];
        if (r) r->bits &= ~RB_COMMITTED;
    }
}

void CommitRunner(FIELD_PLAYER *runner)
{
    if (runner) runner->bits |= RB_COMMITTED;
}
