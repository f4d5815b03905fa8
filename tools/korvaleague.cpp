// korvaleague - writes the player data base "players.att" of a generated
// fictional league.
//
//   korvaleague <output> <seed>
//
// The same seed always writes the same file; the sample disc's league is
// seed 1997.
#include "leaguegen.h"
#include "toolargs.h"

#include <cstdio>

namespace
{

const char USAGE[] = "usage: korvaleague <output> <seed> (the sample disc's league is 1997)\n";

} // namespace

int main(int argc, char **argv)
{
    if (!toolflags(argc, argv, nullptr, USAGE)) return 1;
    if (argc != 3) {
        toolusage(USAGE);
        return 1;
    }
    long seed;
    if (!toolnumber(argv[2], 0, 0xFFFFFFFFl, &seed)) {
        std::fprintf(stderr, "korvaleague: %s: expected a seed 0..4294967295\n", argv[2]);
        return 1;
    }
    return writeleague(argv[1], (uint32_t)seed) ? 0 : 1;
}
