// derbyset.h - the derby's own copy of the front end's choices, handed on
// as the derby's roster is set up.
#pragma once

struct DERBY_SETTINGS;

void SetDerbySettings(const DERBY_SETTINGS *settings);
