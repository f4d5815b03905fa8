// record.cpp - the pitchers of record: the potential winner and loser as
// the lead changes, the save chances of the relievers, and the decisions
// when the game ends.
#include "record.h"
#include "stats.h"
#include "cmn/debug.h"
#include "game/game.h"

namespace
{

int32_t fieldside()
{
    // The fielding side is the one not batting.
    return game.batside ? 0 : 1;
}

// The pitcher index of a roster slot; STAFFSIZE or more for none.
int32_t staffindex(int32_t side, int32_t slot)
{
    // An out-of-range side or slot gives STAFFSIZE, which every caller treats as no pitcher.
    if (side < 0 || side > 1 || slot < 0 || slot >= ROSTERSIZE) return STAFFSIZE;
    return game.pitchidx[side][slot];
}

int32_t lead(int32_t side)
{
    // Uses the runs column of the line score; the result is positive when the side is ahead.
    return game.linescore[side][0] - game.linescore[side ^ 1][0];
}

const PITCHING_STATS &gamebox(int32_t side, int32_t idx)
{
    return game.pitchbox[side][idx].stats[BOX_GAME];
}

// Outs, strikeouts, putouts and assists, less 4 for each earned run and 2
// for each walk.
int32_t gamescore(int32_t side, int32_t slot, int32_t idx)
{
    // For example, 9 outs, 3 strikeouts and 1 putout, with 1 earned run and 2 walks, give 9 + 3 +
    // 1 - 4 - 4 = 5.
    const PITCHING_STATS &p = gamebox(side, idx);
    const BATTING_STATS &b = game.batbox[side][slot].stats[BOX_GAME];
    return GetPitchingCounter(p, PC_OUTS) + GetPitchingCounter(p, PC_STRIKEOUTS) +
           (int32_t)GetBattingCounter(b, BC_PUTOUTS) + (int32_t)GetBattingCounter(b, BC_ASSISTS) -
           4 * GetPitchingCounter(p, PC_EARNEDRUNS) - 2 * GetPitchingCounter(p, PC_WALKS);
}

void marksave(int32_t side, int32_t slot)
{
    int32_t idx = staffindex(side, slot);
    if (idx < STAFFSIZE) game.saveflags[side][idx] |= SAVE_MARKED;
}

} // namespace

void NoteLeadChange(int32_t slot)
{
    int32_t tied = lead(0) == 0;
    // A run charged to nobody while a side leads still leaves a lead to be
    // won or lost: charge the pitcher on the mound, or a decided game could
    // end with no winning pitcher.
    if (slot == NORECORD && !tied) slot = game.curpitcher[fieldside()];
    // A tie clears every potential decision, the save pitcher and all save chances, so the next
    // go-ahead run starts afresh.
    if (tied || slot == NORECORD) {
        game.potwinner[0] = game.potwinner[1] = NORECORD;
        game.potloser[0] = game.potloser[1] = NORECORD;
        game.savepitcher = NORECORD;
        for (auto &side : game.saveflags)
            for (uint8_t &f : side)
                f &= (uint8_t) ~(SAVE_CHANCE | SAVE_TYINGNEAR | SAVE_TYINGNEARBIG);
        return;
    }
    int32_t bat = game.batside & 1;
    // Only a run that leaves the batting side exactly one ahead, the one that broke a tie, changes
    // the pitchers of record; adding to a lead does not.
    if (lead(bat) != 1) return;
    game.potwinner[bat] = game.curpitcher[bat];
    game.potloser[bat ^ 1] = (uint8_t)slot;
    printdebug("New pot winner %d, New loser %d", game.potwinner[bat], slot);
}

void NoteRelieverEntry(int32_t side, int32_t slot)
{
    int32_t idx = staffindex(side, slot);
    if (idx >= STAFFSIZE) return;
    int32_t l = lead(side);
    if (l <= 0) return;
    uint8_t &f = game.saveflags[side][idx];
    f |= SAVE_CHANCE;
    int32_t r = 0;
    // Runners count against the lead only when the entering side is in the field. For example, a
    // lead of 3 with two on leaves 1, which gives SAVE_TYINGNEAR; a lead of 5 with three on leaves
    // 2, which gives the BIG flag.
    if (side != game.batside)
        for (int base = 1; base <= 3; base++)
            if (game.runners[base]) r++;
    if (l - r <= 2) f |= l > 3 ? SAVE_TYINGNEARBIG : SAVE_TYINGNEAR;
}

