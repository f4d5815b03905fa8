// stadium.cpp - the table of the 30 stadiums, loading a park's model with
// its textures and palette when a match starts, freeing it afterwards, and
// the match's wind.
#include "stadium.h"
#include "pc/machine.h"
#include "camera.h"
#include "display.h"
#include "fieldgfx.h"
#include "overlay.h"
#include "palette.h"
#include "cmn/debug.h"
#include "cmn/init.h"
#include "cmn/keyboard.h"
#include "cmn/linpoly.h"
#include "cmn/loadcall.h"
#include "cmn/loadshp.h"
#include "cmn/memman.h"
#include "match/wall.h"
#include "game/game.h"
#include "game/options.h"
#include "game/paths.h"
#include "game/random.h"
#include "tga/movdfl.h"

#include <cstdio>
#include <cstring>

// clang-format off
const STADIUM_INFO stadiuminfo[NUMSTADIUMROWS] = {
    // model      shapes      wind  day min, max  night min, max  dome
    {"ori.std", "orib.fsh", 6, 5, 15, 5, 15, 0},   // 0
    {"fen.std", "fenb.fsh", 9, 5, 15, 5, 15, 0},   // 1
    {"tig.std", "tigb.fsh", 2, 5, 15, 5, 15, 0},   // 2
    {"yan.std", "yanb.fsh", 2, 5, 15, 5, 15, 0},   // 3
    {"sky.std", "skyb.fsh", 0, 0, 0, 0, 0, 0},     // 4
    {"com.std", "comb.fsh", 9, 10, 25, 10, 25, 0}, // 5
    {"jac.std", "jacb.fsh", 9, 5, 15, 5, 15, 0},   // 6
    {"roy.std", "royb.fsh", 2, 5, 15, 5, 15, 0},   // 7
    {"cou.std", "coub.fsh", 2, 5, 15, 5, 15, 0},   // 8
    {"met.std", "metb.fsh", 0, 0, 0, 0, 0, 1},     // 9
    {"ana.std", "anab.fsh", 2, 5, 15, 5, 15, 0},   // 10
    {"oak.std", "oakb.fsh", 2, 5, 15, 5, 15, 0},   // 11
    {"kin.std", "kinb.fsh", 0, 0, 0, 0, 0, 1},     // 12
    {"arl.std", "arlb.fsh", 2, 5, 15, 5, 15, 0},   // 13
    {"flt.std", "fltb.fsh", 2, 5, 15, 5, 15, 0},   // 14
    {"joe.std", "joeb.fsh", 2, 5, 15, 5, 15, 0},   // 15
    {"oly.std", "olyb.fsh", 0, 0, 0, 0, 0, 1},     // 16
    {"she.std", "sheb.fsh", 2, 5, 15, 5, 15, 0},   // 17
    {"vet.std", "vetb.fsh", 2, 5, 15, 5, 15, 0},   // 18
    {"wri.std", "wrib.fsh", 9, 5, 15, 5, 15, 0},   // 19
    {"riv.std", "rivb.fsh", 2, 5, 15, 5, 15, 0},   // 20
    {"ast.std", "astb.fsh", 0, 0, 0, 0, 0, 1},     // 21
    {"3ri.std", "3rib.fsh", 2, 5, 15, 5, 15, 0},   // 22
    {"bus.std", "busb.fsh", 2, 5, 15, 5, 15, 0},   // 23
    {"coo.std", "coob.fsh", 2, 5, 15, 5, 15, 0},   // 24
    {"dod.std", "dodb.fsh", 2, 5, 15, 5, 15, 0},   // 25
    {"jkm.std", "jkmb.fsh", 2, 5, 15, 5, 15, 0},   // 26
    {"cnd.std", "cndb.fsh", 9, 10, 25, 15, 30, 0}, // 27
    {"crn.std", "crnb.fsh", 0, 0, 0, 0, 0, 0},     // 28
    {"mys.std", "mysb.fsh", 9, 10, 25, 15, 30, 0}, // 29
};
// clang-format on

// Drawing class by polygon type: 0 stands and structures, 1 walls, 2 the
// mound, 3 boards and the video board, 4 the line-score panels.
const int8_t polyclass[NUMSPTYPES] = {NOCLASS, 0, 1, 2, 4, 3, 4, 3, 0};

STADIUM_MODEL *curstadium;
int32_t actuwall;
int32_t class4polys;
int32_t class3polys;
int32_t stadiumdome;
VECTOR3 *xlate;
int32_t *finalpts;
int32_t *dists;

