// derbyset.h - the derby's own copy of the front end's choices, handed on
// as the derby's roster is set up.
#pragma once
#include "game/derby.h"

// The choices the derby plays; the spare byte stays 0.
extern DERBY_SETTINGS derbysettings;

// Copies the first 15 bytes of the settings into the derby's copy.
void SetDerbySettings(const DERBY_SETTINGS *settings);
