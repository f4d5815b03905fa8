// playerdb.cpp - the player data base and the packing of its records.
#include "playerdb.h"
#include "defroster.h"
#include "game/feload.h"
#include "game/paths.h"
#include "cmn/debug.h"
#include "cmn/init.h"
#include "cmn/memman.h"
#include "cmn/shpbytes.h"
#include "pc/machine.h"

#include <cstdio>
#include <cstring>

PLAYER_DB_REC *playerdb;

namespace
{

// Set once blank records of the data base were said: it is loaded again on
// every entry of the front end.
int blanktold;

// The data base of a stopped PC went with its memory.
void resetplayerdb()
{
    playerdb = nullptr;
    blanktold = 0;
}
PC_RESET playerdbreset(resetplayerdb);

const char SOURCE[] = "playerdb";
const char DBFILE[] = "players.att";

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
    {DBF_CONTACT, AF_CONTACT},
    {DBF_EYE, AF_EYE},
    {DBF_POWER, AF_POWER},
    {DBF_BATFLAG, AF_BATFLAG},
    {DBF_ARM, AF_ARM},
    {DBF_FIELD1, AF_FIELD1},
    {DBF_FIELDING, AF_FIELDING},
    {DBF_SPEED, AF_SPEED},
    {DBF_REACTION, AF_REACTION},
    {DBF_DBRATING1, AF_DBRATING1},
    {DBF_DBRATING2, AF_DBRATING2},
    {DBF_TEAM, AF_TEAM},
};

struct PITCH_COPY {
    DB_FIELD from;
    PITCHER_FIELD to;
};
const PITCH_COPY PITCHCOPIES[] = {
    {DBF_ARMSLOT, PF_ARMSLOT}, {DBF_STAMINA, PF_STAMINA}, {DBF_PITCH1, PF_PITCH1},
    {DBF_PITCH2, PF_PITCH2},   {DBF_PITCH3, PF_PITCH3},   {DBF_PITCH4, PF_PITCH4},
    {DBF_PITCH5, PF_PITCH5},   {DBF_PITCH6, PF_PITCH6},   {DBF_PITCH7, PF_PITCH7},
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

// Every player of the data base has a name: a record without one (a file
// zeroed or overwritten) plays as a nameless man with the lowest ratings.
// The game goes on with it, said once on the debug console and the error
// output.
void tellblankrecords(const char *path)
{
    int32_t blank = 0;
    for (int32_t id = 0; id < NUMDBPLAYERS; id++)
        blank += playerdb[id].name[0] == 0;
    if (!blank || blanktold) return;
    blanktold = 1;
    char line[PATHBUFSIZE + 160];
    std::snprintf(line, sizeof line,
                  "%s is damaged: %d of its %d players are blank records, without a name; they "
                  "play nameless with the lowest ratings\n",
                  path, (int)blank, (int)NUMDBPLAYERS);
    printdebug("%s", line);
    pcwrite(2, line, (int)std::strlen(line));
}

const PLAYER_DB_REC *defaultrecord(int32_t team, int32_t slot)
{
    return GetPlayerDbRecord(GetDefaultRosterId(team, slot));
}

} // namespace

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
    tellblankrecords(path);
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
    SetPitcherField(*out, PF_SOREARM, 0);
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
