// camgen.cpp - the sample camera files.
#include "camgen.h"
#include "cmn/fixmath.h"

namespace
{

constexpr int32_t ONE = 65536;

// Fair ground is x < 0, z > 0. The shortest outfield is 302 ft down a
// line, the narrowest foul ground 46 ft and the nearest backstop 56 ft:
// the box's fair corner sits within 299 ft of home plate, its foul sides
// 10 ft inside the foul walls, its corner behind home in front of the
// backstop.
constexpr int32_t FAIR = 3380, FOUL = 585;

int32_t value(int32_t offset, int32_t s = 0)
{
    int32_t w = 0;
    camvalue(offset, s, &w);
    return w;
}

CAMERA_DEF boxed()
{
    CAMERA_DEF d = camdefdefaults();
    for (int i = 0; i < 3; i++) {
        d.minimum[i] = CAMBOX[0][i];
        d.maximum[i] = CAMBOX[1][i];
    }
    return d;
}

// A fixed camera aimed at a fixed point, reached by a move and held.
CAMERA_DEF fixed(int32_t x, int32_t y, int32_t z, int32_t ax, int32_t ay, int32_t az, int32_t speed)
{
    CAMERA_DEF d = boxed();
    d.value[0] = value(x, x < 0 ? 15 : 0);
    d.value[1] = value(y);
    d.value[2] = value(z, z < 0 ? 15 : 0);
    d.aimpoint[0] = ax, d.aimpoint[1] = ay, d.aimpoint[2] = az;
    d.yawmode = d.pitchmode = 1;
    d.posjump = d.aimjump = 1;
    d.speed = speed;
    return d;
}

// A camera that trails the ball on the home-plate side, back units behind
// it and up units above it, aimed at the ball, following softly.
CAMERA_DEF trailing(int32_t back, int32_t up, int32_t factor)
{
    CAMERA_DEF d = boxed();
    d.value[0] = d.value[2] = value(back);
    d.value[1] = value(up);
    d.posmode[0] = d.posmode[1] = d.posmode[2] = 4;
    d.aimobject = 1;
    d.yawmode = d.pitchmode = 2;
    for (int i = 0; i < 3; i++) {
        d.vellow[i] = -120;
        d.velhigh[i] = 120;
    }
    for (int i = 0; i < 2; i++) {
        d.anglevellow[i] = -2048;
        d.anglevelhigh[i] = 2048;
    }
    d.viewfactor = factor;
    d.speed = 20 * ONE;
    return d;
}

// Halfway between a point behind first base and the ball, framing the
// holder and where the ball is going.
CAMERA_DEF framing(int32_t up, int32_t first, int32_t second)
{
    CAMERA_DEF d = boxed();
    // s 32768 and 32767: both blend factors one half.
    d.value[0] = value(560, 32768);
    d.value[1] = value(up);
    d.value[2] = value(-560, 32767);
    d.posmode[0] = d.posmode[2] = 3;
    d.aimobject = first;
    d.secondobject = second;
    d.yawmode = d.pitchmode = 3;
    d.posjump = d.aimjump = 1;
    d.speed = 12 * ONE;
    return d;
}

// Beside a player: offset from him, aimed at him.
CAMERA_DEF closeup(int32_t who, int32_t dx, int32_t dy, int32_t dz)
{
    CAMERA_DEF d = boxed();
    d.subject = who;
    d.value[0] = value(dx, dx < 0 ? 15 : 0);
    d.value[1] = value(dy);
    d.value[2] = value(dz, dz < 0 ? 15 : 0);
    d.posmode[0] = d.posmode[1] = d.posmode[2] = 6;
    d.aimobject = who;
    d.aimpoint[1] = 64; // his chest
    d.yawmode = d.pitchmode = 5;
    d.posjump = d.aimjump = 1;
    d.viewfactor = ONE * 3 / 4;
    d.speed = 6 * ONE;
    return d;
}

void row(CAMERA_PHASE_ROW &r, std::initializer_list<int32_t> cams)
{
    r.count = (int32_t)cams.size();
    int i = 0;
    for (int32_t c : cams)
        r.camera[i++] = c;
}

} // namespace

const int32_t CAMBOX[2][3] = {{-FAIR, 16, -FOUL}, {FOUL, 2400, FAIR}};

