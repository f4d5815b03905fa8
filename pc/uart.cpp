// uart.cpp - the 16550 UART of each serial port.
//
// Register map (base 3F8h, 2F8h, 3E8h or 2E8h; DLAB is LCR bit 7):
//   +0 read   RBR receive buffer (the oldest byte of the receive FIFO)
//   +0 write  THR transmit holding register (into the transmit FIFO)
//   +0/+1     DLL/DLM divisor latch while DLAB is set
//   +1        IER: bit 0 received data (and the FIFO's time-out), 1 THR
//             empty, 2 line status, 3 modem status
//   +2 read   IIR: bit 0 set when nothing is pending, bits 1-3 the source
//             (6 line status, 4 received data, 0Ch character time-out,
//             2 THR empty, 0 modem status), bits 6-7 set with the FIFOs on
//   +2 write  FCR: bit 0 FIFOs on, 1 clear receive FIFO, 2 clear transmit
//             FIFO, bits 6-7 receive trigger 1, 4, 8, 14 bytes
//   +3        LCR: word length, stop bits, parity, bit 6 break, bit 7 DLAB
//   +4        MCR: bit 0 DTR, 1 RTS, 2 OUT1, 3 OUT2 (gates the IRQ line on
//             the PC's board), 4 loop
//   +5 read   LSR: bit 0 data ready, 1 overrun (cleared by the read),
//             5 THR empty, 6 transmitter empty
//   +6 read   MSR: bits 0-3 changes of CTS, DSR, trailing edge of RI, DCD
//             since the last read; bits 4-7 CTS, DSR, RI, DCD
//   +7        SCR scratch register
//
// Timing: a character occupies the line 10 bits x divisor / 115200 s of PC
// time. A byte written to an idle transmitter moves at once into the shift
// register (THR empty again, its interrupt follows); the next one moves when
// the last has left the pin. The receiver's time-out interrupt rises when
// the FIFO holds bytes and none arrived or was read for four characters.
// Data bits, parity and stop bits are not modelled: eight-bit bytes pass as
// they are.
#include "uart.h"
#include "pc.h"
#include "cable.h"
#include "modem.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

constexpr uint16_t BASES[UARTPORTS] = {0x3F8, 0x2F8, 0x3E8, 0x2E8};
constexpr int DEFAULTIRQ[UARTPORTS] = {4, 3, 4, 3};
constexpr int FIFOSIZE = 16;
constexpr int ARRIVALS = 4096; // bytes and line changes on their way in
constexpr int TRIGGERS[4] = {1, 4, 8, 14};

enum { FROMLINE, INPUTS, LOOPED };

struct ARRIVAL {
    uint64_t at_us;
    uint8_t kind; // FROMLINE, INPUTS (value is MSR bits 4-7) or LOOPED
    uint8_t value;
};

struct UART_STATE {
    int fitted = 0;
    uint16_t base = 0;
    int irq = 4;
    uint8_t ier = 0, lcr = 0, mcr = 0, lsr = 0x60, msrdelta = 0, scr = 0;
    uint8_t inputs = 0; // CTS, DSR, RI, DCD from the plug (MSR bits 4-7)
    uint16_t divisor = 12;
    int fifoon = 0;
    int trigger = 1;
    uint8_t rx[FIFOSIZE] = {};
    int rxhead = 0, rxcount = 0;
    uint8_t tx[FIFOSIZE] = {};
    int txhead = 0, txcount = 0;
    int shifting = 0;    // a byte is leaving the transmit pin
    int threpending = 0; // the THR-empty interrupt is latched
    int timeoutdue = 0;  // the character time-out interrupt is latched
    int irqout = 0;      // the IRQ line as the port drives it
    ARRIVAL arrivals[ARRIVALS] = {};
    int arrhead = 0, arrcount = 0;
    PC_EVENT shiftdone; // the byte in the shift register has left
    PC_EVENT arrive;    // the oldest arrival reaches the port
    PC_EVENT rxtimeout; // four characters without receive FIFO activity
    const SERIAL_PLUG *plug = nullptr;
};

