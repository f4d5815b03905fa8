// intr.cpp - interrupt vectors, the interrupt flag, the two 8259 interrupt
// controllers, the clock with its device events, and the poll points.
//
// 8259 register map (master 0x20/0x21, slave 0xA0/0xA1, slave on IRQ 2):
//   0x20 write  ICW1 (bit 4 set) / OCW2 (0x20 non-specific EOI, 0x60+n
//               specific EOI) / OCW3 (0x0A read IRR, 0x0B read ISR)
//   0x20 read   IRR or ISR as OCW3 chose
//   0x21 write  IMR (or ICW2-4 during initialisation)
//   0x21 read   IMR
#include "intr.h"
#include "ports.h"
#include "../host/host.h"

#include <vector>

PC_POLLSTATE pcpollstate{0, 0, 1, 0, &hostscriptchanges};

namespace {

struct PIC8259 {
    uint8_t imr = 0;
    uint8_t irr = 0;
    uint8_t isr = 0;
    uint8_t read_isr = 0; // OCW3 choice for reads of the command port
    int icw_step = 0;     // >0 while ICW2-4 are expected on the data port
    int icw4 = 0;
};

PIC8259 pic[2];
PC_HANDLER vectors[256];
int iflag = 1;

int &virtualmode = pcpollstate.virtualmode;
uint64_t &vclock_us = pcpollstate.vclock_us;
uint64_t realstart_us = 0;
uint64_t lastpump_us = 0;
std::vector<PC_EVENT *> events;

// What lets a poll point with nothing to do return at once (a retrace wait
// polls the status port hundreds of thousands of times): no armed event is
// due before firstdue_us (never later than the earliest armed event; pcarm
// lowers it, a full poll works it out again), and no pump is due before
// nextpump_us (a millisecond on from the last pump, or the script's next
// event if sooner), which holds while the host's script is the one seen at
// that pump (hostscriptchanges).
uint64_t firstdue_us = 0;
uint64_t nextpump_us = 0;
uint32_t &scriptseen = pcpollstate.scriptseen;

// Anything that may make an interrupt deliverable (a request, the flag
// set, a controller's mask or end of interrupt) ends the quiet stretch.
void setquiet(uint64_t until_us)
{
    pcpollstate.quiet_until_us = until_us;
    pcstatusbound();
}

void unquiet()
{
    setquiet(0);
}

// Priority order of the master: 0 highest, 7 lowest (no rotation is used).
int highest(uint8_t bits)
{
    for (int i = 0; i < 8; i++)
        if (bits & (1 << i)) return i;
    return -1;
}

// The line a controller would signal now: requested, unmasked, and of higher
// priority than anything in service.
int pending_line(const PIC8259 &p, uint8_t extra_irr)
{
    uint8_t req = (uint8_t)((p.irr | extra_irr) & ~p.imr);
    int r = highest(req);
    if (r < 0) return -1;
    int s = highest(p.isr);
    if (s >= 0 && s <= r) return -1;
    return r;
}

// Returns the IRQ (0-15) to deliver now and marks it in service, or -1.
int acknowledge()
{
    int slave_line = pending_line(pic[1], 0);
    int m = pending_line(pic[0], slave_line >= 0 ? 0x04 : 0);
    if (m < 0) return -1;
    pic[0].isr |= (uint8_t)(1 << m);
    pic[0].irr &= (uint8_t)~(1 << m);
    if (m != 2) return m;
    pic[1].isr |= (uint8_t)(1 << slave_line);
    pic[1].irr &= (uint8_t)~(1 << slave_line);
    return 8 + slave_line;
}

void eoi(PIC8259 &p, uint8_t cmd)
{
    if (cmd == 0x20) {
        int s = highest(p.isr);
        if (s >= 0) p.isr &= (uint8_t)~(1 << s);
    } else {
        p.isr &= (uint8_t)~(1 << (cmd & 7));
    }
}

uint8_t read_p20(uint16_t port)
{
    PIC8259 &p = pic[port >= 0xA0];
    if (port & 1) return p.imr;
    return p.read_isr ? p.isr : p.irr;
}

void write_p20(uint16_t port, uint8_t value)
{
    PIC8259 &p = pic[port >= 0xA0];
    unquiet();
    if (port & 1) {
        if (p.icw_step) {
            // ICW2 (vector base; the PC keeps the standard bases), ICW3, ICW4.
            p.icw_step++;
            if (p.icw_step > (p.icw4 ? 4 : 3)) p.icw_step = 0;
            return;
        }
        p.imr = value;
        return;
    }
    if (value & 0x10) { // ICW1 starts initialisation
        p = PIC8259{};
        p.icw_step = 1;
        p.icw4 = value & 1;
        return;
    }
    if ((value & 0x18) == 0x08) { // OCW3
        if (value & 2) p.read_isr = value & 1;
        return;
    }
    if (value == 0x20 || (value & 0xF8) == 0x60) eoi(p, value);
}

int vector_of(int irq) { return irq < 8 ? 8 + irq : 0x70 + irq - 8; }

int interrupt_waiting()
{
    int slave_line = pending_line(pic[1], 0);
    return pending_line(pic[0], slave_line >= 0 ? 0x04 : 0) >= 0;
}

int handlerdepth = 0; // interrupt handlers running, nested

void deliver()
{
    while (iflag) {
        int irq = acknowledge();
        if (irq < 0) return;
        iflag = 0; // the processor clears IF on entry; iret restores it
        handlerdepth++;
        if (vectors[vector_of(irq)]) vectors[vector_of(irq)]();
        handlerdepth--;
        iflag = 1;
    }
}

// Fires, in due order, each event that is due, once: an event its device
// re-arms for a time already reached fires in the next pass, after the
// interrupts it raised have been delivered. Returns how many fired.
int fire_due()
{
    constexpr int MAXPASS = 64;
    PC_EVENT *fired[MAXPASS];
    int count = 0;
    uint64_t now = pcclock_us();
    while (count < MAXPASS) {
        PC_EVENT *due = nullptr;
        for (PC_EVENT *e : events) {
            if (!e->armed || e->due_us > now || (due && e->due_us >= due->due_us)) continue;
            int again = 0;
            for (int i = 0; i < count; i++) again |= fired[i] == e;
            if (!again) due = e;
        }
        if (!due) break;
        due->armed = 0;
        fired[count++] = due;
        due->fire(due);
    }
    return count;
}

// The earliest armed event, or null.
PC_EVENT *next_event()
{
    PC_EVENT *next = nullptr;
    for (PC_EVENT *e : events)
        if (e->armed && (!next || e->due_us < next->due_us)) next = e;
    return next;
}

} // namespace

