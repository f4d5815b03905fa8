// fillpoly.h - the flat polygon filler.
#pragma once
#include <cstdint>

// Fills a polygon given as count (x, y) pairs of window coordinates, edges
// and vertices included. The polygon must be monotone in y (convex ones
// are); it is clipped to curwindow's clip rectangle.
void fillpoly(uint32_t value, int count, const int32_t *vertices);
// For each row i of rows, fills the run from left[i] to right[i], both
// included, on row first + i.
void fillspans(const int32_t *left, const int32_t *right, int32_t first, int32_t rows,
               uint32_t value);
