// The span blitter on a banked screen: rows that cross a 64 KB bank
// boundary land exactly as they do in linear memory, keyed pixels keep the
// screen behind them on the straddling row, and pixels split by the
// boundary (24-bit screens) are whole.
#include "shapetest.h"
#include "cmn/getargb.h"
#include "cmn/init.h"
#include "tga/initgrf.h"
#include "tga/movdfl.h"

#include <gtest/gtest.h>

namespace
{

struct Banked8 : ShapeTest {
    Banked8() : ShapeTest(bankedcard(32)) {}
};
struct Banked24 : ShapeTest {
    Banked24() : ShapeTest(bankedcard(24)) {}
};

TESTSHAPE noiseshape(uint8_t type, int width, int height, uint32_t seed)
{
    TESTSHAPE s = makeshape(type, width, height);
    int depth = testdepth(type);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            uint32_t v = noisepixel(seed, depth);
            if ((x * 3 + y) % 5 == 0) v = depth == 8 ? 255 : depth == 32 ? v & 0xFFFFFF : 0;
            setshapepixel(s.header(), x, y, v);
        }
    return s;
}

void paintband(int top, int bottom)
{
    uint32_t seed = 17;
    for (int y = top; y < bottom; y++)
        for (int x = 0; x < curwindow.width; x++)
            writepixel(x, y, noisepixel(seed, curwindow.bpp));
}

std::vector<uint32_t> band(int top, int bottom)
{
    std::vector<uint32_t> p;
    for (int y = top; y < bottom; y++)
        for (int x = 0; x < curwindow.width; x++)
            p.push_back(readpixel(x, y));
    return p;
}

// The same drawing on the banked screen and on a linear window of the
// screen's size and depth gives the same pixels in the band.
void sameasinlinearmemory(int top, int bottom, void (*draw)())
{
    ASSERT_EQ(screenwindow.banked, 1);
    setscreenwindow();
    paintband(top, bottom);
    draw();
    std::vector<uint32_t> onscreen = band(top, bottom);
    int depth = sysconfig.bitsperpixel;
    WINDOW_HEADER *w = testwindow(screenwindow.width, screenwindow.height, depth);
    paintband(top, bottom);
    std::vector<uint32_t> before = band(top, bottom);
    draw();
    std::vector<uint32_t> linear = band(top, bottom);
    EXPECT_NE(linear, before); // the drawing did something
    for (size_t i = 0; i < linear.size(); i++)
        ASSERT_EQ(onscreen[i], linear[i])
            << "pixel " << i % curwindow.width << "," << top + (int)(i / curwindow.width);
    deletewindow(w);
}

} // namespace

// At 640 bytes a row, the boundary at 65536 falls in row 102 at x 256.
TEST_F(Banked8, KeyedRowThatStraddlesABank)
{
    initgraphics(640, 480, 8);
    ASSERT_EQ(screenwindow.stride, 640);
    static TESTSHAPE shape = noiseshape(SHAPE_8, 300, 9, 3);
    sameasinlinearmemory(95, 112, [] { drawshapetrans(shape.header(), 101, 98); });
    sameasinlinearmemory(95, 112, [] { drawshape(shape.header(), 101, 98); });
    // The keyed pixels of the straddling row show the screen behind them.
    setscreenwindow();
    paintband(95, 112);
    std::vector<uint32_t> behind = band(102, 103);
    drawshapetrans(shape.header(), 101, 98);
    std::vector<uint32_t> row = band(102, 103);
    int keys = 0;
    for (int x = 101; x < 401; x++) {
        uint32_t v = getshapepixel(shape.header(), x - 101, 4);
        ASSERT_EQ(row[x], v == 255 ? behind[x] : v) << x;
        keys += v == 255;
    }
    EXPECT_GT(keys, 10);
}

TEST_F(Banked8, ConvertedAndGrabbedRowsAcrossBanks)
{
    initgraphics(640, 480, 8);
    static TESTSHAPE four = noiseshape(SHAPE_4, 301, 7, 5);
    static TESTSHAPE sixteen = noiseshape(SHAPE_16, 200, 4, 9);
    for (int i = 0; i < 256; i++)
        argbpalette[i] = 0xFF000000u | (uint32_t)i * 0x010101u;
    sameasinlinearmemory(97, 108, [] { drawshapetrans(four.header(), 117, 99); });
    sameasinlinearmemory(97, 108, [] { drawshape(four.header(), 118, 100); });
    sameasinlinearmemory(97, 108, [] { drawshape(sixteen.header(), 200, 100); });
    // A grab across the boundary, then drawn back elsewhere.
    sameasinlinearmemory(90, 112, [] {
        static TESTSHAPE box = makeshape(SHAPE_8, 50, 6);
        moveshape(box.header(), 230, 100);
        drawshape(box.header(), 10, 90);
    });
}

// Whole 32-bit rows: one writer call for all the rows inside a bank, and
// the rows that cross a boundary (25, 51 and 76 at 2560 bytes a row).
TEST_F(Banked8, FullWidthRowsAtThirtyTwoBits)
{
    initgraphics(640, 480, 32);
    ASSERT_EQ(sysconfig.bitsperpixel, 32);
    static TESTSHAPE wide = noiseshape(SHAPE_32, 640, 60, 7);
    sameasinlinearmemory(20, 100, [] { copyshape(wide.header(), 0, 20); });
    sameasinlinearmemory(20, 100, [] { drawshapetrans(wide.header(), 0, 21); });
    sameasinlinearmemory(20, 100, [] { fillrect(3, 22, 600, 70, 0x12345678); });
    sameasinlinearmemory(20, 100, [] { xorfillrect(0, 20, 640, 80, 0x00FF00FF); });
}

// At 1920 bytes a row the boundary cuts the pixel at x 85 of row 34: its
// three bytes lie in two banks.
TEST_F(Banked24, PixelSplitByTheBoundary)
{
    initgraphics(640, 480, 32);
    ASSERT_EQ(sysconfig.bitsperpixel, 24);
    ASSERT_EQ(screenwindow.stride, 1920);
    static TESTSHAPE shape = noiseshape(SHAPE_24, 120, 6, 11);
    sameasinlinearmemory(30, 40, [] { drawshapetrans(shape.header(), 30, 31); });
    sameasinlinearmemory(30, 40, [] { drawshape(shape.header(), 31, 32); });
    sameasinlinearmemory(30, 40, [] { fillrect(80, 33, 10, 3, 0xABCDEF); });
    sameasinlinearmemory(30, 40, [] {
        static TESTSHAPE box = makeshape(SHAPE_24, 20, 3);
        moveshape(box.header(), 80, 33);
        drawshape(box.header(), 0, 30);
    });
    // The split pixel itself, drawn keyed over the screen.
    setscreenwindow();
    TESTSHAPE one = makeshape(SHAPE_24, 1, 1);
    setshapepixel(one.header(), 0, 0, 0x123456);
    drawshapetrans(one.header(), 85, 34);
    EXPECT_EQ(readpixel(85, 34), 0x123456u);
}
