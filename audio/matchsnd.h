// matchsnd.h - the match's sound: its effects from the game's banks, the
// crowd, the organ and the play-by-play, as the match's hook table reaches
// them, and what the program closes after a match.
#pragma once
#include <cstdint>

struct MATCH_HOOKS;

// The effects, the crowd, the organ and the play-by-play. The program top
// registers it (RegisterMatchHooks) before the first match.
void FillAudioHooks(MATCH_HOOKS *table);

// 1 while the play-by-play is installed (the options panel greys its line
// otherwise).
extern int32_t pbypon;

// After a match that was played out: the crowd (FreeCrowd, crowd.h), the
// organ (CloseOrgan, organ.h) and the play-by-play let go.
void ClosePlayByPlay();
