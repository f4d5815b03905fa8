// cpurun.cpp - the computer's base runners: every third call a planning
// of the times (the fielding side's to each base, each runner's ahead and
// back) and of the bases claimed; then a decision for each computer
// runner, the spacing between runners, and the commands that carry the
// decisions out. The human runners go through runhuman.cpp.
#include "cpurun.h"
#include "runctl.h"
#include "runners.h"
#include "fielding.h"
#include "game/control.h"
#include "movement.h"
#include "pc/machine.h"
#include "cmn/fixmath.h"
#include "game/game.h"
#include "game/ratings.h"
#include "game/random.h"

// clang-format off
const RUN_TUNING runtuning[3] = {
    //  P   C   N  TU  TA  TL  TR   H FAR  AD  LA  LL  LB  LR  SH  DB  SF   L1   L2   L3  SC   ST
    {  45,  2,  5,  5, 20, 15, 10,  5, 40,  2, 40, 20, 12, 20, 20, 20, 40, -20, -32, -45, 20, -30}, // aggressive
    {  50,  8, 10, 15, 45, 30, 20,  9, 40,  8, 55, 35, 20, 20, 15, 15, 30, -10, -22, -35, 55, -50}, // normal
    {  60, 15, 15, 20, 60, 50, 35, 12, 40, 15, 65, 40, 25, 20, 10, 15, 20,   5,  -7, -20, 80, -70}, // conservative
};
// clang-format on

int32_t runnerhesitation;
RUN_PLAN runplan;

