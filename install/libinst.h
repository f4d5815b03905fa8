// libinst.h - a routine only the installer's build of the library has.
#pragma once
#include <cstdint>

// The scan code of the key that gives a key code (ASCII in the low byte, or
// scan code x 256 for an extended key), found in the library's five key
// tables taken as one run; 0 when no key gives it.
uint16_t key_to_scan(uint16_t key);
