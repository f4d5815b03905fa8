// Text and number formatting: names, ordinals, statistics, jerseys,
// heights and dates.
#include "game/format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

namespace
{

// Batting counters by name, packed into their words.
struct BAT {
    // Each counter defaults to zero, so a case with designated initializers, such as {.singles =
    // 4, .atbats = 4}, sets only the counters it names. C++ needs those initializers in
    // declaration order, so reordering these fields breaks the cases that use them.
    int games = 0, runs = 0, rbi = 0, stolen = 0, strikeouts = 0, walks = 0;
    int homeruns = 0, assists = 0, errors = 0, doubles = 0;
    int singles = 0, caught = 0, atbats = 0, sacflies = 0;
    int putouts = 0, triples = 0;
};

// Packs the named counters into the struct's fields. Byte fields take the low 8 bits, and word
// fields take counters shifted to their bit positions with no masking, so a value too wide for its
// field spills into the next one. For example, putouts 1200 fits below bit 11 and atbats 510 fits
// between bits 16 and 25.
BATTING_STATS pack(const BAT &b)
{
    // Value-initialised, so any field not assigned below reads as zero.
    BATTING_STATS s{};
    s.games = (uint8_t)b.games;
    s.runs = (uint8_t)b.runs;
    s.rbi = (uint8_t)b.rbi;
    s.stolen = (uint8_t)b.stolen;
    s.strikeouts = (uint8_t)b.strikeouts;
    s.walks = (uint8_t)b.walks;
    // Bits that are not the counter's own are set to catch a wrong mask.
    s.hrword = (uint32_t)b.homeruns | (uint32_t)b.assists << 7 | (uint32_t)b.errors << 16 |
               1u << 23 | (uint32_t)b.doubles << 24 | 1u << 31;
    // Singles start at bit 0, caught at bit 9 and atbats at bit 16, with sacflies from bit 26. Bit
    // 15 is set as a stray bit between them.
    s.abword = (uint32_t)b.singles | (uint32_t)b.caught << 9 | 1u << 15 | (uint32_t)b.atbats << 16 |
               (uint32_t)b.sacflies << 26;
    // The high 16 bits are all ones. Putouts sit below bit 11 and triples from bit 11, so triples
    // must stay under 32 to keep clear of them.
    s.poword = (uint32_t)b.putouts | (uint32_t)b.triples << 11 | 0xFFFF0000u;
    return s;
}

// Hits are set to 0xFFFF and the word's top byte to all ones as noise. Walks take bits 0-7, saves
// start at bit 8 and strikeouts at bit 14, so saves of 63 and strikeouts of 1023 are the widest
// values the cases use.
PITCHING_STATS pitch(int outs, int er, int wins, int losses, int walks, int saves, int strikeouts)
{
    PITCHING_STATS p{};
    p.outs = (uint16_t)outs;
    p.earnedruns = (uint16_t)er;
    p.hits = 0xFFFF;
    p.wins = (uint8_t)wins;
    p.losses = (uint8_t)losses;
    p.word = (uint32_t)walks | (uint32_t)saves << 8 | (uint32_t)strikeouts << 14 | 0xFF000000u;
    return p;
}

// Word 0 holds day from bit 0, month from 5, year from 9, weight from 16 and height in inches from
// 25. Word 1 surrounds the position at bit 13 with filler bits set to one.
PLAYER_ATTR attributes(int day, int month, int year, int weight, int height, int position)
{
    PLAYER_ATTR a{};
    a.word[0] = (uint32_t)day | (uint32_t)month << 5 | (uint32_t)year << 9 |
                (uint32_t)weight << 16 | (uint32_t)height << 25;
    a.word[1] = 7u | 127u << 3 | (uint32_t)position << 13 | 0xFFFE0000u;
    return a;
}

// Fills the buffer with '#' first, so a result missing its terminator would show as trailing '#'s
// rather than as a stale zero.
std::string stat(int kind, const BATTING_STATS *b, const PITCHING_STATS *p = nullptr,
                 const PLAYER_ATTR *a = nullptr)
{
    char out[STATSIZE];
    std::memset(out, '#', sizeof out);
    return FormatStat(out, kind, b, p, a);
}

} // namespace

