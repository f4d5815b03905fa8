// getargb.h - the palette (in the DAC and as ARGB) and the conversion
// between ARGB colours and the pixel values of the current window.
#pragma once
#include <cstdint>

// The palette as 0xAARRGGBB; entry 255 always has alpha 0 (transparent).
extern uint32_t argbpalette[256];

// Palette setters and getters. Triplets are red, green, blue: 6-bit (0-63)
// or 8-bit (0-255). Entries outside 0..255 are left out: a range that runs
// past the end is cut at entry 255. The DAC is used while the screen depth
// is 8 or less.
void setpalette6(int first, int count, const uint8_t *triplets);
void setpalette8(int first, int count, const uint8_t *triplets);
void getpalette6(int first, int count, uint8_t *triplets);
void getpalette8(int first, int count, uint8_t *triplets);
void getpaletteargb(int first, int count, uint32_t *argb);
// Takes the calls of getpalette8 when set (nothing sets it).
extern void (*getpalette8hook)(int first, int count, uint8_t *triplets);

// Entry converters (count, source, destination).
void rgb6toargb(int count, const uint8_t *source, uint32_t *destination);
void rgb8toargb(int count, const uint8_t *source, uint32_t *destination);
void rgb6torgb8(int count, const uint8_t *source, uint8_t *destination);
void rgb8torgb6(int count, const uint8_t *source, uint8_t *destination);
void argbtorgb6(int count, const uint32_t *source, uint8_t *destination);
void argbtorgb8(int count, const uint32_t *source, uint8_t *destination);

// The pixel value of an ARGB colour in curwindow's depth, and back.
uint32_t findcolour(uint32_t argb);
uint32_t getargb(uint32_t pixel);
// The usable palette entry nearest to a colour (0 when none is usable).
int nearestusablecolour(uint32_t argb);
// The depth of a shape type: 4, 8, 15, 16, 24 or 32; 0 for any other.
int shapetypedepth(uint8_t type);
