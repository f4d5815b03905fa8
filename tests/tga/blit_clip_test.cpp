// The span blitter's clipping: for every pixel type and blit family, a draw
// clipped to any rectangle equals the unclipped draw inside it and leaves
// every pixel outside it alone; and the unclipped draw puts the shape's own
// pixels where they belong.
#include "shapetest.h"
#include "cmn/getargb.h"
#include "tga/movdfl.h"

#include <gtest/gtest.h>

namespace
{

struct Blits : ShapeTest {
};

struct CLIPCASE {
    uint8_t type; // the shape's type
    int bpp;      // the window's depth
    int width;    // the shape's width (odd ones included)
};

using DRAW = void (*)(const SHAPE_HEADER *, int, int);

struct FAMILY {
    const char *name;
    DRAW draw;
};

const FAMILY families[] = {
    {"drawshape", drawshape},
    {"drawshapetrans", drawshapetrans},
    {"copyshape", copyshape},
};

struct RECT {
    int minx, maxx, miny, maxy;
};

const RECT clips[] = {
    {0, 24, 0, 16}, {1, 9, 2, 7}, {4, 5, 0, 16}, {3, 24, 5, 6}, {7, 20, 9, 16}, {5, 5, 3, 9},
};

const int places[][2] = {{3, 2}, {-2, -1}, {20, 13}, {5, 4}, {4, 3}, {-3, 6}, {19, -4}};

TESTSHAPE noiseshape(uint8_t type, int width, int height, uint32_t seed)
{
    TESTSHAPE shape = makeshape(type, width, height);
    int depth = shapetypebpp[type & 0x7F];
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            uint32_t v = noisepixel(seed, depth == 15 ? 16 : depth);
            // Every fourth pixel is a key of its kind so that keyed draws
            // skip some.
            if ((x + y) % 4 == 0) v = depth == 8 ? 255 : depth == 32 ? v & 0x00FFFFFF : 0;
            setshapepixel(shape.header(), x, y, v);
        }
    return shape;
}

void checkclipping(const CLIPCASE &c)
{
    WINDOW_HEADER *window = testwindow(24, 16, c.bpp);
    TESTSHAPE shape = noiseshape(c.type, c.width, 5, c.type * 131u + (uint32_t)c.width);
    for (const FAMILY &f : families) {
        for (const int *place : places) {
            SCOPED_TRACE(testing::Message() << f.name << " at " << place[0] << "," << place[1]);
            resetclip();
            paintbackground(7);
            std::vector<uint32_t> background = windowpicture();
            f.draw(shape.header(), place[0], place[1]);
            std::vector<uint32_t> whole = windowpicture();
            for (const RECT &r : clips) {
                paintbackground(7);
                setclip(r.minx, r.maxx, r.miny, r.maxy);
                f.draw(shape.header(), place[0], place[1]);
                std::vector<uint32_t> clipped = windowpicture();
                for (int y = 0; y < 16; y++)
                    for (int x = 0; x < 24; x++) {
                        bool inside = x >= r.minx && x < r.maxx && y >= r.miny && y < r.maxy;
                        uint32_t want = inside ? whole[y * 24 + x] : background[y * 24 + x];
                        ASSERT_EQ(clipped[y * 24 + x], want)
                            << "pixel " << x << "," << y << " clip " << r.minx << ".." << r.maxx
                            << " x " << r.miny << ".." << r.maxy;
                    }
            }
        }
    }
    deletewindow(window);
}

} // namespace

TEST_F(Blits, ClippedDrawIsTheCropOfTheWholeDraw)
{
    const CLIPCASE cases[] = {
        {0x7A, 4, 7},  {0x7A, 4, 6},  {0x40, 4, 5},  {0x6A, 4, 3},  {0x7B, 8, 7},  {0x41, 8, 5},
        {0x6B, 8, 6},  {0x78, 16, 7}, {0x7E, 16, 5}, {0x7F, 24, 7}, {0x43, 24, 5}, {0x7D, 32, 7},
        {0x6D, 32, 4}, {0x7A, 8, 7},  {0x7A, 16, 5}, {0x7B, 16, 7}, {0x7B, 32, 5}, {0x7B, 24, 3},
        {0x78, 8, 5},  {0x7E, 32, 7}, {0x7F, 8, 5},  {0x7D, 16, 7}, {0x42, 16, 5}, {0x7B, 4, 7},
    };
    for (const CLIPCASE &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << std::hex << (int)c.type << std::dec
                                        << " into " << c.bpp << " bits, width " << c.width);
        checkclipping(c);
    }
}

// Same-type draws: opaque puts every pixel of the shape, keyed every pixel
// but the keys, at any position (4-bit ones at odd x too).
TEST_F(Blits, SameTypeDrawsPutTheShapesPixels)
{
    const CLIPCASE cases[] = {{0x7A, 4, 7},  {0x7B, 8, 7},  {0x78, 16, 5},
                              {0x7F, 24, 5}, {0x7D, 32, 3}, {0x7E, 16, 3}};
    for (const CLIPCASE &c : cases) {
        SCOPED_TRACE((int)c.type);
        WINDOW_HEADER *window = testwindow(24, 16, c.bpp);
        if (c.type == SHAPE_15) {
            // A 15-bit window is the 15-bit type at 16 bits.
            deletewindow(window);
            window = testwindow(24, 16, 15);
        }
        TESTSHAPE shape = noiseshape(c.type, c.width, 5, 99);
        for (int x0 : {3, 4}) {
            paintbackground(3);
            std::vector<uint32_t> background = windowpicture();
            drawshape(shape.header(), x0, 2);
            std::vector<uint32_t> opaque = windowpicture();
            paintbackground(3);
            drawshapetrans(shape.header(), x0, 2);
            std::vector<uint32_t> keyed = windowpicture();
            for (int y = 0; y < 16; y++)
                for (int x = 0; x < 24; x++) {
                    int sx = x - x0, sy = y - 2, i = y * 24 + x;
                    if (sx < 0 || sx >= c.width || sy < 0 || sy >= 5) {
                        ASSERT_EQ(opaque[i], background[i]);
                        ASSERT_EQ(keyed[i], background[i]);
                        continue;
                    }
                    uint32_t v = getshapepixel(shape.header(), sx, sy);
                    ASSERT_EQ(opaque[i], v) << x << "," << y;
                    bool key = c.bpp == 8 ? v == 255 : c.bpp == 32 ? v >> 24 == 0 : v == 0;
                    ASSERT_EQ(keyed[i], key ? background[i] : v) << x << "," << y;
                }
        }
        deletewindow(window);
    }
}
