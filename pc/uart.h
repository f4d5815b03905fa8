// uart.h - the four serial ports (16550 UARTs) and what can be plugged into
// their connectors (internal to pc/ and its tests).
//
// Each port fitted by a KORVA_COM<n> setting answers at its base (3F8h,
// 2F8h, 3E8h, 2E8h) and raises its jumpered IRQ line; a port not fitted is
// not claimed and reads 0xFF. Whatever is plugged into the connector (a
// loopback plug, the cable to another PC, a modem, or a test's far end)
// sees the bytes that leave the transmit pin and the state of DTR and RTS,
// and hands in bytes and modem-status lines stamped with the PC time at
// which they reach the port.
#pragma once
#include <cstdint>

constexpr int UARTPORTS = 4;

// Modem-status inputs as the MSR's upper bits hold them.
constexpr uint8_t MSR_CTS = 0x10, MSR_DSR = 0x20, MSR_RI = 0x40, MSR_DCD = 0x80;
// Modem-control outputs as the MCR's lower bits hold them.
constexpr uint8_t MCR_DTR = 0x01, MCR_RTS = 0x02;

struct SERIAL_PLUG {
    // A byte starts to leave the transmit pin at start_us; it is on the
    // wire for one character time (pcuartchar_us).
    void (*send)(int port, uint64_t start_us, uint8_t byte) = nullptr;
    // DTR and RTS (MCR_DTR | MCR_RTS) changed, at the clock now.
    void (*outputs)(int port, uint8_t lines) = nullptr;
    // The plug is pulled (another is plugged in, or the PC stops).
    void (*unplug)(int port) = nullptr;
};

// Fitted by pcstart from the settings: KORVA_COM<n> (none, loop, tcp:,
// listen:, modem) and KORVA_COM<n>_IRQ.
void pcuartinit();
void pcuartclose();

// Fits port (0-3) on its line without a plug (tests), or with the one given.
void pcuartfit(int port, int irq);
void pcuartplug(int port, const SERIAL_PLUG *plug);
int pcuartfitted(int port);

// Called by plugs: a byte, or a change of the modem-status inputs (CTS, DSR,
// RI, DCD as MSR bits 4-7), reaches the port at at_us (the clock now or
// later; later arrivals wait in order). Returns 0 when the port's queue of
// arrivals is full and the byte was lost on the line.
int pcuartreceive(int port, uint64_t at_us, uint8_t byte);
int pcuartinputs(int port, uint64_t at_us, uint8_t msrbits);

// One character (start, eight data, stop bits) at the divisor the program
// set: 10 x divisor / 115200 s, to the nearest microsecond.
uint64_t pcuartchar_us(int port);
// The modem-control outputs as the program set them (MCR bits 0-4).
uint8_t pcuartmcr(int port);
