// Pattern fills: the strip's phase across the rectangle, rows the strip
// does not hold, exact clipping, and the strips and windows refused.
#include "shapetest.h"
#include "tga/initgrf.h"
#include "tga/movdfl.h"
#include "tga/pattern.h"

#include <gtest/gtest.h>

namespace
{

struct Patterns : ShapeTest {
};

struct PatternsBanked : ShapeTest {
    PatternsBanked() : ShapeTest(bankedcard()) {}
};

// A strip whose pixel (x, y) is 10 x y + x + 1.
TESTSHAPE strip(int width, int height)
{
    TESTSHAPE s = makeshape(SHAPE_8, width, height);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            setshapepixel(s.header(), x, y, (uint32_t)(10 * y + x + 1));
    return s;
}

// The picture of fillpattern (strip, x0, y0, w, h) under the current clip,
// computed pixel by pixel.
void expectpattern(const SHAPE_HEADER *s, int x0, int y0, int w, int h,
                   const std::vector<uint32_t> &under)
{
    std::vector<uint32_t> p = windowpicture();
    int sw = s->width;
    for (int y = 0; y < curwindow.height; y++)
        for (int x = 0; x < curwindow.width; x++) {
            size_t i = (size_t)y * curwindow.width + x;
            bool in = x >= x0 && x < x0 + w && y >= y0 && y < y0 + h && y - y0 < s->height &&
                      x >= curwindow.minx && x < curwindow.maxx && y >= curwindow.miny &&
                      y < curwindow.maxy;
            int column = sw == 4 ? ((x - x0) % 4 + 4) % 4 : ((x - x0 - 1) % 8 + 8) % 8;
            uint32_t want = in ? getshapepixel(s, column, y - y0) : under[i];
            ASSERT_EQ(p[i], want) << x << "," << y;
        }
}

} // namespace

TEST_F(Patterns, PhaseOfFourAndEightPixelStrips)
{
    testwindow(40, 12, 8);
    TESTSHAPE four = strip(4, 12), eight = strip(8, 12);
    for (int x0 : {0, 3, 5, 8}) {
        SCOPED_TRACE(x0);
        paintbackground(1);
        std::vector<uint32_t> under = windowpicture();
        fillpattern(four.header(), x0, 1, 23, 9);
        expectpattern(four.header(), x0, 1, 23, 9, under);
        paintbackground(1);
        fillpattern(eight.header(), x0, 2, 21, 7);
        expectpattern(eight.header(), x0, 2, 21, 7, under);
    }
    // The 4-pixel strip at x = 3 puts its column 0 at window column 3.
    fillpattern(four.header(), 3, 0, 8, 1);
    EXPECT_EQ(readpixel(3, 0), 1u);
    EXPECT_EQ(readpixel(7, 0), 1u);
    EXPECT_EQ(readpixel(4, 0), 2u);
}

// The strip does not repeat downwards: a rectangle taller than the strip
// is filled only as far as the strip goes.
TEST_F(Patterns, StripShorterThanTheRectangle)
{
    testwindow(16, 16, 8);
    TESTSHAPE s = strip(4, 3);
    paintbackground(2);
    std::vector<uint32_t> under = windowpicture();
    fillpattern(s.header(), 1, 2, 10, 12);
    expectpattern(s.header(), 1, 2, 10, 12, under);
}

// Clipped on every side, to rectangles that do not start on a group of
// four pixels: the strip starts at the matching row and column and nothing
// outside the clip rectangle is written.
TEST_F(Patterns, ClippedExactly)
{
    testwindow(32, 16, 8);
    TESTSHAPE four = strip(4, 16), eight = strip(8, 16);
    const int clips[][4] = {{3, 29, 0, 16}, {5, 6, 2, 13}, {1, 31, 5, 7}, {13, 22, 9, 16}};
    for (const int *c : clips) {
        for (TESTSHAPE *s : {&four, &eight}) {
            resetclip();
            paintbackground(3);
            std::vector<uint32_t> under = windowpicture();
            setclip(c[0], c[1], c[2], c[3]);
            fillpattern(s->header(), -2, -3, 33, 18);
            expectpattern(s->header(), -2, -3, 33, 18, under);
        }
    }
}

TEST_F(Patterns, StripsAndWindowsThatAreNotServed)
{
    testwindow(16, 8, 8);
    paintbackground(4);
    std::vector<uint32_t> under = windowpicture();
    TESTSHAPE five = strip(5, 8);
    fillpattern(five.header(), 0, 0, 16, 8);
    TESTSHAPE wide = makeshape(SHAPE_16, 4, 8);
    fillpattern(wide.header(), 0, 0, 16, 8);
    TESTSHAPE four = strip(4, 8);
    fillpattern(four.header(), 0, 0, 0, 8);
    EXPECT_EQ(windowpicture(), under);
    testwindow(16, 8, 16);
    paintbackground(4);
    under = windowpicture();
    fillpattern(four.header(), 0, 0, 16, 8);
    EXPECT_EQ(windowpicture(), under);
}

TEST_F(PatternsBanked, BankedScreenIsRefused)
{
    initgraphics(640, 480, 8);
    ASSERT_EQ(screenwindow.banked, 1);
    fillrect(0, 95, 640, 20, 4);
    TESTSHAPE s = strip(8, 20);
    fillpattern(s.header(), 0, 95, 640, 20);
    for (int y = 95; y < 115; y += 2)
        for (int x = 0; x < 640; x += 5)
            ASSERT_EQ(readpixel(x, y), 4u);
}
