// demogame.cpp - the attract mode's demo game and the player's options held
// while it plays.
#include "demogame.h"
#include "game/game.h"
#include "game/options.h"
#include "game/random.h"
#include "league/gamesetup.h"
#include "pc/machine.h"

// The player's options, kept while a demo's options stand in gv; meaningful only while
// demooptionsheld is set.
GAME_OPTIONS demoheldoptions;
int32_t demooptionsheld;

namespace
{
void resetdemo()
{
    demoheldoptions = GAME_OPTIONS{};
    demooptionsheld = 0;
}
// The registered reset clears both the held options and the flag.
PC_RESET demoreset(resetdemo);
} // namespace

int32_t StartDemoGame()
{
    // Options are taken only when none are held, so a second demo in a row keeps the player's
    // options rather than the first demo's.
    if (!demooptionsheld) {
        demoheldoptions = gv;
        demooptionsheld = 1;
    }
    SeedRandom();
    int32_t home = (int32_t)((NextRandom() & 0x7FFF) % NUMCLUBS);
    int32_t away;
    // Redrawn until the away club differs from the home club.
    do {
        away = (int32_t)((NextRandom() & 0x7FFF) % NUMCLUBS);
    } while (away == home);
    InitGame(0, home, away, -1, -1, 1, -1, 0, 1);
    game.demo = 1;
    return RUN_ATTRACT;
}

void RestorePlayerOptions()
{
    // Without held options there is nothing to restore and gv stays as it is.
    if (!demooptionsheld) return;
    gv = demoheldoptions;
    demooptionsheld = 0;
}
