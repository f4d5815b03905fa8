// stadium.cpp - the drawing side of loading a park when a match starts: the
// park's model through the field's loader, its textures from the park's
// shape file, the palette and the loading picture; freeing it afterwards.
#include "stadium.h"
#include "pc/intr.h"
#include "pc/machine.h"
#include "camera.h"
#include "display.h"
#include "fieldgfx.h"
#include "overlay.h"
#include "palette.h"
#include "cmn/debug.h"
#include "cmn/init.h"
#include "cmn/inittmr.h"
#include "cmn/keyboard.h"
#include "cmn/linpoly.h"
#include "cmn/loadshp.h"
#include "cmn/memman.h"
#include "cmn/shpbytes.h"
#include "field/wall.h"
#include "font/textman.h"
#include "game/game.h"
#include "game/pacing.h"
#include "game/paths.h"
#include "tga/movdfl.h"

#include <cstdio>
#include <cstring>

// Drawing class by polygon type: 0 stands and structures, 1 walls, 2 the
// mound, 3 boards and the video board, 4 the line-score panels.
const int8_t polyclass[NUMSPTYPES] = {NOCLASS, 0, 1, 2, 4, 3, 4, 3, 0};

VECTOR3 *xlate;
int32_t *finalpts;
int32_t *dists;

namespace
{

const char SOURCE[] = "render\\stadium";

// The failure's picture waits for a key this many timer ticks, and at most
// as long on the PC's clock, so a timer that does not run cannot hold it.
constexpr int32_t LOADFAILTICKS = 300;
constexpr uint64_t LOADFAILWAIT_US = 3000000;

const char *const levelnames[NUMDETAILS] = {"small", "medium", "large"};

// The palette file while its palette is taken.
SHAPE_FILE *palettefile;

// The work blocks live in one run's memory.
void resetstadium()
{
    xlate = nullptr;
    finalpts = dists = nullptr;
    palettefile = nullptr;
}
PC_RESET stadiumreset(resetstadium);

// A block of count records; at least a byte, as the model's lists.
void *reservelist(const char *name, int32_t count, int32_t size)
{
    int64_t bytes = (int64_t)count * size;
    return reservememadr(name, bytes > 0 ? (int32_t)bytes : 1, 0);
}

int haspixel255(const SHAPE_HEADER *shape)
{
    if (shape->type != SHAPE_8) return 0;
    const uint8_t *p = shapepixels(shape);
    return std::memchr(p, 255, (size_t)shape->width * (size_t)shape->height) != nullptr;
}

void findtexture(STADIUM_MODEL *model, STADIUM_TEXTURE *texture)
{
    for (int level = 0; level < NUMDETAILS; level++) {
        if (!model->shapefile[level]) continue;
        texture->loaded = 1;
        SHAPE_HEADER *shape = locateshapequiet(model->shapefile[level], texture->name);
        if (!shape) {
            printdebug("Shape %s NOT FOUND in the %s shape file\n", texture->name,
                       levelnames[level]);
            continue;
        }
        texture->shape[level] = shape;
        texture->transparent[level] = haspixel255(shape);
    }
}

// A level without a shape borrows the nearest lower level's, else the
// nearest higher one's.
void fillgaps(STADIUM_TEXTURE *texture, int32_t index)
{
    int any = 0;
    for (int level = 0; level < NUMDETAILS; level++)
        any |= texture->shape[level] != nullptr;
    if (!any) {
        printdebug("Error.  No available shape #%d\n", index);
        return;
    }
    for (int level = 0; level < NUMDETAILS; level++) {
        if (texture->shape[level]) continue;
        int from = -1;
        for (int l = level - 1; l >= 0 && from < 0; l--)
            if (texture->shape[l]) from = l;
        for (int l = level + 1; l < NUMDETAILS && from < 0; l++)
            if (texture->shape[l]) from = l;
        texture->shape[level] = texture->shape[from];
        texture->transparent[level] = texture->transparent[from];
    }
}

// The name of a stadium file with its fourth character replaced: "orip.fsh"
// beside "orib.fsh".
void siblingname(char *out, size_t size, const char *shapes, char fourth)
{
    std::snprintf(out, size, "%s", shapes);
    if (std::strlen(out) > 3) out[3] = fourth;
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
        SetPanelRect(x, y, load->width, load->height);
    }
    PresentFrame();
}

// The model or its texture bank could not be had: the file is named on the
// screen and on stderr, and the match ends at once.
void loadfailed(const char *path)
{
    ParkLoadFailed(path);
    ClearForLoading();
    SelectViewWindow();
    setfont(gamefonts.fontgenv9 ? gamefonts.fontgenv9 : builtinfont);
    textcolour(PC_TEXT, 0);
    int32_t y = curwindow.height / 2 - 12;
    drawtextcentref(y, "Stadium %s could not be loaded.", path);
    drawtextcentre("The game returns to the menu.", y + 14);
    PresentFrame();
    uint64_t start = pcclock_us();
    uint32_t ticks = timerticks;
    while (!getkey() && getticksince(ticks) < LOADFAILTICKS &&
           pcclock_us() - start < LOADFAILWAIT_US)
        pcidle();
}

} // namespace

void LoadStadium(int32_t n)
{
    n = StadiumRow(n);
    const STADIUM_INFO &row = stadiuminfo[n];
    initdivtable();
    detectcpu();

    FreeStadium();
    ReserveParkModel(n);

    char shapespath[PATHBUFSIZE], palettepath[PATHBUFSIZE];
    std::snprintf(shapespath, sizeof shapespath, "%s", MakeStadPath(row.shapes));
    curstadium->shapefile[DETAIL_SMALL] = loadshapeadrquiet(shapespath, 0);
    if (!curstadium->shapefile[DETAIL_SMALL]) {
        loadfailed(shapespath);
        return;
    }
    ClearForLoading();
    if (!ReadParkModel(n)) {
        loadfailed(parkfault);
        return;
    }
    LinkStadiumTextures(curstadium);
    xlate = (VECTOR3 *)reservelist("xlate", curstadium->nvertices, sizeof(VECTOR3));
    finalpts = (int32_t *)reservelist("final", curstadium->nvertices, 2 * sizeof(int32_t));
    dists = (int32_t *)reservelist("dists", curstadium->nstadpolys, 2 * sizeof(int32_t));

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
    FreeParkFile();
    SetCamera(&initialcamera);
    BuildWallOutline(curstadium);
}

void LinkStadiumTextures(STADIUM_MODEL *model)
{
    for (int32_t t = 0; t < model->ntextures; t++)
        findtexture(model, &model->textures[t]);
    for (int32_t t = 0; t < model->ntextures; t++)
        fillgaps(&model->textures[t], t);
}

void FreeStadium()
{
    void *palette = palettefile;
    freeblock(palette);
    palettefile = nullptr;
    freelist(xlate);
    freelist(finalpts);
    freelist(dists);
    FreePark();
}
