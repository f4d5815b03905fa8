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

// The screen snapshots: the picture written at its 4:3 shape (hostaspect;
// rows or columns repeated, so a 320 x 200 picture comes out 320 x 240 and
// a 320 x 480 movie frame 640 x 480), as RGB or as a palette PNG as above.
// The file also records the picture as the mode shows it, before the
// stretch, in a text chunk "Raw picture": "<width>x<height> <hash>", the
// hash hostpicturehash's in 16 hexadecimal digits. Tests compare that, not
// the stretched pixels. Called by the PC's video card.
int hostwritesnapshot(const char *path, const uint32_t *pixels, int width, int height);
int hostwritesnapshotpalette(const char *path, const uint8_t *indices, const uint32_t *palette,
                             int colours, int width, int height);
// The text of a raw picture record, "<width>x<height> <hash>", into out
// (at least 40 bytes).
void hostrawpicture(char *out, int width, int height, uint64_t hash);
