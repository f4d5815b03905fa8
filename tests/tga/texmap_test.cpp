// Texture mapping: linmappoly's fill rule and span modes, clipping, the
// limits it checks, the filter and mixargb; linearmapf and the mapshape
// family; the shape row table.
#include "polycanvas.h"
#include "cmn/bldtbl.h"
#include "cmn/getargb.h"
#include "cmn/linpoly.h"
#include "cmn/shape.h"
#include "tga/mapshape.h"
#include "tga/mapspan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{

// An 8-bit shape in host memory, exactly as long as its pixels.
struct Texture {
    std::vector<uint8_t> bytes;
    Texture(int width, int height, const std::vector<uint8_t> &texels)
        : bytes(sizeof(SHAPE_HEADER) + texels.size())
    {
        SHAPE_HEADER h = {};
        h.type = SHAPE_8;
        h.width = (int16_t)width;
        h.height = (int16_t)height;
        std::memcpy(bytes.data(), &h, sizeof h);
        std::memcpy(bytes.data() + sizeof h, texels.data(), texels.size());
    }
    const SHAPE_HEADER *shape() const { return (const SHAPE_HEADER *)bytes.data(); }
};

// A texture whose texel (x, y) is x + width * y + base.
Texture ramp(int width, int height, int base = 0)
{
    std::vector<uint8_t> t;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            t.push_back((uint8_t)(base + x + width * y));
    return Texture(width, height, t);
}

// The 16.16 texture points of a whole w x h texture and a window rectangle.
struct QUAD {
    int32_t texture[8];
    int32_t window[8];
};
QUAD rectangle(int x0, int y0, int x1, int y1, int w, int h)
{
    int32_t u = w * 65536, v = h * 65536;
    return {{0, 0, u, 0, u, v, 0, v}, {x0, y0, x1, y0, x1, y1, x0, y1}};
}

struct Mapper : Canvas {
    Mapper(int width, int height, int bpp = 8) : Canvas(width, height, bpp) { initdivtable(); }
};

TEST(DivTable, EntriesAreReciprocalsOfFourTimesTheIndex)
{
    initdivtable();
    EXPECT_EQ(divtable[0], 0u);
    for (uint32_t i = 1; i < DIVTABLESIZE; i++)
        ASSERT_EQ(divtable[i], (uint32_t)(4294967296ull / (4 * i)) + 1) << i;
    EXPECT_EQ(divtablequotient(10 * 65536, 10), 65536);
    EXPECT_EQ(divtablequotient(1000, 7), 142);
    EXPECT_EQ(divtablequotient(5, 0), 0);
    divtable[5] = 1; // a second call leaves the built table alone
    initdivtable();
    EXPECT_EQ(divtable[5], 1u);
}

TEST(LinMapPoly, SquareFillsColumnsAndRowsUpToItsFarEdges)
{
    Mapper m(32, 24);
    Texture t = ramp(10, 10, 1);
    QUAD q = rectangle(0, 0, 10, 10, 10, 10);
    EXPECT_EQ(linmappoly(t.shape(), 4, q.texture, q.window, 0, 0), 1);
    for (int y = 0; y < 24; y++)
        for (int x = 0; x < 32; x++)
            ASSERT_EQ(m.at(x, y), x < 10 && y < 10 ? 1 + x + 10 * y : 0) << x << "," << y;
    std::vector<uint8_t> forward = m.pixels();
    // The opposite vertex order, area 0 again: the same pixels.
    m.clear(0);
    const int32_t texture[8] = {0, 0, 0, 10 * 65536, 10 * 65536, 10 * 65536, 10 * 65536, 0};
    const int32_t window[8] = {0, 0, 0, 10, 10, 10, 10, 0};
    EXPECT_EQ(linmappoly(t.shape(), 4, texture, window, 0, 0), 1);
    EXPECT_EQ(m.pixels(), forward);
    // A given area of the other sign swaps the sides: nothing is drawn.
    m.clear(0);
    linmappoly(t.shape(), 4, texture, window, -5, 0);
    EXPECT_EQ(m.count(0), 32 * 24);
}