UART_STATE uart[UARTPORTS];

int portof(PC_EVENT *ev)
{
    for (int i = 0; i < UARTPORTS; i++)
        if (ev == &uart[i].shiftdone || ev == &uart[i].arrive || ev == &uart[i].rxtimeout) return i;
    return 0;
}

uint64_t char_us(const UART_STATE &u)
{
    uint64_t d = u.divisor ? u.divisor : 65536;
    return (d * 10 * 1000000 + 57600) / 115200;
}

int looped(const UART_STATE &u)
{
    return u.mcr & 0x10;
}

// MSR bits 4-7: the plug's lines, or in loop mode the port's own outputs
// (RTS to CTS, DTR to DSR, OUT1 to RI, OUT2 to DCD).
uint8_t msrinputs(const UART_STATE &u)
{
    if (!looped(u)) return u.inputs;
    uint8_t m = u.mcr;
    return (uint8_t)((m & 2 ? MSR_CTS : 0) | (m & 1 ? MSR_DSR : 0) | (m & 4 ? MSR_RI : 0) |
                     (m & 8 ? MSR_DCD : 0));
}

// Records the changes between two states of the inputs in the delta bits.
void inputschanged(UART_STATE &u, uint8_t before, uint8_t after)
{
    uint8_t changed = before ^ after;
    if (changed & MSR_CTS) u.msrdelta |= 0x01;
    if (changed & MSR_DSR) u.msrdelta |= 0x02;
    if ((before & MSR_RI) && !(after & MSR_RI)) u.msrdelta |= 0x04;
    if (changed & MSR_DCD) u.msrdelta |= 0x08;
}

int rxready(const UART_STATE &u)
{
    return u.rxcount > 0;
}

// The pending source as IIR bits 1-3 (with bit 0 clear), or 1 for none.
uint8_t source(const UART_STATE &u)
{
    if ((u.ier & 4) && (u.lsr & 0x1E)) return 0x06;
    if (u.ier & 1) {
        if (rxready(u) && u.rxcount >= (u.fifoon ? u.trigger : 1)) return 0x04;
        if (u.fifoon && u.timeoutdue && rxready(u)) return 0x0C;
    }
    if ((u.ier & 2) && u.threpending) return 0x02;
    if ((u.ier & 8) && u.msrdelta) return 0x00;
    return 0x01;
}

// The IRQ output follows the pending source, gated by OUT2; in loop mode
// the OUT2 pin is held inactive and nothing reaches the controller. The
// controller sees the rising edge.
void update_irq(UART_STATE &u)
{
    int active = (u.mcr & 0x08) && !looped(u) && source(u) != 0x01;
    if (active && !u.irqout) pcirq(u.irq);
    u.irqout = active;
}

void restart_timeout(UART_STATE &u)
{
    u.timeoutdue = 0;
    if (u.rxcount > 0)
        pcarm(&u.rxtimeout, pcclock_us() + 4 * char_us(u));
    else
        pcdisarm(&u.rxtimeout);
}

void fire_timeout(PC_EVENT *ev)
{
    UART_STATE &u = uart[portof(ev)];
    if (u.rxcount > 0) u.timeoutdue = 1;
    update_irq(u);
}

// A whole byte has come in through the receive pin.
void take_byte(UART_STATE &u, uint8_t byte)
{
    int room = u.fifoon ? FIFOSIZE : 1;
    if (u.rxcount >= room) {
        // The FIFO keeps its bytes and the new one is lost; without FIFOs
        // the new byte overwrites the holding register.
        u.lsr |= 0x02;
        if (!u.fifoon) u.rx[u.rxhead] = byte;
    } else {
        u.rx[(u.rxhead + u.rxcount) % FIFOSIZE] = byte;
        u.rxcount++;
    }
    u.lsr |= 0x01;
    restart_timeout(u);
}

