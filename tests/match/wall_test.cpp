// The outfield wall: the segment test, the crossing test and its crossing
// point, and the outline built from wall polygons, with the chains that do
// not close and the outlines that smoothing has to work on.
#include "field/wall.h"
#include "render/stadium.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace
{

// Wall polygons in memory, each standing on the ground from one corner to
// the next at its own height: the model BuildWallOutline reads.
struct WallModel {
    std::vector<VECTOR3> vertices;
    std::vector<STADIUM_POLY> polys;
    std::vector<STADIUM_POLY *> list;
    STADIUM_MODEL model{};

    void wall(int32_t x0, int32_t z0, int32_t x1, int32_t z1, int32_t h)
    {
        int32_t base = (int32_t)vertices.size();
        // Texture order: tops left and right, then the ground right and left.
        vertices.push_back({x0, h, z0});
        vertices.push_back({x1, h, z1});
        vertices.push_back({x1, 0, z1});
        vertices.push_back({x0, 0, z0});
        STADIUM_POLY p{};
        for (int k = 0; k < 4; k++)
            p.vertex[k] = base + k;
        p.type = SPT_WALL;
        polys.push_back(p);
    }
    // Walls along a closed chain of ground corners.
    void chain(const std::vector<std::pair<int32_t, int32_t>> &c, int32_t h)
    {
        for (size_t i = 0; i < c.size(); i++) {
            const auto &a = c[i], &b = c[(i + 1) % c.size()];
            wall(a.first, a.second, b.first, b.second, h);
        }
    }
    const STADIUM_MODEL *build()
    {
        list.clear();
        for (STADIUM_POLY &p : polys)
            list.push_back(&p);
        model.vertices = vertices.data();
        model.nvertices = (int32_t)vertices.size();
        model.wallpolys = list.data();
        model.nwalls = (int32_t)list.size();
        return &model;
    }
};

VECTOR3 at(int32_t x, int32_t y, int32_t z)
{
    return {x, y, z};
}

// One segment, as BuildWallOutline leaves them.
void onesegment(int16_t x0, int16_t z0, int16_t h0, int16_t x1, int16_t z1, int16_t h1)
{
    walloutline.count = 1;
    walloutline.points[0] = {x0, z0, h0, 0};
    walloutline.points[1] = {x1, z1, h1, 0};
}

} // namespace

TEST(SegmentsIntersect, CrossingTouchingParallelAndApart)
{
    struct {
        int32_t a[2], b[2], c[2], d[2];
        int32_t result;
        const char *what;
    } cases[] = {
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}, 1, "crossing"},
        {{0, 0}, {10, 10}, {10, 10}, {20, 0}, 1, "touching at an end"},
        {{5, 5}, {5, 20}, {0, 5}, {10, 5}, 1, "starting on the other segment"},
        {{0, 0}, {10, 0}, {5, 0}, {20, 0}, 2, "along it, overlapping"},
        {{0, 0}, {10, 0}, {11, 0}, {20, 0}, 0, "along the line, apart"},
        {{0, 0}, {10, 0}, {0, 1}, {10, 1}, 0, "parallel"},
        {{0, 0}, {10, 10}, {0, 10}, {4, 6}, 0, "short of it"},
        // Products of 120000 x 120000 would wrap in 32 bits.
        {{-60000, -60000}, {60000, 60000}, {-60000, 60000}, {60000, -60000}, 1, "large"},
        {{-60000, -60000}, {60000, 59000}, {-60000, 60000}, {-1000, 61000}, 0, "large, apart"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SegmentsIntersect(c.a, c.b, c.c, c.d), c.result) << c.what;
}

