// playerdb.cpp - the player data base and the packing of its records.
#include "playerdb.h"
#include "defroster.h"
#include "shell/feload.h"
#include "shell/paths.h"
#include "cmn/init.h"
#include "cmn/memman.h"
#include "cmn/shpbytes.h"
#include "pc/machine.h"

#include <cstdio>
#include <cstring>

PLAYER_DB_REC *playerdb;

namespace
{

// The data base of a stopped PC went with its memory.
void resetplayerdb() { playerdb = nullptr; }
PC_RESET playerdbreset(resetplayerdb);

const char SOURCE[] = "playerdb";
const char DBFILE[] = "players.att";

// Where a counter lies: the byte at which a 32-bit little-endian word is
// read, the counter's lowest bit in it, its width and whether it is signed.
struct COUNTER_PLACE {
    uint8_t offset;
    uint8_t shift;
    uint8_t width;
    uint8_t issigned;
};
const COUNTER_PLACE BATCOUNTERS[NUMBATCOUNTERS] = {
    {0, 0, 8, 0},   {1, 0, 8, 0},   {2, 0, 8, 0},    {3, 0, 8, 0},   // games, runs, rbi, stolen
    {4, 0, 8, 0},   {5, 0, 8, 0},                                    // strikeouts, walks
    {6, 0, 7, 0},   {6, 7, 9, 0},   {6, 16, 7, 0},   {6, 24, 7, 0},  // hr, assists, errors, doubles
    {10, 0, 9, 0},  {10, 9, 6, 0},  {10, 16, 10, 0}, {10, 26, 6, 0}, // 1b, cs, ab, sf
    {14, 0, 11, 0}, {14, 11, 5, 0},                                  // putouts, triples
};
const COUNTER_PLACE PITCOUNTERS[NUMPITCOUNTERS] = {
    {0, 0, 16, 0}, {2, 0, 16, 1}, {4, 0, 16, 1}, {6, 0, 8, 0},   // outs, er, hits, wins
    {7, 0, 8, 0},  {8, 0, 8, 0},  {8, 8, 6, 0},  {8, 14, 10, 0}, // losses, bb, sv, so
};

uint32_t getcounter(const void *record, COUNTER_PLACE c)
{
    const uint8_t *word = (const uint8_t *)record + c.offset;
    return getbitfield(getlittleendian(word, 4), BIT_FIELD{0, c.shift, c.width});
}

void putcounter(void *record, COUNTER_PLACE c, uint32_t value)
{
    uint8_t *word = (uint8_t *)record + c.offset;
    putlittleendian(
        word, putbitfield(getlittleendian(word, 4), BIT_FIELD{0, c.shift, c.width}, value), 4);
}

int32_t countermax(COUNTER_PLACE c)
{
    return c.issigned ? (1 << (c.width - 1)) - 1 : (int32_t)((1u << c.width) - 1u);
}

int32_t countermin(COUNTER_PLACE c)
{
    return c.issigned ? -(1 << (c.width - 1)) : 0;
}

// The data-base fields copied as they are into the attributes.
struct FIELD_COPY {
    DB_FIELD from;
    ATTR_FIELD to;
};
const FIELD_COPY ATTRCOPIES[] = {
    {DBF_BIRTHDAY, AF_BIRTHDAY},
    {DBF_BIRTHMONTH, AF_BIRTHMONTH},
    {DBF_BIRTHYEAR, AF_BIRTHYEAR},
    {DBF_HEIGHT, AF_HEIGHT},
    {DBF_PRO, AF_PRO},
    {DBF_UNIFORM, AF_UNIFORM},
    {DBF_BATS, AF_BATS},
    {DBF_POSITION, AF_POSITION},
    {DBF_SKIN, AF_SKIN},
    {DBF_THROWS, AF_THROWS},
    {DBF_AGE, AF_AGE},
    {DBF_ARM, AF_ARM},
    {DBF_CONTACT, AF_CONTACT},
    {DBF_POWER, AF_POWER},
    {DBF_BATFLAG, AF_BATFLAG},
    {DBF_SPEED, AF_SPEED},
    {DBF_FIELD1, AF_FIELD1},
    {DBF_FIELD2, AF_FIELD2},
    {DBF_FIELD3, AF_FIELD3},
    {DBF_FIELD4, AF_FIELD4},
    {DBF_DBRATING1, AF_DBRATING1},
    {DBF_DBRATING2, AF_DBRATING2},
    {DBF_TEAM, AF_TEAM},
};

struct PITCH_COPY {
    DB_FIELD from;
    PITCHER_FIELD to;
};
const PITCH_COPY PITCHCOPIES[] = {
    {DBF_PITCHRATING0, PF_RATING0}, {DBF_STAMINA, PF_STAMINA}, {DBF_PITCH1, PF_PITCH1},
    {DBF_PITCH2, PF_PITCH2},        {DBF_PITCH3, PF_PITCH3},   {DBF_PITCH4, PF_PITCH4},
    {DBF_PITCH5, PF_PITCH5},        {DBF_PITCH6, PF_PITCH6},   {DBF_PITCH7, PF_PITCH7},
    {DBF_PITCH8, PF_PITCH8},
};

// The stance codes of the data base in the order the animations number
// them: 0 becomes 1, 1 becomes 2, 2 becomes 0.
const uint8_t STANCEMAP[3] = {1, 2, 0};

// Batting figures of the data base into their counters.
struct BAT_COPY {
    DB_BATTING from;
    BAT_COUNTER to;
};
const BAT_COPY BATCOPIES[] = {
    {DBBAT_GAMES, BC_GAMES},     {DBBAT_ATBATS, BC_ATBATS},     {DBBAT_SINGLES, BC_SINGLES},
    {DBBAT_DOUBLES, BC_DOUBLES}, {DBBAT_TRIPLES, BC_TRIPLES},   {DBBAT_HOMERUNS, BC_HOMERUNS},
    {DBBAT_WALKS, BC_WALKS},     {DBBAT_SACFLIES, BC_SACFLIES}, {DBBAT_STRIKEOUTS, BC_STRIKEOUTS},
    {DBBAT_RUNS, BC_RUNS},       {DBBAT_RBI, BC_RBI},           {DBBAT_STOLEN, BC_STOLEN},
    {DBBAT_CAUGHT, BC_CAUGHT},   {DBBAT_PUTOUTS, BC_PUTOUTS},   {DBBAT_ASSISTS, BC_ASSISTS},
    {DBBAT_ERRORS, BC_ERRORS},
};

struct PIT_COPY {
    DB_PITCHING from;
    PIT_COUNTER to;
};
const PIT_COPY PITCOPIES[] = {
    {DBPIT_OUTS, PC_OUTS},     {DBPIT_EARNEDRUNS, PC_EARNEDRUNS}, {DBPIT_WINS, PC_WINS},
    {DBPIT_LOSSES, PC_LOSSES}, {DBPIT_SAVES, PC_SAVES},           {DBPIT_STRIKEOUTS, PC_STRIKEOUTS},
    {DBPIT_WALKS, PC_WALKS},
};

const PLAYER_DB_REC *defaultrecord(int32_t team, int32_t slot)
{
    return GetPlayerDbRecord(GetDefaultRosterId(team, slot));
}

} // namespace

