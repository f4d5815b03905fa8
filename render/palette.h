// palette.h - the match palette and the colour tables built from it: the
// stadium's palette with the skin colours of day or night, the two teams'
// uniforms and the logos; each figure's colour remap, the shadow remap, the
// shade tables and the chalk-line blend table.
#pragma once
#include "uniform.h"

#include <cstdint>

struct SHAPE_HEADER;

// The match palette's slots. Everything not named here comes from the
// stadium's "DFLT" palette.
enum : int {
    PAL_GROUND = 100,    // below the ground band and the field
    PAL_FLATFIELD = 101, // field polygons and ground in flat mode
    PAL_CHALK = 104,     // the chalk-line colour
    PAL_SKINFIRST = 110, // 110..161: skin, hair and sky, day or night
    PAL_SKINLAST = 161,
    PAL_SKY = 140,         // the sky above the sky shape and in flat mode
    PAL_FLATSTAND = 230,   // 230..237: stadium polygons in flat mode
    PAL_FIGUREFIRST = 238, // 238..240: further figure colours, day or night
    PAL_FIGURELAST = 240,
    PAL_PICTUREFIRST = 240, // 240..254: a score animation's or batter picture's colours
    PAL_HOMELOGO = 243,     // 243..248: the home logo's colours
    PAL_AWAYLOGO = 249,     // 249..254: the visitors' logo colours
    PAL_LOGOCOLOURS = 6,
    PAL_SHADE = 254, // darkens what lies beneath in shading blits
    PAL_TRANSPARENT = 255,
};

// Skin ramps by skin index and hair ramps by hair index.
extern const int skinramps[3];
extern const int hairramps[3];

constexpr int NUMUNIFORMTEAMS = 30;
constexpr int UNIFORMCOLOURS = 2 * UNIFORM_SHADES; // road, then home
// 6-bit red, green, blue of each team's road shades (0..33) and home shades
// (34..67), by team number 0..29: UNIFORM_COLOURS[team][shade][channel].
extern const uint8_t (*const UNIFORM_COLOURS)[UNIFORMCOLOURS][3];

struct GAME_PALETTE {
    uint8_t rgb[256][3]; // 6-bit
};
extern GAME_PALETTE gamepalette;

// Figure objects: 0..19 the players (team x 10 + position), 20..23 the
// umpires.
constexpr int NUMFIGUREREMAPS = 24;
constexpr int32_t PALETTESBLOCK = 9960;

// The tables in the "palettes" block; null while it is not reserved.
extern uint8_t *figureremaps[NUMFIGUREREMAPS];
extern uint8_t *shadowremap;
extern uint8_t *shadetables[3]; // 1 shadows, 2 inset and panel ground, 3 dark panels
extern uint8_t *sparetables[4];
extern const uint8_t identityremap[256];

// 1 before the match: reserves and lays out "palettes" (once). 0 after it:
// frees it and the skin palette files, so the next match loads them anew,
// and gives every colour back to the colour searches.
void AllocPaletteTables(int on);
void LayoutPaletteTables();

// The 6-bit palette attached to a shape, or null.
const uint8_t *FindPal6(const SHAPE_HEADER *shape);

// From the stadium loader with its "DFLT" shape: the remaps, then the whole
// match palette and its tables.
void ApplyStadiumPalette(const SHAPE_HEADER *dflt);
void SetupMatchPalette(const uint8_t *palette);
void BuildPlayerRemaps(const uint8_t *palette);
void BuildLightingTables(const uint8_t *palette);
void SetUniformPalettes();
void LoadSkinColours();
// Day or night skin colours again, and the palette loaded.
void SetSkinPalette();
// The logos' colours: side 0 the home logo into 243..248, side 1 the
// visitors' into 249..254; SetLogoPalettes takes them from the "hlogo" and
// "vlogo" blocks.
void LoadLogoPalette(const SHAPE_HEADER *logo, int side);
void SetLogoPalettes();
// A score animation's or batter picture's colours into 240..254; once the
// picture has gone, RestorePicturePalette gives those slots back the colours
// they had before it (the logos' and the park's).
void LoadPicturePalette(const SHAPE_HEADER *picture);
void RestorePicturePalette();

// The remap and shade tables of the remapping blitters, before a draw.
void SelectDefaultRemap();
void SelectFigureRemap(int object);
void SelectShadowRemap();
void SelectDimShade();
void SelectPanelShade();

// "AALIAS": the colour nearest to the chalk-line colour, that colour's 8-bit
// red, green and blue, then 16 rows of 256: row k - 1 maps each colour to the
// one nearest to it moved k/16 of the way to the line colour.
constexpr int32_t LINEBLENDBYTES = 4100;
extern uint8_t *lineblend;
void BuildLineBlend(const uint8_t *palette);
void FreeLineBlend();

// The filtered scaler's colour lookups ("AAPLUT"); the match draws nothing
// with that scaler.
constexpr int32_t BLENDLOOKUPBYTES = 13312;
void SetupScalerTables();
void AllocBlendLookup(int on);
