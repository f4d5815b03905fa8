// The debug displays: the drawing context and the back buffer, the memory
// browser and its map, the dump files, the hex editor, the palette editor,
// the shape and window viewers; each run on keys fed through the keyboard
// service, and each leaving the caller's window, clip and text state alone.
#include "cmn/backbuf.h"
#include "cmn/createw.h"
#include "cmn/crc.h"
#include "cmn/debug.h"
#include "cmn/drawctx.h"
#include "cmn/dspout.h"
#include "cmn/getargb.h"
#include "cmn/hexedit.h"
#include "cmn/init.h"
#include "cmn/inittmr.h"
#include "cmn/keyboard.h"
#include "cmn/loadshp.h"
#include "cmn/memdisp.h"
#include "cmn/memdump.h"
#include "cmn/memman.h"
#include "cmn/palview.h"
#include "cmn/shapeview.h"
#include "cmn/winview.h"
#include "font/textman.h"
#include "shpwrite.h"
#include "testpc.h"
#include "tga/initgrf.h"
#include "tga/readpix.h"
#include "tga/writepix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <string>

namespace
{

// Keys fed through the keyboard service. When the feed has run dry the
// service has no key, unless it is asked a thousand times in a row: then it
// answers ESC (counted as an overrun), so that no display waits forever.
std::deque<int> feed;
// Runs before the key is removed, so feed.front() inside it is the key about to be returned.
std::function<void()> atkey; // runs as each key is read, the screen as it is then
// Counts only blocking reads (function 0) made on an empty feed. A display that needed more keys
// than it was given shows up here.
int overruns;
int idlepeeks;

// Function 0x00 reads and removes a key, 0x01 looks at it without removing it, and 0x02 always
// answers 0. 0x011B is the BIOS scan code and character pair for ESC.
int feedservice(int function)
{
    if (function == 0x02) return 0;
    if (feed.empty()) {
        // Looks on an empty feed answer "no key" 999 times. The 1000th answers ESC but is not
        // counted as an overrun.
        if (function == 0x01 && ++idlepeeks < 1000) return 0;
        if (function == 0x00) overruns++;
        return 0x011B;
    }
    // Any key served restarts the count of idle looks.
    idlepeeks = 0;
    int key = feed.front();
    if (function == 0x00) {
        if (atkey) atkey();
        feed.pop_front();
    }
    return key;
}

std::string consolerow(int row)
{
    std::string s;
    for (int c = 0; c < 80; c++) {
        // The console rows at 0xB0000 are 160 bytes apart, two bytes a cell.
        char ch = (char)pcpeekb(0xB0000 + row * 160 + c * 2);
        s += ch ? ch : ' '; // a cleared cell
    }
    // Trailing blanks are dropped so that expected rows need no padding to 80 columns.
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// The caller's state the displays must leave alone.
struct CALLERSTATE {
    // The headers are copied by value so that memcmp can later compare them byte for byte with the
    // live ones.
    WINDOW_HEADER current, screen;
    TEXT_STATE text;
};

CALLERSTATE callerstate()
{
    CALLERSTATE s;
    s.current = curwindow;
    s.screen = screenwindow;
    savetextstate(&s.text);
    return s;
}

struct Display : testing::Test {
    TestPC pc;
    WINDOW_HEADER *own = nullptr;
    void SetUp() override
    {
        // The memory manager must start for the rest of the setup to work.
        ASSERT_GT(initmemmandefault(200), 0);
        initgraphics(320, 200, 8);
        inittextman();
        inittimer(100);
        // Every display reads its keys through keyservice, so this routes them to the feed.
        keyservice = feedservice;
        // The feed, the hook and the counters are file-level statics shared by all tests, so each
        // test starts from empty.
        feed.clear();
        atkey = nullptr;
        overruns = 0;
        idlepeeks = 0;
        // Level 2 keeps console printing on; below it the debug console stays silent.
        debuglevel = 2;
    }
    void keys(std::initializer_list<int> k) { feed.assign(k.begin(), k.end()); }
    // An off-screen window of the caller's, current, with its own clip and
    // text position and colours.
    void callerwindow()
    {
        // Every setting differs from the screen's defaults (clip x 3 to 50 and y 4 to 40, colours,
        // text position), so a display that resets any of them shows in the memcmp.
        own = newwindow(64, 48, 0);
        setwindow(own);
        setclip(3, 50, 4, 40);
        textcolour(7, 3);
        settextpos(11, 12);
    }
    MEM_BLOCK *bankblock()
    {
        // The bank holds an 8 x 4 shape whose pixels run 40 to 71, and a 2 x 2 shape that copies
        // its x, y, cx and cy.
        SHPIMAGE a, b;
        a.name = "abcd";
        a.width = 8;
        a.height = 4;
        for (int i = 0; i < 32; i++)
            a.pixels.push_back((uint8_t)(40 + i));
        a.x = 3;
        a.y = 5;
        a.cx = 1;
        a.cy = 2;
        b = a;
        b.name = "efgh";
        b.width = 2;
        b.height = 2;
        b.pixels = {1, 2, 3, 4};
        // writeshapebank builds the file bytes; they are stored as TEST.FSH for loadshape to read
        // into a memory block.
        pc.write("TEST.FSH", writeshapebank({a, b}));
        return loadshape("TEST.FSH", 0, 1);
    }
};

TEST_F(Display, TheDrawingContextComesBack)
{
    callerwindow();
    DRAW_CONTEXT saved;
    savedrawcontext(&saved);
    CALLERSTATE before = callerstate();
    // Both headers are changed after the save: the current window, its clip, and screenwindow.maxx
    // directly.
    setscreenwindow();
    resetclip();
    screenwindow.maxx = 5;
    restoredrawcontext(&saved);
    EXPECT_EQ(std::memcmp(&curwindow, &before.current, sizeof curwindow), 0);
    EXPECT_EQ(std::memcmp(&screenwindow, &before.screen, sizeof screenwindow), 0);

    int calls = 0;
    static int *counter;
    counter = &calls;
    // The lambda captures nothing, so it reaches calls through a static pointer. It switches to
    // the screen window, which refreshdisplay must undo.
    displayupdatehook = [] {
        (*counter)++;
        setscreenwindow();
    };
    refreshdisplay();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(std::memcmp(&curwindow, &before.current, sizeof curwindow), 0);
}

TEST_F(Display, TheBackBufferIsMadeOnFirstUseAndShownOnTheScreen)
{
    // No back buffer exists before the first call.
    EXPECT_EQ(sysconfig.backbuffer, nullptr);
    WINDOW_HEADER *back = usebackbuffer();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(sysconfig.backbuffer, back);
    EXPECT_EQ(back->width, 320);
    EXPECT_EQ(back->height, 200);
    EXPECT_EQ(back->bpp, 8);
    // usebackbuffer also makes the new buffer the current window.
    EXPECT_EQ(curwindow.base, back->base);
    writepixel(10, 20, 77);
    // The bottom-right pixel shows that the whole 320 x 200 area is copied, not just a part of it.
    writepixel(319, 199, 78);
    showbackbuffer();
    EXPECT_EQ(curwindow.base, back->base); // still the back buffer
    setscreenwindow();
    EXPECT_EQ(readpixel(10, 20), 77u);
    EXPECT_EQ(readpixel(319, 199), 78u);
    EXPECT_EQ(usebackbuffer(), back); // one buffer only

    callerwindow();
    CALLERSTATE before = callerstate();
    // The fill reaches the screen, as the reads below show, and leaves the caller's own window
    // current.
    clearscreenbuffers(9);
    EXPECT_EQ(std::memcmp(&curwindow, &before.current, sizeof curwindow), 0);
    setscreenwindow();
    EXPECT_EQ(readpixel(10, 20), 9u);
    EXPECT_EQ(readpixel(200, 100), 9u);
}

TEST_F(Display, EveryDisplayLeavesTheCallersWindowClipAndTextState)
{
    MEM_BLOCK *bank = bankblock();
    WINDOW_HEADER *shown = newwindow(16, 8, 0);
    uint8_t *bytes = (uint8_t *)reservememadr("BYTES", 40, 0);
    const struct {
        const char *name;
        std::vector<int> keys;
        std::function<void()> run;
    } cases[] = {
        {"browser on the screen",
         {KEY_DOWN, KEY_DOWN, 'D', 'x', 'y', 'H', KEY_ESC, KEY_END, KEY_PGUP, KEY_ESC},
         [] { MemSizeDisplay(DSP_SCREEN); }},
        {"browser on the console",
         {KEY_DOWN, 'A', KEY_UP, KEY_ESC},
         [] { MemSizeDisplay(DSP_CONSOLE); }},
        {"browser from its hot key", {KEY_PGDN, KEY_ESC}, [] { memdisplaykey(); }},
        {"hex editor",
         {KEY_RIGHT, KEY_DOWN, 'H', 'x', KEY_ESC},
         [&] { hexdumpeditor(bytes, 40, DSP_SCREEN); }},
        {"palette", {KEY_RIGHT, KEY_ESC}, [] { showpalette(DSP_SCREEN); }},
        {"shapes", {KEY_RIGHT, KEY_LEFT, KEY_ESC}, [&] { showshapes(bank, DSP_SCREEN); }},
        {"window", {'x'}, [&] { showwindowshape(shown, DSP_SCREEN); }},
        {"flag legend", {'x'}, [] { showflaglegend(0xC123, 7, DSP_SCREEN); }},
        {"help", {'x', 'x', 'x'}, [] { showmemhelp(DSP_SCREEN); }},
    };
    // Each case is given exactly the keys it needs. The feed must be empty afterwards and no read
    // may overrun, so a display that reads too few or too many keys fails.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        callerwindow();
        CALLERSTATE before = callerstate();
        feed.assign(c.keys.begin(), c.keys.end());
        c.run();
        EXPECT_TRUE(feed.empty());
        EXPECT_EQ(overruns, 0);
        EXPECT_EQ(std::memcmp(&curwindow, &before.current, sizeof curwindow), 0);
        EXPECT_EQ(std::memcmp(&screenwindow, &before.screen, sizeof screenwindow), 0);
        EXPECT_EQ(std::memcmp(&textstate, &before.text, sizeof textstate), 0);
        // callerwindow makes a new window on each pass, so each one is freed here.
        deletewindow(own);
    }
}

TEST_F(Display, TheMemoryMapOnTheConsole)
{
    MEM_BLOCK *b = reservememfatal("PLAYERS", 100, 0);
    // The bytes are filled so that the CRC printed in the map has known data.
    std::memset(getmemaddress(b), 0x5A, 100);
    // Hex mode prints the size in hex, matching %x in the expected row below.
    memdisplay.hex = 1;
    MEMMAP_LINE lines[64];
    int count = memmaplines(0, lines, 64);
    int at = -1;
    for (int i = 0; i < count; i++)
        if (lines[i].kind == MAP_BLOCK && lines[i].node == b) at = i;
    ASSERT_GT(at, 0);
    EXPECT_EQ(lines[0].kind, MAP_CLASS);

    cleardebug();
    // The rows show the selected line at and start at at - 1: rows 0 and 1 are totals, row 2 is
    // the heading, row 3 is line at - 1, and row 4 is the selected block. The result is the last
    // line drawn.
    int last = drawmemmap(at, at - 1, 25, DSP_CONSOLE);
    EXPECT_GE(last, at);
    EXPECT_EQ(consolerow(2), "IDX     NAME           SIZE    ADR    FLAG");
    EXPECT_EQ(consolerow(0).substr(0, 5), "  HW=");
    EXPECT_EQ(consolerow(1).substr(0, 5), "Used=");
    char expect[100], adr[16], letters[10];
    std::snprintf(adr, sizeof adr, "%08x", b->address);
    flagletters(b->flags, letters);
    // The row gives the index, the name cut to 12, the length in hex, the address, the flag
    // letters, and the low 16 bits of the flags and of the CRC over the 100 bytes, then the status
    // " ok".
    std::snprintf(expect, sizeof expect, "%3.3d %-12.12s %10.10x %8.8s %8.8s %4.4x %04x %3s", at,
                  "PLAYERS", b->length, adr, letters, b->flags & 0xFFFF,
                  calccrc(getmemaddress(b), 100) & 0xFFFF, " ok");
    EXPECT_EQ(consolerow(4), expect);
    // The highlighted line is bright.
    EXPECT_EQ(pcpeekb(0xB0000 + 4 * 160 + 1), 0x70);
    EXPECT_EQ(pcpeekb(0xB0000 + 3 * 160 + 1), 0x07);

    ((uint8_t *)getmemaddress(b))[100] ^= 0xFF; // the sentinel
    // With hex off, the length is printed in decimal, which is what the find below looks for.
    memdisplay.hex = 0;
    drawmemmap(at, at, 25, DSP_CONSOLE);
    std::string row = consolerow(3);
    EXPECT_EQ(row.substr(row.size() - 3), "BAD");
    EXPECT_NE(row.find(std::to_string(b->length)), std::string::npos);
}

TEST_F(Display, FreeSpaceBeforeABlockIsALineOfItsOwn)
{
    MEM_BLOCK *a = reservememfatal("FIRST", 64, 0);
    MEM_BLOCK *gap = reservememfatal("GAP", 96, 0);
    MEM_BLOCK *c = reservememfatal("THIRD", 64, 0);
    // Freeing the middle block leaves a hole between FIRST and THIRD.
    freememblock(gap);
    MEMMAP_LINE lines[64];
    int count = memmaplines(0, lines, 64);
    int i = 0;
    while (i < count && !(lines[i].kind == MAP_BLOCK && lines[i].node == a))
        i++;
    ASSERT_LT(i + 2, count);
    EXPECT_EQ(lines[i + 1].kind, MAP_SPACE);
    // The free space starts at FIRST's end, using its length, and runs up to THIRD's address.
    EXPECT_EQ(lines[i + 1].address, a->address + (uint32_t)a->length);
    EXPECT_EQ(lines[i + 1].size, (int64_t)c->address - lines[i + 1].address);
    EXPECT_EQ(lines[i + 2].node, c);
}

TEST_F(Display, FlagLettersAndTotals)
{
    const struct {
        uint32_t flags;
        const char *letters;
    } cases[] = {
        {0, "       00"},
        {MB_SENTINEL | MB_HIGH | 3, "e h    30"},
        {MB_BREAK | MB_RELOCATABLE | MB_PURGABLE | MB_ALIGN, " b rpa 00"},
        {MB_SYSTEM | MB_DOS | 7, "      s72"},
    };
    for (const auto &c : cases) {
        char out[10];
        flagletters(c.flags, out);
        EXPECT_STREQ(out, c.letters);
    }
    int32_t used, freebytes, largest, used2, free2, largest2;
    memtotals(MB_RAM, &used, &freebytes, &largest);
    MEM_BLOCK *b = reservememfatal("TOTALS", 1000, 0);
    memtotals(MB_RAM, &used2, &free2, &largest2);
    // Used and free change by the block's length, not by the 1000 requested.
    EXPECT_EQ(used2, used + b->length);
    EXPECT_EQ(free2, freebytes - b->length);
    EXPECT_LE(largest2, free2);
}

TEST_F(Display, TheMemoryMapDumpTakesTheNextFreeNumber)
{
    // 00 and 01 are taken, so the dump must choose MEMMAP02.TXT.
    pc.write("MEMMAP00.TXT", "old");
    pc.write("MEMMAP01.TXT", "old");
    reservememfatal("DUMPED", 48, 0);
    uint32_t ram = memmanager.memlowwaterram;
    memdisplay.hex = 1;
    ASSERT_EQ(dumpmemmap(), 1);
    // Writing the dump leaves the low-water mark of RAM where it was.
    EXPECT_EQ(memmanager.memlowwaterram, ram);
    ASSERT_TRUE(pc.exists("MEMMAP02.TXT"));
    std::vector<uint8_t> f = pc.read("MEMMAP02.TXT");
    std::string text(f.begin(), f.end());
    std::string stars(40, '*');
    EXPECT_EQ(text.substr(0, 41), stars + "\n");
    EXPECT_NE(text.find("* FILE: MEMMAP02.TXT\n* DATE: "), std::string::npos);
    EXPECT_NE(text.find("\n* TIME: "), std::string::npos);
    EXPECT_NE(text.find(stars + "\nhexmemdsp = ON\n\n"), std::string::npos);
    EXPECT_NE(text.find("IDX     NAME           SIZE    ADR    FLAG\n"), std::string::npos);
    EXPECT_NE(text.find(" DUMPED "), std::string::npos);
    EXPECT_NE(text.find("MEM BLOCKS"), std::string::npos);

    memdisplay.hex = 0;
    ASSERT_EQ(dumpmemmap(), 1);
    std::vector<uint8_t> g = pc.read("MEMMAP03.TXT");
    EXPECT_NE(std::string(g.begin(), g.end()).find("hexmemdsp = OFF\n"), std::string::npos);
}

TEST_F(Display, DumpNamesRunOutAtXx)
{
    char name[16] = "MEMMAP??.TXT";
    EXPECT_STREQ(freedumpname(name), "MEMMAP00.TXT");
    for (int i = 0; i < 100; i++) {
        char file[24];
        std::snprintf(file, sizeof file, "MEMMAP%02d.TXT", i);
        pc.write(file, "x");
    }
    std::strcpy(name, "MEMMAP??.TXT");
    EXPECT_STREQ(freedumpname(name), "MEMMAPxx.TXT");
}

TEST_F(Display, FindFirstAndNextListTheMatchingFiles)
{
    pc.write("SUB/ONE.TXT", "1");
    pc.write("SUB/TWO.TXT", "2");
    pc.write("SUB/THREE.DAT", "3");
    std::vector<std::string> found;
    // The DOS-style pattern is matched against the TestPC's files. Each result carries the drive
    // and directory, and the order is not fixed, so the list is sorted.
    for (const char *f = findfirstfile(0, "C:\\SUB\\*.TXT"); f; f = findnextfile())
        found.push_back(f);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"C:\\SUB\\ONE.TXT", "C:\\SUB\\TWO.TXT"}));
    EXPECT_EQ(findfirstfile(0, "C:\\SUB\\*.BIN"), nullptr);
}

