// stadparse.cpp - the ".std" model file: checking that every count and index
// of it can be used, and building the in-memory model from it.
#include "stadfile.h"
#include "cmn/debug.h"
#include "cmn/memman.h"
#include "cmn/shpbytes.h"
#include "pc/machine.h"
#include "wall.h"

#include <cstdio>
#include <cstring>

int32_t class4polys;
int32_t class3polys;

namespace
{

// The counts live in one run's memory.
void resetcounts()
{
    class4polys = class3polys = 0;
}
PC_RESET stadparsereset(resetcounts);

// fault writes every message into this one buffer and returns it, so each message lasts only until
// the next fault call.
char problem[128];
// Write index into moundpolys while ParseStadium reads. checkstadpolys makes the header's mound
// count equal the number of type-3 polygons, and moundpolys is sized from that count, so this
// index stays inside the list.
int32_t moundcount; // mound polygons listed so far

// Both values reach snprintf as long long, so the format must use %lld. A format that uses only
// one of them ignores b.
const char *fault(const char *format, int64_t a, int64_t b = 0)
{
    std::snprintf(problem, sizeof problem, format, (long long)a, (long long)b);
    return problem;
}

// Where each part of a checked file starts.
struct STD_LAYOUT {
    uint32_t count[NUMSTDCOUNTS];
    int64_t textures, vertices, stadpolys, fieldpolys, end;
};

// Parts follow the header in the order textures, vertices, stadium polygons, field polygons.
// Offsets use 64 bits so that 65,535 records of any size cannot wrap. Example: 1 texture, 4
// vertices, 1 stadium polygon and no field polygons give textures 12, vertices 20, stadpolys 68,
// fieldpolys 106, end 106.
STD_LAYOUT layout(const uint8_t *file)
{
    STD_LAYOUT l;
    for (int i = 0; i < NUMSTDCOUNTS; i++)
        l.count[i] = getbigendian(file + 2 * i, 2);
    l.textures = STDHEADERBYTES;
    l.vertices = l.textures + (int64_t)l.count[STD_TEXTURES] * STDTEXTUREBYTES;
    l.stadpolys = l.vertices + (int64_t)l.count[STD_VERTICES] * STDVERTEXBYTES;
    l.fieldpolys = l.stadpolys + (int64_t)l.count[STD_STADPOLYS] * STDPOLYBYTES;
    l.end = l.fieldpolys + (int64_t)l.count[STD_FIELDPOLYS] * STDFIELDBYTES;
    return l;
}

// Characters of a texture name, or -1 when no zero ends it inside its field.
int namelength(const uint8_t *field)
{
    for (int i = 0; i < STDNAMEBYTES; i++)
        if (field[i] == 0) return i;
    return -1;
}

int fits16(int32_t v)
{
    return v >= INT16_MIN && v <= INT16_MAX;
}

// namelength returns -1 when a 5-byte field has no zero, so a length of 5 never reaches the second
// test. Only 3- or 4-character names pass.
const char *checktextures(const uint8_t *file, const STD_LAYOUT &l)
{
    for (uint32_t t = 0; t < l.count[STD_TEXTURES]; t++) {
        int n = namelength(file + l.textures + t * STDTEXTUREBYTES + STDCOLOURBYTES);
        if (n < 0) return fault("TEXTURE %lld: NAME DOES NOT END INSIDE ITS FIELD", t);
        if (n < 3) return fault("TEXTURE %lld: NAME OF %lld CHARACTERS (3 OR 4 WANTED)", t, n);
    }
    return nullptr;
}

const char *checkvertices(const uint8_t *file, const STD_LAYOUT &l)
{
    for (uint32_t i = 0; i < l.count[STD_VERTICES]; i++)
        for (int c = 0; c < 3; c++) {
            int32_t v = (int32_t)getbigendian(file + l.vertices + i * STDVERTEXBYTES + 4 * c, 4);
            if (v < -MAXSTADIUMREACH || v > MAXSTADIUMREACH)
                return fault("VERTEX %lld: %lld OUTSIDE THE PARK'S REACH", i, v);
        }
    return nullptr;
}

// checkstadpolys has already checked this polygon's four vertex indices against the vertex count,
// so these reads stay inside the vertex part.
const char *checkwallcorners(const uint8_t *file, const STD_LAYOUT &l, uint32_t p,
                             const uint8_t *poly)
{
    for (int k = 0; k < 4; k++) {
        const uint8_t *v = file + l.vertices + getbigendian(poly + 4 + 2 * k, 2) * STDVERTEXBYTES;
        for (int c = 0; c < 3; c++)
            if (!fits16((int32_t)getbigendian(v + 4 * c, 4)))
                return fault("WALL POLYGON %lld: CORNER %lld OUTSIDE 16 BITS", p, k);
    }
    return nullptr;
}

const char *checkstadpolys(const uint8_t *file, const STD_LAYOUT &l)
{
    uint32_t walls = 0, mounds = 0;
    for (uint32_t p = 0; p < l.count[STD_STADPOLYS]; p++) {
        const uint8_t *poly = file + l.stadpolys + p * STDPOLYBYTES;
        for (int k = 0; k < 4; k++) {
            uint32_t v = getbigendian(poly + 4 + 2 * k, 2);
            if (v >= l.count[STD_VERTICES])
                return fault("STADIUM POLYGON %lld: VERTEX %lld OUTSIDE THE MODEL", p, v);
        }
        // The parser keeps the type's low byte: so does the count.
        uint32_t type = getbigendian(poly + 2, 2) & 0xFF;
        if (type == SPT_WALL) {
            if (const char *wrong = checkwallcorners(file, l, p, poly)) return wrong;
            walls++;
        }
        if (type == SPT_MOUND) mounds++;
    }
    // wallpolys and moundpolys are sized from these header counts, and readstadpoly fills them by
    // type. The counts must therefore match the types exactly.
    if (walls != l.count[STD_WALLS])
        return fault("HEADER GIVES %lld WALL POLYGONS, THE FILE HAS %lld", l.count[STD_WALLS],
                     walls);
    if (mounds != l.count[STD_MOUNDS])
        return fault("HEADER GIVES %lld MOUND POLYGONS, THE FILE HAS %lld", l.count[STD_MOUNDS],
                     mounds);
    return nullptr;
}

const char *checkfieldpolys(const uint8_t *file, const STD_LAYOUT &l)
{
    for (uint32_t p = 0; p < l.count[STD_FIELDPOLYS]; p++) {
        const uint8_t *poly = file + l.fieldpolys + p * STDFIELDBYTES;
        for (int k = 0; k < 4; k++) {
            uint32_t v = getbigendian(poly + 2 + 2 * k, 2);
            if (v >= l.count[STD_VERTICES])
                return fault("FIELD POLYGON %lld: VERTEX %lld OUTSIDE THE MODEL", p, v);
        }
    }
    return nullptr;
}

// A block of count records; at least a byte, so an empty list is a block
// too and the model frees what it reserved.
void *reservelist(const char *name, uint32_t count, int32_t size)
{
    // 65,535 records of any of these structures stay far below 2^31 bytes, so the cast to int32_t
    // keeps the value.
    int64_t bytes = (int64_t)count * size;
    return reservememadr(name, bytes > 0 ? (int32_t)bytes : 1, 0);
}

// The texture's name; a 3-character name gets a blank as its fourth, as
// the shape files name it.
void readtexture(STADIUM_TEXTURE *texture, const uint8_t **cursor)
{
    *cursor += STDCOLOURBYTES;
    // checkstadium has already passed the name (3 or 4 characters). The texture was zeroed before
    // this call, so the bytes after the name stay zero and end the string.
    int n = namelength(*cursor);
    if (n > 0) std::memcpy(texture->name, *cursor, (size_t)n); // checked: 3 or 4
    if (n == 3) texture->name[3] = ' ';
    *cursor += STDNAMEBYTES;
}

STADIUM_TEXTURE *texturefor(STADIUM_MODEL *model, uint32_t index)
{
    // Texture indices are not checked. An index past the list takes texture 0, which exists
    // because checkstadium refuses a file with no textures.
    return &model->textures[index < (uint32_t)model->ntextures ? index : 0];
}

int32_t magnitude(int32_t v)
{
    // Negating through unsigned keeps INT32_MIN from overflowing. It comes back as INT32_MIN,
    // which the caller reads unsigned as 2^31.
    return v < 0 ? (int32_t)(0u - (uint32_t)v) : v;
}

uint8_t smallestcoefficient(const int32_t *plane)
{
    // Magnitudes compared unsigned: INT32_MIN has none in 32 signed bits.
    uint32_t a = (uint32_t)magnitude(plane[0]), b = (uint32_t)magnitude(plane[1]),
             c = (uint32_t)magnitude(plane[2]);
    // Comparisons are strict. 0 or 1 is returned only when that coefficient is below both others;
    // every other case, ties included, gives 2. Example: magnitudes 1, 1, 5 give 2.
    if (a < b && a < c) return 0;
    if (b < a && b < c) return 1;
    return 2;
}

// Reads the 28 bytes of fields, then sets the cursor to start plus 38 to skip the 10 reserved
// bytes. Only the low byte of the 16-bit type is kept, as checkstadpolys counts it. Wall and mound
// polygons are appended to their lists in file order.
void readstadpoly(STADIUM_MODEL *model, STADIUM_POLY *poly, const uint8_t **cursor)
{
    const uint8_t *start = *cursor;
    poly->texture = texturefor(model, ReadBE16(cursor));
    poly->type = (uint8_t)ReadBE16(cursor);
    switch (poly->type) {
    case SPT_WALL: model->wallpolys[actuwall++] = poly; break;
    case SPT_MOUND: model->moundpolys[moundcount++] = poly; break;
    case SPT_LINESCORE:
    case SPT_PANEL: class4polys++; break;
    case SPT_BOARD:
    case SPT_VIDEOBOARD: class3polys++; break;
    }
    for (int k = 0; k < 4; k++)
        poly->vertex[k] = (int32_t)ReadBE16(cursor);
    for (int k = 0; k < 4; k++)
        poly->plane[k] = (int32_t)ReadBE32(cursor);
    poly->smallest = smallestcoefficient(poly->plane);
    *cursor = start + STDPOLYBYTES;
}

// The centre a field polygon is ordered by: the mean of its corners' x and
// z; one outside the diamond's neighbourhood counts as far out in centre
// field.
void fieldcentre(const STADIUM_MODEL *model, const FIELD_POLY *poly, int32_t *x, int32_t *z)
{
    int64_t sx = 0, sz = 0;
    for (int k = 0; k < 4; k++) {
        sx += model->vertices[poly->vertex[k]].x;
        sz += model->vertices[poly->vertex[k]].z;
    }
    *x = (int32_t)(sx >> 2);
    *z = (int32_t)(sz >> 2);
    // The region is x from -2560 to 960 and z from -960 to 2560. Its farthest squared distance is
    // 2560² + 2560² = 13,107,200, below the 46,080,000 of (-4800, 4800). So every polygon outside
    // the region sorts after every polygon inside it.
    if (*x > 960 || *z < -960 || *x < -2560 || *z > 2560) {
        *x = -4800;
        *z = 4800;
    }
}

int64_t fielddistance(const STADIUM_MODEL *model, const FIELD_POLY *poly)
{
    int32_t x, z;
    fieldcentre(model, poly, &x, &z);
    return (int64_t)x * x + (int64_t)z * z;
}

// Nearest to home plate first: for each place, every later polygon that is
// strictly nearer is exchanged into it.
void sortfieldpolys(STADIUM_MODEL *model)
{
    FIELD_POLY *f = model->fieldpolys;
    for (int32_t i = 0; i + 1 < model->nfieldpolys; i++)
        for (int32_t j = i + 1; j < model->nfieldpolys; j++)
            if (fielddistance(model, &f[j]) < fielddistance(model, &f[i])) {
                FIELD_POLY t = f[i];
                f[i] = f[j];
                f[j] = t;
            }
}

// A model with no vertices keeps extents of 0. Differences are taken in 64 bits before narrowing.
void measure(STADIUM_MODEL *model)
{
    model->xsize = model->ysize = model->zsize = 0;
    if (model->nvertices == 0) return;
    VECTOR3 lo = model->vertices[0], hi = lo;
    for (int32_t i = 1; i < model->nvertices; i++) {
        const VECTOR3 &v = model->vertices[i];
        lo = {v.x < lo.x ? v.x : lo.x, v.y < lo.y ? v.y : lo.y, v.z < lo.z ? v.z : lo.z};
        hi = {v.x > hi.x ? v.x : hi.x, v.y > hi.y ? v.y : hi.y, v.z > hi.z ? v.z : hi.z};
    }
    model->xsize = (int32_t)((int64_t)hi.x - lo.x);
    model->ysize = (int32_t)((int64_t)hi.y - lo.y);
    model->zsize = (int32_t)((int64_t)hi.z - lo.z);
}

} // namespace

