// installpc.h - a fresh PC for the installer's tests: memory, the 640 x 480
// screen, the library's own font (8 pixels a character) and a toolkit that
// sees a mouse; the mouse and the keys are set straight in the library's
// state, and the clock is the timer's tick count.
#pragma once
#include "testpc.h"
#include "install/frame.h"
#include "install/uikit.h"
#include "cmn/createw.h"
#include "cmn/init.h"
#include "cmn/inittmr.h"
#include "cmn/keyboard.h"
#include "cmn/memman.h"
#include "font/textman.h"
#include "tga/initgrf.h"

#include <cstring>

struct InstallPC : TestPC {
    InstallPC()
    {
        initmemmandefault(200);
        initgraphics(640, 480, 8);
        inittextman();
        setfont(builtinfont);
        setscreenwindow();
        mouse_present = 1;
        pointer_shape = windowshape(newwindow(12, 18, 0));
        pointer_saveunder = newwindow(12, 18, 0);
    }
    // The library's view of the mouse.
    static void mouse(int x, int y, int buttons)
    {
        sysconfig.mousex = x;
        sysconfig.mousey = y;
        sysconfig.mousebuttons = buttons;
    }
    static void key(int scan, int down) { keyboard.keydown[scan] = (uint8_t)down; }
    // A key going down as the keyboard handler leaves it for read_key.
    static void press(int scan)
    {
        keyboard.keydown[scan] = 1;
        keyboard.lastbyte = (uint8_t)scan;
    }
    static void release(int scan)
    {
        keyboard.keydown[scan] = 0;
        keyboard.lastbyte = (uint8_t)(scan | 0x80);
    }
    static void tick(int n = 1) { timerticks += (uint32_t)n; }
};
