// overlay.cpp - the open panel as the match keeps it: opening and closing
// by id with what each id sets up, the notices' turns and their clock, the
// strategy popups and the radar gun. What a panel looks like is the
// drawing's, told through the hooks; a game with nothing drawn opens,
// times and closes its notices the same.
#include "match/overlay.h"
#include "match/hooks.h"
#include "match/manager.h"
#include "match/pitchdec.h"
#include "match/subst.h"

#include "cmn/keyboard.h"
#include "field/input.h"
#include "link/link.h"
#include "match/linkplay.h"
#include "pc/machine.h"
#include "game/game.h"

int32_t curoverlay;
int32_t radargun;
int32_t panelexclusive;
int32_t derbynopause;
int32_t batboxrequest;
int32_t pinchwarntimer;
int32_t pinchpending;
int32_t panelframes;
uint8_t strategyset[2];
PANEL_STATE panel;

namespace
{

constexpr int32_t NOINPUT = 32; // the input delay while no input is held
constexpr int32_t EFFECT_ACCEPT = 29;
constexpr int32_t NOTICEMINTICKS = 61;
constexpr int32_t NOTICEMAXTICKS = 361;
constexpr int SC_ESC = 1, SC_SPACE = 57;

void resetoverlay()
{
    curoverlay = OVL_NONE;
    radargun = panelexclusive = derbynopause = batboxrequest = pinchwarntimer = 0;
    pinchpending = 0;
    panelframes = 0;
    strategyset[0] = strategyset[1] = 6;
    panel = PANEL_STATE{};
    panel.delay = NOINPUT;
    panel.slot = -1;
    panel.lineheight = 16;
}
PC_RESET overlayreset(resetoverlay);

void resetmenu()
{
    panel.line = 0;
    panel.column = 0;
    panel.popup[0] = panel.popup[1] = 0;
    strategyset[0] = strategyset[1] = 6;
    pinchpending = 0;
}

// The background is drawn anew on the next frame.
void forceredraw()
{
    hooks.dropbackground(1);
}

// Ids that become the open overlay, with what opening each sets up.
void setupnone() {}
void setupnotice()
{
    panel.noticeticks = 0;
}
void setupbatterbox()
{
    hooks.panelopened(OVL_BATTERBOX);
}
void setupinning()
{
    hooks.panelopened(OVL_INNING);
}
void setuppause()
{
    resetmenu();
    game.suspend = 1;
    radargun = 0;
    hooks.playeffect(BANK_MENU, EFFECT_ACCEPT);
    hooks.panelopened(OVL_PAUSE);
    forceredraw();
}
void setupcontrollers()
{
    hooks.panelopened(OVL_CONTROLLERS);
    game.suspend = 1;
    hooks.playeffect(BANK_MENU, EFFECT_ACCEPT);
    forceredraw();
}
void setuphelp()
{
    resetmenu();
    game.suspend = 1;
    radargun = 0;
    hooks.playeffect(BANK_MENU, EFFECT_ACCEPT);
}
void setupwarning()
{
    pinchwarntimer = 0;
}

// By OVERLAY_ID, what opening the id sets up; null: opening it only resets
// the input delay (the pause menu's entries are opened by their callers
// setting curoverlay themselves, or the id is no panel at all).
void (*const overlaysetup[NUMOVERLAYS])() = {
    nullptr,          // 0 none
    setupnone,        // 1 the home run picture
    nullptr,          // 2
    nullptr,          // 3
    nullptr,          // 4
    nullptr,          // 5 new batter: input reset only
    setupnotice,      // 6 injury report
    nullptr,          // 7
    nullptr,          // 8
    nullptr,          // 9
    setupbatterbox,   // 10
    setupnotice,      // 11 substitution notice
    nullptr,          // 12 derby value
    setupnone,        // 13 derby status
    setupnone,        // 14 derby distance
    nullptr,          // 15 radar gun
    nullptr,          // 16
    setupinning,      // 17
    setuppause,       // 18
    nullptr,          // 19 closes the pause menu
    nullptr,          // 20 replay
    setupcontrollers, // 21
    nullptr,          // 22 fielding cameras
    nullptr,          // 23 batting cameras
    nullptr,          // 24 options
    nullptr,          // 25 roster
    nullptr,          // 26 details
    nullptr,          // 27 formation editor
    setuphelp,        // 28
    nullptr,          // 29 quit
    nullptr,          // 30 calibration, inside the controller frame
    nullptr,          // 31 after the replay
    setupwarning,     // 32
    setupwarning,     // 33
};

int32_t queuelength(int32_t kind, int32_t side)
{
    return kind == OVL_INJURY ? notices.ninjury[side] : notices.nsub[side];
}

void emptyqueue(int32_t kind, int32_t side)
{
    if (kind == OVL_INJURY)
        notices.ninjury[side] = 0;
    else
        notices.nsub[side] = 0;
}

int noticedismissed()
{
    if (iskeydown(SC_ESC) || iskeydown(SC_SPACE)) return 1;
    return AnyButtonPressed();
}

} // namespace

