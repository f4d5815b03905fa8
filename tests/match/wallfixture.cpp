// A straight wall for the ball's tests: the line z = 1000 for |x| < 2000,
// 100 units high, crossed when a move passes the line; the height where
// the move meets it decides struck (1) or over (3). It stands in for the
// park's wall outline, which the stadium loader builds.
#include "cmn/matrix.h"

#include <cstdint>

int32_t TestWallCrossing(const VECTOR3 *from, const VECTOR3 *to, VECTOR3 *out)
{
    constexpr int32_t LINE = 1000, HALF = 2000, HEIGHT = 100;
    if ((from->z < LINE) == (to->z < LINE))
        return 0;
    int64_t dz = to->z - from->z;
    int32_t x = from->x + (int32_t)((int64_t)(to->x - from->x) * (LINE - from->z) / dz);
    int32_t y = from->y + (int32_t)((int64_t)(to->y - from->y) * (LINE - from->z) / dz);
    if (x <= -HALF || x >= HALF)
        return 0;
    if (out) {
        out->x = x;
        out->y = from->y;
        out->z = LINE;
    }
    return y < HEIGHT ? 1 : 3;
}
