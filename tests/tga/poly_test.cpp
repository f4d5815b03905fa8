// The flat polygon filler: runs from edge pixel to edge pixel, clipping
// equal to the crop of the unclipped fill, shared edges of adjacent
// polygons, degenerate polygons and windows taller than 1280 rows.
#include "polycanvas.h"
#include "tga/drawline.h"
#include "tga/fillpoly.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{

TEST(FillPoly, TriangleRowsEndAtTheEdgePixel)
{
    Canvas c(32, 32);
    // The rightmost pixel the line from (10, 0) to (0, 10) sets on each row.
    drawline(10, 0, 0, 10, 1);
    int edge[32];
    for (int y = 0; y < 32; y++) {
        edge[y] = -1;
        for (int x = 0; x < 32; x++)
            if (c.at(x, y)) edge[y] = x;
    }
    c.clear(0);
    const int32_t triangle[] = {0, 0, 10, 0, 0, 10};
    fillpoly(7, 3, triangle);
    for (int y = 0; y < 32; y++) {
        for (int x = 0; x < 32; x++)
            ASSERT_EQ(c.at(x, y), x <= edge[y] ? 7 : 0) << x << "," << y;
    }
    EXPECT_EQ(c.count(7), 66); // 11 + 10 + ... + 1
}

TEST(FillPoly, DegenerateAndEdgeCases)
{
    Canvas c(40, 30);
    struct {
        std::vector<int32_t> v;
        int clip[4]; // minx, miny, maxx, maxy
        int filled;  // pixels set
        int x, y;    // a pixel that must be set
    } cases[] = {
        {{5, 5}, {0, 0, 40, 30}, 1, 5, 5},                             // one vertex
        {{3, 4, 12, 4, 8, 4}, {0, 0, 40, 30}, 10, 12, 4},              // all on one row
        {{6, 2, 6, 9, 6, 5}, {0, 0, 40, 30}, 8, 6, 9},                 // all in one column
        {{19, 5, 30, 5, 30, 10, 19, 10}, {0, 0, 20, 30}, 6, 19, 7},    // least x at the last column
        {{5, 0, 15, 0, 15, 20, 5, 20}, {0, 7, 40, 8}, 11, 10, 7},      // one row inside
        {{-20, 4, 10, 4, 10, 8, -20, 8}, {2, 0, 40, 30}, 9 * 5, 2, 6}, // partly left
        {{50, 4, 60, 4, 60, 8}, {0, 0, 40, 30}, 0, -1, -1},            // wholly right
        {{1, -9, 6, -9, 6, -1}, {0, 0, 40, 30}, 0, -1, -1},            // wholly above
    };
    for (auto &k : cases) {
        resetclip();
        c.clear(0);
        setclip(k.clip[0], k.clip[2], k.clip[1], k.clip[3]);
        fillpoly(3, (int)k.v.size() / 2, k.v.data());
        EXPECT_EQ(c.count(3), k.filled) << k.v[0] << "," << k.v[1];
        if (k.x >= 0) {
            EXPECT_EQ(c.at(k.x, k.y), 3) << k.v[0] << "," << k.v[1];
        }
    }
}

// Random convex polygons (the hull of random points, either winding).
std::vector<int32_t> convexpolygon(uint32_t &seed, int width, int height, int margin)
{
    auto next = [&](int range) {
        seed = seed * 1103515245u + 12345u;
        return (int32_t)(seed >> 8) % range;
    };
    int n = 3 + next(6);
    double cx = margin + next(width - 2 * margin), cy = margin + next(height - 2 * margin);
    double r = 3 + next(margin);
    std::vector<double> angles;
    for (int i = 0; i < n; i++)
        angles.push_back(next(3600) / 3600.0 * 6.2831853);
    std::sort(angles.begin(), angles.end());
    if (next(2)) std::reverse(angles.begin(), angles.end());
    std::vector<int32_t> v;
    for (double a : angles) {
        v.push_back((int32_t)std::lround(cx + r * std::cos(a)));
        v.push_back((int32_t)std::lround(cy + r * 0.8 * std::sin(a)));
    }
    return v;
}

