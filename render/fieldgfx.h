// fieldgfx.h - the on-field graphics loaded before a match: the panel bank
// "pause.fsh" of the animation archive, which also holds the stadium's
// loading picture "load". Loading and freeing the field graphics, and the
// sprites drawn with them, join this module.
#pragma once

struct SHAPE_FILE;

// The loaded "pause.fsh"; null while the field graphics are not loaded.
extern SHAPE_FILE *pauseshapes;
