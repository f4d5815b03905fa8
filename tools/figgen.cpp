// figgen.cpp - the figure generator's body, its parts and their drawing:
// the skeleton is built from a pose, each part is the convex outline of a
// few round points seen from the view, and the parts are filled far to near
// with the library's polygon filler, each over a darker rim.
#include "figgen.h"
#include "cmn/createw.h"
#include "cmn/fixmath.h"
#include "cmn/shape.h"
#include "pc/pc.h"
#include "field/loadani.h"
#include "render/uniform.h"
#include "tga/fillpoly.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

// ---- poses ---------------------------------------------------------------

POSE POSE::at(int y, int x, int z) const
{
    POSE p = *this;
    p.pelvis[0] = (int16_t)x;
    p.pelvis[1] = (int16_t)y;
    p.pelvis[2] = (int16_t)z;
    return p;
}

POSE POSE::hand(int side, int x, int y, int z) const
{
    POSE p = *this;
    p.hands[side][0] = (int16_t)x;
    p.hands[side][1] = (int16_t)y;
    p.hands[side][2] = (int16_t)z;
    return p;
}

POSE POSE::foot(int side, int x, int y, int z) const
{
    POSE p = *this;
    p.feet[side][0] = (int16_t)x;
    p.feet[side][1] = (int16_t)y;
    p.feet[side][2] = (int16_t)z;
    return p;
}

POSE POSE::torso(int l, int t, int b) const
{
    POSE p = *this;
    p.lean = (int16_t)l;
    p.twist = (int16_t)t;
    p.bend = (int16_t)b;
    return p;
}

POSE POSE::body(int y, int p_, int r) const
{
    POSE p = *this;
    p.yaw = (int16_t)y;
    p.pitch = (int16_t)p_;
    p.roll = (int16_t)r;
    return p;
}

POSE POSE::head(int n, int t) const
{
    POSE p = *this;
    p.nod = (int16_t)n;
    p.turn = (int16_t)t;
    return p;
}

POSE POSE::withbat(int heading, int rise) const
{
    POSE p = *this;
    p.bat[0] = (int16_t)heading;
    p.bat[1] = (int16_t)rise;
    p.gear |= GEAR_BAT;
    return p;
}

POSE POSE::with(uint8_t g) const
{
    POSE p = *this;
    p.gear |= g;
    return p;
}

POSE POSE::without(uint8_t g) const
{
    POSE p = *this;
    p.gear &= (uint8_t)~g;
    return p;
}

namespace
{

int16_t lerp(int a, int b, int t)
{
    // Rounded to the nearest, halves away from a, in integers only.
    int d = (b - a) * t;
    return (int16_t)(a + (d >= 0 ? (d + 128) >> 8 : -((-d + 128) >> 8)));
}

} // namespace

POSE mixpose(const POSE &a, const POSE &b, int t)
{
    POSE p = t < 128 ? a : b;
    p.yaw = lerp(a.yaw, b.yaw, t);
    p.pitch = lerp(a.pitch, b.pitch, t);
    p.roll = lerp(a.roll, b.roll, t);
    p.lean = lerp(a.lean, b.lean, t);
    p.twist = lerp(a.twist, b.twist, t);
    p.bend = lerp(a.bend, b.bend, t);
    p.nod = lerp(a.nod, b.nod, t);
    p.turn = lerp(a.turn, b.turn, t);
    for (int i = 0; i < 3; i++) {
        p.pelvis[i] = lerp(a.pelvis[i], b.pelvis[i], t);
        for (int s = 0; s < 2; s++) {
            p.hands[s][i] = lerp(a.hands[s][i], b.hands[s][i], t);
            p.feet[s][i] = lerp(a.feet[s][i], b.feet[s][i], t);
        }
    }
    // A bat that comes or goes keeps the angles of the pose that holds it.
    if ((a.gear & GEAR_BAT) && (b.gear & GEAR_BAT)) {
        p.bat[0] = lerp(a.bat[0], b.bat[0], t);
        p.bat[1] = lerp(a.bat[1], b.bat[1], t);
    }
    return p;
}

