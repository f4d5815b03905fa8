// matchinput.cpp - the match's poll of the input frame: the local
// devices turned by the camera, the system byte, the controller slots'
// bytes and a lost stick, the pause and panel keys and the camera keys.
#include "match/matchinput.h"
#include "match/hooks.h"
#include "match/linkplay.h"
#include "match/overlay.h"
#include "match/pitchdec.h"

#include "cmn/keyboard.h"
#include "field/grip.h"
#include "field/input.h"
#include "field/sticks.h"
#include "game/control.h"
#include "game/game.h"
#include "game/pacing.h"
#include "instdat/install.h"
#include "link/link.h"
#include "pc/machine.h"

namespace
{

enum : uint8_t {
    SC_ESC = 1,
    SC_TAB = 15,
    SC_SPACE = 57,
    SC_F1 = 59,
    SC_F2 = 60,
    SC_F3 = 61,
};

constexpr int32_t SETTLED = 30;
constexpr int32_t SETTLEMAX = 31;
constexpr int32_t PINCHWARNTIME = 0x6000;
constexpr int32_t EFFECT_VIEW = 29;
constexpr int32_t EFFECT_LOST = 30;

// The camera-key latch of the current at-bat.
int32_t viewlatch;
int32_t lastpollframes;
// Tab down at the last poll: a press opens the controller panel, and the
// next press closes it; a key held on does neither again.
int32_t tabheld;
void resettab()
{
    tabheld = 0;
}
PC_RESET tabreset(resettab);

int down(int scancode)
{
    return keyboard.keydown[scancode & 0x7f] != 0;
}

int32_t octant()
{
    return camoctant < 0 ? 0 : camoctant & 7;
}

// The local devices' directions, turned by the local camera: each machine
// of a link game turns its own player's bytes by its own view, and both
// machines then apply the same bytes. A panel is steered as it is drawn.
void turnframe()
{
    if (curoverlay != OVL_NONE) return;
    for (int i = 0; i < INPUT_SYSTEM; i++) {
        uint8_t b = inputbytes.frame[i];
        inputbytes.frame[i] = (uint8_t)((b & 0xF0) | TurnDirection(b & 0x0F, octant()));
    }
}

uint8_t matchsystembyte(const uint32_t *padwords)
{
    uint8_t sys = 0;
    if (joypad4 && (joybytes[0] & INPUT_PAUSE) && curoverlay != OVL_CALIBRATE) sys = MATCHSYS_PAUSE;
    for (int p = 0; p < NUMPADS; p++)
        if (padwords[p] & PAD_PAUSE) sys = MATCHSYS_PAUSE;
    if (down(SC_TAB))
        sys |= MATCHSYS_PANEL;
    else if (down(SC_ESC))
        sys |= MATCHSYS_PAUSE;
    else if (down(SC_SPACE))
        sys |= MATCHSYS_CHAT;
    return sys;
}

// A stick unplugged under its slot: the slot gives up the device once and
// for all, its marks on its side go, and its player goes to the computer.
void loseslot(int i)
{
    CONTROLLER_SLOT &s = game.slots[i];
    int32_t side = game.slotside[i];
    ReleaseControlDevice(i);
    // A slot without a side has no masks: side 2 would be a third team.
    if (side == SIDE_HOME || side == SIDE_AWAY) ClearSlotControl(side, i);
    game.slotside[i] = SIDE_NONE;
    if (s.player) DetachController(s.player);
    s.held = s.pressed = 0;
    s.dir = 0;
    s.stepx = s.stepz = 0;
    hooks.playeffect(BANK_MENU, EFFECT_LOST);
}

void readslots()
{
    int onpad = 0;
    for (int i = 0; i < NUMSLOTS; i++) {
        CONTROLLER_SLOT &s = game.slots[i];
        int device = s.device;
        if (device == -1) continue;
        if ((device == DEV_STICK1 || device == DEV_STICK2) && !gripactive &&
            !IsJoystickPresent(device - DEV_STICK1)) {
            loseslot(i);
            continue;
        }
        uint8_t b = EffectiveByte(device);
        s.pressed = (uint16_t)((b ^ s.held) & b);
        s.held = b;
        uint8_t d = DirectionOfBits(b);
        s.dir = d;
        DirectionStep(d, &s.stepx, &s.stepz);
        if (gripactive && device >= DEV_STICK1 && device <= DEV_PAD4) onpad = 1;
    }
    if (onpad) CameraPadButtons(AllPadWords());
}

void settle()
{
    int32_t ticks = game.step;
    if (game.suspend) ticks = game.frames - lastpollframes;
    lastpollframes = game.frames;
    if (ticks < 0) ticks = 0;
    inputsettle = inputsettle + ticks > SETTLEMAX ? SETTLEMAX : inputsettle + ticks;
}

void resumegame()
{
    game.suspend = 0;
    inputsettle = 0;
    game.tick60 = game.frames = game.lastframe = game.playticks = 0;
    RestartPitchTimers();
    lastpollframes = 0;
}

// Pause, Space or a pad's pause: close the panels that close on it, else
// open the pause menu where one may open.
void pausekey()
{
    if (panelexclusive || game.demo || derbynopause) return;
    switch (curoverlay) {
    case OVL_PINCHWARNING:
        inputsettle = 0;
        pinchwarntimer = PINCHWARNTIME;
        return;
    case OVL_CONTROLLERS:
        CloseOverlay(curoverlay);
        resumegame();
        return;
    case OVL_FORMATION:
    case OVL_FIELDCAMS:
    case OVL_BATCAMS:
    case OVL_OPTIONS:
    case OVL_DETAILS:
    case OVL_HELP:
    case OVL_QUIT: {
        // A panel of the pause menu goes back to the menu, on the entry that
        // opened it: the way the person came, not the top of the menu.
        int32_t entry = curoverlay - OVL_CLOSEPAUSE;
        // The formation editor is left first: its fielders go back to
        // their holding spots and the person's camera returns.
        if (curoverlay == OVL_FORMATION) CloseOverlay(curoverlay);
        OpenOverlay(OVL_PAUSE, 0, nullptr, nullptr);
        panel.line = entry;
        inputsettle = 0;
        return;
    }
    // The roster takes the pause key itself, as its button 3: from the
    // substitutes back to the lineup, from the lineup away as it was
    // opened. Opening the menu over it here put the bar on "Resume Game"
    // where button 3 puts it on "Roster", and left its pinch-hitter flag.
    case OVL_ROSTER:
    case OVL_REPLAY:
    case OVL_INJURY:
    case OVL_SUBNOTICE:
    case OVL_AFTERREPLAY:
    case OVL_PAUSE: return;
    }
    if (gamepaused) return;
    if (linkgame) {
        // Both machines stop in step; the menu then opens on each and
        // what is decided in it goes across when it closes.
        LinkPause();
        if (game.matchstate != MATCH_RUNNING) return;
    }
    OpenOverlay(OVL_PAUSE, 0, nullptr, nullptr);
}

void systemkeys()
{
    uint8_t s = inputbytes.effective[INPUT_SYSTEM] | inputbytes.effective[EFFECTIVE_SIZE - 1];
    int tab = (s & MATCHSYS_PANEL) && !tabheld;
    tabheld = (s & MATCHSYS_PANEL) != 0;
    if (inputsettle <= SETTLED) return;
    if (linkdecisions && curoverlay == OVL_PAUSE && (s & (MATCHSYS_PAUSE | MATCHSYS_CHAT))) {
        ExchangeDecisions();
        inputsettle = 0;
        return;
    }
    if (linkgame && (s & MATCHSYS_CHAT)) {
        RunLinkChat();
        inputsettle = 0;
        return;
    }
    if (s & (MATCHSYS_PAUSE | MATCHSYS_CHAT)) pausekey();
    // The key that opened the panel closes it, as Esc does.
    if (tab && curoverlay == OVL_CONTROLLERS) {
        CloseOverlay(OVL_CONTROLLERS);
        resumegame();
        return;
    }
    if (tab && !linkgame && !game.derbymode && curoverlay != OVL_FORMATION &&
        curoverlay != OVL_CONTROLLERS && !gamepaused)
        OpenOverlay(OVL_CONTROLLERS, 0, nullptr, nullptr);
}

// A view from a key or pad button, once an at-bat (the latch). 1 when the
// view changed.
int chooseview(int32_t view)
{
    return hooks.chooseview(view, &viewlatch);
}

} // namespace

