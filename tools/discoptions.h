// discoptions.h - the sample disc's options screen: its image bank
// "options.fsh" (the background, the banner, the carousel's eight labels and
// the on/off choices, the switch, volume and credits panels) and the credits'
// music "CREDITS.ASF", a short tune of our own as an audio stream.
#pragma once
#include "discart.h"

#include <string>

// 1 with the file's bytes, or 0 with the reason in error; any name but
// "options.fsh" is refused.
int makeoptionsbank(const ARTFONTS &fonts, const std::string &name, BYTES &bank,
                    std::string &error);
// The audio stream of the credits: a header chunk ("SCHl", a tagged patch
// played as a stream: 16-bit mono PCM), a count chunk, the sample data in
// chunks and the end chunk. Any name but "CREDITS.ASF" is refused.
int makecreditsmusic(const ARTFONTS &fonts, const std::string &name, BYTES &stream,
                     std::string &error);

// The tune's rate and length in frames.
constexpr int CREDITSRATE = 11025;
constexpr int CREDITSFRAMES = CREDITSRATE * 6;
