// The master save and the player data base on arbitrary data: an even
// first byte makes the rest "KVMASTER.SAV" beside the sample league's
// "players.att", an odd one makes the rest "players.att" with a fresh master
// save. The program's start-up reads them (the data base and its length
// check, the master save and its length check, the set-aside of a wrong
// one); when both are taken, every team's players are packed and named as
// the screens show them, and games are set up between teams as the match
// takes them (rosters, conditions, rest, line-ups), then the save is
// written back.
#include "leaguepc.h"
#include "game/game.h"
#include "league/gamesetup.h"
#include "league/loadsave.h"
#include "league/playerdb.h"
#include "league/store.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace
{

void packevery()
{
    char name[PLAYERNAMESIZE];
    for (int32_t id = -1; id <= NUMDBPLAYERS; id++)
        ReadPlayerDbName(id, name);
    for (int32_t team = 0; team < NUMROSTERTEAMS; team++)
        for (int32_t slot = 0; slot < ROSTERPLACES; slot++) {
            PLAYER_ATTR attr;
            PITCHER_ATTR pitcher;
            BATTING_STATS batting;
            PITCHING_STATS pitching;
            PackPlayerAttrByRoster(&attr, team, slot);
            PackPitcherAttrByRoster(&pitcher, team, slot);
            PackBattingStatsByRoster(&batting, team, slot);
            PackPitchingStatsByRoster(&pitching, team, slot);
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > (1u << 20)) return 0;
    matchdrive();
    clearsaves();
    if (data[0] % 2 == 0) {
        putmatchfile("KVMASTER.SAV", data + 1, size - 1);
        putmatchfile("DATA/PLAYERS.ATT", sampledatabase().data(), sampledatabase().size());
    } else {
        putmatchfile("DATA/PLAYERS.ATT", data + 1, size - 1);
    }
    matchpclight = 1; // what a refused input took, its end gives back (endinput checks)
    catchfatal();
    LoadPlayerDatabase();
    if (exitcode == 0) InitMasterSave();
    if (exitcode == 0) ReopenMasterSave();
    if (exitcode == 0 && mastersave) {
        packevery();
        const int32_t pairs[][2] = {{0, 1}, {2, 3}, {29, 28}, {27, 0}, {5, 5}};
        for (const auto &p : pairs) {
            InitGame(0, p[0], p[1], -1, -1, -1, -1, -1, -1);
            if (exitcode) break;
        }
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