void PollMatchInput()
{
    uint32_t padwords[NUMPADS];
    ReadInputDevices(padwords);
    FillInputFrame(padwords, 0);
    turnframe();
    inputbytes.frame[INPUT_SYSTEM] = matchsystembyte(padwords);
    if (!LinkPollStart()) return;
    if (linkgame) {
        // The link exchange writes both machines' bytes; a chat key and a
        // pause together from the two sides cancel.
        if (linkinput) {
            ApplyLinkInputs();
            // A step the other machine's inputs have not reached reads
            // nothing: the buttons' edges, the settle count and the system
            // keys move only with inputs both machines apply, so a key held
            // on through a wait acts at the same step on both.
            if (linkstalled) {
                if (curoverlay != OVL_CONTROLLERS && curoverlay != OVL_CALIBRATE) CameraKeys();
                return;
            }
        }
        uint8_t both =
            inputbytes.effective[INPUT_SYSTEM] | inputbytes.effective[EFFECTIVE_SIZE - 1];
        if (both == (MATCHSYS_PAUSE | MATCHSYS_CHAT)) inputbytes.effective[INPUT_SYSTEM] = 0;
    } else {
        CopyLocalInputs();
    }
    readslots();
    settle();
    systemkeys();
    if (curoverlay == OVL_NONE && batboxrequest) OpenOverlay(OVL_BATTERBOX, 0, nullptr, nullptr);
    if (curoverlay != OVL_CONTROLLERS && curoverlay != OVL_CALIBRATE) CameraKeys();
}

void CameraKeys()
{
    int32_t view = down(SC_F1) ? 0 : down(SC_F2) ? 1 : down(SC_F3) ? 2 : -1;
    if (!game.atbat) viewlatch = 0;
    if (view < 0) return;
    if (chooseview(view)) hooks.playeffect(BANK_MENU, EFFECT_VIEW);
}

void CameraPadButtons(uint32_t flags)
{
    int32_t view = flags & PAD_SELECT ? 0 : flags & PAD_BACK ? 1 : flags & PAD_HELP ? 2 : -1;
    if (!game.atbat) viewlatch = 0;
    if (view >= 0) chooseview(view);
}
