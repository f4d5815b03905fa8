// pattern.h - a rectangle of the current window filled with a narrow strip
// repeated across it (8-bit windows).
#pragma once
#include "cmn/shape.h"

// strip: an 8-bit shape 4 or 8 pixels wide whose row r fills row r of the
// rectangle; rows the strip does not have are not filled.
void fillpattern(const SHAPE_HEADER *strip, int x, int y, int w, int h);
