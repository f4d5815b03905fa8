// injury.cpp - the condition table, giving and ending conditions, the
// pre-game streaks and the injury rolls of collisions, slides, dives and
// pitches.
#include "injury.h"
#include "rulehooks.h"
#include "game/game.h"
#include "game/ratings.h"
#include "game/options.h"
#include "game/random.h"

#include <cstddef>

namespace
{

// Shifts each field of a row into the layout INJURY_DEF describes, so each field must fit its
// width: severity and duration class 3 bits, follow-up 6, class 2, and each rating kind 4 (kinds
// run 1..10). For example, the Concussion row places kinds 6, 7 and 2 at bits 14, 18 and 22.
constexpr uint32_t packinjury(int sev, int dur, int next, int cls, int r1, int r2, int r3)
{
    return (uint32_t)sev | (uint32_t)dur << 3 | (uint32_t)next << 6 | (uint32_t)cls << 12 |
           (uint32_t)r1 << 14 | (uint32_t)r2 << 18 | (uint32_t)r3 << 22;
}

// One condition as written in the table, where a row's index is its id. d1..d3 are the rating
// changes and r1..r3 the kinds they change. A kind of 0 leaves its change unused, as with the
// third cold streak's second -1. next is the condition that follows when this one ends, 0 for
// none.
struct INJURY_ROW {
    const char *name;
    uint8_t group, sev, dur;
    int8_t d1, r1, d2, r2, d3, r3, overall;
    uint8_t next, cls;
};

// clang-format off
constexpr INJURY_ROW injuryrows[NUMINJURIES] = {
    // name                           grp sev dur  d1 r1  d2 r2  d3 r3 all next cls
    {"    -",                           0, 0, 4,   0, 0,  0, 0,  0, 0,  0,  0, 1},
    {"hot streak",                      0, 1, 1,   3, 8,  1,10,  0, 0,  1,  0, 1},
    {"hot streak",                      0, 1, 1,   1, 9,  2,10,  0, 0,  1,  0, 1},
    {"hot streak",                      0, 1, 1,   2, 6,  1, 7,  0, 0,  1,  0, 1},
    {"hot streak",                      0, 1, 1,   1, 1,  1, 3,  2, 4,  1,  0, 1},
    {"hot streak",                      0, 1, 1,   3, 5,  1, 2,  0, 0,  1,  0, 1},
    {"cold streak",                     0, 2, 1,  -2, 8,  0, 0,  0, 0, -1,  0, 2},
    {"cold streak",                     0, 2, 1,  -1, 9, -1,10,  0, 0, -1,  0, 2},
    {"cold streak",                     0, 2, 1,  -2, 6, -1, 0,  0, 0, -1,  0, 2},
    {"cold streak",                     0, 2, 1,  -1, 1, -1, 3, -1, 4, -1,  0, 2},
    {"cold streak",                     0, 2, 1,  -2, 2, -1, 5,  0, 0, -1,  0, 2},
    {"Charlie Horse",                   0, 3, 0,  -1, 6,  0, 0,  0, 0, -1,  0, 2},
    {"Bruised Arm",                     0, 3, 0,  -1,10,  0, 0,  0, 0, -1,  0, 2},
    {"Cuts & Abrasions On Leg",         0, 3, 0,  -1, 6,  0, 0,  0, 0, -1,  0, 2},
    {"Hit on head, no concussion",      0, 3, 0,  -1, 6, -2, 7,  0, 0, -2,  0, 2},
    {"Concussion",                      1, 4, 2,  -2, 6, -3, 7, -2, 2, -4,  0, 1},
    {"Laceration On Hand",              2, 4, 2,  -1, 4, -1,10,  0, 0, -1,  0, 2},
    {"Leg Laceration",                  2, 4, 2,  -1, 6, -1, 7,  0, 0, -1,  0, 2},
    {"Arm Laceration",                  2, 4, 2,  -1, 9, -1, 2,  0, 0, -1,  0, 2},
    {"Minor Biceptal Tendonitis",       3, 4, 2,  -1, 9, -1, 7, -1, 4, -1,  0, 2},
    {"Minor Shoulder Strain",           3, 4, 2,  -2, 9, -2,10, -2, 2, -4,  0, 2},
    {"Minor Hamstring Pull",            3, 4, 2,  -2, 6, -2, 9,  0, 0, -2,  0, 2},
    {"Minor Groin Pull",                3, 4, 2,  -2, 9, -1,10, -2, 6, -3,  0, 2},
    {"Back Sore",                       4, 4, 2,  -1, 9,  0, 0,  0, 0, -1,  0, 2},
    {"Elbow Sore",                      4, 4, 2,  -1, 9,  0, 0,  0, 0, -1,  0, 2},
    {"Knee Sore",                       4, 4, 2,  -1, 9, -1, 6,  0, 0, -1,  0, 2},
    {"Leg Sore",                        4, 4, 2,  -2, 6, -1, 2, -1, 9, -2,  0, 2},
    {"Arm Sore",                        4, 4, 2,  -1, 9, -1, 7, -1, 4, -2,  0, 2},
    {"Hand or Wrist Sore",              4, 4, 2,  -1, 9, -1, 4,  0, 0, -1,  0, 2},
    {"Mysterious Infection",            5, 4, 2,  -1, 9, -2, 7, -2, 2, -3,  0, 1},
    {"Hamstring Pull",                  6, 5, 3,  -3, 6, -1, 2, -1,10, -7,  0, 1},
    {"Shoulder Sprain",                 6, 5, 3,  -3, 9, -2,10, -1, 2, -7,  0, 1},
    {"Sprained Finger",                 6, 5, 3,  -1, 9, -3,10, -2, 8, -3,  0, 2},
    {"Minor Sprained Ankle",            6, 5, 3,  -3, 6, -1, 2, -1, 9, -3,  0, 2},
    {"Moderate Groin Pull",             6, 5, 3,  -3, 6, -2, 2, -3, 9, -7, 26, 1},
    {"Sprained Big Toe",                6, 5, 3,  -3, 6, -1, 2, -1, 9, -2, 26, 2},
    {"Sprained Knee",                   6, 5, 3,  -3, 6, -1, 2, -1, 9, -7, 25, 1},
    {"Minor Sprained Wrist",            6, 5, 3,  -3,10, -2, 2, -2, 9, -7, 28, 1},
    {"Rotator Cuff Tendonitis",         6, 5, 3,  -3,10, -2, 3, -3, 9, -7, 27, 1},
    {"Partial Shoulder Separation",     6, 5, 3,  -7,10, -7, 2, -7, 9, -7, 27, 1},
    {"Sprained Ankle",                  6, 5, 3,  -4, 6, -2, 2, -2, 9, -4, 26, 2},
    {"Minor Back Strain",               6, 5, 3,  -1, 8, -1, 2, -2, 9, -2, 23, 2},
    {"Serious Laceration",              6, 5, 3,  -4, 6, -4, 2, -4,10, -7,  0, 1},
    {"Dengue fever",                    6, 5, 3,  -4, 6, -4, 2, -4,10, -7, 29, 1},
    {"Achilles Tendonitis",             6, 5, 3,  -4, 6, -2, 2, -2, 9, -4, 26, 2},
};
// clang-format on

struct INJURY_TABLE {
    INJURY_DEF defs[NUMINJURIES];
};
// Runs at compile time, so injurytable is a constant. Each def takes its row index as id and keeps
// the deltas as bytes, while severity, duration, follow-up, class and kinds go into the packed
// word.
constexpr INJURY_TABLE buildinjurydefs()
{
    INJURY_TABLE t{};
    for (int i = 0; i < NUMINJURIES; i++) {
        const INJURY_ROW &r = injuryrows[i];
        t.defs[i] = {(uint8_t)i,
                     r.group,
                     {r.d1, r.d2, r.d3},
                     r.overall,
                     packinjury(r.sev, r.dur, r.next, r.cls, r.r1, r.r2, r.r3)};
    }
    return t;
}
constexpr INJURY_TABLE injurytable = buildinjurydefs();

// The 3-bit rating each kind 1..10 changes (kind 0 changes none).
const ATTR_FIELD ratingkinds[11] = {
    AF_CONTACT, // 0 none: never read
    AF_CONTACT, AF_POWER,    AF_EYE,      AF_DBRATING1, AF_DBRATING2,
    AF_SPEED,   AF_REACTION, AF_FIELDING, AF_ARM,       AF_FIELD1,
};

// Severity, duration class and follow-up of the packed word.
uint32_t severityof(uint32_t id)
{
    // An id past the table reads as severity 0, the same as no condition.
    return id < NUMINJURIES ? injurytable.defs[id].packed & 7 : 0;
}
uint32_t followup(uint32_t id)
{
    // Bits 6-11. Most rows hold 0 here, so ending them leaves no condition behind.
    return id < NUMINJURIES ? (injurytable.defs[id].packed >> 6) & 63 : 0;
}
// There is no range check here: callers pass only ids below NUMINJURIES and d from 0 to 2. Kind d
// sits 4 bits further along from bit 14, so d = 2 reads bits 22-25.
int32_t kindof(uint32_t id, int d)
{
    return (int32_t)((injurytable.defs[id].packed >> (14 + 4 * d)) & 15);
}

// The game record's copy of the ratings as loaded, when attr is one of its
// players; null for any other record.
const PLAYER_ATTR *baseof(const PLAYER_ATTR *attr)
{
    // The lookup matches by address, so only a pointer into game.attribs itself finds its loaded
    // copy; a copy of such a record finds none.
    for (int side = 0; side < 2; side++)
        for (int slot = 0; slot < ROSTERSIZE; slot++)
            if (attr == &game.attribs[side][slot]) return &game.mgr.baseattr[side][slot];
    return nullptr;
}

// The field player whose attributes these are; null when he is not on
// the field.
FIELD_PLAYER *onfield(const PLAYER_ATTR *attr)
{
    // The lookup matches by the attributes pointer, not by the player's contents.
    for (FIELD_PLAYER &p : game.players)
        if (p.attr == attr) return &p;
    return nullptr;
}

// The player's index in the game record, -1 for a record outside it.
int32_t playerindex(const FIELD_PLAYER *p)
{
    // Callers divide the index by 10 to get the side.
    for (int32_t i = 0; i < 20; i++)
        if (p == &game.players[i]) return i;
    return -1;
}

uint32_t random15()
{
    // Gives 0..32767. The chances below are out of 32768, though some pick values go above this
    // range once risks are added.
    return NextRandom() & 0x7FFF;
}

// An injuries option of 1, 2 or 3 caps the days at 1, 3 or 7. For example, a 364-day condition
// under option 2 lasts 3 days, while any other option value leaves the days unchanged.
int32_t capdays(int32_t days)
{
    static const int32_t caps[4] = {0, 1, 3, 7};
    if (gv.injuries >= 1 && gv.injuries <= 3 && days > caps[gv.injuries]) return caps[gv.injuries];
    return days;
}

// Picks the id of the first row whose bound the value does not pass; the
// last row's bound is the largest value.
struct INJURY_PICK {
    int32_t upto;
    uint8_t id;
};
// The rows must rise by bound. For example, 5000 passes 3276 and stops at 6553 in collisionids,
// giving id 11.
template <size_t N> int32_t pick(const INJURY_PICK (&rows)[N], int32_t value)
{
    for (const INJURY_PICK &r : rows)
        if (value <= r.upto) return r.id;
    return rows[N - 1].id;
}

// The largest int32, so a last row bounded by it catches every value. This matters because
// collision values (k + draw) reach 34733 and the pitch weights can go further still.
constexpr int32_t ABOVE = 0x7FFFFFFF;
// clang-format off
const INJURY_PICK collisionids[] = {
    {3276, 12}, {6553, 11}, {7864, 18}, {9174, 16}, {10485, 17}, {12123, 13}, {14089, 14},
    {15400, 21}, {16055, 22}, {17038, 23}, {18021, 25}, {18677, 26}, {20643, 30}, {21953, 31},
    {24575, 32}, {27196, 33}, {28179, 35}, {29817, 36}, {31456, 37}, {32439, 40}, {33094, 15},
    {33750, 42}, {34405, 43}, {ABOVE, 39},
};
const INJURY_PICK slideids[] = {{29490, 13}, {31456, 11}, {32111, 21}, {ABOVE, 17}};
const INJURY_PICK diveids[] = {
    {8191, 12}, {13106, 16}, {19660, 18}, {22936, 23}, {24575, 37}, {27851, 24}, {31128, 28},
    {31456, 13}, {32111, 21}, {ABOVE, 20},
};
// Fastball-like pitches (types 0, 1, 2, 7) and the breaking ones (3 to 6).
const INJURY_PICK armids[] = {
    {13105, 23}, {16382, 24}, {21297, 27}, {29489, 19}, {31127, 22}, {32766, 20}, {33258, 41},
    {33421, 44}, {33749, 31}, {34076, 30}, {34732, 34}, {ABOVE, 38},
};
const INJURY_PICK breakingids[] = {
    {11467, 23}, {16382, 24}, {21297, 27}, {26212, 19}, {31782, 20}, {33093, 31}, {33421, 41},
    {33749, 44}, {33914, 21}, {34076, 22}, {ABOVE, 38},
};
// clang-format on

// By pitch type 0..7: the addition to the pitch's risk (already truncated)
// and its stamina cost.
struct PITCH_STRAIN {
    int32_t risk;
    int32_t cost;
};
// A negative risk lowers the arm's total for that type. Types 0, 2 and 7 cost 3 stamina per pitch,
// and types 3 and 5 cost 1.
const PITCH_STRAIN pitchstrain[8] = {
    {32, 3}, {-65, 2}, {32, 3}, {-163, 1}, {65, 2}, {-65, 1}, {98, 2}, {32, 3},
};
// By the severity of the pitcher's condition.
const int32_t conditionrisk[6] = {0, -164, 163, 163, 491, 1310};

// The rolls scale this by 46 per point, so faster players are hurt more often.
int32_t speedrating(const FIELD_PLAYER *p)
{
    return (int32_t)RatingRunSpeed(p->attr);
}

} // namespace

