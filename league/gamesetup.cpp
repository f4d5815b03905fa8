// gamesetup.cpp - InitGame: a game's record built from the league's rosters.
#include "gamesetup.h"
#include "rosters.h"
#include "game/game.h"
#include "game/options.h"
#include "cmn/debug.h"
#include "pc/pc.h"

namespace
{

// The hour of the machine's clock (DOS get time).
int clockhour()
{
    REGS r{};
    r.h.ah = 0x2C;
    int386(0x21, &r, &r);
    return r.h.ch;
}

} // namespace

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
    if (hour > 20 || hour < 7)
        gv.flags |= GVF_NIGHT;
    else
        gv.flags &= ~GVF_NIGHT;

    if (GetGameType() == GT_EXHIBITION) innings = 9;
    if (innings >= 0) gv.innings = (uint8_t)((innings - 1) / 2);
    if (injuries >= 0) gv.injuries = (uint8_t)injuries;
    SetupMatchRosters(home, away);
}
