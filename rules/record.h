// record.h - the pitchers of record (win, loss, save), which the match
// follows as the lead changes and the league's line-up changes keep.
#pragma once
#include <cstdint>

constexpr uint8_t NORECORD = 63; // no pitcher of record

// GAME_DEF.saveflags bits.
enum SAVE_FLAGS : uint8_t {
    SAVE_CHANCE = 1,       // entered with a lead; cleared when it is lost
    SAVE_MARKED = 2,       // passed over for the win, or credited the save
    SAVE_TYINGNEAR = 4,    // entered leading by 3 or less, the tying run near
    SAVE_TYINGNEARBIG = 8, // entered leading by more than 3, the tying run near
};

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
