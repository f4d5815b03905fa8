// The integer maths: tables at their patched and boundary entries, angles
// and lengths against exact values, isqrt as it is written, matrices and
// the radix sort.
#include "cmn/fixmath.h"
#include "cmn/matrix.h"
#include "cmn/radix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace
{

// Long double keeps the exact values used to check the tables from being off by a rounding of
// their own.
const long double PI = 3.14159265358979323846264338327950288L;

TEST(SineTable, EntriesAreTruncatedSinesBesideTheFourPatchedOnes)
{
    // The 257 entries cover a quarter turn of a 1024-unit circle in 16.16, so entry 256 is 1.0 =
    // 65536.
    for (int i = 0; i <= 256; i++) {
        long double exact = 65536.0L * std::sin(i * PI / 512.0L);
        int32_t want = (int32_t)exact;
        // These four hold one below the truncated sine: entry 105 would truncate to 39362 but
        // holds 39361.
        if (i == 105 || i == 142 || i == 144 || i == 222) want -= 1;
        EXPECT_EQ(sintable[i], want) << "entry " << i;
    }
    struct {
        int i;
        int32_t value;
    } patched[] = {{105, 39361}, {142, 50145}, {144, 50659}, {222, 64114}, {0, 0}, {256, 65536}};
    for (auto c : patched)
        EXPECT_EQ(sintable[c.i], c.value) << "entry " << c.i;
}

TEST(ArcTangentTables, EntriesAreRoundedArcTangents)
{
    for (int i = 0; i <= 256; i++) {
        // a is a fraction of a half turn, so 45° gives 128 on the 1024-unit scale and 8192 on the
        // 65536-unit one. floor(x + 0.5) rounds halves up.
        long double a = std::atan(i / 256.0L) / PI;
        EXPECT_EQ(atantable[i], (int)std::floor(a * 512 + 0.5L)) << i;
        EXPECT_EQ(atantable16[i], (int32_t)std::floor(a * 32768 + 0.5L)) << i;
    }
    EXPECT_EQ(atantable[256], 128);
    EXPECT_EQ(atantable16[256], 8192);
}

TEST(SquareRootTable, EntryIsTheLargestRootBelowSixteenTimesTheRoot)
{
    const int first[] = {15, 22, 27, 31, 35};
    for (int k = 0; k < 5; k++)
        EXPECT_EQ(sqrttable[k], first[k]);
    for (int k = 0; k < 256; k++) {
        int c = sqrttable[k];
        // For k = 0, 15² = 225 < 256 ≤ 16², so the entry is 15. For k = 255, the bound 65536 gives
        // 255.
        EXPECT_LT(c * c, 256 * (k + 1)) << k;
        EXPECT_GE((c + 1) * (c + 1), 256 * (k + 1)) << k;
    }
    EXPECT_EQ(sqrttable[255], 255);
}

// Angles take the low ten bits, so 1024 + 10 acts as 10 and INT32_MIN acts as 0. A cosine reads
// the mirrored entry, as in sin(105 + 256) = sintable[256 − 105].
TEST(Sine, QuadrantsAndWrapping)
{
    struct {
        int32_t a, sine, cosine;
    } cases[] = {
        {0, 0, 65536},
        {256, 65536, 0},
        {512, 0, -65536},
        {768, -65536, 0},
        {1024 + 10, sintable[10], sintable[246]},
        {-256, -65536, 0},
        {105, 39361, sintable[151]},
        {256 + 105, sintable[151], -39361},
        {512 + 105, -39361, -sintable[151]},
        {INT32_MIN, 0, 65536},
    };
    for (auto c : cases) {
        EXPECT_EQ(getsin(c.a), c.sine) << c.a;
        EXPECT_EQ(getcos(c.a), c.cosine) << c.a;
        // Presetting both outputs to 1 makes a zero result visible as a write.
        int32_t s = 1, co = 1;
        getsincos(c.a, &s, &co);
        EXPECT_EQ(s, c.sine);
        EXPECT_EQ(co, c.cosine);
    }
    EXPECT_EQ(getsin(1024 + 10), getsin(10));
}

TEST(Sine, SixteenBitAnglesFollowTheSineClosely)
{
    EXPECT_EQ(getsin16(0x4000), 65536);
    EXPECT_EQ(getcos16(0), 65536);
    EXPECT_EQ(getsin16(-0x4000), -65536);
    // At 65536 units a turn, the range runs past a full turn in both directions so that wrapping
    // is covered.
    for (int32_t a = -70000; a < 70000; a += 97) {
        long double r = a * 2 * PI / 65536;
        int32_t s, c;
        getsincos16(a, &s, &c);
        EXPECT_NEAR(s, 65536 * std::sin(r), 8) << a;
        EXPECT_NEAR(c, 65536 * std::cos(r), 8) << a;
        EXPECT_EQ(getsin16(a), s);
        // getcos16 shifts the negated sine, getsincos16 negates the shifted
        // term: each rounding may go the other way, two units at most.
        EXPECT_NEAR(getcos16(a), c, 2);
    }
}

// Each octant mirrors atan(1/2) = 76. Swapping y and x gives 256 − 76, negating x gives 512 − 76,
// and negating y negates the angle. (0,0) reads as 128, and INT32_MIN still reads as straight
// down.
TEST(Angle, OctantCases)
{
    struct {
        int32_t y, x, angle;
    } cases[] = {
        {0, 5, 0},           {5, 0, 256},          {0, -5, 512},      {-5, 0, -256},
        {-1, -1, -384},      {0, 0, 128},          {1, 1, 128},       {3, -3, 384},
        {-7, 7, -128},       {1, 2, 76},           {2, 1, 256 - 76},  {1, -2, 512 - 76},
        {2, -1, 256 + 76},   {-1, 2, -76},         {-2, 1, 76 - 256}, {-1, -2, 76 - 512},
        {-2, -1, -76 - 256}, {INT32_MIN, 0, -256},
    };
    for (auto c : cases)
        EXPECT_EQ(getangle(c.y, c.x), c.angle) << c.y << "," << c.x;
    EXPECT_EQ(atantable[128], 76); // atan(1/2), the base of the octant cases
}

TEST(Angle, WithinOneUnitOfTheExactAngle)
{
    for (int32_t y = -300; y <= 300; y += 7)
        for (int32_t x = -300; x <= 300; x += 11) {
            if (!x && !y) continue;
            long double exact = std::atan2((long double)y, (long double)x) * 512 / PI;
            EXPECT_NEAR(getangle(y, x), exact, 1.0) << y << "," << x;
            // On the 65536-unit scale the exact angle is 64 times larger, and three units are
            // allowed.
            EXPECT_NEAR(getangle16(y, x), exact * 64, 3.0) << y << "," << x;
        }
}

TEST(Angle, SixteenBitCases)
{
    struct {
        int32_t y, x, angle;
    } cases[] = {{5, 0, 0x4000},   {-3, -3, -0x6000}, {0, 5, 0},    {0, -5, 0x8000},
                 {-5, 0, -0x4000}, {4, 4, 0x2000},    {1, 2, 4836}, {-1, -2, 4836 - 0x8000}};
    for (auto c : cases)
        EXPECT_EQ(getangle16(c.y, c.x), c.angle) << c.y << "," << c.x;
}

TEST(Length, ExactCases)
{
    struct {
        int32_t x, y;
        uint32_t length;
    } cases[] = {{0, 7, 7}, {7, 0, 7}, {-7, 0, 7}, {0, -65535, 65535}, {0, 0, 0}};
    for (auto c : cases)
        EXPECT_EQ(getlength2(c.x, c.y), c.length) << c.x << "," << c.y;
    // Off the axes the length is approximate: (3, 4) only needs to be within 1 of 5, and (2, 3, 6)
    // within 1 of 7.
    EXPECT_NEAR((double)getlength2(3, 4), 5, 1);
    EXPECT_EQ(getlength2(0, 7), 7u);
    VECTOR3 v = {2, 3, 6};
    EXPECT_NEAR((double)getlength3(&v), 7, 1);
}

TEST(Length, WithinHalfAPercentOfTheExactLength)
{
    for (int32_t x = -65000; x <= 65000; x += 3331)
        for (int32_t y = -65000; y <= 65000; y += 2917) {
            double exact = std::hypot((double)x, (double)y);
            // The allowance is half a percent plus one unit, so lengths near zero are not held to
            // a fraction of a unit.
            EXPECT_NEAR((double)getlength2(x, y), exact, exact * 0.005 + 1) << x << "," << y;
        }
}

// Below 65536 the root can be one short (1 gives 0, 16 gives 3, 256 gives 15). 65535² = 4294836225
// gives 65535, and one less gives 65534.
TEST(SquareRoot, AsWritten)
{
    struct {
        uint32_t n, root;
    } cases[] = {
        {0, 0},
        {1, 0},
        {4, 1},
        {16, 3},
        {255, 15},
        {256, 15},
        {65535, 255},
        {65536, 256},
        {1000000, 1000},
        {0xFFFFFF, 4095},
        {0x1000000, 4096},
        {0xFFFFFFFFu, 65535},
        {4294836225u, 65535},
        {4294836224u, 65534},
    };
    for (auto c : cases)
        EXPECT_EQ(isqrt(c.n), c.root) << c.n;
}

TEST(SquareRoot, ExactFromSixteenBitsUpAndAtMostOneShortBelow)
{
    // Counting in 64 bits lets n reach 0xFFFFFFFF, and (r + 1)² cannot overflow. The step grows n
    // by about an eighth each time.
    for (uint64_t n = 65536; n <= 0xFFFFFFFFull; n = n * 9 / 8 + 12345) {
        uint64_t r = isqrt((uint32_t)n);
        EXPECT_LE(r * r, n);
        EXPECT_GT((r + 1) * (r + 1), n);
    }
    for (uint32_t n = 1; n < 65536; n++) {
        uint32_t exact = (uint32_t)std::sqrt((double)n), r = isqrt(n);
        ASSERT_TRUE(r == exact || r + 1 == exact) << n;
    }
}

TEST(SquareRoot, ApproximateRoot)
{
    EXPECT_EQ(approxsqrt(0), 0u);
    // The root comes scaled by 256: 1 gives 256, and 65536 gives 256 × 256.
    EXPECT_EQ(approxsqrt(1), 256u);
    EXPECT_EQ(approxsqrt(65536), 65536u);
    for (uint64_t n = 1; n <= 0xFFFFFFFFull; n = n * 5 / 4 + 1) {
        double exact = std::sqrt((double)n) * 256;
        EXPECT_NEAR(approxsqrt((uint32_t)n), exact, exact * 0.03) << n;
    }
}

TEST(Interpolate, RoundsHalvesUp)
{
    struct {
        int32_t a, b, t, result;
    } cases[] = {{0, 10, 0x8000, 5},
                 {0, 1, 0x8000, 1},
                 {0, -1, 0x8000, 0},
                 {10, 20, 0x10000, 20},
                 {10, 20, 0, 10},
                 {-100, 100, 0x4000, -50},
                 {INT32_MIN, INT32_MAX, 0x10000, INT32_MAX}};
    for (auto c : cases)
        EXPECT_EQ(interpolate(c.a, c.b, c.t), c.result) << c.a << " " << c.b << " " << c.t;
}

// Fills m.m in list order and leaves the rest zero.
MATRIX3 matrix(std::initializer_list<int32_t> v)
{
    MATRIX3 m{};
    int i = 0;
    for (int32_t x : v)
        m.m[i++] = x;
    return m;
}

void expectmatrix(const MATRIX3 &m, const MATRIX3 &want)
{
    for (int i = 0; i < 9; i++)
        EXPECT_EQ(m.m[i], want.m[i]) << "element " << i;
}

TEST(Matrix, RotationBuilders)
{
    // Entry 64 is sin 22.5° and entry 192 is its cosine. The 16-bit builders take 64 × 64 = 4096
    // for the same angle, and 0x4000 is a quarter turn.
    const int32_t s = sintable[64], c = sintable[192]; // 22.5 degrees
    MATRIX3 m;
    makexrot(&m, 64);
    expectmatrix(m, matrix({65536, 0, 0, 0, c, s, 0, -s, c}));
    makeyrot(&m, 64);
    expectmatrix(m, matrix({c, 0, -s, 0, 65536, 0, s, 0, c}));
    makezrot(&m, 64);
    expectmatrix(m, matrix({c, s, 0, -s, c, 0, 0, 0, 65536}));
    makezrot16(&m, 64 * 64);
    expectmatrix(m, matrix({c, s, 0, -s, c, 0, 0, 0, 65536}));
    makexrot16(&m, 0x4000);
    expectmatrix(m, matrix({65536, 0, 0, 0, 0, 65536, 0, -65536, 0}));
    makeyrot16(&m, 0x4000);
    expectmatrix(m, matrix({0, 0, -65536, 0, 65536, 0, 65536, 0, 0}));
}

TEST(Matrix, ProductShiftsEachTermBeforeAdding)
{
    MATRIX3 ones = matrix({1, 1, 1, 1, 1, 1, 1, 1, 1});
    MATRIX3 halves = matrix({32768, 32768, 32768, 32768, 32768, 32768, 32768, 32768, 32768});
    MATRIX3 out;
    // Summed first, the three halves would make 1; shifted one by one, they make 0.
    mulmatrix(&ones, &halves, &out);
    expectmatrix(out, MATRIX3{}); // each 1 x 0.5 truncates to 0 on its own

    MATRIX3 a, b, ab, want;
    makezrot(&a, 100);
    makezrot(&b, 50);
    mulmatrix(&a, &b, &ab);
    // Rotations of 100 and 50 compose to 150, within the rounding of the separate shifts.
    makezrot(&want, 150);
    for (int i = 0; i < 9; i++)
        EXPECT_NEAR(ab.m[i], want.m[i], 3) << i;
    mulmatrix(&a, &b, &a); // the result may replace an operand
    expectmatrix(a, ab);
}

TEST(Matrix, VectorTransformAddsBeforeShifting)
{
    MATRIX3 halves = matrix({32768, 32768, 32768, 32768, 32768, 32768, 32768, 32768, 32768});
    VECTOR3 v = {1, 1, 1}, out;
    // 3 × 32768 = 98304, which shifts down to 1 only because the sum comes first.
    transformvector(&v, &halves, &out);
    EXPECT_EQ(out.x, 1);
    EXPECT_EQ(out.y, 1);
    EXPECT_EQ(out.z, 1);

    MATRIX3 m =
        matrix({1 << 16, 2 << 16, 3 << 16, 4 << 16, 5 << 16, 6 << 16, 7 << 16, 8 << 16, 9 << 16});
    VECTOR3 w = {1, 10, 100};
    transformvector(&w, &m, &out);
    // out.x takes m[0], m[3] and m[6], the first column, so the vector multiplies from the left.
    EXPECT_EQ(out.x, 1 + 40 + 700);
    EXPECT_EQ(out.y, 2 + 50 + 800);
    EXPECT_EQ(out.z, 3 + 60 + 900);
    VECTOR3 n = {-1, 0, 0};
    transformvector(&n, &halves, &out);
    EXPECT_EQ(out.x, -1); // the shift is arithmetic: -0.5 floors to -1
}

TEST(Matrix, TransformInPlaceUsesEveryVectorsOldValue)
{
    MATRIX3 swap = matrix({0, 1 << 16, 0, 1 << 16, 0, 0, 0, 0, 1 << 16});
    VECTOR3 v[3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    transformvectors(3, v, &swap, v);
    const VECTOR3 want[3] = {{2, 1, 3}, {5, 4, 6}, {8, 7, 9}};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(v[i].x, want[i].x);
        EXPECT_EQ(v[i].y, want[i].y);
        EXPECT_EQ(v[i].z, want[i].z);
    }
    transformvectorsb(3, v, &swap, v);
    // The second swap puts each vector back, so v[2] reads 7 and 8 again.
    EXPECT_EQ(v[2].x, 7);
    EXPECT_EQ(v[2].y, 8);
}

TEST(Vectors, AddAndAddShifted)
{
    VECTOR3 a[2] = {{-16, 32, 48}, {1, 2, 3}}, b[2] = {{1, 1, 1}, {10, 20, 30}}, out[2];
    addvectors(2, a, b, out);
    EXPECT_EQ(out[0].x, -15);
    EXPECT_EQ(out[1].z, 33);
    addshiftedvectors(2, a, 4, b, out);
    // a is shifted right by 4 before b is added: −16 gives −1 + 1 = 0, and 48 gives 3 + 1 = 4.
    EXPECT_EQ(out[0].x, 0);
    EXPECT_EQ(out[0].y, 3);
    EXPECT_EQ(out[0].z, 4);
    EXPECT_EQ(out[1].x, 10);
}

TEST(RadixSort, LowHalvesLargestFirstAndStable)
{
    // The low halves are 2, 1 and 2, so both 2s come first in their input order, then the 1.
    uint32_t keys[] = {0x00010002, 0x00050001, 0x00000002}, scratch[3];
    radixsort(3, keys, scratch);
    EXPECT_EQ(keys[0], 0x00010002u);
    EXPECT_EQ(keys[1], 0x00000002u);
    EXPECT_EQ(keys[2], 0x00050001u);

    std::vector<uint32_t> many(5000), spare(5000);
    uint32_t seed = 99;
    for (uint32_t i = 0; i < many.size(); i++) {
        seed = seed * 1103515245u + 12345u;
        // Ten random bits in the low half make many ties, so stability is tested often.
        many[i] = i << 16 | (seed >> 8 & 0x3FF); // the index in the top half shows the order
    }
    radixsort((int)many.size(), many.data(), spare.data());
    for (size_t i = 1; i < many.size(); i++) {
        uint32_t before = many[i - 1] & 0xFFFF, now = many[i] & 0xFFFF;
        ASSERT_GE(before, now) << i;
        if (before == now) {
            ASSERT_LT(many[i - 1] >> 16, many[i] >> 16) << i;
        }
    }
    // A zero count is called to check that it returns without failing.
    radixsort(0, many.data(), spare.data());
}

} // namespace
