// createw.h - creating, deleting and selecting windows, and their clip
// rectangles.
#pragma once
#include "window.h"

#include <cstdint>

struct MEM_BLOCK;

// A window of width x height pixels of bpp bits (0: the screen's depth) in a
// block named "WxHxB" reserved with the memory flags. fatal 1 ends the
// program on failure; 0 returns null.
MEM_BLOCK *createwindow(int width, int height, int bpp, uint32_t flags, int fatal);
MEM_BLOCK *createwindowfatal(int width, int height, int bpp, uint32_t flags);
MEM_BLOCK *createwindowquiet(int width, int height, int bpp, uint32_t flags);
// The same, returning the window's address (the block's address).
WINDOW_HEADER *createwindowadra(int width, int height, int bpp, uint32_t flags, int fatal);
WINDOW_HEADER *createwindowadr(int width, int height, int bpp, uint32_t flags);
WINDOW_HEADER *createwindowadrquiet(int width, int height, int bpp, uint32_t flags);
// A window in the screen's depth.
WINDOW_HEADER *newwindowa(int width, int height, uint32_t flags, int fatal);
WINDOW_HEADER *newwindow(int width, int height, uint32_t flags);
WINDOW_HEADER *newwindowquiet(int width, int height, uint32_t flags);
// Gives back the window's tables and frees its block.
void deletewindow(WINDOW_HEADER *window);

// Make a window current (a copy into curwindow), then check it.
int setwindowa(const WINDOW_HEADER *window, int fatal);
int setwindow(const WINDOW_HEADER *window);
int setwindowquiet(const WINDOW_HEADER *window);
void setscreenwindow();

// Clip rectangles: minimum inclusive, maximum exclusive, kept inside the
// window; nothing else is checked (an empty rectangle stays as given).
void setclip(int minx, int maxx, int miny, int maxy);
void resetclip();
void setwindowclip(WINDOW_HEADER *window, int minx, int maxx, int miny, int maxy);
void resetwindowclip(WINDOW_HEADER *window);
