// seasonres.h - a season from its first result to its playoffs: recording
// finished games into the schedule, standings and statistics, clinching the
// eight playoff places, playing off ties with added games, and the seeding
// of the season's bracket when the regular season is over.
#pragma once
#include "season.h"

#include <cstdint>

// What the last recorded game settled: teams that clinched a division with
// it (the home team's division, the visitors'), one that clinched a wild
// card; -1 none.
extern int32_t clinchdiv;
extern int32_t clinchdiv2;
extern int32_t clinchwild;

// Records the game that the game record holds, which is the scheduled game
// named in control word 3: 3 when it decided a division, 4 a wild card,
// else 0. A result for an empty, played or mismatched place records nothing
// (logged); runs above 127 are kept as 127.
int32_t RecordSeasonResult();
// Both sides' season statistics and conditions from the game record into
// the league's tables.
void SaveGameStats();
// The team that has clinched the slot, else -1: the first eligible team
// whose worst margin (wins - losses - games left) beats every other's best
// (wins - losses + games left). A team's games left are those its season's
// length leaves it, or those the schedule still holds for it when more
// (tie-break games); never fewer than none.
int32_t CheckClinch(int32_t slot);
// 1 when team b's record is better than team a's.
int32_t IsBetterRecord(int32_t a, int32_t b);
// The slot's winner by record and run difference.
int32_t FindSlotWinner(int32_t slot);
// A tie-break game on the first free day from the first tie-break day; the
// schedule grows by a day when it must. 0 when 210 days are in use.
int32_t AddTieBreakGame(SEASON_REC *s, int32_t home, int32_t visitors, int32_t stadium);
// Lists the tied teams of an undecided slot and adds their games; 0 (and
// the places of this pass taken back) when one could not be added.
int32_t ResolveTie(SEASON_REC *s, int32_t slot);
// Ends the day: 0 while the schedule goes on, 1 when tie-break games were
// added, 2 when the playoffs have been seeded.
int32_t AdvanceSeasonDay();
// The four first-round pairings of the season's bracket from the eight
// places: team A (home advantage) and team B of series 0-3.
void FindSeasonPairings(int32_t pairs[4][2]);
