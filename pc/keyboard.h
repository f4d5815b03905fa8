// keyboard.h - the keyboard controller and the BIOS keyboard (internal to
// pc/ and its tests).
#pragma once
#include <cstdint>

// Fitted by pcstart: claims ports 0x60 and 0x61, sets the BIOS's INT 09
// handler and INT 16h service, and takes the host's scan codes.
void pckeyboardinit();
// A byte from the keyboard, as the host's scan-code sink delivers it.
void pckeyboardsend(uint8_t code);
// The lights as the keyboard last set them: bit 0 Scroll Lock, 1 NumLock,
// 2 Caps Lock.
int pckeyboardlights();
