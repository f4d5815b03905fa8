// Triangles and quadrilaterals mapped from a shape: the whole shape onto a
// rectangle, the size limits, the remapped and shaded pixel rule, clipping,
// source points outside the shape, and the windows that are refused.
#include "shapetest.h"
#include "cmn/bldtbl.h"
#include "tga/initgrf.h"
#include "tga/maptri.h"
#include "tga/movdfl.h"

#include <gtest/gtest.h>

namespace
{

struct Triangles : ShapeTest {
};

struct TrianglesBanked : ShapeTest {
    TrianglesBanked() : ShapeTest(bankedcard()) {}
};

int drawncount(const std::vector<uint32_t> &p, const std::vector<uint32_t> &under)
{
    int n = 0;
    for (size_t i = 0; i < p.size(); i++)
        n += p[i] != under[i];
    return n;
}

} // namespace

// P0..P3 on an axis-aligned rectangle of the shape's size: the shape
// without its one-pixel border, stretched over the rectangle.
TEST_F(Triangles, ShapeOntoARectangle)
{
    testwindow(24, 16, 8);
    fillrect(0, 0, 24, 16, 255);
    TESTSHAPE s = gridshape(6, 5);
    const int32_t quad[8] = {2, 3, 8, 3, 8, 8, 2, 8};
    mapshapetris(s.header(), quad);
    std::vector<uint32_t> p = windowpicture();
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 24; x++) {
            uint32_t v = p[y * 24 + x];
            if (x < 2 || x >= 8 || y < 3 || y >= 8) {
                ASSERT_EQ(v, 255u) << x << "," << y;
                continue;
            }
            int column = v & 15, row = v >> 4;
            EXPECT_TRUE(column >= 1 && column <= 4 && row >= 1 && row <= 3) << x << "," << y;
            if (x > 2) {
                EXPECT_GE(column, (int)(p[y * 24 + x - 1] & 15));
            }
            if (y > 3) {
                EXPECT_GE(row, (int)(p[(y - 1) * 24 + x] >> 4));
            }
        }
    EXPECT_EQ(p[3 * 24 + 2], 0x11u); // top-left
    EXPECT_EQ(p[3 * 24 + 7], 0x14u); // top-right
    EXPECT_EQ(p[7 * 24 + 2], 0x31u); // bottom-left
}

TEST_F(Triangles, SizeLimits)
{
    testwindow(2000, 24, 8);
    TESTSHAPE s = gridshape(8, 8);
    const int32_t source[6] = {0, 0, 7, 3, 0, 7};
    struct CASE {
        int32_t destination[6];
        bool drawn;
    } cases[] = {
        {{0, 0, 1535, 10, 0, 20}, true},   // 1535 wide at the middle
        {{0, 0, 1536, 10, 0, 20}, false},  // 1536: too wide
        {{0, 0, -1600, 10, 0, 20}, false}, // too wide the other way
        {{0, 5, 100, 5, 50, 5}, false},    // no height
        {{0, 0, 0, 10, 0, 20}, false},     // no width at the middle
        {{0, 0, 40, 10, 0, 20}, true},
        {{40, 10, 0, 0, 0, 20}, true}, // the same, vertices in another order
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(testing::Message() << c.destination[2] << "," << c.destination[3]);
        paintbackground(1);
        std::vector<uint32_t> under = windowpicture();
        maptriangle(s.header(), source, c.destination);
        EXPECT_EQ(drawncount(windowpicture(), under) > 0, c.drawn);
    }
}

TEST_F(Triangles, RemapAndShade)
{
    testwindow(32, 32, 8);
    for (int i = 0; i < 256; i++) {
        remaptable[i] = (uint8_t)i;
        shadetable[i] = (uint8_t)(i ^ 0x80);
    }
    remaptable[3] = 254;
    TESTSHAPE s = makeshape(SHAPE_8, 4, 1);
    const uint32_t pixels[4] = {255, 254, 3, 9};
    for (int i = 0; i < 4; i++)
        setshapepixel(s.header(), i, 0, pixels[i]);
    // Each source column across a wide, flat triangle.
    const int32_t source[6] = {0, 0, 4, 0, 0, 0};
    const int32_t destination[6] = {0, 0, 32, 16, 0, 31};
    fillrect(0, 0, 32, 32, 5);
    maptriangle(s.header(), source, destination);
    std::vector<uint32_t> p = windowpicture();
    int seen[256] = {};
    for (uint32_t v : p)
        seen[v]++;
    EXPECT_GT(seen[5], 0);    // 255 skipped
    EXPECT_GT(seen[0x85], 0); // 254 and the remapped 3 shade the 5 beneath
    EXPECT_GT(seen[9], 0);
    EXPECT_EQ(seen[254] + seen[255] + seen[3], 0);
}

