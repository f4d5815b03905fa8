// creatlib.cpp - create-a-player's rules: the pages of ratings and their
// budget, the name and its check, the preset players, and storing the
// player into the master save's created slots.
#include "frontend/creatlib.h"

#include "font/textman.h"
#include "game/fetext.h"
#include "game/random.h"
#include "league/loadsave.h"
#include "league/store.h"

#include "cmn/debug.h"
#include <cstring>

// Rows follow the PR_ order; StepProfile keeps each within its bounds by its step, and profiletext
// adds the value to the row's text number.
const PROFILE_RANGE profileranges[CP_PROFILEROWS] = {
    {0, 1, 1, 177},   // experience: "Pro", "Rookie"
    {0, 8, 1, 140},   // position: catcher to right field, no DH
    {0, 2, 1, 179},   // stance: "Open", "Even", "Closed"
    {0, 2, 1, 182},   // bats: "Right", "Left", "Switch"
    {0, 1, 1, 182},   // throws: "Right", "Left"
    {64, 79, 1, 0},   // height
    {120, 290, 5, 0}, // weight
    {0, 2, 1, 185},   // hair: "Blond", "Brown", "Black"
    {0, 2, 1, 0},     // skin: pictures
};

// The batter page in its order: rows 0-7 go to the record's bits that the
// match reads as batting eye, contact, power, running speed, arm, the
// first fielding rating, fielding and reaction.
const ATTR_FIELD batterfields[CP_RATINGS] = {
    AF_EYE, AF_CONTACT, AF_POWER, AF_SPEED, AF_ARM, AF_FIELD1, AF_FIELDING, AF_REACTION,
};
// The page order differs from the PF numbering; LoadCreatedPlayer and storepitcher use this same
// table, so a page row always lands in the same stored field.
const PITCHER_FIELD pitcherfields[CP_RATINGS] = {
    PF_PITCH1, PF_PITCH4, PF_PITCH2, PF_PITCH8, PF_PITCH5, PF_PITCH3, PF_PITCH6, PF_PITCH7,
};