uint32_t GetBattingCounter(const BATTING_STATS &s, BAT_COUNTER c)
{
    return getcounter(&s, BATCOUNTERS[c]);
}

void SetBattingCounter(BATTING_STATS &s, BAT_COUNTER c, uint32_t value)
{
    uint32_t top = (uint32_t)countermax(BATCOUNTERS[c]);
    putcounter(&s, BATCOUNTERS[c], value > top ? top : value);
}

void AddBattingCounter(BATTING_STATS &s, BAT_COUNTER c)
{
    uint32_t v = GetBattingCounter(s, c);
    if (v < (uint32_t)countermax(BATCOUNTERS[c])) putcounter(&s, BATCOUNTERS[c], v + 1);
}

uint32_t BattingCounterMax(BAT_COUNTER c)
{
    return (uint32_t)countermax(BATCOUNTERS[c]);
}

int32_t GetPitchingCounter(const PITCHING_STATS &s, PIT_COUNTER c)
{
    const COUNTER_PLACE &p = PITCOUNTERS[c];
    uint32_t v = getcounter(&s, p);
    if (p.issigned && (v & (1u << (p.width - 1)))) return (int32_t)v - (int32_t)(1u << p.width);
    return (int32_t)v;
}

void SetPitchingCounter(PITCHING_STATS &s, PIT_COUNTER c, int32_t value)
{
    const COUNTER_PLACE &p = PITCOUNTERS[c];
    if (value > countermax(p)) value = countermax(p);
    if (value < countermin(p)) value = countermin(p);
    putcounter(&s, p, (uint32_t)value);
}

void AddPitchingCounter(PITCHING_STATS &s, PIT_COUNTER c)
{
    int32_t v = GetPitchingCounter(s, c);
    if (v < countermax(PITCOUNTERS[c])) SetPitchingCounter(s, c, v + 1);
}

int32_t PitchingCounterMax(PIT_COUNTER c)
{
    return countermax(PITCOUNTERS[c]);
}

void LoadPlayerDatabase()
{
    if (playerdb) return;
    char path[PATHBUFSIZE];
    std::snprintf(path, sizeof path, "%s", MakeDataPath(DBFILE));
    void *data = LoadFileTryCfs(path, MB_HIGH);
    if (!data) return;
    // Every reader indexes the data base by player id up to 699, so a
    // short file would send them past the block's end.
    int32_t size = getmemsize(data);
    if (size < PLAYERDBSIZE) {
        freemem(data);
        FATALERROR(SOURCE, "Player data base %s is too short: %d bytes, %d needed\n", path,
                   (int)size, (int)PLAYERDBSIZE);
        return;
    }
    playerdb = (PLAYER_DB_REC *)data;
}

void FreePlayerDatabase()
{
    if (!playerdb) return;
    freemem(playerdb);
    playerdb = nullptr;
}

const PLAYER_DB_REC *GetPlayerDbRecord(int32_t id)
{
    if (!playerdb || id < 0 || id >= NUMDBPLAYERS) return nullptr;
    return &playerdb[id];
}

