// fieldlns.h - the chalk lines: set up with the match palette. The lines
// themselves and the dirty rectangles join this module with the frame
// render.
#pragma once
#include <cstdint>

// At palette set-up before the match (palette: 256 6-bit triplets): the
// chalk-line blend table.
void InitFieldLines(const uint8_t *palette);
