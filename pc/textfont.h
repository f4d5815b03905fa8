// textfont.h - the text modes' glyphs (internal to pc/): a plain face of
// our own in an 8 x 8 and an 8 x 16 cell for the 256 character codes.
#pragma once
#include <cstdint>

// Rows of the glyph of code ch for a character cell height lines tall (8,
// 14 or 16; others take the nearest), top row first, the leftmost dot in
// bit 7 of each byte.
const uint8_t *pctextglyph(uint8_t ch, int height);
