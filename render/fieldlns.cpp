// fieldlns.cpp - the chalk lines' set-up.
#include "fieldlns.h"
#include "palette.h"

void InitFieldLines(const uint8_t *palette)
{
    BuildLineBlend(palette);
}
