// pitchdec.h - the pitching decisions: when a pitch may be thrown and which,
// its speed, and the pitchers of record (win, loss, save).
#pragma once
#include <cstdint>

constexpr uint8_t NORECORD = 63; // no pitcher of record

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

// GAME_DEF.saveflags bits.
enum SAVE_FLAGS : uint8_t {
    SAVE_CHANCE = 1,       // entered with a lead; cleared when it is lost
    SAVE_MARKED = 2,       // passed over for the win, or credited the save
    SAVE_TYINGNEAR = 4,    // entered leading by 3 or less, the tying run near
    SAVE_TYINGNEARBIG = 8, // entered leading by more than 3, the tying run near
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

// After every run, with the roster slot of the pitcher charged with it.
void NoteLeadChange(int32_t slot);
void NoteRelieverEntry(int32_t side, int32_t slot);
void JudgeSave(int32_t side, int32_t slot);
void JudgeCurrentPitcherSave(int32_t side);
// A pitcher comes in (for a non-pitcher, or for the pitcher after his save
// is judged): he becomes the side's current pitcher.
void EnterPitcher(int32_t side, int32_t slot);
void ChangePitchers(int32_t side, int32_t slot);
// The relief pitcher the win goes to when the starter went too short.
int32_t FindReliefWinner(int32_t side);
// Once when the game ends; a side other than 0 or 1 (a tie at the inning
// limit) gives no decision.
void DecidePitchersOfRecord(int32_t winside);

// Every pitcher of record (the potential winners and losers, the winner,
// the loser and the save) set to one roster slot; NORECORD clears them.
void SetPitchersOfRecord(int32_t slot);
