// overlay.h - the open panel (overlay) as the match keeps it: its id, the
// state every panel shares, the radar gun, the strategy sets the popups
// show. The match opens and closes panels through its hooks; the drawing
// (render/overlay.h) reads and runs them.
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
    OVL_RADARGUN = 15,   // no panel: the radar gun on (closing 15 turns it off)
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
// game.frames at the panels' last frame (the drawing counts the panels'
// timers from it); the game timers' reset starts it again.
extern int32_t panelframes;

void OpenOverlay(int32_t id, int32_t value, void *a, void *b);
void CloseOverlay(int32_t id);
void ClearOverlay();
// For the notices 6 and 11 only: whether that notice is open.
int IsOverlayOpen(int32_t id);

void ShowDefenceStrategy();
void ShowOffenceStrategy();
void HideDefenceStrategy();
void HideOffenceStrategy();

// A panel closes to the game: no overlay, the game timers zeroed, the
// match no longer suspended, the panel area redrawn.
void CloseToGame();
// The six game-timing counters zeroed.
void ResetGameTimers();

// Once a drawn frame, while GAME_DEF.noticetime is set: a queued notice
// opens when neither notice is up.
void OpenQueuedNotices();
// The same, whatever noticetime says: the end of a play opens a notice
// whose queue is pending with none shown (one the pause menu replaced), so
// the play never waits on a notice nobody can read.
void OpenNextNotice();
// Each sub-step of the simulation: the open notice's clock, its early end
// by a button, the turn to the other side's queue and the close.
void StepNotice(int32_t ticks);
