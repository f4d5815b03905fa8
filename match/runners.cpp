// runners.cpp - who is on the bases: the runner slots, the queries the
// phases, the fielders and the runner control ask, the forces at the
// start of a play and the per-play marks, and the runs a play scores.
#include "runners.h"
#include "fieldpos.h"
#include "movement.h"
#include "game/ratings.h"
#include "pc/machine.h"
#include "game/game.h"

namespace
{

constexpr int32_t ONBASE = 32;
constexpr int32_t PROGRESSHOME = 16000;

int within(const int32_t *pos, const int32_t *point, int32_t reach)
{
    int32_t dx = pos[0] - point[0], dz = pos[2] - point[2];
    return dx >= -reach && dx <= reach && dz >= -reach && dz <= reach;
}

int nearbase(const FIELD_PLAYER *r, int32_t base)
{
    return base >= 0 && base <= 4 && within(r->anim.pos, game.runbases[base], ONBASE);
}

FIELD_PLAYER *rebuiltbatter; // the batter and the batting side of the last rebuild
uint8_t rebuiltside;

void resetrunners()
{
    rebuiltbatter = nullptr;
    rebuiltside = 0;
}
PC_RESET runnersreset(resetrunners);

int ballinplay()
{
    return game.hitkind != 0;
}

int32_t reaction(const FIELD_PLAYER *p)
{
    return (int32_t)RatingReaction(p->attr);
}

} // namespace

int IsRunning(const FIELD_PLAYER *runner)
{
    return runner && (runner->bits & PB_ONFIELD) && !(runner->bits & PB_OUT);
}

FIELD_PLAYER *GetRunnerOnBase(int32_t base)
{
    for (int i = 0; i < 4; i++) {
        FIELD_PLAYER *r = game.runners[i];
        if (IsRunning(r) && r->lastbase == base) return r;
    }
    return nullptr;
}

FIELD_PLAYER *GetRunnerStandingOnBase(int32_t base)
{
    for (int i = 0; i < 4; i++) {
        FIELD_PLAYER *r = game.runners[i];
        if (IsRunning(r) && r->lastbase == base && nearbase(r, base)) return r;
    }
    return nullptr;
}

FIELD_PLAYER *GetRunnerBoundFor(int32_t base)
{
    for (int i = 0; i < 4; i++) {
        FIELD_PLAYER *r = game.runners[i];
        if (IsRunning(r) && r->movestate == base) return r;
    }
    FIELD_PLAYER *b = game.runners[0];
    if (base == 1 && b && !(b->bits & PB_OUT) && b->lastbase == 0 && ballinplay()) return b;
    return nullptr;
}

FIELD_PLAYER *GetForcedRunnerFor(int32_t base)
{
    for (int i = 0; i < 4; i++) {
        FIELD_PLAYER *r = game.runners[i];
        if (!IsRunning(r) || !(r->bits & PB_FORCED)) continue;
        int retreating = (r->bits & RB_RETREAT) != 0;
        if (!retreating && r->lastbase == base - 1) return r;
        if (retreating && r->lastbase == base) return r;
    }
    return nullptr;
}

int AnyRunnerOnBase()
{
    for (int i = 0; i < 4; i++) {
        FIELD_PLAYER *r = game.runners[i];
        if (IsRunning(r) && r->lastbase >= 1 && r->lastbase <= 3) return 1;
    }
    return 0;
}

int AreBasesLoaded()
{
    return game.runners[1] && game.runners[2] && game.runners[3];
}

int AnyRunnerOffBase()
{
    for (int i = 0; i < 4; i++) {
        FIELD_PLAYER *r = game.runners[i];
        if (IsRunning(r) && r->lastbase != 0 && !IsSafeOnBase(r)) return 1;
    }
    return 0;
}

