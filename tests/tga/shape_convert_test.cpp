// Shape conversion: every row converter against its per-pixel formula, the
// chains of steps through "%dto%d" blocks, palettes and colour keys.
#include "shapetest.h"
#include "cmn/bldtbl.h"
#include "cmn/getargb.h"
#include "cmn/init.h"
#include "cmn/memman.h"
#include "tga/convshp.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{

// Fixture adds nothing to ShapeTest, so every conversion test below runs inside that fixture's
// setup and teardown.
struct Convert : ShapeTest {
};

// Expands a 5-6-5 pixel to opaque ARGB by moving each field to the top of its 8-bit channel and
// leaving the low bits zero; 0xF800 gives 0xFFF80000, and full green 63 gives 0xFC00.
uint32_t argbof565(uint32_t v)
{
    return 0xFF000000u | (v >> 11 & 31) << 19 | (v >> 5 & 63) << 10 | (v & 31) << 3;
}

// The 5-5-5 counterpart: bit 15 is ignored, and each 5-bit field fills the top of its channel, so
// full green gives 0xF800.
uint32_t argbof555(uint32_t v)
{
    return 0xFF000000u | (v >> 10 & 31) << 19 | (v >> 5 & 31) << 11 | (v & 31) << 3;
}

// r8, g8 and b8 take one channel of a 0xRRGGBB value; the expected formulas below are built from
// them.
uint32_t r8(uint32_t c)
{
    return c >> 16 & 255;
}
uint32_t g8(uint32_t c)
{
    return c >> 8 & 255;
}
uint32_t b8(uint32_t c)
{
    return c & 255;
}

// Pairs a row converter with the per-pixel result it must give. The in and out widths say how
// inputs are packed into the source row and how each output is read back.
struct FORMULA {
    const char *name;
    ROWCONVERTER convert;
    int in, out; // bytes per pixel
    std::function<uint32_t(uint32_t)> expected;
};

// Assembles n bytes little-endian: the loop starts at the last byte so that p[0] ends up lowest,
// and bytes 34 12 read as 0x1234.
uint32_t readvalue(const uint8_t *p, int n)
{
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; i--)
        v = v << 8 | p[i];
    return v;
}

// Source values: every value of a 16-bit pixel, else a spread of values
// with the alpha edges of the colour key among them.
std::vector<uint32_t> inputs(int bytes)
{
    // One- and two-byte sources cover every possible value, so those converters are checked
    // exhaustively.
    std::vector<uint32_t> v;
    if (bytes == 1) {
        for (uint32_t i = 0; i < 256; i++)
            v.push_back(i);
    } else if (bytes == 2) {
        for (uint32_t i = 0; i < 65536; i++)
            v.push_back(i);
    } else {
        // A fixed starting seed, so the spread of 3- and 4-byte values is the same on every run.
        uint32_t seed = 5;
        for (int i = 0; i < 20000; i++)
            v.push_back(noisepixel(seed, 32) & (bytes == 3 ? 0xFFFFFF : 0xFFFFFFFF));
        // Alphas 0x3F and 0x40 straddle the key formulas' threshold. Colour 0x070307 truncates to
        // 0 in 5-6-5 while 0x080408 does not, which exercises the black-becomes-1 rule; for 3-byte
        // pixels the alpha is dropped.
        for (uint32_t a : {0x00u, 0x3Fu, 0x40u, 0xFFu})
            for (uint32_t c : {0u, 0x070307u, 0x080408u, 0xFFFFFFu})
                v.push_back(bytes == 3 ? c : a << 24 | c);
    }
    return v;
}

} // namespace

