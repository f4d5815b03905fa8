// The installer's build of the solid fills: fastset and fastzero by bytes
// and 8-byte stores, and fillrect's 16-, 24- and 32-bit spans by direct
// stores. Each lays exactly the bytes the game's build lays, at every
// alignment and length, and touches nothing beside them. And its blitter,
// which does not check the target window's type.
#include "shapetest.h"
#include "cmn/init.h"
#include "tga/movdfl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{

struct InstallerFill : ShapeTest {
    void TearDown() override
    {
        installerlibrary = 0;
        ShapeTest::TearDown();
    }
};

// The window's pixels, row by row.
std::vector<uint8_t> pixelsof(const WINDOW_HEADER *w)
{
    const SHAPE_HEADER *shape = windowshape(w);
    const uint8_t *p = shapepixels(shape);
    return std::vector<uint8_t>(p, p + (size_t)w->height * w->stride);
}

} // namespace

TEST_F(InstallerFill, FastsetAndFastzeroFillExactlyTheirBytes)
{
    for (int installer = 0; installer < 2; installer++) {
        installerlibrary = installer;
        for (int offset = 0; offset < 9; offset++)
            for (int n = 0; n < 42; n++)
                for (int zero = 0; zero < 2; zero++) {
                    alignas(8) uint8_t buffer[64];
                    std::memset(buffer, 0x11, sizeof buffer);
                    if (zero)
                        fastzero(buffer + offset, n);
                    else
                        fastset(buffer + offset, n, 0xA5);
                    for (int i = 0; i < 64; i++) {
                        uint8_t want = i >= offset && i < offset + n ? (zero ? 0 : 0xA5) : 0x11;
                        ASSERT_EQ(buffer[i], want) << installer << " offset " << offset << " n " << n
                                                   << " zero " << zero << " byte " << i;
                    }
                }
    }
}

TEST_F(InstallerFill, SolidSpansAreTheGamesAtEveryDepthAndAlignment)
{
    const struct {
        int bpp;
        uint32_t value;
    } depths[] = {{16, 0x1234}, {24, 0x563412}, {32, 0x89ABCDEF}};
    for (const auto &d : depths) {
        std::vector<uint8_t> made[2];
        for (int installer = 0; installer < 2; installer++) {
            installerlibrary = installer;
            WINDOW_HEADER *w = testwindow(24, 12, d.bpp);
            paintbackground(7);
            // Widths 1 to 11 from columns 0 to 5: spans that start on and off
            // a 4-byte boundary, shorter and longer than four pixels.
            for (int x = 0; x < 6; x++)
                for (int width = 1; width < 12; width++)
                    if (width % 3 == x % 3) fillrect(x + 1, width, width, 1, d.value + (uint32_t)x);
            made[installer] = pixelsof(w);
            EXPECT_EQ(readpixel(2, 1), d.value + 1) << d.bpp; // x 1, width 1
        }
        EXPECT_EQ(made[0], made[1]) << d.bpp;
    }
}

// A window of no type: the game's blitter names it; the installer's has no
// such check and stops where the shape cannot be converted to it.
TEST_F(InstallerFill, OnlyTheGamesBlitterChecksTheWindowType)
{
    const struct {
        int installer;
        const char *message;
    } cases[] = {
        {0, "movdfl - INVALID TARGET \\(WINDOW\\) TYPE 0"},
        {1, "REQUESTED DESTINATION SHAPE TYPE UNRECOGNIZED \\(\\$00\\)"},
    };
    for (const auto &c : cases)
        EXPECT_EXIT(
            {
                tostderr();
                installerlibrary = c.installer;
                testwindow(16, 16, 8);
                TESTSHAPE shape = gridshape(4, 4);
                curwindow.type = 0;
                drawshape(shape.header(), 0, 0);
            },
            testing::ExitedWithCode(2), c.message);
}
