// choices.cpp - the computer manager's choices of players, shared by the
// match and the league's games: how well a player suits a position, the
// reliever for a tired or hurt pitcher, the substitute for a hurt or
// error-prone fielder.
#include "choices.h"
#include "injury.h"
#include "game/ratings.h"
#include "cmn/debug.h"
#include "game/game.h"
#include "game/options.h"
#include "game/random.h"

namespace
{

// By position code: the weights of the arm, fielding rating 1, fielding,
// running speed and reaction ratings (fieldratings below).
const uint8_t fieldweights[10][5] = {
    {7, 6, 3, 6, 4}, // catcher
    {2, 2, 2, 0, 1}, // pitcher
    {0, 2, 3, 4, 3}, // first base
    {2, 2, 2, 3, 3}, // second base
    {3, 1, 5, 3, 5}, // shortstop
    {4, 3, 2, 1, 6}, // third base
    {2, 2, 2, 2, 1}, // left field
    {2, 2, 2, 2, 1}, // centre field
    {2, 2, 2, 2, 1}, // right field
    {0, 0, 0, 0, 0}, // designated hitter
};
const ATTR_FIELD fieldratings[5] = {AF_ARM, AF_FIELD1, AF_FIELDING, AF_SPEED, AF_REACTION};

int32_t rating(const PLAYER_ATTR &a, ATTR_FIELD f)
{
    return (int32_t)GetAttr(a, f);
}

int32_t rostercount(int32_t side)
{
    return game.nplayers[side] < ROSTERSIZE ? game.nplayers[side] : ROSTERSIZE;
}

int ispitcher(int32_t side, int32_t slot)
{
    return NaturalPosition(&game.attribs[side][slot]) == POS_P;
}

int injured(const PLAYER_ATTR *a)
{
    return GetConditionId(a) >= FIRSTINJURY;
}

// 1 when every roster player of the kind (pitchers or not) has appeared.
int allappeared(int32_t side, int pitchers)
{
    for (int32_t slot = 0; slot < rostercount(side); slot++)
        if (ispitcher(side, slot) == pitchers && !HasAppeared(side, slot)) return 0;
    return 1;
}

const PITCHER_ATTR *pitcherrecord(int32_t side, int32_t slot)
{
    if (slot < 0 || slot >= ROSTERSIZE) return nullptr;
    uint8_t idx = game.pitchidx[side][slot];
    return idx < STAFFSIZE ? &game.pitchers[side][idx] : nullptr;
}

// Finds the healthy candidate with the best score and the injured one who
// returns first; the caller says how to score and who may come.
struct CANDIDATES {
    int32_t best = -1, bestscore = 0;
    int32_t hurt = -1, hurtend = 0;
    void consider(int32_t slot, const PLAYER_ATTR *a, int32_t score)
    {
        if (!injured(a)) {
            if (best < 0 || score > bestscore) best = slot, bestscore = score;
        } else {
            int32_t end = (int32_t)GetConditionEnd(a);
            if (hurt < 0 || end < hurtend) hurt = slot, hurtend = end;
        }
    }
    // The injured one comes only when he returns before the player he
    // would replace.
    int32_t choose(const PLAYER_ATTR *leaving) const
    {
        if (best >= 0) return best;
        if (hurt >= 0 && (int32_t)GetConditionEnd(leaving) > hurtend) return hurt;
        return -1;
    }
};

} // namespace

int32_t HasAppeared(int32_t side, int32_t slot)
{
    if (side < 0 || side > 1 || slot < 0 || slot >= ROSTERSIZE) return 0;
    return (game.batbox[side][slot].stats[BOX_GAME].hrword & BSF_APPEARED) != 0;
}

int32_t RatePlayerForPosition(int32_t side, int32_t slot, int32_t position)
{
    if (side < 0 || side > 1 || slot < 0 || slot >= ROSTERSIZE || position < 0 || position > 9)
        return -1;
    const PLAYER_ATTR &a = game.attribs[side][slot];
    uint32_t own = NaturalPosition(&a);
    if ((position == POS_P) != (own == POS_P)) return -1;
    int32_t bat = 5 * rating(a, AF_CONTACT) + 4 * rating(a, AF_EYE) + 5 * rating(a, AF_POWER) +
                  15 * rating(a, AF_DBRATING2) + 2 * rating(a, AF_SPEED);
    if (position == POS_P) bat = (gv.flags & GVF_DH) ? 0 : bat / 3;
    if (position == POS_DH) bat += 2 * rating(a, AF_POWER);
    int32_t r = bat;
    if (own == (uint32_t)position) r += 70;
    if (slot == 0 || NaturalPosition(&game.attribs[side][slot - 1]) != own) r += 20;
    for (int i = 0; i < 5; i++)
        r += fieldweights[position][i] * rating(a, fieldratings[i]);
    return r;
}

