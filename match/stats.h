// stats.h - the box score entries and the rate calculators that the match,
// the stat texts and the pitching decisions share.
#pragma once
#include "league/playerdb.h"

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

// Hits x 1000 / at-bats; 0 without at-bats.
inline int32_t CalcBattingAvg(int32_t singles, int32_t doubles, int32_t triples, int32_t homeruns,
                              int32_t atbats)
{
    if (atbats == 0) return 0;
    return (int32_t)((int64_t)(singles + doubles + triples + homeruns) * 1000 / atbats);
}

// Total bases x 1000 / at-bats; 0 without at-bats.
inline int32_t CalcSlugging(int32_t singles, int32_t doubles, int32_t triples, int32_t homeruns,
                            int32_t atbats)
{
    if (atbats == 0) return 0;
    int64_t bases =
        (int64_t)singles + 2 * (int64_t)doubles + 3 * (int64_t)triples + 4 * (int64_t)homeruns;
    return (int32_t)(bases * 1000 / atbats);
}

// Earned runs x 27 / outs as a 16.16 value; 0 without outs.
inline int32_t CalcEra(int32_t earnedruns, int32_t outs)
{
    if (outs == 0) return 0;
    return (int32_t)((int64_t)earnedruns * 27 * 65536 / outs);
}
