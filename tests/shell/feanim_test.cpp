// The animation kit: frame animations that loop, motions that land on their
// targets, the button's pulse, frame names and the carousel's paths.
#include "feharness.h"
#include "cmn/shpbytes.h"
#include "shell/feanim.h"
#include "shell/install.h"
#include "shpwrite.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

std::vector<uint8_t> solidshape(int width, int height, int cx, int cy, uint8_t colour)
{
    SHAPE_HEADER h{};
    h.type = SHAPE_8;
    h.width = (int16_t)width;
    h.height = (int16_t)height;
    h.cx = (int16_t)cx;
    h.cy = (int16_t)cy;
    std::vector<uint8_t> bytes(sizeof h + (size_t)height * shaperowbytes(&h), colour);
    *(SHAPE_HEADER *)bytes.data() = h;
    return bytes;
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
    FE_DrawCarousel(s.frames, s.labels, 5, 0, 0, 2, 0, recordingpath);
    EXPECT_EQ(pathangles,
              (std::vector<int32_t>{0, 13107, 26214, 39321, 52428})); // 72 degrees apart
    EXPECT_EQ(fedirtycount, 10);                                      // a button and a label each
    EXPECT_EQ(fepulseclock, 2620);

    FE_BeginFrame(1);
    pathangles.clear();
    FE_DrawCarousel(s.frames, s.labels, 12, 0, 0, 0, 0, recordingpath);
    EXPECT_EQ(pathangles.size(), 10u);
    EXPECT_EQ(fedirtycount, 20);

    FE_BeginFrame(1);
    FE_DrawCarousel(s.frames, s.labels, 3, 0, 0, 0, 0, nearpath);
    EXPECT_EQ(fedirtycount, 0);
}

TEST(FeAnim, CarouselDrawsBackToFrontScaledByDepth)
{
    FeHarness h;
    CarouselShapes s;
    FE_BeginFrame(1);
    FE_DrawCarousel(s.frames, s.labels, 4, 0, 0, 0, 0, FE_EllipsePath);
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