uint32_t ReadBE16(const uint8_t **cursor)
{
    uint32_t v = getbigendian(*cursor, 2);
    *cursor += 2;
    return v;
}

// The high half is read in its own statement. Inside one expression the two calls would be
// unsequenced, and the halves could be read in either order.
uint32_t ReadBE32(const uint8_t **cursor)
{
    uint32_t high = ReadBE16(cursor);
    return high << 16 | ReadBE16(cursor);
}

// The order of checks matters. The size test comes first because layout reads the 12 header bytes.
// Exact size equality means every record the parser reads lies inside the file. Vertex indices are
// checked before any wall corner is read through them.
const char *checkstadium(const uint8_t *file, int32_t size)
{
    if (size < STDHEADERBYTES) return fault("FILE OF %lld BYTES HAS NO HEADER", size);
    STD_LAYOUT l = layout(file);
    if (l.count[STD_TEXTURES] == 0) return fault("NO TEXTURES", 0);
    if (l.end != size) return fault("FILE IS %lld BYTES, ITS COUNTS GIVE %lld", size, l.end);
    if (l.count[STD_WALLS] > (uint32_t)MAXWALLPOLYS)
        return fault("%lld WALL POLYGONS, THE OUTLINE HOLDS %lld", l.count[STD_WALLS],
                     MAXWALLPOLYS);
    if (const char *wrong = checktextures(file, l)) return wrong;
    if (const char *wrong = checkstadpolys(file, l)) return wrong;
    if (const char *wrong = checkfieldpolys(file, l)) return wrong;
    return checkvertices(file, l);
}

