// zone.cpp - the fixed strike zone, each batter's contact box and the
// call of the pitch's place against both.
#include "match/zone.h"

#include "game/control.h"
#include "game/game.h"

namespace
{

// ONE is 1.0 in 16.16 fixed point. OUTSIDEBOX is 2.0, which CalcRangeFraction cannot reach for a
// point inside the reach band, so it marks a miss of the contact box.
constexpr int32_t ONE = 65536;
constexpr int32_t OUTSIDEBOX = 2 * ONE;
// The band in front of the plate where a missed pitch gets its place.
constexpr int32_t PLATEBAND = 16;
constexpr int32_t WIDE = 64;

// Inclusive range test that accepts its bounds in either order.
int32_t within(int32_t v, int32_t a, int32_t b)
{
    return a <= b ? v >= a && v <= b : v >= b && v <= a;
}

// Bands lateral b as 0 (below -WIDE), 1, 3 or 4 (above WIDE), then adds flags. Example: b=-15,
// h=50 with zone 40..80 gives 1 + EDGEBIT (magnitude 15) + HIGHBIT = 41.
uint8_t missplace(int32_t b, int32_t h)
{
    uint8_t loc;
    if (b > WIDE)
        loc = 4;
    else if (b >= 0)
        loc = 3;
    else if (b >= -WIDE)
        loc = 1;
    else
        loc = 0;
    int32_t mag = b < 0 ? -b : b;
    if (mag > 13 && mag < 19) loc += PITCH_EDGEBIT;
    if (h < game.zonebottom)
        loc += PITCH_LOWBIT;
    else if (h <= game.zonetop)
        loc += PITCH_HIGHBIT;
    return loc;
}

} // namespace

void InitStrikeZone()
{
    game.zonetop = 80;
    game.zonebottom = 40;
    game.zoneleft = -16;
    game.zoneright = 16;
    game.zonefar = 48;
    game.zonenear = -16;
    game.reachfar = 80;
    game.reachnear = -48;
    SetBatterZone();
}

void SetBatterZone()
{
    const FIELD_PLAYER *b = game.batter;
    // No batter, or no controlling slot, counts as level 0.
    int32_t controllevel = b && b->slot ? b->slot->level : 0;
    game.batzone[0] = controllevel ? 96 : 88;
    game.batzone[1] = controllevel ? 32 : 40;
    // The lateral limits are mirrored for a left-handed batter; the test
    // takes them in either order.
    game.batzone[2] = game.batleft ? 30 : -30;
    game.batzone[3] = game.batleft ? -30 : 30;
}

// Scales x's distance from mid by the half of the range on x's side, giving a signed fraction.
// Example: x=48 in -48..80 with mid 16 gives (32<<16)/64 = 32768, which is 0.5.
int32_t CalcRangeFraction(int32_t x, int32_t lo, int32_t hi, int32_t mid)
{
    if (lo > hi) {
        int32_t t = lo;
        lo = hi;
        hi = t;
    }
    if (x > mid) {
        if (hi == mid) return 0;
        return (int32_t)(((int64_t)(x - mid) << 16) / (hi - mid));
    }
    if (x < mid) {
        if (mid == lo) return 0;
        return (int32_t)(-(((int64_t)(mid - x) << 16) / (mid - lo)));
    }
    return 0;
}

void JudgePitchPoint(int32_t b, int32_t e, int32_t h)
{
    // A strike latches. Once set, later points in the plate band no longer rewrite pitchloc.
    if (within(b, game.zoneleft, game.zoneright) && within(e, game.zonenear, game.zonefar) &&
        within(h, game.zonebottom, game.zonetop)) {
        game.strike = 1;
        game.pitchloc = PITCH_INZONE;
    } else if (e > -PLATEBAND && e < PLATEBAND && !game.strike) {
        game.pitchloc = missplace(b, h);
    }
    // Moves the point into the batter's box frame before testing the contact box.
    int32_t bb = b + game.boxlat, ee = e + game.boxdepth;
    if (within(bb, game.batzone[2], game.batzone[3]) && within(ee, game.reachnear, game.reachfar) &&
        within(h, game.batzone[1], game.batzone[0]))
        game.contactfrac = CalcRangeFraction(ee, game.reachfar, game.reachnear,
                                             (game.reachfar + game.reachnear) / 2);
    else
        game.contactfrac = OUTSIDEBOX;
}
