// The VGA card: DAC, retrace clock, memory mappings, planar writes, text
// and graphics scan-out, the VESA BIOS and the snapshot.
#include "readpng.h"
#include "testpc.h"
#include "pc/vga.h"
#include "host/headless.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace
{

void setmode(int mode)
{
    REGS r{};
    r.w.ax = (uint16_t)mode;
    int386(0x10, &r, &r);
}

uint16_t vesa(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0, uint32_t edi = 0)
{
    REGS r{};
    r.w.ax = ax;
    r.w.bx = bx;
    r.w.cx = cx;
    r.w.dx = dx;
    r.x.edi = edi;
    int386(0x10, &r, &r);
    return r.w.ax;
}

void setreg(uint16_t port, uint8_t index, uint8_t value)
{
    outp(port, index);
    outp((uint16_t)(port + 1), value);
}

uint8_t *window()
{
    return (uint8_t *)pcptr(PC_VGAWINDOW);
}

// The picture of the card now, as the host got it.
std::vector<uint32_t> picture(int *w, int *h)
{
    const uint32_t *p = pcvgascanout(w, h);
    int hw = 0, hh = 0;
    const uint32_t *shown = headlesspicture(&hw, &hh);
    EXPECT_NE(shown, nullptr);
    EXPECT_EQ(hw, *w);
    EXPECT_EQ(hh, *h);
    return std::vector<uint32_t>(p, p + (size_t)*w * *h);
}

// A PNG read back whole as 0x00RRGGBB.
} // namespace

TEST(Vga, DacReadsBackTheSixBitValuesWritten)
{
    TestPC pc;
    outp(0x3C8, 10);
    for (uint8_t v : {63, 0, 200, 1, 2, 3})
        outp(0x3C9, v);
    outp(0x3C7, 10);
    EXPECT_EQ(inp(0x3C7), 3); // reading
    std::vector<uint8_t> got;
    for (int i = 0; i < 6; i++)
        got.push_back(inp(0x3C9));
    EXPECT_EQ(got, (std::vector<uint8_t>{63, 0, 200 & 63, 1, 2, 3}));
}

TEST(Vga, RetraceBitFollowsTheClockAtTheModesRate)
{
    struct CASE {
        int mode;
        double hz;
    } cases[] = {{0x03, 70.1}, {0x13, 70.1}, {0x12, 59.9}};
    for (const CASE &c : cases) {
        TestPC pc;
        setmode(c.mode);
        // Count retrace starts over one second of the clock.
        uint64_t start = pcclock_us();
        int edges = 0, was = inp(0x3DA) & 8;
        while (pcclock_us() - start < 1000000) {
            int now = inp(0x3DA) & 8;
            if (now && !was) edges++;
            was = now;
        }
        EXPECT_NEAR(edges, c.hz, 1.5) << "mode " << c.mode;
    }
}

TEST(Vga, StatusBitsFollowTheCrtcTimingAsItChanges)
{
    // Mode 13h: 449 lines of 31.778 us, a frame of 14268.3 us; a shown line
    // is blanked from 80 per cent on (one rising edge of bit 0 a line), and
    // the retrace lasts 2 lines. Ten frames are polled a microsecond apart.
    struct CASE {
        uint8_t displayend, overflow; // CRTC 12h and 07h
        int edges;                    // rising edges of bit 0
    } cases[] = {{0x8F, 0x1F, 4000}, {0xC7, 0x1D, 2000}};
    for (const CASE &c : cases) {
        TestPC pc;
        setmode(0x13);
        setreg(0x3D4, 0x11, 0x0E); // unlock 00h-07h
        setreg(0x3D4, 0x07, c.overflow);
        setreg(0x3D4, 0x12, c.displayend);
        uint64_t start = pcclock_us();
        int edges = 0, retrace = 0, was = inp(0x3DA);
        while (pcclock_us() - start < 142683) {
            int now = inp(0x3DA);
            edges += (now & 1) && !(was & 1);
            retrace += (now & 8) != 0;
            was = now;
        }
        EXPECT_NEAR(edges, c.edges, 1) << "display end " << (int)c.displayend;
        EXPECT_NEAR(retrace, 636, 2) << "display end " << (int)c.displayend;
    }
}

