// choices.h - the computer manager's choices of players, which the match's
// managers and the league's line-up changes share.
#pragma once
#include <cstdint>

struct PITCHER_ATTR;

// The computer's choices, shared with the league's quick games: the
// reliever for a tired or hurt pitcher, searched from roster slot from
// down to slot to; the substitute for a hurt or (from the 6th inning,
// at random) error-prone fielder. -1 when he stays.
int32_t FindReliefPitcher(int32_t side, int32_t from, int32_t to);
int32_t FindSubstitute(int32_t side, int32_t position);
// Its two halves, for a caller who judges when the pitcher is spent: the
// current stamina below which he is relieved (16 x his stamina rating +
// 15), and the search alone. With rested set only a pitcher who stands at
// or above his own line (and throws no wild pitch) may come.
int32_t ReliefLine(const PITCHER_ATTR &p);
int32_t PickReliefPitcher(int32_t side, int32_t from, int32_t to, int rested);
// The pitching record of the side's player on the mound; null for a player
// who is no pitcher of the staff.
const PITCHER_ATTR *MoundPitcher(int32_t side);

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
