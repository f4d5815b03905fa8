// derby.h - the home run derby's records: the set-up the screens hand to the
// derby, and the derby's phase machine with its results, which the derby's
// panels, the results screen and the league's derby records all read.
#pragma once
#include "game.h"

#include <cstdint>

constexpr int32_t DERBYBATTERS = 6;
constexpr int32_t DERBYROUNDS = 20;

#pragma pack(push, 1)
// The derby's set-up as the derby screens hand it to the match. The derby
// keeps its own copy of the first 15 bytes; the spare byte is not copied.
struct DERBY_SETTINGS {
    uint8_t batters;  // 1-6
    uint8_t rounds;  // pitches each batter gets, at most 20
    int8_t alternate; // 1: the batters take turns pitch by pitch
    uint8_t teams[DERBYBATTERS];
    uint8_t slots[DERBYBATTERS]; // roster rows
    uint8_t spare;
};
static_assert(sizeof(DERBY_SETTINGS) == 16);
#pragma pack(pop)
constexpr int32_t DERBYSETTINGSCOPIED = 15;

// The derby state's values.
enum : uint8_t {
    DERBY_RUNNING = 1,
    DERBY_QUIT = 4, // the player quit from the pause menu
    DERBY_OVER = 5,
};

// The derby's phase machine and its results.
struct DERBY_STATE {
    PHASEHANDLER phase; // run once a frame
    uint8_t phaseid;    // 0..11
    uint8_t tracedid;   // the phase id last written to the debug trace
    uint8_t state;      // DERBY_RUNNING, DERBY_QUIT, DERBY_OVER
    int32_t batter;     // 0..5
    int32_t round;
    int16_t distance; // of the current pitch, in feet
    uint8_t homerun;  // of the current pitch
    int16_t distances[DERBYBATTERS][DERBYROUNDS];
    uint8_t homeruns[DERBYBATTERS][DERBYROUNDS];
    int16_t showtimer; // the result display's ticks
};
