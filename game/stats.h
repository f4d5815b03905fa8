// stats.h - the box score entries and the rate calculators that the match,
// the stat texts and the pitching decisions share.
#pragma once
#include "player.h"

#include <cstdint>

// Game, season and postseason copies of one roster player or pitcher.
struct BATTING_BOX {
    BATTING_STATS stats[3];
};
struct PITCHING_BOX {
    PITCHING_STATS stats[3];
};
static_assert(sizeof(BATTING_BOX) == 54 && sizeof(PITCHING_BOX) == 36);

enum { BOX_GAME = 0, BOX_SEASON = 1, BOX_POSTSEASON = 2 };

// part x scale / whole to the nearest, halves up, as a box score prints a
// rate (.2865 is .287, 3-4 is .429): cutting would show every rate up to a
// point low. 0 without a whole; counts are never negative.
inline int32_t RoundedRate(int64_t part, int64_t scale, int64_t whole)
{
    if (whole <= 0 || part < 0) return 0;
    int64_t v = (part * scale * 2 + whole) / (2 * whole);
    return v > INT32_MAX ? INT32_MAX : (int32_t)v;
}

// Hits x 1000 / at-bats, rounded; 0 without at-bats.
inline int32_t CalcBattingAvg(int32_t singles, int32_t doubles, int32_t triples, int32_t homeruns,
                              int32_t atbats)
{
    return RoundedRate((int64_t)singles + doubles + triples + homeruns, 1000, atbats);
}

// Total bases x 1000 / at-bats, rounded; 0 without at-bats.
inline int32_t CalcSlugging(int32_t singles, int32_t doubles, int32_t triples, int32_t homeruns,
                            int32_t atbats)
{
    int64_t bases =
        (int64_t)singles + 2 * (int64_t)doubles + 3 * (int64_t)triples + 4 * (int64_t)homeruns;
    return RoundedRate(bases, 1000, atbats);
}

// Earned runs x 27 / outs as a 16.16 value; 0 without outs. An ERA past
// what 16.16 holds (more than 32767) stays at the largest value rather than
// wrapping into a negative one.
inline int32_t CalcEra(int32_t earnedruns, int32_t outs)
{
    if (outs == 0) return 0;
    int64_t v = (int64_t)earnedruns * 27 * 65536 / outs;
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : (int32_t)v;
}

struct FIELD_PLAYER;

// The batting counters the match credits, by their ids; any other id
// counts nothing. Hits are not a counter: singles + doubles + triples +
// home runs.
enum BATSTAT : int32_t {
    BS_GAMES = 0,
    BS_RUNS = 1,
    BS_HOMERUNS = 2,
    BS_RBI = 3,
    BS_ASSISTS = 4,
    BS_STOLEN = 5,
    BS_STRIKEOUTS = 6,
    BS_WALKS = 7,
    BS_ERRORS = 8,
    BS_DOUBLES = 9,
    BS_SINGLES = 10,
    BS_CAUGHT = 11,
    BS_ATBATS = 12,
    BS_SACFLIES = 13,
    BS_PUTOUTS = 14,
    BS_TRIPLES = 15,
    NUMBATSTATS = 16,
};
// The pitching counters by their ids; saves have none (the match never
// counts them).
enum PITCHSTAT : int32_t {
    PS_OUTS = 0,
    PS_EARNEDRUNS = 1,
    PS_HITS = 2,
    PS_WINS = 3,
    PS_LOSSES = 4,
    PS_STRIKEOUTS = 5,
    PS_WALKS = 6,
    NUMPITCHSTATS = 7,
};

constexpr int32_t NOPITCHERSLOT = 63; // a runner no pitcher is responsible for
