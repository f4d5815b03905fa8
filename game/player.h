// player.h - the packed player records that every part of the game sees a
// player through: attributes, pitcher attributes and the statistics
// counters that the box score, the saves and the stat texts share, with the
// ids, teams and position codes they are numbered by.
//
// Every record keeps its file layout: byte-packed, little-endian words whose
// bit fields are listed in the field tables below. The fields are reached
// through those tables, never through host bit-field syntax, so the layout
// is the same on every compiler.
#pragma once
#include <cstdint>

// Player ids: 0-302 the data base's pitchers, 303-699 its position players
// (the record index in "players.att"), 701-725 the created players, -1 an
// empty roster place.
constexpr int32_t NUMDBPLAYERS = 700;
constexpr int32_t NUMDBPITCHERS = 303;
constexpr int32_t NUMCREATED = 25;
constexpr int32_t FIRSTCREATEDID = 701; // created slot n has id 701 + n
constexpr int32_t NOPLAYER = -1;
// Player index: the id for data-base players, 700 + created slot for
// created ones; pitcher index: the id for data-base pitchers, 303 + created
// slot for created ones.
constexpr int32_t NUMPLAYERINDEX = NUMDBPLAYERS + NUMCREATED;   // 725
constexpr int32_t NUMPITCHERINDEX = NUMDBPITCHERS + NUMCREATED; // 328

constexpr int32_t PLAYERDBRECSIZE = 108;
constexpr int32_t PLAYERDBSIZE = NUMDBPLAYERS * PLAYERDBRECSIZE; // 75,600
constexpr int32_t PLAYERNAMESIZE = 32;

// Team numbers: 0-27 the league teams (0-13 league 0, 14-27 league 1), the
// two All-Star teams, the pool of free agents and created players, and the
// "none or not yet decided" value of 6-bit team fields.
enum TEAM_ID : uint8_t {
    TEAM_ALLSTARS0 = 28,
    TEAM_ALLSTARS1 = 29,
    TEAM_FREEAGENTS = 30,
    TEAM_NONE = 63,
};
constexpr int32_t NUMLEAGUETEAMS = 28; // teams with a schedule and a park
constexpr int32_t NUMROSTERTEAMS = 31; // teams 0-30 have a roster
constexpr int32_t NUMLINEUPTEAMS = 30; // teams 0-29 have a lineup
constexpr int32_t ROSTERPLACES = 25;
constexpr int32_t LINEUPPLACES = 9; // batting-order places

// Divisions 0-5: teams 0-4, 5-9, 10-13 of league 0 and 14-18, 19-23, 24-27
// of league 1.
enum DIVISION : uint8_t { DIV_0, DIV_1, DIV_2, DIV_3, DIV_4, DIV_5, NUMDIVISIONS };
struct DIVISION_TEAMS {
    uint8_t first, last;
};
inline constexpr DIVISION_TEAMS DIVISIONTEAMS[NUMDIVISIONS] = {
    {0, 4}, {5, 9}, {10, 13}, {14, 18}, {19, 23}, {24, 27},
};

// Fielding position codes (4 bits).
enum POSITION_CODE : uint8_t {
    POS_C = 0,
    POS_P = 1,
    POS_1B = 2,
    POS_2B = 3,
    POS_SS = 4,
    POS_3B = 5,
    POS_LF = 6,
    POS_CF = 7,
    POS_RF = 8,
    POS_DH = 9,
};

#pragma pack(push, 1)
// Four 32-bit words of bit fields (ATTR_FIELDS below).
struct PLAYER_ATTR {
    uint32_t word[4];
};
static_assert(sizeof(PLAYER_ATTR) == 16);

// Byte 0 the current stamina; word1 holds bits 8-39 of the record, word5
// bits 40-71 (PITCHER_FIELDS below).
struct PITCHER_ATTR {
    uint8_t stamina;
    uint32_t word1;
    uint32_t word5;
};
static_assert(sizeof(PITCHER_ATTR) == 9);

// A player's batting and fielding counters (BAT_COUNTER places below).
//   hrword (bytes 6-9): 0-6 home runs, 7-15 assists, 16-22 errors, 23 left
//           the game, 24-30 doubles, 31 appeared in this game
//   abword (bytes 10-13): 0-8 singles, 9-14 caught stealing, 15 a flag of
//           the match statistics, 16-25 at-bats, 26-31 sacrifice flies
//   poword (bytes 14-17): 0-10 putouts, 11-15 three-base hits, 16-31 unused
struct BATTING_STATS {
    uint8_t games;
    uint8_t runs;
    uint8_t rbi;
    uint8_t stolen;
    uint8_t strikeouts;
    uint8_t walks;
    uint32_t hrword;
    uint32_t abword;
    uint32_t poword;
};
static_assert(sizeof(BATTING_STATS) == 18);

