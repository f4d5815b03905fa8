// pitchdec.h - the pitching decisions: the pitch timers that decide when
// the computer may pitch.
#pragma once
#include <cstdint>

// Restarts the pitch timers (type 1 after a change of the controlled
// fielder, 0 after a batter's stance change).
void SetPitchTimers(int32_t type);
