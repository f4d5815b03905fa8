// Rows wider than the blitter's 5120-byte conversion buffer (windows reach
// 16384 pixels): a row converted on the fly goes in pieces and every pixel
// lands, nibble phases of 4-bit rows included.
#include "shapetest.h"
#include "cmn/getargb.h"
#include "tga/movdfl.h"

#include <gtest/gtest.h>

namespace
{

constexpr int WIDE = 16384;

struct Wide : ShapeTest {
    void SetUp() override
    {
        // Column tables of 16384 entries need a larger pool than the default.
        setrowspace(nullptr, 3 * WIDE);
        initrow();
    }
};

TESTSHAPE noiserow(uint8_t type, int width, int height)
{
    TESTSHAPE s = makeshape(type, width, height);
    uint32_t seed = 23;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            setshapepixel(s.header(), x, y, noisepixel(seed, testdepth(type)));
    return s;
}

} // namespace

TEST_F(Wide, FourBitShapeIntoEightBitWindow)
{
    testwindow(WIDE, 2, 8);
    paintbackground(1);
    std::vector<uint32_t> under = windowpicture();
    TESTSHAPE s = noiserow(SHAPE_4, WIDE, 2);
    drawshapetrans(s.header(), 0, 0);
    std::vector<uint32_t> p = windowpicture();
    // Converted to 8 bits the nibbles are indices 0-15, none of them the
    // 8-bit key 255: all are drawn.
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < WIDE; x++)
            ASSERT_EQ(p[y * WIDE + x], getshapepixel(s.header(), x, y)) << x << "," << y;
    EXPECT_NE(p, under);
}

TEST_F(Wide, EightBitShapeIntoThirtyTwoBitWindow)
{
    for (int i = 0; i < 256; i++)
        argbpalette[i] = 0xFF000000u | (uint32_t)i * 0x00010203u;
    testwindow(WIDE, 1, 32);
    paintbackground(2);
    std::vector<uint32_t> under = windowpicture();
    TESTSHAPE s = noiserow(SHAPE_8, WIDE - 3, 1);
    drawshapetrans(s.header(), 3, 0);
    std::vector<uint32_t> p = windowpicture();
    for (int x = 0; x < 3; x++)
        ASSERT_EQ(p[x], under[x]);
    for (int x = 3; x < WIDE; x++) {
        uint32_t v = getshapepixel(s.header(), x - 3, 0);
        ASSERT_EQ(p[x], v == 255 ? under[x] : argbpalette[v]) << x;
    }
}

// Into a 4-bit window at an odd x, with the left columns clipped away.
TEST_F(Wide, EightBitShapeIntoFourBitWindowAtAnOddPixel)
{
    testwindow(WIDE, 1, 4);
    paintbackground(3);
    std::vector<uint32_t> under = windowpicture();
    TESTSHAPE s = noiserow(SHAPE_8, WIDE, 1);
    setclip(5, WIDE, 0, 1);
    drawshapetrans(s.header(), 1, 0);
    std::vector<uint32_t> p = windowpicture();
    // The index's low nibble is the 4-bit pixel, and nibble 0 the key.
    for (int x = 0; x < WIDE; x++) {
        uint32_t v = x >= 5 ? getshapepixel(s.header(), x - 1, 0) & 15 : 0;
        ASSERT_EQ(p[x], v ? v : under[x]) << x;
    }
}
