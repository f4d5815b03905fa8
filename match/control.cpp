// control.cpp - the human controller slots: the control masks that say
// which slot may take which fielding position, the two-way link between a
// slot and the player it steers, and the rules that hand players to slots.
#include "game/control.h"

#include "cmn/debug.h"
#include "match/movement.h"
#include "match/pitchdec.h"
#include "game/game.h"

namespace
{

constexpr int PITCHERPOSITION = 1;
constexpr int DHPOSITION = 9;
constexpr uint32_t ONFIELD = 0x40;    // FIELD_PLAYER.bits: on the field
constexpr uint8_t MOVE_LEAVING = 6;   // movement state: leaving the field
constexpr int32_t BALLLOWHEIGHT = 96; // a loose ball above this is aimed at where it lands
constexpr uint16_t ALLOWNERS = 0x555; // the owner bits of all six slots
constexpr int RUNNERPLACES = 4;       // batter-runner, first, second, third

// Fielders are looked for in this order of position codes: catcher, first
// base, second base, shortstop, third base, pitcher, left, centre, right.
const uint8_t fielderorder[NUMMASKPOSITIONS] = {0, 2, 3, 4, 5, 1, 6, 7, 8};

// The word of a side's position, or null for a side, slot or position
// outside the masks.
uint16_t *maskword(int32_t side, int32_t slot, int32_t position)
{
    // A position code of 9 shares the pitcher's word, so each side needs only nine words;
    // SetControlOwner(0, 2, 9) sets bit 4 of mask[0][1].
    if (position == DHPOSITION) position = PITCHERPOSITION;
    // The word does not depend on the slot, but a slot outside 0..5 must still give null, so the
    // owner and excluded bits built from it stay inside the 16-bit word.
    if (side < 0 || side > 1 || slot < 0 || slot >= NUMSLOTS || position < 0 ||
        position >= NUMMASKPOSITIONS)
        return nullptr;
    return &game.ctrlmasks.mask[side][position];
}

uint16_t ownerbit(int32_t slot)
{
    // Slot 3 gives owner bit 0x40 and, from excludedbit, excluded bit 0x80; slot 5 uses bits 10
    // and 11, the highest pair in the word.
    return (uint16_t)(1u << (2 * slot));
}

uint16_t excludedbit(int32_t slot)
{
    return (uint16_t)(2u << (2 * slot));
}

int32_t slotindex(const CONTROLLER_SLOT *slot)
{
    // The slot must point into game.slots, or the index is meaningless.
    return (int32_t)(slot - game.slots);
}

int32_t teamof(const FIELD_PLAYER *p)
{
    return (int32_t)(p->bits >> 5 & 1);
}

int onfield(const FIELD_PLAYER *p)
{
    return (p->bits & ONFIELD) != 0;
}

int available(const FIELD_PLAYER *p)
{
    // True only for a non-null player on the field, steered by no slot and not in the leaving
    // movement state.
    return p && onfield(p) && !p->slot && p->movestate != MOVE_LEAVING;
}

int isfielder(const FIELD_PLAYER *p)
{
    // A fielder is one of the first nine players from game.fieldteam; with no fielding team nobody
    // is.
    return game.fieldteam && p >= game.fieldteam && p < game.fieldteam + NUMMASKPOSITIONS;
}

int64_t distance2(const FIELD_PLAYER *p, const int32_t *point)
{
    // Squared distance in the x-z plane, in 64 bits so that large coordinate differences cannot
    // overflow when squared.
    int64_t dx = (int64_t)p->anim.pos[0] - point[0];
    int64_t dz = (int64_t)p->anim.pos[2] - point[2];
    return dx * dx + dz * dz;
}

// The slot is handed from one player to the next: unlinked from the old,
// linked to the new.
void unlink(CONTROLLER_SLOT *slot)
{
    if (slot->player) slot->player->slot = nullptr;
    slot->player = nullptr;
}

void link(FIELD_PLAYER *player, CONTROLLER_SLOT *slot)
{
    // The slot's previous player loses its back pointer first; callers must pass a player with no
    // slot of its own, or that old slot would still point at it.
    unlink(slot);
    player->slot = slot;
    slot->player = player;
}

int32_t giveslot(FIELD_PLAYER *player, int32_t team)
{
    // A player who already has a slot, a null player or a team outside 0..1 gets -1.
    if (!player || player->slot) return -1;
    if (team < 0 || team > 1) return -1;
    uint8_t n = game.nextslot[team];
    // A next slot outside 0..5 (none set for the team) also gives -1.
    if (n >= NUMSLOTS) return -1;
    // Round-robin over the team's slots from nextslot, and on success nextslot moves past the slot
    // taken: with nextslot 4 and the team on slots 1 and 5, slot 5 is tried first, and the next
    // call starts at 0 and reaches 1.
    for (int i = 0; i < NUMSLOTS; i++) {
        int s = (n + i) % NUMSLOTS;
        if (game.slotside[s] != team) continue;
        if (AttachController(player, &game.slots[s])) {
            game.nextslot[team] = (uint8_t)((s + 1) % NUMSLOTS);
            return s;
        }
    }
    return -1;
}

// Runner places 0-3, from place `from` backward and round.
FIELD_PLAYER *nextrunner(int from)
{
    for (int i = 1; i <= RUNNERPLACES; i++) {
        // Adding 8 keeps the index non-negative even for from = -1; from place 2 the order is 1,
        // 0, 3, and 2 last.
        FIELD_PLAYER *r = game.runners[(from - i + 2 * RUNNERPLACES) % RUNNERPLACES];
        if (available(r) && r->lastbase <= 3) return r;
    }
    return nullptr;
}

int runnerplace(const FIELD_PLAYER *p)
{
    for (int i = 0; i < RUNNERPLACES; i++)
        if (game.runners[i] == p) return i;
    return -1;
}

int directionheld(const CONTROLLER_SLOT *s)
{
    // Any of the low four held bits counts as a direction held.
    return (s->held & 0x0F) != 0;
}

} // namespace

