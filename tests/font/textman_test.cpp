// The text manager with the built-in font: the font image, drawing at the
// cursor, newlines, missing characters, measuring, centring, boxes, the
// printf forms, colours, the saved state and the fatal stops.
#include "fonttest.h"
#include "cmn/init.h"

#include <set>
#include <string>

namespace
{

// The window as it must look after the built-in font's characters were
// drawn with their top-left corners at the given places in colour ink.
struct PLACED {
    int code, x, y;
};
// Every pixel starts as paper, so only a glyph's set bits differ from the background; pixels that
// fall outside the window are skipped, which lets placements at negative x (such as the centring
// cases at -3) still be compared.
std::vector<uint32_t> expectedbuiltin(const std::vector<PLACED> &placed, uint32_t ink,
                                      uint32_t paper)
{
    std::vector<uint32_t> p((size_t)curwindow.width * curwindow.height, paper);
    for (const PLACED &c : placed)
        for (int y = 0; y < 8; y++)
            for (int x = 0; x < 8; x++) {
                int px = c.x + x, py = c.y + y;
                if (px >= 0 && py >= 0 && px < curwindow.width && py < curwindow.height &&
                    builtinbit(c.code, x, y))
                    p[(size_t)py * curwindow.width + px] = ink;
            }
    return p;
}

// A 1-bit font of three 4 x 4 characters 'A', 'B', 'C' with advance 5,
// missing everything else.
BYTES threecharfont()
{
    // Three hollow 4 x 4 boxes with advance 5, so "AB" ends with the cursor at 10 and any other
    // character, the space included, is missing.
    FONTDESC f;
    f.lineparts[0] = 4;
    f.lineparts[1] = 1;
    const char *box = "####"
                      "#..#"
                      "#..#"
                      "####";
    for (uint16_t c : {'A', 'B', 'C'})
        f.glyphs.push_back(glyph(c, 4, 4, 5, box));
    return makefont(f);
}

} // namespace

// The built-in font covers codes 32 to 142, which is 111 characters. Its 1-bit image is one strip
// 111 x 8 = 888 pixels wide, so each row takes 888 / 8 = 111 bytes.
TEST(BuiltinFont, ImageHolds111CharactersOf8x8)
{
    TextPC t;
    inittextman();
    EXPECT_EQ(std::memcmp(builtinfont, "FNTF", 4), 0);
    EXPECT_EQ(textstate.count, 111);
    EXPECT_EQ(gettextheight(), 10);
    EXPECT_EQ(textstate.lineparts[0], 0);
    EXPECT_EQ(textstate.lineparts[1], 10);
    EXPECT_EQ(textstate.glyphbpp, 1);
    SHAPE_HEADER image;
    std::memcpy(&image, textstate.glyphs, sizeof image);
    EXPECT_EQ(image.type, SHAPE_1);
    EXPECT_EQ(image.width, 888);
    EXPECT_EQ(image.height, 8);
    EXPECT_EQ(textstate.glyphrowbytes, 111);
    EXPECT_EQ(textstate.reader, readchar);
    std::set<std::vector<int>> faces;
    for (int code = 32; code <= 142; code++) {
        const FONT_CHAR *c = fortext((uint32_t)code);
        ASSERT_NE(c, nullptr) << code;
        FONT_CHAR entry;
        std::memcpy(&entry, c, sizeof entry);
        EXPECT_EQ(entry.width, 8);
        EXPECT_EQ(entry.height, 8);
        EXPECT_EQ(entry.advance, 8);
        // Each glyph's column in the strip is (code - 32) * 8; for example, 'A' (65) starts at x
        // 264.
        EXPECT_EQ(entry.x, (code - 32) * 8);
        std::vector<int> face;
        for (int i = 0; i < 64; i++)
            face.push_back(builtinbit(code, i % 8, i / 8));
        int inked = 0;
        for (int v : face)
            inked += v;
        // Only the space is blank. The set of faces below must reach 111 distinct entries, so no
        // two characters share a bitmap.
        EXPECT_EQ(inked == 0, code == 32) << "character " << code;
        faces.insert(face);
    }
    EXPECT_EQ(faces.size(), 111u); // every face differs from the others
    EXPECT_EQ(fortext(31), nullptr);
    EXPECT_EQ(fortext(143), nullptr);
}

