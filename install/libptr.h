// libptr.h - the software pointer of the library's own pictures (message
// boxes, debug displays): three pointer images drawn on the screen from an
// 8-pixel-aligned backing store, through the four pointer hooks of the
// library's configuration. Its start-up also starts the mouse driver.
#pragma once
#include "cmn/window.h"
#include <cstdint>

using LIBPTR_DRAW = void (*)(const SHAPE_HEADER *shape, int x, int y);

struct LIBPTR_STATE {
    const char *file;         // the pointer bank, "mouse" unless changed
    LIBPTR_DRAW draw_routine; // the transparent blit unless changed
    SHAPE_HEADER *images[3];  // "ptr0" no button, "ptr1" left or middle, "ptr2" right alone
    int hot_x[3], hot_y[3];
    WINDOW_HEADER *saveunder; // what lies under the pointer
    WINDOW_HEADER *composite; // background and pointer
    WINDOW_HEADER *spare;     // the next save-under being built
    int image;                // 0 to 2
    int buttons;
    int top_x, top_y;       // the image's top left on the screen
    int origin_x, origin_y; // top left with the low 3 bits cleared
    int clip[4];            // minx, maxx, miny, maxy at the last hide
    int started;
};
extern LIBPTR_STATE libptr;

// The library's mouse-present count, 0 when there is no mouse.
int init_pointer();
// The four hooks, in the order of their slots: hide for a repaint, hide,
// show, poll.
void libptr_hide_repaint();
void libptr_hide();
void libptr_show();
int libptr_poll();
