// Library start-up pieces: text-screen and video-mode save and restore, the
// exit list and the fatal exit.
#include "cmn/init.h"
#include "cmn/memman.h"
#include "cmn/fastproj.h"
#include "cmn/getargb.h"
#include "cmn/inittmr.h"
#include "testpc.h"

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Calls the video BIOS (INT 10h) with AX and BX. Here AH=12h with BL=30h chooses the scan lines,
// and AH=11h with AL=12h loads the 8x8 font.
void setmode(uint16_t ax, uint16_t bx = 0)
{
    REGS r{};
    r.w.ax = ax;
    r.w.bx = bx;
    int386(0x10, &r, &r);
}

// Cell i holds 'A' + i % 26 on attribute 1Eh, so cell 27 is 'B' and any cell can be checked after
// a restore.
void fillscreen(int cells)
{
    for (int i = 0; i < cells; i++) pcpokew(PC_TEXTPAGE + (uint32_t)i * 2, (uint16_t)(0x1E00 | ('A' + i % 26)));
}

// A fresh PC and memory manager in a plain struct, so plain tests and death-test children alike
// can start one.
struct Started {
    TestPC pc;
    Started() { initmemmandefault(200); }
};

} // namespace

TEST(TextScreen, GeometriesRecognised)
{
    struct {
        TEXT_GEOMETRY g;
        int ok;
    } cases[] = {
        {{80, 24, 0, 0}, 1},   {{40, 24, 39, 5}, 1}, {{132, 66, 132, 0}, 1}, {{100, 42, 0, 0}, 1},
        {{90, 24, 0, 0}, 0},   {{80, 23, 0, 0}, 0},  {{80, 67, 0, 0}, 0},    {{80, 24, 81, 0}, 0},
        {{128, 49, -1, 0}, 0},
    };
    // Seen here: 40, 80, 100 and 132 columns pass and 90 fails. Rows less one of 24 and 66 pass,
    // while 23 and 67 fail. The third field may equal the columns (132 of 132) but not exceed them
    // (81 of 80).
    for (auto &c : cases) EXPECT_EQ(istextgeometry(&c.g), c.ok) << c.g.columns << "x" << c.g.rowsminus1;
}

TEST(TextScreen, SavedAndRestoredWithCursor)
{
    Started s;
    fillscreen(80 * 25);
    // The first value lands in 0450h, the BIOS cursor column, and the second in 0451h, the row, as
    // the checks below read them.
    writetextcursor(7, 20);
    MEM_BLOCK *b = savetextscreen();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(std::string(b->name, 9), "Save Text");
    // The 80 * 25 cells at two bytes each make 4000 bytes, plus 24 bytes more.
    EXPECT_EQ(getmemlength(b), 80 * 25 * 2 + 24);
    std::memset(pcptr(PC_TEXTPAGE), 0, 4000);
    // Both screen and cursor are wiped, so only the restore can bring back 'B' at cell 27 and the
    // cursor at 7, 20.
    writetextcursor(0, 0);
    restoretextscreen(b);
    EXPECT_EQ(pcpeekw(PC_TEXTPAGE + 2 * 27), 0x1E00 | 'B');
    EXPECT_EQ(pcpeekb(0x450), 7);
    EXPECT_EQ(pcpeekb(0x451), 20);
}

TEST(TextScreen, UnrecognisedGeometryIsNotSaved)
{
    Started s;
    fillscreen(80 * 25);
    writetextcursor(7, 20);
    // 0044Ah, the BIOS column count, is set to 90, a width the geometry check refuses.
    pcpokew(0x44A, 90);
    int32_t free = getlargestfreeram();
    EXPECT_EQ(savetextscreen(), nullptr);
    EXPECT_EQ(getlargestfreeram(), free); // no block was kept
    // With nothing saved, a restore leaves the screen and the cursor alone.
    restoretextscreen(nullptr);
    EXPECT_EQ(pcpeekw(PC_TEXTPAGE + 2 * 27), 0x1E00 | 'B');
    EXPECT_EQ(pcpeekw(PC_TEXTPAGE + 2 * (80 * 25 - 1)), 0x1E00 | ('A' + (80 * 25 - 1) % 26));
    EXPECT_EQ(pcpeekb(0x450), 7);
    EXPECT_EQ(pcpeekb(0x451), 20);
    EXPECT_EQ(pcpeekw(0x44A), 90);
}

