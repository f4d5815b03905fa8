// The font writer: the image's layout, its refusals, glyph sheets and
// TrueType fonts, Shift-JIS codes, code lists; and its fonts read back and
// drawn by the text manager.
#include "fonttest.h"

#include <filesystem>

namespace
{

// Reads a little-endian 32-bit value at a byte offset; for example, bytes 20 00 00 00 give 32.
uint32_t word(const BYTES &b, size_t at)
{
    return b[at] | (uint32_t)b[at + 1] << 8 | (uint32_t)b[at + 2] << 16 | (uint32_t)b[at + 3] << 24;
}

// Reads a little-endian 16-bit value in the same way.
uint16_t half(const BYTES &b, size_t at)
{
    return (uint16_t)(b[at] | b[at + 1] << 8);
}

// 200 glyphs 255 pixels wide in one band: past the image's 32767 pixels.
void widefont(FONTDESC &f)
{
    // The requested width of 40000 lets all 200 glyphs lie in one band, 200 x 255 = 51000 pixels,
    // which is past the 32767 an image can hold.
    f.imagewidth = 40000;
    f.glyphs.clear();
    // With height 0, width x height is 0, so the empty picture is never read.
    for (int i = 0; i < 200; i++)
        f.glyphs.push_back(glyph((uint16_t)i, 255, 0, 1, ""));
}

// Tests that need this font skip when the file is absent.
const char *const dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

} // namespace

TEST(FontWriter, LayoutOf4BitFont)
{
    FONTDESC f;
    f.signature = "FNTP";
    f.bpp = 4;
    f.xoffset = -1;
    f.yoffset = 2;
    f.lineparts[0] = 7;
    f.lineparts[1] = 3;
    // 'B' is added before 'A', so the table's order shows that the writer sorts entries by code.
    f.glyphs.push_back(glyph('B', 2, 1, 4, "9a", 1, -2));
    f.glyphs.push_back(glyph('A', 3, 2, 5, "12345.", 0, 1));
    BYTES b = makefont(f);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "FNTP");
    // The word at offset 4 is the size of the whole image.
    EXPECT_EQ(word(b, 4), b.size());
    EXPECT_EQ(half(b, 10), 2);
    EXPECT_EQ(half(b, 14), 0);
    // The font's x and y offsets are signed bytes at 16 and 17, and the two line parts follow at
    // 18 and 19.
    EXPECT_EQ((int8_t)b[16], -1);
    EXPECT_EQ((int8_t)b[17], 2);
    EXPECT_EQ(b[18], 7);
    EXPECT_EQ(b[19], 3);
    // The table starts at 32, right after the header. The glyph image follows the two 11-byte
    // entries: 32 + 22 = 54.
    EXPECT_EQ(word(b, 20), 32u);
    EXPECT_EQ(word(b, 28), 32u + 22);
    // Entries sorted by code: 'A' at x 0, 'B' on the next even pixel.
    BYTES a(b.begin() + 32, b.begin() + 54);
    // Each entry holds the code as a half-word, then width, height, x as a half-word, y as a
    // half-word, advance, x offset and y offset.
    BYTES expected = {'A', 0, 3, 2, 0, 0, 0, 0, 5, 0, 1, //
                      'B', 0, 2, 1, 4, 0, 0, 0, 4, 1, (uint8_t)-2};
    EXPECT_EQ(a, expected);
    SHAPE_HEADER image;
    std::memcpy(&image, b.data() + 54, sizeof image);
    EXPECT_EQ(image.type, SHAPE_4);
    // The width of 6 is B's right edge, 4 + 2, and the height of 2 is A's.
    EXPECT_EQ(image.width, 6);
    EXPECT_EQ(image.height, 2);
    // Left pixels in the high nibbles; rows of three bytes.
    BYTES pixels(b.begin() + 70, b.end());
    // Row 0 holds A's 1 2 3, a padding 0, then B's 9 a, giving 12 30 9A. Row 1 holds A's 4 5 0 and
    // padding, giving 45 00; B is one row tall, so its byte stays 00.
    EXPECT_EQ(pixels, (BYTES{0x12, 0x30, 0x9A, 0x45, 0x00, 0x00}));
}

