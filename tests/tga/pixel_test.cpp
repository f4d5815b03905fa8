// Reading, writing and blending single pixels in every depth, on the
// screen through VESA banks and the linear frame buffer.
#include "screenpc.h"
#include "cmn/createw.h"
#include "cmn/getargb.h"
#include "cmn/init.h"
#include "cmn/row.h"
#include "tga/initgrf.h"
#include "tga/readpix.h"
#include "tga/writepix.h"

#include <cstring>

namespace
{

struct Windows {
    ScreenPC s;
    Windows() { initrow(); }
    WINDOW_HEADER *use(int width, int bpp)
    {
        // The window is 8 rows high, so the tests below have rows on either side of row 3 to check
        // for spill.
        WINDOW_HEADER *w = createwindowadr(width, 8, bpp, 0);
        setwindow(w);
        return w;
    }
};

// A pattern of pixel values of a depth over the whole screen.
uint32_t patternvalue(int x, int y, int bpp)
{
    // The value is a multiplicative hash of x, exclusive-ored with a scaled y, then masked to the
    // low bpp bits (bpp 16 keeps 0xFFFF). The 32-bit case skips the mask because shifting 1u by 32
    // is undefined.
    uint32_t v = (uint32_t)(x * 2654435761u) ^ (uint32_t)(y * 40503u);
    return bpp >= 32 ? v : v & ((1u << bpp) - 1);
}

void drawpattern(int bpp)
{
    for (int y = 0; y < screenwindow.height; y++)
        for (int x = 0; x < screenwindow.width; x++)
            writepixel(x, y, patternvalue(x, y, bpp));
}

std::vector<uint8_t> framebuffer()
{
    pcvgasync();
    uint32_t bytes;
    const uint8_t *vram = pcvesamemory(&bytes);
    // Only the visible frame, stride times height bytes, is copied. The size reported through
    // bytes is not used.
    return std::vector<uint8_t>(vram, vram + (size_t)screenwindow.stride * screenwindow.height);
}

} // namespace

TEST(Pixels, WriteThenReadInEveryDepth)
{
    Windows lib;
    struct CASE {
        int bpp;
        // Each depth's values fill its full width once, such as 0xF for 4 bits and 0x7FFF for 15.
        // Pixel x gets values[x % 3], so seven pixels repeat the three values.
        uint32_t values[3];
    } cases[] = {
        {4, {0x3, 0xF, 0x9}},
        {8, {0x00, 0xFE, 0x7F}},
        {15, {0x7FFF, 0x1234, 0x0001}},
        {16, {0xFFFF, 0x8001, 0x1234}},
        {24, {0xFFFFFF, 0x123456, 0x800001}},
        {32, {0xFFFFFFFF, 0x12345678, 0x80000001}},
    };
    for (const CASE &c : cases) {
        lib.use(7, c.bpp);
        for (int x = 0; x < 7; x++)
            writepixel(x, 3, c.values[x % 3]);
        for (int x = 0; x < 7; x++)
            EXPECT_EQ(readpixel(x, 3), c.values[x % 3]) << c.bpp << " at " << x;
        EXPECT_EQ(readpixel(0, 2), 0u) << c.bpp; // neighbours untouched
        EXPECT_EQ(readpixel(0, 4), 0u) << c.bpp;
    }
    // Nibbles: the even pixel low, the odd one high.
    WINDOW_HEADER *w = lib.use(4, 4);
    writepixel(0, 0, 0xA);
    writepixel(1, 0, 0x5);
    // The rows table holds int32 byte offsets from base. Byte 0 of row 0 packs pixels 0 and 1, so
    // 0xA low and 0x5 high read as 0x5A.
    const uint8_t *row = (const uint8_t *)pcptr(w->base + ((int32_t *)pcptr(w->rows))[0]);
    EXPECT_EQ(row[0], 0x5A);
}

TEST(Pixels, OutsideTheClipNothingHappens)
{
    Windows lib;
    lib.use(10, 8);
    writepixel(5, 5, 9);
    // The clip is given as (minx, maxx, miny, maxy) with exclusive maxima. Pixel (5, 5) therefore
    // lies outside and reads as 0 while clipped, even though 9 is stored there. The writes at (5,
    // 4) and (-1, 0) also fall outside and are dropped.
    setclip(0, 5, 0, 5);
    EXPECT_EQ(readpixel(5, 5), 0u);
    writepixel(5, 4, 7);
    writepixel(-1, 0, 7);
    resetclip();
    EXPECT_EQ(readpixel(5, 5), 9u);
    EXPECT_EQ(readpixel(5, 4), 0u);
}

