// The animation kit: frame animations that loop, motions that land on their
// targets, the button's pulse, frame names and the carousel's paths.
#include "feharness.h"
#include "cmn/loadshp.h"
#include "cmn/shpbytes.h"
#include "font/textman.h"
#include "fekit/feanim.h"
#include "instdat/install.h"
#include "fekit/shadow.h"
#include "shpwrite.h"
#include "tga/movdfl.h"

#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace
{

std::vector<uint8_t> solidshape(int width, int height, int cx, int cy, uint8_t colour)
{
    return feshape8(width, height, cx, cy, [colour](int, int) { return colour; }).bytes;
}

} // namespace

TEST(FeAnim, AdvanceWrapsWholeLoops)
{
    SHAPE_HEADER *frames[4] = {};
    FE_ANIM a;
    FE_InitAnim(&a, frames, 4, 5, 0, 0);
    EXPECT_EQ(a.time, 0);
    FE_AdvanceAnim(&a, 7);
    EXPECT_EQ(a.time, 7);
    FE_AdvanceAnim(&a, 13);
    EXPECT_EQ(a.time, 0);
    FE_AdvanceAnim(&a, 20 * 3 + 11); // more than a whole loop
    EXPECT_EQ(a.time, 11);
    EXPECT_EQ(FE_AnimFrame(&a), frames[2]);
}

TEST(FeAnim, MotionLandsOnItsTarget)
{
    FE_MOTION m;
    FE_InitMotion(&m, nullptr, 10 << 16, 20 << 16);
    FE_MoveInTicks(&m, 110 << 16, 20 << 16, 8);
    EXPECT_EQ(m.ticks, 8);
    FE_StepMotion(&m, 3);
    EXPECT_EQ(m.x, (10 << 16) + 3 * ((100 << 16) / 8));
    EXPECT_EQ(m.ticks, 5);
    FE_StepMotion(&m, 5); // equal to what remains
    EXPECT_EQ(m.x, 110 << 16);
    EXPECT_EQ(m.y, 20 << 16);
    EXPECT_EQ(m.ticks, 0);
}

TEST(FeAnim, MoveAtSpeedTakesDistanceOverSpeed)
{
    FE_MOTION m;
    FE_InitMotion(&m, nullptr, 0, 0);
    FE_MoveAtSpeed(&m, 30 << 16, 40 << 16, 5 << 16); // 50 pixels at 5 a tick
    EXPECT_EQ(m.ticks, 10);
    EXPECT_EQ(m.dx, 3 << 16);
    EXPECT_EQ(m.dy, 4 << 16);
    // No speed: the motion arrives at once instead of dividing by zero.
    FE_InitMotion(&m, nullptr, 0, 0);
    FE_MoveAtSpeed(&m, 30 << 16, 40 << 16, 0);
    EXPECT_EQ(m.ticks, 0);
    EXPECT_EQ(m.x, 30 << 16);
    EXPECT_EQ(m.y, 40 << 16);
}

TEST(FeAnim, PulseFrames)
{
    EXPECT_EQ(FE_PulseFrame(0), 0);
    EXPECT_EQ(FE_PulseFrame(2048 * 12), 4);
    EXPECT_EQ(FE_PulseFrame(2048 * 5), 2);
    EXPECT_EQ(FE_PulseFrame(65536 + 2048 * 12), 4);
    EXPECT_EQ(FE_PulseFrame(-1), 0);
}

TEST(FeAnim, FrameNames)
{
    struct Case {
        int i;
        const char *name;
    } cases[] = {{0, "mn00"}, {7, "mn07"}, {99, "mn99"}, {100, "mna0"}, {123, "mnc3"}};
    for (const Case &c : cases) {
        char name[5];
        FE_FrameName(c.i, name);
        EXPECT_STREQ(name, c.name);
    }
}