TEST(FontWriter, LayoutOf1BitFontInBands)
{
    FONTDESC f;
    f.imagewidth = 16;
    f.glyphs.push_back(glyph(34, 3, 2, 4, "#.#.#."));
    f.glyphs.push_back(glyph(33, 9, 1, 10, "#.......#"));
    f.glyphs.push_back(glyph(35, 1, 3, 2, "###"));
    BYTES b = makefont(f);
    auto place = [&](int i) {
        // Entry i starts at 32 + 11 i, with its x at +4 and its y at +6.
        return std::make_pair(half(b, 32 + 11 * i + 4), half(b, 32 + 11 * i + 6));
    };
    // Sorted by code, entry 0 is 33. Its 9 pixels take two whole bytes, which fills the 16-pixel
    // band.
    EXPECT_EQ(place(0), std::make_pair((uint16_t)0, (uint16_t)0)); // 33, two bytes wide
    EXPECT_EQ(place(1), std::make_pair((uint16_t)0, (uint16_t)1)); // 34 starts a new band
    // 34 covers x 0-2, so 35 starts on the next byte boundary, x 8. Band 1 is as tall as its
    // tallest glyph, 3, so the image height is 1 + 3 = 4.
    EXPECT_EQ(place(2), std::make_pair((uint16_t)8, (uint16_t)1)); // 35 beside it
    SHAPE_HEADER image;
    std::memcpy(&image, b.data() + 65, sizeof image);
    EXPECT_EQ(image.type, SHAPE_1);
    EXPECT_EQ(image.width, 16);
    EXPECT_EQ(image.height, 4);
    BYTES pixels(b.begin() + 81, b.end());
    // Row 0 is 33's two ends, 80 80. Rows 1-2 are 34's #.# and .#., each beside 35's pixel (80).
    // Row 3 holds only 35's pixel, since 34 is two rows tall.
    EXPECT_EQ(pixels, (BYTES{0x80, 0x80, 0xA0, 0x80, 0x40, 0x80, 0x00, 0x80}));
}

TEST(FontWriter, TableFurtherOnKeepsTheFirstCodeWord)
{
    FONTDESC f;
    // The table moves to 40, which leaves bytes 32-39 free; the first-code half-word is still
    // written at 32.
    f.tableat = 40;
    f.firstcode = 0x8140;
    f.glyphs.push_back(glyph(65, 1, 1, 2, "#"));
    BYTES b = makefont(f);
    EXPECT_EQ(word(b, 20), 40u);
    EXPECT_EQ(half(b, 32), 0x8140);
    EXPECT_EQ(half(b, 40), 65);
    // The image follows the single 11-byte entry: 40 + 11 = 51.
    EXPECT_EQ(word(b, 28), 51u);
}

TEST(FontWriter, Refusals)
{
    // Each case breaks one field of an otherwise valid one-glyph font. The values lie just past a
    // byte's range (line part 128, advance -129, width 256, level 16 at 4 bits), or the case
    // repeats a code, leaves the picture one level short, or makes the image too wide.
    struct CASE {
        const char *why;
        void (*damage)(FONTDESC &);
    } cases[] = {
        {"signature", [](FONTDESC &f) { f.signature = "FONT"; }},
        {"depth", [](FONTDESC &f) { f.bpp = 8; }},
        {"table", [](FONTDESC &f) { f.tableat = 33; }},
        {"line part", [](FONTDESC &f) { f.lineparts[1] = 128; }},
        {"twice", [](FONTDESC &f) { f.glyphs.push_back(f.glyphs[0]); }},
        {"levels", [](FONTDESC &f) { f.glyphs[0].levels.pop_back(); }},
        {"level 16", [](FONTDESC &f) { f.bpp = 4, f.glyphs[0].levels[0] = 16; }},
        {"advance", [](FONTDESC &f) { f.glyphs[0].advance = -129; }},
        {"width", [](FONTDESC &f) { f.glyphs[0] = glyph(1, 256, 0, 1, ""); }},
        {"image", widefont},
    };
    for (const CASE &c : cases) {
        FONTDESC f;
        f.glyphs.push_back(glyph(65, 2, 1, 3, "#."));
        c.damage(f);
        std::string error;
        // A refusal is an empty image together with a non-empty error.
        EXPECT_TRUE(writefont(f, &error).empty()) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
    }
}

