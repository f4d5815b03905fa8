// grip.cpp - the game-pad adapter: up to four digital pads, served through
// the far entry point of the driver file the game loads.
//
// Far entry (AX function; BH pad slot 1..4; result in EAX):
//   8490h initialise -> 1          8491h shut down
//   84A0h refresh: the pads' state is taken as the host last reported it
//   84A1h start -> 1 (0 when the adapter offers no pads)
//   84A2h stop
//   84B0h occupied slots: bit n for slot n, 1..pads offered
//   84B1h BH slot -> classes: bit 1 buttons, bit 2 axes
//   84B3h BH slot, BL class -> highest index (buttons - 1, axes - 1)
//   84B4h BH slot, BL 2, CH axis -> the axis' maximum
//   84C0h BH slot, BL 2, CH axis -> the axis' value: 0 left or down to
//         the maximum right or up, the middle at rest
//   84C1h BH slot, BL 1, CL last index -> the pressed buttons 0..CL
//   84D0h BH slot, EDI 20-byte buffer -> device information
//   84D1h BH slot, EDI buffer -> 0 (no further information)
// The code is recognised by the body's name, its entry offset and the
// bytes at the entry; anything else is not this driver.
#include "grip.h"
#include "pc.h"
#include "../host/host.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

const uint8_t PC_GRIPNAME[8] = {'K', 'O', 'R', 'V', 'A', 'G', 'R', 'P'};
// "KVPAD" and a far return: the bytes a real driver's entry would start with
// matter to nobody here but this file.
const uint8_t PC_GRIPCODE[8] = {'K', 'V', 'P', 'A', 'D', 0x90, 0x90, 0xCB};

namespace
{

struct PAD {
    int connected = 0;
    int x = 0, y = 0; // -32768 .. 32767, right and down positive
    uint32_t buttons = 0;
};

struct GRIP_ADAPTER {
    int pads = PC_MAXPADS; // offered
    int running = 0;
    PAD host[PC_MAXPADS]; // as the host last reported
    PAD seen[PC_MAXPADS]; // as the last refresh took it
};

GRIP_ADAPTER adapter;

const GRIP_DRIVERBODY *driverat(uint32_t base, uint32_t limit, uint32_t offset)
{
    if (limit + 1 < sizeof(GRIP_DRIVERBODY) || !pcinside(pcptr(base), sizeof(GRIP_DRIVERBODY)))
        return nullptr;
    const GRIP_DRIVERBODY *b = (const GRIP_DRIVERBODY *)pcptr(base);
    if (std::memcmp(b->name, PC_GRIPNAME, sizeof PC_GRIPNAME) != 0) return nullptr;
    if (b->entry != offset || offset != offsetof(GRIP_DRIVERBODY, code)) return nullptr;
    if (std::memcmp(b->code, PC_GRIPCODE, sizeof PC_GRIPCODE) != 0) return nullptr;
    return b;
}

int slotpad(uint8_t slot)
{
    return slot >= 1 && slot <= adapter.pads ? slot - 1 : -1;
}

uint32_t axisvalue(int v, uint16_t max, int flip)
{
    int64_t from0 = flip ? (int64_t)32767 - v : (int64_t)v + 32768;
    return (uint32_t)(from0 * max / 65535);
}

uint32_t buttonmask(int count)
{
    return count >= 32 ? 0xFFFFFFFFu : (1u << count) - 1;
}

void deviceinfo(uint32_t lin)
{
    static const char info[20] = "Korvane pad";
    if (pcinside(pcptr(lin), sizeof info)) std::memcpy(pcptr(lin), info, sizeof info);
}

uint32_t serve(const GRIP_DRIVERBODY *body, REGS *r)
{
    int pad = slotpad(r->h.bh);
    switch (r->w.ax) {
    case 0x8490: return 1;
    case 0x8491: adapter.running = 0; return 0;
    case 0x84A0:
        for (int i = 0; i < PC_MAXPADS; i++)
            adapter.seen[i] = adapter.host[i];
        return 0;
    case 0x84A1: adapter.running = adapter.pads > 0; return (uint32_t)adapter.running;
    case 0x84A2: adapter.running = 0; return 0;
    case 0x84B0: return buttonmask(adapter.pads) << 1;
    case 0x84B1: return pad >= 0 ? 0x06 : 0;
    case 0x84B3:
        if (pad < 0) return 0;
        if (r->h.bl == 1) return (uint32_t)(body->buttons ? body->buttons - 1 : 0);
        if (r->h.bl == 2) return (uint32_t)(body->axes ? body->axes - 1 : 0);
        return 0;
    case 0x84B4: return pad >= 0 && r->h.bl == 2 && r->h.ch < body->axes ? body->axismax : 0;
    case 0x84C0: {
        if (pad < 0 || r->h.bl != 2 || r->h.ch >= body->axes || r->h.ch > 1) return 0;
        const PAD &p = adapter.seen[pad];
        // A pad not plugged in rests in the middle.
        int v = !p.connected ? 0 : r->h.ch == 0 ? p.x : p.y;
        return axisvalue(v, body->axismax, r->h.ch == 1);
    }
    case 0x84C1: {
        if (pad < 0 || r->h.bl != 1) return 0;
        const PAD &p = adapter.seen[pad];
        if (!p.connected) return 0;
        return p.buttons & buttonmask(body->buttons) & buttonmask(r->h.cl + 1);
    }
    case 0x84D0:
        if (pad >= 0) deviceinfo(r->x.edi);
        return 0;
    case 0x84D1: return 0;
    }
    return 0;
}

int farentry(uint32_t base, uint32_t limit, uint32_t offset, REGS *r)
{
    const GRIP_DRIVERBODY *body = driverat(base, limit, offset);
    if (!body) return 0;
    r->x.cflag = 0;
    r->x.eax = serve(body, r);
    return 1;
}

int clamp_axis(int v)
{
    return v < -32768 ? -32768 : v > 32767 ? 32767 : v;
}

void host_pad(int pad, int connected, int x, int y, uint32_t buttons)
{
    if (pad < 0 || pad >= PC_MAXPADS) return;
    PAD &p = adapter.host[pad];
    p.connected = connected != 0;
    p.x = clamp_axis(x);
    p.y = clamp_axis(y);
    p.buttons = connected ? buttons : 0;
}

} // namespace

void pcgripinit()
{
    adapter = GRIP_ADAPTER{};
    if (const char *v = pcsetting("KORVA_PADS")) {
        char *end = nullptr;
        long n = std::strtol(v, &end, 10);
        if (end != v && *end == 0 && n >= 0 && n <= PC_MAXPADS)
            adapter.pads = (int)n;
        else
            std::fprintf(stderr, "KORVA_PADS=%s: expected 0 to 4; offering 4 pads\n", v);
    }
    pcsetfarcode(farentry);
    hostsinks.pad = host_pad;
}

void pcgripset(int pad, int connected, int x, int y, uint32_t buttons)
{
    host_pad(pad, connected, x, y, buttons);
}

int pcgrippads()
{
    return adapter.pads;
}

void pcsetgrippads(int pads)
{
    adapter.pads = pads < 0 ? 0 : pads > PC_MAXPADS ? PC_MAXPADS : pads;
}
