// palette.cpp - the match palette assembled from the stadium's palette, the
// skin colours of day or night, the uniforms and the logos, and the remap,
// shade and blend tables built from it once a match.
#include "palette.h"
#include "view.h"
#include "pc/machine.h"
#include "fieldlns.h"
#include "cmn/bldtbl.h"
#include "cmn/debug.h"
#include "cmn/fixmath.h"
#include "cmn/getargb.h"
#include "cmn/init.h"
#include "cmn/loadshp.h"
#include "cmn/memman.h"
#include "cmn/shpbytes.h"
#include "league/playerdb.h"
#include "game/game.h"
#include "game/paths.h"

#include <cstring>

const int skinramps[3] = {110, 126, 118};
const int hairramps[3] = {142, 150, 146};

GAME_PALETTE gamepalette;
uint8_t *figureremaps[NUMFIGUREREMAPS];
uint8_t *shadowremap;
uint8_t *shadetables[3];
uint8_t *sparetables[4];
uint8_t *lineblend;

namespace
{

const char SOURCE[] = "render\\palette";

uint8_t *palettetables;

// The colours a picture's palette took over while the picture shows: 240,
// the red of the panels' values, the seams and the second controller, and
// the two after it are the park's own, and stay the picture's unless they
// are given back.
constexpr int PICTURESLOTS = 254 - PAL_PICTUREFIRST + 1;
uint8_t picturetook[PICTURESLOTS][3];
int picturetaken;

// The day and night skin palette files, loaded once a match.
SHAPE_FILE *skinfiles[2];
const char *const SKINFILES[2] = {"daypal.fsh", "nitepal.fsh"};

// The tables and the skin files live in one run's memory.
void resetpalette()
{
    gamepalette = GAME_PALETTE{};
    for (uint8_t *&t : figureremaps) t = nullptr;
    shadowremap = lineblend = palettetables = nullptr;
    for (uint8_t *&t : shadetables) t = nullptr;
    for (uint8_t *&t : sparetables) t = nullptr;
    skinfiles[0] = skinfiles[1] = nullptr;
    picturetaken = 0;
}
PC_RESET palettereset(resetpalette);

// Shade factors (16.16) of tables 1-3, by GAME_DEF.lighting 0 and 1.
const int32_t SHADEFACTORS[3][2] = {
    {32768, 45875}, // 1: player and ball shadows
    {32768, 39321}, // 2: inset and panel backgrounds
    {19660, 26214}, // 3: the link and overlay panels
};

// Colours that change during a match: the uniforms (with each pair of
// teams) and the picture and logo slots (with each logo or picture shown).
// A colour search never picks them, or a shade, a blend or a colour looked
// up once would turn into another colour when they change.
int changingcolour(int i)
{
    return (i >= UNIFORM_FIRST && i < UNIFORM_HOMEFIRST + UNIFORM_SHADES) || i >= PAL_PICTUREFIRST;
}

void keepchangingcoloursout()
{
    uint8_t usable[256];
    for (int i = 0; i < 256; i++)
        usable[i] = !changingcolour(i) && i != PAL_SHADE && i != PAL_TRANSPARENT;
    setcolourflags(nullptr, usable);
}

void copyslots(const uint8_t *from, int first, int last)
{
    std::memcpy(gamepalette.rgb[first], from + 3 * first, (size_t)(last - first + 1) * 3);
}

void loadgamepalette()
{
    setpalette6(0, 256, &gamepalette.rgb[0][0]);
}

int uniformteam(int side)
{
    int team = game.team[side];
    // The free agents and any number past the table wear team 0's colours.
    return team < NUMUNIFORMTEAMS ? team : 0;
}

const PLAYER_ATTR *playerattr(int p)
{
    const FIELD_PLAYER &player = game.players[p];
    if (player.attr) return player.attr;
    return &game.attribs[p / 10][(player.bits & 31) % ROSTERSIZE];
}

// The nearest colour of the palette to an 8-bit colour among the usable
// ones: squared distance, ties to the lower index.
int nearestcolour(const uint8_t *palette, int r, int g, int b)
{
    int best = 0;
    int64_t bestdistance = -1;
    for (int j = 0; j < 256; j++) {
        if (!usablecolours[j]) continue;
        int dr = palette[3 * j] * 4 - r, dg = palette[3 * j + 1] * 4 - g,
            db = palette[3 * j + 2] * 4 - b;
        int64_t d = (int64_t)dr * dr + (int64_t)dg * dg + (int64_t)db * db;
        if (bestdistance < 0 || d < bestdistance) {
            best = j;
            bestdistance = d;
        }
    }
    return best;
}

// The logo block's shape, with its palette record lying whole inside the
// block; the block is refused by name otherwise.
const SHAPE_HEADER *logoshape(const char *name)
{
    MEM_BLOCK *block = findrammemblockbyname(name);
    if (!block) {
        FATALERROR(SOURCE, "SetLogoPalettes - %s IS NOT LOADED\n", name);
        return nullptr;
    }
    const uint8_t *base = (const uint8_t *)getmemaddress(block);
    int64_t size = block->requested;
    const SHAPE_HEADER *shape = (const SHAPE_HEADER *)base;
    int64_t at = shapenext(shape);
    if (size < (int64_t)sizeof(SHAPE_HEADER) || at < (int64_t)sizeof(SHAPE_HEADER) ||
        at + SHAPERECORDHEADER + 768 > size)
        FATALERROR(SOURCE, "SetLogoPalettes - %s: PALETTE OUTSIDE THE BLOCK\n", name);
    return shape;
}

// The filtered scaler's tables: 16 levels of every colour pre-multiplied,
// and its colour lookup.
uint32_t scalerlevels[16][256];
uint32_t scalerlookup[256];
uint8_t *blendlookup;
void resetblendlookup() { blendlookup = nullptr; }
PC_RESET blendlookupreset(resetblendlookup);

uint32_t premultiplied(uint32_t argb, int weight, int of)
{
    uint32_t a = 255u * (uint32_t)weight / (uint32_t)of;
    uint32_t r = ((argb >> 16) & 255) * (uint32_t)weight / (uint32_t)of;
    uint32_t g = ((argb >> 8) & 255) * (uint32_t)weight / (uint32_t)of;
    uint32_t b = (argb & 255) * (uint32_t)weight / (uint32_t)of;
    return a << 24 | r << 16 | g << 8 | b;
}

} // namespace

