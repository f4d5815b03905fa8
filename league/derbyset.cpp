// derbyset.cpp - the derby's copy of its settings.
#include "league/derbyset.h"
#include "pc/machine.h"

#include <cstring>

DERBY_SETTINGS derbysettings;

namespace
{
void resetderbyset()
{
    derbysettings = DERBY_SETTINGS{};
}
PC_RESET derbysetreset(resetderbyset);
} // namespace

void SetDerbySettings(const DERBY_SETTINGS *settings)
{
    if (!settings) return;
    std::memcpy(&derbysettings, settings, DERBYSETTINGSCOPIED);
}
