// pit.cpp - the 8254 programmable interval timer, channel 0 (IRQ 0).
//
// Register map (channel 0 only; channels 1 and 2 are not fitted):
//   0x40 write  channel 0 count: low byte, high byte, or low then high byte,
//               as the access mode says; a complete count (0 = 65536)
//               restarts the period at once
//   0x40 read   the latched count when a latch is pending, else the running
//               count, in the same byte order
//   0x43 write  control word: bits 7-6 channel (0 served), 5-4 access (00
//               latch the count, 01 low byte, 10 high byte, 11 low then
//               high), 3-1 mode (2 rate generator, 3 square wave), 0 BCD
//               (binary counting only)
//
// The input clock runs at 1,193,182 Hz. IRQ 0 rises at the start of every
// period. In mode 3 the count steps down by two and runs through twice a
// period, as the real part does; the BIOS leaves the channel in mode 3.
//
// A tick is never lost to a host that was busy: periods that passed between
// two poll points are delivered one after another at the next poll point, so
// the program's tick count keeps the wall clock's pace in real time and
// counts exactly on the virtual clock. A backlog longer than a quarter second
// (a suspended host) is dropped.
#include "pit.h"
#include "pc.h"

namespace {

constexpr uint64_t INPUT_HZ = 1193182;
constexpr uint64_t CATCHUP_US = 100; // retry of a catching-up tick held back

struct PIT_STATE {
    uint32_t reload = 65536; // current divisor
    uint8_t mode = 3;
    uint8_t access = 3;
    int write_hi = 0; // lo/hi access: the next write is the high byte
    uint8_t write_lo = 0;
    int read_hi = 0; // lo/hi access: the next read is the high byte
    int latched = 0; // a latched count waits to be read
    uint16_t latch = 0;
    int running = 1;        // a control word stops the count until reloaded
    uint64_t start_clk = 0; // input clock at which the count was loaded
    uint64_t next_clk = 0;  // input clock of the next IRQ 0
    uint32_t backlog = 0;   // periods passed but not yet raised
    PC_EVENT tick;
};

PIT_STATE pit;

uint64_t clk_of_us(uint64_t us)
{
    return us / 1000000 * INPUT_HZ + us % 1000000 * INPUT_HZ / 1000000;
}

// The first microsecond at or after input clock clk.
uint64_t us_of_clk(uint64_t clk)
{
    return clk / INPUT_HZ * 1000000 + (clk % INPUT_HZ * 1000000 + INPUT_HZ - 1) / INPUT_HZ;
}

uint32_t max_backlog() { return (uint32_t)(INPUT_HZ / 4 / pit.reload) + 1; }

void arm_next(uint64_t catchup_us)
{
    if (!pit.running) {
        pcdisarm(&pit.tick);
        return;
    }
    pcarm(&pit.tick, pit.backlog ? catchup_us : us_of_clk(pit.next_clk));
}

// A tick at its own time is raised wherever the program is. Ticks that catch
// up are raised one at a time, each once the last has been taken, and never
// inside an interrupt handler: there they would land in the program's own
// timer handler, which runs no callbacks for a tick that arrives meanwhile.
void fire_tick(PC_EVENT *)
{
    uint64_t now_us = pcclock_us();
    uint64_t now = clk_of_us(now_us);
    int ontime = 0;
    while (pit.next_clk <= now) {
        pit.backlog++;
        pit.next_clk += pit.reload;
        ontime = 1;
    }
    if (pit.backlog > max_backlog()) pit.backlog = max_backlog();
    int raised = 0;
    if (pit.backlog && !pcirqwaiting(0) && (ontime || !pcinhandler())) {
        pit.backlog--;
        pcirq(0);
        raised = 1;
    }
    // Raised: the next may follow in the poll's next pass. Held back by the
    // controller (the program keeps interrupts off): a little later. Held
    // back by a handler: at the first poll point after it, which on the
    // virtual clock is a microsecond on (a wait there must see time pass).
    uint64_t retry_us = now_us;
    if (!raised && pcirqwaiting(0))
        retry_us = now_us + CATCHUP_US;
    else if (!raised && pcvirtualclock())
        retry_us = now_us + 1;
    arm_next(retry_us);
}

void load_count(uint32_t value)
{
    pit.reload = value ? value : 65536;
    pit.start_clk = clk_of_us(pcclock_us());
    pit.next_clk = pit.start_clk + pit.reload;
    pit.backlog = 0;
    pit.running = 1;
    arm_next(0);
}

uint16_t current_count()
{
    if (!pit.running) return (uint16_t)pit.reload;
    uint64_t n = pit.reload;
    uint64_t phase = (clk_of_us(pcclock_us()) - pit.start_clk) % n;
    if (pit.mode == 3) {
        uint64_t first = (n + 1) / 2;
        uint64_t step = phase < first ? phase : phase - first;
        return (uint16_t)(n - 2 * step);
    }
    return (uint16_t)(n - phase);
}

uint8_t read_p40(uint16_t)
{
    uint16_t value = pit.latched ? pit.latch : current_count();
    int high;
    if (pit.access == 1)
        high = 0;
    else if (pit.access == 2)
        high = 1;
    else {
        high = pit.read_hi;
        pit.read_hi = !pit.read_hi;
    }
    // A latch holds until all of its bytes are read.
    if (pit.latched && (pit.access != 3 || high)) pit.latched = 0;
    return high ? (uint8_t)(value >> 8) : (uint8_t)value;
}

void write_p40(uint16_t, uint8_t value)
{
    switch (pit.access) {
    case 1: load_count(value); return;
    case 2: load_count((uint32_t)value << 8); return;
    default:
        if (!pit.write_hi) {
            pit.write_lo = value;
            pit.write_hi = 1;
            return;
        }
        pit.write_hi = 0;
        load_count((uint32_t)value << 8 | pit.write_lo);
    }
}

void write_p43(uint16_t, uint8_t value)
{
    if (value >> 6 != 0) return; // channels 1, 2 and read-back: not fitted
    int access = value >> 4 & 3;
    if (access == 0) {
        if (!pit.latched) {
            pit.latch = current_count();
            pit.latched = 1;
        }
        return;
    }
    pit.access = (uint8_t)access;
    int mode = value >> 1 & 7;
    pit.mode = (uint8_t)(mode == 3 || mode == 7 ? 3 : 2);
    pit.write_hi = 0;
    pit.read_hi = 0;
    pit.latched = 0;
    pit.running = 0;
    arm_next(0);
}

} // namespace

void pcpitinit()
{
    pit = PIT_STATE{};
    pit.tick.fire = fire_tick;
    pcclaimports(0x40, 0x40, read_p40, write_p40);
    pcclaimports(0x43, 0x43, nullptr, write_p43);
    // As the BIOS leaves it: mode 3, low then high byte, divisor 65536.
    write_p43(0x43, 0x36);
    write_p40(0x40, 0);
    write_p40(0x40, 0);
}

uint32_t pcpitdivisor()
{
    return pit.reload;
}
