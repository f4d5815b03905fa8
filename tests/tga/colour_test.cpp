// Palettes in the DAC and as ARGB, colour values of every depth, the
// inverse table, colour maps and the remap and shade tables.
#include "screenpc.h"
#include "cmn/bldtbl.h"
#include "cmn/createw.h"
#include "cmn/getargb.h"
#include "cmn/init.h"
#include "cmn/row.h"
#include "tga/initgrf.h"

#include <cstring>

namespace
{

// Generator state shared by every test in the file, so the bytes a test gets depend on the tests
// run before it; each test compares against reference values worked out from the same bytes, so
// any sequence serves.
uint32_t lcg = 12345;
uint8_t randombyte()
{
    lcg = lcg * 1103515245 + 12345;
    // Takes bits 16..23 of the state, since the low bits of this kind of generator repeat with
    // short periods.
    return (uint8_t)(lcg >> 16);
}

struct Windows {
    ScreenPC s;
    Windows() { initrow(); }
    // Makes a window of the depth current.
    void use(int bpp) { setwindow(createwindowadr(4, 4, bpp, 0)); }
};

// truecolour is the card's true-colour depth, bpp the depth asked of initgraphics and depth the
// one sysconfig must then report: a 32-bit wish on a 24-bit card gives 24.
struct WISH {
    int truecolour, width, height, bpp, depth;
};
const WISH everydepth[] = {
    {32, 320, 200, 8, 8},   {32, 640, 480, 15, 15}, {32, 640, 480, 16, 16},
    {24, 640, 480, 32, 24}, {32, 640, 480, 32, 32},
};

void setcard(int truecolour)
{
    VGA_CARD card;
    card.truecolour_bpp = truecolour;
    card.portlog = 1;
    pcvgasetcard(card);
}

} // namespace

TEST(Palette, SixBitEntriesAndTheTransparentKey)
{
    ScreenPC s;
    initgraphics(320, 200, 8);
    int changes = sysconfig.palettechanges;
    const uint8_t red[3] = {63, 0, 0};
    setpalette6(0, 1, red);
    EXPECT_EQ(argbpalette[0], 0xFFFC0000u);
    // Setting entry 10 also rewrites entry 255: its colour is kept but its alpha drops to 0, and
    // each call adds one to palettechanges.
    argbpalette[255] = 0xFF123456;
    setpalette6(10, 1, red);
    EXPECT_EQ(argbpalette[255], 0x00123456u);
    EXPECT_EQ(sysconfig.palettechanges, changes + 2);
    // A VGA DAC read: index 0 written to 0x3C7, then 0x3C9 gives the red component first.
    outp(0x3C7, 0);
    EXPECT_EQ(inp(0x3C9), 63); // the DAC has it too
    uint8_t back[3];
    // The 8-bit read widens 63 to 255, while argbpalette above holds 63 * 4 = 252.
    getpalette8(0, 1, back);
    EXPECT_EQ(back[0], 255);
    EXPECT_EQ(back[1], 0);
}

TEST(Palette, RoundTripsAtEveryDepth)
{
    ScreenPC s;
    uint8_t six[768], eight[768];
    for (int i = 0; i < 768; i++) {
        six[i] = randombyte() & 63;
        eight[i] = randombyte();
    }
    for (const WISH &w : everydepth) {
        setcard(w.truecolour);
        initgraphics(w.width, w.height, w.bpp);
        ASSERT_EQ(sysconfig.bitsperpixel, w.depth);
        uint8_t out[768];
        setpalette6(0, 256, six);
        getpalette6(0, 256, out);
        EXPECT_EQ(std::memcmp(out, six, 768), 0) << w.depth;
        uint32_t argb[256];
        getpaletteargb(0, 256, argb);
        // getpaletteargb gives alpha 0xFC at depth 8 and 0xFF otherwise; entry 7's channels are
        // bytes 21..23, each 6-bit value times 4.
        uint32_t alpha = w.depth == 8 ? 0xFC000000u : 0xFF000000u;
        EXPECT_EQ(argb[7],
                  alpha | (uint32_t)six[21] * 4 << 16 | (uint32_t)six[22] * 4 << 8 | six[23] * 4u);
        setpalette8(0, 256, eight);
        getpalette8(0, 256, out);
        for (int i = 0; i < 768; i++) {
            // Through the 6-bit DAC a value comes back as v / 4 * 4 + v / 64.
            int want = w.depth == 8 ? eight[i] / 4 * 4 + eight[i] / 64 : eight[i];
            ASSERT_EQ(out[i], want) << "depth " << w.depth << " value " << i;
        }
        EXPECT_EQ(argbpalette[255] >> 24, 0u);
        EXPECT_EQ(argbpalette[254] >> 24, 0xFFu);
    }
}

