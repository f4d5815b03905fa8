// fehelp.h - the "F1-HELP" label and the help panel of the current screen,
// its text read from "korva.hdt": one record a screen id, 11 lines of 70
// zero-padded bytes.
#pragma once
#include "cmn/window.h"

#include <cstdint>

constexpr int HELPLINES = 11;
constexpr int HELPLINEBYTES = 70;
constexpr int HELPRECORD = HELPLINES * HELPLINEBYTES; // 770

// The current screen's lines, each with a zero end.
extern char fehelptext[HELPLINES][HELPLINEBYTES + 2];

// Reads the current screen's record; a missing or short file leaves the
// lines it lacks empty.
void FE_ReadHelp();
// The label and, for t > 0, the panel at the 16.16 zoom fraction t.
void FE_DrawHelp(int unused, const SHAPE_HEADER *panel, int32_t t);