TEST(TestWallCrossing, BelowTheTopStrikesAboveClears)
{
    // Ends 160 and 240 high: the top of the wall is 240 all along.
    onesegment(-100, 2000, 160, 100, 2000, 240);
    struct {
        int32_t fromy, toy, result;
    } cases[] = {
        {0, 0, WALL_STRUCK},      {239, 400, WALL_STRUCK},  {400, 239, WALL_STRUCK},
        {240, 240, WALL_CLEARED}, {240, 900, WALL_CLEARED}, {900, 240, WALL_CLEARED},
    };
    for (const auto &c : cases) {
        VECTOR3 from = at(0, c.fromy, 1000), to = at(0, c.toy, 3000);
        EXPECT_EQ(CrossesWall(&from, &to), c.result) << c.fromy << " " << c.toy;
    }
    VECTOR3 from = at(0, 0, 1000), to = at(0, 0, 1999);
    EXPECT_EQ(CrossesWall(&from, &to), WALL_NONE);
}

TEST(TestWallCrossing, EndsOnTheSegmentAndAlongItCount)
{
    onesegment(0, 2000, 100, 400, 2000, 100);
    VECTOR3 endpoint = at(400, 0, 2000), away = at(400, 0, 1000);
    EXPECT_EQ(CrossesWall(&endpoint, &away), WALL_STRUCK); // starts on an end
    VECTOR3 a = at(-100, 0, 2000), b = at(200, 0, 2000);
    EXPECT_EQ(CrossesWall(&a, &b), WALL_STRUCK); // along the segment
    VECTOR3 c = at(-100, 0, 2001), d = at(200, 0, 2001);
    EXPECT_EQ(CrossesWall(&c, &d), WALL_NONE);
}

TEST(TestWallCrossing, CrossingPoints)
{
    struct {
        int16_t p[4]; // segment x0, z0, x1, z1
        int32_t from[2], to[2];
        int32_t x, z;
        const char *what;
    } cases[] = {
        // A segment of constant x: z from the move's slope.
        {{1000, -500, 1000, 500}, {0, 0}, {2000, 400}, 1000, 200, "upright segment"},
        // A move without x extent: z from the segment's own slope, 1 in 2.
        {{-1000, 1000, 1000, 2000}, {200, 0}, {200, 3000}, 200, 1600, "upright move"},
        // Both slanted: t from the slopes in 1/256.
        {{0, 2000, 2000, 0}, {0, 0}, {2000, 2000}, 1000, 1000, "slanted"},
    };
    for (const auto &c : cases) {
        onesegment(c.p[0], c.p[1], 100, c.p[2], c.p[3], 100);
        VECTOR3 from = at(c.from[0], 7, c.from[1]), to = at(c.to[0], 7, c.to[1]), out{};
        EXPECT_EQ(WallCrossingPoint(&from, &to, &out), WALL_STRUCK) << c.what;
        EXPECT_EQ(out.x, c.x) << c.what;
        EXPECT_EQ(out.z, c.z) << c.what;
        EXPECT_EQ(out.y, 7) << c.what;
    }
}

TEST(BuildWallOutline, ASquareBecomesFourOverlappingSegments)
{
    // Walls round home plate at +-6000 (the reference points lie inside), left to right seen from
    // inside; the third one 320 high, the others 160.
    WallModel m;
    m.chain({{-6000, -6000}, {-6000, 6000}, {6000, 6000}, {6000, -6000}}, 160);
    m.vertices[8].y = m.vertices[9].y = 320;
    BuildWallOutline(m.build());
    // The chain starts at the first wall's far corner and takes each
    // corner with the height of the wall that begins there; every
    // reference point sees every corner, so smoothing leaves them; each
    // segment reaches 2 units past its corners.
    const WALL_POINT want[8] = {
        {-6002, 6000, 160, 0},  {6002, 6000, 320, 0},  {6000, 6002, 320, 0},
        {6000, -6002, 160, 0},  {6002, -6000, 160, 0}, {-6002, -6000, 160, 0},
        {-6000, -6002, 160, 0}, {-6000, 6002, 160, 0},
    };
    ASSERT_EQ(walloutline.count, 4);
    for (int i = 0; i < 8; i++) {
        const WALL_POINT &p = walloutline.points[i];
        EXPECT_EQ(p.x, want[i].x) << i;
        EXPECT_EQ(p.z, want[i].z) << i;
        EXPECT_EQ(p.height, want[i].height) << i;
    }
    // Out through the segment whose ends are 160 and 320 high: its top is
    // 320.
    VECTOR3 home = at(0, 0, 0), out = at(0, 0, 9000), high = at(0, 320, 0), over = at(0, 320, 9000);
    EXPECT_EQ(CrossesWall(&home, &out), WALL_STRUCK);
    EXPECT_EQ(CrossesWall(&high, &over), WALL_CLEARED);
}