TEST_F(Convert, RowConvertersMatchTheirFormulas)
{
    static uint32_t palette[256]; // convpalette keeps pointing at it after the test
    for (int i = 0; i < 256; i++)
        palette[i] = (uint32_t)i * 0x01030507u;
    convpalette = palette;
    // The value is truncated to 16 bits; the multiplier spreads the entries over the range.
    for (int i = 0; i < 256; i++)
        convpal16[i] = (uint16_t)(i * 251 + 3);
    // The 15to32 and 16to32 formulas keep 0 as 0 and make every other value opaque, so a zero
    // pixel stays transparent.
    const FORMULA formulas[] = {
        {"8to16", conv8to16, 1, 2, [&](uint32_t v) { return (uint32_t)convpal16[v]; }},
        {"8to24", conv8to24, 1, 3, [&](uint32_t v) { return palette[v] & 0xFFFFFF; }},
        {"8to32", conv8to32, 1, 4, [&](uint32_t v) { return palette[v]; }},
        {"15to16", conv15to16, 2, 2, [](uint32_t v) { return (v & 0x7FE0) << 1 | (v & 0x1F); }},
        {"16to15", conv16to15, 2, 2,
         [](uint32_t v) { return (v >> 11) << 10 | (v >> 6 & 31) << 5 | (v & 31); }},
        {"15to32", conv15to32, 2, 4, [](uint32_t v) { return v == 0 ? 0 : argbof555(v); }},
        {"16to32", conv16to32, 2, 4, [](uint32_t v) { return v == 0 ? 0 : argbof565(v); }},
        {"16to24", conv16to24, 2, 3,
         [](uint32_t v) {
             // Fields are only shifted up, not bit-replicated, so full red comes out 0xF8 rather
             // than 0xFF.
             return (v >> 11 & 31) * 8 << 16 | (v >> 5 & 63) * 4 << 8 | (v & 31) * 8;
         }},
        {"15swap", convswap15, 2, 2,
         [](uint32_t v) { return (v & 0x8000) | (v & 31) << 10 | (v & 0x3E0) | (v >> 10 & 31); }},
        {"24to32", conv24to32, 3, 4, [](uint32_t v) { return 0xFF000000u | v; }},
        {"24rgbto32", conv24rgbto32, 3, 4,
         [](uint32_t v) { return 0xFF000000u | b8(v) << 16 | g8(v) << 8 | r8(v); }},
        {"32to24", conv32to24, 4, 3, [](uint32_t v) { return v & 0xFFFFFF; }},
        {"32to16", conv32to16, 4, 2,
         [](uint32_t v) { return r8(v) / 8 << 11 | g8(v) / 4 << 5 | b8(v) / 8; }},
        {"32to15", conv32to15, 4, 2,
         [](uint32_t v) { return r8(v) / 8 << 10 | g8(v) / 8 << 5 | b8(v) / 8; }},
        {"32to16key", convertpalette16, 4, 2,
         [](uint32_t v) {
             // An alpha below 0x40 yields the transparent 0. A visible colour that would truncate
             // to 0 becomes 1, as 0xFF070307 does, so it is not taken for transparent.
             if (v >> 24 < 0x40) return 0u;
             uint32_t p = r8(v) / 8 << 11 | g8(v) / 4 << 5 | b8(v) / 8;
             return p ? p : 1u;
         }},
        {"32to15key", convertpalette15, 4, 2,
         [](uint32_t v) {
             // The same key rule with 5-5-5 packing.
             if (v >> 24 < 0x40) return 0u;
             uint32_t p = r8(v) / 8 << 10 | g8(v) / 8 << 5 | b8(v) / 8;
             return p ? p : 1u;
         }},
        {"copy16", copy16, 2, 2, [](uint32_t v) { return v; }},
        {"copy24", copy24, 3, 3, [](uint32_t v) { return v; }},
        {"copy32", copy32, 4, 4, [](uint32_t v) { return v; }},
    };
    for (const FORMULA &f : formulas) {
        SCOPED_TRACE(f.name);
        std::vector<uint32_t> in = inputs(f.in);
        // One spare byte in front of each buffer, so both rows start at offset 1.
        std::vector<uint8_t> source(in.size() * f.in + 1), out(in.size() * f.out + 1);
        // Packs every input little-endian with f.in bytes per pixel, matching how readvalue reads
        // the output back.
        for (size_t i = 0; i < in.size(); i++)
            for (int b = 0; b < f.in; b++)
                source[1 + i * f.in + b] = (uint8_t)(in[i] >> (8 * b));
        // Unaligned on purpose: shape rows in a bank need not be.
        f.convert(&source[1], &out[1], (int32_t)in.size());
        // Fails on the first mismatch and prints the source value in hex.
        for (size_t i = 0; i < in.size(); i++)
            ASSERT_EQ(readvalue(&out[1 + i * f.out], f.out), f.expected(in[i]))
                << "source " << std::hex << in[i];
    }
}

