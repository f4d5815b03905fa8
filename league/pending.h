// pending.h - the season's answers that the match roster set-up asks for,
// standing in until the season module brings them: what they answer for
// any game outside a season. The season module takes each declaration into
// its own header and its stand-in out of pending.cpp.
#pragma once
#include <cstdint>

struct PLAYER_ATTR;
struct PITCHER_ATTR;

// ---- season ----
// The day number for rest and injuries: 1 outside a season.
int32_t GetGameDay();
// Days of rest before the team's game: 1 outside a season.
int32_t GetRestDays(int32_t team);
// The saved condition, except in exhibition and all-star games, which
// start every player fresh.
void ApplyPlayerCondition(int32_t team, int32_t slot, PLAYER_ATTR *attr);
void ApplyPitcherCondition(int32_t team, int32_t slot, PITCHER_ATTR *attr);
