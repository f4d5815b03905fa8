// parkdraw.cpp - a park drawn from a camera.
#include "parkdraw.h"
#include "stadgen.h"
#include "toolargs.h"
#include "cmn/createw.h"
#include "cmn/inittmr.h"
#include "cmn/keyboard.h"
#include "cmn/memman.h"
#include "cmn/row.h"
#include "pc/dosfs.h"
#include "pc/pc.h"
#include "viewerpc.h"
#include "game/game.h"
#include "instdat/install.h"
#include "cmn/fastproj.h"
#include "cmn/fixmath.h"
#include "cmn/linpoly.h"
#include "cmn/loadshp.h"
#include "cmn/matrix.h"
#include "render/palette.h"
#include "render/stadium.h"
#include "tga/drawrect.h"
#include "tga/initgrf.h"
#include "tga/movdfl.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{

// From the camera: view space and screen points of every vertex.
struct VIEW {
    std::vector<VECTOR3> view;
    std::vector<int32_t> screen;
};

// Each vertex is moved by minus the camera position, turned by the yaw matrix times the pitch
// matrix (both angles taken modulo 65536) and projected, so view and screen share the model's
// vertex numbering.
VIEW transform(const STADIUM_MODEL *m, const CAMERA_REC &c)
{
    MATRIX3 yaw, pitch, rot;
    makeyrot16(&yaw, c.yaw & 0xFFFF);
    makexrot16(&pitch, c.pitch & 0xFFFF);
    mulmatrix(&yaw, &pitch, &rot);
    VIEW v;
    v.view.resize((size_t)m->nvertices);
    v.screen.resize(2 * (size_t)m->nvertices);
    for (int32_t i = 0; i < m->nvertices; i++) {
        VECTOR3 p = {m->vertices[i].x - c.x, m->vertices[i].y - c.y, m->vertices[i].z - c.z};
        transformvector(&p, &rot, &v.view[(size_t)i]);
        projectpoint(&v.view[(size_t)i], &v.screen[2 * (size_t)i]);
    }
    return v;
}

// A polygon the frame render would draw: in front of the near limit and
// not thrown far off the screen.
int drawable(const VIEW &v, const int32_t *vertex, int32_t *w)
{
    // Any one corner behind z 100 or projected outside -1000 to 4000 on either axis refuses the
    // whole four-sided polygon; on success w holds the four x, y pairs linmapshape takes.
    for (int k = 0; k < 4; k++) {
        if (v.view[(size_t)vertex[k]].z <= 100) return 0;
        w[2 * k] = v.screen[2 * (size_t)vertex[k]];
        w[2 * k + 1] = v.screen[2 * (size_t)vertex[k] + 1];
        if (w[2 * k] < -1000 || w[2 * k] > 4000 || w[2 * k + 1] < -1000 || w[2 * k + 1] > 4000)
            return 0;
    }
    return 1;
}

void drawsky(const CAMERA_REC &c, const SHAPE_FILE *sky, int width, int height)
{
    clearwindow(PAL_GROUND);
    // A domed park shows only the ground colour cleared over the whole window.
    if (stadiumdome) return;
    // The horizon row as the frame render finds it.
    int32_t p = (c.pitch + 1024) & 0xFFFF, h;
    // Near a level view the horizon row is focalx times the tangent of the shifted pitch, from the
    // centre row: a pitch of -1024 gives p = 0, sine 0, so h = height / 2 (240 at 480). Steeper
    // views put the horizon past the bottom (p below 32768) or the top.
    if (p < 8192 || p > 57344)
        h = (int32_t)((int64_t)getsin16(p) * projection.focalx / getcos16(p)) + height / 2;
    else
        h = p < 32768 ? height : 0;
    // Kept within the picture so the sky fill and the ground tiling start inside it.
    h = std::clamp(h, 0, height);
    const SHAPE_HEADER *bsky = locateshape(sky, "bsky"), *grnd = locateshape(sky, "grnd");
    fillrect(0, 0, width, h, PAL_SKY);
    // The sky strip stands on the horizon, its tiles repeated across; the ground tiles fill from
    // the horizon down.
    for (int x = 0; x < width; x += bsky->width)
        drawshape(bsky, x, h - bsky->height);
    for (int y = h; y < height; y += grnd->height)
        for (int x = 0; x < width; x += grnd->width)
            drawshape(grnd, x, y);
}

} // namespace

