// mapshape.cpp - linearmapf: the left and right chains of the quadrilateral
// go into row tables, then each row's span is drawn by the span loop.
#include "mapshape.h"
#include "cmn/debug.h"
#include "cmn/init.h"
#include "cmn/linpoly.h"
#include "cmn/shape.h"
#include "cmn/shpbytes.h"
#include "pc/pcmem.h"

#include <algorithm>

namespace
{

// The row tables, indexed by absolute window row.
int32_t leftx[MAPROWS], rightx[MAPROWS];
int32_t leftu[MAPROWS], leftv[MAPROWS], rightu[MAPROWS], rightv[MAPROWS];

// The rows of an edge that lie in the clip rectangle: the first one and
// how many, and the rows dropped above. Tables hold rows 0 to 767 only: an
// edge reaching further stops the program rather than write past them (the
// message is the one of the left tables for both sides).
bool cliprows(int32_t y, int32_t rows, int32_t &first, int32_t &count, int32_t &dropped,
              const char *who)
{
    if (y >= curwindow.maxy || (int64_t)y + rows < curwindow.miny) return false;
    first = y;
    count = rows;
    dropped = 0;
    if (first < curwindow.miny) {
        dropped = curwindow.miny - first;
        first = curwindow.miny;
        count -= dropped;
    }
    if ((int64_t)first + count > curwindow.maxy) count = curwindow.maxy - first;
    if (count <= 0) return false;
    if (count > MAPROWS || first + count > MAPROWS) {
        FATALERROR("tga\\mapshape", "%s (linearmapf) - exceeded 768 max height (%d)\n", who,
                   count > MAPROWS ? count : first + count);
        return false;
    }
    return true;
}

int32_t buildtable(int32_t *table, int32_t y, int32_t rows, int32_t x0, int32_t x1, int maxside)
{
    int32_t slope = (int32_t)(((int64_t)x1 - x0) * 65536 / rows);
    int32_t first, count, dropped;
    if (!cliprows(y, rows, first, count, dropped, "buildtablemin")) return slope;
    // The min table starts a step on when the edge runs left, the max table
    // when it runs right: each keeps its own end of the row's run.
    int64_t x = (int64_t)x0 * 65536 + ((maxside ? slope > 0 : slope < 0) ? slope : 0);
    x += (int64_t)dropped * slope;
    for (int32_t i = 0; i < count; i++, x += slope)
        table[first + i] = (int32_t)(x >> 16);
    return slope;
}

void buildfixed(int32_t *table, int32_t y, int32_t rows, int32_t t0, int32_t t1, int32_t xslope,
                int maxside)
{
    int32_t step = (int32_t)(((int64_t)t1 - t0) / rows);
    int32_t first, count, dropped;
    if (!cliprows(y, rows, first, count, dropped, "buildfixedtablemin")) return;
    int64_t t = (int64_t)t0 + ((maxside ? xslope > 0 : xslope < 0) ? step : 0);
    t += (int64_t)dropped * step;
    for (int32_t i = 0; i < count; i++, t += step)
        table[first + i] = (int32_t)t;
}

const int32_t *at(const int32_t *points, int i)
{
    return points + 2 * i;
}

// One chain from the top to the bottom vertex, stepping dir through the
// vertex numbers.
void buildchain(const int32_t *texture, const int32_t *window, int top, int bottom, int dir,
                int maxside)
{
    int32_t *x = maxside ? rightx : leftx, *u = maxside ? rightu : leftu;
    int32_t *v = maxside ? rightv : leftv;
    for (int i = top, steps = 0; i != bottom && steps < 4; steps++) {
        int next = (i + dir + 4) % 4;
        const int32_t *a = at(window, i), *b = at(window, next);
        if (b[1] >= a[1]) {
            int32_t rows = b[1] - a[1] + 1;
            int32_t slope = buildtable(x, a[1], rows, a[0], b[0], maxside);
            buildfixed(u, a[1], rows, at(texture, i)[0], at(texture, next)[0], slope, maxside);
            buildfixed(v, a[1], rows, at(texture, i)[1], at(texture, next)[1], slope, maxside);
        }
        i = next;
    }
}

void flatrow(const int32_t *texture, const int32_t *window, int32_t y)
{
    int least = 0, greatest = 0;
    for (int i = 1; i < 4; i++) {
        if (at(window, i)[0] < at(window, least)[0]) least = i;
        if (at(window, i)[0] > at(window, greatest)[0]) greatest = i;
    }
    leftx[y] = at(window, least)[0];
    leftu[y] = at(texture, least)[0];
    leftv[y] = at(texture, least)[1];
    rightx[y] = at(window, greatest)[0];
    rightu[y] = at(texture, greatest)[0];
    rightv[y] = at(texture, greatest)[1];
}

void drawspan(const SHAPE_HEADER *shape, MAPSPANLOOP loop, int32_t y)
{
    int32_t left = leftx[y], right = rightx[y];
    if (left >= curwindow.maxx || right < curwindow.minx) return;
    int32_t count = right - left + 1;
    MAP_SPAN s;
    s.u = leftu[y];
    s.v = leftv[y];
    s.du = (int32_t)(((int64_t)rightu[y] - s.u) / count);
    s.dv = (int32_t)(((int64_t)rightv[y] - s.v) / count);
    if (left < curwindow.minx) {
        int64_t skip = curwindow.minx - left;
        s.u = (int32_t)(s.u + skip * s.du);
        s.v = (int32_t)(s.v + skip * s.dv);
        left = curwindow.minx;
    }
    right = std::min(right, curwindow.maxx - 1);
    s.shape = shape;
    s.texels = shapepixels(shape);
    s.rowoffsets = shaperowtbl;
    s.texwidth = shape->width;
    s.texheight = shape->height;
    s.x = left;
    s.y = y;
    s.count = right - left + 1;
    s.destination =
        (uint8_t *)pcptr(curwindow.base) + ((const int32_t *)pcptr(curwindow.rows))[y] + left;
    loop(&s);
}

void mapbody(const SHAPE_HEADER *shape, const int32_t *texture, const int32_t *window,
             MAPSPANLOOP loop)
{
    const char *why = curwindow.banked                         ? "BANKED WINDOW NOT SUPPORTED"
                      : curwindow.bpp != 8                     ? "WINDOW NOT 8-BIT"
                      : basicshapetype(shape->type) != SHAPE_8 ? "TEXTURE NOT 8-BIT"
                      : shape->width < 1 || shape->height < 1  ? "EMPTY TEXTURE"
                                                               : nullptr;
    if (why) {
        printdebug("linearmapf - %s\n", why);
        return;
    }
    int top = 0, bottom = 0;
    for (int i = 1; i < 4; i++) {
        if (at(window, i)[1] < at(window, top)[1]) top = i;
        if (at(window, i)[1] > at(window, bottom)[1]) bottom = i;
    }
    int32_t topy = at(window, top)[1], bottomy = at(window, bottom)[1];

    if (topy >= curwindow.maxy || bottomy < curwindow.miny) return;
    initshaperowtbl(shape);

    // The left chain runs toward the neighbour of the top vertex with the
    // smaller slope; a row whose ends come out crossed shows the guess was
    // wrong, and the chains are built once more the other way.
    auto slopeto = [&](int i) {
        return ((int64_t)at(window, i)[0] - at(window, top)[0]) * 65536 /
               ((int64_t)at(window, i)[1] - topy + 1);
    };
    int leftdir = slopeto((top + 1) % 4) < slopeto((top + 3) % 4) ? 1 : -1;
    if (top == bottom) {
        // All four on one row: no chain runs down, so the row goes from the
        // least to the greatest x rather than from unset table entries.
        int32_t first, count, dropped;
        if (!cliprows(topy, 1, first, count, dropped, "buildtablemin")) return;
        flatrow(texture, window, topy);
        drawspan(shape, loop, topy);
        return;
    }
    buildchain(texture, window, top, bottom, leftdir, 0);
    buildchain(texture, window, top, bottom, -leftdir, 1);
    int reversed = 0;
    int32_t last = std::min(bottomy, std::min(curwindow.maxy, MAPROWS) - 1);
    for (int32_t y = std::max({topy, curwindow.miny, 0}); y <= last; y++) {
        if (rightx[y] < leftx[y]) {
            if (reversed) return;
            reversed = 1;
            leftdir = -leftdir;
            buildchain(texture, window, top, bottom, leftdir, 0);
            buildchain(texture, window, top, bottom, -leftdir, 1);
            y--;
            continue;
        }
        drawspan(shape, loop, y);
    }
}

const int32_t *wholetexture(const SHAPE_HEADER *shape, int32_t *points)
{
    int32_t w = shape->width * 65536 - 1, h = shape->height * 65536 - 1;
    const int32_t whole[8] = {0, 0, w, 0, w, h, 0, h};
    std::copy(whole, whole + 8, points);
    return points;
}

} // namespace