namespace
{
// The batter put out before first keeps his target of first: he is no
// longer starting out.
int batterstarting()
{
    FIELD_PLAYER *b = game.runners[0];
    return IsRunning(b) && b->lastbase == 0 && b->movestate == 1;
}
// The walk-off's end removes him from the field and leaves his target at
// the walk-off; once gone he is no longer walking off, or the play would
// wait for him for ever.
int walkingoff(const FIELD_PLAYER *r)
{
    return (r->bits & PB_ONFIELD) && r->movestate == TARGETWALKOFF;
}
} // namespace

int IsRunnerStillAdvancing()
{
    if (batterstarting()) return 1;
    for (int i = 0; i < 4; i++) {
        FIELD_PLAYER *r = game.runners[i];
        if (!r) continue;
        if (walkingoff(r)) return 1;
        if (!IsRunning(r) || r->lastbase < 1 || r->lastbase > 3) continue;
        if (!IsSafeOnBase(r) && r->movestate > r->lastbase && r->movestate <= 4 &&
            r->moveticks != 0)
            return 1;
    }
    return 0;
}

int AreRunnersSettled()
{
    if (batterstarting()) return 0;
    for (int i = 0; i < 4; i++) {
        FIELD_PLAYER *r = game.runners[i];
        if (!r) continue;
        if (walkingoff(r)) return 0;
        // A runner put out keeps the base he last reached while he heads
        // for the dugout; only those still running must stand on theirs.
        if (IsRunning(r) && r->lastbase >= 1 && r->lastbase <= 3 && !nearbase(r, r->lastbase))
            return 0;
    }
    return 1;
}

int32_t GetFielderBase(const FIELD_PLAYER *fielder)
{
    return fielder ? GetCoverBase(fielder) : HOLDERNONE;
}

int32_t GetHolderBase()
{
    if (!game.holder || game.play.walk) return HOLDERNONE;
    return GetFielderBase(game.holder);
}

int32_t GetBasePathProgress(const FIELD_PLAYER *runner)
{
    if (!runner) return 0;
    const int32_t *p = runner->anim.pos;
    switch (runner->lastbase) {
    case 0: return p[2];
    case 1: return 1440 - p[0];
    case 2: return 4320 - p[2];
    case 3: return p[0] + 5760;
    default: return PROGRESSHOME;
    }
}

int RunCounts(const FIELD_PLAYER *runner)
{
    return runner && runner->lastbase == 4 && !(runner->bits & PB_OUT) &&
           (runner->bits & RB_SCORED);
}

int32_t ResponsiblePitcher(const FIELD_PLAYER *runner)
{
    return runner ? (int32_t)((runner->bits2 & R2_PITCHER) >> R2_PITCHERSHIFT) : 0;
}

namespace
{
FIELD_PLAYER *ondeckbatter()
{
    if (!game.batteam || !game.batter) return nullptr;
    // The on-deck batter follows the batter in the lineup.
    int side = game.batside;
    for (int k = 0; k < 9; k++) {
        if (game.batteam + game.lineup[side][k] != game.batter) continue;
        uint8_t next = game.lineup[side][(k + 1) % 9];
        return next < 10 && game.batteam + next != game.batter ? game.batteam + next : nullptr;
    }
    return nullptr;
}
} // namespace

void RebuildRunnerSlots()
{
    // A new batter stands at home. His base would otherwise still be the
    // movement state of his last move in the field, and a batter who last
    // covered second would take the slot of a runner there.
    if (game.batter && (game.batter != rebuiltbatter || game.batside != rebuiltside))
        game.batter->lastbase = 0;
    rebuiltbatter = game.batter;
    rebuiltside = game.batside;

    SettleSharedBases();
    FIELD_PLAYER *ondeck = ondeckbatter();
    for (int i = 0; i < 4; i++)
        game.runners[i] = nullptr;
    if (game.batteam) {
        for (int i = 0; i < 10; i++) {
            FIELD_PLAYER *p = game.batteam + i;
            if (!IsRunning(p) || p->lastbase >= 4 || p == ondeck) continue;
            game.runners[p->lastbase] = p;
        }
    }
    game.runners[0] = game.batter;
    game.runners[4] = ondeck;
}