// 0-2 pitch view low, medium, high; 3-5 the ball in play low, medium,
// high; 6-8 framing the holder (mode 2) low, medium, high; 9-11 framing a
// throw (mode 3); 12-15 cut-aways: the pitcher, the batter, the park from
// centre field back at home, along the first-base line.
std::vector<CAMERA_DEF> gamecamdefs()
{
    return {
        fixed(112, 88, -112, -484, 40, 484, 10 * ONE),
        fixed(240, 256, -240, -484, 24, 484, 10 * ONE),
        fixed(420, 560, -420, -600, 0, 600, 10 * ONE),
        trailing(480, 160, ONE),
        trailing(800, 400, ONE),
        trailing(1100, 900, ONE * 5 / 4),
        framing(360, 4, 2),
        framing(640, 4, 2),
        framing(1000, 4, 2),
        framing(360, 1, 2),
        framing(640, 1, 2),
        framing(1000, 1, 2),
        closeup(5, 180, 80, -180),
        closeup(6, -200, 72, 120),
        fixed(-2400, 720, 2400, 0, 0, 0, 6 * ONE),
        fixed(560, 48, -480, 0, 24, 1440, 6 * ONE),
    };
}

CAMERA_PHASES gamecamphases()
{
    CAMERA_PHASES p{};
    row(p.row[0], {0, 1, 2});
    row(p.row[1], {3, 4, 5});
    row(p.row[2], {6, 7, 8});
    row(p.row[3], {9, 10, 11});
    row(p.row[4], {12, 13, 14, 15});
    return p;
}

// The derby: the pitch view from beside the batter, the long ball followed
// high, and the cut-aways to the batter and back from centre field.
std::vector<CAMERA_DEF> derbycamdefs()
{
    return {
        fixed(200, 120, -200, -484, 40, 484, 10 * ONE),
        trailing(1100, 900, ONE * 5 / 4),
        closeup(6, -200, 72, 120),
        fixed(-2400, 720, 2400, 0, 0, 0, 6 * ONE),
    };
}

CAMERA_PHASES derbycamphases()
{
    CAMERA_PHASES p{};
    row(p.row[0], {0, 0, 0});
    row(p.row[1], {1, 1, 1});
    row(p.row[2], {1, 1, 1});
    row(p.row[3], {1, 1, 1});
    row(p.row[4], {2, 3});
    return p;
}

CAMERA_REC zonenine(const PARK &park)
{
    // Higher in parks whose opening camera stands higher.
    int32_t y = 480 + park.opening.y / 8;
    CAMERA_REC c{};
    c.x = -832;
    c.y = y;
    c.z = 832;
    // Toward the backstop's middle, 40 ft behind home plate.
    int32_t dx = 452 - c.x, dz = -452 - c.z;
    c.yaw = getangle16(-dx, dz) & 0xFFFF;
    c.pitch = getangle16(-y, (int32_t)getlength2(dx, dz)) & 0xFFFF;
    c.viewx = 5096;
    c.viewy = 3822;
    return c;
}

int insidepark(const PARK &park, int32_t x, int32_t z)
{
    // The chain is convex and home plate lies inside it: a point is inside
    // when it lies on home plate's side of every wall.
    for (const PARK_WALL &w : park.walls) {
        int64_t ex = (int64_t)w.x1 - w.x0, ez = (int64_t)w.z1 - w.z0;
        int64_t home = ex * (0 - w.z0) - ez * (0 - w.x0);
        int64_t p = ex * ((int64_t)z - w.z0) - ez * ((int64_t)x - w.x0);
        if ((home > 0 && p <= 0) || (home < 0 && p >= 0)) return 0;
    }
    return 1;
}

std::vector<std::string> camerafilenames()
{
    return {"Xgamecam.def", "Xgamecam.pha", "Xderbcam.def", "Xderbcam.pha", "scorecam.def"};
}

int makecamerafile(const std::string &name, BYTES &out, std::string &error)
{
    if (name == "Xgamecam.def")
        out = writecamdefs(gamecamdefs(), &error);
    else if (name == "Xgamecam.pha")
        out = writecamphases(gamecamphases(), (int32_t)gamecamdefs().size(), &error);
    else if (name == "Xderbcam.def")
        out = writecamdefs(derbycamdefs(), &error);
    else if (name == "Xderbcam.pha")
        out = writecamphases(derbycamphases(), (int32_t)derbycamdefs().size(), &error);
    else if (name == "scorecam.def") {
        std::vector<CAMERA_REC> cams(NUMSCORECAMS);
        for (int n = 0; n < NUMPARKS; n++) {
            PARK park;
            if (!makepark(n, park, error)) return 0;
            cams[(size_t)n] = park.opening;
            // Records 28 and 29 are the opening cameras of parks 28 and 29,
            // which parks 0 and 1 see as their zone-9 cameras.
            if (n + 28 >= NUMPARKS && n + 28 < NUMSCORECAMS) cams[(size_t)n + 28] = zonenine(park);
        }
        out = writescorecams(cams, &error);
    } else {
        error = name + ": not a camera file";
        return 0;
    }
    if (out.empty()) error = name + ": " + error;
    return !out.empty();
}