TEST(LinMapPoly, EachSpanMode)
{
    Mapper m(8, 2);
    Texture t(6, 1, {10, 20, 254, 255, 30, 40});
    uint8_t remap[256], shade[256];
    for (int i = 0; i < 256; i++) {
        remap[i] = (uint8_t)(i < 250 ? i + 1 : i);
        shade[i] = (uint8_t)(i / 2);
    }
    remap[30] = 255;
    remap[40] = 254;
    setremaptable(remap);
    setshadetable(shade);
    struct {
        int mode;
        uint8_t row[6];
    } cases[] = {
        {0, {10, 20, 254, 255, 30, 40}},   {1, {10, 20, 254, 100, 30, 40}},
        {2, {10, 20, 50, 100, 30, 40}},    {4, {11, 21, 254, 255, 255, 254}},
        {5, {11, 21, 254, 100, 100, 254}}, {6, {11, 21, 50, 100, 100, 50}},
    };
    QUAD q = rectangle(1, 0, 7, 1, 6, 1);
    for (auto c : cases) {
        m.clear(100);
        EXPECT_EQ(linmappoly(t.shape(), 4, q.texture, q.window, 0, c.mode), 1);
        EXPECT_EQ(m.at(0, 0), 100);
        for (int x = 0; x < 6; x++)
            EXPECT_EQ(m.at(1 + x, 0), c.row[x]) << "mode " << c.mode << " x " << x;
        EXPECT_EQ(m.at(7, 0), 100);
        EXPECT_EQ(m.at(3, 1), 100);
    }
}

TEST(LinMapPoly, FilterWritesAndBlendsThroughThePalette)
{
    Mapper m(8, 4, 16);
    argbpalette[1] = 0xFFF80400; // red 0xF8, green 0x04
    argbpalette[2] = 0xFF0000F8;
    Texture solid(2, 2, {1, 1, 1, 1});
    QUAD q = rectangle(0, 0, 4, 2, 2, 2);
    for (int mode : {3, 7}) {
        m.clear(0);
        EXPECT_EQ(linmappoly(solid.shape(), 4, q.texture, q.window, 0, mode), 1);
        for (int y = 0; y < 2; y++)
            for (int x = 0; x < 4; x++)
                EXPECT_EQ(m.at16(x, y), 0xF800 | 0x0020) << x << "," << y;
        EXPECT_EQ(m.at16(4, 0), 0);
    }
    // Transparent texels (255, alpha 0) leave the window; half of one
    // blends over it.
    Texture keyed(2, 1, {255, 255});
    QUAD k = rectangle(0, 2, 4, 3, 2, 1);
    m.clear(0x1F); // 0x1F1F in every pixel
    linmappoly(keyed.shape(), 4, k.texture, k.window, 0, 3);
    EXPECT_EQ(m.at16(0, 2), 0x1F1F);
    EXPECT_EQ(m.at16(3, 2), 0x1F1F);
}

TEST(LinMapPoly, ClippingToNothingReturnsZero)
{
    Mapper m(32, 24);
    Texture t = ramp(4, 4);
    const int32_t texture[6] = {0, 0, 3 << 16, 0, 0, 3 << 16};
    // The bounds cross the clip rectangle but the triangle lies outside it.
    const int32_t corner[6] = {-10, 5, 5, -10, -10, -10};
    EXPECT_EQ(linmappoly(t.shape(), 3, texture, corner, 0, 0), 0);
    const int32_t away[6] = {40, 0, 50, 0, 45, 10};
    EXPECT_EQ(linmappoly(t.shape(), 3, texture, away, 0, 0), 0);
    EXPECT_EQ(m.count(0), 32 * 24);
}

