// shapetest.h - shapes built in test memory, windows of any depth, and
// whole-window pictures for the blitter tests.
#pragma once
#include "screenpc.h"
#include "windowpicture.h"
#include "cmn/createw.h"
#include "cmn/row.h"
#include "cmn/shape.h"
#include "cmn/shpbytes.h"
#include "tga/pixio.h"
#include "tga/readpix.h"
#include "tga/writepix.h"

#include <cstdint>
#include <vector>

// A shape and its rows in the test's own memory.
struct TESTSHAPE {
    std::vector<uint8_t> bytes;
    SHAPE_HEADER *header() { return (SHAPE_HEADER *)bytes.data(); }
};

inline int testdepth(uint8_t type)
{
    int d = shapetypebpp[type & 0x7F];
    return d == 15 ? 16 : d;
}

inline TESTSHAPE makeshape(uint8_t type, int width, int height)
{
    TESTSHAPE s;
    SHAPE_HEADER h{};
    h.type = type;
    h.width = (int16_t)width;
    h.height = (int16_t)height;
    s.bytes.assign(sizeof h + (size_t)height * shaperowbytes(&h), 0);
    *s.header() = h;
    return s;
}

inline uint32_t getshapepixel(const SHAPE_HEADER *s, int x, int y)
{
    const uint8_t *row = shapepixels(s) + (size_t)y * shaperowbytes(s);
    switch (testdepth(s->type)) {
    case 1: return row[x / 8] >> (7 - x % 8) & 1;
    case 4: return getnibble(row, x);
    case 8: return row[x];
    case 16: return load16(row + 2 * x);
    case 24: return load24(row + 3 * x);
    default: return load32(row + 4 * x);
    }
}

inline void setshapepixel(SHAPE_HEADER *s, int x, int y, uint32_t v)
{
    uint8_t *row = shapepixels(s) + (size_t)y * shaperowbytes(s);
    switch (testdepth(s->type)) {
    case 4: setnibble(row, x, v); break;
    case 8: row[x] = (uint8_t)v; break;
    case 16: store16(row + 2 * x, v); break;
    case 24: store24(row + 3 * x, v); break;
    default: store32(row + 4 * x, v); break;
    }
}

// The largest pixel value of a depth.
inline uint32_t depthmask(int depth)
{
    return depth >= 32 ? 0xFFFFFFFFu : (1u << depth) - 1;
}

// A repeatable pseudo-random pixel value.
inline uint32_t noisepixel(uint32_t &seed, int depth)
{
    seed = seed * 1103515245u + 12345u;
    uint32_t v = seed >> 8 ^ seed << 13;
    return v & depthmask(depth);
}

// A background that differs from pixel to pixel.
inline void paintbackground(uint32_t seed)
{
    WINDOW_HEADER saved = curwindow;
    resetclip();
    int depth = curwindow.bpp;
    for (int y = 0; y < curwindow.height; y++)
        for (int x = 0; x < curwindow.width; x++)
            writepixel(x, y, noisepixel(seed, depth));
    curwindow = saved;
}

// An off-screen window of the given depth, made current.
inline WINDOW_HEADER *testwindow(int width, int height, int bpp)
{
    WINDOW_HEADER *w = createwindowadr(width, height, bpp, 0);
    setwindow(w);
    return w;
}

// A fresh PC with the memory manager and the row-table pool. The pool is
// given back at the end, so tests run one after another in one process
// start from nothing too.
// A card without the linear frame buffer: VESA modes are banked only.
inline VGA_CARD bankedcard(int truecolour = 32)
{
    VGA_CARD c;
    c.linear = 0;
    c.truecolour_bpp = truecolour;
    return c;
}

// An 8-bit shape whose pixel at (x, y) is y x 16 + x (no key among them).
inline TESTSHAPE gridshape(int width, int height)
{
    TESTSHAPE s = makeshape(SHAPE_8, width, height);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            setshapepixel(s.header(), x, y, (uint32_t)(y * 16 + x));
    return s;
}

struct ShapeTest : testing::Test {
    ScreenPC s;
    explicit ShapeTest(VGA_CARD card = VGA_CARD{}) : s(card) {}
    void SetUp() override { initrow(); }
    void TearDown() override { restorerow(); }
};