TEST(FontWriter, SheetOfCellsReadBack)
{
    // Two cells of 6 x 5: 'A' inks columns 0-2 (its middle column just
    // below half lightness, the third half transparent), the space cell is
    // empty.
    PICTURE sheet;
    sheet.width = 12;
    sheet.height = 5;
    // Opaque black leaves level 0 everywhere except columns 0-2.
    sheet.argb.assign(60, 0xFF000000);
    for (int y = 0; y < 5; y++) {
        sheet.argb[(size_t)y * 12] = 0xFFFFFFFF;
        sheet.argb[(size_t)y * 12 + 1] = 0xFF7F7F7F;
        sheet.argb[(size_t)y * 12 + 2] = 0x80FFFFFF; // half transparent white
    }
    struct CASE {
        int bpp, mono;
        int advance, spaceadvance;
        const char *row;
    } cases[] = {
        {4, 0, 4, 3, "f78"},
        {1, 0, 4, 3, "#.#"}, // coverage of a half inks, just below does not
        {4, 1, 6, 6, "f78"},
    };
    TextPC t;
    for (const CASE &c : cases) {
        FONTDESC f;
        f.bpp = c.bpp;
        std::string error;
        // The sheet is cut into 6 x 5 cells from left to right, one per code: 'A' from columns 0-5
        // and the space from 6-11.
        ASSERT_TRUE(fontfrompicture(sheet, 6, 5, {'A', ' '}, c.mono, 1, 2, f, error)) << error;
        BYTES font = makefont(f);
        // Each case starts on a fresh window cleared to 0.
        t.use(16, 8, 8, 0);
        inittextman();
        setfont(font.data());
        EXPECT_EQ(gettextheight(), 7);
        EXPECT_EQ(gettextwidth("A"), c.advance);
        EXPECT_EQ(gettextwidth(" "), c.spaceadvance);
        textcolour(15, 0);
        drawtextat("A", 0, 0);
        std::vector<uint32_t> p = windowpicture();
        for (int y = 0; y < 5; y++)
            for (int x = 0; x < 3; x++) {
                int k = levelof(c.row[x]);
                // A 1-bit glyph draws the foreground 15, and a 4-bit glyph draws the ramp entry
                // for its level. Level 0 leaves the 0 beneath.
                uint32_t want = c.bpp == 1 ? (k ? 15u : 0u) : (k ? textstate.textramp[k] : 0u);
                EXPECT_EQ(p[(size_t)y * 16 + x], want) << c.bpp << " " << x;
            }
        // Column 3 stays clear, since ink ends with the sheet's third column.
        EXPECT_EQ(p[3], 0u);
    }
    std::string error;
    FONTDESC f;
    // Three codes need three cells, but 12 / 6 gives only 2, so the picture is refused and the
    // error names the count.
    EXPECT_FALSE(fontfrompicture(sheet, 6, 5, {'A', 'B', 'C'}, 0, 1, 2, f, error));
    EXPECT_NE(error.find("2 cells"), std::string::npos);
}

