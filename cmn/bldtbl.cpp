// bldtbl.cpp - the colour tables: usable and remappable colours, the inverse
// colour table, colour and shade maps, and the remap and shade tables.
#include "bldtbl.h"
#include "getargb.h"
#include "init.h"
#include "memman.h"
#include "pc/machine.h"

#include <cstring>

namespace
{

constexpr int CELLS = 32 * 32 * 32;

struct COLOUR_FLAGS {
    uint8_t usable[256];
    uint8_t remappable[256];
};

// Every colour may be remapped; all but 254 (the shadow key) and 255 (the
// transparent key) may be chosen.
constexpr COLOUR_FLAGS initialflags()
{
    COLOUR_FLAGS f{};
    for (int i = 0; i < 256; i++) {
        f.usable[i] = i < 254;
        f.remappable[i] = 1;
    }
    return f;
}

struct IDENTITY {
    uint8_t v[256];
};

constexpr IDENTITY identity()
{
    IDENTITY t{};
    for (int i = 0; i < 256; i++)
        t.v[i] = (uint8_t)i;
    return t;
}

// Cells of the line (r, g) that colour c is nearer to than their colour so
// far take it: from the colour's own blue cell outward, each direction
// stopping once cells stop improving after having improved (the cells the
// colour wins on a line are one run).
void scan_line(uint32_t *distance, uint8_t *table, int line, uint32_t base, int blue, int b0,
               uint8_t c)
{
    for (int direction = 0; direction < 2; direction++) {
        int step = direction ? -1 : 1;
        int b = direction ? b0 - 1 : b0;
        int32_t db = 8 * b + 4 - blue;
        uint32_t d = base + (uint32_t)(db * db);
        // Moving one cell changes db by 8 * step; d by 16 * step * db + 64.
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

void scan_colour(uint32_t *distance, uint8_t *table, uint32_t colour, uint8_t c)
{
    int red = colour >> 16 & 0xFF, green = colour >> 8 & 0xFF, blue = colour & 0xFF;
    int b0 = blue >> 3;
    for (int r = 0; r < 32; r++) {
        int32_t dr = 8 * r + 4 - red;
        for (int g = 0; g < 32; g++) {
            int32_t dg = 8 * g + 4 - green;
            scan_line(distance, table, r * 1024 + g * 32, (uint32_t)(dr * dr + dg * dg), blue, b0,
                      c);
        }
    }
}

// A 16.16 product rounded to the nearest integer, lowered to 63.
int32_t scaled(uint8_t value, int32_t factor)
{
    int64_t v = ((int64_t)value * factor + 0x8000) >> 16;
    return (int32_t)(v > 63 ? 63 : v);
}

int inrange(int first, int count)
{
    if (first < 0 || first > 255 || count <= 0) return 0;
    return count < 256 - first ? count : 256 - first;
}

} // namespace

uint8_t usablecolours[256];
uint8_t remappablecolours[256];
uint8_t *inversetable = nullptr;
uint8_t remaptable[256];
uint8_t shadetable[256];

namespace
{

void resetbldtbl()
{
    constexpr COLOUR_FLAGS flags = initialflags();
    constexpr IDENTITY same = identity();
    std::memcpy(usablecolours, flags.usable, 256);
    std::memcpy(remappablecolours, flags.remappable, 256);
    inversetable = nullptr;
    std::memcpy(remaptable, same.v, 256);
    // The shade table starts as the identity: nothing is darkened until
    // the program sets its own.
    std::memcpy(shadetable, same.v, 256);
}
PC_RESET bldtblreset(resetbldtbl);

// The tables hold their start values before any PC starts as well.
struct TABLES_AT_START {
    TABLES_AT_START() { resetbldtbl(); }
} tablesatstart;

} // namespace

uint8_t *makeinversetbl(const uint32_t *palette)
{
    MEM_BLOCK *scratch = reservememquiet("inversetmp", CELLS * 4, sysconfig.defaultmemflags);
    if (!scratch) return nullptr;
    MEM_BLOCK *block = reservememquiet("inversetbl", CELLS, sysconfig.defaultmemflags);
    if (!block) {
        freememblock(scratch);
        return nullptr;
    }
    uint32_t *distance = (uint32_t *)getmemaddress(scratch);
    uint8_t *table = (uint8_t *)getmemaddress(block);
    std::memset(distance, 0xFF, CELLS * 4);
    std::memset(table, 0, CELLS);
    for (int c = 0; c < 256; c++)
        if (usablecolours[c]) scan_colour(distance, table, palette[c], (uint8_t)c);
    freememblock(scratch);
    return table;
}

uint8_t *makeinversetbl6(const uint8_t *triplets)
{
    uint32_t palette[256];
    rgb6toargb(256, triplets, palette);
    return makeinversetbl(palette);
}

uint8_t *makeinversetbl8(const uint8_t *triplets)
{
    uint32_t palette[256];
    rgb8toargb(256, triplets, palette);
    return makeinversetbl(palette);
}

int initinversetbl()
{
    freeinversetbl();
    uint32_t palette[256];
    getpaletteargb(0, 256, palette);
    inversetable = makeinversetbl(palette);
    return inversetable != nullptr;
}

void freeinversetbl()
{
    if (inversetable) freemem(inversetable);
    inversetable = nullptr;
}

void setcolourflags(const uint8_t *remappable, const uint8_t *usable)
{
    if (remappable) std::memcpy(remappablecolours, remappable, 256);
    if (usable) std::memcpy(usablecolours, usable, 256);
}

int nearestscaledcolour(int i, const uint8_t *palette, int32_t red, int32_t green, int32_t blue)
{
    const uint8_t *p = palette + i * 3;
    int32_t r = scaled(p[0], red), g = scaled(p[1], green), b = scaled(p[2], blue);
    int32_t best = 9999, found = -1;
    for (int j = 0; j < 256; j++) {
        if (!usablecolours[j]) continue;
        const uint8_t *q = palette + j * 3;
        int32_t dr = r - q[0], d = 2 * dr * dr;
        if (d >= best) continue;
        int32_t dg = g - q[1];
        d += 3 * dg * dg;
        if (d >= best) continue;
        int32_t db = b - q[2];
        d += db * db;
        if (d >= best) continue;
        best = d;
        found = j;
    }
    if (found >= 0) return found;
    // Nothing within the search's limit (a scaled colour far from every
    // usable one): the map still gets the nearest, not whatever was there.
    int64_t nearest = INT64_MAX;
    found = 0;
    for (int j = 0; j < 256; j++) {
        if (!usablecolours[j]) continue;
        const uint8_t *q = palette + j * 3;
        int64_t dr = r - q[0], dg = g - q[1], db = b - q[2];
        int64_t d = 2 * dr * dr + 3 * dg * dg + db * db;
        if (d < nearest) {
            nearest = d;
            found = j;
        }
    }
    return found;
}

uint8_t *makecolourmap(int32_t red, int32_t green, int32_t blue, const uint8_t *palette,
                       uint8_t *map)
{
    for (int i = 0; i < 256; i++)
        if (remappablecolours[i])
            map[i] = (uint8_t)nearestscaledcolour(i, palette, red, green, blue);
    return map;
}

uint8_t *makeshademap(int32_t factor, const uint8_t *palette, uint8_t *map)
{
    return makecolourmap(factor, factor, factor, palette, map);
}

void setremaptable(const uint8_t *table)
{
    std::memcpy(remaptable, table, 256);
}

void getremaptable(uint8_t *table)
{
    std::memcpy(table, remaptable, 256);
}

void setremapentries(int first, int count, const uint8_t *bytes)
{
    count = inrange(first, count);
    if (count) std::memcpy(remaptable + first, bytes, (size_t)count);
}

void setshadetable(const uint8_t *table)
{
    std::memcpy(shadetable, table, 256);
}

void getshadetable(uint8_t *table)
{
    std::memcpy(table, shadetable, 256);
}

void setshadeentries(int first, int count, const uint8_t *bytes)
{
    count = inrange(first, count);
    if (count) std::memcpy(shadetable + first, bytes, (size_t)count);
}