// ---- masks ----------------------------------------------------------------

void ClearControlMasks()
{
    // Value-initialising zeroes every word, and a zero word lets any slot take the position.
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
    for (int p = 0; p < NUMMASKPOSITIONS; p++) {
        ClearControlOwner(side, slot, p);
        ClearControlExcluded(side, slot, p);
    }
}

void ExcludeSlotAll(int32_t side, int32_t slot)
{
    for (int p = 0; p < NUMMASKPOSITIONS; p++)
        SetControlExcluded(side, slot, p);
}

void ExcludeSlotEverywhere(int32_t side, int32_t slot)
{
    ExcludeSlotAll(side, slot);
}

void OwnAllPositions(int32_t side, int32_t slot)
{
    for (int p = 0; p < NUMMASKPOSITIONS; p++)
        SetControlOwner(side, slot, p);
}

void ClearSlotExclusions(int32_t side, int32_t slot)
{
    for (int p = 0; p < NUMMASKPOSITIONS; p++)
        ClearControlExcluded(side, slot, p);
}

void ClearSlotOwnerships(int32_t side, int32_t slot)
{
    for (int p = 0; p < NUMMASKPOSITIONS; p++)
        ClearControlOwner(side, slot, p);
}

int IsSlotExcludedAll(int32_t side, int32_t slot)
{
    if (!maskword(side, slot, 0)) return 0;
    // One position that the slot owns, or where it lacks its excluded bit, gives 0.
    for (int p = 0; p < NUMMASKPOSITIONS; p++)
        if (IsControlOwner(side, slot, p) || !IsControlExcluded(side, slot, p)) return 0;
    return 1;
}

int CanSlotControl(int32_t side, int32_t slot, int32_t position)
{
    const uint16_t *w = maskword(side, slot, position);
    if (!w) return 0;
    // Worked cases: word 0x010 (slot 2 owns) lets slot 2 in and refuses slot 0, because 0x010 &
    // 0x555 & ~0x001 is non-zero; word 0x002 refuses slot 0 and lets slot 1 in.
    if (*w == 0) return 1;
    if (*w & ALLOWNERS & ~ownerbit(slot)) return 0;
    return (*w & excludedbit(slot)) ? 0 : 1;
}

int32_t GetOwnerSlot(int32_t side, int32_t position)
{
    // Only the first four slots can own a position.
    for (int32_t s = 0; s < 4; s++)
        if (IsControlOwner(side, s, position)) return s;
    return -1;
}

// ---- links ----------------------------------------------------------------

int AttachController(FIELD_PLAYER *player, CONTROLLER_SLOT *slot)
{
    if (!player || !slot) return 0;
    // A link already made both ways succeeds at once; a player held by another slot is not taken
    // from it.
    if (slot->player == player && player->slot == slot) return 1;
    if (player->slot) return 0;
    if (!CanSlotControl(teamof(player), slotindex(slot), player->position)) return 0;
    // The masks allowed it; link drops whatever player the slot was steering before.
    link(player, slot);
    return 1;
}

void AttachOwnerController(FIELD_PLAYER *player)
{
    if (!player) return;
    int32_t s = GetOwnerSlot(teamof(player), player->position);
    // With no owner among slots 0..3 the player stays unsteered.
    if (s >= 0) AttachController(player, &game.slots[s]);
}

