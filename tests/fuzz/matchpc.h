// matchpc.h - the PC the match's file targets run on: started once,
// headless on the virtual clock, with the memory manager and a 640x480
// screen, as the match has them when it loads its files.
#pragma once
#include "cmn/createw.h"
#include "cmn/memman.h"
#include "pc/pc.h"
#include "tga/initgrf.h"

inline void startmatchpc()
{
    static int started = 0;
    if (started) return;
    started = 1;
    PC_CONFIG c;
    c.headless = 1;
    c.virtualclock = 1;
    pcstart(c);
    initmemmandefault(400);
    initgraphics(640, 480, 8);
    setscreenwindow();
}
