// slotcheck.h - whether a save image holds what every save the game writes
// holds, and whether its season, series or playoffs block holds only what
// its readers can index: a slot file is a whole master image, and the
// schedule screen, the standings and the bracket index their tables by the
// days, places and clubs it names.
#pragma once
#include "loadsave.h"

// Null when the kind's block of the image is whole (or not set up), else
// what is wrong with it in capitals ("TODAY 300 IS PAST THE 182 SCHEDULE
// DAYS"), in a static buffer.
const char *CheckSlotBlock(const MASTER_SAVE *image, int32_t kind);

// Null when the image is one the game could have written: every created-
// player slot free (-1) or holding its own id (701 + slot), and only
// players the league has (0-699, 701-725) on the rosters and in the derby
// records. A file zeroed or overwritten fails here, whatever its length:
// no save the game writes has a created slot of id 0. Else what is wrong
// in capitals ("EVERY BYTE IS ZERO", "CREATED SLOT 3 HOLDS ID 0"), in a
// static buffer.
const char *CheckSaveImage(const MASTER_SAVE *image);
