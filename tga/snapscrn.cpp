// snapscrn.cpp - the library's screenshot key: the screen to "snap.tga".
#include "initgrf.h"
#include "cmn/createw.h"
#include "cmn/drawctx.h"
#include "cmn/init.h"
#include "cmn/savetga.h"

void snapscreen()
{
    DRAW_CONTEXT saved;
    savedrawcontext(&saved);
    setscreenwindow();
    int written = savewindowtga("snap.tga");
    // A failed write is said so, never reported as saved.
    showstatusmessage(written ? "saved snap.tga" : "Save snap.tga failed.", 4);
    restoredrawcontext(&saved);
}
