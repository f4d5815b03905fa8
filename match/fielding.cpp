// fielding.cpp - the fielders' small measures: the 16.16 helpers of the
// catch, the fielding rating with its out-of-position penalty, the throw
// range, and who is steered by a human.
#include "fielding.h"
#include "animeng.h"
#include "game/ratings.h"
#include "game/game.h"

#include <cstdlib>

namespace
{

constexpr int32_t ONE = 65536;
constexpr int32_t TWOANDHALF = 163840;

// Penalty by the position played, unless his natural position is one of
// the group's.
struct POSITION_PENALTY {
    int32_t penalty;
    uint16_t natural; // bit per position code
};
constexpr uint16_t bit(int position)
{
    return (uint16_t)(1u << position);
}
const POSITION_PENALTY penalties[9] = {
    {4, bit(POS_C)},                              // catcher
    {2, bit(POS_P)},                              // pitcher
    {1, bit(POS_1B) | bit(POS_3B)},               // first
    {3, bit(POS_2B) | bit(POS_SS)},               // second
    {3, bit(POS_2B) | bit(POS_SS)},               // short
    {1, bit(POS_1B) | bit(POS_3B)},               // third
    {1, bit(POS_LF) | bit(POS_CF) | bit(POS_RF)}, // left
    {1, bit(POS_LF) | bit(POS_CF) | bit(POS_RF)}, // centre
    {1, bit(POS_LF) | bit(POS_CF) | bit(POS_RF)}, // right
};

} // namespace

int32_t LerpFraction(int32_t t, int32_t a, int32_t b)
{
    if (t < 0) t = 0;
    if (t > ONE) t = ONE;
    return (int32_t)(a + ((((int64_t)b - a) * t + 0x8000) >> 16));
}

int32_t InverseLerpFraction(int32_t x, int32_t lo, int32_t hi)
{
    int64_t d = (int64_t)x - lo, span = (int64_t)hi - lo;
    if (d <= 0 || span <= 0) return d > 0 ? ONE : 0;
    // Halving both keeps d x 65536 within 32 bits, as the old code needed.
    while (d >= 32768) {
        d /= 2;
        span /= 2;
    }
    if (span == 0) return ONE;
    int64_t f = d * ONE / span;
    return (int32_t)(f > ONE ? ONE : f);
}

int32_t MaxAbs(int32_t a, int32_t b)
{
    int64_t ma = std::llabs((long long)a), mb = std::llabs((long long)b);
    return ma >= mb ? a : b;
}

int32_t ScaleUp(int32_t a, int32_t b)
{
    if (b == 0) return 0;
    return (int32_t)((int64_t)a * TWOANDHALF / b);
}

int32_t ScaleDown(int32_t a, int32_t b)
{
    return (int32_t)((int64_t)a * b / TWOANDHALF);
}

int32_t FieldingRating(const FIELD_PLAYER *fielder)
{
    if (!fielder || !fielder->attr) return 0;
    int32_t rating = (int32_t)RatingFielding(fielder->attr);
    if (fielder->position < 9) {
        const POSITION_PENALTY &p = penalties[fielder->position];
        uint32_t natural = NaturalPosition(fielder->attr);
        if (natural >= 16 || !(p.natural & (1u << natural))) rating -= p.penalty;
    }
    return rating < 0 ? 0 : rating;
}

int InCollision(const FIELD_PLAYER *fielder)
{
    return fielder && fielder->anim.id == ANIM_COLLISION;
}

int IsHumanControlled(const FIELD_PLAYER *player)
{
    return player && player->slot && player->slot->level != 0;
}

int32_t GetThrowRange(FIELD_PLAYER *player)
{
    int32_t range = 2240 + (int32_t)RatingArm(player ? player->attr : nullptr) * 2080 / 7;
    return player && ConditionId(player->attr) >= 11 ? range / 2 : range;
}

int ThrowDelayDone()
{
    game.fld.throwdelay = (int16_t)(game.fld.throwdelay > game.step ? game.fld.throwdelay - game.step : 0);
    return game.fld.throwdelay == 0;
}

int32_t GetDeepFlyFlag()
{
    return game.fld.deepfly;
}

FIELD_PLAYER *GetLastThrower()
{
    return game.lastholder;
}