TEST(LinMapPoly, ClippedSquareKeepsItsTexturePlaces)
{
    Mapper m(32, 24);
    Texture t = ramp(10, 10, 1);
    // Texture points half a texel in, so that the rounding of the clipped
    // corners stays within each texel.
    QUAD q = rectangle(-3, -2, 7, 8, 10, 10);
    for (int32_t &c : q.texture)
        c += 0x8000;
    EXPECT_EQ(linmappoly(t.shape(), 4, q.texture, q.window, 0, 0), 1);
    // The part of the texture that lies in the window stays in its place.
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 7; x++)
            ASSERT_EQ(m.at(x, y), 1 + (x + 3) + 10 * (y + 2)) << x << "," << y;
    EXPECT_EQ(m.at(7, 0), 0);
    EXPECT_EQ(m.at(0, 8), 0);
}

TEST(LinMapPoly, TexturePointsOutsideTheTextureAreClamped)
{
    Mapper m(16, 4);
    Texture t(4, 1, {1, 2, 3, 4});
    // u from -2 to 6 texels across 8 pixels of a 4-texel texture.
    const int32_t texture[8] = {-2 * 65536, -3 * 65536, 6 * 65536,  -3 * 65536,
                                6 * 65536,  9 * 65536,  -2 * 65536, 9 * 65536};
    const int32_t window[8] = {0, 0, 8, 0, 8, 1, 0, 1};
    EXPECT_EQ(linmappoly(t.shape(), 4, texture, window, 0, 0), 1);
    const uint8_t want[8] = {1, 1, 1, 2, 3, 4, 4, 4};
    for (int x = 0; x < 8; x++)
        EXPECT_EQ(m.at(x, 0), want[x]) << x;
}

// Spans whose last position falls on the texture's last texel, or one step
// past it, in either direction and down the rows: the ones past it take the
// edge, the others read straight. Texel (x, y) of the 4 x 2 texture is
// 10 + x + 4y; the solid rule drops a fraction of v's step below 64.
TEST(MapSpan, SolidSpansEndingAtTheTextureEdgeOrOnePast)
{
    const uint8_t texels[8] = {10, 11, 12, 13, 14, 15, 16, 17};
    const int32_t rows[2] = {0, 4};
    constexpr int32_t ONE = 65536;
    struct CASE {
        int32_t u, du, v, dv, count;
        std::vector<uint8_t> want;
    } cases[] = {
        {0, ONE, 0, 0, 4, {10, 11, 12, 13}},
        {ONE, ONE, 0, 0, 4, {11, 12, 13, 13}},
        {4 * ONE - 1, -ONE, ONE, 0, 4, {17, 16, 15, 14}},
        {4 * ONE - 1, -ONE, ONE, 0, 5, {17, 16, 15, 14, 14}},
        {0, ONE, 0, ONE, 2, {10, 15}},
        {0, ONE, 0, ONE, 3, {10, 15, 16}},
        {ONE, 0, 2 * ONE - 1, -ONE, 2, {15, 11}},
        {0, ONE, ONE - 0x10, 0x20, 4, {10, 11, 12, 13}},
    };
    for (const CASE &c : cases) {
        std::vector<uint8_t> out(c.want.size() + 1, 0);
        MAP_SPAN span{nullptr, texels, rows, 4, 2, out.data(), 0, 0, c.u, c.du, c.v, c.dv, c.count};
        mapspansolid(&span);
        EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.end() - 1), c.want)
            << "u " << c.u << " du " << c.du << " v " << c.v << " dv " << c.dv;
        EXPECT_EQ(out.back(), 0) << "the span wrote past its count";
    }
}

