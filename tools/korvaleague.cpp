// korvaleague - writes the player data base "players.att" of a generated
// fictional league.
//
//   korvaleague <output> [seed]
//
// The same seed (default 1997) always writes the same file.
#include "leaguegen.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: korvaleague <output> [seed]\n");
        return 1;
    }
    uint32_t seed = LEAGUESEED;
    if (argc == 3) {
        char *end = nullptr;
        unsigned long v = std::strtoul(argv[2], &end, 10);
        if (!*argv[2] || *end || v > 0xFFFFFFFFul) {
            std::fprintf(stderr, "korvaleague: %s: expected a seed 0..4294967295\n", argv[2]);
            return 1;
        }
        seed = (uint32_t)v;
    }
    return writeleague(argv[1], seed) ? 0 : 1;
}