void ParseStadium(STADIUM_MODEL *model, const uint8_t *file)
{
    // actuwall and moundcount are write indices into the wall and mound lists, so they must start
    // at 0 for each file. The class counts are totals for this model.
    actuwall = class4polys = class3polys = moundcount = 0;
    const uint8_t *cursor = file;
    uint32_t count[NUMSTDCOUNTS];
    // After the header the cursor is at byte 12, where layout puts the textures. The loops below
    // must read the parts in the same order as the file.
    for (uint32_t &c : count)
        c = ReadBE16(&cursor);
    model->nvertices = (int32_t)count[STD_VERTICES];
    model->nstadpolys = (int32_t)count[STD_STADPOLYS];
    model->nfieldpolys = (int32_t)count[STD_FIELDPOLYS];
    model->nwalls = (int32_t)count[STD_WALLS];
    model->nmounds = (int32_t)count[STD_MOUNDS];
    model->ntextures = (int32_t)count[STD_TEXTURES];
    model->spare = 0;

    model->vertices = (VECTOR3 *)reservelist("vertices", count[STD_VERTICES], sizeof(VECTOR3));
    model->stadpolys =
        (STADIUM_POLY *)reservelist("stadpolys", count[STD_STADPOLYS], sizeof(STADIUM_POLY));
    // Lists with a count of 0 stay null, as STADIUM_MODEL documents. Vertices, stadium polygons
    // and textures always get a block, of at least a byte.
    model->wallpolys =
        count[STD_WALLS]
            ? (STADIUM_POLY **)reservelist("wallpolys", count[STD_WALLS], sizeof(void *))
            : nullptr;
    model->moundpolys =
        count[STD_MOUNDS]
            ? (STADIUM_POLY **)reservelist("moundpolys", count[STD_MOUNDS], sizeof(void *))
            : nullptr;
    model->fieldpolys =
        count[STD_FIELDPOLYS]
            ? (FIELD_POLY *)reservelist("fieldpolys", count[STD_FIELDPOLYS], sizeof(FIELD_POLY))
            : nullptr;
    model->textures =
        (STADIUM_TEXTURE *)reservelist("textures", count[STD_TEXTURES], sizeof(STADIUM_TEXTURE));

    for (int32_t t = 0; t < model->ntextures; t++) {
        // Zeroing first clears loaded, transparent and the shapes, and gives the name its ending
        // zero.
        model->textures[t] = STADIUM_TEXTURE{};
        readtexture(&model->textures[t], &cursor);
    }

    for (int32_t i = 0; i < model->nvertices; i++) {
        model->vertices[i].x = (int32_t)ReadBE32(&cursor);
        model->vertices[i].y = (int32_t)ReadBE32(&cursor);
        model->vertices[i].z = (int32_t)ReadBE32(&cursor);
    }
    printdebug("\n");

    for (int32_t i = 0; i < model->nstadpolys; i++)
        readstadpoly(model, &model->stadpolys[i], &cursor);

    for (int32_t i = 0; i < model->nfieldpolys; i++) {
        FIELD_POLY &f = model->fieldpolys[i];
        f.texture = texturefor(model, ReadBE16(&cursor));
        for (int k = 0; k < 4; k++)
            f.vertex[k] = (int32_t)ReadBE16(&cursor);
    }
    // Sorting needs the vertices that were read above, because each polygon's centre comes from
    // its corners.
    sortfieldpolys(model);

    measure(model);
    printdebug("stadium is %d x %d x %d         actuwall:%d\n", model->xsize, model->ysize,
               model->zsize, actuwall);
}