// Long spans inside a 40 x 6 texture, four pixels a turn and the rest one
// by one, along a row and across rows, either way: pixel i shows the texel
// at the whole parts of (u + i du, v + i dv), read through the row table
// (here the rows stored bottom up), and nothing past the span is written.
TEST(MapSpan, LongSolidSpansReadEveryTexelThroughTheRowTable)
{
    constexpr int32_t W = 40, H = 6;
    Texture t = ramp(W, H);
    const uint8_t *texels = shapepixels(t.shape());
    const int32_t rows[H] = {200, 160, 120, 80, 40, 0};
    struct CASE {
        int32_t u, du, v, dv, count;
    } cases[] = {
        {0x8000, 0x5555, 0x20000, 0, 7}, // along a row, 3 pixels a texel
        {0x8000, 0x5555, 0x20000, 0, 8},
        {0x8000, 0x5555, 0x20000, 0, 9},
        {0x27FFFF, -0x13A00, 0x50000, 0, 31},       // leftward, more than a texel a step
        {0x1234, 0x9876, 0x8000, 0x2222, 33},       // down across rows
        {0x26F000, -0x12345, 0x5F000, -0x2C00, 34}, // up and leftward
        {0, 0x10000, 0x10000, 0x1000F, 4},          // a row a step (the fraction below 64)
        {0x4000, 0x3000, 0x3FFF, 0x8100, 9},
    };
    for (const CASE &c : cases) {
        // The solid rule drops v's fraction when its step has almost none.
        int64_t v = c.v, dv = c.dv;
        if ((dv & 0xFFFF) < 64) v &= ~0xFFFF, dv &= ~0xFFFF;
        std::vector<uint8_t> want;
        for (int64_t i = 0; i < c.count; i++) {
            int64_t x = (c.u + i * c.du) >> 16, y = (v + i * dv) >> 16;
            ASSERT_TRUE(x >= 0 && x < W && y >= 0 && y < H) << "case leaves the texture";
            want.push_back(texels[rows[y] + x]);
        }
        std::vector<uint8_t> out(c.count + 1, 0xEE);
        MAP_SPAN span{t.shape(), texels, rows, W,   H,    out.data(), 0,
                      0,         c.u,    c.du, c.v, c.dv, c.count};
        mapspansolid(&span);
        EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.end() - 1), want)
            << "u " << c.u << " du " << c.du << " v " << c.v << " dv " << c.dv;
        EXPECT_EQ(out.back(), 0xEE) << "the span wrote past its count";
    }
}

TEST(LinMapPoly, FilterNeighboursPastTheLastTexelAreTheLastTexel)
{
    Mapper f(8, 2, 16);
    argbpalette[9] = 0xFF00FC00;
    Texture one(1, 1, {9});
    QUAD q = rectangle(0, 0, 6, 2, 1, 1);
    EXPECT_EQ(linmappoly(one.shape(), 4, q.texture, q.window, 0, 3), 1);
    EXPECT_EQ(f.at16(5, 1), 0x07E0);
}

TEST(LinMapPoly, LimitsAreRefused)
{
    Mapper m(1100, 1100);
    Texture t = ramp(4, 4);
    // A span of 1024 pixels or more.
    QUAD wide = rectangle(0, 0, 1050, 4, 4, 4);
    EXPECT_EQ(linmappoly(t.shape(), 4, wide.texture, wide.window, 0, 0), 0);
    // An edge of 1024 rows or more.
    QUAD tall = rectangle(0, 0, 4, 1050, 4, 4);
    EXPECT_EQ(linmappoly(t.shape(), 4, tall.texture, tall.window, 0, 0), 0);
    // Just inside both limits.
    QUAD fits = rectangle(0, 0, 1023, 1023, 4, 4);
    EXPECT_EQ(linmappoly(t.shape(), 4, fits.texture, fits.window, 0, 0), 1);
    EXPECT_EQ(m.at(1022, 1022), 15);
    m.clear(0);
    // Seventeen vertices (within the clip rectangle, so none are added).
    std::vector<int32_t> ring, tex;
    for (int i = 0; i < 17; i++) {
        double a = i * 6.2831853 / 17;
        ring.push_back(50 + (int32_t)(40 * std::cos(a)));
        ring.push_back(50 + (int32_t)(40 * std::sin(a)));
        tex.push_back(0);
        tex.push_back(0);
    }
    EXPECT_EQ(linmappoly(t.shape(), 17, tex.data(), ring.data(), 0, 0), 0);
    EXPECT_EQ(linmappoly(t.shape(), 16, tex.data(), ring.data(), 0, 0), 1);
    m.clear(0);
    // Banked windows, other depths and other textures.
    QUAD q = rectangle(0, 0, 4, 4, 4, 4);
    curwindow.banked = 1;
    EXPECT_EQ(linmappoly(t.shape(), 4, q.texture, q.window, 0, 0), 0);
    curwindow.banked = 0;
    Texture other = ramp(4, 4);
    other.bytes[0] = SHAPE_16;
    EXPECT_EQ(linmappoly(other.shape(), 4, q.texture, q.window, 0, 0), 0);
    EXPECT_EQ(linmappoly(t.shape(), 4, q.texture, q.window, 0, 8), 0);
    EXPECT_EQ(m.count(0), 1100 * 1100);
}

