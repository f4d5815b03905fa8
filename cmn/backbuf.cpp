// backbuf.cpp - the back buffer.
#include "backbuf.h"
#include "createw.h"
#include "drawctx.h"
#include "init.h"
#include "tga/drawrect.h"
#include "tga/movdfl.h"

namespace
{

WINDOW_HEADER *backbuffer()
{
    // Made on first call at the screen's current size, depth and memory flags, and kept in
    // sysconfig so that later calls return the same window until it is cleared.
    if (!sysconfig.backbuffer)
        sysconfig.backbuffer = createwindowadr(sysconfig.screenwidth, sysconfig.screenheight,
                                               sysconfig.bitsperpixel, sysconfig.defaultmemflags);
    return sysconfig.backbuffer;
}

} // namespace

WINDOW_HEADER *usebackbuffer()
{
    WINDOW_HEADER *w = backbuffer();
    setwindow(w);
    return w;
}

void showbackbuffer()
{
    WINDOW_HEADER *w = backbuffer();
    DRAW_CONTEXT saved;
    savedrawcontext(&saved);
    setscreenwindow();
    drawshapepos(windowshape(w));
    restoredrawcontext(&saved);
}

void clearscreenbuffers(uint32_t value)
{
    DRAW_CONTEXT saved;
    // usebackbuffer changes the current window, so the context saved first is restored before the
    // back buffer is shown.
    savedrawcontext(&saved);
    usebackbuffer();
    clearwindow(value);
    restoredrawcontext(&saved);
    showbackbuffer();
    showbackbuffer();
}
