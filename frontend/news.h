// news.h - the two pieces of the front end the shell calls outside the
// screen machine: the newspaper page after a finished game (its headline,
// line score, player of the game, pitchers of record and best hitters) and
// the stadium's intro movie before a match.
#pragma once
#include <cstdint>

// Front-end file of the newspaper's page.
constexpr int32_t FEF_PAPER = 28;

constexpr int32_t HEADLINESIZE = 64;
// A player named nowhere on the page.
constexpr int32_t NEWS_NOPLAYER = -1;

// Plays the rewind movie, then draws the page for a newspaper code 3..8
// and leaves it on the screen (the next screen waits for a button).
void FE_RunNewsScreen(int32_t code);
// The headline of the game just finished into buffer (HEADLINESIZE bytes).
void MakeHeadline(char *buffer, int32_t code);

// The state of the series a game belonged to, as the league records it:
// state 0 team A leads, 1 team B leads, 2 tied, 3 team A won, 4 team B
// won, 5 the winner won; any other value gives an empty headline.
struct NEWS_SERIES {
    int32_t state;
    int32_t teama;
    int32_t teamb;
};
// A playoff series whose two teams are not the game's two counts as state 5.
int32_t PlayoffHeadlineState(const NEWS_SERIES &series, int32_t home, int32_t visitors);
// The headline of a series state; winner is the game's winning team.
void SeriesHeadline(char *buffer, int32_t state, const NEWS_SERIES &series, int32_t winner);
// Reads the state of the series just played (game type 2 a series, 7 the
// playoffs) for the headline. Tests give their own reader.
using NEWSSERIESREADER = NEWS_SERIES (*)(int32_t type);
extern NEWSSERIESREADER newsseriesreader;

// What the page shows, worked out from the game record.
// The first inning of the nine-inning window (the numbers start one past
// it): innings - 7 rounded down to a multiple of 3, not below 0.
int32_t NewsInningWindow(int32_t innings);
// The runs cell of a side (0 home, 1 visitors) for inning n: the runs, or
// -1 for a blank cell (not played, past the record's 25 innings, or the
// home team's last inning when the game ended with the visitors batting).
int32_t NewsInningRuns(int32_t side, int32_t n);
// The pitchers of record as the page names them: side and roster slot of
// the winner ([0]) and the loser ([1]); a slot of NEWS_NOPLAYER draws no
// line.
void NewsPitchersOfRecord(int32_t sides[2], int32_t slots[2]);
// The player of the game's side and slot; slot NEWS_NOPLAYER when nobody
// scored.
void NewsPlayerOfGame(int32_t *side, int32_t *slot);

// The stadium intro movies by stadium number; "NOVID" has none. The disc
// generator makes the movies from the same table.
constexpr int32_t NUMSTADIUMINTROS = 30;
// clang-format off
inline constexpr const char *stadiumintros[NUMSTADIUMINTROS] = {
    "park00.tgv", "park01.tgv", "park02.tgv", "park03.tgv", "park04.tgv", // 0
    "park05.tgv", "park06.tgv", "park07.tgv", "park08.tgv", "park09.tgv", // 5
    "park10.tgv", "park11.tgv", "park12.tgv", "park13.tgv", "park14.tgv", // 10
    "park15.tgv", "park16.tgv", "park17.tgv", "park18.tgv", "park19.tgv", // 15
    "park20.tgv", "park21.tgv", "park22.tgv", "park23.tgv", "park24.tgv", // 20
    "park25.tgv", "park26.tgv", "park27.tgv", "NOVID",      "park29.tgv", // 25
};
// clang-format on
// Plays the game's stadium intro: 1 when a key stopped it, else 0.
int32_t PlayStadiumIntro();
