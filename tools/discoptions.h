// discoptions.h - the sample disc's options screen: its image bank
// "options.fsh" (the background, the banner, the carousel's eight labels and
// the on/off choices, the switch, volume and credits panels).
#pragma once
#include "discart.h"

#include <string>

// 1 with the file's bytes, or 0 with the reason in error; any name but
// "options.fsh" is refused.
int makeoptionsbank(const ARTFONTS &fonts, const std::string &name, BYTES &bank,
                    std::string &error);