TEST_F(Display, TheShapeListDump)
{
    MEM_BLOCK *bank = bankblock();
    ASSERT_NE(bank, nullptr);
    ASSERT_EQ(dumpshapelist(bank), 1);
    std::vector<uint8_t> f = pc.read("MEMSHP00.TXT");
    std::string text(f.begin(), f.end());
    EXPECT_NE(text.find("* FILE: MEMSHP00.TXT\n"), std::string::npos);
    EXPECT_NE(text.find("\nShape file name: TEST.FSH\n"), std::string::npos);
    // The size printed is the block's requested size.
    EXPECT_NE(text.find("\nShape file size: " + std::to_string(bank->requested) + "\n"),
              std::string::npos);
    EXPECT_NE(text.find("\nNumber of shapes: 2\n\n'abcd' @ "), std::string::npos);
    EXPECT_NE(text.find(", bytes =   8, rows =   4, x/y =   3/  5, cx/cy =   1/  2 unpacked\n"),
              std::string::npos);
    EXPECT_NE(text.find("'efgh' @ "), std::string::npos);
}

TEST_F(Display, TheHexEditorChangesOnlyTheBytesOfItsPiece)
{
    MEM_BLOCK *b = reservememfatal("HEXED", 40, 0);
    uint8_t *p = (uint8_t *)getmemaddress(b);
    std::memset(p, 0, 40);
    // The first '4' comes before 'M' and changes nothing. Two digits fill a byte and move on, so
    // 41 and a5 fill bytes 0 and 1. ESC leaves editing, End jumps to byte 39, 'm' edits again, and
    // F and f make FF there.
    keys({'4', 'M', '4', '1', 'a', '5', KEY_ESC, KEY_END, 'm', 'F', 'f', '7', KEY_ESC, KEY_ESC});
    hexdumpeditor(p, 40, DSP_CONSOLE);
    EXPECT_EQ(overruns, 0);
    EXPECT_EQ(p[0], 0x41);
    EXPECT_EQ(p[1], 0xA5);
    EXPECT_EQ(p[2], 0);
    EXPECT_EQ(p[39], 0x7F); // the cursor stays on the last byte: 7 types over F
    // The editor wrote nothing past the 40 bytes, so the sentinel is intact.
    EXPECT_EQ(checksentinel(b), 1);

    std::memcpy(p + 16, "KORVA", 5);
    // Each line shows 16 bytes as four groups of eight hex digits and then the bytes as text, with
    // '.' for bytes that are not shown as text. The last line stops at the 40th byte, and the row
    // holding byte 17 (offset 0x10) is bright.
    drawhexlines(p, 40, 0, 17, 3, DSP_CONSOLE);
    EXPECT_EQ(consolerow(2), "0000   41a50000 00000000 00000000 00000000  A...............");
    EXPECT_EQ(consolerow(3), "0010   4b4f5256 41000000 00000000 00000000  KORVA...........");
    EXPECT_EQ(consolerow(4), "0020   00000000 0000007f                    ........");
    EXPECT_EQ(pcpeekb(0xB0000 + 3 * 160 + 1), 0x70);
}

