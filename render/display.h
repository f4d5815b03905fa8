// display.h - the match's display: the two display modes (320x200 and
// 640x480, 8 bits), the off-screen windows a frame is composed in, the view
// rectangle and the projection that follows it, the background cache's
// flags, and presenting a composed frame whole or by dirty rectangles.
#pragma once
#include "cmn/window.h"

#include <cstdint>

constexpr int32_t NUMDISPMODES = 2;
extern const int32_t dispwidths[NUMDISPMODES];  // 320, 640
extern const int32_t dispheights[NUMDISPMODES]; // 200, 480

extern int32_t dispmode; // 0 320x200, 1 640x480
extern int32_t nohires;  // the match stays in 320x200 (nothing sets it)

// The window every frame is composed in, the cached static background, the
// overlay panels, one name plate per controller slot, the line score that
// the scoreboard polygons show, and the score bug. Null until
// SetDisplayMode creates them.
constexpr int32_t NUMNAMEPLATES = 6;
constexpr int32_t PANELWIDTH = 277, PANELHEIGHT = 272;
constexpr int32_t PLATEWIDTH = 96, PLATEHEIGHT = 12;
constexpr int32_t LINESCOREWIDTH = 256, LINESCOREHEIGHT = 48;
constexpr int32_t SCOREBUGWIDTH = 64, SCOREBUGHEIGHT = 56;
extern WINDOW_HEADER *viewwindow;
extern WINDOW_HEADER *bgwindow;
// The field as composed under a panel over a still match (the pause menu
// and what it opens), put back before the panel is drawn again.
extern WINDOW_HEADER *stillwindow;
extern WINDOW_HEADER *panelwindow;
extern WINDOW_HEADER *nameplatewindows[NUMNAMEPLATES];
extern WINDOW_HEADER *linescorewindow;
extern WINDOW_HEADER *scorebugwindow;

// The view inside viewwindow: edges (x1, y1 exclusive), size, the edges in
// 16.16, and the projection rectangle whose centre is the projection's.
struct VIEW_RECT {
    int32_t x0, y0, x1, y1;
    int32_t width, height;
    int32_t fx0, fy0, fx1, fy1;
    int32_t px, py, pw, ph;
};
extern VIEW_RECT viewrect;
// Current, saved and two working copies, for the panels that shrink the
// view and put it back.
enum : int32_t { VR_CURRENT, VR_SAVED, VR_WORK1, VR_WORK2, NUMVIEWRECTS };
extern VIEW_RECT viewrects[NUMVIEWRECTS];

// The horizontal and vertical focal lengths of the view (pixels).
extern int32_t focalx, focaly;
constexpr int32_t VIEWHALFANGLE = 4096; // 22.5 degrees of a 16-bit turn

// The background window holds the current static background; frames to
// wait before caching it again; frames for which the whole view is
// restored and presented (raised by the code that repaints the picture).
extern int32_t bgcached;
extern int32_t bgdelay;
extern int32_t fullpresent;

// Before the match (and on a switch): the mode, its windows, the view.
void SetDisplayMode(int32_t mode);
// x, y, width, height of the view; the projection rectangle is the same.
void SetViewRect(int32_t x, int32_t y, int32_t width, int32_t height);
// The focal lengths for half-angle a (16-bit) and a view of width x height.
void SetViewScale(int32_t a, int32_t width, int32_t height);
// length / depth times the horizontal focal length, 16.16, rounded.
int32_t ProjectLength(int32_t length, int32_t depth);
void SwitchDisplayMode(int32_t mode);
// 320x200 <-> 640x480 during play (the R key, the display-options panel).
void ToggleDisplayMode();

// After every composed frame: the frame onto the screen; viewwindow is
// current afterwards.
void PresentFrame();
// The background into the current window (whole, or its dirty rectangles).
void RestoreBackground();

void SelectViewWindow();
void SelectPanelWindow();
void SelectLineScoreWindow();
void SelectScoreBugWindow();
void SelectNamePlateWindow(int32_t slot);

// After the match: every window freed; the screen and viewwindow cleared.
void FreeDisplayBuffers();
void ClearGameScreens();
// Before the stadium's loading picture: the screen and viewwindow black.
void ClearForLoading();

// The open panel has set itself up; the score panel is drawn anew.
extern int32_t panelsetupdone;
extern int32_t scorepanelredraw;
