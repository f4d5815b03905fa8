// fieldlns.cpp - the chalk lines: their points, near and side clipping,
// the width at each end, and the tapered anti-aliased line.
#include "fieldlns.h"
#include "camera.h"
#include "display.h"
#include "palette.h"
#include "pc/machine.h"
#include "cmn/fastproj.h"
#include "cmn/fixmath.h"
#include "cmn/memman.h"
#include "cmn/window.h"
#include "game/game.h"

#include <cstring>

// The fixed points come first; InitFieldLines fills the arc's points after them.
int32_t linepoints[NUMLINEPOINTS][3];

namespace
{
// The fixed points (x, y, z).
// clang-format off
const int32_t FIXEDLINEPOINTS[33][3] = {
    {-37, 0, 73},    {49, 0, -14},    {47, 0, -14},    {106, 0, 45},    {106, 0, 42},   // 0-4
    {18, 0, 130},    {21, 0, 130},    {-37, 0, 70},    {-72, 0, 38},    {15, 0, -48},   // 5-9
    {15, 0, -46},    {-44, 0, -105},  {-41, 0, -105},  {-129, 0, -17},  {-129, 0, -20}, // 10-14
    {-69, 0, 38},    {0, 0, 108},     {0, 0, 5760},    {3, 0, 716},     {44, 0, 716},   // 15-19
    {44, 0, 1488},   {-108, 0, 0},    {-5760, 0, 0},   {400, 0, 1443},  {236, 0, 1443}, // 20-24
    {236, 0, 1123},  {400, 0, 1123},  {-1443, 0, -400}, {-1443, 0, -236}, {-1116, 0, -236}, // 25-29
    {-1116, 0, -400}, {-712, 0, 669}, {-668, 0, 713},                                    // 30-32
};
// clang-format on

// Batter's boxes, catcher's box, foul lines, running lane, coaches' boxes,
// pitcher's plate; lighting 0 with the infield arc, lighting 1 without.
const int8_t STRIPS_ARC[] = {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 21, 23, 27, 31, 33, 58, -1};
// Each entry starts a strip that ends just before the next entry, and -1 ends the list: the pair
// 0, 2 joins points 0 and 1 only, and no segment crosses from one strip to the next.
const int8_t STRIPS_NOARC[] = {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 21, 23, 27, 31, 33, -1};
} // namespace

// Chosen by game.lighting: 0 takes the list with the arc, any other value the one without.
const int8_t *const linestrips[2] = {STRIPS_ARC, STRIPS_NOARC};
// Both buffers hold NUMLINEPOINTS entries, indexed like linepoints; sline keeps two int32 screen
// coordinates per point (8 bytes), point k at sline[2 * k].
VECTOR3 *vline;
int32_t *sline;

