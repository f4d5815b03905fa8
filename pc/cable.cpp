// cable.cpp - serial lines between two PCs over host sockets: records
// stamped with PC time, the grants that keep the two clocks in step, and
// the null-modem cable plug.
#include "cable.h"
#include "uart.h"
#include "pc.h"
#include "../host/host.h"
#include "../host/serial.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

struct LINE_STATE {
    int handle = -1;
    int64_t offset_us = 0;   // the peer's clock to ours
    uint64_t granted_us = 0; // nothing more from the peer arrives before this
    uint64_t given_us = 0;   // nothing more from us arrives before this
    const LINE_OWNER *owner = nullptr;
    PC_EVENT horizon; // virtual clock: the clock reached granted_us; real: a poll
};

LINE_STATE line[UARTPORTS];

int portof(PC_EVENT *ev)
{
    for (int i = 0; i < UARTPORTS; i++)
        if (ev == &line[i].horizon) return i;
    return 0;
}

void linelost(int port, const char *why)
{
    LINE_STATE &l = line[port];
    if (l.handle < 0) return;
    std::fprintf(stderr, "korva: COM%d: %s; the line is down\n", port + 1, why);
    hostlinkclose(l.handle);
    l.handle = -1;
    pcdisarm(&l.horizon);
    if (l.owner && l.owner->lost) l.owner->lost(port);
}

void take(int port, const HOST_LINKREC &rec)
{
    LINE_STATE &l = line[port];
    int64_t t = (int64_t)rec.time_us + l.offset_us;
    uint64_t at = t > 0 ? (uint64_t)t : 0;
    if (at > l.granted_us) l.granted_us = at;
    if (rec.kind == REC_GRANT) return;
    if (!pcvirtualclock()) at = pcclock_us();
    if (l.owner && l.owner->deliver) l.owner->deliver(port, rec.kind, rec.value, at);
}

void grant(int port, uint64_t until_us)
{
    LINE_STATE &l = line[port];
    if (l.handle < 0 || until_us <= l.given_us) return;
    l.given_us = until_us;
    HOST_LINKREC g{REC_GRANT, until_us, 0};
    if (!hostlinksend(l.handle, &g, 1)) linelost(port, "the other PC went away");
}

// How far a grant reaches: to the PC's next event of its own, at most
// GRANTAHEAD_US on, plus the character time on the wire. Between events the
// program sits waiting (the serial code sends from its timer tick and the
// transmitter's interrupts, both events), so granting that far loses
// nothing and saves the two PCs most of their turns. A program that does
// send sooner (answering a byte at once from its main loop) has the byte
// arrive at the time granted: later than on a real cable, but the same on
// every run.
constexpr uint64_t GRANTAHEAD_US = 10000;

uint64_t grantuntil(int port, uint64_t now)
{
    uint64_t next = pcnextdue_us();
    if (next < now) next = now;
    if (next > now + GRANTAHEAD_US) next = now + GRANTAHEAD_US;
    return next + pcuartchar_us(port);
}

// On the virtual clock: takes the peer's records, waiting up to the bound
// for each, until one reaches past the clock; no further, so the queues
// downstream hold only what is due soon, whatever the host's timing. On the
// real-time clock: takes what has come, a bounded number at a time.
constexpr int REALBATCH = 256;

void catch_up(int port)
{
    LINE_STATE &l = line[port];
    uint64_t now = pcclock_us();
    int virt = pcvirtualclock();
    if (virt) grant(port, grantuntil(port, now));
    uint64_t start_ms = hostnow_us() / 1000;
    HOST_LINKREC rec;
    for (int taken = 0; l.handle >= 0 && (virt ? l.granted_us <= now : taken < REALBATCH);
         taken++) {
        int waited = (int)(hostnow_us() / 1000 - start_ms);
        if (virt && waited >= LINKWAIT_MS) {
            linelost(port, "the other PC sent nothing for 20 s");
            return;
        }
        int r = hostlinkrecv(l.handle, &rec, virt ? LINKWAIT_MS - waited : 0);
        if (r < 0) {
            linelost(port, "the other PC closed the line");
            return;
        }
        if (r == 0 && !virt) break;
        if (r > 0) take(port, rec);
    }
}

void arm(int port)
{
    LINE_STATE &l = line[port];
    if (l.handle < 0) return;
    if (pcvirtualclock())
        pcarm(&l.horizon, l.granted_us);
    else
        pcarm(&l.horizon, pcclock_us() + 1000);
}

void fire_horizon(PC_EVENT *ev)
{
    int port = portof(ev);
    catch_up(port);
    arm(port);
}

