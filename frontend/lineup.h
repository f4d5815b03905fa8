// lineup.h - screen 8, the lineup editor: the batting order and the fielders
// of the two teams of the game just set up, changed in the game record and
// kept as the teams' saved lineups. Two lists slide across each other, the
// lineup and the bench of players who may take the chosen place, and a
// player's stat card zooms open over either.
#pragma once
#include "frontend/cards.h"
#include "frontend/fecommon.h"
#include "instdat/install.h"

#include <cstdint>

constexpr int LINEUPROWS = 10;
constexpr int LINEUPNAME = 32;
constexpr int LINEUPAVERAGE = 6;
constexpr int LINEUPHOMERS = 4;
constexpr int BENCHVISIBLE = 10;

enum LINEUP_MODE : int32_t {
    LINEUP_LIST = 0,
    LINEUP_BENCH = 1,
};

// The editor's pictures, windows and loaded files; null in a record that
// only edits (the tests' records).
struct LINEUP_ART {
    SHAPE_HEADER *btt[2], *bann, *inst, *tmnf, *bar, *plyr, *phot, *udlg, *wait;
    SHAPE_HEADER *frames[7];
    SHAPE_HEADER *arup, *adwn;
    const SHAPE_FILE *logos, *smalllogos;
    SHAPE_HEADER *logo, *smalllogo; // the shown team's, kept current for the card
    const void *standfont, *medfont, *bigfont;
    void *photobank[2];
    SHAPE_HEADER *photos[2][CARD_ROWS]; // by side
    WINDOW_HEADER *list, *card;
    WINDOW_HEADER *rows[CARD_ROWS]; // the shown team's roster rows
    ROSTER_REC roster;
    uint8_t cardpalette[CARD_PALETTEBYTES];
    int32_t setcardpalette; // the card's photo palette goes in after the next present
    int32_t shownbackground; // the background the screen shows, -1 none yet
};

struct LINEUP_EDITOR {
    int32_t side, team; // 0 home, 1 visitors
    int32_t rostercount;
    int32_t rows; // 10 with the designated hitter, else 9
    int32_t order[LINEUPROWS];    // roster slot at each batting place
    int32_t position[LINEUPROWS]; // POSITION_CODE at each place
    char names[LINEUPROWS][LINEUPNAME];
    char average[LINEUPROWS][LINEUPAVERAGE];
    char homers[LINEUPROWS][LINEUPHOMERS];
    int32_t cursor;
    int32_t pending; // the place chosen first for a swap, -1 none
    int32_t cardplayer;
    int32_t statset; // 0 last season's figures, 1 this season's
    int32_t mode;
    int32_t bench[CARD_ROWS];
    int32_t benchcount;
    int32_t benchcursor, firstbench, benchscroll;
    int32_t cardfraction, carddir;
    int32_t switchfraction, switchdir;
    int32_t teamswitch;
    int32_t background; // 1 for league 1's teams and its All-Stars
    FE_SCREEN s;
    FE_HELP help;
    LINEUP_ART art;
};

// The editor set to a side: its team, roster count and rows, no place
// pending, the cursor on the first; the lineup not yet loaded.
void InitLineupEditor(LINEUP_EDITOR *e, int32_t side);
// The side's batting order, positions, names and figures from the game
// record; with the designated hitter the pitcher's place is moved to the
// tenth row.
void LoadLineupOrder(LINEUP_EDITOR *e);
// The first nine places into the team's saved lineup, the designated
// hitter's place stored as the pitcher's.
void SaveLineup(LINEUP_EDITOR *e);
// The cursor row and the pending row exchange their batting places.
void SwapLineupSlots(LINEUP_EDITOR *e);
// The roster players who may take the cursor row's position, best first.
void BuildBenchList(LINEUP_EDITOR *e);
// The bench cursor's player into the cursor row; 0 (nothing changed) when
// the bench is empty.
int SubstituteFromBench(LINEUP_EDITOR *e);
// The lineup list into its window.
void DrawLineupList(LINEUP_EDITOR *e);
// The card player's card into its window; nonzero when the photo's palette
// must be set.
int DrawLineupCard(LINEUP_EDITOR *e);
// One frame of input and drawing in the lineup list and in the bench list.
void RunLineupList(LINEUP_EDITOR *e);
void RunBenchList(LINEUP_EDITOR *e);
