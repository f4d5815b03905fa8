// Graphics modes: scoring, mode choice on differently fitted cards, the
// screen window, banks, mode X registers, the planar blit and the retrace
// waits.
#include "screenpc.h"
#include "cmn/createw.h"
#include "cmn/init.h"
#include "cmn/row.h"
#include "tga/initgrf.h"

#include <algorithm>
#include <cstring>

namespace
{

// The int 0x31 handler in place before the wrapper went in, kept so every other function still
// reaches it.
PC_SERVICE realdpmi = nullptr;

// DPMI that cannot map physical memory.
void dpmi_without_mapping(REGS *r, SREGS *s, int realmode)
{
    // DPMI function 0800h, mapping a physical address, is answered with carry set and an error
    // code, as if the mapping failed.
    if (r->w.ax == 0x0800) {
        r->w.ax = 0x8021;
        r->x.cflag = 1;
        return;
    }
    realdpmi(r, s, realmode);
}

int hooked(int, int, int)
{
    // A nonzero result from the hook makes initgraphics return without setting a mode.
    return 1;
}

// The VESA entries initgraphics tries for a wish, in order, before it
// comes to the BIOS mode (which always works).
std::vector<uint16_t> vesaorder(int width, int height, int bpp)
{
    std::vector<int> order;
    for (int i = 0; i < GFXMODES; i++)
        order.push_back(i);
    // Lower scores come first; with this tie rule stable_sort puts later entries ahead on equal
    // scores.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        int sa = scoremode(a, width, height, bpp), sb = scoremode(b, width, height, bpp);
        return sa != sb ? sa < sb : a > b; // a tie goes to the later entry
    });
    std::vector<uint16_t> modes;
    for (int i : order) {
        // The first entry below 0x100 is a BIOS mode; it always works, so nothing after it is ever
        // asked for.
        if (gfxmodes[i].mode < 0x100) break;
        modes.push_back((uint16_t)gfxmodes[i].mode);
    }
    return modes;
}

// A shape of 8-bit pixels in the PC's memory.
SHAPE_HEADER *makeshape(int width, int height, uint8_t first)
{
    // Allocated in the PC's heap so the planar blit can reach it; the 16-byte header is followed
    // by width * height pixels counting up from first, wrapping at 256.
    SHAPE_HEADER *s = (SHAPE_HEADER *)pcptr(pcheapalloc(16 + (uint32_t)(width * height)));
    *s = SHAPE_HEADER{};
    s->type = SHAPE_8;
    s->width = (int16_t)width;
    s->height = (int16_t)height;
    uint8_t *p = (uint8_t *)(s + 1);
    for (int i = 0; i < width * height; i++)
        p[i] = (uint8_t)(first + i);
    return s;
}

} // namespace

TEST(Modes, ScoresOfTheTable)
{
    struct CASE {
        int width, height, bpp, index, score;
    } cases[] = {
        {640, 480, 16, 12, 0},  {640, 480, 16, 7, 2},  {640, 480, 16, 17, 60},
        {640, 480, 16, 2, 230}, {320, 200, 8, 0, 0},   {320, 200, 8, 6, 26},
        {640, 480, 24, 12, 15}, {640, 480, 24, 7, 17}, {640, 480, 24, 17, 30},
        {640, 480, 8, 2, 0},    {640, 480, 8, 1, 40},
    };
    for (const CASE &c : cases)
        EXPECT_EQ(scoremode(c.index, c.width, c.height, c.bpp), c.score)
            << c.width << "x" << c.height << "x" << c.bpp << " entry " << c.index;
}