TEST(FeAnim, ButtonDrawsItsFrameAndOneRectangle)
{
    FeHarness h;
    std::vector<std::vector<uint8_t>> shapes;
    SHAPE_HEADER *frames[FE_BUTTONFRAMES];
    for (int i = 0; i < FE_BUTTONFRAMES; i++) {
        shapes.push_back(solidshape(40, 20, 20, 10, (uint8_t)(10 + i)));
        frames[i] = (SHAPE_HEADER *)shapes.back().data();
    }
    std::vector<uint8_t> labelbytes = solidshape(10, 4, 5, 2, 99);
    SHAPE_HEADER *label = (SHAPE_HEADER *)labelbytes.data();
    struct Case {
        int32_t time;
        int current, flagged;
        uint8_t colour;
    } cases[] = {{0, 0, 0, 15}, {0, 1, 1, 16}, {0, 1, 0, 10}, {2048 * 12, 1, 0, 14}};
    for (const Case &c : cases) {
        FE_BeginFrame(1);
        FE_DrawButton(frames, &label, c.time, c.current, c.flagged, 100, 100);
        ASSERT_EQ(fedirtycount, 1);
        EXPECT_EQ(fedirty[0].x0, 79);
        EXPECT_EQ(fedirty[0].x1, 121);
        EXPECT_EQ(fedirty[0].y0, 89);
        EXPECT_EQ(fedirty[0].y1, 111);
        FE_Present();
        std::vector<uint8_t> px = fescreenpixels();
        EXPECT_EQ(px[90 * 640 + 81], c.colour);
        EXPECT_EQ(px[100 * 640 + 100], 99); // the label on top
    }
}

TEST(FeAnim, Paths)
{
    int32_t x, y, d;
    FE_EllipsePath(0, &x, &y, &d);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 80);
    EXPECT_EQ(d, 65536);
    FE_EllipsePath(0x8000, &x, &y, &d);
    EXPECT_EQ(y, -160);
    EXPECT_EQ(d, 5 * 65536 / 3);
    FE_EllipsePath(0x4000, &x, &y, &d);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, -40);

    FE_TrianglePath(0, &x, &y, &d);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 80);
    EXPECT_EQ(d, 65536);
    FE_TrianglePath(0x8000, &x, &y, &d); // half way across the back
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, -160);
    EXPECT_EQ(d, 131072);
    FE_TrianglePath(0x10000 / 6, &x, &y, &d); // half way down the first leg
    EXPECT_NEAR(x, -140, 1);
    EXPECT_NEAR(y, -40, 1);
}

namespace
{

std::vector<int32_t> pathangles;
void recordingpath(int32_t angle, int32_t *x, int32_t *y, int32_t *depth)
{
    pathangles.push_back(angle);
    *x = 0;
    *y = 0;
    *depth = 65536 + (int32_t)pathangles.size() * 1000;
}
void nearpath(int32_t, int32_t *x, int32_t *y, int32_t *depth)
{
    *x = *y = 0;
    *depth = FE_NEARDEPTH - 1;
}

struct CarouselShapes {
    std::vector<std::vector<uint8_t>> bytes;
    SHAPE_HEADER *frames[FE_BUTTONFRAMES];
    SHAPE_HEADER *labels[12];
    CarouselShapes()
    {
        for (int i = 0; i < FE_BUTTONFRAMES + 12; i++)
            bytes.push_back(solidshape(40, 20, 20, 10, (uint8_t)(10 + i)));
        for (int i = 0; i < FE_BUTTONFRAMES; i++)
            frames[i] = (SHAPE_HEADER *)bytes[(size_t)i].data();
        for (int i = 0; i < 12; i++)
            labels[i] = (SHAPE_HEADER *)bytes[(size_t)(FE_BUTTONFRAMES + i)].data();
    }
};

} // namespace

