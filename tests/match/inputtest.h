// inputtest.h - a fresh input state for the input and controller tests: the
// PC started, the game record cleared, no pads, both sticks unplugged.
#pragma once
#include "match/matchinput.h"
#include "cmn/joystick.h"
#include "cmn/keyboard.h"
#include "game/control.h"
#include "field/grip.h"
#include "field/input.h"
#include "field/sticks.h"
#include "render/camdir.h"
#include "render/overlay.h"
#include "game/game.h"
#include "instdat/install.h"
#include "testpc.h"

#include <cstring>

// Puts every input global back to its start, so one case's keys, sticks, overlay or octant never
// reach the next; the table tests call it before each case.
inline void resetinput()
{
    game = GAME_DEF{};
    std::memset(devslot, 0xFF, sizeof devslot);
    for (int i = 0; i < NUMSLOTS; i++) {
        game.slotside[i] = SIDE_NONE;
        game.slots[i].device = -1;
        game.slots[i].slotbits = (uint8_t)i;
    }
    std::memset(&inputbytes, 0, sizeof inputbytes);
    std::memset(keyboard.keydown, 0, sizeof keyboard.keydown);
    std::memset(joysticks, 0, sizeof joysticks);
    std::memset(joyhold, 0, sizeof joyhold);
    joybytes[0] = 0;
    joybytes[1] = 0;
    joyrecentre[0] = joyrecentre[1] = 1;
    joyport.axismask = 0x0F;
    joyport.buttoninvert = 0x0F;
    grip = GRIP_STATE{};
    gripactive = 0;
    joypad4 = 0;
    // -1 means no frame has set the octant yet; the direction test shows input then turned as
    // octant 0.
    camoctant = -1;
    // With 0, Esc is ignored for the next 30 polls, so tests wanting a system key at once set 31
    // after this.
    inputsettle = 0;
    curoverlay = 0;
    panelexclusive = derbynopause = batboxrequest = 0;
    camstate.batview = camstate.fieldview = camowncut = 0;
}

inline void key(int scancode, bool down)
{
    keyboard.keydown[scancode] = down ? 1 : 0;
}