// The zero wish defaults to 640 x 480 x 16: one mode query for 0x111, then the set call.
TEST(Modes, DefaultWishIsTheLinear640x480x16Mode)
{
    ScreenPC s;
    initgraphics(0, 0, 0);
    std::vector<VESA_CALL> calls = vesacalls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].ax, 0x4F01);
    EXPECT_EQ(calls[0].cx, 0x111);
    EXPECT_EQ(calls[1].ax, 0x4F02);
    // 0xC111 is mode 0x111 with the VESA linear-buffer bit 0x4000 and the keep-memory bit 0x8000.
    EXPECT_EQ(calls[1].bx, 0xC111);
    EXPECT_EQ(calls[1].result, 0x004F);
    EXPECT_EQ(screenwindow.width, 640);
    EXPECT_EQ(screenwindow.height, 480);
    EXPECT_EQ(screenwindow.bpp, 16);
    EXPECT_EQ(screenwindow.type, SHAPE_16);
    // 1280 bytes per row: 640 pixels of two bytes.
    EXPECT_EQ(screenwindow.stride, 1280);
    EXPECT_EQ(screenwindow.banked, 0);
    EXPECT_EQ(screenwindow.base, pclfbbase());
    // The row table holds each row's byte offset and the column table each column's: 479 * 1280
    // and 639 * 2.
    EXPECT_EQ(((int32_t *)pcptr(screenwindow.rows))[479], 479 * 1280);
    EXPECT_EQ(((int32_t *)pcptr(screenwindow.columns))[639], 639 * 2);
    EXPECT_EQ(sysconfig.graphicsactive, 8);
    EXPECT_EQ(sysconfig.bitsperpixel, 16);
    EXPECT_EQ(sysconfig.screenwidth, 640);
    // -1 leaves no bank current, so the next setvesabank call always switches, as the Banks tests
    // show.
    EXPECT_EQ(vesacurbank, -1);
    EXPECT_EQ(std::memcmp(&curwindow, &screenwindow, sizeof curwindow), 0);
    // The "VESA MEM" block lives only around each query.
    EXPECT_EQ(findmemblockbyname("VESA MEM", MB_DOS), nullptr);
}

TEST(Modes, SmallIndexedWishTakesTheBiosMode)
{
    ScreenPC s;
    initgraphics(320, 200, 8);
    EXPECT_TRUE(vesacalls().empty());
    // Byte 0x449 of the BIOS data area holds the current video mode, here 13h.
    EXPECT_EQ(pcpeekb(0x449), 0x13);
    EXPECT_EQ(screenwindow.base, PC_VGAWINDOW);
    EXPECT_EQ(screenwindow.banked, 0);
    EXPECT_EQ(screenwindow.stride, 320);
    EXPECT_EQ(sysconfig.graphicsactive, 1);
    EXPECT_EQ(sysconfig.bitsperpixel, 8);
    int w, h;
    pcvgascanout(&w, &h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 200);
}

TEST(Modes, CardWithoutVesaEndsUpIn320x200x8)
{
    VGA_CARD card;
    card.vesa = 0;
    ScreenPC s(card);
    initgraphics(640, 480, 16);
    // Every VESA entry was asked for in score order and none answered.
    std::vector<uint16_t> asked;
    for (const VESA_CALL &c : vesacalls()) {
        EXPECT_EQ(c.ax, 0x4F01);
        // Each query returns 0x4F01 in ax, a failed call, so the search falls through to the BIOS
        // mode.
        EXPECT_EQ(c.result, 0x4F01);
        asked.push_back(c.cx);
    }
    EXPECT_EQ(asked, vesaorder(640, 480, 16));
    // Twelve VESA entries score better than 320 x 200 x 8 for this wish; the BIOS entry ends the
    // list.
    EXPECT_EQ(asked.size(), 12u); // the rest score worse than 320 x 200 x 8
    EXPECT_EQ(sysconfig.screenwidth, 320);
    EXPECT_EQ(sysconfig.screenheight, 200);
    EXPECT_EQ(sysconfig.bitsperpixel, 8);
    EXPECT_EQ(pcpeekb(0x449), 0x13);
}

TEST(Modes, CardWithOnlyIndexedModesFallsBackAlongTheScores)
{
    VGA_CARD card;
    card.modes = {0x100, 0x101, 0x103};
    ScreenPC s(card);
    initgraphics(640, 480, 16);
    std::vector<uint16_t> want;
    for (uint16_t m : vesaorder(640, 480, 16)) {
        want.push_back(m);
        // The search asks along the score order until 0x101, the first of the card's modes it
        // reaches.
        if (m == 0x101) break;
    }
    std::vector<uint16_t> asked;
    for (const VESA_CALL &c : vesacalls(0x4F01))
        asked.push_back(c.cx);
    // Drops the final query, which repeats the chosen mode's.
    asked.pop_back(); // the information read again for the chosen mode
    EXPECT_EQ(asked, want);
    EXPECT_EQ(vesacalls(0x4F02).at(0).bx, 0xC101);
    EXPECT_EQ(sysconfig.bitsperpixel, 8);
    EXPECT_EQ(screenwindow.type, SHAPE_8);
}

