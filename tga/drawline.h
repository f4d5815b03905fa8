// drawline.h - drawing lines into curwindow.
#pragma once
#include "setupln.h"

#include <cstdint>

// Draws a set-up line with its value: horizontal and vertical lines as one
// rectangle, sloped lines pixel by pixel from the upper end down.
void drawlinespans(const LINE_SETUP *line);
// The line from (x1, y1) to (x2, y2), both ends included, clipped.
void drawline(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t value);
