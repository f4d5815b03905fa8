// wall.cpp - the outfield wall outline: chained from the wall polygons'
// ground corners, smoothed so that every vertex can be seen from the
// reference points, stored as slightly overlapping segments; and the
// crossing test the ball, the players and the camera ask.
#include "wall.h"
#include "pc/machine.h"
#include "cmn/fixmath.h"
#include "cmn/matrix.h"
#include "park.h"

#include <cstdlib>

WALL_OUTLINE walloutline;

namespace
{
void resetwall()
{
    walloutline.count = 0;
}
PC_RESET wallreset(resetwall);
} // namespace

const int32_t wallrefs[NUMWALLREFS][3] = {
    {80, 0, -80},     // behind home plate
    {0, 0, 1440},     // first base
    {-1440, 0, 1440}, // second base
    {-1440, 0, 0},    // third base
    {-640, 0, 4240},  // deep right
    {-3680, 0, 3680}, // deep centre
    {-4240, 0, 640},  // deep left
};

namespace
{

// Each vertex moves at most 32 units a pass toward its neighbours; a dent
// the passes cannot iron out (an outline that winds round a reference
// point) would otherwise keep them going for ever.
constexpr int MAXSMOOTHPASSES = 256;

// Products of coordinate differences are taken in 64 bits; coordinates are
// held to this range first, so a difference stays within 31 bits and a sum
// of two products within 63 whatever point a caller passes.
constexpr int64_t COORDLIMIT = (int64_t)1 << 29;

// The builder's working copy: two points per wall polygon.
WALL_POINT working[2 * MAXWALLPOLYS];
// The outline's vertices while it is built: at most one per working point.
WALL_POINT vertices[2 * MAXWALLPOLYS];

int64_t clampcoord(int64_t v)
{
    return v < -COORDLIMIT ? -COORDLIMIT : v > COORDLIMIT ? COORDLIMIT : v;
}

int16_t to16(int64_t v)
{
    return (int16_t)(v < INT16_MIN ? INT16_MIN : v > INT16_MAX ? INT16_MAX : v);
}

int32_t to32(int64_t v)
{
    return (int32_t)(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
}

int64_t squared(int64_t dx, int64_t dz)
{
    return dx * dx + dz * dz;
}

// The two working points of a wall polygon: its lowest corner A with the
// height of the top corner nearer to it, and the next lowest corner B with
// the height of the other top corner.
void wallpoints(const STADIUM_MODEL *model, const STADIUM_POLY *poly, WALL_POINT *out)
{
    const VECTOR3 *v[4];
    for (int i = 0; i < 4; i++)
        v[i] = &model->vertices[poly->vertex[i]];
    int a = 0;
    for (int i = 1; i < 4; i++)
        if (v[i]->y < v[a]->y) a = i;
    int b = -1;
    for (int i = 0; i < 4; i++)
        if (i != a && (b < 0 || v[i]->y < v[b]->y)) b = i;
    int rest[2], n = 0;
    for (int i = 0; i < 4; i++)
        if (i != a && i != b) rest[n++] = i;
    int64_t d0 = squared((int64_t)v[rest[0]]->x - v[a]->x, (int64_t)v[rest[0]]->z - v[a]->z);
    int64_t d1 = squared((int64_t)v[rest[1]]->x - v[a]->x, (int64_t)v[rest[1]]->z - v[a]->z);
    int t1 = d1 < d0 ? rest[1] : rest[0];
    int t2 = t1 == rest[0] ? rest[1] : rest[0];
    // The loader has checked that wall corners fit in 16 bits.
    out[0] = {(int16_t)v[a]->x, (int16_t)v[a]->z, (int16_t)v[t1]->y, 0};
    out[1] = {(int16_t)v[b]->x, (int16_t)v[b]->z, (int16_t)v[t2]->y, 0};
}

// Follows the chain of polygons from working point 0: each step takes the
// nearest free point of another polygon and goes on from its partner. The
// chain ends when the partner was taken before (the outline closed), when
// no free point is left (a single polygon, or an open chain used up), and
// at the latest after one step per working point.
int32_t chainoutline(int32_t npoints)
{
    int32_t count = 0, current = 0;
    working[0].taken = 1;
    for (int32_t step = 0; step < npoints; step++) {
        int32_t best = -1;
        int64_t bestdistance = 0;
        for (int32_t i = 0; i < npoints; i++) {
            if (working[i].taken || i / 2 == current / 2) continue;
            int64_t d = squared((int64_t)working[i].x - working[current].x,
                                (int64_t)working[i].z - working[current].z);
            if (best < 0 || d < bestdistance) {
                best = i;
                bestdistance = d;
            }
        }
        if (best < 0) break;
        working[best].taken = 1;
        vertices[count++] = working[best];
        current = best ^ 1;
        if (working[current].taken) break;
    }
    return count;
}

// The vertex moved 8 units toward home plate; 0 for a vertex at home,
// which has no direction to move in.
int towardhome(const WALL_POINT &v, int32_t *out)
{
    int32_t length = (int32_t)getlength2(v.x, v.z);
    if (length == 0) return 0;
    out[0] = v.x - v.x * 8 / length;
    out[1] = v.z - v.z * 8 / length;
    return 1;
}

// Whether the sight line from a reference point to a point crosses any
// edge of the outline.
int hidden(const int32_t *ref, const int32_t *point, int32_t count)
{
    for (int32_t i = 0; i < count; i++) {
        const WALL_POINT &p = vertices[i], &q = vertices[(i + 1) % count];
        int32_t c[2] = {p.x, p.z}, d[2] = {q.x, q.z};
        if (SegmentsIntersect(ref, point, c, d)) return 1;
    }
    return 0;
}

// A vertex moved 32 units toward the midpoint of its two neighbours.
void easevertex(int32_t j, int32_t count)
{
    WALL_POINT &v = vertices[j];
    const WALL_POINT &prev = vertices[(j + count - 1) % count];
    const WALL_POINT &next = vertices[(j + 1) % count];
    int32_t dx = (prev.x + next.x) / 2 - v.x;
    int32_t dz = (prev.z + next.z) / 2 - v.z;
    int32_t length = (int32_t)getlength2(dx, dz);
    if (length == 0) {
        v.x = to16(v.x + 32);
        v.z = to16(v.z - 32);
        return;
    }
    v.x = to16(v.x + dx * 32 / length);
    v.z = to16(v.z + dz * 32 / length);
}

// Passes over the outline for one reference point until a pass changes
// nothing: a vertex that the reference point cannot see past the outline
// is eased toward its neighbours.
void smoothfor(const int32_t *refpoint, int32_t count)
{
    int32_t ref[2] = {refpoint[0], refpoint[2]};
    for (int pass = 0; pass < MAXSMOOTHPASSES; pass++) {
        int changed = 0;
        for (int32_t j = 0; j < count; j++) {
            int32_t inner[2];
            if (!towardhome(vertices[j], inner)) continue;
            if (!hidden(ref, inner, count)) continue;
            easevertex(j, count);
            changed = 1;
        }
        if (!changed) return;
    }
}

// One end of a segment pushed 2 units outward along the edge, away from
// the other end.
WALL_POINT pushed(const WALL_POINT &end, const WALL_POINT &other, int32_t length)
{
    WALL_POINT p = end;
    p.taken = 0;
    if (length == 0) return p; // a zero-length edge has no direction
    p.x = to16(end.x + (end.x - other.x) * 2 / length);
    p.z = to16(end.z + (end.z - other.z) * 2 / length);
    return p;
}

void buildsegments(int32_t count)
{
    for (int32_t i = 0; i < count; i++) {
        const WALL_POINT &a = vertices[i], &b = vertices[(i + 1) % count];
        int32_t length = (int32_t)getlength2(b.x - a.x, b.z - a.z);
        walloutline.points[2 * i] = pushed(a, b, length);
        walloutline.points[2 * i + 1] = pushed(b, a, length);
    }
    walloutline.count = count;
}

int64_t lower(int64_t a, int64_t b)
{
    return a < b ? a : b;
}
int64_t higher(int64_t a, int64_t b)
{
    return a > b ? a : b;
}

// u lies between 0 and den, on den's side of 0, both ends included.
int within(int64_t u, int64_t den)
{
    return den <= 0 ? den <= u && u <= 0 : 0 <= u && u <= den;
}

// Where the move (a, b) -> (c, d) crosses the segment P1 = (p, q) -> P2.
void crossingpoint(int64_t a, int64_t b, int64_t c, int64_t d, const WALL_POINT &p1,
                   const WALL_POINT &p2, int64_t *x, int64_t *z)
{
    int64_t p = p1.x, q = p1.z;
    if (p1.x == p2.x) {
        *x = p;
        *z = c == a ? q : b + (p - a) * (d - b) / (c - a);
        return;
    }
    if (c == a) {
        *x = a;
        *z = q + (p2.z - q) * (a - p) / (p2.x - p);
        return;
    }
    int64_t s1 = (d - b) * 256 / (c - a);
    int64_t s2 = (p2.z - q) * 256 / (p2.x - p);
    if (s1 == s2) {
        *x = p;
        *z = q;
        return;
    }
    // Nearly parallel lines put the crossing far away; held to the
    // coordinate range, the product with the slope stays within 64 bits.
    int64_t t = clampcoord((s2 * (p - a) - (q - b) * 256) / (s2 - s1));
    *x = a + t;
    *z = q + ((t - (p - a)) * s2 >> 8);
}

} // namespace

int32_t SegmentsIntersect(const int32_t *a, const int32_t *b, const int32_t *c, const int32_t *d)
{
    int64_t ax = clampcoord(a[0]), az = clampcoord(a[1]), bx = clampcoord(b[0]),
            bz = clampcoord(b[1]), cx = clampcoord(c[0]), cz = clampcoord(c[1]),
            dx = clampcoord(d[0]), dz = clampcoord(d[1]);
    if (higher(ax, bx) < lower(cx, dx) || higher(cx, dx) < lower(ax, bx)) return 0;
    if (higher(az, bz) < lower(cz, dz) || higher(cz, dz) < lower(az, bz)) return 0;
    int64_t den = (bz - az) * (cx - dx) - (bx - ax) * (cz - dz);
    int64_t u = (cz - dz) * (ax - cx) - (cx - dx) * (az - cz);
    int64_t w = (bx - ax) * (az - cz) - (bz - az) * (ax - cx);
    if (!within(u, den) || !within(w, den)) return 0;
    return den != 0 ? 1 : 2;
}

void BuildWallOutline(const STADIUM_MODEL *model)
{
    walloutline.count = 0;
    int32_t walls = model ? model->nwalls : 0;
    if (walls <= 0) return;
    if (walls > MAXWALLPOLYS) walls = MAXWALLPOLYS; // the loader refuses such a model
    for (int32_t q = 0; q < walls; q++)
        wallpoints(model, model->wallpolys[q], &working[2 * q]);
    int32_t count = chainoutline(2 * walls);
    for (const int32_t *ref : wallrefs)
        smoothfor(ref, count);
    buildsegments(count);
}

int32_t TestWallCrossing(const VECTOR3 *from, const VECTOR3 *to, VECTOR3 *out)
{
    int32_t move[2] = {to32((int64_t)to->x - from->x), to32((int64_t)to->z - from->z)};
    int32_t origin[2] = {0, 0};
    for (int32_t i = 0; i < walloutline.count; i++) {
        const WALL_POINT &p1 = walloutline.points[2 * i], &p2 = walloutline.points[2 * i + 1];
        int32_t c[2] = {to32((int64_t)p1.x - from->x), to32((int64_t)p1.z - from->z)};
        int32_t d[2] = {to32((int64_t)p2.x - from->x), to32((int64_t)p2.z - from->z)};
        if (!SegmentsIntersect(origin, move, c, d)) continue;
        int32_t top = p1.height > p2.height ? p1.height : p2.height;
        if (out) {
            int64_t x, z;
            crossingpoint(clampcoord(from->x), clampcoord(from->z), clampcoord(to->x),
                          clampcoord(to->z), p1, p2, &x, &z);
            out->x = to32(x);
            out->y = from->y;
            out->z = to32(z);
        }
        return from->y < top || to->y < top ? WALL_STRUCK : WALL_CLEARED;
    }
    return WALL_NONE;
}

int32_t CrossesWall(const VECTOR3 *from, const VECTOR3 *to)
{
    return TestWallCrossing(from, to, nullptr);
}

int32_t CrossesWall(const int32_t *from, const int32_t *to)
{
    VECTOR3 a{from[0], from[1], from[2]}, b{to[0], to[1], to[2]};
    return TestWallCrossing(&a, &b, nullptr);
}

int32_t WallCrossingPoint(const VECTOR3 *from, const VECTOR3 *to, VECTOR3 *out)
{
    return TestWallCrossing(from, to, out);
}