TEST(TextScreen, FiftyLineScreenComesBackAtExit)
{
    Started s;
    // 400 scan lines, then mode 3, then the 8x8 font: 400 / 8 = 50 rows, so 0484h holds 49.
    setmode(0x1202, 0x30);
    setmode(0x0003);
    setmode(0x1112, 0);
    ASSERT_EQ(pcpeekb(0x484), 49);
    fillscreen(80 * 50);
    writetextcursor(3, 45);
    savedtextscreen = savetextscreen();
    ASSERT_NE(savedtextscreen, nullptr);
    savevideomode();
    setmode(0x0013); // a graphics mode in between
    setmode(0x0003);
    std::memset(pcptr(PC_TEXTPAGE), 0, 8000);
    shutdownsystem();
    EXPECT_EQ(pcpeekb(0x449), 3);
    EXPECT_EQ(pcpeekb(0x484), 49);
    EXPECT_EQ(pcpeekw(0x44C), 8000);
    EXPECT_EQ(pcpeekw(0x460), 0x0507);
    // Cell 80 * 49 + 1 is row 49, column 1, so the rows beyond the first 25 came back too.
    EXPECT_EQ(pcpeekw(PC_TEXTPAGE + 2 * (80 * 49 + 1)), 0x1E00 | ('A' + (80 * 49 + 1) % 26));
    EXPECT_EQ(pcpeekb(0x451), 45);
    EXPECT_EQ(savedtextscreen, nullptr);
}

TEST(TextScreen, FortyThreeLineScreenComesBack)
{
    Started s;
    // 350 scan lines with the 8x8 font give 43 rows: 0484h holds 42 and a page is 80 * 43 * 2 =
    // 6880 bytes.
    setmode(0x1201, 0x30);
    setmode(0x0003);
    setmode(0x1112, 0);
    ASSERT_EQ(pcpeekb(0x484), 42);
    savevideomode();
    setmode(0x0013);
    // restorevideomode on its own brings back the row count and page size, with no text screen
    // saved.
    restorevideomode();
    EXPECT_EQ(pcpeekb(0x484), 42);
    EXPECT_EQ(pcpeekw(0x44C), 6880);
}

namespace {
std::string ran;
void first() { ran += "1"; }
void second() { ran += "2"; }
} // namespace

TEST(ExitList, RunsLastRegisteredFirstOnce)
{
    TestPC pc;
    ran.clear();
    EXPECT_EQ(addexitfunction(first), 0);
    EXPECT_EQ(addexitfunction(second), 0);
    // Running the list twice still gives "21", not "2121": it runs last in, first out, and each
    // entry only once.
    exitlist();
    exitlist();
    EXPECT_EQ(ran, "21");
}

TEST(ExitList, RunsAtProgramExit)
{
    // pcexit runs the exit list before the child ends, so the function's output reaches stderr
    // through tostderr.
    EXPECT_EXIT(
        {
            tostderr();
            TestPC pc;
            addexitfunction([] { pcprintf("given back\n"); });
            pcexit(0);
        },
        testing::ExitedWithCode(0), "given back");
}

TEST(ExitList, FullListIsAFatalStop)
{
    // Thirty-three additions are more than the list holds; the stop names its source as cmn.init
    // with a line.
    EXPECT_EXIT(
        {
            tostderr();
            TestPC pc;
            for (int i = 0; i < 33; i++) addexitfunction(nullhook);
        },
        testing::ExitedWithCode(2), "^addexitfunction - EXIT LIST FULL\nFILE cmn.init LINE");
}

TEST(FatalError, RestoresTheTextScreenPrintsAndExitsWithTwo)
{
    // The message goes to standard output; the death test checks stderr, so
    // the child sends its standard output there.
    EXPECT_EXIT(
        {
            tostderr();
            Started s;
            fillscreen(80 * 25);
            savedtextscreen = savetextscreen();
            savevideomode();
            setmode(0x0013);
            sysconfig.graphicsactive = 1;
            // By the time the exit hook runs, the text screen is back.
            sysconfig.exithook = [] {
                // Mode 3 is back in 0449h, the first cell is 'A' on 1Eh again, and the graphics
                // flag is cleared.
                if (pcpeekb(0x449) == 3 && pcpeekw(PC_TEXTPAGE) == (0x1E00 | 'A') && !sysconfig.graphicsactive)
                    pcprintf("screen restored\n");
                // Exits with the code the fatal error set, which the test expects to be 2.
                pcexit(exitcode);
            };
            FATALERROR("cmn\\test", "demo - SOMETHING BROKE %d\n", 42);
        },
        testing::ExitedWithCode(2), "demo - SOMETHING BROKE 42\nFILE cmn\\\\test LINE [0-9]+\r\nscreen restored");
}

TEST(FatalError, FatalMessageReplacesTheFormat)
{
    // setfatalsource(nullptr, 0) drops the FILE and LINE part, so the anchored pattern matches
    // only the replaced format, with its argument still applied.
    EXPECT_EXIT(
        {
            tostderr();
            TestPC pc;
            setfatalmessage("replaced %d\n");
            setfatalsource(nullptr, 0);
            fatalerror("original %d\n", 7);
        },
        testing::ExitedWithCode(2), "^replaced 7\n$");
}

// Sent elsewhere, the program's output no longer shows why it stopped: the
// message reaches standard error too, and only once when both are one file.
TEST(FatalError, TheMessageAlsoReachesStandardError)
{
    // Standard output goes to /dev/null, leaving standard error as the only place the message can
    // show; the anchors let it appear just once.
    EXPECT_EXIT(
        {
            std::freopen("/dev/null", "w", stdout);
            TestPC pc;
            setfatalsource(nullptr, 0);
            fatalerror("stopped on %s\n", "KVMASTER.SAV");
        },
        testing::ExitedWithCode(2), "^stopped on KVMASTER.SAV\n$");
}