TEST(Palette, ColourValuesRoundTripAtEveryDepth)
{
    ScreenPC s;
    uint8_t eight[768] = {};
    const uint32_t pure[] = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF,
                             0xFFFF00, 0x00FFFF, 0xFF00FF, 0xFFFFFF};
    // The eight pure colours fill entries 10..17, three bytes each from byte 30; every other entry
    // stays black.
    for (int i = 0; i < 8; i++) {
        eight[30 + i * 3] = (uint8_t)(pure[i] >> 16);
        eight[31 + i * 3] = (uint8_t)(pure[i] >> 8);
        eight[32 + i * 3] = (uint8_t)pure[i];
    }
    for (const WISH &w : everydepth) {
        setcard(w.truecolour);
        initgraphics(w.width, w.height, w.bpp);
        setpalette8(0, 256, eight);
        // Black is left out: at 8 bits it would match many entries, as all entries outside 10..17
        // are black; each other colour must match only its own entry, 10 + i.
        for (int i = 1; i < 8; i++) {
            uint32_t pixel = findcolour(0xFF000000 | pure[i]);
            if (w.depth == 8) {
                EXPECT_EQ(pixel, 10u + i);
            }
            // Only the top five bits of each channel are compared, the most that 15 and 16 bits
            // keep.
            EXPECT_EQ(getargb(pixel) & 0xF8F8F8, pure[i] & 0xF8F8F8) << w.depth << " colour " << i;
        }
    }
}

TEST(Palette, RangesStopAtTheLastEntry)
{
    ScreenPC s;
    initgraphics(320, 200, 8);
    uint8_t t[30];
    for (int i = 0; i < 30; i++)
        t[i] = (uint8_t)i;
    uint32_t before = argbpalette[249];
    pcvgaclearlog();
    // Starting at 250 only entries 250..255 exist, so 6 entries of three bytes make 18 data writes
    // to 0x3C9 and the rest of the ten are dropped.
    setpalette6(250, 10, t);
    int dacwrites = 0;
    for (auto &w : portwrites())
        dacwrites += w.first == 0x3C9;
    EXPECT_EQ(dacwrites, 18);
    EXPECT_EQ(argbpalette[249], before);
    // Entry 254 is the fifth one written, bytes 12..14 of t, each times 4.
    EXPECT_EQ(argbpalette[254], 0xFF000000u | 12u * 4 << 16 | 13u * 4 << 8 | 14u * 4);
    uint8_t out[30];
    std::memset(out, 0xEE, sizeof out);
    getpalette6(250, 10, out);
    // out[17] is entry 255's blue; from out[18] on nothing is written.
    EXPECT_EQ(out[17], 17);
    EXPECT_EQ(out[18], 0xEE);
    uint32_t first = argbpalette[0], last = argbpalette[255];
    setpalette8(-1, 5, t);
    setpalette8(256, 1, t);
    EXPECT_EQ(argbpalette[0], first); // untouched by the calls out of range
    EXPECT_EQ(argbpalette[255], last);
}

