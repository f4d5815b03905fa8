// runphase.cpp - the runners' part in the pitch and play phases: the
// break at the pitch, the reaction delays, sending runners back between
// pitches and on a walk, tidying them after a play, and the questions the
// phases ask about them.
#include "runctl.h"
#include "match/hooks.h"
#include "runners.h"
#include "animeng.h"
#include "movement.h"
#include "phases.h"
#include "pc/machine.h"
#include "cmn/fixmath.h"
#include "game/game.h"
#include "game/ratings.h"
#include "manager.h"

namespace
{

// Target movestate given to the batter's walk back to his box in ResetRunnersAfterPlay.
constexpr int32_t ONSPOT = 0;
// AnyRunnerGoing counts a runner as going once getlength2 from his base's spot exceeds this; 500
// units off counts, 480 does not.
constexpr int32_t OFFFAR = 480;    // units from his base, by length
constexpr int32_t SWEEPTICKS = 20; // MoveOutRunnersOff looks every 20 ticks
// MoveOutRunnersOff stays busy while an out runner has more than this many ticks of walking left.
constexpr int32_t STILLWALKING = 60;
constexpr int16_t BATTERSTANCE = 104;

int32_t sweeptimer; // ticks since MoveOutRunnersOff last looked

// Handed to the PC_RESET object below, so the sweep timer is zeroed whenever that object's reset
// runs.
void resetrunphase()
{
    sweeptimer = 0;
}
PC_RESET runphasereset(resetrunphase);

int32_t reaction(const FIELD_PLAYER *p)
{
    return (int32_t)RatingReaction(p->attr);
}

// Movestate 5 walks him off and MOVE_LEAVING takes him to the dugout; eachonbases and
// SendRunnersBack skip both.
int headingoff(const FIELD_PLAYER *r)
{
    return r->movestate == TARGETWALKOFF || r->movestate == MOVE_LEAVING;
}

// No controller slot means the computer runs him; only such runners break on their own in
// BreakOnPitch.
int computerrun(const FIELD_PLAYER *r)
{
    return !r->slot;
}

// Compares x and z only, so a height difference still counts as the same spot.
int samespot(const int32_t *a, const int32_t *b)
{
    return a[0] == b[0] && a[2] == b[2];
}

// Slot 0, the batter, is included; empty slots, players off the field and those heading off are
// skipped.
template <typename F> void eachonbases(F f)
{
    for (int i = 0; i < 4; i++) {
        FIELD_PLAYER *r = game.runners[i];
        if (r && (r->bits & PB_ONFIELD) && !headingoff(r)) f(r);
    }
}

// The reaction delay at the hit, the one value the runners and the
// fielding side's batting players get alike.
void hitdelay(FIELD_PLAYER *r)
{
    // A reaction rating of 6 gives 8 ticks.
    r->holdticks = (uint8_t)(14 - reaction(r));
}

} // namespace

int IsBallLive()
{
    // Relies on the order of the phase ids: every phase from PH_PICKOFF on is live except the
    // strike and ball phases.
    return game.phaseid >= PH_PICKOFF && game.phaseid != PH_STRIKE && game.phaseid != PH_BALL;
}

int IsPitchInFlight()
{
    return game.phaseid == PH_PITCHINFLIGHT;
}

void BreakOnPitch()
{
    // Two in count[0], three in count[1] and two outs; any runner the computer runs then breaks
    // with the pitch.
    int fullcount = game.count[0] == 2 && game.count[1] == 3 && game.count[2] == 2;
    // Slots 1 to 3 only, so the batter never breaks here. A runner already marked committed breaks
    // even without the hit-and-run or the full count.
    for (int i = 1; i < 4; i++) {
        FIELD_PLAYER *r = game.runners[i];
        if (!IsRunning(r) || !computerrun(r)) continue;
        if ((r->lastbase == 1 && IsHitAndRunOn()) || fullcount) r->bits |= RB_COMMITTED;
        if (!(r->bits & RB_COMMITTED)) continue;
        hooks.startreplay();
        // Cleared so a locked animation does not keep him on the base once the move starts.
        r->anim.flags &= ~FIG_LOCKED;
        if (r->lastbase < 4) SendRunnerTo(r, r->lastbase + 1, RUNMODE_PLAIN);
    }
}

void SetRunnerDelaysAtPitch()
{
    // A longer wait than at the hit: reaction 5 gives 15 ticks.
    eachonbases([](FIELD_PLAYER *r) { r->holdticks = (uint8_t)(25 - 2 * reaction(r)); });
}

void SetRunnerDelaysAtPickoff()
{
    eachonbases([](FIELD_PLAYER *r) {
        // The longest wait, 55 - 2r; the safe call is cleared so this pickoff can be signalled
        // anew.
        r->holdticks = (uint8_t)(55 - 2 * reaction(r));
        r->bits2 &= ~R2_SAFECALL;
        EndShuffle(r);
    });
}

// The hit's delay is the one the reaction delays of the whole field give
// the batting side (14 - r); the runner control only takes over from it.
void SetRunnerDelaysAtHit()
{
    eachonbases([](FIELD_PLAYER *r) {
        hitdelay(r);
        EndShuffle(r);
    });
}