namespace
{

constexpr int32_t ONBASE = 32;
constexpr int32_t NOROOM = 16000; // units of room with nobody ahead
// ControlRunners raises this shared count once per computer runner evaluated in a live planning;
// at 181, looseballdecision sends a runner back before he could lean or turn.
constexpr int32_t HESITATIONLIMIT = 181;
// Chances out of 32768 for one random15() draw: 800 is about 2.4%. The second draw of each pair is
// made only when the first fails.
constexpr int32_t LEADCHANCE = 800, LEADSHORTEN = 150, LEADBACK = 600, LEADEXTEND = 150;

// Zeroing the plan also zeroes its clock, so the next ControlRunners call plans.
void resetcpurun()
{
    runnerhesitation = 0;
    runplan = RUN_PLAN{};
}
PC_RESET cpurunreset(resetcpurun);

// Gives 0..32767. Each call takes one shared draw, so a draw added or skipped shifts every later
// number.
int32_t random15()
{
    return (int32_t)(NextRandom() & 0x7FFF);
}

int within(const int32_t *pos, const int32_t *point, int32_t reach)
{
    int32_t dx = pos[0] - point[0], dz = pos[2] - point[2];
    return dx >= -reach && dx <= reach && dz >= -reach && dz <= reach;
}

int headingoff(const FIELD_PLAYER *r)
{
    return r->movestate == TARGETWALKOFF || r->movestate == MOVE_LEAVING;
}

int onbases(const FIELD_PLAYER *r)
{
    return r && (r->bits & PB_ONFIELD) && !headingoff(r);
}

int eligible(const FIELD_PLAYER *r)
{
    return onbases(r) && !(r->bits & PB_OUT) && r->lastbase <= 3;
}

int movingforward(const FIELD_PLAYER *r)
{
    return r->moveticks != 0 && r->movestate == r->lastbase + 1;
}

int32_t reaction(const FIELD_PLAYER *p)
{
    return (int32_t)RatingReaction(p->attr);
}

int32_t pathlength(int32_t k)
{
    const int32_t *a = game.runbases[k], *b = game.runbases[k + 1];
    return (int32_t)getlength2(b[0] - a[0], b[2] - a[2]);
}

int claimedbyother(int32_t base, const FIELD_PLAYER *r)
{
    FIELD_PLAYER *c = game.run.baseclaims[base];
    return c && c != r;
}

void planrunner(int i, FIELD_PLAYER *r)
{
    const RUN_TUNING &t = RunTuning();
    int32_t k = r->lastbase;
    int live = IsBallLive();
    int32_t a = TicksToBase(r, k + 1), b = TicksToBase(r, k);
    // Turning around costs t.p. With the normal style (p 50), a runner 60 ticks from the next base
    // but heading back is planned at 110.
    if (live && r->moveticks != 0 && !movingforward(r)) a += t.p;
    if (live && movingforward(r)) b += t.p;
    runplan.a[i] = a;
    runplan.b[i] = b;
    runplan.g[i] = TicksForDistance(r, pathlength(k));
    int32_t room = NOROOM;
    // Room is the path distance to the first on-bases runner in a higher slot, in ticks at r's
    // speed.
    for (int j = i + 1; j < 4; j++) {
        FIELD_PLAYER *o = game.runners[j];
        if (!onbases(o)) continue;
        room = GetBasePathProgress(o) - GetBasePathProgress(r);
        break;
    }
    runplan.room[i] = TicksForDistance(r, room);
}

// ---- the decisions ----

int32_t tagupdecision(int i, FIELD_PLAYER *r)
{
    const RUN_TUNING &t = RunTuning();
    int32_t k = r->lastbase;
    // With the normal style (tu 15) the margin is 15 from first, 10 from second and 5 from third.
    int32_t m = t.tu - (k == 2 ? 5 : k == 3 ? 10 : 0);
    // dB is how many ticks the runner beats the throw back to his base by; dG sets the throw there
    // against running the full path.
    int32_t dB = runplan.f0[k] - runplan.b[i], dG = runplan.f0[k] - runplan.g[i];
    runnerhesitation = 0;
    if (i == 0 && claimedbyother(k, r)) return RUNDEC_RETURN;
    if (m >= dG || claimedbyother(k + 1, r) || i == 0) {
        int32_t p = movingforward(r) ? 0 : t.p;
        int32_t a = runplan.a[i];
        // Normal style, not moving forward: advance needs dB over 95 and a over 40; lean needs
        // over 39; turn needs over 21; exactly 21 leans back; lower returns. A short a falls
        // through to the turn test.
        if (t.ta + p < dB && a > t.far) return RUNDEC_ADVANCE;
        if (t.tl + t.h < dB && a > t.far) return RUNDEC_LEAN;
        if (t.tl - t.h < dB) return RUNDEC_TURN;
        if (dB <= t.tr) return RUNDEC_RETURN;
        return RUNDEC_LEANBACK;
    }
    return RUNDEC_RETURN;
}

int32_t looseballdecision(int i, FIELD_PLAYER *r)
{
    const RUN_TUNING &t = RunTuning();
    int32_t k = r->lastbase;
    int32_t a = runplan.a[i], b = runplan.b[i];
    // dA and dN are his margins over the reached throw (f1): back to his base, and on to the next.
    int32_t dA = runplan.f1[k] - b, dN = runplan.f1[k + 1] - a;
    int committed = (r->bits & RB_COMMITTED) != 0;
    int32_t steal = (int32_t)((r->bits & RB_STEAL) >> RB_STEALSHIFT);
    int32_t m = t.ad - (k == 2 ? 4 : k == 3 ? 8 : 0);
    // Normal style (ad 8) from first with dN 15: m is 4, so he advances unless another runner
    // claimed second.
    if (k == 1) m -= dN < 10 ? 10 : dN < 20 ? 4 : 0;
    int nextfree = !claimedbyother(k + 1, r);
    uint8_t bounce = game.ball.state;

    // A committed runner advances on every planning; one starting during a pitch is marked stolen
    // (2) and committed.
    if ((m < dN && nextfree) || committed) {
        runnerhesitation = 0;
        if (IsPitchInFlight())
            r->bits = (r->bits & ~RB_STEAL) | (2u << RB_STEALSHIFT) | RB_COMMITTED;
        return RUNDEC_ADVANCE;
    }
    if (runplan.noadvance == 1 && dA > -t.lr && bounce != 1 && bounce != 2 && bounce != 4)
        return RUNDEC_RETURN;
    // Normal style, not moving forward: advance above 105, return at the hesitation limit, lean
    // above 35, turn above 26, lean back above 20, return above -20.
    if (!IsPitchInFlight() || steal != 0 || committed) {
        int32_t p = movingforward(r) ? 0 : t.p;
        if (t.la + p < dA) {
            runnerhesitation = 0;
            return RUNDEC_ADVANCE;
        }
        if (runnerhesitation >= HESITATIONLIMIT) return RUNDEC_RETURN;
        if (t.ll < dA) {
            runnerhesitation = 0;
            return RUNDEC_LEAN;
        }
        if (t.ll - t.h < dA) return RUNDEC_TURN;
        if (t.lb < dA) return RUNDEC_LEANBACK;
        if (dA > -t.lr) return RUNDEC_RETURN;
        runnerhesitation = 0;
        // Unable to get back by lr, he goes on if the next base is near, or if the way back is
        // long and the throw ahead is at least 10 ticks slower.
        if (a < 41) return RUNDEC_ADVANCE;
        return b >= 40 && runplan.f1[k + 1] - 10 >= runplan.f1[k] ? RUNDEC_ADVANCE : RUNDEC_RETURN;
    }
    // The pitch is in flight and the steal is weighed, once a pitch.
    r->bits = (r->bits & ~RB_STEAL) | (1u << RB_STEALSHIFT);
    // He is marked weighed (1) first, so the steal is weighed once a pitch. A success commits him,
    // and no command goes out this planning.
    if (nextfree && WeighSteal(dN))
        r->bits = (r->bits & ~RB_STEAL) | (2u << RB_STEALSHIFT) | RB_COMMITTED;
    runnerhesitation = 0;
    return RUNDEC_NONE;
}

int32_t livedecision(int i, FIELD_PLAYER *r)
{
    int tagup = IsTagUpMode();
    if ((r->bits & PB_FORCED) && !tagup) return RUNDEC_FORCED;
    for (int j = 0; j < 4; j++) {
        FIELD_PLAYER *o = game.runners[j];
        if (o == r || !IsRunning(o) || (tagup && j == 0)) continue;
        // Another running runner from the same base, still within ONBASE of it, pushes this one
        // on; slot 0 is ignored in tag-up mode.
        if (o->lastbase == r->lastbase && within(o->anim.pos, game.runbases[r->lastbase], ONBASE))
            return RUNDEC_FORCED;
    }
    int32_t d = tagup ? tagupdecision(i, r) : looseballdecision(i, r);
    // Under 40 ticks of room ahead turns an advance or a lean into a turn.
    if ((d == RUNDEC_ADVANCE || d == RUNDEC_LEAN) && runplan.room[i] < 40) d = RUNDEC_TURN;
    return d;
}

void leads(int i, FIELD_PLAYER *r, int planning)
{
    const RUN_TUNING &t = RunTuning();
    runnerhesitation = 0;
    // Taking the lead happens on any dead-ball call. The adjustments below happen only on planning
    // calls, and only when IsSideControlled is false for the batting side.
    if (LeadSteps(r) == 0) {
        TakeLead(r);
        return;
    }
    if (IsSideControlled(game.batside) || !planning) return;
    int32_t k = r->lastbase;
    // Normal style (l1 -10, l2 -22): f1 60, reaction 10 and b 40 give d -15, which falls in the
    // middle band.
    int32_t d = runplan.f1[k] + 2 * reaction(r) - runplan.b[i] - 55;
    if (d > t.l1) {
        ExtendLead(r);
    } else if (d > t.l2) {
        if (random15() < LEADCHANCE)
            ExtendLead(r);
        else if (random15() < LEADSHORTEN)
            ShortenLead(r);
    } else if (d > t.l3) {
        if (random15() < LEADBACK)
            ShortenLead(r);
        else if (random15() < LEADEXTEND)
            ExtendLead(r);
    } else {
        ShortenLead(r);
    }
}

// Keeps the computer's runners from running up one another's backs.
void spacing()
{
    int tagup = IsTagUpMode();
    for (int i = 0; i < 4; i++) {
        FIELD_PLAYER *r = game.runners[i];
        if (!eligible(r) || r->slot || (r->bits & (RB_RETREAT | PB_FORCED)) || r->holdticks != 0)
            continue;
        if (runplan.decision[i] == RUNDEC_FORCED) continue;
        // e is the room of the nearest runner on and not out in a lower slot; it stays 5000 if
        // there is none, or if he is slot 0 in tag-up mode.
        int32_t e = 5000;
        for (int j = i - 1; j >= 0; j--) {
            FIELD_PLAYER *o = game.runners[j];
            if (!onbases(o) || (o->bits & PB_OUT)) continue;
            if (!(j == 0 && tagup)) e = runplan.room[j];
            break;
        }
        // d is this runner's own room, or 4000 with nobody on in a higher slot.
        int32_t d = 4000;
        for (int j = i + 1; j < 4; j++)
            if (onbases(game.runners[j])) {
                d = runplan.room[i];
                break;
            }
        int back = r->moveticks != 0 && r->movestate == r->lastbase;
        uint8_t &dec = runplan.decision[i];
        // The first match wins: under 50 behind while going back, or under 50 ahead while going
        // forward, turns him; under 40 behind pushes him on; under 40 ahead sends him back unless
        // he stands on his base.
        if (back && e < 50)
            dec = RUNDEC_TURN;
        else if (movingforward(r) && d < 50)
            dec = RUNDEC_TURN;
        else if (e < 40)
            dec = RUNDEC_ADVANCE;
        else if (d < 40 && !within(r->anim.pos, game.runbases[r->lastbase], ONBASE))
            dec = RUNDEC_RETURN;
    }
}

void carryout(int i, FIELD_PLAYER *r)
{
    const RUN_TUNING &t = RunTuning();
    int32_t k = r->lastbase;
    int forced = (r->bits & PB_FORCED) != 0;
    switch (runplan.decision[i]) {
    case RUNDEC_TURN: TurnRunnerAround(r); break;
    case RUNDEC_FORCED:
        // Forced back to the base he left after a caught fly, he must
        // reach that base, not the next.
        if (r->bits & RB_RETREAT) {
            SendRunnerTo(r, k, RUNMODE_PLAIN);
            break;
        }
        [[fallthrough]];
    case RUNDEC_ADVANCE:
        SendRunnerTo(r, k + 1, RUNMODE_PLAIN);
        if (forced) break;
        // Normal style (sh 15, sf 30) with f1 100: he slides head first once a passes 85, or feet
        // first once it passes 70, each unless already set.
        if (!(r->bits & RB_HEADFIRST) && runplan.f1[k + 1] - t.sh < runplan.a[i])
            SlideHeadFirst(r);
        else if (!(r->bits & RB_FEETFIRST) && runplan.f1[k + 1] - t.sf < runplan.a[i])
            SlideFeetFirst(r);
        break;
    case RUNDEC_RETURN:
        SendRunnerTo(r, k, RUNMODE_PLAIN);
        // He dives back once the throw back beats him by under db ticks, or not at all.
        if (!forced && !(r->bits & RB_HEADFIRST) && runplan.f1[k] - t.db < runplan.b[i])
            DiveBackToBase(r);
        break;
    case RUNDEC_LEAN:
        if (!within(r->anim.pos, game.runbases[k], ONBASE)) StepTowardNextBase(r);
        break;
    case RUNDEC_LEANBACK:
        if (!within(r->anim.pos, game.runbases[k], ONBASE)) StepTowardBase(r);
        break;
    default: break;
    }
}

} // namespace

