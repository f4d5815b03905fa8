// controls.h - screen 6, the controller select, and screen 5, the choice of
// fielding positions: which input source drives which controller slot, on
// which side and at which level, and which positions a side's players
// take.
#pragma once
#include "cmn/window.h"
#include "game/control.h"

#include <cstdint>

struct SHAPE_FILE;

// The levels shown and chosen on screen 6 (front-end texts 0-2).
enum SLOT_LEVEL : int32_t {
    LEVEL_ROOKIE = 0,
    LEVEL_MANAGER = 1, // manages only: excluded from all nine positions
    LEVEL_PRO = 2,
    NUMLEVELS = 3,
};

// The icon kinds, as the device of a slot shows.
enum ICON_KIND : int32_t {
    ICON_KEYS = 0,
    ICON_MOUSE = 1, // located, never chosen
    ICON_JOYSTICK = 2,
    ICON_PAD = 3,
    ICON_NONE = 4,
    NUMICONKINDS = 4,
};

constexpr int NUMSOURCES = 16; // 0-7 this machine's, 8-15 the other's
constexpr int NUMFIELDPOSITIONS = 9;

// Gives a slot to an input source that moved its icon with key (4 right or
// 8 left), or frees the slot it has; the slot concerned, or -1.
int32_t AssignDevice(int32_t source, uint32_t key);
// ICON_KEYS for the key sets, ICON_JOYSTICK for the analog sticks (the
// game-pad driver is not in the program), ICON_PAD for the pads, ICON_NONE
// for the sources that never direct a controller.
int32_t DeviceIconKind(int32_t source);

// The 24 device icons of a bank, by slot colour and kind.
using SLOT_ICONS = SHAPE_HEADER *[NUMSLOTS][NUMICONKINDS];
void LocateSlotIcons(const SHAPE_FILE *bank, SLOT_ICONS icons);
// The icon of a slot's device; null for a device with no icon.
SHAPE_HEADER *SlotIcon(SLOT_ICONS icons, int32_t slot, int32_t device);
