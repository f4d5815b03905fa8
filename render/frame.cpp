// frame.cpp - the frame render: the order a frame is composed in, the
// background cache, the sky and ground, the field and stadium polygons.
#include "frame.h"
#include "camera.h"
#include "cammove.h"
#include "dirty.h"
#include "display.h"
#include "drawfire.h"
#include "fieldgfx.h"
#include "fieldlns.h"
#include "overlay.h"
#include "panels.h"
#include "palette.h"
#include "prefs.h"
#include "scorepan.h"
#include "sprites.h"
#include "stadium.h"
#include "pc/machine.h"
#include "cmn/createw.h"
#include "cmn/fastproj.h"
#include "cmn/fixmath.h"
#include "cmn/init.h"
#include "cmn/linpoly.h"
#include "cmn/radix.h"
#include "render/replay.h"
#include "render/camdir.h"
#include "match/phases.h"
#include "game/game.h"
#include "game/pacing.h"
#include "game/options.h"
#include "tga/drawrect.h"
#include "tga/fillpoly.h"
#include "tga/mapshape.h"
#include "tga/movdfl.h"

#include <cstring>
#include <initializer_list>

namespace
{

const char SOURCE[] = "render\\frame";
constexpr int32_t CAMERASTEP = 85196; // camera steps a game tick, 16.16
constexpr int32_t OPTIONSPANEL = 26;
constexpr int32_t LARGENEAR = 800, SMALLFAR = 2500;
constexpr int32_t ONGROUND = 5;

int32_t mayusecache()
{
    if (!game.atbat && !(gv.flags & GVF_FIXEDCAM)) return 0;
    if (GetCameraTransition() != -1 || IsFreeCameraMode()) return 0;
    return !gamepaused && !game.replaying;
}

int32_t pitchview()
{
    return CameraDirectorMode() == 0;
}

const int32_t *screenpoint(int32_t vertex)
{
    return &finalpts[2 * vertex];
}

// The polygon's four vertices: their screen points in pixels, and whether
// it may be drawn (in front of the near limit, not wholly outside the
// view on one side).
int polygonplace(const int32_t *vertex, int32_t *window, int32_t *nearest, int farcheck)
{
    int32_t mind = INT32_MAX, farcount = 0;
    int left = 1, right = 1, above = 1, below = 1;
    for (int k = 0; k < 4; k++) {
        const VECTOR3 &v = xlate[vertex[k]];
        if (v.z <= STATICNEAR) return 0;
        if (v.z >= fardepth) farcount++;
        mind = v.z < mind ? v.z : mind;
        const int32_t *s = screenpoint(vertex[k]);
        int32_t x = s[0] >> 16, y = s[1] >> 16;
        window[2 * k] = x;
        window[2 * k + 1] = y;
        left &= x < viewrect.x0;
        right &= x >= viewrect.x1;
        above &= y < viewrect.y0;
        below &= y >= viewrect.y1;
    }
    if (farcheck && farcount == 4) return 0;
    if (left || right || above || below) return 0;
    *nearest = mind;
    return 1;
}

int32_t detaillevel(int32_t nearest)
{
    if (nearest < LARGENEAR) return DETAIL_LARGE;
    if (nearest <= SMALLFAR) return DETAIL_MEDIUM;
    return DETAIL_SMALL;
}

void mapopaque(const SHAPE_HEADER *shape, int32_t *window)
{
    if (pitchview())
        mapshapesolid(shape, window);
    else
        linmapshape(shape, window, 0, 0);
}

void maptransparent(const SHAPE_HEADER *shape, int32_t *window)
{
    if (pitchview())
        mapshape(shape, window);
    else
        linmapshape(shape, window, 0, 1);
}

// The horizon's row in the view.
int32_t horizonrow()
{
    int32_t height = viewrect.height;
    int32_t p = (curcamera.pitch + 1024) & 0xFFFF;
    int64_t h;
    if (p < 8192 || p > 57344) {
        int64_t focal = projection.focaly < 0 ? -projection.focaly : projection.focaly;
        h = (int64_t)getsin16(p) * focal / getcos16(p) + height / 2;
    } else {
        h = p < 32768 ? height : 0;
    }
    return (int32_t)(h < 0 ? 0 : h > height ? height : h);
}

// The top of the field on the screen: the highest row of the field
// polygons in view, a sixth of the view lower, not above the horizon.
int32_t groundtop(int32_t h)
{
    int32_t height = viewrect.height, g = height;
    const STADIUM_MODEL *m = curstadium;
    for (int32_t i = 0; i < m->nfieldpolys; i++) {
        int32_t window[8], nearest;
        if (!polygonplace(m->fieldpolys[i].vertex, window, &nearest, 1)) continue;
        for (int k = 0; k < 4; k++)
            if (window[2 * k + 1] - viewrect.y0 < g) g = window[2 * k + 1] - viewrect.y0;
    }
    g += height / 6;
    return g < h ? h : g;
}

void fillrows(int32_t first, int32_t rows, uint32_t colour)
{
    if (rows > 0) fillrect(viewrect.x0, viewrect.y0 + first, viewrect.width, rows, colour);
}

// A tile across the view's width with its top at row y.
void tilerow(const SHAPE_HEADER *tile, int32_t y)
{
    if (!tile || tile->width <= 0) return;
    for (int32_t x = viewrect.x0; x < viewrect.x1; x += tile->width)
        drawshape(tile, x, viewrect.y0 + y);
}

void tilerows(const SHAPE_HEADER *tile, int32_t first, int32_t rows)
{
    if (!tile || tile->height <= 0 || rows <= 0) return;
    int32_t saved[4] = {curwindow.minx, curwindow.maxx, curwindow.miny, curwindow.maxy};
    int32_t top = viewrect.y0 + first, bottom = top + rows;
    setclip(viewrect.x0, viewrect.x1, top > saved[2] ? top : saved[2],
            bottom < saved[3] ? bottom : saved[3]);
    for (int32_t y = first; y < first + rows; y += tile->height)
        tilerow(tile, y);
    setclip(saved[0], saved[1], saved[2], saved[3]);
}

int32_t flat(int32_t flag)
{
    return detailflags[flag] && DetailReduced();
}

} // namespace

