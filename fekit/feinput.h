// feinput.h - front-end input and timing: a screen's input record with its
// 16 channels, new presses with auto-repeat, the held word, the clamped
// count of elapsed ticks, a screen's opening and closing countdown with its
// easing, and two small polls used outside the screen loops.
#pragma once
#include "game/pacing.h"

#include <cstdint>

// Key flags of the front end: the device bits unchanged, the system byte
// turned into flags.
enum : uint32_t {
    FEKEY_UP = 0x01,
    FEKEY_DOWN = 0x02,
    FEKEY_RIGHT = 0x04,
    FEKEY_LEFT = 0x08,
    FEKEY_BUTTON1 = 0x10,
    FEKEY_BUTTON2 = 0x20,
    FEKEY_BUTTON3 = 0x40,
    FEKEY_SELECT = 0x80, // Space
    FEKEY_BACK = 0x100,  // Esc or Backspace
    FEKEY_F9 = 0x200,
    FEKEY_F10 = 0x400,
    FEKEY_HELP = 0x10000,  // F1
    FEKEY_BUTTONS = 0x7f0, // what counts as a button when a screen waits
};

constexpr int FE_CHANNELS = 16;
constexpr int32_t FE_REPEATDELAY = 26;   // ticks before a held key repeats
constexpr int32_t FE_REPEATRATE = 13;    // ticks between repeats
constexpr uint32_t FE_REPEATABLE = 0x0F; // the directions: no button repeats

struct FE_CHANNEL {
    uint32_t reported;   // bits reported as pressed and still down
    uint32_t repeatmask; // bits that auto-repeat
    int32_t repeatcount; // ticks to the next repeat
    uint32_t repeating;  // 0, or the one bit that repeats now
    uint32_t press;      // this frame's new or repeated bit
    uint32_t raw;        // this frame's input bits
};

struct FE_INPUT {
    uint32_t elapsedtotal; // clamped ticks since FE_InitInput
    uint32_t elapsed;      // ticks of the last frame: 0, 1, 2, 3 or 6
    uint32_t lasttick;     // tickcount at the last read
    uint32_t press;        // newly pressed or repeated bit of this frame
    uint32_t held;         // all bits held this frame
    int32_t spare;         // -1
    FE_CHANNEL channel[FE_CHANNELS];
};

extern int32_t fewaitkeys;   // the next FE_InitInput waits for a button
extern int32_t femusicstart; // the menu music starts with the next wait or menu
extern int32_t anykeylatch;  // FE_AnyKeyPressed's latch
extern int32_t fehelpread;   // the help panel has read its record
extern uint32_t feframepress; // the press of the frame last read; 0 on a screen not yet read

void FE_InitInput(FE_INPUT *input, uint32_t repeatmask);
void FE_ReadInput(FE_INPUT *input);
// The screen's opening or closing as a 16.16 fraction: 65536 away, 0 in
// place. done is set to 1 when the closing has run out; countdown is -1
// while the screen stands and feopenticks when it starts closing.
int32_t FE_Countdown(FE_INPUT *input, int32_t *done, int32_t *countdown);
int32_t FE_EaseCountdown(FE_INPUT *input, int32_t *done, int32_t *countdown);
// The ease of a 16.16 fraction (0..65536; values outside are clamped).
int32_t FE_Ease(int32_t t);
int FE_AnyKeyPressed();
int FE_KeysHeld(uint32_t mask);

// The clamp of a frame's elapsed ticks: 0-2 stay, 3-7 give 3, more give 6.
uint32_t FE_ClampElapsed(uint32_t ticks);
