// game.cpp - the game record, a fresh record and the accessors.
#include "game.h"
#include "options.h"
#include "pc/pc.h"

#include <cstring>

GAME_DEF game;
int8_t devslot[16];

namespace
{

constexpr int32_t DEFAULTINNINGLIMIT = 25;
constexpr int32_t SHAREDSTADIUM = 18; // home of the teams without a park

// Every slot is taken out of play with no device, and devslot is set to 0xFF (-1) so no device
// drives a slot; a negative level leaves the slots' levels as they are, which is how
// ResetGameState and ResetSlots keep them while newgamerecord sets 1.
void clearslots(int level)
{
    for (int i = 0; i < NUMSLOTS; i++) {
        game.slotside[i] = SIDE_NONE;
        game.slots[i].device = -1;
        if (level >= 0) game.slots[i].level = (uint8_t)level;
    }
    std::memset(devslot, 0xFF, sizeof devslot);
}

void resetgame()
{
    game = GAME_DEF{};
    std::memset(devslot, 0, sizeof devslot);
}
PC_RESET gamereset(resetgame);

} // namespace

void newgamerecord(int32_t type, int32_t inninglimit)
{
    // The whole record is wiped first, so every field not set below starts at zero.
    game = GAME_DEF{};
    game.type = (uint8_t)type;
    clearslots(1);
    // A negative limit asks for the debug limit first, then falls back to 25; for example, -1 with
    // a debug limit of -1 gives 25.
    if (inninglimit < 0) inninglimit = pcdebuginninglimit();
    if (inninglimit < 0) inninglimit = DEFAULTINNINGLIMIT;
    game.inninglimit = (uint8_t)inninglimit;
    game.matchstate = MATCH_SETUP;
    // No pitcher of record, no manager and no pickoff until play makes them.
    game.potwinner[0] = game.potwinner[1] = game.potloser[0] = game.potloser[1] = 63;
    game.savepitcher = game.winpitcher = game.losepitcher = 63;
    game.winside = game.loseside = SIDE_NONE;
    game.managerslot[0] = game.managerslot[1] = 6;
    game.play.pickoff = 16;
}

void ResetGameState()
{
    // Only the DH and game-type bits of gv.flags are cleared; the other flags stay.
    gv.flags &= ~(GVF_DH | GVF_TYPE);
    game.demo = 0;
    clearslots(-1);
    game.ctrlmasks = CONTROL_MASKS{};
}

int32_t GetSideTeam(int32_t side)
{
    // Any other side, SIDE_NONE included, gives -1.
    return side == SIDE_HOME || side == SIDE_AWAY ? game.team[side] : -1;
}

int32_t GetSlotSide(int32_t slot)
{
    return slot >= 0 && slot < NUMSLOTS ? (int32_t)game.slotside[slot] : (int32_t)SIDE_NONE;
}

void SetSlotSide(int32_t slot, int32_t side)
{
    // A slot outside 0..NUMSLOTS-1 is ignored; the side itself is stored unchecked.
    if (slot >= 0 && slot < NUMSLOTS) game.slotside[slot] = (uint8_t)side;
}

void ResetSlots()
{
    clearslots(-1);
}

int32_t GetStadium()
{
    return game.stadium;
}
void SetStadium(int32_t stadium)
{
    game.stadium = (uint8_t)stadium;
}

int32_t GetHomeStadium(int32_t team)
{
    // Teams 0..27 play in the stadium of the same number; any other value, for example 30, gives
    // 18.
    return team >= 0 && team < NUMCLUBS ? team : SHAREDSTADIUM;
}

int32_t GetTeamLeague(int32_t team)
{
    // For example, 13 and 28 give 0, while 14, 27 and -1 give 1.
    return (team >= 0 && team <= 13) || team == 28 ? 0 : 1;
}
