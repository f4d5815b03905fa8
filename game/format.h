// format.h - turning game data into the texts the screens show: player
// names in short forms, statistics by kind, ordinals, uniform numbers,
// heights and calendar dates.
//
// Text buffers belong to the caller and must hold the size given for each
// routine; no routine writes more than that, whatever its input.
#pragma once
#include "player.h"

#include <cstdint>

constexpr int SURNAMESIZE = 14; // at most 13 characters
constexpr int INITIALSIZE = 16; // at most 15 characters
constexpr int ORDINALSIZE = 16;
constexpr int STATSIZE = 16;
constexpr int JERSEYSIZE = 8;
constexpr int DATESIZE = 48; // marker byte, text, zero

// The display surname: the last word of the name (the whole name when it
// has one word), at most 13 characters; the exception table gives the
// surnames of more than one word.
char *FormatSurname(char *out, const char *name);
// The first initial, a full stop and the surname ("J.Smith"), at most 15
// characters.
char *FormatInitialSurname(char *out, const char *name);
// The same two forms as long as the name gives them, for a panel with room
// for more than the short forms keep: at most size - 1 characters.
char *FormatWholeSurname(char *out, int32_t size, const char *name);
char *FormatWholeInitialSurname(char *out, int32_t size, const char *name);

// The forms FitPlayerName starts from.
enum NAME_FORM : int32_t {
    NAMEFORM_FULL = 0,    // the name as it stands
    NAMEFORM_INITIAL = 1, // the initial and the surname
};
// The fullest form of a player's name at most room wide by width (the
// current font's measure): from form, the name whole, then the initial and
// the whole surname, then the whole surname, cut letter by letter only
// when even that is wider. At most size - 1 characters. Returns out.
char *FitPlayerName(char *out, int32_t size, const char *name, int32_t room,
                    int (*width)(const char *), int32_t form);

// n in digits and its English suffix: 1st, 2nd, 3rd, 4th, 11th, 21st ...
void FormatOrdinal(char *out, int32_t n);

// Statistic kinds of FormatStat.
enum STAT_KIND : int32_t {
    STAT_AVG = 0,
    STAT_HR,
    STAT_SLG,
    STAT_AB,
    STAT_R,
    STAT_RBI,
    STAT_SB,
    STAT_CS,
    STAT_SBPCT = 8,
    STAT_OBP,
    STAT_BB,
    STAT_SO,
    STAT_1B,
    STAT_2B,
    STAT_3B,
    STAT_PO,
    STAT_A = 16,
    STAT_E,
    STAT_ERA,
    STAT_IP,
    STAT_K,
    STAT_W,
    STAT_L,
    STAT_WPCT,
    STAT_POS = 24,
    STAT_G,
    STAT_WGT,
    STAT_HGT,
    STAT_BD,
    STAT_SV,
    STAT_PBB,
    NUMSTATKINDS = 31,
};
// One statistic of a player as text. Kinds that need a record that is
// missing print "-"; a kind outside 0..30 prints "BAD". A null out writes
// into a static buffer that the next call overwrites.
char *FormatStat(char *out, int32_t kind, const BATTING_STATS *batting,
                 const PITCHING_STATS *pitching, const PLAYER_ATTR *attributes);

// "00" for 127, else the number. A null out uses a static buffer.
char *FormatJersey(char *out, int32_t number);

// Weekday of a season-year day (day 0 is a Monday): 0 = Sunday.
int32_t GetWeekday(int32_t day);
// Byte 0 of out is the marker 1; the text follows from byte 1: "Monday
// January 1" with the weekday, else "January 1". Returns out.
char *FormatDate(char *out, int32_t day, int withweekday);

// a / b, or 0 when b is 0.
int32_t DivideOrZero(int32_t a, int32_t b);
