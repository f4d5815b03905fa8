// figfixture.h - the generated figures on a test PC: the animation archives
// and the stance packs written to C:\art, drawn once per test process.
#pragma once
#include "figwrite.h"
#include "testpc.h"

#include <string>
#include <vector>

// The figure files by name: "fish.viv" and the three full-size stance
// packs, or with low "lfish.viv" and the three low-memory packs.
const std::vector<std::pair<std::string, BYTES>> &figurefiles(int low = 0);
// Writes them to the PC's art folder.
void writefigurefiles(const TestPC &pc, int low = 0);
