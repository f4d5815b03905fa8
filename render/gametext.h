// gametext.h - the texts of the in-match panels, addressed by number. Each
// entry keeps a second column for a translation that no release filled.
#pragma once
#include <cstdint>

struct GAME_TEXT {
    const char *text;
    const char *alttext; // always empty
};

constexpr int32_t NUMGAMETEXTS = 275;
extern const GAME_TEXT gametexttab[NUMGAMETEXTS];

// The text of entry n; the empty text outside the table.
const char *GameText(int32_t n);

// Entries the panels name.
enum : int32_t {
    GT_OFFMGR = 0,
    GT_DEFMGR = 15,
    GT_PAUSEMENU = 28,
    GT_TIMEOUTMENU = 29,
    GT_RESUME = 30,  // the first of the eleven pause entries
    GT_LOWCAM = 41,  // Low, Medium, High
    GT_LOCKCAM = 44, // then the four follow cameras
    GT_NODONT = 49,
    GT_YESQUIT = 50,
    GT_STATPAGES = 54,
    GT_WARNING = 73,
    GT_OPTIONSMENU = 112,
    GT_SFXVOLUME = 113,
    GT_CALIBRATE = 135,
    GT_REPLAYKEYS = 162,
    GT_REPLAYACTIONS = 149,
    GT_POSITIONNAMES = 175,
    GT_DETAILS = 185,
    GT_FORMATION = 194,
    GT_CONDITIONS = 230, // condition ids 0..44 by id
};
