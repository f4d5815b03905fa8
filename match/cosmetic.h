// cosmetic.h - the cosmetic generator: the draws that change only what is
// seen or heard (fireworks, camera cuts, crowd cheers, call sounds, joystick
// noise). It keeps its own state, so drawing more or fewer frames, or a
// different camera, never moves the shared random numbers that decide play.
#pragma once
#include <cstdint>

extern uint32_t cosmeticstate;

// Sets the state; any seed is good (0 is taken as a fixed non-zero one).
void SeedCosmetic(uint32_t seed);
// The next 15-bit draw, 0..0x7FFF; every bit of it is as good as another.
uint32_t NextCosmetic();