TEST(Modes, CardWithoutLinearBufferUsesBanks)
{
    VGA_CARD card;
    card.linear = 0;
    ScreenPC s(card);
    initgraphics(640, 480, 16);
    std::vector<VESA_CALL> sets = vesacalls(0x4F02);
    ASSERT_EQ(sets.size(), 1u);
    // Without a linear buffer the set call lacks bit 0x4000, and the screen is drawn through banks
    // at the VGA window.
    EXPECT_EQ(sets[0].bx, 0x8111);
    EXPECT_EQ(screenwindow.banked, 1);
    EXPECT_EQ(screenwindow.base, PC_VGAWINDOW);
}

TEST(Modes, FailedLinearMappingFallsBackToBanks)
{
    ScreenPC s;
    realdpmi = pcsetservice(0x31, dpmi_without_mapping);
    initgraphics(640, 480, 16);
    std::vector<VESA_CALL> sets = vesacalls(0x4F02);
    ASSERT_EQ(sets.size(), 2u);
    // The linear set is tried first; when mapping the buffer fails, the same mode is set again for
    // banks.
    EXPECT_EQ(sets[0].bx, 0xC111);
    EXPECT_EQ(sets[1].bx, 0x8111);
    EXPECT_EQ(screenwindow.banked, 1);
    EXPECT_EQ(screenwindow.base, PC_VGAWINDOW);
    EXPECT_EQ(sysconfig.bitsperpixel, 16);
}

TEST(Modes, CardsDepthWinsOverTheTables)
{
    VGA_CARD card;
    card.truecolour_bpp = 24;
    ScreenPC s(card);
    initgraphics(640, 480, 32);
    // The 32-bit wish takes mode 0x112, whose depth on this card is 24: 1920 = 640 * 3 bytes per
    // row.
    EXPECT_EQ(vesacalls(0x4F02).at(0).bx, 0xC112);
    EXPECT_EQ(sysconfig.bitsperpixel, 24);
    EXPECT_EQ(screenwindow.bpp, 24);
    EXPECT_EQ(screenwindow.type, SHAPE_24);
    EXPECT_EQ(screenwindow.stride, 1920);
}

TEST(Modes, HookTakesTheCall)
{
    ScreenPC s;
    initgraphicshook = hooked;
    initgraphics(640, 480, 16);
    EXPECT_TRUE(vesacalls().empty());
    // The hook took the call, so no mode was set and graphics stay inactive.
    EXPECT_EQ(sysconfig.graphicsactive, 0);
}

TEST(Modes, MemoryManagerComesFirst)
{
    TestPC pc;
    EXPECT_EXIT(
        {
            tostderr();
            initgraphics(640, 480, 16);
        },
        testing::ExitedWithCode(2),
        "initgraphics - INITMEMMAN REQUIRED BEFORE INITGRAPHICS\nFILE tga.initgrf LINE");
}

TEST(Modes, ScreenTablesThatDoNotFitEndTheProgram)
{
    ScreenPC s;
    // 400 entries cannot hold the 640 column and 480 row entries the screen needs.
    setrowspace((int32_t *)pcptr(pcheapalloc(400 * 4)), 400);
    EXPECT_EXIT(
        {
            tostderr();
            initgraphics(640, 480, 16);
        },
        testing::ExitedWithCode(2), "setscreenrows - OUT OF ROW SPACE\nrequested: 640x480");
}

TEST(Modes, ModeChangeDeletesTheBackBufferAndReusesTables)
{
    ScreenPC s;
    initgraphics(640, 480, 16);
    // A back buffer made in the old mode is deleted by the next mode change, its memory block
    // along with it.
    sysconfig.backbuffer = newwindow(640, 480, 0);
    initgraphics(320, 200, 8);
    EXPECT_EQ(sysconfig.backbuffer, nullptr);
    EXPECT_EQ(findmemblockbyname("640x480x16", MB_RAM), nullptr);
    initgraphics(320, 200, 8);
    // The screen's tables are given back at each change: one reference each.
    EXPECT_EQ(((int32_t *)pcptr(screenwindow.rows))[-1], 1);
    EXPECT_EQ(((int32_t *)pcptr(screenwindow.columns))[-1], 1);
}