// An id outside the table falls back to row 0, the no-condition entry, so this never returns null.
const INJURY_DEF *GetInjuryDef(int32_t id)
{
    return id >= 0 && id < NUMINJURIES ? &injurytable.defs[id] : &injurytable.defs[0];
}

const char *GetInjuryName(int32_t id)
{
    return id >= 0 && id < NUMINJURIES ? injuryrows[id].name : injuryrows[0].name;
}

// Negative ids give 0 here, and ids past the table give 0 through severityof.
int32_t GetInjurySeverity(int32_t id)
{
    return id >= 0 ? (int32_t)severityof((uint32_t)id) : 0;
}

// Class 1 draws 1..15 days, class 3 gives 4 and class 4 gives 364; classes 0 and 2 and any other
// give 1 day. Every class-1 call takes a new number, so one id can last different lengths.
int32_t GetInjuryDays(int32_t id)
{
    uint32_t dur = id >= 0 && id < NUMINJURIES ? (injurytable.defs[id].packed >> 3) & 7 : 0;
    switch (dur) {
    case 1: return (int32_t)(random15() % 15) + 1;
    case 3: return 4;
    case 4: return 364;
    default: return 1;
    }
}

// Bits 9-14 of word 3.
uint32_t GetConditionId(const PLAYER_ATTR *attr)
{
    return attr ? (attr->word[3] >> 9) & 63 : 0;
}

