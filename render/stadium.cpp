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
#include "field/wall.h"
#include "game/game.h"
#include "game/options.h"
#include "game/paths.h"
#include "game/random.h"
#include "tga/movdfl.h"

#include <cstdio>
#include <cstring>

// Drawing class by polygon type: 0 stands and structures, 1 walls, 2 the
// mound, 3 boards and the video board, 4 the line-score panels.
const int8_t polyclass[NUMSPTYPES] = {NOCLASS, 0, 1, 2, 4, 3, 4, 3, 0};

int32_t class4polys;
int32_t class3polys;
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
    class4polys = class3polys = 0;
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
