// serial.cpp - the serial port driver: each port's record with its rings,
// line set-up, the interrupt handler (one body, four entries), and the
// readers and writers the modem layer and the framing use.
//
// Lines 0-7 are served on the first interrupt controller (vector 8 + line,
// mask at 21h); lines 8-15, which the settings offer as IRQ 10 and 11, on
// the second (vector 70h + line - 8, mask at A1h, end of interrupt to both
// controllers).
#include "serial.h"
#include "cmn/init.h"
#include "cmn/inittmr.h"
#include "cmn/keyboard.h"
#include "pc/pc.h"

#include <cstring>

COM_PORT comports[COMPORTS];
const uint16_t comdivisors[15] = {384, 192, 96, 64, 58, 48, 32, 24, 16, 12, 8, 6, 4, 2, 1};

namespace
{

// UART registers from the base.
constexpr int RBR = 0, THR = 0, IER = 1, IIR = 2, FCR = 2, LCR = 3, MCR = 4, LSR = 5, MSR = 6,
              SCR = 7;

int exitregistered; // closecomports is on the exit list (once a run)

int lineof(const COM_PORT &c)
{
    for (int line = 0; line < 16; line++)
        if (c.irqmask == 1 << line) return line;
    return 4;
}

int vectorof(int line)
{
    return line < 8 ? 8 + line : 0x70 + line - 8;
}

uint16_t maskport(const COM_PORT &c)
{
    return lineof(c) < 8 ? 0x21 : 0xA1;
}

uint8_t maskbit(const COM_PORT &c)
{
    return (uint8_t)(1 << (lineof(c) & 7));
}

uint8_t *advance(uint8_t *p, uint8_t *start, uint8_t *end)
{
    return p + 1 == end ? start : p + 1;
}

void transmitstep(COM_PORT &c)
{
    if (c.txcount > 0) {
        outp(c.iobase + THR, *c.txtail);
        c.txcount--;
        c.txtail = advance(c.txtail, c.txstart, c.txend);
    } else if (c.txcount == 0) {
        c.txcount = -1;
    } else {
        outp(c.iobase + MCR, (uint8_t)(inp(c.iobase + MCR) & 0x19));
    }
}

// A byte stored in the receive ring, unless the ring is full: the ring
// never holds more than it has room for, and the byte lost is counted.
void storebyte(COM_PORT &c, uint8_t byte)
{
    if (c.rxcount >= COMRINGSIZE) {
        c.errors += COMOVERFLOW;
        return;
    }
    *c.rxhead = byte;
    c.rxhead = advance(c.rxhead, c.rxstart, c.rxend);
    c.rxcount++;
}

void receivestep(COM_PORT &c)
{
    uint8_t lsr = inp(c.iobase + LSR);
    if ((lsr & 0x10) || !(lsr & 0x01)) return;
    uint8_t byte = inp(c.iobase + RBR);
    if (lsr & 0x02) {
        c.errors =
            (int32_t)(((uint32_t)c.errors & 0xFFFF0000u) | (((uint32_t)c.errors + 1) & 0xFFFFu));
        storebyte(c, 0); // the place of the byte the UART lost
    }
    storebyte(c, byte);
}

void modemstatusstep(COM_PORT &c)
{
    uint8_t msr = inp(c.iobase + MSR);
    if (msr & 0x08) {
        if (msr & 0x80) receivestep(c);
    } else if ((msr & 0x01) && (msr & 0x10)) {
        transmitstep(c);
    } else if (((msr & 0x02) && (msr & 0x20)) || (msr & 0x80)) {
        receivestep(c);
    }
}

void comhandler(COM_PORT &c)
{
    c.intcount++;
    for (;;) {
        uint8_t iir = inp(c.iobase + IIR);
        if (iir & 1) break;
        switch (iir >> 1 & 3) {
        case 0: modemstatusstep(c); break;
        case 1: transmitstep(c); break;
        default: receivestep(c); break;
        }
    }
    if (lineof(c) >= 8) outp(0xA0, 0x20);
    outp(0x20, 0x20);
}

void comint0()
{
    comhandler(comports[0]);
}
void comint1()
{
    comhandler(comports[1]);
}
void comint2()
{
    comhandler(comports[2]);
}
void comint3()
{
    comhandler(comports[3]);
}

const PC_HANDLER entries[COMPORTS] = {comint0, comint1, comint2, comint3};

void resetport(int port)
{
    static const uint16_t bases[COMPORTS] = {0x3F8, 0x2F8, 0x3E8, 0x2E8};
    static const uint16_t lines[COMPORTS] = {4, 3, 4, 3};
    COM_PORT &c = comports[port];
    std::memset(&c, 0, sizeof c);
    c.baudindex = 2;
    c.wordlength = 3;
    c.vector = (uint16_t)(8 + lines[port]);
    c.irqmask = (uint16_t)(1 << lines[port]);
    c.iobase = bases[port];
    c.handler = entries[port];
    c.txcount = -1;
}

// The records as at program start, on every start of the PC.
void resetserial()
{
    for (int port = 0; port < COMPORTS; port++)
        resetport(port);
    exitregistered = 0;
}
PC_RESET serialreset(resetserial);

// The copy step of the readers: bytes from the tail, then the error flags
// handed over and cleared.
int32_t takebytes(COM_PORT &c, int32_t count, uint8_t *out)
{
    for (int32_t i = 0; i < count; i++) {
        out[i] = *c.rxtail;
        c.rxtail = advance(c.rxtail, c.rxstart, c.rxend);
    }
    int flags = pcsaveflags();
    c.rxcount -= count;
    int32_t errors = c.errors;
    c.errors = 0;
    pcrestoreflags(flags);
    return errors ? -count : count;
}

COM_PORT *portat(int port)
{
    return port >= 0 && port < COMPORTS ? &comports[port] : nullptr;
}

} // namespace

