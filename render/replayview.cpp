// replayview.cpp - the replay viewer the pause menu opens: the recorded play
// shown frame by frame under the follow camera, played, paused and stepped
// from the VCR panel, with the replay menu under the pause button.
#include "match/matchinput.h"
#include "render/replay.h"
#include "render/cammove.h"
#include "render/camdir.h"
#include "render/display.h"
#include "render/frame.h"
#include "render/gametext.h"
#include "field/loadani.h"
#include "render/overlay.h"

#include "cmn/debug.h"
#include "cmn/init.h"
#include "cmn/keyboard.h"
#include "cmn/loadshp.h"
#include "font/textman.h"
#include "field/input.h"
#include "match/matchloop.h"
#include "render/prefs.h"
#include "render/sprites.h"
#include "pc/intr.h"
#include "pc/machine.h"
#include "game/game.h"
#include "tga/movdfl.h"

#include <cstring>

int32_t replayslot;

namespace
{

constexpr const char *SOURCE = "render\\replayview";
constexpr int SC_S = 0x1F, SC_L = 0x26;
constexpr int32_t SETTLETICKS = 30; // the controls count from this elapsed time
constexpr int32_t CAMERAADVANCE = 32;
constexpr int32_t THUMBX = 15, THUMBRANGE = 64, THUMBDY = 114, STATEDY = 98, NAMEDY = 136;
constexpr int32_t PANELX = 8, PANELGAP = 8;
constexpr int32_t HINTGAP = 8; // the keys' lines right of the remote
constexpr uint64_t CLOCKWAIT_US = 1000000;   // a clock that does not move goes on after this
constexpr uint64_t RELEASEWAIT_US = 5000000; // a button still held is taken as let go after this
constexpr uint8_t PAUSEBIT = 0x80;

enum : int32_t { V_BTTM, V_THMB, V_DLOW, V_DLFT, V_DRIT, V_DFOR, V_DPLA, V_DRAI, V_DREW, NUMVCR };
const char *const vcrtags[NUMVCR] = {"BTTM", "THMB", "DLOW", "DLFT", "DRIT",
                                     "DFOR", "DPLA", "DRAI", "DREW"};
// The pressed-button pictures by the held button.
const struct {
    uint8_t button;
    int32_t shape;
} pressed[] = {
    {INPUT_BUTTON3, V_DPLA}, {INPUT_BUTTON2, V_DREW}, {INPUT_BUTTON1, V_DFOR}, {INPUT_UP, V_DRAI},
    {INPUT_DOWN, V_DLOW},    {INPUT_LEFT, V_DLFT},    {INPUT_RIGHT, V_DRIT},
};

struct VIEWER {
    int32_t frame;      // the frame shown
    int32_t playing;    // else paused
    int32_t elapsed;    // game ticks since the viewer opened
    int32_t released;   // buttons 1 to 3 have all been up once
    int32_t playlatch;  // button 3 toggled and is still held
    int32_t skey, lkey; // S and L held at the last pass
    int32_t passmark;   // game.frames at the last pass
};
VIEWER vcr;
const SHAPE_HEADER *vcrshapes[NUMVCR];

// The live records, kept whole: the packed slot 360 cannot hold a position
// beyond its range nor an animation's timers and callbacks.
FIELD_PLAYER liveplayers[20];
FIELD_UMPIRE liveumpires[4];
BALL_STATE liveball;

void resetreplayview()
{
    vcr = VIEWER{};
    for (const SHAPE_HEADER *&s : vcrshapes)
        s = nullptr;
    replayslot = -1;
}
PC_RESET replayviewreset(resetreplayview);

int32_t later(int32_t a, int32_t b)
{
    return (int32_t)((uint32_t)a - (uint32_t)b) >= 0;
}

// Until the game clock reaches mark, bounded.
void waitclock(int32_t mark)
{
    uint64_t start = pcclock_us();
    while (!later(game.frames, mark) && pcclock_us() - start < CLOCKWAIT_US)
        pcidle();
}

uint8_t systembits()
{
    return inputbytes.effective[INPUT_SYSTEM] | inputbytes.effective[EFFECTIVE_SIZE - 1];
}

// The held buttons of the slot that opened the menu, else of every device.
uint8_t heldbuttons()
{
    if (replayslot >= 0 && replayslot < NUMSLOTS) return (uint8_t)game.slots[replayslot].held;
    uint8_t b = 0;
    for (int i = 0; i < EFFECTIVE_SIZE; i++)
        if (i != INPUT_SYSTEM && i != EFFECTIVE_SIZE - 1) b |= inputbytes.effective[i];
    return b;
}

void waitpausereleased()
{
    uint64_t start = pcclock_us();
    while ((systembits() & PAUSEBIT) && pcclock_us() - start < RELEASEWAIT_US) {
        pcidle();
        PollMatchInput();
    }
}

void keeplive()
{
    std::memcpy(liveplayers, game.players, sizeof liveplayers);
    std::memcpy(liveumpires, game.umpires, sizeof liveumpires);
    liveball = game.ball;
    RecordReplayFrame(1);
}

void restorelive()
{
    std::memcpy(game.players, liveplayers, sizeof liveplayers);
    std::memcpy(game.umpires, liveumpires, sizeof liveumpires);
    game.ball = liveball;
}

int32_t lastframe()
{
    return replaycount > 0 ? replaycount - 1 : 0;
}

// Play and pause, a frame forward, a frame back; then playback.
void controls(uint8_t buttons)
{
    if (!(buttons & (INPUT_BUTTON1 | INPUT_BUTTON2 | INPUT_BUTTON3))) vcr.released = 1;
    if (vcr.released && vcr.elapsed >= SETTLETICKS) {
        if (buttons & INPUT_BUTTON3) {
            if (!vcr.playlatch) vcr.playing = !vcr.playing;
            vcr.playlatch = 1;
        } else {
            vcr.playlatch = 0;
            if (buttons & INPUT_BUTTON1) {
                vcr.playing = 0;
                if (vcr.frame < lastframe()) vcr.frame++;
            } else if (buttons & INPUT_BUTTON2) {
                vcr.playing = 0;
                if (vcr.frame > 0) vcr.frame--;
            }
        }
    }
    if (!vcr.playing) return;
    waitclock(replayclock);
    if (vcr.frame < lastframe()) vcr.frame++;
    if (vcr.frame >= lastframe()) vcr.playing = 0;
}

// S and L act when they are let go.
void filekeys()
{
    int s = iskeydown(SC_S), l = iskeydown(SC_L);
    if (!s && vcr.skey) SaveReplay();
    if (!l && vcr.lkey && LoadReplay()) {
        // A shorter recording must not leave the frame beyond its end.
        if (vcr.frame > lastframe()) vcr.frame = lastframe();
        vcr.playing = 1;
    }
    vcr.skey = s;
    vcr.lkey = l;
}

void pausebutton()
{
    if (!(systembits() & PAUSEBIT)) return;
    waitpausereleased();
    panel.built = 0;
    panel.line = 0;
    panel.delay = 0;
    panel.lines = 13;
    curoverlay = OVL_AFTERREPLAY;
}

void leave()
{
    game.inreplay = 0;
    game.replaying = 0;
    restorelive();
    LeaveReplayCamera();
    waitpausereleased();
    bgcached = 0;
    CloseOverlay(OVL_PAUSE);
    game.suspend = 0;
    ResetGameTimers();
    fullpresent = 2;
}

const char *followname()
{
    if (followobject == 10) return "Ball";
    if (followobject == 9) return "Runner";
    return GameText(GT_POSITIONNAMES + followobject % 10);
}

} // namespace

