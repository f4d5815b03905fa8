// format.cpp - text and number formatting.
#include "format.h"
#include "fetext.h"
#include "stats.h"

#include <cstdio>
#include <cstring>

namespace
{

// Players whose surname has more than one word or a suffix: the short
// forms cannot be cut from the name's last word.
struct NAME_EXCEPTION {
    // Matched against the whole player name by a case-sensitive strcmp; a name with extra blanks
    // or other capitals is not found and goes through the word split instead.
    const char *name;
    // What FormatWholeSurname returns for this player, in place of the name's last word.
    const char *surname;
    const char *initial; // a blank follows the full stop
};
// Without these rows the last-word rule would give "Vega" and "R.Vega" for "Rafael de la Vega";
// its row yields "de la Vega" and "R. de la Vega".
const NAME_EXCEPTION NAMEEXCEPTIONS[] = {
    {"Rafael de la Vega", "de la Vega", "R. de la Vega"},
    {"Milo Van Brandt", "Van Brandt", "M. Van Brandt"},
    {"Curt Hollis Jr.", "Hollis Jr.", "C. Hollis Jr."},
    {"Ned St. Amand", "St. Amand", "N. St. Amand"},
};

// A linear search of the rows; null when no row matches, which sends the callers on to splitwords.
const NAME_EXCEPTION *findexception(const char *name)
{
    for (const NAME_EXCEPTION &e : NAMEEXCEPTIONS)
        if (std::strcmp(name, e.name) == 0) return &e;
    return nullptr;
}

// The first and last words of a name split at blanks; count is 0, 1 or 2
// (two or more words).
struct WORDS {
    const char *first;
    int firstlength;
    const char *last;
    int lastlength;
    // Capped at 2, so it only tells no words, one word and several words apart.
    int count;
};

// The pointers point into name and the words are not terminated, so callers copy them by length. "
// Ken  Griffey " gives first "Ken" (3), last "Griffey" (7) and count 2; an empty or all-blank name
// leaves count 0 and both pointers null.
WORDS splitwords(const char *name)
{
    WORDS w{};
    for (const char *p = name; *p;) {
        while (*p == ' ')
            p++;
        // Trailing blanks end the walk here, so they never add an empty word.
        if (!*p) break;
        const char *start = p;
        while (*p && *p != ' ')
            p++;
        int length = (int)(p - start);
        if (w.count == 0) {
            w.first = start;
            w.firstlength = length;
        }
        // Rewritten for every word, so after the loop it holds the final one; with a single word,
        // first and last are the same.
        w.last = start;
        w.lastlength = length;
        if (w.count < 2) w.count++;
    }
    return w;
}

// Copies at most limit characters of text into out.
char *copycut(char *out, const char *text, int limit)
{
    // snprintf gets limit + 1 bytes to leave room for the terminator, so out must hold that many:
    // copycut(out, "Griffey", 3) writes "Gri".
    std::snprintf(out, (size_t)limit + 1, "%s", text);
    return out;
}

// Per-mille values: 287 prints ".287" and 1250 prints "1.250".
void thousandths(char *out, int32_t v)
{
    if (v < 1000)
        std::snprintf(out, STATSIZE, ".%03d", v);
    else
        std::snprintf(out, STATSIZE, "%d.%03d", v / 1000, v % 1000);
}

// 7 prints ".07" and 345 prints "3.45".
void hundredths(char *out, int32_t v)
{
    if (v < 100)
        std::snprintf(out, STATSIZE, ".%02d", v);
    else
        std::snprintf(out, STATSIZE, "%d.%02d", v / 100, v % 100);
}

// Only zero gets a leading digit: 0 prints "0.0", 5 prints ".5" and 667 prints "66.7".
void tenths(char *out, int32_t v)
{
    if (v == 0)
        std::snprintf(out, STATSIZE, "0.0");
    else if (v < 10)
        std::snprintf(out, STATSIZE, ".%d", v);
    else
        std::snprintf(out, STATSIZE, "%d.%d", v / 10, v % 10);
}

// Per-mille rates: three places below 1000, else two (1000 prints 1.00).
void averageform(char *out, int32_t v)
{
    // Dividing by 10 drops the third place once the value reaches 1000, so the text stays four
    // characters long: 1000 becomes 100 and prints "1.00".
    if (v < 1000)
        thousandths(out, v);
    else
        hundredths(out, v / 10);
}

// The counters of the batting record by name.
struct BATTING {
    int32_t singles, doubles, triples, homeruns, atbats, walks, sacflies;
    int32_t stolen, caught, putouts, assists, errors;
};

// Each field is read once through GetBattingCounter. All twelve fields are assigned, so c needs no
// initialiser.
BATTING batting(const BATTING_STATS &b)
{
    auto counter = [&b](BAT_COUNTER c) { return (int32_t)GetBattingCounter(b, c); };
    BATTING c;
    c.homeruns = counter(BC_HOMERUNS);
    c.assists = counter(BC_ASSISTS);
    c.errors = counter(BC_ERRORS);
    c.doubles = counter(BC_DOUBLES);
    c.singles = counter(BC_SINGLES);
    c.caught = counter(BC_CAUGHT);
    c.atbats = counter(BC_ATBATS);
    c.sacflies = counter(BC_SACFLIES);
    c.putouts = counter(BC_PUTOUTS);
    c.triples = counter(BC_TRIPLES);
    c.walks = counter(BC_WALKS);
    c.stolen = counter(BC_STOLEN);
    return c;
}

// Outs are thirds of an inning: 20 outs print "6 2/3", 2 outs print "2/3" and 9 outs print "3".
void inningspitched(char *out, int32_t outs)
{
    int32_t whole = outs / 3, third = outs % 3;
    if (third == 0)
        std::snprintf(out, STATSIZE, "%d", whole);
    else if (whole == 0)
        std::snprintf(out, STATSIZE, "%d/3", third);
    else
        std::snprintf(out, STATSIZE, "%d %d/3", whole, third);
}

// Kinds 0-17 and 25: the batting record.
void battingstat(char *out, int32_t kind, const BATTING_STATS &b)
{
    BATTING c = batting(b);
    int32_t v = 0;
    switch (kind) {
    case STAT_AVG:
        averageform(out, CalcBattingAvg(c.singles, c.doubles, c.triples, c.homeruns, c.atbats));
        return;
    case STAT_SLG:
        thousandths(out, CalcSlugging(c.singles, c.doubles, c.triples, c.homeruns, c.atbats));
        return;
    // The rate per thousand of stolen bases over stolen plus caught, printed by tenths as a
    // percentage: a rate of 800 prints "80.0".
    case STAT_SBPCT: tenths(out, RoundedRate(c.stolen, 1000, (int64_t)c.stolen + c.caught)); return;
    case STAT_OBP:
        // Hits plus walks over walks, at-bats and sacrifice flies. The sums are taken in 64 bits
        // so that large counters cannot overflow before RoundedRate.
        averageform(out,
                    RoundedRate((int64_t)c.singles + c.doubles + c.triples + c.homeruns + c.walks,
                                1000, (int64_t)c.walks + c.atbats + c.sacflies));
        return;
    case STAT_HR: v = c.homeruns; break;
    case STAT_AB: v = c.atbats; break;
    case STAT_R: v = b.runs; break;
    case STAT_RBI: v = b.rbi; break;
    case STAT_SB: v = c.stolen; break;
    case STAT_CS: v = c.caught; break;
    case STAT_BB: v = c.walks; break;
    case STAT_SO: v = b.strikeouts; break;
    case STAT_1B: v = c.singles; break;
    case STAT_2B: v = c.doubles; break;
    case STAT_3B: v = c.triples; break;
    case STAT_PO: v = c.putouts; break;
    case STAT_A: v = c.assists; break;
    case STAT_E: v = c.errors; break;
    case STAT_G: v = b.games; break;
    }
    // The plain counters end here; a kind that no case matches prints 0.
    std::snprintf(out, STATSIZE, "%d", v);
}

// Kinds 18-23, 29 and 30: the pitching record.
void pitchingstat(char *out, int32_t kind, const PITCHING_STATS &p)
{
    int32_t v = 0;
    switch (kind) {
    // 2700 is 27 outs per nine innings times 100 for the two places that hundredths prints: 3
    // earned runs over 27 outs give 300, printed "3.00".
    case STAT_ERA: hundredths(out, RoundedRate(p.earnedruns, 2700, p.outs)); return;
    case STAT_IP: inningspitched(out, p.outs); return;
    // Wins per thousand decisions, shown by tenths as a percentage: 600 prints "60.0".
    case STAT_WPCT: tenths(out, RoundedRate(p.wins, 1000, (int64_t)p.wins + p.losses)); return;
    case STAT_K: v = GetPitchingCounter(p, PC_STRIKEOUTS); break;
    case STAT_W: v = p.wins; break;
    case STAT_L: v = p.losses; break;
    case STAT_SV: v = GetPitchingCounter(p, PC_SAVES); break;
    case STAT_PBB: v = GetPitchingCounter(p, PC_WALKS); break;
    }
    std::snprintf(out, STATSIZE, "%d", v);
}

// Kinds 24 and 26-28: the attributes.
void attributestat(char *out, int32_t kind, const PLAYER_ATTR &a)
{
    auto field = [&a](ATTR_FIELD f) { return (int)GetAttr(a, f); };
    switch (kind) {
    case STAT_POS:
        // Position codes index the abbreviations that start at 192: code 4 reads entry 196 and
        // gives "SS".
        std::snprintf(out, STATSIZE, "%s", FE_GetText(FET_POSABBREVS + field(AF_POSITION)));
        return;
    case STAT_WGT: std::snprintf(out, STATSIZE, "%d", field(AF_WEIGHT)); return;
    case STAT_HGT: {
        int inches = field(AF_HEIGHT);
        // Height is stored in inches: 74 prints 6' 2".
        std::snprintf(out, STATSIZE, "%d' %d\"", inches / 12, inches % 12);
        return;
    }
    case STAT_BD:
        // Month and year print as stored; only the day is padded to two digits.
        std::snprintf(out, STATSIZE, "%d/%02d/%d", field(AF_BIRTHMONTH), field(AF_BIRTHDAY),
                      field(AF_BIRTHYEAR));
        return;
    }
}

} // namespace

