// ports.h - the I/O port bus.
//
// Program code reads and writes ports with inp/outp as on the real machine.
// A device claims the range of ports it decodes; a port nobody claims reads
// 0xFF and swallows writes. Every read is a poll point and, on the virtual
// clock, costs one microsecond, as an ISA bus cycle does, so loops that poll
// a status bit see time pass.
#pragma once
#include <cstdint>

uint8_t inp(uint16_t port);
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
