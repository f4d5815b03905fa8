// glyph.cpp - the glyph renderers: 1-bit glyphs in the foreground colour,
// 4-bit glyphs through the colour ramp or blended over the window, and the
// measuring renderer of the text extent.
//
// Glyph pixels lie side by side in one glyph image: 1-bit rows with the
// leftmost pixel in bit 7, 4-bit rows with the left pixel of a byte in its
// high nibble (the opposite of 4-bit shapes).
#include "glyph.h"
#include "cmn/shape.h"
#include "tga/pixaddr.h"
#include "tga/writepix.h"

#include <algorithm>

TEXT_BOX measurebox;

namespace
{

// Cuts a glyph's rectangle to the glyph image, so that a font whose table
// points past its image reads nothing outside it; 0 when nothing is left.
int glyphinside(const SHAPE_HEADER *image, int glyphx, int glyphy, int &width, int &height)
{
    int imagewidth = image->width, imageheight = image->height;
    width = std::min(width, imagewidth - glyphx);
    height = std::min(height, imageheight - glyphy);
    return width > 0 && height > 0;
}

const uint8_t *glyphrow(const SHAPE_HEADER *image, int row, int32_t rowbytes)
{
    return shapepixels(image) + (size_t)row * (size_t)rowbytes;
}

uint8_t glyphbit(const uint8_t *row, int pixel)
{
    return row[pixel >> 3] >> (7 - (pixel & 7)) & 1;
}

// Each pixel is read on its own, so a glyph of odd width ends at its own
// last pixel and never draws the neighbour's nibble beside it.
uint8_t glyphlevel(const uint8_t *row, int pixel)
{
    uint8_t b = row[pixel >> 1];
    return pixel & 1 ? (uint8_t)(b & 15) : (uint8_t)(b >> 4);
}

// The table's fast path: an unbanked 8-bit window whose clip rectangle
// holds the glyph's corner and, strictly, its far corner.
int blendsintable(int x, int y, int width, int height)
{
    return curwindow.bpp == 8 && !curwindow.banked && x >= curwindow.minx && y >= curwindow.miny &&
           x + width < curwindow.maxx && y + height < curwindow.maxy;
}

// The screens' common case: an unbanked 8-bit window whose clip holds the
// whole glyph, where a pixel stored straight into the window's row is the
// one writepixel would store. Elsewhere (another depth, a banked window, a
// glyph cut by the clip) each pixel goes through writepixel.
int directglyph(int x, int y, int width, int height)
{
    return curwindow.bpp == 8 && !curwindow.banked && x >= curwindow.minx &&
           y >= curwindow.miny && x + width <= curwindow.maxx && y + height <= curwindow.maxy;
}

// The bytes of a direct glyph's row at (x, y), null for a row that does not
// lie in the PC's memory (left to writepixel, which skips it).
uint8_t *directrow(int direct, int x, int y, int width)
{
    return direct ? pixelmemory(curwindow.base + pixeloffset(x, y), width) : nullptr;
}

} // namespace

void drawglyphmono(int x, int y, const SHAPE_HEADER *image, int glyphx, int glyphy, int width,
                   int height, int32_t rowbytes)
{
    if (!glyphinside(image, glyphx, glyphy, width, height)) return;
    const int direct = directglyph(x, y, width, height);
    for (int r = 0; r < height; r++) {
        const uint8_t *row = glyphrow(image, glyphy + r, rowbytes);
        if (uint8_t *out = directrow(direct, x, y + r, width)) {
            for (int c = 0; c < width; c++)
                if (glyphbit(row, glyphx + c)) out[c] = (uint8_t)textstate.foreground;
            continue;
        }
        for (int c = 0; c < width; c++)
            if (glyphbit(row, glyphx + c)) writepixel(x + c, y + r, textstate.foreground);
    }
}

void drawglyphramp(int x, int y, const SHAPE_HEADER *image, int glyphx, int glyphy, int width,
                   int height, int32_t rowbytes)
{
    if (!glyphinside(image, glyphx, glyphy, width, height)) return;
    const int direct = directglyph(x, y, width, height);
    for (int r = 0; r < height; r++) {
        const uint8_t *row = glyphrow(image, glyphy + r, rowbytes);
        if (uint8_t *out = directrow(direct, x, y + r, width)) {
            for (int c = 0; c < width; c++)
                if (uint8_t k = glyphlevel(row, glyphx + c)) out[c] = (uint8_t)textstate.textramp[k];
            continue;
        }
        for (int c = 0; c < width; c++)
            if (uint8_t k = glyphlevel(row, glyphx + c))
                writepixel(x + c, y + r, textstate.textramp[k]);
    }
}

void blendglyphspan8(uint8_t *destination, const uint8_t *glyphrow, int32_t firstpixel,
                     int32_t count, const uint8_t *table)
{
    for (int32_t i = 0; i < count; i++)
        destination[i] = table[glyphlevel(glyphrow, firstpixel + i) * 256 + destination[i]];
}

void drawglyphblend(int x, int y, const SHAPE_HEADER *image, int glyphx, int glyphy, int width,
                    int height, int32_t rowbytes)
{
    if (!glyphinside(image, glyphx, glyphy, width, height)) return;
    if (blendsintable(x, y, width, height)) {
        const uint8_t *table = textstate.blendtable + BLENDRAMPBYTES;
        for (int r = 0; r < height; r++)
            if (uint8_t *p = pixelmemory(curwindow.base + pixeloffset(x, y + r), width))
                blendglyphspan8(p, glyphrow(image, glyphy + r, rowbytes), glyphx, width, table);
        return;
    }
    for (int r = 0; r < height; r++) {
        const uint8_t *row = glyphrow(image, glyphy + r, rowbytes);
        for (int c = 0; c < width; c++)
            if (uint8_t k = glyphlevel(row, glyphx + c))
                blendpixel(x + c, y + r, blendrampvalue(k));
    }
}

void measureglyph(int x, int y, const SHAPE_HEADER *, int, int, int width, int height, int32_t)
{
    measurebox.left = std::min(measurebox.left, x);
    measurebox.top = std::min(measurebox.top, y);
    measurebox.right = std::max(measurebox.right, x + width);
    measurebox.bottom = std::max(measurebox.bottom, y + height);
}
