// mainmenu.h - the main menu: its carousel of modes, the save-slot dialogs
// of the season, series and playoffs, the quit question, the idle time-out
// to the attract mode, and the start-up of a saved or new league mode.
#pragma once
#include <cstdint>

constexpr int32_t MENUITEMS = 9;
enum MENU_ITEM : int32_t {
    MENU_EXHIBITION = 0,
    MENU_DERBY = 1,
    MENU_SEASON = 2,
    MENU_SERIES = 3,
    MENU_ALLSTARS = 4,
    MENU_MANAGER = 5,
    MENU_OPTIONS = 6,
    MENU_MODEM = 7,
    MENU_PLAYOFFS = 8,
};

// Ticks without a new press before the attract mode (60 seconds).
constexpr uint32_t MENUIDLETICKS = 6000;

// The slot list's names within the list box: line i at (SLOTTEXTX,
// SLOTTEXTY + 24 i) of the box; the row highlights stand 4 pixels above
// their line and 4 pixels left of it.
constexpr int SLOTTEXTX = 26;
constexpr int SLOTTEXTY = 54;

// The item the menu shows first, from the league mode and the game type.
int32_t FirstMenuItem();
// 1 when every screen the item can lead to is in the program; the others
// are refused.
int MenuItemOffered(int32_t item);
// Starts a season, series or playoffs (SLOT_KIND) from its loaded slot:
// the mode, the game type, the flow and the next screen; isnew, or a mode
// not started yet, takes the set-up screen. Plays effect 6 and returns the
// caller's closing countdown (feopenticks).
int32_t ContinueOrSetUp(int32_t kind, int32_t isnew);
