// dirty.h - the dirty rectangles: 28 records that follow, frame by frame,
// where each moving thing was and is on the screen, so that while the
// background is cached only those areas are restored from it and copied to
// the screen.
#pragma once
#include <cstdint>

// x0, y0 inclusive, x1, y1 exclusive (screen pixels).
struct DIRTY_BOX {
    int16_t x0, x1, y0, y1;
};
enum : uint8_t { DR_FREE = 0, DR_NEW = 1, DR_ACTIVE = 2 };
struct DIRTY_RECT {
    uint8_t state;
    DIRTY_BOX a, b;         // now: the sprite and its shadow
    DIRTY_BOX lasta, lastb; // the frame before
    DIRTY_BOX unia, unib;   // the smallest boxes holding both
};

// 0..19 the players, 20..23 the umpires (box A the sprite, B its shadow),
// 24 the ball (sprite and shadow), 25 the landing cursor or else the open
// panel, 26 the runner insets, 27 the diamond inset or the fireworks.
constexpr int32_t NUMDIRTY = 28;
enum : int32_t {
    DIRTY_BALL = 24,
    DIRTY_PANEL = 25,
    DIRTY_INSETS = 26,
    DIRTY_DIAMOND = 27,
};
extern DIRTY_RECT dirtyrects[NUMDIRTY];
extern uint8_t dirtychanged[NUMDIRTY]; // 2 changed this frame, 0 not

// Before the match: every record new.
void InitDirtyRects();
// After it: every record free.
void ClearDirtyRects();
// By the frame render before the sprites are drawn, and after them.
void UpdateDirtyRects();
void EndDirtyRects();
// The changed records' unions from bgwindow into viewwindow (the current
// window), or from viewwindow onto the screen (current).
void RestoreDirtyRects();
void PresentDirtyRects();
// A box holds nothing while x0 >= x1 or y0 >= y1; the union of two is the
// box holding both (an empty one adds nothing).
int EmptyBox(const DIRTY_BOX &b);
DIRTY_BOX UniteBoxes(const DIRTY_BOX &p, const DIRTY_BOX &q);
// The box of the window's picture, clipped to the view, into the current
// window at its own place.
struct WINDOW_HEADER;
void CopyViewBox(WINDOW_HEADER *from, const DIRTY_BOX &box);
// The box of what a drawer put on the screen this frame, for records 25 to
// 27; changed 0 keeps the record's pixels as they are.
void SetDirtyBox(int32_t record, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t changed);

// What is drawn over the field after the sprites, each frame afresh (the
// score panel, the runner windows, the diamond, the panels' shaded boxes),
// noted box by box as it is drawn. The frame render puts the field back
// under last frame's boxes before it draws (a shade drawn twice over the
// same pixels darkens them twice; a window that closed leaves nothing
// behind), and presenting copies this frame's boxes and the last frame's.
// Each box alone: the hull of one in a lower corner and one at the middle
// of the other edge is half the view.
void NoteDrawnBox(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// By the frame render as it starts a frame: this frame's boxes become the
// last frame's.
void BeginDrawnBoxes();
// Last frame's boxes from bgwindow into viewwindow (the current window).
void RestoreDrawnBoxes();
// This frame's and the last frame's boxes from viewwindow onto the screen
// (current).
void PresentDrawnBoxes();
