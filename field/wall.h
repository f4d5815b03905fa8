// wall.h - the outfield wall on the ground plane: the closed outline built
// from the stadium's wall polygons when a park is loaded, and the test
// whether a straight move crosses it below or above its top.
#pragma once
#include <cstdint>

struct STADIUM_MODEL;
struct VECTOR3;

// The most wall polygons a park may have; the loader refuses a model with
// more.
constexpr int32_t MAXWALLPOLYS = 512;

// A point of the outline in field units (1/16 ft, home plate at the origin).
struct WALL_POINT {
    int16_t x;
    int16_t z;
    int16_t height; // y of the wall's top above this point
    int16_t taken;  // the builder's mark on its working copy
};

// While the outline is built, count vertices in points; afterwards count
// segments, segment i running from points 2i to 2i + 1. A chain visits at
// most two points of each wall polygon, so the segments of the longest
// chain need four points a polygon.
struct WALL_OUTLINE {
    int32_t count;
    WALL_POINT points[4 * MAXWALLPOLYS];
};
extern WALL_OUTLINE walloutline;

// The reference points the outline is smoothed for, in their order: behind
// home plate, the three bases, deep right, centre and left.
constexpr int NUMWALLREFS = 7;
extern const int32_t wallrefs[NUMWALLREFS][3];

// Results of the crossing test.
enum : int32_t {
    WALL_NONE = 0,
    WALL_STRUCK = 1,  // the move meets the wall below its top
    WALL_CLEARED = 3, // the move passes over the top
};

// Builds the outline from the model's wall polygons: called by the stadium
// loader after the model is read. A model without wall polygons gives an
// empty outline, which nothing crosses.
void BuildWallOutline(const STADIUM_MODEL *model);

// Whether the move from -> to crosses the wall on the x/z plane, and when
// out is given, where (y = from's y).
int32_t TestWallCrossing(const VECTOR3 *from, const VECTOR3 *to, VECTOR3 *out);
int32_t CrossesWall(const VECTOR3 *from, const VECTOR3 *to);
// The same for positions held as x, y, z arrays (the figures' pos and target).
int32_t CrossesWall(const int32_t *from, const int32_t *to);
int32_t WallCrossingPoint(const VECTOR3 *from, const VECTOR3 *to, VECTOR3 *out);

// The 2-D segments a-b and c-d, each point (x, z): 0 apart, 1 crossing or
// touching, 2 parallel and overlapping.
int32_t SegmentsIntersect(const int32_t *a, const int32_t *b, const int32_t *c, const int32_t *d);