void EndLeadStepsOnCatch()
{
    eachonbases([](FIELD_PLAYER *r) { EndShuffle(r); });
}

void SendRunnersBack()
{
    for (int i = 1; i < 4; i++) {
        FIELD_PLAYER *r = game.runners[i];
        if (!IsRunning(r) || headingoff(r) || r->lastbase < 1 || r->lastbase > 3) continue;
        // From and to are both his own base: an ordered retreat from his lead.
        MoveRunnerToBase(r, r->lastbase, r->lastbase, RUNMODE_RETREAT);
    }
}

void HoldRunnersOnWalk()
{
    if (game.count[2] >= 3) return;
    for (int i = 1; i < 4; i++) {
        FIELD_PLAYER *r = game.runners[i];
        // Only a runner whose slot matches his base goes back; a forced runner is left to take the
        // next base on the walk.
        if (!IsRunning(r) || r->lastbase != i || (r->bits & PB_FORCED)) continue;
        MoveRunnerToBase(r, i, i, RUNMODE_RETREAT);
    }
}

int AreRunnersDone()
{
    // Three outs end the play at once, however far the runners still are from their bases.
    if (game.count[2] >= 3) return 1;
    for (int i = 0; i < 4; i++) {
        FIELD_PLAYER *r = game.runners[i];
        // A lead target of 15 also differs from his base, so a runner still in his lead counts as
        // not done.
        if (IsRunning(r) && r->lastbase < 4 && r->lastbase != r->movestate) return 0;
    }
    return 1;
}

// Returns 1 only when every runner not out and the batter already stand on their spots; otherwise
// it starts the moves and returns 0.
int ResetRunnersAfterPlay()
{
    if (game.count[2] >= 3) return 1;
    int placed = 1;
    for (int i = 1; i < 4; i++) {
        FIELD_PLAYER *r = game.runners[i];
        if (!r || (r->bits & PB_OUT) || samespot(r->anim.pos, game.runbases[i])) continue;
        placed = 0;
        // His base is set to his slot before he arrives, so the slot and the base agree again.
        r->lastbase = (uint8_t)i;
        BeginPlayerMove(r, r->anim.pos, game.runbases[i], i);
        QueueLeadStance(r, i);
    }
    FIELD_PLAYER *b = game.runners[0];
    if (b && !(b->bits & PB_OUT)) {
        const int32_t *box = game.batterspots[game.batleft ? 1 : 0];
        if (!samespot(b->anim.pos, box)) {
            placed = 0;
            // The move is reissued only when he is idle or bound elsewhere, so a walk already
            // under way is not restarted.
            if (b->moveticks == 0 || b->movestate != ONSPOT) {
                b->anim.next = NOANIM;
                BeginPlayerMove(b, b->anim.pos, box, ONSPOT);
            }
        } else if (b->moveticks == 0 && b->anim.id != BATTERSTANCE) {
            SetAnimation(&b->anim, BATTERSTANCE, KEEPDIR, 0);
        }
    }
    return placed;
}

int MoveOutRunnersOff(int32_t now)
{
    sweeptimer += game.step;
    // Passing a nonzero now forces a look at once and restarts the 20-tick count.
    int look = now || sweeptimer >= SWEEPTICKS;
    if (look) sweeptimer = 0;
    int busy = 0;
    for (int i = 0; i < 4; i++) {
        FIELD_PLAYER *r = game.runners[i];
        // Struck-out batters are skipped; PutOut already sent them to the dugout.
        if (!r || !(r->bits & PB_OUT) || (r->bits & RB_STRUCKOUT)) continue;
        if (look && r->movestate != MOVE_LEAVING && (r->bits & PB_ONFIELD))
            BeginPlayerMove(r, r->anim.pos, game.dugouts[(r->bits & PB_TEAM) ? 1 : 0],
                            MOVE_LEAVING);
        // The busy test runs on every call, not just on the calls that look.
        if (r->moveticks > STILLWALKING || InSpecialAnim(r)) busy = 1;
    }
    return busy;
}

int AnyRunnerGoing()
{
    // A foul stops every runner: none counts as going.
    if (game.foulseen) return 0;
    for (int i = 1; i < 4; i++) {
        FIELD_PLAYER *r = game.runners[i];
        if (!IsRunning(r)) continue;
        if (r->bits & RB_COMMITTED) return 1;
        // A runner under control counts as going while his target is a base other than his own.
        if (r->slot && r->movestate != r->lastbase && r->movestate < 5) return 1;
        // The bound keeps the runbases index inside bases 0 to 4.
        if (r->lastbase <= 4) {
            const int32_t *spot = game.runbases[r->lastbase];
            if (getlength2(r->anim.pos[0] - spot[0], r->anim.pos[2] - spot[2]) > OFFFAR) return 1;
        }
    }
    return 0;
}

int32_t GetStealingRunner()
{
    for (int i = 1; i < 4; i++) {
        FIELD_PLAYER *r = game.runners[i];
        // Returns the base he leaves, not his slot: a committed runner from second gives 2; 0 when
        // none is committed.
        if (r && (r->bits & RB_COMMITTED) && r->lastbase >= 1 && r->lastbase <= 3)
            return r->lastbase;
    }
    return 0;
}
