// viewerpc.cpp - the headless PC the viewers draw in.
#include "viewerpc.h"
#include "cmn/inittmr.h"
#include "cmn/keyboard.h"
#include "cmn/memman.h"
#include "cmn/row.h"
#include "pc/dosfs.h"
#include "pc/pc.h"
#include "instdat/install.h"

// Starts a headless PC on a virtual clock and mounts folder as drive C: with its root as the
// current folder. It then starts the memory manager, rows, timer and keyboard, and sets insttype
// to INSTALL_ALLLOCAL.
void startviewerpc(const char *folder)
{
    PC_CONFIG config;
    config.headless = 1;
    config.virtualclock = 1;
    pcstart(config);
    pcsetdrive('C', folder);
    pcsetcurrent("C:\\");
    initmemmandefault(400);
    initrow();
    inittimer(100);
    installkeyboard();
    insttype = INSTALL_ALLLOCAL;
}
