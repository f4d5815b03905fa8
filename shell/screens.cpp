// screens.cpp - the handler of each screen id, which start-up hands the
// screen machine.
#include "korva.h"
#include "fekit/fescreen.h"
#include "frontend/screens.h"

// Every screen id has its handler; entry 0 is no screen.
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
    FE_RunSeasonSetup,      // 13
    FE_RunSchedule,         // 14
    FE_RunStandings,        // 15
    FE_RunManagerMenu,      // 16
    FE_RunTeamInfo,         // 17
    FE_RunDerbySetup,       // 18
    FE_RunLeaders,          // 19
    FE_RunTrade,            // 20
    FE_RunPlayerInfo,       // 21
    FE_RunDerbyStandings,   // 22
    FE_RunDerbyResults,     // 23
    FE_RunCreatePlayer,     // 24
    FE_ModemConnect,        // 25
    FE_RunPlayoffTree,      // 26
    FE_RunPlayoffSetup,     // 27
};
