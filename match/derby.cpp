// derby.cpp - stands in for the home run derby, which this program does not
// play yet: nothing is played and nothing quit. It leaves when the derby
// comes.
#include "match/derby.h"

int32_t RunHomeRunDerby()
{
    return 0;
}