// The newline goes back to x 0, not to the starting x of 10, and moves down one line height of 10:
// A at 10, B at 18, C at (0, 30), and the cursor ends at 8 past C.
TEST(TextDraw, NewlineReturnsToColumnZero)
{
    TextPC t;
    t.use(64, 48, 8, 0);
    inittextman();
    textcolour(200, 0);
    drawtextat("AB\nC", 10, 20);
    EXPECT_EQ(windowpicture(),
              expectedbuiltin({{'A', 10, 20}, {'B', 18, 20}, {'C', 0, 30}}, 200, 0));
    EXPECT_EQ(textstate.cursorx, 8);
    EXPECT_EQ(textstate.cursory, 30);
}

// The tab takes one 8-pixel advance and draws nothing: A at 0, tab at 8, B at 16, space at 24, C
// at 32, cursor 40.
TEST(TextDraw, ControlCodesAdvanceLikeASpace)
{
    TextPC t;
    t.use(64, 16, 8, 0);
    inittextman();
    textcolour(7, 0);
    drawtextat("A\tB C", 0, 0);
    EXPECT_EQ(windowpicture(), expectedbuiltin({{'A', 0, 0}, {'B', 16, 0}, {'C', 32, 0}}, 7, 0));
    EXPECT_EQ(textstate.cursorx, 40);
}

TEST(TextDraw, FontOffsetsMoveThePenNotTheCursor)
{
    TextPC t;
    t.use(40, 30, 8, 0);
    inittextman();
    BYTES font = BYTES(builtinfont, builtinfont + BUILTINSIZE);
    // Bytes 16 and 17 of the font header are read as signed offsets. The pen starts at (4 + 3, 10
    // - 2) = (7, 8), but the cursor moves by advances alone: 4 + 16 = 20, with y still 10.
    font[16] = (uint8_t)3;  // x offset
    font[17] = (uint8_t)-2; // y offset
    setfont(font.data());
    textcolour(9, 0);
    drawtextat("AB", 4, 10);
    EXPECT_EQ(windowpicture(), expectedbuiltin({{'A', 7, 8}, {'B', 15, 8}}, 9, 0));
    EXPECT_EQ(textstate.cursorx, 20);
    EXPECT_EQ(textstate.cursory, 10);
}

TEST(TextDraw, MissingCharactersTakeNoRoom)
{
    TextPC t;
    t.use(32, 8, 8, 0);
    inittextman();
    BYTES font = threecharfont();
    setfont(font.data());
    textcolour(1, 0);
    drawtextat("AXB", 0, 0);
    std::vector<uint32_t> withgap = windowpicture();
    // This clears the window again, so the second picture holds only what "AB" draws.
    t.use(32, 8, 8, 0);
    drawtextat("AB", 0, 0);
    EXPECT_EQ(withgap, windowpicture());
    EXPECT_EQ(textstate.cursorx, 10);
    // Without a space in the font, spaces do not move the pen either.
    drawtextat("A B", 0, 0);
    EXPECT_EQ(textstate.cursorx, 10);
}

// Each built-in character adds 8. A count past the end stops at the terminator, and a negative
// count measures nothing.
TEST(TextMeasure, WidthsAndExtents)
{
    TextPC t;
    inittextman();
    EXPECT_EQ(gettextwidth(""), 0);
    EXPECT_EQ(gettextwidth("AB"), 16);
    EXPECT_EQ(gettextwidthn("ABCDEF", 3), 24);
    EXPECT_EQ(gettextwidthn("AB", 10), 16);
    EXPECT_EQ(gettextwidthn("AB", -1), 0);
    struct CASE {
        int cursorx, cursory;
        const char *text;
        int x, y, width, height;
    } cases[] = {
        {0, 0, "AB", 0, 0, 16, 10},
        // Below the first line the box is the glyphs' own height: the line
        // height is compared with the box's bottom row, not added to it.
        {5, 20, "AB", 5, 20, 16, 8},
        {30, 0, "A\nBC", 0, 0, 38, 18},
        {4, 4, "", 4, 4, 0, 6},
    };
    // The box bottom is the greater of the line height (10) and the glyph rows' bottom. At y 4
    // with no text, the bottom is 10, so the height is 6. At y 20, 20 + 8 = 28 is greater than 10,
    // so the height is 8. "A\nBC" from x 30 spans 0 to 38 and is 10 + 8 = 18 high.
    for (const CASE &c : cases) {
        settextpos(c.cursorx, c.cursory);
        int x, y, width, height;
        gettextextent(c.text, &x, &y, &width, &height);
        EXPECT_EQ(x, c.x) << c.text;
        EXPECT_EQ(y, c.y) << c.text;
        EXPECT_EQ(width, c.width) << c.text;
        EXPECT_EQ(height, c.height) << c.text;
        EXPECT_EQ(textstate.cursorx, c.cursorx); // measuring leaves the cursor
        EXPECT_EQ(textstate.cursory, c.cursory);
        // After measuring, the renderer is the built-in font's mono one.
        EXPECT_EQ(textstate.renderer, drawglyphmono);
    }
}