namespace
{

// The labels by field, as the match reads each one.
struct ATTR_LABEL {
    ATTR_FIELD field;
    const char *label;
};
// Labels are looked up by field, not by row, so reordering batterfields moves each label with its
// field.
const ATTR_LABEL attrlabels[] = {
    {AF_EYE, "BATTING EYE"}, {AF_CONTACT, "CONTACT"},   {AF_POWER, "POWER"},
    {AF_SPEED, "SPEED"},     {AF_ARM, "ARM"},           {AF_FIELD1, "POISE"},
    {AF_FIELDING, "GLOVE"},  {AF_REACTION, "REACTION"},
};
// The pitch each rating is read for when he throws it.
struct PITCH_LABEL {
    PITCHER_FIELD field;
    const char *label;
};
const PITCH_LABEL pitchlabels[] = {
    {PF_PITCH1, "FASTBALL"},  {PF_PITCH2, "BREAK IN"},    {PF_PITCH3, "CHANGEUP"},
    {PF_PITCH4, "SLIDER"},    {PF_PITCH5, "DROP"},        {PF_PITCH6, "SINKER"},
    {PF_PITCH7, "BREAK OUT"}, {PF_PITCH8, "KNUCKLEBALL"},
};

// When 500 draws miss 40, these rows stand in.
const int32_t fixedrows[2][CP_RATINGS] = {
    {6, 6, 5, 5, 5, 4, 5, 4}, // batter
    {6, 4, 6, 5, 5, 5, 4, 5}, // pitcher
};

// Skin tone 0, 1, 2 is stored as code 0, 2, 1; stance 0, 1, 2 as 2, 1, 0.
const uint32_t skincodes[3] = {0, 2, 1};
// Example: a stored stance code of 2 is turned back into stance 0 by inverse.
const uint32_t stancecodes[3] = {2, 1, 0};

constexpr uint32_t HASHBASIS = 2166136261u;
constexpr uint32_t HASHPRIME = 16777619u;

// FNV-1a over the upper-cased name without its trailing blanks.
constexpr uint32_t hashname(const char *name)
{
    // The length never passes CP_NAMEBYTES, even without a terminator.
    int n = 0;
    while (n < CP_NAMEBYTES && name[n] != 0)
        n++;
    // Only trailing blanks are dropped; a leading blank changes the hash.
    while (n > 0 && name[n - 1] == ' ')
        n--;
    uint32_t h = HASHBASIS;
    for (int i = 0; i < n; i++) {
        char c = name[i];
        // Only the letters a to z are folded, so the typed case of a preset name never matters.
        if (c >= 'a' && c <= 'z') c = (char)(c - 32);
        h = (h ^ (uint8_t)c) * HASHPRIME;
    }
    return h;
}

// Holds the same parts CopyHiddenPlayer fills in a created player, with the name kept only as its
// hash.
struct PRESET {
    uint32_t key;
    int32_t uniform, armslot;
    int32_t profile[CP_PROFILEROWS]; // experience .. skin
    int32_t batter[CP_RATINGS];
    int32_t pitcher[CP_RATINGS];
};

// The preset players: typed as a name, they bring their own values. Only
// their keys are kept.
#define PRESET(name) hashname(name)
// A preset's place here, plus one, is the number FindHiddenPlayer returns; its ratings are used as
// they stand, e.g. the first batter row adds 7+6+5+5+5+4+4+4 = 40.
const PRESET presets[CP_PRESETS] = {
    {PRESET("Odell Farquist"),
     12,
     2,
     {0, 6, 0, 0, 0, 73, 195, 1, 0},
     {7, 6, 5, 5, 5, 4, 4, 4},
     {5, 5, 5, 5, 5, 5, 5, 5}},
    {PRESET("Thaddeus Blume"),
     44,
     3,
     {0, 1, 1, 0, 0, 76, 215, 2, 1},
     {5, 4, 4, 5, 6, 6, 5, 5},
     {7, 6, 5, 5, 4, 5, 4, 4}},
    {PRESET("Ruben Castellaw"),
     7,
     1,
     {0, 4, 2, 2, 0, 71, 175, 2, 2},
     {6, 5, 4, 6, 5, 5, 5, 4},
     {5, 5, 5, 5, 5, 5, 5, 5}},
    {PRESET("Marek Holloway"),
     25,
     0,
     {0, 2, 0, 1, 1, 75, 230, 1, 0},
     {6, 7, 7, 4, 4, 4, 4, 4},
     {5, 5, 5, 5, 5, 5, 5, 5}},
    {PRESET("Jonas Whitcombe"),
     31,
     2,
     {1, 1, 1, 1, 1, 74, 200, 0, 0},
     {4, 4, 4, 5, 5, 6, 6, 6},
     {6, 6, 5, 5, 5, 5, 4, 4}},
    {PRESET("Dexter Vantreece"),
     2,
     1,
     {0, 3, 1, 2, 0, 70, 170, 1, 1},
     {6, 6, 4, 6, 4, 5, 5, 4},
     {5, 5, 5, 5, 5, 5, 5, 5}},
    {PRESET("Elias Morrow"),
     18,
     3,
     {1, 8, 2, 0, 0, 72, 190, 2, 1},
     {5, 5, 6, 5, 6, 5, 4, 4},
     {5, 5, 5, 5, 5, 5, 5, 5}},
    {PRESET("Caspar Lindqvist"),
     51,
     0,
     {0, 1, 0, 0, 1, 78, 235, 0, 0},
     {3, 4, 4, 5, 6, 6, 6, 6},
     {7, 7, 4, 4, 5, 5, 4, 4}},
    {PRESET("Benito Ocampo"),
     9,
     2,
     {1, 5, 1, 0, 0, 69, 185, 2, 2},
     {5, 5, 5, 4, 6, 5, 5, 5},
     {5, 5, 5, 5, 5, 5, 5, 5}},
    {PRESET("Wendell Ashgrove"),
     36,
     1,
     {0, 7, 0, 1, 0, 73, 190, 1, 0},
     {6, 5, 4, 7, 5, 5, 4, 4},
     {5, 5, 5, 5, 5, 5, 5, 5}},
    {PRESET("Horace Quill"),
     40,
     3,
     {0, 1, 2, 0, 0, 77, 225, 1, 1},
     {4, 4, 5, 5, 5, 6, 5, 6},
     {6, 5, 6, 5, 5, 5, 4, 4}},
    {PRESET("Santos Ybarra"),
     15,
     0,
     {1, 0, 1, 0, 0, 72, 210, 2, 1},
     {5, 5, 5, 4, 6, 5, 5, 5},
     {5, 5, 5, 5, 5, 5, 5, 5}},
    {PRESET("Lucius Penhallow"),
     23,
     2,
     {0, 2, 0, 1, 1, 76, 240, 0, 0},
     {5, 6, 7, 4, 5, 5, 4, 4},
     {5, 5, 5, 5, 5, 5, 5, 5}},
    {PRESET("Amos Tenbrook"),
     4,
     1,
     {1, 3, 2, 0, 0, 68, 165, 1, 0},
     {6, 5, 4, 6, 4, 5, 5, 5},
     {5, 5, 5, 5, 5, 5, 5, 5}},
    {PRESET("Gideon Farrant"),
     47,
     2,
     {0, 1, 1, 0, 0, 75, 220, 1, 2},
     {4, 4, 4, 5, 6, 6, 6, 5},
     {6, 6, 6, 5, 5, 4, 4, 4}},
    {PRESET("Rufus Delacorte"),
     21,
     0,
     {0, 6, 1, 2, 0, 72, 195, 2, 2},
     {6, 5, 5, 6, 5, 5, 4, 4},
     {5, 5, 5, 5, 5, 5, 5, 5}},
    {PRESET("Ivo Marchetti"),
     11,
     3,
     {1, 4, 0, 0, 0, 70, 175, 1, 1},
     {5, 5, 4, 6, 5, 6, 5, 4},
     {5, 5, 5, 5, 5, 5, 5, 5}},
    {PRESET("Cyril Oakenfold"),
     33,
     1,
     {0, 5, 2, 1, 0, 74, 205, 0, 0},
     {5, 5, 6, 4, 6, 5, 5, 4},
     {5, 5, 5, 5, 5, 5, 5, 5}},
    {PRESET("Tobias Kettering"),
     56,
     2,
     {1, 1, 0, 1, 1, 79, 250, 1, 0},
     {3, 3, 3, 6, 7, 6, 6, 6},
     {7, 5, 6, 5, 5, 4, 4, 4}},
    {PRESET("Ansel Rourke"),
     8,
     0,
     {0, 8, 2, 2, 1, 71, 180, 2, 1},
     {6, 6, 5, 6, 5, 4, 4, 4},
     {5, 5, 5, 5, 5, 5, 5, 5}},
    {PRESET("Piet Van Daalen"),
     19,
     1,
     {0, 0, 1, 0, 0, 73, 215, 0, 0},
     {5, 5, 5, 4, 6, 5, 5, 5},
     {5, 5, 5, 5, 5, 5, 5, 5}},
};
#undef PRESET

uint32_t low15()
{
    // Values run 0 to 32767, taken modulo by the callers, e.g. % 45 gives 0 to 44.
    return NextRandom() & 0x7FFF;
}

int32_t sevens(const int32_t *ratings)
{
    int32_t n = 0;
    for (int i = 0; i < CP_RATINGS; i++)
        n += ratings[i] == CP_HIGHEST;
    return n;
}

// A code found in no place maps to 0.
int32_t inverse(const uint32_t *codes, uint32_t code)
{
    for (int32_t v = 0; v < 3; v++)
        if (codes[v] == code) return v;
    return 0;
}

} // namespace

