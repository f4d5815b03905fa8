// control.h - the human controller slots and the control masks.
#pragma once
#include <cstdint>

struct FIELD_PLAYER;

constexpr int NUMSLOTS = 6;

struct CONTROLLER_SLOT {
    FIELD_PLAYER *player; // the player steered; null = none
    uint16_t pressed;     // device bits newly pressed this step
    uint16_t held;        // device bits held this step
    uint8_t dir;          // camera-relative direction 1..8; 0 none
    int8_t stepx, stepz;  // unit step of dir
    uint8_t slotbits;     // bits 0-3 own index, bit 4 locked
    int8_t device;        // effective-input index; -1 = none
    uint8_t level;        // 0 computer helps, 1 and 2 human control
};

// Per team 9 fielding positions; in each word bit 2i is slot i's owner bit
// and bit 2i+1 its excluded bit. A word of 0 lets any slot take it.
struct CONTROL_MASKS {
    uint16_t mask[2][9];
};

// The masks of the game record. A side outside 0..1, a slot outside 0..5
// or a position outside 0..8 changes nothing and tests as 0.
void ClearControlMasks();
// The slot becomes the position's only owner, and is no longer excluded.
void SetControlOwner(int32_t side, int32_t slot, int32_t position);
// The slot loses its owner bit and is excluded.
void SetControlExcluded(int32_t side, int32_t slot, int32_t position);
void ClearControlOwner(int32_t side, int32_t slot, int32_t position);
void ClearControlExcluded(int32_t side, int32_t slot, int32_t position);
int IsControlOwner(int32_t side, int32_t slot, int32_t position);
int IsControlExcluded(int32_t side, int32_t slot, int32_t position);
// Both bits of the slot cleared at all nine positions of the side.
void ClearSlotControl(int32_t side, int32_t slot);
// The slot owns none of the side's positions and is excluded from all.
void ExcludeSlotAll(int32_t side, int32_t slot);
int IsSlotExcludedAll(int32_t side, int32_t slot);
