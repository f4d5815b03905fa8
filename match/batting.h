// batting.h - the batter's control between and during pitches: control
// level, name clip and batting order, the stance and the place in the box,
// the swing, check swing and bunt, and the batter's ready animation.
#pragma once
#include <cstdint>

struct FIELD_PLAYER;

// Batter animations of the at-bat.
enum : int16_t {
    ANIM_SWING = 99,
    ANIM_BATREADY = 100,
    ANIM_STANCE = 103,
    ANIM_BATSTANCEREADY = 105,
    ANIM_BATIDLE = 107,
    ANIM_BUNT = 109,
};

// The level of the player's controller slot; 0 without one.
int32_t GetControlLevel(const FIELD_PLAYER *player);
// The play-by-play name clip of the player's team and roster slot.
int32_t LookupSpeechNumber(const FIELD_PLAYER *player);
// The player batting k places after team's current batting-order index.
FIELD_PLAYER *GetLineupBatter(int32_t team, int32_t k);
// The batting side's index one on; 1 when it wrapped to the top.
int32_t AdvanceBattingOrder();
// GAME_DEF.batter and the on-deck runner slot from the batting order.
void SetBatterAndOnDeck();
// The two figures after the umpires, idle (InitMatch).
void ResetSpareFigures();
// The batter's controls at the match start: the even stance, the middle
// of the box and the rubber, no pickoff.
void ResetAtBatControls();

// Each tick of the defence-ready, lead-off and pitch set-up phases and the
// derby: the stance, the idle animation and the step into the box.
void BatterControl();
// Each tick of the pitch in flight: the place in the box.
void BatterBoxControl();
// Each tick of the pitch in flight: 1 when the batter swings or bunts
// (GAME_DEF.swingkind, the aim fields).
int32_t SwingDecision();
// The stealing phase: the batter's ready animation, then its follow-up.
void BatterReady();