// Retrace waits read the status port back to back; a change made between
// two of their reads shows at the very next one. Mode 13h's frame is 449
// lines of 31778 ns; the third frame's line 300 begins at clock 38070.044
// us, so the reads at 38071 and 38072 us are 956 and 1956 ns into it: shown
// of 400 lines, in the blanking of 200.
TEST(Vga, StatusAnswersForACrtcWriteAtTheNextRead)
{
    struct CASE {
        const char *name;
        int write;
        uint8_t displayend; // CRTC 12h; 07h keeps bit 8 of it
        uint8_t status;
    } cases[] = {
        {"no write", 0, 0, 0x00},
        {"display end rewritten as it was", 1, 0x8F, 0x00},
        {"200 lines shown", 1, 0xC7, 0x01},
    };
    for (const CASE &c : cases) {
        TestPC pc;
        outp(0x43, 0x36); // no timer ticks: every read is a microsecond
        setmode(0x13);
        while (pcclock_us() < 38071)
            inp(0x3DA);
        ASSERT_EQ(pcclock_us(), 38071u);
        if (c.write) {
            setreg(0x3D4, 0x11, 0x0E); // unlock 00h-07h
            setreg(0x3D4, 0x07, c.displayend == 0xC7 ? 0x1D : 0x1F);
            setreg(0x3D4, 0x12, c.displayend);
        }
        EXPECT_EQ(inp(0x3DA), c.status) << c.name;
    }
}

// A card refitted with its port log on logs the next status read, however
// many reads were answered quietly before.
TEST(Vga, StatusReadsAreLoggedOnceTheCardLogs)
{
    TestPC pc;
    setmode(0x13);
    for (int i = 0; i < 1000; i++)
        inp(0x3DA);
    VGA_CARD card = pcvgacard();
    card.portlog = 1;
    pcvgasetcard(card);
    uint8_t v = inp(0x3DA);
    ASSERT_EQ(pcvgaportlog().size(), 1u);
    EXPECT_EQ(pcvgaportlog()[0].port, 0x3DA);
    EXPECT_EQ(pcvgaportlog()[0].value, v);
    EXPECT_EQ(pcvgaportlog()[0].write, 0);
}

TEST(Vga, ChainFourStoresLandInThePlanesAtTheRetrace)
{
    TestPC pc;
    setmode(0x13);
    for (int i = 0; i < 8; i++)
        window()[100 + i] = (uint8_t)(0x40 + i);
    pcvgasync();
    // Byte a goes to plane a mod 4 at a / 4.
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(pcvgaplane((100 + i) & 3)[(100 + i) >> 2], 0x40 + i);
}

TEST(Vga, MapMaskChoosesThePlanesOfAPlanarWrite)
{
    TestPC pc;
    setmode(0x13);
    setreg(0x3C4, 0x04, 0x06); // chain-4 off: mode X memory
    setreg(0x3C4, 0x02, 0x05); // planes 0 and 2
    const uint8_t bytes[] = {1, 9, 2, 9, 3, 9};
    pcvgaplanarwrite(PC_VGAWINDOW + 40, bytes, 3, 2);
    for (int p = 0; p < 4; p++) {
        const uint8_t *plane = pcvgaplane(p);
        std::vector<uint8_t> got(plane + 40, plane + 43);
        EXPECT_EQ(
            got, (p == 0 || p == 2 ? std::vector<uint8_t>{1, 2, 3} : std::vector<uint8_t>{0, 0, 0}))
            << "plane " << p;
    }
    // The window shows the read map's plane: plane 2 after selecting it.
    setreg(0x3CE, 0x04, 2);
    EXPECT_EQ(window()[41], 2);
    // A plain store takes the map mask in force when it reaches the card.
    setreg(0x3C4, 0x02, 0x08);
    window()[500] = 77;
    setreg(0x3C4, 0x02, 0x01); // the mask changes: the store goes first
    EXPECT_EQ(pcvgaplane(3)[500], 77);
    EXPECT_EQ(pcvgaplane(0)[500], 0);
}

TEST(Vga, PlanarWriteFromTheWindowReadsWhatItHasWritten)
{
    TestPC pc;
    setmode(0x13);
    setreg(0x3C4, 0x04, 0x06);
    setreg(0x3C4, 0x02, 0x03); // planes 0 and 1; plane 0 is read
    const uint8_t first[] = {10, 20, 30, 40, 50};
    pcvgaplanarwrite(PC_VGAWINDOW + 300, first, 5, 1);
    // One byte on, from the window itself: each byte read is the one just
    // written, as the card's write path sees it, so the first value runs on.
    pcvgaplanarwrite(PC_VGAWINDOW + 301, window() + 300, 4, 1);
    for (int p = 0; p < 2; p++)
        EXPECT_EQ(std::vector<uint8_t>(pcvgaplane(p) + 300, pcvgaplane(p) + 305),
                  (std::vector<uint8_t>{10, 10, 10, 10, 10}))
            << "plane " << p;
    EXPECT_EQ(pcvgaplane(2)[301], 0);
}