void pcsetvector(int n, PC_HANDLER handler) { vectors[n & 255] = handler; }

PC_HANDLER pcgetvector(int n) { return vectors[n & 255]; }

void pcdisable() { iflag = 0; }

void pcenable()
{
    iflag = 1;
    unquiet();
}

int pcinterruptsenabled() { return iflag; }

int pcsaveflags()
{
    int f = iflag;
    iflag = 0;
    return f;
}

void pcrestoreflags(int flags)
{
    iflag = flags ? 1 : 0;
    unquiet();
}

int pcirqwaiting(int line)
{
    if (line < 0 || line > 15) return 0;
    return (line < 8 ? pic[0].irr >> line : pic[1].irr >> (line - 8)) & 1;
}

int pcinhandler() { return handlerdepth > 0; }

void pcirq(int line)
{
    if (line < 0 || line > 15) return;
    unquiet();
    if (line < 8)
        pic[0].irr |= (uint8_t)(1 << line);
    else
        pic[1].irr |= (uint8_t)(1 << (line - 8));
}

uint64_t pcclock_us() { return virtualmode ? vclock_us : hostnow_us() - realstart_us; }

int pcvirtualclock() { return virtualmode; }

void pcspend(uint64_t delay_us)
{
    if (virtualmode) vclock_us += delay_us;
}

