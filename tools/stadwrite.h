// stadwrite.h - the stadium model writer: a park's textures, vertices,
// stadium and field polygons into a ".std" file, in the layout the stadium
// loader reads (render/stadium.h).
#pragma once
#include "packwrite.h"
#include "cmn/matrix.h"
#include "render/stadium.h"

#include <cstdint>
#include <string>
#include <vector>

struct STD_TEXTURE {
    std::string name; // 3 or 4 characters
    uint32_t rgb = 0; // the record's colour bytes (0xRRGGBB), not read by the game
};

// Vertex indices in texture order: the texture's top left, top right,
// bottom right and bottom left corners.
struct STD_POLY {
    uint16_t texture = 0;
    uint16_t type = SPT_STAND;
    uint16_t vertex[4] = {};
    int32_t plane[4] = {}; // a, b, c, d
};

struct STD_FIELD {
    uint16_t texture = 0;
    uint16_t vertex[4] = {};
};

struct STD_MODEL {
    std::vector<STD_TEXTURE> textures;
    std::vector<VECTOR3> vertices;
    std::vector<STD_POLY> stadpolys;
    std::vector<STD_FIELD> fieldpolys;
};

// The ".std" file of a model; the header's wall and mound counts are those
// of the polygons of types 2 and 3. Empty, with the reason in error, when
// the file could not be read back: a count above 65535, a texture name not
// of 3 or 4 characters, no texture, or a vertex index outside the model.
BYTES writestadium(const STD_MODEL &model, std::string *error = nullptr);

// The plane through a polygon's first three corners: (a, b, c) the normal
// (p1 - p0) x (p2 - p0) scaled to a length of 2047, and a x + b y + c z + d
// = 0 on the plane. The game reads a for the polygon's flat colour.
void stadiumplane(const VECTOR3 &p0, const VECTOR3 &p1, const VECTOR3 &p2, int32_t *plane);
