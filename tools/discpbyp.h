// discpbyp.h - the sample disc's play-by-play: the clip files of the three
// install levels and their offset tables in the disc's "pbypdata" folder
// (the recommended one also as the sample install's "pbypdata.big" and
// "pbypdata.off"), and the name archive "players.big" / "players.off".
#pragma once
#include "packwrite.h"
#include "synth.h"

#include <string>

constexpr int PBYP_LEVELS = 3;

// One clip as the clip files hold it: an audio stream of ADPCM mono.
BYTES speechclipstream(const WAVE &w);
// A text spoken by the commentator's voice as such a clip.
BYTES speakstream(const std::string &text);
// The two spoken stages (the clip book, the players' names) are told to
// progress, when given, as they begin: together they take a minute or more.
int makepbypfiles(const std::string &disc, const std::string &install, std::string &error,
                  void (*progress)(const char *stage) = nullptr);
