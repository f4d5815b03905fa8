// aspect.h - the 4:3 shape a PC picture is shown at, where it lies in a
// window, and the hash tests know a raw picture by. Called by the window
// (sdl.cpp), the screen snapshots (png.cpp) and tests; calls nothing back.
#pragma once
#include <cstdint>

// A rectangle of a window, in its pixels.
struct HOST_RECT {
    int x = 0, y = 0, w = 0, h = 0;
};

// The size a width x height picture fills a 4:3 monitor at, its short side
// stretched and no pixel dropped: 320 x 200 and 320 x 240 give 320 x 240,
// a 320 x 480 movie frame and a 640 x 400 text screen 640 x 480; a picture
// of square pixels keeps its size. 0 x 0 for a picture without pixels.
void hostaspect(int width, int height, int *outw, int *outh);

// Where a width x height picture is drawn in a window of winw x winh: its
// 4:3 size times the largest whole factor that fits, centred, the rest
// black. A window smaller than the 4:3 size gets the largest rectangle of
// that shape. Empty (w, h 0) when the window or the picture is.
// With fit set (KORVA_SCALE=fit) the picture is instead the largest 4:3
// rectangle the window holds, whole factor or not.
HOST_RECT hostframe(int width, int height, int winw, int winh, int fit = 0);

// The size a window opens at on a desktop whose usable area is deskw x
// deskh: 640 x 480 times the largest whole factor that leaves room for the
// window's title bar, never below 640 x 480.
void hostwindowsize(int deskw, int deskh, int *w, int *h);

// The hash of a picture at its own size, pixel by pixel as colours
// (0x00RRGGBB, FNV-1a over the red, green and blue bytes): the same for an
// indexed picture and its RGB form, whatever shape it is written at.
uint64_t hostpicturehash(const uint32_t *pixels, int width, int height);
// The same for a picture of palette indices and its colours.
uint64_t hostpicturehashpalette(const uint8_t *indices, const uint32_t *palette, int width,
                                int height);
