// mouse.h - the mouse through the mouse driver (INT 33h): a position of the
// library's own within limits, kept in SYS_CONFIG with the buttons.
#pragma once
#include <cstdint>

struct MOUSE_STATE {
    int32_t minx, miny, maxx, maxy; // x stays below maxx, y below maxy
    int32_t carry;                  // half a horizontal step for the next read
    int32_t reentry;                // 1 when readmouse is not running
    int32_t savedspeed[3];          // the driver's sensitivity before ours
};
extern MOUSE_STATE mousestate;

int initmouse();
int readmouse();
void getmouse(int *buttons, int *x, int *y);
void setmousepos(int x, int y);
void setmouselimits(int minx, int miny, int maxx, int maxy);
int readmousebuttons();
void setmousespeed(int horizontal, int vertical, int threshold);
void setmousespeed2(int horizontal, int vertical);
void showmousecursor();
void hidemousecursor();
void restoremousespeed();
