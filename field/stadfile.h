// stadfile.h - the ".std" stadium model file: its layout, the check that
// every count and index of it can be used, and the parser that builds the
// in-memory model (field/park.h) from it, textures named but not looked up.
#pragma once
#include "park.h"

#include <cstdint>

// The ".std" file: big-endian throughout, counts and indices unsigned, a
// 32-bit number stored as two 16-bit halves, high half first. The header's
// six 16-bit counts in file order:
enum STD_COUNT : int32_t {
    STD_VERTICES,
    STD_STADPOLYS,
    STD_FIELDPOLYS,
    STD_WALLS,  // stadium polygons of type 2
    STD_MOUNDS, // stadium polygons of type 3
    STD_TEXTURES,
    NUMSTDCOUNTS,
};
constexpr int32_t STDHEADERBYTES = 2 * NUMSTDCOUNTS;
// A texture: 3 colour bytes (read and not used) and a name of 3 or 4
// characters ended by a zero inside a 5-byte field.
constexpr int32_t STDCOLOURBYTES = 3;
constexpr int32_t STDNAMEBYTES = 5;
constexpr int32_t STDTEXTUREBYTES = STDCOLOURBYTES + STDNAMEBYTES;
// A vertex: x, y, z, signed 32-bit, in 1/16 ft, y up.
constexpr int32_t STDVERTEXBYTES = 12;
// A stadium polygon: texture, type, four vertices (16-bit each), the plane
// a, b, c, d (signed 32-bit each), 28 bytes of fields in a record of 38:
// the last 10 bytes are reserved.
constexpr int32_t STDPOLYFIELDBYTES = 28;
constexpr int32_t STDPOLYBYTES = 38;
// A field polygon: texture and four vertices, 16-bit each.
constexpr int32_t STDFIELDBYTES = 10;

// The farthest a vertex (and a camera) may lie from home plate on any
// axis, in 1/16 ft (about 1,000 ft): the frame render orders the stands by
// view-space distances that must stay below 65,536, and a point and the
// camera each this far out on all three axes stay below 56,800 apart.
constexpr int32_t MAXSTADIUMREACH = 16383;

// Stadium polygon types.
enum : uint8_t {
    SPT_NONE = 0, // stored, never drawn
    SPT_STAND = 1,
    SPT_WALL = 2,
    SPT_MOUND = 3,
    SPT_LINESCORE = 4, // shows the line-score window
    SPT_BOARD = 5,
    SPT_PANEL = 6,
    SPT_VIDEOBOARD = 7,
    SPT_STRUCTURE = 8,
    NUMSPTYPES = 9, // types above 8 are stored, never drawn
};

extern int32_t class4polys; // polygons of types 4 and 6: drawing class 4 runs
extern int32_t class3polys; // polygons of types 5 and 7

// Null when size bytes at file hold a model that can be read whole, else
// what is wrong with it, in capitals.
const char *checkstadium(const uint8_t *file, int32_t size);
// Builds the model from a file that checkstadium has passed: its lists and
// extents, each texture with its name (the drawing looks the names up in
// its shape files).
void ParseStadium(STADIUM_MODEL *model, const uint8_t *file);
// The next 16 or 32 bits of a big-endian file; the cursor moves past them.
uint32_t ReadBE16(const uint8_t **cursor);
uint32_t ReadBE32(const uint8_t **cursor);
