// libptr.cpp - the library pictures' software pointer.
#include "libptr.h"
#include "cmn/createw.h"
#include "cmn/drawctx.h"
#include "cmn/init.h"
#include "cmn/loadshp.h"
#include "cmn/mouse.h"
#include "pc/machine.h"
#include "tga/movdfl.h"

#include <cstdio>

LIBPTR_STATE libptr;

namespace
{

void resetlibptr()
{
    libptr = LIBPTR_STATE{};
    libptr.file = "mouse";
    libptr.draw_routine = drawshapetrans;
}
PC_RESET libptrreset(resetlibptr);

void take_position()
{
    int b = sysconfig.mousebuttons;
    libptr.buttons = b;
    // No bit of 7 set gives image 0, any of bits 1 or 4 gives image 1, and bit 2 alone gives image
    // 2; for example buttons 3 choose image 1 and buttons 2 choose image 2.
    libptr.image = !(b & 7) ? 0 : (b & 5) ? 1 : 2;
    libptr.top_x = sysconfig.mousex - libptr.hot_x[libptr.image];
    libptr.top_y = sysconfig.mousey - libptr.hot_y[libptr.image];
    // The origin is the top left rounded down to a multiple of 8, so top_x 13 gives origin 8 and
    // the image is drawn 5 pixels into the composite.
    libptr.origin_x = libptr.top_x & ~7;
    libptr.origin_y = libptr.top_y & ~7;
}

// The save-under and the pointer into the composite, the composite onto the
// screen in one opaque blit.
void draw_pointer()
{
    // The composite starts as a copy of the save-under, so the pointer is drawn over the
    // background first and the screen receives both in one blit.
    setwindow(libptr.composite);
    drawshape(windowshape(libptr.saveunder), 0, 0);
    libptr.draw_routine(libptr.images[libptr.image], libptr.top_x - libptr.origin_x,
                        libptr.top_y - libptr.origin_y);
    setscreenwindow();
    drawshape(windowshape(libptr.composite), libptr.origin_x, libptr.origin_y);
}

void record_clip()
{
    libptr.clip[0] = curwindow.minx;
    libptr.clip[1] = curwindow.maxx;
    libptr.clip[2] = curwindow.miny;
    libptr.clip[3] = curwindow.maxy;
}

// The old area's parts outside the new one, back from the save-under.
void restore_strips(int ox, int oy, int nx, int ny)
{
    // Each strip is clamped to the old area and drawn by blitting the whole save-under through a
    // clip, so only the parts the new area does not cover are restored; with ox 0 and nx 8, the
    // left strip spans x 0 to 8.
    int w = libptr.saveunder->width, h = libptr.saveunder->height;
    const int strips[4][4] = {
        {ox, ox + w, oy, ny},                                           // above the new area
        {ox, ox + w, ny + h, oy + h},                                   // below
        {ox, nx, ny > oy ? ny : oy, ny + h < oy + h ? ny + h : oy + h}, // left
        {nx + w, ox + w, ny > oy ? ny : oy, ny + h < oy + h ? ny + h : oy + h}, // right
    };
    for (const auto &s : strips) {
        int minx = s[0] > ox ? s[0] : ox, maxx = s[1] < ox + w ? s[1] : ox + w;
        int miny = s[2] > oy ? s[2] : oy, maxy = s[3] < oy + h ? s[3] : oy + h;
        if (minx >= maxx || miny >= maxy) continue;
        setscreenwindow();
        setclip(minx, maxx, miny, maxy);
        drawshape(windowshape(libptr.saveunder), ox, oy);
    }
    setscreenwindow();
    resetclip();
}

} // namespace

