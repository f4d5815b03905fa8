// A front-end screen run by the harness: scripted keys on the virtual clock
// drive a small screen built from the kit (an opening zoom, a looping
// animation, a cursor that moves on key presses, a pulsing button, the
// closing countdown), and every frame that the dirty rectangles present is
// the frame a full redraw gives.
#include "feharness.h"
#include "fekit/feanim.h"
#include "instdat/install.h"
#include "tga/movdfl.h"

#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// The screen: its pictures, its input and its state.
struct TestScreen {
    FeShape background = feshape8(640, 480, 0, 0, [](int x, int y) {
        return (uint8_t)((x / 8 + y / 8) % 2 ? 20 + x % 30 : 60 + y % 30);
    });
    FeShape banner = feshape8(200, 40, 100, 20, [](int x, int y) {
        return (uint8_t)(x < 4 || y < 4 ? 255 : 100 + (x ^ y) % 20);
    });
    std::vector<FeShape> frames, buttons;
    SHAPE_HEADER *animframes[4], *buttonframes[FE_BUTTONFRAMES], *label;
    FeShape labelpicture = feshape8(30, 8, 15, 4, [](int, int) { return (uint8_t)140; });
    FE_INPUT in;
    FE_ANIM anim;
    FE_MOTION cursor;
    int32_t done = 0, countdown = -1, fraction = 0x10000;
    int moves = 0;

    TestScreen()
    {
        banner.shape()->x = 220;
        banner.shape()->y = 30;
        for (int i = 0; i < 4; i++)
            frames.push_back(feshape8(24, 24, 12, 12, [](int x, int y) {
                return (uint8_t)((x - 12) * (x - 12) + (y - 12) * (y - 12) < 100 ? 200 : 255);
            }));
        for (int i = 0; i < 4; i++) {
            // Each frame a different colour, so the loop shows.
            for (size_t b = sizeof(SHAPE_HEADER); b < frames[i].bytes.size(); b++)
                if (frames[i].bytes[b] != 255) frames[i].bytes[b] = (uint8_t)(200 + 10 * i);
            animframes[i] = frames[i].shape();
        }
        for (int i = 0; i < FE_BUTTONFRAMES; i++) {
            buttons.push_back(feshape8(60, 20, 30, 10, [](int, int) { return (uint8_t)0; }));
            std::memset(buttons[i].bytes.data() + sizeof(SHAPE_HEADER), 160 + 5 * i,
                        buttons[i].bytes.size() - sizeof(SHAPE_HEADER));
            buttonframes[i] = buttons[i].shape();
        }
        label = labelpicture.shape();
        FE_InitInput(&in, FEKEY_RIGHT);
        FE_InitAnim(&anim, animframes, 4, 5, 0, 0);
        FE_InitMotion(&cursor, animframes[0], 100 << 16, 300 << 16);
    }

    // What the screen draws over its background.
    void items()
    {
        FE_ZoomShape(banner.shape(), 320, 240, 0x10000 - fraction);
        FE_DrawAnimCentred(&anim, 560, 80);
        FE_DrawMotion(&cursor);
        FE_DrawButton(buttonframes, &label, (int32_t)in.elapsedtotal * 1310, 1, 0, 320, 420);
    }

    // One frame of the screen's loop; 0 when it has closed.
    int frame()
    {
        FE_ReadInput(&in);
        FE_AdvanceAnim(&anim, (int32_t)in.elapsed);
        FE_StepMotion(&cursor, (int32_t)in.elapsed);
        fraction = FE_EaseCountdown(&in, &done, &countdown);
        if (fraction == 0 && countdown == -1) {
            if (in.press == FEKEY_RIGHT) {
                FE_MoveInTicks(&cursor, cursor.tx + (40 << 16), cursor.ty, 8);
                moves++;
            }
            if (in.press == FEKEY_BACK) countdown = feopenticks;
        }
        FE_BeginFrame(0);
        FE_RestoreBackground(background.shape(), 0, fraction);
        items();
        FE_Present();
        return !done;
    }

    // The same frame drawn whole into a window of its own; the frame's
    // rectangles are left as they were.
    std::vector<uint8_t> fullframe()
    {
        FE_RECT saved[FE_MAXRECTS];
        std::memcpy(saved, fedirty, sizeof saved);
        int32_t count = fedirtycount, full = fefullredraw;
        WINDOW_HEADER current = curwindow;
        WINDOW_HEADER *w = newwindow(640, 480, 0);
        setwindow(w);
        resetclip();
        drawshapepos(background.shape());
        items();
        std::vector<uint8_t> px = fewindowpixels(w);
        deletewindow(w);
        curwindow = current;
        std::memcpy(fedirty, saved, sizeof saved);
        fedirtycount = count;
        fefullredraw = full;
        return px;
    }
};

} // namespace

TEST(FeHarness, ScriptedScreenPresentsWhatAFullRedrawShows)
{
    FeHarness h;
    ASSERT_EQ(feopenticks, 60);
    // The screen opens for 60 ticks; right held for 30 ticks repeats once
    // (at 26), a tap moves once more, Esc closes it.
    TestScreen s;
    // Script times are the PC's clock; the screen starts now.
    uint64_t now = pcclock_us() / 1000;
    h.script((std::to_string(now + 700) +
              " press right\n+300 release right\n+200 tap right\n+300 tap esc\n")
                 .c_str());
    int mismatched = -1;
    int32_t lastx = s.cursor.x;
    int cursorsteps = 0;
    int frames = h.run([&] { return s.frame(); },
                       [&](int n) {
                           if (mismatched < 0 && fescreenpixels() != s.fullframe()) mismatched = n;
                           cursorsteps += s.cursor.x != lastx;
                           lastx = s.cursor.x;
                       },
                       400);
    EXPECT_EQ(mismatched, -1) << "first frame that differs";
    EXPECT_EQ(s.moves, 3);
    EXPECT_EQ(s.cursor.x, (100 + 3 * 40) << 16);
    EXPECT_EQ(cursorsteps, 3 * 8); // one step a tick, eight a move
    EXPECT_EQ(s.done, 1);
    // Frames 10 ms apart: Esc at 1.5 s is read on frame 150, and the
    // closing takes 60 ticks more.
    EXPECT_EQ(frames, 150 + 60);
}

TEST(FeHarness, FramesAreHashedWithThePalette)
{
    FeHarness h;
    TestScreen s;
    h.run([&] { return s.frame(); }, [](int) {}, 70);
    uint64_t first = feframehash();
    EXPECT_EQ(feframehash(), first);
    uint8_t pal[768] = {};
    pal[3 * 20] = 63;
    setpalette6(0, 256, pal);
    uint64_t recoloured = feframehash();
    EXPECT_NE(recoloured, first); // the same pixels in other colours
    // One pixel changed changes the hash.
    FE_BeginFrame(1);
    fillrect(0, 0, 1, 1, 99);
    FE_Present();
    EXPECT_NE(feframehash(), recoloured);
    // And a PNG of the frame can be written to look at.
    std::string png = h.pc.path("frame.png");
    EXPECT_EQ(feframepng(png.c_str()), 1);
    EXPECT_GT(h.pc.read("frame.png").size(), 100u);
}