const char CP_REFERENCEWORD[] = "WORLDCHAMPIONS";

const char *BatterRatingLabel(int32_t row)
{
    // An out-of-range row gets an empty label rather than a lookup.
    if (row < 0 || row >= CP_RATINGS) return "";
    for (const ATTR_LABEL &l : attrlabels)
        if (l.field == batterfields[row]) return l.label;
    return "";
}

const char *PitcherRatingLabel(int32_t row)
{
    if (row < 0 || row >= CP_RATINGS) return "";
    for (const PITCH_LABEL &l : pitchlabels)
        if (l.field == pitcherfields[row]) return l.label;
    return "";
}

void RollPlayerRatings(int32_t *ratings, int32_t kind)
{
    for (int32_t tries = 0; tries < CP_ROLLTRIES; tries++) {
        // Each rating is CP_LOWEST plus 0 to 3; a whole page is redrawn until its sum hits the
        // budget exactly.
        for (int i = 0; i < CP_RATINGS; i++)
            ratings[i] = CP_LOWEST + (int32_t)(NextRandom() & 3);
        if (SumRatings(ratings) == CP_BUDGET) return;
    }
    // A nonzero kind takes the pitcher row.
    std::memcpy(ratings, fixedrows[kind ? 1 : 0], sizeof fixedrows[0]);
}

