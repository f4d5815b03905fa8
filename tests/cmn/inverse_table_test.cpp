// The inverse colour table against the build that tries every line of the
// cube for every colour, cell for cell, on palettes of the kinds the game
// has and on ones that make thin or far-flung regions.
#include "cmn/bldtbl.h"
#include "cmn/getargb.h"
#include "cmn/memman.h"
#include "discdata.h"
#include "testpc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

constexpr int CELLS = 32 * 32 * 32;

// The reference: every line (r, g) of the cube for every usable colour,
// each line scanned outward from the colour's own blue until its run ends.
void referenceline(uint32_t *distance, uint8_t *table, int line, uint32_t base, int blue, int b0,
                   uint8_t c)
{
    for (int direction = 0; direction < 2; direction++) {
        int step = direction ? -1 : 1;
        int b = direction ? b0 - 1 : b0;
        int32_t db = 8 * b + 4 - blue;
        uint32_t d = base + (uint32_t)(db * db);
        int improved = 0;
        for (; b >= 0 && b < 32; b += step) {
            int cell = line + b;
            if (d < distance[cell]) {
                distance[cell] = d;
                table[cell] = c;
                improved = 1;
            } else if (improved) {
                break;
            }
            d = (uint32_t)((int32_t)d + 16 * step * db + 64);
            db += 8 * step;
        }
    }
}

std::vector<uint8_t> referencetable(const uint32_t *palette, const uint8_t *usable)
{
    std::vector<uint32_t> distance(CELLS, 0xFFFFFFFFu);
    std::vector<uint8_t> table(CELLS, 0);
    for (int c = 0; c < 256; c++) {
        if (!usable[c]) continue;
        int red = palette[c] >> 16 & 0xFF, green = palette[c] >> 8 & 0xFF, blue = palette[c] & 0xFF;
        for (int r = 0; r < 32; r++) {
            int32_t dr = 8 * r + 4 - red;
            for (int g = 0; g < 32; g++) {
                int32_t dg = 8 * g + 4 - green;
                referenceline(distance.data(), table.data(), r * 1024 + g * 32,
                              (uint32_t)(dr * dr + dg * dg), blue, blue >> 3, (uint8_t)c);
            }
        }
    }
    return table;
}

struct PALETTE {
    std::string what;
    uint32_t colours[256];
    uint8_t usable[256];
};

uint32_t rgb(int r, int g, int b)
{
    return 0xFF000000u | (uint32_t)(r & 255) << 16 | (uint32_t)(g & 255) << 8 | (uint32_t)(b & 255);
}

std::vector<PALETTE> palettes()
{
    std::vector<PALETTE> all;
    auto add = [&all](const char *what) -> PALETTE & {
        all.push_back(PALETTE{what, {}, {}});
        PALETTE &p = all.back();
        for (int i = 0; i < 256; i++)
            p.usable[i] = i < 254;
        return p;
    };
    std::vector<uint8_t> noise = pattern(256 * 3 * 4, 77);
    const uint8_t *n = noise.data();

    PALETTE &frontend = add("the front end's palette");
    std::vector<uint8_t> sixbit = makefrontendpalette();
    rgb6toargb(256, sixbit.data(), frontend.colours);

    PALETTE &scattered = add("scattered, a tie, every seventh unusable");
    for (int i = 0; i < 256; i++)
        scattered.colours[i] = rgb(n[3 * i], n[3 * i + 1], n[3 * i + 2]);
    scattered.colours[40] = scattered.colours[41];
    for (int i = 0; i < 256; i++)
        scattered.usable[i] = i % 7 != 3 && i < 254;

    // Each grey takes everything lighter than the one before: the largest
    // regions there can be, in palette order.
    PALETTE &greys = add("grey ramp");
    for (int i = 0; i < 256; i++)
        greys.colours[i] = rgb(i, i, i);

    PALETTE &cluster = add("all within a few steps of mid-grey");
    for (int i = 0; i < 256; i++)
        cluster.colours[i] = rgb(124 + n[i] % 9, 124 + n[256 + i] % 9, 124 + n[512 + i] % 9);

    // Pairs first, then a colour just off the middle of each pair: its
    // region is a slab a few units thick, slanting across the cells.
    PALETTE &slabs = add("thin slabs between pairs");
    for (int i = 0; i < 85; i++) {
        int r = 20 + n[1024 + i] % 200, g = 20 + n[1280 + i] % 200, b = 20 + n[1536 + i] % 200;
        int dr = 1 + n[1792 + i] % 5, dg = n[2048 + i] % 5, db = n[2304 + i] % 3;
        slabs.colours[2 * i] = rgb(r - dr, g - dg, b - db);
        slabs.colours[2 * i + 1] = rgb(r + dr, g + dg, b + db);
        slabs.colours[170 + i] = rgb(r + (i & 1), g, b);
    }
    slabs.colours[255] = slabs.colours[254] = rgb(0, 0, 0);

    PALETTE &corners = add("the cube's corners and a lattice");
    for (int i = 0; i < 256; i++)
        corners.colours[i] = i < 8 ? rgb(i & 1 ? 255 : 0, i & 2 ? 255 : 0, i & 4 ? 255 : 0)
                                   : rgb(i % 6 * 51, i / 6 % 6 * 51, i / 36 * 36);

    PALETTE &one = add("one usable colour");
    for (int i = 0; i < 256; i++) {
        one.colours[i] = rgb(i, 255 - i, i / 2);
        one.usable[i] = i == 200;
    }

    PALETTE &none = add("no usable colour");
    for (int i = 0; i < 256; i++) {
        none.colours[i] = rgb(i, i, 0);
        none.usable[i] = 0;
    }
    return all;
}

} // namespace

TEST(InverseTable, SameAsTryingEveryLine)
{
    TestPC pc;
    ASSERT_GT(initmemmandefault(200), 0);
    for (const PALETTE &p : palettes()) {
        SCOPED_TRACE(p.what);
        setcolourflags(nullptr, p.usable);
        uint8_t *table = makeinversetbl(p.colours);
        ASSERT_NE(table, nullptr);
        std::vector<uint8_t> expected = referencetable(p.colours, p.usable);
        for (int cell = 0; cell < CELLS; cell++)
            ASSERT_EQ(table[cell], expected[cell]) << "cell " << cell;
        freemem(table);
    }
}
