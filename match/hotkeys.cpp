// hotkeys.cpp - the view keys read once a frame, each acting once a press.
#include "hotkeys.h"
#include "matchloop.h"
#include "pending.h"
#include "phstate.h"
#include "render/camdir.h"
#include "render/palette.h"
#include "render/scorepan.h"
#include "cmn/keyboard.h"
#include "cmn/memman.h"
#include "link/link.h"
#include "pc/machine.h"
#include "render/palette.h"
#include "game/game.h"
#include "render/view.h"

int32_t hotkeylatch;
int32_t detaillevel;
int32_t freememory;

namespace
{

enum : uint8_t {
    SC_F6 = 0x40,
    SC_R = 0x13,
    SC_T = 0x14,
    SC_Y = 0x15,
    SC_N = 0x31,
    SC_F1 = 0x3B,
    SC_F5 = 0x3F,
};

constexpr int32_t DETAILLEVELS = 5;

void resethotkeys()
{
    hotkeylatch = detaillevel = freememory = 0;
}
PC_RESET hotkeysreset(resethotkeys);

int down(uint8_t scancode)
{
    return keyboard.keydown[scancode] != 0;
}

int anywatched()
{
    if (down(SC_F6) || down(SC_R) || down(SC_T) || down(SC_Y) || down(SC_N)) return 1;
    for (uint8_t k = SC_F1; k <= SC_F5; k++)
        if (down(k)) return 1;
    return 0;
}

void redrawbackground()
{
    bgcached = 0;
    bgdelay = 2;
}

// Level 1 and up flat stadium polygons, 2 flat sky and ground, 3 no player
// shadows, 4 flat field polygons; 0 all four off.
void setdetails()
{
    for (int32_t i = 0; i < 4; i++)
        detailflags[i] = detaillevel > i ? 1 : 0;
}

} // namespace

void HandleHotKeys()
{
    freememory = getlargestfree(0);
    if (camstate.scorewait >= SCORERUNNING) camstate.scorewait = (uint16_t)(camstate.scorewait + menustep);
    if (hotkeylatch) {
        if (!anywatched()) hotkeylatch = 0;
        return;
    }
    int onemachine = CountLinkMachines() != 2;
    if (down(SC_F6) && betweenpitches && onemachine && camstate.scorewait == 0 && !game.suspend) {
        hotkeylatch = 1;
        game.suspend = 1;
        sideshow = 1; // ended by the loop as the side change's show is
        menumark = game.frames;
        SetCameraMode(CAM_SCOREBOARD);
        camstate.redraw = 1;
        camstate.scorewait = SCOREASKED;
        DrawLineScore();
    } else if (down(SC_R) && onemachine && camstate.mode < CAM_CUTAWAY && betweenpitches) {
        hotkeylatch = 1;
        ToggleDisplayMode();
        SavePreferences();
        SetCameraMode(9);
        SetCameraMode(0);
        redrawbackground();
    } else if (down(SC_T)) {
        hotkeylatch = 1;
        detaillevel = (detaillevel + 1) % DETAILLEVELS;
        setdetails();
        SavePreferences();
        redrawbackground();
    } else if (down(SC_Y)) {
        hotkeylatch = 1;
        detailflags[4] = !detailflags[4];
        SavePreferences();
        redrawbackground();
    } else if (down(SC_N)) {
        hotkeylatch = 1;
        view.night = !view.night;
        SetSkinPalette();
        redrawbackground();
    }
}
