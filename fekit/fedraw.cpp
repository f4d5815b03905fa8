// fedraw.cpp - the back buffer with its dirty rectangles, the drawing calls
// that record them, the restore and the present.
#include "fedraw.h"

#include "cmn/createw.h"
#include "cmn/getargb.h"
#include "cmn/init.h"
#include "pc/machine.h"
#include "tga/initgrf.h"
#include "tga/movdfl.h"
#include "tga/scale.h"

FE_RECT fedirty[FE_MAXRECTS];
int32_t fedirtycount;
FE_RECT fedirtyprev[FE_MAXRECTS];
int32_t fedirtyprevcount;
int32_t fefullredraw;
int32_t fedirtyoverflow;
int32_t fepage;
const SHAPE_HEADER *febackground;

namespace
{

WINDOW_HEADER *backbuffer;
int32_t pageseen;

// The back buffer of a stopped PC went with its memory.
void resetfedraw()
{
    fedirtycount = fedirtyprevcount = 0;
    fefullredraw = fedirtyoverflow = 0;
    fepage = 0;
    febackground = nullptr;
    backbuffer = nullptr;
    pageseen = 0;
}
PC_RESET fedrawreset(resetfedraw);

void wholescreenclip()
{
    setclip(0, FE_WIDTH, 0, FE_HEIGHT);
}

// The shape's own box with its top-left corner at (left, top).
void addbox(const SHAPE_HEADER *shape, int left, int top)
{
    FE_AddRect(left - 1, left + shape->width + 1, top - 1, top + shape->height + 1);
}

void copyrect(const SHAPE_HEADER *source, const FE_RECT &r)
{
    setclip(r.x0, r.x1, r.y0, r.y1);
    drawshapepos(source);
}

} // namespace

// A frame with more recording calls than the list holds is presented whole;
// the restore that starts the next frame then draws the whole picture.
void FE_AddRect(int32_t x0, int32_t x1, int32_t y0, int32_t y1)
{
    if (fedirtycount >= FE_MAXRECTS) {
        fedirtyoverflow = 1;
        fefullredraw = 1;
        return;
    }
    fedirty[fedirtycount++] = FE_RECT{x0, x1, y0, y1};
}

// The rectangle is where the scaled shape really lands: a box centred on
// the point held only shapes whose hot spot is their centre, and a window's
// picture (hot spot at its corner) left a torn copy of itself outside it.
void FE_DrawScaledCentred(int w, int h, const SHAPE_HEADER *shape, int x, int y)
{
    scaleshapehotb(w, h, shape, x, y);
    if (shape->width <= 0 || shape->height <= 0) return;
    int left = x - (int)((int64_t)shape->cx * w / shape->width);
    int top = y - (int)((int64_t)shape->cy * h / shape->height);
    FE_AddRect(left - 1, left + w + 1, top - 1, top + h + 1);
}

void FE_DrawScaled(int w, int h, const SHAPE_HEADER *shape, int x, int y)
{
    scaleshapeb(w, h, shape, x, y);
    FE_AddRect(x - 1, x + w + 1, y - 1, y + h + 1);
}

// The rectangle is the shape's real box: a hot spot off the centre would
// leave part of the shape outside a box mirrored about the hot spot.
void FE_DrawShapeCentred(const SHAPE_HEADER *shape, int x, int y)
{
    int left = x - shape->cx, top = y - shape->cy;
    drawshapetransb(shape, left, top);
    addbox(shape, left, top);
}

void FE_DrawShapeRefCentred(SHAPE_HEADER *const *shape, int x, int y)
{
    FE_DrawShapeCentred(*shape, x, y);
}

void FE_DrawShapeAt(const SHAPE_HEADER *shape, int x, int y)
{
    drawshapetransb(shape, x, y);
    addbox(shape, x, y);
}

void FE_DrawShape(const SHAPE_HEADER *shape, int x, int y)
{
    FE_DrawShapeAt(shape, shape->x + x, shape->y + y);
}

void FE_BlitShape(const SHAPE_HEADER *shape, int x, int y)
{
    drawshapetransb(shape, shape->x + x, shape->y + y);
}

void FE_DrawShapeRefAt(SHAPE_HEADER *const *shape, int x, int y)
{
    FE_DrawShapeAt(*shape, x, y);
}

void FE_BlitShapeRefAt(SHAPE_HEADER *const *shape, int x, int y)
{
    drawshapetransb(*shape, x, y);
}

void FE_SetVideoMode()
{
    initgraphics(FE_WIDTH, FE_HEIGHT, 8);
    setscreenwindow();
    wholescreenclip();
    uint8_t black[768] = {};
    setpalette6(0, 256, black);
    setscreenwindow();
}

