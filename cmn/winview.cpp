// winview.cpp - the window viewer.
#include "winview.h"
#include "createw.h"
#include "dspout.h"
#include "init.h"
#include "validwin.h"
#include "pc/pcmem.h"
#include "tga/movdfl.h"

namespace
{

// The image an off-screen window carries behind its descriptor, when the
// descriptor says it is there and all of it lies in the PC's memory.
const SHAPE_HEADER *windowimage(const WINDOW_HEADER *w)
{
    const SHAPE_HEADER *image = windowshape(w);
    if (!pcinside(w, sizeof *w + sizeof *image) || w->base != pclin(image)) return nullptr;
    if (image->width != w->width || image->height != w->height || image->type != w->type)
        return nullptr;
    int64_t bytes = (int64_t)w->stride * w->height;
    if (w->stride <= 0 || !pcinside(image + 1, (size_t)bytes)) return nullptr;
    return image;
}

} // namespace

void showwindowshape(const WINDOW_HEADER *window, int target)
{
    if (!sysconfig.graphicsactive) target = DSP_CONSOLE;
    DISPLAY_SAVE saved;
    opendisplay(&saved, target);
    cleardisplay(target);
    const SHAPE_HEADER *image = window && checkwindowquiet(window) ? windowimage(window) : nullptr;
    if (!image) {
        displaytext(target, 0, 1, "Invalid Window");
    } else {
        displayf(target, 0, 1, "Window %dx%dx%d", window->width, window->height, window->bpp);
        if (target == DSP_SCREEN) {
            drawshape(image, (sysconfig.screenwidth - image->width) / 2,
                      (sysconfig.screenheight - image->height) / 2);
        }
    }
    waitdisplaykey();
    cleardisplay(target);
    closedisplay(&saved);
}
