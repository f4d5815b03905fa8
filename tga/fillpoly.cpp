// fillpoly.cpp - scan conversion of monotone polygons through two edge
// tables, one x a row for the left and one for the right end of each run.
//
// The edges are set up and clipped as lines (setupln), so a polygon edge
// covers the same pixels as the line drawn along it. The forward chain
// (increasing vertex numbers from the top vertex) writes both tables; the
// backward chain then widens each run to its own side.
#include "fillpoly.h"
#include "drawline.h"
#include "movdfl.h"
#include "setupln.h"
#include "cmn/window.h"

#include <algorithm>

namespace
{

// The tables cover every row a window descriptor may have, so a clip
// rectangle anywhere in the window can be filled.
constexpr int32_t EDGEROWS = 16384;
int32_t lefttable[EDGEROWS];
int32_t righttable[EDGEROWS];

struct POLY_CLIP {
    int32_t minx, miny, maxx, maxy;
    int clip;
};

void setrow(int32_t row, int32_t left, int32_t right)
{
    if (row < 0 || row >= EDGEROWS) return;
    lefttable[row] = left;
    righttable[row] = right;
}

// One row of an edge: the leftmost and rightmost pixel in that row.
struct EDGE_ROW {
    int32_t row, a, b;
};

// Calls row (r) for each row an edge covers inside the clip rectangle's y
// range, in order; the rows it spends left or right of the rectangle come
// as outside (r, side).
template <typename ROW, typename OUTSIDE>
void walkedge(const int32_t *from, const int32_t *to, const POLY_CLIP &c, ROW row, OUTSIDE outside)
{
    LINE_SETUP line;
    line.value = 0;
    int code = c.clip ? setupline(from[0], from[1], to[0], to[1], &line)
                      : setuplinenoclip(from[0], from[1], to[0], to[1], &line);
    if (code == OUT_ABOVE || code == OUT_BELOW) return;
    int32_t r = std::max(from[1], c.miny);
    for (int32_t i = 0; i < line.startrowsleft; i++)
        outside(r++, OUT_LEFT);
    for (int32_t i = 0; i < line.startrowsright; i++)
        outside(r++, OUT_RIGHT);
    if (!code && line.count > 0) {
        LINE_STEP s;
        startlinestep(&line, &s);
        EDGE_ROW run = {s.y, s.x, s.x};
        for (int32_t i = 1; i < line.count; i++) {
            nextlinestep(&s);
            if (s.y != run.row) {
                row(run);
                run = {s.y, s.x, s.x};
            } else {
                run.a = std::min(run.a, s.x);
                run.b = std::max(run.b, s.x);
            }
        }
        row(run);
        r = run.row + 1;
    }
    for (int32_t i = 0; i < line.endrowsleft; i++)
        outside(r++, OUT_LEFT);
    for (int32_t i = 0; i < line.endrowsright; i++)
        outside(r++, OUT_RIGHT);
}

// Forward chain: the edge's pixels go into both tables; rows outside get
// an empty run at that side.
void forwardedge(const int32_t *from, const int32_t *to, const POLY_CLIP &c)
{
    walkedge(
        from, to, c, [](const EDGE_ROW &e) { setrow(e.row, e.a, e.b); },
        [&](int32_t r, int side) {
            if (side == OUT_LEFT)
                setrow(r, c.minx, c.minx - 1);
            else
                setrow(r, c.maxx, c.maxx - 1);
        });
}

// Backward chain: from the first row where the edge lies outside the run
// the forward chain left, its remaining rows go to that side's table.
void backwardedge(const int32_t *from, const int32_t *to, const POLY_CLIP &c)
{
    int side = 0;
    walkedge(
        from, to, c,
        [&](const EDGE_ROW &e) {
            if (e.row < 0 || e.row >= EDGEROWS) return;
            if (!side && e.a < lefttable[e.row])
                side = OUT_LEFT;
            else if (!side && e.b > righttable[e.row])
                side = OUT_RIGHT;
            if (side == OUT_LEFT) lefttable[e.row] = e.a;
            if (side == OUT_RIGHT) righttable[e.row] = e.b;
        },
        [&](int32_t r, int outsideside) {
            if (r < 0 || r >= EDGEROWS) return;
            if (outsideside == OUT_LEFT)
                lefttable[r] = c.minx;
            else
                righttable[r] = c.maxx - 1;
        });
}

const int32_t *vertex(const int32_t *vertices, int i)
{
    return vertices + 2 * i;
}

} // namespace

void fillspans(const int32_t *left, const int32_t *right, int32_t first, int32_t rows,
               uint32_t value)
{
    for (int32_t i = 0; i < rows; i++) {
        int64_t width = (int64_t)right[i] - left[i] + 1;
        if (width > 0)
            fillrect(left[i], first + i, (int)std::min<int64_t>(width, INT32_MAX), 1, value);
    }
}

void fillpoly(uint32_t value, int count, const int32_t *vertices)
{
    if (count < 1) return;
    if (count == 1) {
        drawline(vertices[0], vertices[1], vertices[0], vertices[1], value);
        return;
    }
    int top = 0, bottom = 0;
    int32_t leastx = vertices[0], greatestx = vertices[0];
    for (int i = 0; i < count; i++) {
        const int32_t *v = vertex(vertices, i);
        if (v[1] <= vertex(vertices, top)[1]) top = i;
        if (v[1] > vertex(vertices, bottom)[1]) bottom = i;
        leastx = std::min(leastx, v[0]);
        greatestx = std::max(greatestx, v[0]);
    }
    int32_t leasty = vertex(vertices, top)[1], greatesty = vertex(vertices, bottom)[1];
    POLY_CLIP c = {curwindow.minx, curwindow.miny, curwindow.maxx, curwindow.maxy, 0};
    if (greatestx < c.minx || leastx >= c.maxx || greatesty < c.miny || leasty >= c.maxy) return;
    c.clip =
        !(greatestx <= c.maxx - 1 && leastx >= c.minx && greatesty < c.maxy && leasty >= c.miny);
    if (leasty == greatesty || leastx == greatestx) {
        drawline(leastx, leasty, greatestx, greatesty, value);
        return;
    }
    for (int i = top; i != bottom;) {
        int next = (i + 1) % count;
        if (vertex(vertices, next)[1] > vertex(vertices, i)[1])
            forwardedge(vertex(vertices, i), vertex(vertices, next), c);
        i = next;
    }
    for (int i = top; i != bottom;) {
        int next = (i + count - 1) % count;
        if (vertex(vertices, next)[1] > vertex(vertices, i)[1])
            backwardedge(vertex(vertices, i), vertex(vertices, next), c);
        i = next;
    }
    int32_t first = std::max({leasty, c.miny, 0});
    int32_t last = std::min(greatesty, std::min(c.maxy, EDGEROWS) - 1);
    if (last >= first)
        fillspans(lefttable + first, righttable + first, first, last - first + 1, value);
}