TEST_F(Display, ThePaletteEditorSetsComponentsAtOnce)
{
    uint8_t rgb[6] = {10, 20, 30, 40, 50, 60};
    // Entries 0 and 1 get 10, 20, 30 and 40, 50, 60.
    setpalette6(0, 2, rgb);
    uint8_t shown[3] = {};
    // Sampled when KEY_RIGHT is about to be read, so it sees entry 0 as edited before the editor
    // leaves it.
    atkey = [&] {
        if (feed.front() == KEY_RIGHT) getpalette6(0, 1, shown);
    };
    // Capitals raise a component by one and small letters lower it. Entry 0 gets R 10 to 12, G 20
    // to 19 and B 30 to 31; after the move, entry 1 gets R 40 to 39, B 60 to 59 and G 50 to 51.
    keys({'R', 'R', 'g', 'B', KEY_RIGHT, 'r', 'b', 'G', KEY_ESC});
    showpalette(DSP_SCREEN);
    EXPECT_EQ(overruns, 0);
    EXPECT_EQ(shown[0], 12);
    EXPECT_EQ(shown[1], 19);
    EXPECT_EQ(shown[2], 31);
    getpalette6(1, 1, rgb);
    EXPECT_EQ(rgb[0], 39);
    EXPECT_EQ(rgb[1], 51);
    EXPECT_EQ(rgb[2], 59);

    // The values of an entry at the top rows.
    cleardebug();
    showpalettevalues(1, DSP_CONSOLE);
    // The index is printed in decimal and then in hex.
    EXPECT_EQ(consolerow(0), "001 (01)");
    EXPECT_EQ(consolerow(1), "R=39 G=51 B=59");
}