TEST(Colour, DirectDepthValues)
{
    Windows lib;
    lib.use(16);
    EXPECT_EQ(findcolour(0xFFFFFFFF), 0xFFFFu);
    EXPECT_EQ(getargb(0xFFFF), 0x00F8FCF8u);
    // 0x80 >> 3 = 16 red, 0x40 >> 2 = 16 green, 0x20 >> 3 = 4 blue; the alpha byte plays no part.
    EXPECT_EQ(findcolour(0x00804020), (uint32_t)(16 << 11 | 16 << 5 | 4));
    lib.use(15);
    EXPECT_EQ(findcolour(0xFFFFFFFF), 0x7FFFu);
    EXPECT_EQ(getargb(0x7FFF), 0x00F8F8F8u);
    lib.use(24);
    EXPECT_EQ(findcolour(0x12345678), 0x12345678u);
    EXPECT_EQ(getargb(0x345678), 0x345678u);
    lib.use(32);
    EXPECT_EQ(getargb(0x80112233), 0x80112233u);
    lib.use(1);
    EXPECT_EQ(findcolour(0xFFFFFFFF), 0u); // no colour values in 1-bit windows
}

TEST(Colour, WhiteIsNeverMatchedToTheKeys)
{
    Windows lib;
    lib.use(8);
    for (uint32_t &c : argbpalette)
        c = 0xFF000000;
    argbpalette[254] = argbpalette[255] = 0xFFFFFFFF;
    argbpalette[7] = 0xFFC0C0C0;
    // Entries 254 and 255 are exact white, but the nearest that findcolour may return is the light
    // grey at 7; the 4-bit window gives 7 too.
    EXPECT_EQ(findcolour(0xFFFFFFFF), 7u);
    lib.use(4);
    EXPECT_EQ(findcolour(0xFFFFFFFF), 7u);
}

TEST(Colour, ValuesOutOfRangeEndTheProgram)
{
    Windows lib;
    lib.use(8);
    // Each depth checks its own range: past 255 at 8 bits, past 16 bits at 16, past 15 bits at 15,
    // and every failure ends the run with code 2.
    EXPECT_EXIT(
        {
            tostderr();
            getargb(300);
        },
        testing::ExitedWithCode(2),
        "getargb - INVALID COLOUR INDEX.\nCURRENT WINDOW BPP 8. REQUESTED ARGB FOR COLOUR INDEX "
        "300 \\(\\$12c\\)");
    lib.use(16);
    EXPECT_EXIT(
        {
            tostderr();
            getargb(0x10000);
        },
        testing::ExitedWithCode(2), "getargb - INVALID 16 BIT COLOUR.\nCURRENT WINDOW BPP 16.");
    lib.use(15);
    EXPECT_EXIT(
        {
            tostderr();
            getargb(0x12345);
        },
        testing::ExitedWithCode(2),
        "getargb - INVALID 15 BIT COLOUR.\nCURRENT WINDOW BPP 16. .*\\(\\$12345\\)");
}

TEST(Colour, InverseTableHoldsTheNearestUsableColour)
{
    Windows lib;
    uint32_t palette[256];
    for (uint32_t &c : palette)
        c = 0xFF000000u | randombyte() << 16 | randombyte() << 8 | randombyte();
    // Two equal entries: the nearest-colour search must pick 40, the lower index.
    palette[40] = palette[41]; // a tie goes to the lower index
    uint8_t usable[256];
    // Entries with i % 7 == 3 and the last two, 254 and 255, may not be chosen.
    for (int i = 0; i < 256; i++)
        usable[i] = i % 7 != 3 && i < 254;
    setcolourflags(nullptr, usable);
    uint8_t *table = makeinversetbl(palette);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(findmemblockbyname("inversetmp", MB_RAM), nullptr);
    for (int cell = 0; cell < 32768; cell++) {
        // Each cell is a box of 5 bits per channel, red highest; its centre is the index times 8
        // plus 4, so cell 0 is (4,4,4).
        int r = (cell >> 10) * 8 + 4, g = (cell >> 5 & 31) * 8 + 4, b = (cell & 31) * 8 + 4;
        int best = 0, bestd = 1 << 30;
        for (int i = 0; i < 256; i++) {
            if (!usable[i]) continue;
            int dr = (int)(palette[i] >> 16 & 255) - r, dg = (int)(palette[i] >> 8 & 255) - g,
                db = (int)(palette[i] & 255) - b;
            int d = dr * dr + dg * dg + db * db;
            if (d < bestd) bestd = d, best = i;
        }
        ASSERT_EQ(table[cell], best) << "cell " << cell;
    }
    // findcolour uses the table once the game has built it.
    std::memcpy(argbpalette, palette, sizeof palette);
    sysconfig.bitsperpixel = 32; // the palette is read from argbpalette
    ASSERT_EQ(initinversetbl(), 1);
    lib.use(8);
    // 0x80 = 128 falls in cell 128 / 8 = 16 of each channel, the cell at 16 * 1024 + 16 * 32 + 16.
    EXPECT_EQ(findcolour(0xFF808080), inversetable[16 * 1024 + 16 * 32 + 16]);
    freeinversetbl();
    EXPECT_EQ(inversetable, nullptr);
}