TEST(FeAnim, CarouselSpacesItsItemsAndDrawsAtMostTen)
{
    FeHarness h;
    CarouselShapes s;
    FE_BeginFrame(1);
    pathangles.clear();
    FE_DrawCarousel(s.frames, s.labels, 5, 0, 0, 0, 2, 0, recordingpath);
    EXPECT_EQ(pathangles,
              (std::vector<int32_t>{0, 13107, 26214, 39321, 52428})); // 72 degrees apart
    EXPECT_EQ(fedirtycount, 10);                                      // a button and a label each
    EXPECT_EQ(fepulseclock, 2620);

    FE_BeginFrame(1);
    pathangles.clear();
    FE_DrawCarousel(s.frames, s.labels, 12, 0, 0, 0, 0, 0, recordingpath);
    EXPECT_EQ(pathangles.size(), 10u);
    EXPECT_EQ(fedirtycount, 20);

    FE_BeginFrame(1);
    FE_DrawCarousel(s.frames, s.labels, 3, 0, 0, 0, 0, 0, nearpath);
    EXPECT_EQ(fedirtycount, 0);
}

TEST(FeAnim, PulseClockWrapsAfterHoursOfMenus)
{
    FeHarness h;
    CarouselShapes s;
    // 100 short of the top: ten ticks (13100) carry it round, and the pulse
    // goes on where the low 16 bits say: (65435 + 13100) mod 65536 = 12999.
    fepulseclock = INT32_MAX - 100;
    FE_BeginFrame(1);
    FE_DrawCarousel(s.frames, s.labels, 3, 0, 0, 0, 10, 0, recordingpath);
    EXPECT_EQ(fepulseclock, INT32_MIN + 12999);
    EXPECT_EQ(FE_PulseFrame(fepulseclock), 2); // 12999 / 2048 = 6
}

TEST(FeAnim, CarouselDrawsBackToFrontScaledByDepth)
{
    FeHarness h;
    CarouselShapes s;
    FE_BeginFrame(1);
    FE_DrawCarousel(s.frames, s.labels, 4, 0, 0, 0, 0, 0, FE_EllipsePath);
    ASSERT_EQ(fedirtycount, 8);
    // The farthest first: item 2 at the back, at 3/5 size (depth 5/3).
    EXPECT_EQ(fedirty[0].x1 - fedirty[0].x0, 24 + 2);
    // The front item last, full size, centred at (320, 320).
    EXPECT_EQ(fedirty[7].x0, 320 - 20 - 1);
    EXPECT_EQ(fedirty[7].y0, 320 - 10 - 1);
}

TEST(FeAnim, ZoomGrowsFromThePointIntoPlace)
{
    FeHarness h;
    std::vector<uint8_t> bytes = solidshape(40, 20, 20, 10, 77);
    SHAPE_HEADER *s = (SHAPE_HEADER *)bytes.data();
    s->x = 300;
    s->y = 200; // hot spot lands at (320, 210)
    FE_BeginFrame(1);
    FE_ZoomShape(s, 0, 10, 0x10000);
    ASSERT_EQ(fedirtycount, 1);
    EXPECT_EQ(fedirty[0].x0, 299);
    EXPECT_EQ(fedirty[0].x1, 341);
    FE_Present();
    EXPECT_EQ(fescreenpixels()[200 * 640 + 300], 77);

    FE_BeginFrame(1);
    FE_ZoomShape(s, 0, 10, 0x8000); // half size, half way: (160, 110)
    ASSERT_EQ(fedirtycount, 1);
    EXPECT_EQ(fedirty[0].x0, 160 - 10 - 1);
    EXPECT_EQ(fedirty[0].x1, 160 + 10 + 1);
    EXPECT_EQ(fedirty[0].y0, 110 - 5 - 1);
    FE_BeginFrame(1);
    FE_ZoomShape(s, 0, 10, 0);
    EXPECT_EQ(fedirtycount, 0);

    SHAPE_HEADER *frames[1] = {s};
    FE_ANIM a;
    FE_InitAnim(&a, frames, 1, 4, 0, 0);
    FE_BeginFrame(1);
    FE_ZoomButton(s, &frames[0], nullptr, 0, 10, 0x10000);
    EXPECT_EQ(fedirtycount, 2);
    FE_ZoomShapeGroup(s, s, s, 0, 10, 0x10000);
    FE_ZoomAnim(&a, 0x10000, 0, 10);
    EXPECT_EQ(fedirtycount, 6);
}

