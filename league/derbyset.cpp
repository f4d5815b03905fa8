// derbyset.cpp - stands in for the derby's copy of its settings: the derby
// is not played yet (match/derby.cpp), so the choices are not kept. It
// leaves when the derby comes.
#include "league/derbyset.h"

void SetDerbySettings(const DERBY_SETTINGS *) {}
