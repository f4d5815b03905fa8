// The glyph renderers in 8-, 16- and 32-bit windows: 1-bit glyphs in the
// foreground colour, 4-bit glyphs through the ramp or blended (through the
// blend table in 8-bit windows, pixel by pixel elsewhere), and glyphs whose
// rectangles run past their own pixels or past the glyph image.
#include "fonttest.h"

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

int level(int x, int y)
{
    return levelof(levelpicture[y * 4 + x]);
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

// The premultiplied colour over the ARGB colour beneath, as blendpixel
// does it in 16.16 steps; a colour of full alpha replaces what lies beneath.
uint32_t blendover(uint32_t under, uint32_t ramp)
{
    if (ramp >> 24 == 0xFF) return ramp;
    uint32_t t = 0x10000 - 256 * (ramp >> 24), result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t c = ((under >> shift & 0xFF) * t + 0x8000) >> 16;
        c += ramp >> shift & 0xFF;
        result |= (c > 255 ? 255 : c) << shift;
    }
    return result;
}

// The blend table's value for level k of a grey foreground over grey d.
uint32_t tablegrey(int d, int k, int fore)
{
    int c = d * (255 - 17 * k) / 255 + fore * k / 15;
    return (uint32_t)(c > 253 ? 253 : c);
}

uint32_t rampgrey(int fore, int k)
{
    uint32_t v = (uint32_t)(fore * k / 15);
    return (uint32_t)(17 * k) << 24 | v << 16 | v << 8 | v;
}

struct DEPTHCOLOURS {
    int depth;
    uint32_t fore, back;
};
const DEPTHCOLOURS depths[] = {
    {8, 200, 40},
    {16, 0xFFFF, 0x0841},
    {32, 0xFFF0A010, 0xFF102030},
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
        std::vector<uint32_t> expected = background(d.depth);
        for (int y = 0; y < 2; y++)
            for (int x = 0; x < 4; x++)
                if (int k = level(x, y))
                    expected[(size_t)(2 + y) * 10 + 3 + x] = textstate.textramp[k];
        EXPECT_EQ(windowpicture(), expected) << d.depth;
    }
}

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
    for (int k = 0; k < 16; k++)
        EXPECT_EQ(blendrampvalue(k), rampgrey(250, k)) << k;
    for (int d : {0, 77, 200, 253})
        for (int k : {0, 1, 8, 15})
            EXPECT_EQ(textstate.blendtable[BLENDRAMPBYTES + k * 256 + d], tablegrey(d, k, 250))
                << d << " " << k;
    settextblend(0);
    EXPECT_EQ(textstate.renderer, drawglyphramp);
}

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
    // too (a grey keeps its own level there).
    std::vector<uint32_t> expected = background(8);
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 4; x++) {
            uint32_t &p = expected[(size_t)(2 + y) * 10 + 3 + x];
            p = tablegrey((int)p, level(x, y), 250);
        }
    EXPECT_EQ(windowpicture(), expected);
}

TEST(GlyphBlend, PixelByPixelWhereTheClipCutsThe8BitGlyph)
{
    TextPC t;
    t.use(10, 6, 8);
    inittextman();
    BYTES font = rampfont();
    setfont(font.data());
    textcolour(250, 0);
    settextblend(1);
    struct CASE {
        int maxx; // the glyph covers columns 3 to 6
    } cases[] = {{7}, {5}};
    for (const CASE &c : cases) {
        resetclip();
        paint(8);
        setclip(0, c.maxx, 0, 6);
        drawtextat("G", 3, 2);
        std::vector<uint32_t> expected = background(8), bytable = expected;
        for (int y = 0; y < 2; y++)
            for (int x = 0; x < 4 && 3 + x < c.maxx; x++) {
                size_t at = (size_t)(2 + y) * 10 + 3 + x;
                int d = (int)expected[at], k = level(x, y);
                bytable[at] = tablegrey(d, k, 250);
                if (k)
                    expected[at] =
                        blendover(0xFF000000u | 0x010101u * (uint32_t)d, rampgrey(250, k)) & 0xFF;
            }
        EXPECT_NE(expected, bytable); // the two ways differ on this background
        EXPECT_EQ(windowpicture(), expected) << c.maxx;
    }
}

TEST(GlyphBlend, PixelByPixelIn16And32BitWindows)
{
    TextPC t;
    BYTES font = rampfont();
    for (int depth : {16, 32}) {
        t.use(10, 6, depth);
        paint(depth);
        inittextman();
        setfont(font.data());
        uint32_t fore = depth == 16 ? 0xFFFF : 0xFFF0A010;
        textcolour(fore, 0);
        settextblend(1);
        drawtextat("G", 3, 2);
        uint32_t f = getargb(fore);
        std::vector<uint32_t> expected = background(depth);
        for (int y = 0; y < 2; y++)
            for (int x = 0; x < 4; x++) {
                uint32_t &p = expected[(size_t)(2 + y) * 10 + 3 + x];
                int k = level(x, y);
                if (!k) continue;
                uint32_t ramp = (uint32_t)(17 * k) << 24;
                for (int shift = 0; shift < 24; shift += 8)
                    ramp |= (f >> shift & 0xFF) * (uint32_t)k / 15 << shift;
                p = findcolour(blendover(getargb(p), ramp));
            }
        EXPECT_EQ(windowpicture(), expected) << depth;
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
    EXPECT_EQ(blendrampvalue(15), rampgrey(100, 15));
    EXPECT_EQ(textstate.blendtable[BLENDRAMPBYTES + 15 * 256 + 40], tablegrey(40, 15, 100));
    restoretextstate(&saved);
    EXPECT_EQ(blendrampvalue(15), rampgrey(250, 15));
    EXPECT_EQ(textstate.blendtable[BLENDRAMPBYTES + 15 * 256 + 40], tablegrey(40, 15, 250));

    // A state saved before the text manager was closed and started again
    // names a block that is gone; the block of the new start-up is used.
    closetextman();
    inittextman();
    uint8_t *table = textstate.blendtable;
    restoretextstate(&saved);
    EXPECT_EQ(textstate.blendtable, table);
    EXPECT_EQ(blendrampvalue(15), rampgrey(250, 15));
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
    std::vector<uint32_t> expected = background(8);
    for (int y = 0; y < 2; y++) // the first line's box: the line height of 2
        for (int x = 0; x < 5; x++) {
            int k = x < 4 ? level(x, y) : 0;
            expected[(size_t)y * 10 + 3 + x] = k ? textstate.textramp[k] : 30;
        }
    EXPECT_EQ(windowpicture(), expected);
    EXPECT_EQ(gettextblend(), 1);
    EXPECT_EQ(textstate.renderer, drawglyphblend);
}
