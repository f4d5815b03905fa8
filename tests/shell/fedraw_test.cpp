// The front end's frame: dirty-rectangle presents against a full redraw
// while items move, the restore's area rule, the list's limit, the recorded
// boxes of the drawing calls, the palettes.
#include "feharness.h"
#include "tga/movdfl.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

// Colours run (7x + 3y) mod 250, so they stay below the transparent 255 and change from pixel to
// pixel, and a copy restored to the wrong place shows up as a mismatch.
FeShape background()
{
    return feshape8(640, 480, 0, 0, [](int x, int y) { return (uint8_t)((x * 7 + y * 3) % 250); });
}

// An item with transparent corners (colour 255).
FeShape item(int cx, int cy)
{
    // A 20 x 12 shape whose 3 x 3 corners at top left and bottom right are 255, with the rest 200
    // to 230, so the background must show through those corners.
    return feshape8(20, 12, cx, cy, [](int x, int y) {
        return (uint8_t)((x < 3 && y < 3) || (x > 16 && y > 8) ? 255 : 200 + (x + y) % 40);
    });
}

// The top-left corner the test works out for each drawn item, so the reference picture can be
// drawn without hot spots.
struct PLACED {
    SHAPE_HEADER *shape;
    int left, top; // top-left corner on the screen
};

// The picture a full redraw gives: the background, then the items.
std::vector<uint8_t> fullredraw(SHAPE_HEADER *bg, const std::vector<PLACED> &items)
{
    // The reference is drawn into its own window, and the current window is put back afterwards so
    // that later front-end calls still draw to the harness's screen.
    WINDOW_HEADER saved = curwindow;
    WINDOW_HEADER *w = newwindow(640, 480, 0);
    setwindow(w);
    resetclip();
    drawshapepos(bg);
    for (const PLACED &p : items)
        drawshapetrans(p.shape, p.left, p.top);
    std::vector<uint8_t> px = fewindowpixels(w);
    deletewindow(w);
    curwindow = saved;
    return px;
}

void expectsame(const std::vector<uint8_t> &screen, const std::vector<uint8_t> &want, int frame)
{
    // The first differing pixel stops the test, reported as x = i mod 640, y = i / 640.
    ASSERT_EQ(screen.size(), want.size());
    for (size_t i = 0; i < want.size(); i++)
        ASSERT_EQ(screen[i], want[i])
            << "frame " << frame << " pixel " << i % 640 << "," << i / 640;
}

} // namespace

// Every frame restores the background and draws its items through the dirty list, and the present
// must match a full redraw of the same items.
TEST(FeDraw, DirtyPresentsEqualAFullRedrawWhileItemsMove)
{
    FeHarness h;
    FeShape bg = background();
    FeShape plain = item(10, 6);
    FeShape offcentre = item(2, 10); // hot spot near the bottom-left corner
    int fullframes = 0;
    // Fourteen frames with 1 to 7 items each; x runs from -30 to 669 and y from -20 to 499, so
    // some items are cut by the screen's edges.
    for (int f = 0; f < 14; f++) {
        FE_BeginFrame(0);
        FE_RestoreBackground(bg.shape(), 0, 0);
        // The count of items rises and falls, so a frame has more or fewer
        // rectangles than the one before; some slide in past the edges.
        int count = 1 + (f * 3) % 7;
        std::vector<PLACED> items;
        for (int i = 0; i < count; i++) {
            int x = (f * 37 + i * 101) % 700 - 30;
            int y = (f * 23 + i * 67) % 520 - 20;
            if (i % 2) {
                FE_DrawShapeCentred(offcentre.shape(), x, y);
                // Centred on (x, y) with hot spot (2, 10), the shape's top-left is (x - 2, y -
                // 10).
                items.push_back({offcentre.shape(), x - 2, y - 10});
            } else {
                FE_DrawShapeAt(plain.shape(), x, y);
                items.push_back({plain.shape(), x, y});
            }
        }
        // The flag is read before the present, while it still describes this frame.
        fullframes += fefullredraw;
        FE_Present();
        expectsame(fescreenpixels(), fullredraw(bg.shape(), items), f);
    }
    EXPECT_EQ(fullframes, 1); // only the first frame is copied whole
}

