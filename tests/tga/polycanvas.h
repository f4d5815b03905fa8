// polycanvas.h - an 8-bit off-screen window to draw lines, polygons and
// textures into, with its pixels read straight from memory.
#pragma once
#include "testpc.h"
#include "cmn/createw.h"
#include "cmn/memman.h"
#include "cmn/row.h"
#include "cmn/window.h"
#include "pc/pcmem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

struct Canvas {
    TestPC pc;
    WINDOW_HEADER *w = nullptr;
    Canvas(int width, int height, int bpp = 8)
    {
        EXPECT_GT(initmemmandefault(200), 0);
        initrow();
        w = createwindowadr(width, height, bpp, 0);
        setwindow(w);
        clear(0);
    }
    uint8_t *row(int y) const
    {
        return (uint8_t *)pcptr(w->base) + ((const int32_t *)pcptr(w->rows))[y];
    }
    uint8_t at(int x, int y) const { return row(y)[x]; }
    uint16_t at16(int x, int y) const
    {
        uint16_t v;
        std::memcpy(&v, row(y) + 2 * x, 2);
        return v;
    }
    void clear(uint8_t v)
    {
        for (int y = 0; y < w->height; y++)
            std::memset(row(y), v, (size_t)w->stride);
    }
    // Every pixel, row by row.
    std::vector<uint8_t> pixels() const
    {
        std::vector<uint8_t> out;
        for (int y = 0; y < w->height; y++)
            out.insert(out.end(), row(y), row(y) + w->width);
        return out;
    }
    // The pixels with everything outside the rectangle set to v.
    std::vector<uint8_t> cropped(int minx, int miny, int maxx, int maxy, uint8_t v) const
    {
        std::vector<uint8_t> out = pixels();
        for (int y = 0; y < w->height; y++)
            for (int x = 0; x < w->width; x++)
                if (x < minx || x >= maxx || y < miny || y >= maxy)
                    out[(size_t)y * w->width + x] = v;
        return out;
    }
    int count(uint8_t v) const
    {
        int n = 0;
        for (uint8_t p : pixels())
            n += p == v;
        return n;
    }
};
