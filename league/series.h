// series.h - a best-of-n series between two teams: the record kept in the
// master save (the standalone series) and in each playoff bracket, its
// home-field pattern and calendar, the recording of its finished games and
// who has won it. Team A has the home advantage.
#pragma once
#include "loadsave.h"

#include <cstdint>

constexpr int32_t SERIESLINES = 8;    // 7 games and the line of an extra game after ties
constexpr int32_t SERIESMAXGAMES = 7; // the longest series InitSeries accepts
constexpr int32_t SERIESMAXINNINGS = 9;
constexpr int32_t SERIESINNINGS = 25;   // innings a game line holds
constexpr int32_t SERIESNOTEAM = 63;    // a team not yet known
constexpr int32_t SERIESFIRSTDAY = 311; // day of the year of the standalone series' game 0

#pragma pack(push, 1)
// One game of a series. runs[0] are team A's runs by inning, runs[1] team
// B's. last: bits 0-6 the last inning played, bit 7 the game ended with the
// home side batting. pitchers: bits 0-9 the winning pitcher's id, 10-19 the
// losing pitcher's.
struct SERIES_GAME {
    uint8_t runs[2][SERIESINNINGS];
    uint8_t last;
    uint8_t runsa, runsb;
    uint8_t errorsa, errorsb;
    uint8_t hitsa, hitsb;
    uint8_t unused;
    uint32_t pitchers;
};
static_assert(sizeof(SERIES_GAME) == 62);

// word: see the SR_ fields.
struct SERIES_REC {
    SERIES_GAME games[SERIESLINES];
    uint8_t winsa, winsb;
    uint32_t word;
};
static_assert(sizeof(SERIES_REC) == SERIESRECSIZE);
#pragma pack(pop)

// A field of the series' packed word: its lowest bit and its width.
struct SERIES_FIELD {
    uint8_t shift;
    uint8_t width;
};
constexpr SERIES_FIELD SR_TEAMA = {0, 6};
constexpr SERIES_FIELD SR_TEAMB = {6, 6};
constexpr SERIES_FIELD SR_LENGTH = {12, 4};  // games, 2n + 1
constexpr SERIES_FIELD SR_PLAYED = {16, 5};  // games played
constexpr SERIES_FIELD SR_INJURY = {21, 4};  // injury level
constexpr SERIES_FIELD SR_INNINGS = {25, 4}; // innings of a game
constexpr SERIES_FIELD SR_SETUP = {29, 1};   // the started bit
constexpr SERIES_FIELD SR_SWAPPED = {30, 1}; // the teams were swapped
constexpr uint8_t SG_LASTINNING = 0x7F;
constexpr uint8_t SG_HOMEBATTED = 0x80;

uint32_t GetSeriesField(const SERIES_REC *s, SERIES_FIELD f);
void SetSeriesField(SERIES_REC *s, SERIES_FIELD f, uint32_t value);

enum SERIES_STATE : int32_t {
    SS_ALEADS = 0,
    SS_BLEADS = 1,
    SS_TIED = 2,
    SS_AWON = 3,
    SS_BWON = 4,
};

// The standalone series; a fatal stop when the master holds none.
SERIES_REC *AccessSeries();

// Clears the record and stores the fields with the set-up bit. A length
// outside 1-7 or innings outside 1-9 is refused: 0 and nothing changed.
int InitSeries(SERIES_REC *s, int32_t teama, int32_t teamb, int32_t length, int32_t injury,
               int32_t innings, int32_t swapped);
// InitSeries of the standalone series, not swapped.
int NewSeries(int32_t teama, int32_t teamb, int32_t length, int32_t injury, int32_t innings);

// Team A is at home in game n (from 0): 1-2 games always; 3-4 not in game
// 0; 5-6 not in games 0-1; 7 or more not in games 2-4.
int IsTeamAHome(const SERIES_REC *s, int32_t game);
// Days from game 0 to game n: one a game, and a travel day before each game
// whose home team differs from the game before's.
int32_t GetSeriesDayOffset(const SERIES_REC *s, int32_t game);
// Day of the year of game n of the standalone series (311 for game 0);
// FormatSeriesGameDate writes it as the shell's FormatDate does.
int32_t GetSeriesGameDay(int32_t game);
char *FormatSeriesGameDate(char *out, int32_t game);

// Sets up the next game (home team by IsTeamAHome) with InitGame. A series
// not built or already won is refused: 0 and no game set up.
int LaunchSeriesGame(int32_t kind, SERIES_REC *s);
int LaunchNextSeriesGame();

// Copies the two sides' postseason statistics and conditions into the
// master's tables.
void SaveSeriesPlayerState();
// Records the game record's finished game as the series' next line.
// Returns 1 when team A has won the series, 2 team B, else 0.
int32_t RecordSeriesGame(SERIES_REC *s);
int32_t RecordStandaloneSeriesGame();

// 0 open, 1 team A has won, 2 team B: more than half the length in wins,
// or with every game played, more wins than the other.
int32_t GetSeriesWinner(const SERIES_REC *s);
int32_t GetOpenSeriesWinner();
// The SERIES_STATE of a series and of the standalone series.
int32_t SeriesStateOf(const SERIES_REC *s);
int32_t GetSeriesState(int32_t *teama, int32_t *teamb);

// The days of the series used before its next game (for rest and
// conditions), and the days of rest of a team before its next game: 1 or
// 2 by a change of home team (travel); unplayed when no game is played.
int32_t GetSeriesDaysUsed(const SERIES_REC *s);
int32_t GetSeriesRestDays(const SERIES_REC *s, int32_t unplayed);

// Readers of the standalone series.
int GetSeriesTeamAHome(int32_t game);
int32_t GetSeriesLength();
int32_t GetSeriesGamesPlayed();
int32_t GetSeriesTeamA();
int32_t GetSeriesTeamB();
void GetSeriesGame(int32_t game, SERIES_GAME *out);