POSE keyed(const FIGKEY *keys, int count, int frame)
{
    if (frame <= keys[0].frame) return keys[0].pose;
    for (int i = 1; i < count; i++) {
        if (frame > keys[i].frame) continue;
        int span = keys[i].frame - keys[i - 1].frame;
        int t = span > 0 ? (frame - keys[i - 1].frame) * 256 / span : 256;
        return mixpose(keys[i - 1].pose, keys[i].pose, t);
    }
    return keys[count - 1].pose;
}

uint32_t sequenceevents(const FIGSEQ &seq, int frame)
{
    uint32_t bits = 0;
    for (const FIGEVENT &e : seq.events)
        if (e.bits && e.frame == frame) bits |= e.bits;
    return bits;
}

int motionprogress(int animation, int frame)
{
    if (animation < 0 || animation >= MAX_ANIMS || !animtable[animation].motion) return 0;
    const ROOT_MOTION &m = *animtable[animation].motion;
    double total = 0, done = 0;
    for (int i = 0; i < m.count; i++) {
        double step =
            std::sqrt((double)m.steps[i].x * m.steps[i].x + (double)m.steps[i].z * m.steps[i].z);
        total += step;
        if (i <= frame) done += step;
    }
    return total > 0 ? (int)std::lround(done * 256 / total) : 0;
}

// ---- the skeleton --------------------------------------------------------

