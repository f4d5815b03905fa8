// A straight wall for the ball's tests: one segment of the park's outline,
// the line z = 1000 from x = -2000 to 2000, 100 units high. A move that
// crosses it starting or ending below the top strikes it, else it goes over.
#include "wallfixture.h"
#include "field/wall.h"

void usestraightwall()
{
    walloutline.count = 1;
    walloutline.points[0] = WALL_POINT{-2000, 1000, 100, 0};
    walloutline.points[1] = WALL_POINT{2000, 1000, 100, 0};
}
