// Scaled blits: sampling at the centre of each destination pixel, mirrors,
// doubling, clipping that keeps the sampling, rows wider than the index
// table, the keyed, remapped and shaded pixel rules, hot spots and zooms,
// and banked screens.
#include "shapetest.h"
#include "cmn/bldtbl.h"
#include "cmn/init.h"
#include "cmn/memman.h"
#include "tga/initgrf.h"
#include "tga/maptri.h"
#include "tga/movdfl.h"
#include "tga/scale.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

struct Scale : ShapeTest {
};

struct ScaleBanked : ShapeTest {
    ScaleBanked() : ShapeTest(bankedcard()) {}
};

// The source column of destination column j for a drawn width w (negative
// mirrors) of a source width sw.
int sourcecolumn(int j, int w, int sw)
{
    int64_t du = (int64_t)sw * 65536 / w, u = du / 2;
    if (w < 0) u += (int64_t)sw * 65536;
    return (int)((u + j * du) >> 16);
}

// The picture a scaled draw of a grid shape must give.
void expectscaled(int x, int y, int w, int h, int sw, int sh, const std::vector<uint32_t> &under)
{
    std::vector<uint32_t> p = windowpicture();
    int aw = w < 0 ? -w : w, ah = h < 0 ? -h : h;
    for (int wy = 0; wy < curwindow.height; wy++)
        for (int wx = 0; wx < curwindow.width; wx++) {
            size_t i = (size_t)wy * curwindow.width + wx;
            int j = wx - x, k = wy - y;
            bool inside = j >= 0 && j < aw && k >= 0 && k < ah && wx >= curwindow.minx &&
                          wx < curwindow.maxx && wy >= curwindow.miny && wy < curwindow.maxy;
            uint32_t want = inside
                                ? (uint32_t)(sourcecolumn(k, h, sh) * 16 + sourcecolumn(j, w, sw))
                                : under[i];
            ASSERT_EQ(p[i], want) << wx << "," << wy;
        }
}

} // namespace

TEST_F(Scale, SamplesTheCentreOfEachPixel)
{
    testwindow(48, 32, 8);
    TESTSHAPE s = gridshape(5, 3);
    const int sizes[][2] = {{5, 3},   {-5, 3}, {5, -3}, {-5, -3},  {10, 6}, {13, 7},
                            {-13, 7}, {3, 2},  {1, 1},  {40, -29}, {2, 30}};
    for (const int *size : sizes) {
        SCOPED_TRACE(testing::Message() << size[0] << "x" << size[1]);
        paintbackground(1);
        std::vector<uint32_t> under = windowpicture();
        scaleshape(size[0], size[1], s.header(), 4, 1);
        expectscaled(4, 1, size[0], size[1], 5, 3, under);
    }
}

TEST_F(Scale, MirroredAndDoubled)
{
    testwindow(16, 8, 8);
    TESTSHAPE s = gridshape(4, 2);
    paintbackground(1);
    scaleshape(-4, 2, s.header(), 0, 0); // mirrored left to right at its own size
    std::vector<uint32_t> p = windowpicture();
    for (int x = 0; x < 4; x++) {
        EXPECT_EQ(p[x], (uint32_t)(3 - x));
        EXPECT_EQ(p[16 + x], (uint32_t)(16 + 3 - x));
    }
    scaleshape(4, -2, s.header(), 0, 0); // upside down
    p = windowpicture();
    EXPECT_EQ(p[0], 16u);
    EXPECT_EQ(p[16], 0u);
    scaleshape(8, 4, s.header(), 4, 2); // twice: every column and row twice
    p = windowpicture();
    for (int x = 0; x < 8; x++)
        for (int y = 0; y < 4; y++)
            EXPECT_EQ(p[(2 + y) * 16 + 4 + x], (uint32_t)(y / 2 * 16 + x / 2));
}

// A sprite clipped on any side shows the same pixels as the unclipped one
// inside the clip rectangle, mirrored or not.
TEST_F(Scale, ClippedSpriteKeepsItsSampling)
{
    testwindow(40, 30, 8);
    TESTSHAPE s = gridshape(7, 5);
    const int clips[][4] = {{0, 40, 0, 30}, {6, 40, 0, 30}, {0, 17, 4, 30}, {9, 11, 3, 27}};
    for (int w : {23, -23, 9}) {
        for (int h : {17, -17}) {
            resetclip();
            paintbackground(3);
            std::vector<uint32_t> under = windowpicture();
            scaleshape(w, h, s.header(), -4, 2);
            std::vector<uint32_t> whole = windowpicture();
            for (const int *c : clips) {
                paintbackground(3);
                setclip(c[0], c[1], c[2], c[3]);
                scaleshape(w, h, s.header(), -4, 2);
                std::vector<uint32_t> p = windowpicture();
                resetclip();
                for (int y = 0; y < 30; y++)
                    for (int x = 0; x < 40; x++) {
                        bool in = x >= c[0] && x < c[1] && y >= c[2] && y < c[3];
                        ASSERT_EQ(p[y * 40 + x], in ? whole[y * 40 + x] : under[y * 40 + x])
                            << w << "x" << h << " at " << x << "," << y;
                    }
            }
        }
    }
}

