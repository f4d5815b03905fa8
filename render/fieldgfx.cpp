// fieldgfx.cpp - the on-field graphics.
#include "fieldgfx.h"

SHAPE_FILE *pauseshapes;