// A pitcher's counters; word (bytes 8-11): 0-7 walks, 8-13 saves, 14-23
// strikeouts, 24-31 unused.
struct PITCHING_STATS {
    uint16_t outs; // innings x 3
    int16_t earnedruns;
    int16_t hits;
    uint8_t wins;
    uint8_t losses;
    uint32_t word;
};
static_assert(sizeof(PITCHING_STATS) == 12);
#pragma pack(pop)

// A bit field: the 32-bit word it lies in, its lowest bit and its width.
struct BIT_FIELD {
    uint8_t word;
    uint8_t shift;
    uint8_t width;
};

inline uint32_t getbitfield(uint32_t word, BIT_FIELD f)
{
    return (word >> f.shift) & ((1u << f.width) - 1u);
}
// Stores the low bits of value; the word's other bits stay.
inline uint32_t putbitfield(uint32_t word, BIT_FIELD f, uint32_t value)
{
    uint32_t mask = ((1u << f.width) - 1u) << f.shift;
    return (word & ~mask) | ((value << f.shift) & mask);
}

// The words of PLAYER_ATTR. All ratings are 3-bit values 0-7; each field
// has the one meaning the match gives it (the data base's file record, in
// league/playerdb.h, is copied in by the same names).
enum ATTR_FIELD : uint8_t {
    AF_BIRTHDAY,
    AF_BIRTHMONTH,
    AF_BIRTHYEAR,
    AF_WEIGHT,
    AF_HEIGHT,
    AF_HAIR,
    AF_UNIFORM, // 127 shows as "00"
    AF_BATS,    // 0 right, 1 left, 2 switch
    AF_PRO,     // set "Pro", clear "Rookie"
    AF_POSITION,
    AF_SKIN,
    AF_THROWS, // set: left-handed
    AF_AGE,
    AF_CONTACT,
    AF_EYE, // batting eye
    AF_POWER,
    AF_BATFLAG,
    AF_ARM,
    AF_FIELD1, // a rating the match does not read for play
    AF_FIELDING,
    AF_SPEED,    // running speed; it also scales injury chances
    AF_REACTION, // the reaction delay when the ball is put in play
    AF_DBRATING1,
    AF_DBRATING2,
    AF_INJUREDUNTIL, // game day the injury ends
    AF_INJURY,       // injury id, 0 none; 11 and above keep him out
    AF_TEAM,
    AF_STANCE,
    NUMATTRFIELDS
};
inline constexpr BIT_FIELD ATTR_FIELDS[NUMATTRFIELDS] = {
    {0, 0, 5},  {0, 5, 4},  {0, 9, 7},  {0, 16, 9}, {0, 25, 7},             // birth .. height
    {1, 0, 3},  {1, 3, 7},  {1, 10, 2}, {1, 12, 1}, {1, 13, 4}, {1, 17, 3}, // hair .. skin
    {1, 20, 1}, {1, 21, 6}, {1, 27, 3},                                     // throws .. contact
    {2, 0, 3},  {2, 3, 3},  {2, 6, 1},  {2, 7, 3},                          // eye .. arm
    {2, 10, 3}, {2, 13, 3}, {2, 16, 3}, {2, 19, 3}, {2, 22, 3}, {2, 25, 3}, // .. reaction, db
    {3, 0, 9},  {3, 9, 6},  {3, 15, 8}, {3, 23, 4},                         // condition, team
};
inline uint32_t GetAttr(const PLAYER_ATTR &a, ATTR_FIELD f)
{
    return getbitfield(a.word[ATTR_FIELDS[f].word], ATTR_FIELDS[f]);
}
inline void SetAttr(PLAYER_ATTR &a, ATTR_FIELD f, uint32_t value)
{
    a.word[ATTR_FIELDS[f].word] = putbitfield(a.word[ATTR_FIELDS[f].word], ATTR_FIELDS[f], value);
}

