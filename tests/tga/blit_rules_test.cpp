// The blit families' pixel rules: colour keys of every depth, the keyed
// draw of 8-bit shapes in their own palette into 15/16-bit windows,
// rectangle fill and exclusive-or, and grabbing window pixels back.
#include "shapetest.h"
#include "cmn/getargb.h"
#include "cmn/memman.h"
#include "tga/movdfl.h"

#include <gtest/gtest.h>

namespace
{

struct Rules : ShapeTest {
};

// One row of pixels as a shape of the given type.
TESTSHAPE rowshape(uint8_t type, const std::vector<uint32_t> &pixels)
{
    TESTSHAPE s = makeshape(type, (int)pixels.size(), 1);
    // Values are raw pixels of the shape's depth, not colours, so a 255 in an 8-bit row or a 0 in
    // a 4-bit row is a key.
    for (size_t i = 0; i < pixels.size(); i++)
        setshapepixel(s.header(), (int)i, 0, pixels[i]);
    return s;
}

std::vector<uint32_t> windowrow(int y, int from, int count)
{
    // One snapshot of the whole window, row-major at curwindow.width pixels a row; the caller
    // keeps from + count within that width.
    std::vector<uint32_t> all = windowpicture(), out;
    for (int x = from; x < from + count; x++)
        out.push_back(all[y * curwindow.width + x]);
    return out;
}

void fillwindow(uint32_t v)
{
    // resetclip alters the current window's clip, so the header is copied first and restored at
    // the end, letting a clip set before the call survive it.
    WINDOW_HEADER saved = curwindow;
    resetclip();
    for (int y = 0; y < curwindow.height; y++)
        for (int x = 0; x < curwindow.width; x++)
            writepixel(x, y, v);
    curwindow = saved;
}

} // namespace

// Each case draws its row keyed at (1,1) over a window filled with under; drawn is what the row
// must read afterwards, with under wherever the pixel is that depth's key.
TEST_F(Rules, KeysOfEveryDepth)
{
    struct CASE {
        uint8_t type;
        int bpp;
        uint32_t under;
        std::vector<uint32_t> pixels, drawn;
    } cases[] = {
        {SHAPE_8, 8, 9, {255, 0, 254, 7}, {9, 0, 254, 7}},
        {SHAPE_4, 4, 9, {0, 1, 15, 0, 3}, {9, 1, 15, 9, 3}},
        {SHAPE_16, 16, 0x1234, {0, 1, 0xFFFF, 0}, {0x1234, 1, 0xFFFF, 0x1234}},
        {SHAPE_24, 24, 0x123456, {0, 1, 0x010000, 0x000100}, {0x123456, 1, 0x010000, 0x000100}},
        {SHAPE_32,
         32,
         0x11223344,
         {0x00FFFFFF, 0x01000000, 0, 0xFF000000},
         {0x11223344, 0x01000000, 0x11223344, 0xFF000000}},
    };
    // Keys are 255 at 8 bits, 0 at 4, 16 and 24 bits, and alpha 0 at 32 bits, so there 0x00FFFFFF
    // and 0 are skipped while 0x01000000 lands; at 24 bits only the whole zero is a key, so
    // 0x010000 and 0x000100 land.
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.bpp);
        WINDOW_HEADER *w = testwindow(8, 2, c.bpp);
        fillwindow(c.under);
        TESTSHAPE s = rowshape(c.type, c.pixels);
        drawshapetrans(s.header(), 1, 1);
        EXPECT_EQ(windowrow(1, 1, (int)c.pixels.size()), c.drawn);
        deletewindow(w);
    }
}