// Plain stores into mode X memory reach the planes of the map mask in force
// when they were made, whether the window's pages are tracked or the window
// is compared whole: in a page not stored into before, in one already open,
// and in one left alone over enough mask changes to be closed again.
TEST(Vga, PlainStoresTakeTheMapMaskOfTheirTime)
{
    for (int track : {1, 0}) {
        TestPC pc;
        VGA_CARD card = pcvgacard();
        card.trackwrites = track;
        pcvgasetcard(card);
        setmode(0x13);
        setreg(0x3C4, 0x04, 0x06); // chain-4 off
        setreg(0x3C4, 0x02, 0x01);
        window()[5000] = 11;
        window()[65535] = 12; // the window's last byte
        setreg(0x3C4, 0x02, 0x02);
        window()[5001] = 21;
        for (int i = 0; i < 600; i++)
            setreg(0x3C4, 0x02, i & 1 ? 0x02 : 0x04);
        setreg(0x3C4, 0x02, 0x08);
        window()[5002] = 31;
        setreg(0x3C4, 0x02, 0x01);
        struct CASE {
            int plane;
            uint32_t at;
            uint8_t want;
        } cases[] = {{0, 5000, 11}, {1, 5000, 0}, {0, 65535, 12}, {3, 65535, 0},
                     {1, 5001, 21}, {0, 5001, 0}, {2, 5001, 0},   {3, 5002, 31},
                     {0, 5002, 0},  {1, 5002, 0}, {2, 5002, 0}};
        for (const CASE &c : cases)
            EXPECT_EQ(pcvgaplane(c.plane)[c.at], c.want)
                << "tracked " << track << ", plane " << c.plane << " at " << c.at;
    }
}

// A file read straight into the window is a host call into the program's
// memory: it reaches the planes of the map mask whole, like any store.
TEST(Vga, FileReadIntoTheWindowReachesThePlanes)
{
    TestPC pc;
    std::vector<uint8_t> bytes = pattern(9000);
    pc.write("PIC.RAW", bytes);
    setmode(0x13);
    setreg(0x3C4, 0x04, 0x06);
    setreg(0x3C4, 0x02, 0x04); // plane 2
    std::strcpy((char *)pcptr(PC_TRANSFER), "C:\\PIC.RAW");
    REGS r{};
    r.w.ax = 0x3D00;
    r.x.edx = PC_TRANSFER;
    int386(0x21, &r, &r);
    ASSERT_FALSE(r.x.cflag);
    uint16_t handle = r.w.ax;
    r = REGS{};
    r.h.ah = 0x3F;
    r.w.bx = handle;
    r.x.ecx = (uint32_t)bytes.size();
    r.x.edx = PC_VGAWINDOW + 4000; // across three pages
    int386(0x21, &r, &r);
    ASSERT_FALSE(r.x.cflag);
    EXPECT_EQ(r.x.eax, bytes.size());
    setreg(0x3C4, 0x02, 0x01);
    EXPECT_EQ(std::vector<uint8_t>(pcvgaplane(2) + 4000, pcvgaplane(2) + 13000), bytes);
    EXPECT_EQ(pcvgaplane(0)[4000], 0);
}

TEST(Vga, TextModeShowsTheTextPageWithOurGlyphs)
{
    TestPC pc;
    uint8_t *text = (uint8_t *)pcptr(PC_TEXTPAGE);
    text[0] = 'H';
    text[1] = 0x1F; // white on blue
    int w, h;
    std::vector<uint32_t> p = picture(&w, &h);
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 400);
    int white = 0, blue = 0;
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 8; x++) {
            uint32_t c = p[(size_t)y * w + x];
            white += c == 0xFFFFFF;
            blue += c == 0x0000AA;
        }
    EXPECT_EQ(white + blue, 128);
    EXPECT_GT(white, 20); // an H has two uprights and a bar
    // The left upright of the H: column 1 of the cell, body rows doubled.
    EXPECT_EQ(p[(size_t)2 * w + 1], 0xFFFFFFu);
    EXPECT_EQ(p[(size_t)2 * w + 3], 0x0000AAu);
    // The next cell is the cleared page: grey spaces on black.
    EXPECT_EQ(p[(size_t)5 * w + 12], 0u);
}

