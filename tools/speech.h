// speech.h - the sample disc's spoken words: a text read aloud by the
// Flite speech synthesiser, linked in and run in this process (no outside
// program), its samples taken in memory and resampled to the rate the
// caller asks for. The same text gives the same samples every run.
#pragma once
#include "synth.h"

#include <string>

// Whether the synthesiser could start: 0 with the reason in error when it
// cannot (its voice missing), which the disc writer reports and stops on.
int speechready(std::string &error);
// The text spoken in the commentator's voice at rate, from just before its
// first sound to just after its last, a short pause left after it, the
// peak at level. Empty when the synthesiser cannot start or gives nothing.
WAVE saytext(int rate, const std::string &text, float level);
// A band-limited change of rate (a windowed-sinc filter): what lies above
// the lower rate's half is taken out before the samples are taken.
WAVE resample(const WAVE &w, int from, int to);
