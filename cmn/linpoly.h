// linpoly.h - the general texture mapper: a convex polygon of curwindow
// filled from an 8-bit shape with a texture point at every vertex, the
// texture coordinates interpolated linearly in screen space.
#pragma once
#include "window.h"

#include <cstdint>

// One polygon edge, walked a row at a time from its upper end.
struct MAP_EDGE {
    int32_t x;      // current column
    int32_t xstep;  // floor (dx / dy)
    int32_t errinc; // dx mod dy, 0 .. dy - 1
    int32_t errden; // dy
    int32_t err;
    int32_t topy;
    int32_t height; // rows still to walk
    int32_t u;      // texture point at the current row, 16.16
    int32_t v;
    int32_t ustep;
    int32_t vstep;
};

constexpr int MAPEDGES = 16;      // vertices after clipping
constexpr int MAPCLIPPOINTS = 32; // points a clip stage can hold
constexpr int DIVTABLESIZE = 1024;
constexpr int SHAPEROWS = 480;

// divtable[i] = floor(2^32 / (4 i)) + 1, divtable[0] = 0: a / i is the upper
// half of (4 a) x divtable[i]. Spans and edges must be shorter than 1024.
extern uint32_t divtable[DIVTABLESIZE];
extern int32_t divtablebuilt;
// Row offsets of the current texture, and the row length and row count
// they were built for.
extern int32_t shaperowtbl[SHAPEROWS];
extern int32_t shaperowlength;
extern int32_t shaperowcount;

void initdivtable();
// a / i through divtable (i below 1024).
int32_t divtablequotient(int64_t a, int32_t i);
void initshaperowtbl(const SHAPE_HEADER *shape);

// Maps the shape onto the polygon of count window points (x, y) with the
// texture points (u, v) in 16.16, in the same order. A signed area of 0 is
// computed from the first three points. mode 0-7 chooses the pixel rule
// (mapspan.h). Returns 1 when the polygon was walked, 0 when it was
// rejected, clipped away or refused: a banked or non-8-bit window (the
// filter modes take any depth), a texture that is not 8-bit, more than 16
// vertices after clipping, or a span or edge of 1024 pixels or more.
int linmappoly(const SHAPE_HEADER *shape, int count, const int32_t *texture, const int32_t *window,
               int32_t area, int mode);
// The whole shape onto a window quadrilateral.
int linmapshape(const SHAPE_HEADER *shape, const int32_t *window, int32_t area, int mode);

// One Sutherland-Hodgman stage against a side of the clip rectangle: the
// point lists are replaced by the stage's own buffers; returns the new
// count (0 when the result would not fit the buffers).
int clippolyleft(int count, const int32_t **window, const int32_t **texture);
int clippolyright(int count, const int32_t **window, const int32_t **texture);
int clippolytop(int count, const int32_t **window, const int32_t **texture);
int clippolybottom(int count, const int32_t **window, const int32_t **texture);
