// overlay.h - the in-match panels (overlays): the id of the open one and
// opening and closing them by id. The panels themselves, their drawing and
// their input join this module; until they do, an overlay is only its id.
#pragma once
#include <cstdint>

// Overlay ids the match's input opens, closes or tests.
enum : int32_t {
    OVL_NONE = 0,
    OVL_INJURY = 6,
    OVL_BATTERBOX = 10,
    OVL_SUBNOTICE = 11,
    OVL_RADARGUN = 15, // not a panel: the radar gun
    OVL_PAUSE = 18,
    OVL_CLOSEPAUSE = 19,
    OVL_REPLAY = 20,
    OVL_CONTROLLERS = 21,
    OVL_FORMATION = 27,
    OVL_CALIBRATE = 30,
    OVL_AFTERREPLAY = 31,
    OVL_PINCHWARNING = 32,
};

// 0 none, else the open overlay's id (above 1000: frames the display stays
// frozen).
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

void OpenOverlay(int32_t id, int32_t value, void *a, void *b);
void CloseOverlay(int32_t id);
void ClearOverlay();
// For the notices 6 and 11 only: whether that notice is open.
int IsOverlayOpen(int32_t id);

// The rectangle of the screen that the panel code darkens beneath a panel;
// empty (all 0) while no panel is up.
struct PANEL_RECT {
    int32_t x, y, width, height;
};
extern PANEL_RECT dimmedpanel;
void SetDimmedPanel(int32_t x, int32_t y, int32_t width, int32_t height);
