// stadgen.cpp - the 30 parks: the design of each, the outline of its wall,
// the walls, stands, boards, mound and field tiles built on it, and the
// checks that the park keeps to what the game asks of a park.
#include "stadgen.h"
#include "stadart.h"
#include "cmn/fixmath.h"
#include "field/wall.h"
#include "render/stadium.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>

namespace
{

// One park: the depths of the outfield in feet along five directions from
// the right-field line (0 degrees) to the left-field line (90 degrees); the
// walls in feet; the foul ground beside the lines and behind home plate.
struct PARK_DESIGN {
    int16_t depth[5]; // right, right-centre, centre, left-centre, left
    uint8_t corners;  // straight walls between the five depths, else a curve
    uint8_t wallft;
    uint8_t tall; // the tall wall: 0 none, 1 left, 2 centre, 3 right field
    uint8_t tallft;
    uint8_t foulft; // from the foul lines to the side walls
    uint8_t backft; // from home plate to the backstop
    uint8_t decks;  // 1 or 2
    uint8_t look;
};

// clang-format off
const PARK_DESIGN DESIGNS[NUMPARKS] = {
    //  R    RC   C    LC   L   crn wall tall ft foul back decks look
    {{318, 373, 410, 364, 333}, 0,  8,  0,  0, 52, 58, 2, 0}, // 0
    {{302, 380, 390, 379, 310}, 1,  5,  1, 37, 46, 60, 1, 1}, // 1: the tall left-field wall
    {{325, 370, 420, 370, 345}, 1,  8,  2, 20, 56, 60, 2, 2}, // 2
    {{314, 353, 408, 399, 318}, 0,  8,  0,  0, 60, 66, 2, 3}, // 3
    {{328, 375, 400, 375, 328}, 0, 10,  0,  0, 56, 60, 2, 4}, // 4
    {{335, 375, 400, 375, 335}, 0,  8,  3, 24, 54, 60, 1, 5}, // 5
    {{330, 385, 405, 385, 330}, 1, 12,  0,  0, 60, 62, 2, 6}, // 6
    {{330, 385, 410, 385, 330}, 0,  9,  0,  0, 64, 60, 1, 7}, // 7
    {{330, 375, 400, 380, 335}, 0,  8,  0,  0, 58, 56, 1, 8}, // 8
    {{330, 385, 408, 385, 330}, 0, 10,  0,  0, 60, 60, 2, 9}, // 9: dome
    {{330, 387, 400, 387, 330}, 0,  8,  0,  0, 56, 60, 2, 0}, // 10
    {{330, 375, 400, 375, 330}, 1,  8,  0,  0, 70, 70, 2, 2}, // 11
    {{331, 375, 405, 375, 331}, 0, 10,  0,  0, 58, 62, 2, 9}, // 12: dome
    {{325, 381, 400, 390, 332}, 1,  8,  3, 14, 52, 58, 2, 5}, // 13
    {{330, 375, 410, 379, 325}, 1,  8,  0,  0, 56, 60, 1, 3}, // 14
    {{335, 380, 404, 380, 330}, 0,  8,  0,  0, 54, 60, 2, 6}, // 15
    {{325, 375, 404, 375, 325}, 0, 12,  0,  0, 60, 60, 2, 10}, // 16: dome
    {{338, 371, 410, 371, 338}, 0,  8,  0,  0, 56, 58, 2, 1}, // 17
    {{330, 371, 408, 371, 330}, 1, 12,  0,  0, 62, 64, 2, 8}, // 18
    {{353, 368, 400, 368, 355}, 1, 11,  2, 16, 50, 60, 1, 4}, // 19
    {{330, 375, 404, 375, 330}, 0,  8,  0,  0, 56, 60, 2, 7}, // 20
    {{330, 378, 400, 378, 330}, 0, 10,  0,  0, 60, 60, 2, 11}, // 21: dome
    {{335, 375, 400, 375, 335}, 1, 10,  0,  0, 58, 60, 2, 2}, // 22
    {{330, 372, 402, 372, 330}, 0,  8,  0,  0, 56, 58, 2, 0}, // 23
    {{350, 390, 415, 390, 347}, 0,  8,  0,  0, 62, 60, 2, 5}, // 24
    {{330, 385, 395, 385, 330}, 0,  8,  0,  0, 56, 56, 2, 3}, // 25
    {{330, 375, 410, 385, 330}, 1,  8,  1, 18, 52, 58, 1, 6}, // 26
    {{335, 365, 400, 365, 335}, 1,  9,  3, 22, 50, 60, 2, 7}, // 27
    {{325, 375, 404, 375, 325}, 0,  8,  0,  0, 56, 60, 1, 1}, // 28
    {{322, 378, 401, 378, 335}, 0,  7,  0,  0, 56, 60, 2, 8}, // 29
};

//  grass     dirt      wall      tall      seats     concrete  stripes turf
const PARK_LOOK LOOKS[12] = {
    {0x3E8E3A, 0xB07A52, 0x1F4F8F, 0x2A5C3A, 0x2050A0, 0x9A9690, 0, 0},
    {0x48963E, 0xA8704A, 0x2A6A3A, 0x2E6E40, 0x2A6A3A, 0xA09C94, 1, 0},
    {0x3A8A40, 0xB88458, 0x2A2A6A, 0x3A3A7A, 0x1A3A7A, 0x8E8C88, 2, 0},
    {0x449040, 0x9C6A46, 0x183870, 0x204880, 0x203C78, 0xA8A49C, 0, 0},
    {0x4A9A44, 0xC08A5C, 0x5A2020, 0x6A2A2A, 0x8A2020, 0x948E86, 1, 0},
    {0x3C8C3C, 0xB4784E, 0x20604A, 0x287058, 0x206A50, 0x9C9890, 2, 0},
    {0x469444, 0xAA7A50, 0x303030, 0x404848, 0x2A4A8A, 0xA4A098, 0, 0},
    {0x40903C, 0xB8805A, 0x6A3A1A, 0x7A4A24, 0x7A2A2A, 0x96928A, 1, 0},
    {0x3E8C46, 0xA47450, 0x1A5A6A, 0x226A7A, 0x1A5A7A, 0x9E9A92, 2, 0},
    {0x2E9A4A, 0xA0704A, 0x1A2A5A, 0x22346A, 0x6A1A2A, 0x8A8884, 0, 1}, // turf
    {0x2A9450, 0x9A6A48, 0x4A1A5A, 0x5A2A6A, 0x3A2A7A, 0x8C8A86, 1, 1}, // turf
    {0x32A04C, 0xA87850, 0x5A4A1A, 0x6A5A2A, 0xA03A1A, 0x908C88, 2, 1}, // turf
};
// clang-format on

constexpr int32_t FOOT = 16;
constexpr int32_t MAXWALLPIECE = 400; // longest wall polygon
constexpr int32_t TILE = 480;         // field tiles
constexpr int32_t POLETAIL = 320;     // the side walls stop this short of the poles
constexpr int32_t FOULWALL = 64;      // 4 ft beside the lines and behind home plate
constexpr int32_t DECKDEPTH = 560, DECKRISE = 320;
constexpr int32_t UPPERDEPTH = 480, UPPERRISE = 400, FACADE = 200;
constexpr int32_t DOMERISE = 1600;

struct POINT2 {
    int32_t x, z;
};
bool operator==(const POINT2 &a, const POINT2 &b)
{
    return a.x == b.x && a.z == b.z;
}

int64_t cross(const POINT2 &o, const POINT2 &a, const POINT2 &b)
{
    return (int64_t)(a.x - o.x) * (b.z - o.z) - (int64_t)(a.z - o.z) * (b.x - o.x);
}

// A point at depth d along the direction phi (1024ths of a turn from the
// right-field line toward the left-field line).
POINT2 polar(int32_t d, int32_t phi)
{
    return {(int32_t)(-((int64_t)d * getsin(phi) >> 16)),
            (int32_t)((int64_t)d * getcos(phi) >> 16)};
}

// A Catmull-Rom curve through the five depths, at phi 0..256.
int32_t curvedepth(const int32_t *d, int32_t phi)
{
    int k = std::min(phi / 64, 3);
    int64_t j = phi - 64 * k; // 0..64
    int64_t p0 = d[std::max(k - 1, 0)], p1 = d[k], p2 = d[k + 1], p3 = d[std::min(k + 2, 4)];
    int64_t v = 2 * p1 * 262144 + (p2 - p0) * j * 4096 +
                (2 * p0 - 5 * p1 + 4 * p2 - p3) * j * j * 64 +
                (-p0 + 3 * p1 - 3 * p2 + p3) * j * j * j;
    return (int32_t)(v / 524288);
}

// The convex hull, clockwise seen from above (x right, z up), starting at
// the point of least x; collinear points are dropped.
std::vector<POINT2> hull(std::vector<POINT2> p)
{
    std::sort(p.begin(), p.end(),
              [](const POINT2 &a, const POINT2 &b) { return a.x != b.x ? a.x < b.x : a.z < b.z; });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    std::vector<POINT2> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); i++) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) >= 0)
            k--;
        h[k++] = p[i];
    }
    for (size_t i = p.size() - 1, t = k + 1; i > 0; i--) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) >= 0)
            k--;
        h[k++] = p[i - 1];
    }
    h.resize(k - 1);
    return h;
}