// The shape's own palette decides the colours; index 255 stays transparent
// and black stays opaque (it becomes 1, not the key 0).
TEST_F(Rules, KeyedEightBitIntoSixteenBitsUsesTheShapesPalette)
{
    // A 16-byte shape header and four pixel bytes, then at offset 20 a palette block whose 256
    // three-byte entries start at 36; entries left unset stay black.
    std::vector<uint8_t> bytes(16 + 4 + 16 + 768, 0);
    SHAPE_HEADER *s = (SHAPE_HEADER *)bytes.data();
    s->type = SHAPE_8;
    s->width = 4;
    s->height = 1;
    setshapenext(s, 20);
    uint8_t *pixels = shapepixels(s);
    // Index 255 stays the key although entry 255 of the shape's palette is given a full red below.
    pixels[0] = 255;
    pixels[1] = 0;
    pixels[2] = 1;
    pixels[3] = 2;
    bytes[20] = SHAPE_PAL6;
    uint8_t *entries = &bytes[36];
    entries[3] = 63; // 1: red
    entries[7] = 32; // 2: green 32 of 63
    entries[255 * 3] = 63;
    // The global palette is made all white, so a draw reading it instead of the shape's palette
    // would put white where the expected colours are.
    for (int i = 0; i < 256; i++)
        argbpalette[i] = 0xFFFFFFFFu; // the current palette is not used
    argbpalette[255] = 0x00FFFFFF;
    uint32_t before[256];
    std::memcpy(before, argbpalette, sizeof before);

    for (int bpp : {16, 15}) {
        SCOPED_TRACE(bpp);
        WINDOW_HEADER *w = testwindow(8, 1, bpp);
        fillwindow(0x5555);
        drawshapetrans(s, 0, 0);
        // The expected 8-bit green of entry 2 is 130; 16 bits keep its top six bits, 130 >> 2 =
        // 32, and 15 bits its top five, 130 >> 3 = 16, both placed at bit 5.
        uint32_t green = bpp == 16 ? (130u >> 2) << 5 : (130u >> 3) << 5;
        uint32_t red = bpp == 16 ? 0xF800u : 0x7C00u;
        // Column 0 keeps the fill for index 255; column 1 gets 1, as index 0 is black and black
        // written as 0 would be the key; columns 2 and 3 are red and green; column 4 lies past the
        // shape.
        EXPECT_EQ(windowrow(0, 0, 5), (std::vector<uint32_t>{0x5555, 1, red, green, 0x5555}));
        deletewindow(w);
    }
    EXPECT_EQ(std::memcmp(before, argbpalette, sizeof before), 0);

    // A 4-bit shape keeps nibble 0 transparent in a direct-colour window.
    WINDOW_HEADER *w = testwindow(8, 1, 32);
    fillwindow(0x01020304);
    TESTSHAPE four = rowshape(SHAPE_4, {0, 1});
    // Entry 0 is opaque black, yet nibble 0 is still skipped: the 4-bit key goes by the nibble,
    // not by its colour.
    argbpalette[0] = 0xFF000000u;
    argbpalette[1] = 0xFF102030u;
    drawshapetrans(four.header(), 0, 0);
    EXPECT_EQ(windowrow(0, 0, 3), (std::vector<uint32_t>{0x01020304, 0xFF102030, 0x01020304}));
    EXPECT_EQ(argbpalette[0], 0xFF000000u);
    deletewindow(w);
}

// The value is cut to the window's depth: 0x1235 leaves 5 at 4 bits, 0x123456 leaves 0x3456 at 16,
// and only 32 bits keep the top byte of 0xAB123456.
TEST_F(Rules, FillValuesByDepth)
{
    struct CASE {
        int bpp;
        uint32_t value, pixel;
    } cases[] = {
        {4, 0x1235, 5},       {8, 0x1234, 0x34},          {16, 0x123456, 0x3456},
        {15, 0x7FFF, 0x7FFF}, {24, 0xAB123456, 0x123456}, {32, 0xAB123456, 0xAB123456},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.bpp);
        WINDOW_HEADER *w = testwindow(13, 5, c.bpp);
        fillwindow(0);
        setclip(2, 12, 1, 4);
        fillrect(-5, 2, 10, 100, c.value); // covers x 2..4, y 2..3 of the clip
        std::vector<uint32_t> p = windowpicture();
        for (int y = 0; y < 5; y++)
            for (int x = 0; x < 13; x++) {
                bool in = x >= 2 && x < 5 && y >= 2 && y < 4;
                ASSERT_EQ(p[y * 13 + x], in ? c.pixel : 0u) << x << "," << y;
            }
        // Zero width draws nothing, and x 12 is the clip's exclusive right edge, so neither call
        // may change a pixel.
        fillrect(5, 1, 0, 3, c.value);  // no width
        fillrect(12, 0, 5, 5, c.value); // right of the clip
        // A width beyond a 16-bit field still fills what it covers.
        fillrect(-40000, 1, 80000, 1, c.value);
        p = windowpicture();
        for (int x = 0; x < 13; x++) {
            // Row 0 lies above the clip and row 4 below it; in row 1 the very wide rectangle fills
            // exactly the clip's columns 2..11.
            EXPECT_EQ(p[x], 0u);
            EXPECT_EQ(p[13 + x], x >= 2 && x < 12 ? c.pixel : 0u);
            EXPECT_EQ(p[4 * 13 + x], 0u);
        }
        EXPECT_EQ(p[2 * 13 + 3], c.pixel);
        deletewindow(w);
    }
}