const uint8_t identityremap[256] = {
#define ROW(n) n, n + 1, n + 2, n + 3, n + 4, n + 5, n + 6, n + 7
#define ROWS(n) ROW(n), ROW(n + 8), ROW(n + 16), ROW(n + 24)
    ROWS(0), ROWS(32), ROWS(64), ROWS(96), ROWS(128), ROWS(160), ROWS(192), ROWS(224),
#undef ROWS
#undef ROW
};

void LayoutPaletteTables()
{
    uint8_t *t = palettetables;
    for (uint8_t *&remap : figureremaps) {
        remap = t;
        t += 256;
    }
    shadowremap = t;
    t += 256;
    for (uint8_t *&shade : shadetables) {
        shade = t;
        t += 256;
    }
    for (uint8_t *&spare : sparetables) {
        spare = t;
        t += 256;
    }
}

void AllocPaletteTables(int on)
{
    if (on) {
        if (palettetables) return;
        palettetables = (uint8_t *)reservememadr("palettes", PALETTESBLOCK, 0);
        std::memset(palettetables, 0, PALETTESBLOCK);
        LayoutPaletteTables();
        return;
    }
    if (palettetables) freemem(palettetables);
    palettetables = nullptr;
    for (uint8_t *&remap : figureremaps)
        remap = nullptr;
    shadowremap = nullptr;
    for (uint8_t *&shade : shadetables)
        shade = nullptr;
    for (uint8_t *&spare : sparetables)
        spare = nullptr;
    for (SHAPE_FILE *&file : skinfiles) {
        if (file) freemem(file);
        file = nullptr;
    }
    uint8_t usable[256];
    for (int i = 0; i < 256; i++)
        usable[i] = i != PAL_SHADE && i != PAL_TRANSPARENT;
    setcolourflags(nullptr, usable);
}

const uint8_t *FindPal6(const SHAPE_HEADER *shape)
{
    int32_t next = shapenext(shape);
    if (next == 0) return nullptr;
    const uint8_t *record = (const uint8_t *)shape + next;
    if (record[0] != SHAPE_PAL6) return nullptr;
    return record + SHAPERECORDHEADER;
}