// Each buffer is 8 bytes larger than the size and filled with '#', so a '#' left at index
// SURNAMESIZE or INITIALSIZE proves nothing was written past the size. Surnames are cut at 13
// characters, and the initial form at 15.
TEST(Format, Surnames)
{
    struct {
        const char *name, *surname, *initial;
    } cases[] = {
        {"Jake Morrow", "Morrow", "J.Morrow"},
        {"Luis Ortega Diaz", "Diaz", "L.Diaz"},                  // three words: the last
        {"Ichiro", "Ichiro", "Ichiro"},                          // one word stays whole
        {"Maximilianovich", "Maximilianovi", "Maximilianovich"}, // cut to 13 and 15
        {"  Al   Beck  ", "Beck", "A.Beck"},
        {"", "", ""},
        {"Bo Fortunatomontoyaberg", "Fortunatomont", "B.Fortunatomont"},
        {"Rafael de la Vega", "de la Vega", "R. de la Vega"}, // the exception table
        {"Curt Hollis Jr.", "Hollis Jr.", "C. Hollis Jr."},
    };
    for (auto c : cases) {
        char out[SURNAMESIZE + 8], init[INITIALSIZE + 8];
        std::memset(out, '#', sizeof out);
        std::memset(init, '#', sizeof init);
        EXPECT_STREQ(FormatSurname(out, c.name), c.surname) << c.name;
        EXPECT_STREQ(FormatInitialSurname(init, c.name), c.initial) << c.name;
        EXPECT_EQ(out[SURNAMESIZE], '#'); // nothing written past the size
        EXPECT_EQ(init[INITIALSIZE], '#');
    }
}

// The whole forms keep what the short ones cut, up to their size; a name
// fitted to a room takes the fullest form that fits it, measured here a
// character a unit.
TEST(Format, WholeNamesFitTheirRoom)
{
    // Tracing the name: the full name is 23 characters, the initial form "P." plus the 17-letter
    // surname is 19, and the surname alone is 17. A room of 22 therefore falls to the initial
    // form, and a room of 18 falls to the surname alone. With room 8 the initial form is cut to 7
    // characters plus the terminator.
    char out[PLAYERNAMESIZE];
    EXPECT_STREQ(FormatWholeInitialSurname(out, sizeof out, "Pedro Garvenbysteadenby"),
                 "P.Garvenbysteadenby");
    EXPECT_STREQ(FormatWholeSurname(out, sizeof out, "Pedro Garvenbysteadenby"),
                 "Garvenbysteadenby");
    EXPECT_STREQ(FormatWholeInitialSurname(out, 8, "Pedro Garvenbysteadenby"), "P.Garve");
    EXPECT_STREQ(FormatWholeInitialSurname(out, sizeof out, "Rafael de la Vega"), "R. de la Vega");
    // Counts one unit per character, so the room in each case below equals the number of
    // characters shown.
    auto length = [](const char *text) { return (int)std::strlen(text); };
    struct {
        int32_t room, form;
        const char *shown;
    } cases[] = {
        {23, NAMEFORM_FULL, "Pedro Garvenbysteadenby"},
        {22, NAMEFORM_FULL, "P.Garvenbysteadenby"},
        {19, NAMEFORM_FULL, "P.Garvenbysteadenby"},
        {18, NAMEFORM_FULL, "Garvenbysteadenby"},
        {13, NAMEFORM_FULL, "Garvenbystead"},
        {30, NAMEFORM_INITIAL, "P.Garvenbysteadenby"},
        {0, NAMEFORM_FULL, ""},
    };
    for (auto c : cases) {
        char fitted[PLAYERNAMESIZE + 8];
        std::memset(fitted, '#', sizeof fitted);
        EXPECT_STREQ(FitPlayerName(fitted, PLAYERNAMESIZE, "Pedro Garvenbysteadenby", c.room,
                                   length, c.form),
                     c.shown)
            << c.room;
        EXPECT_EQ(fitted[PLAYERNAMESIZE], '#');
    }
}