// Inside the clockwise outline by at least margin units.
int insideby(const std::vector<POINT2> &h, POINT2 p, int32_t margin)
{
    for (size_t i = 0; i < h.size(); i++) {
        const POINT2 &a = h[i], &b = h[(i + 1) % h.size()];
        int64_t ex = b.x - a.x, ez = b.z - a.z;
        int64_t c = ez * (p.x - a.x) - ex * (p.z - a.z);
        int64_t length = isqrt((uint32_t)(ex * ex + ez * ez));
        if (c < (int64_t)margin * length) return 0;
    }
    return 1;
}

struct BUILDER {
    STD_MODEL model;
    std::map<std::tuple<int32_t, int32_t, int32_t>, uint16_t> vertexof;
    std::map<std::string, uint16_t> textureof;
    std::vector<SHPIMAGE> textures;

    uint16_t vertex(int32_t x, int32_t y, int32_t z)
    {
        auto key = std::make_tuple(x, y, z);
        auto found = vertexof.find(key);
        if (found != vertexof.end()) return found->second;
        uint16_t i = (uint16_t)model.vertices.size();
        model.vertices.push_back({x, y, z});
        vertexof[key] = i;
        return i;
    }
    uint16_t texture(const SHPIMAGE &shape, const std::string &name)
    {
        auto found = textureof.find(name);
        if (found != textureof.end()) return found->second;
        uint16_t i = (uint16_t)model.textures.size();
        model.textures.push_back({name, 0});
        SHPIMAGE s = shape;
        s.name = name.size() == 3 ? name + " " : name; // a 3-character name is found with a blank
        textures.push_back(s);
        textureof[name] = i;
        return i;
    }
    // A stadium polygon of four corners in texture order.
    void poly(uint16_t type, uint16_t tex, const VECTOR3 (&c)[4])
    {
        STD_POLY p;
        p.type = type;
        p.texture = tex;
        for (int k = 0; k < 4; k++)
            p.vertex[k] = vertex(c[k].x, c[k].y, c[k].z);
        stadiumplane(c[0], c[1], c[2], p.plane);
        model.stadpolys.push_back(p);
    }
};