TEST(FeDraw, MoreRectanglesThanTheListHoldsRedrawsWhole)
{
    FeHarness h;
    FeShape bg = background();
    FeShape plain = item(10, 6);
    FE_BeginFrame(0);
    FE_RestoreBackground(bg.shape(), 0, 0);
    // The first frame is presented on its own, so the frames below begin with a previous list to
    // restore.
    FE_Present();
    for (int f = 0; f < 3; f++) {
        FE_BeginFrame(0);
        FE_RestoreBackground(bg.shape(), 0, 0);
        // With 150 items in frame 1 there are more boxes than the list can hold. Frame 2 goes back
        // to three items and must still match after that whole redraw.
        int count = f == 1 ? 150 : 3;
        std::vector<PLACED> items;
        for (int i = 0; i < count; i++) {
            int x = (i * 41 + f * 7) % 620, y = (i * 29 + f * 5) % 460;
            FE_DrawShapeAt(plain.shape(), x, y);
            items.push_back({plain.shape(), x, y});
        }
        EXPECT_LE(fedirtycount, FE_MAXRECTS);
        if (f == 1) {
            EXPECT_EQ(fefullredraw, 1);
        }
        FE_Present();
        expectsame(fescreenpixels(), fullredraw(bg.shape(), items), f);
    }
}

TEST(FeDraw, RestoreCopiesWholeAboveHalfTheScreen)
{
    FeHarness h;
    FeShape bg = background();
    struct Case {
        std::vector<FE_RECT> rects;
        int whole;
    } cases[] = {
        {{{1, 321, 1, 481}}, 0},                 // exactly half
        {{{1, 321, 1, 481}, {5, 6, 5, 6}}, 1},   // one pixel more
        {{{-10, 630, 1, 481}, {5, 6, 5, 6}}, 0}, // partly off the screen: not counted
    };
    for (const Case &c : cases) {
        FE_BeginFrame(0);
        // Both are cleared so that only this case's rectangles count toward the area.
        fefullredraw = 0;
        fedirtycount = 0;
        for (const FE_RECT &r : c.rects)
            FE_AddRect(r.x0, r.x1, r.y0, r.y1);
        FE_RestoreBackground(bg.shape(), 0, 0);
        EXPECT_EQ(fefullredraw, c.whole);
        EXPECT_EQ(fedirtycount, 0);
        if (!c.whole) {
            // A partial restore empties the current list and keeps its rectangles as the previous
            // frame's.
            EXPECT_EQ(fedirtyprevcount, (int32_t)c.rects.size());
        }
    }
    // An empty list and a full fraction restore everything.
    fefullredraw = 0;
    // The loop's last restore left the list empty, and an empty list means a whole copy.
    FE_RestoreBackground(bg.shape(), 0, 0);
    EXPECT_EQ(fefullredraw, 1);
    FE_AddRect(5, 6, 5, 6);
    fefullredraw = 0;
    // With 0x10000 as the third argument the copy is whole even though the list holds one small
    // rectangle.
    FE_RestoreBackground(bg.shape(), 0, 0x10000);
    EXPECT_EQ(fefullredraw, 1);
    EXPECT_EQ(febackground, bg.shape());
}

