// overlay.h - the in-match panels (overlays) as they are drawn: the
// per-frame dispatcher that draws the open one and runs its input, and what
// the panels share (fonts, menu input and frame). Which one is open, and
// opening and closing them, is the match's (match/overlay.h).
#pragma once
#include "match/overlay.h"

#include <cstdint>

// What the shared panel cache holds (render/loadani.h panelcachetag).
enum : int32_t {
    PANELCACHE_NONE = 0,
    PANELCACHE_INNING = 2,
    PANELCACHE_CONTROL = 4,
    PANELCACHE_HELP = 6,
};

// Once a frame, by the frame render, after everything else is drawn.
void RunOverlay();
// The frame render asks first: 1 while the display is frozen (the frame is
// not drawn); counting down to OVL_FROZEN, where the overlay closes and the
// background is redrawn.
int StepFrozenOverlay();

// ---- shared panel routines ----
// A pack of panel images unpacked into the panel cache, unless the cache
// holds it (tag) already. A pack that cannot be read, is corrupt or
// unpacks to more than the cache ends the program naming the file (what:
// the debug console's name of the pack, "controlpack" and so on).
int LoadPanelPack(const char *name, int32_t tag, const char *what);
// The panels' font (the game's panel font, else the library's own).
void PanelFont();
// The menu's input: the OR of all sixteen input bytes for the menus that
// anyone may steer, else the panel slot's device byte. Up and down move
// the highlighted line (wrapping) and answer the input.
uint8_t ReadMenuKeys();
// Left and right move panel.column within 0..count-1, wrapping.
void ReadMenuSideKeys(uint8_t input, int32_t count);
// The input delay is past the accepting threshold.
int MenuAccepts();
// The panel's shaded box, a frame and the highlight round the current line
// (x, y the panel's top left; lines from texty downwards).
void DrawMenuPanel(int32_t x, int32_t y, int32_t width, int32_t height, int32_t texty);
void FillBox(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour);
// A shaded box: the pixels under it darkened.
void ShadeBox(int32_t x, int32_t y, int32_t width, int32_t height, int32_t dark);
// "C ", "P ", ... "DH"; "PH" above 9.
const char *PositionLetters(int32_t position);
// Position letters, uniform number and name of a roster slot of a side.
void DrawPlayerPosName(int32_t x, int32_t y, int32_t side, int32_t slot, int32_t position);
void DrawPlayerName(int32_t x, int32_t y, int32_t side, int32_t slot, int32_t maxwidth);
// The condition's name by id (0..44); a dash for ids that do not exist.
const char *ConditionName(int32_t id);

// The rectangle of the screen that the panel code darkens beneath a panel;
// empty (all 0) while no panel is up.
struct PANEL_RECT {
    int32_t x, y, width, height;
};
extern PANEL_RECT dimmedpanel;
void SetPanelRect(int32_t x, int32_t y, int32_t width, int32_t height);

// Panel colours of the match palette.
constexpr uint32_t PC_TEXT = 154;
constexpr uint32_t PC_GREY = 157;
constexpr uint32_t PC_TITLE = 145;
constexpr uint32_t PC_VALUE = 240;
constexpr uint32_t PC_BOX = 146;