struct PARK_BUILD {
    const PARK_DESIGN *design;
    std::vector<POINT2> outline;    // the hull, clockwise
    std::vector<POINT2> corners;    // the wall's ground corners in chain order
    std::vector<int32_t> heights;   // wall polygon i runs from corner i to i + 1
    std::vector<int32_t> standbase; // per corner: where the stands start
    int32_t backstop;               // home plate to the backstop
};

// The outline: the outfield curve or its straight walls, the side walls
// along the foul lines and the backstop cutting the corner behind home.
std::vector<POINT2> outlinepoints(const PARK_DESIGN &d, int32_t *backstop)
{
    int32_t depth[5];
    for (int i = 0; i < 5; i++)
        depth[i] = d.depth[i] * FOOT;
    std::vector<POINT2> p;
    for (int32_t phi = 0; phi <= 256; phi += d.corners ? 64 : 8)
        p.push_back(polar(d.corners ? depth[phi / 64] : curvedepth(depth, phi), phi));
    int32_t wf = d.foulft * FOOT;
    // The backstop: x - z = k, at d.backft from home plate.
    int32_t k = d.backft * FOOT * 181 / 128;
    *backstop = d.backft * FOOT;
    p.push_back({wf, depth[0] - POLETAIL});
    p.push_back({wf, wf - k});
    p.push_back({k - wf, -wf});
    p.push_back({-(depth[4] - POLETAIL), -wf});
    return hull(p);
}

// The chain starts at the left-field pole, as seen from the field it runs
// left to right: round the outfield to the right-field pole, down the
// right side, behind home plate and up the left side.
std::vector<POINT2> chainorder(const std::vector<POINT2> &h)
{
    size_t start = 0;
    for (size_t i = 0; i < h.size(); i++)
        if (h[i].z == 0 && h[i].x < h[start].x) start = i;
    if (h[start].z != 0) { // the pole fell inside the hull: the leftmost point
        start = 0;
        for (size_t i = 0; i < h.size(); i++)
            if (h[i].x < h[start].x) start = i;
    }
    std::vector<POINT2> out;
    for (size_t i = 0; i < h.size(); i++)
        out.push_back(h[(start + i) % h.size()]);
    return out;
}

// Each outline edge cut into pieces of at most MAXWALLPIECE.
std::vector<POINT2> wallcorners(const std::vector<POINT2> &outline)
{
    std::vector<POINT2> c;
    for (size_t i = 0; i < outline.size(); i++) {
        const POINT2 &a = outline[i], &b = outline[(i + 1) % outline.size()];
        int64_t ex = b.x - a.x, ez = b.z - a.z;
        int32_t length = (int32_t)isqrt((uint32_t)(ex * ex + ez * ez));
        int32_t n = std::max(1, (length + MAXWALLPIECE - 1) / MAXWALLPIECE);
        for (int32_t j = 0; j < n; j++)
            c.push_back({(int32_t)(a.x + ex * j / n), (int32_t)(a.z + ez * j / n)});
    }
    return c;
}

// The direction (1024ths from the right-field line) of a point.
int32_t direction(const POINT2 &p)
{
    return getangle(-p.x, p.z);
}

int32_t wallheight(const PARK_DESIGN &d, const POINT2 &a, const POINT2 &b)
{
    POINT2 m = {(a.x + b.x) / 2, (a.z + b.z) / 2};
    if (m.x > 0 || m.z < 0) return FOULWALL;
    int32_t phi = direction(m);
    int tall = (d.tall == 1 && phi >= 190) || (d.tall == 2 && phi >= 105 && phi <= 150) ||
               (d.tall == 3 && phi <= 66);
    return (tall ? d.tallft : d.wallft) * FOOT;
}

