// mouse.cpp - the mouse driver (INT 33h), with a three-button mouse behind
// it that the host moves.
//
// Functions (AX):
//   0000h reset: AX = FFFFh (driver present), BX = 3 buttons; the counters
//         are cleared, the position centred, the mickey ratio 8/16
//   0003h BX = buttons held (bit 0 left, 1 right, 2 middle), CX, DX = the
//         driver's position on its 640 x 200 virtual screen
//   000Bh CX, DX = motion in mickeys since the last call (signed), cleared
//   000Fh set the mickeys per 8 pixels: CX horizontal, DX vertical
//   001Ah set the sensitivity: BX horizontal, CX vertical, DX double-speed
//         threshold
//   001Bh the sensitivity in BX, CX, DX
// The sensitivity is kept for the program to read back; the motion counters
// report the mouse's own mickeys.
#include "mouse.h"
#include "pc.h"
#include "../host/host.h"

namespace {

struct MOUSE_DRIVER {
    int buttons = 0;
    int32_t countx = 0, county = 0; // mickeys since the last 000Bh
    int x = 320, y = 100;           // driver position
    int remx = 0, remy = 0;         // mickeys not yet a whole pixel
    int ratiox = 8, ratioy = 16;    // mickeys per 8 pixels
    uint16_t sensitivity[3] = {50, 50, 50};
};

MOUSE_DRIVER drv;

int clampi(int v, int lo, int hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

int16_t take_count(int32_t &c)
{
    int32_t v = clampi(c, -32768, 32767);
    c = 0;
    return (int16_t)v;
}

void move(int dx, int dy)
{
    drv.countx += dx;
    drv.county += dy;
    drv.remx += dx * 8;
    drv.remy += dy * 8;
    drv.x = clampi(drv.x + drv.remx / drv.ratiox, 0, 639);
    drv.y = clampi(drv.y + drv.remy / drv.ratioy, 0, 199);
    drv.remx %= drv.ratiox;
    drv.remy %= drv.ratioy;
}

void host_mouse(int dx, int dy, int buttons)
{
    move(dx, dy);
    drv.buttons = buttons & 7;
}

void int33(REGS *r, SREGS *, int)
{
    switch (r->w.ax) {
    case 0x0000: {
        int buttons = drv.buttons;
        uint16_t sens[3] = {drv.sensitivity[0], drv.sensitivity[1], drv.sensitivity[2]};
        drv = MOUSE_DRIVER{};
        drv.buttons = buttons;
        for (int i = 0; i < 3; i++)
            drv.sensitivity[i] = sens[i];
        r->w.ax = 0xFFFF;
        r->w.bx = 3;
        return;
    }
    case 0x0003:
        r->w.bx = (uint16_t)drv.buttons;
        r->w.cx = (uint16_t)drv.x;
        r->w.dx = (uint16_t)drv.y;
        return;
    case 0x000B:
        r->w.cx = (uint16_t)take_count(drv.countx);
        r->w.dx = (uint16_t)take_count(drv.county);
        return;
    case 0x000F:
        if (r->w.cx) drv.ratiox = r->w.cx;
        if (r->w.dx) drv.ratioy = r->w.dx;
        return;
    case 0x001A:
        drv.sensitivity[0] = r->w.bx;
        drv.sensitivity[1] = r->w.cx;
        drv.sensitivity[2] = r->w.dx;
        return;
    case 0x001B:
        r->w.bx = drv.sensitivity[0];
        r->w.cx = drv.sensitivity[1];
        r->w.dx = drv.sensitivity[2];
        return;
    }
}

} // namespace

void pcmouseinit()
{
    drv = MOUSE_DRIVER{};
    pcsetservice(0x33, int33);
    hostsinks.mouse = host_mouse;
}

void pcmousemove(int dx, int dy, int buttons)
{
    host_mouse(dx, dy, buttons);
}