void LinkControllerSlot(FIELD_PLAYER *player, CONTROLLER_SLOT *slot)
{
    if (!player || !slot) return;
    if (slot->player == player && player->slot == slot) return;
    // Unlike AttachController, this ignores the masks; the player's old slot is freed first so
    // that no slot is left pointing at it.
    if (player->slot) DetachController(player);
    link(player, slot);
}

void DetachController(FIELD_PLAYER *player)
{
    if (!player) return;
    // Runs for the pitcher even when he has no slot.
    if (player == game.pitcher) SetPitchTimers(1);
    CONTROLLER_SLOT *slot = player->slot;
    if (!slot) return;
    if (slot->player != player) {
        printdebug("Joypad link error - player %d and slot %d do not point at each other\n",
                   player->index, slotindex(slot));
        // Only the player's pointer is cleared here; the slot's pointer, aimed elsewhere, is kept.
        player->slot = nullptr;
        return;
    }
    slot->player = nullptr;
    player->slot = nullptr;
}

void DetachSlot(int32_t slot)
{
    if (slot < 0 || slot >= NUMSLOTS) return;
    if (game.slots[slot].player) DetachController(game.slots[slot].player);
}

void ResetControllerSlots()
{
    // The next slots must be reset before UpdateNextControllers, which refills only teams whose
    // next slot is NOSLOT.
    game.nextslot[0] = game.nextslot[1] = NOSLOT;
    for (int i = 0; i < NUMSLOTS; i++) {
        CONTROLLER_SLOT &s = game.slots[i];
        s.player = nullptr;
        // The top three bits of slotbits are kept; the low five are rewritten as the slot's own
        // index.
        s.slotbits = (uint8_t)((s.slotbits & 0xE0) | i);
    }
    for (FIELD_PLAYER &p : game.players)
        p.slot = nullptr;
    UpdateNextControllers();
}

void UpdateNextControllers()
{
    for (int team = 0; team < 2; team++) {
        if (game.nextslot[team] != NOSLOT) continue;
        // Each team's next slot becomes the lowest slot on its side.
        for (int s = 0; s < NUMSLOTS; s++)
            if (game.slotside[s] == team) {
                game.nextslot[team] = (uint8_t)s;
                break;
            }
    }
}

void UnlockSlots()
{
    for (CONTROLLER_SLOT &s : game.slots)
        s.slotbits &= (uint8_t)~SLOT_LOCKED;
}

int IsSideControlled(int32_t side)
{
    for (uint8_t s : game.slotside)
        if (s == side) return 1;
    return 0;
}

void ReleaseControlDevice(int32_t slot)
{
    if (slot < 0 || slot >= NUMSLOTS) return;
    int8_t &device = game.slots[slot].device;
    // The device's devslot entry is freed only when the index lies within devslot; the slot is
    // left with no device.
    if (device >= 0 && device < (int8_t)sizeof devslot) devslot[device] = -1;
    device = -1;
}

// ---- finding players ------------------------------------------------------

FIELD_PLAYER *FindFreeFielder(int32_t slot)
{
    if (!game.fieldteam || slot < 0 || slot >= NUMSLOTS) return nullptr;
    // Fielders are tried in fielderorder, and a fielder is taken only when free and allowed by the
    // masks.
    for (uint8_t position : fielderorder) {
        FIELD_PLAYER *p = game.fieldteam + position;
        if (available(p) && CanSlotControl(teamof(p), slot, p->position)) return p;
    }
    return nullptr;
}

FIELD_PLAYER *FindFreeRunner(int32_t slot)
{
    if (slot < 0 || slot >= NUMSLOTS) return nullptr;
    // Runners are tried in place order: batter-runner, first, second, third.
    for (FIELD_PLAYER *p : game.runners)
        if (available(p) && CanSlotControl(teamof(p), slot, p->position)) return p;
    return nullptr;
}

int32_t GiveFieldingSlot(FIELD_PLAYER *player)
{
    // A null player gives team -1, which giveslot rejects.
    return giveslot(player, player ? teamof(player) : -1);
}

int32_t GiveBattingSlot(FIELD_PLAYER *player)
{
    return giveslot(player, player ? teamof(player) : -1);
}

int IsSidePlayed(int32_t side)
{
    // Only the home or away side can be played, and only when one of its slots is not excluded
    // from every position.
    if (side != SIDE_HOME && side != SIDE_AWAY) return 0;
    for (int s = 0; s < NUMSLOTS; s++)
        if (game.slotside[s] == side && !IsSlotExcludedAll(side, s)) return 1;
    return 0;
}

