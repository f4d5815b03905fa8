// formation.cpp - placing the infield and the outfield by the formation and
// the settings in force.
#include "formation.h"
#include "fieldpos.h"
#include "movement.h"
#include "positions.h"
#include "cmn/debug.h"
#include "game/game.h"
#include "runners.h"

namespace
{

// Records 0..31 are the plain infield set, formation × 4 + infielder; the holding set repeats that
// layout at 32..63.
constexpr int32_t HOLDSET = 32;  // records of the infield set for holding a runner
// Outfielder j's setting s is record 64 + 9j + s: the centre fielder at OF_NORMAL is 64 + 9 + 4 =
// 77.
constexpr int32_t OUTFIELD = 64; // the left fielder's first record
constexpr int32_t SETTINGS = 9;  // records per outfielder

// 1 when the fielding team is the block starting at players[10], choosing that side's table; else
// 0.
int32_t fieldside()
{
    return game.fieldteam == &game.players[10] ? 1 : 0;
}

// Only x and z are written; the spot's height is left as it was.
void setspot(int32_t position, const POSITION_DEF &s)
{
    game.fieldspots[position][0] = s.x;
    game.fieldspots[position][2] = s.z;
}

} // namespace

int32_t UpdateHoldingRunner(int32_t k)
{
    switch (k) {
    case 0: return GetRunnerOnBase(1) != nullptr;
    case 1: return GetRunnerOnBase(2) != nullptr;
    case 2: return GetRunnerOnBase(2) != nullptr || GetRunnerOnBase(3) != nullptr;
    case 3: return GetRunnerOnBase(3) != nullptr;
    default: return 0;
    }
}

void SetInfieldFormation(int32_t n, int32_t move)
{
    printdebug("Set infield formation %d ", (int)n);
    const POSITION_DEF *table = teampositions[fieldside()];
    int32_t formation = game.mgr.formation & 7;
    for (int32_t k = 0; k < 4; k++) {
        // The formation is masked to 0..7, so each set stays within its 32 records: IF_DOUBLEPLAY
        // (7) with a runner on second gives the shortstop (k 2) record 32 + 28 + 2 = 62.
        int32_t record = UpdateHoldingRunner(k) * HOLDSET + formation * 4 + k;
        setspot(POS_1B + k, table[record]);
    }
    if (move) PositionFielders(POSMODE_HOLD);
}

void SetOutfieldPositioning(int32_t n, int32_t fast)
{
    printdebug("Set outfield positioning %d", (int)n);
    const POSITION_DEF *table = teampositions[fieldside()];
    for (int32_t j = 0; j < 3; j++) {
        // A setting past the nine records falls back to OF_NORMAL, keeping the index inside this
        // outfielder's block.
        int32_t setting = game.mgr.ofsetting[j] < SETTINGS ? game.mgr.ofsetting[j] : OF_NORMAL;
        int32_t position = POS_LF + j;
        setspot(position, table[OUTFIELD + j * SETTINGS + setting]);
        // Without a fielding team the spots are still set, but nobody is sent.
        if (!game.fieldteam) continue;
        FIELD_PLAYER *f = game.fieldteam + position;
        if (!(f->bits & PB_ONFIELD)) continue;
        // Replaces only the speed-class bits with 3, keeping the rest of bits2.
        if (fast) f->bits2 = (f->bits2 & ~P2_SPEEDCLASS) | 3u;
        SendPlayerTo(f, f->anim.pos, game.fieldspots[position], MOVE_TOSPOT);
    }
}

void SetOutfieldSettings(int32_t n, int32_t fast)
{
    // An n outside 0..8 gives all three OF_NORMAL; n itself is passed on only for the trace.
    uint8_t setting = n >= 0 && n < SETTINGS ? (uint8_t)n : OF_NORMAL;
    game.mgr.ofsetting[0] = game.mgr.ofsetting[1] = game.mgr.ofsetting[2] = setting;
    SetOutfieldPositioning(n, fast);
}

// These pointers reach into the fielding side's working table, so edits change the spots later
// placements read.
POSITION_DEF *GetInfieldPositions()
{
    return &teampositions[fieldside()][0];
}
POSITION_DEF *GetLeftFieldPositions()
{
    return &teampositions[fieldside()][OUTFIELD];
}
POSITION_DEF *GetCenterFieldPositions()
{
    return &teampositions[fieldside()][OUTFIELD + SETTINGS];
}
POSITION_DEF *GetRightFieldPositions()
{
    return &teampositions[fieldside()][OUTFIELD + 2 * SETTINGS];
}
const POSITION_DEF *GetDefaultInfieldPositions()
{
    return &positiondefs[0];
}
const POSITION_DEF *GetDefaultLeftFieldPositions()
{
    return &positiondefs[OUTFIELD];
}
const POSITION_DEF *GetDefaultCenterFieldPositions()
{
    return &positiondefs[OUTFIELD + SETTINGS];
}
const POSITION_DEF *GetDefaultRightFieldPositions()
{
    return &positiondefs[OUTFIELD + 2 * SETTINGS];
}

// The editor writes the records itself; nothing else needs to know.
void NotePositionEdited() {}
