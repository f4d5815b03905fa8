// derbyrec.h - the ten home run derby records of the master save.
#pragma once
#include <cstdint>

constexpr int32_t DERBYBATTERS = 6;
constexpr int32_t DERBYROUNDS = 20;

#pragma pack(push, 1)
// The derby's set-up as the derby screens hand it to the match.
struct DERBY_SETTINGS {
    uint8_t batters; // 1-6
    uint8_t rounds;  // rounds per batter
    int8_t alternate;
    uint8_t teams[DERBYBATTERS];
    uint8_t slots[DERBYBATTERS];
    uint8_t spare;
};
static_assert(sizeof(DERBY_SETTINGS) == 16);
#pragma pack(pop)

// What the derby hit: per batter and round the distance and whether it was
// a home run.
struct DERBY_HIT {
    int16_t distance;
    uint8_t homerun;
};
struct DERBY_STATE {
    DERBY_HIT hits[DERBYBATTERS][DERBYROUNDS];
    int32_t batter; // the batter up, 0..5
    int32_t round;  // his balls so far
};

// A derby record as the screens show it.
struct DERBY_PLACE {
    int32_t team; // 255 for an empty entry
    int32_t slot; // 255 for an empty entry
    int32_t distance;
};

// Enters each batter's longest home run (0 without one) into the records,
// which stay in ascending order with one entry per player.
void UpdateDerbyRecords(const DERBY_STATE *results, const DERBY_SETTINGS *settings);
// Rank 0 is the best record.
void GetDerbyRecord(int32_t rank, DERBY_PLACE *out);
int HasDerbyRecords();
