// trades.cpp - trades, their legality and the uniform numbers of the
// players who move.
#include "trades.h"
#include "store.h"

namespace
{

constexpr int32_t FIELDPOSITIONS = 9; // codes 0-8; the DH counts nowhere
constexpr int32_t POOLCOUNT = 10;     // the pool counts as full everywhere

int validplace(int32_t team, int32_t slot)
{
    return team >= 0 && team < NUMROSTERTEAMS && slot >= 0 && slot < ROSTERPLACES;
}

int32_t positionat(int32_t team, int32_t slot)
{
    PLAYER_ATTR a{};
    ReadPlayerAttr(team, slot, &a);
    return (int32_t)GetAttr(a, AF_POSITION);
}

void countpositions(int32_t team, int32_t *counts)
{
    for (int32_t p = 0; p < FIELDPOSITIONS; p++)
        counts[p] = team == TEAM_FREEAGENTS ? POOLCOUNT : 0;
    if (team == TEAM_FREEAGENTS) return;
    for (int32_t s = 0; s < ROSTERPLACES; s++) {
        if (GetRosterPlayerId(team, s) < 0) continue;
        int32_t p = positionat(team, s);
        if (p < FIELDPOSITIONS) counts[p]++;
    }
}

// A team can field a game: 4 pitchers, no more pitchers than the game
// record has pitcher records for, and somebody at every position.
int fieldsateam(int32_t team, const int32_t *counts)
{
    if (team == TEAM_FREEAGENTS) return 1;
    if (counts[POS_P] < MINTEAMPITCHERS || counts[POS_P] > MAXTEAMPITCHERS) return 0;
    for (int32_t p = 0; p < FIELDPOSITIONS; p++)
        if (counts[p] < 1) return 0;
    return 1;
}

// The player's number before any override.
int32_t ownnumber(int32_t id)
{
    PLAYER_ATTR a{};
    if (id < NUMDBPLAYERS) {
        if (!PackPlayerAttrById(&a, id)) return 0;
    } else if (mastersave) {
        a = mastersave->createdattr[CreatedSlotOfId(id)];
    }
    return (int32_t)GetAttr(a, AF_UNIFORM);
}

int worn(int32_t team, int32_t slot, int32_t number)
{
    for (int32_t s = 0; s < ROSTERPLACES; s++) {
        if (s == slot || GetRosterPlayerId(team, s) < 0) continue;
        PLAYER_ATTR a{};
        ReadPlayerAttr(team, s, &a);
        if ((int32_t)GetAttr(a, AF_UNIFORM) == number) return 1;
    }
    return 0;
}

} // namespace

int IsTradeLegal(int32_t teama, int32_t slota, int32_t teamb, int32_t slotb)
{
    if (!validplace(teama, slota) || !validplace(teamb, slotb)) return 0;
    // Trading an empty place would leave a hole inside a roster that is
    // filled from the front.
    if (GetRosterPlayerId(teama, slota) < 0 || GetRosterPlayerId(teamb, slotb) < 0) return 0;
    int32_t countsa[FIELDPOSITIONS], countsb[FIELDPOSITIONS];
    countpositions(teama, countsa);
    countpositions(teamb, countsb);
    int32_t pa = positionat(teama, slota), pb = positionat(teamb, slotb);
    if (pa < FIELDPOSITIONS) {
        countsa[pa]--;
        countsb[pa]++;
    }
    if (pb < FIELDPOSITIONS) {
        countsb[pb]--;
        countsa[pb]++;
    }
    return fieldsateam(teama, countsa) && fieldsateam(teamb, countsb);
}

int TradePlayers(int32_t teama, int32_t slota, int32_t teamb, int32_t slotb)
{
    if (!MasterInUse() || !validplace(teama, slota) || !validplace(teamb, slotb)) return 0;
    int16_t a = mastersave->rosters[teama].ids[slota];
    int16_t b = mastersave->rosters[teamb].ids[slotb];
    if (a < 0 || b < 0) return 0;
    mastersave->rosters[teama].ids[slota] = b;
    mastersave->rosters[teamb].ids[slotb] = a;
    ResolveUniformClash(teama, slota);
    ResolveUniformClash(teamb, slotb);
    return 1;
}

void ResolveUniformClash(int32_t team, int32_t slot)
{
    if (!MasterInUse()) return;
    int32_t id = GetRosterPlayerId(team, slot);
    int32_t index = PlayerIndex(id);
    if (index < 0) return;
    int32_t own = ownnumber(id);
    int32_t number = own;
    // 25 players cannot wear all 128 numbers, but the walk is bounded anyway.
    for (int tries = 0; tries < 128 && worn(team, slot, number); tries++)
        number = (number + 1) & 127;
    mastersave->uniforms[index] = number == own ? 255 : (uint8_t)number;
}
