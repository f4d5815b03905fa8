// discteams.h - the clubs' uniform colours as the sample disc paints them:
// 34 shades a uniform in the layout of render/uniform.h (dark ramp, jersey,
// pants, team colour, trim, glove). The flags of the front end take the
// first 32 of them: "FLAGnnA.fsh" the home uniform's in palette entries
// 128-159, "FLAGnnB.fsh" the road uniform's in 160-191.
#pragma once
#include "render/uniform.h"

#include <cstdint>

// The team's (0-30) home (home set) or road uniform shades into out[34].
void uniformshades(int team, int home, uint32_t *out);
