// aspect_test.cpp - the 4:3 shape of each PC mode, the frame a window shows
// it in, the first window size and the raw picture's hash, all worked by
// hand.
#include "host/aspect.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(Aspect, EachModeAtItsFourThreeShape)
{
    struct CASE {
        int w, h;   // the picture as the mode shows it
        int aw, ah; // on a 4:3 monitor
    } cases[] = {
        {320, 200, 320, 240},   // mode 13h: rows stretched by 6/5
        {320, 240, 320, 240},   // mode X: square pixels
        {320, 480, 640, 480},   // a movie frame: columns doubled
        {640, 400, 640, 480},   // the 80 x 25 text screen
        {320, 400, 533, 400},   // the 40 x 25 text screen: 1600 / 3 rounded
        {640, 480, 640, 480},   // VESA 101h
        {800, 600, 800, 600},   // VESA 103h
        {1024, 768, 1024, 768}, // VESA 105h
        {0, 200, 0, 0},         // no picture
    };
    for (const CASE &c : cases) {
        int w = -1, h = -1;
        hostaspect(c.w, c.h, &w, &h);
        EXPECT_EQ(w, c.aw) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.ah) << c.w << "x" << c.h;
    }
}

TEST(Aspect, FrameIsAWholeMultipleCentredElseTheLargestFourThree)
{
    struct CASE {
        int w, h, winw, winh;
        int x, y, fw, fh;
    } cases[] = {
        // The first window on a 1280 x 1024 desktop: 320-pixel modes x 4,
        // the 640 x 480 screens x 2.
        {320, 200, 1280, 960, 0, 0, 1280, 960},
        {320, 240, 1280, 960, 0, 0, 1280, 960},
        {320, 480, 1280, 960, 0, 0, 1280, 960},
        {640, 480, 1280, 960, 0, 0, 1280, 960},
        // 320 x 240 x 3 = 960 x 720 in a window 40 wider and 80 taller.
        {320, 200, 1000, 800, 20, 40, 960, 720},
        // A movie frame in a 960 x 720 window: 640 x 480 once, bars round it.
        {320, 480, 960, 720, 160, 120, 640, 480},
        // Full screen on 1920 x 1080: x 4 of 320 x 240, x 2 of 640 x 480,
        // the height limiting both.
        {320, 240, 1920, 1080, 320, 60, 1280, 960},
        {640, 480, 1920, 1080, 320, 60, 1280, 960},
        {640, 400, 1280, 1024, 0, 32, 1280, 960},
        {800, 600, 1920, 1080, 560, 240, 800, 600},
        // Smaller than the 4:3 shape: the largest 4:3 that fits, letterboxed.
        {640, 480, 600, 500, 0, 25, 600, 450},
        {320, 200, 300, 400, 0, 87, 300, 225},
        {640, 480, 800, 300, 200, 0, 400, 300},
        // Nothing to show, or nowhere.
        {0, 0, 640, 480, 0, 0, 0, 0},
        {320, 200, 0, 480, 0, 0, 0, 0},
    };
    for (const CASE &c : cases) {
        HOST_RECT r = hostframe(c.w, c.h, c.winw, c.winh);
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " in " << c.winw << "x" << c.winh);
        EXPECT_EQ(r.x, c.x);
        EXPECT_EQ(r.y, c.y);
        EXPECT_EQ(r.w, c.fw);
        EXPECT_EQ(r.h, c.fh);
    }
}

// Scaled to fit, the picture takes the largest 4:3 rectangle of the
// window: a 1000 x 800 window shows 1000 x 750, not 640 x 480.
TEST(Aspect, FitScalingFillsTheWindowAtFourByThree)
{
    struct CASE {
        int w, h, winw, winh;
        int x, y, fw, fh;
    } cases[] = {
        {640, 480, 1000, 800, 0, 25, 1000, 750},
        {320, 200, 1000, 800, 0, 25, 1000, 750},
        {640, 480, 1920, 1080, 240, 0, 1440, 1080},
        {640, 480, 1280, 960, 0, 0, 1280, 960}, // a whole factor: the same
        {320, 480, 700, 700, 0, 87, 700, 525},
        {0, 0, 640, 480, 0, 0, 0, 0},
    };
    for (const CASE &c : cases) {
        HOST_RECT r = hostframe(c.w, c.h, c.winw, c.winh, 1);
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " in " << c.winw << "x" << c.winh);
        EXPECT_EQ(r.x, c.x);
        EXPECT_EQ(r.y, c.y);
        EXPECT_EQ(r.w, c.fw);
        EXPECT_EQ(r.h, c.fh);
    }
}

TEST(Aspect, FirstWindowIsTheLargestWholeMultipleOfVgaTheDesktopHolds)
{
    struct CASE {
        int deskw, deskh, w, h;
    } cases[] = {
        {1280, 1024, 1280, 960},  // a virtual X display's default screen
        {1920, 1050, 1280, 960},  // 1920 x 1080 less a panel
        {2560, 1400, 1280, 960},  // 1400 - 64 holds 2 x 480, not 3
        {3840, 2100, 2560, 1920}, // 3840 x 2160 less a panel
        {1024, 738, 640, 480},    // 1024 x 768 less a panel
        {800, 520, 640, 480},     // too small for 640 x 480 and its title
        {640, 400, 640, 480},     // never below 640 x 480
    };
    for (const CASE &c : cases) {
        int w = 0, h = 0;
        hostwindowsize(c.deskw, c.deskh, &w, &h);
        EXPECT_EQ(w, c.w) << c.deskw << "x" << c.deskh;
        EXPECT_EQ(h, c.h) << c.deskw << "x" << c.deskh;
    }
}

TEST(Aspect, RawPictureHashIsFnv1aOverTheColourBytes)
{
    // "foobar" as two pixels, FNV-1a 64's published value for it; an empty
    // picture hashes to the offset basis.
    const uint32_t pixels[] = {0x666F6F, 0x626172};
    EXPECT_EQ(hostpicturehash(pixels, 2, 1), 0x85944171F73967E8ull);
    EXPECT_EQ(hostpicturehash(pixels, 0, 1), 0xCBF29CE484222325ull);
    // The same colours through a palette hash alike.
    const uint8_t indices[] = {7, 3};
    uint32_t palette[256] = {};
    palette[7] = 0x666F6F;
    palette[3] = 0x626172;
    EXPECT_EQ(hostpicturehashpalette(indices, palette, 1, 2), 0x85944171F73967E8ull);
    // Order matters.
    const uint32_t swapped[] = {0x626172, 0x666F6F};
    EXPECT_NE(hostpicturehash(swapped, 2, 1), 0x85944171F73967E8ull);
}