TEST_F(Display, TheWindowViewerDrawsTheWindowInTheMiddle)
{
    WINDOW_HEADER *w = newwindow(16, 8, 0);
    setwindow(w);
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 16; x++)
            writepixel(x, y, (uint32_t)(100 + x + y));
    setscreenwindow();
    uint32_t seen[2] = {};
    atkey = [&] {
        // The 16 x 8 window centred on 320 x 200 starts at ((320 - 16) / 2, (200 - 8) / 2) = (152,
        // 96), and its bottom-right pixel is at (167, 103).
        seen[0] = readpixel(152, 96);
        seen[1] = readpixel(167, 103);
    };
    keys({'x'});
    showwindowshape(w, DSP_SCREEN);
    EXPECT_EQ(seen[0], 100u);
    EXPECT_EQ(seen[1], 100u + 15 + 7);

    // Not a window: its descriptor fails the check.
    uint8_t *junk = (uint8_t *)reservememadr("JUNK", 200, 0);
    // Memory filled with 0xEE stands as the window header, which the viewer rejects.
    std::memset(junk, 0xEE, 200);
    std::string said;
    atkey = [&] { said = consolerow(0); };
    keys({'x'});
    showwindowshape((WINDOW_HEADER *)junk, DSP_CONSOLE);
    EXPECT_EQ(said, "Invalid Window");
}

