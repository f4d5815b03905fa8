// Drawing lines and rectangles into a window: single points, both
// directions, clipping equal to the crop of the unclipped line, far ends,
// rectangles and XOR rectangles, clearing.
#include "polycanvas.h"
#include "tga/drawline.h"
#include "tga/drawrect.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace
{

TEST(DrawLine, PointAndBothDirections)
{
    Canvas c(40, 30);
    drawline(5, 6, 5, 6, 9);
    EXPECT_EQ(c.at(5, 6), 9);
    EXPECT_EQ(c.count(9), 1);
    c.clear(0);
    drawline(3, 4, 30, 4, 7);
    std::vector<uint8_t> forward = c.pixels();
    EXPECT_EQ(c.count(7), 28);
    c.clear(0);
    drawline(30, 4, 3, 4, 7);
    EXPECT_EQ(c.pixels(), forward);
    // A sloped line given from either end sets the same pixels.
    const int32_t lines[][4] = {{2, 3, 37, 20}, {37, 2, 1, 28}, {5, 1, 9, 29}, {30, 0, 2, 28}};
    for (auto &l : lines) {
        c.clear(0);
        drawline(l[0], l[1], l[2], l[3], 5);
        std::vector<uint8_t> one = c.pixels();
        c.clear(0);
        drawline(l[2], l[3], l[0], l[1], 5);
        EXPECT_EQ(c.pixels(), one) << l[0] << "," << l[1];
        EXPECT_EQ(c.at(l[0], l[1]), 5);
        EXPECT_EQ(c.at(l[2], l[3]), 5);
    }
}

TEST(DrawLine, ClippedDrawIsTheCropOfTheUnclippedDraw)
{
    Canvas c(120, 100);
    uint32_t seed = 3;
    auto next = [&](int range) {
        seed = seed * 1103515245u + 12345u;
        return (int32_t)(seed >> 8) % range;
    };
    // Lines of every octant from the centre, and random ones.
    std::vector<std::array<int32_t, 4>> lines;
    for (int a = 0; a < 64; a++) {
        int32_t dx = (int32_t)(55 * std::cos(a * 3.14159265 / 32)),
                dy = (int32_t)(45 * std::sin(a * 3.14159265 / 32));
        lines.push_back({60, 50, 60 + dx, 50 + dy});
    }
    for (int i = 0; i < 300; i++)
        lines.push_back({next(120), next(100), next(120), next(100)});
    const int clips[][4] = {{30, 20, 90, 80}, {0, 45, 120, 46}, {59, 0, 61, 100}, {10, 10, 11, 11}};
    for (auto &l : lines) {
        resetclip();
        c.clear(0);
        drawline(l[0], l[1], l[2], l[3], 1);
        std::vector<std::vector<uint8_t>> want;
        for (auto &k : clips)
            want.push_back(c.cropped(k[0], k[1], k[2], k[3], 0));
        for (size_t i = 0; i < std::size(clips); i++) {
            auto &k = clips[i];
            c.clear(0);
            setclip(k[0], k[2], k[1], k[3]);
            drawline(l[0], l[1], l[2], l[3], 1);
            ASSERT_EQ(c.pixels(), want[i]) << l[0] << "," << l[1] << " " << l[2] << "," << l[3]
                                           << " clip " << k[0] << "," << k[1];
            resetclip();
        }
    }
}

TEST(DrawLine, FarEndsStillCrossTheWindowOnTheirLine)
{
    Canvas c(64, 64);
    // Slope one half exactly, ends 50000 pixels out: the same pixels as a
    // short line through the same points.
    drawline(32 - 100000, 32 - 50000, 32 + 100000, 32 + 50000, 3);
    std::vector<uint8_t> far = c.pixels();
    c.clear(0);
    drawline(32 - 1000, 32 - 500, 32 + 1000, 32 + 500, 3);
    EXPECT_EQ(c.pixels(), far);
    EXPECT_EQ(c.count(3), 64);
    c.clear(0);
    drawline(-45000, 10, 45000, 10, 4); // horizontal
    EXPECT_EQ(c.count(4), 64);
    drawline(20, -45000, 20, 45000, 5); // vertical
    EXPECT_EQ(c.count(5), 64);
}

TEST(DrawRect, OutlineFromEitherCorner)
{
    Canvas c(40, 30);
    struct {
        int32_t x1, y1, x2, y2;
    } corners[] = {{10, 10, 20, 15}, {20, 15, 10, 10}, {20, 10, 10, 15}};
    for (auto k : corners) {
        c.clear(0);
        drawrect(k.x1, k.y1, k.x2, k.y2, 6);
        for (int y = 0; y < 30; y++)
            for (int x = 0; x < 40; x++) {
                bool rows = (y == 10 || y == 15) && x >= 10 && x <= 20;
                bool columns = (x == 10 || x == 20) && y >= 11 && y <= 14;
                ASSERT_EQ(c.at(x, y), rows || columns ? 6 : 0) << x << "," << y;
            }
        EXPECT_EQ(c.count(6), 2 * 11 + 2 * 4);
    }
    c.clear(0);
    drawrect(-100000, -100000, 100000, 5, 2); // only the bottom row is inside
    EXPECT_EQ(c.count(2), 40);
    for (int x = 0; x < 40; x++)
        EXPECT_EQ(c.at(x, 5), 2);
}

TEST(DrawRect, XorOutlineCancelsWhereItMeetsItself)
{
    Canvas c(40, 30);
    c.clear(0x0F);
    xordrawrect(10, 10, 20, 15, 0xFF);
    EXPECT_EQ(c.count(0xF0), 30);
    xordrawrect(20, 15, 10, 10, 0xFF);
    EXPECT_EQ(c.count(0x0F), 40 * 30);
    // One row: drawn twice, so it cancels.
    xordrawrect(5, 7, 25, 7, 0xFF);
    EXPECT_EQ(c.count(0x0F), 40 * 30);
    // Two adjacent rows: no columns between them.
    xordrawrect(5, 7, 25, 8, 0xFF);
    EXPECT_EQ(c.count(0xF0), 2 * 21);
}

TEST(DrawRect, ClearFillsOnlyTheClipRectangle)
{
    Canvas c(40, 30);
    setclip(5, 15, 2, 9);
    clearwindow(0x1234); // an 8-bit window takes the low byte
    EXPECT_EQ(c.count(0x34), 10 * 7);
    EXPECT_EQ(c.at(5, 2), 0x34);
    EXPECT_EQ(c.at(14, 8), 0x34);
    EXPECT_EQ(c.at(15, 8), 0);
    EXPECT_EQ(c.at(14, 9), 0);
}

} // namespace