void JudgeSave(int32_t side, int32_t slot)
{
    int32_t idx = staffindex(side, slot);
    if (idx >= STAFFSIZE) return;
    uint8_t &f = game.saveflags[side][idx];
    const PITCHING_STATS &p = gamebox(side, idx);
    int32_t outs = GetPitchingCounter(p, PC_OUTS);
    int32_t era = CalcEra(GetPitchingCounter(p, PC_EARNEDRUNS), outs);
    // A reliever who got no outs always loses the chance. The tying flags add their own thresholds
    // of outs, and the BIG flag also an earned-run average.
    int32_t lost = outs == 0;
    if (f & SAVE_TYINGNEAR)
        lost |= outs < 3;
    else if (f & SAVE_TYINGNEARBIG)
        lost |= outs < 9 || era > 163840; // 2.5 in 16.16
    if (lost) f &= (uint8_t)~SAVE_CHANCE;
    // Each surviving chance overwrites savepitcher, so the last pitcher judged holds it.
    if (f & SAVE_CHANCE) game.savepitcher = (uint8_t)slot;
}

void JudgeCurrentPitcherSave(int32_t side)
{
    JudgeSave(side, game.curpitcher[side & 1]);
}

void EnterPitcher(int32_t side, int32_t slot)
{
    side &= 1;
    // The entry is judged against the lead before the new pitcher takes the mound.
    NoteRelieverEntry(side, slot);
    game.curpitcher[side] = (uint8_t)slot;
    game.newpitcher = 1;
}

void ChangePitchers(int32_t side, int32_t slot)
{
    // The leaving pitcher is judged first, while he is still the current pitcher.
    JudgeCurrentPitcherSave(side);
    EnterPitcher(side, slot);
}

int32_t FindReliefWinner(int32_t side)
{
    int32_t winner = NORECORD;
    // The last slot in roster order with a save chance and a positive game score wins; if there is
    // none, the starter does.
    for (int32_t slot = 0; slot < ROSTERSIZE; slot++) {
        int32_t idx = staffindex(side, slot);
        if (idx >= STAFFSIZE || !(game.saveflags[side][idx] & SAVE_CHANCE)) continue;
        if (gamescore(side, slot, idx) > 0) winner = slot;
    }
    return winner == NORECORD ? game.starter[side] : winner;
}

void DecidePitchersOfRecord(int32_t w)
{
    // A side outside 0..1 clears the decisions, leaving no winner or loser.
    if (w < 0 || w > 1) {
        game.winpitcher = game.losepitcher = NORECORD;
        game.winside = game.loseside = SIDE_NONE;
        return;
    }
    int32_t l = w ^ 1;
    JudgeCurrentPitcherSave(w);
    int32_t win = game.potwinner[w];
    int32_t starter = game.starter[w];
    if (win == starter && game.inning > 3) {
        int32_t idx = staffindex(w, starter);
        int32_t outs = idx < STAFFSIZE ? GetPitchingCounter(gamebox(w, idx), PC_OUTS) : 0;
        // For example, in inning 9 the line is 9 x 3 / 2 = 13 outs, so a starter with 13 outs or
        // fewer gives up the win to a reliever.
        if (outs <= game.inning * 3 / 2) {
            marksave(w, starter);
            win = FindReliefWinner(w);
        }
    }
    int32_t lose = game.potloser[l];
    game.winpitcher = (uint8_t)win;
    game.winside = (uint8_t)w;
    game.losepitcher = (uint8_t)lose;
    game.loseside = (uint8_t)l;
    printdebug("Winning Pitcher %d for teamid %d", win, game.team[w]);
    printdebug("Losing Pitcher %d for teamid %d", lose, game.team[l]);
    if (win != NORECORD) CreditWin(w, win);
    if (lose != NORECORD) ChargeLoss(l, lose);
    // The winning pitcher is never also given the save.
    if (game.savepitcher != NORECORD && game.savepitcher != win) marksave(w, game.savepitcher);
}

void SetPitchersOfRecord(int32_t slot)
{
    // Sets every potential and final pitcher of record to the one slot.
    uint8_t s = (uint8_t)slot;
    game.potwinner[0] = game.potwinner[1] = game.potloser[0] = game.potloser[1] = s;
    game.winpitcher = game.losepitcher = game.savepitcher = s;
}