void setinputs(UART_STATE &u, uint8_t bits)
{
    uint8_t before = msrinputs(u);
    u.inputs = bits & 0xF0;
    if (!looped(u)) inputschanged(u, before, msrinputs(u));
}

void arm_arrival(UART_STATE &u)
{
    if (u.arrcount)
        pcarm(&u.arrive, u.arrivals[u.arrhead].at_us);
    else
        pcdisarm(&u.arrive);
}

void fire_arrive(PC_EVENT *ev)
{
    UART_STATE &u = uart[portof(ev)];
    uint64_t now = pcclock_us();
    while (u.arrcount && u.arrivals[u.arrhead].at_us <= now) {
        ARRIVAL a = u.arrivals[u.arrhead];
        u.arrhead = (u.arrhead + 1) % ARRIVALS;
        u.arrcount--;
        // In loop mode the receive pin is cut off; a byte looped inside
        // arrives while the loop lasts.
        if (a.kind == INPUTS)
            setinputs(u, a.value);
        else if ((a.kind == LOOPED) == (looped(u) != 0))
            take_byte(u, a.value);
    }
    arm_arrival(u);
    update_irq(u);
}

int queue_arrival(UART_STATE &u, uint64_t at_us, int kind, uint8_t value)
{
    if (u.arrcount == ARRIVALS) return 0;
    uint64_t now = pcclock_us();
    if (at_us < now) at_us = now;
    // Arrivals keep their order of time; one stamped earlier than the last
    // queued goes in before it.
    int i = u.arrcount;
    while (i > 0 && u.arrivals[(u.arrhead + i - 1) % ARRIVALS].at_us > at_us) {
        u.arrivals[(u.arrhead + i) % ARRIVALS] = u.arrivals[(u.arrhead + i - 1) % ARRIVALS];
        i--;
    }
    u.arrivals[(u.arrhead + i) % ARRIVALS] = ARRIVAL{at_us, (uint8_t)kind, value};
    u.arrcount++;
    arm_arrival(u);
    return 1;
}

// The next byte of the transmit FIFO goes into the shift register.
void start_shift(UART_STATE &u, int port)
{
    if (u.shifting || !u.txcount) return;
    uint8_t byte = u.tx[u.txhead];
    u.txhead = (u.txhead + 1) % FIFOSIZE;
    u.txcount--;
    u.shifting = 1;
    uint64_t now = pcclock_us();
    pcarm(&u.shiftdone, now + char_us(u));
    if (looped(u))
        queue_arrival(u, now + char_us(u), LOOPED, byte);
    else if (u.plug && u.plug->send)
        u.plug->send(port, now, byte);
    if (!u.txcount) {
        u.lsr |= 0x20;
        u.threpending = 1;
    }
}

void fire_shiftdone(PC_EVENT *ev)
{
    int port = portof(ev);
    UART_STATE &u = uart[port];
    u.shifting = 0;
    start_shift(u, port);
    if (!u.shifting) u.lsr |= 0x40;
    update_irq(u);
}

int portat(uint16_t p)
{
    for (int i = 0; i < UARTPORTS; i++)
        if (uart[i].fitted && p >= uart[i].base && p < uart[i].base + 8) return i;
    return 0;
}

uint8_t read_rbr(UART_STATE &u)
{
    if (!u.rxcount) return u.rx[u.rxhead];
    uint8_t b = u.rx[u.rxhead];
    u.rxhead = (u.rxhead + 1) % FIFOSIZE;
    u.rxcount--;
    if (!u.rxcount) u.lsr &= (uint8_t)~0x01;
    restart_timeout(u);
    return b;
}

uint8_t read_iir(UART_STATE &u)
{
    uint8_t s = source(u);
    // Reading the IIR while it reports THR empty is what clears that source.
    if (s == 0x02) u.threpending = 0;
    return (uint8_t)(s | (u.fifoon ? 0xC0 : 0));
}