void OpenOverlay(int32_t id, int32_t value, void *, void *)
{
    panel.scoutview = 0;
    if (id == OVL_RADARGUN) {
        radargun = 1;
        return;
    }
    panel.delay = 0;
    if (id < 0 || id >= NUMOVERLAYS) return;
    switch (id) {
    case OVL_DERBYVALUE: panel.derbyvalue = value; return;
    case OVL_CLOSEPAUSE:
        if (linkdecisions) {
            ExchangeDecisions();
            return;
        }
        CloseToGame();
        return;
    case OVL_CALIBRATE: hooks.panelopened(OVL_CALIBRATE); return;
    case OVL_DERBYSTATUS:
        if (!panel.derbyvalue) return;
        break;
    case OVL_CONTROLLERS:
        if (game.derbymode) return;
        break;
    case OVL_INJURY:
    case OVL_SUBNOTICE:
        // A game settled without drawing has nobody to read a notice, and
        // nothing would ever close it.
        if (game.type == 1) return;
        break;
    case OVL_PINCHWARNING:
    case OVL_PINCHWARNING2:
        if (game.type == 1) {
            hooks.pinchwarning();
            return;
        }
        break;
    }
    if (!overlaysetup[id]) return;
    curoverlay = id;
    panel.built = 0;
    overlaysetup[id]();
}

void CloseOverlay(int32_t id)
{
    if (id == OVL_RADARGUN) {
        radargun = 0;
        return;
    }
    curoverlay = OVL_NONE;
    hooks.panelclosed();
    panel.shaded = 0;
    forceredraw();
}

void ClearOverlay()
{
    CloseOverlay(OVL_NONE);
}

int IsOverlayOpen(int32_t id)
{
    return (id == OVL_INJURY || id == OVL_SUBNOTICE) && curoverlay == id;
}

void ShowDefenceStrategy()
{
    panel.popup[0] = 1;
    forceredraw();
}
void ShowOffenceStrategy()
{
    panel.popup[1] = 1;
    forceredraw();
}
void HideDefenceStrategy()
{
    panel.popup[0] = 0;
    forceredraw();
}
void HideOffenceStrategy()
{
    panel.popup[1] = 0;
    forceredraw();
}

void ResetGameTimers()
{
    game.tick60 = game.frames = game.lastframe = game.playticks = 0;
    panelframes = 0;
    RestartPitchTimers();
}

void CloseToGame()
{
    curoverlay = OVL_NONE;
    inputsettle = 0;
    hooks.panelclosed();
    panel.shaded = 0;
    game.suspend = 0;
    ResetGameTimers();
    forceredraw();
}

// A notice opens only when neither notice is up: two pending together
// would otherwise replace each other every frame, each open clearing the
// other's timer, and the end of the play would wait for ever. The injury
// report goes first.
void OpenNextNotice()
{
    if (curoverlay == OVL_INJURY || curoverlay == OVL_SUBNOTICE) return;
    // Never in the place of a menu or a summary the person is reading: the
    // pause menu and its panels hold the match still (suspend), and the
    // notice opens when they close.
    if (game.suspend || (curoverlay != OVL_NONE && curoverlay != OVL_BATTERBOX)) return;
    for (int32_t side = 0; side < 2; side++)
        if (notices.ninjury[side] > 0) {
            panel.noticeside = side;
            OpenOverlay(OVL_INJURY, 0, nullptr, nullptr);
            return;
        }
    for (int32_t side = 0; side < 2; side++)
        if (notices.nsub[side] > 0) {
            panel.noticeside = side;
            OpenOverlay(OVL_SUBNOTICE, 0, nullptr, nullptr);
            return;
        }
}

void OpenQueuedNotices()
{
    if (game.noticetime) OpenNextNotice();
}

// The open notice's life is counted in the game's ticks, each sub-step of
// the simulation, not in the frames that show it: the end of a play waits
// for the notice, and one closed by the drawing would give another game to
// another camera, or to a run with nothing drawn, where it never closed.
void StepNotice(int32_t ticks)
{
    int32_t kind = curoverlay, side = panel.noticeside & 1;
    if (kind != OVL_INJURY && kind != OVL_SUBNOTICE) return;
    panel.noticeticks += ticks;
    int done = panel.noticeticks >= NOTICEMAXTICKS ||
               (panel.noticeticks >= NOTICEMINTICKS && noticedismissed());
    if (!done) return;
    emptyqueue(kind, side);
    if (queuelength(kind, side ^ 1) > 0) {
        panel.noticeside = side ^ 1;
        panel.noticeticks = 0;
        panel.built = 0;
        return;
    }
    // The other kind's notice queued behind this one is shown next: closed
    // instead, it would never be shown, and its queue, never emptied, would
    // keep every later notice of the match from opening.
    int32_t other = kind == OVL_INJURY ? OVL_SUBNOTICE : OVL_INJURY;
    for (int32_t s = 0; s < 2; s++)
        if (queuelength(other, s) > 0) {
            panel.noticeside = s;
            OpenOverlay(other, 0, nullptr, nullptr);
            return;
        }
    CloseOverlay(kind);
}
