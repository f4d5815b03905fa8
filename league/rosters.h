// rosters.h - the match roster set-up: what the league puts into the game
// record before a match.
#pragma once
#include <cstdint>

// Stores the game day, loads both teams into the game record, ends the
// conditions whose day has come, rolls the pre-game injuries and sets the
// line-ups. Called by InitGame as its last step.
void SetupMatchRosters(int32_t home, int32_t away);
// Copies one team's roster into side 0 (home) or 1 (visitors).
void LoadTeamIntoGame(int32_t side, int32_t team);
