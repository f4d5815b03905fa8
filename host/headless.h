// headless.h - what the headless back-end offers tests and tools.
#pragma once
#include <cstdint>
#include <string>

// The last picture presented (0x00RRGGBB), or null before the first.
const uint32_t *headlesspicture(int *width, int *height);

// Loads a script of timed input events (format in headless.cpp and the
// README), replacing the one loaded before; its events reach the PC's sinks
// at poll points once the PC's clock reaches them. Called by tests after
// pcstart, and by the back-end itself at open for KORVA_SCRIPT. Returns 1,
// or 0 with the line and fault in *error (nothing is replaced then).
int headlessscript(const char *text, std::string *error);
int headlessscriptfile(const char *path, std::string *error);
