// readpix.h - reading one pixel of the current window.
#pragma once
#include <cstdint>

// The pixel value at (x, y) of curwindow, 0 outside its clip rectangle.
uint32_t readpixel(int x, int y);
uint32_t readpixelb(int x, int y);
