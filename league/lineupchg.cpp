// lineupchg.cpp - the lineup editor's moves and the quick games' computer
// manager.
#include "lineupchg.h"
#include "rules/choices.h"
#include "rules/substitute.h"
#include "game/game.h"
#include "rules/record.h"

namespace
{

int validside(int32_t side)
{
    return side == 0 || side == 1;
}

// The batting place of a position, -1 when it does not bat: with the DH
// the pitcher's place is his, without him there is no position 9.
int32_t battingplace(int32_t side, int32_t position)
{
    // With the DH in use the pitcher does not bat and the DH takes position 1's place; without it
    // the DH has no place.
    int dh = (gv.flags & GVF_DH) != 0;
    if (position == POS_P && dh) return -1;
    if (position == POS_DH) {
        if (!dh) return -1;
        position = POS_P;
    }
    for (int32_t place = 0; place < 9; place++)
        if (game.lineup[side][place] == position) return place;
    return -1;
}

int32_t fieldside()
{
    // The fielding team is side 1 when game.fieldteam points at players[10], and side 0 otherwise.
    return game.fieldteam == &game.players[10] ? 1 : 0;
}

} // namespace

int32_t PlacePlayerAtPosition(int32_t side, int32_t position, int32_t slot)
{
    // During a running match the change goes through SubstitutePlayer, whose result is returned
    // without these checks.
    if (game.matchstate == MATCH_RUNNING) return SubstitutePlayer(side, position, slot);
    if (!validside(side) || position < 0 || position > 9 || slot < 0 ||
        slot >= game.nplayers[side] || slot >= ROSTERSIZE)
        return 0;
    FIELD_PLAYER &p = game.players[side * 10 + position];
    int32_t old = (int32_t)(p.bits & PB_SLOT);
    // A slot already at the position returns 0 and leaves the pitcher bookkeeping untouched.
    if (old == slot) return 0;
    p.bits = (p.bits & ~PB_SLOT) | (uint32_t)slot;
    p.attr = &game.attribs[side][slot];
    if (position == POS_P) {
        // The outgoing pitcher's save is judged before the new pitcher is noted and made current.
        JudgeSave(side, old);
        NoteRelieverEntry(side, slot);
        game.curpitcher[side] = (uint8_t)slot;
        game.newpitcher = 1;
    }
    return 1;
}

void SwapBattingOrder(int32_t side, int32_t a, int32_t b)
{
    if (!validside(side)) return;
    int32_t pa = battingplace(side, a), pb = battingplace(side, b);
    // If either position does not bat, nothing moves.
    if (pa < 0 || pb < 0) return;
    uint8_t t = game.lineup[side][pa];
    game.lineup[side][pa] = game.lineup[side][pb];
    game.lineup[side][pb] = t;
}

void SwapPositions(int32_t side, int32_t a, int32_t b)
{
    if (!validside(side) || a < 0 || a > 9 || b < 0 || b > 9 || a == b) return;
    FIELD_PLAYER &pa = game.players[side * 10 + a], &pb = game.players[side * 10 + b];
    uint32_t sa = pa.bits & PB_SLOT, sb = pb.bits & PB_SLOT;
    if (sa >= ROSTERSIZE || sb >= ROSTERSIZE) return;
    pa.bits = (pa.bits & ~PB_SLOT) | sb;
    pb.bits = (pb.bits & ~PB_SLOT) | sa;
    pa.attr = &game.attribs[side][sb];
    pb.attr = &game.attribs[side][sa];
    // The lineup holds position codes, so swapping the codes as well keeps each player's batting
    // place; with the DH in use, a swap involving the pitcher leaves the order as it is.
    SwapBattingOrder(side, a, b);
}

void ChooseReliefPitcher()
{
    int32_t side = fieldside();
    // With game.inning at 1 or more the search runs with ROSTERSIZE - 1 and 5, and at 0 with two
    // below the roster count and 0; a result of -1 changes nothing.
    int32_t chosen = game.inning >= 1 ? FindReliefPitcher(side, ROSTERSIZE - 1, 5)
                                      : FindReliefPitcher(side, game.nplayers[side] - 2, 0);
    if (chosen >= 0) PlacePlayerAtPosition(side, POS_P, chosen);
}

int32_t RateForSubstitution(int32_t side, int32_t slot, int32_t position)
{
    return RateSubstitute(side, slot, position);
}

void SubstituteFielder(FIELD_PLAYER *player)
{
    int32_t index = -1;
    // The player is found by address among the 20 field players; one outside them is ignored.
    for (int32_t i = 0; i < 20; i++)
        if (player == &game.players[i]) index = i;
    if (index < 0) return;
    int32_t chosen = FindSubstitute(index / 10, index % 10);
    if (chosen >= 0) PlacePlayerAtPosition(index / 10, index % 10, chosen);
}

void SubstituteFielders()
{
    // The DH is covered only when used; the pitcher is skipped, relief being left to
    // ChooseReliefPitcher.
    int32_t last = (gv.flags & GVF_DH) ? POS_DH : POS_RF;
    for (int32_t side = 0; side < 2; side++)
        for (int32_t position = 0; position <= last; position++)
            if (position != POS_P) SubstituteFielder(&game.players[side * 10 + position]);
}