// Bits 0-8 of word 3, which is the day number the condition ends on.
uint32_t GetConditionEnd(const PLAYER_ATTR *attr)
{
    return attr ? attr->word[3] & 0x1FF : 0;
}

// The sum is clamped rather than wrapped in the 3-bit field. For example, a rating of 1 with delta
// -3 becomes 0, and a rating of 6 with +3 becomes 7.
void AdjustRating(PLAYER_ATTR *attr, int32_t kind, int32_t delta)
{
    if (!attr || kind <= 0 || kind > 10) return;
    ATTR_FIELD f = ratingkinds[kind];
    int32_t v = (int32_t)GetAttr(*attr, f) + delta;
    SetAttr(*attr, f, (uint32_t)(v < 0 ? 0 : v > 7 ? 7 : v));
}

// A record outside the game has no loaded copy, so its deltas go on top of its ratings as they
// stand.
void ApplyInjuryEffects(PLAYER_ATTR *attr)
{
    if (!attr) return;
    if (const PLAYER_ATTR *base = baseof(attr))
        for (int kind = 1; kind <= 10; kind++) {
            ATTR_FIELD f = ratingkinds[kind];
            SetAttr(*attr, f, GetAttr(*base, f));
        }
    uint32_t id = GetConditionId(attr);
    // Guards kindof, which reads the table without checking the id.
    if (id >= NUMINJURIES) return;
    for (int d = 0; d < 3; d++)
        AdjustRating(attr, kindof(id, d), injurytable.defs[id].delta[d]);
}