void ApplyStadiumPalette(const SHAPE_HEADER *dflt)
{
    const uint8_t *palette = FindPal6(dflt);
    if (!palette) {
        FATALERROR(SOURCE, "FATAL ERROR pal6bit not found for DFLT\n");
        return;
    }
    AllocPaletteTables(1);
    BuildPlayerRemaps(palette);
    SetupMatchPalette(palette);
}

void SetupMatchPalette(const uint8_t *palette)
{
    view.night = game.night;
    std::memcpy(gamepalette.rgb, palette, sizeof gamepalette.rgb);
    LoadSkinColours();
    GAME_PALETTE matching = gamepalette;
    for (int i = UNIFORM_FIRST; i < UNIFORM_HOMEFIRST + UNIFORM_SHADES; i++) {
        matching.rgb[i][0] = 63;
        matching.rgb[i][1] = 0;
        matching.rgb[i][2] = 63;
    }
    keepchangingcoloursout();
    setpalette6(0, 256, &matching.rgb[0][0]);
    initinversetbl();
    SetUniformPalettes();
    BuildLightingTables(&gamepalette.rgb[0][0]);
    InitFieldLines(&gamepalette.rgb[0][0]);
    SetupScalerTables();
}

void BuildPlayerRemaps(const uint8_t *)
{
    for (int object = 0; object < NUMFIGUREREMAPS; object++) {
        uint8_t *remap = figureremaps[object];
        std::memcpy(remap, identityremap, 256);
        if (object < 10)
            for (int i = 0; i < UNIFORM_SHADES; i++)
                remap[UNIFORM_FIRST + i] = (uint8_t)(UNIFORM_HOMEFIRST + i);
    }
    for (int p = 0; p < 20; p++) {
        const PLAYER_ATTR &attr = *playerattr(p);
        int skin = GetSkinToneIndex((int32_t)GetAttr(attr, AF_SKIN));
        int hair = GetHairColourIndex((int32_t)GetAttr(attr, AF_HAIR));
        for (int k = 0; k < SKIN_SHADES; k++)
            figureremaps[p][SKIN_FIRST + k] = (uint8_t)(skinramps[skin] + k);
        for (int k = 0; k < HAIR_SHADES; k++)
            figureremaps[p][HAIR_FIRST + k] = (uint8_t)(hairramps[hair] + k);
    }
}

void BuildLightingTables(const uint8_t *palette)
{
    for (int i = 0; i < 255; i++)
        shadowremap[i] = PAL_SHADE;
    shadowremap[255] = PAL_TRANSPARENT;
    int lit = game.lighting ? 1 : 0;
    for (int t = 0; t < 3; t++)
        makeshademap(SHADEFACTORS[t][lit], palette, shadetables[t]);
}

void SetUniformPalettes()
{
    const uint8_t(*road)[3] = UNIFORM_COLOURS[uniformteam(SIDE_AWAY)];
    const uint8_t(*home)[3] = UNIFORM_COLOURS[uniformteam(SIDE_HOME)] + UNIFORM_SHADES;
    std::memcpy(gamepalette.rgb[UNIFORM_FIRST], road, UNIFORM_SHADES * 3);
    std::memcpy(gamepalette.rgb[UNIFORM_HOMEFIRST], home, UNIFORM_SHADES * 3);
    loadgamepalette();
}

void LoadSkinColours()
{
    int night = view.night ? 1 : 0;
    for (int f = 0; f < 2; f++)
        if (!skinfiles[f]) skinfiles[f] = loadshapeadr(MakeArtPath(SKINFILES[f]), 0);
    const SHAPE_HEADER *shape = locateshapequiet(skinfiles[night], "mn00");
    const uint8_t *palette = shape ? FindPal6(shape) : nullptr;
    if (!palette) {
        FATALERROR(SOURCE, "FATAL ERROR pal not found for skinpal (%s)\n", SKINFILES[night]);
        return;
    }
    copyslots(palette, PAL_SKINFIRST, PAL_SKINLAST);
    copyslots(palette, PAL_FIGUREFIRST, PAL_FIGURELAST);
}

void SetSkinPalette()
{
    LoadSkinColours();
    loadgamepalette();
}

