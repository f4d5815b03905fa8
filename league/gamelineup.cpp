// gamelineup.cpp - choosing who starts where: the saved line-ups, the best
// available player for a place nobody fit can take, and the batting order.
#include "rosters.h"
#include "defroster.h"
#include "lineups.h"
#include "playerdb.h"
#include "store.h"
#include "rules/injury.h"
#include "rules/choices.h"
#include "cmn/debug.h"
#include "game/game.h"

namespace
{

constexpr int32_t ROTATION = 5; // roster slots 0-4 are the starting pitchers

// Callers loop up to this bound, so a player count above ROSTERSIZE never indexes past the roster
// arrays.
int32_t rostercount(int32_t side)
{
    return game.nplayers[side] < ROSTERSIZE ? game.nplayers[side] : ROSTERSIZE;
}

int fit(int32_t side, int32_t slot)
{
    return GetConditionId(&game.attribs[side][slot]) < FIRSTINJURY;
}

int ispitcher(int32_t side, int32_t slot)
{
    return GetAttr(game.attribs[side][slot], AF_POSITION) == POS_P;
}

int32_t rosterid(int32_t team, int32_t slot)
{
    // Modem games read the default rosters and other games the league's own, matching where
    // GetDefaultLineupIds or GetSavedLineup took the ids for the same game type.
    return GetGameType() == GT_MODEM ? GetDefaultRosterId(team, slot)
                                     : GetRosterPlayerId(team, slot);
}

// The roster slot holding the id, -1 when he is not on the roster.
int32_t slotofid(int32_t side, int32_t id)
{
    // A negative id, such as an empty lineup entry, matches no slot.
    if (id < 0) return -1;
    for (int32_t slot = 0; slot < rostercount(side); slot++)
        if (rosterid(game.team[side], slot) == id) return slot;
    return -1;
}

// When nobody is left to rate for the place: any unused pitcher (for the
// mound) or any unused player, a fit one first; and when the roster is too
// short for ten different players, a player already placed rather than an
// empty place.
int32_t fallback(int32_t side, const uint8_t *used, int32_t position)
{
    int32_t n = rostercount(side);
    // Pass 0 takes only fit players and pass 1 any unused one, so an injured player is placed only
    // when no fit one is left.
    for (int pass = 0; pass < 2; pass++)
        for (int32_t slot = 0; slot < n; slot++) {
            if (used[slot] || (position == POS_P && !ispitcher(side, slot))) continue;
            if (pass == 0 && !fit(side, slot)) continue;
            return slot;
        }
    // Every unused candidate is gone, so a slot already placed is used twice rather than leaving
    // the position without a slot.
    for (int32_t slot = 0; slot < n; slot++)
        if (position != POS_P || ispitcher(side, slot)) return slot;
    printdebug("Team %d: nobody for position %d, slot 0 placed", (int)game.team[side],
               (int)position);
    return 0;
}

// A batting order is nine different position codes 0-8 (code 1 the
// pitcher's place, the DH's when he bats); anything else is not one.
int validorder(const uint8_t *codes)
{
    unsigned seen = 0;
    for (int i = 0; i < LINEUPPLACES; i++) {
        // seen keeps one bit per code; a code past POS_RF, or a code met twice as in
        // 0,1,2,3,4,5,6,7,7, rejects the order.
        if (codes[i] > POS_RF || (seen & (1u << codes[i]))) return 0;
        seen |= 1u << codes[i];
    }
    return 1;
}

void battingorder(int32_t side)
{
    uint8_t codes[10];
    int32_t team = game.team[side];
    if (GetGameType() == GT_MODEM)
        GetDefaultLineupPositions(team, codes);
    else
        GetSavedLineupPositions(team, codes);
    // The saved order comes first, then the team default, then the plain order 0-8, so the lineup
    // always ends up holding a valid order.
    if (!validorder(codes)) {
        printdebug("Team %d: saved batting order is not one, the default taken", (int)team);
        GetDefaultLineupPositions(team, codes);
    }
    if (!validorder(codes))
        for (int i = 0; i < LINEUPPLACES; i++)
            codes[i] = (uint8_t)i;
    for (int i = 0; i < LINEUPPLACES; i++)
        game.lineup[side][i] = codes[i];
    game.lineup[side][LINEUPPLACES] = POS_DH;
}

void setupside(int32_t side)
{
    int32_t team = game.team[side];
    int32_t ids[10];
    if (GetGameType() == GT_MODEM)
        GetDefaultLineupIds(team, ids);
    else
        GetSavedLineup(team, ids);
    uint8_t used[ROSTERSIZE] = {};
    // Slots past the roster count are marked used so that no search picks them.
    for (int32_t slot = rostercount(side); slot < ROSTERSIZE; slot++)
        used[slot] = 1;
    int32_t lineupslot[10];
    for (int32_t position = 0; position < 10; position++) {
        int32_t slot = slotofid(side, ids[position]);
        // A saved player is kept only when he is on this roster and fit; otherwise the position is
        // left to be filled below.
        lineupslot[position] = slot >= 0 && fit(side, slot) ? slot : -1;
        if (lineupslot[position] >= 0) used[slot] = 1;
    }
    for (int32_t position = 0; position < 10; position++) {
        // The mound is never taken from the saved lineup: it is always chosen afresh by
        // FindBestForPosition, or by fallback when that finds nobody.
        int32_t slot = position == POS_P ? -1 : lineupslot[position];
        if (slot < 0) {
            slot = FindBestForPosition(side, used, position);
            if (slot < 0) slot = fallback(side, used, position);
        }
        FIELD_PLAYER &p = game.players[side * 10 + position];
        // Only the PB_SLOT bits change; SetupGameLineups sets the attr pointers afterwards.
        p.bits = (p.bits & ~PB_SLOT) | (uint32_t)slot;
        // Marking the slot keeps later positions from picking him, except through fallback's last
        // loop.
        used[slot] = 1;
    }
    battingorder(side);
}

} // namespace