TEST_F(Convert, SixteenToEightFindsTheNearestIndex)
{
    // Entry i has red i and blue 255 - i, so a pure red or pure blue maps to a predictable index.
    for (int i = 0; i < 256; i++)
        argbpalette[i] = 0xFF000000u | (uint32_t)i << 16 | (uint32_t)(255 - i);
    // The two pairs of bytes are the little-endian values 0x001F and 0xF800.
    uint8_t in[4] = {0x1F, 0x00, 0x00, 0xF8}; // pure blue, pure red
    uint8_t out[2];
    conv16to8(in, out, 2);
    // Blue 248 lies between entries 3 and 4 (blue 252 and 251): the lower
    // wins the tie; red 248 between 251 and 252.
    EXPECT_EQ(out[0], 3);
    EXPECT_EQ(out[1], 251);
    // With inversetable set, conv16to8 looks the pixel up instead of searching the palette. Each
    // entry holds its index times 7, so the index used can be recovered from the output.
    std::vector<uint8_t> table(32768);
    for (int i = 0; i < 32768; i++)
        table[i] = (uint8_t)(i * 7);
    inversetable = table.data();
    uint16_t values[3] = {0xFFFF, 0x07E0, 0x8421};
    for (uint16_t v : values) {
        conv16to8((const uint8_t *)&v, out, 1);
        // The 15-bit index drops green's lowest bit by shifting by 6. For 0x07E0 it is 31 << 5 =
        // 992, and the expected byte is (992 * 7) & 255 = 32.
        uint32_t index = (v >> 11) << 10 | (v >> 6 & 31) << 5 | (v & 31);
        EXPECT_EQ(out[0], (uint8_t)(index * 7)) << std::hex << v;
    }
    // Cleared because table is freed at the end of the test and must not be read by later
    // conversions.
    inversetable = nullptr;
}

TEST_F(Convert, FourBitRowsAtEitherNibble)
{
    const uint8_t source[3] = {0x21, 0x43, 0x65};
    uint8_t bytes[5];
    // Setting srcnibble to 1 starts the read at the high nibble of the first byte, so pixel 1 is
    // skipped and the output runs 2 to 6.
    srcnibble = 1;
    conv4to8(source, bytes, 5);
    // These nibble flags are globals, so each test puts them back to 0 for the converters that
    // follow.
    srcnibble = 0;
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 5), (std::vector<uint8_t>{2, 3, 4, 5, 6}));

    const uint8_t indices[3] = {0x1A, 0x2B, 0x3C};
    uint8_t nibbles[2] = {0x77, 0x77};
    dstnibble = 1;
    // Only the low nibble of each index is written, packed low-first from the high nibble of byte
    // 0. The low 7 of that byte is kept, which gives 0xA7 and 0xCB.
    conv8to4(indices, nibbles, 3);
    dstnibble = 0;
    EXPECT_EQ(nibbles[0], 0xA7);
    EXPECT_EQ(nibbles[1], 0xCB);

    uint8_t copy[3] = {0xFF, 0xFF, 0xFF};
    copy4(source, copy, 5); // the high nibble of the last byte is not a pixel
    EXPECT_EQ(std::vector<uint8_t>(copy, copy + 3), (std::vector<uint8_t>{0x21, 0x43, 0xF5}));
    copy[0] = copy[1] = copy[2] = 0;
    srcnibble = 1;
    dstnibble = 1;
    // With both flags at 1, four pixels are copied starting at a high nibble. The nibbles before
    // and after them stay 0, which gives 0x20 and 0x05.
    copy4(source, copy, 4);
    srcnibble = dstnibble = 0;
    EXPECT_EQ(std::vector<uint8_t>(copy, copy + 3), (std::vector<uint8_t>{0x20, 0x43, 0x05}));
}

// 24 -> 8 goes 24 -> 32 -> 16 -> 8, each step its own block, the earlier
// ones freed; other chains pass through the classes the table gives.
TEST_F(Convert, ChainsOfSteps)
{
    for (int i = 0; i < 256; i++)
        argbpalette[i] = 0xFF000000u | (uint32_t)i << 8;
    // block is the name of the final memory block, and gone lists the intermediate blocks that
    // must already be freed.
    struct CASE {
        uint8_t from, to;
        const char *block;
        std::vector<const char *> gone;
    } cases[] = {
        {SHAPE_24, SHAPE_8, "16to8", {"24to32", "32to16"}},
        {SHAPE_24, SHAPE_4, "8to4", {"24to32", "32to16", "16to8"}},
        {SHAPE_4, SHAPE_32, "8to32", {"4to8"}},
        {SHAPE_15, SHAPE_8, "16to8", {"15to16"}},
        {SHAPE_16, SHAPE_4, "8to4", {"16to8"}},
        {SHAPE_OLD15, SHAPE_16, "15to16", {"15to15"}},
        {SHAPE_8, SHAPE_8, "8to8", {}},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.block);
        TESTSHAPE s = makeshape(c.from, 3, 2);
        // A comment record behind the rows: attached records are not
        // carried over.
        int32_t comment = (int32_t)s.bytes.size();
        s.bytes.insert(s.bytes.end(), {SHAPE_COMMENT, 0, 0, 0, 0, 0, 0, 0, 'c', 0});
        SHAPE_HEADER *h = s.header();
        setshapenext(h, comment);
        // Distinct values with mixed signs, so a dropped or swapped field is caught.
        h->cx = -4;
        h->cy = 5;
        h->x = 6;
        h->y = -7;
        SHAPE_HEADER *made = convertshape(h, c.to);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->type, c.to);
        // A next offset of 0 shows the comment record was not copied.
        EXPECT_EQ(shapenext(made), 0);
        EXPECT_EQ(made->width, 3);
        EXPECT_EQ(made->height, 2);
        EXPECT_EQ(made->cx, -4);
        EXPECT_EQ(made->cy, 5);
        EXPECT_EQ(made->x, 6);
        EXPECT_EQ(made->y, -7);
        MEM_BLOCK *block = findmemblock(made);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(std::string(block->name), c.block);
        for (const char *gone : c.gone)
            EXPECT_EQ(findrammemblockbyname(gone), nullptr) << gone;
        freemem(made);
    }
}