TEST_F(Display, TheShapeViewerDrawsEachShapeAndAsksAboutABadBank)
{
    MEM_BLOCK *bank = bankblock();
    std::vector<uint32_t> seen;
    // The 8 x 4 shape is centred in the area below row 24: x = (320 - 8) / 2 = 156 and y = 24 +
    // (200 - 24 - 4) / 2 = 110.
    atkey = [&] { seen.push_back(readpixel(156, 24 + (200 - 24 - 4) / 2)); };
    keys({KEY_RIGHT, KEY_ESC});
    showshapes(bank, DSP_SCREEN);
    EXPECT_EQ(overruns, 0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], 40u); // abcd's first pixel

    // A directory that runs past the block: the question comes first, and
    // no answers no.
    SHAPE_FILE *file = (SHAPE_FILE *)getmemaddress(bank);
    // A count of 1000 makes the directory run past the end of the block.
    file->count = 1000;
    keys({'n'});
    showshapes(bank, DSP_SCREEN);
    EXPECT_TRUE(feed.empty());
    EXPECT_EQ(overruns, 0);
    // Yes shows the entries that lie in the block.
    std::string rows[3];
    atkey = [&] {
        for (int i = 0; i < 3; i++)
            rows[i] = consolerow(i);
    };
    keys({'y', KEY_ESC});
    showshapes(bank, DSP_CONSOLE);
    EXPECT_EQ(overruns, 0);
    EXPECT_EQ(rows[0].substr(0, 11), "Shape 1 of ");
    EXPECT_EQ(rows[1], "'abcd': 8x4x8,@ 3,5,Center 1,2,Unpacked");
    EXPECT_EQ(rows[2], "type 7b, next 00000");
}

