// defroster.h - reading the default rosters, the All-Star positions and the
// default lineups, and the batting-order entries that lineups are made of.
#pragma once
#include "deftables.h"

#include <cstdint>

// LINEUP_ENTRY: bits 0-9 player id (1023 = the pitcher of the day), bits
// 10-15 position code. A lineup is 9 entries in batting order.
using LINEUP_ENTRY = uint32_t;
inline LINEUP_ENTRY MakeLineupEntry(int32_t id, int32_t position)
{
    return ((uint32_t)id & 0x3FFu) | (((uint32_t)position & 0x3Fu) << 10);
}
inline int32_t LineupEntryId(LINEUP_ENTRY e)
{
    return (int32_t)(e & 0x3FFu);
}
inline int32_t LineupEntryPosition(LINEUP_ENTRY e)
{
    return (int32_t)((e >> 10) & 0x3Fu);
}
// Ten ids by position code 0-9 from the nine batting-order places (ids and
// position codes): each place gives the id of its position; index 9 (DH)
// takes the id of the place marked position 1; index 1 stays -1, as does
// any position that no place names.
void LineupIdsByPosition(const int32_t *ids, const uint8_t *positions, int32_t *out);

// The default roster of teams 0-29; 0 places and id -1 for other teams.
int32_t GetDefaultRosterCount(int32_t team);
int32_t GetDefaultRosterId(int32_t team, int32_t slot);
// The 32-byte name through the data base.
void GetDefaultRosterName(int32_t team, int32_t slot, char *out);
// The first place of teams 0-27, slot by slot, that holds the id; team 0,
// slot 0 when none does. Returns 1 when found.
int FindDefaultTeam(int32_t id, int32_t *team, int32_t *slot);
// For teams 28 and 29, the position code of the slot's All-Star position.
void ApplyAllStarPosition(int32_t team, int32_t slot, PLAYER_ATTR *attr);

// The 9 position codes of the default lineup in batting order and a 10th
// byte 9. Nothing for a team outside 0-29.
void GetDefaultLineupPositions(int32_t team, uint8_t *out);
// Ten ids by position code (LineupIdsByPosition of the default lineup).
void GetDefaultLineupIds(int32_t team, int32_t *out);