// A new condition takes the old one's place only when it is more severe,
// or as severe and lasting longer. Its ratings are applied from those
// loaded, not on top of the old condition's.
int32_t InflictInjury(PLAYER_ATTR *attr, int32_t id, int32_t kind)
{
    if (!attr || id < 0 || id >= NUMINJURIES) return 0;
    // Gives no condition at all when the injuries option is 0 or the linkmachines hook reports 2.
    if (gv.injuries == 0 || (rulehooks.linkmachines && rulehooks.linkmachines() == 2)) return 0;
    // The days are drawn before the comparison, so a class-1 condition takes a random number even
    // when it is refused.
    int32_t days = capdays(GetInjuryDays(id));
    uint32_t today = game.gameday;
    uint32_t old = GetConditionId(attr);
    // For example, a cold streak (severity 2) never replaces a minor injury (3). A moderate
    // condition ending on day 50 also stays when another moderate arrives on day 48 with 1 day,
    // because 48 + 1 = 49 does not pass 50.
    if (old != 0) {
        uint32_t oldsev = severityof(old), newsev = severityof((uint32_t)id);
        if (newsev < oldsev) return 0;
        if (newsev == oldsev && GetConditionEnd(attr) >= today + (uint32_t)days) return 0;
    }
    // The end day keeps only 9 bits, so it wraps past 511.
    uint32_t end = (today + (uint32_t)days) & 0x1FF;
    // Only bits 0-14 are replaced; the rest of word 3 is kept.
    attr->word[3] = (attr->word[3] & ~0x7FFFu) | end | ((uint32_t)id << 9);
    ApplyInjuryEffects(attr);
    FIELD_PLAYER *p = onfield(attr);
    // A report goes out only for a player now on the field in a game of type 0, for any kind other
    // than INJURE_QUIET, and only when the hook is set.
    if (p && game.type == 0 && kind != INJURE_QUIET && rulehooks.injurynotice)
        rulehooks.injurynotice(playerindex(p) / 10, playerindex(p) % 10);
    return 1;
}

