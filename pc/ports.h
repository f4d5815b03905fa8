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
    // A read at a clock below this takes the bus cycle and returns status,
    // nothing more: the sooner of the end of the poll point's quiet stretch
    // and the end of the status span, while the card is on, the clock is
    // virtual and the host's script is the one the last full poll saw; 0
    // otherwise. Whatever changes one of these sets it anew (pcstatusbound);
    // the host sets it to 0 itself when its script changes.
    uint64_t fast_until_us = 0;
    uint8_t status = 0; // input status 1 ...
    int attrdata = 0;   // 1 when the next 3C0h write is data; a read of 3DAh clears it
    int on = 0;
    uint64_t from_us = 1, until_us = 0; // ... over this span of the clock
    // The card's read once the clock has left the span: the status worked
    // out anew at the clock given, the span with it.
    uint8_t (*reread)(uint64_t now_us) = nullptr;
};
extern PC_STATUSPORT pcstatusport;
// Works out fast_until_us from the poll state and the span; called by
// intr.cpp and vga.cpp wherever one of them changes.
inline void pcstatusbound()
{
    const PC_POLLSTATE &poll = pcpollstate;
    PC_STATUSPORT &sp = pcstatusport;
    uint64_t bound = poll.quiet_until_us < sp.until_us ? poll.quiet_until_us : sp.until_us;
    if (!sp.on || !poll.virtualmode || poll.vclock_us + 1 < sp.from_us ||
        *poll.scriptchanges != poll.scriptseen)
        bound = 0;
    sp.fast_until_us = bound;
}

// A port read the full way: the bus cycle, the poll point, the device's
// handler. pcinpspent is the same once the bus cycle has been spent.
uint8_t pcinp(uint16_t port);
uint8_t pcinpspent(uint16_t port);
// A read of 3DAh that is not the quick one below.
uint8_t pcinpstatus();

// Retrace waits poll 3DAh hundreds of thousands of times a frame, and on
// the virtual clock nearly all those reads land where nothing is due and
// the status holds: those cost one compare. Every read, quick or not, is
// the same read as the full way, at the same clock.
inline uint8_t inp(uint16_t port)
{
    if (port == 0x3DA) {
        uint64_t now = pcpollstate.vclock_us + 1; // the bus cycle
        if (now < pcstatusport.fast_until_us) {
            pcpollstate.vclock_us = now;
            pcstatusport.attrdata = 0;
            return pcstatusport.status;
        }
        return pcinpstatus();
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