// size counts the terminator, and a size of 0 or less leaves out untouched. A name in the
// exception table gives its stored surname, a one-word or empty name is copied whole, and any
// other name gives its last word, each cut to size - 1 characters.
char *FormatWholeSurname(char *out, int32_t size, const char *name)
{
    if (size <= 0) return out;
    if (const NAME_EXCEPTION *e = findexception(name)) return copycut(out, e->surname, size - 1);
    WORDS w = splitwords(name);
    if (w.count < 2) return copycut(out, name, size - 1);
    // The last word is not terminated inside name, so its length bounds the copy and the
    // terminator is written after it: "Ken Griffey" with size 5 gives "Grif".
    int n = w.lastlength < size - 1 ? w.lastlength : size - 1;
    std::memcpy(out, w.last, (size_t)n);
    out[n] = 0;
    return out;
}

char *FormatWholeInitialSurname(char *out, int32_t size, const char *name)
{
    if (size <= 0) return out;
    if (const NAME_EXCEPTION *e = findexception(name)) return copycut(out, e->initial, size - 1);
    WORDS w = splitwords(name);
    if (w.count < 2) return copycut(out, name, size - 1);
    // The precision stops the last word at its end inside name, and snprintf cuts the result to
    // size: "Ken Griffey" gives "K.Griffey".
    std::snprintf(out, (size_t)size, "%c.%.*s", w.first[0], w.lastlength, w.last);
    return out;
}