// The fields of PITCHER_ATTR after the stamina byte: word 1 is word1 (bits
// 8-39 of the record), word 5 is word5 (bits 40-71). Bit 39 and bits 49-71
// belong to nobody and are left as they are.
enum PITCHER_FIELD : uint8_t {
    PF_LASTPITCHED, // game day on which he last pitched
    PF_SOREARM,     // bit 17 of the record: set when he hurts his arm pitching
    PF_ARMSLOT,     // the arm slot: how his pitches break
    PF_STAMINA,     // stamina rating
    PF_PITCH1,
    PF_PITCH2,
    PF_PITCH3,
    PF_PITCH4,
    PF_PITCH5,
    PF_PITCH6,
    PF_PITCH7,
    PF_PITCH8,
    NUMPITCHERFIELDS
};
inline constexpr BIT_FIELD PITCHER_FIELDS[NUMPITCHERFIELDS] = {
    {1, 0, 9},  {1, 9, 1},  {1, 10, 3}, {1, 13, 3},             // day .. stamina
    {1, 16, 3}, {1, 19, 3}, {1, 22, 3}, {1, 25, 3}, {1, 28, 3}, // pitches 1-5
    {5, 0, 3},  {5, 3, 3},  {5, 6, 3},                          // pitches 6-8
};
inline uint32_t GetPitcherField(const PITCHER_ATTR &p, PITCHER_FIELD f)
{
    return getbitfield(PITCHER_FIELDS[f].word == 1 ? p.word1 : p.word5, PITCHER_FIELDS[f]);
}
inline void SetPitcherField(PITCHER_ATTR &p, PITCHER_FIELD f, uint32_t value)
{
    // The words lie unaligned in the record: read, change and store them
    // by value.
    if (PITCHER_FIELDS[f].word == 1)
        p.word1 = putbitfield(p.word1, PITCHER_FIELDS[f], value);
    else
        p.word5 = putbitfield(p.word5, PITCHER_FIELDS[f], value);
}
// The top of a stamina rating's band: a rested pitcher's current stamina.
inline uint32_t FreshStamina(uint32_t staminarating)
{
    return staminarating * 32 + 31;
}
// Below this current stamina a pitcher is spent: his aim scatters and every
// pitch comes at its rating-0 speed.
constexpr uint32_t WILDSTAMINA = 32;

// Counters of BATTING_STATS and PITCHING_STATS. A counter already at the
// largest value of its width stays there when it is counted up, and a value
// stored into it is held to that largest value.
enum BAT_COUNTER : uint8_t {
    BC_GAMES,
    BC_RUNS,
    BC_RBI,
    BC_STOLEN,
    BC_STRIKEOUTS,
    BC_WALKS,
    BC_HOMERUNS,
    BC_ASSISTS,
    BC_ERRORS,
    BC_DOUBLES,
    BC_SINGLES,
    BC_CAUGHT,
    BC_ATBATS,
    BC_SACFLIES,
    BC_PUTOUTS,
    BC_TRIPLES,
    NUMBATCOUNTERS
};
enum PIT_COUNTER : uint8_t {
    PC_OUTS,
    PC_EARNEDRUNS,
    PC_HITS,
    PC_WINS,
    PC_LOSSES,
    PC_WALKS,
    PC_SAVES,
    PC_STRIKEOUTS,
    NUMPITCOUNTERS
};
// The flag bits of the match statistics in BATTING_STATS, cleared whenever
// a game is set up or the record is packed.
constexpr uint32_t BSF_LEFTGAME = 1u << 23; // in hrword
constexpr uint32_t BSF_APPEARED = 1u << 31; // in hrword
constexpr uint32_t BSF_FLAG3 = 1u << 15;    // in abword

uint32_t GetBattingCounter(const BATTING_STATS &s, BAT_COUNTER c);
void SetBattingCounter(BATTING_STATS &s, BAT_COUNTER c, uint32_t value);
void AddBattingCounter(BATTING_STATS &s, BAT_COUNTER c);
uint32_t BattingCounterMax(BAT_COUNTER c);
// Earned runs and hits allowed are signed 16-bit counters, the rest unsigned.
int32_t GetPitchingCounter(const PITCHING_STATS &s, PIT_COUNTER c);
void SetPitchingCounter(PITCHING_STATS &s, PIT_COUNTER c, int32_t value);
void AddPitchingCounter(PITCHING_STATS &s, PIT_COUNTER c);
int32_t PitchingCounterMax(PIT_COUNTER c);

// Which of the three skin and hair colours a code selects.
int32_t GetSkinToneIndex(int32_t code);
int32_t GetHairColourIndex(int32_t code);