namespace
{
// A runner's slot 0..3, or 4 when the slots do not hold him.
int slotof(const FIELD_PLAYER *p)
{
    for (int i = 0; i < 4; i++)
        if (game.runners[i] == p) return i;
    return 4;
}
} // namespace

// Two running runners on one base 1..3 when the play ends. The safe test
// gives the base to the runner of the later slot (the lead runner) unless
// he is forced on; the other is out, with the putout for the fielder
// nearest him. Were both refused the base (neither stands on it), it still
// goes as the safe test has it. The players of the
// batting side are looked at, not only the slots, so that the rebuild that
// follows finds one runner a base and drops nobody.
void SettleSharedBases()
{
    if (!game.batteam) return;
    for (int base = 1; base <= 3; base++) {
        FIELD_PLAYER *keep = nullptr;
        for (int i = 0; i < 10; i++) {
            FIELD_PLAYER *r = game.batteam + i;
            if (!IsRunning(r) || r->lastbase != base) continue;
            if (!keep) {
                keep = r;
                continue;
            }
            // trail is the runner of the earlier slot, lead the other.
            FIELD_PLAYER *trail = slotof(r) < slotof(keep) ? r : keep;
            FIELD_PLAYER *lead = trail == r ? keep : r;
            FIELD_PLAYER *out = (lead->bits & PB_FORCED) ? lead : trail;
            keep = out == trail ? lead : trail;
            if (PutOut(out)) CreditPutout(NearestFielder(out->anim.pos, 0));
        }
    }
}

void MarkForcedRunners()
{
    int filled = 1;
    for (int i = 0; i < 4; i++) {
        FIELD_PLAYER *r = game.runners[i];
        if (!r) {
            filled = 0;
            continue;
        }
        if (i == 0 || filled)
            r->bits |= PB_FORCED;
        else
            r->bits &= ~PB_FORCED;
        r->bits2 &= ~R2_SAFECALL;
    }
}

void ClearRunnerPlayFlags()
{
    const uint32_t cleared =
        PB_FORCED | RB_RETREAT | PB_SLIDES | RB_SCORED | RB_ORDERED | RB_COMMITTED | RB_STEAL;
    for (int i = 0; i < 4; i++) {
        FIELD_PLAYER *r = game.runners[i];
        if (!r) continue;
        r->bits &= ~cleared;
        r->bits2 &= ~(R2_SAFECALL | R2_LEAVE);
    }
    game.run.runneradvanced = 0;
}

int32_t SetReactionDelay(FIELD_PLAYER *player)
{
    if (!player) return 0;
    int32_t r = reaction(player), delay;
    if (IsRunningSide(player)) {
        delay = 14 - r;
    } else {
        switch (player->position) {
        case POS_LF:
        case POS_CF:
        case POS_RF: delay = 40 - 4 * r; break;
        case POS_C: delay = 45 - 2 * r; break;
        case POS_P: delay = 60 - 2 * r; break;
        default: delay = 35 - 2 * r; break;
        }
    }
    player->holdticks = (uint8_t)delay;
    return delay;
}

void SetReactionDelays()
{
    for (FIELD_PLAYER &p : game.players)
        SetReactionDelay(&p);
}

void ClearForcesBehind(FIELD_PLAYER *runner)
{
    int found = 0;
    for (int i = 0; i < 4; i++) {
        FIELD_PLAYER *r = game.runners[i];
        if (r == runner) found = 1;
        if (!found || !r || (r->bits & RB_RETREAT)) continue;
        r->bits &= ~PB_FORCED;
    }
    if (!found && runner && !(runner->bits & RB_RETREAT)) runner->bits &= ~PB_FORCED;
}
