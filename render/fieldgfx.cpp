// fieldgfx.cpp - the on-field graphics.
#include "fieldgfx.h"
#include "pc/machine.h"

SHAPE_FILE *pauseshapes;

namespace
{
void resetfieldgfx() { pauseshapes = nullptr; }
PC_RESET fieldgfxreset(resetfieldgfx);
} // namespace
