// derbyrec.h - the ten home run derby records of the master save.
#pragma once
#include "game/derby.h"

#include <cstdint>

// A derby record as the screens show it.
struct DERBY_PLACE {
    int32_t team; // 255 for an empty entry
    int32_t slot; // 255 for an empty entry
    int32_t distance;
};

// Enters each batter's longest home run into the records, which stay in
// ascending order with one entry per player; a batter without a home run
// enters nothing, and entries of 0 feet are cleared.
void UpdateDerbyRecords(const DERBY_STATE *results, const DERBY_SETTINGS *settings);
// Rank 0 is the best record; an entry of 0 feet reads as empty.
void GetDerbyRecord(int32_t rank, DERBY_PLACE *out);
// Whether a record of more than 0 feet exists.
int HasDerbyRecords();