const RUN_TUNING &RunTuning()
{
    return runtuning[game.run.runstyle < 3 ? game.run.runstyle : 1];
}

int IsTagUpMode()
{
    return GetDeepFlyFlag() && game.count[2] < 2;
}

int WeighSteal(int32_t spare)
{
    const RUN_TUNING &t = RunTuning();
    int64_t u = (int64_t)spare - t.st;
    if (u < 0) return 0;
    // q is 1.0 (65536) with no time to spare, and q x q overflows 32 bits
    // there already: the square is taken in 64.
    int64_t q = u * 65536 / -t.st;
    // Normal style (st -50, sc 55): spare 0 gives a threshold of 18022, about 55%; spare -25 gives
    // q 32768 and a threshold of 4505, about 14%; from 18 ticks to spare the steal always goes.
    int64_t threshold = ((q * q + 32768) >> 16) * t.sc / 200;
    return random15() < threshold;
}

int32_t PlanBaseRunning()
{
    const RUN_TUNING &t = RunTuning();
    for (int b = 0; b <= 4; b++) {
        runplan.f0[b] = FieldingTimeToBase(b, 0);
        runplan.f1[b] = FieldingTimeToBase(b, 1);
    }
    for (int i = 0; i < 4; i++) {
        FIELD_PLAYER *r = game.runners[i];
        runplan.eligible[i] = (uint8_t)eligible(r);
        if (runplan.eligible[i]) planrunner(i, r);
    }

    // Claims are rebuilt each planning: forced runners first, then the rest from slot 3 down, so
    // higher slots pick first.
    for (FIELD_PLAYER *&c : game.run.baseclaims)
        c = nullptr;
    int tagup = IsTagUpMode();
    for (int i = 0; i < 4; i++) {
        FIELD_PLAYER *r = game.runners[i];
        if (!runplan.eligible[i] || !(r->bits & PB_FORCED)) continue;
        int32_t k = r->lastbase;
        // In tag-up mode a forced runner off base 0 claims the base he left.
        game.run.baseclaims[tagup && k > 0 ? k : k + 1] = r;
    }
    for (int i = 3; i >= 0; i--) {
        FIELD_PLAYER *r = game.runners[i];
        if (!runplan.eligible[i] || (r->bits & PB_FORCED)) continue;
        int32_t k = r->lastbase;
        // He takes the next base if he beats the clean throw there plus t.c and it is free;
        // otherwise his own base if free; otherwise no claim.
        if (runplan.a[i] < runplan.f0[k + 1] + t.c && !game.run.baseclaims[k + 1])
            game.run.baseclaims[k + 1] = r;
        else if (!game.run.baseclaims[k])
            game.run.baseclaims[k] = r;
    }

    for (int i = 0; i < 4; i++) {
        if (!runplan.eligible[i]) continue;
        int32_t k = game.runners[i]->lastbase;
        // Normal style (n 10): any eligible runner beating the reached throw ahead by over 10
        // ticks makes noadvance 0.
        if (runplan.f1[k + 1] - runplan.a[i] > t.n) return runplan.noadvance = 0;
    }
    return runplan.noadvance = 1;
}

