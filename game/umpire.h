// umpire.h - the umpires: their record, their places and their signals.
#pragma once
#include "anim.h"

#include <cstdint>

// One umpire: 0 plate, 1 first, 2 second, 3 third base.
struct FIELD_UMPIRE {
    int16_t active; // 1 while on the field (animated and drawn)
    ANIM_STATE anim;
};

// Umpire animations.
enum : int16_t {
    UMP_STAND = 90,
    UMP_SET = 91,
};

// At each half inning: all four on their spots, standing, facing the mound.
void PlaceUmpires();
void UmpiresSetForPitch();
void UmpiresIdle();
// The umpire of base (1..3, 4 home) signals the runner out (kind 0) or
// safe (kind 1), when the ball is at the bag or about to be.
void UmpireSignal(FIELD_PLAYER *runner, int32_t base, int32_t kind);
