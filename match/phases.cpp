// phases.cpp - the phase table: one row an id, with the name of its handler.
#include "phases.h"
#include "phstate.h"
#include "pc/machine.h"
#include "game/game.h"

// One row per phase id, in PH_ order, so a row's position must equal its enum value; the null rows
// at 14, 15 and 36 give SetPhase a null handler, leaving the machine standing in that phase.
PHASE_DEF phasetable[NUMPHASES] = {
    {"StartHalfInning", StartHalfInning}, // 0
    {"ShowLineScore", ShowLineScore},     // 1
    {"NewBatter1", NewBatter1},           // 2
    {"NewBatter2", NewBatter2},           // 3
    {"NewBatter3", NewBatter3},           // 4
    {"SameBatterup1", SameBatterup1},     // 5
    {"SameBatterup2", SameBatterup2},     // 6
    {"DefenseReady", DefenseReady},       // 7
    {"Toss2pitcher", Toss2pitcher},       // 8
    {"pitchercatch", pitchercatch},       // 9
    {"Beginleadoffs", Beginleadoffs},     // 10
    {"Pitchsetup", Pitchsetup},           // 11
    {"Pickoff", Pickoff},                 // 12
    {"PitchInFlight", PitchInFlight},     // 13
    {nullptr, nullptr},                   // 14 not used
    {nullptr, nullptr},                   // 15 not used
    {"Strike", Strike},                   // 16
    {"Ball", Ball},                       // 17
    {"Stealing", Stealing},               // 18
    {"BallInPlay", BallInPlay},           // 19
    {"Ballisloose", Ballisloose},         // 20
    {"HomeRun1", HomeRun1},               // 21
    {"HomeRun2", HomeRun2},               // 22
    {"GroundDouble", GroundDouble},       // 23
    {"TakeOneBase", TakeOneBase},         // 24
    {"BatterWalked", BatterWalked},       // 25
    {"WalkToFirst", WalkToFirst},         // 26
    {"Gotball", Gotball},                 // 27
    {"Endplay1", Endplay1},               // 28
    {"Endplay2", Endplay2},               // 29
    {"Endplay3", Endplay3},               // 30
    {"Endplay4", Endplay4},               // 31
    {"Endplay5", Endplay5},               // 32
    {"Endplay6", Endplay6},               // 33
    {"ThreeOuts", ThreeOuts},             // 34
    {"Changesides", Changesides},         // 35
    {nullptr, nullptr},                   // 36 not used
    {"Celebrate1", Celebrate1},           // 37
    {"Celebrate2", Celebrate2},           // 38
    {"Celebrate3", Celebrate3},           // 39
    {"EndOfGame", EndOfGame},             // 40
};

// The table SetPhase indexes: phasetable at start, or whatever UsePhaseTable last installed.
PHASE_DEF *phases = phasetable;

namespace
{
// Handed to the PC_RESET object below; when it runs, a table installed by UsePhaseTable is dropped
// and the machine runs from phasetable again.
void resetphases()
{
    phases = phasetable;
}
PC_RESET phasesreset(resetphases);
} // namespace

void UsePhaseTable(PHASE_DEF *table)
{
    // A null argument restores the built-in table, so this route never leaves phases null for
    // SetPhase to index.
    phases = table ? table : phasetable;
}

void SetPhase(int32_t id)
{
    // The id is kept truncated to a byte even when out of range: SetPhase(300) stores 44 and
    // SetPhase(-1) stores 255, each with no handler.
    game.phaseid = (uint8_t)id;
    // The bounds check keeps a bad id from reading past the table; it stops the machine instead.
    game.phase = id >= 0 && id < NUMPHASES ? phases[id].handler : nullptr;
}
