// display.h - the match's display: the window every frame is composed in and
// presenting it on the screen. The display modes, the background cache and
// the preferences join this module with the frame render.
#pragma once
#include "cmn/window.h"

// The window a frame is composed in; null until the display is set up, and
// then the screen itself takes its place.
extern WINDOW_HEADER *viewwindow;

// Before the stadium's loading picture: the screen and viewwindow black.
void ClearForLoading();
// Makes viewwindow (or the screen) current.
void SelectViewWindow();
// Shows the composed frame on the screen; viewwindow is current afterwards.
void PresentFrame();