TEST(Vga, FiftyLineTextUsesTheEightLineFont)
{
    TestPC pc;
    REGS r{};
    r.w.ax = 0x1112;
    int386(0x10, &r, &r);
    uint8_t *text = (uint8_t *)pcptr(PC_TEXTPAGE);
    text[80 * 2 * 49] = 0xDB; // a full block on the last of 50 rows
    text[80 * 2 * 49 + 1] = 0x0E;
    int w, h;
    std::vector<uint32_t> p = picture(&w, &h);
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 400);
    EXPECT_EQ(p[(size_t)(49 * 8 + 4) * w + 4], 0xFFFF55u); // yellow
}

TEST(Vga, Mode13PictureGoesThroughTheDac)
{
    TestPC pc;
    setmode(0x13);
    outp(0x3C8, 5);
    outp(0x3C9, 63), outp(0x3C9, 32), outp(0x3C9, 1);
    window()[199 * 320 + 319] = 5;
    int w, h;
    std::vector<uint32_t> p = picture(&w, &h);
    ASSERT_EQ(w, 320);
    ASSERT_EQ(h, 200);
    // 6-bit v becomes v * 4 + v / 16.
    EXPECT_EQ(p.back(), (uint32_t)(255 << 16 | 130 << 8 | 4));
    EXPECT_EQ(p[0], 0u);
}

TEST(Vga, ModeXPictureWithStartAddressAndSplit)
{
    TestPC pc;
    setmode(0x13);
    setreg(0x3C4, 0x04, 0x06);
    setreg(0x3D4, 0x11, 0x0E); // unlock
    setreg(0x3D4, 0x06, 0x0D);
    setreg(0x3D4, 0x07, 0x3E);
    setreg(0x3D4, 0x12, 0xDF);
    setreg(0x3D4, 0x14, 0x00);
    setreg(0x3D4, 0x17, 0xE3);
    // Page 1 at 19200 shows colour 7; page 0 colour 3.
    std::vector<uint8_t> seven(19200, 7), three(19200, 3);
    setreg(0x3C4, 0x02, 0x0F);
    pcvgaplanarwrite(PC_VGAWINDOW, three.data(), 19200, 1);
    pcvgaplanarwrite(PC_VGAWINDOW + 19200, seven.data(), 19200, 1);
    setreg(0x3D4, 0x0C, 19200 >> 8);
    setreg(0x3D4, 0x0D, 19200 & 0xFF);
    // The split after row 100 (scan line 200) shows address 0 below it.
    setreg(0x3D4, 0x18, 200);
    setreg(0x3D4, 0x07, 0x2E); // line compare bit 8 clear
    setreg(0x3D4, 0x09, 0x01); // rows twice; line compare bit 9 clear
    int w, h;
    std::vector<uint32_t> p = picture(&w, &h);
    ASSERT_EQ(w, 320);
    ASSERT_EQ(h, 240);
    uint32_t colour7 = p[(size_t)50 * w + 10], colour3 = p[(size_t)150 * w + 10];
    EXPECT_NE(colour7, colour3);
    EXPECT_EQ(p[(size_t)99 * w + 300], colour7);
    EXPECT_EQ(p[(size_t)101 * w + 300], colour3);
}

TEST(Vesa, ModeInformationOfOfferedModes)
{
    TestPC pc;
    uint8_t *info = (uint8_t *)pcptr(PC_TRANSFER);
    ASSERT_EQ(vesa(0x4F01, 0, 0x101, 0, PC_TRANSFER), 0x004F);
    EXPECT_EQ(info[0] & 0x80, 0x80); // linear frame buffer
    EXPECT_EQ(info[16] | info[17] << 8, 640);
    EXPECT_EQ(info[25], 8);
    uint32_t phys;
    std::memcpy(&phys, info + 40, 4);
    EXPECT_EQ(phys, pclfbbase());
    ASSERT_EQ(vesa(0x4F01, 0, 0x112, 0, PC_TRANSFER), 0x004F);
    EXPECT_EQ(info[25], 32);
    EXPECT_EQ(vesa(0x4F01, 0, 0x102, 0, PC_TRANSFER), 0x014F); // not a mode of the card

    VGA_CARD card;
    card.truecolour_bpp = 24;
    card.linear = 0;
    card.windowb = 1;
    card.granularity_kb = 4;
    card.modes = {0x101, 0x112};
    pcvgasetcard(card);
    ASSERT_EQ(vesa(0x4F01, 0, 0x112, 0, PC_TRANSFER), 0x004F);
    EXPECT_EQ(info[25], 24);
    EXPECT_EQ(info[16] | info[17] << 8, 1920);
    EXPECT_EQ(info[0] & 0x80, 0);
    EXPECT_EQ(info[3] & 1, 1);
    EXPECT_EQ(info[4], 4);
    EXPECT_EQ(vesa(0x4F01, 0, 0x111, 0, PC_TRANSFER), 0x014F); // not listed
}