int32_t SumRatings(const int32_t *ratings)
{
    int32_t sum = 0;
    for (int i = 0; i < CP_RATINGS; i++)
        sum += ratings[i];
    return sum;
}

int RaiseRating(int32_t *ratings, int32_t row)
{
    if (row < 0 || row >= CP_RATINGS) return 0;
    int32_t r = ratings[row];
    // A raise needs the rating below the top and at least one point left in the budget.
    if (r >= CP_HIGHEST || CP_BUDGET - SumRatings(ratings) <= 0) return 0;
    // Example: with CP_MOSTSEVENS ratings already at the top, raising any other rating onto the
    // top is refused, though raises below it still pass.
    if (r == CP_HIGHEST - 1 && sevens(ratings) >= CP_MOSTSEVENS) return 0;
    ratings[row] = r + 1;
    return 1;
}

int LowerRating(int32_t *ratings, int32_t row)
{
    if (row < 0 || row >= CP_RATINGS) return 0;
    // A lowering is refused at CP_LOWEST, and while the page's sum is zero or less.
    if (ratings[row] <= CP_LOWEST || CP_BUDGET - SumRatings(ratings) >= CP_BUDGET) return 0;
    ratings[row]--;
    return 1;
}

int StepProfile(int32_t *profile, int32_t row, int32_t dir)
{
    if (row < 0 || row >= CP_PROFILEROWS) return 0;
    const PROFILE_RANGE &r = profileranges[row];
    // Example: weight 180 with dir 1 becomes 185; a value past either bound is refused and the row
    // keeps its value.
    int32_t v = profile[row] + dir * r.step;
    if (v < r.low || v > r.high) return 0;
    profile[row] = v;
    return 1;
}

void NewCreatedPlayer(CREATED_PLAYER *p)
{
    *p = CREATED_PLAYER{};
    // Slot -1 marks a new player, for whom StoreCreatedPlayer takes the first free roster place.
    p->slot = -1;
    // Weights run 180 to 220 in steps of 5, matching the weight row's step.
    p->profile[PR_WEIGHT] = 180 + 5 * ((int32_t)(low15() % 45) / 5);
    // Heights run 68 to 72 inches.
    p->profile[PR_HEIGHT] = 68 + (int32_t)(low15() % 5);
    RollPlayerRatings(p->batter, 0);
    RollPlayerRatings(p->pitcher, 1);
    p->uniform = (int32_t)(low15() % 100);
    p->armslot = (int32_t)(NextRandom() & 3);
    // These pitching values are not on any page; storepitcher writes them as they stand.
    p->staminarating = 7;
    p->stamina = 255;
    p->lastpitched = 0;
}