TEST(LinMapPoly, FatalWithoutDivTable)
{
    auto map = [] {
        tostderr();
        Canvas c(8, 8);
        Texture t = ramp(2, 2);
        QUAD q = rectangle(0, 0, 4, 4, 2, 2);
        linmappoly(t.shape(), 4, q.texture, q.window, 0, 0);
    };
    EXPECT_EXIT(map(), testing::ExitedWithCode(2), "linmappoly - INITDIVTABLE REQUIRED");
}

TEST(ShapeRowTable, KeptWhileTheRowLengthStays)
{
    Texture a = ramp(10, 5), b = ramp(10, 8), c = ramp(12, 3);
    initshaperowtbl(a.shape());
    EXPECT_EQ(shaperowcount, 5);
    EXPECT_EQ(shaperowtbl[4], 40);
    shaperowtbl[2] = -1; // marks a row that a rebuild would overwrite
    initshaperowtbl(a.shape());
    EXPECT_EQ(shaperowtbl[2], -1);
    initshaperowtbl(b.shape()); // more rows: only the missing ones are added
    EXPECT_EQ(shaperowcount, 8);
    EXPECT_EQ(shaperowtbl[2], -1);
    EXPECT_EQ(shaperowtbl[7], 70);
    initshaperowtbl(c.shape()); // another row length: built anew
    EXPECT_EQ(shaperowlength, 12);
    EXPECT_EQ(shaperowtbl[2], 24);
    EXPECT_EQ(shaperowcount, 3);
}

TEST(ShapeRowTable, TallerThan480RowsIsFatal)
{
    EXPECT_EXIT(
        {
            tostderr();
            TestPC pc;
            Texture t = ramp(1, 481);
            initshaperowtbl(t.shape());
        },
        testing::ExitedWithCode(2), "initshaperowtbl - SHAPE TOO TALL 481");
}

TEST(MixArgb, EighthsOfTheWayChannelByChannel)
{
    const uint32_t a = 0x80FF4010, b = 0x00004080;
    EXPECT_EQ(mixargb(a, b, 0x8000), 0x407F4048u); // each channel halved before adding
    struct {
        int32_t fraction;
        uint32_t result;
    } cases[] = {
        {0, a},
        {0x1FFF, a},
        {0x2000, 0x70E0401Eu}, // a - a/8 + b/8
        {0x4000, 0x60C0402Cu}, // a - a/4 + b/4
        {0x6000, 0x509B403Au}, // 5 (a/8) + 3 (b/8)
        {0xA000, 0x305D4056u}, // 3 (a/8) + 5 (b/8)
        {0xC000, 0x203F4064u}, // a/4 + 3 (b/4)
        {0xE000, 0x101F4072u}, // a/8 + b - b/8
        {0x10000, a},          // beyond 7 eighths
    };
    for (auto c : cases)
        EXPECT_EQ(mixargb(a, b, c.fraction), c.result) << std::hex << c.fraction;
}

TEST(LinearMapF, EitherTurningDirectionDrawsTheSamePixels)
{
    Mapper m(40, 30);
    Texture t = ramp(8, 8, 1);
    const int32_t window[8] = {2, 1, 30, 4, 26, 22, 5, 18};
    const int32_t texture[8] = {0, 0, 8 << 16, 0, 8 << 16, 8 << 16, 0, 8 << 16};
    linearmapfsolid(t.shape(), texture, window);
    std::vector<uint8_t> one = m.pixels();
    int filled = 40 * 30 - m.count(0);
    EXPECT_GT(filled, 300);
    m.clear(0);
    const int32_t windowback[8] = {2, 1, 5, 18, 26, 22, 30, 4};
    const int32_t textureback[8] = {0, 0, 0, 8 << 16, 8 << 16, 8 << 16, 8 << 16, 0};
    linearmapfsolid(t.shape(), textureback, windowback);
    EXPECT_EQ(m.pixels(), one);
}

