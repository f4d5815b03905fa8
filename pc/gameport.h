// gameport.h - the game port (internal to pc/ and its tests).
#pragma once
#include <cstdint>

// Fitted by pcstart: claims port 0x201 with no stick connected and takes
// the host's joystick reports.
void pcgameportinit();
// The same as the host's joystick sink (host.h).
void pcgameportset(int stick, int connected, int x, int y, int buttons);
// The pulse length of an axis at a position, in microseconds.
uint32_t pcgameportpulse_us(int position);
