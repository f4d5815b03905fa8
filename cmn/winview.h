// winview.h - the debug displays' window viewer.
#pragma once
#include "window.h"

// Checks the window and draws its image in the middle of the screen, then
// waits for a key; a window that fails the check, or whose image does not
// lie with its descriptor in the PC's memory, gives "Invalid Window".
void showwindowshape(const WINDOW_HEADER *window, int target);