namespace
{

BYTES bankof(int frames)
{
    std::vector<SHPIMAGE> images;
    for (int i = 0; i < frames; i++) {
        SHPIMAGE im;
        char name[5];
        FE_FrameName(i, name);
        im.name = name;
        im.width = 4;
        im.height = 2;
        im.cx = (int16_t)i; // tells the frames apart
        im.pixels.assign(8, (uint8_t)i);
        images.push_back(im);
    }
    std::string error;
    BYTES bank = writeshapebank(images, "SHPI", &error);
    EXPECT_FALSE(bank.empty()) << error;
    return bank;
}

} // namespace

TEST(FeAnim, FlagsAndPhotosLoadTheirFrames)
{
    TestPC pc;
    EXPECT_GT(initmemmandefault(200), 0);
    insttype = INSTALL_ALLLOCAL;
    pc.write("fegfx/FLAG03A.fsh", bankof(8));
    pc.write("fegfx/FLAG03B.fsh", bankof(9));
    pc.write("fegfx/BPICT05.fsh", bankof(4));
    SHAPE_HEADER *flags[FE_FLAGFRAMES] = {};
    EXPECT_NE(FE_LoadTeamFlag(3, flags, 0), nullptr);
    for (int i = 0; i < FE_FLAGFRAMES; i++) {
        ASSERT_NE(flags[i], nullptr);
        EXPECT_EQ(flags[i]->cx, i);
    }
    EXPECT_NE(FE_LoadTeamFlag(3, flags, 1), nullptr);
    EXPECT_EQ(flags[7]->cx, 7);

    SHAPE_HEADER *photos[FE_PHOTOS];
    EXPECT_NE(FE_LoadPhotos(5, photos), nullptr);
    for (int i = 0; i < FE_PHOTOS; i++) {
        if (i < 4) {
            ASSERT_NE(photos[i], nullptr);
            EXPECT_EQ(photos[i]->cx, i);
        } else {
            EXPECT_EQ(photos[i], nullptr) << i;
        }
    }
    for (int team : {28, 29}) {
        photos[0] = flags[0];
        EXPECT_EQ(FE_LoadPhotos(team, photos), nullptr);
        EXPECT_EQ(photos[0], nullptr);
    }
}

// Banks are held to their bytes before any frame is looked up: a 16-byte
// bank whose count says 268,435,455 shapes, or one whose last photo is cut
// short, stops the program naming the file instead of sending the frame
// search through memory past it. The single-photo loader is quiet: null.
TEST(FeAnim, ADamagedFlagOrPhotoBankStopsNamingIt)
{
    TestPC pc;
    EXPECT_GT(initmemmandefault(200), 0);
    insttype = INSTALL_ALLLOCAL;
    BYTES hollow(16, 0);
    std::memcpy(hollow.data(), "SHPI", 4);
    uint32_t count = 0x0FFFFFFF;
    std::memcpy(hollow.data() + 8, &count, 4);
    BYTES cut = bankof(FE_PHOTOS);
    cut.pop_back();
    pc.write("fegfx/FLAG03A.fsh", hollow);
    pc.write("fegfx/BPICT03.fsh", hollow);
    pc.write("fegfx/BPICT05.fsh", cut);
    SHAPE_HEADER *frames[FE_PHOTOS];
    EXPECT_EXIT((tostderr(), FE_LoadTeamFlag(3, frames, 0)), testing::ExitedWithCode(2),
                "FLAG03A\\.fsh - DIRECTORY OF 268435455 SHAPES RUNS PAST THE END OF THE FILE");
    EXPECT_EXIT((tostderr(), FE_LoadPhotos(3, frames)), testing::ExitedWithCode(2),
                "BPICT03\\.fsh - DIRECTORY OF 268435455 SHAPES");
    EXPECT_EXIT((tostderr(), FE_LoadPhotos(5, frames)), testing::ExitedWithCode(2),
                "BPICT05\\.fsh - SHAPE 24 'mn24': PIXELS RUN PAST THE END OF THE FILE");
    EXPECT_EQ(FE_LoadPhoto(3, 0), nullptr);
    EXPECT_EQ(FE_LoadPhoto(5, 24), nullptr);
    EXPECT_EQ(findrammemblockbyname("BPICT05.fsh"), nullptr);
}