void setcomline(int port, int baudindex, int parity, int stopbits, int wordlength)
{
    COM_PORT *c = portat(port);
    if (!c || baudindex < 0 || baudindex >= 15) return;
    c->baudindex = (uint8_t)baudindex;
    c->parity = (uint8_t)parity;
    c->stopbits = (uint8_t)stopbits;
    c->wordlength = (uint8_t)wordlength;
    uint16_t base = c->iobase;
    outp(base + IER, 0);
    outp(base + MCR, 0x09);
    outp(base + LCR, (uint8_t)(wordlength | stopbits << 2 | parity << 3 | 0x80));
    outpw(base + RBR, comdivisors[baudindex]);
    outp(base + LCR, (uint8_t)(inp(base + LCR) & 0x1F));
    inp(base + LSR);
    inp(base + RBR);
    inp(base + IIR);
    inp(base + MSR);
    outp(base + IER, 0x03);
}

void setcomirq(int port, int mask)
{
    COM_PORT *c = portat(port);
    if (!c) return;
    c->irqmask = (uint16_t)mask;
    c->vector = (uint16_t)vectorof(lineof(*c));
}

int comportfitted(int port)
{
    COM_PORT *c = portat(port);
    if (!c) return 0;
    // A UART's scratch register keeps what is written to it; the addresses
    // of a port not fitted are claimed by nothing and read 0xFF whatever is
    // written. Two patterns that differ in every bit tell them apart, and
    // the register gets its old value back.
    uint8_t saved = inp(c->iobase + SCR);
    int fitted = 1;
    static const uint8_t PATTERNS[2] = {0x5A, 0xA5};
    for (uint8_t pattern : PATTERNS) {
        outp(c->iobase + SCR, pattern);
        if (inp(c->iobase + SCR) != pattern) fitted = 0;
    }
    outp(c->iobase + SCR, saved);
    return fitted;
}

void opencomport(int port)
{
    COM_PORT *c = portat(port);
    if (!c) return;
    setcomline(port, c->baudindex, c->parity, c->stopbits, c->wordlength);
    c->txstart = c->txtail = c->txhead = c->txbuf;
    c->txend = c->txbuf + COMRINGSIZE;
    c->rxstart = c->rxtail = c->rxhead = c->rxbuf;
    c->rxend = c->rxbuf + COMRINGSIZE;
    c->txcount = c->rxcount = 0;
    if (c->installed) return;
    c->oldvector = getvector(c->vector);
    setvector(c->handler, c->vector);
    c->installed = 1;
    outp(c->iobase + FCR, 0x87);
    // The priority command concerns the first controller's lines; for a
    // line on the second it is not sent.
    if (lineof(*c) < 8) outp(0x20, (uint8_t)(0xC0 | ((c->vector >> 2) & 7)));
    int flags = pcsaveflags();
    outp(maskport(*c), (uint8_t)(inp(maskport(*c)) & ~maskbit(*c)));
    pcrestoreflags(flags);
    if (!exitregistered) {
        addexitfunction(closecomports);
        exitregistered = 1;
    }
}

