// positions.h - the fielding spots of "position.def": the infield
// formations for both hold sets and the three outfielders' settings, and
// the working copy of each side.
#pragma once
#include <cstdint>

#pragma pack(push, 1)
// One fielding spot in 1/16 ft.
struct POSITION_DEF {
    int32_t x;
    int32_t z;
};
#pragma pack(pop)
static_assert(sizeof(POSITION_DEF) == 8);

// Records 0-31 infield hold set 0 (formation f at f x 4: first baseman,
// second baseman, shortstop, third baseman), 32-63 hold set 1, then nine
// settings each of the left (64), centre (73) and right fielder (82).
constexpr int32_t NUMPOSITIONDEFS = 91;
constexpr int32_t POSITIONDEFSIZE = NUMPOSITIONDEFS * (int32_t)sizeof(POSITION_DEF);
static_assert(POSITIONDEFSIZE == 728);

// The farthest a spot may lie from home plate on either axis, 1/16 ft
// (512 ft: every park's fence is nearer).
constexpr int32_t MAXSPOTREACH = 8191;

extern POSITION_DEF positiondefs[NUMPOSITIONDEFS];
extern POSITION_DEF teampositions[2][NUMPOSITIONDEFS];

// Reads "position.def" from the current folder over the built-in table:
// its first 728 bytes, whole records only, so a short file leaves the rest
// built in. A file that cannot be opened or read, or a spot beyond
// MAXSPOTREACH, ends the program naming the file (and the spot).
void LoadPositionDef();
// Null when the length bytes of spots at file all lie within MAXSPOTREACH,
// else the first that does not, in capitals.
const char *checkpositions(const uint8_t *file, int32_t length);
// Both sides' working tables from the loaded one.
void ResetTeamPositions();