int32_t FlatStandColour(int32_t a)
{
    // The division truncates towards zero; the mask keeps a negative
    // quotient's low bits, as the modulo of a shade index must.
    return PAL_FLATSTAND + ((a / 256) & 7);
}

int32_t DetailReduced()
{
    return curoverlay == OPTIONSPANEL || !detailflags[4] || !bgcached;
}

void SortStadiumPolys()
{
    STADIUM_MODEL *m = curstadium;
    if (!m || m->sorted) return;
    int32_t n = m->nstadpolys;
    uint32_t *keys = (uint32_t *)dists;
    for (int32_t i = 0; i < n; i++) {
        const STADIUM_POLY &p = m->stadpolys[i];
        VECTOR3 sum{0, 0, 0};
        int64_t sx = 0, sy = 0, sz = 0;
        for (int32_t v : p.vertex) {
            sx += xlate[v].x;
            sy += xlate[v].y;
            sz += xlate[v].z;
        }
        sum = VECTOR3{(int32_t)(sx >> 2), (int32_t)(sy >> 2), (int32_t)(sz >> 2)};
        uint32_t length = getlength3(&sum);
        if (length > 65535) {
            FATALERROR(SOURCE, "Distance overflow!!!!  %x\n", length);
            return;
        }
        keys[i] = ((uint32_t)i << 16) + length;
    }
    radixsort(n, keys, keys + n);
    m->sorted = 1;
}

void DrawSkyAndGround()
{
    int32_t height = viewrect.height;
    int32_t h = horizonrow();
    int32_t g = groundtop(h);
    if (flat(1)) {
        fillrows(0, h, PAL_SKY);
        fillrows(h, height - h, PAL_FLATFIELD);
        return;
    }
    const SHAPE_HEADER *sky = fieldshapes.sky, *band = fieldshapes.ground;
    if (h > 0) {
        if (!stadiumdome) {
            int32_t skyh = sky ? sky->height : 0;
            if (skyh < h) fillrows(0, h - skyh, PAL_SKY);
            if (sky) tilerows(sky, h - skyh, skyh);
            tilerows(band, h, g - h);
        }
        if (g < height) fillrows(g, height - g, PAL_GROUND);
        return;
    }
    if (g <= 0) {
        fillrows(0, height, PAL_GROUND);
        return;
    }
    if (!stadiumdome) tilerows(band, 0, g);
    if (g < height) fillrows(g, height - g, PAL_GROUND);
}

void DrawFieldPolys()
{
    const STADIUM_MODEL *m = curstadium;
    int flatfield = flat(3);
    for (int32_t i = 0; i < m->nfieldpolys; i++) {
        const FIELD_POLY &f = m->fieldpolys[i];
        int32_t window[8], nearest;
        if (!polygonplace(f.vertex, window, &nearest, 1)) continue;
        if (flatfield) {
            fillpoly(PAL_FLATFIELD, 4, window);
            continue;
        }
        const SHAPE_HEADER *shape = f.texture ? f.texture->shape[detaillevel(nearest)] : nullptr;
        if (shape) mapopaque(shape, window);
    }
}

