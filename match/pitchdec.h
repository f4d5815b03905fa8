// pitchdec.h - the pitching decisions: when a pitch may be thrown and which,
// its speed, and the pitchers of record (win, loss, save).
#pragma once
#include <cstdint>

constexpr uint8_t NORECORD = 63; // no pitcher of record

// GAME_DEF.saveflags bits.
enum : uint8_t {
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

// The current pitcher's 3-bit rating of a pitch type 0..11, and the speed
// he throws it at (one draw).
int32_t GetPitchRating(int32_t type);
int32_t GetPitchSpeed(int32_t type);
// The computer pitcher's choice; 1 when a pitch was chosen.
int32_t ChooseCpuPitch();

// After every run, with the roster slot of the pitcher charged with it.
void NoteLeadChange(int32_t slot);
void NoteRelieverEntry(int32_t side, int32_t slot);
void JudgeSave(int32_t side, int32_t slot);
void JudgeCurrentPitcherSave(int32_t side);
// The relief pitcher the win goes to when the starter went too short.
int32_t FindReliefWinner(int32_t side);
// Once when the game ends; a side other than 0 or 1 (a tie at the inning
// limit) gives no decision.
void DecidePitchersOfRecord(int32_t winside);