int init_pointer()
{
    // Position and the hide count are reset on every call, even when the pointer has already
    // started.
    libptr.image = libptr.buttons = 0;
    libptr.top_x = libptr.top_y = libptr.origin_x = libptr.origin_y = 0;
    sysconfig.cursorcount = 0;
    if (sysconfig.mousepresent == 0) {
        initmouse();
        readmouse();
    }
    // A second start returns here, keeping the images and windows made by the first.
    if (libptr.started) return sysconfig.mousepresent;
    const SHAPE_FILE *bank = loadshapeadrquiet(libptr.file, 0);
    if (!bank) {
        char path[80];
        std::snprintf(path, sizeof path, "c:\\util\\%s", libptr.file);
        bank = loadshapeadrquiet(path, 0);
    }
    for (SHAPE_HEADER *&s : libptr.images)
        s = nullptr;
    if (bank) locateshapesquiet(bank, "ptr0ptr1ptr2", libptr.images);
    // A missing ptr1 falls back to ptr0 and a missing ptr2 to ptr1; if ptr0 is missing no windows
    // are made and the hooks draw nothing.
    if (!libptr.images[1]) libptr.images[1] = libptr.images[0];
    if (!libptr.images[2]) libptr.images[2] = libptr.images[1];
    if (libptr.images[0]) {
        int w = 0, h = 0;
        for (int i = 0; i < 3; i++) {
            if (libptr.images[i]->width > w) w = libptr.images[i]->width;
            if (libptr.images[i]->height > h) h = libptr.images[i]->height;
            libptr.hot_x[i] = libptr.images[i]->cx;
            libptr.hot_y[i] = libptr.images[i]->cy;
        }
        // The width is rounded up to 8 and given 8 more, and the height 8 more, room for the up to
        // 7 pixels the image sits past the aligned origin; a widest image of 13 gives 24.
        w = ((w + 7) & ~7) + 8;
        h = h + 8;
        libptr.saveunder = newwindow(w, h, 0);
        libptr.composite = newwindow(w, h, 0);
        libptr.spare = newwindow(w, h, 0);
    }
    sysconfig.cursorhooks[0] = libptr_hide_repaint;
    sysconfig.cursorhooks[1] = libptr_hide;
    sysconfig.cursorhooks[2] = libptr_show;
    sysconfig.pointerhook = libptr_poll;
    take_position();
    libptr.started = 1;
    return sysconfig.mousepresent;
}

void libptr_hide_repaint()
{
    // Unlike the plain hide, this records the clip but leaves the screen untouched.
    if (--sysconfig.cursorcount == 0) record_clip();
}

void libptr_hide()
{
    // Only the hide that brings the count to 0 restores the background.
    if (--sysconfig.cursorcount != 0) return;
    record_clip();
    if (!libptr.saveunder) return;
    DRAW_CONTEXT saved;
    savedrawcontext(&saved);
    setscreenwindow();
    drawshape(windowshape(libptr.saveunder), libptr.origin_x, libptr.origin_y);
    restoredrawcontext(&saved);
}

void libptr_show()
{
    // A show at count -1 only raises it to 0; the pointer is drawn when the count goes from 0 to
    // 1.
    if (sysconfig.cursorcount >= 1) return;
    if (++sysconfig.cursorcount != 1 || !libptr.saveunder) return;
    DRAW_CONTEXT saved;
    savedrawcontext(&saved);
    take_position();
    setscreenwindow();
    // The save-under is placed at the aligned origin before the pointer is composed over it.
    moveshape(windowshape(libptr.saveunder), libptr.origin_x, libptr.origin_y);
    draw_pointer();
    restoredrawcontext(&saved);
}

int libptr_poll()
{
    int buttons = readmouse();
    // The pointer follows the mouse only while it is shown exactly once.
    if (sysconfig.cursorcount != 1 || !libptr.saveunder) return buttons;
    int ox = libptr.origin_x, oy = libptr.origin_y, otx = libptr.top_x, oty = libptr.top_y;
    int oimage = libptr.image;
    take_position();
    // Nothing is redrawn when neither the position nor the image changed.
    if (libptr.top_x == otx && libptr.top_y == oty && libptr.image == oimage) return buttons;
    DRAW_CONTEXT saved;
    savedrawcontext(&saved);
    // When the origin moves, the spare is placed at the new origin, the old save-under is copied
    // into it at offset (ox - nx, oy - ny), and the uncovered strips of the old area are restored.
    // Then the two windows swap.
    if (libptr.origin_x != ox || libptr.origin_y != oy) {
        int nx = libptr.origin_x, ny = libptr.origin_y;
        setscreenwindow();
        moveshape(windowshape(libptr.spare), nx, ny);
        setwindow(libptr.spare);
        drawshape(windowshape(libptr.saveunder), ox - nx, oy - ny);
        restore_strips(ox, oy, nx, ny);
        WINDOW_HEADER *t = libptr.saveunder;
        libptr.saveunder = libptr.spare;
        libptr.spare = t;
    }
    // The pointer is recomposed even when the origin stays, since the top left or the image
    // changed.
    draw_pointer();
    restoredrawcontext(&saved);
    return buttons;
}