// The outward offset of corner i by dist: along the two edges' normals,
// so that an offset edge stays parallel to its wall.
POINT2 offset(const std::vector<POINT2> &c, size_t i, int32_t dist)
{
    size_t n = c.size();
    const POINT2 &p = c[i], &prev = c[(i + n - 1) % n], &next = c[(i + 1) % n];
    auto normal = [](const POINT2 &a, const POINT2 &b, int64_t *nx, int64_t *nz) {
        int64_t ex = b.x - a.x, ez = b.z - a.z;
        int64_t length = isqrt((uint32_t)(ex * ex + ez * ez));
        *nx = -ez * 4096 / length;
        *nz = ex * 4096 / length;
    };
    int64_t ax, az, bx, bz;
    normal(prev, p, &ax, &az);
    normal(p, next, &bx, &bz);
    int64_t dot = 4096 + (ax * bx + az * bz) / 4096; // 4096 (1 + cos)
    return {(int32_t)(p.x + (ax + bx) * dist / dot), (int32_t)(p.z + (az + bz) * dist / dot)};
}

VECTOR3 at3(const POINT2 &p, int32_t y)
{
    return {p.x, y, p.z};
}

void buildwalls(BUILDER &b, PARK_BUILD &pk, PARK &park)
{
    size_t n = pk.corners.size();
    uint16_t wall = b.texture(parktexture(PT_WALL, park.number), parktexturenames[PT_WALL]);
    uint16_t tall = b.texture(parktexture(PT_TALL, park.number), parktexturenames[PT_TALL]);
    for (size_t i = 0; i < n; i++) {
        const POINT2 &p = pk.corners[i], &q = pk.corners[(i + 1) % n];
        int32_t h = pk.heights[i];
        VECTOR3 c[4] = {at3(p, h), at3(q, h), at3(q, 0), at3(p, 0)};
        b.poly(SPT_WALL, h > pk.design->wallft * FOOT ? tall : wall, c);
        park.walls.push_back({p.x, p.z, q.x, q.z, h});
    }
}

// Stands on the walls: where two walls of different heights meet, the
// stands start at the higher top and a facade fills in above the lower.
void buildstands(BUILDER &b, PARK_BUILD &pk, PARK &park, int32_t *top)
{
    size_t n = pk.corners.size();
    uint16_t crowd = b.texture(parktexture(PT_CROWD, park.number), parktexturenames[PT_CROWD]);
    uint16_t crowd2 = b.texture(parktexture(PT_CROWD2, park.number), parktexturenames[PT_CROWD2]);
    uint16_t conc = b.texture(parktexture(PT_CONCRETE, park.number), parktexturenames[PT_CONCRETE]);
    pk.standbase.resize(n);
    for (size_t i = 0; i < n; i++)
        pk.standbase[i] = std::max(pk.heights[i], pk.heights[(i + n - 1) % n]);
    std::vector<POINT2> ring1(n), ring2(n);
    for (size_t i = 0; i < n; i++) {
        ring1[i] = offset(pk.corners, i, DECKDEPTH);
        ring2[i] = offset(pk.corners, i, DECKDEPTH + UPPERDEPTH);
    }
    int32_t highest = 0;
    for (size_t i = 0; i < n; i++) {
        size_t j = (i + 1) % n;
        const POINT2 &p = pk.corners[i], &q = pk.corners[j];
        int32_t h = pk.heights[i], bp = pk.standbase[i], bq = pk.standbase[j];
        if (bp > h || bq > h) {
            VECTOR3 fill[4] = {at3(p, bp), at3(q, bq), at3(q, h), at3(p, h)};
            b.poly(SPT_STRUCTURE, conc, fill);
        }
        int32_t tp = bp + DECKRISE, tq = bq + DECKRISE;
        VECTOR3 lower[4] = {at3(ring1[i], tp), at3(ring1[j], tq), at3(q, bq), at3(p, bp)};
        b.poly(SPT_STAND, crowd, lower);
        highest = std::max({highest, tp, tq});
        if (pk.design->decks < 2) continue;
        VECTOR3 facade[4] = {at3(ring1[i], tp + FACADE), at3(ring1[j], tq + FACADE),
                             at3(ring1[j], tq), at3(ring1[i], tp)};
        b.poly(SPT_STRUCTURE, conc, facade);
        VECTOR3 upper[4] = {at3(ring2[i], tp + FACADE + UPPERRISE),
                            at3(ring2[j], tq + FACADE + UPPERRISE), at3(ring1[j], tq + FACADE),
                            at3(ring1[i], tp + FACADE)};
        b.poly(SPT_STAND, crowd2, upper);
        highest = std::max(highest, std::max(tp, tq) + FACADE + UPPERRISE);
    }
    *top = highest;
}

