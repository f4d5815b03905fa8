// positions.cpp - loading the fielding spots and resetting the sides'
// working copies of them.
#include "positions.h"
#include "cmn/debug.h"
#include "cmn/files.h"
#include "cmn/init.h"
#include "pc/machine.h"

#include <cstdio>
#include <cstring>

namespace
{

const char SOURCE[] = "position";
const char POSITIONFILE[] = "position.def";

} // namespace

// The built-in table that the file overwrites, so a short file still leaves
// every fielder a spot of his own on the field. A row is {x, z} in 1/16 ft:
// home plate at (0, 0), the first-base line along +z, the third-base line
// along -x, fair territory where x < 0 and z > 0 (first base (-32, 1424),
// second (-1424, 1424), third (-1424, 16)).
// clang-format off
POSITION_DEF positiondefs[NUMPOSITIONDEFS] = {
    // Hold set 0, by formation: first baseman, second baseman, shortstop,
    // third baseman.
    {-455, 1718}, {-1223, 1884}, {-1856, 1013}, {-1678, 402}, // normal
    {-341, 1289}, {-917, 1413},  {-1392, 760},  {-1259, 302}, // in: 3/4 of normal, at the grass
    {-512, 1933}, {-1376, 2120}, {-2088, 1140}, {-1888, 452}, // out: 9/8 of normal
    {-567, 1606}, {-1335, 1772}, {-1968, 901},  {-1790, 290}, // left: 10 ft toward the third-base line
    {-343, 1830}, {-1111, 1996}, {-1744, 1125}, {-1566, 514}, // right: 10 ft toward the first-base line
    {-320, 768},  {-1024, 1808}, {-1784, 1082}, {-768, 320},  // prep bunt: corners charge, second baseman toward first
    {-160, 1840}, {-1223, 1884}, {-1856, 1013}, {-1840, 160}, // guard lines: corners 10 ft off their lines
    {-455, 1718}, {-1273, 1769}, {-1748, 1116}, {-1678, 402}, // double play: middle men a quarter way to second
    // Hold set 1: the same formations for a fielder holding a runner. The
    // first baseman stands at his bag; the second baseman and the shortstop
    // come a third of the way to second base, the third baseman half the
    // way to his bag.
    {-48, 1408},  {-1290, 1731}, {-1712, 1150}, {-1551, 209}, // normal
    {-48, 1408},  {-1086, 1417}, {-1403, 981},  {-1341, 159}, // in
    {-48, 1408},  {-1392, 1888}, {-1867, 1235}, {-1656, 234}, // out
    {-48, 1408},  {-1365, 1656}, {-1787, 1075}, {-1607, 153}, // left
    {-48, 1408},  {-1215, 1805}, {-1637, 1225}, {-1495, 265}, // right
    {-48, 1408},  {-1157, 1680}, {-1664, 1196}, {-1096, 168}, // prep bunt
    {-48, 1408},  {-1290, 1731}, {-1712, 1150}, {-1632, 88},  // guard lines
    {-48, 1408},  {-1323, 1654}, {-1640, 1219}, {-1551, 209}, // double play
    // Outfielders by setting: depth row deep (17/16 of normal), normal, in
    // (7/8), each shifted left (256 off x and z, toward the third-base
    // line), straight, right (256 onto x and z).
    {-4931, 832},  {-4675, 1088}, {-4419, 1344}, // left fielder, deep
    {-4656, 768},  {-4400, 1024}, {-4144, 1280}, // normal
    {-4106, 640},  {-3850, 896},  {-3594, 1152}, // in
    {-3741, 3229}, {-3485, 3485}, {-3229, 3741}, // centre fielder, deep
    {-3536, 3024}, {-3280, 3280}, {-3024, 3536}, // normal
    {-3126, 2614}, {-2870, 2870}, {-2614, 3126}, // in
    {-1344, 4419}, {-1088, 4675}, {-832, 4931},  // right fielder, deep
    {-1280, 4144}, {-1024, 4400}, {-768, 4656},  // normal
    {-1152, 3594}, {-896, 3850},  {-640, 4106},  // in
};
// clang-format on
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

const char *checkpositions(const uint8_t *file, int32_t length)
{
    static char problem[96];
    // A spot off the field would send a fielder where the movement code's
    // distances no longer fit their words.
    for (int32_t i = 0; i < length / (int32_t)sizeof(POSITION_DEF); i++) {
        POSITION_DEF p;
        std::memcpy(&p, file + (size_t)i * sizeof p, sizeof p);
        if (p.x < -MAXSPOTREACH || p.x > MAXSPOTREACH || p.z < -MAXSPOTREACH ||
            p.z > MAXSPOTREACH) {
            std::snprintf(problem, sizeof problem, "SPOT %d (%d, %d) OUTSIDE THE FIELD", (int)i,
                          (int)p.x, (int)p.z);
            return problem;
        }
    }
    return nullptr;
}

void LoadPositionDef()
{
    int32_t handle, offset, size;
    if (!openhandlequiet(POSITIONFILE, &handle, &offset, &size)) {
        FATALERROR(SOURCE, "Can't open DEF position config file: %s \n", POSITIONFILE);
        return;
    }
    // The table is the file's first 728 bytes; anything after them is not
    // spots. Only whole records are taken: half a record would pair a new x
    // with a built-in z, a spot nobody chose.
    int32_t length = size < POSITIONDEFSIZE ? size : POSITIONDEFSIZE;
    length -= length % (int32_t)sizeof(POSITION_DEF);
    POSITION_DEF spots[NUMPOSITIONDEFS];
    int32_t got = readhandle(handle, spots, length);
    closehandle(handle);
    if (got != length) {
        FATALERROR(SOURCE, "Can't read DEF position config file: %s \n", POSITIONFILE);
        return;
    }
    if (const char *wrong = checkpositions((const uint8_t *)spots, length)) {
        FATALERROR(SOURCE, "LoadPositionDef - %s - %s\n", POSITIONFILE, wrong);
        return;
    }
    if (size != POSITIONDEFSIZE)
        printdebug("%s has %d bytes: %d spots read, the rest built in\n", POSITIONFILE, (int)size,
                   (int)(length / (int32_t)sizeof(POSITION_DEF)));
    std::memcpy(positiondefs, spots, (size_t)length);
}

void ResetTeamPositions()
{
    std::memcpy(teampositions[0], positiondefs, sizeof positiondefs);
    std::memcpy(teampositions[1], positiondefs, sizeof positiondefs);
}
