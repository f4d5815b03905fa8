// headless.h - what the headless back-end offers tests and tools.
#pragma once
#include <cstdint>

// The last picture presented (0x00RRGGBB), or null before the first.
const uint32_t *headlesspicture(int *width, int *height);