// The 5 by 2 rectangle at (3,1) covers columns 3..7, rows 1..2; xor with all ones flips only the
// depth's bits, depthmask(bpp), and doing it a second time restores the picture.
TEST_F(Rules, ExclusiveOrTwiceRestores)
{
    for (int bpp : {4, 8, 16, 24, 32}) {
        SCOPED_TRACE(bpp);
        WINDOW_HEADER *w = testwindow(11, 4, bpp);
        paintbackground(5);
        std::vector<uint32_t> before = windowpicture();
        xorfillrect(3, 1, 5, 2, 0xFFFFFFFF);
        std::vector<uint32_t> once = windowpicture();
        for (int y = 0; y < 4; y++)
            for (int x = 0; x < 11; x++) {
                bool in = x >= 3 && x < 8 && y >= 1 && y < 3;
                uint32_t want = in ? before[y * 11 + x] ^ depthmask(bpp) : before[y * 11 + x];
                ASSERT_EQ(once[y * 11 + x], want);
            }
        xorfillrect(3, 1, 5, 2, 0xFFFFFFFF);
        EXPECT_EQ(windowpicture(), before);
        deletewindow(w);
    }
}

// moveshape then drawshape at the same corner restores the window; the
// part outside the clip is neither grabbed nor restored.
TEST_F(Rules, GrabAndRestore)
{
    for (int bpp : {4, 8, 16, 24, 32}) {
        SCOPED_TRACE(bpp);
        WINDOW_HEADER *w = testwindow(16, 8, bpp);
        paintbackground(11);
        std::vector<uint32_t> before = windowpicture();
        TESTSHAPE box = makeshape(curwindow.type, 5, 4);
        for (int y = 0; y < 4; y++)
            for (int x = 0; x < 5; x++)
                setshapepixel(box.header(), x, y, 1);
        setclip(0, 16, 2, 8);
        moveshape(box.header(), 3, 1);
        EXPECT_EQ(box.header()->x, 3);
        EXPECT_EQ(box.header()->y, 1);
        for (int y = 0; y < 4; y++)
            for (int x = 0; x < 5; x++) {
                // Shape row y holds window row y + 1; row 0 maps to window row 1, above the clip's
                // first row 2, so moveshape leaves its 1 there.
                uint32_t want = y + 1 < 2 ? 1 : before[(y + 1) * 16 + x + 3];
                ASSERT_EQ(getshapepixel(box.header(), x, y), want) << x << "," << y;
            }
        fillrect(0, 0, 16, 8, 3);
        drawshapepos(box.header());
        std::vector<uint32_t> after = windowpicture();
        for (int y = 2; y < 5; y++)
            for (int x = 3; x < 8; x++)
                ASSERT_EQ(after[y * 16 + x], before[y * 16 + x]);
        EXPECT_EQ(after[1 * 16 + 3], before[1 * 16 + 3]); // outside the clip: untouched

        // With the hot spot at (1,-1), moveshapehot to (6,2) puts the corner at 6 - 1 = 5 and 2 -
        // (-1) = 3.
        box.header()->cx = 1;
        box.header()->cy = -1;
        moveshapehot(box.header(), 6, 2);
        EXPECT_EQ(box.header()->x, 5);
        EXPECT_EQ(box.header()->y, 3);
        deletewindow(w);
    }
}

TEST_F(Rules, GrabIntoAnotherTypeIsRefused)
{
    testwindow(16, 8, 8);
    TESTSHAPE box = makeshape(SHAPE_16, 4, 4);
    // EXPECT_EXIT runs the block in a child process and matches the pattern against that child's
    // stderr, so tostderr is called inside the block, before the failing call.
    EXPECT_EXIT(
        {
            tostderr();
            moveshape(box.header(), 0, 0);
        },
        testing::ExitedWithCode(2), "moveshape - SHAPE TYPE \\$78 IS NOT THE WINDOW TYPE \\$7b");
}

TEST_F(Rules, WindowWithoutTypeIsFatal)
{
    testwindow(16, 8, 8);
    // Only the type is cleared, after testwindow has set the window up, so the draw fails on the
    // target type alone.
    curwindow.type = 0;
    TESTSHAPE s = makeshape(SHAPE_8, 2, 2);
    EXPECT_EXIT(
        {
            tostderr();
            drawshape(s.header(), 0, 0);
        },
        testing::ExitedWithCode(2),
        "movdfl - INVALID TARGET \\(WINDOW\\) TYPE 0\n.*tga.movdfl.*44");
}

// Nothing drawn leaves nothing behind: the whole-shape conversion a draw
// needed is freed even when the shape lies outside the clip rectangle.
TEST_F(Rules, TemporaryConversionIsFreedWhenNothingIsDrawn)
{
    testwindow(16, 8, 8);
    paintbackground(2);
    std::vector<uint32_t> before = windowpicture();
    // A 24-bit shape into an 8-bit window needs a whole-shape conversion; at x 40 it lies wholly
    // right of the 16-pixel window and nothing is drawn, then at (2,2) it lands.
    TESTSHAPE s = makeshape(SHAPE_24, 3, 3);
    drawshape(s.header(), 40, 0);
    drawshape(s.header(), 2, 2);
    EXPECT_NE(windowpicture(), before);
    EXPECT_EQ(findrammemblockbyname("16to8"), nullptr);
    EXPECT_EQ(findrammemblockbyname("24to32"), nullptr);
}
