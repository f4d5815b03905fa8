// screens.cpp - the handler of each screen id, which start-up hands the
// screen machine.
#include "korva.h"
#include "fekit/fescreen.h"
#include "frontend/screens.h"

// The screens' handlers are added to the table as their modules join the
// program; until then a screen's entry is null.
const SCREENHANDLER screenhandlers[NUMSCREENS + 1] = {
    nullptr,
    FE_RunPreviousScreen,   // 1
    FE_RunMainMenu,         // 2
    FE_RunTeamSelect,       // 3
    FE_RunStadiumSelect,    // 4
    FE_RunChoosePositions,  // 5
    FE_RunControllerSelect, // 6
    FE_RunOptions,          // 7
    FE_RunLineupEditor,     // 8
    FE_RunPickBatters,      // 9
    FE_RunSeriesStandings,  // 10
    FE_RunPreGame,          // 11
    FE_RunSeriesSetup,      // 12
    nullptr,                // 13 season set-up
    nullptr,                // 14 schedule
    nullptr,                // 15 standings
    nullptr,                // 16 manager menu
    nullptr,                // 17 team info
    FE_RunDerbySetup,       // 18
    nullptr,                // 19 leaders
    nullptr,                // 20 trade
    nullptr,                // 21 player info
    FE_RunDerbyStandings,   // 22
    FE_RunDerbyResults,     // 23
    nullptr,                // 24 create player
    FE_ModemConnect,        // 25
    FE_RunPlayoffTree,      // 26
    FE_RunPlayoffSetup,     // 27
};
