// intr.h - interrupts, the clock and the poll points.
//
// One thread: interrupts are not preemptive. A device raises an IRQ line on
// the interrupt controller; the PC runs the handlers of due, unmasked
// interrupts at the next poll point (every port read, every real-mode service
// call and pcidle), each to completion, with interrupts disabled on entry as
// the processor would leave them. A handler acknowledges the controller
// through its ports (EOI on 0x20/0xA0), as on the real machine.
#pragma once
#include <cstdint>

using PC_HANDLER = void (*)();

// Interrupt vectors 0-255. Hardware IRQ 0-7 arrive on vectors 8-15, IRQ 8-15
// on 0x70-0x77. A null vector means nothing happens when it is taken.
void pcsetvector(int n, PC_HANDLER handler);
PC_HANDLER pcgetvector(int n);

// cli / sti: the interrupt flag itself, so they do not count. pcsaveflags and
// pcrestoreflags stand for pushf/cli ... popf, which is how nested sections
// keep the caller's state.
void pcdisable();
void pcenable();
int pcinterruptsenabled();
int pcsaveflags();
void pcrestoreflags(int flags);

// Raised by devices: the IRQ line went active (edge); the controller latches
// it until it is delivered.
void pcirq(int line);
// 1 while the line's request waits in the controller, not yet taken.
int pcirqwaiting(int line);
// 1 while an interrupt handler runs (the PC is inside a delivery).
int pcinhandler();

// A poll point: pumps host events, fires due clock events and delivers due
// interrupts. Port reads and service calls call it themselves.
void pcpoll();

// The one call for a wait loop: on the virtual clock it advances time to the
// next due event; on the real-time clock it sleeps briefly. Either way it then
// runs as pcpoll.
void pcidle();

// Clock in microseconds since pcstart.
uint64_t pcclock_us();

// What an inline port read (ports.h) needs to see that a poll point would do
// nothing: the virtual clock, and the clock below which no event, host pump
// or interrupt can be due, which holds while the host's script is the one
// the last full poll saw. Kept by intr.cpp; 0 in quiet_until_us makes the
// next poll point a full one.
struct PC_POLLSTATE {
    uint64_t vclock_us = 0;
    uint64_t quiet_until_us = 0;
    int virtualmode = 1;
    uint32_t scriptseen = 0;
    const uint32_t *scriptchanges; // the host's count of changes to its script
};
extern PC_POLLSTATE pcpollstate;

// 1 when a poll point at the virtual clock now would return at once.
inline int pcpollquiet(uint64_t now)
{
    return now < pcpollstate.quiet_until_us && *pcpollstate.scriptchanges == pcpollstate.scriptseen;
}
// 1 on the virtual clock (tests, headless runs).
int pcvirtualclock();
// Moves the virtual clock on by delay_us (the cost of work the program does
// that the PC should see take time); ignored on the real-time clock.
void pcspend(uint64_t delay_us);

// A clock event of a device: fire() is called at a poll point once the clock
// has reached due_us. Re-arm from fire() for a periodic source.
struct PC_EVENT {
    uint64_t due_us = 0;
    void (*fire)(PC_EVENT *ev) = nullptr;
    int armed = 0;
};
void pcarm(PC_EVENT *ev, uint64_t due_us);
void pcdisarm(PC_EVENT *ev);
// The earliest due time of the armed events, UINT64_MAX when none: until
// then the PC does nothing of its own accord.
uint64_t pcnextdue_us();
