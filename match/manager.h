// manager.h - the managers of a match: the human managers' strategy
// commands from a spare controller during the pitch set-up, and the
// computer's pitching changes and substitutions after each play.
#pragma once
#include <cstdint>

constexpr uint8_t NOMANAGER = 6; // GAME_DEF.managerslot and strategyset: none

// At the start of a match: no managers, no popups, formation normal, the
// outfield at setting 4, no offensive choices, no notices.
void ResetManagerMoves();

// 1 when button 1, 2 or 3 is newly pressed on a controller of a playing
// side: what ends a notice early.
int32_t AnyButtonPressed();

// The manager's hit-and-run: the runner on first breaks with the pitch.
int32_t IsHitAndRunOn();

// Every sub-step of the pitch set-up.
void RunDefensiveManager();
void RunOffensiveManager();
void HideStrategyPopups();

// After each play, for the sides without a controller slot.
void ChangePitcherIfTired();
void CheckComputerSubstitutions();
void SubstituteIfNeeded(int32_t side, int32_t position);
// The computer's choices, shared with the league's quick games: the
// reliever for a tired or hurt pitcher, searched from roster slot from
// down to slot to; the substitute for a hurt or (from the 6th inning,
// at random) error-prone fielder. -1 when he stays.
int32_t FindReliefPitcher(int32_t side, int32_t from, int32_t to);
int32_t FindSubstitute(int32_t side, int32_t position);

// The suitability of roster player slot for position 0..9; -1 for a
// pitcher at a fielding position or a non-pitcher at the pitcher's.
int32_t RateSubstitute(int32_t side, int32_t slot, int32_t position);
// The rating without the pitcher's pitches; the league's lineup ratings
// add their own pitcher terms to it. -1 as above.
int32_t RatePlayerForPosition(int32_t side, int32_t slot, int32_t position);
// The pitcher's half current stamina and weighted pitch ratings.
int32_t RatePitches(int32_t side, int32_t slot);
// 1 when the player has appeared in this game.
int32_t HasAppeared(int32_t side, int32_t slot);
