// linpoly.cpp - linmappoly: clip the polygon to the clip rectangle, set up
// its edges with integer error terms and texture steps, and walk the left
// and right sides down together, a span loop drawing each row.
#include "linpoly.h"
#include "debug.h"
#include "fixmath.h"
#include "init.h"
#include "shape.h"
#include "shpbytes.h"
#include "pc/machine.h"
#include "pc/pcmem.h"
#include "tga/mapspan.h"

#include <algorithm>

uint32_t divtable[DIVTABLESIZE];
int32_t divtablebuilt = 0;
int32_t shaperowtbl[SHAPEROWS];
int32_t shaperowlength = -1;
int32_t shaperowcount = 0;

namespace
{

// A run builds the division table at its start-up; the row table describes
// a shape of the last run.
void resetlinpoly()
{
    divtablebuilt = 0;
    shaperowlength = -1;
    shaperowcount = 0;
}
PC_RESET linpolyreset(resetlinpoly);

// A polygon point: window position and texture point.
struct POINT {
    int32_t x, y, u, v;
};

// Each clip stage has its own buffers.
int32_t clipwindow[4][MAPCLIPPOINTS * 2];
int32_t cliptexture[4][MAPCLIPPOINTS * 2];

struct SIDE {
    int stage;
    int vertical;  // 1: the side is a row (top, bottom)
    int keepabove; // 1: inside means the coordinate is at least the limit
};

int32_t sidelimit(const SIDE &s)
{
    if (s.vertical) return s.keepabove ? curwindow.miny : curwindow.maxy;
    return s.keepabove ? curwindow.minx : curwindow.maxx;
}

bool insideside(const SIDE &s, const POINT &p)
{
    int32_t c = s.vertical ? p.y : p.x, limit = sidelimit(s);
    return s.keepabove ? c >= limit : c < limit;
}

POINT pointat(const int32_t *window, const int32_t *texture, int i)
{
    return {window[2 * i], window[2 * i + 1], texture[2 * i], texture[2 * i + 1]};
}

// Where the edge from a to b crosses the side; the other coordinate and
// the texture point are interpolated by the 16.16 fraction of the crossing.
POINT crossing(const SIDE &s, const POINT &a, const POINT &b)
{
    int32_t limit = sidelimit(s);
    int64_t from = s.vertical ? a.y : a.x, to = s.vertical ? b.y : b.x;
    int32_t t = (int32_t)(((int64_t)(limit - from) << 16) / (to - from));
    POINT p = {limit, limit, interpolate(a.u, b.u, t), interpolate(a.v, b.v, t)};
    if (s.vertical)
        p.x = interpolate(a.x, b.x, t);
    else
        p.y = interpolate(a.y, b.y, t);
    return p;
}

int clipstage(const SIDE &s, int count, const int32_t **window, const int32_t **texture)
{
    int32_t *ow = clipwindow[s.stage], *ot = cliptexture[s.stage];
    int out = 0;
    auto add = [&](const POINT &p) {
        if (out && ow[2 * out - 2] == p.x && ow[2 * out - 1] == p.y) return true;
        if (out == MAPCLIPPOINTS) return false;
        ow[2 * out] = p.x;
        ow[2 * out + 1] = p.y;
        ot[2 * out] = p.u;
        ot[2 * out + 1] = p.v;
        out++;
        return true;
    };
    for (int i = 0; i < count; i++) {
        POINT previous = pointat(*window, *texture, (i + count - 1) % count);
        POINT current = pointat(*window, *texture, i);
        bool in = insideside(s, current), wasin = insideside(s, previous);
        bool fits = true;
        if (in != wasin)
            fits = add(in ? crossing(s, previous, current) : crossing(s, current, previous));
        if (fits && in) fits = add(current);
        if (!fits) {
            printdebug("linmappoly - CLIPPED POLYGON HAS MORE THAN %d POINTS\n", MAPCLIPPOINTS);
            return 0;
        }
    }
    // The last point may repeat the first.
    if (out > 1 && ow[0] == ow[2 * out - 2] && ow[1] == ow[2 * out - 1]) out--;
    *window = ow;
    *texture = ot;
    return out;
}

// The edge from vertex a to vertex b, turned to run downward.
MAP_EDGE setupedge(POINT a, POINT b)
{
    MAP_EDGE e = {};
    if (a.y > b.y) std::swap(a, b);
    int32_t dy = b.y - a.y;
    e.x = a.x;
    e.topy = a.y;
    e.u = a.u;
    e.v = a.v;
    if (!dy) return e;
    int64_t dx = (int64_t)b.x - a.x;
    int64_t step = dx / dy, remainder = dx % dy;
    if (remainder < 0) step--, remainder += dy; // floor, and a remainder of 0 .. dy - 1
    e.xstep = (int32_t)step;
    e.errinc = (int32_t)remainder;
    e.errden = dy;
    e.height = dy;
    if (dy >= DIVTABLESIZE) return e; // refused by the caller
    e.ustep = divtablequotient((int64_t)b.u - a.u, dy);
    e.vstep = divtablequotient((int64_t)b.v - a.v, dy);
    return e;
}

void stepedge(MAP_EDGE &e)
{
    e.x += e.xstep;
    e.err += e.errinc;
    if (e.err >= e.errden) {
        e.x++;
        e.err -= e.errden;
    }
    e.u += e.ustep;
    e.v += e.vstep;
}

// Why a polygon cannot be mapped, or null.
const char *refusal(const SHAPE_HEADER *shape, int count, int mode)
{
    if (mode < 0 || mode >= MAPMODES) return "UNKNOWN SPAN MODE";
    if (curwindow.banked) return "BANKED WINDOW NOT SUPPORTED";
    if (curwindow.bpp != 8 && !mapmodeanydepth(mode)) return "WINDOW NOT 8-BIT";
    if (basicshapetype(shape->type) != SHAPE_8) return "TEXTURE NOT 8-BIT";
    if (shape->width < 1 || shape->height < 1) return "EMPTY TEXTURE";
    if (count > MAPCLIPPOINTS) return "TOO MANY VERTICES";
    return nullptr;
}

struct BOUNDS {
    int32_t leastx, greatestx, leasty, greatesty;
    int top; // the first vertex with the least y
};

BOUNDS bounds(int count, const int32_t *window)
{
    BOUNDS b = {window[0], window[0], window[1], window[1], 0};
    for (int i = 1; i < count; i++) {
        int32_t x = window[2 * i], y = window[2 * i + 1];
        b.leastx = std::min(b.leastx, x);
        b.greatestx = std::max(b.greatestx, x);
        if (y < b.leasty) b.leasty = y, b.top = i;
        b.greatesty = std::max(b.greatesty, y);
    }
    return b;
}

// Clips the polygon on the sides its bounds cross; the new count, below 3
// when nothing is left.
int clippolygon(int count, const int32_t **window, const int32_t **texture, const BOUNDS &b)
{
    if (b.leastx < curwindow.minx) count = clippolyleft(count, window, texture);
    if (count >= 3 && b.greatestx >= curwindow.maxx) count = clippolyright(count, window, texture);
    if (count >= 3 && b.leasty < curwindow.miny) count = clippolytop(count, window, texture);
    if (count >= 3 && b.greatesty >= curwindow.maxy) count = clippolybottom(count, window, texture);
    return count;
}

void drawrow(const SHAPE_HEADER *shape, MAPSPANLOOP loop, int32_t y, const MAP_EDGE &left,
             const MAP_EDGE &right)
{
    int32_t width = right.x - left.x;
    if (width <= 0 || width >= DIVTABLESIZE) return;
    MAP_SPAN s;
    s.shape = shape;
    s.texels = shapepixels(shape);
    s.rowoffsets = shaperowtbl;
    s.texwidth = shape->width;
    s.texheight = shape->height;
    s.x = left.x;
    s.y = y;
    s.u = left.u;
    s.v = left.v;
    s.du = divtablequotient((int64_t)right.u - left.u, width);
    s.dv = divtablequotient((int64_t)right.v - left.v, width);
    s.count = width;
    s.destination = nullptr;
    if (curwindow.bpp == 8)
        s.destination =
            (uint8_t *)pcptr(curwindow.base) + ((const int32_t *)pcptr(curwindow.rows))[y] + left.x;
    loop(&s);
}

// The next edge with rows of one side, walking the vertex numbers in the
// direction dir; false when the sides have met (total counts the edges both
// sides have taken).
bool nextedge(const MAP_EDGE *edges, int count, int dir, int &at, int &total, MAP_EDGE &e)
{
    while (total < count) {
        int index = dir > 0 ? (at + 1) % count : at;
        at = (at + dir + count) % count;
        total++;
        if (edges[index].height > 0) {
            e = edges[index];
            return true;
        }
    }
    return false;
}

} // namespace

