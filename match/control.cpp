// control.cpp - the control masks: which human slot may steer which
// fielding position of each side.
#include "match/control.h"

#include "shell/game.h"

namespace
{

constexpr int NUMPOSITIONS = 9;

// The word of a side's position, or null for a side, slot or position
// outside the masks.
uint16_t *maskword(int32_t side, int32_t slot, int32_t position)
{
    if (side < 0 || side > 1 || slot < 0 || slot >= NUMSLOTS || position < 0 ||
        position >= NUMPOSITIONS)
        return nullptr;
    return &game.ctrlmasks.mask[side][position];
}

uint16_t ownerbit(int32_t slot)
{
    return (uint16_t)(1u << (2 * slot));
}

uint16_t excludedbit(int32_t slot)
{
    return (uint16_t)(2u << (2 * slot));
}

// The owner bits of all six slots.
constexpr uint16_t ALLOWNERS = 0x555;

} // namespace

void ClearControlMasks()
{
    game.ctrlmasks = CONTROL_MASKS{};
}

void SetControlOwner(int32_t side, int32_t slot, int32_t position)
{
    uint16_t *w = maskword(side, slot, position);
    if (!w) return;
    *w = (uint16_t)((*w & ~ALLOWNERS & ~excludedbit(slot)) | ownerbit(slot));
}

void SetControlExcluded(int32_t side, int32_t slot, int32_t position)
{
    uint16_t *w = maskword(side, slot, position);
    if (!w) return;
    *w = (uint16_t)((*w & ~ownerbit(slot)) | excludedbit(slot));
}

void ClearControlOwner(int32_t side, int32_t slot, int32_t position)
{
    uint16_t *w = maskword(side, slot, position);
    if (w) *w = (uint16_t)(*w & ~ownerbit(slot));
}

void ClearControlExcluded(int32_t side, int32_t slot, int32_t position)
{
    uint16_t *w = maskword(side, slot, position);
    if (w) *w = (uint16_t)(*w & ~excludedbit(slot));
}

int IsControlOwner(int32_t side, int32_t slot, int32_t position)
{
    const uint16_t *w = maskword(side, slot, position);
    return w && (*w & ownerbit(slot)) ? 1 : 0;
}

int IsControlExcluded(int32_t side, int32_t slot, int32_t position)
{
    const uint16_t *w = maskword(side, slot, position);
    return w && (*w & excludedbit(slot)) ? 1 : 0;
}

void ClearSlotControl(int32_t side, int32_t slot)
{
    for (int p = 0; p < NUMPOSITIONS; p++) {
        ClearControlOwner(side, slot, p);
        ClearControlExcluded(side, slot, p);
    }
}

void ExcludeSlotAll(int32_t side, int32_t slot)
{
    for (int p = 0; p < NUMPOSITIONS; p++)
        SetControlExcluded(side, slot, p);
}

int IsSlotExcludedAll(int32_t side, int32_t slot)
{
    if (!maskword(side, slot, 0)) return 0;
    for (int p = 0; p < NUMPOSITIONS; p++)
        if (IsControlOwner(side, slot, p) || !IsControlExcluded(side, slot, p)) return 0;
    return 1;
}
