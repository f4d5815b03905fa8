// The fielding spots: "position.def" over the built-in table, and the
// built-in table itself, for a file too short to hold every spot.
#include "match/positions.h"
#include "testpc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// The table as the program starts with it; a test that loads a file
// overwrites it for the tests after it in the same process.
const std::vector<POSITION_DEF> builtin(positiondefs, positiondefs + NUMPOSITIONDEFS);

// Squared distance from home plate.
int64_t reach2(const POSITION_DEF &s)
{
    return (int64_t)s.x * s.x + (int64_t)s.z * s.z;
}

// n bytes of spots on the field, each of its own (-(base + i), 2000 + i),
// past the table's 91 records as well.
std::vector<uint8_t> spotbytes(size_t n, int32_t base = 1000)
{
    std::vector<POSITION_DEF> spots(n / sizeof(POSITION_DEF) + 1);
    for (size_t i = 0; i < spots.size(); i++)
        spots[i] = {-(base + (int32_t)i), 2000 + (int32_t)i};
    const uint8_t *b = (const uint8_t *)spots.data();
    return std::vector<uint8_t>(b, b + n);
}

struct Positions : testing::Test {
    TestPC pc;
    void SetUp() override { restore(); }
    void restore() { std::memcpy(positiondefs, builtin.data(), sizeof positiondefs); }
    std::vector<uint8_t> table() const
    {
        const uint8_t *p = (const uint8_t *)positiondefs;
        return std::vector<uint8_t>(p, p + POSITIONDEFSIZE);
    }
};

} // namespace

TEST_F(Positions, TheFileReplacesTheBuiltInTableAndBothSidesGetACopy)
{
    std::vector<uint8_t> file = spotbytes(POSITIONDEFSIZE);
    pc.write("position.def", file);
    LoadPositionDef();
    EXPECT_EQ(table(), file);
    ResetTeamPositions();
    EXPECT_EQ(std::memcmp(teampositions[0], file.data(), POSITIONDEFSIZE), 0);
    EXPECT_EQ(std::memcmp(teampositions[1], file.data(), POSITIONDEFSIZE), 0);
}

TEST_F(Positions, FileLengthsTakeTheirWholeRecordsAndLeaveTheRestBuiltIn)
{
    std::vector<uint8_t> builtinbytes((const uint8_t *)builtin.data(),
                                      (const uint8_t *)builtin.data() + POSITIONDEFSIZE);
    struct {
        size_t length;
        size_t taken; // bytes of the file that land in the table
    } cases[] = {
        {0, 0},     // an empty file
        {16, 16},   // records 0 and 1
        {20, 16},   // half of record 2 is no spot: it stays built in
        {727, 720}, // all but the last record
        {729, 728}, // one byte past the table
        {4096, 728},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.length);
        restore();
        std::vector<uint8_t> file = spotbytes(c.length, 3000);
        pc.write("position.def", file);
        LoadPositionDef();
        std::vector<uint8_t> expected = builtinbytes;
        if (c.taken) std::memcpy(expected.data(), file.data(), c.taken);
        EXPECT_EQ(table(), expected);
    }
}

// A spot beyond 512 ft of home plate on either axis is refused with the
// file and its entry; the table keeps what it had.
TEST_F(Positions, ASpotOffTheFieldStopsNamingItsEntry)
{
    struct {
        int32_t record, x, z;
        bool refused;
    } cases[] = {
        {5, 8192, 1005, true},   {5, -8192, 1005, true}, {90, -1090, 8192, true},
        {0, INT32_MIN, 0, true}, {7, -8191, 8191, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.record);
        std::vector<uint8_t> file = spotbytes(POSITIONDEFSIZE);
        POSITION_DEF spot{c.x, c.z};
        std::memcpy(file.data() + c.record * sizeof spot, &spot, sizeof spot);
        pc.write("position.def", file);
        if (!c.refused) {
            LoadPositionDef();
            EXPECT_EQ(table(), file);
            continue;
        }
        EXPECT_EXIT((tostderr(), LoadPositionDef()), testing::ExitedWithCode(2),
                    "LoadPositionDef - position\\.def - SPOT " + std::to_string(c.record) + " \\(" +
                        std::to_string(c.x) + ", " + std::to_string(c.z) + "\\) OUTSIDE THE FIELD");
    }
}