TEST(Vesa, ModesBeyondTheMemoryAreNotOffered)
{
    TestPC pc;
    VGA_CARD card;
    card.memory_kb = 1024;
    pcvgasetcard(card);
    EXPECT_EQ(vesa(0x4F01, 0, 0x111, 0, PC_TRANSFER), 0x004F); // 600 KB
    EXPECT_EQ(vesa(0x4F01, 0, 0x112, 0, PC_TRANSFER), 0x014F); // 1200 KB
}

TEST(Vesa, CardWithoutVesaLeavesTheCallUnanswered)
{
    TestPC pc;
    VGA_CARD card;
    card.vesa = 0;
    pcvgasetcard(card);
    EXPECT_EQ(vesa(0x4F01, 0, 0x101, 0, PC_TRANSFER), 0x4F01);
    EXPECT_EQ(vesa(0x4F02, 0x4101), 0x4F02);
}

TEST(Vesa, BankedAndLinearWritesFillTheSameFrameBuffer)
{
    TestPC pc;
    uint32_t bytes;
    uint8_t *vram = pcvesamemory(&bytes);
    ASSERT_EQ(vesa(0x4F02, 0x0111), 0x004F); // banked, 640 x 480 x 16
    // Fill the frame through the banks with a pattern of its offsets.
    const uint32_t frame = 640 * 480 * 2;
    for (uint32_t bank = 0; bank * 65536 < frame; bank++) {
        ASSERT_EQ(vesa(0x4F05, 0, 0, (uint16_t)bank), 0x004F);
        for (uint32_t i = 0; i < 65536 && bank * 65536 + i < frame; i++)
            window()[i] = (uint8_t)((bank * 65536 + i) * 7 >> 3);
    }
    pcvgasync();
    std::vector<uint8_t> banked(vram, vram + frame);
    // The same through the linear frame buffer.
    ASSERT_EQ(vesa(0x4F02, 0x4111), 0x004F);
    EXPECT_EQ(vram[12345], 0); // the mode set cleared memory
    for (uint32_t i = 0; i < frame; i++)
        vram[i] = (uint8_t)(i * 7 >> 3);
    EXPECT_EQ(std::vector<uint8_t>(vram, vram + frame), banked);
    // The window shows the bank selected (bank 3 here) once synchronised.
    ASSERT_EQ(vesa(0x4F05, 0, 0, 3), 0x004F);
    EXPECT_EQ(window()[10], (uint8_t)((3 * 65536 + 10) * 7 >> 3));
}

TEST(Vesa, WindowPositionsInGranularityUnits)
{
    TestPC pc;
    VGA_CARD card;
    card.granularity_kb = 4;
    card.windowb = 1;
    pcvgasetcard(card);
    ASSERT_EQ(vesa(0x4F02, 0x8111), 0x004F);
    ASSERT_EQ(vesa(0x4F05, 0x0000, 0, 272), 0x004F); // 272 x 4 KB = bank 17
    uint32_t bytes;
    uint8_t *vram = pcvesamemory(&bytes);
    window()[0] = 0xAB;
    pcvgasync();
    EXPECT_EQ(vram[17 * 65536], 0xAB);
    REGS r{};
    r.w.ax = 0x4F05;
    r.w.bx = 0x0100; // get window A
    int386(0x10, &r, &r);
    EXPECT_EQ(r.w.dx, 272);
    EXPECT_EQ(vesa(0x4F05, 0x0001, 0, 272), 0x004F); // window B exists
    card.windowb = 0;
    pcvgasetcard(card);
    ASSERT_EQ(vesa(0x4F02, 0x8111), 0x004F);
    EXPECT_EQ(vesa(0x4F05, 0x0001, 0, 1), 0x014F);
    EXPECT_EQ(vesa(0x4F05, 0x0000, 0, 0xFFFF), 0x014F); // past the memory
}

