// wallpend.cpp - the outfield wall's crossing test until the wall module
// that the stadium loader builds joins the match: an open field, which no
// move crosses. It goes when match/wall.cpp comes.
#include "cmn/matrix.h"

#include <cstdint>

int32_t TestWallCrossing(const VECTOR3 *, const VECTOR3 *, VECTOR3 *)
{
    return 0;
}
