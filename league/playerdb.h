// playerdb.h - the player data base "players.att": its file record, the
// field tables of its packed words, and the packing of its records into the
// player records of game/player.h.
#pragma once
#include "game/player.h"

#include <cstdint>

#pragma pack(push, 1)
// One record of "players.att"; record index = player id. The four packed
// words are laid out in DB_FIELDS below.
struct PLAYER_DB_REC {
    uint32_t word[4];
    uint16_t batting[17]; // DBBAT_ order
    uint16_t pitching[7]; // DBPIT_ order
    uint8_t unused[4];
    uint16_t speech;   // index of the spoken name clips
    uint16_t stance;   // 0, 1 or 2
    uint16_t hair;     // low 3 bits used
    uint16_t cardflag; // 1: the player card draws an overlay on the photo
    char name[PLAYERNAMESIZE];
};
static_assert(sizeof(PLAYER_DB_REC) == PLAYERDBRECSIZE);
#pragma pack(pop)

// The batting figures of a data-base record, in file order.
enum DB_BATTING : uint8_t {
    DBBAT_GAMES,
    DBBAT_ATBATS,
    DBBAT_SINGLES,
    DBBAT_DOUBLES,
    DBBAT_TRIPLES,
    DBBAT_HOMERUNS,
    DBBAT_WALKS,
    DBBAT_SACFLIES,
    DBBAT_UNREAD, // kept as the file has it; nothing reads it
    DBBAT_STRIKEOUTS,
    DBBAT_RUNS,
    DBBAT_RBI,
    DBBAT_STOLEN,
    DBBAT_CAUGHT,
    DBBAT_PUTOUTS,
    DBBAT_ASSISTS,
    DBBAT_ERRORS,
};
enum DB_PITCHING : uint8_t {
    DBPIT_OUTS,
    DBPIT_EARNEDRUNS,
    DBPIT_WINS,
    DBPIT_LOSSES,
    DBPIT_SAVES,
    DBPIT_STRIKEOUTS,
    DBPIT_WALKS,
};

// The packed words of PLAYER_DB_REC. The ratings carry the names of the
// PLAYER_ATTR and PITCHER_ATTR fields they are copied into.
enum DB_FIELD : uint8_t {
    DBF_BIRTHDAY,
    DBF_BIRTHMONTH,
    DBF_BIRTHYEAR,
    DBF_WEIGHT, // pounds modulo 256; a value below 100 means 256 more
    DBF_HEIGHT,
    DBF_PRO,
    DBF_UNIFORM,
    DBF_BATS,
    DBF_POSITION,
    DBF_SKIN,
    DBF_THROWS,
    DBF_AGE,
    DBF_CONTACT,
    DBF_EYE,
    DBF_POWER,
    DBF_BATFLAG,
    DBF_ARM,
    DBF_FIELD1,
    DBF_FIELDING,
    DBF_SPEED,
    DBF_REACTION,
    DBF_DBRATING1,
    DBF_DBRATING2,
    DBF_ARMSLOT,
    DBF_STAMINA,
    DBF_PITCH1,
    DBF_PITCH2,
    DBF_PITCH3,
    DBF_PITCH4,
    DBF_PITCH5,
    DBF_PITCH6,
    DBF_PITCH7,
    DBF_PITCH8,
    DBF_TEAM,
    NUMDBFIELDS
};
inline constexpr BIT_FIELD DB_FIELDS[NUMDBFIELDS] = {
    {0, 0, 5},  {0, 5, 4},  {0, 9, 7},  {0, 16, 8}, {0, 24, 7}, {0, 31, 1}, // birth .. pro
    {1, 0, 7},  {1, 7, 2},  {1, 9, 4},  {1, 13, 2}, {1, 15, 1}, {1, 16, 6}, // uniform .. age
    {1, 22, 3}, {1, 25, 3}, {1, 28, 3}, {1, 31, 1},                         // contact .. flag
    {2, 0, 3},  {2, 3, 3},  {2, 6, 3},  {2, 9, 3},  {2, 12, 3},             // arm .. reaction
    {2, 15, 3}, {2, 18, 3}, {2, 21, 3}, {2, 24, 3}, {2, 27, 3},             // db, slot .. pitch 1
    {3, 0, 3},  {3, 3, 3},  {3, 6, 3},  {3, 9, 3},  {3, 12, 3}, {3, 15, 3}, // pitch 2-7
    {3, 18, 3}, {3, 21, 8},                                                 // pitch 8, team
};
inline uint32_t GetDbField(const PLAYER_DB_REC &r, DB_FIELD f)
{
    return getbitfield(r.word[DB_FIELDS[f].word], DB_FIELDS[f]);
}
inline void SetDbField(PLAYER_DB_REC &r, DB_FIELD f, uint32_t value)
{
    r.word[DB_FIELDS[f].word] = putbitfield(r.word[DB_FIELDS[f].word], DB_FIELDS[f], value);
}

// The loaded data base: 700 records, or null while none is loaded.
extern PLAYER_DB_REC *playerdb;

// Loads "players.att" from the data folder (its packed form when present)
// and keeps it; a loaded data base is kept as it is. A missing file, or one
// shorter than 700 records, ends the program with a message naming it.
// Called at start-up and on every entry to the front end.
void LoadPlayerDatabase();
// Frees the data base; nothing when none is loaded. Called before a match.
void FreePlayerDatabase();
// The record of a data-base id, or null for another id or without a data
// base.
const PLAYER_DB_REC *GetPlayerDbRecord(int32_t id);

// The 32-byte name of a data-base player, always ending in a zero inside
// the 32 bytes; empty for an id without a record.
void ReadPlayerDbName(int32_t id, char *out);
// The speech number of a data-base player; a created player's id (or any
// id from 700 up) is returned unchanged; 0 for an empty place.
int32_t ReadPlayerSpeechId(int32_t id);
// The card flag; 0 for ids above 699 and empty places.
int32_t ReadPlayerCardFlag(int32_t id);

// Packing of a data-base record. Fields the record does not give (the
// unchanged bits named in the layouts) keep what out held.
void PackPlayerAttr(PLAYER_ATTR *out, const PLAYER_DB_REC *record);
void PackPitcherAttr(PITCHER_ATTR *out, const PLAYER_DB_REC *record);
void PackBattingStats(BATTING_STATS *out, const PLAYER_DB_REC *record);
void PackPitchingStats(PITCHING_STATS *out, const PLAYER_DB_REC *record);
// The same, locating the record by player id or by the place of the
// default roster (team, slot); 0 and out unchanged when there is no record.
int PackPlayerAttrById(PLAYER_ATTR *out, int32_t id);
int PackPitcherAttrById(PITCHER_ATTR *out, int32_t id);
int PackBattingStatsById(BATTING_STATS *out, int32_t id);
int PackPitchingStatsById(PITCHING_STATS *out, int32_t id);
int PackPlayerAttrByRoster(PLAYER_ATTR *out, int32_t team, int32_t slot);
int PackPitcherAttrByRoster(PITCHER_ATTR *out, int32_t team, int32_t slot);
int PackBattingStatsByRoster(BATTING_STATS *out, int32_t team, int32_t slot);
int PackPitchingStatsByRoster(PITCHING_STATS *out, int32_t team, int32_t slot);