TEST(Vesa, LinearModeRefusedWithoutTheFrameBuffer)
{
    TestPC pc;
    VGA_CARD card;
    card.linear = 0;
    pcvgasetcard(card);
    EXPECT_EQ(vesa(0x4F02, 0x4111), 0x014F);
    EXPECT_EQ(vesa(0x4F02, 0x0111), 0x004F);
}

TEST(Vesa, DirectColourPicturesAtEveryDepth)
{
    struct CASE {
        uint16_t mode;
        int truecolour;
        std::vector<uint8_t> pixel; // bytes of one pixel
        uint32_t rgb;
    } cases[] = {
        {0x110, 32, {0x1F, 0x7C}, 0xFF00FF},       // 5-5-5 red + blue
        {0x111, 32, {0xE0, 0x07}, 0x00FF00},       // 5-6-5 green
        {0x112, 24, {0x30, 0x20, 0x10}, 0x102030}, // blue, green, red
        {0x112, 32, {0x30, 0x20, 0x10, 0}, 0x102030},
    };
    for (const CASE &c : cases) {
        TestPC pc;
        VGA_CARD card;
        card.truecolour_bpp = c.truecolour;
        pcvgasetcard(card);
        ASSERT_EQ(vesa(0x4F02, (uint16_t)(0x4000 | c.mode)), 0x004F);
        uint32_t bytes;
        uint8_t *vram = pcvesamemory(&bytes);
        uint32_t pitch = 640 * (uint32_t)c.pixel.size();
        std::memcpy(vram + 479 * pitch + 639 * c.pixel.size(), c.pixel.data(), c.pixel.size());
        int w, h;
        std::vector<uint32_t> p = picture(&w, &h);
        ASSERT_EQ(w, 640);
        ASSERT_EQ(h, 480);
        EXPECT_EQ(p.back(), c.rgb) << std::hex << c.mode;
        EXPECT_EQ(p[0], 0u);
    }
}

TEST(Vesa, CallsAndPortsAreLogged)
{
    TestPC pc;
    VGA_CARD card;
    card.portlog = 1;
    pcvgasetcard(card);
    vesa(0x4F02, 0x4101);
    outp(0x3C8, 0);
    outp(0x3C9, 1);
    ASSERT_EQ(pcvesacalllog().size(), 1u);
    EXPECT_EQ(pcvesacalllog()[0].bx, 0x4101);
    EXPECT_EQ(pcvesacalllog()[0].result, 0x004F);
    ASSERT_EQ(pcvgaportlog().size(), 2u);
    EXPECT_EQ(pcvgaportlog()[1].port, 0x3C9);
    EXPECT_EQ(pcvgaportlog()[1].value, 1);
    EXPECT_EQ(pcvgaportlog()[1].write, 1);
}

TEST(Vga, RetracePresentsThePicture)
{
    TestPC pc;
    VGA_CARD card;
    card.present = 1; // as in a window
    pcvgasetcard(card);
    setmode(0x13);
    window()[0] = 15;
    uint64_t until = pcclock_us() + 20000;
    while (pcclock_us() < until)
        pcidle();
    int w, h;
    const uint32_t *shown = headlesspicture(&w, &h);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(shown[0], 0xFFFFFFu);
}

TEST(Vga, SnapshotIsAPngOfThePicture)
{
    // Mode 13h's 320 x 200 comes out at 4:3, 320 x 240 (its first row twice),
    // recording the picture as the mode shows it.
    TestPC pc;
    setmode(0x13);
    for (int x = 0; x < 320; x++)
        window()[x] = (uint8_t)(x & 15);
    ASSERT_EQ(pcvgasnapshot(pc.path("shot.png").c_str()), 1);
    int w = 0, h = 0;
    std::vector<uint32_t> png = readpng(pc.path("shot.png"), &w, &h);
    int pw, ph;
    std::vector<uint32_t> p = picture(&pw, &ph);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 240);
    EXPECT_EQ(pw, 320);
    EXPECT_EQ(ph, 200);
    EXPECT_EQ(readpngraw(pc.path("shot.png")), rawrecord(p.data(), pw, ph));
    EXPECT_EQ(png[12], 0xFF5555u);       // colour 12: light red
    EXPECT_EQ(png[320 + 12], 0xFF5555u); // row 0 again
    EXPECT_EQ(png[640 + 12], 0u);        // row 1: black
    EXPECT_EQ(pcvgasnapshot((pc.root + "/no/such/folder/x.png").c_str()), 0);
}

