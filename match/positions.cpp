// positions.cpp - loading the fielding spots and resetting the sides'
// working copies of them.
#include "positions.h"
#include "cmn/files.h"
#include "cmn/init.h"
#include "pc/machine.h"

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

namespace
{

// The built-in table as the program starts with it, taken before main, so a
// new PC starts from it and not from the last file read.
struct POSITION_TABLE {
    POSITION_DEF defs[NUMPOSITIONDEFS];
};
const POSITION_TABLE builtinpositions = [] {
    POSITION_TABLE t;
    std::memcpy(t.defs, positiondefs, sizeof t.defs);
    return t;
}();

void resetpositions()
{
    std::memcpy(positiondefs, builtinpositions.defs, sizeof positiondefs);
    std::memset(teampositions, 0, sizeof teampositions);
}
PC_RESET positionsreset(resetpositions);

} // namespace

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
