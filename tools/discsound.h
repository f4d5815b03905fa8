// discsound.h - the sample disc's sound: the effect banks of the front end,
// the match and the crowd (".bkh" and ".bkd"), the crowd's cues and the
// organ's tunes (".pth" and ".ptd"), and the menu music (".ASF"), all
// synthesized.
#pragma once
#include "discart.h"

#include <string>
#include <vector>

// The files of the sound folder: banks, cues and tunes (installed) and the
// music tracks (left on the disc).
std::vector<std::string> soundbankfilenames();
std::vector<std::string> musicfilenames();
int makesoundfile(const ARTFONTS &, const std::string &name, BYTES &out, std::string &error);

// The sample numbers each bank holds.
std::vector<int> soundbanksamples(const std::string &bank);

// The organ's tunes and the crowd's cues as the disc holds them (names
// without extension).
std::vector<std::string> organtunenames();
std::vector<std::string> crowdcuenames();