// The teens 11-13, 111 and 112 take "th" even though their last digit would give st, nd or rd,
// while 101 and 10001 take "st". INT_MIN is printed in full.
TEST(Format, Ordinals)
{
    struct {
        int32_t n;
        const char *text;
    } cases[] = {{1, "1st"},
                 {2, "2nd"},
                 {3, "3rd"},
                 {4, "4th"},
                 {11, "11th"},
                 {12, "12th"},
                 {13, "13th"},
                 {21, "21st"},
                 {22, "22nd"},
                 {23, "23rd"},
                 {101, "101st"},
                 {111, "111th"},
                 {112, "112th"},
                 {0, "0th"},
                 {9999, "9999th"},
                 {10001, "10001st"},
                 {20013, "20013th"},
                 {-2, "-2nd"},
                 {INT_MIN, "-2147483648th"}};
    for (auto c : cases) {
        char out[ORDINALSIZE];
        FormatOrdinal(out, c.n);
        EXPECT_STREQ(out, c.text) << c.n;
    }
}

TEST(Format, BattingKinds)
{
    BAT b;
    b.games = 140;
    b.runs = 90;
    b.rbi = 101;
    b.stolen = 3;
    b.caught = 1;
    b.strikeouts = 88;
    b.walks = 60;
    b.homeruns = 30;
    b.doubles = 35;
    b.triples = 5;
    b.singles = 100;
    b.atbats = 510;
    b.sacflies = 10;
    b.putouts = 1200;
    b.assists = 80;
    b.errors = 7;
    // Games of 140 fits its byte field, while putouts 1200 and atbats 510 go into the shifted word
    // fields that pack builds.
    BATTING_STATS s = pack(b);
    struct {
        int kind;
        const char *text;
    } cases[] = {
        {0, ".333"},              // 170 hits in 510
        {1, "30"},   {2, ".598"}, // (100 + 70 + 15 + 120) / 510
        {3, "510"},  {4, "90"},   {5, "101"},  {6, "3"},   {7, "1"},  {8, "75.0"}, // 3 of 4
        {9, ".397"}, // 230 / 580 = .3966
        {10, "60"},  {11, "88"},  {12, "100"}, {13, "35"}, {14, "5"}, {15, "1200"},
        {16, "80"},  {17, "7"},   {25, "140"},
    };
    for (auto c : cases)
        EXPECT_EQ(stat(c.kind, &s), c.text) << "kind " << c.kind;
}

// With no at-bats or no attempts, the expected text is a zero rate rather than a division. A
// perfect average prints as "1.00".
TEST(Format, AveragesAndRates)
{
    struct {
        BAT b;
        int kind;
        const char *text;
    } cases[] = {
        {{.singles = 4, .atbats = 4}, 0, "1.00"}, // 1000
        {{.singles = 1, .atbats = 3}, 0, ".333"},
        {{.atbats = 5}, 0, ".000"},
        {{}, 0, ".000"},                            // no at-bats
        {{.homeruns = 4, .atbats = 4}, 2, "4.000"}, // slugging keeps three places
        {{}, 8, "0.0"},                             // no attempts
        {{.stolen = 1, .caught = 63}, 8, "1.6"},    // 1.5625 rounds up
        // Rates round to their last place, halves up, as a box score prints them.
        {{.singles = 115, .atbats = 400}, 0, ".288"},           // .2875
        {{.singles = 43, .atbats = 150}, 0, ".287"},            // .28667
        {{.singles = 2, .atbats = 7}, 0, ".286"},               // .28571
        {{.singles = 1, .atbats = 400}, 0, ".003"},             // .0025
        {{.singles = 1, .atbats = 401}, 0, ".002"},             // .00249
        {{.doubles = 1, .singles = 2, .atbats = 7}, 2, ".571"}, // 4 bases in 7: .5714
        {{.walks = 1, .singles = 5, .atbats = 10, .sacflies = 1}, 9, ".500"},
        {{.walks = 1, .singles = 1, .atbats = 6}, 9, ".286"}, // 2 of 7
        {{.stolen = 1, .caught = 0}, 8, "100.0"},
        {{.walks = 2, .atbats = 0}, 9, "1.00"}, // on base every time
        {{}, 9, ".000"},
    };
    for (auto c : cases) {
        BATTING_STATS s = pack(c.b);
        EXPECT_EQ(stat(c.kind, &s), c.text) << "kind " << c.kind;
    }
}