void ReadPlayerDbName(int32_t id, char *out)
{
    std::memset(out, 0, PLAYERNAMESIZE);
    const PLAYER_DB_REC *r = GetPlayerDbRecord(id);
    if (!r) return;
    // The file's field need not end in a zero; the copy always does.
    std::memcpy(out, r->name, PLAYERNAMESIZE - 1);
}

int32_t ReadPlayerSpeechId(int32_t id)
{
    if (id < 0) return 0;
    if (id >= NUMDBPLAYERS) return id;
    const PLAYER_DB_REC *r = GetPlayerDbRecord(id);
    return r ? r->speech : 0;
}

int32_t ReadPlayerCardFlag(int32_t id)
{
    const PLAYER_DB_REC *r = GetPlayerDbRecord(id);
    return r ? r->cardflag : 0;
}

void PackPlayerAttr(PLAYER_ATTR *out, const PLAYER_DB_REC *record)
{
    PLAYER_ATTR &a = *out;
    for (const FIELD_COPY &c : ATTRCOPIES)
        SetAttr(a, c.to, GetDbField(*record, c.from));
    // The file keeps the weight modulo 256; nobody weighs under 100 pounds.
    uint32_t weight = GetDbField(*record, DBF_WEIGHT);
    SetAttr(a, AF_WEIGHT, weight < 100 ? weight + 256 : weight);
    SetAttr(a, AF_HAIR, record->hair & 7u);
    if (record->stance < 3) SetAttr(a, AF_STANCE, STANCEMAP[record->stance]);
    SetAttr(a, AF_INJUREDUNTIL, 0);
    SetAttr(a, AF_INJURY, 0);
}

void PackPitcherAttr(PITCHER_ATTR *out, const PLAYER_DB_REC *record)
{
    for (const PITCH_COPY &c : PITCHCOPIES)
        SetPitcherField(*out, c.to, GetDbField(*record, c.from));
    out->stamina = (uint8_t)FreshStamina(GetDbField(*record, DBF_STAMINA));
    SetPitcherField(*out, PF_LASTPITCHED, 0);
    SetPitcherField(*out, PF_SPARE, 0);
}

void PackBattingStats(BATTING_STATS *out, const PLAYER_DB_REC *record)
{
    for (const BAT_COPY &c : BATCOPIES)
        SetBattingCounter(*out, c.to, record->batting[c.from]);
    out->hrword &= ~(BSF_LEFTGAME | BSF_APPEARED);
    out->abword &= ~BSF_FLAG3;
}

void PackPitchingStats(PITCHING_STATS *out, const PLAYER_DB_REC *record)
{
    for (const PIT_COPY &c : PITCOPIES)
        SetPitchingCounter(*out, c.to, record->pitching[c.from]);
    out->hits = 0;
}

int PackPlayerAttrById(PLAYER_ATTR *out, int32_t id)
{
    const PLAYER_DB_REC *r = GetPlayerDbRecord(id);
    if (r) PackPlayerAttr(out, r);
    return r != nullptr;
}

int PackPitcherAttrById(PITCHER_ATTR *out, int32_t id)
{
    const PLAYER_DB_REC *r = GetPlayerDbRecord(id);
    if (r) PackPitcherAttr(out, r);
    return r != nullptr;
}

int PackBattingStatsById(BATTING_STATS *out, int32_t id)
{
    const PLAYER_DB_REC *r = GetPlayerDbRecord(id);
    if (r) PackBattingStats(out, r);
    return r != nullptr;
}

int PackPitchingStatsById(PITCHING_STATS *out, int32_t id)
{
    const PLAYER_DB_REC *r = GetPlayerDbRecord(id);
    if (r) PackPitchingStats(out, r);
    return r != nullptr;
}

int PackPlayerAttrByRoster(PLAYER_ATTR *out, int32_t team, int32_t slot)
{
    const PLAYER_DB_REC *r = defaultrecord(team, slot);
    if (r) PackPlayerAttr(out, r);
    return r != nullptr;
}

int PackPitcherAttrByRoster(PITCHER_ATTR *out, int32_t team, int32_t slot)
{
    const PLAYER_DB_REC *r = defaultrecord(team, slot);
    if (r) PackPitcherAttr(out, r);
    return r != nullptr;
}

int PackBattingStatsByRoster(BATTING_STATS *out, int32_t team, int32_t slot)
{
    const PLAYER_DB_REC *r = defaultrecord(team, slot);
    if (r) PackBattingStats(out, r);
    return r != nullptr;
}

int PackPitchingStatsByRoster(PITCHING_STATS *out, int32_t team, int32_t slot)
{
    const PLAYER_DB_REC *r = defaultrecord(team, slot);
    if (r) PackPitchingStats(out, r);
    return r != nullptr;
}

int32_t GetSkinToneIndex(int32_t code)
{
    if (code == 0) return 0;
    return code == 1 ? 2 : 1;
}

int32_t GetHairColourIndex(int32_t code)
{
    if (code == 0) return 0;
    return code == 2 ? 2 : 1;
}