uint8_t read_port(uint16_t p)
{
    int port = portat(p);
    UART_STATE &u = uart[port];
    int dlab = u.lcr & 0x80;
    uint8_t v = 0xFF;
    switch (p - u.base) {
    case 0: v = dlab ? (uint8_t)u.divisor : read_rbr(u); break;
    case 1: v = dlab ? (uint8_t)(u.divisor >> 8) : u.ier; break;
    case 2: v = read_iir(u); break;
    case 3: v = u.lcr; break;
    case 4: v = u.mcr; break;
    case 5:
        v = u.lsr;
        u.lsr &= (uint8_t)~0x1E;
        break;
    case 6:
        v = (uint8_t)(msrinputs(u) | u.msrdelta);
        u.msrdelta = 0;
        break;
    case 7: v = u.scr; break;
    }
    update_irq(u);
    return v;
}

void write_thr(UART_STATE &u, int port, uint8_t value)
{
    u.threpending = 0;
    if (u.txcount < (u.fifoon ? FIFOSIZE : 1)) {
        u.tx[(u.txhead + u.txcount) % FIFOSIZE] = value;
        u.txcount++;
    }
    u.lsr &= (uint8_t)~0x60;
    if (u.shifting) u.lsr &= (uint8_t)~0x40;
    start_shift(u, port);
    if (!u.shifting) u.lsr |= 0x40;
}

void write_fcr(UART_STATE &u, uint8_t value)
{
    int on = value & 1;
    if (on != u.fifoon || (value & 2)) {
        u.rxcount = 0;
        u.lsr &= (uint8_t)~0x01;
        restart_timeout(u);
    }
    if (on != u.fifoon || (value & 4)) {
        u.txcount = 0;
        u.lsr |= 0x20;
        if (!u.shifting) u.lsr |= 0x40;
    }
    u.fifoon = on;
    u.trigger = TRIGGERS[value >> 6 & 3];
}

void write_mcr(UART_STATE &u, int port, uint8_t value)
{
    uint8_t before = msrinputs(u);
    uint8_t oldout = looped(u) ? 0 : (uint8_t)(u.mcr & 3);
    u.mcr = value & 0x1F;
    inputschanged(u, before, msrinputs(u));
    uint8_t newout = looped(u) ? 0 : (uint8_t)(u.mcr & 3);
    if (oldout != newout && u.plug && u.plug->outputs) u.plug->outputs(port, newout);
}

void write_port(uint16_t p, uint8_t value)
{
    int port = portat(p);
    UART_STATE &u = uart[port];
    int dlab = u.lcr & 0x80;
    switch (p - u.base) {
    case 0:
        if (dlab)
            u.divisor = (uint16_t)((u.divisor & 0xFF00) | value);
        else
            write_thr(u, port, value);
        break;
    case 1:
        if (dlab) {
            u.divisor = (uint16_t)((u.divisor & 0xFF) | value << 8);
            break;
        }
        // Turning the THR-empty interrupt on while the THR is empty raises it.
        if ((value & 2) && !(u.ier & 2) && (u.lsr & 0x20)) u.threpending = 1;
        u.ier = value & 0x0F;
        break;
    case 2: write_fcr(u, value); break;
    case 3: u.lcr = value; break;
    case 4: write_mcr(u, port, value); break;
    case 7: u.scr = value; break;
    }
    update_irq(u);
}

// Built-in plug: a loopback plug in the connector wires the transmit pin to
// the receive pin, RTS to CTS, and DTR to DSR and DCD.
void loop_send(int port, uint64_t start_us, uint8_t byte)
{
    pcuartreceive(port, start_us + pcuartchar_us(port), byte);
}

void loop_outputs(int port, uint8_t lines)
{
    uint8_t in =
        (uint8_t)((lines & MCR_RTS ? MSR_CTS : 0) | (lines & MCR_DTR ? MSR_DSR | MSR_DCD : 0));
    pcuartinputs(port, pcclock_us(), in);
}

const SERIAL_PLUG loopplug = {loop_send, loop_outputs, nullptr};