TEST(Colour, ShadeMapTakesTheNearestToHalfBrightness)
{
    Windows lib;
    uint8_t palette[768];
    for (uint8_t &v : palette)
        v = randombyte() & 63;
    uint8_t map[256];
    std::memset(map, 0xAA, sizeof map);
    uint8_t remappable[256];
    std::memset(remappable, 1, sizeof remappable);
    remappable[5] = 0;
    setcolourflags(remappable, nullptr);
    // 0x8000 asks for half brightness, as the reference below halves each 6-bit channel rounding
    // up; entry 5, not remappable, keeps the 0xAA the map held.
    makeshademap(0x8000, palette, map);
    EXPECT_EQ(map[5], 0xAA);
    for (int i = 0; i < 256; i++) {
        if (i == 5) continue;
        int r = (palette[i * 3] + 1) / 2, g = (palette[i * 3 + 1] + 1) / 2,
            b = (palette[i * 3 + 2] + 1) / 2;
        int best = 0, bestd = 1 << 30;
        // Candidates are entries 0..253 only, by a distance weighting red 2, green 3, blue 1;
        // strict < keeps the lower index on ties.
        for (int j = 0; j < 254; j++) {
            int dr = r - palette[j * 3], dg = g - palette[j * 3 + 1], db = b - palette[j * 3 + 2];
            int d = 2 * dr * dr + 3 * dg * dg + db * db;
            if (d < bestd) bestd = d, best = j;
        }
        ASSERT_EQ(map[i], best) << "colour " << i;
    }
}

TEST(Colour, MapEntryWithNothingNearStillGetsTheNearest)
{
    Windows lib;
    uint8_t palette[768] = {};
    palette[3] = palette[4] = palette[5] = 10;    // colour 1: dark grey
    palette[15] = palette[16] = palette[17] = 63; // colour 5: white
    uint8_t usable[256] = {1, 1};
    setcolourflags(nullptr, usable);
    uint8_t map[256] = {};
    std::memset(map, 0xAA, sizeof map);
    // White lies 6 x 53 x 53 from the grey: beyond the search's limit.
    makecolourmap(0x10000, 0x10000, 0x10000, palette, map);
    // Only 0 and 1 may be chosen, and white still maps to the grey at 1 though it lies past the
    // search's limit.
    EXPECT_EQ(map[5], 1);
    EXPECT_EQ(map[0], 0);
    // Scaled by 0 every channel is 0, and entry 0 is black.
    EXPECT_EQ(nearestscaledcolour(5, palette, 0, 0, 0), 0); // scaled to black
}

TEST(Colour, RemapAndShadeTables)
{
    uint8_t t[256];
    getremaptable(t);
    for (int i = 0; i < 256; i++)
        ASSERT_EQ(t[i], i);
    getshadetable(t);
    EXPECT_EQ(t[200], 200);
    for (int i = 0; i < 256; i++)
        t[i] = (uint8_t)(255 - i);
    setremaptable(t);
    EXPECT_EQ(remaptable[0], 255);
    const uint8_t bytes[4] = {1, 2, 3, 4};
    setremapentries(254, 4, bytes); // only 254 and 255 exist
    EXPECT_EQ(remaptable[254], 1);
    EXPECT_EQ(remaptable[255], 2);
    setshadeentries(10, 2, bytes);
    EXPECT_EQ(shadetable[11], 2);
    setshadetable(t);
    // setshadeentries wrote entries 10 and 11 from bytes; setshadetable then replaces the whole
    // table, so entry 11 reads 255 - 11 = 244.
    EXPECT_EQ(shadetable[11], 244);
}