TEST(FeAnim, MotionDrawsAtItsPositionAndReportsWhetherItMoves)
{
    FeHarness h;
    std::vector<uint8_t> bytes = solidshape(20, 12, 2, 10, 77);
    FE_MOTION m;
    FE_InitMotion(&m, (SHAPE_HEADER *)bytes.data(), 50 << 16, 60 << 16);
    EXPECT_EQ(FE_MotionMoving(&m), 0);
    FE_BeginFrame(1);
    FE_DrawMotionIf(&m, 0);
    EXPECT_EQ(fedirtycount, 0);
    FE_DrawMotionIf(&m, 1);
    ASSERT_EQ(fedirtycount, 1);
    EXPECT_EQ(fedirty[0].x0, 50 - 2 - 1);
    EXPECT_EQ(fedirty[0].y0, 60 - 10 - 1);
    FE_MoveInTicks(&m, 80 << 16, 60 << 16, 4);
    EXPECT_EQ(FE_MotionMoving(&m), 1);
    FE_StepMotion(&m, 2); // half way: 65
    FE_DrawMotion(&m);
    ASSERT_EQ(fedirtycount, 2);
    EXPECT_EQ(fedirty[1].x0, 65 - 2 - 1);
    FE_StepMotion(&m, 2);
    EXPECT_EQ(FE_MotionMoving(&m), 0);
    FE_Present();
    EXPECT_EQ(fescreenpixels()[55 * 640 + 64], 77); // the copy at 65
}

TEST(FeAnim, InterpolateRoundsToTheNearest)
{
    struct Case {
        int32_t a, b, c, result;
    } cases[] = {
        {0, 10, 20, 10},  {65536, 10, 20, 20}, {16384, 100, 200, 125}, {32768, 0, 3, 2},
        {21845, 0, 3, 1}, {43691, 0, 3, 2},    {32768, 200, 100, 150}, {65536, -5, 5, 5},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FE_Interpolate(c.a, c.b, c.c), c.result) << c.a << " " << c.b << " " << c.c;
}

TEST(FeAnim, DiamondPathWalksItsFourCorners)
{
    struct Case {
        int32_t angle, x, y, depth;
    } cases[] = {
        {0, 0, 80, 65536},         {0x4000, -250, -40, 98304}, {0x8000, 0, -160, 131072},
        {0xC000, 250, -40, 98304}, {0x10000, 0, 80, 65536},    {0x2000, -125, 20, 81920},
        {0xE000, 125, 20, 81920},
    };
    for (const Case &c : cases) {
        int32_t x, y, d;
        FE_DiamondPath(c.angle, &x, &y, &d);
        EXPECT_EQ(x, c.x) << c.angle;
        EXPECT_EQ(y, c.y) << c.angle;
        EXPECT_EQ(d, c.depth) << c.angle;
    }
}

