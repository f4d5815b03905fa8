// drawfire.cpp - the rockets drawn through the identity remap, their box
// kept for the dirty rectangles.
#include "drawfire.h"
#include "field/loadani.h"
#include "cmn/bldtbl.h"
#include "cmn/window.h"
#include "match/fireworks.h"
#include "pc/machine.h"
#include "tga/scale.h"

// Starts empty and is filled by DrawFireworks each frame, for the dirty-rectangle code to read.
FIREWORK_BOX fireworkbox;

namespace
{

void resetdrawfire()
{
    fireworkbox = FIREWORK_BOX{};
}
PC_RESET drawfirereset(resetdrawfire);

// The first box of a frame is taken whole, since drawn is 0 after the reset; each later box only
// pushes out the edges it passes.
void widen(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    FIREWORK_BOX &b = fireworkbox;
    if (!b.drawn) {
        b = FIREWORK_BOX{x0, y0, x1, y1, 1};
        return;
    }
    if (x0 < b.x0) b.x0 = x0;
    if (y0 < b.y0) b.y0 = y0;
    if (x1 > b.x1) b.x1 = x1;
    if (y1 > b.y1) b.y1 = y1;
}

} // namespace

void DrawFireworks()
{
    // Each colour maps to itself, so scaleremaphot puts the frames' own colours down unchanged.
    uint8_t identity[256];
    for (int i = 0; i < 256; i++)
        identity[i] = (uint8_t)i;
    setremaptable(identity);
    // Cleared before the loop, so the box covers only this frame's rockets and stays empty (drawn
    // 0) when none is drawn.
    fireworkbox = FIREWORK_BOX{};
    for (const ROCKET &r : rockets) {
        if (r.frame < 0 || r.frame >= ROCKETFRAMES) continue;
        const SHAPE_HEADER *shape = fireworkframes[r.variant & 1][r.frame];
        if (!shape) continue;
        scaleremaphot(shape->width, shape->height, shape, r.x, r.y);
        // The frame's corner is the rocket's place less the shape's hot spot cx, cy, so the box
        // matches where the shape landed.
        int32_t x0 = r.x - shape->cx, y0 = r.y - shape->cy;
        widen(x0, y0, x0 + shape->width, y0 + shape->height);
    }
}
