// Shift-JIS text: the two-byte reader, the full-width codes of printable
// bytes, which fonts select the reader, lookups in sparse tables, and the
// printf forms refusing two-byte text.
#include "fonttest.h"

#include <string>

namespace
{

// A Shift-JIS font of 2 x 2 glyphs at the given codes, advance 3.
BYTES jisfont(std::vector<uint16_t> codes, uint16_t flags = FONT_SHIFTJIS)
{
    FONTDESC f;
    f.flags = flags;
    f.lineparts[0] = 2;
    for (uint16_t c : codes)
        f.glyphs.push_back(glyph(c, 2, 2, 3, "####"));
    return makefont(f);
}

} // namespace

TEST(ShiftJis, ReaderCodes)
{
    struct CASE {
        const char *text;
        uint32_t code;
        int length; // bytes taken
    } cases[] = {
        {"\x82\x60", 0x8260, 2},
        {"A", 0x8260, 1},
        {" ", 0x8140, 1},
        {"0", 0x824F, 1},
        {"9", 0x8258, 1},
        {"z", 0x829A, 1},
        {"~", 0x8160, 1},
        {"\x7F", 0x81A6, 1},
        {"\n", 10, 1},
        {"\x01", 1, 1},
        {"\x88\x9F", 0x889F, 2},
        {"", 0, 0},
        // A lead byte with nothing after it is taken alone; the terminator
        // stays for the next read.
        {"\x82", 0x82, 1},
    };
    for (const CASE &c : cases) {
        const char *s = c.text;
        EXPECT_EQ(readcharjis(&s), c.code) << c.text;
        EXPECT_EQ(s - c.text, c.length) << c.text;
    }
    const char *s = "\x82";
    readcharjis(&s);
    EXPECT_EQ(readcharjis(&s), 0u);
    EXPECT_EQ(readcharjis(&s), 0u);
    EXPECT_EQ(*s, 0);

    const char *one = "\x82\x60";
    EXPECT_EQ(readchar(&one), 0x82u);
    EXPECT_EQ(readchar(&one), 0x60u);
    EXPECT_EQ(readchar(&one), 0u);
}

TEST(ShiftJis, FullWidthCodesOfPrintableBytes)
{
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(fullwidthcodes['0' - 0x20 + i], 0x824F + i);
    for (int i = 0; i < 26; i++) {
        EXPECT_EQ(fullwidthcodes['A' - 0x20 + i], 0x8260 + i);
        EXPECT_EQ(fullwidthcodes['a' - 0x20 + i], 0x8281 + i);
    }
    struct CASE {
        char byte;
        uint16_t code;
    } others[] = {
        {' ', 0x8140}, {'!', 0x8149}, {'"', 0x8167},  {'#', 0x8194},    {'$', 0x8190},
        {'%', 0x8193}, {'&', 0x8195}, {'\'', 0x8166}, {'(', 0x8169},    {')', 0x816A},
        {'*', 0x8196}, {'+', 0x817B}, {',', 0x8143},  {'-', 0x817C},    {'.', 0x8144},
        {'/', 0x815E}, {':', 0x8146}, {';', 0x8147},  {'<', 0x8183},    {'=', 0x8181},
        {'>', 0x8184}, {'?', 0x8148}, {'@', 0x8197},  {'[', 0x816D},    {'\\', 0x815F},
        {']', 0x816E}, {'^', 0x81AA}, {'_', 0x8151},  {'`', 0x8165},    {'{', 0x816F},
        {'|', 0x8162}, {'}', 0x8170}, {'~', 0x8160},  {'\x7F', 0x81A6},
    };
    for (const CASE &c : others)
        EXPECT_EQ(fullwidthcodes[c.byte - 0x20], c.code) << c.byte;
}

TEST(ShiftJis, WhichFontsReadTwoBytes)
{
    TextPC t;
    inittextman();
    struct CASE {
        const char *name;
        uint16_t flags;
        int glyphs;
        uint32_t tableat;
        uint16_t firstcode;
        int twobyte;
    } cases[] = {
        {"plain", 0, 3, 32, 0, 0},
        {"flags 2", 2, 3, 32, 0, 1},
        {"flags 3", 3, 3, 32, 0, 0},
        {"flags 6", 6, 3, 32, 0, 1},
        {"256 characters", 0, 256, 32, 0, 1},
        {"table at 36, word 300", 0, 3, 36, 300, 1},
        {"table at 36, word 255", 0, 3, 36, 255, 0},
    };
    for (const CASE &c : cases) {
        FONTDESC f;
        f.flags = c.flags;
        f.tableat = c.tableat;
        f.firstcode = c.firstcode;
        for (int i = 0; i < c.glyphs; i++)
            f.glyphs.push_back(glyph((uint16_t)(33 + i), 1, 1, 2, "#"));
        BYTES font = makefont(f);
        setfont(font.data());
        EXPECT_EQ(textstate.reader, c.twobyte ? readcharjis : readchar) << c.name;
    }
    // A table at 32 whose first code is above 255 is two-byte text too.
    BYTES font = jisfont({0x8140, 0x8260}, 0);
    setfont(font.data());
    EXPECT_EQ(textstate.reader, readcharjis);
}