void initdivtable()
{
    if (divtablebuilt) return;
    divtable[0] = 0;
    for (uint32_t i = 1; i < DIVTABLESIZE; i++)
        divtable[i] = (uint32_t)((1ull << 32) / (4 * i)) + 1;
    divtablebuilt = 1;
}

int32_t divtablequotient(int64_t a, int32_t i)
{
    return (int32_t)(((__int128)a * 4 * divtable[i]) >> 32);
}

void initshaperowtbl(const SHAPE_HEADER *shape)
{
    int32_t length = shaperowbytes(shape), rows = shape->height;
    if (rows > SHAPEROWS) {
        FATALERROR("cmn\\linpoly", "initshaperowtbl - SHAPE TOO TALL %d\n", rows);
        return;
    }
    if (length != shaperowlength) shaperowcount = 0;
    for (int32_t r = shaperowcount; r < rows; r++)
        shaperowtbl[r] = r * length;
    shaperowlength = length;
    shaperowcount = std::max(shaperowcount, rows);
}

int clippolyleft(int count, const int32_t **window, const int32_t **texture)
{
    return clipstage({0, 0, 1}, count, window, texture);
}

int clippolyright(int count, const int32_t **window, const int32_t **texture)
{
    return clipstage({1, 0, 0}, count, window, texture);
}

