// pitchdec.cpp - the pitching decisions.
#include "match/pitchdec.h"

// The computer's pitching waits on no timers until the pitching decisions
// are in the program; restarting them changes nothing meanwhile.
void SetPitchTimers(int32_t) {}