TEST(FeAnim, ShapePairDrawsTheFirstForOneAndTheSecondForTwoAndThree)
{
    FeHarness h;
    std::vector<uint8_t> upper = solidshape(10, 6, 0, 0, 31), lower = solidshape(8, 4, 0, 0, 32);
    SHAPE_HEADER *pair[2] = {(SHAPE_HEADER *)upper.data(), (SHAPE_HEADER *)lower.data()};
    struct Case {
        int which;
        int rects;
        FE_RECT box;
    } cases[] = {
        {1, 1, {99, 111, 164, 172}},
        {2, 1, {99, 109, 174, 180}},
        {3, 1, {99, 109, 174, 180}},
        {0, 0, {}},
        {4, 0, {}},
    };
    for (const Case &c : cases) {
        FE_BeginFrame(1);
        FE_DrawShapePair(pair, 100, 200, c.which);
        ASSERT_EQ(fedirtycount, c.rects) << c.which;
        if (c.rects) {
            EXPECT_EQ(fedirty[0].x0, c.box.x0) << c.which;
            EXPECT_EQ(fedirty[0].x1, c.box.x1) << c.which;
            EXPECT_EQ(fedirty[0].y0, c.box.y0) << c.which;
            EXPECT_EQ(fedirty[0].y1, c.box.y1) << c.which;
        }
    }
}

namespace
{

// Buttons of 40 x 20 in colours 10-16 (by frame), labels of 10 x 4 in
// colours 100 + item.
struct SmallLabels {
    std::vector<std::vector<uint8_t>> bytes;
    SHAPE_HEADER *frames[FE_BUTTONFRAMES];
    SHAPE_HEADER *labels[6];
    SmallLabels()
    {
        for (int i = 0; i < FE_BUTTONFRAMES; i++)
            bytes.push_back(solidshape(40, 20, 20, 10, (uint8_t)(10 + i)));
        for (int i = 0; i < 6; i++)
            bytes.push_back(solidshape(10, 4, 5, 2, (uint8_t)(100 + i)));
        for (int i = 0; i < FE_BUTTONFRAMES; i++)
            frames[i] = (SHAPE_HEADER *)bytes[(size_t)i].data();
        for (int i = 0; i < 6; i++)
            labels[i] = (SHAPE_HEADER *)bytes[(size_t)(FE_BUTTONFRAMES + i)].data();
    }
};

// The colours at the front item's button and label, (305, 315) and (320,
// 320), after a carousel of 4 items on the ellipse.
std::pair<int, int> frontcolours(SmallLabels &s, int32_t rotation, int current, int32_t pressed,
                                 int32_t spin)
{
    FE_ClearScreen();
    FE_BeginFrame(1);
    FE_DrawCarousel(s.frames, s.labels, 4, rotation, current, pressed, 0, spin, FE_EllipsePath);
    FE_Present();
    std::vector<uint8_t> px = fescreenpixels();
    return {px[315 * 640 + 305], px[320 * 640 + 320]};
}

} // namespace

TEST(FeAnim, CarouselPutsTheCurrentItemInFront)
{
    FeHarness h;
    SmallLabels s;
    fepulseclock = 2048 * 12; // pulse frame 4
    struct Case {
        int32_t rotation;
        int current;
        int32_t pressed, spin;
        int button, label;
    } cases[] = {
        {0, 0, 0, 0, 14, 100},  // still: the pulse
        {0, 2, 0, 0, 14, 102},  // the current item, whichever it is
        {0, 5, 0, 0, 14, 101},  // taken modulo the count
        {0, 3, 5, 0, 16, 103},  // pressed
        {0, -1, 5, 0, 16, 103}, // a negative index counts from the end
    };
    for (const Case &c : cases) {
        auto got = frontcolours(s, c.rotation, c.current, c.pressed, c.spin);
        EXPECT_EQ(got.first, c.button) << c.current;
        EXPECT_EQ(got.second, c.label) << c.current;
    }
    // Turning or coming in, no item is the current button.
    FE_ClearScreen();
    FE_BeginFrame(1);
    FE_DrawCarousel(s.frames, s.labels, 4, 0x4000, 1, 5, 0, 0, FE_EllipsePath);
    FE_DrawCarousel(s.frames, s.labels, 4, 0, 1, 5, 0, 0x100, FE_EllipsePath);
    FE_Present();
    std::vector<uint8_t> px = fescreenpixels();
    for (uint8_t p : px)
        ASSERT_TRUE(p == 0 || p == 15 || p >= 100) << (int)p;
}

