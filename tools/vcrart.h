// vcrart.h - the replay viewer's pictures of the sample disc ("vcr.qfs"):
// the VCR remote "BTTM", its thumb "THMB", and one picture a button the
// size of the remote, drawn over it where that button is held.
#pragma once
#include "discart.h"

#include <vector>

// BTTM, THMB, then the seven pressed buttons.
extern const char *const VCRTAGS[9];
void vcrimages(std::vector<SHPIMAGE> &images, const ARTPALETTE &palette);