void OpenVcrPanel()
{
    LoadPanelPack("vcr.qfs", PANELCACHE_VCR, "vcrpack");
    const SHAPE_FILE *pack = (const SHAPE_FILE *)panelcache;
    for (int32_t i = 0; i < NUMVCR; i++) {
        vcrshapes[i] = pack ? locateshapequiet(pack, vcrtags[i]) : nullptr;
        if (!vcrshapes[i]) {
            printdebug("vcr.qfs has no %s", vcrtags[i]);
            FATALERROR(SOURCE, "OpenVcrPanel - vcr.qfs HAS NO SHAPE %s\n", vcrtags[i]);
            return;
        }
    }
}

int32_t StepReplayTicks()
{
    uint32_t ticks = (uint32_t)game.frames - (uint32_t)game.lastframe;
    int32_t step = ticks > (uint32_t)MAXFRAMESTEP ? MAXFRAMESTEP : (int32_t)ticks;
    game.step = step;
    game.lastframe = game.frames;
    vcr.elapsed += step;
    return step;
}

// The keys of the viewer beside the remote, which shows only its buttons:
// the controller's three, the pause button for the replay's menu (and the
// camera's choices), S and L for the replay files.
void drawkeyhints(const SHAPE_HEADER *remote, int32_t top)
{
    static const char *const wide[] = {"Button 1  frame forward", "Button 2  frame back",
                                       "Button 3  play / pause", "Esc  menu: camera, end",
                                       "S or L, 0-9  save, load"};
    static const char *const narrow[] = {"1 fwd", "2 back", "3 play", "Esc menu", "S/L file"};
    const char *const *lines = dispmode ? wide : narrow;
    int32_t x = PANELX + remote->width + HINTGAP, lh = dispmode ? 14 : 10;
    textcolour(PC_TEXT, PC_BOX);
    for (int32_t i = 0; i < 5; i++)
        drawtextat(lines[i], x, top + remote->height - (5 - i) * lh);
}