namespace {
void extender(TestPC &pc, const std::string &name, size_t size)
{
    // Only the size is checked, so the file is filler bytes.
    pc.write(name, std::vector<uint8_t>(size, 0x4D));
}
} // namespace

TEST(Extender, AcceptedSizesAlongThePath)
{
    TestPC pc;
    pcputenv("PATH", "C:\\DOS;C:\\TOOLS\\");
    extender(pc, "TOOLS/DOS4GW.EXE", 265420);
    EXPECT_EQ(checkextenderquiet(), 1);
    extender(pc, "TOOLS/DOS4GW.EXE", 254556);
    EXPECT_EQ(checkextenderfatal(), 1);
    extender(pc, "TOOLS/DOS4GW.EXE", 1000);
    EXPECT_EQ(checkextenderquiet(), 0);
}

TEST(Extender, WrongSizeNamesThePathAndTheSizes)
{
    EXPECT_EXIT(
        {
            tostderr();
            TestPC pc;
            pcputenv("PATH", "C:\\BIN");
            extender(pc, "BIN/dos4gw.exe", 265000);
            checkextenderfatal();
        },
        testing::ExitedWithCode(2),
        "checkextender - INCORRECT EXTENDER VERSION INSTALLED\nCheck 'C:\\\\BIN\\\\DOS4GW.EXE'. "
        "Currently 265000 bytes in size.\nShould be 265396 bytes.\nFILE cmn.init LINE");
}

// Found nowhere, the stop says what the file is and every folder it was
// looked in, in either form.
TEST(Extender, MissingEverywhereNamesTheFileAndTheFoldersLookedIn)
{
    struct {
        const char *path;
        int (*check)();
        const char *folders;
    } cases[] = {
        {nullptr, checkextenderfatal, "PATH \\(C:\\\\\\)"},
        {"C:\\KORVA;D:\\", checkextenderquiet, "PATH \\(C:\\\\KORVA;D:\\\\\\)"},
    };
    // Both forms stop when the extender is missing, the quiet one included. Without a PATH of its
    // own, the message shows PATH (C:\), and it ends with the current folder C:\.
    for (const auto &c : cases)
        EXPECT_EXIT(
            {
                tostderr();
                TestPC pc;
                if (c.path) pcputenv("PATH", c.path);
                c.check();
            },
            testing::ExitedWithCode(2),
            std::string("checkextender - EXTENDER NOT FOUND\nThe game needs the DOS extender DOS4GW.EXE.*") +
                c.folders + " and not in C:\\\\\\.\n");
}

TEST(InitSystem, StartsEveryPieceInOrder)
{
    TestPC pc;
    // An extender of the size the message asks for, placed in the current folder C:\.
    pc.write("DOS4GW.EXE", std::vector<uint8_t>(265396, 0));
    initsystem();
    EXPECT_NE(memmanager.start, 0u);
    EXPECT_NE(savedtextscreen, nullptr);
    EXPECT_EQ(sysconfig.graphicsactive != 0, true);
    EXPECT_EQ(sysconfig.screenwidth, 640);
    EXPECT_EQ(sysconfig.screenheight, 480);
    EXPECT_EQ(sysconfig.TIMERHZ, 100);
    EXPECT_EQ(projection.hangle, 85);
    EXPECT_EQ(projection.vangle, 56);
    EXPECT_EQ(sysconfig.mousepresent, 1);
    // The timer runs: a second of the PC's clock is a hundred ticks.
    uint32_t t0 = timerticks;
    // One second of the PC's clock is waited out with pcidle; at 100 Hz the ticks should count
    // 100, give or take one.
    uint64_t until = pcclock_us() + 1000000;
    while (pcclock_us() < until) pcidle();
    EXPECT_NEAR((double)(timerticks - t0), 100.0, 1.0);
    // The wish of 0 x 0 x 0 means 640 x 480 at 16 bits, where white keeps
    // the top bits of each channel.
    EXPECT_EQ(sysconfig.bitsperpixel, 16);
    EXPECT_EQ(getargb(findcolour(0xFFFFFFFF)) & 0xF8F8F8, 0xF8F8F8u);
    EXPECT_EQ(getargb(findcolour(0xFF000000)) & 0xFFFFFF, 0u);
}

TEST(InitSystem, BuiltInPaletteHasTheTextColoursAndAGreyRamp)
{
    // Three bytes per entry: entry 0 is black, 15 is white, and the first byte rises from entry 16
    // through 39.
    const uint8_t *p = builtinpalette;
    EXPECT_EQ(p[0] + p[1] + p[2], 0);                       // black
    EXPECT_EQ(p[15 * 3] & p[15 * 3 + 1] & p[15 * 3 + 2], 255); // white
    EXPECT_EQ(p[14 * 3 + 2], 85);                           // yellow
    for (int i = 17; i < 40; i++) EXPECT_GT(p[i * 3], p[(i - 1) * 3]) << i;
    EXPECT_EQ(p[255 * 3], 255);                             // the cube ends in white
}
