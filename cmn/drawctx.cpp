// drawctx.cpp - the drawing context.
#include "drawctx.h"
#include "createw.h"
#include "pc/machine.h"

HOOK displayupdatehook = nullhook;

namespace
{
void resetdrawctx() { displayupdatehook = nullhook; }
PC_RESET drawctxreset(resetdrawctx);
} // namespace

// Copies the structures themselves, not pointers, so later changes to curwindow or screenwindow
// leave the saved context unchanged.
void savedrawcontext(DRAW_CONTEXT *buffer)
{
    buffer->current = curwindow;
    buffer->screen = screenwindow;
}

void restoredrawcontext(const DRAW_CONTEXT *buffer)
{
    // Goes through setwindowquiet rather than a plain copy, so the window is checked again without
    // ending the program when the check fails.
    setwindowquiet(&buffer->current);
    screenwindow = buffer->screen;
}

void refreshdisplay()
{
    // The hook may select other windows; the save and restore around it hand the caller's windows
    // back.
    DRAW_CONTEXT saved;
    savedrawcontext(&saved);
    if (displayupdatehook) displayupdatehook();
    restoredrawcontext(&saved);
}