// The outermost ring of the stands: where a dome's wall and roof stand.
std::vector<VECTOR3> outerring(const PARK_BUILD &pk)
{
    std::vector<VECTOR3> r;
    int32_t depth = pk.design->decks < 2 ? DECKDEPTH : DECKDEPTH + UPPERDEPTH;
    int32_t rise = DECKRISE + (pk.design->decks < 2 ? 0 : FACADE + UPPERRISE);
    for (size_t i = 0; i < pk.corners.size(); i++)
        r.push_back(at3(offset(pk.corners, i, depth), pk.standbase[i] + rise));
    return r;
}

void builddome(BUILDER &b, PARK_BUILD &pk, PARK &park, int32_t edge)
{
    uint16_t conc = b.texture(parktexture(PT_CONCRETE, park.number), parktexturenames[PT_CONCRETE]);
    uint16_t roof = b.texture(parktexture(PT_ROOF, park.number), parktexturenames[PT_ROOF]);
    std::vector<VECTOR3> ring = outerring(pk);
    int64_t sx = 0, sz = 0;
    for (const VECTOR3 &v : ring) {
        sx += v.x;
        sz += v.z;
    }
    VECTOR3 apex = {(int32_t)(sx / (int64_t)ring.size()), edge + DOMERISE,
                    (int32_t)(sz / (int64_t)ring.size())};
    size_t n = ring.size();
    for (size_t i = 0; i < n; i++) {
        const VECTOR3 &p = ring[i], &q = ring[(i + 1) % n];
        VECTOR3 back[4] = {{p.x, edge, p.z}, {q.x, edge, q.z}, q, p};
        b.poly(SPT_STRUCTURE, conc, back);
        VECTOR3 pm = {(p.x + apex.x) / 2, edge + DOMERISE * 3 / 4, (p.z + apex.z) / 2};
        VECTOR3 qm = {(q.x + apex.x) / 2, edge + DOMERISE * 3 / 4, (q.z + apex.z) / 2};
        VECTOR3 outer[4] = {pm, qm, {q.x, edge, q.z}, {p.x, edge, p.z}};
        b.poly(SPT_STRUCTURE, roof, outer);
        VECTOR3 inner[4] = {apex, apex, qm, pm};
        b.poly(SPT_STRUCTURE, roof, inner);
    }
}

// Where the ray from home plate along phi leaves the outline: the least
// depth at which it meets an edge.
int32_t outlinedepth(const std::vector<POINT2> &outline, int32_t phi)
{
    POINT2 d = polar(4096, phi);
    int64_t best = INT64_MAX;
    for (size_t i = 0; i < outline.size(); i++) {
        const POINT2 &a = outline[i], &b = outline[(i + 1) % outline.size()];
        int64_t ex = b.x - a.x, ez = b.z - a.z;
        int64_t den = (int64_t)d.x * ez - (int64_t)d.z * ex;
        if (den == 0) continue;
        int64_t t = (int64_t)a.x * ez - (int64_t)a.z * ex;   // depth = t / den x 4096
        int64_t u = (int64_t)a.x * d.z - (int64_t)a.z * d.x; // along the edge: u / den
        if ((den > 0 && (t < 0 || u < 0 || u > den)) || (den < 0 && (t > 0 || u > 0 || u < den)))
            continue;
        best = std::min(best, t * 4096 / den);
    }
    return (int32_t)best;
}

// A board facing home plate above the back rows of the stands beyond the
// outfield wall, on two posts; its face's corners in faceout when asked.
void buildboard(BUILDER &b, const PARK_BUILD &pk, PARK &park, int which, uint16_t type, int32_t phi,
                int32_t width, int32_t height, int32_t bottom, int32_t *top, VECTOR3 *faceout)
{
    uint16_t tex = b.texture(parktexture(which, park.number), parktexturenames[which]);
    uint16_t conc = b.texture(parktexture(PT_CONCRETE, park.number), parktexturenames[PT_CONCRETE]);
    int32_t reach = pk.design->decks < 2 ? DECKDEPTH : DECKDEPTH + UPPERDEPTH;
    POINT2 c = polar(outlinedepth(pk.outline, phi) + reach - 160, phi);
    // Right as seen from home plate: (cos phi, sin phi).
    int32_t rx = (int32_t)((int64_t)(width / 2) * getcos(phi) >> 16);
    int32_t rz = (int32_t)((int64_t)(width / 2) * getsin(phi) >> 16);
    VECTOR3 face[4] = {{c.x - rx, bottom + height, c.z - rz},
                       {c.x + rx, bottom + height, c.z + rz},
                       {c.x + rx, bottom, c.z + rz},
                       {c.x - rx, bottom, c.z - rz}};
    b.poly(type, tex, face);
    if (faceout) std::copy(face, face + 4, faceout);
    for (int side = -1; side <= 1; side += 2) {
        int32_t px = c.x + side * rx * 2 / 3, pz = c.z + side * rz * 2 / 3;
        int32_t wx = (int32_t)((int64_t)24 * getcos(phi) >> 16),
                wz = (int32_t)((int64_t)24 * getsin(phi) >> 16);
        VECTOR3 post[4] = {{px - wx, bottom, pz - wz},
                           {px + wx, bottom, pz + wz},
                           {px + wx, 0, pz + wz},
                           {px - wx, 0, pz - wz}};
        b.poly(SPT_STRUCTURE, conc, post);
    }
    *top = bottom + height;
}

