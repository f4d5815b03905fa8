// pregame.h - screen 11, the pre-game options: play, the innings, the
// lineups, the stadium, the batting and fielding cameras, the time of day
// and the wind, written into gv when the screen closes.
#pragma once
#include <cstdint>

constexpr int32_t PREGAMEITEMS = 8;
enum PREGAME_ITEM : int32_t {
    PRE_PLAY = 0,
    PRE_INNINGS = 1,
    PRE_LINEUPS = 2,
    PRE_STADIUM = 3,
    PRE_BATCAM = 4,   // three choices: low, medium, high
    PRE_FIELDCAM = 5, // five: the zone camera, then following low, medium, high, automatic
    PRE_TIME = 6,     // day, night
    PRE_WIND = 7,     // on, off
};

// The choice of each item read from gv (items without one hold 0), and
// the choices written back into gv with the game's DH rule.
void ReadPreGameChoices(int32_t *choice);
void StorePreGameChoices(const int32_t *choice);
