// overlay.h - the in-match panels (overlays) as they are drawn: the
// per-frame dispatcher that draws the open one and runs its input, and what
// the panels share (fonts, menu input and frame). Which one is open, and
// opening and closing them, is the match's (match/overlay.h).
#pragma once
#include "match/overlay.h"

struct SHAPE_HEADER;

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
struct PANEL_RECT;
// Where a manager's strategy popup stands (which: 0 the defence's at the
// right, 1 the offence's at the left) when it is up this frame; 0 when not.
int StrategyPopupArea(int32_t which, PANEL_RECT *r);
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
// The panel's shaded background, its frame picture and the highlight round
// the current line (x, y the panel's top left; lines from texty down).
// The roster panel, the help pages and the replay's menu take the darker
// shade.
void DrawMenuPanel(int32_t x, int32_t y, int32_t width, int32_t height, int32_t texty);
void FillBox(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour);

// ---- shaded panels ----
// The panel pictures of the display mode: at 640x480 those of "pause.fsh",
// at 320x200 those of "menulo.fsh" (the wind and radar-gun boxes have
// "pause.fsh"'s in both). Null while the field graphics are not loaded.
enum PANEL_IMAGE : int32_t {
    PI_MENUFRAME,  // "ESPT": the frame of the menus, notices and boxes
    PI_MENUBACK,   // "ESPB": their background, drawn through a shade table
    PI_LINKFRAME,  // "PAUT": the link panels' frame, at their top left
    PI_LINKBACK,   // "PAUB": the link panels' background
    PI_RADARFRAME, // "mphb": the radar gun's box
    PI_WINDFRAME,  // "wind": the wind indicator's box
    NUMPANELIMAGES,
};
const SHAPE_HEADER *PanelImage(int32_t which);
// The frame picture fitted to a panel of any size: its corners as drawn,
// its edges repeated along the panel's sides, keyed. Without the picture a
// plain outline in the text colour.
void DrawPanelFrame(const SHAPE_HEADER *frame, int32_t x, int32_t y, int32_t width, int32_t height);
// The background picture stretched over the dimmed panel area
// (SetPanelRect) through the remapping blitter: its colour 254 darkens the
// picture beneath through the shade table selected (SelectDimShade or
// SelectPanelShade), its other colours stand. Without the picture or the
// shade tables (a viewer with no park) the area is filled instead.
void DrawPanelBackground(const SHAPE_HEADER *background);
// A picture over the field through a shade table: the dimmed panel area
// set to the rectangle, shade table 2 (dark: 3) selected, the picture
// stretched over it as a background.
void ShadePicture(const SHAPE_HEADER *picture, int32_t x, int32_t y, int32_t width, int32_t height,
                  int32_t dark);
// A picture drawn keyed over a panel already shaded: its shade colour (254)
// is left out like its transparent one.
void DrawOnPanel(const SHAPE_HEADER *picture, int32_t x, int32_t y);
// A shaded box: the menus' background so drawn.
void ShadeBox(int32_t x, int32_t y, int32_t width, int32_t height, int32_t dark);
// A shaded box in the frame of PANEL_IMAGE frame.
void FramedBox(int32_t x, int32_t y, int32_t width, int32_t height, int32_t frame);
// What the panels darkened: a shade drawn twice over the same pixels darkens
// them twice, so the frame render puts back the field under last frame's
// before the panels draw again. The box (x1, y1 exclusive) holding what
// was darkened in the last frame (SHADED_LAST) or in this one and the last
// (SHADED_BOTH, what presenting must copy); empty when nothing was.
enum : int32_t { SHADED_LAST, SHADED_BOTH };
struct DIRTY_BOX;
DIRTY_BOX ShadedArea(int32_t which);
// By the frame render as it starts a frame: this frame's shading becomes
// the last frame's.
void BeginShadedFrame();
// "C ", "P ", ... "DH"; "PH" above 9.
const char *PositionLetters(int32_t position);
// Position letters, uniform number and name of a roster slot of a side.
void DrawPlayerPosName(int32_t x, int32_t y, int32_t side, int32_t slot, int32_t position);
// The name in at most maxwidth pixels: whole, else the initial and the
// surname, else the surname, cut only when that is too wide.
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

// Where the frame's panels and score displays stand on the screen, box by
// box in the order drawn (every shaded box is noted as it is darkened; the
// opaque ones note themselves): what lies over what, and whether anything
// leaves the screen. Emptied as a frame starts; beyond MAXPANELBOXES a box
// is counted but not kept.
constexpr int32_t MAXPANELBOXES = 24;
void NotePanelBox(int32_t x, int32_t y, int32_t width, int32_t height);
int32_t FramePanelBoxes(const PANEL_RECT **boxes);

// Panel colours of the match palette.
constexpr uint32_t PC_TEXT = 154;
constexpr uint32_t PC_GREY = 157;
constexpr uint32_t PC_TITLE = 145;
constexpr uint32_t PC_VALUE = 240;
constexpr uint32_t PC_BOX = 146;
