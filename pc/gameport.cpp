// gameport.cpp - the game port for two analog joysticks.
//
// Register map:
//   0x201 write  any value fires the four one-shots: every axis bit goes to
//                1 and falls back to 0 after 24.2 us + 11 ns per ohm of its
//                stick's potentiometer (0 to 100 kilohm across the travel:
//                about 24 us hard left or up, 1124 us hard right or down)
//   0x201 read   bits 0-3: axes A x, A y, B x, B y, 1 while the one-shot
//                runs; an axis without a stick never ends and reads 1
//                bits 4-7: buttons A1, A2, B1, B2, 0 while pressed
// The position a pulse measures is the one at the moment of the write. The
// bits follow the PC's clock; every port read costs a microsecond, so a
// polling loop sees the pulses end.
#include "gameport.h"
#include "pc.h"
#include "../host/host.h"

namespace {

struct GAMEPORT_STATE {
    struct STICK {
        int connected = 0;
        int x = 0, y = 0; // -32768 .. 32767
        int buttons = 0;  // bit 0 first, bit 1 second; 1 held
    } stick[2];
    uint64_t end_us[4] = {}; // when each axis's pulse ends
};

GAMEPORT_STATE port;

uint64_t pulse_us(int position)
{
    // 24.2 us + 0.011 us per ohm, 100 kilohm across the travel.
    uint64_t ohms = (uint64_t)(position + 32768) * 100000 / 65535;
    return (242 + ohms * 11 / 100) / 10;
}

uint8_t read_p201(uint16_t)
{
    uint64_t now = pcclock_us();
    uint8_t v = 0;
    for (int axis = 0; axis < 4; axis++) {
        const auto &s = port.stick[axis / 2];
        if (!s.connected || now < port.end_us[axis]) v |= (uint8_t)(1 << axis);
    }
    for (int b = 0; b < 4; b++)
        if (!(port.stick[b / 2].buttons >> (b % 2) & 1)) v |= (uint8_t)(0x10 << b);
    return v;
}

void write_p201(uint16_t, uint8_t)
{
    uint64_t now = pcclock_us();
    for (int axis = 0; axis < 4; axis++) {
        const auto &s = port.stick[axis / 2];
        port.end_us[axis] = now + pulse_us(axis % 2 ? s.y : s.x);
    }
}

int clamp_axis(int v)
{
    return v < -32768 ? -32768 : v > 32767 ? 32767 : v;
}

void host_joystick(int stick, int connected, int x, int y, int buttons)
{
    if (stick < 0 || stick > 1) return;
    auto &s = port.stick[stick];
    s.connected = connected != 0;
    s.x = clamp_axis(x);
    s.y = clamp_axis(y);
    s.buttons = buttons & 3;
}

} // namespace

void pcgameportinit()
{
    port = GAMEPORT_STATE{};
    pcclaimports(0x201, 0x201, read_p201, write_p201);
    hostsinks.joystick = host_joystick;
}

void pcgameportset(int stick, int connected, int x, int y, int buttons)
{
    host_joystick(stick, connected, x, y, buttons);
}

uint32_t pcgameportpulse_us(int position)
{
    return (uint32_t)pulse_us(clamp_axis(position));
}