TEST(LinearMapF, BothEndsOfEveryRowAndTheLastRow)
{
    Mapper m(16, 16);
    Texture t = ramp(4, 4, 1);
    const int32_t window[8] = {2, 3, 9, 3, 9, 10, 2, 10};
    mapshapesolid(t.shape(), window);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            ASSERT_EQ(m.at(x, y) != 0, x >= 2 && x <= 9 && y >= 3 && y <= 10) << x << "," << y;
    EXPECT_EQ(m.at(2, 3), 1);   // texel (0, 0)
    EXPECT_EQ(m.at(9, 10), 16); // texel (3, 3)
    // Clipped: the same pixels inside the clip rectangle.
    std::vector<uint8_t> whole = m.cropped(4, 5, 8, 9, 0);
    m.clear(0);
    setclip(4, 8, 5, 9);
    mapshapesolid(t.shape(), window);
    EXPECT_EQ(m.pixels(), whole);
}

TEST(LinearMapF, KeyedAndRemappedForms)
{
    Mapper m(8, 4);
    Texture t(4, 1, {5, 255, 254, 7});
    uint8_t remap[256], shade[256];
    for (int i = 0; i < 256; i++)
        remap[i] = (uint8_t)i, shade[i] = (uint8_t)(i / 2);
    remap[7] = 255;
    remap[5] = 254;
    setremaptable(remap);
    setshadetable(shade);
    // Eight pixels over the four texels: u = x (4 x 65536 - 1) / 8 gives
    // texels 0, 0, 0, 1, 1, 2, 2, 3.
    const int32_t window[8] = {0, 0, 7, 0, 7, 1, 0, 1};
    struct {
        void (*map)(const SHAPE_HEADER *, const int32_t *);
        uint8_t row[8];
    } cases[] = {
        {mapshape, {5, 5, 5, 100, 100, 254, 254, 7}},
        {mapshapesolid, {5, 5, 5, 255, 255, 254, 254, 7}},
        {mapshaperemap, {50, 50, 50, 100, 100, 50, 50, 100}},
    };
    for (auto c : cases) {
        m.clear(100);
        c.map(t.shape(), window);
        for (int y = 0; y < 2; y++)
            for (int x = 0; x < 8; x++)
                EXPECT_EQ(m.at(x, y), c.row[x]) << x << "," << y;
        EXPECT_EQ(m.at(0, 2), 100);
    }
    // All four corners on one row: the row from the least to the greatest x.
    m.clear(100);
    const int32_t flat[8] = {0, 3, 3, 3, 3, 3, 0, 3};
    const int32_t texels[8] = {0, 0, 4 << 16, 0, 4 << 16, 0, 0, 0};
    linearmapfsolid(t.shape(), texels, flat);
    EXPECT_EQ(m.at(0, 3), 5);
    EXPECT_EQ(m.at(1, 3), 255);
    EXPECT_EQ(m.at(3, 3), 7);
    EXPECT_EQ(m.count(100), 8 * 4 - 4);
    // Nothing goes into a banked window.
    m.clear(100);
    curwindow.banked = 1;
    mapshapesolid(t.shape(), window);
    EXPECT_EQ(m.count(100), 32);
}

void mapbelowrow768()
{
    tostderr();
    Canvas c(8, 800);
    Texture t = ramp(2, 2);
    const int32_t window[8] = {0, 700, 7, 700, 7, 790, 0, 790};
    mapshapesolid(t.shape(), window);
}

TEST(LinearMapF, RowsBeyondTheTablesAreFatal)
{
    EXPECT_EXIT(mapbelowrow768(), testing::ExitedWithCode(2),
                "buildtablemin \\(linearmapf\\) - exceeded 768 max height \\(791\\)");
}

} // namespace
