// figwrite.h - the figure files: the animation archive ("fish.viv", and
// "lfish.viv" with half-size frames), the six batter stance packs, and the
// banks that ride in the archive with the figures (fireworks, the ball
// sheet, the home-run picture and the pause panels; the ball sheet and the
// pause panels are plain drawings in the panels' colours).
//
// Which frames a bank holds comes from the registration script of
// render/loadani: every tag a row names, drawn by the sequence of its bank
// and letter from the view its second character names, at the row's scale.
// Every call draws afresh and gives the same bytes.
#pragma once
#include "bigwrite.h"
#include "discart.h"
#include "shpwrite.h"

#include <cstdint>
#include <string>
#include <vector>

// The archive's members in their order: the figure banks in the order the
// script first names them, "firwrk01.fsh", "firwrk02.fsh", "ball.fsh",
// "bhomerun.fsh", "pause.fsh", and two empty spare banks: 50 in all.
int makeanimmembers(const ARTFONTS &fonts, int low, std::vector<BIGMEMBER> &members,
                    std::string &error);
int makeanimarchive(const ARTFONTS &fonts, int low, BYTES &archive, std::string &error);
// One figure bank of the script ("c-run.fsh", ...), every frame it needs.
int makefigurebank(const std::string &name, int low, BYTES &bank, std::string &error);
// Stance pack index 0..5 in the order of stancepacks: its bank (66 frames)
// and its packed file.
int makestancebank(int index, BYTES &bank, std::string &error);
int makestancepack(int index, BYTES &packed, std::string &error);

// The figure bank names of the script, in order of first use.
std::vector<std::string> figurebanknames();
// The tags a bank must hold (the stance pack: name null), sorted.
std::vector<std::string> figurebanktags(const char *bank);

// A palette to look at figures by: one team's uniform in 162..195 and
// 196..229, a skin ramp, a hair ramp, and the marker colours; 0xRRGGBB.
std::vector<uint32_t> figpreviewpalette();