namespace
{

// The thinnest a line end may be, so a far line still leaves some coverage.
constexpr int32_t MINWIDTH = 8192; // 1/8 pixel
// A line with either end more than this many pixels from the screen origin horizontally is not
// drawn.
constexpr int32_t FARSCREEN = 3000;

// On reset the arc's points are zeroed and only the fixed points put back, until InitFieldLines
// computes the arc again.
void resetfieldlns()
{
    std::memset(linepoints, 0, sizeof linepoints);
    std::memcpy(linepoints, FIXEDLINEPOINTS, sizeof FIXEDLINEPOINTS);
    vline = nullptr;
    sline = nullptr;
}
PC_RESET fieldlnsreset(resetfieldlns);

// Drops 16 fraction bits, rounding halves up: 0x18000 (1.5) gives 1 + 1 = 2, and 0x14000 (1.25)
// gives 1.
int64_t round16(int64_t v)
{
    return (v >> 16) + ((v >> 15) & 1);
}

int32_t magnitude(int32_t v)
{
    return v < 0 ? -v : v;
}

void projectfixed(const VECTOR3 *v, int32_t *out)
{
    int32_t cx = projection.centrex, cy = projection.centrey;
    projection.centrex = (int32_t)((uint32_t)cx << 16);
    projection.centrey = (int32_t)((uint32_t)cy << 16);
    fastprojectpoints(1, v, out, 0);
    projection.centrex = cx;
    projection.centrey = cy;
}

// t is a 16.16 fraction: t 0 gives a, 65536 gives b, 32768 the midpoint.
int32_t lerp(int32_t a, int32_t b, int64_t t)
{
    return (int32_t)(a + (((int64_t)b - a) * t >> 16));
}

// The pixel row of the current 8-bit window, or null.
uint8_t *rowof(int32_t y)
{
    const int32_t *rows = (const int32_t *)pcptr(curwindow.rows);
    return (uint8_t *)pcptr(curwindow.base + (uint32_t)rows[y]);
}

// Coverage k sixteenths of a pixel: row k - 1 of the table, nothing at 0.
void blendpixel(uint8_t *p, const uint8_t *blend, int32_t k)
{
    // Zero or negative coverage leaves the pixel alone; more than a full pixel counts as full.
    if (k <= 0) return;
    if (k > 16) k = 16;
    *p = blend[4 + 256 * (k - 1) + *p];
}

// One run across the line at a fixed row (or column): edges lo and hi in
// 16.16 along the run; pixel(i) gives the byte of run position i.
template <typename PIXEL>
void drawrun(int32_t lo, int32_t hi, int32_t min, int32_t max, const uint8_t *blend, PIXEL pixel)
{
    // The edges may come in either order.
    if (hi < lo) {
        int32_t t = lo;
        lo = hi;
        hi = t;
    }
    int32_t l = lo >> 16, r = hi >> 16;
    // Coverage of the end pixels in sixteenths: lo at 2.25 gives lk 16 - 4 = 12, and hi at 5.5
    // gives rk 8.
    int32_t lk = 16 - ((lo & 0xFFFF) >> 12), rk = (hi & 0xFFFF) >> 12;
    // Both edges in one pixel: the coverage is the width between them, so lo 3.25 and hi 3.75 give
    // 12 + 12 - 16 = 8 sixteenths.
    if (l == r) {
        if (l >= min && l < max) blendpixel(pixel(l), blend, lk + rk - 16);
        return;
    }
    if (l >= min && l < max) blendpixel(pixel(l), blend, lk);
    // The pixels between the two end pixels are fully covered and take blend[0], clipped to min up
    // to max.
    int32_t from = l + 1 > min ? l + 1 : min, to = r < max ? r : max;
    for (int32_t i = from; i < to; i++)
        *pixel(i) = blend[0];
    if (r >= min && r < max) blendpixel(pixel(r), blend, rk);
}

} // namespace

void InitFieldLines(const uint8_t *palette)
{
    BuildLineBlend(palette);
    std::memcpy(linepoints, FIXEDLINEPOINTS, sizeof FIXEDLINEPOINTS);
    for (int32_t i = 0; i < ARCPOINTS; i++) {
        // i from 0 gives t from -75 rising by 406/24 per point, in the angle units of getsin and
        // getcos.
        int32_t t = i * 406 / 24 - 75;
        // The arc is centred on x -672, z 672, with 1523 times the sine and cosine brought down 16
        // bits by round16, on the ground plane (y 0).
        linepoints[FIRSTARCPOINT + i][0] = -672 - (int32_t)round16((int64_t)1523 * getsin(t));
        linepoints[FIRSTARCPOINT + i][1] = 0;
        linepoints[FIRSTARCPOINT + i][2] = 672 + (int32_t)round16((int64_t)1523 * getcos(t));
    }
    // Reserved once and kept across calls; FreeFieldLines releases them.
    if (!vline) vline = (VECTOR3 *)reservememadr("vline", NUMLINEPOINTS * sizeof(VECTOR3), 0);
    if (!sline) sline = (int32_t *)reservememadr("sline", NUMLINEPOINTS * 8, 0);
}

void FreeFieldLines()
{
    if (vline) freemem(vline);
    if (sline) freemem(sline);
    vline = nullptr;
    sline = nullptr;
}

VECTOR3 ClipAtDepth(const VECTOR3 *p, const VECTOR3 *q, int32_t limit)
{
    int64_t dz = (int64_t)q->z - p->z;
    // t is the 16.16 fraction from p to q where z reaches limit: p.z 0, q.z 100 and limit 11 give
    // 720896 / 100 = 7208, about 0.11. Equal depths give t 0, so p's x and y.
    int64_t t = dz ? (((int64_t)limit - p->z) << 16) / dz : 0;
    return VECTOR3{lerp(p->x, q->x, t), lerp(p->y, q->y, t), limit};
}

