// drawctx.cpp - the drawing context.
#include "drawctx.h"
#include "createw.h"

HOOK displayupdatehook = nullhook;

void savedrawcontext(DRAW_CONTEXT *buffer)
{
    buffer->current = curwindow;
    buffer->screen = screenwindow;
}

void restoredrawcontext(const DRAW_CONTEXT *buffer)
{
    setwindowquiet(&buffer->current);
    screenwindow = buffer->screen;
}

void refreshdisplay()
{
    DRAW_CONTEXT saved;
    savedrawcontext(&saved);
    if (displayupdatehook) displayupdatehook();
    restoredrawcontext(&saved);
}
