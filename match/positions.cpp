// positions.cpp - loading the fielding spots and resetting the sides'
// working copies of them.
#include "positions.h"
#include "cmn/files.h"
#include "cmn/init.h"

#include <cstring>

namespace
{

const char SOURCE[] = "position";
const char POSITIONFILE[] = "position.def";

} // namespace

// The built-in table that the file overwrites: the normal formation of hold
// set 0; a short file leaves the rest of these values.
POSITION_DEF positiondefs[NUMPOSITIONDEFS] = {
    {-455, 1718},
    {-1223, 1884},
    {-1856, 1013},
    {-1678, 402},
};
POSITION_DEF teampositions[2][NUMPOSITIONDEFS];

void LoadPositionDef()
{
    if (!readfilequiet(POSITIONFILE, positiondefs, POSITIONDEFSIZE))
        FATALERROR(SOURCE, "Can't open DEF position config file: %s \n", POSITIONFILE);
}

void ResetTeamPositions()
{
    std::memcpy(teampositions[0], positiondefs, sizeof positiondefs);
    std::memcpy(teampositions[1], positiondefs, sizeof positiondefs);
}