// Width counting stops after 256 bytes, whatever the string's length or the count given: 256 * 8 =
// 2048.
TEST(TextMeasure, OnlyTheFirst256BytesCount)
{
    TextPC t;
    inittextman();
    std::string text(300, 'A');
    EXPECT_EQ(gettextwidth(text.c_str()), 256 * 8);
    EXPECT_EQ(gettextwidthn(text.c_str(), 1000), 256 * 8);
}

TEST(TextCentre, ScreenWidthLessTextWidthHalved)
{
    TextPC t;
    t.use(120, 10, 8, 0);
    inittextman();
    textcolour(5, 0);
    struct CASE {
        int screenwidth, x;
    } cases[] = {{100, 42}, {101, 42}, {10, -3}, {9, -3}};
    // The left x is (screenwidth - 16) / 2 with integer division: 100 and 101 both give 42, and 10
    // and 9 both give -3, since -7 / 2 truncates toward zero. The cursor stays where settextpos
    // put it, and all three centring forms draw the same picture.
    for (const CASE &c : cases) {
        sysconfig.screenwidth = c.screenwidth;
        t.use(120, 10, 8, 0);
        settextpos(7, 3);
        drawtextcentre("AB", 1);
        std::vector<uint32_t> centred = windowpicture();
        EXPECT_EQ(centred, expectedbuiltin({{'A', c.x, 1}, {'B', c.x + 8, 1}}, 5, 0))
            << c.screenwidth;
        EXPECT_EQ(textstate.cursorx, 7);
        EXPECT_EQ(textstate.cursory, 3);
        t.use(120, 10, 8, 0);
        drawtextcentreb("AB", 1);
        EXPECT_EQ(windowpicture(), centred);
        t.use(120, 10, 8, 0);
        drawtextcentref(1, "%c%c", 'A', 'B');
        EXPECT_EQ(windowpicture(), centred);
    }
}

TEST(TextBox, FillsTheExtentWithTheBackgroundAndKeepsTheState)
{
    TextPC t;
    t.use(40, 24, 8, 3);
    inittextman();
    textcolour(200, 100);
    settextpos(11, 12);
    drawtextboxat("AB", 2, 0);
    std::vector<uint32_t> p = expectedbuiltin({{'A', 2, 0}, {'B', 10, 0}}, 200, 3);
    // Only paper pixels inside the extent turn to the background colour 100. Ink stays, and the
    // extent is the line height of 10 rows by 16 pixels starting at x 2.
    for (int y = 0; y < 10; y++) // the box at the top rows is a line high
        for (int x = 2; x < 18; x++) {
            uint32_t &v = p[(size_t)y * 40 + x];
            if (v == 3) v = 100;
        }
    EXPECT_EQ(windowpicture(), p);
    // The cursor is still at the box's start (2, 0), not 16 pixels along.
    EXPECT_EQ(textstate.cursorx, 2); // the state as drawtextboxat left it
    EXPECT_EQ(textstate.cursory, 0);
    t.use(40, 24, 8, 3);
    drawtextboxf(2, 0, "%s", "AB");
    EXPECT_EQ(windowpicture(), p);
}

TEST(TextPrintf, FormatsAtAPosition)
{
    TextPC t;
    t.use(64, 10, 8, 0);
    inittextman();
    textcolour(4, 0);
    // '7' is drawn at x 1 and 'x' at x 9, leaving the cursor at 17.
    drawtextf(1, 1, "%d%s", 7, "x");
    EXPECT_EQ(windowpicture(), expectedbuiltin({{'7', 1, 1}, {'x', 9, 1}}, 4, 0));
    EXPECT_EQ(textstate.cursorx, 17);
}

