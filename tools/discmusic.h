// discmusic.h - the sample disc's music: the organ's tunes (a ".pth" patch
// and its ".ptd" data each) and the menu music's tracks, audio streams of
// chords, bass, drums and a melody.
#pragma once
#include "packwrite.h"

#include <string>
#include <vector>

constexpr int ORGANRATE = 22050;
constexpr int MUSICRATE = 22050;

std::vector<std::string> organtunenames();
// 1 with the tune's patch and data when name is one of the tunes.
int makeorgantune(const std::string &name, BYTES &header, BYTES &data);

// MENU01.ASF to MENU15.ASF (three sets of five), CREDITS.ASF and the
// installer's sound test, check.asf.
std::vector<std::string> musicfilenames();
int makemusictrack(const std::string &name, BYTES &out);