char *FormatSurname(char *out, const char *name)
{
    return FormatWholeSurname(out, SURNAMESIZE, name);
}

char *FormatInitialSurname(char *out, const char *name)
{
    return FormatWholeInitialSurname(out, INITIALSIZE, name);
}

// Tries up to three forms, each measured by the caller's width function against room: the full
// name (only for NAMEFORM_FULL), then initial and surname, then the surname alone. The surname is
// cut from its end one character at a time until it fits, and it can end up empty when even one
// character is too wide.
char *FitPlayerName(char *out, int32_t size, const char *name, int32_t room,
                    int (*width)(const char *), int32_t form)
{
    if (size <= 0) return out;
    copycut(out, name, size - 1);
    if (form == NAMEFORM_FULL && width(out) <= room) return out;
    FormatWholeInitialSurname(out, size, name);
    if (width(out) <= room) return out;
    FormatWholeSurname(out, size, name);
    for (int n = (int)std::strlen(out); n > 0 && width(out) > room;)
        out[--n] = 0;
    return out;
}

void FormatOrdinal(char *out, int32_t n)
{
    // All digits are written, so numbers past 9999 keep their leading ones.
    int64_t magnitude = n < 0 ? -(int64_t)n : n;
    // The suffix follows the last two digits: 11 to 13 take "th", so 12 gives "12th", 112 gives
    // "112th" and 22 gives "22nd". The magnitude is taken in 64 bits so that INT32_MIN can be
    // negated.
    int32_t tens = (int32_t)(magnitude % 100), units = (int32_t)(magnitude % 10);
    const char *suffix = "th";
    if (tens < 11 || tens > 13) {
        if (units == 1) suffix = "st";
        if (units == 2) suffix = "nd";
        if (units == 3) suffix = "rd";
    }
    std::snprintf(out, ORDINALSIZE, "%d%s", n, suffix);
}

