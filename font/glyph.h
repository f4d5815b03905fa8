// glyph.h - the glyph renderers of the text manager and the blend table
// that blended 4-bit glyphs use.
#pragma once
#include "textman.h"

#include <cstdint>

// Picks the renderer for the font's glyph depth and the blend flag; takes
// the blend table block when there is none yet and rebuilds the table when
// 4-bit glyphs are blended.
void selectglyphrenderer();
// Takes the blend table block from galloc when there is none yet.
void takeblendtable();
// The table's 16 premultiplied ARGB values from the foreground colour.
void makeblendramp();
// The 16 x 256 part: each level's ramp value over each palette colour.
void makeblendtable();
// The ramp value of a coverage level (0-15) from the blend table.
uint32_t blendrampvalue(int level);

// 1-bit glyphs: set bits in the foreground colour.
void drawglyphmono(int x, int y, const SHAPE_HEADER *image, int glyphx, int glyphy, int width,
                   int height, int32_t rowbytes);
// 4-bit glyphs: each coverage level as its textramp value.
void drawglyphramp(int x, int y, const SHAPE_HEADER *image, int glyphx, int glyphy, int width,
                   int height, int32_t rowbytes);
// 4-bit glyphs blended over the window: through the blend table in an
// unbanked 8-bit window when the glyph lies inside the clip rectangle,
// else pixel by pixel with blendpixel.
void drawglyphblend(int x, int y, const SHAPE_HEADER *image, int glyphx, int glyphy, int width,
                    int height, int32_t rowbytes);
// One row of an 8-bit window: count pixels from destination, each replaced
// by table[level * 256 + pixel] for the glyph row's level at pixel
// firstpixel + i.
void blendglyphspan8(uint8_t *destination, const uint8_t *glyphrow, int32_t firstpixel,
                     int32_t count, const uint8_t *table);
// Draws nothing: extends the measuring box to cover the glyph.
void measureglyph(int x, int y, const SHAPE_HEADER *image, int glyphx, int glyphy, int width,
                  int height, int32_t rowbytes);

// The measuring box (left, top inclusive; right, bottom exclusive).
struct TEXT_BOX {
    int32_t left, top, right, bottom;
};
extern TEXT_BOX measurebox;

// The printf forms format into a buffer of this size and refuse two-byte
// text with this message.
constexpr int TEXTFORMATSIZE = 256;
#define TEXTJISMESSAGE "text function - THIS FUNCTION DOES NOT SUPPORT JIS STRINGS.\n"
