// park.h - the ballpark as the simulation and the drawing both read it: the
// table of the 30 stadiums, the records of the loaded model (whose wall
// polygons give the wall outline) and the wind of a match drawn from the
// stadium's row.
#pragma once
#include "cmn/matrix.h"

#include <cstdint>

struct SHAPE_FILE;
struct SHAPE_HEADER;

constexpr int32_t NUMSTADIUMROWS = 30;

struct STADIUM_INFO {
    const char *model;  // ".std" in the stadium folder
    const char *shapes; // "b.fsh" in the stadium folder: the textures
    int32_t windtype;   // 0 none, 2, 6 or 9
    int32_t daymin;     // the wind's pair by day and at night; the
    int32_t daymax;     // speed formula scales them
    int32_t nightmin;
    int32_t nightmax;
    int32_t dome; // 1: covered, no sky is drawn
};
extern const STADIUM_INFO stadiuminfo[NUMSTADIUMROWS];

// Texture detail levels, by the nearest depth of a polygon.
enum : int32_t {
    DETAIL_SMALL,
    DETAIL_MEDIUM,
    DETAIL_LARGE,
    NUMDETAILS,
};

struct STADIUM_TEXTURE {
    char name[6];                    // as the file gives it, a blank for a fourth of 3
    int32_t loaded;                  // some level's shape file was loaded
    int32_t transparent[NUMDETAILS]; // the level's shape has pixels of 255
    SHAPE_HEADER *shape[NUMDETAILS]; // null: none at any level
};

struct STADIUM_POLY {
    STADIUM_TEXTURE *texture;
    int32_t vertex[4];
    int32_t plane[4]; // a, b, c, d
    uint8_t smallest; // the plane coefficient of least magnitude: 0 a, 1 b, 2 c
    uint8_t type;
};

struct FIELD_POLY {
    STADIUM_TEXTURE *texture;
    int32_t vertex[4];
};

// The loaded model (the "stadium" block). Its lists are blocks of their own;
// the pointers are the program's, the model never leaves memory.
struct STADIUM_MODEL {
    int32_t nvertices;
    int32_t nstadpolys;
    int32_t nfieldpolys;
    int32_t ntextures;
    int32_t xsize; // extents: maximum minus minimum over the vertices
    int32_t zsize;
    int32_t ysize;
    int32_t sorted; // the frame render has ordered the stadium polygons
    int32_t nwalls;
    int32_t nmounds;
    VECTOR3 *vertices;         // "vertices"
    STADIUM_POLY *stadpolys;   // "stadpolys"
    FIELD_POLY *fieldpolys;    // "fieldpolys", null without field polygons
    STADIUM_POLY **moundpolys; // "moundpolys", null without mound polygons
    STADIUM_POLY **wallpolys;  // "wallpolys", null without wall polygons
    int32_t spare;             // cleared by the parser
    SHAPE_FILE *shapefile[NUMDETAILS];
    STADIUM_TEXTURE *textures; // "textures"
};

extern STADIUM_MODEL *curstadium;
extern int32_t actuwall;    // wall polygons of the loaded model
extern int32_t stadiumdome; // the loaded park has a dome

// What the simulation reads of park n (0 for numbers outside the table):
// its model and the wall outline built from it, no pictures. When the
// model cannot be loaded the file is named on stderr and in parkfault and
// the match ends (GAME_DEF.matchstate 4); a model file that is damaged ends
// the program naming the file. A game with nothing drawn loads its park
// with this; the drawing's loader does the same and adds the pictures.
void LoadPark(int32_t n);
// The steps of LoadPark for a loader that puts its own between them:
// frees any park and reserves the model of park n (its shape files empty);
// then reads the row's ".std" into it, 1 when done, 0 with parkfault set
// when the file could not be loaded. The file's block is kept until
// FreeParkFile.
void ReserveParkModel(int32_t n);
int32_t ReadParkModel(int32_t n);
void FreeParkFile();
// The park's failure: its message on stderr and the debug console, and
// the match ends.
void ParkLoadFailed(const char *path);
// Frees the model and its shape files; nothing when nothing is loaded.
void FreePark();
// The stadium row of number n, 0 for numbers outside the table.
int32_t StadiumRow(int32_t n);
// The path of the park file that could not be loaded, empty otherwise.
extern char parkfault[128];

// GAME_DEF.wind: the direction (16-bit angle), then the speed (16.16),
// both 0 while the wind option is off.
void SetWind();

// Feet between two field points (1/16 ft): the ground distance times 1.1,
// rounded, held to 65,535.
int32_t GetDistanceFeet(const int32_t *a, const int32_t *b);
