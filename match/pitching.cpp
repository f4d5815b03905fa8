// pitching.cpp - the pitcher's control: the computer's pickoff decision.
#include "pitching.h"

#include "ballflight.h"
#include "movement.h"
#include "cmn/fixmath.h"
#include "shell/game.h"
#include "shell/random.h"

int32_t PickoffChance(int32_t v)
{
    int32_t b = 19660 - 786 * v;
    if (b < 983) b = 983;
    int32_t c = 65536 - mulnear(b, 32768 - b / 3);
    return mulnear(b, c) / 130;
}

void CpuPickoff()
{
    game.pickofftarget = 16;
    const FIELD_PLAYER *pitcher = game.pitcher;
    if (!pitcher) return;
    int32_t best = 0x7FFFFFFF, base = 16;
    for (int32_t b = 1; b <= 3; b++) {
        FIELD_PLAYER *runner = game.runners[b];
        if (!runner || (runner->bits & PB_OUT)) continue;
        const int32_t *bag = game.runbases[b];
        int32_t dist =
            (int32_t)getlength2(runner->anim.pos[0] - bag[0], runner->anim.pos[2] - bag[2]);
        // Only a runner standing off his base is worth a throw.
        if (dist == 0) continue;
        int32_t speed = GetMoveSpeed(runner);
        int32_t back = speed > 0 ? (int32_t)(((int64_t)dist << 16) / speed) : 0x7FFF;
        int32_t v = ThrowTicks(pitcher, pitcher->anim.pos, game.bags[b]) - mulnear(back, 75366);
        if (v < best) {
            best = v;
            base = b;
        }
    }
    if (base == 16 || best > 24) return;
    if (PickoffChance(best) >= (int32_t)(NextRandom() & 0x7FFF) * 2)
        game.pickofftarget = (uint8_t)base;
}
