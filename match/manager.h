// manager.h - the managers of a match: the human managers' strategy
// commands from a spare controller during the pitch set-up, and the
// computer's pitching changes and substitutions after each play.
#pragma once
#include "rules/choices.h"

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
// Before each pitch: the bunt, take and hit-and-run orders were for the
// last one. For each new batter the approach goes too; the running style
// stays.
void ClearPitchOrders();
void ClearOffensiveOrders();

// After each play, for the sides without a controller slot.
void ChangePitcherIfTired();
void CheckComputerSubstitutions();
void SubstituteIfNeeded(int32_t side, int32_t position);
