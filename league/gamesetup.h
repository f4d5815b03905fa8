// gamesetup.h - InitGame, which sets a game up: the record, the rules of
// the day and the sides' rosters from the league.
#pragma once
#include <cstdint>

// Builds the game record for a game; a negative stadium, league, DH rule,
// innings, injury level or inning limit takes its default. type is 0 for a
// game played on the field, 1 for one settled by the quick simulator.
void InitGame(int32_t type, int32_t home, int32_t away, int32_t stadium, int32_t league, int32_t dh,
              int32_t innings, int32_t injuries, int32_t inninglimit);