// ERA is earned runs times 27 over outs: 21 outs with 1 earned run gives 27/21 = 1.2857, shown as
// 1.29. Innings show whole thirds of outs plus a fraction, so 7 outs prints "2 1/3". Win
// percentage is wins over decisions: 3-1 gives 75.0.
TEST(Format, PitchingKinds)
{
    // Carries only the stray bits that pack always sets. The pitching kinds never use it as a
    // counter.
    BATTING_STATS none = pack({});
    struct {
        PITCHING_STATS p;
        int kind;
        const char *text;
    } cases[] = {
        {pitch(27, 9, 0, 0, 0, 0, 0), 18, "9.00"},
        {pitch(27, 27, 0, 0, 0, 0, 0), 18, "27.00"}, // 27 earned runs in nine innings
        {pitch(27, 1, 0, 0, 0, 0, 0), 18, "1.00"},
        {pitch(3, 0, 0, 0, 0, 0, 0), 18, ".00"},
        {pitch(0, 5, 0, 0, 0, 0, 0), 18, ".00"}, // no outs
        {pitch(0, 0, 0, 0, 0, 0, 0), 19, "0"},
        {pitch(1, 0, 0, 0, 0, 0, 0), 19, "1/3"},
        {pitch(2, 0, 0, 0, 0, 0, 0), 19, "2/3"},
        {pitch(3, 0, 0, 0, 0, 0, 0), 19, "1"},
        {pitch(4, 0, 0, 0, 0, 0, 0), 19, "1 1/3"},
        {pitch(7, 0, 0, 0, 0, 0, 0), 19, "2 1/3"},
        {pitch(0, 0, 0, 0, 0, 0, 1023), 20, "1023"},
        {pitch(0, 0, 12, 0, 0, 0, 0), 21, "12"},
        {pitch(0, 0, 0, 9, 0, 0, 0), 22, "9"},
        {pitch(0, 0, 3, 1, 0, 0, 0), 23, "75.0"},
        {pitch(0, 0, 0, 0, 0, 0, 0), 23, "0.0"},
        {pitch(0, 0, 1, 200, 0, 0, 0), 23, ".5"}, // 4.975 tenths
        {pitch(0, 0, 3, 4, 0, 0, 0), 23, "42.9"}, // 3-4: 42.857
        {pitch(0, 0, 2, 5, 0, 0, 0), 23, "28.6"}, // 2-5: 28.571
        {pitch(0, 0, 1, 2, 0, 0, 0), 23, "33.3"},
        {pitch(0, 0, 1, 15, 0, 0, 0), 23, "6.3"},  // 6.25
        {pitch(21, 1, 0, 0, 0, 0, 0), 18, "1.29"}, // 1 earned run in 7 innings: 1.2857
        {pitch(26, 3, 0, 0, 0, 0, 0), 18, "3.12"}, // 3.1154
        {pitch(0, 0, 0, 0, 0, 63, 0), 29, "63"},
        {pitch(0, 0, 0, 0, 255, 0, 0), 30, "255"},
    };
    for (auto c : cases)
        EXPECT_EQ(stat(c.kind, &none, &c.p), c.text) << "kind " << c.kind;
    // Without pitching stats, every pitching kind prints "-" instead of reading a null record.
    for (int kind : {18, 19, 20, 21, 22, 23, 29, 30})
        EXPECT_EQ(stat(kind, &none, nullptr), "-") << kind;
}

// Height prints in feet and inches: 74 becomes 6' 2" and the field's largest value, 127, becomes
// 10' 7". The date prints as month, two-digit day, then the year unpadded. Position 0 prints as "C
// " padded to two characters.
TEST(Format, AttributeKindsAndHeights)
{
    BATTING_STATS none = pack({});
    PLAYER_ATTR a = attributes(9, 4, 71, 205, 74, 4);
    EXPECT_EQ(stat(24, &none, nullptr, &a), "SS");
    EXPECT_EQ(stat(26, &none, nullptr, &a), "205");
    EXPECT_EQ(stat(27, &none, nullptr, &a), "6' 2\"");
    EXPECT_EQ(stat(28, &none, nullptr, &a), "4/09/71");
    PLAYER_ATTR b = attributes(31, 12, 5, 511, 127, 0);
    EXPECT_EQ(stat(24, &none, nullptr, &b), "C ");
    EXPECT_EQ(stat(26, &none, nullptr, &b), "511");
    EXPECT_EQ(stat(27, &none, nullptr, &b), "10' 7\"");
    EXPECT_EQ(stat(28, &none, nullptr, &b), "12/31/5");
    PLAYER_ATTR c = attributes(1, 1, 70, 180, 72, 9);
    EXPECT_EQ(stat(24, &none, nullptr, &c), "DH");
    EXPECT_EQ(stat(27, &none, nullptr, &c), "6' 0\"");
}

