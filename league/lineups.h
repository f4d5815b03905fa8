// lineups.h - the saved batting orders of teams 0-29 in the master save.
#pragma once
#include "defroster.h"

#include <cstdint>

// Ten ids by position code 0-9 (index 9 takes the place marked position 1,
// index 1 stays -1); the default lineup while the master is not in use.
void GetSavedLineup(int32_t team, int32_t *out);
// The 9 position codes in batting order and a 10th byte 9.
void GetSavedLineupPositions(int32_t team, uint8_t *out);
// Place i gets position code positions[i] and the id of that position,
// where position 1 takes ids[9] (the DH's id).
void SetSavedLineup(int32_t team, const int32_t *ids, const uint8_t *positions);
