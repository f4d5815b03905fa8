// options.h - screen 7, the options: the on/off choices read from and
// written to gv, the volume panel's rows and the credits.
#pragma once
#include <cstdint>

// The carousel's items, in order.
enum OPTION_ITEM : int32_t {
    OPT_ASSIST = 0, // assisted fielding: the level in bits 4-5 of gv.options
    OPT_DHLEAGUE0 = 1,
    OPT_DHLEAGUE1 = 2,
    OPT_SOUND = 3,    // the volume panel
    OPT_RADAR = 4,    // bit 0 of gv.options
    OPT_ERRORS = 5,   // bit 3
    OPT_FIELDAID = 6, // bit 1
    OPT_CREDITS = 7,
};
constexpr int OPTIONITEMS = 8;

// The volume panel's rows: the four volumes, then the menu music's set.
constexpr int VOLUMEROWS = 5;
constexpr int MUSICSETROW = 4;
// The y of the row highlight of each row.
constexpr int16_t volumerowy[VOLUMEROWS] = {198, 231, 271, 300, 329};

// The choice each on/off item shows: 1 where gv holds the option as 0,
// else 0. The volume and credits items' entries are 0.
void ReadOptionChoices(int32_t *choice);
// Writes the on/off choices into gv as 1 - choice; a two-bit level is
// written as 0 or 1, whatever it held before.
void StoreOptionChoices(const int32_t *choice);