TEST(FillPoly, ClippedFillIsTheCropOfTheUnclippedFill)
{
    Canvas c(160, 120);
    uint32_t seed = 11;
    const int clips[][4] = {
        {40, 30, 120, 90}, {0, 60, 160, 61}, {79, 0, 80, 120}, {100, 0, 160, 50}};
    for (int i = 0; i < 400; i++) {
        std::vector<int32_t> v = convexpolygon(seed, 160, 120, 40);
        resetclip();
        c.clear(0);
        fillpoly(1, (int)v.size() / 2, v.data());
        std::vector<std::vector<uint8_t>> want;
        for (auto &k : clips)
            want.push_back(c.cropped(k[0], k[1], k[2], k[3], 0));
        for (size_t j = 0; j < std::size(clips); j++) {
            c.clear(0);
            setclip(clips[j][0], clips[j][2], clips[j][1], clips[j][3]);
            fillpoly(1, (int)v.size() / 2, v.data());
            ASSERT_EQ(c.pixels(), want[j]) << "polygon " << i << " clip " << j;
            resetclip();
        }
    }
}

// A grid of quadrilaterals with jittered corners, each split into two
// triangles: nothing inside the grid is missed, and the pixels filled twice
// are pixels of the line along a shared edge.
TEST(FillPoly, AdjacentPolygonsShareEdgesWithoutGaps)
{
    const int W = 96, H = 80, N = 4;
    Canvas c(W, H);
    uint32_t seed = 5;
    auto next = [&](int range) {
        seed = seed * 1103515245u + 12345u;
        return (int32_t)(seed >> 8) % range;
    };
    int32_t gx[N + 1][N + 1], gy[N + 1][N + 1];
    for (int j = 0; j <= N; j++)
        for (int i = 0; i <= N; i++) {
            bool border = i == 0 || j == 0 || i == N || j == N;
            gx[j][i] = 8 + i * 20 + (border ? 0 : next(11) - 5);
            gy[j][i] = 4 + j * 18 + (border ? 0 : next(9) - 4);
        }
    std::vector<std::vector<int32_t>> polygons;
    for (int j = 0; j < N; j++)
        for (int i = 0; i < N; i++) {
            int32_t a[2] = {gx[j][i], gy[j][i]}, b[2] = {gx[j][i + 1], gy[j][i + 1]};
            int32_t d[2] = {gx[j + 1][i], gy[j + 1][i]},
                    e[2] = {gx[j + 1][i + 1], gy[j + 1][i + 1]};
            if ((i + j) & 1) {
                polygons.push_back({a[0], a[1], b[0], b[1], e[0], e[1]});
                polygons.push_back({e[0], e[1], d[0], d[1], a[0], a[1]}); // other winding order
            } else {
                polygons.push_back({a[0], a[1], b[0], b[1], d[0], d[1]});
                polygons.push_back({b[0], b[1], d[0], d[1], e[0], e[1]});
            }
        }
    std::vector<int> covered((size_t)W * H, 0);
    for (auto &p : polygons) {
        c.clear(0);
        fillpoly(1, 3, p.data());
        std::vector<uint8_t> px = c.pixels();
        for (size_t k = 0; k < px.size(); k++)
            covered[k] += px[k];
    }
    // Every edge of every polygon drawn as a line: the only places two
    // polygons may both fill.
    c.clear(0);
    for (auto &p : polygons)
        for (int k = 0; k < 3; k++)
            drawline(p[2 * k], p[2 * k + 1], p[(2 * k + 2) % 6], p[(2 * k + 3) % 6], 1);
    std::vector<uint8_t> edges = c.pixels();
    int shared = 0;
    for (int y = 4; y <= 4 + N * 18; y++)
        for (int x = 8; x <= 8 + N * 20; x++) {
            size_t k = (size_t)y * W + x;
            ASSERT_GE(covered[k], 1) << "gap at " << x << "," << y;
            if (covered[k] > 1) {
                ASSERT_EQ(edges[k], 1) << "filled twice off an edge at " << x << "," << y;
                shared++;
            }
        }
    EXPECT_GT(shared, 0);
}

TEST(FillPoly, WindowsTallerThan1280Rows)
{
    Canvas c(16, 3000);
    const int32_t tall[] = {2, 10, 12, 10, 12, 2990, 2, 2990};
    fillpoly(4, 4, tall);
    EXPECT_EQ(c.count(4), 11 * 2981);
    EXPECT_EQ(c.at(2, 2990), 4);
    EXPECT_EQ(c.at(12, 1500), 4);
    c.clear(0);
    setclip(0, 16, 2000, 2500);
    const int32_t triangle[] = {8, -500, 40, 2800, -30, 2800};
    fillpoly(5, 3, triangle);
    for (int y = 0; y < 3000; y++) {
        bool in = y >= 2000 && y < 2500;
        ASSERT_EQ(c.at(8, y), in ? 5 : 0) << y;
    }
}

} // namespace
