// parkload.cpp - loading what the simulation reads of a park when a match
// starts (the model from its ".std" file, the wall outline), freeing it
// afterwards, and the park's failure to load.
#include "park.h"
#include "stadfile.h"
#include "wall.h"
#include "cmn/debug.h"
#include "cmn/init.h"
#include "cmn/loadcall.h"
#include "cmn/memman.h"
#include "game/game.h"
#include "game/paths.h"
#include "pc/machine.h"

#include <cstdio>
#include <cstring>

char parkfault[128];

namespace
{

const char SOURCE[] = "field\\parkload";

// Stadiums that are lit as under a roof or in shade: lighting byte 0.
const uint8_t DARKPARKS[] = {4, 7, 9, 12, 16, 18, 20, 21, 22, 23};

// The model file while the model is built from it.
void *modelfile;

// The loader lives in one run's memory.
void resetparkload()
{
    modelfile = nullptr;
    parkfault[0] = 0;
}
PC_RESET parkloadreset(resetparkload);

int darkpark(int32_t n)
{
    for (uint8_t d : DARKPARKS)
        if (d == n) return 1;
    return 0;
}

} // namespace

int32_t StadiumRow(int32_t n)
{
    return n < 0 || n >= NUMSTADIUMROWS ? 0 : n;
}

void ReserveParkModel(int32_t n)
{
    n = StadiumRow(n);
    // The lighting tables are built with the park's palette: the park's
    // lighting must be known before the rest of it is loaded.
    game.lighting = darkpark(n) ? 0 : 1;
    FreePark();
    parkfault[0] = 0;
    curstadium = (STADIUM_MODEL *)reservememadr("stadium", sizeof(STADIUM_MODEL), 0);
    *curstadium = STADIUM_MODEL{};
    stadiumdome = stadiuminfo[n].dome;
}

int32_t ReadParkModel(int32_t n)
{
    char path[PATHBUFSIZE];
    std::snprintf(path, sizeof path, "%s", MakeStadPath(stadiuminfo[StadiumRow(n)].model));
    freeblock(modelfile);
    modelfile = loadfileadrquiet(path, 0);
    if (!modelfile) {
        std::snprintf(parkfault, sizeof parkfault, "%s", path);
        return 0;
    }
    const char *wrong = checkstadium((const uint8_t *)modelfile, getmemsize(modelfile));
    if (wrong) {
        FATALERROR(SOURCE, "LoadStadium - %s - %s\n", path, wrong);
        return 0;
    }
    ParseStadium(curstadium, (const uint8_t *)modelfile);
    return 1;
}

void FreeParkFile()
{
    freeblock(modelfile);
}

// The design says only "not enough memory" on the debug console; a user
// who sees the match end before it starts is told which file is at fault.
void ParkLoadFailed(const char *path)
{
    printdebug("NOT ENOUGH MEMORY TO LOAD STADIUM!!!!!!!!!!!!!\n");
    printdebug("%s could not be loaded\n", path);
    if (path != parkfault) std::snprintf(parkfault, sizeof parkfault, "%s", path);
    char line[192];
    int n = std::snprintf(line, sizeof line, "Stadium %s could not be loaded\n", path);
    pcwrite(2, line, n < (int)sizeof line ? n : (int)sizeof line - 1);
    game.matchstate = MATCH_ABORTED;
}

void LoadPark(int32_t n)
{
    ReserveParkModel(n);
    if (!ReadParkModel(n)) {
        ParkLoadFailed(parkfault);
        return;
    }
    FreeParkFile();
    BuildWallOutline(curstadium);
}

void FreePark()
{
    FreeParkFile();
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
