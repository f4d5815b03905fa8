// The slot files on arbitrary data: the first byte's value modulo 3 picks
// the kind (season, series, playoffs) and its bit 2 lays the rest as the
// side file of a save cut off ("KVSEAS03.$$N"; the main file absent)
// instead of the slot file itself. The main menu's list and load read it
// beside the sample league's master save; a slot taken is used as the
// screens use it (the schedule's calendar and next game, every club's rest
// and standing, the bracket's series), its cursor must lie in the view,
// and the save is written back.
#include "leaguepc.h"
#include "frontend/schedule.h"
#include "game/game.h"
#include "league/loadsave.h"
#include "league/playerdb.h"
#include "league/playoffs.h"
#include "league/season.h"
#include "league/series.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace
{

const char *const FORMATS[3] = {"KVSEAS%02d", "KVSERI%02d", "KVPLAY%02d"};

void clearslots()
{
    for (const auto &entry : std::filesystem::directory_iterator(matchdrive())) {
        std::string name = entry.path().filename().string();
        if (name.rfind("KV", 0) == 0) std::filesystem::remove(entry.path());
    }
}

void useseason()
{
    CALENDAR cal{};
    int32_t column = 0, row = 0;
    for (int32_t team = 0; team < SEASONTEAMS; team += 9) {
        cal.team = team;
        SetCalendarToNextGame(&cal, &column, &row);
        if (column < 0 || column >= CALCOLUMNS || row < 0 || row >= CALROWS) std::abort();
        GetRestDays(team);
        STANDING_REC s;
        GetStanding(team, &s);
    }
    SCHED_GAME day[DAYGAMES];
    for (int32_t d = 0; d < GetScheduleDays(); d++)
        GetScheduleDay(d, day);
    GetGameDay();
}

void usebracket(PLAYOFF_REC *b)
{
    for (int i = 0; i < BRACKETSERIES; i++) {
        GetSeriesWinner(&b->series[i]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > (1u << 20)) return 0;
    clearslots();
    int32_t kind = data[0] % 3;
    char name[16];
    std::snprintf(name, sizeof name, FORMATS[kind], 3);
    std::string file = std::string(name) + ((data[0] & 4) ? ".$$N" : ".SAV");
    putmatchfile(file, data + 1, size - 1);
    putmatchfile("DATA/PLAYERS.ATT", sampledatabase().data(), sampledatabase().size());
    matchpclight = 1; // what a refused input took, its end gives back (endinput checks)
    catchfatal();
    LoadPlayerDatabase();
    if (exitcode == 0) InitMasterSave();
    if (exitcode == 0) ReopenMasterSave();
    if (exitcode == 0 && mastersave) {
        char names[NUMSAVESLOTS * SLOTNAMESIZE];
        ListSlotNames(kind, names);
        for (int i = 0; i < NUMSAVESLOTS; i++)
            if (names[i * SLOTNAMESIZE + SLOTNAMESIZE - 1] != 0) std::abort();
        if (LoadSlot(kind, 3) && IsModeStarted(kind)) {
            gv.mode = kind == SLOT_SERIES ? 0 : kind == SLOT_SEASON ? 1 : 2;
            if (kind == SLOT_SEASON) useseason();
            if (kind == SLOT_SEASON) usebracket((PLAYOFF_REC *)AccessSeason()->playoffs);
            if (kind == SLOT_PLAYOFFS) usebracket(LocatePlayoffsBlock());
            if (kind == SLOT_SERIES) GetSeriesWinner(LocateSeriesBlock());
        }
        gv.mode = 0;
        CloseMasterSave();
    }
    if (mastersave) {
        freemem(mastersave);
        mastersave = nullptr;
    }
    FreePlayerDatabase();
    endinput();
    return 0;
}
