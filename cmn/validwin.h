// validwin.h - the window descriptor check.
#pragma once
#include "window.h"

// 1 when every field of the window is in range. With fatal set a field out
// of range ends the program naming it.
int checkwindow(const WINDOW_HEADER *window, int fatal);
int checkwindowfatal(const WINDOW_HEADER *window);
int checkwindowquiet(const WINDOW_HEADER *window);
int checkwindowfield(const WINDOW_HEADER *window, int32_t value, const char *name, int32_t low,
                     int32_t high, int fatal);