int CheckPlayerName(const char *name, const void *namefont)
{
    TEXT_STATE saved;
    savetextstate(&saved);
    setfont(namefont);
    // The reference word's width in the name font is the widest any single word may be.
    int widest = gettextwidth(CP_REFERENCEWORD);
    int ok = 1;
    // The loop stops at the first word that fails, leaving ok at 0.
    for (int i = 0; i < CP_NAMEBYTES && name[i] != 0 && ok;) {
        // Blanks are skipped, so runs of spaces never make an empty word.
        if (name[i] == ' ') {
            i++;
            continue;
        }
        char word[CP_NAMEBYTES + 1];
        int n = 0;
        while (i < CP_NAMEBYTES && name[i] != 0 && name[i] != ' ')
            word[n++] = name[i++];
        word[n] = 0;
        // A word must pass both the character count and the width in the name font.
        ok = n <= CP_WORDCHARS && gettextwidth(word) <= widest;
    }
    restoretextstate(&saved);
    return ok;
}

uint32_t HashPlayerName(const char *name)
{
    return hashname(name);
}

int FindHiddenPlayer(const char *name)
{
    uint32_t key = HashPlayerName(name);
    for (int i = 0; i < CP_PRESETS; i++)
        if (presets[i].key == key) return i + 1;
    return 0;
}

int CopyHiddenPlayer(const char *name, int32_t *profile, int32_t *batter, int32_t *pitcher,
                     int32_t *armslot, int32_t *uniform)
{
    // No preset leaves every output untouched.
    int n = FindHiddenPlayer(name);
    if (n == 0) return 0;
    const PRESET &p = presets[n - 1];
    std::memcpy(profile, p.profile, sizeof p.profile);
    std::memcpy(batter, p.batter, sizeof p.batter);
    std::memcpy(pitcher, p.pitcher, sizeof p.pitcher);
    *armslot = p.armslot;
    *uniform = p.uniform;
    return n;
}

int NameHasText(const char *name)
{
    // Any byte above a blank counts, over the whole buffer and not only up to the terminator.
    for (int i = 0; i < CP_NAMEBYTES; i++)
        if ((uint8_t)name[i] > ' ') return 1;
    return 0;
}

int32_t TypeNameKey(char *name, int32_t *caret, int32_t key, const void *namefont)
{
    // The length counts only up to the last byte, which stays the terminator.
    int32_t length = (int32_t)strnlen(name, CP_NAMEBYTES - 1);
    switch (key) {
    case 0: return NA_NONE;
    // Enter on a name of blanks gives NA_BLANK instead of NA_ENTER.
    case 13: return NameHasText(name) ? NA_ENTER : NA_BLANK;
    // Escape clears the whole buffer before reporting the cancel.
    case 27: std::memset(name, 0, CP_NAMEBYTES); return NA_CANCEL;
    case 0x4B00:
        // Moves the caret back one byte, refused at the start.
        if (*caret <= 0) return NA_REFUSED;
        --*caret;
        return NA_MOVED;
    case 0x4D00:
        // Moves the caret forward, never past the name's end or CP_LASTCARET.
        if (*caret >= length || *caret >= CP_LASTCARET) return NA_REFUSED;
        ++*caret;
        return NA_MOVED;
    case 8: {
        if (*caret <= 0) return NA_REFUSED;
        char copy[CP_NAMEBYTES];
        std::memcpy(copy, name, CP_NAMEBYTES);
        // Shifts everything after the caret one byte left over the byte before it: "ABC" with the
        // caret at 2 becomes "AC" with the caret at 1.
        std::memmove(copy + *caret - 1, copy + *caret, (size_t)(CP_NAMEBYTES - *caret));
        copy[CP_NAMEBYTES - 1] = 0;
        // A deletion is checked too, since removing a blank joins two words into one that may be
        // too long or too wide.
        if (!CheckPlayerName(copy, namefont)) return NA_REFUSED;
        std::memcpy(name, copy, CP_NAMEBYTES);
        --*caret;
        return NA_MOVED;
    }
    default: break;
    }
    // Accepts blank through upper-case Z and the lower-case letters; every other key is refused.
    if (!((key >= 32 && key <= 90) || (key >= 97 && key <= 122))) return NA_REFUSED;
    char copy[CP_NAMEBYTES];
    std::memcpy(copy, name, CP_NAMEBYTES);
    // The typed character replaces the byte at the caret rather than being inserted.
    copy[*caret] = (char)key;
    copy[CP_NAMEBYTES - 1] = 0; // the terminator always stays
    // Each edit is tried on a copy, so a refused one leaves the name as it was.
    if (!CheckPlayerName(copy, namefont)) return NA_REFUSED;
    std::memcpy(name, copy, CP_NAMEBYTES);
    // At CP_LASTCARET the caret stays, so further keys replace that last byte.
    if (*caret < CP_LASTCARET) ++*caret;
    return NA_MOVED;
}

