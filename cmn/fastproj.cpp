// fastproj.cpp - the projection set-up and the exact and fast projections.
#include "fastproj.h"
#include "fixmath.h"
#include "init.h"
#include "matrix.h"
#include "pc/machine.h"

#include <cstring>

int32_t recipztable[RECIPZSIZE];
int32_t projaspect = 0;

namespace
{
constexpr PROJECTION PROJECTIONSTART = {160, 100, 0, 0, 160, 100, 0, 0, 0, 0, 0, recipztable};
}

PROJECTION projection = PROJECTIONSTART;

namespace
{

void resetfastproj()
{
    std::memset(recipztable, 0, sizeof recipztable);
    projaspect = 0;
    projection = PROJECTIONSTART;
}
PC_RESET fastprojreset(resetfastproj);

// The reciprocal table holds focal x x 65536 in 32 bits, and the fast
// projection's vertical reciprocal focal y x 65536 likewise.
constexpr uint32_t FOCALLIMIT = 32768;

// half x cos(a) / sin(a) with an unsigned 64-bit product and division; 0
// when the sine is 0 (sets *ok to 0).
uint32_t focallength(int32_t half, int32_t a, int *ok)
{
    uint32_t s = (uint32_t)getsin(a), c = (uint32_t)getcos(a);
    if (!s) {
        *ok = 0;
        return 0;
    }
    return (uint32_t)((uint64_t)(uint32_t)half * c / s);
}

void notinfront(int32_t *out)
{
    out[0] = out[1] = PROJECTED_NONE;
    projection.flags |= 1;
}

// p shifted right by s, rounded to nearest with halves up. The shift is 0
// only for a base shift of 0 at a depth below 1024 (screen positions in
// 16.16).
int64_t roundshift(int64_t p, int s)
{
    if (s <= 0) return p;
    return (p + ((int64_t)1 << (s - 1))) >> s;
}

void fastproject(const VECTOR3 *v, int32_t *out, int shift)
{
    int32_t z = v->z;
    if (z <= sysconfig.nearlimit) {
        notinfront(out);
        return;
    }
    // Keep the top 10 bits of the depth, counting the bits dropped.
    int s = shift;
    for (int i = 0; i < 2 && z >= 65536; i++)
        z >>= 8, s += 8;
    if (z >= 4096) z >>= 4, s += 4;
    if (z >= 2048) z >>= 2, s += 2;
    if (z >= 1024) z >>= 1, s += 1;
    int64_t r = projection.recip[z];
    int64_t ry = roundshift(r * projaspect, 16);
    out[0] = (int32_t)(projection.centrex + roundshift(v->x * r, s));
    out[1] = (int32_t)(projection.centrey + roundshift(v->y * ry, s));
}

} // namespace

int setprojectp(int32_t h, int32_t v, int32_t width, int32_t height)
{
    // Everything is worked out first, so that a refused set-up keeps the
    // projection in force: a half-angle of 0 or 512 would divide by zero,
    // and a focal length from 32768 up overflows the reciprocal table.
    PROJECTION p = projection;
    int ok = 1;
    p.hangle = h;
    p.vangle = v;
    p.halfwidth = (int32_t)((uint32_t)width / 2);
    p.halfheight = (int32_t)((uint32_t)height / 2);
    p.centrex = p.halfwidth + p.offsetx;
    p.centrey = p.halfheight + p.offsety;
    uint32_t fx = focallength(p.halfwidth, h, &ok);
    uint32_t fy = fx - fx / 8 - fx / 16; // pixels taller than wide
    if (v) fy = focallength(p.halfheight, v, &ok);
    if (!ok || fx >= FOCALLIMIT || fy >= FOCALLIMIT) return 0;
    p.focalx = (int32_t)fx;
    p.focaly = -(int32_t)fy;
    projection = p;
    return 1;
}

int setprojectpdeg(int32_t hdeg, int32_t vdeg, int32_t width, int32_t height)
{
    return setprojectp((int32_t)((uint32_t)hdeg * 1024 / 360),
                       (int32_t)((uint32_t)vdeg * 1024 / 360), width, height);
}

void setprojectcentre(int32_t x, int32_t y)
{
    projection.offsetx = x;
    projection.offsety = y;
    projection.centrex = projection.halfwidth + x;
    projection.centrey = projection.halfheight + y;
}

void projectpoint(const VECTOR3 *v, int32_t *out)
{
    if (v->z <= 0) {
        notinfront(out);
        return;
    }
    out[0] = (int32_t)((int64_t)v->x * projection.focalx / v->z + projection.centrex);
    out[1] = (int32_t)((int64_t)v->y * projection.focaly / v->z + projection.centrey);
}

int32_t *setfastprojecttable(int32_t *table)
{
    int32_t *previous = projection.recip;
    if (table) projection.recip = table;
    return previous;
}

void initfastproject()
{
    if (!projection.focalx) {
        FATALERROR("cmn\\fastproj",
                   "initfastproject - MUST CALL SETPROJECTP BEFORE INITFASTPROJECT\n");
        return;
    }
    int64_t f = (int64_t)projection.focalx * 65536;
    for (int i = 0; i < RECIPZSIZE; i++)
        projection.recip[i] = (int32_t)(f / (i < 10 ? 10 : i));
    projaspect = (int32_t)((int64_t)projection.focaly * 65536 / projection.focalx);
}

void fastprojectpoint(const VECTOR3 *v, int32_t *out)
{
    fastproject(v, out, 16);
}

void fastprojectpoints(int n, const VECTOR3 *points, int32_t *out, int shift)
{
    for (int i = 0; i < n; i++)
        fastproject(&points[i], out + 2 * i, shift);
}
