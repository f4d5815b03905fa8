// trades.h - trades between two rosters, their legality rule and the
// uniform numbers of the players who move.
#pragma once
#include <cstdint>

// The most pitchers a team may hold: the game record keeps 16 pitcher
// records a side.
constexpr int32_t MAXTEAMPITCHERS = 16;
constexpr int32_t MINTEAMPITCHERS = 4;

// 1 when, after the two players change places, both teams keep 4 to 16
// pitchers and at least one player at every position 0-8 (the pool, team
// 30, always counts as full); 0 for an empty place or a place outside the
// rosters.
int IsTradeLegal(int32_t teama, int32_t slota, int32_t teamb, int32_t slotb);
// Swaps the two ids in place and resolves both arriving players' uniform
// numbers; 0 and nothing changed when a place is empty or the master is not
// in use.
int TradePlayers(int32_t teama, int32_t slota, int32_t teamb, int32_t slotb);
// From the player's own number up (127 wraps to 0), the first number nobody
// else on the roster wears becomes his override; his own number clears it.
void ResolveUniformClash(int32_t team, int32_t slot);