TEST(FontWriter, TrueTypeFontReadBack)
{
    if (!std::filesystem::exists(dejavu)) GTEST_SKIP() << dejavu << " missing (fonts-dejavu-core)";
    TextPC t;
    for (int bpp : {4, 1}) {
        FONTDESC f;
        f.bpp = bpp;
        std::vector<uint16_t> codes;
        // The range is inclusive: 126 - 32 + 1 = 95 codes.
        ASSERT_TRUE(parsefontcodes("32-126", codes));
        std::string error;
        ASSERT_TRUE(fontfromtruetype(dejavu, 16, codes, 0, f, error)) << error;
        EXPECT_EQ(f.glyphs.size(), 95u);
        BYTES font = makefont(f);
        t.use(64, 24, 8, 0);
        inittextman();
        setfont(font.data());
        EXPECT_EQ(textstate.glyphbpp, bpp);
        EXPECT_GE(gettextheight(), 16);
        EXPECT_LE(gettextheight(), 24);
        EXPECT_GT(gettextwidth(" "), 0);
        EXPECT_LT(gettextwidth("ii"), gettextwidth("WW"));
        // The width of a pair equals the sum of the two single widths.
        EXPECT_EQ(gettextwidth("Hi"), gettextwidth("H") + gettextwidth("i"));
        textcolour(15, 0);
        drawtextat("H", 2, 2);
        // An H: ink, all of it within the line, in two columns apart.
        std::vector<uint32_t> p = windowpicture();
        // left starts past the last column and right before the first, so the first inked pixel
        // sets both.
        int inked = 0, left = 64, right = -1, bottom = -1;
        for (int y = 0; y < 24; y++)
            for (int x = 0; x < 64; x++)
                if (uint32_t v = p[(size_t)y * 64 + x]) {
                    inked++;
                    left = std::min(left, x);
                    right = std::max(right, x);
                    bottom = std::max(bottom, y);
                    // A 1-bit glyph only ever writes the foreground.
                    if (bpp == 1) {
                        EXPECT_EQ(v, 15u);
                    }
                }
        EXPECT_GT(inked, 20);
        EXPECT_GE(left, 2);
        EXPECT_LT(bottom, 2 + gettextheight());
        // The H's two stems lie at least 6 pixels apart.
        EXPECT_GE(right - left, 6);
    }
}

TEST(FontWriter, ShiftJisCodesToUnicode)
{
    struct CASE {
        uint16_t code;
        uint32_t character;
    } cases[] = {
        {0x41, 0x41},     {0x8140, 0x3000}, {0x8260, 0xFF21}, {0x824F, 0xFF10},
        {0x889F, 0x4E9C}, {0x82A0, 0x3042}, {0, 0},           {0x8100, 0},
    };
    for (const CASE &c : cases)
        EXPECT_EQ(sjistounicode(c.code), c.character) << std::hex << c.code;
}

TEST(FontWriter, CodeLists)
{
    std::vector<uint16_t> codes;
    // Items are single codes or inclusive ranges, in decimal or hex, and they are kept in the
    // order given.
    ASSERT_TRUE(parsefontcodes("32-34,0x41,0x8140-0x8141", codes));
    EXPECT_EQ(codes, (std::vector<uint16_t>{32, 33, 34, 0x41, 0x8140, 0x8141}));
    codes.clear();
    ASSERT_TRUE(parsefontcodes("fullwidth", codes));
    ASSERT_EQ(codes.size(), 96u);
    // Entry 0x21 is 0x8260, the code that sjistounicode maps to U+FF21, the fullwidth form of 'A'
    // (0x41).
    EXPECT_EQ(codes[0x21], 0x8260);
    // Refused inputs are an empty list, a letter, an open range, a descending range, a code past
    // 16 bits, an empty item and a leading minus.
    for (const char *bad : {"", "a", "5-", "9-3", "70000", "1,,2", "-4"}) {
        codes.clear();
        EXPECT_FALSE(parsefontcodes(bad, codes)) << bad;
    }
}
