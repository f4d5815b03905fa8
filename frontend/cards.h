// cards.h - the players' stat card with its photo, the one-line roster rows
// pre-drawn into windows, the scrolling lists that show those rows with the
// chosen one lit, and a picture turned about its upright middle line. The
// screens that show players (player information, lineups, the derby's
// batters, standings) share them.
#pragma once
#include "cmn/window.h"
#include "league/loadsave.h"

#include <cstdint>

constexpr int CARD_ROWS = 25;         // a row window a roster slot
constexpr int CARD_PHOTOPALETTE = 193; // a photo's own palette entries: 193-254
constexpr int CARD_PHOTOCOLOURS = 62;
constexpr int CARD_PALETTEBYTES = CARD_PHOTOCOLOURS * 3; // 186
constexpr int CARD_INJURYICONS = 8;   // icons by injury severity
constexpr int CARD_SHIFT = 101;       // how far left a card without a photo is drawn

// The card's photo, its bar and badge, by the card's top-left corner.
constexpr int CARD_PHOTOX = 17, CARD_PHOTOY = 19;
constexpr int CARD_PHOTOW = 192, CARD_PHOTOH = 232;
constexpr int CARD_BARY = 251, CARD_BARH = 33;
constexpr int CARD_BADGEY = 284;

// One player's card drawn into window: his photo and name, his two badges
// (pointers the caller keeps current), his 14 figures of statistics kind
// kind (STATS_KIND) and, with injury icons (CARD_INJURYICONS of them, or
// null), the icon of his injury in the game record. photos are the 25 photo
// frames of team; a player whose photo is another league team's has that
// team's bank loaded and freed here. Returns 1 when a photo was drawn: its
// palette entries 193-254 are then in paletteout (186 bytes, 6-bit RGB) for
// the caller to set once the frame is shown.
int FE_DrawStats(WINDOW_HEADER *window, const SHAPE_HEADER *small, const SHAPE_HEADER *card,
                 const SHAPE_HEADER *overlay, SHAPE_HEADER *const *photos,
                 SHAPE_HEADER *const *badge1, SHAPE_HEADER *const *badge2,
                 SHAPE_HEADER *const *injuryicons, int32_t team, int32_t slot,
                 const void *cardfont, const void *namefont, int32_t kind, uint8_t *paletteout);

// The team's roster copied into roster and its 25 rows drawn, each into a
// new window the size of background: figures 1 shows batting average and
// home runs, 0 height and weight. An empty slot gives a row without text.
void DrawRosterCards(int32_t team, ROSTER_REC *roster, WINDOW_HEADER **rows,
                     const SHAPE_HEADER *background, const void *font, int32_t figures);
// The same for the derby: the players ordered by last season's home runs,
// most first; order receives the roster slot at each list position (those
// past the roster's count keep their own slot), rows[i] holds position i.
void DrawDerbyCards(int32_t team, ROSTER_REC *roster, WINDOW_HEADER **rows,
                    const SHAPE_HEADER *background, const void *font, int32_t *order);
// Deletes the 25 windows (null entries are passed over) and clears them.
void FreeRosterCards(WINDOW_HEADER **rows);

// The panel at its stored place moved by (x, y) and the visible rows of the
// list in its band, position i showing rows[order[i]] (rows[i] without an
// order); the selected position's line drawn again in colour 1. count rows,
// first the top visible one, scroll a pixel offset, rowheight the pitch.
void DrawRosterList(const SHAPE_HEADER *panel, WINDOW_HEADER *const *rows, const int32_t *order,
                    int32_t selected, int32_t count, int32_t first, int32_t scroll,
                    int32_t rowheight, int x, int y, int32_t team, const void *font,
                    int32_t figures);
// The derby's list: rows in list order, order giving each position's slot.
void DrawDerbyList(const SHAPE_HEADER *panel, WINDOW_HEADER *const *rows, const int32_t *order,
                   int32_t selected, int32_t count, int32_t first, int32_t scroll,
                   int32_t rowheight, int x, int y, int32_t team, const void *font);

// The picture turned about its upright middle line by angle (65536 a turn)
// with its top-left corner at (x, y), its edges sheared against each other
// by depth (16.16) times the sine of the angle; angle 0 draws it flat.
void FE_DrawTurnedShape(const SHAPE_HEADER *picture, int32_t angle, int x, int y, int32_t depth);