TEST(ShiftJis, PairsAndPrintableBytesDrawTheSameGlyph)
{
    TextPC t;
    t.use(12, 4, 8, 0);
    inittextman();
    BYTES font = jisfont({0x8140, 0x8260, 0x8261});
    setfont(font.data());
    textcolour(7, 0);
    drawtextat("\x82\x60"
               "A \x82\x61",
               0, 0);
    std::vector<uint32_t> p = windowpicture();
    for (int x = 0; x < 12; x++)
        EXPECT_EQ(p[(size_t)x], x % 3 == 2 || x >= 11 ? 0u : 7u) << x;
    EXPECT_EQ(textstate.cursorx, 12);
    // The full-width space is a character of the font, drawn and advanced.
    EXPECT_EQ(gettextwidth(" "), 3);
    // A lead byte at the end is a code the font lacks: nothing more is read.
    EXPECT_EQ(gettextwidth("A\x82"), 3);
    EXPECT_EQ(gettextwidthn("\x82\x60\x82\x61", 3), 3);
}

TEST(ShiftJis, SparseTablesAreSearched)
{
    TextPC t;
    inittextman();
    std::vector<uint16_t> codes;
    for (uint16_t c = 0x8140; c < 0x8140 + 300; c += 3)
        codes.push_back(c);
    BYTES font = jisfont(codes);
    setfont(font.data());
    for (uint16_t c : codes) {
        const FONT_CHAR *e = fortext(c);
        ASSERT_NE(e, nullptr) << c;
        uint16_t code;
        std::memcpy(&code, e, 2);
        EXPECT_EQ(code, c);
    }
    for (uint32_t c : {0u, 32u, 0x813Fu, 0x8141u, 0x8140u + 300, 0xFFFFu, 0x10000u})
        EXPECT_EQ(fortext(c), nullptr) << c;
    // The search over a table of one and of none.
    uint8_t one[11] = {0x40, 0x81};
    EXPECT_EQ(findfontchar(0x8140, one, 1, 11), (const FONT_CHAR *)one);
    EXPECT_EQ(findfontchar(0x8141, one, 1, 11), nullptr);
    EXPECT_EQ(findfontchar(0x8140, one, 0, 11), nullptr);
}

TEST(ShiftJis, CodesPastADenseTableAreNotReadOutsideIt)
{
    TextPC t;
    inittextman();
    FONTDESC f;
    for (uint16_t c : {32, 33, 34})
        f.glyphs.push_back(glyph(c, 1, 1, 2, "#"));
    BYTES font = makefont(f);
    setfont(font.data());
    EXPECT_NE(fortext(34), nullptr);
    // Entry (code - 32) of these lies far past the end of the font's buffer.
    for (uint32_t c : {35u, 5000u, 0xFFFFu, 31u, 0u})
        EXPECT_EQ(fortext(c), nullptr) << c;
}

TEST(ShiftJis, PrintfFormsRefuseTwoByteText)
{
    TextPC t;
    t.use(8, 8, 8);
    inittextman();
    BYTES font = jisfont({0x8260});
    setfont(font.data());
    drawtext("A"); // the plain forms take it
    EXPECT_EXIT(
        {
            tostderr();
            drawtextf(0, 0, "%d", 1);
        },
        testing::ExitedWithCode(2),
        "text function - THIS FUNCTION DOES NOT SUPPORT JIS STRINGS.\n.*FILE font.textforf");
    EXPECT_EXIT(
        {
            tostderr();
            drawtextcentref(0, "%d", 1);
        },
        testing::ExitedWithCode(2), "DOES NOT SUPPORT JIS STRINGS.\n.*FILE font.textcen");
    EXPECT_EXIT(
        {
            tostderr();
            drawtextboxf(0, 0, "%d", 1);
        },
        testing::ExitedWithCode(2), "DOES NOT SUPPORT JIS STRINGS.\n.*FILE font.textmovf");
}