namespace
{

struct V3 {
    double x, y, z;
};
V3 operator+(V3 a, V3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
V3 operator-(V3 a, V3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
V3 operator*(V3 a, double k)
{
    return {a.x * k, a.y * k, a.z * k};
}
double dot(V3 a, V3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
double length(V3 a)
{
    return std::sqrt(dot(a, a));
}
V3 unit(V3 a)
{
    double l = length(a);
    return l > 1e-9 ? a * (1 / l) : V3{0, -1, 0};
}

// Sine and cosine of whole degrees from the library's table.
double dsin(int degrees)
{
    return getsin16((int32_t)((int64_t)degrees * 65536 / 360)) / 65536.0;
}
double dcos(int degrees)
{
    return getcos16((int32_t)((int64_t)degrees * 65536 / 360)) / 65536.0;
}

// Pitch: +y toward +z. Yaw: +z toward +x. Roll: +y toward +x.
V3 rotx(V3 v, int a)
{
    double s = dsin(a), c = dcos(a);
    return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}
V3 roty(V3 v, int a)
{
    double s = dsin(a), c = dcos(a);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}
V3 rotz(V3 v, int a)
{
    double s = dsin(a), c = dcos(a);
    return {v.x * c + v.y * s, -v.x * s + v.y * c, v.z};
}

V3 vec(const int16_t p[3])
{
    return {(double)p[0], (double)p[1], (double)p[2]};
}

// Body measures, in world units.
constexpr double NECK = 28, HEADUP = 8, SHOULDERX = 10, SHOULDERY = 25, HIPX = 5;
constexpr double UPPERARM = 15, FOREARM = 14, THIGH = 23, SHIN = 24;
constexpr double BATLENGTH = 44;

// The middle joint of a limb from root to target, bent toward pole; a
// target beyond reach is met at full stretch along its direction.
V3 solvejoint(V3 root, V3 target, double a, double b, V3 pole)
{
    V3 d = target - root;
    double l = length(d);
    V3 u = unit(d);
    if (l >= a + b - 1e-6) return root + u * a;
    if (l < std::fabs(a - b) + 1e-6) l = std::fabs(a - b) + 1e-6;
    double along = (a * a - b * b + l * l) / (2 * l);
    double across = std::sqrt(std::max(0.0, a * a - along * along));
    V3 p = pole - root;
    V3 w = unit(p - u * dot(p, u));
    return root + u * along + w * across;
}

struct SKELETON {
    V3 pelvis, neck, head;
    V3 shoulder[2], elbow[2], wrist[2], hand[2];
    V3 hip[2], knee[2], ankle[2], toe[2], heel[2];
    V3 grip, batend;
    // The torso's and head's axes, for the points on their surfaces.
    V3 tx, ty, tz, hx, hy, hz;
};

struct FRAMES {
    const POSE &p;
    V3 pelvis(V3 v) const { return roty(rotx(rotz(v, p.roll), p.pitch), p.yaw); }
    V3 torso(V3 v) const { return pelvis(rotx(roty(rotz(v, p.bend), p.twist), p.lean)); }
    // The head bows with the body but turns to look where the pose says,
    // whichever way the body faces.
    V3 head(V3 v) const { return roty(rotx(v, p.nod + p.lean + p.pitch), p.turn); }
};

SKELETON buildskeleton(const POSE &p)
{
    FRAMES f{p};
    SKELETON s;
    s.pelvis = vec(p.pelvis);
    s.neck = s.pelvis + f.torso({0, NECK, 0});
    s.head = s.neck + f.torso({0, HEADUP - 2, 0}) + f.head({0, 2, 1});
    s.tx = f.torso({1, 0, 0});
    s.ty = f.torso({0, 1, 0});
    s.tz = f.torso({0, 0, 1});
    s.hx = f.head({1, 0, 0});
    s.hy = f.head({0, 1, 0});
    s.hz = f.head({0, 0, 1});
    for (int side = 0; side < 2; side++) {
        double out = side == RIGHT ? 1 : -1;
        s.shoulder[side] = s.pelvis + f.torso({out * SHOULDERX, SHOULDERY, 0});
        s.wrist[side] = vec(p.hands[side]);
        V3 pole = s.shoulder[side] + f.torso({out * 12, -10, -8});
        s.elbow[side] = solvejoint(s.shoulder[side], s.wrist[side], UPPERARM, FOREARM, pole);
        double reach = length(s.wrist[side] - s.shoulder[side]);
        if (reach > UPPERARM + FOREARM)
            s.wrist[side] = s.elbow[side] + unit(s.wrist[side] - s.elbow[side]) * FOREARM;
        s.hand[side] = s.wrist[side] + unit(s.wrist[side] - s.elbow[side]) * 2.5;

        s.hip[side] = s.pelvis + f.pelvis({out * HIPX, -1, 0});
        s.ankle[side] = vec(p.feet[side]);
        V3 knee = s.hip[side] + f.pelvis({out * 2, -12, 24});
        s.knee[side] = solvejoint(s.hip[side], s.ankle[side], THIGH, SHIN, knee);
        if (length(s.ankle[side] - s.hip[side]) > THIGH + SHIN)
            s.ankle[side] = s.knee[side] + unit(s.ankle[side] - s.knee[side]) * SHIN;
        // The foot points forward, turned with the hips, and tips with a
        // shin that is far from upright.
        V3 shin = unit(s.ankle[side] - s.knee[side]);
        V3 forward = unit(f.pelvis({0, 0, 1}) - shin * dot(f.pelvis({0, 0, 1}), shin));
        s.toe[side] = s.ankle[side] + forward * 8 + shin * 2 + V3{out * 1, 0, 0};
        s.heel[side] = s.ankle[side] + forward * -2 + shin * 2.5;
    }
    // The bat leaves the gripping hand along its heading and rise.
    int holder = (p.gear & GEAR_BATLEFT) ? LEFT : RIGHT;
    s.grip = s.hand[holder];
    V3 dir = {dsin(p.bat[0]) * dcos(p.bat[1]), dsin(p.bat[1]), dcos(p.bat[0]) * dcos(p.bat[1])};
    s.batend = s.grip + dir * BATLENGTH;
    return s;
}

// ---- parts ---------------------------------------------------------------

// A ramp of the palette: its first entry and count. Parts are filled with
// a shade of it and rimmed with its darkest entry.
struct RAMP {
    uint8_t first, count, base;
};
constexpr RAMP rampof(int first, int count, int base)
{
    return {(uint8_t)first, (uint8_t)count, (uint8_t)base};
}
constexpr RAMP JERSEY = rampof(UNIFORM_FIRST + UNIFORM_JERSEY, UNIFORM_JERSEYSHADES, 5);
constexpr RAMP PANTS = rampof(UNIFORM_FIRST + UNIFORM_PANTS, UNIFORM_PANTSSHADES, 5);
constexpr RAMP TEAM = rampof(UNIFORM_FIRST + UNIFORM_TEAM, UNIFORM_TEAMSHADES, 4);
constexpr RAMP TEAMDARK = rampof(UNIFORM_FIRST + UNIFORM_TEAM, UNIFORM_TEAMSHADES, 2);
constexpr RAMP TRIM = rampof(UNIFORM_FIRST + UNIFORM_TRIM, UNIFORM_TRIMSHADES, 2);
constexpr RAMP GLOVE = rampof(UNIFORM_FIRST + UNIFORM_GLOVE, UNIFORM_GLOVESHADES, 0);
constexpr RAMP POCKET = rampof(UNIFORM_FIRST + UNIFORM_GLOVE, UNIFORM_GLOVESHADES, 1);
constexpr RAMP DARK = rampof(UNIFORM_FIRST + UNIFORM_DARK, UNIFORM_DARKSHADES, 1);
constexpr RAMP DARKMID = rampof(UNIFORM_FIRST + UNIFORM_DARK, UNIFORM_DARKSHADES, 2);
constexpr RAMP DARKLIGHT = rampof(UNIFORM_FIRST + UNIFORM_DARK, UNIFORM_DARKSHADES, 3);
constexpr RAMP SKIN = rampof(SKIN_FIRST, SKIN_SHADES, 5);
constexpr RAMP HAIR = rampof(HAIR_FIRST, HAIR_SHADES, 1);

struct BALL {
    V3 at;
    double r;
};
constexpr int MAXBALLS = 8, MAXPARTS = 40;
struct PART {
    BALL balls[MAXBALLS];
    int count;
    RAMP ramp;
    int rim; // 1: drawn over a rim of its ramp's darkest entry
};
// A frame's parts, in the order they were added.
struct PARTS {
    PART part[MAXPARTS];
    int count = 0;
    int overflow = 0; // a part did not fit: the figure is refused
};

// The colours of one outfit.
struct CLOTHES {
    RAMP shirt, sleeve, pants, socks, shoes, cap;
    int glove, helmet, mask, protector;
};

CLOTHES clothesof(FIG_OUTFIT outfit)
{
    CLOTHES c = {JERSEY, TEAM, PANTS, TEAM, DARK, TEAM, 1, 0, 0, 0};
    switch (outfit) {
    case OUTFIT_CATCHER:
        c.helmet = 1;
        c.mask = 1;
        c.protector = 1;
        break;
    case OUTFIT_RUNNER: c.glove = 0, c.helmet = 1; break;
    case OUTFIT_BATTER: c.glove = 0, c.helmet = 1; break;
    case OUTFIT_UMPIRE: c = {DARKMID, DARKMID, DARKLIGHT, DARK, DARK, DARK, 0, 0, 0, 0}; break;
    default: break;
    }
    return c;
}

void add(PARTS &parts, RAMP ramp, std::initializer_list<BALL> balls, int rim = 1)
{
    if (parts.count == MAXPARTS || balls.size() > (size_t)MAXBALLS) {
        parts.overflow = 1;
        return;
    }
    PART &part = parts.part[parts.count++];
    part.count = 0;
    for (const BALL &b : balls)
        part.balls[part.count++] = b;
    part.ramp = ramp;
    part.rim = rim;
}

// A point on the torso's surface, from its local coordinates.
V3 torsopoint(const SKELETON &s, double x, double y, double z)
{
    return s.pelvis + s.tx * x + s.ty * y + s.tz * z;
}
V3 headpoint(const SKELETON &s, double x, double y, double z)
{
    return s.head + s.hx * x + s.hy * y + s.hz * z;
}

void buildparts(const SKELETON &s, const POSE &p, FIG_OUTFIT outfit, PARTS &parts)
{
    CLOTHES c = clothesof(outfit);
    // Legs: thighs and the upper shins in the pants, socks below, shoes.
    for (int side = 0; side < 2; side++) {
        V3 calf = s.knee[side] + (s.ankle[side] - s.knee[side]) * 0.45;
        add(parts, c.pants, {{s.hip[side], 5.5}, {s.knee[side], 4.2}});
        if (c.protector) {
            add(parts, TEAMDARK, {{s.knee[side], 4.4}, {s.ankle[side], 3.4}});
        } else {
            add(parts, c.pants, {{s.knee[side], 4.2}, {calf, 3.6}});
            add(parts, c.socks, {{calf, 3.4}, {s.ankle[side], 2.6}});
        }
        add(parts, c.shoes, {{s.heel[side], 2.4}, {s.ankle[side], 2.6}, {s.toe[side], 2.2}});
    }
    // Hips and torso.
    add(parts, c.pants,
        {{torsopoint(s, 6, 2, 0), 5.5},
         {torsopoint(s, -6, 2, 0), 5.5},
         {torsopoint(s, 0, -2, 0), 5}});
    add(parts, c.shirt,
        {{torsopoint(s, 6, 6, 0), 5},
         {torsopoint(s, -6, 6, 0), 5},
         {torsopoint(s, 7.5, 21, 0), 5.5},
         {torsopoint(s, -7.5, 21, 0), 5.5},
         {torsopoint(s, 0, 18, 3.5), 5},
         {torsopoint(s, 0, 18, -3.5), 5},
         {torsopoint(s, 0, 26, 0), 4}});
    add(parts, c.shoes, {{torsopoint(s, 6, 5, 1), 2}, {torsopoint(s, -6, 5, 1), 2}}, 0); // belt
    if (c.protector) {
        add(parts, TEAMDARK,
            {{torsopoint(s, 5, 20, 5.5), 3},
             {torsopoint(s, -5, 20, 5.5), 3},
             {torsopoint(s, 0, 8, 5), 3.5}});
    } else if (outfit != OUTFIT_UMPIRE) {
        // Lettering on the chest and the number on the back.
        add(parts, TRIM, {{torsopoint(s, 4, 19, 6.2), 1.5}, {torsopoint(s, -4, 19, 6.2), 1.5}}, 0);
        for (double x : {2.2, -2.2})
            add(parts, TRIM, {{torsopoint(s, x, 19.5, -6.2), 1}, {torsopoint(s, x, 12.5, -6.2), 1}},
                0);
    }
    // Arms: sleeves, forearms, hands; the glove on the left.
    for (int side = 0; side < 2; side++) {
        add(parts, c.sleeve, {{s.shoulder[side], 4}, {s.elbow[side], 3.2}});
        add(parts, outfit == OUTFIT_UMPIRE ? c.sleeve : SKIN,
            {{s.elbow[side], 3}, {s.wrist[side], 2.4}});
        if (side == LEFT && c.glove) {
            add(parts, GLOVE, {{s.hand[side], outfit == OUTFIT_CATCHER ? 5.5 : 4.8}});
            add(parts, POCKET, {{s.hand[side] + unit(s.hand[side] - s.wrist[side]) * 1.5, 2.4}}, 0);
        } else {
            add(parts, SKIN, {{s.wrist[side], 2.4}, {s.hand[side], 2.6}});
        }
    }
    // Head, hair, cap or helmet, mask.
    add(parts, SKIN, {{s.head, 6.5}, {headpoint(s, 0, -4, 2), 4.5}});
    add(parts, HAIR,
        {{headpoint(s, 0, -0.5, -4.5), 4},
         {headpoint(s, 3.5, -1, -3), 2.5},
         {headpoint(s, -3.5, -1, -3), 2.5}});
    if (c.helmet) {
        add(parts, c.cap,
            {{headpoint(s, 0, 2.5, -0.5), 6.5},
             {headpoint(s, 3, 1, 0), 5.5},
             {headpoint(s, -3, 1, 0), 5.5},
             {headpoint(s, 0, 1.5, 5.5), 3}});
        if (outfit != OUTFIT_CATCHER)
            add(parts, c.cap, {{headpoint(s, -5.5, -2.5, 0.5), 2.8}, {headpoint(s, -5, 0, 0), 3}});
    } else {
        add(parts, c.cap,
            {{headpoint(s, 0, 3.5, 0), 5.5},
             {headpoint(s, 3, 2, 0), 4.5},
             {headpoint(s, -3, 2, 0), 4.5}});
        add(parts, c.cap,
            {{headpoint(s, 0, 2, 5.5), 2.6},
             {headpoint(s, 2.5, 2, 5), 2},
             {headpoint(s, -2.5, 2, 5), 2}});
    }
    if (c.mask && !(p.gear & GEAR_MASKOFF))
        add(parts, DARK, {{headpoint(s, 0, 1, 6), 4.2}, {headpoint(s, 0, -4, 5.5), 3.6}});
    if (p.gear & GEAR_BAT)
        add(parts, DARKLIGHT,
            {{s.grip, 1.4}, {s.grip + (s.batend - s.grip) * 0.4, 1.5}, {s.batend, 2.3}});
}

// ---- seeing and filling ----------------------------------------------------

// The canvas, and where the root stands on it.
constexpr int CANVASW = 480, CANVASH = 360, ROOTX = 240, ROOTY = 330;

struct VIEW {
    int angle;     // degrees the camera stands round to the figure's right
    double sx, sy; // pixels a world unit across and up
};

double depthof(const VIEW &v, V3 p)
{
    return -p.x * dsin(v.angle) + p.z * dcos(v.angle);
}

struct SPOT {
    int32_t x, y;
};

// A convex outline in window pixels.
constexpr int MAXSPOTS = MAXBALLS * 8;
struct HULL {
    SPOT spot[2 * MAXSPOTS];
    int count = 0;
};

// Andrew's monotone chain over n points (sorted in place).
void hull(SPOT *pts, int n, HULL &h)
{
    std::sort(pts, pts + n, [](SPOT a, SPOT b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    n = (int)(std::unique(pts, pts + n, [](SPOT a, SPOT b) { return a.x == b.x && a.y == b.y; }) -
              pts);
    h.count = 0;
    if (n < 3) {
        for (int i = 0; i < n; i++)
            h.spot[h.count++] = pts[i];
        return;
    }
    auto cross = [](SPOT o, SPOT a, SPOT b) {
        return (int64_t)(a.x - o.x) * (b.y - o.y) - (int64_t)(a.y - o.y) * (b.x - o.x);
    };
    int k = 0;
    for (int i = 0; i < n; i++) {
        while (k >= 2 && cross(h.spot[k - 2], h.spot[k - 1], pts[i]) <= 0)
            k--;
        h.spot[k++] = pts[i];
    }
    for (int i = n - 1, t = k + 1; i > 0; i--) {
        while (k >= t && cross(h.spot[k - 2], h.spot[k - 1], pts[i - 1]) <= 0)
            k--;
        h.spot[k++] = pts[i - 1];
    }
    h.count = k - 1;
}

// Eight points round each ball, grown by extra pixels, in window pixels.
void outline(const PART &part, const VIEW &v, const V3 *placed, double extra, HULL &h)
{
    static const double ring[8][2] = {{1, 0},  {0.7071, 0.7071},   {0, 1},  {-0.7071, 0.7071},
                                      {-1, 0}, {-0.7071, -0.7071}, {0, -1}, {0.7071, -0.7071}};
    SPOT pts[MAXSPOTS];
    int n = 0;
    double c = dcos(v.angle), s = dsin(v.angle);
    for (int i = 0; i < part.count; i++) {
        V3 p = placed[i];
        double x = ROOTX + (p.x * c + p.z * s) * v.sx;
        double y = ROOTY - p.y * v.sy;
        double rx = part.balls[i].r * v.sx + extra, ry = part.balls[i].r * v.sy + extra;
        for (const auto &r : ring)
            pts[n++] = {(int32_t)std::lround(x + r[0] * rx), (int32_t)std::lround(y + r[1] * ry)};
    }
    hull(pts, n, h);
}

// The box every fill of a frame touched, so that only it is read back and
// cleared.
struct BOX {
    int left, top, right, bottom;
};

void fill(const HULL &h, int colour, BOX &box)
{
    if (h.count == 0) return;
    int32_t v[4 * MAXSPOTS];
    for (int i = 0; i < h.count; i++) {
        box.left = std::min(box.left, (int)h.spot[i].x);
        box.right = std::max(box.right, (int)h.spot[i].x);
        box.top = std::min(box.top, (int)h.spot[i].y);
        box.bottom = std::max(box.bottom, (int)h.spot[i].y);
        v[2 * i] = h.spot[i].x;
        v[2 * i + 1] = h.spot[i].y;
    }
    fillpoly((uint32_t)colour, h.count, v);
}

} // namespace

// ---- the canvas --------------------------------------------------------------

struct FIGCANVAS {
    int ownpc;      // the generator started the PC
    uint32_t block; // the window's memory in the PC's heap
    WINDOW_HEADER *window;
    WINDOW_HEADER saved; // the caller's current window
};

FIGCANVAS *openfigcanvas(std::string &error)
{
    FIGCANVAS *c = new FIGCANVAS{};
    if (!pcmemory) {
        // A small machine: the window is all it holds.
        PC_CONFIG config;
        config.extended_bytes = 1u << 20;
        config.lfb_bytes = 4u << 20;
        pcstart(config);
        c->ownpc = 1;
    }
    // Header, shape, pixels, then the row and column tables: the window as
    // createwindow lays it out, without the memory manager, which a caller's
    // PC may not have started.
    uint32_t pixels = (uint32_t)CANVASW * CANVASH;
    uint32_t bytes = (uint32_t)(sizeof(WINDOW_HEADER) + sizeof(SHAPE_HEADER)) + pixels +
                     4u * (CANVASW + CANVASH);
    c->block = pcheapalloc(bytes);
    if (!c->block) {
        error = "figures: no room in the PC's memory for the drawing window";
        closefigcanvas(c);
        return nullptr;
    }
    WINDOW_HEADER *w = (WINDOW_HEADER *)pcptr(c->block);
    std::memset(w, 0, sizeof *w + sizeof(SHAPE_HEADER));
    SHAPE_HEADER *shape = windowshape(w);
    shape->type = SHAPE_8;
    shape->width = CANVASW;
    shape->height = CANVASH;
    w->width = w->maxx = CANVASW;
    w->height = w->maxy = CANVASH;
    w->bpp = 8;
    w->type = SHAPE_8;
    w->stride = CANVASW;
    w->base = pclin(shape);
    int32_t *rows = (int32_t *)(shapepixels(shape) + pixels);
    int32_t *columns = rows + CANVASH;
    for (int y = 0; y < CANVASH; y++)
        rows[y] = (int32_t)sizeof(SHAPE_HEADER) + y * CANVASW;
    for (int x = 0; x < CANVASW; x++)
        columns[x] = x;
    w->rows = pclin(rows);
    w->columns = pclin(columns);
    std::memset(shapepixels(shape), 255, pixels);
    c->window = w;
    c->saved = curwindow;
    return c;
}

void closefigcanvas(FIGCANVAS *c)
{
    if (!c) return;
    curwindow = c->saved;
    if (c->block && pcmemory) pcheapfree(c->block);
    if (c->ownpc) pcstop();
    delete c;
}

int renderpose(FIGCANVAS *canvas, const POSE &pose, FIG_OUTFIT outfit, int view, int scale,
               int half, const char *tag, SHPIMAGE &out, std::string &error)
{
    // The box (7/6 of a six-foot player, 112 units high and 96 across)
    // fills 65536 / scale pixels each way.
    VIEW v;
    v.angle = view * 45;
    v.sy = 65536.0 / (scale * 112.0) / (half ? 2 : 1);
    v.sx = 65536.0 / (scale * 96.0) / (half ? 2 : 1);

    SKELETON s = buildskeleton(pose);
    PARTS parts;
    buildparts(s, pose, outfit, parts);
    if (parts.overflow) {
        error = std::string("figure ") + tag + ": more parts than the generator holds";
        return 0;
    }
    // Stand the body's lowest point on the ground.
    V3 placed[MAXPARTS][MAXBALLS];
    double lowest = 1e9;
    for (int i = 0; i < parts.count; i++)
        for (int b = 0; b < parts.part[i].count; b++) {
            placed[i][b] = parts.part[i].balls[b].at;
            lowest = std::min(lowest, placed[i][b].y - parts.part[i].balls[b].r);
        }
    double centre = depthof(v, s.pelvis);
    std::pair<double, int> order[MAXPARTS];
    for (int i = 0; i < parts.count; i++) {
        double d = 0;
        for (int b = 0; b < parts.part[i].count; b++) {
            placed[i][b].y -= lowest;
            d += depthof(v, placed[i][b]);
        }
        order[i] = {-d / parts.part[i].count, i};
    }
    std::stable_sort(order, order + parts.count,
                     [](const auto &a, const auto &b) { return a.first < b.first; });

    setwindow(canvas->window);
    uint8_t *pixels = shapepixels(windowshape(canvas->window));
    BOX box = {CANVASW, CANVASH, -1, -1};
    HULL h;
    for (int k = 0; k < parts.count; k++) {
        const PART &part = parts.part[order[k].second];
        const V3 *at = placed[order[k].second];
        // Far parts a shade darker, near ones a shade lighter.
        double d = -order[k].first - centre;
        int shade = part.ramp.base + (d > 3 ? -1 : d < -3 ? 1 : 0);
        shade = std::clamp(shade, 0, part.ramp.count - 1);
        if (part.rim) {
            outline(part, v, at, half ? 0.5 : 1.0, h);
            fill(h, part.ramp.first, box);
        }
        outline(part, v, at, 0, h);
        fill(h, part.ramp.first + shade, box);
    }
    curwindow = canvas->saved;

    box.left = std::max(box.left, 0);
    box.top = std::max(box.top, 0);
    box.right = std::min(box.right, CANVASW - 1);
    box.bottom = std::min(box.bottom, CANVASH - 1);
    int left = CANVASW, right = -1, top = CANVASH, bottom = -1;
    for (int y = box.top; y <= box.bottom; y++)
        for (int x = box.left; x <= box.right; x++)
            if (pixels[y * CANVASW + x] != 255) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    int status = 1;
    if (right < 0) {
        error = std::string("figure ") + tag + ": nothing drawn";
        status = 0;
    } else if (left == 0 || top == 0 || right == CANVASW - 1 || bottom == CANVASH - 1) {
        error = std::string("figure ") + tag + ": larger than the drawing window";
        status = 0;
    } else {
        out = SHPIMAGE{};
        out.name = std::string(tag, 4);
        out.type = SHAPE_8;
        out.width = (int16_t)(right - left + 1);
        out.height = (int16_t)(bottom - top + 1);
        out.cx = (int16_t)(ROOTX - left);
        out.cy = (int16_t)(bottom - top);
        for (int y = top; y <= bottom; y++)
            out.pixels.insert(out.pixels.end(), pixels + y * CANVASW + left,
                              pixels + y * CANVASW + right + 1);
    }
    // Left clear for the next frame.
    if (box.right >= box.left)
        for (int y = box.top; y <= box.bottom; y++)
            std::memset(pixels + y * CANVASW + box.left, 255, (size_t)(box.right - box.left + 1));
    return status;
}

int renderfigure(FIGCANVAS *canvas, const FIGSEQ &seq, int frame, int view, int stance, int scale,
                 int half, const char *tag, SHPIMAGE &out, std::string &error)
{
    if (!renderpose(canvas, seq.pose(frame, stance), seq.outfit, view, scale, half, tag, out,
                    error))
        return 0;
    if (uint32_t bits = sequenceevents(seq, frame)) {
        FRAME_EVENT event{};
        event.type = SHAPE_EVENT;
        event.bits = bits;
        const uint8_t *b = (const uint8_t *)&event;
        out.records.push_back(BYTES(b, b + sizeof event));
    }
    return 1;
}