char *FormatStat(char *out, int32_t kind, const BATTING_STATS *batting,
                 const PITCHING_STATS *pitching, const PLAYER_ATTR *attributes)
{
    // Used when out is null; every such call rewrites this same buffer, so a caller that keeps the
    // text must copy it before the next call.
    static char own[STATSIZE];
    if (!out) out = own;
    const char *missing = "-";
    switch (kind) {
    case STAT_ERA:
    case STAT_IP:
    case STAT_K:
    case STAT_W:
    case STAT_L:
    case STAT_WPCT:
    case STAT_SV:
    case STAT_PBB:
        // A dash is printed for any statistic whose record pointer is null.
        if (!pitching) return copycut(out, missing, STATSIZE - 1);
        pitchingstat(out, kind, *pitching);
        return out;
    case STAT_POS:
    case STAT_WGT:
    case STAT_HGT:
    case STAT_BD:
        if (!attributes) return copycut(out, missing, STATSIZE - 1);
        attributestat(out, kind, *attributes);
        return out;
    default:
        // Negative kinds are as unknown as kinds above 30.
        if (kind < 0 || kind >= NUMSTATKINDS) return copycut(out, "BAD", STATSIZE - 1);
        if (!batting) return copycut(out, missing, STATSIZE - 1);
        battingstat(out, kind, *batting);
        return out;
    }
}

char *FormatJersey(char *out, int32_t number)
{
    static char own[JERSEYSIZE];
    if (!out) out = own;
    // 127 prints as "00"; any other number prints as stored.
    if (number == 127)
        std::snprintf(out, JERSEYSIZE, "00");
    else
        std::snprintf(out, JERSEYSIZE, "%d", number);
    return out;
}

// Day 0 gives index 1, Monday in the Sunday-first weekday texts. The sum is made in 64 bits, and a
// negative remainder is moved into 0..6, so day -1 gives 0, Sunday.
int32_t GetWeekday(int32_t day)
{
    int32_t w = (int32_t)(((int64_t)day + 1) % 7);
    return w < 0 ? w + 7 : w;
}

// day counts from 0 at January 1 through a 366-day table: day 59 is February 29, day 60 is March
// 1, and day 400 stays in December as December 66.
char *FormatDate(char *out, int32_t day, int withweekday)
{
    static const int32_t MONTHDAYS[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The walk stops at December, so a day past the year's end stays in
    // the table (it reads as a late December day).
    int month = 0;
    int32_t d = day;
    while (month < 11 && d >= MONTHDAYS[month])
        d -= MONTHDAYS[month++];
    out[0] = 1; // the marker that the season and series date texts expect
    const char *monthname = FE_GetText(FET_MONTHS + month);
    // out is written from its second byte on, so it must hold DATESIZE bytes; day 0 with the
    // weekday gives the marker byte followed by "Monday January 1".
    if (withweekday)
        std::snprintf(out + 1, DATESIZE - 1, "%s %s %d", FE_GetText(FET_WEEKDAYS + GetWeekday(day)),
                      monthname, d + 1);
    else
        std::snprintf(out + 1, DATESIZE - 1, "%s %d", monthname, d + 1);
    return out;
}

// The division truncates toward zero, so -7 over 2 gives -3; a zero divisor returns 0 and no
// division is made.
int32_t DivideOrZero(int32_t a, int32_t b)
{
    if (b == 0) return 0;
    return (int32_t)((int64_t)a / b); // INT32_MIN / -1 would overflow in 32 bits
}
