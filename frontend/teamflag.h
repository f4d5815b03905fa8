// teamflag.h - a team's waving flag on a screen: its bank, its eight
// frames, its animation, and its colours in the team range of the palette.
#pragma once
#include "fekit/feanim.h"

#include <cstdint>

struct TEAM_FLAG {
    void *bank; // null while none is loaded
    SHAPE_HEADER *frames[FE_FLAGFRAMES];
    FE_ANIM anim;
    int32_t team;
};

// Frees the flag loaded before, loads the team's "FLAGnnA.fsh" (which 0)
// or "FLAGnnB.fsh" (which 1), puts its 32 team colours into palette
// entries 128-159 (which 0) or 160-191 (which 1) and starts its animation
// of ticksperframe, run on by ahead ticks. A missing or damaged bank, or
// one whose first frame has no palette, ends the program naming it.
void LoadTeamFlag(TEAM_FLAG *flag, int32_t team, int which, int32_t ticksperframe, int32_t ahead);
void FreeTeamFlag(TEAM_FLAG *flag);
