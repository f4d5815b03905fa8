// hotkeys.cpp - the view keys read once a frame, each acting once a press.
#include "hotkeys.h"
#include "match/hooks.h"
#include "matchloop.h"
#include "phstate.h"
#include "cmn/keyboard.h"
#include "cmn/memman.h"
#include "link/link.h"
#include "pc/machine.h"
#include "game/game.h"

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

} // namespace

void HandleHotKeys()
{
    freememory = getlargestfree(0);
    hooks.stepscoreboard(menustep);
    if (hotkeylatch) {
        if (!anywatched()) hotkeylatch = 0;
        return;
    }
    // What the keys do to the game is decided on the match's own state, the
    // show it runs and the pitch it is between, never on what the drawing
    // is doing: with nothing drawn a key would act where a window ignored
    // it, and its latch would then hold another key the window let through.
    int onemachine = CountLinkMachines() != 2;
    if (down(SC_F6) && betweenpitches && onemachine && !sideshow && !game.suspend) {
        hotkeylatch = 1;
        game.suspend = 1;
        sideshow = 1; // ended by the loop as the side change's show is
        menumark = game.frames;
        hooks.askscoreboard(1);
        hooks.linescore();
    } else if (down(SC_R) && onemachine && betweenpitches) {
        // The drawing changes the mode only while its camera is not cutting.
        hotkeylatch = 1;
        hooks.viewkey(VIEWKEY_RESOLUTION);
    } else if (down(SC_T)) {
        hotkeylatch = 1;
        detaillevel = (detaillevel + 1) % DETAILLEVELS;
        hooks.viewkey(VIEWKEY_DETAIL);
    } else if (down(SC_Y)) {
        hotkeylatch = 1;
        hooks.viewkey(VIEWKEY_SCORE);
    } else if (down(SC_N)) {
        hotkeylatch = 1;
        hooks.viewkey(VIEWKEY_NIGHT);
    }
}
