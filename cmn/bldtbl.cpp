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

// The inverse table is built colour by colour: a colour takes the cells
// nearer to it than to their colour so far (ties stay with the lower index).
// Those cells lie in a convex region, the intersection of the half-spaces
// nearer to it than to each colour before it; along a line they are one run.
// To find them without visiting every cell, f(y) = |y - c|^2 - |y - p(y)|^2
// (c the new colour, p(y) cell y's colour so far) is used: f is the largest
// of the linear functions |y - c|^2 - |y - p|^2 over the colours p so far,
// so it is convex, and each cell's own colour gives a linear bound below it
// that is exact at that cell. The region is where f < 0.
//
// Along a line the colours' blue rises (their bounds' slopes do), so the
// lowest cells of f are where it crosses the new colour's blue. Where a line
// holds none of the region, the bounds of those two cells combine into one
// without blue; where a plane holds none, two such line bounds leaning
// opposite ways combine into one with red alone. A bound of this kind that is
// not negative at its line or plane says the region lies wholly on the side
// it falls towards, and the scan stops on the other side. Stopping after the
// run alone, as along a line, would not be safe across lines or planes: a
// thin region can pass between the cells' centres of one line and reappear
// on the next.
constexpr int RED = 0, GREEN = 1, BLUE = 2;

struct INVERSE_SCRATCH {
    uint32_t distance[CELLS]; // to the cell's colour so far, squared
    uint8_t blue[CELLS];      // that colour's blue
};

// k + the sum of at[axis] * coordinate, coordinates being the cells'
// centres (8 * index + 4); any positive multiple of f's bound will do.
struct BOUND {
    int64_t at[3];
    int64_t k;
};

struct INVERSE_SCAN {
    const uint32_t *palette;
    INVERSE_SCRATCH *scratch;
    uint8_t *table;
    int colour[3];
    uint8_t c;
};

enum { REGION, CLEAR, UNSURE };

int centre(int index)
{
    return 8 * index + 4;
}

int channel(uint32_t colour, int axis)
{
    return (int)(colour >> (16 - 8 * axis) & 0xFF);
}

// |y - c|^2 - |y - p|^2 = 2 y.(p - c) + |c|^2 - |p|^2
BOUND boundof(const INVERSE_SCAN &s, uint32_t p)
{
    BOUND b{{0, 0, 0}, 0};
    for (int axis = 0; axis < 3; axis++) {
        int64_t pv = channel(p, axis), cv = s.colour[axis];
        b.at[axis] = 2 * (pv - cv);
        b.k += cv * cv - pv * pv;
    }
    return b;
}

// The combination of two bounds free of axis, with at[axis] <= 0 in the
// first and >= 0 in the second.
BOUND eliminate(const BOUND &falling, const BOUND &rising, int axis)
{
    int64_t wf = rising.at[axis], wr = -falling.at[axis];
    if (wf == 0 && wr == 0) return falling;
    BOUND b;
    for (int i = 0; i < 3; i++)
        b.at[i] = wf * falling.at[i] + wr * rising.at[i];
    b.k = wf * falling.k + wr * rising.k;
    b.at[axis] = 0;
    return b;
}

// A bound free of axis for the cells on one side of a coordinate: the bound
// at that coordinate, where it is lowest on that side.
BOUND pin(BOUND b, int axis, int coordinate)
{
    b.k += b.at[axis] * coordinate;
    b.at[axis] = 0;
    return b;
}

uint32_t distanceto(const INVERSE_SCAN &s, int r, int g, int b)
{
    int32_t dr = centre(r) - s.colour[RED], dg = centre(g) - s.colour[GREEN],
            db = centre(b) - s.colour[BLUE];
    return (uint32_t)(dr * dr + dg * dg + db * db);
}

// The cells of line (r, g) from first on, step 1 or -1, while the colour is
// nearer to them than their colour so far.
void takerun(INVERSE_SCAN &s, int line, int r, int g, int first, int step)
{
    uint32_t *distance = s.scratch->distance + line;
    int32_t db = centre(first) - s.colour[BLUE];
    uint32_t d = distanceto(s, r, g, first);
    // Moving one cell changes db by 8 * step; d by 16 * step * db + 64.
    for (int b = first; b >= 0 && b < 32 && d < distance[b]; b += step) {
        distance[b] = d;
        s.table[line + b] = s.c;
        s.scratch->blue[line + b] = (uint8_t)s.colour[BLUE];
        d = (uint32_t)((int32_t)d + 16 * step * db + 64);
        db += 8 * step;
    }
}