void DrawStadiumClass(int32_t drawclass)
{
    const STADIUM_MODEL *m = curstadium;
    const uint32_t *keys = (const uint32_t *)dists;
    int flatstands = flat(0);
    for (int32_t k = 0; k < m->nstadpolys; k++) {
        const STADIUM_POLY &p = m->stadpolys[keys[k] >> 16];
        if (p.type >= NUMSPTYPES || polyclass[p.type] != drawclass) continue;
        int32_t window[8], nearest;
        if (!polygonplace(p.vertex, window, &nearest, 0)) continue;
        int offscreen = 0, ground = 1;
        for (int v = 0; v < 4; v++) {
            offscreen |= window[2 * v] < -1000 || window[2 * v] > 4000;
            ground &= curstadium->vertices[p.vertex[v]].y < ONGROUND;
        }
        if (offscreen) continue;
        if (flatstands && !ground && p.type != SPT_LINESCORE && p.type != SPT_VIDEOBOARD) {
            fillpoly((uint32_t)FlatStandColour(p.plane[0]), 4, window);
            continue;
        }
        int32_t level = detaillevel(nearest);
        if (p.type == SPT_LINESCORE) {
            if (linescorewindow) maptransparent(windowshape(linescorewindow), window);
            continue;
        }
        if (p.type == SPT_VIDEOBOARD) {
            // No score animation is defined for the board: while one would
            // play, the board shows nothing.
            if (videoboardstate < 0) continue;
            if (videoboardstate == 0) {
                videoboardstate = 1;
                SetLogoPalettes();
                // The board shows from the next frame on: a background
                // cached without it would keep it blank.
                bgcached = 0;
                bgdelay = 2;
                continue;
            }
            if (videoboardlive && viewwindow && curwindow.base != viewwindow->base) {
                mapopaque(windowshape(viewwindow), window);
                continue;
            }
            const SHAPE_HEADER *logo = game.batside == SIDE_HOME ? homelogo : awaylogo;
            if (logo) maptransparent(logo, window);
            continue;
        }
        const STADIUM_TEXTURE *t = p.texture;
        const SHAPE_HEADER *shape = t ? t->shape[level] : nullptr;
        if (!shape) continue;
        if (t->transparent[level])
            maptransparent(shape, window);
        else
            mapopaque(shape, window);
    }
}

void TransformScene()
{
    MATRIX3 rotation;
    int32_t translation[3];
    GetViewMatrix(&rotation, translation);
    const VECTOR3 move = {translation[0], translation[1], translation[2]};
    int32_t cx = projection.centrex, cy = projection.centrey;
    if (curstadium && xlate && finalpts) {
        int32_t n = curstadium->nvertices;
        for (int32_t i = 0; i < n; i++) {
            VECTOR3 p = curstadium->vertices[i];
            p.x += move.x;
            p.y += move.y;
            p.z += move.z;
            transformvector(&p, &rotation, &xlate[i]);
        }
        projection.centrex = (int32_t)((uint32_t)cx << 16);
        projection.centrey = (int32_t)((uint32_t)cy << 16);
        fastprojectpoints(n, xlate, finalpts, 0);
        projection.centrex = cx;
        projection.centrey = cy;
    }
    if (vline && sline) {
        for (int32_t i = 0; i < NUMLINEPOINTS; i++) {
            VECTOR3 p = {linepoints[i][0] + move.x, linepoints[i][1] + move.y,
                         linepoints[i][2] + move.z};
            transformvector(&p, &rotation, &vline[i]);
        }
        projection.centrex = (int32_t)((uint32_t)cx << 16);
        projection.centrey = (int32_t)((uint32_t)cy << 16);
        fastprojectpoints(NUMLINEPOINTS, vline, sline, 0);
        projection.centrex = cx;
        projection.centrey = cy;
    }
    TransformSprites(&rotation, translation);
}

void DrawStaticBackground()
{
    SortStadiumPolys();
    DrawSkyAndGround();
    DrawFieldPolys();
    DrawFieldLines(&viewrect, STATICNEAR);
    for (int32_t drawclass : {2, 0, 1, 3})
        DrawStadiumClass(drawclass);
    if (class4polys) DrawStadiumClass(4);
}

namespace
{

// The display mode of the picture composed under a panel over a match
// that stands still; -1 while none is.
int32_t stillmode = -1;
int32_t stillid; // the still panel the field was last composed under
// The detail switches it was composed with: the Details panel flips them
// under a still match, and the field must show what it switched.
int32_t stilldetails[5];
void resetstill()
{
    stillmode = -1;
    stillid = 0;
}
PC_RESET stillreset(resetstill);

// The pause menu and the panels reached from it, over a suspended match.
int stillpanel()
{
    if (!game.suspend) return 0;
    switch (curoverlay) {
    case OVL_PAUSE:
    case OVL_CONTROLLERS:
    case OVL_FIELDCAMS:
    case OVL_BATCAMS:
    case OVL_OPTIONS:
    case OVL_ROSTER:
    case OVL_DETAILS:
    case OVL_HELP:
    case OVL_QUIT:
    case OVL_CALIBRATE: return 1;
    default: return 0;
    }
}

} // namespace

