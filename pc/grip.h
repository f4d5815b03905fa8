// grip.h - the game-pad adapter and its driver's far entry point (internal
// to pc/, its tests and the writer of the driver file).
//
// The driver file "GRIP.GLL" is ours: tools/ writes it in the layout the
// game's loader reads ("DB", header and body lengths, integrity value), and
// its body holds the entry information, the loader's words, what the
// adapter offers and, at the entry point, code the PC recognises and
// serves, as it serves the CD and mouse drivers.
#pragma once
#include <cstdint>

constexpr int PC_MAXPADS = 4;
constexpr int PC_PADBUTTONS = 11; // what the sample driver offers
constexpr uint16_t PC_PADAXISMAX = 1000;

#pragma pack(push, 1)
struct GRIP_DRIVERBODY {
    uint8_t name[8];  // "KORVAGRP"
    uint32_t entry;   // offset of code[] in the body
    uint16_t version; // 1
    uint16_t spare;
    uint16_t loader[4]; // written by the game's loader (loader[2]: its DOS block)
    uint8_t buttons;    // buttons of each pad, 1..32
    uint8_t axes;       // axes of each pad (x, y)
    uint16_t axismax;   // the largest axis value
    uint8_t code[8];    // the entry point
};
#pragma pack(pop)
static_assert(sizeof(GRIP_DRIVERBODY) == 36);

extern const uint8_t PC_GRIPNAME[8];
extern const uint8_t PC_GRIPCODE[8];

// Fitted by pcstart: takes the host's pad reports and serves the driver's
// far entry; KORVA_PADS (0..4, default 4) is how many pads the adapter
// offers (0: no adapter, the driver does not start).
void pcgripinit();
// The same as the host's pad sink (host.h).
void pcgripset(int pad, int connected, int x, int y, uint32_t buttons);
// The number of pads the adapter offers.
int pcgrippads();
void pcsetgrippads(int pads);
