// Line set-up: classes, outcodes, rows spent outside, and clipping that
// keeps exactly the unclipped line's pixels inside the clip rectangle.
#include "cmn/window.h"
#include "tga/setupln.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace
{

using PIXELS = std::vector<std::pair<int32_t, int32_t>>;

void setclipto(int minx, int miny, int maxx, int maxy)
{
    curwindow = WINDOW_HEADER{};
    curwindow.width = curwindow.height = 16384;
    curwindow.minx = minx;
    curwindow.miny = miny;
    curwindow.maxx = maxx;
    curwindow.maxy = maxy;
}

PIXELS walk(const LINE_SETUP &line)
{
    PIXELS out;
    LINE_STEP s;
    startlinestep(&line, &s);
    for (int i = 0; i < line.count; i++, nextlinestep(&s))
        out.push_back({s.x, s.y});
    return out;
}

PIXELS unclipped(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    LINE_SETUP line{};
    EXPECT_EQ(setuplinenoclip(x1, y1, x2, y2, &line), 0);
    return walk(line);
}

bool inside(std::pair<int32_t, int32_t> p)
{
    return p.first >= curwindow.minx && p.first < curwindow.maxx && p.second >= curwindow.miny &&
           p.second < curwindow.maxy;
}

TEST(LineSetUp, ClassOfEveryDirection)
{
    setclipto(0, 0, 100, 100);
    struct {
        int32_t x1, y1, x2, y2;
        uint8_t code;
        int32_t count, startx, starty, endx, endy;
    } cases[] = {
        {5, 5, 5, 5, LINE_POINT, 1, 5, 5, 5, 5},
        {2, 7, 9, 7, LINE_HORIZONTAL, 8, 2, 7, 9, 7},
        {9, 7, 2, 7, LINE_LEFTWARD, 8, 2, 7, 9, 7},
        {3, 9, 3, 2, LINE_VERTICAL, 8, 3, 2, 3, 9},
        {10, 0, 0, 10, LINE_DIAGLEFT, 11, 10, 0, 0, 10},
        {0, 10, 10, 0, LINE_DIAGLEFT, 11, 10, 0, 0, 10}, // given upward
        {0, 0, 10, 10, LINE_DIAGRIGHT, 11, 0, 0, 10, 10},
        {10, 0, 7, 20, LINE_STEEPLEFT, 21, 10, 0, 7, 20},
        {0, 0, 3, 20, LINE_STEEPRIGHT, 21, 0, 0, 3, 20},
        {20, 0, 0, 3, LINE_SHALLOWLEFT, 21, 20, 0, 0, 3},
        {0, 3, 20, 0, LINE_SHALLOWLEFT, 21, 20, 0, 0, 3},
        {0, 0, 90, 7, LINE_SHALLOWRIGHT, 91, 0, 0, 90, 7},
    };
    for (auto c : cases) {
        LINE_SETUP line{};
        EXPECT_EQ(setupline(c.x1, c.y1, c.x2, c.y2, &line), 0);
        EXPECT_EQ(line.code, c.code) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
        EXPECT_EQ(line.count, c.count);
        EXPECT_EQ(line.startx, c.startx);
        EXPECT_EQ(line.starty, c.starty);
        EXPECT_EQ(line.endx, c.endx);
        EXPECT_EQ(line.endy, c.endy);
        PIXELS p = walk(line);
        EXPECT_EQ(p.front(), std::make_pair(c.startx, c.starty));
        EXPECT_EQ(p.back(), std::make_pair(c.endx, c.endy));
    }
}

TEST(LineSetUp, SlopesFromTheTableAndByDivision)
{
    EXPECT_EQ(lineslope(2, 1), 32768);
    EXPECT_EQ(lineslope(3, 1), 21845);
    EXPECT_EQ(lineslope(49, 48), 48 * 65536 / 49);
    setclipto(0, 0, 1000, 1000);
    LINE_SETUP line{};
    setupline(0, 0, 3, 49, &line);
    EXPECT_EQ(line.slope, (uint32_t)(3 * 65536 / 49) << 16);
    setupline(0, 0, 3, 50, &line);
    EXPECT_EQ(line.slope, (uint32_t)std::llround(3 * 4294967296.0 / 50));
    setupline(0, 0, 200, 3, &line);
    EXPECT_EQ(line.slope, (uint32_t)std::llround(3 * 4294967296.0 / 200));
}

TEST(LineSetUp, OutcodesAndRowsOfRejectedLines)
{
    setclipto(10, 20, 50, 60);
    struct {
        int32_t x1, y1, x2, y2;
        int outcode;
        int32_t endleft, endright;
    } cases[] = {
        {0, 0, 40, 19, OUT_ABOVE, 0, 0},  // ends above the minimum row
        {0, 60, 40, 90, OUT_BELOW, 0, 0}, // starts on the maximum row
        {0, 0, 9, 100, OUT_LEFT, 40, 0},  // wholly left: its 40 rows inside
        {2, 25, 5, 30, OUT_LEFT, 6, 0},
        {50, 0, 70, 30, OUT_RIGHT, 0, 11}, // wholly right, rows 20 to 30
        {20, 19, 30, 19, OUT_ABOVE, 0, 0}, // horizontal rows
        {20, 60, 30, 60, OUT_BELOW, 0, 0},
        {0, 30, 9, 30, OUT_LEFT, 1, 0},
        {80, 30, 50, 30, OUT_RIGHT, 0, 1},
        {9, 21, 0, 22, OUT_LEFT, 2, 0}, // shallow, left
    };
    for (auto c : cases) {
        LINE_SETUP line{};
        EXPECT_EQ(setupline(c.x1, c.y1, c.x2, c.y2, &line), c.outcode)
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
        EXPECT_EQ(line.outcode, c.outcode);
        EXPECT_EQ(line.count, 0);
        EXPECT_EQ(line.endrowsleft, c.endleft) << c.x1 << "," << c.y1;
        EXPECT_EQ(line.endrowsright, c.endright) << c.x1 << "," << c.y1;
    }
}

TEST(LineSetUp, SteepLineEntersAtTheTopWithItsOwnFraction)
{
    setclipto(0, 50, 100, 100);
    LINE_SETUP line{};
    ASSERT_EQ(setupline(0, 0, 10, 100, &line), 0);
    // 50 steps of round(0.1 x 2^32) = 429496730: x 5 and 20 / 2^32.
    EXPECT_EQ(line.starty, 50);
    EXPECT_EQ(line.startx, 5);
    EXPECT_EQ(line.startxfrac, 20u);
    EXPECT_EQ(line.count, 50);
    EXPECT_EQ(line.endx, 10);
    EXPECT_EQ(line.endy, 99);
}

TEST(LineSetUp, RowsSpentLeftAndRight)
{
    setclipto(10, 0, 30, 100);
    LINE_SETUP line{};
    // Slope one half: x of row k is (k + 1) / 2, reaching 10 on row 19 and
    // 30 on row 59.
    ASSERT_EQ(setupline(0, 0, 40, 80, &line), 0);
    EXPECT_EQ(line.startrowsleft, 19);
    EXPECT_EQ(line.startx, 9); // 9.5 rounds to the first column inside
    EXPECT_EQ(line.starty, 19);
    EXPECT_EQ(line.endrowsright, 81 - 59);
    EXPECT_EQ(line.endx, 29);
    EXPECT_EQ(line.count, 59 - 19);
    // The mirror image: x of row k is 40 - (k + 1) / 2, below 30 from row 21
    // and below 10 from row 61.
    ASSERT_EQ(setupline(40, 0, 0, 80, &line), 0);
    EXPECT_EQ(line.startrowsright, 21);
    EXPECT_EQ(line.endrowsleft, 81 - 61);
    // A shallow line: rows wholly left before the column where it enters.
    setclipto(10, 20, 50, 60);
    ASSERT_EQ(setupline(0, 20, 12, 26, &line), 0);
    EXPECT_EQ(line.startrowsleft, 5); // x 10 is reached on row 25
    EXPECT_EQ(line.startx, 10);
    EXPECT_EQ(line.starty, 25); // 10 steps of one half from row 20
    EXPECT_EQ(line.startyfrac, 0u);
    EXPECT_EQ(line.count, 3);
}

// Every pixel the unclipped walk sets inside the clip rectangle, and no
// other, in every octant and for ends on every side; and the rows counted
// outside are the rows in which the unclipped line lies wholly outside.
TEST(LineSetUp, ClippedLineKeepsExactlyTheUnclippedPixelsInside)
{
    uint32_t seed = 7;
    auto next = [&](int range) {
        seed = seed * 1103515245u + 12345u;
        return (int32_t)(seed >> 8) % range;
    };
    const int minx = 40, miny = 30, maxx = 90, maxy = 75;
    for (int i = 0; i < 4000; i++) {
        int range = i < 2000 ? 130 : 400;
        int32_t x1 = next(range) - (range - 130) / 2, y1 = next(range) - (range - 130) / 2;
        int32_t x2 = next(range) - (range - 130) / 2, y2 = next(range) - (range - 130) / 2;
        setclipto(-100000, -100000, 100000, 100000);
        PIXELS all = unclipped(x1, y1, x2, y2);
        setclipto(minx, miny, maxx, maxy);
        PIXELS want;
        std::map<int32_t, int> rowkind; // per row inside the y range: 1 left, 2 right, 0 inside
        for (auto p : all) {
            if (inside(p)) want.push_back(p);
            if (p.second < miny || p.second >= maxy) continue;
            int kind = p.first < minx ? 1 : p.first >= maxx ? 2 : 0;
            auto at = rowkind.find(p.second);
            if (at == rowkind.end())
                rowkind[p.second] = kind;
            else if (at->second != kind)
                at->second = 0;
        }
        LINE_SETUP line{};
        int rejected = setupline(x1, y1, x2, y2, &line);
        PIXELS got = rejected ? PIXELS{} : walk(line);
        ASSERT_EQ(got, want) << "line " << x1 << "," << y1 << " " << x2 << "," << y2;
        // Leading and trailing rows outside, by side.
        std::vector<int> kinds;
        for (auto &r : rowkind)
            kinds.push_back(r.second);
        int lead = 0, trail = 0;
        while (lead < (int)kinds.size() && kinds[lead] && kinds[lead] == kinds[0])
            lead++;
        if (lead == (int)kinds.size()) {
            // Wholly outside on one side: end rows of that side.
            ASSERT_EQ(line.endrowsleft, kinds.empty() || kinds[0] != 1 ? 0 : lead);
            ASSERT_EQ(line.endrowsright, kinds.empty() || kinds[0] != 2 ? 0 : lead);
            continue;
        }
        while (kinds[kinds.size() - 1 - trail] && kinds[kinds.size() - 1 - trail] == kinds.back())
            trail++;
        ASSERT_EQ(line.startrowsleft, lead && kinds[0] == 1 ? lead : 0)
            << x1 << "," << y1 << " " << x2 << "," << y2;
        ASSERT_EQ(line.startrowsright, lead && kinds[0] == 2 ? lead : 0)
            << x1 << "," << y1 << " " << x2 << "," << y2;
        ASSERT_EQ(line.endrowsleft, trail && kinds.back() == 1 ? trail : 0)
            << x1 << "," << y1 << " " << x2 << "," << y2;
        ASSERT_EQ(line.endrowsright, trail && kinds.back() == 2 ? trail : 0)
            << x1 << "," << y1 << " " << x2 << "," << y2;
    }
}

TEST(LineSetUp, FarEndsAreClippedExactly)
{
    setclipto(0, 0, 64, 64);
    // Slope one half exactly: the far line and a short one through the same
    // points set the same pixels in the window.
    LINE_SETUP far{}, near{};
    ASSERT_EQ(setupline(32 - 100000, 32 - 50000, 32 + 100000, 32 + 50000, &far), 0);
    ASSERT_EQ(setupline(32 - 1000, 32 - 500, 32 + 1000, 32 + 500, &near), 0);
    EXPECT_EQ(walk(far), walk(near));
    // Ends at the limits of 32 bits: every pixel within half a pixel of the
    // ideal line.
    const int32_t ends[][4] = {{INT32_MIN, INT32_MIN + 7, INT32_MAX, INT32_MAX - 3},
                               {-50000, 70000, 60000, -40000},
                               {INT32_MAX, -45000, -45000, INT32_MAX}};
    for (auto &e : ends) {
        LINE_SETUP line{};
        if (setupline(e[0], e[1], e[2], e[3], &line)) continue;
        long double dx = (long double)e[2] - e[0], dy = (long double)e[3] - e[1];
        PIXELS p = walk(line);
        EXPECT_FALSE(p.empty());
        for (auto q : p) {
            EXPECT_TRUE(inside(q));
            // Distance along the minor axis from the ideal line.
            long double t, off;
            if (std::fabs(dx) > std::fabs(dy)) {
                t = (q.first - (long double)e[0]) / dx;
                off = q.second - (e[1] + t * dy);
            } else {
                t = (q.second - (long double)e[1]) / dy;
                off = q.first - (e[0] + t * dx);
            }
            EXPECT_LE(std::fabs(off), 0.5L + 1e-6L) << e[0] << " " << q.first << "," << q.second;
        }
    }
}

} // namespace
