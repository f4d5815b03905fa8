// demogame.h - the attract mode's demo game.
#pragma once
#include "game/options.h"

#include <cstdint>

// Sets up the attract mode's demo game between two random clubs; returns
// RUN_ATTRACT. The demo's options replace the player's in gv while it
// plays; the player's are held until RestorePlayerOptions.
int32_t StartDemoGame();
void RestorePlayerOptions();
extern GAME_OPTIONS demoheldoptions;
extern int32_t demooptionsheld;
