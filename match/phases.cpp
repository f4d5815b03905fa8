// phases.cpp - the phase table: one row an id, with the name of its handler.
#include "phases.h"
#include "pc/machine.h"
#include "shell/game.h"

// The slots are filled by the pitch cycle's and the play's modules as they
// come into the program.
PHASE_DEF phasetable[NUMPHASES] = {
    {"StartHalfInning", nullptr}, // 0
    {"ShowLineScore", nullptr},   // 1
    {"NewBatter1", nullptr},      // 2
    {"NewBatter2", nullptr},      // 3
    {"NewBatter3", nullptr},      // 4
    {"SameBatterup1", nullptr},   // 5
    {"SameBatterup2", nullptr},   // 6
    {"DefenseReady", nullptr},    // 7
    {"Toss2pitcher", nullptr},    // 8
    {"pitchercatch", nullptr},    // 9
    {"Beginleadoffs", nullptr},   // 10
    {"Pitchsetup", nullptr},      // 11
    {"Pickoff", nullptr},         // 12
    {"PitchInFlight", nullptr},   // 13
    {nullptr, nullptr},           // 14 not used
    {nullptr, nullptr},           // 15 not used
    {"Strike", nullptr},          // 16
    {"Ball", nullptr},            // 17
    {"Stealing", nullptr},        // 18
    {"BallInPlay", nullptr},      // 19
    {"Ballisloose", nullptr},     // 20
    {"HomeRun1", nullptr},        // 21
    {"HomeRun2", nullptr},        // 22
    {"GroundDouble", nullptr},    // 23
    {"TakeOneBase", nullptr},     // 24
    {"BatterWalked", nullptr},    // 25
    {"WalkToFirst", nullptr},     // 26
    {"Gotball", nullptr},         // 27
    {"Endplay1", nullptr},        // 28
    {"Endplay2", nullptr},        // 29
    {"Endplay3", nullptr},        // 30
    {"Endplay4", nullptr},        // 31
    {"Endplay5", nullptr},        // 32
    {"Endplay6", nullptr},        // 33
    {"ThreeOuts", nullptr},       // 34
    {"Changesides", nullptr},     // 35
    {nullptr, nullptr},           // 36 not used
    {"Celebrate1", nullptr},      // 37
    {"Celebrate2", nullptr},      // 38
    {"Celebrate3", nullptr},      // 39
    {"EndOfGame", nullptr},       // 40
};

PHASE_DEF *phases = phasetable;

namespace
{
void resetphases()
{
    phases = phasetable;
}
PC_RESET phasesreset(resetphases);
} // namespace

void UsePhaseTable(PHASE_DEF *table)
{
    phases = table ? table : phasetable;
}

void SetPhase(int32_t id)
{
    game.phaseid = (uint8_t)id;
    game.phase = id >= 0 && id < NUMPHASES ? phases[id].handler : nullptr;
}
