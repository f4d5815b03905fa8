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

enum : uint8_t {
    SLOT_INDEX = 0x0F,
    SLOT_LOCKED = 0x10, // the slot may not switch players
};

// Per team 9 fielding positions; in each word bit 2i is slot i's owner bit
// and bit 2i+1 its excluded bit. A word of 0 lets any slot take it.
struct CONTROL_MASKS {
    uint16_t mask[2][9];
};

constexpr int NUMMASKPOSITIONS = 9;
constexpr uint8_t NOSLOT = 255; // GAME_DEF.nextslot of a team without slots

// The masks of the game record. A side outside 0..1, a slot outside 0..5
// or a position outside 0..8 changes nothing and tests as 0; the designated
// hitter (position 9) goes by the pitcher's word.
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
void ExcludeSlotEverywhere(int32_t side, int32_t slot);
void OwnAllPositions(int32_t side, int32_t slot);
void ClearSlotExclusions(int32_t side, int32_t slot);
void ClearSlotOwnerships(int32_t side, int32_t slot);
int IsSlotExcludedAll(int32_t side, int32_t slot);
// 1 when the word is 0, else only when no other slot owns the position and
// this slot is not excluded from it.
int CanSlotControl(int32_t side, int32_t slot, int32_t position);
// The first of slots 0 to 3 that owns the position; -1 when none.
int32_t GetOwnerSlot(int32_t side, int32_t position);

// The two-way link between a slot and the player it steers.
int AttachController(FIELD_PLAYER *player, CONTROLLER_SLOT *slot);
void AttachOwnerController(FIELD_PLAYER *player);
void LinkControllerSlot(FIELD_PLAYER *player, CONTROLLER_SLOT *slot);
// A slot and a player that do not point at each other are logged on the
// debug console ("Joypad link error") and the player is let go: a broken
// link must not halt a match.
void DetachController(FIELD_PLAYER *player);
void DetachSlot(int32_t slot);
void ResetControllerSlots();
void UpdateNextControllers();
void UnlockSlots();
int IsSideControlled(int32_t side);
FIELD_PLAYER *FindFreeFielder(int32_t slot);
FIELD_PLAYER *FindFreeRunner(int32_t slot);
int32_t GiveFieldingSlot(FIELD_PLAYER *player);
int32_t GiveBattingSlot(FIELD_PLAYER *player);
// 1 when a person plays the side: one of its slots may steer players (a
// slot excluded from every position only manages).
int IsSidePlayed(int32_t side);
// Before each pitch the batter and the pitcher of a side a person plays
// take that person's controller from whichever player holds it; the
// index of the slot, -1 when none may steer him.
int32_t TakeSideController(FIELD_PLAYER *player);
// The per-step rules that hand players to slots.
void SwitchRunnerControl();
void SwitchFielderControl();
void ClaimPlayers();
void AssignAllSlots();

// The slot gives its device up: the device-to-slot map forgets it and the
// slot is left without a device, so a device that has vanished is lost
// once and not again at every later poll.
void ReleaseControlDevice(int32_t slot);
