// derby.h - the home run derby, which the program top plays instead of a
// match when the front end chose it.
#pragma once
#include <cstdint>

// Plays the derby; 1 when it was quit from the pause menu.
int32_t RunHomeRunDerby();
