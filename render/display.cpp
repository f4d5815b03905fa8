// display.cpp - the match's two display modes and their windows, the view
// rectangle and its focal lengths, presenting a frame and restoring the
// background, whole or by dirty rectangles.
#include "display.h"
#include "camera.h"
#include "dirty.h"
#include "field/loadani.h"
#include "overlay.h"
#include "sprites.h"
#include "pc/machine.h"
#include "cmn/createw.h"
#include "cmn/fastproj.h"
#include "cmn/fixmath.h"
#include "cmn/getargb.h"
#include "cmn/init.h"
#include "cmn/joystick.h"
#include "cmn/memman.h"
#include "cmn/mouse.h"
#include "render/frame.h"
#include "render/prefs.h"
#include "render/replay.h"
#include "render/scorepan.h"
#include "tga/drawrect.h"
#include "tga/initgrf.h"
#include "tga/movdfl.h"

#include <cstring>

const int32_t dispwidths[NUMDISPMODES] = {320, 640};
const int32_t dispheights[NUMDISPMODES] = {200, 480};

int32_t dispmode;
int32_t nohires;
WINDOW_HEADER *viewwindow;
WINDOW_HEADER *bgwindow;
WINDOW_HEADER *stillwindow;
WINDOW_HEADER *panelwindow;
WINDOW_HEADER *nameplatewindows[NUMNAMEPLATES];
WINDOW_HEADER *linescorewindow;
WINDOW_HEADER *scorebugwindow;
VIEW_RECT viewrect;
VIEW_RECT viewrects[NUMVIEWRECTS];
int32_t focalx, focaly;
int32_t bgcached;
int32_t bgdelay;
int32_t fullpresent;

namespace
{

// The line score unpacks a picture pack of the resolution into the cache.
constexpr int32_t LINESCOREPANEL = 17;

int32_t screenw = 640, screenh = 480;
// The focal lengths' cache key.
int32_t scalea = -1, scalew, scaleh;
// The screen the last whole copy went to: a dirty-rectangle present is
// only good on the same screen (a mode set makes a new one).
uint32_t presentedbase;
int32_t presentedwidth;

void resetdisplay()
{
    dispmode = 1;
    nohires = 0;
    viewwindow = bgwindow = stillwindow = panelwindow = linescorewindow = scorebugwindow = nullptr;
    for (WINDOW_HEADER *&w : nameplatewindows)
        w = nullptr;
    viewrect = VIEW_RECT{};
    for (VIEW_RECT &r : viewrects)
        r = VIEW_RECT{};
    focalx = focaly = 0;
    bgcached = bgdelay = fullpresent = 0;
    screenw = 640;
    screenh = 480;
    scalea = -1;
    scalew = scaleh = 0;
    presentedbase = 0;
    presentedwidth = 0;
}
PC_RESET displayreset(resetdisplay);

VIEW_RECT fullrect()
{
    VIEW_RECT r{};
    r.x1 = r.width = r.pw = screenw;
    r.y1 = r.height = r.ph = screenh;
    r.fx1 = screenw << 16;
    r.fy1 = screenh << 16;
    return r;
}

void blackpalette()
{
    uint8_t black[256 * 3] = {};
    setpalette6(0, 256, black);
}

// A window of the table, made once and cleared each time the mode is set.
void makewindow(WINDOW_HEADER *&window, int32_t width, int32_t height, uint32_t clear, int wipe)
{
    if (!window) window = newwindowa(width, height, 0, 1);
    if (!wipe) return;
    setwindow(window);
    clearwindow(clear);
}

void clipview()
{
    setclip(viewrect.x0, viewrect.x1, viewrect.y0, viewrect.y1);
}

void freewindow(WINDOW_HEADER *&window)
{
    if (window) deletewindow(window);
    window = nullptr;
}

} // namespace

void SetViewScale(int32_t a, int32_t width, int32_t height)
{
    if (a == scalea && width == scalew && height == scaleh) return;
    int32_t s = getsin16(a), c = getcos16(a);
    if (c <= 0 || c >= 65536 || s <= 0) return;
    scalea = a;
    scalew = width;
    scaleh = height;
    focalx = (int32_t)((int64_t)(width / 2) * c / s);
    if (dispmode == 1)
        focaly = focalx;
    else
        // The low-resolution pixel is taller than wide.
        focaly = (int32_t)((int64_t)(width * 10 / 12 / 2) * c / s);
}