// The batter steps in and the pitcher takes the ball from the catcher with
// the controller on another player (a runner taken with button 2, the
// catcher given it at the start of the half, a fielder of the last play):
// left there, the computer would swing or pitch for the person.
int32_t TakeSideController(FIELD_PLAYER *player)
{
    if (!player) return -1;
    if (player->slot) return slotindex(player->slot);
    int32_t team = teamof(player);
    // The position's owner slot is tried first, then each slot of the team in index order that is
    // not excluded everywhere; the masks are still checked for each.
    AttachOwnerController(player);
    for (int s = 0; s < NUMSLOTS && !player->slot; s++)
        if (game.slotside[s] == team && !IsSlotExcludedAll(team, s))
            AttachController(player, &game.slots[s]);
    return player->slot ? slotindex(player->slot) : -1;
}

// ---- the per-step rules ---------------------------------------------------

void SwitchRunnerControl()
{
    for (int place = 0; place < RUNNERPLACES; place++) {
        FIELD_PLAYER *runner = game.runners[place];
        if (!runner || !runner->slot) continue;
        CONTROLLER_SLOT *s = runner->slot;
        if (s->slotbits & SLOT_LOCKED) continue;
        // Button 0x20 must be both held and newly pressed; a locked slot never switches.
        if (!(s->held & 0x20) || !(s->pressed & 0x20)) continue;
        // A batter holding a direction keeps the slot.
        if (runner == game.batter && directionheld(s)) continue;
        // Spending the press means one press moves the slot one runner back.
        s->pressed &= (uint16_t)~0x20;
        FIELD_PLAYER *next = nextrunner(runnerplace(runner));
        if (next) LinkControllerSlot(next, s);
    }
}

void SwitchFielderControl()
{
    for (int i = 0; i < NUMSLOTS; i++) {
        CONTROLLER_SLOT *s = &game.slots[i];
        FIELD_PLAYER *current = s->player;
        if (game.slotside[i] == SIDE_NONE || !current || !onfield(current) || !isfielder(current))
            continue;
        if (!(s->held & 0x20)) continue;
        // Holding 0x80 together with 0x20 drops the fielder without picking another.
        if (s->held & 0x80) {
            DetachController(current);
            continue;
        }
        if (!(s->pressed & 0x20)) continue;
        const int32_t *point;
        // The aim point is the ball carrier; else, for a ball in state 1, the ball itself when low
        // or where it lands when high; otherwise nothing switches.
        if (game.holder)
            point = game.holder->anim.pos;
        else if (game.ball.state == 1)
            point = game.ball.pos[1] <= BALLLOWHEIGHT ? game.ball.pos : game.ball.landing;
        else
            continue;
        FIELD_PLAYER *nearest = NearestFielder(point, 1);
        // The slot moves only to a fielder strictly nearer than the one it steers.
        if (!nearest || distance2(nearest, point) >= distance2(current, point)) continue;
        // The press is spent only when the attach succeeds, so a refused one is tried again next
        // step.
        if (AttachController(nearest, s)) s->pressed &= (uint16_t)~0x20;
        if (current == game.pitcher || nearest == game.pitcher) SetPitchTimers(1);
    }
}

void ClaimPlayers()
{
    for (int i = 0; i < NUMSLOTS; i++) {
        CONTROLLER_SLOT *s = &game.slots[i];
        int32_t side = game.slotside[i];
        if (side == SIDE_NONE || s->player) continue;
        if (!(s->pressed & 0x20) || directionheld(s)) continue;
        if (IsSlotExcludedAll(side, i)) continue;
        // The press is spent before the search, so it is used up even when nobody is found.
        s->pressed &= (uint16_t)~0x20;
        if (side == game.batside) {
            // Batting-side slots take the first available runner without a mask check;
            // fielding-side slots go through FindFreeFielder, which checks the masks.
            for (FIELD_PLAYER *p : game.runners)
                if (available(p)) {
                    link(p, s);
                    break;
                }
        } else if (FIELD_PLAYER *p = FindFreeFielder(i)) {
            link(p, s);
        }
    }
}

void AssignAllSlots()
{
    for (int i = 0; i < NUMSLOTS; i++) {
        CONTROLLER_SLOT *s = &game.slots[i];
        int32_t side = game.slotside[i];
        // Like ClaimPlayers, but with no button press and no check for a slot excluded everywhere.
        if (side == SIDE_NONE || s->player) continue;
        if (side == game.batside) {
            for (FIELD_PLAYER *p : game.runners)
                if (available(p)) {
                    link(p, s);
                    break;
                }
        } else if (FIELD_PLAYER *p = FindFreeFielder(i)) {
            link(p, s);
        }
    }
}