void buildmound(BUILDER &b, PARK &park)
{
    uint16_t tex = b.texture(parktexture(PT_MOUND, park.number), parktexturenames[PT_MOUND]);
    const int32_t mx = -667, mz = 667, top = 13, flat = 40, base = 144;
    VECTOR3 t[4] = {{mx - flat, top, mz + flat},
                    {mx + flat, top, mz + flat},
                    {mx + flat, top, mz - flat},
                    {mx - flat, top, mz - flat}};
    VECTOR3 g[4] = {{mx - base, 0, mz + base},
                    {mx + base, 0, mz + base},
                    {mx + base, 0, mz - base},
                    {mx - base, 0, mz - base}};
    b.poly(SPT_MOUND, tex, t);
    for (int k = 0; k < 4; k++) {
        int l = (k + 1) % 4;
        VECTOR3 side[4] = {t[k], t[l], g[l], g[k]};
        b.poly(SPT_MOUND, tex, side);
    }
}

// Whether a field tile touches the outline.
int tiletouches(const std::vector<POINT2> &outline, int32_t x0, int32_t z0)
{
    POINT2 c[4] = {{x0, z0}, {x0 + TILE, z0}, {x0 + TILE, z0 + TILE}, {x0, z0 + TILE}};
    for (const POINT2 &p : c)
        if (insideby(outline, p, 0)) return 1;
    for (const POINT2 &p : outline)
        if (p.x >= x0 && p.x <= x0 + TILE && p.z >= z0 && p.z <= z0 + TILE) return 1;
    for (size_t i = 0; i < outline.size(); i++) {
        const POINT2 &a = outline[i], &bb = outline[(i + 1) % outline.size()];
        int32_t pa[2] = {a.x, a.z}, pb[2] = {bb.x, bb.z};
        for (int k = 0; k < 4; k++) {
            int32_t pc[2] = {c[k].x, c[k].z}, pd[2] = {c[(k + 1) % 4].x, c[(k + 1) % 4].z};
            if (SegmentsIntersect(pa, pb, pc, pd)) return 1;
        }
    }
    return 0;
}

void buildfield(BUILDER &b, const PARK_BUILD &pk, const FIELD_MAP &map)
{
    int32_t x0 = 0, x1 = 0, z0 = 0, z1 = 0;
    for (const POINT2 &p : pk.outline) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        z0 = std::min(z0, p.z);
        z1 = std::max(z1, p.z);
    }
    auto down = [](int32_t v) { return (v >= 0 ? v / TILE : -((-v + TILE - 1) / TILE)) * TILE; };
    std::map<BYTES, uint16_t> byimage;
    for (int32_t z = down(z0); z < z1; z += TILE)
        for (int32_t x = down(x0); x < x1; x += TILE) {
            if (!tiletouches(pk.outline, x, z)) continue;
            SHPIMAGE tile = fieldtile(map, x, z, TILE);
            auto found = byimage.find(tile.pixels);
            uint16_t tex;
            if (found != byimage.end()) {
                tex = found->second;
            } else {
                char name[8];
                std::snprintf(name, sizeof name, "f%03d", (int)byimage.size());
                tex = b.texture(tile, name);
                byimage[tile.pixels] = tex;
            }
            STD_FIELD f;
            f.texture = tex;
            f.vertex[0] = b.vertex(x, 0, z);
            f.vertex[1] = b.vertex(x + TILE, 0, z);
            f.vertex[2] = b.vertex(x + TILE, 0, z + TILE);
            f.vertex[3] = b.vertex(x, 0, z + TILE);
            b.model.fieldpolys.push_back(f);
        }
}

// The park seen whole: high over the back rows behind home plate (under a
// dome's roof), looking out over the diamond to centre field.
CAMERA_REC overviewcamera(const PARK_BUILD &pk, int32_t standtop)
{
    int32_t back = pk.backstop + (pk.design->decks < 2 ? DECKDEPTH : DECKDEPTH + UPPERDEPTH) - 80;
    int32_t y = standtop + 400;
    int32_t along = back * 181 / 256; // back / sqrt 2
    CAMERA_REC c{};
    c.x = along;
    c.y = y;
    c.z = -along;
    c.yaw = 0x2000; // toward (-1, 0, 1): centre field
    int32_t reach = back + 2600;
    c.pitch = getangle16(-y, reach) & 0xFFFF;
    c.viewx = DEFAULTVIEWX;
    c.viewy = DEFAULTVIEWY;
    return c;
}

