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
    nullptr,                // 9 pick batters
    nullptr,                // 10 series standings
    FE_RunPreGame,          // 11
};