int32_t RatePitches(int32_t side, int32_t slot)
{
    const PITCHER_ATTR *p = pitcherrecord(side, slot);
    if (!p) return 0;
    auto pitch = [p](PITCHER_FIELD f) { return (int32_t)GetPitcherField(*p, f); };
    int32_t r = p->stamina / 2;
    if (pitch(PF_PITCH1) < 5)
        r += 3 * pitch(PF_PITCH1) + 4 * pitch(PF_PITCH2) + 3 * pitch(PF_PITCH3) +
             3 * pitch(PF_PITCH4) + 3 * pitch(PF_PITCH5) + 2 * pitch(PF_PITCH6) +
             2 * pitch(PF_PITCH7);
    else
        r += 6 * pitch(PF_PITCH1) + 6 * pitch(PF_PITCH2) + 5 * pitch(PF_PITCH3) +
             6 * pitch(PF_PITCH4);
    return r + 5 * pitch(PF_PITCH8);
}

int32_t RateSubstitute(int32_t side, int32_t slot, int32_t position)
{
    int32_t r = RatePlayerForPosition(side, slot, position);
    if (r < 0 || position != POS_P) return r;
    return r + RatePitches(side, slot);
}

int32_t ReliefLine(const PITCHER_ATTR &p)
{
    return 16 * (int32_t)GetPitcherField(p, PF_STAMINA) + 15;
}

const PITCHER_ATTR *MoundPitcher(int32_t side)
{
    if (side < 0 || side > 1) return nullptr;
    return pitcherrecord(side, (int32_t)(game.players[side * 10 + POS_P].bits & PB_SLOT));
}

int32_t PickReliefPitcher(int32_t side, int32_t from, int32_t to, int rested)
{
    if (side < 0 || side > 1 || allappeared(side, 1)) return -1;
    CANDIDATES c;
    if (from >= rostercount(side)) from = rostercount(side) - 1;
    for (int32_t slot = from; slot >= to && slot >= 0; slot--) {
        if (!ispitcher(side, slot) || HasAppeared(side, slot)) continue;
        // A pitcher beyond the staff's records has no stamina to pitch with.
        const PITCHER_ATTR *q = pitcherrecord(side, slot);
        if (!q) continue;
        if (rested && ((int32_t)q->stamina < ReliefLine(*q) || q->stamina < WILDSTAMINA)) continue;
        c.consider(slot, &game.attribs[side][slot], q->stamina);
    }
    return c.choose(game.players[side * 10 + POS_P].attr);
}

int32_t FindReliefPitcher(int32_t side, int32_t from, int32_t to)
{
    if (side < 0 || side > 1) return -1;
    const PITCHER_ATTR *p = MoundPitcher(side);
    if (p && (int32_t)p->stamina >= ReliefLine(*p) &&
        !injured(game.players[side * 10 + POS_P].attr))
        return -1;
    return PickReliefPitcher(side, from, to, 0);
}

int32_t FindSubstitute(int32_t side, int32_t position)
{
    if (side < 0 || side > 1 || position < 0 || position > 9) return -1;
    if (allappeared(side, 0)) {
        printdebug("NO SUB PLAYER AVAIL!!!!!!");
        return -1;
    }
    FIELD_PLAYER *p = &game.players[side * 10 + position];
    int32_t own = (int32_t)(p->bits & PB_SLOT);
    int pulled = 0;
    if (game.inning >= 6 && own < ROSTERSIZE) {
        uint32_t errors = GetBattingCounter(game.batbox[side][own].stats[BOX_GAME], BC_ERRORS);
        if (errors > 0) pulled = (NextRandom() & 0x7FFF) < (errors >= 3 ? 3276u : 655u);
    }
    if (!pulled && !injured(p->attr)) return -1;

    CANDIDATES c;
    for (int32_t slot = 0; slot < rostercount(side); slot++) {
        if (slot == own || ispitcher(side, slot) || HasAppeared(side, slot)) continue;
        c.consider(slot, &game.attribs[side][slot], RateSubstitute(side, slot, position));
    }
    return c.choose(p->attr);
}
