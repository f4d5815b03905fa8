// fedraw.h - the front end's frame: one 640x480 back buffer in the 8-bit
// mode, the rectangles each drawing call touched, the background restored
// under the last frame's rectangles, the present of only what changed, and
// the palette routines of the screens.
#pragma once
#include "cmn/window.h"

#include <cstdint>

// A dirty rectangle: left, right, top, bottom, with a one-pixel margin.
struct FE_RECT {
    int32_t x0;
    int32_t x1;
    int32_t y0;
    int32_t y1;
};

constexpr int FE_MAXRECTS = 100;
constexpr int FE_WIDTH = 640;
constexpr int FE_HEIGHT = 480;
// Rectangles covering more than this many pixels restore the whole picture.
constexpr int32_t FE_HALFSCREEN = FE_WIDTH * FE_HEIGHT / 2;

extern FE_RECT fedirty[FE_MAXRECTS];
extern int32_t fedirtycount;
extern FE_RECT fedirtyprev[FE_MAXRECTS];
extern int32_t fedirtyprevcount;
extern int32_t fefullredraw;
// Set when a frame recorded more rectangles than the list holds.
extern int32_t fedirtyoverflow;
// The page word shared with the match presenter: a change makes the next
// present copy everything.
extern int32_t fepage;
// The picture the last restore drew.
extern const SHAPE_HEADER *febackground;

// Records a rectangle of this frame.
void FE_AddRect(int32_t x0, int32_t x1, int32_t y0, int32_t y1);

void FE_DrawScaledCentred(int w, int h, const SHAPE_HEADER *shape, int x, int y);
void FE_DrawScaled(int w, int h, const SHAPE_HEADER *shape, int x, int y);
void FE_DrawShapeCentred(const SHAPE_HEADER *shape, int x, int y);
void FE_DrawShapeRefCentred(SHAPE_HEADER *const *shape, int x, int y);
void FE_DrawShapeAt(const SHAPE_HEADER *shape, int x, int y);
void FE_DrawShape(const SHAPE_HEADER *shape, int x, int y);
void FE_BlitShape(const SHAPE_HEADER *shape, int x, int y);
void FE_DrawShapeRefAt(SHAPE_HEADER *const *shape, int x, int y);
void FE_BlitShapeRefAt(SHAPE_HEADER *const *shape, int x, int y);

void FE_SetVideoMode();
WINDOW_HEADER *FE_GetBackBuffer();
void FE_CreateBackBuffer();
void FE_FreeBackBuffer();
void FE_BeginFrame(int full);
void FE_RestoreBackground(const SHAPE_HEADER *picture, int unused, int32_t t);
void FE_Present();
void FE_ClearScreen();
void FE_ClearScreenPalette(const uint8_t *palette);
void FE_BlackPalette();
void FE_BlankScreen();
void FE_SetTeamPalette(int which, const uint8_t *palette);
