// drawfire.h - drawing the rockets (their state is the match's, in
// match/fireworks.h): each running rocket's frame, centred on its place,
// through the identity colour remap, and the box of what was drawn for
// the dirty rectangles.
#pragma once
#include <cstdint>

// The box of the fireworks drawn this frame, for the dirty-rectangle code:
// x0, y0 inclusive, x1, y1 exclusive; drawn 0 when the box is empty.
struct FIREWORK_BOX {
    int32_t x0, y0, x1, y1;
    int32_t drawn;
};
extern FIREWORK_BOX fireworkbox;

// Once a frame, by the frame renderer, into the current window.
void DrawFireworks();
