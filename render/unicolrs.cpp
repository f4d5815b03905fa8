// unicolrs.cpp - the uniform colours of the 30 teams: for each team its road
// shades and its home shades, in the layout of uniform.h. A team is given by
// its few colours; the ramps of shades are worked out from them when the
// program is built.
#include "palette.h"

namespace
{

// One team's uniform colours (0xRRGGBB): the team colour (cap, helmet,
// sleeves, socks), the trim and lettering, and the road jersey. Home
// jerseys and pants are white, road pants grey.
struct TEAM_UNIFORM {
    uint32_t team;
    uint32_t trim;
    uint32_t road;
};

constexpr uint32_t HOMEWHITE = 0xF2F0EA;
constexpr uint32_t ROADGREY = 0xA9ABAE;
constexpr uint32_t ROADPANTS = 0xB9BABC;

// clang-format off
constexpr TEAM_UNIFORM TEAMUNIFORMS[NUMUNIFORMTEAMS] = {
    {0x1B3A6B, 0xF2B134, ROADGREY}, {0x8C1C13, 0xF4E3C1, ROADGREY}, // 0
    {0x2E5E4E, 0xE8D8A8, 0x2E5E4E}, {0x27408B, 0xD9D9D9, ROADGREY}, // 2
    {0x5B2A86, 0xF0C419, ROADGREY}, {0x333333, 0xE5383B, 0x4A4A4A}, // 4
    {0x006D77, 0xFFDDD2, ROADGREY}, {0x9C2A00, 0xFFD166, ROADGREY}, // 6
    {0x264653, 0xE9C46A, 0x264653}, {0x6A2C91, 0xE0AAFF, ROADGREY}, // 8
    {0xB5179E, 0xFFE5EC, ROADGREY}, {0x2B9348, 0xF1FA8C, 0x2B9348}, // 10
    {0x023E8A, 0x90E0EF, ROADGREY}, {0xC00000, 0xFFBA08, ROADGREY}, // 12
    {0x3D405B, 0xF2CC8F, 0x3D405B}, {0x118AB2, 0xFFE8A3, ROADGREY}, // 14
    {0x6A040F, 0xFFBA08, ROADGREY}, {0x073B4C, 0x06D6A0, 0x073B4C}, // 16
    {0x5F0F40, 0xFB8B24, ROADGREY}, {0x0F4C5C, 0xF08A4B, ROADGREY}, // 18
    {0x283618, 0xDDA15E, 0x283618}, {0x1D3557, 0xF1FAEE, ROADGREY}, // 20
    {0x4A4E69, 0xF2E9E4, ROADGREY}, {0x7F5539, 0xEDE0D4, 0x7F5539}, // 22
    {0x003049, 0xFCBF49, ROADGREY}, {0x540B0E, 0xE09F3E, ROADGREY}, // 24
    {0x2D6A4F, 0xD8F3DC, 0x2D6A4F}, {0x3A0CA3, 0x4CC9F0, ROADGREY}, // 26
    {0x14213D, 0xFCA311, ROADGREY}, {0x780000, 0xFDF0D5, 0x780000}, // 28: the two All-Star sides
};
// clang-format on

// Shoes, belt and the shadows of the cloth; the same for every team.
constexpr uint8_t DARKRAMP[UNIFORM_DARKSHADES] = {0, 6, 12, 17};
constexpr uint8_t GLOVE[UNIFORM_GLOVESHADES][3] = {{26, 15, 7}, {41, 26, 12}};

// Shade k of n of a colour, dark to light: from 0.56 to 1.28 times it, in
// 6-bit values.
constexpr uint8_t shade(uint32_t rgb, int channel, int k, int n)
{
    uint32_t v = (rgb >> (16 - 8 * channel)) & 255;
    uint32_t scaled = v * 63 / 255 * (uint32_t)(56 + 72 * k / (n - 1)) / 100;
    return (uint8_t)(scaled > 63 ? 63 : scaled);
}

struct UNIFORM_TABLE {
    uint8_t c[NUMUNIFORMTEAMS][UNIFORMCOLOURS][3];

    constexpr void ramp(uint8_t (*out)[3], uint32_t rgb, int n)
    {
        for (int k = 0; k < n; k++)
            for (int ch = 0; ch < 3; ch++)
                out[k][ch] = shade(rgb, ch, k, n);
    }
    constexpr void side(uint8_t (*out)[3], const TEAM_UNIFORM &t, int home)
    {
        for (int k = 0; k < UNIFORM_DARKSHADES; k++)
            for (int ch = 0; ch < 3; ch++)
                out[UNIFORM_DARK + k][ch] = DARKRAMP[k];
        ramp(out + UNIFORM_JERSEY, home ? HOMEWHITE : t.road, UNIFORM_JERSEYSHADES);
        ramp(out + UNIFORM_PANTS, home ? HOMEWHITE : ROADPANTS, UNIFORM_PANTSSHADES);
        ramp(out + UNIFORM_TEAM, t.team, UNIFORM_TEAMSHADES);
        ramp(out + UNIFORM_TRIM, t.trim, UNIFORM_TRIMSHADES);
        for (int k = 0; k < UNIFORM_GLOVESHADES; k++)
            for (int ch = 0; ch < 3; ch++)
                out[UNIFORM_GLOVE + k][ch] = GLOVE[k][ch];
    }
    constexpr UNIFORM_TABLE() : c()
    {
        for (int team = 0; team < NUMUNIFORMTEAMS; team++) {
            side(c[team], TEAMUNIFORMS[team], 0);
            side(c[team] + UNIFORM_SHADES, TEAMUNIFORMS[team], 1);
        }
    }
};

constexpr UNIFORM_TABLE UNIFORMTABLE;

} // namespace

const uint8_t (*const UNIFORM_COLOURS)[UNIFORMCOLOURS][3] = UNIFORMTABLE.c;
