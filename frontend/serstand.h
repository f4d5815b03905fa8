// serstand.h - screen 10, the series standings: a line-score card for
// every game of the standalone series on a turning ring, and the start of
// the next game.
#pragma once
#include <cstdint>

struct SERIES_REC;

constexpr int32_t FEF_SERSTAND = 14;

// Where a card puts its figures (within the card).
constexpr int CARD_TOPY = 8;
constexpr int CARD_NUMBERX = 7, CARD_DATEX = 22, CARD_TEAMAX = 210, CARD_TEAMBWINSX = 490;
constexpr int CARD_NAMEX = 120, CARD_VISITORSY = 68, CARD_HOMEY = 108;
constexpr int CARD_INNINGX = 150, CARD_INNINGSTEP = 28, CARD_INNINGY = 33;
constexpr int CARD_TOTALX[3] = {428, 468, 508}; // R, H, E
constexpr int CARD_INNINGS = 9;

// The series' lines played: the games played, and the extra game after
// ties when one was recorded in the line past the last.
int32_t SeriesLinesPlayed(const SERIES_REC *s);
// The series' wins of team A and team B in games 0..game (every played
// game when game is not yet played).
void CardSeriesWins(const SERIES_REC *s, int32_t game, int32_t *winsa, int32_t *winsb);
// The inning the card's nine-inning window starts after: innings played
// - 7, cut down to a multiple of 3, not below 0.
int32_t CardInningWindow(int32_t innings);
// The runs cell of a played game's line: team 0 (A) or 1 (B), inning n
// from 1; -1 for a blank cell (not played, past the line's 25 innings, or
// the home team's last inning when it did not bat).
int32_t CardInningRuns(const SERIES_REC *s, int32_t game, int32_t team, int32_t n);
// The card the screen starts on: the last line played, 0 when none.
int32_t FirstSeriesCard(const SERIES_REC *s);