TEST(Pixels, WindowWithoutDepthEndsTheProgram)
{
    Windows lib;
    lib.use(4, 8);
    // EXPECT_EXIT matches its pattern against stderr, so each child sends messages there before
    // the call that must stop with code 2.
    curwindow.bpp = 0;
    EXPECT_EXIT(
        {
            tostderr();
            readpixel(1, 1);
        },
        testing::ExitedWithCode(2), "readpixel - INVALID CURRENTWINDOW. BPP 0\nFILE tga.readpix");
    EXPECT_EXIT(
        {
            tostderr();
            writepixel(1, 1, 0);
        },
        testing::ExitedWithCode(2), "writepixel - INVALID CURRENTWINDOW. BPP 0\nFILE tga.writepix");
}

TEST(Pixels, TwentyFourBitPixelsStraddlingABank)
{
    VGA_CARD card;
    // With a banked 24-bit card, a 32-bit request yields a 3-byte pixel, so the stride is 640 × 3
    // = 1920. Row 34 starts at 34 × 1920 = 65280. Pixel 85 begins at 65535, just before the 64 KiB
    // boundary at 65536. Its bytes are stored low first: 0x56, 0x34, 0x12.
    card.linear = 0;
    card.truecolour_bpp = 24;
    ScreenPC s(card);
    initgraphics(640, 480, 32);
    ASSERT_EQ(screenwindow.banked, 1);
    ASSERT_EQ(screenwindow.stride, 1920);
    // Row 34 starts at 65280: pixel 85 takes bytes 65535, 65536 and 65537.
    writepixel(85, 34, 0x123456);
    writepixel(86, 34, 0xABCDEF);
    writepixel(84, 34, 0x010203);
    EXPECT_EQ(readpixel(85, 34), 0x123456u);
    EXPECT_EQ(readpixel(86, 34), 0xABCDEFu);
    EXPECT_EQ(readpixel(84, 34), 0x010203u);
    std::vector<uint8_t> vram = framebuffer();
    EXPECT_EQ(vram[65535], 0x56);
    EXPECT_EQ(vram[65536], 0x34);
    EXPECT_EQ(vram[65537], 0x12);
}

TEST(Pixels, BankedAndLinearWritesLeaveTheSameFrameBuffer)
{
    struct CASE {
        // Each case gives the card's truecolour depth, the requested bpp and the depth expected. A
        // 32-bit request on a 24-bit card gives 24. The 15-bit pattern is masked to 16 bits.
        int truecolour, bpp, depth;
    } cases[] = {{32, 16, 16}, {24, 32, 24}, {32, 15, 15}};
    ScreenPC s;
    for (const CASE &c : cases) {
        VGA_CARD card;
        card.truecolour_bpp = c.truecolour;
        card.linear = 0;
        pcvgasetcard(card);
        initgraphics(640, 480, c.bpp);
        ASSERT_EQ(screenwindow.banked, 1);
        ASSERT_EQ(sysconfig.bitsperpixel, c.depth);
        drawpattern(c.depth == 15 ? 16 : c.depth);
        std::vector<uint8_t> banked = framebuffer();
        card.linear = 1;
        pcvgasetcard(card);
        initgraphics(640, 480, c.bpp);
        ASSERT_EQ(screenwindow.banked, 0);
        // A zero here shows the linear pass starts from cleared memory, so matching bytes come
        // from its own drawing.
        EXPECT_EQ(framebuffer()[1000], 0); // a fresh card
        drawpattern(c.depth == 15 ? 16 : c.depth);
        EXPECT_TRUE(framebuffer() == banked) << "depth " << c.depth;
    }
}

TEST(Pixels, BlendOverWhite)
{
    Windows lib;
    lib.use(4, 32);
    writepixel(1, 1, 0xFFFFFFFF);
    // The colour has alpha 128, red 128, green 64 and blue 0. Each result channel is the source
    // channel plus 128 from white, capped at 255.
    blendargbpixel(1, 1, 0x80804000);
    uint32_t c = readpixel(1, 1);
    EXPECT_EQ(c >> 16 & 0xFF, 255u); // 128 + 128, lowered from 256
    EXPECT_EQ(c >> 8 & 0xFF, 192u);  // 128 + 64
    EXPECT_EQ(c & 0xFF, 128u);
    blendpixel(2, 2, 0x00FFFFFF); // alpha 0: nothing
    EXPECT_EQ(readpixel(2, 2), 0u);
    blendpixel(2, 2, 0xFF102030); // opaque: written as it is
    EXPECT_EQ(readpixel(2, 2), 0xFF102030u);
    lib.use(4, 16);
    writepixel(0, 0, 0xFFFF);
    blendargbpixel(0, 0, 0x80804000);
    // The expected channels are 248, 188 and 120.
    EXPECT_EQ(getargb(readpixel(0, 0)), 0x00F8BC78u); // (252, 190, 124) in 5-6-5
}
