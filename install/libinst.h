// libinst.h - the routines only the installer's build of the library has.
#pragma once
#include <cstdint>

// The scan code of the key that gives a key code (ASCII in the low byte, or
// scan code x 256 for an extended key), found in the library's five key
// tables taken as one run; 0 when no key gives it.
uint16_t key_to_scan(uint16_t key);

// Sets the sound library's master volume (0..127) and applies it at once to
// every voice in use: 0; -10 when the library is not started, -8 for a
// volume outside 0..127 (nothing changes).
int32_t setmastervolume(int32_t volume);
