// movement.h - player movement: finding the fielder nearest a point.
#pragma once
#include <cstdint>

struct FIELD_PLAYER;

// The fielder of the fielding team nearest to point (x, y, z) by x/z
// length, among his nine records in position order; with freeonly only
// those without a controller slot. The catcher is the answer when nobody
// is nearer than 15984 units, and ties go to the lower position.
FIELD_PLAYER *NearestFielder(const int32_t *point, int freeonly);
