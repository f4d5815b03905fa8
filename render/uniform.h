// uniform.h - the palette entries a figure frame paints with and what each
// uniform shade stands for, shared by the figure generator, the uniform
// colour table and the figures' colour remaps.
//
// Frames paint the visitors' shades 162..195, the skin ramp 110..117, the
// hair ramp 142..145 and 255 (transparent), nothing else. The home team's
// remap moves 162..195 to the same shades at 196..229; a player's remap
// moves the skin and hair ramps to his own.
#pragma once

constexpr int UNIFORMFIRST = 162;     // the visitors' shades, as frames paint them
constexpr int UNIFORMHOMEFIRST = 196; // the home team's
constexpr int UNIFORMSHADES = 34;

// Offsets from a side's first shade; every ramp runs dark to light.
constexpr int UNI_DARK = 0; // shoes, belt, cloth shadow
constexpr int UNI_DARKSHADES = 4;
constexpr int UNI_JERSEY = 4;
constexpr int UNI_JERSEYSHADES = 8;
constexpr int UNI_PANTS = 12;
constexpr int UNI_PANTSSHADES = 8;
constexpr int UNI_TEAM = 20; // cap, helmet, sleeves, socks
constexpr int UNI_TEAMSHADES = 8;
constexpr int UNI_TRIM = 28; // trim and lettering
constexpr int UNI_TRIMSHADES = 4;
constexpr int UNI_GLOVE = 32; // glove leather dark, light: alike in both of a team's rows
constexpr int UNI_GLOVESHADES = 2;
static_assert(UNI_GLOVE + UNI_GLOVESHADES == UNIFORMSHADES);

// Skin: three ramps of 8 shades, dark to light; frames paint ramp 0.
constexpr int SKINFIRST = 110;
constexpr int SKINSHADES = 8;
// Hair: three ramps of 4 shades; frames paint ramp 0.
constexpr int HAIRFIRST = 142;
constexpr int HAIRSHADES = 4;

constexpr int FIGURETRANSPARENT = 255;
