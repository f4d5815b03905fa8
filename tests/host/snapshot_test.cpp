// snapshot_test.cpp - screen snapshots come out at their 4:3 shape, rows or
// columns repeated and none dropped, and record the picture before the
// stretch; other PNGs are written as they are.
#include "host/aspect.h"
#include "host/png.h"
#include "readpng.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

struct Folder {
    std::string root;
    Folder()
    {
        char name[] = "/tmp/korva-snapXXXXXX";
        root = mkdtemp(name);
    }
    ~Folder() { std::filesystem::remove_all(root); }
    std::string path(const char *name) const { return root + "/" + name; }
};

// A picture whose pixel (x, y) has red x and green y (mod 256) and blue the
// row's high bits: every row and column tells where it came from.
std::vector<uint32_t> gradient(int w, int h)
{
    std::vector<uint32_t> p((size_t)w * h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            p[(size_t)y * w + x] = (uint32_t)(x & 255) << 16 | (uint32_t)(y & 255) << 8 |
                                   (uint32_t)(x >> 8 << 4 | y >> 8);
    return p;
}

} // namespace

TEST(Snapshot, ModesComeOutAtTheirFourThreeShapeWithTheRawPictureRecorded)
{
    struct CASE {
        int w, h;   // the picture
        int pw, ph; // the file
        // Rows (or columns) of the file and the picture's row (or column)
        // each shows, worked by hand.
        int at[4], from[4];
        int columns; // 1: at/from are columns
    } cases[] = {
        // 200 rows to 240: every fifth row twice (rows 0, 5, 10, ...).
        {320, 200, 320, 240, {1, 6, 7, 239}, {0, 5, 5, 199}, 0},
        {320, 240, 320, 240, {1, 6, 7, 239}, {1, 6, 7, 239}, 0},
        // A movie frame: each column twice.
        {320, 480, 640, 480, {0, 1, 2, 639}, {0, 0, 1, 319}, 1},
        {640, 400, 640, 480, {5, 6, 11, 479}, {4, 5, 9, 399}, 0},
        {640, 480, 640, 480, {5, 6, 11, 479}, {5, 6, 11, 479}, 0},
    };
    Folder dir;
    for (const CASE &c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        std::vector<uint32_t> picture = gradient(c.w, c.h);
        std::string path = dir.path("shot.png");
        ASSERT_EQ(hostwritesnapshot(path.c_str(), picture.data(), c.w, c.h), 1);
        int w = 0, h = 0;
        std::vector<uint32_t> png = readpng(path, &w, &h);
        ASSERT_EQ(w, c.pw);
        ASSERT_EQ(h, c.ph);
        for (int i = 0; i < 4; i++) {
            // Along the other axis the file's pixels follow the picture's
            // (checked at the middle of the file).
            int x = c.columns ? c.at[i] : c.pw / 2, y = c.columns ? c.ph / 2 : c.at[i];
            int sx = c.columns ? c.from[i] : x * c.w / c.pw;
            int sy = c.columns ? y * c.h / c.ph : c.from[i];
            EXPECT_EQ(png[(size_t)y * w + x], picture[(size_t)sy * c.w + sx]) << x << "," << y;
        }
        char raw[40];
        std::snprintf(raw, sizeof raw, "%dx%d %016llx", c.w, c.h,
                      (unsigned long long)hostpicturehash(picture.data(), c.w, c.h));
        EXPECT_EQ(readpngraw(path), raw);
    }
}

TEST(Snapshot, PaletteSnapshotStretchesTheIndicesAndRecordsTheColoursHash)
{
    // 320 x 200 of four colours in bands of 50 rows: the file is 320 x 240
    // with bands of 60, a palette file still, and records the same hash as
    // the RGB form of the picture.
    uint32_t palette[256] = {};
    palette[1] = 0xFF0000;
    palette[2] = 0x00FF00;
    palette[3] = 0x0000FF;
    palette[4] = 0xFFFFFF;
    std::vector<uint8_t> indices(320 * 200);
    std::vector<uint32_t> rgb(320 * 200);
    for (int i = 0; i < 320 * 200; i++) {
        indices[i] = (uint8_t)(1 + i / 320 / 50);
        rgb[i] = palette[indices[i]];
    }
    Folder dir;
    std::string path = dir.path("indexed.png");
    ASSERT_EQ(hostwritesnapshotpalette(path.c_str(), indices.data(), palette, 256, 320, 200), 1);
    int w = 0, h = 0, isPalette = 0;
    std::vector<uint32_t> png = readpng(path, &w, &h, &isPalette);
    ASSERT_EQ(w, 320);
    ASSERT_EQ(h, 240);
    EXPECT_EQ(isPalette, 1);
    struct BAND {
        int row;
        uint32_t colour;
    } bands[] = {{0, 0xFF0000},   {59, 0xFF0000},  {60, 0x00FF00}, {119, 0x00FF00},
                 {120, 0x0000FF}, {180, 0xFFFFFF}, {239, 0xFFFFFF}};
    for (const BAND &b : bands)
        EXPECT_EQ(png[(size_t)b.row * 320 + 100], b.colour) << "row " << b.row;
    char raw[40];
    std::snprintf(raw, sizeof raw, "320x200 %016llx",
                  (unsigned long long)hostpicturehash(rgb.data(), 320, 200));
    EXPECT_EQ(readpngraw(path), raw);
}

TEST(Snapshot, PlainPngsAreNeitherStretchedNorRecorded)
{
    // Pictures of the tools and tests (a bank's shape, a frame) keep their
    // pixels as they are.
    std::vector<uint32_t> picture = gradient(320, 200);
    Folder dir;
    std::string path = dir.path("plain.png");
    ASSERT_EQ(hostwritepng(path.c_str(), picture.data(), 320, 200), 1);
    int w = 0, h = 0;
    EXPECT_EQ(readpng(path, &w, &h), picture);
    EXPECT_EQ(h, 200);
    EXPECT_EQ(readpngraw(path), "");
}

TEST(Snapshot, BadArgumentsWriteNothing)
{
    Folder dir;
    std::vector<uint32_t> picture = gradient(4, 4);
    std::vector<uint8_t> indices(16, 0);
    uint32_t palette[256] = {};
    EXPECT_EQ(hostwritesnapshot(dir.path("a.png").c_str(), picture.data(), 0, 4), 0);
    EXPECT_EQ(hostwritesnapshot(nullptr, picture.data(), 4, 4), 0);
    EXPECT_EQ(hostwritesnapshotpalette(dir.path("b.png").c_str(), indices.data(), palette, 0, 4, 4),
              0);
    EXPECT_EQ(access(dir.path("a.png").c_str(), F_OK), -1);
    EXPECT_EQ(access(dir.path("b.png").c_str(), F_OK), -1);
    // A folder that is not there: 0, not a crash.
    EXPECT_EQ(hostwritesnapshot(dir.path("no/such/x.png").c_str(), picture.data(), 4, 4), 0);
}