TEST(FeAnim, CarouselComesInFromTheDistanceAsTheScreenOpens)
{
    FeHarness h;
    SmallLabels s;
    // Fully away: 60 further back, too small to draw.
    FE_BeginFrame(1);
    FE_DrawCarousel(s.frames, s.labels, 4, 0, 0, 0, 0, 0x10000, FE_EllipsePath);
    EXPECT_EQ(fedirtycount, 0);
    // A sixteenth of the way: 50/256 + 10/16 further, the front button
    // 40 x 65536 / 119296 = 21 pixels wide, from x 310 (its hot spot 20
    // scaled to 10, on 320), with a pixel's margin each side.
    FE_BeginFrame(1);
    FE_DrawCarousel(s.frames, s.labels, 4, 0, 0, 0, 0, 0x1000, FE_EllipsePath);
    ASSERT_EQ(fedirtycount, 8);
    EXPECT_EQ(fedirty[6].x1 - fedirty[6].x0, 21 + 2);
    EXPECT_EQ(fedirty[6].x0, 320 - 10 - 1);
}

namespace
{

// The edit list's fixture: a 200 x 260 box placed at (100, 50) on the
// screen, the marker of line 2 placed at (110, 138), ten lines.
struct EditList {
    std::vector<uint8_t> box = solidshape(200, 260, 0, 0, 40);
    std::vector<uint8_t> marker = solidshape(180, 20, 0, 0, 60);
    char lines[FE_EDITLINES * FE_EDITLINEBYTES] = {};
    char text[FE_EDITLINEBYTES + 1] = "AB";
    WINDOW_HEADER *panel = newwindow(200, 260, 0);
    EditList()
    {
        setfont(builtinfont);
        box_()->x = 100;
        box_()->y = 50;
        marker_()->x = 110;
        marker_()->y = 138;
        // Line 0 fills all 31 bytes and runs into line 1 without a zero.
        std::memset(lines, 'W', FE_EDITLINEBYTES);
        std::memcpy(lines + FE_EDITLINEBYTES, "SECOND", 6);
        std::memcpy(lines + 2 * FE_EDITLINEBYTES, "OLD NAME", 8);
    }
    SHAPE_HEADER *box_() { return (SHAPE_HEADER *)box.data(); }
    SHAPE_HEADER *marker_() { return (SHAPE_HEADER *)marker.data(); }
    std::vector<uint8_t> draw(int32_t caretpos, uint32_t ticks)
    {
        timerticks = ticks;
        FE_DrawEditList(panel, marker_(), box_(), 8, 12, lines, 2, caretpos, text);
        return fewindowpixels(panel);
    }
};

// Pixels where two pictures of the edit list differ, as x, y, colour of b.
std::vector<std::vector<int>> differences(const std::vector<uint8_t> &a,
                                          const std::vector<uint8_t> &b)
{
    std::vector<std::vector<int>> d;
    for (size_t i = 0; i < a.size(); i++)
        if (a[i] != b[i]) d.push_back({(int)(i % 200), (int)(i / 200), b[i]});
    return d;
}

} // namespace

