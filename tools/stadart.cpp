// stadart.cpp - the parks' palettes, field tiles, textures and insets, and
// the shared skin palettes, sky and logos.
#include "stadart.h"
#include "discart.h"
#include "discpics.h"
#include "render/palette.h"

#include <algorithm>
#include <cstdio>

const char *const parktexturenames[NUMPARKTEXTURES] = {"wall", "tall", "crd1", "crd2", "conc",
                                                       "roof", "scor", "vid",  "mnd"};

namespace
{

using TRIPLET = uint8_t[3];

int clampint(int v, int low, int high)
{
    return v < low ? low : v > high ? high : v;
}

// A colour's channel (0 red, 1 green, 2 blue) as a 6-bit value scaled by
// permille / 1000.
uint8_t scaled(uint32_t rgb, int channel, int permille)
{
    int v = (int)((rgb >> (16 - 8 * channel)) & 255) >> 2;
    return (uint8_t)clampint(v * permille / 1000, 0, 63);
}

void setslot(uint8_t palette[256][3], int slot, uint32_t rgb, int permille = 1000)
{
    for (int c = 0; c < 3; c++)
        palette[slot][c] = scaled(rgb, c, permille);
}

// count shades of a colour from low to high permille of it.
void ramp(uint8_t palette[256][3], int first, int count, uint32_t rgb, int low, int high)
{
    for (int i = 0; i < count; i++)
        setslot(palette, first + i, rgb, low + (high - low) * i / (count > 1 ? count - 1 : 1));
}

uint32_t mix(uint32_t a, uint32_t b, int weight)
{
    return artmix(a, b, weight);
}

// A small integer hash: the same noise for the same arguments everywhere.
uint32_t hash(uint32_t a, uint32_t b, uint32_t c = 0)
{
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ c * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

// The colours of the day and night skin palettes: 6-bit triplets of slots
// 110..161 and 238..240.
struct SKINCOLOURS {
    uint8_t c[256][3] = {};
};

// Skin ramps dark to light: ramp 0 light, ramp 2 (118) medium, ramp 1 (126)
// dark; hair ramps: 0 (142) fair, 1 (150) brown, 2 (146) black.
const uint32_t SKINTONES[3] = {0xE8B890, 0x7A4A2C, 0xB98058};
// Hair by ramp 142, 150, 146. The panels borrow two hair shades: 145, the
// top of the fair ramp, is their yellow for titles, and 146, the bottom of
// the black ramp, their dark ground.
const uint32_t HAIRTONES[3] = {0xE0C048, 0x6B4426, 0x30302C};

SKINCOLOURS skincolours(int night)
{
    SKINCOLOURS s;
    // Under the lights faces are a little darker and colder.
    int lo = night ? 480 : 560, hi = night ? 980 : 1150;
    for (int r = 0; r < 3; r++) {
        uint32_t tone = night ? mix(SKINTONES[r], 0x506080, 40) : SKINTONES[r];
        ramp(s.c, skinramps[r], SKIN_SHADES, tone, lo, hi);
        ramp(s.c, hairramps[r], HAIR_SHADES, HAIRTONES[r], lo, hi);
    }
    // The sky: 134 at the horizon to 139, 140 the sky above, 141 cloud.
    uint32_t horizon = night ? 0x1C2440 : 0xBFD8F0, top = night ? 0x04060E : 0x4A7CC8;
    for (int i = 0; i < 6; i++)
        setslot(s.c, 134 + i, mix(horizon, top, i * 256 / 6));
    setslot(s.c, PAL_SKY, top);
    setslot(s.c, 141, night ? 0x30364A : 0xF4F6FA);
    // Texts, plates and markers, the same by day and night so that the
    // panels read alike under the lights: 154 white (the panels' lines and
    // the ball), 157 grey (what cannot be chosen, the sixth controller),
    // then light blues, green, orange, purple and grey.
    const uint32_t plates[8] = {0xFCFCFC, 0x78A0F0, 0xA0C8F8, 0xA0A0A0,
                                0x28C838, 0xF08020, 0x9040C0, 0x909090};
    for (int i = 0; i < 8; i++)
        setslot(s.c, 154 + i, plates[i]);
    setslot(s.c, 238, 0xF8F8F0, night ? 880 : 1000); // the ball
    setslot(s.c, 239, 0xA87840, night ? 880 : 1000); // the bat
    // 240 is both a figure colour and the first picture colour: red, the
    // ball's seams, the panels' current values and the second controller.
    setslot(s.c, 240, 0xE02020);
    return s;
}

// The ground band's colours, the same in every park.
const uint32_t BANDCOLOURS[8] = {0x386A28, 0x447A30, 0,        0x285020,
                                 0x305C26, 0x5E7050, 0x708468, 0x8A9C84};

std::vector<uint32_t> argbof(const uint8_t palette[256][3])
{
    std::vector<uint32_t> argb(256);
    for (int i = 0; i < 256; i++)
        argb[i] = 0xFF000000u | (uint32_t)palette[i][0] << 18 | (uint32_t)palette[i][1] << 10 |
                  (uint32_t)palette[i][2] << 2;
    return argb;
}

SHPIMAGE image(const char *name, int width, int height)
{
    SHPIMAGE s;
    s.name = name;
    s.type = SHAPE_8;
    s.width = (int16_t)width;
    s.height = (int16_t)height;
    s.pixels.assign((size_t)width * height, 0);
    return s;
}

uint8_t &at(SHPIMAGE &s, int x, int y)
{
    return s.pixels[(size_t)y * (size_t)s.width + (size_t)x];
}

// Floor division for stripes on both sides of a line.
int32_t floordiv(int32_t a, int32_t b)
{
    int32_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int64_t distance2(int64_t x, int64_t z, int64_t cx, int64_t cz)
{
    return (x - cx) * (x - cx) + (z - cz) * (z - cz);
}

constexpr int32_t TRACKWIDTH = 192; // 12 ft

enum : int { OUTSIDE, ONTRACK, INFIELD };

// Where a point lies against the convex outline: outside it, on the
// warning track along its inner side, or further in. Inside lies to the
// right of each edge as the chain runs; the distance to an edge is its
// cross product over its length, compared squared.
int wallband(const std::vector<int32_t> &o, int32_t x, int32_t z)
{
    size_t n = o.size() / 2;
    int band = INFIELD;
    for (size_t i = 0; i < n; i++) {
        int64_t ax = o[2 * i], az = o[2 * i + 1];
        int64_t ex = o[2 * ((i + 1) % n)] - ax, ez = o[2 * ((i + 1) % n) + 1] - az;
        int64_t cross = ez * (x - ax) - ex * (z - az);
        if (cross < 0) return OUTSIDE;
        if (cross * cross < (int64_t)TRACKWIDTH * TRACKWIDTH * (ex * ex + ez * ez)) band = ONTRACK;
    }
    return band;
}
constexpr int32_t RUBBERX = -684, RUBBERZ = 684;
constexpr int32_t MOUNDX = -667, MOUNDZ = 667, MOUNDR = 160;
constexpr int32_t SKINRADIUS = 1520; // 95 ft from the rubber

int dirtshade(int32_t noise)
{
    return PC_DIRT + 3 + (int)(noise % 5);
}

// Infield dirt: the home circle, the mound, the bases' cut-outs, and on
// grass parks the base paths and the skin beyond the infield grass.
int isdirt(const PARK_LOOK &look, int32_t x, int32_t z)
{
    int32_t a = z, b = -x; // along the first and the third base line
    if (distance2(x, z, 0, 0) <= 208 * 208) return 1;
    if (distance2(x, z, MOUNDX, MOUNDZ) <= MOUNDR * MOUNDR) return 1;
    const int32_t bases[3][2] = {{0, 1440}, {-1440, 1440}, {-1440, 0}};
    for (const auto &base : bases)
        if (distance2(x, z, base[0], base[1]) <= 160 * 160) return 1;
    if (look.turf) return 0;
    if ((b >= -48 && b <= 48 && a >= 0 && a <= 1480) ||
        (a >= -48 && a <= 48 && b >= 0 && b <= 1480))
        return 1;
    int fair = a >= -64 && b >= -64;
    int infieldgrass = a > 96 && b > 96 && a < 1344 && b < 1344;
    return fair && !infieldgrass && distance2(x, z, RUBBERX, RUBBERZ) <= SKINRADIUS * SKINRADIUS;
}

int grassshade(const PARK_LOOK &look, int32_t x, int32_t z, int32_t noise)
{
    int32_t a = z, b = -x, band;
    switch (look.stripes) {
    case 0: band = floordiv(a, 240); break;
    case 1: band = floordiv(a, 240) + floordiv(b, 240); break;
    default: band = floordiv(a + b, 240); break;
    }
    int family = (band & 1) ? PC_GRASSB : PC_GRASSA;
    return family + 1 + (int)(noise % 4);
}

} // namespace

void parkpalette(const PARK_LOOK &look, uint8_t palette[256][3])
{
    for (int i = 0; i < 256; i++)
        palette[i][0] = palette[i][1] = palette[i][2] = 0;
    ramp(palette, PC_GRASSA, PC_GRASSSHADES, look.grass, 820, 1060);
    ramp(palette, PC_GRASSB, PC_GRASSSHADES, look.grass, 700, 920);
    ramp(palette, PC_DIRT, PC_DIRTSHADES, look.dirt, 620, 1120);
    ramp(palette, PC_TRACK, PC_TRACKSHADES, mix(look.dirt, 0x5A4A3A, 110), 560, 860);
    ramp(palette, PC_WALL, PC_WALLSHADES, look.wall, 480, 1150);
    ramp(palette, PC_TALL, PC_TALLSHADES, look.tall, 520, 1100);
    ramp(palette, PC_CROWD, 8, look.seats, 450, 1100);
    // The crowd: faces, then shirts and caps of every colour.
    const uint32_t crowd[20] = {0xE8B890, 0xC89070, 0x8A5A3A, 0x5A3A22, 0xF0F0F0,
                                0xD02020, 0x2040C0, 0xF0D020, 0x20A040, 0x202020,
                                0xF08030, 0x8030A0, 0x60B0E0, 0xE070A0, 0x806040,
                                0xA0A0A0, 0x1A2A5A, 0x7A1A1A, 0xF0E0C0, 0x30C0B0};
    for (int i = 0; i < 20; i++)
        setslot(palette, PC_CROWD + 8 + i, crowd[i]);
    ramp(palette, PC_CONCRETE, PC_CONCRETESHADES, look.concrete, 420, 1100);
    ramp(palette, PC_ROOF, PC_ROOFSHADES, 0xD8DCE0, 520, 1100);
    ramp(palette, PC_BOARD, PC_BOARDSHADES, 0x3A3C44, 300, 1400);
    setslot(palette, PC_BLACK, 0x080808);
    setslot(palette, PC_WHITE, 0xF4F4F0);
    setslot(palette, PC_YELLOW, 0xF0D020);
    setslot(palette, PC_RED, 0xC82020);
    setslot(palette, PC_BASE, 0xFCFCFC);
    // No texture paints with these two: they are the day sky's blue as the
    // panels darken it (by 0.6 and 0.4), which the park's own colours lack.
    setslot(palette, 98, 0x2C4A78);
    setslot(palette, 99, 0x1D3150);
    // Under the field: it shows wherever a field polygon reaching nearer
    // than the near limit is left out, below a low camera, so it is the
    // grass's middle shade (the two stripes' ramps average about 875).
    setslot(palette, PC_GROUND, look.grass, 880);
    setslot(palette, PC_FLATFIELD, look.grass, 900);
    for (int i = 0; i < 8; i++)
        if (PC_BAND + i != PC_CHALK) setslot(palette, PC_BAND + i, BANDCOLOURS[i]);
    setslot(palette, PC_CHALK, 0xF8F8F4);
    // The skin slots as by day, and the uniform slots a neutral grey:
    // the game replaces both.
    SKINCOLOURS day = skincolours(0);
    for (int i = PAL_SKINFIRST; i <= PAL_SKINLAST; i++)
        std::copy(day.c[i], day.c[i] + 3, palette[i]);
    for (int i = PAL_FIGUREFIRST; i <= PAL_FIGURELAST; i++)
        std::copy(day.c[i], day.c[i] + 3, palette[i]);
    for (int i = UNIFORM_FIRST; i < UNIFORM_HOMEFIRST + UNIFORM_SHADES; i++)
        setslot(palette, i, 0x808080);
    ramp(palette, PC_FLATSTAND, 8, look.concrete, 400, 1100);
    // 241 is the third controller's blue until a picture takes the slots.
    setslot(palette, 241, 0x3060F8);
    for (int i = 242; i < 255; i++)
        setslot(palette, i, 0x606060);
}

int fieldcolour(const FIELD_MAP &map, int32_t x, int32_t z, int32_t noise)
{
    int band = wallband(map.outline, x, z);
    if (band == OUTSIDE) return PC_CONCRETE + 2 + (int)(noise % 3); // under the stands
    if (band == ONTRACK) return PC_TRACK + 1 + (int)(noise % 4);
    if (isdirt(map.look, x, z)) return dirtshade(noise);
    return grassshade(map.look, x, z, noise);
}

SHPIMAGE fieldtile(const FIELD_MAP &map, int32_t x0, int32_t z0, int32_t size)
{
    constexpr int PIXELS = 32;
    SHPIMAGE s = image("", PIXELS, PIXELS);
    for (int v = 0; v < PIXELS; v++)
        for (int u = 0; u < PIXELS; u++) {
            int32_t x = x0 + (2 * u + 1) * size / (2 * PIXELS);
            int32_t z = z0 + (2 * v + 1) * size / (2 * PIXELS);
            // Noise by the pixel's place in the tile, so that tiles of the
            // same ground are the same picture.
            at(s, u, v) = (uint8_t)fieldcolour(map, x, z, (int32_t)(hash(u, v) % 60));
        }
    return s;
}

SHPIMAGE parktexture(int which, int park)
{
    SHPIMAGE s;
    switch (which) {
    case PT_WALL:
        // Padding with seams, a yellow line along the top.
        s = image(parktexturenames[which], 64, 32);
        for (int y = 0; y < 32; y++)
            for (int x = 0; x < 64; x++)
                at(s, x, y) = (uint8_t)(y < 2         ? PC_YELLOW
                                        : x % 16 == 0 ? PC_WALL + 1
                                                      : PC_WALL + 3 + (int)(hash(x, y, 7) % 3));
        break;
    case PT_TALL:
        s = image(parktexturenames[which], 64, 128);
        for (int y = 0; y < 128; y++)
            for (int x = 0; x < 64; x++)
                at(s, x, y) =
                    (uint8_t)(y < 2                        ? PC_YELLOW
                              : y % 32 == 0 || x % 32 == 0 ? PC_TALL
                                                           : PC_TALL + 2 + (int)(hash(x, y) % 3));
        break;
    case PT_CROWD:
    case PT_CROWD2:
        // Rows of seats, most of them taken: a face over a shirt in each.
        s = image(parktexturenames[which], 64, 64);
        for (int y = 0; y < 64; y++)
            for (int x = 0; x < 64; x++) {
                int row = y / 8, seat = x / 4, ry = y % 8, rx = x % 4;
                uint32_t h = hash((uint32_t)(seat + 16 * row), (uint32_t)park, (uint32_t)which);
                int taken = h % 10 < (which == PT_CROWD ? 8u : 5u);
                int c;
                if (ry >= 6)
                    c = PC_CONCRETE + 3 + (ry - 6);
                else if (!taken || rx == 3)
                    c = PC_CROWD + 2 + (ry > 2 ? 2 : 0);
                else if (ry < 2)
                    c = PC_CROWD + 8 + (int)(h / 10 % 4);
                else
                    c = PC_CROWD + 12 + (int)(h / 40 % 16);
                at(s, x, y) = (uint8_t)c;
            }
        break;
    case PT_CONCRETE:
        s = image(parktexturenames[which], 32, 32);
        for (int y = 0; y < 32; y++)
            for (int x = 0; x < 32; x++)
                at(s, x, y) = (uint8_t)(PC_CONCRETE + 3 + (int)(hash(x, y, 3) % 3));
        break;
    case PT_ROOF:
        s = image(parktexturenames[which], 64, 64);
        for (int y = 0; y < 64; y++)
            for (int x = 0; x < 64; x++)
                at(s, x, y) =
                    (uint8_t)(x % 16 == 0 || y % 16 == 0 ? PC_ROOF + 2
                                                         : PC_ROOF + 5 + (int)(hash(x, y, 5) % 3));
        break;
    case PT_SCOREBOARD:
        // A frame round a grid of lamps.
        s = image(parktexturenames[which], 128, 24);
        for (int y = 0; y < 24; y++)
            for (int x = 0; x < 128; x++) {
                int frame = x < 2 || y < 2 || x >= 126 || y >= 22;
                int lamp = x % 4 == 1 && y % 4 == 1 && hash(x, y, (uint32_t)park) % 3 == 0;
                at(s, x, y) = (uint8_t)(frame ? PC_BOARD + 4 : lamp ? PC_YELLOW : PC_BOARD);
            }
        break;
    case PT_VIDEOBOARD:
        s = image(parktexturenames[which], 64, 48);
        for (int y = 0; y < 48; y++)
            for (int x = 0; x < 64; x++)
                at(s, x, y) =
                    (uint8_t)(x < 2 || y < 2 || x >= 62 || y >= 46 ? PC_BOARD + 4 : PC_BLACK);
        break;
    default: // the mound
        s = image(parktexturenames[which], 32, 32);
        for (int y = 0; y < 32; y++)
            for (int x = 0; x < 32; x++)
                at(s, x, y) = (uint8_t)dirtshade((int32_t)(hash(x, y, 9) % 60));
        break;
    }
    return s;
}

SHPIMAGE dfltshape(const uint8_t palette[256][3])
{
    SHPIMAGE s = image("DFLT", 16, 16);
    for (int i = 0; i < 256; i++)
        s.pixels[(size_t)i] = (uint8_t)i;
    s.palettetype = SHAPE_PAL6;
    s.palette = argbof(palette);
    return s;
}

std::vector<SHPIMAGE> insetpictures(const FIELD_MAP &map)
{
    // 96 x 72 pixels, 8 units a pixel, each base at the picture's centre.
    std::vector<SHPIMAGE> out;
    const struct {
        const char *name;
        int32_t x, z;
    } bases[2] = {{"bas1", 0, 1440}, {"bas3", -1440, 0}};
    for (const auto &b : bases) {
        SHPIMAGE s = image(b.name, 96, 72);
        for (int v = 0; v < 72; v++)
            for (int u = 0; u < 96; u++) {
                int32_t x = b.x + (u - 48) * 8, z = b.z + (36 - v) * 8;
                int c = fieldcolour(map, x, z, (int32_t)(hash(u, v) % 60));
                if (distance2(x, z, b.x, b.z) <= 24 * 24) c = PC_BASE;
                at(s, u, v) = (uint8_t)c;
            }
        out.push_back(s);
    }
    SHPIMAGE border = image("bord", 100, 76);
    for (int y = 0; y < 76; y++)
        for (int x = 0; x < 100; x++)
            at(border, x, y) = (uint8_t)(x < 2 || y < 2 || x >= 98 || y >= 74 ? PC_BOARD + 5 : 255);
    out.push_back(border);
    return out;
}

BYTES skinpalettebank(int night)
{
    SKINCOLOURS s = skincolours(night);
    // The picture shows the ramps: skin, hair, sky and the other colours.
    SHPIMAGE swatch = image("mn00", 52, 4);
    for (int i = 0; i < 52; i++)
        for (int y = 0; y < 4; y++)
            at(swatch, i, y) = (uint8_t)(PAL_SKINFIRST + i);
    swatch.palettetype = SHAPE_PAL6;
    swatch.palette = argbof(s.c);
    return writeshapebank({swatch});
}

BYTES skybank()
{
    // The sky: from colour 140 at the top to the horizon's 134, with flat
    // clouds; the last row meets the horizon, the tile repeats across. It
    // reaches far enough above the horizon to show over the stands from
    // behind the plate (about 190 rows at 640x480), else the sky switched
    // off would leave the picture as it was.
    constexpr int SKYH = 192, SKYTOP = 48;
    const int clouds[8][4] = {{18, 30, 14, 4},  {60, 62, 18, 4},  {100, 22, 10, 3},
                              {36, 100, 16, 3}, {94, 128, 20, 4}, {116, 88, 9, 2},
                              {56, 152, 12, 3}, {20, 170, 10, 2}};
    SHPIMAGE sky = image("bsky", 128, SKYH);
    for (int y = 0; y < SKYH; y++)
        for (int x = 0; x < 128; x++) {
            int shade = y < SKYTOP ? PAL_SKY : 139 - (y - SKYTOP) * 6 / (SKYH - SKYTOP);
            shade = clampint(shade, 134, PAL_SKY);
            for (const auto &c : clouds) {
                int dx = (x - c[0]) * c[3], dy = (y - c[1]) * c[2];
                if (dx * dx + dy * dy <= c[2] * c[2] * c[3] * c[3]) shade = 141;
            }
            at(sky, x, y) = (uint8_t)shade;
        }
    // The ground band beyond the stands: tree tops and fields, tiling in
    // both directions.
    SHPIMAGE ground = image("grnd", 128, 32);
    const int band[6] = {PC_BAND, PC_BAND + 1, PC_BAND + 3, PC_BAND + 4, PC_BAND + 5, PC_BAND + 6};
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 128; x++)
            at(ground, x, y) = (uint8_t)band[hash((uint32_t)x / 4, (uint32_t)y / 4) % 6];
    return writeshapebank({sky, ground});
}

BYTES logobank(int side, std::string &error)
{
    ARTFONT font;
    if (!artfont("DejaVuSans-Bold.ttf", 18, font, error)) return {};
    int first = side ? PAL_AWAYLOGO : PAL_HOMELOGO;
    std::vector<SHPIMAGE> logos;
    for (int team = 0; team < NUMUNIFORMTEAMS; team++) {
        ARTPALETTE p = artpalette(first, first + PAL_LOGOCOLOURS);
        auto rgb = [](const uint8_t *c) {
            return (uint32_t)c[0] << 18 | (uint32_t)c[1] << 10 | (uint32_t)c[2] << 2;
        };
        const uint8_t(*colours)[3] = UNIFORM_COLOURS[team];
        int dark = artcolour(p, rgb(colours[UNIFORM_TEAM]));
        int body = artcolour(p, rgb(colours[UNIFORM_TEAM + 5]));
        int trim = artcolour(p, rgb(colours[UNIFORM_TRIM + 3]));
        int white = artcolour(p, 0xF4F4F0);
        artcolour(p, rgb(colours[UNIFORM_TRIM + 1]));
        artcolour(p, rgb(colours[UNIFORM_TEAM + 2]));
        ARTCANVAS c = artcanvas(64, 64, ARTKEY);
        artdisc(c, 32, 32, 31, dark);
        artdisc(c, 32, 32, 28, body);
        artring(c, 32, 32, 24, 26, trim);
        std::string abbrev = teamabbrev(team);
        arttextcentre(c, p, font, abbrev, 33, 33 - font.lineheight / 2, dark);
        arttextcentre(c, p, font, abbrev, 32, 32 - font.lineheight / 2, white);
        char name[8];
        std::snprintf(name, sizeof name, "lg%02d", team);
        logos.push_back(artshape(c, p, name, 0, 0));
    }
    return writeshapebank(logos);
}