VECTOR3 ClipAtSide(const VECTOR3 *p, const VECTOR3 *q, int32_t side)
{
    // On the plane x = side z: (x - side z) is zero.
    int64_t a = (int64_t)p->x - (int64_t)side * p->z, b = (int64_t)q->x - (int64_t)side * q->z;
    // a and b are signed distances from the plane; t = a / (a - b) is where they cross: a 30 and b
    // -10 give 0.75 of the way to q.
    int64_t t = a != b ? (a << 16) / (a - b) : 0;
    VECTOR3 c{lerp(p->x, q->x, t), lerp(p->y, q->y, t), lerp(p->z, q->z, t)};
    // x is set exactly on the plane after the interpolation so rounding leaves the point inside
    // the wedge.
    c.x = side * c.z;
    return c;
}

int32_t LineEndWidth(int32_t dx, int32_t dy, int32_t depth, int32_t height, int32_t width)
{
    // A point at or behind the eye gets the thinnest width instead of dividing by zero.
    if (depth <= 0) return MINWIDTH;
    // 52428 is 0.8 in 16.16: e is 0.8 times the camera's height over the depth, a 16.16 fraction.
    int64_t e = round16(((int64_t)height << 16) / depth * 52428);
    int32_t g = getangle16(dy, dx);
    int64_t s = getsin16(g);
    if (s < 0) s = -s;
    // As |sin| of the line's screen angle goes from 0 to 1, e moves from that foreshortened value
    // toward 1, so the width follows the line's direction on screen.
    e += round16((65536 - e) * s);
    return (int32_t)round16((int64_t)ProjectLength(width, depth) * e);
}

void DrawTaperedLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const uint8_t *blend,
                     int32_t w0, int32_t w1)
{
    // Only an 8-bit window with a linear pixel layout (not banked) is written to.
    if (!blend || curwindow.bpp != 8 || curwindow.banked) return;
    int64_t dx = (int64_t)x1 - x0, dy = (int64_t)y1 - y0;
    // A line shorter than one pixel in both axes is not drawn.
    if ((dx < 0 ? -dx : dx) < 65536 && (dy < 0 ? -dy : dy) < 65536) return;
    // The walk goes along the longer axis, one run across the line per pixel step, so no step
    // leaves a gap.
    int steep = (dy < 0 ? -dy : dy) > (dx < 0 ? -dx : dx);
    // Walk along the major axis from the lesser end.
    int64_t a0 = steep ? y0 : x0, a1 = steep ? y1 : x1;
    int64_t b0 = steep ? x0 : y0, b1 = steep ? x1 : y1;
    // The ends' widths are halved to give the distance from the centre to each edge of the run.
    int64_t h0 = w0 / 2, h1 = w1 / 2;
    // The ends, with their widths, are swapped so a rises from a0 to a1.
    if (a1 < a0) {
        int64_t t = a0;
        a0 = a1;
        a1 = t;
        t = b0;
        b0 = b1;
        b1 = t;
        t = h0;
        h0 = h1;
        h1 = t;
    }
    int64_t span = a1 - a0;
    int32_t amin = steep ? curwindow.miny : curwindow.minx;
    int32_t amax = steep ? curwindow.maxy : curwindow.maxx;
    int32_t bmin = steep ? curwindow.minx : curwindow.miny;
    int32_t bmax = steep ? curwindow.maxx : curwindow.maxy;
    // The walk is clipped to the window's limits along the major axis; pixel positions are the
    // 16.16 values' integer parts.
    int64_t first = a0 >> 16, last = a1 >> 16;
    if (first < amin) first = amin;
    if (last >= amax) last = amax - 1;
    for (int64_t i = first; i <= last; i++) {
        // The centre of pixel row (column) i along the line.
        int64_t at = (i << 16) + 32768;
        // t is the pixel centre's 16.16 fraction along the line, held between 0 and 1 so both ends
        // stay within their given widths.
        int64_t t = span ? ((at - a0) << 16) / span : 0;
        if (t < 0) t = 0;
        if (t > 65536) t = 65536;
        int64_t centre = b0 + ((b1 - b0) * t >> 16);
        int64_t half = h0 + ((h1 - h0) * t >> 16);
        int64_t lo = centre - half, hi = centre + half;
        if (hi < (int64_t)bmin << 16 || lo >= (int64_t)bmax << 16) continue;
        // Edges far off screen are pulled in to within 2^30, so they still fit in int32 and
        // drawrun's shifts stay in range.
        if (lo < -((int64_t)1 << 30)) lo = -((int64_t)1 << 30);
        if (hi > ((int64_t)1 << 30)) hi = (int64_t)1 << 30;
        int32_t row = (int32_t)i;
        // Steep: the run goes across x in a single row. Otherwise it runs across y at column i, so
        // each pixel has its own row.
        if (steep) {
            uint8_t *line = rowof(row);
            drawrun((int32_t)lo, (int32_t)hi, bmin, bmax, blend,
                    [line](int32_t x) { return line + x; });
        } else {
            drawrun((int32_t)lo, (int32_t)hi, bmin, bmax, blend,
                    [row](int32_t y) { return rowof(y) + row; });
        }
    }
}