TEST(TextPrintf, LongTextIsCutToTheBuffer)
{
    TextPC t;
    t.use(16, 16, 8, 0);
    inittextman();
    std::string longtext(1000, 'A');
    drawtextf(0, 0, "%s", longtext.c_str());
    // Formatted text stops after 255 characters, so the cursor moves 255 * 8 = 2040. The plain
    // measure of the same string counts 256.
    EXPECT_EQ(textstate.cursorx, 255 * 8);
    drawtextboxf(0, 0, "%s!", longtext.c_str());
    EXPECT_EQ(textstate.cursorx, 0); // the box keeps the cursor where it was set
    sysconfig.screenwidth = 16;
    settextpos(3, 3);
    drawtextcentref(0, "%s", longtext.c_str());
    EXPECT_EQ(textstate.cursorx, 3);
    EXPECT_EQ(gettextwidth(longtext.c_str()), 256 * 8);
}

TEST(TextColour, RampFromBackgroundToForegroundInSixteenths)
{
    TextPC t;
    t.use(4, 4, 32);
    inittextman();
    textcolour(0xFFF0A010, 0xFF102030);
    // Entry k has alpha 16k and mixes each channel as (background * (15 - k) + foreground * k) /
    // 16. k stops at 15, so the ramp never reaches the pure foreground. For k 15, red is 0xF0 * 15
    // / 16 = 225 and alpha is 240.
    for (uint32_t k = 0; k < 16; k++) {
        uint32_t r = (0x10 * (15 - k) + 0xF0 * k) / 16, g = (0x20 * (15 - k) + 0xA0 * k) / 16,
                 b = (0x30 * (15 - k) + 0x10 * k) / 16;
        EXPECT_EQ(textstate.textramp[k], (16 * k) << 24 | r << 16 | g << 8 | b) << k;
    }
    EXPECT_EQ(textstate.foreground, 0xFFF0A010u);
    EXPECT_EQ(textstate.background, 0xFF102030u);

    t.use(4, 4, 16);
    textcolour(0xFFFF, 0); // 5-6-5 white on black
    for (uint32_t k = 0; k < 16; k++) {
        // In 16 bits, each channel is expanded to 8 bits, scaled, then cut back to 5-6-5. For k
        // 15, red is 0xF8 * 15 / 16 = 232, and 232 / 8 = 29.
        uint32_t r = 0xF8 * k / 16, g = 0xFC * k / 16, b = 0xF8 * k / 16;
        EXPECT_EQ(textstate.textramp[k], (r / 8) << 11 | (g / 4) << 5 | b / 8) << k;
    }
    t.use(4, 4, 8);
    textcolour(240, 16);
    // In 8 bits, the ramp mixes the two indices themselves. For k 15: (16 + 240 * 15) / 16 = 226.
    for (uint32_t k = 0; k < 16; k++)
        EXPECT_EQ(textstate.textramp[k], (16 * (15 - k) + 240 * k) / 16) << k;
}

TEST(TextColour, TheSamePairTwiceBuildsTheRampOnce)
{
    TextPC t;
    t.use(4, 4, 8);
    inittextman();
    textcolour(15, 0);
    // Colour 15 on 0 with the starting palette gives 14 at the top of the ramp.
    EXPECT_EQ(textstate.textramp[15], 14u);
    // The palette changes, but the same pair keeps the ramp it had.
    uint8_t bright[768];
    for (int i = 0; i < 768; i++)
        bright[i] = (uint8_t)(255 - i / 3);
    setpalette8(0, 256, bright);
    // Setting the same pair again keeps the old ramp even after the palette changed. A different
    // background forces a rebuild against the new palette.
    textcolour(15, 0);
    EXPECT_EQ(textstate.textramp[15], 14u);
    textcolour(15, 1);
    EXPECT_NE(textstate.textramp[15], 14u);
}

TEST(TextColour, InitialColoursAreWhiteOnBlack)
{
    TextPC t;
    t.use(4, 4, 32);
    inittextman();
    EXPECT_EQ(textstate.foreground, 0xFFFFFFFFu);
    EXPECT_EQ(textstate.background, 0xFF000000u);
    // The marker is 100 while the manager is started; after closing it, the marker reads 0.
    EXPECT_EQ(textstate.textmarker, 100);
}

