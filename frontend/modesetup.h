// modesetup.h - screens 12 and 27: the series set-up and the playoff
// set-up, a carousel of choices (lengths, innings, injury level) each with
// an editor that zooms open, and the item that goes on.
#pragma once
#include <cstdint>

// Front-end files of the two screens.
constexpr int32_t FEF_SERIESSE = 19;
constexpr int32_t FEF_PLAYSETU = 54;

// The series set-up's items and the playoff set-up's.
constexpr int32_t SERIESSETUPITEMS = 4;  // length, innings, injury level, start
constexpr int32_t PLAYOFFSETUPITEMS = 6; // three lengths, innings, injury level, go on

// The choices as gv holds them, each held to its range: the series' (gv
// bytes 12-14) and the playoffs' (bytes 17-21).
void ReadSeriesSetupChoices(int32_t *choice);
void ReadPlayoffSetupChoices(int32_t *choice);