TEST(Banks, SelectedInGranularityUnitsOncePerChange)
{
    VGA_CARD card;
    card.linear = 0;
    card.granularity_kb = 4;
    ScreenPC s(card);
    initgraphics(640, 480, 16);
    // Banks are 64 KB, so a 4 KB granularity makes each bank 16 = 1 << 4 units.
    EXPECT_EQ(vesagranshift, 4);
    EXPECT_EQ(vesabothwindows, 0);
    pcvgaclearlog();
    setvesabank(17);
    setvesabank(17);
    std::vector<VESA_CALL> calls = vesacalls(0x4F05);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].bx, 0);
    // Bank 17 is 17 << 4 = 272 granularity units; the repeated call for the same bank made no
    // second switch.
    EXPECT_EQ(calls[0].dx, 272);
    // -1 forgets the current bank, so asking for 17 again switches once more.
    setvesabank(-1);
    setvesabank(17);
    EXPECT_EQ(vesacalls(0x4F05).size(), 2u);
}

TEST(Banks, BothWindowsMoveTogether)
{
    VGA_CARD card;
    card.linear = 0;
    card.windowb = 1;
    ScreenPC s(card);
    initgraphics(640, 480, 16);
    EXPECT_EQ(vesagranshift, 0);
    EXPECT_EQ(vesabothwindows, 1);
    pcvgaclearlog();
    setvesabank(3);
    std::vector<VESA_CALL> calls = vesacalls(0x4F05);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].bx, 0);
    // With window B present each switch sets window 0, then window 1; granularity shift 0 keeps dx
    // equal to the bank.
    EXPECT_EQ(calls[1].bx, 1);
    EXPECT_EQ(calls[1].dx, 3);
    EXPECT_EQ(calls[1].result, 0x004F);
}

TEST(Banks, BankStartCoversEveryBankOfALargeFrame)
{
    ScreenPC s;
    initgraphics(640, 480, 16);
    EXPECT_EQ(bankstart[0], 51); // 65536 / 1280
    // Entry k is (k + 1) * 65536 / stride rounded down: 10 * 65536 / 1280 = 512, past the 480
    // rows, as entries are not capped at the height.
    EXPECT_EQ(bankstart[9], 512);
    // A frame of 8 MB (an 8192-byte scan line, 1024 rows) has 128 banks.
    screenwindow.height = 1024;
    setscreenrows(&screenwindow, 8192);
    // At 8192 bytes a row, entry k is (k + 1) * 8: 80 * 8 = 640, 128 * 8 = 1024, and so on to the
    // table's end.
    EXPECT_EQ(bankstart[79], 640);
    EXPECT_EQ(bankstart[127], 1024);
    EXPECT_EQ(bankstart[BANKSTARTS - 1], BANKSTARTS * 8);
}

TEST(ModeX, RegisterSequence)
{
    ScreenPC s;
    initgraphics(320, 200, 8);
    pcvgaclearlog();
    setmodex();
    std::vector<std::pair<int, int>> want = {
        {0x3C4, 0x04}, {0x3C5, 0x06}, {0x3C4, 0x00}, {0x3C5, 0x01}, {0x3C2, 0xE3}, {0x3C4, 0x00},
        {0x3C5, 0x03}, {0x3D4, 0x11}, {0x3D4, 0x11}, {0x3D5, 0x0E}, {0x3D4, 0x06}, {0x3D5, 0x0D},
        {0x3D4, 0x07}, {0x3D5, 0x3E}, {0x3D4, 0x09}, {0x3D5, 0x41}, {0x3D4, 0x10}, {0x3D5, 0xEA},
        {0x3D4, 0x11}, {0x3D5, 0xAC}, {0x3D4, 0x12}, {0x3D5, 0xDF}, {0x3D4, 0x14}, {0x3D5, 0x00},
        {0x3D4, 0x15}, {0x3D5, 0xE7}, {0x3D4, 0x16}, {0x3D5, 0x06}, {0x3D4, 0x17}, {0x3D5, 0xE3},
        {0x3D4, 0x11}, {0x3D4, 0x11}, {0x3D5, 0xAC},
    };
    // The exact order of port writes is checked, repeated index writes included; the scanout then
    // reports 320 x 240.
    EXPECT_EQ(portwrites(), want);
    int w, h;
    pcvgascanout(&w, &h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 240);
}

