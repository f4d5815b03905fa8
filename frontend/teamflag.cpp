// teamflag.cpp - the team flags of the screens.
#include "frontend/teamflag.h"
#include "frontend/fecommon.h"

#include "fekit/fedraw.h"
#include "game/feload.h"

#include <cstdio>

void LoadTeamFlag(TEAM_FLAG *flag, int32_t team, int which, int32_t ticksperframe, int32_t ahead)
{
    // Freeing first lets a flag be loaded over itself, as the team select does on each change of
    // team.
    FreeTeamFlag(flag);
    flag->bank = FE_LoadTeamFlag(team, flag->frames, which);
    flag->team = team;
    char name[16];
    // The palette is looked up by file name: team 7 with which set to 1 gives FLAG07B.fsh, and
    // team numbers wrap at 100.
    std::snprintf(name, sizeof name, which == 0 ? "FLAG%02uA.fsh" : "FLAG%02uB.fsh",
                  (unsigned)team % 100);
    FE_SetTeamPalette(which, FE_ShapePaletteOf(name, flag->frames[0]));
    // ahead starts the animation part way through.
    FE_InitAnim(&flag->anim, flag->frames, FE_FLAGFRAMES, ticksperframe, 0, 0);
    FE_AdvanceAnim(&flag->anim, ahead);
}

void FreeTeamFlag(TEAM_FLAG *flag)
{
    flag->bank = FreeFileBlock(flag->bank);
}
