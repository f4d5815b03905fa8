// The glyph renderers in 8-, 16- and 32-bit windows: 1-bit glyphs in the
// foreground colour, 4-bit glyphs through the ramp or blended (through the
// blend table in 8-bit windows, pixel by pixel elsewhere), and glyphs whose
// rectangles run past their own pixels or past the glyph image.
#include "fonttest.h"

#include <array>

namespace
{

// One 1-bit character 'M' of 5 x 3 and one 4-bit character 'G' of 4 x 2.
BYTES monofont()
{
    FONTDESC f;
    f.lineparts[0] = 3;
    f.glyphs.push_back(glyph('M', 5, 3, 6,
                             "#...#"
                             "##.##"
                             "#.#.#"));
    return makefont(f);
}

const char *const levelpicture = "159#"
                                 ".8c3";

BYTES rampfont()
{
    FONTDESC f;
    f.bpp = 4;
    f.lineparts[0] = 2;
    f.glyphs.push_back(glyph('G', 4, 2, 5, levelpicture));
    return makefont(f);
}

// A background whose pixels differ from each other.
uint32_t backpixel(int depth, int x, int y)
{
    switch (depth) {
    case 8: return (uint32_t)((20 + 11 * x + 37 * y) % 230);
    case 16: return (uint32_t)(0x1234 + 0x0841 * x + 0x2000 * y) & 0xFFFF;
    default: return 0xFF000000u | (uint32_t)(0x102030 + 0x0B0705 * x + 0x200000 * y);
    }
}

void paint(int depth)
{
    for (int y = 0; y < curwindow.height; y++)
        for (int x = 0; x < curwindow.width; x++)
            writepixel(x, y, backpixel(depth, x, y));
}

std::vector<uint32_t> background(int depth)
{
    std::vector<uint32_t> p;
    for (int y = 0; y < curwindow.height; y++)
        for (int x = 0; x < curwindow.width; x++)
            p.push_back(backpixel(depth, x, y));
    return p;
}

// The pixel each level of the glyph 'G' gets, in the order of its picture
// (levels 1 5 9 15 / 0 8 12 3); level 0 leaves the pixel beneath.
using GLYPHPIXELS = std::array<uint32_t, 8>;

std::vector<uint32_t> withglyph(std::vector<uint32_t> picture, int x, int y,
                                const GLYPHPIXELS &pixels)
{
    for (int i = 0; i < 8; i++)
        if (levelpicture[i] != '.')
            picture[(size_t)(y + i / 4) * 10 + x + i % 4] = pixels[(size_t)i];
    return picture;
}

struct DEPTHCOLOURS {
    int depth;
    uint32_t fore, back;
    // Ramp entry k: each component (back x (15 - k) + fore x k) / 16, so
    // that 15 stops short of the foreground; at 16 bits 0x0841 is 8, 8, 8
    // and 0xFFFF 248, 252, 248; at 32 bits the alpha is 16 x k.
    GLYPHPIXELS ramp;
};
const DEPTHCOLOURS depths[] = {
    {8, 200, 40, {47, 87, 127, 187, 0, 117, 157, 67}},
    {16, 0xFFFF, 0x0841, {0x10A2, 0x528A, 0x8C91, 0xEF7D, 0, 0x7C0F, 0xBDF7, 0x31A6}},
    {32,
     0xFFF0A010,
     0xFF102030,
     {0x101D262B, 0x50554623, 0x908D661B, 0xF0E1960F, 0, 0x807F5E1D, 0xC0B77E15, 0x30393627}},
};

} // namespace

TEST(GlyphDepths, MonoGlyphsInEveryDepth)
{
    TextPC t;
    BYTES font = monofont();
    const char *ink = "#...###.###.#.#";
    for (const DEPTHCOLOURS &d : depths) {
        t.use(10, 6, d.depth);
        paint(d.depth);
        inittextman();
        setfont(font.data());
        settextblend(1); // blending is for 4-bit glyphs only
        EXPECT_EQ(textstate.renderer, drawglyphmono);
        textcolour(d.fore, d.back);
        drawtextat("M", 2, 1);
        std::vector<uint32_t> expected = background(d.depth);
        for (int i = 0; i < 15; i++)
            if (ink[i] == '#') expected[(size_t)(1 + i / 5) * 10 + 2 + i % 5] = d.fore;
        EXPECT_EQ(windowpicture(), expected) << d.depth;
        EXPECT_EQ(textstate.cursorx, 8);
    }
}

TEST(GlyphDepths, RampedGlyphsInEveryDepth)
{
    TextPC t;
    BYTES font = rampfont();
    for (const DEPTHCOLOURS &d : depths) {
        t.use(10, 6, d.depth);
        paint(d.depth);
        inittextman();
        setfont(font.data());
        EXPECT_EQ(textstate.glyphbpp, 4);
        EXPECT_EQ(textstate.renderer, drawglyphramp);
        textcolour(d.fore, d.back);
        drawtextat("G", 3, 2);
        EXPECT_EQ(windowpicture(), withglyph(background(d.depth), 3, 2, d.ramp)) << d.depth;
    }
}

