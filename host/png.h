// png.h - writing a picture as a PNG file (the screen snapshots).
#pragma once
#include <cstdint>

// Writes width x height pixels of 0x00RRGGBB as an 8-bit RGB PNG at path.
// Returns 1 when the whole file was written, 0 otherwise (nothing is left
// behind but a partial file that the caller is told about). Called by the
// PC's video card for KORVA_SNAPSHOT, the window's snapshot key and tests.
int hostwritepng(const char *path, const uint32_t *pixels, int width, int height);

// The same for a picture of palette indices, one byte a pixel, with its
// colours (0x00RRGGBB, 1 to 256 of them; every index must name one): a
// palette PNG, a third the size of the RGB rows to pack. Called by the
// video card for pictures of its indexed modes.
int hostwritepngpalette(const char *path, const uint8_t *indices, const uint32_t *palette,
                        int colours, int width, int height);
