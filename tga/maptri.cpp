// maptri.cpp - affine triangles: a shape's triangle mapped onto a window
// triangle with one texture gradient along x for the whole triangle and one
// index table for all its rows.
#include "maptri.h"
#include "convshp.h"
#include "scale.h"
#include "cmn/bldtbl.h"
#include "cmn/debug.h"
#include "cmn/memman.h"
#include "cmn/shpbytes.h"
#include "pc/pcmem.h"

namespace
{

constexpr int64_t ONE = 65536;

struct VERTEX {
    int64_t x, y; // window position, 16.16 at the pixel's centre
    int64_t u, v; // texture position, 16.16 at the texel's centre
};

// One triangle's constant state for its rows.
struct TRIANGLE {
    const uint8_t *pixels;
    int64_t stride;  // bytes per texture row
    int64_t texels;  // bytes of texture
    int32_t entries; // index entries built
    int32_t du, dv;  // texture step per pixel along x
    int tablesafe;   // the entries are exact (no 32-bit wrap)
};

int64_t fixedpoint(int32_t c)
{
    return (int64_t)c * ONE + ONE / 2;
}

// Per-row step of an edge; an edge without height keeps its raw difference
// (it spans no rows).
int64_t slope(int64_t d, int64_t dy)
{
    return dy ? d * ONE / dy : d;
}

// The texel row and column parts of index entry j.
int64_t rowpart(const TRIANGLE &t, int64_t j)
{
    return (ONE / 2 + j * t.dv) >> 16;
}
int64_t columnpart(const TRIANGLE &t, int64_t j)
{
    return (ONE / 2 + j * t.du) >> 16;
}

int64_t lower(int64_t a, int64_t b)
{
    return a < b ? a : b;
}
int64_t higher(int64_t a, int64_t b)
{
    return a > b ? a : b;
}

// The pixel rule of scalespanshade8 for a span whose texels are not all
// inside the shape: each offset is computed exactly and kept inside it.
void clampedspan(const TRIANGLE &t, uint8_t *d, int64_t first, int32_t n)
{
    for (int32_t k = 0; k < n; k++) {
        int64_t at = first + rowpart(t, k) * t.stride + columnpart(t, k);
        if (at < 0) at = 0;
        if (at >= t.texels) at = t.texels - 1;
        uint8_t r = remaptable[t.pixels[at]];
        if (r < 254)
            d[k] = r;
        else if (r == 254)
            d[k] = shadetable[d[k]];
    }
}

void maprow(const TRIANGLE &t, int64_t y, int64_t lx, int64_t rx, int64_t u, int64_t v)
{
    int64_t left = lx >> 16, right = rx >> 16, c = 0;
    if (left < curwindow.minx) {
        c = curwindow.minx - left;
        left = curwindow.minx;
    }
    if (right > curwindow.maxx) right = curwindow.maxx;
    int64_t n = right - left;
    if (n <= 0 || c >= t.entries) return;
    if (n > t.entries) n = t.entries;
    const int32_t *rows = (const int32_t *)pcptr(curwindow.rows);
    const int32_t *columns = (const int32_t *)pcptr(curwindow.columns);
    uint8_t *d = (uint8_t *)pcptr(curwindow.base) + rows[y] + columns[left];
    // The span's texels lie between those of its two ends: the index
    // entries grow (or shrink) steadily along both texture axes.
    int64_t start = (v >> 16) * t.stride + (u >> 16) + rowpart(t, c) * t.stride + columnpart(t, c);
    int64_t fv = rowpart(t, n - 1), fu = columnpart(t, n - 1);
    int64_t low = start + lower(0, fv) * t.stride + lower(0, fu);
    int64_t high = start + higher(0, fv) * t.stride + higher(0, fu);
    if (t.tablesafe && low >= 0 && high < t.texels) {
        setscalesource(t.pixels, scaleindex);
        scalespanshade8(d, (int32_t)start, (int32_t)n);
        return;
    }
    clampedspan(t, d, start, (int32_t)n);
}

// Rows [y, end) of one half, each edge and the texture stepping per row.
// Rows above the clip rectangle are stepped over in one go.
struct WALK {
    int64_t y, lx, rx, u, v;
    int64_t lstep, rstep, ustep, vstep;
};

void walk(const TRIANGLE &t, WALK &w, int64_t end)
{
    if (end > curwindow.maxy) end = curwindow.maxy;
    if (w.y < curwindow.miny) {
        int64_t skip = lower(curwindow.miny, end) - w.y;
        if (skip > 0) {
            w.lx += skip * w.lstep;
            w.rx += skip * w.rstep;
            w.u += skip * w.ustep;
            w.v += skip * w.vstep;
            w.y += skip;
        }
    }
    for (; w.y < end; w.y++) {
        maprow(t, w.y, w.lx, w.rx, w.u, w.v);
        w.lx += w.lstep;
        w.rx += w.rstep;
        w.u += w.ustep;
        w.v += w.vstep;
    }
}

int unsupported(const char *who)
{
    if (curwindow.banked) {
        printdebug("%s - BANKED WINDOW NOT SUPPORTED\n", who);
        return 1;
    }
    if (curwindow.bpp != 8) {
        printdebug("%s - %d BIT WINDOW NOT SUPPORTED\n", who, curwindow.bpp);
        return 1;
    }
    return 0;
}

} // namespace

