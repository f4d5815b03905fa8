// plstats.h - the per-player tables of the master save: statistics tables
// A (the season) and B (series and playoffs), and each player's condition
// (injury, stamina, day last pitched).
#pragma once
#include "playerdb.h"

#include <cstdint>

// Which statistics a read takes.
enum STATS_KIND : int32_t {
    STATS_SEASON = 0,   // table A (any kind other than 1 and 2)
    STATS_DATABASE = 1, // the data base's last-season figures
    STATS_SERIES = 2,   // table B
};

// Injured-until day and injury id between the attributes and the tables.
void LoadPlayerCondition(int32_t team, int32_t slot, PLAYER_ATTR *attr);
void StorePlayerCondition(int32_t team, int32_t slot, const PLAYER_ATTR *attr);
// Current stamina and day last pitched between the pitcher record and the
// tables.
void LoadPitcherCondition(int32_t team, int32_t slot, PITCHER_ATTR *attr);
void StorePitcherCondition(int32_t team, int32_t slot, const PITCHER_ATTR *attr);

// The statistics of the player at the place by STATS_KIND; zeros for a
// created player's data-base figures and for an empty place.
void GetBattingStats(int32_t team, int32_t slot, BATTING_STATS *out, int32_t kind);
void GetPitchingStats(int32_t team, int32_t slot, PITCHING_STATS *out, int32_t kind);
// The data-base figures of the default roster's player at the place.
void GetDefaultBattingStats(int32_t team, int32_t slot, BATTING_STATS *out);
void GetDefaultPitchingStats(int32_t team, int32_t slot, PITCHING_STATS *out);
void PutSeasonBattingStats(int32_t team, int32_t slot, const BATTING_STATS *stats);
void PutSeriesBattingStats(int32_t team, int32_t slot, const BATTING_STATS *stats);
void PutSeasonPitchingStats(int32_t team, int32_t slot, const PITCHING_STATS *stats);
void PutSeriesPitchingStats(int32_t team, int32_t slot, const PITCHING_STATS *stats);

// Clears tables A and B, the injury tables and the days last pitched, then
// gives every rostered pitcher of teams 0-30 his fresh stamina. A rostered
// pitcher without a pitcher index is skipped and logged with his team, slot
// and id; the others still get theirs. 0 when one was skipped, else 1.
int ResetLeagueStats();
