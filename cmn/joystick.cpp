// joystick.cpp - reading the game port directly: the axis pulses are timed
// with the interval timer's channel 0 while interrupts are held off, with a
// short window for them every 64 polls; the buttons are the port's upper
// nibble.
#include "joystick.h"
#include "debug.h"
#include "init.h"
#include "pc/pc.h"

namespace {
constexpr JOYPORT_STATE JOYPORTSTART = {{0, 0, 0, 0}, 0, 0, 15, 0x201, 0, {0, 0, 0, 0}, 0};
constexpr STICK_CALIBRATION CALIBRATIONSTART = {
    11932, 0, 0, 0, 0, 0, 0, 0, 0, {{80, 0, 0, 20000, 20, 0, 0, 0}, {80, 0, 0, 20000, 20, 0, 0, 0}},
};
} // namespace

JOYPORT_STATE joyport = JOYPORTSTART;
STICK_CALIBRATION stickcalibration = CALIBRATIONSTART;

namespace {

// Where in the poll count the window for interrupts opens is drawn from a
// generator of the reader's own: the game's random numbers decide play, and
// a reading taken in every frame, suspended or not, would move them.
constexpr uint32_t JITTERSTART = 0x6C078965u;
uint32_t jitterstate = JITTERSTART;

uint32_t jitterdraw()
{
    uint32_t x = jitterstate;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    jitterstate = x;
    return x >> 24;
}

void resetjoystick()
{
    joyport = JOYPORTSTART;
    stickcalibration = CALIBRATIONSTART;
    jitterstate = JITTERSTART;
}
PC_RESET joystickreset(resetjoystick);

constexpr int POLLLIMIT = 100000;
constexpr int STICKPOLLLIMIT = 4000;
// A measurement the port disturbed is taken again, but not without end: a
// port that keeps changing in the windows would hold the program here.
constexpr int MEASURES = 8;

int32_t latchtimer()
{
    outp(0x43, 0x00);
    uint8_t lo = inp(0x40);
    uint8_t hi = inp(0x40);
    return (int32_t)(lo | hi << 8);
}

// One measurement; returns the last value read from the port.
uint8_t measureaxes()
{
    JOYPORT_STATE &j = joyport;
    uint32_t r = jitterdraw();
    int flags = pcsaveflags();
    outp(j.port, 0);
    j.startlatch = latchtimer();
    for (int32_t &e : j.endlatch)
        e = j.startlatch;
    j.glitch = 0;
    uint8_t pending = j.axismask & 0x0F;
    uint8_t v;
    int polls = 0;
    do {
        v = inp(j.port);
        uint8_t ended = pending & (uint8_t)~v;
        if (ended) {
            int32_t t = latchtimer();
            for (int i = 0; i < 4; i++)
                if (ended >> i & 1) j.endlatch[i] = t;
            pending &= (uint8_t)~ended;
        }
        polls++;
        if (pending && ((uint32_t)polls + r) % 64 == 0) {
            // Interrupts may come in for a moment; if an axis ended meanwhile
            // its end latch would be late.
            pcenable();
            pcpoll();
            pcdisable();
            uint8_t after = inp(j.port);
            if ((after ^ v) & pending) j.glitch = 1;
        }
    } while (pending && polls < POLLLIMIT);
    if (pending) j.axismask = (uint8_t)(~v & 0x0F);
    pcrestoreflags(flags);
    j.buttons = (uint8_t)((v >> 4 ^ j.buttoninvert) & 0x0F);
    return v;
}

// An axis time from the start and end counts; the channel counts down and
// may have reloaded in between.
void axistimes()
{
    JOYPORT_STATE &j = joyport;
    for (int i = 0; i < 4; i++) {
        int32_t t = j.startlatch - j.endlatch[i];
        if (t < 0) t += sysconfig.timerdivisor;
        if (t >= 0) j.axistime[i] = t;
    }
}

void recalibrate(STICK_AXIS &a)
{
    int32_t span = a.high - a.low;
    if (a.low < a.high) a.scale = 0x4000 / span;
    int32_t centre = a.low + span / 2;
    a.lower = centre - span / 4;
    a.upper = centre + span / 4;
    a.hold = 20;
    a.runmin = 20000;
    a.runmax = 0;
}

// An edge moves only at the 20th read in a row beyond it, and then only as
// far as the least extreme of the reads before.
void calibrate(STICK_AXIS &a, int32_t t)
{
    if (t < a.low) {
        if (--a.hold == 0) {
            a.low = a.runmax;
            recalibrate(a);
        } else if (t > a.runmax) {
            a.runmax = t;
        }
    } else if (t > a.high) {
        if (--a.hold == 0) {
            a.high = a.runmin;
            recalibrate(a);
        } else if (t < a.runmin) {
            a.runmin = t;
        }
    } else {
        a.hold = 20;
        a.runmin = 20000;
        a.runmax = 0;
    }
}

int32_t sticktime(int32_t start, int32_t end)
{
    int32_t t = start - end;
    if (end > start) t += stickcalibration.reload;
    return t;
}

} // namespace

