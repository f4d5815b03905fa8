// mapshape.h - the quadrilateral texture mapper: a whole 8-bit shape, or a
// texture quadrilateral of it, mapped onto four window points through
// per-row tables of the left and right ends and their texture points.
#pragma once
#include "mapspan.h"
#include "cmn/window.h"

#include <cstdint>

constexpr int MAPROWS = 768; // rows of the row tables: the clip rectangle must lie above row 768

// Four texture points (u, v) in 16.16 and four window points (x, y), in
// the same order, either turning direction. Both ends of every row and the
// last row are drawn. Keyed (255 transparent), opaque, or remapped (a
// remapped 254 shades, a remapped 255 is transparent). Nothing is drawn
// into a banked or non-8-bit window or from a texture that is not 8-bit.
void linearmapf(const SHAPE_HEADER *shape, const int32_t *texture, const int32_t *window);
void linearmapfsolid(const SHAPE_HEADER *shape, const int32_t *texture, const int32_t *window);
void linearmapfremap(const SHAPE_HEADER *shape, const int32_t *texture, const int32_t *window);
// The whole shape onto the window quadrilateral.
void mapshape(const SHAPE_HEADER *shape, const int32_t *window);
void mapshapesolid(const SHAPE_HEADER *shape, const int32_t *window);
void mapshaperemap(const SHAPE_HEADER *shape, const int32_t *window);

// One edge into a row table, rows y to y + rows - 1, clipped to the clip
// rectangle; returns the 16.16 x slope. The min form keeps the left end
// of each row's run, the max form the right end.
int32_t buildtablemin(int32_t *table, int32_t y, int32_t rows, int32_t x0, int32_t x1);
int32_t buildtablemax(int32_t *table, int32_t y, int32_t rows, int32_t x0, int32_t x1);
// A 16.16 value from t0 toward t1 over the same rows, taking the same extra
// first step as the x table of its side (judged by xslope).
void buildfixedtablemin(int32_t *table, int32_t y, int32_t rows, int32_t t0, int32_t t1,
                        int32_t xslope);
void buildfixedtablemax(int32_t *table, int32_t y, int32_t rows, int32_t t0, int32_t t1,
                        int32_t xslope);
