// The season's files on arbitrary data: the first byte picks the length
// (bits 1-2) and, by its lowest bit, whether the rest is "seashdr.dat" or
// that length's schedule file ("seas26.dat" ...); the other file is the
// sample disc's. A new season is built from them in a master save, as the
// season set-up does, or refused naming the file; one built names only
// clubs that exist, every day the schedule screens ask for is answered,
// each club's rest and standing are read, and the save is written back.
#include "leaguepc.h"
#include "schedgen.h"
#include "game/game.h"
#include "league/loadsave.h"
#include "league/playerdb.h"
#include "league/season.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace
{

const char *const SCHEDULES[SEASONLENGTHS] = {"DATA/SEAS26.DAT", "DATA/SEAS52.DAT",
                                              "DATA/SEAS104.DAT", "DATA/SEAS162.DAT"};

void checkplace(const SCHED_GAME &g)
{
    uint32_t home = GetSeasonField(g.word0, SG_HOME);
    if (home == EMPTYPLACE) return;
    if (home > TEAM_ALLSTARS1 || GetSeasonField(g.word0, SG_VISITORS) > TEAM_ALLSTARS1)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 65536) return 0;
    clearsaves();
    int32_t length = (data[0] >> 1) & 3;
    if (data[0] & 1) {
        putmatchfile(SCHEDULES[length], data + 1, size - 1);
        std::vector<uint8_t> header = seasonheaderbytes(makeseasonheader());
        putmatchfile("DATA/SEASHDR.DAT", header.data(), header.size());
    } else {
        putmatchfile("DATA/SEASHDR.DAT", data + 1, size - 1);
        std::vector<uint8_t> schedule = schedulebytes(makeschedule(length));
        putmatchfile(SCHEDULES[length], schedule.data(), schedule.size());
    }
    putmatchfile("DATA/PLAYERS.ATT", sampledatabase().data(), sampledatabase().size());
    matchpclight = 1; // what a refused input took, its end gives back (endinput checks)
    catchfatal();
    LoadPlayerDatabase();
    SetGameType(GT_SEASON);
    if (exitcode == 0) InitMasterSave();
    if (exitcode == 0) ReopenMasterSave();
    if (exitcode == 0 && mastersave) NewSeason(length, 0, 9, 0, nullptr);
    if (exitcode == 0 && mastersave) {
        int32_t days = GetScheduleDays();
        if (days < 1 || days > SEASONDAYS) std::abort();
        SCHED_GAME places[DAYGAMES];
        for (int32_t day = 0; day < days; day++) {
            GetScheduleDay(day, places);
            for (const SCHED_GAME &g : places)
                checkplace(g);
        }
        GetTodaySchedule(places);
        for (int32_t team = 0; team < NUMCLUBS; team++) {
            STANDING_REC standing;
            GetStanding(team, &standing);
            GetRestDays(team);
        }
        char date[64];
        FormatSeasonDate(date, days - 1, 0);
        SaveMaster();
        CloseMasterSave();
    }
    if (mastersave) {
        freemem(mastersave);
        mastersave = nullptr;
    }
    SetGameType(GT_EXHIBITION);
    FreePlayerDatabase();
    endinput();
    return 0;
}