// The cable's plug: a null-modem cable crosses DTR to DSR and DCD, RTS to
// CTS, the transmit pin to the receive pin.
void cable_send(int port, uint64_t start_us, uint8_t byte)
{
    pclinesend(port, REC_BYTE, byte, start_us + pcuartchar_us(port));
}

void cable_outputs(int port, uint8_t lines)
{
    pclinesend(port, REC_LINES, lines, pcclock_us() + pcuartchar_us(port));
}

void cable_unplug(int port)
{
    pclinestop(port);
}

void cable_deliver(int port, uint8_t kind, uint8_t value, uint64_t at_us)
{
    if (kind == REC_BYTE)
        pcuartreceive(port, at_us, value);
    else if (kind == REC_LINES)
        pcuartinputs(
            port, at_us,
            (uint8_t)((value & MCR_RTS ? MSR_CTS : 0) | (value & MCR_DTR ? MSR_DSR | MSR_DCD : 0)));
}

// A pulled cable leaves the lines off.
void cable_lost(int port)
{
    pcuartinputs(port, pcclock_us(), 0);
}

const SERIAL_PLUG cableplug = {cable_send, cable_outputs, cable_unplug};
const LINE_OWNER cableowner = {cable_deliver, cable_lost};

void resetcable()
{
    for (LINE_STATE &l : line)
        l = LINE_STATE{};
}
PC_RESET cablereset(resetcable);

} // namespace

void pclinestart(int port, int handle, int64_t offset_us, uint64_t granted_us,
                 const LINE_OWNER *owner)
{
    LINE_STATE &l = line[port & 3];
    if (l.handle >= 0) hostlinkclose(l.handle);
    l = LINE_STATE{};
    l.handle = handle;
    l.offset_us = offset_us;
    l.granted_us = granted_us;
    l.owner = owner;
    l.horizon.fire = fire_horizon;
    arm(port & 3);
}

int pclinesend(int port, uint8_t kind, uint8_t value, uint64_t at_us)
{
    LINE_STATE &l = line[port & 3];
    if (l.handle < 0) return 0;
    // A byte sent sooner than a grant promised (the program made the line
    // faster since) arrives at the promised time.
    if (at_us < l.given_us) at_us = l.given_us;
    l.given_us = at_us;
    HOST_LINKREC rec{kind, at_us, value};
    if (!hostlinksend(l.handle, &rec, 1)) {
        linelost(port & 3, "the other PC went away");
        return 0;
    }
    return 1;
}

void pclinestop(int port)
{
    LINE_STATE &l = line[port & 3];
    if (l.handle >= 0) hostlinkclose(l.handle);
    pcdisarm(&l.horizon);
    l.handle = -1;
}

int pclineup(int port)
{
    return line[port & 3].handle >= 0;
}

int pclinerecvraw(int port, uint8_t *kind, uint64_t *time_us, uint8_t *value, int wait_ms)
{
    LINE_STATE &l = line[port & 3];
    if (l.handle < 0) return -1;
    HOST_LINKREC rec;
    int r = hostlinkrecv(l.handle, &rec, wait_ms);
    if (r < 0) {
        linelost(port & 3, "the other PC closed the line");
        return -1;
    }
    if (r == 0) return 0;
    *kind = rec.kind;
    *time_us = rec.time_us;
    *value = rec.value;
    return 1;
}

void pccableplug(int port, const char *setting)
{
    int handle = -1;
    if (std::strncmp(setting, "listen:", 7) == 0) {
        int listener = hostlinklisten(std::atoi(setting + 7), 0);
        if (listener >= 0) {
            std::fprintf(stderr, "korva: COM%d: waiting on port %d for the other PC\n", port + 1,
                         hostlinkport(listener));
            handle = hostlinkaccept(listener, LINKWAIT_MS);
            hostlinkclose(listener);
        }
    } else if (std::strncmp(setting, "tcp:", 4) == 0) {
        std::string hostport = setting + 4;
        size_t colon = hostport.rfind(':');
        if (colon != std::string::npos)
            handle = hostlinkconnect(hostport.substr(0, colon).c_str(),
                                     std::atoi(hostport.c_str() + colon + 1), LINKWAIT_MS);
    }
    if (handle < 0) {
        std::fprintf(stderr, "korva: COM%d=%s: no other PC on the line; the cable hangs loose\n",
                     port + 1, setting);
        return;
    }
    pclinestart(port, handle, 0, 0, &cableowner);
    pcuartplug(port, &cableplug);
}