TEST(Vga, SnapshotsOfIndexedModesArePalettePngs)
{
    // The modes whose pixels are DAC entries write palette files; direct
    // colour, and a screen switched off (black, which need be no entry),
    // write RGB. Each is written at its 4:3 shape and records the picture
    // the host is shown.
    struct CASE {
        const char *name;
        void (*show)();
        int palette;
        int w, h; // the file
    } cases[] = {
        {"text", [] { pcpokew(PC_TEXTPAGE, 0x1F48); }, 1, 640, 480},
        {"mode 13h",
         [] {
             setmode(0x13);
             for (int i = 0; i < 64000; i++)
                 window()[i] = (uint8_t)(i * 7 + i / 320);
         },
         1, 320, 240},
        {"VESA 640 x 480 x 8",
         [] {
             vesa(0x4F02, 0x4101);
             uint32_t bytes;
             uint8_t *vram = pcvesamemory(&bytes);
             for (int i = 0; i < 640 * 480; i++)
                 vram[i] = (uint8_t)(i / 640 + i % 640);
         },
         1, 640, 480},
        {"VESA 640 x 480 x 16",
         [] {
             vesa(0x4F02, 0x4111);
             uint32_t bytes;
             uint8_t *vram = pcvesamemory(&bytes);
             for (int i = 0; i < 640 * 480 * 2; i++)
                 vram[i] = (uint8_t)(i * 13);
         },
         0, 640, 480},
        {"screen off",
         [] {
             setmode(0x13);
             window()[0] = 15;
             setreg(0x3C4, 0x01, 0x21);
         },
         0, 320, 240},
    };
    for (const CASE &c : cases) {
        TestPC pc;
        c.show();
        std::string path = pc.path("shot.png");
        ASSERT_EQ(pcvgasnapshot(path.c_str()), 1) << c.name;
        int w = 0, h = 0, palette = -1;
        std::vector<uint32_t> png = readpng(path, &w, &h, &palette);
        int pw, ph;
        std::vector<uint32_t> p = picture(&pw, &ph);
        EXPECT_EQ(palette, c.palette) << c.name;
        EXPECT_EQ(w, c.w) << c.name;
        EXPECT_EQ(h, c.h) << c.name;
        EXPECT_EQ(readpngraw(path), rawrecord(p.data(), pw, ph)) << c.name;
        // Square pixels are written as they are.
        if (pw == c.w && ph == c.h) {
            EXPECT_TRUE(png == p) << c.name;
        }
    }
}

TEST(Vga, CardFromTheSettings)
{
    setenv("KORVA_VESA", "1", 1);
    setenv("KORVA_VESA_LFB", "0", 1);
    setenv("KORVA_VESA_WINB", "1", 1);
    setenv("KORVA_VESA_GRAN_KB", "4", 1);
    setenv("KORVA_VESA_KB", "2048", 1);
    setenv("KORVA_VESA_TRUECOLOUR", "24", 1);
    setenv("KORVA_VESA_MODES", "101, 111,112", 1);
    VGA_CARD card = pcvgadefaultcard();
    EXPECT_EQ(card.vesa, 1);
    EXPECT_EQ(card.linear, 0);
    EXPECT_EQ(card.windowb, 1);
    EXPECT_EQ(card.granularity_kb, 4);
    EXPECT_EQ(card.memory_kb, 2048u);
    EXPECT_EQ(card.truecolour_bpp, 24);
    EXPECT_EQ(card.modes, (std::vector<uint16_t>{0x101, 0x111, 0x112}));
    // Values the card cannot have keep the defaults.
    setenv("KORVA_VESA_GRAN_KB", "3", 1);
    setenv("KORVA_VESA_TRUECOLOUR", "16", 1);
    setenv("KORVA_VESA", "0", 1);
    card = pcvgadefaultcard();
    EXPECT_EQ(card.granularity_kb, 64);
    EXPECT_EQ(card.truecolour_bpp, 32);
    EXPECT_EQ(card.vesa, 0);
    // The PC starts with the card the settings describe.
    {
        TestPC pc;
        EXPECT_EQ(vesa(0x4F01, 0, 0x101, 0, PC_TRANSFER), 0x4F01);
    }
    for (const char *name : {"KORVA_VESA", "KORVA_VESA_LFB", "KORVA_VESA_WINB", "KORVA_VESA_GRAN_KB", "KORVA_VESA_KB",
                             "KORVA_VESA_TRUECOLOUR", "KORVA_VESA_MODES"})
        unsetenv(name);
}

