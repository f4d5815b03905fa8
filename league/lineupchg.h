// lineupchg.h - changing who plays where once the rosters are in the game
// record: the lineup editor's moves before a game and the computer manager
// of the quick games.
#pragma once
#include <cstdint>

struct FIELD_PLAYER;

// Puts roster slot of side at position 0..9; 0 when he is already there
// (or the request lies outside the roster). In a running match this is
// the match's own substitution.
int32_t PlacePlayerAtPosition(int32_t side, int32_t position, int32_t slot);
// Exchanges the batting places of two positions (position 9, the DH,
// stands in the pitcher's place when the DH bats).
void SwapBattingOrder(int32_t side, int32_t a, int32_t b);
// The two players exchange positions, each keeping his batting place.
void SwapPositions(int32_t side, int32_t a, int32_t b);
// The computer manager after each half inning.
void ChooseReliefPitcher();
int32_t RateForSubstitution(int32_t side, int32_t slot, int32_t position);
void SubstituteFielder(FIELD_PLAYER *player);
void SubstituteFielders();