int32_t ProjectLength(int32_t length, int32_t depth)
{
    if (depth <= 0) return 0;
    int64_t ratio = ((int64_t)length << 16) / depth;
    int64_t v = ratio * focalx;
    return v > INT32_MAX ? INT32_MAX : (int32_t)v;
}

void SetViewRect(int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (width < 8) width = 8;
    if (width > screenw) width = screenw;
    if (height < 8) height = 8;
    if (height > screenh) height = screenh;
    if (x < 0) x = 0;
    if (x > screenw - width) x = screenw - width;
    if (y < 0) y = 0;
    if (y > screenh - height) y = screenh - height;
    VIEW_RECT &r = viewrect;
    r.x0 = x;
    r.y0 = y;
    r.x1 = x + width;
    r.y1 = y + height;
    r.width = width;
    r.height = height;
    r.fx0 = x << 16;
    r.fy0 = y << 16;
    r.fx1 = r.x1 << 16;
    r.fy1 = r.y1 << 16;
    r.px = x;
    r.py = y;
    r.pw = width;
    r.ph = height;
    viewrects[VR_CURRENT] = r;
    // The projection is set up for the view's size, with the camera's view
    // angles once it is ready (the default ones before): its centre lies
    // half that size from the view's corner.
    int ready = IsCameraReady();
    SetCameraProjection(ready ? curcamera.viewx : DEFAULTVIEWX,
                        ready ? curcamera.viewy : DEFAULTVIEWY, width, height);
    setprojectcentre(x, y);
    initfastproject();
    scalea = -1;
    SetViewScale(VIEWHALFANGLE, width, height);
}

void SetDisplayMode(int32_t mode)
{
    if (nohires || mode < 0 || mode >= NUMDISPMODES) mode = 0;
    dispmode = mode;
    screenw = dispwidths[mode];
    screenh = dispheights[mode];
    for (VIEW_RECT &r : viewrects)
        r = fullrect();
    viewrect = viewrects[VR_CURRENT];
    scalea = -1;
    SetViewScale(VIEWHALFANGLE, screenw, screenh);
    SetViewRect(0, 0, screenw, screenh);

    blackpalette();
    setscreenwindow();
    initgraphics(screenw, screenh, 8);
    blackpalette();
    waitretrace();
    blackpalette();
    presentedbase = 0;

    // The windows keep their size across modes: made once, cleared each
    // time; the view and background windows follow the screen.
    if (viewwindow && (viewwindow->width != screenw || viewwindow->height != screenh)) {
        freewindow(viewwindow);
        freewindow(bgwindow);
        freewindow(stillwindow);
    }
    makewindow(viewwindow, screenw, screenh, 0, 1);
    makewindow(bgwindow, screenw, screenh, 0, 1);
    makewindow(stillwindow, screenw, screenh, 0, 1);
    makewindow(panelwindow, PANELWIDTH, PANELHEIGHT, 255, 1);
    for (WINDOW_HEADER *&w : nameplatewindows)
        makewindow(w, PLATEWIDTH, PLATEHEIGHT, 0, 0);
    makewindow(linescorewindow, LINESCOREWIDTH, LINESCOREHEIGHT, 0, 1);
    makewindow(scorebugwindow, SCOREBUGWIDTH, SCOREBUGHEIGHT, 0, 1);
    setwindow(viewwindow);
    clipview();
    enablejoystick();
}

void SwitchDisplayMode(int32_t mode)
{
    int32_t oldw = screenw, oldh = screenh;
    VIEW_RECT old = viewrect;
    uint8_t palette[256 * 3];
    getpalette6(0, 256, palette);
    SetDisplayMode(mode);
    VIEW_RECT r = old;
    if (screenh != oldh) {
        r.x0 = old.x0 * screenw / oldw;
        r.width = old.width * screenw / oldw;
        r.y0 = old.y0 * screenh / oldh;
        r.height = old.height * screenh / oldh;
    }
    SetViewRect(r.x0, r.y0, r.width, r.height);
    setpalette6(0, 256, palette);
    setmouselimits(0, 0, screenw - 1, screenh - 1);
    viewrects[VR_SAVED] = viewrect;
    if (sysconfig.cursorhooks[1]) sysconfig.cursorhooks[1]();
}