namespace
{

const char SOURCE[] = "render\\stadium";

// Stadiums that are lit as under a roof or in shade: lighting byte 0.
const uint8_t DARKPARKS[] = {4, 7, 9, 12, 16, 18, 20, 21, 22, 23};

constexpr int32_t LOADFAILTICKS = 300;

// The model file while it is parsed, and the palette file while its
// palette is taken.
void *modelfile;
SHAPE_FILE *palettefile;

// The park and its work blocks live in one run's memory.
void resetstadium()
{
    curstadium = nullptr;
    actuwall = class4polys = class3polys = stadiumdome = 0;
    xlate = nullptr;
    finalpts = dists = nullptr;
    modelfile = nullptr;
    palettefile = nullptr;
}
PC_RESET stadiumreset(resetstadium);

void freeblock(void *&address)
{
    if (address) freemem(address);
    address = nullptr;
}

template <typename T> void freelist(T *&list)
{
    void *address = list;
    freeblock(address);
    list = nullptr;
}

// The name of a stadium file with its fourth character replaced: "orip.fsh"
// beside "orib.fsh".
void siblingname(char *out, size_t size, const char *shapes, char fourth)
{
    std::snprintf(out, size, "%s", shapes);
    if (std::strlen(out) > 3) out[3] = fourth;
}

int darkpark(int32_t n)
{
    for (uint8_t d : DARKPARKS)
        if (d == n) return 1;
    return 0;
}

// The loading picture centred on the screen, the dimmed panel over it.
void showloadingpicture()
{
    SelectViewWindow();
    const SHAPE_HEADER *load = pauseshapes ? locateshapequiet(pauseshapes, "load") : nullptr;
    if (load) {
        int32_t x = (curwindow.width - load->width) / 2;
        int32_t y = (curwindow.height - load->height) / 2;
        drawshape(load, x, y);
        SetDimmedPanel(x, y, load->width, load->height);
    }
    PresentFrame();
}

// The model and its texture bank could not be had: the match ends at once.
void loadfailed(const char *model, const char *shapes)
{
    printdebug("NOT ENOUGH MEMORY TO LOAD STADIUM!!!!!!!!!!!!!\n");
    printdebug("%s or %s could not be loaded\n", model, shapes);
    waitkeyticks(LOADFAILTICKS);
    game.matchstate = MATCH_ABORTED;
}

// R(v): v shifted right by 16 and rounded up when bit 15 is set.
int64_t round16(int64_t v)
{
    return (v >> 16) + ((v >> 15) & 1);
}

// A bell-shaped 16.16 fraction of about 0..1: four draws of 14 bits.
int64_t bellfraction()
{
    int64_t r = 0;
    for (int i = 0; i < 4; i++)
        r += NextRandom() & 0x3FFF;
    return r;
}

} // namespace

void LoadStadium(int32_t n)
{
    if (n < 0 || n >= NUMSTADIUMROWS) n = 0;
    const STADIUM_INFO &row = stadiuminfo[n];
    initdivtable();
    detectcpu();
    // The lighting tables are built with the palette below: the park's
    // lighting must be known before, not only once loading is done.
    game.lighting = darkpark(n) ? 0 : 1;

    FreeStadium();
    curstadium = (STADIUM_MODEL *)reservememadr("stadium", sizeof(STADIUM_MODEL), 0);
    *curstadium = STADIUM_MODEL{};
    stadiumdome = row.dome;

    char shapespath[PATHBUFSIZE], modelpath[PATHBUFSIZE], palettepath[PATHBUFSIZE];
    std::snprintf(shapespath, sizeof shapespath, "%s", MakeStadPath(row.shapes));
    std::snprintf(modelpath, sizeof modelpath, "%s", MakeStadPath(row.model));
    curstadium->shapefile[DETAIL_SMALL] = loadshapeadrquiet(shapespath, 0);
    modelfile = loadfileadrquiet(modelpath, 0);
    if (!curstadium->shapefile[DETAIL_SMALL] || !modelfile) {
        loadfailed(modelpath, shapespath);
        return;
    }

    ClearForLoading();
    const char *wrong = checkstadium((const uint8_t *)modelfile, getmemsize(modelfile));
    if (wrong) {
        FATALERROR(SOURCE, "LoadStadium - %s - %s\n", modelpath, wrong);
        return;
    }
    ParseStadium(curstadium, (const uint8_t *)modelfile);

    char palettename[16];
    siblingname(palettename, sizeof palettename, row.shapes, 'p');
    std::snprintf(palettepath, sizeof palettepath, "%s", MakeStadPath(palettename));
    palettefile = loadshapeadr(palettepath, 0);
    const SHAPE_HEADER *dflt = locateshapequiet(palettefile, "DFLT");
    if (!dflt) {
        FATALERROR(SOURCE, "FATAL ERROR could not find DFLT in %s\n", palettepath);
        return;
    }
    ApplyStadiumPalette(dflt);

    showloadingpicture();

    void *palette = palettefile;
    freeblock(palette);
    palettefile = nullptr;
    freeblock(modelfile);
    SetCamera(&initialcamera);
    BuildWallOutline(curstadium);
}

void FreeStadium()
{
    freeblock(modelfile);
    void *palette = palettefile;
    freeblock(palette);
    palettefile = nullptr;
    freelist(xlate);
    freelist(finalpts);
    freelist(dists);
    if (!curstadium) return;
    STADIUM_MODEL &m = *curstadium;
    freelist(m.vertices);
    freelist(m.stadpolys);
    freelist(m.fieldpolys);
    freelist(m.moundpolys);
    freelist(m.wallpolys);
    freelist(m.textures);
    for (SHAPE_FILE *&file : m.shapefile)
        freelist(file);
    freelist(curstadium);
    actuwall = class4polys = class3polys = 0;
}

void SetWind()
{
    game.wind[0] = game.wind[1] = 0;
    if (!(gv.flags & GVF_WIND)) return;
    int32_t n = game.stadium < NUMSTADIUMROWS ? game.stadium : 0;
    const STADIUM_INFO &row = stadiuminfo[n];
    int64_t lo = game.night ? row.nightmin : row.daymin;
    int64_t hi = game.night ? row.nightmax : row.daymax;
    int64_t a = 2 * hi - lo, b = 4 * lo - hi;
    // 64-bit products: (R(a r) + b) r reaches 2^31 for the strongest
    // winds, and times 167563 would wrap in 32 bits.
    int64_t r = bellfraction();
    int64_t speed = round16((round16(a * r) + b) * r * 167563);
    int64_t direction;
    if (row.windtype == 9)
        direction = NextRandom() & 0x7FFF;
    else
        direction = ((6 - row.windtype) * 8192 + bellfraction()) & 0xFFFF;
    game.wind[0] = (int32_t)direction;
    game.wind[1] = (int32_t)speed;
}
