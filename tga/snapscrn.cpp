// snapscrn.cpp - the library's screenshot key: the screen to "snap.tga".
#include "initgrf.h"
#include "cmn/createw.h"
#include "cmn/init.h"
#include "cmn/savetga.h"

void snapscreen()
{
    // The drawing context: the window and screen in force come back after.
    WINDOW_HEADER current = curwindow, screen = screenwindow;
    setscreenwindow();
    int saved = savewindowtga("snap.tga");
    // A failed write is said so, never reported as saved.
    showstatusmessage(saved ? "saved snap.tga" : "Save snap.tga failed.", 4);
    screenwindow = screen;
    setwindowquiet(&current);
}