void UpdateTeamInjuries(int32_t side)
{
    if (side < 0 || side > 1) return;
    // Conditions end and follow on only in these league game types.
    switch (GetGameType()) {
    case GT_SEASON:
    case GT_SERIES:
    case GT_PLAYOFFS:
    case GT_DERBY: break;
    default: return;
    }
    int32_t n = game.nplayers[side] < ROSTERSIZE ? game.nplayers[side] : ROSTERSIZE;
    for (int32_t slot = 0; slot < n; slot++) {
        PLAYER_ATTR *a = &game.attribs[side][slot];
        uint32_t id = GetConditionId(a);
        // A condition whose end day equals today's ends now.
        if (id == 0 || GetConditionEnd(a) > game.gameday) continue;
        // Clearing the condition first lets InflictInjury see no old condition, so the follow-up
        // is never refused for severity. A follow-up of 0 writes id 0, which is no condition.
        a->word[3] &= ~0x7FFFu;
        InflictInjury(a, (int32_t)followup(id), INJURE_QUIET);
    }
    // A separate pass, so players whose conditions did not change also get their ratings rebuilt
    // from those loaded.
    for (int32_t slot = 0; slot < n; slot++)
        ApplyInjuryEffects(&game.attribs[side][slot]);
}

void GiveHotStreak(PLAYER_ATTR *attr)
{
    uint32_t r = random15();
    // The draw picks among the five hot-streak rows in near-equal fifths; for example, r = 15000
    // gives row 2.
    int32_t id = r < 6553 ? 1 : r < 13106 ? 3 : r < 19660 ? 2 : r < 26213 ? 4 : 5;
    InflictInjury(attr, id, INJURE_QUIET);
}

void GiveColdStreak(PLAYER_ATTR *attr)
{
    uint32_t r = random15();
    // This is the same split over the cold-streak rows 6-10.
    int32_t id = r < 6553 ? 6 : r < 13106 ? 8 : r < 19660 ? 7 : r < 26213 ? 9 : 10;
    InflictInjury(attr, id, INJURE_QUIET);
}

void RollPregameInjuries(int32_t side)
{
    if (side < 0 || side > 1) return;
    int32_t n = game.nplayers[side] < ROSTERSIZE ? game.nplayers[side] : ROSTERSIZE;
    for (int32_t slot = 0; slot < n; slot++) {
        // Each player has 327 in 32768 chances, about 1%, and the draw then splits close to evenly
        // between cold and hot. A streak never replaces a condition more severe than itself.
        if (random15() >= 327) continue;
        if (random15() < 16383)
            GiveColdStreak(&game.attribs[side][slot]);
        else
            GiveHotStreak(&game.attribs[side][slot]);
    }
}