void ControlRunners()
{
    // The clock is read before it steps, so calls 0, 3, 6 and so on plan, and only those make and
    // carry out live decisions.
    int planning = runplan.clock == 0;
    runplan.clock = (runplan.clock + 1) % 3;
    if (planning) PlanBaseRunning();
    int live = IsBallLive();

    for (int i = 0; i < 4; i++) {
        FIELD_PLAYER *r = game.runners[i];
        if (planning) runplan.decision[i] = RUNDEC_NONE;
        if (!r || InSpecialAnim(r)) continue;
        ControlRetreat(r, i);
        if (!onbases(r)) continue;
        if (r->slot) {
            ControlHumanRunner(r);
            continue;
        }
        if ((r->bits & PB_OUT) || r->lastbase < 1 || r->lastbase > 3 || r->holdticks != 0) continue;
        // Dead ball: leads on every call. Live ball: one decision per planning, each counted into
        // runnerhesitation first.
        if (!live) {
            leads(i, r, planning);
        } else if (planning) {
            runnerhesitation++;
            runplan.decision[i] = (uint8_t)livedecision(i, r);
        }
    }

    // spacing may overwrite the decisions, so it runs before carryout. carryout skips runners no
    // longer eligible, human-controlled or in a special animation.
    if (planning && live) {
        spacing();
        for (int i = 0; i < 4; i++) {
            FIELD_PLAYER *r = game.runners[i];
            if (runplan.decision[i] == RUNDEC_NONE || !eligible(r) || r->slot || InSpecialAnim(r))
                continue;
            carryout(i, r);
        }
    }
    CheckPassedRunners();
}

int32_t CanRunnerAdvance(FIELD_PLAYER *runner)
{
    if (!eligible(runner)) return 0;
    int32_t k = runner->lastbase;
    int32_t ticks = runner->moveticks != 0 && runner->movestate == k + 1
                        ? runner->moveticks
                        : TicksToBase(runner, k + 1);
    // Aggressive turns 100 ticks into 89 and conservative into 109; the result is compared with
    // the last planning's reached throw to the next base.
    if (game.run.runstyle == 0) ticks = ticks * 230 / 256;
    if (game.run.runstyle == 2) ticks = ticks * 281 / 256;
    return ticks < runplan.f1[k + 1];
}