TEST(ModeX, UnchainedSequence)
{
    ScreenPC s;
    initgraphics(320, 200, 8);
    pcvgaclearlog();
    setunchained();
    std::vector<std::pair<int, int>> want = {
        {0x3C4, 0x04}, {0x3C4, 0x04}, {0x3C5, 0x06}, {0x3CE, 0x05}, {0x3CE, 0x05}, {0x3CF, 0x40},
        {0x3CE, 0x06}, {0x3CE, 0x06}, {0x3CF, 0x05}, {0x3D4, 0x11}, {0x3D4, 0x11}, {0x3D5, 0x0E},
        {0x3D4, 0x14}, {0x3D4, 0x14}, {0x3D5, 0x00}, {0x3D4, 0x17}, {0x3D4, 0x17}, {0x3D5, 0xE3},
        {0x3D4, 0x11}, {0x3D4, 0x11}, {0x3D5, 0x8E},
    };
    EXPECT_EQ(portwrites(), want);
}

TEST(ModeX, SplitLineAndLineRepeat)
{
    struct CASE {
        int line, low, bit8, bit9;
    } cases[] = {{100, 200, 0, 0}, {200, 0x90, 1, 0}, {300, 0x58, 0, 1}};
    ScreenPC s;
    initgraphics(320, 200, 8);
    setmodex();
    for (const CASE &c : cases) {
        pcvgaclearlog();
        setsplitline(c.line);
        EXPECT_EQ(sysconfig.splitline, c.line);
        EXPECT_EQ(getcrtcreg(0x18), c.low);
        EXPECT_EQ((getcrtcreg(0x07) >> 4) & 1, c.bit8);
        EXPECT_EQ((getcrtcreg(0x09) >> 6) & 1, c.bit9);
        // The attribute write follows a read of 3DAh.
        const std::vector<VGA_PORTLOG> &log = pcvgaportlog();
        auto at = std::find_if(log.begin(), log.end(),
                               [](const VGA_PORTLOG &p) { return p.port == 0x3C0; });
        ASSERT_TRUE(at != log.end() && at + 1 != log.end());
        // Reading 0x3DA resets the attribute controller's index/data flip-flop, so the next write
        // to 0x3C0 is taken as an index.
        EXPECT_EQ((at - 1)->port, 0x3DA);
        EXPECT_EQ(at->value, 0x30);
        EXPECT_EQ((at + 1)->value, 0x61);
        EXPECT_EQ(getcrtcreg(0x11) & 0x80, 0x80); // locked again
    }
    setlinerepeat(3);
    EXPECT_EQ(getcrtcreg(0x09) & 0x1F, 3);
}