TEST(TextState, SavedAndRestored)
{
    TextPC t;
    t.use(4, 4, 8);
    inittextman();
    textcolour(9, 2);
    settextpos(3, 4);
    TEXT_STATE saved;
    savetextstate(&saved);
    BYTES other = threecharfont();
    setfont(other.data());
    textcolour(1, 0);
    settextpos(50, 60);
    restoretextstate(&saved);
    EXPECT_EQ(textstate.font, (const FONT_HEADER *)builtinfont);
    EXPECT_EQ(textstate.foreground, 9u);
    EXPECT_EQ(textstate.background, 2u);
    EXPECT_EQ(textstate.cursorx, 3);
    EXPECT_EQ(textstate.cursory, 4);
    EXPECT_EQ(textstate.lineheight, 10);
    // Restoring copies the whole state back, so the font, colours, cursor and line height all
    // return, and the two states match byte for byte.
    EXPECT_EQ(std::memcmp(&saved, &textstate, sizeof saved), 0);
}

TEST(TextState, CloseFreesTheBlendTable)
{
    TextPC t;
    int before = gallocount;
    // Starting up takes one 4160-byte block for the blend table. A second start-up reuses it, and
    // closing gives it back and clears the pointer and the marker.
    inittextman();
    EXPECT_NE(textstate.blendtable, nullptr);
    EXPECT_EQ(textstate.blendtablesize, 4160);
    EXPECT_EQ(gallocount, before + 1);
    inittextman(); // a second start-up keeps its block
    EXPECT_EQ(gallocount, before + 1);
    closetextman();
    EXPECT_EQ(gallocount, before);
    EXPECT_EQ(textstate.blendtable, nullptr);
    EXPECT_EQ(textstate.textmarker, 0);
}

TEST(TextFatal, DrawingBeforeStartUp)
{
    TextPC t;
    t.use(4, 4, 8);
    // The fatal stops exit with code 2. The message names the calling routine, gives the reason
    // and its value, and ends with a FILE tag.
    EXPECT_EXIT(
        {
            tostderr();
            drawtext("A");
        },
        testing::ExitedWithCode(2),
        "fortext - TEXT MANAGER NOT INITIALIZED \\(call inittextman first\\) 0\n.*FILE "
        "font.textfor");
    inittextman();
    closetextman();
    // After closing, the manager counts as not started, so measuring stops the program just like
    // drawing before start-up.
    EXPECT_EXIT(
        {
            tostderr();
            gettextwidth("A");
        },
        testing::ExitedWithCode(2), "TEXT MANAGER NOT INITIALIZED");
}

TEST(TextFatal, UnknownSignature)
{
    TextPC t;
    inittextman();
    BYTES font(builtinfont, builtinfont + BUILTINSIZE);
    // All five signatures are accepted, and the font pointer becomes the buffer passed in. Any
    // other signature stops the program and lists the five it wants.
    for (const char *s : {"FNTF", "FNT3", "FNTP", "FNTS", "FNTU"}) {
        std::memcpy(font.data(), s, 4);
        setfont(font.data());
        EXPECT_EQ(textstate.font, (const FONT_HEADER *)font.data());
    }
    std::memcpy(font.data(), "FONT", 4);
    EXPECT_EXIT(
        {
            tostderr();
            setfont(font.data());
        },
        testing::ExitedWithCode(2),
        "setfont - UNRECOGNIZED FONT SIGNITURE.\nFOUND FONT. WANTS FNTF,FNT3,FNTP,FNTS,OR "
        "FNTU.*FILE font.textset");
}

TEST(TextFatal, ColourIndexAbove255In8BitWindows)
{
    TextPC t;
    t.use(4, 4, 8);
    inittextman();
    // In an 8-bit window an index must fit a byte: 300 (shown as 0x12c in the message) stops the
    // program. A 16-bit window takes the same value as a colour.
    EXPECT_EXIT(
        {
            tostderr();
            textcolour(300, 0);
        },
        testing::ExitedWithCode(2),
        "textcolour - INVALID COLOUR INDEX.\nCURRENT WINDOW BPP 8. REQUESTED "
        "TEXTCOLOUR\\(0x12c,0x0\\).\n.*FILE font.textcol");
    t.use(4, 4, 16);
    textcolour(300, 0);
    EXPECT_EQ(textstate.foreground, 300u);
}
