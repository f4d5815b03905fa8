// discfigs.h - the sample disc's figures: the animation archives and the
// batter's stance packs of the art folder.
#pragma once
#include "discart.h"

#include <string>

// The file of that name: "fish.viv", "lfish.viv" or one of the six stance
// packs ("b-closed.qfs" ...). 0 with the reason in error for any other name
// or a figure that cannot be drawn.
int makefigurefile(const ARTFONTS &fonts, const std::string &name, BYTES &out, std::string &error);