// Green 0..255 in the palette: a 24-bit pixel comes back to the index of
// its green through 32 and 16 bits.
TEST_F(Convert, TwentyFourToEightPicksTheNearestColour)
{
    // Entry i is pure green i.
    for (int i = 0; i < 256; i++)
        argbpalette[i] = 0xFF000000u | (uint32_t)i << 8;
    TESTSHAPE s = makeshape(SHAPE_24, 3, 1);
    // Green 252 becomes 63 at 6 bits and returns to 252, giving index 0xFC; green 0x40 likewise
    // comes back to index 0x40.
    setshapepixel(s.header(), 0, 0, 0x00FC00);
    setshapepixel(s.header(), 1, 0, 0x004000);
    setshapepixel(s.header(), 2, 0, 0x000000);
    SHAPE_HEADER *made = convertshapebpp(s.header(), 8);
    EXPECT_EQ(made->type, SHAPE_8);
    EXPECT_EQ(shapepixels(made)[0], 0xFC);
    EXPECT_EQ(shapepixels(made)[1], 0x40);
    EXPECT_EQ(shapepixels(made)[2], 0x00);
}

TEST_F(Convert, EightToSixteenKeepsTheKey)
{
    // Laid out as a 16-byte header, 3 pixels padded to 4, then a 16-byte record header at 20
    // followed by a 768-byte palette at 36.
    std::vector<uint8_t> bytes(16 + 4 + 16 + 768, 0);
    SHAPE_HEADER *s = (SHAPE_HEADER *)bytes.data();
    s->type = SHAPE_8;
    s->width = 3;
    s->height = 1;
    setshapenext(s, 20);
    shapepixels(s)[0] = 255;
    shapepixels(s)[1] = 0;
    shapepixels(s)[2] = 1;
    bytes[20] = SHAPE_PAL6;
    // Palette entry 1 is 6-bit white, which gives 0xFFFF, and entry 0 stays black.
    bytes[36 + 3] = bytes[36 + 4] = bytes[36 + 5] = 63;
    SHAPE_HEADER *made = convertshape(s, SHAPE_16);
    EXPECT_EQ(load16(shapepixels(made)), 0);     // 255: transparent
    EXPECT_EQ(load16(shapepixels(made) + 2), 1); // black: 1
    EXPECT_EQ(load16(shapepixels(made) + 4), 0xFFFF);
    // Without the key: black is 0.
    SHAPE_HEADER *plain = convertshapedepth(s, SHAPE_16, 0, 0);
    EXPECT_EQ(load16(shapepixels(plain) + 2), 0);
}