int clippolytop(int count, const int32_t **window, const int32_t **texture)
{
    return clipstage({2, 1, 1}, count, window, texture);
}

int clippolybottom(int count, const int32_t **window, const int32_t **texture)
{
    return clipstage({3, 1, 0}, count, window, texture);
}

int linmappoly(const SHAPE_HEADER *shape, int count, const int32_t *texture, const int32_t *window,
               int32_t area, int mode)
{
    if (!divtablebuilt) {
        FATALERROR("cmn\\linpoly", "linmappoly - INITDIVTABLE REQUIRED\n");
        return 0;
    }
    if (count < 3) return 0;
    if (const char *why = refusal(shape, count, mode)) {
        printdebug("linmappoly - %s\n", why);
        return 0;
    }
    MAPSPANLOOP loop = mapspanmodes[mode];
    BOUNDS b = bounds(count, window);
    if (b.leasty >= curwindow.maxy || b.greatesty < curwindow.miny || b.leastx >= curwindow.maxx ||
        b.greatestx < curwindow.minx)
        return 0;
    int64_t signedarea = area;
    if (!signedarea)
        signedarea = ((int64_t)window[5] - window[3]) * ((int64_t)window[0] - window[2]) -
                     ((int64_t)window[4] - window[2]) * ((int64_t)window[1] - window[3]);
    int n = clippolygon(count, &window, &texture, b);
    if (n < 3) return 0;
    b = bounds(n, window);
    if (n > MAPEDGES || b.greatestx - b.leastx >= DIVTABLESIZE) {
        printdebug("linmappoly - POLYGON TOO LARGE (%d VERTICES, %d WIDE)\n", n,
                   b.greatestx - b.leastx);
        return 0;
    }
    MAP_EDGE edges[MAPEDGES];
    for (int i = 0; i < n; i++) {
        edges[i] =
            setupedge(pointat(window, texture, (i + n - 1) % n), pointat(window, texture, i));
        if (edges[i].height >= DIVTABLESIZE) {
            printdebug("linmappoly - EDGE TOO TALL (%d ROWS)\n", edges[i].height);
            return 0;
        }
    }
    initshaperowtbl(shape);

    // A non-negative area puts the left side on increasing vertex numbers.
    int leftdir = signedarea >= 0 ? 1 : -1;
    int leftat = b.top, rightat = b.top, total = 0;
    MAP_EDGE left, right;
    if (!nextedge(edges, n, leftdir, leftat, total, left) ||
        !nextedge(edges, n, -leftdir, rightat, total, right))
        return 1;
    int32_t y = b.leasty;
    while (y < b.greatesty) {
        if (!left.height && !nextedge(edges, n, leftdir, leftat, total, left)) break;
        if (!right.height && !nextedge(edges, n, -leftdir, rightat, total, right)) break;
        int32_t rows = std::min({left.height, right.height, b.greatesty - y});
        for (int32_t r = 0; r < rows; r++, y++) {
            drawrow(shape, loop, y, left, right);
            stepedge(left);
            stepedge(right);
        }
        left.height -= rows;
        right.height -= rows;
    }
    return 1;
}

int linmapshape(const SHAPE_HEADER *shape, const int32_t *window, int32_t area, int mode)
{
    int32_t w = shape->width * 65536 - 1, h = shape->height * 65536 - 1;
    const int32_t texture[8] = {0, 0, w, 0, w, h, 0, h};
    return linmappoly(shape, 4, texture, window, area, mode);
}
