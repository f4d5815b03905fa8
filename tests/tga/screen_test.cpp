// A test pattern drawn by the library in each mode comes out of the card's
// scan-out (and its PNG snapshot) in the right colours; the TGA screenshot.
#include "readpng.h"
#include "screenpc.h"
#include "cmn/createw.h"
#include "cmn/getargb.h"
#include "cmn/init.h"
#include "cmn/inittmr.h"
#include "cmn/savetga.h"
#include "font/textman.h"
#include "tga/initgrf.h"
#include "tga/readpix.h"
#include "tga/writepix.h"


#include <cstring>
#include <string>

namespace
{

const uint32_t bars[8] = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF,
                          0xFFFF00, 0x00FFFF, 0xFF00FF, 0xFFFFFF};

// Palette entries 20-27 hold the bars' colours for the indexed modes.
void setbarpalette()
{
    uint8_t rgb[768] = {};
    for (int i = 0; i < 8; i++) {
        rgb[(20 + i) * 3] = (uint8_t)(bars[i] >> 16);
        rgb[(20 + i) * 3 + 1] = (uint8_t)(bars[i] >> 8);
        rgb[(20 + i) * 3 + 2] = (uint8_t)bars[i];
    }
    setpalette8(0, 256, rgb);
}

// Eight vertical bars over the top 16 rows, drawn with colour values.
void drawbars()
{
    int w = screenwindow.width;
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < w; x++)
            writepixel(x, y, findcolour(0xFF000000 | bars[x * 8 / w]));
}

void expectbars(const std::vector<uint32_t> &p, int w, const char *what)
{
    for (int i = 0; i < 8; i++) {
        int x = i * w / 8 + w / 16;
        EXPECT_EQ(p[(size_t)8 * w + x], bars[i]) << what << " bar " << i;
    }
    EXPECT_EQ(p[(size_t)20 * w + w / 2], 0u) << what; // below the bars: cleared
}

int word(const std::vector<uint8_t> &b, size_t at)
{
    return b[at] | b[at + 1] << 8;
}

} // namespace

TEST(Screen, TestPatternInEveryModeAsPng)
{
    // The snapshot is written at 4:3: the 200-line modes as 320 x 240.
    struct CASE {
        const char *name;
        int linear, truecolour, width, height, bpp;
        int screenw, screenh;
        int pngw, pngh;
    } cases[] = {
        {"13h", 1, 32, 320, 200, 8, 320, 200, 320, 240},
        {"101h", 1, 32, 640, 480, 8, 640, 480, 640, 480},
        {"10Eh", 1, 32, 320, 200, 16, 320, 200, 320, 240},
        {"110h", 1, 32, 640, 480, 15, 640, 480, 640, 480},
        {"111h", 1, 32, 640, 480, 16, 640, 480, 640, 480},
        {"111h banked", 0, 32, 640, 480, 16, 640, 480, 640, 480},
        {"112h 24-bit", 1, 24, 640, 480, 32, 640, 480, 640, 480},
        {"112h 24-bit banked", 0, 24, 640, 480, 32, 640, 480, 640, 480},
        {"112h", 1, 32, 640, 480, 32, 640, 480, 640, 480},
        {"103h banked", 0, 32, 800, 600, 8, 800, 600, 800, 600},
    };
    ScreenPC s;
    for (const CASE &c : cases) {
        VGA_CARD card;
        card.linear = c.linear;
        card.truecolour_bpp = c.truecolour;
        pcvgasetcard(card);
        initgraphics(c.width, c.height, c.bpp);
        ASSERT_EQ(screenwindow.width, c.screenw) << c.name;
        setbarpalette();
        drawbars();
        std::string path = s.pc.path(std::string("shot") + c.name + ".png");
        ASSERT_EQ(pcvgasnapshot(path.c_str()), 1) << c.name;
        int w = 0, h = 0;
        std::vector<uint32_t> p = readpng(path, &w, &h);
        ASSERT_EQ(w, c.pngw) << c.name;
        ASSERT_EQ(h, c.pngh) << c.name;
        expectbars(p, w, c.name);
        // The picture the host was given, at the mode's own size, is the
        // one the file records.
        int pw, ph;
        const uint32_t *shown = pcvgascanout(&pw, &ph);
        EXPECT_EQ(pw, c.screenw) << c.name;
        EXPECT_EQ(ph, c.screenh) << c.name;
        expectbars(std::vector<uint32_t>(shown, shown + (size_t)pw * ph), pw, c.name);
        EXPECT_EQ(readpngraw(path), rawrecord(shown, pw, ph)) << c.name;
    }
}

