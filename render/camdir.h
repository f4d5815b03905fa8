// camdir.h - the camera director: the batting and fielding views the
// players choose. The scripted, zone and follow cameras join this module.
#pragma once
#include <cstdint>

extern int32_t batview;   // 0..2
extern int32_t fieldview; // 0..3
// The camera is in a cut of its own (a replay, a celebration), which the
// view keys must not interrupt.
extern int32_t camowncut;

// which 0 sets the batting view, 1 the fielding view; 2 or more nothing.
void SetViewCamera(int32_t value, int32_t which);
// The same as an immediate cut.
void SwitchViewCamera(int32_t value, int32_t which);