// Foreground grey 250 over the grey palette. Ramp value k: alpha 17 x k,
// each component 250 x k / 15. Table entry (k, d): d x (255 - 17 x k) / 255
// + 250 x k / 15, e.g. (8, 77): 35 + 133 = 168.
TEST(GlyphBlend, RampOfTheBlendTable)
{
    TextPC t;
    t.use(4, 4, 8);
    inittextman();
    BYTES font = rampfont();
    setfont(font.data());
    settextblend(1);
    EXPECT_EQ(gettextblend(), 1);
    EXPECT_EQ(textstate.renderer, drawglyphblend);
    textcolour(250, 0);
    const struct {
        int k;
        uint32_t ramp;
        uint8_t table[4]; // over greys 0, 77, 200, 253
    } levels[] = {
        {0, 0x00000000, {0, 77, 200, 253}},
        {1, 0x11101010, {16, 87, 202, 252}},
        {8, 0x88858585, {133, 168, 226, 251}},
        {15, 0xFFFAFAFA, {250, 250, 250, 250}},
    };
    const int greys[4] = {0, 77, 200, 253};
    for (const auto &l : levels) {
        EXPECT_EQ(blendrampvalue(l.k), l.ramp) << l.k;
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(textstate.blendtable[BLENDRAMPBYTES + l.k * 256 + greys[i]], l.table[i])
                << greys[i] << " " << l.k;
    }
    settextblend(0);
    EXPECT_EQ(textstate.renderer, drawglyphramp);
}

// The glyph at (3, 2) covers the background greys 127 138 149 160 / 164
// 175 186 197.
TEST(GlyphBlend, ThroughTheTableInside8BitWindows)
{
    TextPC t;
    t.use(10, 6, 8);
    paint(8);
    inittextman();
    BYTES font = rampfont();
    setfont(font.data());
    textcolour(250, 0);
    settextblend(1);
    drawtextat("G", 3, 2);
    // Every pixel of the glyph's rectangle goes through the table, level 0
    // too (a grey keeps its own level there): (1, 127) gives 118 + 16.
    std::vector<uint32_t> expected = background(8);
    const uint32_t bytable[8] = {134, 175, 209, 250, 164, 214, 237, 207};
    for (int i = 0; i < 8; i++)
        expected[(size_t)(2 + i / 4) * 10 + 3 + i % 4] = bytable[i];
    EXPECT_EQ(windowpicture(), expected);
}

// Pixel by pixel each component is (d x (65536 - 256 x alpha) + 0x8000) >>
// 16 plus the ramp's: level 1 over 127 gives 119.06 -> 119, + 16 = 135,
// where the table gives 134; level 15 (alpha 255) replaces the pixel.
TEST(GlyphBlend, PixelByPixelWhereTheClipCutsThe8BitGlyph)
{
    TextPC t;
    t.use(10, 6, 8);
    inittextman();
    BYTES font = rampfont();
    setfont(font.data());
    textcolour(250, 0);
    settextblend(1);
    const struct {
        int maxx; // the glyph covers columns 3 to 6
        GLYPHPIXELS glyph;
    } cases[] = {
        // The far corner on the clip's edge is not inside it.
        {7, {135, 175, 210, 250, 0, 215, 238, 208}},
        {5, {135, 175, 149, 160, 0, 215, 186, 197}},
    };
    for (const auto &c : cases) {
        resetclip();
        paint(8);
        setclip(0, c.maxx, 0, 6);
        drawtextat("G", 3, 2);
        EXPECT_EQ(windowpicture(), withglyph(background(8), 3, 2, c.glyph)) << c.maxx;
    }
}

// A white foreground over mid grey: at 32 bits 0xFF808080, at 16 bits
// 0x8410 (128, 128, 128, alpha 0) under 0xFFFF (248, 252, 248). Level 1:
// 128 x 61184 / 65536 = 119.5 rounds to 120, + 17 = 137 at 32 bits; + 16
// and + 16 = 136, 136 -> 0x8C51 at 16 bits.
TEST(GlyphBlend, PixelByPixelIn16And32BitWindows)
{
    TextPC t;
    BYTES font = rampfont();
    const struct {
        int depth;
        uint32_t fore, back;
        GLYPHPIXELS glyph;
    } cases[] = {
        {16, 0xFFFF, 0x8410, {0x8C51, 0xAD55, 0xCE59, 0xFFFF, 0, 0xC618, 0xE71C, 0x9CD3}},
        {32,
         0xFFFFFFFF,
         0xFF808080,
         {0xFF898989, 0xFFABABAB, 0xFFCDCDCD, 0xFFFFFFFF, 0, 0xFFC4C4C4, 0xFFE6E6E6, 0xFF9A9A9A}},
    };
    for (const auto &c : cases) {
        t.use(10, 6, c.depth, c.back);
        std::vector<uint32_t> under = windowpicture();
        inittextman();
        setfont(font.data());
        textcolour(c.fore, 0);
        settextblend(1);
        drawtextat("G", 3, 2);
        EXPECT_EQ(windowpicture(), withglyph(under, 3, 2, c.glyph)) << c.depth;
    }
}