void DrawVcrPanel()
{
    if (panelcachetag != PANELCACHE_VCR || !vcrshapes[V_BTTM]) OpenVcrPanel();
    const SHAPE_HEADER *bottom = vcrshapes[V_BTTM];
    if (!bottom) return;
    int32_t top = viewrect.ph - bottom->height - PANELGAP;
    drawshapetrans(bottom, PANELX, top);
    uint8_t held = heldbuttons();
    for (const auto &p : pressed)
        if (held & p.button) drawshapetrans(vcrshapes[p.shape], PANELX, top);
    // A count of 0 never reaches the viewer; the thumb stays at the start.
    int32_t thumb = replaycount > 0 ? vcr.frame * THUMBRANGE / replaycount : 0;
    drawshapetrans(vcrshapes[V_THMB], THUMBX + thumb, top + THUMBDY);
    PanelFont();
    if (held & INPUT_BUTTON2) {
        textcolour(PC_TITLE, PC_BOX);
        drawtextat("Rewind", 28, top + STATEDY);
    } else if (held & INPUT_BUTTON1) {
        textcolour(PC_TITLE, PC_BOX);
        drawtextat("Forward", 28, top + STATEDY);
    } else if (vcr.playing) {
        textcolour(PC_TITLE, PC_BOX);
        drawtextat("PLAY", 35, top + STATEDY);
    } else {
        textcolour(PC_VALUE, PC_BOX);
        drawtextat("PAUSE", 29, top + STATEDY);
    }
    textcolour(PC_TEXT, PC_BOX);
    drawtextat(followname(), 24, top + NAMEDY);
    drawkeyhints(bottom, top);
}

void ViewReplay()
{
    if (!replaycount) return;
    OpenVcrPanel();
    keeplive();
    game.replaying = 2;
    game.inreplay = 1;
    replayslot = panel.slot >= 0 && panel.slot < NUMSLOTS ? panel.slot : -1;
    EnterReplayCamera();
    textcolour(PC_TEXT, 0);
    vcr = VIEWER{};
    vcr.passmark = game.lastframe = game.frames;
    for (;;) {
        waitclock(vcr.passmark + 1);
        vcr.passmark = game.frames;
        PollMatchInput();
        uint8_t buttons = heldbuttons();
        RestoreReplayFrame(vcr.frame);
        AdvanceCameraMove(CAMERAADVANCE);
        // The frame render runs the open overlay: the replay menu draws
        // itself there under overlay 31.
        RenderFrame();
        if (curoverlay == OVL_REPLAY) DrawVcrPanel();
        PresentFrame();
        if (curoverlay == OVL_NONE) break;
        if (curoverlay == OVL_AFTERREPLAY) continue;
        controls(buttons);
        filekeys();
        StepReplayTicks();
        pausebutton();
    }
    leave();
}
