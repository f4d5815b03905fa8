// serial.h - the interrupt-driven driver of the serial ports COM1-COM4:
// line set-up, the interrupt handler, two 512-byte rings per port, DTR and
// the carrier test. Ports are addressed by index 0-3.
#pragma once
#include "pc/intr.h"

#include <cstdint>

constexpr int32_t COMPORTS = 4;
constexpr int32_t COMRINGSIZE = 512;
constexpr int32_t COMOVERFLOW = 0x10000; // added to errors for a ring overflow

struct COM_PORT {
    uint8_t baudindex;  // index into comdivisors
    uint8_t parity;     // LCR parity bits (0 none)
    uint8_t stopbits;   // 0 one, 1 two
    uint8_t wordlength; // LCR word length code (3: eight bits)
    uint16_t vector;    // interrupt vector of the line
    uint16_t irqmask;   // 1 << line
    uint16_t iobase;
    PC_HANDLER oldvector;
    int32_t installed;
    PC_HANDLER handler; // this port's entry of the interrupt handler
    uint8_t *txstart, *txend, *txtail, *txhead;
    int32_t txcount; // -1: the transmitter is idle
    uint8_t *rxstart, *rxend, *rxhead, *rxtail;
    int32_t rxcount;
    int32_t errors; // low half UART overruns, high half ring overflows
    int32_t intcount;
    int32_t spare;
    uint8_t txbuf[COMRINGSIZE];
    uint8_t rxbuf[COMRINGSIZE];
};

extern COM_PORT comports[COMPORTS];
// baud = 115200 / divisor; link play uses index 9 (9600 baud).
extern const uint16_t comdivisors[15];

// 1 when a UART answers at the port's address, 0 when none is fitted.
int comportfitted(int port);
void opencomport(int port);
void closecomport(int port);
// Exit function: closes every port still open.
void closecomports();
void setcomline(int port, int baudindex, int parity, int stopbits, int wordlength);
void setcomirq(int port, int mask);
void raisedtr(int port);
void dropdtr(int port);
int comcarrier(int port);
// Appends at most the ring's free room; returns the count taken.
int32_t comwrite(int port, int32_t count, const void *bytes);
int32_t comtxfree(int port);
void comflushtx(int port);
int32_t comrecv(int port, int32_t count, void *buffer, int32_t ticks);
int32_t comread(int port, int32_t count, void *buffer);
void comflushrx(int port);
