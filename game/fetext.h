// fetext.h - the front-end text table (210 texts): team names, statistic
// headings, months, positions, weekdays and game types, read by the menus,
// the panels of the match and the stat texts.
//
// The table has a second column for a second language, chosen when the
// install settings name a language other than the first; an entry whose
// second column is empty falls back to the first.
#pragma once
#include <cstdint>

struct FE_TEXT {
    const char *text;
    const char *alttext;
};

constexpr int32_t NUMFETEXTS = 210;

extern const FE_TEXT fetexttab[NUMFETEXTS];

// First ids of the text ranges.
enum : int32_t {
    FET_NICKNAMES = 6,   // club nicknames in team order
    FET_CITIES = 37,     // club cities in team order, then the two all-star sides
    FET_ABBREVS = 67,    // three-letter abbreviations in the same order
    FET_STATHEADS = 97,  // statistic headings
    FET_MONTHS = 128,    // January first
    FET_POSITIONS = 140, // position names by position code
    FET_WEEKDAYS = 157,  // Sunday first
    FET_POSABBREVS = 192,
    FET_GAMETYPES = 202,
};

// The text of entry id; an id outside 0..209 is a fatal stop.
const char *FE_GetText(int32_t id);
