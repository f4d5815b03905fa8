// sdlwindow.h - the SDL back-end's window, for tests of the window (its
// size, full screen and what it shows) and nothing else.
#pragma once

struct SDL_Window;

// The window while the SDL back-end is open; null headless or without SDL2.
SDL_Window *hostsdlwindow();