int32_t buildtablemin(int32_t *table, int32_t y, int32_t rows, int32_t x0, int32_t x1)
{
    return buildtable(table, y, rows, x0, x1, 0);
}

int32_t buildtablemax(int32_t *table, int32_t y, int32_t rows, int32_t x0, int32_t x1)
{
    return buildtable(table, y, rows, x0, x1, 1);
}

void buildfixedtablemin(int32_t *table, int32_t y, int32_t rows, int32_t t0, int32_t t1,
                        int32_t xslope)
{
    buildfixed(table, y, rows, t0, t1, xslope, 0);
}

void buildfixedtablemax(int32_t *table, int32_t y, int32_t rows, int32_t t0, int32_t t1,
                        int32_t xslope)
{
    buildfixed(table, y, rows, t0, t1, xslope, 1);
}

void linearmapf(const SHAPE_HEADER *shape, const int32_t *texture, const int32_t *window)
{
    mapbody(shape, texture, window, mapspantrans);
}

void linearmapfsolid(const SHAPE_HEADER *shape, const int32_t *texture, const int32_t *window)
{
    mapbody(shape, texture, window, mapspansolid);
}

void linearmapfremap(const SHAPE_HEADER *shape, const int32_t *texture, const int32_t *window)
{
    mapbody(shape, texture, window, mapspanremapshade);
}

void mapshape(const SHAPE_HEADER *shape, const int32_t *window)
{
    int32_t points[8];
    linearmapf(shape, wholetexture(shape, points), window);
}

void mapshapesolid(const SHAPE_HEADER *shape, const int32_t *window)
{
    int32_t points[8];
    linearmapfsolid(shape, wholetexture(shape, points), window);
}

void mapshaperemap(const SHAPE_HEADER *shape, const int32_t *window)
{
    int32_t points[8];
    linearmapfremap(shape, wholetexture(shape, points), window);
}