TEST_F(Positions, AMissingFileStopsNamingIt)
{
    EXPECT_EXIT((tostderr(), LoadPositionDef()), testing::ExitedWithCode(2),
                "Can't open DEF position config file: position.def");
}

// Home plate at (0, 0), first base up +z at (-32, 1424), third base out -x
// at (-1424, 16): the fair side of both foul lines is x < 0 and z > 0.
TEST_F(Positions, TheBuiltInTableHasASpotOnTheFieldForEveryRecord)
{
    pc.write("position.def", std::vector<uint8_t>{});
    LoadPositionDef();
    const POSITION_DEF *s = positiondefs;

    // The normal infield, and the outfielders' normal straight-up spots,
    // which are where they stand at the start of a match.
    struct {
        int record;
        POSITION_DEF spot;
    } known[] = {
        {0, {-455, 1718}},   {1, {-1223, 1884}},  {2, {-1856, 1013}},  {3, {-1678, 402}},
        {68, {-4400, 1024}}, {77, {-3280, 3280}}, {86, {-1024, 4400}},
    };
    for (const auto &k : known) {
        EXPECT_EQ(s[k.record].x, k.spot.x) << k.record;
        EXPECT_EQ(s[k.record].z, k.spot.z) << k.record;
    }

    int64_t deepestinfield = 0, shallowestoutfield = INT64_MAX;
    for (int i = 0; i < NUMPOSITIONDEFS; i++) {
        SCOPED_TRACE(i);
        EXPECT_LT(s[i].x, 0); // off the first-base line, on the field side
        EXPECT_GT(s[i].z, 0); // off the third-base line, on the field side
        if (i < 64)
            deepestinfield = std::max(deepestinfield, reach2(s[i]));
        else
            shallowestoutfield = std::min(shallowestoutfield, reach2(s[i]));
    }
    // Every infielder stands inside 170 ft, every outfielder beyond 200 ft
    // and inside 400 ft.
    EXPECT_LT(deepestinfield, (int64_t)(170 * 16) * (170 * 16));
    EXPECT_GT(shallowestoutfield, (int64_t)(200 * 16) * (200 * 16));
    for (int i = 64; i < NUMPOSITIONDEFS; i++)
        EXPECT_LT(reach2(s[i]), (int64_t)(400 * 16) * (400 * 16)) << i;

    // In, out against normal; the first baseman holding a runner stays on
    // his bag whatever the formation.
    for (int hold = 0; hold < 2; hold++)
        for (int k = hold; k < 4; k++) {
            int normal = hold * 32 + k;
            EXPECT_LT(reach2(s[normal + 4]), reach2(s[normal])) << "infield in " << normal;
            EXPECT_GT(reach2(s[normal + 8]), reach2(s[normal])) << "infield out " << normal;
        }
    // Holding a runner on first, the first baseman is on his bag in every
    // formation: within 32 units of (-32, 1424), the reach of a base cover.
    for (int f = 0; f < 8; f++) {
        EXPECT_LE(std::abs(s[32 + f * 4].x + 32), 32) << f;
        EXPECT_LE(std::abs(s[32 + f * 4].z - 1424), 32) << f;
    }
    // Outfield settings are depth row x 3 + shift: row 0 deep, 1 normal,
    // 2 in; shift 0 toward the third-base line (smaller z), 2 toward the
    // first-base line (smaller -x).
    for (int fielder : {64, 73, 82}) {
        SCOPED_TRACE(fielder);
        for (int shift = 0; shift < 3; shift++) {
            EXPECT_GT(reach2(s[fielder + shift]), reach2(s[fielder + 3 + shift]));
            EXPECT_GT(reach2(s[fielder + 3 + shift]), reach2(s[fielder + 6 + shift]));
        }
        for (int row = 0; row < 3; row++) {
            const POSITION_DEF *r = s + fielder + row * 3;
            EXPECT_LT(r[0].z, r[1].z);
            EXPECT_LT(r[1].z, r[2].z);
            EXPECT_LT(r[0].x, r[1].x);
            EXPECT_LT(r[1].x, r[2].x);
        }
    }
}