// The region's run on line (r, g); or, when the line holds none, a bound
// free of blue for the whole line.
int scanline(INVERSE_SCAN &s, int r, int g, BOUND &bound)
{
    int line = r * 1024 + g * 32;
    const uint32_t *distance = s.scratch->distance + line;
    const uint8_t *blue = s.scratch->blue + line;
    int low = 0; // cells whose colour is less blue: f falls there
    for (int b = 0; b < 32; b++)
        low += blue[b] < s.colour[BLUE];
    int lowest = -1;
    if (low < 32 && distanceto(s, r, g, low) < distance[low])
        lowest = low;
    else if (low > 0 && distanceto(s, r, g, low - 1) < distance[low - 1])
        lowest = low - 1;
    if (lowest >= 0) {
        takerun(s, line, r, g, lowest, 1);
        if (lowest > 0) takerun(s, line, r, g, lowest - 1, -1);
        return REGION;
    }
    const uint8_t *owner = s.table + line;
    if (low == 0)
        bound = pin(boundof(s, s.palette[owner[0]]), BLUE, centre(0));
    else if (low == 32)
        bound = pin(boundof(s, s.palette[owner[31]]), BLUE, centre(31));
    else
        bound = eliminate(boundof(s, s.palette[owner[low - 1]]), boundof(s, s.palette[owner[low]]),
                          BLUE);
    int64_t v = bound.at[RED] * centre(r) + bound.at[GREEN] * centre(g) + bound.k;
    return v >= 0 ? CLEAR : UNSURE;
}

// The region's lines in plane r, outward from the colour's own green; or,
// when the plane holds none, a bound with red alone.
int scanplane(INVERSE_SCAN &s, int r, BOUND &bound)
{
    int g0 = s.colour[GREEN] >> 3;
    int region = 0;
    int lowestrising = 32, highestfalling = -1; // lines clear above, below
    BOUND rising{}, falling{};
    for (int direction = 0; direction < 2; direction++) {
        int step = direction ? -1 : 1;
        for (int g = direction ? g0 - 1 : g0; g >= 0 && g < 32; g += step) {
            BOUND b;
            int found = scanline(s, r, g, b);
            if (found == REGION) region = 1;
            if (found != CLEAR) continue;
            if (b.at[GREEN] >= 0 && g < lowestrising) {
                lowestrising = g;
                rising = b;
            }
            if (b.at[GREEN] <= 0 && g > highestfalling) {
                highestfalling = g;
                falling = b;
            }
            if (b.at[GREEN] * step >= 0) break; // nothing further this way
        }
    }
    if (region) return REGION;
    if (highestfalling == 31)
        bound = pin(falling, GREEN, centre(31));
    else if (lowestrising == 0)
        bound = pin(rising, GREEN, centre(0));
    else if (highestfalling >= 0 && lowestrising < 32)
        bound = eliminate(falling, rising, GREEN);
    else
        return UNSURE;
    return bound.at[RED] * centre(r) + bound.k >= 0 ? CLEAR : UNSURE;
}

void scancolour(INVERSE_SCAN &s)
{
    int r0 = s.colour[RED] >> 3;
    for (int direction = 0; direction < 2; direction++) {
        int step = direction ? -1 : 1;
        for (int r = direction ? r0 - 1 : r0; r >= 0 && r < 32; r += step) {
            BOUND b;
            if (scanplane(s, r, b) == CLEAR && b.at[RED] * step >= 0) break;
        }
    }
}

// The first usable colour takes every cell.
void fillcolour(INVERSE_SCAN &s)
{
    for (int cell = 0; cell < CELLS; cell++) {
        s.scratch->distance[cell] = distanceto(s, cell >> 10, cell >> 5 & 31, cell & 31);
        s.scratch->blue[cell] = (uint8_t)s.colour[BLUE];
    }
    std::memset(s.table, s.c, CELLS);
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
    MEM_BLOCK *scratch =
        reservememquiet("inversetmp", sizeof(INVERSE_SCRATCH), sysconfig.defaultmemflags);
    if (!scratch) return nullptr;
    MEM_BLOCK *block = reservememquiet("inversetbl", CELLS, sysconfig.defaultmemflags);
    if (!block) {
        freememblock(scratch);
        return nullptr;
    }
    uint8_t *table = (uint8_t *)getmemaddress(block);
    std::memset(table, 0, CELLS);
    INVERSE_SCAN s{palette, (INVERSE_SCRATCH *)getmemaddress(scratch), table, {0, 0, 0}, 0};
    int first = 1;
    for (int c = 0; c < 256; c++) {
        if (!usablecolours[c]) continue;
        for (int axis = 0; axis < 3; axis++)
            s.colour[axis] = channel(palette[c], axis);
        s.c = (uint8_t)c;
        if (first)
            fillcolour(s);
        else
            scancolour(s);
        first = 0;
    }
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