// Clipped at the top, right or bottom a triangle is the crop of the whole
// one. Clipped at the left, the clipped span starts from the index entry of
// its first visible column and adds the entries from 0 on, so a texel may
// shift by one; the pixels covered are the same.
TEST_F(Triangles, ClippedTriangleIsTheCropOfTheWholeOne)
{
    testwindow(40, 30, 8);
    TESTSHAPE s = gridshape(9, 9);
    const int32_t source[6] = {1, 1, 7, 2, 3, 7};
    const int32_t triangles[][6] = {{-5, 2, 35, 11, 8, 28}, {20, -6, 44, 20, -3, 33}};
    const int clips[][4] = {
        {0, 40, 0, 30}, {0, 22, 7, 30}, {0, 13, 4, 20}, {5, 40, 0, 30}, {9, 13, 4, 20}};
    for (const int32_t *t : triangles) {
        resetclip();
        fillrect(0, 0, 40, 30, 250);
        maptriangle(s.header(), source, t);
        std::vector<uint32_t> whole = windowpicture();
        for (const int *c : clips) {
            SCOPED_TRACE(testing::Message()
                         << c[0] << ".." << c[1] << " x " << c[2] << ".." << c[3]);
            resetclip();
            fillrect(0, 0, 40, 30, 250);
            setclip(c[0], c[1], c[2], c[3]);
            maptriangle(s.header(), source, t);
            std::vector<uint32_t> p = windowpicture();
            int drawn = 0;
            for (int y = 0; y < 30; y++)
                for (int x = 0; x < 40; x++) {
                    bool in = x >= c[0] && x < c[1] && y >= c[2] && y < c[3];
                    uint32_t want = in ? whole[y * 40 + x] : 250, got = p[y * 40 + x];
                    ASSERT_EQ(got != 250, want != 250) << x << "," << y;
                    drawn += got != 250;
                    if (c[0] == 0 || got == 250) {
                        ASSERT_EQ(got, want) << x << "," << y;
                        continue;
                    }
                    ASSERT_LE(std::abs((int)(got & 15) - (int)(want & 15)), 1) << x << "," << y;
                    ASSERT_LE(std::abs((int)(got >> 4) - (int)(want >> 4)), 1) << x << "," << y;
                }
            EXPECT_GT(drawn, 10);
        }
    }
}

// Source points far outside the shape read its own pixels only.
TEST_F(Triangles, SourceOutsideTheShapeStaysInside)
{
    testwindow(40, 40, 8);
    TESTSHAPE s = makeshape(SHAPE_8, 4, 4);
    for (int i = 0; i < 16; i++)
        setshapepixel(s.header(), i % 4, i / 4, 100 + i);
    fillrect(0, 0, 40, 40, 7);
    const int32_t source[6] = {-50, -50, 500, 0, 0, 500};
    const int32_t destination[6] = {0, 0, 39, 0, 0, 39};
    maptriangle(s.header(), source, destination);
    int drawn = 0;
    for (uint32_t v : windowpicture()) {
        ASSERT_TRUE(v == 7 || (v >= 100 && v < 116)) << v;
        drawn += v != 7;
    }
    EXPECT_GT(drawn, 500);
    // Coordinates beyond 16.16 range draw nothing.
    const int32_t far[6] = {0, 0, 100000, 0, 0, 39};
    fillrect(0, 0, 40, 40, 7);
    maptriangle(s.header(), source, far);
    for (uint32_t v : windowpicture())
        ASSERT_EQ(v, 7u);
}

TEST_F(Triangles, WindowsThatAreNotServed)
{
    TESTSHAPE s = gridshape(8, 8);
    const int32_t quad[8] = {0, 0, 10, 0, 10, 10, 0, 10};
    testwindow(16, 16, 16);
    paintbackground(3);
    std::vector<uint32_t> under = windowpicture();
    mapshapetris(s.header(), quad);
    EXPECT_EQ(windowpicture(), under);
    testwindow(16, 16, 8);
    paintbackground(3);
    under = windowpicture();
    TESTSHAPE other = makeshape(SHAPE_16, 8, 8);
    const int32_t source[6] = {0, 0, 7, 0, 0, 7};
    const int32_t destination[6] = {0, 0, 10, 0, 0, 10};
    maptriangle(other.header(), source, destination); // not the window's type
    EXPECT_EQ(windowpicture(), under);
    mapshapetris(other.header(), quad); // converted first: drawn
    EXPECT_NE(windowpicture(), under);
}

// Triangles do not draw through the bank window: a banked screen is left
// alone.
TEST_F(TrianglesBanked, BankedScreenIsRefused)
{
    initgraphics(640, 480, 8);
    ASSERT_EQ(screenwindow.banked, 1);
    fillrect(0, 90, 640, 30, 4);
    TESTSHAPE s = gridshape(8, 8);
    const int32_t quad[8] = {0, 90, 600, 90, 600, 115, 0, 115};
    mapshapetris(s.header(), quad);
    for (int y = 90; y < 120; y += 3)
        for (int x = 0; x < 640; x += 7)
            ASSERT_EQ(readpixel(x, y), 4u);
}