// A row of 3500 pixels is longer than the 1536-entry index table: it is
// drawn in pieces that go on with the same sampling, and nothing outside it
// is written.
TEST_F(Scale, RowsLongerThanTheIndexTable)
{
    testwindow(4000, 2, 8);
    TESTSHAPE s = gridshape(13, 1);
    for (int w : {3500, -3500}) {
        paintbackground(4);
        std::vector<uint32_t> under = windowpicture();
        scaleshape(w, 1, s.header(), 100, 1);
        expectscaled(100, 1, w, 1, 13, 1, under);
        setclip(1000, 3000, 0, 2);
        paintbackground(4);
        scaleshape(w, 1, s.header(), 100, 1);
        expectscaled(100, 1, w, 1, 13, 1, under);
        resetclip();
    }
}

// A size far beyond the shape's (a step that truncates to 0) samples its
// edge, never past it.
TEST_F(Scale, HugeMirroredWidthStaysInsideTheShape)
{
    testwindow(64, 2, 8);
    TESTSHAPE s = gridshape(1, 1);
    setshapepixel(s.header(), 0, 0, 9);
    paintbackground(5);
    scaleshape(-70000, -70000, s.header(), -60000, -60000);
    std::vector<uint32_t> p = windowpicture();
    for (uint32_t v : p)
        ASSERT_EQ(v, 9u);
}

TEST_F(Scale, KeysOfEachDepth)
{
    struct CASE {
        int bpp;
        uint8_t type;
        std::vector<uint32_t> pixels, drawn;
    } cases[] = {
        {8, SHAPE_8, {255, 0, 254}, {7, 0, 254}},
        {16, SHAPE_16, {0, 1, 0xFFFF}, {7, 1, 0xFFFF}},
        {32, SHAPE_32, {0, 0x00123456, 0xFF000000}, {7, 0x00123456, 0xFF000000}},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.bpp);
        testwindow(8, 1, c.bpp);
        fillrect(0, 0, 8, 1, 7);
        TESTSHAPE s = makeshape(c.type, 3, 1);
        for (int i = 0; i < 3; i++)
            setshapepixel(s.header(), i, 0, c.pixels[i]);
        scaleshape(3, 1, s.header(), 2, 0);
        std::vector<uint32_t> p = windowpicture();
        EXPECT_EQ(std::vector<uint32_t>(p.begin() + 2, p.begin() + 5), c.drawn);
        EXPECT_EQ(p[5], 7u);
    }
}

TEST_F(Scale, RemapAndShade)
{
    testwindow(8, 1, 8);
    for (int i = 0; i < 256; i++) {
        remaptable[i] = (uint8_t)i;
        shadetable[i] = (uint8_t)(i / 2);
    }
    remaptable[10] = 255; // made transparent
    remaptable[11] = 254; // made a shadow
    remaptable[12] = 40;
    TESTSHAPE s = makeshape(SHAPE_8, 5, 1);
    const uint32_t pixels[5] = {10, 11, 12, 254, 255};
    for (int i = 0; i < 5; i++)
        setshapepixel(s.header(), i, 0, pixels[i]);
    fillrect(0, 0, 8, 1, 100);
    scaleremap(5, 1, s.header(), 0, 0);
    std::vector<uint32_t> p = windowpicture();
    EXPECT_EQ(std::vector<uint32_t>(p.begin(), p.begin() + 6),
              (std::vector<uint32_t>{100, 254, 40, 254, 100, 100}));
    fillrect(0, 0, 8, 1, 100);
    scaleshade(5, 1, s.header(), 0, 0);
    p = windowpicture();
    EXPECT_EQ(std::vector<uint32_t>(p.begin(), p.begin() + 6),
              (std::vector<uint32_t>{100, 50, 40, 50, 100, 100}));
}

