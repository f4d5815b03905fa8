// subst.cpp - substitutions, the exchange of fielders, the link's manager
// decisions and the notice lists.
#include "subst.h"
#include "link/link.h"
#include "rules/rulehooks.h"
#include "match/hooks.h"
#include "match/overlay.h"
#include "animeng.h"
#include "movement.h"
#include "game/ratings.h"
#include "cmn/debug.h"
#include "pc/machine.h"
#include "game/game.h"
#include "pitchdec.h"
#include "rules/substitute.h"

// Filled by the two Add functions and emptied whole by ClearMatchNotices and the reset.
MATCH_NOTICES notices;

namespace
{

void resetnotices()
{
    // The reset also installs this file's functions as the rule hooks.
    notices = MATCH_NOTICES{};
    rulehooks = RULE_HOOKS{AddInjuryNotice, CountLinkMachines, MarkSubstituted, ClearPlayLog};
}
PC_RESET noticesreset(resetnotices);

int validside(int32_t side)
{
    return side == 0 || side == 1;
}

// A notice opens only while every list is empty: one that shows is never
// replaced, and the entries after it wait in the lists for their turn.
int nonotices()
{
    return !notices.nsub[0] && !notices.nsub[1] && !notices.ninjury[0] && !notices.ninjury[1];
}

// Roster places beyond the roster's count are empty: nobody may come from
// them.
int validslot(int32_t side, int32_t slot)
{
    return validside(side) && slot >= 0 && slot < game.nplayers[side] && slot < ROSTERSIZE;
}

// The commentary of a player coming in; the change is named first when he
// is the first of his side's notice.
void announcesubstitution(int32_t side, int32_t slot, int32_t position, int32_t first)
{
    int32_t kind = SubstitutionKind(position, game.inning);
    // A slot outside the roster array gets speech number 0.
    int32_t speech = slot >= 0 && slot < ROSTERSIZE ? game.speechnum[side][slot] : 0;
    int32_t batting = side == game.batside;
    if (first) hooks.announcelineupchange(kind, speech, game.team[side], batting);
    hooks.announcesubstitute(kind, speech, game.team[side], batting);
}

} // namespace

int32_t SubstitutionKind(int32_t position, int32_t inning)
{
    // Position 3 gives kinds[3], 3; position 12 falls outside and gives 11.
    static const uint8_t kinds[10] = {1, 0, 2, 3, 4, 5, 7, 8, 9, 10};
    // A pitcher brought in during the seventh inning gives 6; in the fifth, 0.
    if (position == 1) return inning >= 6 ? 6 : 0;
    return position >= 0 && position <= 9 ? kinds[position] : 11;
}

int32_t InjuryWho(int32_t side, int32_t position)
{
    if (position == 1) return INJURY_PITCHER;
    // A position outside 0..9 falls back to position 0 of that side.
    const FIELD_PLAYER *p =
        &game.players[(side & 1) * 10 + (position >= 0 && position <= 9 ? position : 0)];
    // On the batting side, the player at that position is the batter only if he is game.batter;
    // anyone else there is a runner.
    if (side == game.batside) return p == game.batter ? INJURY_BATTER : INJURY_RUNNER;
    return position == 0 ? INJURY_CATCHER : INJURY_FIELDER;
}

void SettleSubstitution()
{
    FIELD_PLAYER *pitcher = game.pitcher;
    if (pitcher && pitcher->attr) MirrorByHand(&pitcher->anim);
    FIELD_PLAYER *batter = game.batter;
    if (!batter || !batter->attr) return;
    // Bats 1 hits left and 2 switches to the hand opposite the pitcher's (right when no pitcher is
    // known); any other value hits right.
    uint32_t bats = GetAttr(*batter->attr, AF_BATS);
    uint8_t left = bats == 1;
    if (bats == 2) left = pitcher && pitcher->attr ? !ThrowsLeft(pitcher->attr) : 0;
    // No new box: the batter is neither moved nor mirrored.
    if (left == game.batleft) return;
    game.batleft = left;
    const int32_t *spot = game.batterspots[left];
    // While he is moving only his target changes, so he walks to the new box; standing still, he
    // is placed there at once.
    if (batter->moveticks) {
        for (int i = 0; i < 3; i++)
            batter->target[i] = spot[i];
    } else {
        for (int i = 0; i < 3; i++)
            batter->anim.pos[i] = batter->target[i] = spot[i];
    }
    MirrorByHand(&batter->anim);
}

