// stadart.h - the parks' colours and pictures: each park's "DFLT" palette,
// its textures (field tiles, walls, crowd, structures, boards) drawn from
// the park's colours, its inset pictures, and the art the parks share.
//
// A park's palette, by slot:
//   1..12   grass, two stripe families of 6 shades     13..22  infield dirt
//   23..28  warning track        29..36  wall padding  37..42  the tall wall
//   43..70  the crowd and seats  71..78  concrete      79..86  roof
//   87..92  board frames         93..97  black, white, yellow, red, bases
//   98, 99  the day sky darkened under the panels
//   100     ground beyond the field (the game fills with it)
//   101     the field in flat mode
//   102..109 the ground band of "lbsky.fsh", the same in every park, and 104
//           the chalk-line colour
//   230..237 stadium polygons in flat mode, dark to light
// Textures paint only with these, so that neither the day and night skin
// colours (110..161, 238..240), the uniforms (162..229) nor the logos and
// pictures (240..254) change a park's look.
#pragma once
#include "shpwrite.h"

#include <cstdint>
#include <string>
#include <vector>

enum PARK_COLOUR : int {
    PC_GRASSA = 1,
    PC_GRASSB = 7,
    PC_GRASSSHADES = 6,
    PC_DIRT = 13,
    PC_DIRTSHADES = 10,
    PC_TRACK = 23,
    PC_TRACKSHADES = 6,
    PC_WALL = 29,
    PC_WALLSHADES = 8,
    PC_TALL = 37,
    PC_TALLSHADES = 6,
    PC_CROWD = 43,
    PC_CROWDSHADES = 28,
    PC_CONCRETE = 71,
    PC_CONCRETESHADES = 8,
    PC_ROOF = 79,
    PC_ROOFSHADES = 8,
    PC_BOARD = 87,
    PC_BOARDSHADES = 6,
    PC_BLACK = 93,
    PC_WHITE = 94,
    PC_YELLOW = 95,
    PC_RED = 96,
    PC_BASE = 97,
    PC_GROUND = 100,
    PC_FLATFIELD = 101,
    PC_BAND = 102, // 102, 103, 105..109: the ground band
    PC_CHALK = 104,
    PC_FLATSTAND = 230,
};

// How a park looks: colours as 0xRRGGBB, the mowing pattern and turf.
struct PARK_LOOK {
    uint32_t grass; // the lighter stripe
    uint32_t dirt;
    uint32_t wall; // padding
    uint32_t tall; // the tall wall
    uint32_t seats;
    uint32_t concrete;
    int stripes; // 0 along the lines, 1 checks, 2 across the diagonal
    int turf;    // artificial turf: dirt only round the bases, home and the mound
};

// What a point of the field shows: the park's outline (convex, in chain
// order), and its look.
struct FIELD_MAP {
    std::vector<int32_t> outline; // x, z pairs
    PARK_LOOK look;
};

// The park's "DFLT" palette (6-bit).
void parkpalette(const PARK_LOOK &look, uint8_t palette[256][3]);
// The field tile of size x size units whose least corner is (x0, z0):
// 64 x 64 pixels, pixel (u, v) showing x = x0 + (u + 1/2) size / 64 and
// z = z0 + (v + 1/2) size / 64.
SHPIMAGE fieldtile(const FIELD_MAP &map, int32_t x0, int32_t z0, int32_t size);
// The colour of a point of the field.
int fieldcolour(const FIELD_MAP &map, int32_t x, int32_t z, int32_t noise);

// The textures every park has, named as the model names them.
enum PARK_TEXTURE : int {
    PT_WALL,
    PT_TALL,
    PT_CROWD,
    PT_CROWD2,
    PT_CONCRETE,
    PT_ROOF,
    PT_SCOREBOARD,
    PT_VIDEOBOARD,
    PT_MOUND,
    NUMPARKTEXTURES,
};
extern const char *const parktexturenames[NUMPARKTEXTURES];
SHPIMAGE parktexture(int which, int park);

// "DFLT": a swatch of the palette's 256 colours with the palette attached.
SHPIMAGE dfltshape(const uint8_t palette[256][3]);
// The insets' pictures "bas1" (round first base), "bas3" (third) and
// "bord" (their border).
std::vector<SHPIMAGE> insetpictures(const FIELD_MAP &map);

// The shared art.
BYTES skinpalettebank(int night);
BYTES skybank();
// The logos are lettered in a DejaVu face; empty, with the reason in error,
// when it cannot be had.
BYTES logobank(int side, std::string &error);
