// The help panel: the current screen's record of "korva.hdt", the lines
// cleared before each read, a missing file, and the panel drawn with its
// text taken as text.
#include "feharness.h"
#include "hdtwrite.h"
#include "font/textman.h"
#include "fekit/fehelp.h"
#include "fekit/fescreen.h"
#include "fekit/shadow.h"
#include "tga/movdfl.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

// Line l of record r of the test's help files reads "r<r> l<l>".
std::string linetext(int r, int l)
{
    // Thirty-two bytes hold "r" and "l" with two ints of any size.
    char text[32];
    std::snprintf(text, sizeof text, "r%d l%d", r, l);
    return text;
}

std::vector<uint8_t> helpfile(int records)
{
    std::vector<uint8_t> bytes((size_t)records * HELPRECORD, 0);
    for (int r = 0; r < records; r++)
        for (int l = 0; l < HELPLINES; l++) {
            std::string text = linetext(r, l);
            // Only the characters are copied. The zeros already in the vector end each line, which
            // needs the text to be shorter than HELPLINEBYTES.
            std::copy(text.begin(), text.end(), bytes.begin() + r * HELPRECORD + l * HELPLINEBYTES);
        }
    return bytes;
}

} // namespace

// Screens are numbered from 1: screen s reads record s - 1.
TEST(FeHelp, ReadsTheRecordOfTheCurrentScreen)
{
    TestPC pc;
    pc.write("data/korva.hdt", helpfile(NUMSCREENS));
    for (int32_t screen : {1, 2, 14, 27}) {
        curscreen = screen;
        FE_ReadHelp();
        for (int l = 0; l < HELPLINES; l++)
            EXPECT_EQ(std::string(fehelptext[l]), linetext(screen - 1, l));
    }
}

TEST(FeHelp, FullLineKeepsAllSeventyBytesAndAZeroEnd)
{
    TestPC pc;
    std::vector<uint8_t> bytes(HELPRECORD, 'x');
    pc.write("data/korva.hdt", bytes);
    curscreen = 1;
    FE_ReadHelp();
    EXPECT_EQ(std::string(fehelptext[10]), std::string(70, 'x'));
}

TEST(FeHelp, ShortOrMissingFileLeavesNoOldLines)
{
    TestPC pc;
    pc.write("data/korva.hdt", helpfile(NUMSCREENS));
    curscreen = 3;
    FE_ReadHelp();
    ASSERT_EQ(std::string(fehelptext[5]), "r2 l5");
    // Three records and a half: screen 4 gets its first lines only.
    std::vector<uint8_t> shortfile = helpfile(4);
    shortfile.resize(3 * HELPRECORD + 2 * HELPLINEBYTES + 10);
    pc.write("data/korva.hdt", shortfile);
    curscreen = 4;
    FE_ReadHelp();
    EXPECT_EQ(std::string(fehelptext[1]), "r3 l1");
    EXPECT_EQ(std::string(fehelptext[2]), "r3 l2"); // the 10 bytes there
    EXPECT_EQ(std::string(fehelptext[5]), "");
    // Screen 20 needs record 19, but the file holds fewer than four records, so every line comes
    // back empty.
    curscreen = 20; // past the end
    FE_ReadHelp();
    for (auto &line : fehelptext)
        EXPECT_EQ(std::string(line), "");
    curscreen = 3;
    FE_ReadHelp();
    ASSERT_EQ(std::string(fehelptext[0]), "r2 l0");
    // With the file removed, the same read also leaves every line empty.
    std::remove(pc.path("data/korva.hdt").c_str());
    FE_ReadHelp();
    for (auto &line : fehelptext)
        EXPECT_EQ(std::string(line), "");
}

