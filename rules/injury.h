// injury.h - players' conditions: injuries from collisions, slides, dives
// and pitching, and the hot and cold streaks drawn before a game, from one
// table of 45 conditions. A condition changes some 3-bit ratings of the
// player's PLAYER_ATTR until its end day (word 3: bits 0-8 the end day,
// 9-14 the condition id).
#pragma once
#include <cstdint>

struct FIELD_PLAYER;
struct PLAYER_ATTR;

enum INJURY_SEVERITY : uint8_t {
    SEV_NONE = 0,
    SEV_HOT = 1,
    SEV_COLD = 2,
    SEV_MINOR = 3,
    SEV_MODERATE = 4,
    SEV_SERIOUS = 5,
};

constexpr int32_t NUMINJURIES = 45;
constexpr uint32_t FIRSTINJURY = 11; // ids from here on keep a player out

// One condition: the packed word holds bits 0-2 severity, 3-5 duration
// class, 6-11 follow-up id, 12-13 a class the match does not read, 14-17,
// 18-21, 22-25 the rating kinds that d1, d2, d3 change.
struct INJURY_DEF {
    uint8_t id;
    uint8_t group;
    int8_t delta[3];
    int8_t overall;
    uint32_t packed;
};
// The table's entry; entry 0 for an id outside it.
const INJURY_DEF *GetInjuryDef(int32_t id);
// The injury report's name of a condition; "    -" for none.
const char *GetInjuryName(int32_t id);

// Kind 3 of InflictInjury gives the condition without an injury report.
constexpr int32_t INJURE_QUIET = 3;

int32_t GetInjurySeverity(int32_t id);
// Days by the duration class; class 1 draws 1 to 15 from the shared numbers.
int32_t GetInjuryDays(int32_t id);
// The player's condition id, end day; 0 without attributes.
uint32_t GetConditionId(const PLAYER_ATTR *attr);
uint32_t GetConditionEnd(const PLAYER_ATTR *attr);
// Adds delta to one rating kind (1..10), held to 0..7; kind 0 changes nothing.
void AdjustRating(PLAYER_ATTR *attr, int32_t kind, int32_t delta);
// The ratings of the current condition. For the game record's players the
// ratings start again from those loaded, so a condition never adds to the
// one before it and an ended one leaves nothing behind.
void ApplyInjuryEffects(PLAYER_ATTR *attr);
// Gives the condition (see injury.cpp for when it takes the old one's
// place); 1 when it was given.
int32_t InflictInjury(PLAYER_ATTR *attr, int32_t id, int32_t kind);

// Before a league game of the side: ended conditions give way to their
// follow-ups, then every roster player's ratings take his condition.
void UpdateTeamInjuries(int32_t side);
// The pre-game streaks of the side's roster; no report.
void RollPregameInjuries(int32_t side);
void GiveHotStreak(PLAYER_ATTR *attr);
void GiveColdStreak(PLAYER_ATTR *attr);

// The rolls of a play: each returns the condition id given, else 0.
// Collision kinds 0..3; the match uses 1 head-on, 2 side by side.
int32_t RollCollisionInjury(FIELD_PLAYER *player, int32_t kind);
int32_t RollSlideInjury(FIELD_PLAYER *player);
int32_t RollDiveInjury(FIELD_PLAYER *player);
// Once per pitch: the pitch's stamina cost and the arm's risk.
int32_t RollPitchInjury(FIELD_PLAYER *pitcher, int32_t pitchtype);
uint8_t SubtractClamped(uint8_t value, int32_t n);
