// backbuf.h - the back buffer: an off-screen window of the screen's size
// and depth, kept in SYS_CONFIG and made on first use (initgraphics deletes
// it at every mode change).
#pragma once
#include "window.h"

#include <cstdint>

// Makes the back buffer the current window; returns it.
WINDOW_HEADER *usebackbuffer();
// Draws the back buffer onto the screen window at the position stored in
// its image; the current window stays as it was.
void showbackbuffer();
// Clears the back buffer to a pixel value and shows it twice.
void clearscreenbuffers(uint32_t value);