// The line holds printf conversions; the expected frame prints it with DrawShadowString as a plain
// string, so FE_DrawHelp must not treat it as a format. Record 6 belongs to screen 7.
TEST(FeHelp, PanelShowsTheLinesAsText)
{
    FeHarness h;
    std::vector<uint8_t> bytes(NUMSCREENS * HELPRECORD, 0);
    std::string line = "100% %s %n %d";
    std::copy(line.begin(), line.end(), bytes.begin() + 6 * HELPRECORD);
    h.pc.write("data/korva.hdt", bytes);
    curscreen = 7;
    FeShape panel = feshape8(300, 140, 0, 0, [](int, int) { return (uint8_t)50; });
    SHAPE_HEADER *p = panel.shape();
    p->x = 100;
    p->y = 80;

    FE_INPUT in;
    FE_InitInput(&in, 0);
    FE_BeginFrame(1);
    FE_ClearScreen();
    FE_BeginFrame(1);
    FE_DrawHelp(0, p, 0x10000);
    FE_Present();
    // Drawing the panel reads the help file and sets fehelpread.
    EXPECT_EQ(fehelpread, 1);
    std::vector<uint8_t> shown = fescreenpixels();

    // The same by hand: the label, the panel, the line as a plain string.
    FE_BeginFrame(1);
    resetclip();
    fillrect(0, 0, 640, 480, 0);
    setfont(builtinfont);
    DrawShadowString(3, "F1-HELP", 580, 470);
    drawshapetrans(p, 100, 80);
    DrawShadowString(1, line.c_str(), 108, 86);
    FE_Present();
    EXPECT_EQ(shown, fescreenpixels());
}

TEST(FeHelp, HalfOpenPanelIsHalfSizeHalfwayWithoutText)
{
    FeHarness h;
    // The harness's PC has no help file, so only the panel is drawn and it makes one dirty
    // rectangle.
    curscreen = 1; // no help file: empty lines
    FeShape panel = feshape8(200, 100, 100, 50, [](int, int) { return (uint8_t)50; });
    SHAPE_HEADER *p = panel.shape();
    p->x = 400;
    p->y = 300;
    FE_BeginFrame(1);
    FE_DrawHelp(0, p, 0x8000);
    // Panel centre (500, 350), screen centre (320, 200): halfway (410, 275).
    ASSERT_EQ(fedirtycount, 1);
    // The half-size panel is 100 by 50 around (410, 275), with one pixel of margin: x from 359 to
    // 461, y from 249 to 301.
    EXPECT_EQ(fedirty[0].x0, 410 - 50 - 1);
    EXPECT_EQ(fedirty[0].x1, 410 + 50 + 1);
    EXPECT_EQ(fedirty[0].y0, 275 - 25 - 1);
    EXPECT_EQ(fedirty[0].y1, 275 + 25 + 1);
}

TEST(FeHelp, WriterFileReadsBackByScreen)
{
    TestPC pc;
    std::vector<std::vector<std::string>> records;
    std::string error;
    // A "[n]" line starts screen n's record, and the lines after it fill that record in order. A
    // blank line gives an empty line, and the CRLF ending is dropped.
    ASSERT_TRUE(parsehdttext(
        "[2]\nMain menu\n\nPick a game.\n[27]\n" + std::string(70, 'z') + "\r\n", &records, &error))
        << error;
    std::vector<uint8_t> bytes = hdtbytes(records, &error);
    // The writer always makes a whole file of NUMSCREENS records; screen 1, which the text does
    // not name, reads empty.
    ASSERT_EQ(bytes.size(), (size_t)NUMSCREENS * HELPRECORD) << error;
    pc.write("data/korva.hdt", bytes);
    curscreen = 2;
    FE_ReadHelp();
    EXPECT_EQ(std::string(fehelptext[0]), "Main menu");
    EXPECT_EQ(std::string(fehelptext[1]), "");
    EXPECT_EQ(std::string(fehelptext[2]), "Pick a game.");
    curscreen = 27;
    FE_ReadHelp();
    EXPECT_EQ(std::string(fehelptext[0]), std::string(70, 'z'));
    curscreen = 1;
    FE_ReadHelp();
    EXPECT_EQ(std::string(fehelptext[0]), "");
}

TEST(FeHelp, WriterRefusesWhatDoesNotFit)
{
    std::vector<std::vector<std::string>> records;
    std::string error;
    struct Case {
        const char *text;
        const char *fault;
    } cases[] = {
        {"[0]\n", "line 1"},
        {"[28]\n", "line 1"},
        {"text first\n", "line 1"},
        {"[3]\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n", "line 13"},
    };
    for (const Case &c : cases) {
        error.clear();
        EXPECT_FALSE(parsehdttext(c.text, &records, &error)) << c.text;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
    // A 71-character line is refused both by the parser and by hdtbytes. hdtbytes returns no bytes
    // and names the 70-character limit in its error.
    EXPECT_FALSE(parsehdttext("[1]\n" + std::string(71, 'a') + "\n", &records, &error));
    std::vector<std::vector<std::string>> toolong{{std::string(71, 'a')}};
    EXPECT_TRUE(hdtbytes(toolong, &error).empty());
    EXPECT_NE(error.find("70"), std::string::npos);
}
