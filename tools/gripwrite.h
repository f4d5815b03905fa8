// gripwrite.h - the writer of the game-pad driver file "GRIP.GLL": the
// header the game's loader reads and a body the PC serves, for the sample
// disc and for tests (which damage its bytes to see them refused).
#pragma once
#include "field/grip.h"
#include "pc/grip.h"

#include <cstdint>
#include <vector>

struct GRIP_DRIVERLAYOUT {
    int buttons = PC_PADBUTTONS; // buttons of each pad
    int axes = 2;
    int axismax = PC_PADAXISMAX;
    int headparagraphs = 1; // header length; the 12 bytes of the head need one
    int bodyparagraphs = 0; // 0: as many as the body needs
};

// The whole file.
std::vector<uint8_t> gripdriverfile(const GRIP_DRIVERLAYOUT &layout = GRIP_DRIVERLAYOUT{});
// A length or check value as the loader reads it: n digits, high first,
// each '0' + its value.
void gripdigits(char *out, int n, uint32_t value);
// Sets the header's integrity value to the body's, after a test changed it.
void gripreseal(std::vector<uint8_t> &file);