void pcarm(PC_EVENT *ev, uint64_t due_us)
{
    ev->due_us = due_us;
    ev->armed = 1;
    if (due_us < firstdue_us) firstdue_us = due_us;
    if (due_us < pcpollstate.quiet_until_us) setquiet(due_us);
    for (PC_EVENT *e : events)
        if (e == ev) return;
    events.push_back(ev);
}

// A disarmed event leaves firstdue_us early, which costs one full poll.
void pcdisarm(PC_EVENT *ev) { ev->armed = 0; }

uint64_t pcnextdue_us()
{
    PC_EVENT *next = next_event();
    return next ? next->due_us : UINT64_MAX;
}

void pcpoll()
{
    uint64_t now = pcclock_us();
    // Nothing due, no pump due, and nothing the controllers would signal:
    // the full poll below would do nothing.
    if (now < firstdue_us && now < nextpump_us && now >= lastpump_us &&
        scriptseen == hostscriptchanges &&
        !(iflag && (pic[0].irr | pic[1].irr) && interrupt_waiting()))
        return;
    // Host events are read about once a millisecond of machine time, and
    // whenever a scripted event has come due: pcidle stops the virtual clock
    // at that event, and it must be delivered there, not a millisecond on.
    if (now - lastpump_us >= 1000 || now < lastpump_us || hostnextdue_us() <= now) {
        lastpump_us = now;
        hostpump(now);
    }
    // A device with more to raise than one interrupt (the timer catching up
    // on ticks that fell between two poll points) raises the next once the
    // last has been delivered, so none is lost to the host's slowness.
    fire_due();
    deliver();
    for (int pass = 0; pass < 1024 && fire_due() && iflag && interrupt_waiting(); pass++) deliver();
    PC_EVENT *next = next_event();
    firstdue_us = next ? next->due_us : UINT64_MAX;
    uint64_t scripted = hostnextdue_us();
    nextpump_us = lastpump_us + 1000 < scripted ? lastpump_us + 1000 : scripted;
    scriptseen = hostscriptchanges;
    // The early return above holds below this clock while nothing else
    // changes; on the real clock every read looks at the host's clock.
    uint64_t quiet = firstdue_us < nextpump_us ? firstdue_us : nextpump_us;
    if (!virtualmode || (iflag && (pic[0].irr | pic[1].irr) && interrupt_waiting())) quiet = 0;
    setquiet(quiet);
}

void pcidle()
{
    PC_EVENT *next = next_event();
    uint64_t now = pcclock_us();
    uint64_t to = next ? next->due_us : UINT64_MAX;
    uint64_t scripted = hostnextdue_us();
    if (scripted < to) to = scripted;
    if (virtualmode) {
        // Jump straight to the next thing that can happen, unless an
        // interrupt is already waiting; with nothing scheduled, let a
        // millisecond pass so time-outs still run out.
        if (!(iflag && interrupt_waiting())) {
            if (to == UINT64_MAX) to = now + 1000;
            if (to > now) vclock_us = to;
        }
    } else {
        uint64_t wait = to > now ? to - now : 0;
        if (wait > 1000) wait = 1000;
        if (wait) hostsleep_us(wait);
    }
    pcpoll();
}

// Fitted by pcstart: the controllers come up with every line masked but the
// timer, keyboard and cascade, as the BIOS leaves them.
void pcintrinit(int virtual_clock)
{
    pic[0] = PIC8259{};
    pic[1] = PIC8259{};
    pic[0].imr = 0xB8; // IRQ 0, 1, 2, 6 open
    pic[1].imr = 0x8D; // slave: IRQ 9, 12, 13, 14 open (the usual BIOS setup)
    for (auto &v : vectors) v = nullptr;
    iflag = 1;
    handlerdepth = 0;
    virtualmode = virtual_clock;
    vclock_us = 0;
    realstart_us = hostnow_us();
    lastpump_us = 0;
    events.clear();
    firstdue_us = 0; // the first poll is a full one and works these out
    nextpump_us = 0;
    scriptseen = hostscriptchanges;
    hostscriptbound = &pcstatusport.fast_until_us;
    setquiet(0);
    pcclaimports(0x20, 0x21, read_p20, write_p20);
    pcclaimports(0xA0, 0xA1, read_p20, write_p20);
}