TEST(Screen, ModeXPatternAsPng)
{
    ScreenPC s;
    initgraphics(320, 200, 8);
    setbarpalette();
    setmodex();
    curwindow.stride = 80;
    curwindow.height = curwindow.maxy = 240;
    // One shape of the eight bars, 320 x 16, drawn through the planes.
    SHAPE_HEADER *shape = (SHAPE_HEADER *)pcptr(pcheapalloc(16 + 320 * 16));
    *shape = SHAPE_HEADER{};
    shape->type = SHAPE_8;
    shape->width = 320;
    shape->height = 16;
    uint8_t *pixels = (uint8_t *)(shape + 1);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 320; x++)
            pixels[y * 320 + x] = (uint8_t)(20 + x / 40);
    drawshapeplanar(shape, 0, 0);
    std::string path = s.pc.path("modex.png");
    ASSERT_EQ(pcvgasnapshot(path.c_str()), 1);
    int w = 0, h = 0;
    std::vector<uint32_t> p = readpng(path, &w, &h);
    ASSERT_EQ(w, 320);
    ASSERT_EQ(h, 240);
    expectbars(p, w, "mode X");
}

TEST(Tga, IndexedScreenWithItsPalette)
{
    ScreenPC s;
    initgraphics(320, 200, 8);
    setbarpalette();
    drawbars();
    writepixel(0, 199, 22);
    ASSERT_EQ(tgafilesize(), 18 + 768 + 64000);
    ASSERT_EQ(savewindowtga("SNAP.TGA"), 1);
    std::vector<uint8_t> f = s.pc.read("SNAP.TGA");
    ASSERT_EQ(f.size(), 18u + 768 + 64000);
    EXPECT_EQ(f[1], 1);
    EXPECT_EQ(f[2], 1);
    EXPECT_EQ(word(f, 5), 256);
    EXPECT_EQ(f[7], 24);
    EXPECT_EQ(word(f, 12), 320);
    EXPECT_EQ(word(f, 14), 200);
    EXPECT_EQ(f[16], 8);
    EXPECT_EQ(f[17], 0);
    // Palette entry 21 (red) as blue, green, red.
    EXPECT_EQ(f[18 + 21 * 3], 0);
    EXPECT_EQ(f[18 + 21 * 3 + 2], 255);
    // Bottom row first.
    EXPECT_EQ(f[18 + 768], 22);
    EXPECT_EQ(f[18 + 768 + 199 * 320 + 40], 21);
}

TEST(Tga, DirectColourScreenAndAClipRectangle)
{
    ScreenPC s;
    initgraphics(640, 480, 16);
    drawbars();
    ASSERT_EQ(savewindowtga("FULL.TGA"), 1);
    EXPECT_EQ(s.pc.read("FULL.TGA").size(), 18u + 921600);
    setclip(80, 180, 0, 70);
    ASSERT_EQ(savewindowtga("PART.TGA"), 1);
    std::vector<uint8_t> f = s.pc.read("PART.TGA");
    ASSERT_EQ(f.size(), 18u + 100 * 70 * 3);
    EXPECT_EQ(f[2], 2);
    EXPECT_EQ(f[16], 24);
    EXPECT_EQ(word(f, 8), 80);
    EXPECT_EQ(word(f, 10), 480 - 70);
    EXPECT_EQ(word(f, 12), 100);
    EXPECT_EQ(word(f, 14), 70);
    // Row 0 (red bar up to x = 160, then green) is the file's last row.
    size_t last = 18 + 69 * 100 * 3;
    EXPECT_EQ(f[last + 2], 0xF8);          // red of x = 80
    EXPECT_EQ(f[last + 99 * 3 + 1], 0xFC); // green of x = 179
    EXPECT_EQ(savewindowtga("NO\\SUCH\\DIR\\X.TGA"), 0);
}

// The screenshot key writes the whole screen whatever window is current,
// and gives the caller its window and clip rectangle back.
TEST(Tga, ScreenshotKeyKeepsTheCallersWindow)
{
    ScreenPC s;
    initgraphics(320, 200, 8);
    inittextman();
    inittimer(100);
    setwindow(createwindowadr(20, 10, 8, 0));
    setclip(2, 5, 1, 4);
    WINDOW_HEADER before = curwindow, screen = screenwindow;
    snapscreen();
    EXPECT_EQ(std::memcmp(&curwindow, &before, sizeof before), 0);
    EXPECT_EQ(std::memcmp(&screenwindow, &screen, sizeof screen), 0);
    std::string name = s.pc.exists("snap.tga") ? "snap.tga" : "SNAP.TGA";
    EXPECT_EQ(s.pc.read(name).size(), 18u + 768 + 64000);
}
