// sdlwindow.h - the SDL back-end's window, for tests of the window (its
// size, full screen and what it shows, its audio queue) and nothing else.
#pragma once
#include <cstdint>

struct SDL_Window;

// The window while the SDL back-end is open; null headless or without SDL2.
SDL_Window *hostsdlwindow();
// 1 while Alt+Enter has the window over the whole display, else 0.
int hostsdlfullscreen();

// The audio device's queue in bytes now, and the cap it is held to (both 0
// when no device is open).
uint32_t hostsdlaudioqueued();
uint32_t hostsdlaudiocap();
// Stops (1) or restarts (0) the device taking frames from the queue, as a
// stalled host would.
void hostsdlaudiopause(int paused);
