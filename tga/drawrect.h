// drawrect.h - clearing the clip rectangle and rectangle outlines.
#pragma once
#include <cstdint>

// Fills the whole clip rectangle of curwindow.
void clearwindow(uint32_t value);
// The outline of the rectangle with the opposite corners (x1, y1) and
// (x2, y2), both included, in either order. The XOR form cancels itself
// where the outline meets itself (a rectangle one row high).
void drawrect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t value);
void xordrawrect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t value);