void RenderFrame()
{
    if (StepFrozenOverlay()) return;
    // The camera moves on, and its director ends its waits (the scoreboard
    // view), whether or not there is a picture to compose.
    UpdateCameraMode();
    StepCamera((int32_t)(((int64_t)game.step * CAMERASTEP + 32768) >> 16));
    UpdateCameraOctant();
    // Without a display or a park there is nothing to compose.
    if (!viewwindow || !bgwindow || !curstadium || !xlate) return;
    // Under a still panel the field is composed once, when it opens (and
    // again in a new display mode): composed every frame, the ball's box
    // and the name plates would be restored and drawn over the panel that
    // lies beneath the open one (the pause menu under its sub-panel).
    BeginShadedFrame();
    if (stillpanel()) {
        int samedetails = std::memcmp(stilldetails, detailflags, sizeof stilldetails) == 0;
        if (stillmode == dispmode && stillid == curoverlay && samedetails) {
            // The field as it was composed, the panel over it afresh: its
            // shade darkens the field once, and a highlight that moved
            // leaves nothing behind.
            SelectViewWindow();
            if (stillwindow) drawshapepos(windowshape(stillwindow));
            RunOverlay();
            return;
        }
        // Another panel in the place of the last one (a smaller one, the
        // pause menu back from a sub-panel): the field is composed whole
        // again, so nothing of the panel it replaced stays on the screen.
        if (stillmode != -1) {
            bgcached = 0;
            bgdelay = 0;
        }
        stillmode = dispmode;
        stillid = curoverlay;
        std::memcpy(stilldetails, detailflags, sizeof stilldetails);
    } else {
        stillmode = -1;
    }
    SelectViewWindow();
    TransformScene();
    // The fireworks of the last frame leave their box for record 27.
    if (fireworkbox.drawn)
        SetDirtyBox(DIRTY_DIAMOND, fireworkbox.x0, fireworkbox.y0, fireworkbox.x1, fireworkbox.y1,
                    1);
    UpdateDirtyRects();

    // The park's board keeps the count and the half inning that the score
    // panel shows: drawn only at the end of a play, it kept the last
    // half's count, outs 3, until the next half's first play was over.
    if (!game.derbymode && LineScoreStale()) {
        DrawLineScore();
        bgcached = 0;
    }
    if (!mayusecache()) {
        bgcached = 0;
        bgdelay = 2;
    } else if (!bgcached) {
        if (bgdelay) {
            bgdelay--;
        } else {
            setwindow(bgwindow);
            setclip(viewrect.x0, viewrect.x1, viewrect.y0, viewrect.y1);
            clearwindow(0);
            bgcached = 1;
            fullpresent = 1;
            DrawStaticBackground();
            SelectViewWindow();
        }
    }
    if (!bgcached) {
        DrawStaticBackground();
    } else {
        RestoreBackground();
        // Where a panel darkened the field the frame before, the field
        // comes back before it is darkened again.
        if (fullpresent == 0) CopyViewBox(bgwindow, ShadedArea(SHADED_LAST));
    }

    DrawSprites(SPRITENEAR);
    fireworkbox.drawn = 0;
    int celebrating = (game.phaseid == PH_HOMERUN2 || game.phaseid == PH_CELEBRATE3) &&
                      !gamepaused && !game.inreplay;
    if (!(gv.flags & GVF_FIXEDCAM) && (celebrating || game.derbymode)) DrawFireworks();
    EndDirtyRects();

    // The formation editor stands like the pause menu's other panels, though
    // the game is not suspended under it: the score displays give way to it
    // as to them (at 320x200 it takes the score panel's corner).
    if (!game.inreplay && scorecamstep == 0 && !game.formationedit) {
        if (!game.derbymode && !game.suspend) {
            // "Runner Windows" off puts the diamond in their place.
            if (game.atbat && runnerwindows)
                DrawRunnerInsets();
            else if (!diamondoff)
                DrawDiamondInset();
        }
        if (!game.playlive && !game.suspend && !game.derbymode) DrawScorePanel();
    }
    DrawNamePlates(SPRITENEAR);
    if (stillmode != -1 && stillwindow) {
        setwindow(stillwindow);
        drawshapepos(windowshape(viewwindow));
        SelectViewWindow();
    }
    RunOverlay();
}

int32_t diamondoff;

namespace
{
void resetdiamond()
{
    diamondoff = 0;
}
PC_RESET diamondreset(resetdiamond);
} // namespace