void closecomport(int port)
{
    COM_PORT *c = portat(port);
    if (!c || !c->installed) return;
    int flags = pcsaveflags();
    outp(maskport(*c), (uint8_t)(inp(maskport(*c)) | maskbit(*c)));
    pcrestoreflags(flags);
    setvector(c->oldvector, c->vector);
    c->installed = 0;
}

void closecomports()
{
    for (int port = 0; port < COMPORTS; port++)
        closecomport(port);
}

void raisedtr(int port)
{
    COM_PORT *c = portat(port);
    if (c) outp(c->iobase + MCR, (uint8_t)(inp(c->iobase + MCR) | 0x01));
}

void dropdtr(int port)
{
    COM_PORT *c = portat(port);
    if (c) outp(c->iobase + MCR, (uint8_t)(inp(c->iobase + MCR) & ~0x01));
}

int comcarrier(int port)
{
    COM_PORT *c = portat(port);
    if (!c) return 0;
    int flags = pcsaveflags();
    uint8_t msr = inp(c->iobase + MSR);
    pcrestoreflags(flags);
    return msr & 0x80;
}

int32_t comwrite(int port, int32_t count, const void *bytes)
{
    COM_PORT *c = portat(port);
    if (!c || count <= 0 || !c->txstart) return 0;
    // Never more than the ring has room for: the unsent bytes stay whole.
    int32_t room = COMRINGSIZE - (c->txcount > 0 ? c->txcount : 0);
    if (count > room) count = room;
    const uint8_t *p = (const uint8_t *)bytes;
    for (int32_t i = 0; i < count; i++) {
        *c->txhead = p[i];
        c->txhead = advance(c->txhead, c->txstart, c->txend);
    }
    int flags = pcsaveflags();
    c->txcount = count + (c->txcount >= 0 ? c->txcount : 0);
    outp(c->iobase + MCR, (uint8_t)(inp(c->iobase + MCR) | 0x02));
    if (c->txcount > 0 && (inp(c->iobase + LSR) & 0x20)) {
        uint8_t byte = *c->txtail;
        c->txtail = advance(c->txtail, c->txstart, c->txend);
        c->txcount--;
        outp(c->iobase + THR, byte);
    }
    pcrestoreflags(flags);
    return count;
}

int32_t comtxfree(int port)
{
    COM_PORT *c = portat(port);
    return c ? COMRINGSIZE - c->txcount : 0;
}

void comflushtx(int port)
{
    COM_PORT *c = portat(port);
    if (!c) return;
    int flags = pcsaveflags();
    c->txhead = c->txtail;
    c->txcount = -1;
    pcrestoreflags(flags);
}

int32_t comrecv(int port, int32_t count, void *buffer, int32_t ticks)
{
    COM_PORT *c = portat(port);
    if (!c || count <= 0 || !c->rxstart) return 0;
    uint32_t start = gettimerticks();
    while (c->rxcount < count && getticksince(start) < ticks)
        pcidle();
    int32_t have = c->rxcount < count ? c->rxcount : count;
    return takebytes(*c, have, (uint8_t *)buffer);
}

int32_t comread(int port, int32_t count, void *buffer)
{
    COM_PORT *c = portat(port);
    if (!c || count <= 0 || !c->rxstart) return 0;
    int32_t have = c->rxcount < count ? c->rxcount : count;
    if (!have) return 0;
    return takebytes(*c, have, (uint8_t *)buffer);
}

void comflushrx(int port)
{
    COM_PORT *c = portat(port);
    if (!c) return;
    int flags = pcsaveflags();
    c->rxtail = c->rxhead;
    c->rxcount = 0;
    pcrestoreflags(flags);
}
