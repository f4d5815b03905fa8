// derbyroster.cpp - the home run derby's roster: the picked batters take
// the first slots of the home side.
#include "derbyrec.h"
#include "derbyset.h"
#include "plstats.h"
#include "rosters.h"
#include "store.h"
#include "cmn/debug.h"
#include "game/game.h"

void SetupDerbyRoster(const DERBY_SETTINGS *settings)
{
    if (!settings) return;
    game.team[SIDE_HOME] = 0;
    game.team[SIDE_AWAY] = (uint8_t)(getrandom() % NUMLEAGUETEAMS);
    ResetLineupRecords();
    LoadGameTeams();
    SetupGameLineups();
    SetDerbySettings(settings);
    // The settings come from the screens and the saves: a batter count or
    // a roster place outside the rosters would copy from nowhere.
    int32_t batters = settings->batters < DERBYBATTERS ? settings->batters : DERBYBATTERS;
    for (int32_t i = 0; i < batters; i++) {
        int32_t team = settings->teams[i], row = settings->slots[i];
        if (team >= NUMROSTERTEAMS || GetRosterPlayerId(team, row) < 0) {
            printdebug("Derby batter %d: team %d row %d is nobody, left out", (int)i, (int)team,
                       (int)row);
            continue;
        }
        GetRosterPlayerName(team, row, game.names[SIDE_HOME][i]);
        game.speechnum[SIDE_HOME][i] = (int16_t)GetRosterSpeechId(team, row);
        ReadPlayerAttr(team, row, &game.attribs[SIDE_HOME][i]);
        game.mgr.baseattr[SIDE_HOME][i] = game.attribs[SIDE_HOME][i];
        GetBattingStats(team, row, &game.batbox[SIDE_HOME][i].stats[BOX_SEASON], STATS_DATABASE);
    }
    for (int32_t i = 0; i < batters; i++)
        game.players[i].attr = &game.attribs[SIDE_HOME][i];
}