// The opening camera, which the game's scoreboard view takes too: from the
// overview's place, turned to the line score's board (its face's corners)
// with the view narrowed until the board spans nearly the whole width. In
// the overview the board stood a third of the screen across, its picture
// at less than half its size on a 320x200 screen: names and figures a
// smear. So near, every row of the picture shows at 320x200, and at
// 640x480 it is twice its size. The place stays: the park's polygons are
// sorted far to near from the first frame's camera for the whole match.
CAMERA_REC openingcamera(const CAMERA_REC &overview, const VECTOR3 *board)
{
    CAMERA_REC c = overview;
    int64_t mx = 0, my = 0, mz = 0;
    for (int k = 0; k < 4; k++)
        mx += board[k].x - c.x, my += board[k].y - c.y, mz += board[k].z - c.z;
    int32_t dx = (int32_t)(mx / 4), dy = (int32_t)(my / 4), dz = (int32_t)(mz / 4);
    int32_t flat = (int32_t)getlength2(dx, dz);
    c.yaw = getangle16(-dx, dz) & 0xFFFF;
    c.pitch = getangle16(dy, flat) & 0xFFFF;
    // The widest a corner lies off the aim, as across over deep.
    int64_t across = 0, deep = 1;
    for (int k = 0; k < 4; k++) {
        int64_t cx = board[k].x - c.x, cz = board[k].z - c.z;
        int64_t d = (cx * dx + cz * dz) / flat, a = std::abs(cx * dz - cz * dx) / flat;
        if (a * deep > across * d) across = a, deep = d;
    }
    // The board over nearly 31/32 of the width, the height in the
    // proportion of the default view's half-angles. The game takes the
    // half-angles in whole 1024ths of a turn: the width's is rounded up to
    // one (the board kept inside the view), the height's down (its rows
    // never fewer on the screen).
    int64_t tanx = across * 32 * 65536 / (deep * 31);
    c.viewx = (getangle16((int32_t)tanx, 65536) + 63) / 64 * 64;
    int64_t tany = (int64_t)getsin16(c.viewx) * 65536 / getcos16(c.viewx) * getsin16(DEFAULTVIEWY) /
                   getcos16(DEFAULTVIEWY) * getcos16(DEFAULTVIEWX) / getsin16(DEFAULTVIEWX);
    c.viewy = getangle16((int32_t)tany, 65536) / 64 * 64;
    return c;
}

// Points the game expects inside the wall: the fielding spots, the bases'
// backups, the umpires, the dugouts and the ends of their exits, the spot
// of position 9, the runners' bases.
const int32_t FIELDPOINTS[][2] = {
    {48, -48},     {-673, 689},   {-480, 2000},  {-1632, 1568}, {-2080, 1024}, {-2000, 480},
    {-4400, 1024}, {-3280, 3280}, {-1024, 4400}, {208, -240},   {-480, -480},  {480, 480},
    {-81, -480},   {480, 879},    {96, -96},     {64, 1520},    {-1520, 1520}, {-1520, -80},
    {139, 1394},   {-1700, 1500}, {-1394, -139}, {-32, 1424},   {-1424, 1424}, {-1424, 16},
};

int failpark(std::string &error, int n, const std::string &why)
{
    error = "park " + std::to_string(n) + ": " + why;
    return 0;
}

// The outline as the game will see it: every wall corner in view of every
// reference point past the outline (so that smoothing moves nothing), and
// everything the game expects inside.
int checkoutline(const PARK_BUILD &pk, int n, std::string &error)
{
    for (const auto &p : FIELDPOINTS)
        if (!insideby(pk.outline, {p[0], p[1]}, 16))
            return failpark(error, n, "a field point lies outside the wall");
    size_t count = pk.corners.size();
    for (const int32_t *ref : wallrefs) {
        if (!insideby(pk.outline, {ref[0], ref[2]}, 16))
            return failpark(error, n, "a reference point lies outside the wall");
        int32_t r[2] = {ref[0], ref[2]};
        for (size_t j = 0; j < count; j++) {
            const POINT2 &v = pk.corners[j];
            int32_t length = (int32_t)getlength2(v.x, v.z);
            int32_t inner[2] = {v.x - v.x * 8 / length, v.z - v.z * 8 / length};
            for (size_t i = 0; i < count; i++) {
                const POINT2 &a = pk.corners[i], &b = pk.corners[(i + 1) % count];
                int32_t pa[2] = {a.x, a.z}, pb[2] = {b.x, b.z};
                if (SegmentsIntersect(r, inner, pa, pb))
                    return failpark(error, n, "a wall corner is hidden from a reference point");
            }
        }
    }
    return 1;
}

int checkreach(const PARK &park, std::string &error)
{
    const CAMERA_REC &c = park.opening;
    for (const STD_POLY &p : park.model.stadpolys) {
        int64_t sx = 0, sy = 0, sz = 0;
        for (uint16_t v : p.vertex) {
            sx += park.model.vertices[v].x - c.x;
            sy += park.model.vertices[v].y - c.y;
            sz += park.model.vertices[v].z - c.z;
        }
        sx /= 4;
        sy /= 4;
        sz /= 4;
        if (sx * sx + sy * sy + sz * sz > 65535LL * 65535LL)
            return failpark(error, park.number,
                            "a polygon lies beyond 65535 of the opening camera");
    }
    for (const SHPIMAGE &t : park.textures)
        if (t.height > 480) return failpark(error, park.number, "a texture taller than 480 rows");
    if (park.walls.size() > (size_t)MAXWALLPOLYS)
        return failpark(error, park.number, "more wall polygons than the outline holds");
    return 1;
}

