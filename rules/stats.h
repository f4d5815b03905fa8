// stats.h - the statistics counters of a match: counting events into the
// box score's game, season and postseason copies, the readers and the
// formatters of the stat texts, the player of the game and the best
// hitters. The records are game/stats.h.
#pragma once
#include "game/anim.h"
#include "game/stats.h"

#include <cstdint>

// Counts one event into the game copy of the player's entry (or, without a
// player, of the entry given) and, by the game type, into the season copy
// (a season game between two clubs) or the postseason copy (a series or
// the playoffs). 0 when there is neither player nor entry, else 1.
int32_t AddBattingStat(FIELD_PLAYER *player, BATTING_BOX *entry, int32_t id);
// The same for a pitcher's entry, found through his roster slot's pitcher
// index.
int32_t AddPitchingStat(FIELD_PLAYER *pitcher, PITCHING_BOX *entry, int32_t id);
// Takes back one count that AddBattingStat made for the player, from the
// same copies; a counter at 0 stays there. 0 without a player's entry.
int32_t TakeBackBattingStat(FIELD_PLAYER *player, int32_t id);
// Shortcuts on the entry of a side and roster slot. An earned run, a win or
// a loss for slot 63 (a runner nobody put on base) goes to the side's
// current pitcher.
void ChargeEarnedRun(int32_t side, int32_t slot);
void ChargeError(int32_t side, int32_t slot);
void CreditWin(int32_t side, int32_t slot);
void ChargeLoss(int32_t side, int32_t slot);
// 1 when the player has appeared in this match already; else a pitcher's
// day last pitched becomes today, the game is counted, the player marked,
// and 0.
int32_t NotePlayerAppeared(FIELD_PLAYER *player);

// Readers: one counter of the game copy (ingame nonzero) or the season copy.
int32_t GetRuns(int32_t side, int32_t slot, int32_t ingame);
int32_t GetWalks(int32_t side, int32_t slot, int32_t ingame);
int32_t GetRbi(int32_t side, int32_t slot, int32_t ingame);
int32_t GetAssists(int32_t side, int32_t slot, int32_t ingame);
int32_t GetStolenBases(int32_t side, int32_t slot, int32_t ingame);
int32_t GetErrors(int32_t side, int32_t slot, int32_t ingame);
int32_t GetHits(int32_t side, int32_t slot, int32_t ingame);
int32_t GetSingles(int32_t side, int32_t slot, int32_t ingame);
int32_t GetDoubles(int32_t side, int32_t slot, int32_t ingame);
int32_t GetTriples(int32_t side, int32_t slot, int32_t ingame);
int32_t GetHomeRuns(int32_t side, int32_t slot, int32_t ingame);
int32_t GetCaughtStealing(int32_t side, int32_t slot, int32_t ingame);
int32_t GetAtBats(int32_t side, int32_t slot, int32_t ingame);
int32_t GetStrikeouts(int32_t side, int32_t slot, int32_t ingame);
int32_t GetPutouts(int32_t side, int32_t slot, int32_t ingame);
int32_t GetSacrificeFlies(int32_t side, int32_t slot, int32_t ingame);
int32_t GetPitcherStrikeouts(int32_t side, int32_t slot, int32_t ingame);
int32_t GetOutsPitched(int32_t side, int32_t slot, int32_t ingame);
int32_t GetHitsAllowed(int32_t side, int32_t slot, int32_t ingame);
int32_t GetWalksAllowed(int32_t side, int32_t slot, int32_t ingame);
int32_t GetEarnedRuns(int32_t side, int32_t slot, int32_t ingame);
int32_t GetWins(int32_t side, int32_t slot, int32_t ingame);
int32_t GetLosses(int32_t side, int32_t slot, int32_t ingame);
int32_t GetInningsPitched(int32_t side, int32_t slot, int32_t ingame); // whole innings

// Formatters: write the text (at most 4 characters and the zero; text holds
// at least STATTEXTSIZE bytes) and return the value, in thousandths or, for
// the ERA, 16.16.
constexpr int32_t STATTEXTSIZE = 8;
int32_t FormatBattingAvg(int32_t side, int32_t slot, char *text, int32_t ingame);
int32_t FormatSlugging(int32_t side, int32_t slot, char *text, int32_t ingame);
int32_t FormatOnBasePct(int32_t side, int32_t slot, char *text, int32_t ingame);
int32_t FormatFieldingPct(int32_t side, int32_t slot, char *text, int32_t ingame);
int32_t FormatStealPct(int32_t side, int32_t slot, char *text, int32_t ingame);
int32_t FormatWinPct(int32_t side, int32_t slot, char *text, int32_t ingame);
int32_t FormatEra(int32_t side, int32_t slot, char *text, int32_t ingame);
int32_t FormatUniformNumber(int32_t side, int32_t slot, char *text);

// The player of the game, of the winning side (side 1 on a tie); the slot
// is left as the caller set it when nobody scores above 0.
void FindPlayerOfGame(int32_t *side, int32_t *slot);
// The n best hitters of the game, both sides.
void FindTopHitters(int32_t n, int32_t *slots, int32_t *sides);
