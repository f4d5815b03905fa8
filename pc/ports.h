// ports.h - the I/O port bus.
//
// Program code reads and writes ports with inp/outp as on the real machine.
// A device claims the range of ports it decodes; a port nobody claims reads
// 0xFF and swallows writes. Every read is a poll point and, on the virtual
// clock, costs one microsecond, as an ISA bus cycle does, so loops that poll
// a status bit see time pass.
#pragma once
#include "intr.h"

#include <cstdint>

// The VGA's input status port 3DAh, answered ahead of the bus: retrace waits
// read it back to back, and the answer holds over a span of the clock that
// the card works out when it changes. Kept by vga.cpp; `on` while the card
// is fitted and logs no port.
struct PC_STATUSPORT {
    int on = 0;
    uint8_t status = 0;                 // input status 1 ...
    uint64_t from_us = 1, until_us = 0; // ... over this span of the clock
    int attrdata = 0; // 1 when the next 3C0h write is data; a read of 3DAh clears it
    // The card's read once the clock has left the span: the status worked
    // out anew at the clock given, the span with it.
    uint8_t (*reread)(uint64_t now_us) = nullptr;
};
extern PC_STATUSPORT pcstatusport;

// A port read the full way: the bus cycle, the poll point, the device's
// handler. pcinpspent is the same once the bus cycle has been spent.
uint8_t pcinp(uint16_t port);
uint8_t pcinpspent(uint16_t port);

// A read of 3DAh on the virtual clock with nothing due at its poll point
// takes no call while the clock is inside the status span, and goes
// straight to the card when it has left it; it is the same read as the full
// way, which everything else takes.
inline uint8_t inp(uint16_t port)
{
    if (port == 0x3DA && pcstatusport.on && pcpollstate.virtualmode) {
        uint64_t now = ++pcpollstate.vclock_us; // the bus cycle
        if (pcpollquiet(now)) {
            if (now < pcstatusport.from_us || now >= pcstatusport.until_us)
                return pcstatusport.reread(now);
            pcstatusport.attrdata = 0;
            return pcstatusport.status;
        }
        return pcinpspent(port);
    }
    return pcinp(port);
}
uint16_t inpw(uint16_t port);
uint32_t inpd(uint16_t port);
void outp(uint16_t port, uint8_t value);
void outpw(uint16_t port, uint16_t value);
void outpd(uint16_t port, uint32_t value);

using PORT_READ = uint8_t (*)(uint16_t port);
using PORT_WRITE = void (*)(uint16_t port, uint8_t value);

// Called by a device when it is fitted (pcstart or a test); the handlers are
// called from inp/outp with the port number. Returns 0 when a port of the
// range is taken already.
int pcclaimports(uint16_t first, uint16_t last, PORT_READ rd, PORT_WRITE wr);
void pcreleaseports(uint16_t first, uint16_t last);
void pcreleaseallports();
