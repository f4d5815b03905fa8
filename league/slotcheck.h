// slotcheck.h - whether the season, series or playoffs block of a save
// image holds only what its readers can index: a slot file is a whole
// master image, and the schedule screen, the standings and the bracket
// index their tables by the days, places and clubs it names.
#pragma once
#include "loadsave.h"

// Null when the kind's block of the image is whole (or not set up), else
// what is wrong with it in capitals ("TODAY 300 IS PAST THE 182 SCHEDULE
// DAYS"), in a static buffer.
const char *CheckSlotBlock(const MASTER_SAVE *image, int32_t kind);