TEST(FeDraw, DrawingCallsRecordTheirBoxes)
{
    FeHarness h;
    FeShape s = item(2, 10);
    // Only FE_DrawShape's box uses this placement of (30, 40): with offset (5, 6) it covers 35 to
    // 54 and 46 to 57, plus the one-pixel margin each recorded box gets.
    s.shape()->x = 30;
    s.shape()->y = 40;
    SHAPE_HEADER *ref = s.shape();
    struct Case {
        const char *name;
        void (*draw)(SHAPE_HEADER *);
        FE_RECT box;
    } cases[] = {
        {"centred", [](SHAPE_HEADER *p) { FE_DrawShapeCentred(p, 100, 100); }, {97, 119, 89, 103}},
        {"at", [](SHAPE_HEADER *p) { FE_DrawShapeAt(p, 100, 100); }, {99, 121, 99, 113}},
        {"placed", [](SHAPE_HEADER *p) { FE_DrawShape(p, 5, 6); }, {34, 56, 45, 59}},
        {"scaled", [](SHAPE_HEADER *p) { FE_DrawScaled(40, 24, p, 10, 20); }, {9, 51, 19, 45}},
        // The hot spot (2, 10), scaled by 41/20 and 25/12 to (4, 20), lands
        // on (100, 100): the shape covers x 96-136 and y 80-104, whatever
        // a box centred on the point would say.
        {"scaledcentred",
         [](SHAPE_HEADER *p) { FE_DrawScaledCentred(41, 25, p, 100, 100); },
         {95, 138, 79, 106}},
    };
    for (const Case &c : cases) {
        FE_BeginFrame(1);
        c.draw(ref);
        ASSERT_EQ(fedirtycount, 1) << c.name;
        EXPECT_EQ(fedirty[0].x0, c.box.x0) << c.name;
        EXPECT_EQ(fedirty[0].x1, c.box.x1) << c.name;
        EXPECT_EQ(fedirty[0].y0, c.box.y0) << c.name;
        EXPECT_EQ(fedirty[0].y1, c.box.y1) << c.name;
    }
    FE_BeginFrame(1);
    // Neither blit records a box, while the drawing calls that take a pointer to the shape pointer
    // do. The centred call's x0 of 97 matches the "centred" case.
    FE_BlitShape(ref, 0, 0);
    FE_BlitShapeRefAt(&ref, 0, 0);
    EXPECT_EQ(fedirtycount, 0);
    FE_DrawShapeRefAt(&ref, 100, 100);
    FE_DrawShapeRefCentred(&ref, 100, 100);
    EXPECT_EQ(fedirtycount, 2);
    EXPECT_EQ(fedirty[1].x0, 97);
}

TEST(FeDraw, PalettesAndClearing)
{
    FeHarness h;
    uint8_t pal[768];
    // A 768-byte palette is 256 colours of three 6-bit values, each from 0 to 63.
    for (int i = 0; i < 768; i++)
        pal[i] = (uint8_t)(i % 64);
    FE_ClearScreenPalette(pal);
    uint8_t got[768];
    getpalette6(0, 256, got);
    EXPECT_EQ(std::vector<uint8_t>(got, got + 768), std::vector<uint8_t>(pal, pal + 768));
    for (uint8_t p : fescreenpixels())
        ASSERT_EQ(p, 0);

    uint8_t team[768];
    for (int i = 0; i < 768; i++)
        team[i] = (uint8_t)((i * 5) % 64);
    FE_SetTeamPalette(0, team);
    getpalette6(0, 256, got);
    // Team 0 replaces bytes 384 to 479, which are colours 128 to 159, with the bytes at the same
    // offsets of the team table. The rest of the palette stays as set.
    for (int i = 0; i < 768; i++)
        ASSERT_EQ(got[i], i >= 384 && i < 480 ? team[i] : pal[i]) << i;
    FE_SetTeamPalette(1, team);
    getpalette6(0, 256, got);
    // Team 1 takes the next 32 colours, 160 to 191, and colour 192 is left alone.
    for (int i = 480; i < 576; i++)
        ASSERT_EQ(got[i], team[i]) << i;
    EXPECT_EQ(got[576], pal[576]);

    // The palette is set to the test's values again, so the all-zero result can only come from the
    // blackening call.
    FE_ClearScreenPalette(pal);
    FE_BlackPalette();
    getpalette6(0, 256, got);
    for (uint8_t c : got)
        ASSERT_EQ(c, 0);
    FE_ClearScreenPalette(pal);
    // Blanking must change the frame's hash as well as turn the palette black.
    uint64_t before = feframehash();
    FE_BlankScreen();
    getpalette6(0, 256, got);
    for (uint8_t c : got)
        ASSERT_EQ(c, 0);
    EXPECT_NE(feframehash(), before);
}