int CreatedSlotChoosable(int32_t slot)
{
    int32_t id = GetCreatedPlayerId(slot);
    // A negative id marks an empty created slot.
    if (id < 0) return 0;
    int32_t team, place;
    // A created player now on another team cannot be overwritten.
    return FindPlayerTeam(id, &team, &place) && team == TEAM_FREEAGENTS;
}

void LoadCreatedPlayer(int32_t slot, CREATED_PLAYER *p)
{
    const char *name = GetCreatedPlayerName(slot);
    const PLAYER_ATTR *a = GetCreatedPlayerAttr(slot);
    const PITCHER_ATTR *pa = GetCreatedPitcherAttr(slot);
    // If any record is missing, p is left as it was.
    if (!name || !a || !pa) return;
    std::memset(p->name, 0, sizeof p->name);
    // The buffer is zeroed and one byte less than its size copied, so the name always ends in a
    // terminator.
    std::memcpy(p->name, name, CP_NAMEBYTES - 1);
    // The stored pro flag is inverted into the experience row, where 0 is the pro.
    p->profile[PR_EXPERIENCE] = GetAttr(*a, AF_PRO) ? 0 : 1;
    p->profile[PR_POSITION] = (int32_t)GetAttr(*a, AF_POSITION);
    p->profile[PR_STANCE] = inverse(stancecodes, GetAttr(*a, AF_STANCE));
    p->profile[PR_BATS] = (int32_t)GetAttr(*a, AF_BATS);
    p->profile[PR_THROWS] = (int32_t)GetAttr(*a, AF_THROWS);
    p->profile[PR_HEIGHT] = (int32_t)GetAttr(*a, AF_HEIGHT);
    p->profile[PR_WEIGHT] = (int32_t)GetAttr(*a, AF_WEIGHT);
    p->profile[PR_HAIR] = (int32_t)GetAttr(*a, AF_HAIR);
    p->profile[PR_SKIN] = inverse(skincodes, GetAttr(*a, AF_SKIN));
    for (int i = 0; i < CP_RATINGS; i++)
        p->batter[i] = (int32_t)GetAttr(*a, batterfields[i]);
    p->uniform = (int32_t)GetAttr(*a, AF_UNIFORM);
    // Pitcher ratings are loaded only for a pitcher; anyone else keeps the pitcher values p
    // already had.
    if (p->profile[PR_POSITION] == POS_P)
        for (int i = 0; i < CP_RATINGS; i++)
            p->pitcher[i] = (int32_t)GetPitcherField(*pa, pitcherfields[i]);
    p->slot = slot;
}