void drawcamera(const STADIUM_MODEL *m, const CAMERA_REC &c, const SHAPE_FILE *sky, int width,
                int height)
{
    // What the display code does for a new view: the projection of the
    // camera's view angles for the picture's size.
    SetCamera(&c);
    // The projection is set for this picture before transform projects any vertex.
    setprojectp(c.viewx / 64, c.viewy / 64, width, height);
    setprojectcentre(0, 0);
    initfastproject();
    VIEW v = transform(m, c);
    drawsky(c, sky, width, height);
    // Field tiles go first, in model order and unsorted, so every stadium polygon is drawn over
    // them.
    for (int32_t i = 0; i < m->nfieldpolys; i++) {
        const FIELD_POLY &f = m->fieldpolys[i];
        int32_t w[8];
        if (drawable(v, f.vertex, w) && f.texture->shape[DETAIL_SMALL])
            linmapshape(f.texture->shape[DETAIL_SMALL], w, 0, 0);
    }
    // Stadium polygons by drawing class, far to near.
    std::vector<std::pair<int64_t, int32_t>> order;
    for (int32_t i = 0; i < m->nstadpolys; i++) {
        const STADIUM_POLY &p = m->stadpolys[i];
        int64_t sx = 0, sy = 0, sz = 0;
        for (int32_t k : p.vertex) {
            sx += v.view[(size_t)k].x;
            sy += v.view[(size_t)k].y;
            sz += v.view[(size_t)k].z;
        }
        // The key is minus the squared length of the vertex sum; the ascending stable sort
        // therefore puts the farthest polygons first and keeps model order on equal keys.
        order.push_back({-(sx * sx + sy * sy + sz * sz), i});
    }
    std::stable_sort(order.begin(), order.end());
    // Each class walks the whole sorted list, so far-to-near order holds only within a class;
    // class 2 is drawn under all the others.
    for (int cls : {2, 0, 1, 3, 4})
        for (const auto &o : order) {
            const STADIUM_POLY &p = m->stadpolys[o.second];
            if (p.type >= NUMSPTYPES || polyclass[p.type] != cls) continue;
            int32_t w[8];
            if (!drawable(v, p.vertex, w) || !p.texture->shape[DETAIL_SMALL]) continue;
            linmapshape(p.texture->shape[DETAIL_SMALL], w, 0, p.texture->transparent[0] ? 1 : 0);
        }
}

int openparkviewer(const char *tool, int argc, char **argv, PARK &park, int *number)
{
    char usage[80];
    std::snprintf(usage, sizeof usage, "usage: %s folder park prefix (park 0-%d)\n", tool,
                  NUMPARKS - 1);
    long n = -1;
    if (!toolflags(argc, argv, nullptr, usage)) return 0;
    // Exactly three arguments, the park number in 0 to NUMPARKS - 1.
    if (argc != 4 || !toolnumber(argv[2], 0, NUMPARKS - 1, &n)) return toolusage(usage);
    if (!toolfolder(argv[1])) return 0;
    std::string error;
    if (!makepark((int)n, park, error)) {
        std::fprintf(stderr, "%s: %s\n", tool, error.c_str());
        return 0;
    }
    startviewerpc(argv[1]);
    initgraphics(PARKVIEWW, PARKVIEWH, 8);
    setscreenwindow();
    // The match state a load expects: this park, clubs 0 and 1, running; LoadStadium reports a
    // failure through MATCH_ABORTED or a null curstadium.
    game.stadium = (uint8_t)n;
    game.team[SIDE_HOME] = 0;
    game.team[SIDE_AWAY] = 1;
    game.matchstate = MATCH_RUNNING;
    InitCamera();
    LoadStadium((int32_t)n);
    if (game.matchstate == MATCH_ABORTED || !curstadium) {
        std::fprintf(stderr, "%s: park %ld could not be loaded from %s\n", tool, n, argv[1]);
        // The PC started above is stopped before the failure returns.
        pcstop();
        return 0;
    }
    *number = (int)n;
    return 1;
}
