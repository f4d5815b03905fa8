// overlay.h - the in-match panels (overlays): the id of the open one,
// opening and closing them by id, the per-frame dispatcher that draws the
// open one and runs its input, and what the panels share (their state,
// fonts, menu input and frame).
#pragma once
#include <cstdint>

// What RunOverlay runs while the id is open; ids without a row in the
// dispatch table draw nothing.
enum OVERLAY_ID : int32_t {
    OVL_NONE = 0,
    OVL_HOMERUN = 1,   // the home run picture
    OVL_NEWBATTER = 5, // no panel: only resets the panel input
    OVL_INJURY = 6,    // notice: injury report
    OVL_BATTERBOX = 10,
    OVL_SUBNOTICE = 11,  // notice: substitution
    OVL_DERBYVALUE = 12, // no panel: stores the derby panel's value
    OVL_DERBYSTATUS = 13,
    OVL_DERBYDISTANCE = 14,
    OVL_RADARGUN = 15,   // no panel: the radar gun on (CloseOverlay(15) off)
    OVL_INNING = 17,     // the half-inning summary
    OVL_PAUSE = 18,      // the pause (timeout) menu
    OVL_CLOSEPAUSE = 19, // no panel: closes the pause menu
    OVL_REPLAY = 20,
    OVL_CONTROLLERS = 21,
    OVL_FIELDCAMS = 22,
    OVL_BATCAMS = 23,
    OVL_OPTIONS = 24,
    OVL_ROSTER = 25,
    OVL_DETAILS = 26,
    OVL_FORMATION = 27,
    OVL_HELP = 28,
    OVL_QUIT = 29,
    OVL_CALIBRATE = 30,
    OVL_AFTERREPLAY = 31,
    OVL_PINCHWARNING = 32,
    OVL_PINCHWARNING2 = 33, // accepted like 32, never drawn
    NUMOVERLAYS = 34,
};

// curoverlay above this freezes the display: a frame is not drawn and the
// value counts down to it (the pause menu closes with 1001).
constexpr int32_t OVL_FROZEN = 1000;

// 0 none, else the open overlay's id (above OVL_FROZEN: frames the display
// stays frozen).
extern int32_t curoverlay;
extern int32_t radargun;
// A panel in its exclusive state takes no pause key.
extern int32_t panelexclusive;
// A derby panel that must not be paused over.
extern int32_t derbynopause;
// The batter box is wanted once no overlay is open.
extern int32_t batboxrequest;
// The pinch-hitter warning's timer.
extern int32_t pinchwarntimer;

// What the shared panel cache holds (render/loadani.h panelcachetag).
enum : int32_t {
    PANELCACHE_NONE = 0,
    PANELCACHE_INNING = 2,
    PANELCACHE_CONTROL = 4,
    PANELCACHE_HELP = 6,
};

// The state every panel shares.
struct PANEL_STATE {
    int32_t built;       // the panel's texts are rendered since it opened
    int32_t delay;       // frame ticks since the last accepted input; 32 none held
    int32_t line;        // the highlighted line
    int32_t lines;       // lines of the menu
    int32_t column;      // the second index (left/right), 0..10
    int32_t scoutview;   // the roster panel shows the other team
    int32_t lineheight;  // 16 in 640x480, 11 in 320x200
    int32_t noticeside;  // the queue side of the open notice
    int32_t noticeticks; // game ticks the open notice has shown
    int32_t slot;        // the controller slot that opened the panel; -1 none
    int32_t shaded;      // the shaded background under the panel is drawn
    int32_t ticks;       // game ticks of this frame, for the panel timers
    int32_t derbyvalue;  // the derby panel's value (id 12)
    int32_t popup[2];    // the defensive (0) and offensive (1) strategy popups
};
extern PANEL_STATE panel;
// The strategy sets the popups show (the manager's input sets them; the
// pause menu resets them to 6, none).
extern uint8_t strategyset[2];
// The pinch-hitter warning waits on this flag.
extern int32_t pinchpending;

void OpenOverlay(int32_t id, int32_t value, void *a, void *b);
void CloseOverlay(int32_t id);
void ClearOverlay();
// For the notices 6 and 11 only: whether that notice is open.
int IsOverlayOpen(int32_t id);

void ShowDefenceStrategy();
void ShowOffenceStrategy();
void HideDefenceStrategy();
void HideOffenceStrategy();

// Once a frame, by the frame render, after everything else is drawn.
void RunOverlay();
// The frame render asks first: 1 while the display is frozen (the frame is
// not drawn); counting down to OVL_FROZEN, where the overlay closes and the
// background is redrawn.
int StepFrozenOverlay();

// A panel closes to the game: no overlay, the game timers zeroed, the
// match no longer suspended, the panel area redrawn.
void CloseToGame();
// The six game-timing counters zeroed.
void ResetGameTimers();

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
void SetDimmedPanel(int32_t x, int32_t y, int32_t width, int32_t height);

// Panel colours of the match palette.
constexpr uint32_t PC_TEXT = 154;
constexpr uint32_t PC_GREY = 157;
constexpr uint32_t PC_TITLE = 145;
constexpr uint32_t PC_VALUE = 240;
constexpr uint32_t PC_BOX = 146;