TEST(Vga, SnapshotSettingWritesThePictureAtExit)
{
    std::string path;
    {
        TestPC pc;
        path = pc.path("exit.png");
        setenv("KORVA_SNAPSHOT", path.c_str(), 1);
        pcstop();
        pcstart(TestPC::headlessconfig());
        setmode(0x13);
        window()[0] = 4;
        pcstop();
        int w = 0, h = 0;
        std::vector<uint32_t> p = readpng(path, &w, &h);
        ASSERT_EQ(w, 320);
        EXPECT_EQ(p[0], 0xAA0000u); // colour 4: red
        pcstart(TestPC::headlessconfig());
        unsetenv("KORVA_SNAPSHOT");
    }
}

TEST(Vga, SnapshotSeriesWritesEachNewPictureOnce)
{
    TestPC pc;
    setenv("KORVA_SNAPSHOTS", pc.root.c_str(), 1);
    setenv("KORVA_SNAPSHOT_MS", "10", 1);
    pcstop();
    pcstart(TestPC::headlessconfig());
    unsetenv("KORVA_SNAPSHOTS");
    unsetenv("KORVA_SNAPSHOT_MS");
    auto look = [] { // past the next look at the screen
        uint64_t until = pcclock_us() + 10000;
        while (pcclock_us() < until)
            pcidle();
    };
    setmode(0x13);
    window()[0] = 1;
    look();
    // Entry 2 made the colour of entry 1: the same picture, not written again.
    outp(0x3C8, 2);
    outp(0x3C9, 0), outp(0x3C9, 0), outp(0x3C9, 42);
    window()[0] = 2;
    look();
    window()[0] = 4;
    look();
    look();
    pcstop();
    pcstart(TestPC::headlessconfig());
    int w = 0, h = 0;
    std::vector<uint32_t> first = readpng(pc.path("korva-0000.png"), &w, &h);
    std::vector<uint32_t> second = readpng(pc.path("korva-0001.png"), &w, &h);
    ASSERT_EQ(first.size(), 320u * 240u);
    ASSERT_EQ(second.size(), 320u * 240u);
    EXPECT_EQ(first[0], 0x0000AAu);  // colour 1: blue
    EXPECT_EQ(second[0], 0xAA0000u); // colour 4: red
    EXPECT_TRUE(readpng(pc.path("korva-0002.png"), &w, &h).empty());
}

// A series stops, and says so, once its pictures fill the space allowed.
TEST(Vga, SnapshotSeriesStopsAtItsCap)
{
    TestPC pc;
    setenv("KORVA_SNAPSHOTS", pc.root.c_str(), 1);
    setenv("KORVA_SNAPSHOT_MS", "10", 1);
    setenv("KORVA_SNAPSHOTS_MB", "0.0001", 1); // 104 bytes: the first picture fills it
    pcstop();
    pcstart(TestPC::headlessconfig());
    unsetenv("KORVA_SNAPSHOTS");
    unsetenv("KORVA_SNAPSHOT_MS");
    unsetenv("KORVA_SNAPSHOTS_MB");
    testing::internal::CaptureStderr();
    setmode(0x13);
    for (int colour = 1; colour <= 3; colour++) {
        window()[0] = (uint8_t)colour;
        uint64_t until = pcclock_us() + 10000;
        while (pcclock_us() < until)
            pcidle();
    }
    pcstop();
    pcstart(TestPC::headlessconfig());
    std::string said = testing::internal::GetCapturedStderr();
    int w = 0, h = 0;
    EXPECT_FALSE(readpng(pc.path("korva-0000.png"), &w, &h).empty());
    EXPECT_TRUE(readpng(pc.path("korva-0001.png"), &w, &h).empty());
    EXPECT_NE(said.find("the 0.0001 MB allowed (KORVA_SNAPSHOTS_MB) is full after 1 pictures"), std::string::npos) << said;
}

TEST(Vga, HeadlessCardPresentsOnlyOnRequest)
{
    TestPC pc;
    EXPECT_EQ(pcvgacard().present, 0);
    setmode(0x13);
    uint64_t until = pcclock_us() + 50000;
    while (pcclock_us() < until)
        pcidle();
    int w, h;
    EXPECT_EQ(headlesspicture(&w, &h), nullptr);
    // The retrace bit still comes and goes with the clock.
    int seen = 0;
    for (int i = 0; i < 20000; i++)
        seen |= inp(0x3DA);
    EXPECT_EQ(seen & 8, 8);
    pcvgascanout(&w, &h);
    EXPECT_NE(headlesspicture(&w, &h), nullptr);
}