// "<x>b.fsh" and the row it belongs to.
int parkofname(const std::string &name, int *park, char *kind)
{
    for (int n = 0; n < NUMSTADIUMROWS; n++) {
        const STADIUM_INFO &row = stadiuminfo[n];
        if (name == row.model) {
            *park = n;
            *kind = 's';
            return 1;
        }
        std::string shapes = row.shapes;
        for (char k : {'b', 'p', 'w'}) {
            std::string s = shapes;
            s[3] = k;
            if (name == s) {
                *park = n;
                *kind = k;
                return 1;
            }
        }
    }
    return 0;
}

FIELD_MAP fieldmap(const PARK_BUILD &pk)
{
    FIELD_MAP map;
    for (const POINT2 &p : pk.outline) {
        map.outline.push_back(p.x);
        map.outline.push_back(p.z);
    }
    map.look = LOOKS[pk.design->look];
    return map;
}

} // namespace

int makepark(int n, PARK &park, std::string &error)
{
    if (n < 0 || n >= NUMPARKS) return failpark(error, n, "no such park");
    park = PARK();
    park.number = n;
    PARK_BUILD pk;
    pk.design = &DESIGNS[n];
    pk.outline = chainorder(outlinepoints(*pk.design, &pk.backstop));
    pk.corners = wallcorners(pk.outline);
    for (size_t i = 0; i < pk.corners.size(); i++)
        pk.heights.push_back(
            wallheight(*pk.design, pk.corners[i], pk.corners[(i + 1) % pk.corners.size()]));
    if (!checkoutline(pk, n, error)) return 0;

    FIELD_MAP map = fieldmap(pk);
    parkpalette(map.look, park.palette);
    BUILDER b;
    buildfield(b, pk, map);
    buildmound(b, park);
    buildwalls(b, pk, park);
    int32_t standtop = 0, boardtop = 0, top = 0;
    VECTOR3 scoreboard[4];
    buildstands(b, pk, park, &standtop);
    // The scoreboard carries the line score's four lines of text: at 96
    // feet by 18 it showed them some three pixels high from home plate, so
    // it is twice that, 192 feet by 36, as big boards over a bleacher are.
    buildboard(b, pk, park, PT_SCOREBOARD, SPT_LINESCORE, 160, 3072, 576, standtop + 120, &top,
               scoreboard);
    boardtop = std::max(boardtop, top);
    buildboard(b, pk, park, PT_VIDEOBOARD, SPT_VIDEOBOARD, 96, 768, 576, standtop + 120, &top,
               nullptr);
    boardtop = std::max(boardtop, top);
    if (stadiuminfo[n].dome) builddome(b, pk, park, boardtop + 160);
    park.model = b.model;
    park.textures = b.textures;
    park.overview = overviewcamera(pk, standtop);
    park.opening = openingcamera(park.overview, scoreboard);
    return checkreach(park, error);
}

int makeparkfile(const std::string &name, BYTES &out, std::string &error)
{
    int n;
    char kind;
    if (!parkofname(name, &n, &kind)) {
        error = name + ": not a park's file";
        return 0;
    }
    // The four files of a park are asked for one after another: the park is
    // built once for them.
    static PARK park;
    static int made = -1;
    if (made != n) {
        made = -1;
        if (!makepark(n, park, error)) return 0;
        made = n;
    }
    switch (kind) {
    case 's': out = writestadium(park.model, &error); break;
    case 'b': out = writeshapebank(park.textures, "SHPI", &error); break;
    case 'p': out = writeshapebank({dfltshape(park.palette)}, "SHPI", &error); break;
    default: {
        PARK_BUILD pk;
        pk.design = &DESIGNS[n];
        pk.outline = chainorder(outlinepoints(*pk.design, &pk.backstop));
        out = writeshapebank(insetpictures(fieldmap(pk)), "SHPI", &error);
        break;
    }
    }
    return !out.empty();
}

int makeparkart(const std::string &name, BYTES &out, std::string &error)
{
    if (name == "daypal.fsh" || name == "nitepal.fsh")
        out = skinpalettebank(name == "nitepal.fsh");
    else if (name == "lbsky.fsh")
        out = skybank();
    else if (name == "logosa.fsh" || name == "logosb.fsh")
        out = logobank(name == "logosb.fsh", error);
    else
        error = name + ": not a park's art";
    return !out.empty();
}

std::vector<std::string> parkfilenames()
{
    std::vector<std::string> names;
    for (const STADIUM_INFO &row : stadiuminfo) {
        names.push_back(row.model);
        for (char k : {'b', 'p', 'w'}) {
            std::string s = row.shapes;
            s[3] = k;
            names.push_back(s);
        }
    }
    return names;
}

std::vector<std::string> parkartnames()
{
    return {"daypal.fsh", "nitepal.fsh", "lbsky.fsh", "logosa.fsh", "logosb.fsh"};
}