// Kinds from 31 upward and negative kinds, INT_MIN among them, all print "BAD".
TEST(Format, UnknownKindsPrintBad)
{
    BATTING_STATS none = pack({});
    for (int kind : {31, 100, -1, INT_MIN})
        EXPECT_EQ(stat(kind, &none), "BAD") << kind;
}

// With a null buffer, FormatStat returns the same static buffer on each call. The second call
// therefore rewrites the first call's text, leaving a and b equal and both reading "BAD".
// FormatJersey has its own buffer, so its call leaves a unchanged.
TEST(Format, NullBufferUsesOneStaticBufferPerRoutine)
{
    BATTING_STATS s = pack({.homeruns = 12});
    char *a = FormatStat(nullptr, 1, &s, nullptr, nullptr);
    EXPECT_STREQ(a, "12");
    char *b = FormatStat(nullptr, 31, &s, nullptr, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_STREQ(a, "BAD");
    char *j = FormatJersey(nullptr, 127);
    EXPECT_STREQ(j, "00");
    EXPECT_NE((void *)j, (void *)a);
    EXPECT_STREQ(a, "BAD");
}

// Jersey 127 prints as "00". INT_MIN is cut to "-214748" to fit JERSEYSIZE, and the '#' at that
// index shows nothing was written past it.
TEST(Format, Jerseys)
{
    struct {
        int32_t n;
        const char *text;
    } cases[] = {{127, "00"}, {7, "7"}, {0, "0"}, {99, "99"}, {126, "126"}, {INT_MIN, "-214748"}};
    for (auto c : cases) {
        char out[JERSEYSIZE + 4];
        std::memset(out, '#', sizeof out);
        EXPECT_STREQ(FormatJersey(out, c.n), c.text) << c.n;
        EXPECT_EQ(out[JERSEYSIZE], '#');
    }
}

// Days count from 0 as January 1 over a leap year, so day 59 is February 29 and day 0 is a Monday.
// The text follows a leading byte of 1. Days past the year stay in December: day 335 is December
// 1, so day 100000 is December 100000 - 335 + 1 = 99666.
TEST(Format, Dates)
{
    struct {
        int32_t day;
        int weekday;
        const char *text;
    } cases[] = {
        {0, 1, "Monday January 1"},      {0, 0, "January 1"},          {30, 0, "January 31"},
        {31, 0, "February 1"},           {59, 0, "February 29"},       {60, 0, "March 1"},
        {60, 1, "Friday March 1"},       {5, 1, "Saturday January 6"}, {6, 1, "Sunday January 7"},
        {365, 1, "Tuesday December 31"}, {366, 0, "December 32"}, // the walk stops at December
        {100000, 0, "December 99666"},
    };
    for (auto c : cases) {
        char out[DATESIZE];
        EXPECT_EQ(FormatDate(out, c.day, c.weekday), out);
        EXPECT_EQ(out[0], 1) << c.day;
        EXPECT_STREQ(out + 1, c.text) << c.day;
    }
    // The weekday is (day + 1) mod 7 kept non-negative, with Monday as 1: day 6 gives 0, and day
    // -3 gives -2 mod 7 = 5.
    EXPECT_EQ(GetWeekday(0), 1);
    EXPECT_EQ(GetWeekday(6), 0);
    EXPECT_EQ(GetWeekday(-1), 0);
    EXPECT_EQ(GetWeekday(-3), 5);
}

// A zero divisor gives 0. Otherwise the result is truncated toward zero, as in 10 / 3 = 3.
TEST(Format, DivideOrZero)
{
    EXPECT_EQ(DivideOrZero(10, 0), 0);
    EXPECT_EQ(DivideOrZero(10, 3), 3);
    EXPECT_EQ(DivideOrZero(INT_MIN, -1), INT_MIN); // wraps as the 32-bit result would
}
