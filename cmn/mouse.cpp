// mouse.cpp - the library's mouse: the driver's motion counters added to a
// position of its own, held within limits; the pointer hooks count the
// cursor's show and hide calls.
#include "mouse.h"
#include "init.h"
#include "pc/pc.h"

namespace {
// Start state: the limits are 0,0 to 320,200, no carried half step, reentry at 1 (readmouse idle),
// and no saved driver sensitivity until initmouse reads it.
constexpr MOUSE_STATE MOUSESTART = {0, 0, 320, 200, 0, 1, {0, 0, 0}};
}

MOUSE_STATE mousestate = MOUSESTART;

namespace {

void resetmouse() { mousestate = MOUSESTART; }
PC_RESET mousereset(resetmouse);

void mousecall(REGS &r)
{
    int386(0x33, &r, &r);
}

int32_t clampi(int32_t v, int32_t lo, int32_t hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

} // namespace

// Function 0 resets the driver and returns 0xFFFF in AX when one is installed; otherwise
// mousepresent and cursorcount stay 0 and 0 is returned. Function 1Bh reads the driver's
// sensitivity so that restoremousespeed, run at exit, can put it back after ours is set.
int initmouse()
{
    sysconfig.mousepresent = 0;
    sysconfig.cursorcount = 0;
    REGS r{};
    r.w.ax = 0x0000;
    mousecall(r);
    if (r.w.ax != 0xFFFF) return 0;
    sysconfig.mousepresent = 1;
    setmouselimits(0, 0, sysconfig.screenwidth, sysconfig.screenheight);
    sysconfig.mousex = sysconfig.screenwidth / 2;
    sysconfig.mousey = sysconfig.screenheight / 2;
    r = REGS{};
    r.w.ax = 0x001B;
    mousecall(r);
    mousestate.savedspeed[0] = r.w.bx;
    mousestate.savedspeed[1] = r.w.cx;
    mousestate.savedspeed[2] = r.w.dx;
    setmousespeed(32, 32, 64);
    sysconfig.cursorhooks[0] = hidemousecursor;
    sysconfig.cursorhooks[1] = hidemousecursor;
    sysconfig.cursorhooks[2] = showmousecursor;
    sysconfig.pointerhook = readmouse;
    addexitfunction(restoremousespeed);
    return 1;
}

int readmouse()
{
    MOUSE_STATE &m = mousestate;
    // Reentry is 1 while idle, so decrementing to 0 claims the read. A nested call sees a non-zero
    // value, undoes its decrement and returns the last buttons without reading the counters a
    // second time.
    if (--m.reentry != 0) {
        m.reentry++;
        return sysconfig.mousebuttons;
    }
    if (sysconfig.mousepresent) {
        REGS r{};
        r.w.ax = 0x000B;
        mousecall(r);
        // Two horizontal mickeys make a step; an odd one waits for the next.
        int32_t h = (int16_t)r.w.cx + m.carry;
        m.carry = h % 2;
        int32_t x = sysconfig.mousex + h / 2;
        int32_t heldx = clampi(x, m.minx, m.maxx - 1);
        // At an edge the carried half step is dropped, so pushing against the limit does not build
        // up motion.
        if (heldx != x) m.carry = 0;
        sysconfig.mousex = heldx;
        // Vertical mickeys move the position one for one, held to miny through maxy-1.
        sysconfig.mousey = clampi(sysconfig.mousey + (int16_t)r.w.dx, m.miny, m.maxy - 1);
        sysconfig.mousebuttons = readmousebuttons();
    }
    m.reentry++;
    return sysconfig.mousebuttons;
}

void getmouse(int *buttons, int *x, int *y)
{
    int b = readmouse();
    if (buttons) *buttons = b;
    if (x) *x = sysconfig.mousex;
    if (y) *y = sysconfig.mousey;
}

void setmousepos(int x, int y)
{
    sysconfig.mousex = x;
    sysconfig.mousey = y;
}

void setmouselimits(int minx, int miny, int maxx, int maxy)
{
    mousestate.minx = minx;
    mousestate.miny = miny;
    mousestate.maxx = maxx;
    mousestate.maxy = maxy;
}

// Function 3 returns the button bits in BX.
int readmousebuttons()
{
    REGS r{};
    r.w.ax = 0x0003;
    mousecall(r);
    return r.w.bx;
}

void setmousespeed(int horizontal, int vertical, int threshold)
{
    REGS r{};
    r.w.ax = 0x001A;
    r.w.bx = (uint16_t)horizontal;
    r.w.cx = (uint16_t)vertical;
    r.w.dx = (uint16_t)threshold;
    mousecall(r);
}

void setmousespeed2(int horizontal, int vertical)
{
    REGS r{};
    r.w.ax = 0x000F;
    r.w.cx = (uint16_t)horizontal;
    r.w.dx = (uint16_t)vertical;
    mousecall(r);
}

// The show and hide hooks only keep count; nothing is drawn here.
void showmousecursor()
{
    sysconfig.cursorcount++;
}

void hidemousecursor()
{
    sysconfig.cursorcount--;
}

void restoremousespeed()
{
    setmousespeed(mousestate.savedspeed[0], mousestate.savedspeed[1], mousestate.savedspeed[2]);
}
