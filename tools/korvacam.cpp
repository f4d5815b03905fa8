// korvacam - shows the camera files of a disc folder as a park sees them:
// the park is loaded as a match loads it, the camera files with it, and the
// park is drawn from each camera.
//
//   korvacam folder park prefix
//
// folder holds the disc's stad/ and art/ folders (mkdisc's disc folder);
// park is 0..29. Written: prefix-plan.png, 1024 x 1024, the park's wall
// from above (home plate at the bottom, centre field at the top) with
// every camera as a dot and its view as a cone: the park's opening and
// zone-9 records of scorecam.def in yellow, the built-in zone and fixed
// cameras in cyan, the scripted cameras of Xgamecam.def in orange (as they
// stand for a staged play: the ball in left-centre field, a fielder under
// it, the throw going to second base) and the box they are held in in
// grey; prefix-NN-name.png, 640 x 480, the park seen from each camera.
// Exit code 1 when the park or its cameras cannot be loaded or a picture
// cannot be written.
#include "camgen.h"
#include "parkdraw.h"
#include "cmn/createw.h"
#include "cmn/fixmath.h"
#include "cmn/inittmr.h"
#include "cmn/keyboard.h"
#include "cmn/loadshp.h"
#include "cmn/memman.h"
#include "cmn/row.h"
#include "cmn/shape.h"
#include "host/png.h"
#include "pc/dosfs.h"
#include "pc/pc.h"
#include "render/camdir.h"
#include "render/camfiles.h"
#include "render/palette.h"
#include "render/stadium.h"
#include "game/game.h"
#include "instdat/install.h"
#include "game/paths.h"
#include "tga/initgrf.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

constexpr int PLAN = 1024;

struct VIEWPOINT {
    std::string name;
    CAMERA_REC camera;
    uint32_t colour;
};

// From above, as the park viewer draws it: home plate at the bottom.
void planpoint(int64_t x, int64_t z, int *px, int *py)
{
    *px = PLAN / 2 + (int)((x + z) * 181 / 256 / 11);
    *py = PLAN - 160 - (int)((z - x) * 181 / 256 / 11);
}

struct PLANPIC {
    std::vector<uint32_t> rgb = std::vector<uint32_t>((size_t)PLAN * PLAN, 0xFF102018);
    void dot(int x, int y, uint32_t c)
    {
        if (x >= 0 && y >= 0 && x < PLAN && y < PLAN) rgb[(size_t)y * PLAN + x] = c;
    }
    void line(int x0, int y0, int x1, int y1, uint32_t c)
    {
        int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0), sx = x0 < x1 ? 1 : -1,
            sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        for (int guard = 0; guard < 4 * PLAN; guard++) {
            dot(x0, y0, c);
            if (x0 == x1 && y0 == y1) break;
            int e2 = 2 * err;
            if (e2 >= dy) err += dy, x0 += sx;
            if (e2 <= dx) err += dx, y0 += sy;
        }
    }
    void worldline(int64_t x0, int64_t z0, int64_t x1, int64_t z1, uint32_t c)
    {
        int a, b, d, e;
        planpoint(x0, z0, &a, &b);
        planpoint(x1, z1, &d, &e);
        line(a, b, d, e, c);
    }
};

// The camera's dot and the edges of its view on the ground plane, 1200
// units long.
void drawcone(PLANPIC &pic, const CAMERA_REC &c, uint32_t colour)
{
    for (int side : {-1, 1}) {
        int32_t a = (c.yaw + side * c.viewx) & 0xFFFF;
        pic.worldline(c.x, c.z, c.x - (int64_t)getsin16(a) * 1200 / 65536,
                      c.z + (int64_t)getcos16(a) * 1200 / 65536, colour);
    }
    int px, py;
    planpoint(c.x, c.z, &px, &py);
    for (int d = -3; d <= 3; d++)
        for (int e = -3; e <= 3; e++)
            pic.dot(px + d, py + e, colour);
}

int writeview(const std::string &path, WINDOW_HEADER *w)
{
    const uint8_t *pixels = shapepixels((const SHAPE_HEADER *)pcptr(w->base));
    std::vector<uint32_t> rgb((size_t)w->width * w->height);
    for (size_t i = 0; i < rgb.size(); i++) {
        const uint8_t *p = gamepalette.rgb[pixels[i]];
        rgb[i] = 0xFF000000u | (uint32_t)p[0] << 18 | (uint32_t)p[1] << 10 | (uint32_t)p[2] << 2;
    }
    if (hostwritepng(path.c_str(), rgb.data(), w->width, w->height)) return 1;
    std::fprintf(stderr, "korvacam: cannot write %s\n", path.c_str());
    return 0;
}

