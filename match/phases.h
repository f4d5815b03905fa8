// phases.h - the phase machine's ids and its table of handlers. A handler
// runs once a sub-step while its phase is current, and moves the machine by
// naming the next phase (SetPhase), which stores both the handler and the
// id in the game record.
#pragma once
#include <cstdint>

using PHASEHANDLER = void (*)();

enum : uint8_t {
    PH_STARTHALFINNING = 0,
    PH_SHOWLINESCORE = 1,
    PH_NEWBATTER1 = 2,
    PH_NEWBATTER2 = 3,
    PH_NEWBATTER3 = 4,
    PH_SAMEBATTERUP1 = 5,
    PH_SAMEBATTERUP2 = 6,
    PH_DEFENSEREADY = 7,
    PH_TOSS2PITCHER = 8,
    PH_PITCHERCATCH = 9,
    PH_BEGINLEADOFFS = 10,
    PH_PITCHSETUP = 11,
    PH_PICKOFF = 12,
    PH_PITCHINFLIGHT = 13,
    PH_STRIKE = 16, // 14 and 15 are not used
    PH_BALL = 17,
    PH_STEALING = 18,
    PH_BALLINPLAY = 19,
    PH_BALLISLOOSE = 20,
    PH_HOMERUN1 = 21,
    PH_HOMERUN2 = 22,
    PH_GROUNDDOUBLE = 23,
    PH_TAKEONEBASE = 24,
    PH_BATTERWALKED = 25,
    PH_WALKTOFIRST = 26,
    PH_GOTBALL = 27,
    PH_ENDPLAY1 = 28,
    PH_ENDPLAY2 = 29,
    PH_ENDPLAY3 = 30,
    PH_ENDPLAY4 = 31,
    PH_ENDPLAY5 = 32,
    PH_ENDPLAY6 = 33,
    PH_THREEOUTS = 34,
    PH_CHANGESIDES = 35,
    PH_CELEBRATE1 = 37, // 36 is not used
    PH_CELEBRATE2 = 38,
    PH_CELEBRATE3 = 39,
    PH_ENDOFGAME = 40,
    NUMPHASES = 41,
};

// One row of the table: the handler's name (for the traces) and its slot.
// The pitch cycle's and the play's handlers fill their slots; an empty slot
// (or an unused id) runs nothing, so the machine stands in that phase.
struct PHASE_DEF {
    const char *name;
    PHASEHANDLER handler;
};
extern PHASE_DEF phasetable[NUMPHASES];
// The table the machine runs from: phasetable, or one a test puts in.
extern PHASE_DEF *phases;
void UsePhaseTable(PHASE_DEF *table);

// GAME_DEF.phase and GAME_DEF.phaseid := the row of id; an id outside the
// table stops the machine (no handler) at that id.
void SetPhase(int32_t id);
