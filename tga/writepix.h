// writepix.h - writing and blending one pixel of the current window.
#pragma once
#include <cstdint>

// Writes a pixel value at (x, y) of curwindow; nothing outside its clip.
void writepixel(int x, int y, uint32_t value);
void writepixelb(int x, int y, uint32_t value);
// Blends a premultiplied ARGB colour over the pixel at (x, y).
void blendargbpixel(int x, int y, uint32_t argb);
void blendpixel(int x, int y, uint32_t argb);