int irqsetting(int port)
{
    std::string name = "KORVA_COM" + std::to_string(port + 1) + "_IRQ";
    const char *v = pcsetting(name.c_str());
    if (!v || !*v) return DEFAULTIRQ[port];
    char *end = nullptr;
    long irq = std::strtol(v, &end, 10);
    // Lines 0-2 are the timer, the keyboard and the cascade; 8 and 13 the
    // clock and the coprocessor.
    if (end == v || *end || irq < 3 || irq > 15 || irq == 8 || irq == 13) {
        std::fprintf(stderr, "%s=%s: expected an IRQ line 3-15 (not 8, 13); using %d\n",
                     name.c_str(), v, DEFAULTIRQ[port]);
        return DEFAULTIRQ[port];
    }
    return (int)irq;
}

} // namespace

void pcuartfit(int port, int irq)
{
    if (port < 0 || port >= UARTPORTS) return;
    pcuartplug(port, nullptr);
    UART_STATE &u = uart[port];
    if (u.fitted) pcreleaseports(u.base, (uint16_t)(u.base + 7));
    pcdisarm(&u.shiftdone);
    pcdisarm(&u.arrive);
    pcdisarm(&u.rxtimeout);
    u = UART_STATE{};
    u.fitted = 1;
    u.base = BASES[port];
    u.irq = irq;
    u.shiftdone.fire = fire_shiftdone;
    u.arrive.fire = fire_arrive;
    u.rxtimeout.fire = fire_timeout;
    pcclaimports(u.base, (uint16_t)(u.base + 7), read_port, write_port);
}

void pcuartplug(int port, const SERIAL_PLUG *plug)
{
    if (port < 0 || port >= UARTPORTS) return;
    UART_STATE &u = uart[port];
    if (u.plug && u.plug->unplug) u.plug->unplug(port);
    u.plug = plug;
    if (plug && plug->outputs && !looped(u)) plug->outputs(port, (uint8_t)(u.mcr & 3));
}

int pcuartfitted(int port)
{
    return port >= 0 && port < UARTPORTS && uart[port].fitted;
}

int pcuartreceive(int port, uint64_t at_us, uint8_t byte)
{
    if (!pcuartfitted(port)) return 0;
    return queue_arrival(uart[port], at_us, FROMLINE, byte);
}

int pcuartinputs(int port, uint64_t at_us, uint8_t msrbits)
{
    if (!pcuartfitted(port)) return 0;
    return queue_arrival(uart[port], at_us, INPUTS, msrbits);
}

uint64_t pcuartchar_us(int port)
{
    return char_us(uart[port & 3]);
}

uint8_t pcuartmcr(int port)
{
    return uart[port & 3].mcr;
}

void pcuartinit()
{
    for (int port = 0; port < UARTPORTS; port++) {
        uart[port] = UART_STATE{};
        std::string name = "KORVA_COM" + std::to_string(port + 1);
        const char *v = pcsetting(name.c_str());
        if (!v || !*v || std::strcmp(v, "none") == 0) continue;
        pcuartfit(port, irqsetting(port));
        if (std::strcmp(v, "loop") == 0)
            pcuartplug(port, &loopplug);
        else if (std::strcmp(v, "modem") == 0)
            pcmodemplug(port);
        else if (std::strncmp(v, "tcp:", 4) == 0 || std::strncmp(v, "listen:", 7) == 0)
            pccableplug(port, v);
        else
            std::fprintf(stderr,
                         "%s=%s: expected none, loop, modem, tcp:HOST:PORT or listen:PORT; nothing "
                         "plugged in\n",
                         name.c_str(), v);
    }
}

void pcuartclose()
{
    for (int port = 0; port < UARTPORTS; port++) {
        pcuartplug(port, nullptr);
        pcdisarm(&uart[port].shiftdone);
        pcdisarm(&uart[port].arrive);
        pcdisarm(&uart[port].rxtimeout);
        uart[port].fitted = 0;
    }
}