int32_t RollCollisionInjury(FIELD_PLAYER *player, int32_t kind)
{
    static const int32_t kinds[4] = {1966, 983, 327, 1638};
    if (!player || !player->attr || kind < 0 || kind > 3) return 0;
    int32_t k = kinds[kind];
    int32_t speed = 46 * speedrating(player);
    // For example, kind 1 with a speed rating of 3 while moving gives 327 + 2 x 138 + 983 = 1586
    // in 32768. The kind's k also shifts the pick value toward the later, more severe rows.
    int32_t chance = 327 + (player->moveticks != 0 ? 2 * speed : speed) + k;
    if ((int32_t)random15() > chance) return 0;
    int32_t id = pick(collisionids, k + (int32_t)random15());
    // The collision kind goes on as the inflict kind, so kind 3 gives its condition without a
    // report.
    return InflictInjury(player->attr, id, kind) ? id : 0;
}

int32_t RollSlideInjury(FIELD_PLAYER *player)
{
    if (!player || !player->attr) return 0;
    // The chance rises by 46 per speed point from a base of 655. The pick is a plain draw, so only
    // draws above 32111 give id 17.
    if ((int32_t)random15() > 46 * speedrating(player) + 655) return 0;
    int32_t id = pick(slideids, (int32_t)random15());
    return InflictInjury(player->attr, id, 0) ? id : 0;
}

int32_t RollDiveInjury(FIELD_PLAYER *player)
{
    if (!player || !player->attr) return 0;
    // The chance rises by 46 per speed point from a base of 1638.
    if ((int32_t)random15() > 46 * speedrating(player) + 1638) return 0;
    int32_t id = pick(diveids, (int32_t)random15());
    return InflictInjury(player->attr, id, 0) ? id : 0;
}

uint8_t SubtractClamped(uint8_t value, int32_t n)
{
    // Returns 0 when n reaches or passes value; for example, 2 less 3 gives 0.
    return n >= (int32_t)value ? 0 : (uint8_t)(value - n);
}

int32_t RollPitchInjury(FIELD_PLAYER *pitcher, int32_t pitchtype)
{
    // The pitcher must be one of the game's field players, and his slot bits must index a staff
    // pitcher.
    int32_t index = playerindex(pitcher);
    if (index < 0 || !pitcher->attr) return 0;
    int32_t side = index / 10, slot = (int32_t)(pitcher->bits & PB_SLOT);
    if (slot >= ROSTERSIZE || game.pitchidx[side][slot] >= STAFFSIZE) return 0;
    PITCHER_ATTR &p = game.pitchers[side][game.pitchidx[side][slot]];

    // Builds the arm's risk from arm slot, stamina below half of fresh, low stamina, the
    // condition's severity and a sore arm. For example, arm slot 2 (+7), stamina 10 below half of
    // fresh (+32), under 12 (+65), no condition and a type-3 pitch (-163) gives -59, so there is
    // no roll.
    int32_t w = 0;
    uint32_t armslot = GetPitcherField(p, PF_ARMSLOT);
    w += armslot == 0 ? 3 : armslot == 2 ? 7 : armslot == 3 ? 10 : 0;
    if (2 * (uint32_t)p.stamina < FreshStamina(GetPitcherField(p, PF_STAMINA))) w += 32;
    w += p.stamina == 0 ? 98 : p.stamina < 12 ? 65 : p.stamina < 24 ? 32 : 0;
    w += conditionrisk[severityof(GetConditionId(pitcher->attr))];
    if (GetPitcherField(p, PF_SOREARM)) w += 163;
    // A bad type returns before any stamina is charged.
    if (pitchtype < 0 || pitchtype > 7) return 0;
    w += pitchstrain[pitchtype].risk;
    // Stamina is charged on every valid pitch, whether or not an injury is rolled.
    p.stamina = SubtractClamped(p.stamina, pitchstrain[pitchtype].cost);

    uint32_t before = GetConditionId(pitcher->attr);
    int32_t id = 0;
    if (w > 0 && (int32_t)random15() < w) {
        // The weight plus a fresh draw becomes the pick value. At 9829 or below it only marks a
        // sore arm; above that it picks a condition by pitch family.
        w += (int32_t)random15();
        if (w <= 9829) {
            SetPitcherField(p, PF_SOREARM, 1);
        } else {
            int fastball = pitchtype <= 2 || pitchtype == 7;
            id = fastball ? pick(armids, w) : pick(breakingids, w);
            // A refused condition reports 0.
            if (!InflictInjury(pitcher->attr, id, 0)) id = 0;
        }
    }
    // Any change of condition cuts stamina to 70%, rounded down; for example, 20 becomes 14.
    if (GetConditionId(pitcher->attr) != before) p.stamina = (uint8_t)(p.stamina * 7 / 10);
    return id;
}