WINDOW_HEADER *FE_GetBackBuffer()
{
    return backbuffer;
}

void FE_CreateBackBuffer()
{
    if (backbuffer == nullptr) backbuffer = newwindow(FE_WIDTH, FE_HEIGHT, 0);
}

void FE_FreeBackBuffer()
{
    if (backbuffer != nullptr) deletewindow(backbuffer);
    backbuffer = nullptr;
}

void FE_BeginFrame(int full)
{
    if (full == 1) {
        fefullredraw = 1;
        fedirtycount = 0;
    }
    FE_CreateBackBuffer();
    setwindowclip(backbuffer, 0, FE_WIDTH, 0, FE_HEIGHT);
    setwindow(backbuffer);
}

void FE_RestoreBackground(const SHAPE_HEADER *picture, int, int32_t t)
{
    febackground = picture;
    if (t >= 0x10000) {
        drawshapeposb(picture);
        fefullredraw = 1;
    }
    if (fedirtycount == 0) {
        drawshapeposb(picture);
        fefullredraw = 1;
        return;
    }
    int64_t area = 0;
    for (int i = 0; i < fedirtycount; i++) {
        const FE_RECT &r = fedirty[i];
        if (r.x0 > 0 && r.x1 > 0 && r.y0 > 0 && r.y1 > 0)
            area += (int64_t)(r.x1 - r.x0) * (r.y1 - r.y0);
    }
    if (area > FE_HALFSCREEN || fedirtyoverflow) {
        drawshapeposb(picture);
        fefullredraw = 1;
        fedirtycount = 0;
        fedirtyoverflow = 0;
        return;
    }
    for (int i = 0; i < fedirtycount; i++) {
        const FE_RECT &r = fedirty[i];
        setclip(r.x0, r.x1, r.y0, r.y1);
        drawshapeposb(picture);
    }
    for (int i = 0; i < fedirtycount; i++)
        fedirtyprev[i] = fedirty[i];
    fedirtyprevcount = fedirtycount;
    fedirtycount = 0;
    wholescreenclip();
}

// Every rectangle of this frame and of the previous one is copied: the
// previous frame's to clear where items were, this frame's to show where
// they are now. Rectangles of the same index go as one when both exist.
void FE_Present()
{
    FE_CreateBackBuffer();
    setscreenwindow();
    const SHAPE_HEADER *source = windowshape(backbuffer);
    if (fefullredraw || fepage != pageseen) {
        pageseen = fepage;
        wholescreenclip();
        if (sysconfig.cpufamily5 && !sysconfig.cpufamily6)
            copyshape(source, 0, 0);
        else
            drawshapepos(source);
        fefullredraw = 0;
        return;
    }
    int count = fedirtycount > fedirtyprevcount ? fedirtycount : fedirtyprevcount;
    for (int i = 0; i < count; i++) {
        FE_RECT r;
        if (i < fedirtycount && i < fedirtyprevcount) {
            const FE_RECT &a = fedirty[i], &b = fedirtyprev[i];
            r.x0 = a.x0 < b.x0 ? a.x0 : b.x0;
            r.y0 = a.y0 < b.y0 ? a.y0 : b.y0;
            r.x1 = a.x1 > b.x1 ? a.x1 : b.x1;
            r.y1 = a.y1 > b.y1 ? a.y1 : b.y1;
        } else {
            r = i < fedirtycount ? fedirty[i] : fedirtyprev[i];
        }
        copyrect(source, r);
    }
    wholescreenclip();
}

void FE_ClearScreen()
{
    fefullredraw = 1;
    fedirtycount = 0;
    FE_CreateBackBuffer();
    setwindow(backbuffer);
    resetclip();
    fillrect(0, 0, FE_WIDTH, FE_HEIGHT, 0);
    FE_Present();
}

void FE_ClearScreenPalette(const uint8_t *palette)
{
    FE_ClearScreen();
    setpalette6(0, 256, palette);
}

void FE_BlackPalette()
{
    uint8_t black[768] = {};
    setpalette6(0, 256, black);
}

void FE_BlankScreen()
{
    uint8_t black[768] = {};
    setpalette8(0, 256, black);
    setscreenwindow();
    resetclip();
    fillrect(0, 0, curwindow.width, curwindow.height, 0);
}

void FE_SetTeamPalette(int which, const uint8_t *palette)
{
    int first = which == 0 ? 128 : 160;
    setpalette6(first, 32, palette + first * 3);
}
