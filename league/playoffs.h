// playoffs.h - the playoff bracket: seven series (first round 0-3, the
// league series 4 and 5, the final 6). The season keeps one in its block,
// the standalone playoffs (gv.mode 2) one in the master save. Winners move
// on: series 0 and 1 to series 4 as team A and team B, 2 and 3 to series 5,
// 4 and 5 to the final; a later series is built once both its teams are
// known.
#pragma once
#include "series.h"

#include <cstdint>

constexpr int32_t BRACKETSERIES = 7;
constexpr int32_t FINALSERIES = 6;
constexpr int32_t FIRSTROUNDSERIES = 4;
constexpr int32_t SEASONROUNDLENGTH = 5; // a season's first-round series
constexpr int32_t SEASONLATERLENGTH = 7; // a season's league series and final

#pragma pack(push, 1)
struct PLAYOFF_REC {
    int32_t current; // index of the current series
    SERIES_REC series[BRACKETSERIES];
    uint32_t flags; // bit 0: the bracket has been set up
};
static_assert(sizeof(PLAYOFF_REC) == PLAYOFFRECSIZE);
#pragma pack(pop)
constexpr uint32_t PO_SETUP = 1u << 0;

// A first-round series: its teams and the swapped flag.
struct PLAYOFF_PAIRING {
    int32_t teama;
    int32_t teamb;
    int32_t swapped;
};
// The standalone bracket's first round: 6 v 1, 12 v 3, 25 v 20, 14 v 24.
extern const PLAYOFF_PAIRING standalonepairings[FIRSTROUNDSERIES];

// The stage of the series won last: 5 a first-round series, 6 a league
// series, 7 the final.
extern int32_t playoffround;

// The standalone bracket; a fatal stop when the master holds none.
PLAYOFF_REC *AccessPlayoffs();
// The season's bracket when gv.mode is 1, else the standalone one.
PLAYOFF_REC *GetBracket();

// Sets up the bracket in use: the four first series by InitSeries, the
// later ones with both teams unknown, current series 0, the set-up bit.
// 0 when a first-round series was refused.
int NewPlayoffs(const PLAYOFF_PAIRING *pairings, int32_t length, int32_t injury, int32_t innings);
// The same for a season's bracket, every first-round series best of five.
int SeedSeasonPlayoffs(PLAYOFF_REC *bracket, const PLAYOFF_PAIRING *pairings, int32_t injury,
                       int32_t innings);
// Puts the winner of series won (result 1 team A, 2 team B) into series
// next as team A or team B, and builds next when both its teams are known.
// The caller saves.
void AdvancePlayoffWinner(PLAYOFF_REC *bracket, int32_t result, int32_t next, int32_t won,
                          int32_t asteama);
// Records the game record's finished game into the current series of the
// bracket in use; when it decides the series, moves the winner on and
// makes the first series without a winner current (6 when none). Returns
// RecordSeriesGame's result.
int32_t RecordPlayoffGame();
// Sets up the next game of the current series (play kind 0 played, 1
// simulated). 0 when the series has no game to play.
int LaunchPlayoffGame(int32_t kind);
// The SERIES_STATE of the current series with its two teams; 0 and a
// message in gv.mode 0.
int32_t ReadPlayoffSeriesState(int32_t *teama, int32_t *teamb);

// Rest and conditions: the day number of the next game (the stage's first
// day, 0, 8 or 18, plus the days used in the current series), and a
// team's days of rest before its next game (1, or 2 after a travel day or
// before a series' first game).
int32_t GetPlayoffDaysUsed(const PLAYOFF_REC *bracket);
int32_t GetPlayoffRestDays(const PLAYOFF_REC *bracket, int32_t team);

// Slot s (0-13) is one team of series s / 2. A series not set up is
// selectable only in the first round, the final always once set up, any
// other series while it has no winner.
int IsBracketSlotSelectable(const PLAYOFF_REC *bracket, int32_t slot);
// The next selectable slot from slot by step (+1 or -1, modulo 14); slot
// itself when none is within 14 steps.
int32_t NextSelectableSlot(const PLAYOFF_REC *bracket, int32_t slot, int32_t step);
// The final has a winner.
int IsPlayoffFinalDecided(const PLAYOFF_REC *bracket);