int readjoyaxes()
{
    for (int i = 0; i < MEASURES; i++) {
        measureaxes();
        if (!joyport.glitch) break;
    }
    axistimes();
    return joyport.axismask << 8 | joyport.buttons;
}

int readjoybuttons()
{
    uint8_t v = inp(joyport.port);
    joyport.buttons = (uint8_t)((v >> 4 ^ joyport.buttoninvert) & 0x0F);
    return joyport.buttons;
}

// The older reader: counts poll turns instead of timer counts.
int readjoyaxesloop()
{
    JOYPORT_STATE &j = joyport;
    int flags = pcsaveflags();
    outp(j.port, 0);
    uint8_t pending = j.axismask & 0x0F;
    uint8_t v;
    int32_t loops = 0;
    do {
        v = inp(j.port);
        loops++;
        for (int i = 0; i < 4; i++)
            if ((pending >> i & 1) && !(v >> i & 1)) j.axistime[i] = loops;
        pending &= v;
    } while (pending && loops < POLLLIMIT);
    if (pending) j.axismask = (uint8_t)(~v & 0x0F);
    pcrestoreflags(flags);
    j.buttons = (uint8_t)((v >> 4 ^ j.buttoninvert) & 0x0F);
    return j.axismask << 8 | j.buttons;
}

void enablejoystick()
{
    sysconfig.joystickenabled = 1;
    for (STICK_AXIS &a : stickcalibration.axis) {
        a.low = 80;
        a.high = 0;
    }
}

int readjoystick()
{
    STICK_CALIBRATION &c = stickcalibration;
    if (!sysconfig.joystickenabled) return 0;
    uint16_t port = joyport.port;
    uint8_t bits = inp(port) & 0x30;
    int flags = pcsaveflags();
    outp(port, bits);
    c.startlatch = latchtimer();
    c.xend = c.yend = c.startlatch + 80;
    pcrestoreflags(flags);

    uint8_t waiting = 3;
    int idle = 0;
    while (waiting && idle < STICKPOLLLIMIT) {
        uint8_t ended = waiting & (uint8_t)~inp(port);
        if (!ended) {
            idle++;
            continue;
        }
        int32_t t = latchtimer();
        if (ended & 1) c.xend = t;
        if (ended & 2) c.yend = t;
        waiting &= (uint8_t)~ended;
    }
    c.xtime = sticktime(c.startlatch, c.xend);
    c.ytime = sticktime(c.startlatch, c.yend);
    calibrate(c.axis[0], c.xtime);
    calibrate(c.axis[1], c.ytime);

    int result = 0;
    if (c.xtime < c.axis[0].lower) result |= 8;
    if (c.xtime >= c.axis[0].upper) result |= 4;
    if (c.ytime < c.axis[1].lower) result |= 1;
    if (c.ytime >= c.axis[1].upper) result |= 2;
    // Buttons count only when they read the same before and after the
    // pulses; otherwise the last steady reading holds.
    uint8_t now = inp(port) & 0x30;
    if (now == bits) c.buttons = now ^ 0x30;
    c.rawbuttons = bits;
    c.result = result | c.buttons;
    return c.result;
}

int getstickdirection(int bits)
{
    static const int direction[16] = {0, 1, 5, 0, 3, 2, 4, 3, 7, 8, 6, 7, 0, 1, 5, 0};
    return direction[bits & 15];
}

int getstickx()
{
    const STICK_AXIS &a = stickcalibration.axis[0];
    int32_t t = stickcalibration.xtime - a.low;
    return (t < 0 ? 0 : t) * a.scale - 31;
}

int getsticky()
{
    const STICK_AXIS &a = stickcalibration.axis[1];
    int32_t t = stickcalibration.ytime - a.low;
    return (t < 0 ? 0 : t) * a.scale - 31;
}