TEST(BuildWallOutline, NoWallsOneWallAndOpenChainsEnd)
{
    VECTOR3 home = at(0, 0, 0), far = at(-9000, 0, 9000);
    BuildWallOutline(nullptr);
    EXPECT_EQ(walloutline.count, 0);
    EXPECT_EQ(CrossesWall(&home, &far), WALL_NONE);

    // One wall: no other polygon to chain to, so no outline.
    WallModel one;
    one.wall(-4000, 0, 0, 4000, 160);
    BuildWallOutline(one.build());
    EXPECT_EQ(walloutline.count, 0);
    EXPECT_EQ(CrossesWall(&home, &far), WALL_NONE);

    // An open chain of three walls: from the first wall's far corner to the
    // second's, to the third's near corner, back to the second's far corner
    // (the nearest left), whose partner is taken: three vertices, two of
    // them on one point.
    WallModel open;
    open.wall(-4000, 0, -3000, 3000, 160);
    open.wall(-3000, 3000, 0, 4000, 160);
    open.wall(0, 4000, 1000, 5000, 160);
    BuildWallOutline(open.build());
    EXPECT_EQ(walloutline.count, 3);
}

TEST(BuildWallOutline, AVertexAtHomeAndAZeroLengthWallDivideByNothing)
{
    // A corner on home plate has no direction toward it; a wall with both
    // ground corners on one point has no length. Neither may divide.
    WallModel m;
    m.chain({{0, 0}, {-4000, 4000}, {-4000, 4000}, {4000, 4000}}, 160);
    BuildWallOutline(m.build());
    EXPECT_GT(walloutline.count, 0);
    for (int32_t i = 0; i < walloutline.count; i++) {
        const WALL_POINT &p = walloutline.points[2 * i];
        EXPECT_LE(std::abs(p.x), 9000);
        EXPECT_LE(std::abs(p.z), 9000);
    }
}

TEST(BuildWallOutline, ADentHiddenFromAReferencePointIsEasedOut)
{
    // A closed chain whose corner behind first base is pushed in toward
    // home: from deep right (-640, 4240) it lies behind the wall. Smoothing
    // moves it toward its neighbours until no pass changes anything, and
    // the passes end.
    WallModel m;
    m.chain({{-6000, 0}, {-6000, 6000}, {-600, 2400}, {0, 6000}, {2000, 0}, {0, -2000}}, 160);
    BuildWallOutline(m.build());
    ASSERT_EQ(walloutline.count, 6);
    for (int32_t i = 0; i < 12; i++) {
        const WALL_POINT &p = walloutline.points[i];
        EXPECT_FALSE(std::abs(p.x + 600) <= 3 && std::abs(p.z - 2400) <= 3) << p.x << " " << p.z;
    }
    // The segments still join: each ends 2 units past the corner where the
    // next one starts 2 units before it.
    for (int32_t i = 0; i < 6; i++) {
        const WALL_POINT &b = walloutline.points[2 * i + 1],
                         &a = walloutline.points[2 * ((i + 1) % 6)];
        EXPECT_LE(std::abs(a.x - b.x), 4);
        EXPECT_LE(std::abs(a.z - b.z), 4);
    }
}
