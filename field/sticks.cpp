// sticks.cpp - the analog joysticks as input devices: each sample centres
// and clamps the axes and tracks the range seen; the direction rules need a
// stick seen on both sides before they trust its range; the 100 Hz timer
// turns held buttons into button bits once they have been held a while, so
// a brush of a button does not throw or swing.
#include "sticks.h"
#include "pc/machine.h"

#include "cmn/init.h"
#include "cmn/joystick.h"
#include "input.h"
#include "instdat/install.h"
#include "game/moviemode.h"

JOYSTICK_STATE joysticks[NUMSTICKS];
uint8_t joyrecentre[NUMSTICKS] = {1, 1};
volatile uint8_t joybytes[NUMSTICKS];
uint8_t joyhold[NUMSTICKS][2];
int32_t joystickcount;

namespace
{
void resetsticks()
{
    for (int i = 0; i < NUMSTICKS; i++) {
        joysticks[i] = JOYSTICK_STATE{};
        joyrecentre[i] = 1;
        joybytes[i] = 0;
        joyhold[i][0] = joyhold[i][1] = 0;
    }
    joystickcount = 0;
}
PC_RESET sticksreset(resetsticks);
} // namespace

namespace
{

// The port's axis-mask bits of each stick.
const uint8_t stickaxes[NUMSTICKS] = {0x03, 0x0C};

int16_t clampi16(int32_t v, int32_t lo, int32_t hi)
{
    return (int16_t)(v < lo ? lo : v > hi ? hi : v);
}

int hasaxes(int stick)
{
    return (joyport.axismask & stickaxes[stick]) == stickaxes[stick];
}

int16_t axisvalue(int axis)
{
    return clampi16(joyport.axistime[axis], -32768, 32767);
}

void recentre(int stick)
{
    JOYSTICK_STATE &j = joysticks[stick];
    int16_t x = axisvalue(stick * 2), y = axisvalue(stick * 2 + 1);
    j.minx = j.maxx = j.centrex = x;
    j.miny = j.maxy = j.centrey = y;
    // Stick 2 is given the wider band: the second port's sticks were the
    // cheaper ones whose travel ends short of the first's.
    int div = stick == 0 ? 8 : 4;
    j.clampx = (int16_t)(x - x / div);
    j.clampy = (int16_t)(y - y / div);
    j.flags &= JOY_PRESENT;
}

void takepresence()
{
    joystickcount = (joyport.axismask & 0x0F) == 0x0F ? 2 : 1;
    for (int s = 0; s < NUMSTICKS; s++) {
        int present =
            hasaxes(s) && (joyport.axistime[s * 2] != 0 || joyport.axistime[s * 2 + 1] != 0);
        joysticks[s].flags = present ? JOY_PRESENT : 0;
    }
}

// Clamped into centre +- clamp, and the range widened to include it.
int16_t track(int16_t value, int16_t centre, int16_t clamp, int16_t &min, int16_t &max)
{
    int16_t v = clampi16(value, centre - clamp, centre + clamp);
    if (v < min) min = v;
    if (v > max) max = v;
    return v;
}

// One axis: neg and pos are the direction bits below and above the centre,
// below and above the axis's seen-bits of the flag word.
uint8_t axisdirection(int16_t v, int16_t centre, int16_t min, int16_t max, uint16_t &flags,
                      uint16_t below, uint16_t above, uint8_t neg, uint8_t pos)
{
    int lower = v<centre - JOYDEADBAND, upper = v> centre + JOYDEADBAND;
    uint16_t seen = flags & (below | above);
    if (seen == 0) {
        if (lower) flags |= below;
        if (upper) flags |= above;
        return lower ? neg : upper ? pos : 0;
    }
    if (seen == below && !upper) return lower ? neg : 0;
    if (seen == above && !lower) return upper ? pos : 0;
    flags |= below | above;
    if (max - min <= 2 * JOYDEADBAND) return 0;
    int32_t mid = (min + max) / 2;
    if (v < mid / 2) return neg;
    if (v > mid + mid / 2) return pos;
    return 0;
}

uint8_t holdcount(uint8_t count, int held)
{
    if (!held) return 0;
    return count < 255 ? (uint8_t)(count + 1) : count;
}

// Two-button stick: one button held long enough is its own bit; both
// together are button 3, which stays while one of them is still held.
uint8_t filterbuttons(int stick)
{
    uint16_t b = joysticks[stick].buttons;
    int held1 = b & 1, held2 = (b >> 1) & 1;
    joyhold[stick][0] = holdcount(joyhold[stick][0], held1);
    joyhold[stick][1] = holdcount(joyhold[stick][1], held2);
    int long1 = joyhold[stick][0] > JOYHOLDTICKS, long2 = joyhold[stick][1] > JOYHOLDTICKS;
    uint8_t bits = 0;
    if (long1 && !held2) bits = 0x10;
    if (long2 && !held1) bits = 0x20;
    if ((long1 && held2) || (long2 && held1)) bits = 0x40;
    if ((bits == 0x10 || bits == 0x20) && (joybytes[stick] & 0x40)) bits = 0x40;
    return bits;
}

// The four-button pad: stick 1's directions, its buttons as they are, and
// the fourth button (pause) only on its own.
uint8_t fourbuttonpad()
{
    uint8_t b = joyport.buttons & 0x0F;
    uint8_t dirs = joybytes[0] & 0x0F;
    uint8_t bits = (uint8_t)((b & 7) << 4);
    if ((b & 8) && !(b & 7) && !dirs) bits = 0x80;
    return (uint8_t)(dirs | bits);
}

} // namespace