// The installer's build converts with the key-keeping converters only
// (black stays 1 when the caller asks for none) and closes the converted
// block with "FEND" where the game's writes "CSHP".
TEST_F(Convert, TheInstallersBuildKeepsTheKeyAndMarksItsBlockFend)
{
    std::vector<uint8_t> bytes(16 + 4 + 16 + 768, 0);
    SHAPE_HEADER *s = (SHAPE_HEADER *)bytes.data();
    s->type = SHAPE_8;
    s->width = 3;
    s->height = 1;
    setshapenext(s, 20);
    shapepixels(s)[0] = 255;
    shapepixels(s)[1] = 0;
    shapepixels(s)[2] = 1;
    bytes[20] = SHAPE_PAL6;
    bytes[36 + 3] = bytes[36 + 4] = bytes[36 + 5] = 63;
    const struct {
        int installer;
        uint32_t black;
        const char *mark;
    } cases[] = {{0, 0, "CSHP"}, {1, 1, "FEND"}};
    for (const auto &c : cases) {
        // installerlibrary is a global, so it is reset to 0 after the loop.
        installerlibrary = c.installer;
        SHAPE_HEADER *plain = convertshapedepth(s, SHAPE_16, 0, 0);
        EXPECT_EQ(load16(shapepixels(plain)), 0u) << c.installer;
        EXPECT_EQ(load16(shapepixels(plain) + 2), c.black) << c.installer;
        EXPECT_EQ(load16(shapepixels(plain) + 4), 0xFFFFu) << c.installer;
        // The mark follows the 3 x 2 bytes of the image.
        EXPECT_EQ(std::string((const char *)shapepixels(plain) + 6, 4), c.mark);
        // The block holds the 16-byte header, 6 bytes of pixels and the 4-byte mark, with nothing
        // more.
        EXPECT_EQ(getmemsize(plain), 16 + 6 + 4);
        freemem(plain);
        // The converter of a row, with the palette it prepares.
        uint8_t row[6] = {};
        // A last argument of 0 sets up the shape's own palette, the same path as the whole-shape
        // conversion above.
        ROWCONVERTER convert = getrowconverter(s, SHAPE_16, 0);
        ASSERT_NE(convert, nullptr);
        convert(shapepixels(s), row, 3);
        EXPECT_EQ(load16(row + 2), c.black) << c.installer;
    }
    installerlibrary = 0;
}

TEST_F(Convert, CurrentPaletteThroughTheRemapTable)
{
    // Entry i has blue i, and the remap reverses indices. So in current-palette mode pixel 3 reads
    // entry 252, giving 0xFF0000FC, and pixel 200 reads entry 55, giving 0x37.
    for (int i = 0; i < 256; i++) {
        argbpalette[i] = 0xFF000000u | (uint32_t)i;
        remaptable[i] = (uint8_t)(255 - i);
    }
    std::vector<uint8_t> bytes(16 + 2 + 2 + 16 + 1024, 0);
    SHAPE_HEADER *s = (SHAPE_HEADER *)bytes.data();
    s->type = SHAPE_8;
    s->width = 2;
    s->height = 1;
    shapepixels(s)[0] = 3;
    shapepixels(s)[1] = 200;
    setshapenext(s, 20);
    bytes[20] = SHAPE_PALARGB; // its own palette: all zero
    SHAPE_HEADER *made = convertshapedepth(s, SHAPE_32, 1, 1);
    EXPECT_EQ(load32(shapepixels(made)), 0xFF0000FCu);
    EXPECT_EQ(load32(shapepixels(made) + 4), 0xFF000037u);
    // A third argument of 0 uses the shape's own palette, which is all zero, so the result is 0.
    SHAPE_HEADER *own = convertshapedepth(s, SHAPE_32, 0, 1);
    EXPECT_EQ(load32(shapepixels(own)), 0u);

    // getrowconverter: one step or none, and the shape's palette set up.
    EXPECT_EQ(getrowconverter(s, SHAPE_32, 1), conv8to32);
    EXPECT_EQ(convpalette[3], 0u);
    TESTSHAPE four = makeshape(SHAPE_4, 2, 1);
    // Four to 32 bits needs more than one step, so no single row converter exists and the result
    // is null.
    EXPECT_EQ(getrowconverter(four.header(), SHAPE_32, 1), nullptr);
    EXPECT_EQ(getrowconverter(four.header(), SHAPE_8, 1), conv4to8);
}

TEST_F(Convert, UnconvertibleTypesAreFatal)
{
    TESTSHAPE glyph = makeshape(SHAPE_1, 8, 1);
    // The body runs in a child process. tostderr sends the fatal message to stderr, which the
    // pattern is matched against, and the exit code must be 2.
    EXPECT_EXIT(
        {
            tostderr();
            convertshape(glyph.header(), SHAPE_8);
        },
        testing::ExitedWithCode(2),
        "convertshapedepth - SOURCE SHAPE TYPE UNRECOGNIZED \\(\\$79\\)");
    TESTSHAPE s = makeshape(SHAPE_8, 8, 1);
    EXPECT_EXIT(
        {
            tostderr();
            convertshape(s.header(), SHAPE_PAL6);
        },
        testing::ExitedWithCode(2),
        "convertshapedepth - REQUESTED DESTINATION SHAPE TYPE UNRECOGNIZED \\(\\$22\\)");
}