TEST(FeAnim, EditListDrawsItsBoxMarkerAndLinesIntoThePanel)
{
    FeHarness h;
    EditList e;
    FE_BeginFrame(1);
    WINDOW_HEADER before = curwindow;
    std::vector<uint8_t> shown = e.draw(-1, 0);
    EXPECT_EQ(fedirtycount, 0); // the panel is not the back buffer
    EXPECT_EQ(curwindow.base, before.base);

    // The same by hand: the box, the marker at (10, 88), the lines from
    // (8, 12) 24 apart, at most 31 characters each.
    WINDOW_HEADER *want = newwindow(200, 260, 0);
    WINDOW_HEADER saved = curwindow;
    setwindow(want);
    resetclip();
    drawshape(e.box_(), 0, 0);
    drawshapetrans(e.marker_(), 10, 88);
    DrawShadowString(1, std::string(31, 'W').c_str(), 8, 12);
    DrawShadowString(1, "SECOND", 8, 36);
    DrawShadowString(1, "OLD NAME", 8, 60);
    curwindow = saved;
    EXPECT_EQ(shown, fewindowpixels(want));
    // Not editing: no caret whatever the timer says.
    EXPECT_EQ(e.draw(-1, 25), shown);
}

TEST(FeAnim, EditListCaretBlinksUnderTheEditedCharacter)
{
    FeHarness h;
    EditList e;
    FE_BeginFrame(1);
    std::vector<uint8_t> hidden = e.draw(1, 50);
    // The edited line shows the text being typed in place of its name.
    EXPECT_NE(hidden, e.draw(-1, 50));
    EXPECT_EQ(e.draw(1, 99), hidden);
    // Shown for ticks 0-49, 100-149, ...: under "B" (8 pixels on), 7 pixels
    // wide, at the line's height below the line, a black copy one down and
    // right.
    for (uint32_t ticks : {0u, 49u, 100u}) {
        std::vector<std::vector<int>> want;
        for (int x = 16; x < 23; x++)
            want.push_back({x, 70, 1});
        for (int x = 17; x < 24; x++)
            want.push_back({x, 71, 0});
        EXPECT_EQ(differences(hidden, e.draw(1, ticks)), want) << ticks;
    }
    // At the end of the text the caret stands after it.
    std::vector<uint8_t> endhidden = e.draw(2, 50);
    std::vector<std::vector<int>> d = differences(endhidden, e.draw(2, 0));
    ASSERT_EQ(d.size(), 14u);
    EXPECT_EQ(d.front(), (std::vector<int>{24, 70, 1}));
    EXPECT_EQ(d.back(), (std::vector<int>{31, 71, 0}));
}

namespace
{

// A photo bank: frames mn00.. of 4 x 2 pixels with a palette each, the
// frame number in the hot spot.
BYTES photobank(int frames)
{
    std::vector<SHPIMAGE> images;
    for (int i = 0; i < frames; i++) {
        SHPIMAGE im;
        char name[5];
        FE_FrameName(i, name);
        im.name = name;
        im.width = 4;
        im.height = 2;
        im.cx = (int16_t)i;
        im.pixels.assign(8, (uint8_t)i);
        im.palettetype = SHAPE_PAL6;
        im.palette.assign(256, 0xff102030u);
        images.push_back(im);
    }
    return writeshapebank(images);
}

} // namespace

TEST(FeAnim, SinglePhotoLoadsOneFrameAlone)
{
    TestPC pc;
    EXPECT_GT(initmemmandefault(200), 0);
    insttype = INSTALL_ALLLOCAL;
    pc.write("fegfx/BPICT07.fsh", photobank(5));
    for (int n : {0, 2, 3}) {
        SHAPE_HEADER *photo = FE_LoadPhoto(7, n);
        ASSERT_NE(photo, nullptr) << n;
        EXPECT_EQ(photo->cx, n);
        EXPECT_EQ(photo->width, 4);
        EXPECT_EQ(getmemsize(photo), 4 * 2 + 800);
        // The palette that follows the image came with it.
        EXPECT_NE(findshapepalette(photo), nullptr);
        freemem(photo);
    }
    EXPECT_EQ(FE_LoadPhoto(7, 5), nullptr);  // no such frame
    EXPECT_EQ(FE_LoadPhoto(7, -1), nullptr); // no name for it
    EXPECT_EQ(FE_LoadPhoto(8, 0), nullptr);  // no such file
    EXPECT_EQ(findrammemblockbyname("BPICT07.fsh"), nullptr);
}