void SwapFielders(int32_t side, int32_t a, int32_t b)
{
    if (!validside(side) || a < 0 || a > 9 || b < 0 || b > 9 || a == b) return;
    FIELD_PLAYER *pa = &game.players[side * 10 + a], *pb = &game.players[side * 10 + b];
    // Only the roster-slot bits and the attribute pointers change hands; the other bits stay with
    // the field positions.
    uint32_t sa = pa->bits & PB_SLOT, sb = pb->bits & PB_SLOT;
    pa->bits = (pa->bits & ~PB_SLOT) | sb;
    pb->bits = (pb->bits & ~PB_SLOT) | sa;
    PLAYER_ATTR *t = pa->attr;
    pa->attr = pb->attr;
    pb->attr = t;
    MarkSubstituted(pa);
    MarkSubstituted(pb);
}

void ReplacePlayer(int32_t side, int32_t position, int32_t slot)
{
    if (!validside(side) || position < 0 || position > 9) return;
    // The old slot is read before SubstitutePlayer runs, so the notice records the roster slot as
    // it stood before the change.
    int32_t old = (int32_t)(game.players[side * 10 + position].bits & PB_SLOT);
    AddSubstitutionNotice(side, slot, old, position);
    SubstitutePlayer(side, position, slot);
}

int32_t AddSubstitutionNotice(int32_t side, int32_t newslot, int32_t oldslot, int32_t position)
{
    printdebug("AddSub  %d %d  %d %d  ", (int)side, (int)newslot, (int)oldslot, (int)position);
    if (!validside(side)) return 1;
    // The panel opens before the full-list check, so it opens even for an entry refused below.
    if (nonotices()) {
        SettleSubstitution();
        hooks.refreshroster(side);
        panel.noticeside = side;
        OpenOverlay(OVL_SUBNOTICE, 0, nullptr, nullptr);
    }
    int32_t &n = notices.nsub[side];
    if (n >= MAXNOTICES) return 1;
    // The first entry of a side also announces the line-up change.
    announcesubstitution(side, newslot, position, n == 0);
    notices.sub[side][n][0] = (uint8_t)position;
    notices.sub[side][n][1] = (uint8_t)newslot;
    notices.sub[side][n][2] = (uint8_t)oldslot;
    n++;
    return 0;
}

int32_t AddInjuryNotice(int32_t side, int32_t position)
{
    if (!validside(side) || position < 0 || position > 9) return 1;
    uint8_t slot = (uint8_t)(game.players[side * 10 + position].bits & PB_SLOT);
    if (nonotices()) {
        panel.noticeside = side;
        OpenOverlay(OVL_INJURY, 0, nullptr, nullptr);
    }
    int32_t &n = notices.ninjury[side];
    // An injured roster slot already listed returns 0 without a second entry or announcement.
    for (int32_t i = 0; i < n && i < MAXNOTICES; i++)
        if (notices.injury[side][i][0] == slot) return 0;
    if (n >= MAXNOTICES) return 1;
    hooks.announceinjury(InjuryWho(side, position));
    notices.injury[side][n][0] = slot;
    notices.injury[side][n][1] = (uint8_t)position;
    n++;
    return 0;
}

void ClearMatchNotices()
{
    notices = MATCH_NOTICES{};
}

// A decision may come from the other machine: every number in it is
// checked against this game before anything changes, so a corrupt entry
// is refused instead of indexing past the players or the roster.
int32_t ApplyManagerDecision(const MANAGER_DECISION *d)
{
    if (!d) return DECISION_REFUSED;
    // With a designated hitter there are 10 fielding positions, otherwise 9.
    int32_t fielders = (gv.flags & GVF_DH) ? 10 : 9;
    // Only the low byte counts for a substitution: a position of -1 becomes 255 and is refused.
    int32_t position = d->position & 0xFF;
    switch (d->kind) {
    case 0: return DECISION_NONE;
    case 3: return DECISION_QUIT;
    case 1:
        if (!validside(d->team) || position >= fielders || !validslot(d->team, d->player)) break;
        SubstitutePlayer(d->team, position, d->player);
        return DECISION_APPLIED;
    case 2:
        // A swap checks the raw values: both positions must lie within the fielders and differ.
        if (!validside(d->team) || d->position < 0 || d->position >= fielders || d->player < 0 ||
            d->player >= fielders || d->position == d->player)
            break;
        SwapFielders(d->team, d->position, d->player);
        return DECISION_APPLIED;
    default: break;
    }
    printdebug("Manager decision refused: %d %d %d %d", (int)d->kind, (int)d->team,
               (int)d->position, (int)d->player);
    return DECISION_REFUSED;
}

int32_t SubstitutionPending()
{
    // Only substitutions count; pending injury notices do not hold the play.
    return notices.nsub[0] > 0 || notices.nsub[1] > 0;
}
