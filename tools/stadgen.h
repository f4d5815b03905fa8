// stadgen.h - the sample disc's 30 ballparks: each park's model, its
// texture bank, palette bank and inset bank under the file names of its row
// of the stadium table, and the art every park shares (the day and night
// skin palettes, the sky, the team logos).
//
// A park lies as the game expects: home plate at the origin, first base at
// (0, 1440), third at (-1440, 0), the foul lines along +z and -x, y up, in
// 1/16 ft. Its outfield wall is one closed chain of wall polygons around
// the whole field, behind home plate too, convex, so that every wall
// vertex can be seen from the outline's reference points and the outline
// the game builds is the wall that is drawn. Everything is whole-number
// arithmetic, so the same park always gives the same bytes.
#pragma once
#include "shpwrite.h"
#include "stadwrite.h"
#include "render/camera.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr int NUMPARKS = 30;

// One drawn wall polygon on the ground, in chain order: from (x0, z0) to
// (x1, z1), left to right as seen from the field.
struct PARK_WALL {
    int32_t x0, z0, x1, z1;
    int32_t height;
};

struct PARK {
    int number = 0;
    STD_MODEL model;
    std::vector<SHPIMAGE> textures; // the "b.fsh" bank, named as the model's textures
    uint8_t palette[256][3] = {};   // the "DFLT" palette, 6-bit
    std::vector<PARK_WALL> walls;
    CAMERA_REC overview{}; // the park seen whole from high behind home plate
    CAMERA_REC opening{};  // the park's opening camera, from there on the line score's board
};

// Park n (0..29); 0 with the reason in error when the park does not keep to
// the rules above (a design that the generator cannot build).
int makepark(int n, PARK &park, std::string &error);

// The bytes of one of the parks' files: "<x>.std", "<x>b.fsh", "<x>p.fsh"
// or "<x>w.fsh" of a row of the stadium table. 0 for any other name.
int makeparkfile(const std::string &name, BYTES &out, std::string &error);

// The art every park shares, in the art folder: "daypal.fsh" and
// "nitepal.fsh" (shape "mn00" with the skin, hair and sky colours of day or
// night), "lbsky.fsh" ("bsky" and "grnd"), and the logo banks "logosa.fsh"
// (home logos in colours 243..248) and "logosb.fsh" (visitors' in 249..254),
// 30 logos of 64 x 64, shape number = team number. 0 for any other name.
int makeparkart(const std::string &name, BYTES &out, std::string &error);

// Every file name of the two groups above.
std::vector<std::string> parkfilenames();
std::vector<std::string> parkartnames();
