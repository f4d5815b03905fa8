// stadium.h - the ballpark: the table of the 30 stadiums, the ".std" model
// file and the model built from it when a match starts, freeing it after
// the match, and the wind of a match drawn from the stadium's row.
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

// The ".std" file: big-endian throughout, counts and indices unsigned, a
// 32-bit number stored as two 16-bit halves, high half first. The header's
// six 16-bit counts in file order:
enum STD_COUNT : int32_t {
    STD_VERTICES,
    STD_STADPOLYS,
    STD_FIELDPOLYS,
    STD_WALLS,  // stadium polygons of type 2
    STD_MOUNDS, // stadium polygons of type 3
    STD_TEXTURES,
    NUMSTDCOUNTS,
};
constexpr int32_t STDHEADERBYTES = 2 * NUMSTDCOUNTS;
// A texture: 3 colour bytes (read and not used) and a name of 3 or 4
// characters ended by a zero inside a 5-byte field.
constexpr int32_t STDCOLOURBYTES = 3;
constexpr int32_t STDNAMEBYTES = 5;
constexpr int32_t STDTEXTUREBYTES = STDCOLOURBYTES + STDNAMEBYTES;
// A vertex: x, y, z, signed 32-bit, in 1/16 ft, y up.
constexpr int32_t STDVERTEXBYTES = 12;
// A stadium polygon: texture, type, four vertices (16-bit each), the plane
// a, b, c, d (signed 32-bit each), 28 bytes of fields in a record of 38:
// the last 10 bytes are reserved.
constexpr int32_t STDPOLYFIELDBYTES = 28;
constexpr int32_t STDPOLYBYTES = 38;
// A field polygon: texture and four vertices, 16-bit each.
constexpr int32_t STDFIELDBYTES = 10;

// Stadium polygon types and the drawing class of each.
enum : uint8_t {
    SPT_NONE = 0, // stored, never drawn
    SPT_STAND = 1,
    SPT_WALL = 2,
    SPT_MOUND = 3,
    SPT_LINESCORE = 4, // shows the line-score window
    SPT_BOARD = 5,
    SPT_PANEL = 6,
    SPT_VIDEOBOARD = 7,
    SPT_STRUCTURE = 8,
    NUMSPTYPES = 9, // types above 8 are stored, never drawn
};
constexpr int8_t NOCLASS = -1;
extern const int8_t polyclass[NUMSPTYPES];

// Texture detail levels, by the nearest depth of a polygon.
enum : int32_t {
    DETAIL_SMALL,
    DETAIL_MEDIUM,
    DETAIL_LARGE,
    NUMDETAILS,
};

struct STADIUM_TEXTURE {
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
extern int32_t class4polys; // polygons of types 4 and 6: drawing class 4 runs
extern int32_t class3polys; // polygons of types 5 and 7
extern int32_t stadiumdome; // the loaded park has a dome
constexpr int32_t fardepth = 16000;

// The frame render's work blocks: per vertex its view-space point ("xlate")
// and its 16.16 screen point ("final"); per stadium polygon a sort key and
// a scratch word ("dists").
extern VECTOR3 *xlate;
extern int32_t *finalpts;
extern int32_t *dists;

// Loads stadium n (0 for 30 or more) when a match starts: curstadium is set,
// the match palette built and the wall outline made. When the model or its
// textures cannot be loaded the match ends (GAME_DEF.matchstate 4); a model
// file that is damaged, or a palette file without "DFLT", ends the program
// naming the file.
void LoadStadium(int32_t n);
// Frees whatever LoadStadium reserved; nothing when nothing is loaded.
void FreeStadium();
// GAME_DEF.wind: the direction (16-bit angle), then the speed (16.16),
// both 0 while the wind option is off.
void SetWind();

// Null when size bytes at file hold a model that can be read whole, else
// what is wrong with it, in capitals.
const char *checkstadium(const uint8_t *file, int32_t size);
// Builds the model from a file that checkstadium has passed: its lists, the
// textures looked up in the loaded shape files, and the work blocks.
void ParseStadium(STADIUM_MODEL *model, const uint8_t *file);
// The next 16 or 32 bits of a big-endian file; the cursor moves past them.
uint32_t ReadBE16(const uint8_t **cursor);
uint32_t ReadBE32(const uint8_t **cursor);
