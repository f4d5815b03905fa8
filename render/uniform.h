// uniform.h - the colours the figures paint with: the uniform shades that
// each team's row of UNIFORM_COLOURS gives (road shades in 162..195, the
// same shades of the home uniform in 196..229), the skin ramp and the hair
// ramp. The frames use only these and the transparent 255, so the figure
// remaps give every player his team's uniform, his skin and his hair.
#pragma once

// The visiting team's uniform (what the frames are drawn in) and the home
// team's copy of the same shades.
constexpr int UNIFORM_FIRST = 162;
constexpr int UNIFORM_SHADES = 34;
constexpr int UNIFORM_HOMEFIRST = 196;

// Offsets from UNIFORM_FIRST (and from UNIFORM_HOMEFIRST); every ramp runs
// dark to light.
constexpr int UNIFORM_DARK =
    0; // shoes, belt, cloth shadow; row 0 starts (0,0,0),(6,6,6),(12,12,12),(17,17,17)
constexpr int UNIFORM_DARKSHADES = 4;
constexpr int UNIFORM_JERSEY = 4;
constexpr int UNIFORM_JERSEYSHADES = 8;
constexpr int UNIFORM_PANTS = 12;
constexpr int UNIFORM_PANTSSHADES = 8;
constexpr int UNIFORM_TEAM = 20; // cap, helmet, sleeves, socks
constexpr int UNIFORM_TEAMSHADES = 8;
constexpr int UNIFORM_TRIM = 28; // trim and lettering
constexpr int UNIFORM_TRIMSHADES = 4;
constexpr int UNIFORM_GLOVE = 32; // glove leather dark, light; alike in both rows of a team
constexpr int UNIFORM_GLOVESHADES = 2;

// Skin (dark to light) and hair ramps as the frames use them; the remaps
// replace them by the player's own.
constexpr int SKIN_FIRST = 110;
constexpr int SKIN_SHADES = 8;
constexpr int HAIR_FIRST = 142;
constexpr int HAIR_SHADES = 4;