// A shade memo changes nothing drawn: a picture darkened through one, frame
// after frame over a field that stays, changes in places or is darkened
// through another table, shows what the same draw shows without it, inside
// the memo's rectangle and out; the memo then holds the field as darkened.
// Rows that do not only darken (a picture with colours of its own) go
// pixel by pixel, the memo left as it was.
TEST_F(Scale, AShadeMemoDrawsWhatTheShadeDraws)
{
    testwindow(40, 20, 8);
    for (int i = 0; i < 256; i++) {
        remaptable[i] = (uint8_t)i;
        shadetable[i] = (uint8_t)(i / 2);
    }
    TESTSHAPE plain = makeshape(SHAPE_8, 9, 5), mixed = makeshape(SHAPE_8, 9, 5);
    for (int y = 0; y < 5; y++)
        for (int x = 0; x < 9; x++) {
            setshapepixel(plain.header(), x, y, 254);
            setshapepixel(mixed.header(), x, y, x == 4 ? 77 : y == 2 ? 255 : 254);
        }
    // The memo over the middle of the window: draws reach past it on every
    // side.
    std::vector<uint8_t> remembered(2 * 30 * 10);
    SHADE_MEMO memo{};
    memo.x = 6;
    memo.y = 4;
    memo.width = 30;
    memo.height = 10;
    memo.before = remembered.data();
    memo.after = remembered.data() + 300;
    auto field = [](uint32_t seed, int poked) {
        paintbackground(seed);
        for (int k = 0; k < poked; k++)
            writepixel(7 + 3 * k, 5 + k % 9, (uint32_t)(11 * k + 3));
        return windowpicture();
    };
    const struct {
        const char *what;
        uint32_t seed;
        int poked;     // pixels of the field changed
        int halftable; // 0: i / 2, 1: i / 3
        int picture;   // 0 plain, 1 mixed
        int w, h, x, y;
    } steps[] = {
        {"a new memo", 5, 0, 0, 0, 36, 14, 2, 2},
        {"the same field again", 5, 0, 0, 0, 36, 14, 2, 2},
        {"a few pixels changed", 5, 6, 0, 0, 36, 14, 2, 2},
        {"another table", 5, 6, 1, 0, 36, 14, 2, 2},
        {"mirrored, shrunk", 5, 6, 1, 0, -20, 7, 10, 6},
        {"a new field", 9, 0, 1, 0, 36, 14, 2, 2},
        {"a picture of its own colours", 9, 0, 1, 1, 36, 14, 2, 2},
        {"the plain one after it", 9, 0, 1, 0, 36, 14, 2, 2},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        for (int i = 0; i < 256; i++)
            shadetable[i] = (uint8_t)(step.halftable ? i / 3 : i / 2);
        const SHAPE_HEADER *picture = step.picture ? mixed.header() : plain.header();
        std::vector<uint8_t> before(remembered);
        field(step.seed, step.poked);
        scaleshade(step.w, step.h, picture, step.x, step.y);
        std::vector<uint32_t> without = windowpicture();
        std::vector<uint32_t> under = field(step.seed, step.poked);
        setshadememo(&memo);
        scaleshade(step.w, step.h, picture, step.x, step.y);
        setshadememo(nullptr);
        ASSERT_EQ(windowpicture(), without);
        if (step.picture) {
            EXPECT_EQ(remembered, before);
            continue;
        }
        // The plain picture darkens every pixel it covers, and only those;
        // where it covered the memo, the memo remembers the field and its
        // shade.
        int x0 = step.x, x1 = step.x + (step.w < 0 ? -step.w : step.w);
        for (int y = 0; y < 20; y++)
            for (int x = 0; x < 40; x++) {
                size_t at = (size_t)y * 40 + x;
                int inside = x >= x0 && x < x1 && y >= step.y && y < step.y + step.h;
                ASSERT_EQ(without[at], inside ? shadetable[under[at]] : under[at]) << x << "," << y;
            }
        EXPECT_EQ(memo.made, 1);
        for (int y = std::max(step.y, memo.y); y < std::min(step.y + step.h, memo.y + 10); y++)
            for (int x = std::max(x0, memo.x); x < std::min(x1, memo.x + 30); x++) {
                size_t at = (size_t)(y - memo.y) * 30 + (x - memo.x);
                ASSERT_EQ(remembered[at], under[(size_t)y * 40 + x]) << x << "," << y;
                ASSERT_EQ(remembered[300 + at], shadetable[remembered[at]]) << x << "," << y;
            }
    }
}

