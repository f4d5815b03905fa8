// game.cpp - the game record, InitGame, the demo game and the accessors.
#include "game.h"
#include "options.h"
#include "random.h"
#include "league/rosters.h"
#include "cmn/debug.h"
#include "pc/machine.h"
#include "pc/pc.h"

#include <cstring>

// Holds the single game record and the table from devices to slots, and builds a fresh record for
// each match. newgamerecord wipes the record and sets its "none yet" markers, and InitGame then
// adds the teams, stadium and options in gv before setting up the rosters. StartDemoGame keeps the
// player's gv once before a random demo match, and RestorePlayerOptions puts it back. A program
// reset clears the record, the table and the held options, and the accessors check slot and side
// numbers.
GAME_DEF game;
int8_t devslot[16];

namespace
{

constexpr int32_t DEFAULTINNINGLIMIT = 25;
constexpr int32_t SHAREDSTADIUM = 18; // home of the teams without a park

// The hour of the machine's clock (DOS get time).
int clockhour()
{
    REGS r{};
    r.h.ah = 0x2C;
    int386(0x21, &r, &r);
    return r.h.ch;
}

// A negative level keeps each slot's current level; filling devslot with 0xFF makes every entry
// read -1 as int8_t.
void clearslots(int level)
{
    for (int i = 0; i < NUMSLOTS; i++) {
        game.slotside[i] = SIDE_NONE;
        game.slots[i].device = -1;
        if (level >= 0) game.slots[i].level = (uint8_t)level;
    }
    std::memset(devslot, 0xFF, sizeof devslot);
}

} // namespace

void newgamerecord(int32_t type, int32_t inninglimit)
{
    game = GAME_DEF{};
    game.type = (uint8_t)type;
    clearslots(1);
    // A negative limit asks the debug setting first, then falls back to 25.
    if (inninglimit < 0) inninglimit = pcdebuginninglimit();
    if (inninglimit < 0) inninglimit = DEFAULTINNINGLIMIT;
    game.inninglimit = (uint8_t)inninglimit;
    game.matchstate = MATCH_SETUP;
    // No pitcher of record, no manager and no pickoff until play makes them.
    game.potwinner[0] = game.potwinner[1] = game.potloser[0] = game.potloser[1] = 63;
    game.savepitcher = game.winpitcher = game.losepitcher = 63;
    game.winside = game.loseside = SIDE_NONE;
    game.managerslot[0] = game.managerslot[1] = 6;
    game.pickoff = 16;
}

void InitGame(int32_t type, int32_t home, int32_t away, int32_t stadium, int32_t league, int32_t dh,
              int32_t innings, int32_t injuries, int32_t inninglimit)
{
    printdebug("InitGame type %d h %d a %d s %d le %d dh %d mi %d i %d il %d", type, home, away,
               stadium, league, dh, innings, injuries, inninglimit);
    if (stadium < 0) stadium = GetHomeStadium(home);
    if (league < 0) league = GetTeamLeague(home);
    newgamerecord(type, inninglimit);
    game.stadium = (uint8_t)stadium;
    game.team[SIDE_HOME] = (uint8_t)home;
    game.team[SIDE_AWAY] = (uint8_t)away;

    // The home team's league decides the rule.
    if (dh < 0) dh = league == 0 ? gv.dhleague0 : gv.dhleague1;
    gv.flags = (gv.flags & ~GVF_DH) | ((uint32_t)dh & GVF_DH);

    int hour = clockhour();
    // Night is 21:00 to 6:59 by the clock, so hour 21 is night and hour 7 is day.
    if (hour > 20 || hour < 7)
        gv.flags |= GVF_NIGHT;
    else
        gv.flags &= ~GVF_NIGHT;

    if (GetGameType() == GT_EXHIBITION) innings = 9;
    // Innings are stored as (innings - 1) / 2: 9 becomes 4, 3 becomes 1 and 1 becomes 0;
    // exhibitions are forced to 9.
    if (innings >= 0) gv.innings = (uint8_t)((innings - 1) / 2);
    if (injuries >= 0) gv.injuries = (uint8_t)injuries;
    SetupMatchRosters(home, away);
}

GAME_OPTIONS demoheldoptions;
int32_t demooptionsheld;

namespace
{
void resetgame()
{
    game = GAME_DEF{};
    std::memset(devslot, 0, sizeof devslot);
    demoheldoptions = GAME_OPTIONS{};
    demooptionsheld = 0;
}
PC_RESET gamereset(resetgame);
} // namespace

int32_t StartDemoGame()
{
    // Options are held only on the first demo, so a later demo cannot overwrite the player's
    // options with the demo's own.
    if (!demooptionsheld) {
        demoheldoptions = gv;
        demooptionsheld = 1;
    }
    SeedRandom();
    // Each club number comes from the low 15 bits modulo NUMCLUBS; away is drawn again until it
    // differs from home, which needs at least two clubs.
    int32_t home = (int32_t)((NextRandom() & 0x7FFF) % NUMCLUBS);
    int32_t away;
    do {
        away = (int32_t)((NextRandom() & 0x7FFF) % NUMCLUBS);
    } while (away == home);
    // Type 0, stadium and league from the home team, DH on, innings left as they are, injuries
    // off, inning limit 1.
    InitGame(0, home, away, -1, -1, 1, -1, 0, 1);
    game.demo = 1;
    return RUN_ATTRACT;
}

void RestorePlayerOptions()
{
    if (!demooptionsheld) return;
    gv = demoheldoptions;
    demooptionsheld = 0;
}

void ResetGameState()
{
    gv.flags &= ~(GVF_DH | GVF_TYPE);
    game.demo = 0;
    clearslots(-1);
    game.ctrlmasks = CONTROL_MASKS{};
}

int32_t GetSideTeam(int32_t side)
{
    // Any side other than home or away answers -1.
    return side == SIDE_HOME || side == SIDE_AWAY ? game.team[side] : -1;
}

int32_t GetSlotSide(int32_t slot)
{
    return slot >= 0 && slot < NUMSLOTS ? (int32_t)game.slotside[slot] : (int32_t)SIDE_NONE;
}

void SetSlotSide(int32_t slot, int32_t side)
{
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
    // A team number outside 0 to NUMCLUBS-1 gets the shared stadium 18.
    return team >= 0 && team < NUMCLUBS ? team : SHAREDSTADIUM;
}

int32_t GetTeamLeague(int32_t team)
{
    // Teams 0 to 13 and team 28 are league 0; every other number, negatives included, is league 1.
    return (team >= 0 && team <= 13) || team == 28 ? 0 : 1;
}