void maptriangle(const SHAPE_HEADER *shape, const int32_t *source, const int32_t *destination)
{
    if (unsupported("maptriangle")) return;
    if (shape->type != curwindow.type) {
        printdebug("maptriangle - SHAPE TYPE $%02x IS NOT THE WINDOW TYPE\n", shape->type);
        return;
    }
    if (shape->width <= 0 || shape->height <= 0) return;
    // Coordinates are 16.16 values of 32 bits: beyond that range the edge
    // and gradient arithmetic would overflow, so such a triangle is not
    // drawn.
    for (int i = 0; i < 6; i++)
        if (source[i] < -32768 || source[i] > 32767 || destination[i] < -32768 ||
            destination[i] > 32767)
            return;
    VERTEX p[3];
    for (int i = 0; i < 3; i++)
        p[i] = {fixedpoint(destination[2 * i]), fixedpoint(destination[2 * i + 1]),
                fixedpoint(source[2 * i]), fixedpoint(source[2 * i + 1])};
    int top = 0, bottom = 0;
    if (p[1].y < p[0].y) top = 1;
    if (p[2].y < p[top].y) top = 2;
    if (p[1].y > p[0].y) bottom = 1;
    if (p[2].y > p[bottom].y) bottom = 2;
    const VERTEX &T = p[top], &B = p[bottom];
    int64_t H = B.y - T.y;
    if (H < ONE) return;
    const VERTEX &M = p[3 - top - bottom];
    int64_t W = M.x - (T.x + (B.x - T.x) * (M.y - T.y) / H);
    if (W > -ONE && W < ONE) return;
    if (W <= -SCALEINDEXSIZE * ONE || W >= SCALEINDEXSIZE * ONE) return;

    // The texture point on the long edge at the middle's height gives the
    // gradient along x.
    int64_t tu = B.u + (T.u - B.u) * (B.y - M.y) / H;
    int64_t tv = B.v + (T.v - B.v) * (B.y - M.y) / H;
    TRIANGLE t;
    t.pixels = shapepixels(shape);
    t.stride = shaperowbytes(shape);
    t.texels = t.stride * shape->height;
    t.du = (int32_t)((M.u - tu) * ONE / W);
    t.dv = (int32_t)((M.v - tv) * ONE / W);
    t.entries = (int32_t)((W < 0 ? -W : W) >> 16) + 1;
    int64_t reach = higher(rowpart(t, t.entries), -rowpart(t, t.entries)) * t.stride +
                    higher(columnpart(t, t.entries), -columnpart(t, t.entries));
    t.tablesafe = reach < INT32_MAX / 2;
    buildscaletable(scaleindex, (int32_t)(ONE / 2), (int32_t)(ONE / 2), t.du, t.dv,
                    (int32_t)t.stride, t.entries);

    int right = W > 0; // the middle vertex lies right of the long edge
    int64_t longstep = slope(B.x - T.x, H), upperstep = slope(M.x - T.x, M.y - T.y);
    WALK w{};
    w.y = T.y >> 16;
    w.lx = w.rx = T.x;
    w.u = T.u;
    w.v = T.v;
    if (right) {
        w.lstep = longstep;
        w.rstep = upperstep;
        w.ustep = slope(B.u - T.u, H);
        w.vstep = slope(B.v - T.v, H);
    } else {
        w.lstep = upperstep;
        w.rstep = longstep;
        w.ustep = slope(M.u - T.u, M.y - T.y);
        w.vstep = slope(M.v - T.v, M.y - T.y);
    }
    walk(t, w, M.y >> 16);
    if (w.y < (M.y >> 16)) return; // stopped at the clip rectangle's bottom

    int64_t lowerstep = slope(B.x - M.x, B.y - M.y);
    if (right) {
        w.rx = M.x;
        w.rstep = lowerstep;
    } else {
        w.lx = M.x;
        w.lstep = lowerstep;
        w.u = M.u;
        w.v = M.v;
        w.ustep = slope(B.u - M.u, B.y - M.y);
        w.vstep = slope(B.v - M.v, B.y - M.y);
    }
    walk(t, w, B.y >> 16);
}

void mapshapetris(const SHAPE_HEADER *shape, const int32_t *quad)
{
    if (unsupported("mapshapetris")) return;
    SHAPE_HEADER *temp = nullptr;
    const SHAPE_HEADER *source = shape;
    if (shape->type != curwindow.type) source = temp = convertshape(shape, curwindow.type);
    // A shape that cannot be converted has met the fatal stop, whose hook
    // may return: nothing is drawn.
    if (!source) return;
    int32_t sw = source->width, sh = source->height;
    const int32_t first[6] = {1, 1, sw - 2, 1, sw - 2, sh - 2};
    const int32_t firstto[6] = {quad[0], quad[1], quad[2], quad[3], quad[4], quad[5]};
    const int32_t second[6] = {sw - 2, sh - 2, 1, sh - 2, 1, 1};
    const int32_t secondto[6] = {quad[4], quad[5], quad[6], quad[7], quad[0], quad[1]};
    maptriangle(source, first, firstto);
    maptriangle(source, second, secondto);
    if (temp) freemem(temp);
}