void DrawLineScreen(const int32_t *a, const int32_t *b, int32_t deptha, int32_t depthb)
{
    // Either end too far to the side rejects the whole line.
    if (magnitude(a[0] >> 16) > FARSCREEN || magnitude(b[0] >> 16) > FARSCREEN) return;
    // Scaled down 8 bits before LineEndWidth takes their angle.
    int32_t dx = (b[0] - a[0]) >> 8, dy = (b[1] - a[1]) >> 8;
    int32_t wa = LineEndWidth(dx, dy, deptha, curcamera.y, LINEWIDTH);
    int32_t wb = LineEndWidth(dx, dy, depthb, curcamera.y, LINEWIDTH);
    if (wa < MINWIDTH) wa = MINWIDTH;
    if (wb < MINWIDTH) wb = MINWIDTH;
    DrawTaperedLine(a[0], a[1], b[0], b[1], lineblend, wa, wb);
}

// p and q are camera-space points and sp, sq their screen positions; the ends are clipped on
// copies, and a clipped end is projected again.
void DrawLineSegment(const VECTOR3 *p, const VECTOR3 *q, const int32_t *sp, const int32_t *sq,
                     int32_t nearlimit)
{
    VECTOR3 a = *p, b = *q;
    int32_t sa[2] = {sp[0], sp[1]}, sb[2] = {sq[0], sq[1]};
    // Wholly at or nearer than the limit: nothing is drawn.
    if (a.z <= nearlimit && b.z <= nearlimit) return;
    // Only one end can be too near here; it is moved to nearlimit + 1, so it lies past the limit
    // and its depth is positive.
    if (a.z <= nearlimit) {
        a = ClipAtDepth(p, q, nearlimit + 1);
        projectfixed(&a, sa);
    } else if (b.z <= nearlimit) {
        b = ClipAtDepth(q, p, nearlimit + 1);
        projectfixed(&b, sb);
    }
    // Outside the view's wedge x = z and x = -z.
    auto outside = [](const VECTOR3 &v) { return v.x > v.z ? 1 : v.x < -v.z ? -1 : 0; };
    // 1 beyond the right edge x = z, -1 beyond the left edge x = -z, 0 inside.
    int32_t oa = outside(a), ob = outside(b);
    // Both ends past the same edge: the segment cannot cross the view.
    if (oa && oa == ob) return;
    VECTOR3 ca = a, cb = b;
    // Each outside end is moved onto its own edge's plane along the segment.
    if (oa) {
        ca = ClipAtSide(&a, &b, oa);
        projectfixed(&ca, sa);
    }
    if (ob) {
        cb = ClipAtSide(&b, &a, ob);
        projectfixed(&cb, sb);
    }
    // An end that did not project leaves the segment undrawn.
    if (sa[0] == PROJECTED_NONE || sb[0] == PROJECTED_NONE) return;
    DrawLineScreen(sa, sb, ca.z, cb.z);
}

void DrawFieldLines(const VIEW_RECT *view, int32_t nearlimit)
{
    if (!vline || !sline) return;
    // The clip limits are narrowed to the view rectangle for the lines, and only those four limits
    // are put back afterwards.
    WINDOW_HEADER saved = curwindow;
    curwindow.minx = view->x0;
    curwindow.maxx = view->x1;
    curwindow.miny = view->y0;
    curwindow.maxy = view->y1;
    const int8_t *list = linestrips[game.lighting ? 1 : 0];
    // The loop stops at the -1 that ends the list, so the last entry only closes the strip before
    // it.
    for (int32_t i = 0; list[i] >= 0 && list[i + 1] >= 0; i++) {
        for (int32_t k = list[i]; k < list[i + 1] - 1; k++) {
            const VECTOR3 *p = &vline[k], *q = &vline[k + 1];
            // Segments wholly at or nearer than the limit are skipped before any clipping is done.
            if (p->z <= nearlimit && q->z <= nearlimit) continue;
            DrawLineSegment(p, q, &sline[2 * k], &sline[2 * (k + 1)], nearlimit);
        }
    }
    curwindow.minx = saved.minx;
    curwindow.maxx = saved.maxx;
    curwindow.miny = saved.miny;
    curwindow.maxy = saved.maxy;
}
