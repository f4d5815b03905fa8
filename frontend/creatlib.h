// creatlib.h - the rules of create-a-player that need no screen: rolling
// and changing a page of ratings, the name's check and its typing, the 21
// preset players behind their name keys, and storing the player made into
// a created-player slot of the master save.
#pragma once
#include "game/player.h"

#include <cstdint>

constexpr int CP_RATINGS = 8;     // a page: eight ratings
constexpr int32_t CP_BUDGET = 40; // the points a page shares
constexpr int32_t CP_LOWEST = 3;  // a rating set here: 3..7
constexpr int32_t CP_HIGHEST = 7;
constexpr int32_t CP_MOSTSEVENS = 2;
constexpr int CP_NAMEBYTES = 32;
constexpr int32_t CP_LASTCARET = 30; // a name holds positions 0-30
constexpr int32_t CP_WORDCHARS = 14;
constexpr int CP_PRESETS = 21;
constexpr int32_t CP_ROLLTRIES = 500;

// The profile page's rows.
enum PROFILE_ROW : int32_t {
    PR_EXPERIENCE, // 0 Pro, 1 Rookie
    PR_POSITION,   // POSITION_CODE 0-8
    PR_STANCE,     // 0 Open, 1 Even, 2 Closed
    PR_BATS,       // 0 right, 1 left, 2 switch
    PR_THROWS,     // 0 right, 1 left
    PR_HEIGHT,     // inches
    PR_WEIGHT,     // pounds
    PR_HAIR,       // 0 blond, 1 brown, 2 black
    PR_SKIN,       // 0-2
    CP_PROFILEROWS
};
struct PROFILE_RANGE {
    int32_t low, high, step;
    int32_t text; // the front-end text of value 0, or 0 for a number
};
extern const PROFILE_RANGE profileranges[CP_PROFILEROWS];

// Where each row of the pages is stored: the batter page's rows go to the
// attribute fields, the pitcher page's to the pitch ratings.
extern const ATTR_FIELD batterfields[CP_RATINGS];
extern const PITCHER_FIELD pitcherfields[CP_RATINGS];

// The label of a row of the batter or pitcher page: what the match reads
// the row's field for.
const char *BatterRatingLabel(int32_t row);
const char *PitcherRatingLabel(int32_t row);

// The values the screen works on.
struct CREATED_PLAYER {
    char name[CP_NAMEBYTES];
    int32_t profile[CP_PROFILEROWS];
    int32_t batter[CP_RATINGS];
    int32_t pitcher[CP_RATINGS];
    int32_t armslot; // pitcher rating 0
    int32_t uniform;
    int32_t staminarating;
    int32_t stamina;
    int32_t lastpitched;
    int32_t confirmed; // a name was taken with Enter
    int32_t slot;      // the created slot overwritten, -1 for a new player
};

// Up to 500 draws of eight values 3 + (random & 3) until one sums to 40;
// else the kind's fixed row (0 batter, 1 pitcher).
void RollPlayerRatings(int32_t *ratings, int32_t kind);
int32_t SumRatings(const int32_t *ratings);
// A rating one up (below 7, a point left, and not to the third 7) or one
// down (above 3); 1 when it moved, 0 when refused.
int RaiseRating(int32_t *ratings, int32_t row);
int LowerRating(int32_t *ratings, int32_t row);
// A row of the profile one step up (dir 1) or down (-1) within its range;
// 1 when it moved.
int StepProfile(int32_t *profile, int32_t row, int32_t dir);

// A new player's values: a blank name, a rolled pair of pages, random
// height, weight, uniform number and pitcher rating 0, a fresh arm.
void NewCreatedPlayer(CREATED_PLAYER *p);

// 1 when no blank-separated word of the 32-byte name is longer than 14
// characters or wider in namefont than the reference word. The text
// manager's font is put back as it was.
extern const char CP_REFERENCEWORD[];
int CheckPlayerName(const char *name, const void *namefont);

// The 32-bit key of a name: the characters up to the zero or the 32nd,
// upper-cased, trailing blanks left out.
uint32_t HashPlayerName(const char *name);
// The preset 1-21 whose key is the name's, 0 for none.
int FindHiddenPlayer(const char *name);
// Copies the preset's values; 0 (nothing changed) when none matches.
int CopyHiddenPlayer(const char *name, int32_t *profile, int32_t *batter, int32_t *pitcher,
                     int32_t *armslot, int32_t *uniform);

// The name entry's answer to a key from the key ring.
enum NAME_ANSWER : int32_t {
    NA_NONE,    // no key
    NA_MOVED,   // taken: effect 4
    NA_REFUSED, // effect 2
    NA_ENTER,   // Enter with a name: the player is confirmed
    NA_BLANK,   // Enter with a blank name: back to the profile
    NA_CANCEL,  // Esc: the name cleared
};
int32_t TypeNameKey(char *name, int32_t *caret, int32_t key, const void *namefont);
// 1 when one of the 32 bytes is above the blank.
int NameHasText(const char *name);

// Loads created slot's player (name, profile, batter ratings, uniform and,
// for a pitcher, the pitch ratings) into p, keeping p's pitcher rating 0,
// stamina and day.
void LoadCreatedPlayer(int32_t slot, CREATED_PLAYER *p);
// 1 when the created slot's player may be overwritten: he is in use and
// stands on the free-agent roster.
int CreatedSlotChoosable(int32_t slot);
// Stores a confirmed player: a new one into the first empty place of the
// free-agent roster (that place and the created slot of its number get id
// 701 + place), an overwritten one into his own slot; then his name, his
// attributes and, for a pitcher, his pitcher attributes, and the master
// save is written. Returns the slot, or -1 when nothing was stored (not
// confirmed, no master save, no free place).
int32_t StoreCreatedPlayer(const CREATED_PLAYER *p);
