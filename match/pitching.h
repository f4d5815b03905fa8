// pitching.h - the pitcher's control: the computer's pickoff decision.
#pragma once
#include <cstdint>

// The chance (16.16) of a pickoff throw this tick against a runner whose
// margin v is the throw's ticks less 1.15 times his ticks back.
int32_t PickoffChance(int32_t v);
// Each tick of the pitch set-up for a computer pitcher: sets
// GAME_DEF.pickofftarget to the base of the runner he throws at, else 16.
void CpuPickoff();
