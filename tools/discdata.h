// discdata.h - the sample disc's small data files: the front end's palette,
// the fielding formations "POSITION.DEF", the help text "korva.hdt" and
// the install settings of the recommended install.
#pragma once
#include "discart.h"
#include "match/positions.h"
#include "instdat/install.h"

#include <cstdint>
#include <string>
#include <vector>

// "frontend.pal": 256 entries of red, green, blue, 6-bit values (768 bytes).
// Entry 0 is black, 1 white, 2 grey and 3 gold (the help label's colour);
// 4-15 plain colours, 16-31 a grey ramp, then seven hue ramps of 32.
BYTES makefrontendpalette();

// Fielding spots (POSITION_DEF) are in 1/16 ft, home plate at the origin,
// first base along +z and third base along -x.
// The formations: infield formations 0-7 for hold sets 0 and 1 (records
// hold x 32 + formation x 4 + infielder), then the left, centre and right
// fielders' nine outfield settings (64, 73, 82 + depth row x 3 + shift).
std::vector<POSITION_DEF> makepositiondefs();
BYTES positiondefbytes(const std::vector<POSITION_DEF> &spots);

// The help records of the 27 screens, in the help text form ("[N]" lines).
extern const char DISCHELPTEXT[];

// The recommended install as the installer records it: no sound card yet,
// the disc in drive D: (4), recommended play-by-play.
INSTALL_SETTINGS discinstallsettings();
