// umpire.h - the umpires' record.
#pragma once
#include "anim.h"

#include <cstdint>

// One umpire: 0 plate, 1 first, 2 second, 3 third base.
struct FIELD_UMPIRE {
    int16_t active; // 1 while on the field (animated and drawn)
    ANIM_STATE anim;
};
