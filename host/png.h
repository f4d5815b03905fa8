// png.h - writing a picture as a PNG file (the screen snapshots).
#pragma once
#include <cstdint>

// Writes width x height pixels of 0x00RRGGBB as an 8-bit RGB PNG at path.
// Returns 1 when the whole file was written, 0 otherwise (nothing is left
// behind but a partial file that the caller is told about). Called by the
// PC's video card for KORVA_SNAPSHOT, the window's snapshot key and tests.
int hostwritepng(const char *path, const uint32_t *pixels, int width, int height);
