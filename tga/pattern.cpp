// pattern.cpp - filling a rectangle with a repeated 4- or 8-pixel strip.
//
// Exactly the clipped rectangle is written: no pixel left or right of it,
// and no row the strip does not hold.
#include "pattern.h"
#include "cmn/debug.h"
#include "cmn/shpbytes.h"
#include "pc/pcmem.h"

#include <cstring>

void fillpattern(const SHAPE_HEADER *strip, int x, int y, int w, int h)
{
    if (curwindow.banked) {
        printdebug("fillpattern - BANKED WINDOW NOT SUPPORTED\n");
        return;
    }
    if (curwindow.bpp != 8 || getconvindex(strip->type) != 1) {
        printdebug("fillpattern - %d BIT WINDOW OR STRIP TYPE $%02x NOT SUPPORTED\n", curwindow.bpp,
                   strip->type);
        return;
    }
    int64_t sw = strip->width;
    if (sw != 4 && sw != 8) return;
    int64_t x0 = x, left = x, top = y, width = w, height = h, first = 0;
    if (top < curwindow.miny) {
        first = curwindow.miny - top;
        height -= first;
        top = curwindow.miny;
    }
    if (top + height > curwindow.maxy) height = curwindow.maxy - top;
    // The strip does not repeat downwards: rows past its end stay as they are.
    if (height > strip->height - first) height = strip->height - first;
    if (left < curwindow.minx) {
        width -= curwindow.minx - left;
        left = curwindow.minx;
    }
    if (left + width > curwindow.maxx) width = curwindow.maxx - left;
    if (width <= 0 || height <= 0) return;

    // Strip column of window column X: (X - x0) mod 4, or (X - x0 - 1) mod 8.
    int64_t phase = sw == 4 ? left - x0 : left - x0 - 1;
    phase = ((phase % sw) + sw) % sw;
    int32_t rowbytes = shaperowbytes(strip);
    const int32_t *rows = (const int32_t *)pcptr(curwindow.rows);
    const int32_t *columns = (const int32_t *)pcptr(curwindow.columns);
    uint8_t *base = (uint8_t *)pcptr(curwindow.base);
    for (int64_t r = 0; r < height; r++) {
        const uint8_t *source = shapepixels(strip) + (first + r) * rowbytes;
        uint8_t turned[8];
        for (int64_t i = 0; i < sw; i++)
            turned[i] = source[(phase + i) % sw];
        uint8_t *d = base + rows[top + r] + columns[left];
        int64_t i = 0;
        if (sw == 4) {
            uint32_t group;
            std::memcpy(&group, turned, 4);
            for (; i + 4 <= width; i += 4)
                std::memcpy(d + i, &group, 4);
        } else {
            for (; i + 8 <= width; i += 8)
                std::memcpy(d + i, turned, 8);
        }
        for (; i < width; i++)
            d[i] = turned[i % sw];
    }
}
