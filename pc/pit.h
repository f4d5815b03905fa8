// pit.h - the interval timer (internal to pc/ and its tests).
#pragma once
#include <cstdint>

// Fitted by pcstart: claims ports 0x40 and 0x43 and starts channel 0 as the
// BIOS leaves it (mode 3, divisor 65536, 18.2 Hz on IRQ 0).
void pcpitinit();
// The divisor channel 0 runs with now (65536 for a count of 0).
uint32_t pcpitdivisor();
