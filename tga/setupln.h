// setupln.h - the set-up of one line or polygon edge: its class, its
// stepping in 32.32 fixed point, and its exact clipping to the clip
// rectangle of curwindow.
//
// A line runs from its upper end down (a horizontal one from left to right)
// and steps one pixel along its major axis at a time; the minor axis moves
// by the slope, a fraction of 2^32, and each pixel is the position rounded
// to the nearest. Clipping skips whole major steps of that same stepping,
// so a clipped line sets exactly the pixels of the unclipped one that lie
// inside the clip rectangle.
#pragma once
#include <cstdint>

enum LINE_CODE : uint8_t {
    LINE_LEFTWARD = 0,     // horizontal, given right to left (stored left to right)
    LINE_HORIZONTAL = 1,   // horizontal
    LINE_VERTICAL = 2,     // vertical
    LINE_DIAGLEFT = 3,     // diagonal down and left
    LINE_DIAGRIGHT = 4,    // diagonal down and right
    LINE_STEEPLEFT = 5,    // |dx| < dy, down and left
    LINE_STEEPRIGHT = 6,   // |dx| < dy, down and right
    LINE_SHALLOWLEFT = 7,  // |dx| > dy, down and left
    LINE_SHALLOWRIGHT = 8, // |dx| > dy, down and right
    LINE_POINT = 9,        // a single point
    LINE_NONE = 255,       // not set up
};

// Outcodes: where a point lies against the clip rectangle.
enum : uint8_t {
    OUT_RIGHT = 1, // x at or beyond the maximum x
    OUT_LEFT = 2,  // x less than the minimum x
    OUT_ABOVE = 4, // y less than the minimum y
    OUT_BELOW = 8, // y at or beyond the maximum y
};

#pragma pack(push, 1)
struct LINE_SETUP {
    // The start point in 32.32. For lines that run left (codes 3, 5 and 7)
    // the x fraction counts leftward: the point lies startxfrac / 2^32 left
    // of startx.
    uint32_t startxfrac;
    int32_t startx;
    uint32_t startyfrac;
    int32_t starty;
    int32_t endx; // the last pixel
    int32_t endy;
    int32_t count; // pixels to draw; 0 when nothing is left
    uint32_t value;
    // Rows inside the clip rectangle's y range that the line spends left or
    // right of it, at its start and at its end.
    int32_t startrowsleft;
    int32_t endrowsleft;
    int32_t startrowsright;
    int32_t endrowsright;
    uint32_t slope; // minor-axis step per major step, of 2^32
    uint8_t code;   // LINE_CODE
    uint8_t outcode;
};
#pragma pack(pop)
static_assert(sizeof(LINE_SETUP) == 54);

// floor(minor x 65536 / major) for major lengths 2 to 49, minor 1 to
// major - 1.
uint16_t lineslope(int major, int minor);

// Sets up the line from (x1, y1) to (x2, y2) clipped to curwindow's clip
// rectangle: 0 when something is left to draw (count may still be 0), else
// the rejection outcode.
int setupline(int32_t x1, int32_t y1, int32_t x2, int32_t y2, LINE_SETUP *line);
// The same without clipping, for lines known to lie inside.
int setuplinenoclip(int32_t x1, int32_t y1, int32_t x2, int32_t y2, LINE_SETUP *line);

// Walks the pixels of a set-up line, from its start: (x, y) is the current
// pixel; nextlinestep moves to the next one.
struct LINE_STEP {
    int32_t x;
    int32_t y;
    int32_t dx;     // step of x along the major axis (shallow lines)
    int32_t dminor; // step of the minor axis when the accumulator carries
    uint64_t acc;   // minor-axis fraction plus one half, of 2^32
    uint64_t slope; // of 2^32; 2^32 for a diagonal
    int ymajor;     // 1: one row per step
};
void startlinestep(const LINE_SETUP *line, LINE_STEP *step);
void nextlinestep(LINE_STEP *step);
