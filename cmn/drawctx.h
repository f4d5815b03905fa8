// drawctx.h - the drawing context: a caller's copy of the current window and
// the screen window, so that code drawing on its own (prompts, status lines,
// debug displays) leaves the caller's window and clip rectangle as they were.
#pragma once
#include "init.h"
#include "window.h"

struct DRAW_CONTEXT {
    WINDOW_HEADER current; // curwindow
    WINDOW_HEADER screen;  // screenwindow
};

void savedrawcontext(DRAW_CONTEXT *buffer);
// Makes the saved window current again (setwindowquiet) and puts the screen
// window back.
void restoredrawcontext(const DRAW_CONTEXT *buffer);
// Calls displayupdatehook between a save and a restore of the context.
void refreshdisplay();
// The library's display update hook: nullhook, nothing sets it.
extern HOOK displayupdatehook;