TEST(GlyphBounds, OddWidthsStopAtTheirOwnLastPixel)
{
    TextPC t;
    FONTDESC f;
    f.bpp = 4;
    f.glyphs.push_back(glyph('W', 4, 1, 4, "5678"));
    BYTES font = makefont(f);
    fontentry(font, 0)->width = 3; // the fourth nibble belongs to no glyph now
    struct CASE {
        int blend, maxx;
    } cases[] = {{0, 10}, {1, 10}, {1, 6}};
    for (const CASE &c : cases) {
        t.use(10, 3, 8, 100);
        inittextman();
        setfont(font.data());
        textcolour(250, 0);
        settextblend(c.blend);
        setclip(0, c.maxx, 0, 3);
        drawtextat("W", 2, 1);
        std::vector<uint32_t> p = windowpicture();
        EXPECT_NE(p[12], 100u);
        EXPECT_NE(p[14], 100u);
        EXPECT_EQ(p[15], 100u) << c.blend << " " << c.maxx;
    }
}

TEST(GlyphBounds, RectanglesPastTheGlyphImageAreCut)
{
    TextPC t;
    for (int bpp : {1, 4}) {
        FONTDESC f;
        f.bpp = bpp;
        f.glyphs.push_back(glyph('M', 5, 3, 6, "#...###.###.#.#"));
        f.glyphs.push_back(glyph('N', 2, 2, 3, "####"));
        BYTES font = makefont(f);
        t.use(20, 8, 8, 0);
        inittextman();
        setfont(font.data());
        textcolour(9, 0);
        drawtextat("M", 0, 0);
        std::vector<uint32_t> whole = windowpicture();

        // Far too wide and tall: only what the image holds is drawn. The
        // font lies in a buffer of its own size, so any read past it would
        // be caught.
        fontentry(font, 0)->width = 250;
        fontentry(font, 0)->height = 250;
        fontentry(font, 1)->x = 60000;
        t.use(20, 8, 8, 0);
        drawtextat("MN", 0, 0);
        std::vector<uint32_t> cut = windowpicture();
        for (int y = 0; y < 8; y++)
            for (int x = 0; x < 20; x++)
                if (x >= 16 || y >= 3) {
                    EXPECT_EQ(cut[(size_t)y * 20 + x], 0u) << bpp;
                }
        EXPECT_EQ(textstate.cursorx, 9);
        // The part that lies in the image is the glyph and its padding.
        for (int y = 0; y < 3; y++)
            for (int x = 0; x < 5; x++)
                EXPECT_EQ(cut[(size_t)y * 20 + x], whole[(size_t)y * 20 + x]);
    }
}

TEST(GlyphBlend, RestoringAStateRebuildsTheTable)
{
    TextPC t;
    t.use(4, 4, 8);
    inittextman();
    BYTES font = rampfont();
    setfont(font.data());
    settextblend(1);
    textcolour(250, 0);
    TEXT_STATE saved;
    savetextstate(&saved);
    textcolour(100, 0);
    EXPECT_EQ(blendrampvalue(15), 0xFF646464u);
    EXPECT_EQ(textstate.blendtable[BLENDRAMPBYTES + 15 * 256 + 40], 100);
    restoretextstate(&saved);
    EXPECT_EQ(blendrampvalue(15), 0xFFFAFAFAu);
    EXPECT_EQ(textstate.blendtable[BLENDRAMPBYTES + 15 * 256 + 40], 250);

    // A state saved before the text manager was closed and started again
    // names a block that is gone; the block of the new start-up is used.
    closetextman();
    inittextman();
    uint8_t *table = textstate.blendtable;
    restoretextstate(&saved);
    EXPECT_EQ(textstate.blendtable, table);
    EXPECT_EQ(blendrampvalue(15), 0xFFFAFAFAu);
}

TEST(GlyphBlend, BoxesDrawUnblendedAndKeepTheBlend)
{
    TextPC t;
    t.use(10, 6, 8);
    paint(8);
    inittextman();
    BYTES font = rampfont();
    setfont(font.data());
    textcolour(250, 30);
    settextblend(1);
    drawtextboxat("G", 3, 0);
    // The box is the first line's: the glyph and its advance of 5, the line
    // height of 2, filled with 30. The glyph goes through the ramp from 30
    // to 250: (30 x (15 - k) + 250 x k) / 16.
    std::vector<uint32_t> expected = background(8);
    const uint32_t box[10] = {41, 96, 151, 234, 30, 30, 138, 193, 69, 30};
    for (int i = 0; i < 10; i++)
        expected[(size_t)(i / 5) * 10 + 3 + i % 5] = box[i];
    EXPECT_EQ(windowpicture(), expected);
    EXPECT_EQ(gettextblend(), 1);
    EXPECT_EQ(textstate.renderer, drawglyphblend);
}