TEST_F(Display, BrowserKeysActOnTheHighlightedBlock)
{
    MEM_BLOCK *b = reservememfatal("TARGET", 64, 0);
    MEMMAP_LINE lines[64];
    int count = memmaplines(0, lines, 64);
    int at = 0;
    while (at < count && lines[at].node != b)
        at++;
    ASSERT_LT(at, count);
    std::vector<int> k(at, KEY_DOWN);
    // Break on, off again (without firing the break point), then cached.
    for (int key : {(int)'b', (int)'B', (int)KEY_INS, (int)KEY_ESC})
        k.push_back(key);
    feed.assign(k.begin(), k.end());
    std::vector<uint32_t> flagsat; // as each key is read
    // Each sample is taken before the key is acted on, so flagsat[at + 1] shows the effect of 'b',
    // and so on.
    atkey = [&] { flagsat.push_back(b->flags); };
    MemSizeDisplay(DSP_SCREEN);
    EXPECT_EQ(overruns, 0);
    ASSERT_EQ(flagsat.size(), (size_t)at + 4);
    EXPECT_FALSE(flagsat[at] & MB_BREAK);
    EXPECT_TRUE(flagsat[at + 1] & MB_BREAK);
    EXPECT_FALSE(flagsat[at + 2] & MB_BREAK);
    EXPECT_TRUE(flagsat[at + 3] & MB_PURGABLE);
    // The highlighted block is remembered, so the next browser opens on it and Delete needs no
    // moves.
    EXPECT_EQ(memdisplay.node, b);

    // The browser opens where it was left; Delete frees the block.
    keys({KEY_DEL, KEY_ESC});
    atkey = nullptr;
    MemSizeDisplay(DSP_CONSOLE);
    EXPECT_EQ(overruns, 0);
    EXPECT_EQ(findrammemblockbyname("TARGET"), nullptr);
}

TEST_F(Display, ThePrintKeyOfTheBrowserWritesTheMap)
{
    keys({'p', KEY_ESC});
    MemSizeDisplay(DSP_SCREEN);
    EXPECT_EQ(overruns, 0);
    EXPECT_TRUE(pc.exists("MEMMAP00.TXT"));
}

TEST_F(Display, WithoutAGraphicsModeTheBrowserUsesTheConsole)
{
    // With no graphics mode active, a DSP_SCREEN request falls back to the console, and
    // memdisplay.target records it.
    shutdownsystem();
    ASSERT_EQ(sysconfig.graphicsactive, 0);
    cleardebug();
    std::string header;
    atkey = [&] { header = consolerow(2); };
    keys({KEY_ESC});
    MemSizeDisplay(DSP_SCREEN);
    EXPECT_EQ(header, "IDX     NAME           SIZE    ADR    FLAG");
    EXPECT_EQ(memdisplay.target, DSP_CONSOLE);
}

} // namespace
