// movement.cpp - player movement: the fielder nearest a point.
#include "match/movement.h"

#include "shell/game.h"

namespace
{
constexpr int64_t NEARESTREACH = 15984;
constexpr int FIELDERS = 9;
} // namespace

FIELD_PLAYER *NearestFielder(const int32_t *point, int freeonly)
{
    if (!game.fieldteam || !point) return nullptr;
    FIELD_PLAYER *best = game.fieldteam;
    // Squared lengths compare as the lengths do, without a range limit.
    int64_t bestlength = NEARESTREACH * NEARESTREACH;
    for (int i = 0; i < FIELDERS; i++) {
        FIELD_PLAYER *p = game.fieldteam + i;
        if (freeonly && p->slot) continue;
        int64_t dx = (int64_t)p->anim.pos[0] - point[0];
        int64_t dz = (int64_t)p->anim.pos[2] - point[2];
        int64_t length = dx * dx + dz * dz;
        if (length < bestlength) {
            bestlength = length;
            best = p;
        }
    }
    return best;
}
