// zone.h - the strike zone and the batter's contact box, and the pitch's
// place against them each tick.
#pragma once
#include <cstdint>

// Location codes of a pitch that missed the zone; PITCH_INZONE in it.
enum : uint8_t {
    PITCH_INZONE = 10,
    PITCH_HIGHBIT = 8,  // level with the zone
    PITCH_LOWBIT = 16,  // below it
    PITCH_EDGEBIT = 32, // beside the zone's edge
};

// The zone and box at match start.
void InitStrikeZone();
// The contact box of the batter now up: the taller box for a batter
// steered by a human above level 0.
void SetBatterZone();
// 16.16 place of x between lo and hi about mid; 0 at mid or when a side is
// empty.
int32_t CalcRangeFraction(int32_t x, int32_t lo, int32_t hi, int32_t mid);
// The pitch at pitch-frame lateral b, depth e and height h against the
// zone (strike, pitchloc) and the contact box (contactfrac).
void JudgePitchPoint(int32_t b, int32_t e, int32_t h);
