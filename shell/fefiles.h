// fefiles.h - the front-end file table (the 59 files that the screens load
// and release by number) and the front-end text table (210 texts).
//
// Each table has a second column for a second language, chosen when the
// install settings name a language other than the first; an entry whose
// second column is empty falls back to the first.
#pragma once
#include <cstdint>

struct FE_FILE {
    const char *name;
    const char *altname;
    void *block; // null while not loaded
};

struct FE_TEXT {
    const char *text;
    const char *alttext;
};

constexpr int32_t NUMFEFILES = 59;
constexpr int32_t NUMFETEXTS = 210;

extern FE_FILE fefiletab[NUMFEFILES];
extern const FE_TEXT fetexttab[NUMFETEXTS];

// Front-end file ids that the shell names.
enum : int32_t {
    FEF_FRONTENDPAL = 32,
    FEF_STANDFONT = 36,
};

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

// The loaded block of file id (also kept in the table); loading a file
// that is loaded, or an id outside 0..58, is a fatal stop.
void *FE_LoadFile(int32_t id);
// Frees the file's block and clears the entry; a file not loaded is a
// fatal stop.
void FE_ReleaseFile(int32_t id);
// The text of entry id; an id outside 0..209 is a fatal stop.
const char *FE_GetText(int32_t id);
