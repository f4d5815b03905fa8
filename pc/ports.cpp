// ports.cpp - the I/O port bus: a table of the 65536 ports and who decodes them.
#include "ports.h"
#include "intr.h"

#include <array>

namespace {

struct PORT_SLOT {
    PORT_READ rd = nullptr;
    PORT_WRITE wr = nullptr;
    int claimed = 0;
};

std::array<PORT_SLOT, 65536> bus{};

} // namespace

int pcclaimports(uint16_t first, uint16_t last, PORT_READ rd, PORT_WRITE wr)
{
    for (uint32_t p = first; p <= last; p++)
        if (bus[p].claimed) return 0;
    for (uint32_t p = first; p <= last; p++) bus[p] = PORT_SLOT{rd, wr, 1};
    return 1;
}

void pcreleaseports(uint16_t first, uint16_t last)
{
    for (uint32_t p = first; p <= last; p++) bus[p] = PORT_SLOT{};
}

void pcreleaseallports() { bus.fill(PORT_SLOT{}); }

PC_STATUSPORT pcstatusport;

// On the virtual clock with the poll point quiet, a read off the span goes
// straight to the card, which works the span out anew and sets the bound
// with it; the rest take the full way, or find the bound lowered by
// something that has changed nothing here, and set it again.
uint8_t pcinpstatus()
{
    if (!pcstatusport.on || !pcpollstate.virtualmode) return pcinp(0x3DA);
    uint64_t now = ++pcpollstate.vclock_us; // the bus cycle
    if (!pcpollquiet(now)) {
        uint8_t v = pcinpspent(0x3DA);
        pcstatusbound();
        return v;
    }
    if (now < pcstatusport.from_us || now >= pcstatusport.until_us) return pcstatusport.reread(now);
    pcstatusbound();
    pcstatusport.attrdata = 0;
    return pcstatusport.status;
}

uint8_t pcinpspent(uint16_t port)
{
    pcpoll();
    const PORT_SLOT &s = bus[port];
    return s.rd ? s.rd(port) : 0xFF;
}

uint8_t pcinp(uint16_t port)
{
    pcspend(1);
    return pcinpspent(port);
}

uint16_t inpw(uint16_t port) { return (uint16_t)(inp(port) | inp((uint16_t)(port + 1)) << 8); }

uint32_t inpd(uint16_t port) { return inpw(port) | (uint32_t)inpw((uint16_t)(port + 2)) << 16; }

void outp(uint16_t port, uint8_t value)
{
    const PORT_SLOT &s = bus[port];
    if (s.wr) s.wr(port, value);
}

void outpw(uint16_t port, uint16_t value)
{
    outp(port, (uint8_t)value);
    outp((uint16_t)(port + 1), (uint8_t)(value >> 8));
}

void outpd(uint16_t port, uint32_t value)
{
    outpw(port, (uint16_t)value);
    outpw((uint16_t)(port + 2), (uint16_t)(value >> 16));
}
