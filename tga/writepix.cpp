// writepix.cpp - writing and blending one pixel of the current window in
// any depth.
#include "writepix.h"
#include "pixaddr.h"
#include "readpix.h"
#include "cmn/getargb.h"
#include "cmn/init.h"

namespace
{
// Any depth, and banked windows: the pixel's bytes gathered and moved.
// Kept out of line: its buffer would cost every call a checked frame.
[[gnu::noinline]] void writepixelbytes(int x, int y, uint32_t value)
{
    if (curwindow.bpp == 0) {
        FATALERROR("tga\\writepix", "writepixel - INVALID CURRENTWINDOW. BPP %d\n", curwindow.bpp);
        return;
    }
    int n = pixelbytes(curwindow.bpp);
    if (!n) return;
    uint32_t offset = pixeloffset(x, y);
    uint8_t b[4] = {(uint8_t)value, (uint8_t)(value >> 8), (uint8_t)(value >> 16),
                    (uint8_t)(value >> 24)};
    if (curwindow.bpp == 4) {
        // The other pixel of the byte stays.
        uint8_t old = 0;
        pixeltransfer(offset, &old, 1, 0);
        b[0] = x & 1 ? (uint8_t)((old & 0x0F) | (value & 15) << 4)
                     : (uint8_t)((old & 0xF0) | (value & 15));
    }
    pixeltransfer(offset, b, n, 1);
}
} // namespace

// Text and lines come here a pixel at a time: an unbanked 8-bit window, the
// screens' own, stores its byte straight away.
void writepixel(int x, int y, uint32_t value)
{
    if (!insideclip(x, y)) return;
    if (curwindow.bpp == 8 && !curwindow.banked) {
        if (uint8_t *p = pixelmemory(curwindow.base + pixeloffset(x, y), 1)) *p = (uint8_t)value;
        return;
    }
    writepixelbytes(x, y, value);
}

void writepixelb(int x, int y, uint32_t value)
{
    writepixel(x, y, value);
}

void blendargbpixel(int x, int y, uint32_t argb)
{
    uint32_t alpha = argb >> 24;
    if (!insideclip(x, y) || alpha == 0) return;
    if (alpha == 0xFF) {
        writepixel(x, y, findcolour(argb));
        return;
    }
    uint32_t t = 0x10000 - 256 * alpha; // 1 - alpha / 256 in 16.16
    uint32_t under = getargb(readpixel(x, y)), result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // The source is premultiplied: its component is added as it is.
        uint32_t c = ((under >> shift & 0xFF) * t + 0x8000) >> 16;
        c += argb >> shift & 0xFF;
        result |= (c > 255 ? 255 : c) << shift;
    }
    writepixel(x, y, findcolour(result));
}

void blendpixel(int x, int y, uint32_t argb)
{
    blendargbpixel(x, y, argb);
}