TEST(ModeX, PlanarShapeLandsOnThePlanes)
{
    ScreenPC s;
    initgraphics(320, 200, 8);
    setmodex();
    // Mode X spreads 320 pixels over four planes, 80 bytes per plane row, with 240 rows.
    curwindow.stride = 80;
    curwindow.height = curwindow.maxy = 240;
    SHAPE_HEADER *shape = makeshape(6, 2, 10);
    drawshapeplanar(shape, 5, 3);
    for (int row = 0; row < 2; row++)
        for (int i = 0; i < 6; i++) {
            int x = 5 + i, y = 3 + row;
            // Pixel x lies in plane x & 3 at byte y * 80 + x / 4; the shape's bytes count up from
            // 10, row by row.
            EXPECT_EQ(pcvgaplane(x & 3)[y * 80 + x / 4], 10 + row * 6 + i) << x << "," << y;
        }
    EXPECT_EQ(pcvgaplane(0)[3 * 80 + 1], 0); // x = 4: not drawn
    EXPECT_EQ(pcvgaplane(3)[3 * 80 + 2], 0); // x = 11: not drawn
    // One pixel wide: the plane of x mod 4.
    SHAPE_HEADER *dot = makeshape(1, 1, 99);
    drawshapeplanar(dot, 7, 0);
    EXPECT_EQ(pcvgaplane(3)[1], 99);
    EXPECT_EQ(pcvgaplane(0)[1] + pcvgaplane(1)[1] + pcvgaplane(2)[1], 0);
    // Clipped on the left: source columns 2.. land at x = 0..
    SHAPE_HEADER *edge = makeshape(5, 1, 50);
    drawshapeplanar(edge, -2, 100);
    // Source columns 2, 3 and 4 land at x 0, 1 and 2; x 3 would be source column 5, past the
    // width, so plane 3 stays 0.
    EXPECT_EQ(pcvgaplane(0)[100 * 80], 52);
    EXPECT_EQ(pcvgaplane(2)[100 * 80], 54);
    EXPECT_EQ(pcvgaplane(3)[100 * 80], 0);
    drawshapeplanar(edge, 400, 0); // wholly outside: nothing
    int w, h;
    const uint32_t *p = pcvgascanout(&w, &h);
    EXPECT_EQ(p[3 * 320 + 5], 0x55FF55u); // colour 10 of the mode's palette
    EXPECT_NE(p[100 * 320], p[100 * 320 + 3]);
}

TEST(Retrace, WaitsFindTheEdges)
{
    ScreenPC s;
    initgraphics(320, 200, 8);
    waitretrace();
    EXPECT_TRUE(pcvgainretrace());
    uint64_t t = pcclock_us();
    waitretrace(); // already under way: at once
    // The clock moves at most 2 us, so waitretrace returned without waiting for a new retrace.
    EXPECT_LE(pcclock_us() - t, 2u);
    waitretraceend();
    EXPECT_FALSE(pcvgainretrace());
    waitnextretrace();
    EXPECT_TRUE(inretrace());
    EXPECT_EQ(retracelimit, 100000);
    // Two edges of the 70 Hz frame lie 14.3 ms apart.
    t = pcclock_us();
    waitnextretrace();
    // Two waitnextretrace calls land one frame apart; the expected 14268 us lies close to 1 / 70
    // s.
    EXPECT_NEAR((double)(pcclock_us() - t), 14268.0, 10.0);
}

TEST(Retrace, WithoutAStatusPortTheWaitsGiveUp)
{
    ScreenPC s;
    initgraphics(320, 200, 8);
    pcreleaseports(0x3DA, 0x3DA); // reads 0xFF: the bit never drops
    uint64_t t = pcclock_us();
    waitnextretrace();
    // After running out, the wait lowers retracelimit to 10000 for the waits that follow.
    EXPECT_EQ(retracelimit, 10000);
    EXPECT_NEAR((double)(pcclock_us() - t), 200000.0, 10.0); // 100000 polls of two reads
    t = pcclock_us();
    waitretraceend();
    // 10000 polls of two reads take 20000 us, a tenth of the first wait.
    EXPECT_NEAR((double)(pcclock_us() - t), 20000.0, 10.0);
    EXPECT_EQ(retracelimit, 10000);
}

TEST(Modes, ShutdownFreesTheRowTablesAndGraphicsCanStartAgain)
{
    ScreenPC s;
    initgraphics(640, 480, 16);
    EXPECT_NE(findmemblockbyname("rowtbl", MB_RAM), nullptr);
    shutdownsystem();
    EXPECT_EQ(findmemblockbyname("rowtbl", MB_RAM), nullptr);
    EXPECT_EQ(rowpool, nullptr);
    EXPECT_EQ(sysconfig.graphicsactive, 0);
    int w, h;
    pcvgascanout(&w, &h);
    EXPECT_EQ(w, 640); // the text screen again
    EXPECT_EQ(h, 400);
    initgraphics(320, 200, 8);
    // The tables made after the restart carry a single reference, as on the first start.
    EXPECT_EQ(((int32_t *)pcptr(screenwindow.rows))[-1], 1);
    EXPECT_EQ(((int32_t *)pcptr(screenwindow.columns))[-1], 1);
}