void ToggleDisplayMode()
{
    if (nohires) return;
    // Before the match has a display there is nothing to switch: the
    // choice is kept for SetDisplayMode.
    if (!viewwindow) {
        dispmode = dispmode == 1 ? 0 : 1;
        bgcached = 0;
        bgdelay = 2;
        return;
    }
    if (curoverlay == LINESCOREPANEL) panelcachetag = 0;
    panelsetupdone = 0;
    scorepanelredraw = 1;
    MarkNamePlatesStale();
    setscreenwindow();
    clearwindow(0);
    setwindow(viewwindow);
    clearwindow(0);
    SwitchDisplayMode(dispmode != 1 ? 1 : 0);
    setmousepos(viewrect.px + viewrect.pw / 2, viewrect.py + viewrect.ph / 2);
    // The mode's windows come back cleared: the park's scoreboard shows
    // the line score again at once, not from its next change on.
    DrawLineScore();
    bgcached = 0;
    bgdelay = 2;
}

void PresentFrame()
{
    if (!viewwindow) return;
    // A panel over the field changes where no dirty rectangle is kept (a
    // menu's highlight, a list scrolled): the whole view goes up while one
    // is open, but for the batter box, drawn wholly inside the boxes it
    // notes.
    int panelopen = curoverlay != OVL_NONE && curoverlay < OVL_FROZEN;
    int boxed = !panelopen || curoverlay == OVL_BATTERBOX;
    if (bgcached && fullpresent == 0 && boxed && presentedbase == screenwindow.base &&
        presentedwidth == screenwindow.width) {
        setscreenwindow();
        PresentDirtyRects();
        PresentDrawnBoxes();
    } else {
        presentedbase = screenwindow.base;
        presentedwidth = screenwindow.width;
        setscreenwindow();
        clipview();
        // The 64-bit copy is the fast path only on the family-5 processor;
        // both put the same pixels on the screen.
        if (sysconfig.cpufamily5 && !sysconfig.cpufamily6)
            copyshape(windowshape(viewwindow), 0, 0);
        else
            drawshapepos(windowshape(viewwindow));
    }
    setwindow(viewwindow);
    clipview();
    if (fullpresent > 0) fullpresent--;
}

void RestoreBackground()
{
    if (!bgcached || fullpresent != 0)
        drawshapepos(windowshape(bgwindow));
    else
        RestoreDirtyRects();
    clipview();
}

void SelectViewWindow()
{
    if (viewwindow) {
        setwindow(viewwindow);
        clipview();
    } else {
        setscreenwindow();
    }
}

void SelectPanelWindow()
{
    if (panelwindow) setwindow(panelwindow);
}

void SelectLineScoreWindow()
{
    if (linescorewindow) setwindow(linescorewindow);
}

void SelectScoreBugWindow()
{
    if (scorebugwindow) setwindow(scorebugwindow);
}

void SelectNamePlateWindow(int32_t slot)
{
    if (slot >= 0 && slot < NUMNAMEPLATES && nameplatewindows[slot])
        setwindow(nameplatewindows[slot]);
}

void FreeDisplayBuffers()
{
    FreeShadeMemos();
    freewindow(viewwindow);
    freewindow(bgwindow);
    freewindow(stillwindow);
    freewindow(panelwindow);
    for (WINDOW_HEADER *&w : nameplatewindows)
        freewindow(w);
    freewindow(linescorewindow);
    freewindow(scorebugwindow);
    setscreenwindow();
    bgcached = 0;
}

void ClearGameScreens()
{
    setscreenwindow();
    clearwindow(0);
    if (viewwindow) {
        setwindow(viewwindow);
        clearwindow(0);
    }
}

void ClearForLoading()
{
    ClearGameScreens();
}

int32_t panelsetupdone;
int32_t scorepanelredraw;

namespace
{
void resetpanelflags()
{
    panelsetupdone = scorepanelredraw = 0;
}
PC_RESET panelflagsreset(resetpanelflags);
} // namespace