// The staged play the scripted cameras are shown for.
void stageplay()
{
    static const int32_t spots[4][3] = {
        {-484, 0, 484}, {40, 0, -40}, {-1500, 0, 2500}, {-1440, 0, 1440}};
    for (int i = 0; i < 4; i++)
        for (int k = 0; k < 3; k++)
            game.players[i].anim.pos[k] = spots[i][k];
    game.pitcher = &game.players[0];
    game.batter = &game.players[1];
    game.holder = &game.players[2];
    game.fielder[2] = &game.players[3];
    const int32_t ball[3] = {-1560, 80, 2560}, target[3] = {-1440, 0, 1440};
    for (int k = 0; k < 3; k++) {
        game.ball.pos[k] = ball[k];
        game.ball.landing[k] = target[k];
    }
}

// Where a scripted camera stands for the staged play: run once as a cut.
CAMERA_REC scripted(const CAMERA_DEF *def)
{
    camstate.redraw = 1;
    camstate.keycut = 1;
    RunScriptedCamera(def, 2);
    return curcamera;
}

} // namespace

int main(int argc, char **argv)
{
    PARK park;
    int n;
    if (!openparkviewer("korvacam", argc, argv, park, &n)) return 1;
    InitCameraSystem();
    const SHAPE_FILE *sky = loadshapeadr(MakeArtPath("lbsky.fsh"), 0);

    std::vector<VIEWPOINT> views;
    const uint32_t PARKCAM = 0xFFF0D020, BUILTIN = 0xFF30D0E0, SCRIPTED = 0xFFF09020;
    views.push_back({"opening", scorecams[n], PARKCAM});
    views.push_back({"zone9", n + 28 < NUMSCORECAMS ? scorecams[n + 28] : zonecams[9], PARKCAM});
    for (int z : {2, 4, 5, 6, 7, 8, 10})
        views.push_back({"zone" + std::to_string(z), zonecams[z], BUILTIN});
    views.push_back({"fixed", fixedcamera, BUILTIN});
    stageplay();
    for (int32_t i = 0; i < numcamdefs; i++)
        views.push_back({"def" + std::to_string(i), scripted(camdefs[i]), SCRIPTED});

    PLANPIC plan;
    for (const PARK_WALL &w : park.walls)
        plan.worldline(w.x0, w.z0, w.x1, w.z1, 0xFFFFFFFF);
    const int32_t(&box)[2][3] = CAMBOX;
    plan.worldline(box[0][0], box[0][2], box[1][0], box[0][2], 0xFF808080);
    plan.worldline(box[1][0], box[0][2], box[1][0], box[1][2], 0xFF808080);
    plan.worldline(box[1][0], box[1][2], box[0][0], box[1][2], 0xFF808080);
    plan.worldline(box[0][0], box[1][2], box[0][0], box[0][2], 0xFF808080);
    plan.worldline(0, 0, 0, 1440, 0xFF60A060); // the foul lines to the bases
    plan.worldline(0, 0, -1440, 0, 0xFF60A060);
    for (const VIEWPOINT &v : views)
        drawcone(plan, v.camera, v.colour);
    int status = 0;
    std::string prefix = argv[3];
    if (!hostwritepng((prefix + "-plan.png").c_str(), plan.rgb.data(), PLAN, PLAN)) {
        std::fprintf(stderr, "korvacam: cannot write %s-plan.png\n", prefix.c_str());
        status = 1;
    }

    WINDOW_HEADER *window = createwindowadr(PARKVIEWW, PARKVIEWH, 8, 0);
    setwindow(window);
    for (size_t i = 0; i < views.size(); i++) {
        drawcamera(curstadium, views[i].camera, sky, PARKVIEWW, PARKVIEWH);
        char name[64];
        std::snprintf(name, sizeof name, "-%02d-%s.png", (int)i, views[i].name.c_str());
        status |= !writeview(prefix + name, window);
    }
    FreeCameraDefs();
    pcstop();
    return status;
}