// Hot spots: at scale 1.0 the zoom matches the keyed draw at the hot spot;
// mirrored, the hot spot is measured from the shape's other edge.
TEST_F(Scale, HotSpotsAndZooms)
{
    testwindow(48, 32, 8);
    TESTSHAPE s = gridshape(7, 5);
    s.header()->cx = 2;
    s.header()->cy = 3;
    setshapepixel(s.header(), 1, 1, 255);
    paintbackground(6);
    drawshapetranshot(s.header(), 20, 10);
    std::vector<uint32_t> keyed = windowpicture();
    paintbackground(6);
    zoomshapehot(0x10000, s.header(), 20, 10);
    EXPECT_EQ(windowpicture(), keyed);
    setshapepixel(s.header(), 1, 1, 17);

    paintbackground(6);
    std::vector<uint32_t> under = windowpicture();
    scaleshapehot(14, 10, s.header(), 20, 10); // twice: corner at 20 - 4, 10 - 6
    expectscaled(16, 4, 14, 10, 7, 5, under);
    paintbackground(6);
    scaleshapehot(-14, 10, s.header(), 20, 10); // mirrored: corner at 20 - (7 - 2) x 2
    expectscaled(10, 4, -14, 10, 7, 5, under);
    paintbackground(6);
    zoomshapehot(-0x20000, s.header(), 20, 10);
    expectscaled(10, 4, -14, 10, 7, 5, under);
    paintbackground(6);
    zoomshape(0x18000, s.header(), 3, 2); // 1.5: 10 x 7
    expectscaled(3, 2, 10, 7, 7, 5, under);
    paintbackground(6);
    s.header()->x = 5;
    s.header()->y = 6;
    scaleshapepos(8, 9, s.header());
    expectscaled(5, 6, 8, 9, 7, 5, under);
    paintbackground(6);
    scaleshapeb(0, 9, s.header(), 1, 1); // no width: nothing
    EXPECT_EQ(windowpicture(), under);
}

// A shape of another type is converted for the call and the copy freed.
TEST_F(Scale, OtherTypesAreConverted)
{
    testwindow(16, 4, 32);
    fillrect(0, 0, 16, 4, 5);
    TESTSHAPE s = makeshape(SHAPE_16, 2, 1);
    setshapepixel(s.header(), 0, 0, 0xF800);
    setshapepixel(s.header(), 1, 0, 0);
    scaleshape(4, 1, s.header(), 0, 0);
    std::vector<uint32_t> p = windowpicture();
    EXPECT_EQ(p[0], 0xFFF80000u);
    EXPECT_EQ(p[1], 0xFFF80000u);
    EXPECT_EQ(p[2], 5u); // the 16-bit key stays transparent
    EXPECT_EQ(p[4], 5u);
    EXPECT_EQ(findrammemblockbyname("16to32"), nullptr);
}

// Windows the scaled writers do not serve are left alone.
TEST_F(Scale, UnsupportedWindowsDrawNothing)
{
    TESTSHAPE s = gridshape(4, 4);
    testwindow(16, 8, 24);
    paintbackground(2);
    std::vector<uint32_t> under = windowpicture();
    scaleshape(8, 8, s.header(), 0, 0);
    EXPECT_EQ(windowpicture(), under);
    testwindow(16, 8, 16);
    paintbackground(2);
    under = windowpicture();
    scaleremap(8, 8, s.header(), 0, 0);
    scaleshade(8, 8, s.header(), 0, 0);
    EXPECT_EQ(windowpicture(), under);
}

// A shape the conversion to the window's type refuses meets the fatal
// stop; when the stop's hook returns (a tool's or a fuzz target's), the
// scaled, the mapped and the plain draw give up there rather than draw from
// the copy that was never made.
TEST_F(Scale, AShapeTheConversionRefusesIsNotDrawn)
{
    testwindow(16, 8, 8);
    TESTSHAPE glyph = makeshape(SHAPE_1, 8, 1);
    const int32_t quad[8] = {0, 0, 10, 0, 10, 6, 0, 6};
    sysconfig.exithook = nullhook;
    testing::internal::CaptureStdout();
    scaleshape(8, 2, glyph.header(), 0, 0);
    zoomshapehot(1 << 16, glyph.header(), 4, 4);
    mapshapetris(glyph.header(), quad);
    drawshape(glyph.header(), 2, 2);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(exitcode, 2);
    size_t refusals = 0;
    for (size_t at = 0; (at = out.find("SOURCE SHAPE TYPE UNRECOGNIZED", at)) != std::string::npos; at++)
        refusals++;
    EXPECT_EQ(refusals, 4u) << out;
}

// A mirrored sprite across the bank boundary of a banked 8-bit screen shows
// the same pixels as in linear memory.
TEST_F(ScaleBanked, MirroredSpriteAcrossABank)
{
    initgraphics(640, 480, 8);
    ASSERT_EQ(screenwindow.banked, 1);
    TESTSHAPE s = gridshape(9, 6);
    setshapepixel(s.header(), 4, 2, 255);
    auto draw = [&] {
        for (int y = 95; y < 112; y++)
            for (int x = 0; x < 640; x++)
                writepixel(x, y, (uint32_t)(x * 7 + y) & 0x7F);
        scaleshape(-300, 10, s.header(), 101, 98);
        scaleshade(310, -3, s.header(), 200, 101);
        std::vector<uint32_t> p;
        for (int y = 95; y < 112; y++)
            for (int x = 0; x < 640; x++)
                p.push_back(readpixel(x, y));
        return p;
    };
    std::vector<uint32_t> onscreen = draw();
    testwindow(640, 480, 8);
    EXPECT_EQ(draw(), onscreen);
}
