// playerin.h - screen 21, player information: any team's roster, and a
// player's stat card zoomed open over it.
#pragma once
#include <cstdint>

constexpr int32_t FEF_PLAYERIN = 27;
constexpr int PLAYERIN_VISIBLE = 9; // rows seen at once

// The team shown for an entry word: 0-29, anything else team 0.
int32_t PlayerInfoTeam(int32_t word);
// The team after a step of dir (+1 or -1): teams step modulo 28, so the
// All-Star teams are left by the first step.
int32_t StepPlayerInfoTeam(int32_t team, int32_t dir);
// The team, slot and statistics kind the screen shows (kept after it
// leaves).
void PlayerInfoShown(int32_t *team, int32_t *slot, int32_t *kind);
