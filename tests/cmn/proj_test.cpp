// The projection: set-up, exact and fast projection of known points, the
// near limit, and the refused set-ups that keep the previous projection.
#include "cmn/fastproj.h"
#include "cmn/fixmath.h"
#include "cmn/init.h"
#include "cmn/matrix.h"
#include "testpc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <unistd.h>

namespace
{

// Each case starts from the projection a new PC starts with.
struct Projection : testing::Test {
    TestPC pc;
};

bool sameprojection(const PROJECTION &a, const PROJECTION &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(Projection, SetUpFromHalfAngles)
{
    struct {
        int32_t h, v, width, height;
        int32_t focalx, focaly, centrex, centrey;
    } cases[] = {
        {128, 0, 320, 200, 160, -130, 160, 100},
        {128, 128, 320, 200, 160, -100, 160, 100},
        {85, 56, 640, 480, 320 * sintable[171] / sintable[85],
         -(240 * sintable[200] / sintable[56]), 320, 240},
        {128, 0, 321, 201, 160, -130, 160, 100}, // half sizes are truncated
    };
    for (auto c : cases) {
        EXPECT_EQ(setprojectp(c.h, c.v, c.width, c.height), 1);
        EXPECT_EQ(projection.focalx, c.focalx) << c.h << " " << c.v;
        EXPECT_EQ(projection.focaly, c.focaly) << c.h << " " << c.v;
        EXPECT_EQ(projection.centrex, c.centrex);
        EXPECT_EQ(projection.centrey, c.centrey);
        EXPECT_EQ(projection.hangle, c.h);
        EXPECT_EQ(projection.vangle, c.v);
    }
}

TEST_F(Projection, DegreesAndCentreOffset)
{
    EXPECT_EQ(setprojectpdeg(30, 20, 640, 480), 1);
    EXPECT_EQ(projection.hangle, 85);
    EXPECT_EQ(projection.vangle, 56);
    setprojectcentre(10, -20);
    EXPECT_EQ(projection.centrex, 330);
    EXPECT_EQ(projection.centrey, 220);
    setprojectp(128, 0, 320, 200); // the offset stays with the projection
    EXPECT_EQ(projection.centrex, 170);
    EXPECT_EQ(projection.centrey, 80);
}

TEST_F(Projection, ExactProjectionOfKnownPoints)
{
    setprojectp(128, 0, 320, 200);
    struct {
        VECTOR3 v;
        int32_t x, y;
    } cases[] = {
        {{0, 0, 1}, 160, 100},       {{100, 50, 200}, 240, 68}, // 50 x -130 / 200 = -32.5,
                                                                // truncated to -32
        {{-100, -50, 200}, 80, 132}, {{1, 1, 3}, 213, 57},      {{0, 0, 10}, 160, 100},
    };
    for (auto c : cases) {
        int32_t out[2] = {};
        projectpoint(&c.v, out);
        EXPECT_EQ(out[0], c.x) << c.v.x << "," << c.v.y << "," << c.v.z;
        EXPECT_EQ(out[1], c.y) << c.v.x << "," << c.v.y << "," << c.v.z;
    }
    EXPECT_EQ(projection.flags, 0);
}

TEST_F(Projection, PointsNotInFrontAreMarked)
{
    setprojectp(128, 0, 320, 200);
    initfastproject();
    const VECTOR3 behind[] = {{5, 5, 0}, {5, 5, -1}, {0, 0, INT32_MIN}};
    for (const VECTOR3 &v : behind) {
        int32_t out[2] = {};
        projection.flags = 0;
        projectpoint(&v, out);
        EXPECT_EQ(out[0], PROJECTED_NONE);
        EXPECT_EQ(out[1], PROJECTED_NONE);
        EXPECT_EQ(projection.flags, 1);
        projection.flags = 0;
        fastprojectpoint(&v, out);
        EXPECT_EQ(out[0], PROJECTED_NONE);
        EXPECT_EQ(projection.flags, 1);
    }
}

TEST_F(Projection, NearLimitRejectsOnlyTheFastForm)
{
    setprojectp(128, 0, 320, 200);
    initfastproject();
    ASSERT_EQ(sysconfig.nearlimit, 10);
    VECTOR3 at10 = {5, 5, 10}, at11 = {5, 5, 11};
    int32_t exact[2], fast[2];
    projectpoint(&at10, exact);
    EXPECT_EQ(exact[0], 160 + 5 * 160 / 10);
    fastprojectpoint(&at10, fast);
    EXPECT_EQ(fast[0], PROJECTED_NONE);
    EXPECT_EQ(fast[1], PROJECTED_NONE);
    fastprojectpoint(&at11, fast);
    projectpoint(&at11, exact);
    EXPECT_NEAR(fast[0], exact[0], 1);
    EXPECT_NEAR(fast[1], exact[1], 1);
}

TEST_F(Projection, ReciprocalTableAndAspect)
{
    setprojectp(128, 0, 320, 200);
    initfastproject();
    EXPECT_EQ(recipztable[0], 160 * 65536 / 10); // depths below 10 use 10
    EXPECT_EQ(recipztable[9], 160 * 65536 / 10);
    EXPECT_EQ(recipztable[10], 160 * 65536 / 10);
    EXPECT_EQ(recipztable[1000], 160 * 65536 / 1000);
    EXPECT_EQ(recipztable[1023], 160 * 65536 / 1023);
    EXPECT_EQ(projaspect, -130 * 65536 / 160);
}

TEST_F(Projection, FastProjectionOfKnownPoints)
{
    setprojectp(128, 0, 320, 200);
    initfastproject();
    struct {
        VECTOR3 v;
        int32_t x, y;
    } cases[] = {
        // z 1000: r = 10485, 100 x r / 65536 = 15.999 rounds to 16
        {{100, 100, 1000}, 176, 87},
        // z 2000 keeps 1000 and one more shift: the same position
        {{200, 200, 2000}, 176, 87},
        // z 4000000 drops 8 bits, then 4, 2 and 1 (15 in all)
        {{400000, 400000, 4000000}, 176, 87},
    };
    for (auto c : cases) {
        int32_t out[2];
        fastprojectpoint(&c.v, out);
        EXPECT_EQ(out[0], c.x) << c.v.z;
        EXPECT_EQ(out[1], c.y) << c.v.z;
    }
}

// Ten bits of depth (nine after a shift) are kept: up to half a pixel at
// the view's edge, plus the rounding of each form.
TEST_F(Projection, FastProjectionStaysWithinTwoPixelsOfTheExactOne)
{
    setprojectpdeg(30, 20, 640, 480);
    initfastproject();
    for (int64_t z = 11; z < INT32_MAX; z = z * 3 / 2 + 1)
        for (int k = -4; k <= 4; k++) {
            // points spread over the view at every depth
            VECTOR3 v = {(int32_t)(z * k / 8), (int32_t)(-z * k / 12), (int32_t)z};
            int32_t exact[2], fast[2];
            projectpoint(&v, exact);
            fastprojectpoint(&v, fast);
            EXPECT_NEAR(fast[0], exact[0], 2) << z << " " << k;
            EXPECT_NEAR(fast[1], exact[1], 2) << z << " " << k;
        }
}

TEST_F(Projection, ManyPointsWithExtraFractionBits)
{
    setprojectp(128, 0, 320, 200);
    initfastproject();
    // Four fractional bits on x and y: shift 20.
    const VECTOR3 points[3] = {{100 * 16, 100 * 16, 1000}, {-16, 16, 1000}, {0, 0, 10}};
    int32_t out[6];
    fastprojectpoints(3, points, out, 20);
    EXPECT_EQ(out[0], 176);
    EXPECT_EQ(out[1], 87);
    EXPECT_EQ(out[2], 160); // -0.16 rounds to 0
    EXPECT_EQ(out[3], 100);
    EXPECT_EQ(out[4], PROJECTED_NONE);
    EXPECT_EQ(out[5], PROJECTED_NONE);
    // Base shift 0 gives 16.16 positions when the centre is in 16.16 too.
    projection.centrex <<= 16;
    projection.centrey <<= 16;
    const VECTOR3 plain = {100, 100, 1000};
    fastprojectpoints(1, &plain, out, 0);
    EXPECT_EQ(out[0], (160 << 16) + 100 * 10485); // 176.0 less the table's truncation
    EXPECT_EQ(out[1], (100 << 16) + 100 * -8519); // ry = 10485 x -53248 / 65536 rounded
}

TEST_F(Projection, FastTableCanBeSwapped)
{
    static int32_t mine[RECIPZSIZE];
    EXPECT_EQ(setfastprojecttable(nullptr), recipztable); // null only reads
    EXPECT_EQ(setfastprojecttable(mine), recipztable);
    setprojectp(128, 0, 320, 200);
    initfastproject();
    EXPECT_EQ(mine[1000], 160 * 65536 / 1000);
    EXPECT_EQ(setfastprojecttable(recipztable), mine);
}

TEST_F(Projection, SetUpWithoutFocalLengthIsRefused)
{
    setprojectp(128, 0, 320, 200);
    setprojectcentre(3, 4);
    const PROJECTION before = projection;
    const struct {
        int32_t h, v, width, height;
    } refused[] = {
        {0, 0, 320, 200}, // sin 0: the focal length would divide by zero
        {512, 0, 320, 200},   {1024, 64, 320, 200},
        {-512, 64, 320, 200}, {128, 512, 320, 200}, // the vertical half-angle likewise
        {2, 0, 806, 600},                           // focal x 403 x 65531 / 804 = 32847
        {1, 0, 640, 480},                           // focal x 320 x 65534 / 402 = 52166
        {128, 1, 320, 500},                         // focal y 250 x 65534 / 402 = 40754
    };
    for (auto c : refused) {
        EXPECT_EQ(setprojectp(c.h, c.v, c.width, c.height), 0) << c.h << " " << c.v;
        EXPECT_TRUE(sameprojection(projection, before)) << c.h << " " << c.v;
    }
    EXPECT_EQ(setprojectpdeg(0, 20, 640, 480), 0);
    EXPECT_TRUE(sameprojection(projection, before));
}

TEST_F(Projection, LargestFocalLengthFillsTheTableExactly)
{
    ASSERT_EQ(setprojectp(2, 0, 804, 600), 1);
    EXPECT_EQ(projection.focalx, 32765); // 402 x 65531 / 804
    initfastproject();
    for (int i = 10; i < RECIPZSIZE; i++)
        ASSERT_EQ(recipztable[i], (int32_t)(32765LL * 65536 / i)) << i;
    EXPECT_GT(recipztable[10], 0);
    ASSERT_EQ(setprojectp(128, 1, 320, 200), 1);
    EXPECT_EQ(projection.focaly, -(100 * sintable[255] / sintable[1]));
}

TEST_F(Projection, FastSetUpBeforeProjectionIsFatal)
{
    EXPECT_EXIT(
        {
            dup2(2, 1);
            TestPC pc;
            initfastproject();
        },
        testing::ExitedWithCode(2),
        "initfastproject - MUST CALL SETPROJECTP BEFORE INITFASTPROJECT");
}

} // namespace
