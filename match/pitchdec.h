// pitchdec.h - the pitching decisions: when a pitch may be thrown and which,
// and its speed. The pitchers of record are rules/record.h.
#pragma once
#include "rules/record.h"

#include <cstdint>

// The pitches: 0..8 the pitcher's own, each rated in his attributes;
// 9..11 rate 7.
enum PITCH_TYPE : uint8_t {
    PT_FASTBALL = 0,
    PT_CHANGEUP = 1,
    PT_DROP = 2,
    PT_KNUCKLE = 3,
    PT_SLOT = 4, // breaks by the arm slot
    PT_BREAKIN = 5,
    PT_BREAKOUT = 6,
    PT_SINKER = 7,
    PT_PITCHOUT = 8,
};

// Restarts the pitch timers: 2 both to a long wait (a menu or an overlay
// that reset the tick counters), 1 the pitch clock and the ready delay
// (controller changes, the manager menus), 0 the ready delay only (the
// pitch set-up's start and every lead step of a runner).
void SetPitchTimers(int32_t type);
// 1 once the ready delay or the pitch clock has passed.
int32_t IsPitchAllowed();
// The pitch timers hold absolute ticks: whoever resets the game's tick
// counters (the panels' ResetGameTimers, the pause's resume) restarts them
// here, or a computer pitcher would wait as long as the game had run.
void RestartPitchTimers();

// The current pitcher's 3-bit rating of a pitch type 0..11, and the speed
// he throws it at (one draw).
int32_t GetPitchRating(int32_t type);
int32_t GetPitchSpeed(int32_t type);
// Every sub-step of the pitch set-up: 1 when a pitch was chosen (the
// human's buttons and stick, or the computer's draw). A human's stick with
// button 2 chooses a pickoff instead (GAME_DEF.pickoff).
int32_t ChoosePitch();
// The side's manager slot is in play for it.
int32_t IsManagerActive(int32_t side);