void LoadLogoPalette(const SHAPE_HEADER *logo, int side)
{
    const uint8_t *palette = FindPal6(logo);
    if (!palette) {
        FATALERROR(SOURCE, "FATAL ERROR pal6bit not found for logo  team:%d  \n",
                   game.team[side ? SIDE_AWAY : SIDE_HOME]);
        return;
    }
    int first = side ? PAL_AWAYLOGO : PAL_HOMELOGO;
    copyslots(palette, first, first + PAL_LOGOCOLOURS - 1);
    loadgamepalette();
}

void SetLogoPalettes()
{
    LoadLogoPalette(logoshape("hlogo"), 0);
    LoadLogoPalette(logoshape("vlogo"), 1);
}

void LoadPicturePalette(const SHAPE_HEADER *picture)
{
    const uint8_t *palette = FindPal6(picture);
    if (!palette) {
        FATALERROR(SOURCE, "FATAL ERROR pal6bit not found for scoreanim or batter pix\n");
        return;
    }
    if (!picturetaken)
        std::memcpy(picturetook, gamepalette.rgb[PAL_PICTUREFIRST], sizeof picturetook);
    picturetaken = 1;
    copyslots(palette, PAL_PICTUREFIRST, 254);
    loadgamepalette();
}

void RestorePicturePalette()
{
    if (!picturetaken) return;
    picturetaken = 0;
    std::memcpy(gamepalette.rgb[PAL_PICTUREFIRST], picturetook, sizeof picturetook);
    loadgamepalette();
}

void SelectDefaultRemap()
{
    setremaptable(identityremap);
}

void SelectFigureRemap(int object)
{
    setremaptable(object >= 0 && object < NUMFIGUREREMAPS ? figureremaps[object] : identityremap);
}

void SelectShadowRemap()
{
    setremaptable(shadowremap);
    setshadetable(shadetables[0]);
}

void SelectDimShade()
{
    setshadetable(shadetables[1]);
}

void SelectPanelShade()
{
    setshadetable(shadetables[2]);
}

void BuildLineBlend(const uint8_t *palette)
{
    if (!lineblend) lineblend = (uint8_t *)reservememadr("AALIAS", LINEBLENDBYTES, MB_HIGH);
    int line[3];
    for (int c = 0; c < 3; c++)
        line[c] = palette[3 * PAL_CHALK + c] * 4;
    lineblend[0] = (uint8_t)nearestcolour(palette, line[0], line[1], line[2]);
    for (int c = 0; c < 3; c++)
        lineblend[1 + c] = (uint8_t)line[c];
    for (int k = 1; k <= 16; k++) {
        uint8_t *row = lineblend + 4 + 256 * (k - 1);
        for (int i = 0; i < 256; i++) {
            int moved[3];
            for (int c = 0; c < 3; c++)
                moved[c] = interpolate(palette[3 * i + c] * 4, line[c], k * 4096);
            row[i] = (uint8_t)nearestcolour(palette, moved[0], moved[1], moved[2]);
        }
    }
}

void FreeLineBlend()
{
    if (lineblend) freemem(lineblend);
    lineblend = nullptr;
}

void AllocBlendLookup(int on)
{
    if (on) {
        if (!blendlookup) blendlookup = (uint8_t *)reservememadr("AAPLUT", BLENDLOOKUPBYTES, 0);
        return;
    }
    if (blendlookup) freemem(blendlookup);
    blendlookup = nullptr;
}

void SetupScalerTables()
{
    AllocBlendLookup(1);
    uint32_t argb[256];
    getpaletteargb(0, 256, argb);
    for (int level = 0; level < 16; level++)
        for (int i = 0; i < 256; i++)
            scalerlevels[level][i] = premultiplied(argb[i], level, 15);
    for (int i = 0; i < 256; i++)
        scalerlookup[i] = argb[i];
    // Per colour, its linear address and twelve weights of it.
    uint32_t *pointers = (uint32_t *)blendlookup;
    uint32_t *weights = pointers + 256;
    for (int i = 0; i < 256; i++) {
        pointers[i] = pclin(weights + 12 * i);
        for (int w = 0; w < 12; w++)
            weights[12 * i + w] = premultiplied(argb[i], w + 1, 12);
    }
}