void SampleJoysticks()
{
    if (sysconfig.graphicsactive == MOVIE_MODE)
        readjoybuttons();
    else
        readjoyaxes();
    if (joyrecentre[0] || joyrecentre[1]) {
        takepresence();
        for (int s = 0; s < NUMSTICKS; s++)
            if (joyrecentre[s]) {
                recentre(s);
                joyrecentre[s] = 0;
            }
    }
    for (int s = 0; s < NUMSTICKS; s++) {
        JOYSTICK_STATE &j = joysticks[s];
        j.buttons = (uint16_t)((joyport.buttons >> (2 * s)) & 3);
        j.x = track(axisvalue(s * 2), j.centrex, j.clampx, j.minx, j.maxx);
        j.y = track(axisvalue(s * 2 + 1), j.centrey, j.clampy, j.miny, j.maxy);
    }
}

void ReadJoystickDirections()
{
    SampleJoysticks();
    for (int s = 0; s < NUMSTICKS; s++) {
        JOYSTICK_STATE &j = joysticks[s];
        if (!hasaxes(s)) j.flags = 0;
        uint8_t dirs = 0;
        if (j.flags & JOY_PRESENT) {
            dirs |= axisdirection(j.x, j.centrex, j.minx, j.maxx, j.flags, JOY_XBELOW, JOY_XABOVE,
                                  INPUT_LEFT, INPUT_RIGHT);
            dirs |= axisdirection(j.y, j.centrey, j.miny, j.maxy, j.flags, JOY_YBELOW, JOY_YABOVE,
                                  INPUT_UP, INPUT_DOWN);
        }
        // The button bits are the timer's filter's: the stick's own buttons
        // here would show a tap the filter drops until its next tick.
        joybytes[s] = (uint8_t)(dirs | (joybytes[s] & 0xF0));
    }
}

void UpdateJoystickButtons()
{
    if (joypad4) {
        joybytes[0] = fourbuttonpad();
        return;
    }
    for (int s = 0; s < NUMSTICKS; s++) {
        uint8_t bits = filterbuttons(s);
        joybytes[s] = (uint8_t)((joybytes[s] & 0x0F) | bits);
    }
}

int32_t InitJoysticks()
{
    joyport.axismask = 0x0F;
    joyport.buttoninvert = 0x0F;
    joyrecentre[0] = joyrecentre[1] = 1;
    for (auto &h : joyhold)
        h[0] = h[1] = 0;
    joybytes[0] = 0;
    joybytes[1] = 0;
    SampleJoysticks();
    int32_t found = 0;
    for (int s = 0; s < NUMSTICKS; s++)
        if (joysticks[s].flags & JOY_PRESENT) found |= 1 << s;
    return found;
}

int IsJoystickPresent(int stick)
{
    return stick >= 0 && stick < NUMSTICKS && (joysticks[stick].flags & JOY_PRESENT);
}

uint8_t JoystickByte(int stick)
{
    if (!IsJoystickPresent(stick)) return 0;
    return joybytes[stick] & 0x7F;
}