int32_t RateForLineup(int32_t side, int32_t slot, int32_t position)
{
    int32_t r = RatePlayerForPosition(side, slot, position);
    // A negative rating means the player cannot be used and is passed on unchanged; only pitchers
    // get the rest and pitch additions.
    if (r < 0 || position != POS_P) return r;
    uint8_t idx = game.pitchidx[side][slot];
    // An idx below STAFFSIZE means he has a staff record; each day since he last pitched adds 100,
    // so gameday 20 and last pitched 16 add 400.
    if (idx < STAFFSIZE)
        r += ((int32_t)game.gameday -
              (int32_t)GetPitcherField(game.pitchers[side][idx], PF_LASTPITCHED)) *
             100;
    return r + RatePitches(side, slot);
}

int32_t FindBestForPosition(int32_t side, const uint8_t *used, int32_t position)
{
    if (side < 0 || side > 1 || !used) return -1;
    // Pitchers are searched only in rotation slots 0-4, clamped to a shorter roster.
    int32_t last = position == POS_P ? ROTATION : rostercount(side);
    if (last > rostercount(side)) last = rostercount(side);
    int32_t best = -1, bestrate = 0, hurt = -1, hurtend = 0;
    for (int32_t slot = 0; slot < last; slot++) {
        if (used[slot]) continue;
        int32_t rate = RateForLineup(side, slot, position);
        if (rate < 0) continue;
        if (fit(side, slot)) {
            // The strict > keeps the lowest slot among equal ratings.
            if (best < 0 || rate > bestrate) best = slot, bestrate = rate;
        } else {
            int32_t end = (int32_t)GetConditionEnd(&game.attribs[side][slot]);
            // Injured players are kept as a reserve: the one whose condition ends soonest,
            // returned only when no fit player rated.
            if (hurt < 0 || end < hurtend) hurt = slot, hurtend = end;
        }
    }
    return best >= 0 ? best : hurt;
}

void SetupGameLineups()
{
    for (int32_t side = 0; side < 2; side++)
        setupside(side);
    for (int32_t i = 0; i < 20; i++) {
        FIELD_PLAYER &p = game.players[i];
        uint32_t slot = p.bits & PB_SLOT;
        // A slot out of range falls back to slot 0's attributes, so attr never points past the
        // roster.
        p.attr = &game.attribs[i / 10][slot < ROSTERSIZE ? slot : 0];
    }
}

void GetLineup(int32_t side, uint8_t *positions, uint8_t *slots)
{
    if (side < 0 || side > 1 || !positions || !slots) return;
    for (int32_t place = 0; place < 10; place++) {
        uint8_t code = game.lineup[side][place] < 10 ? game.lineup[side][place] : 0;
        positions[place] = code;
        slots[place] = (uint8_t)(game.players[side * 10 + code].bits & PB_SLOT);
    }
}