namespace
{

// The first empty place of the free-agent roster, -1 when it is full.
int32_t freeplace()
{
    ROSTER_REC *pool = GetFreeAgentRoster();
    if (!pool) return -1;
    for (int32_t s = 0; s < ROSTERPLACES; s++)
        if (pool->ids[s] < 0) return s;
    return -1;
}

void storeattr(PLAYER_ATTR &a, const CREATED_PLAYER *p)
{
    // A fresh birth date is drawn on every store, even when overwriting: day 0 to 27, month 0 to
    // 12, year 60 to 74.
    uint32_t day = low15() % 28;
    uint32_t month = low15() % 13;
    uint32_t year = 60 + low15() % 15;
    SetAttr(a, AF_BIRTHDAY, day);
    SetAttr(a, AF_BIRTHMONTH, month);
    SetAttr(a, AF_BIRTHYEAR, year);
    SetAttr(a, AF_WEIGHT, (uint32_t)p->profile[PR_WEIGHT]);
    SetAttr(a, AF_HEIGHT, (uint32_t)p->profile[PR_HEIGHT]);
    SetAttr(a, AF_HAIR, (uint32_t)p->profile[PR_HAIR]);
    SetAttr(a, AF_UNIFORM, (uint32_t)p->uniform);
    SetAttr(a, AF_BATS, (uint32_t)p->profile[PR_BATS]);
    SetAttr(a, AF_PRO, p->profile[PR_EXPERIENCE] == 0);
    SetAttr(a, AF_POSITION, (uint32_t)p->profile[PR_POSITION]);
    SetAttr(a, AF_SKIN, skincodes[p->profile[PR_SKIN] % 3]);
    SetAttr(a, AF_THROWS, (uint32_t)p->profile[PR_THROWS]);
    // The age follows the year drawn: year 70 gives 26.
    SetAttr(a, AF_AGE, 96 - year);
    for (int i = 0; i < CP_RATINGS; i++)
        SetAttr(a, batterfields[i], (uint32_t)p->batter[i]);
    SetAttr(a, AF_DBRATING1, 0);
    SetAttr(a, AF_DBRATING2, 0);
    SetAttr(a, AF_INJUREDUNTIL, 0);
    SetAttr(a, AF_INJURY, 0);
    // Every stored player joins the free agents, which CreatedSlotChoosable later checks.
    SetAttr(a, AF_TEAM, TEAM_FREEAGENTS);
    SetAttr(a, AF_STANCE, stancecodes[p->profile[PR_STANCE] % 3]);
}

void storepitcher(PITCHER_ATTR &pa, const CREATED_PLAYER *p)
{
    // The raw stamina byte is set directly, while the stamina rating goes through SetPitcherField.
    pa.stamina = (uint8_t)p->stamina;
    SetPitcherField(pa, PF_LASTPITCHED, (uint32_t)p->lastpitched);
    SetPitcherField(pa, PF_SOREARM, 0);
    SetPitcherField(pa, PF_ARMSLOT, (uint32_t)p->armslot);
    SetPitcherField(pa, PF_STAMINA, (uint32_t)p->staminarating);
    for (int i = 0; i < CP_RATINGS; i++)
        SetPitcherField(pa, pitcherfields[i], (uint32_t)p->pitcher[i]);
}

} // namespace

int32_t StoreCreatedPlayer(const CREATED_PLAYER *p)
{
    // An unconfirmed player, or no master save, stores nothing and returns -1.
    if (!p->confirmed || !mastersave) return -1;
    int32_t slot = p->slot;
    if (slot < 0) {
        slot = freeplace();
        if (slot < 0) return -1;
        // The roster place doubles as the created slot, and the id is FIRSTCREATEDID plus that
        // place: place 3 gets FIRSTCREATEDID + 3.
        int32_t id = FIRSTCREATEDID + slot;
        GetFreeAgentRoster()->ids[slot] = (int16_t)id;
        SetCreatedPlayerId(slot, id);
        printdebug(" slot %d id %d\n", (int)slot, (int)id);
    } else {
        printdebug("Overwriting id %d", (int)GetCreatedPlayerId(slot));
    }
    char *name = GetCreatedPlayerName(slot);
    PLAYER_ATTR *a = GetCreatedPlayerAttr(slot);
    PITCHER_ATTR *pa = GetCreatedPitcherAttr(slot);
    // The id is written to the roster before these records are checked.
    if (!name || !a || !pa) return -1;
    std::memcpy(name, p->name, CP_NAMEBYTES);
    // The terminator is forced even if the source buffer lacked one.
    name[CP_NAMEBYTES - 1] = 0;
    storeattr(*a, p);
    // Pitcher records are written only for a pitcher; for anyone else the slot's pitcher record is
    // left as it was.
    if (p->profile[PR_POSITION] == POS_P) storepitcher(*pa, p);
    // The master save is written once per stored player, and the slot used is returned.
    SaveMaster();
    return slot;
}
