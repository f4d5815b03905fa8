// options.cpp - the game-options record and its defaults.
#include "options.h"
#include "pc/machine.h"

GAME_OPTIONS gv;
SAVED_OPTIONS savedoptions;
int32_t optionsborrowed;

namespace
{
void resetoptions()
{
    gv = GAME_OPTIONS{};
    savedoptions = SAVED_OPTIONS{};
    optionsborrowed = 0;
}
PC_RESET optionsreset(resetoptions);
} // namespace

void SetDefaultOptions()
{
    uint32_t keep = gv.flags & (GVF_DH | GVF_MASTER);
    gv.mode = 0;
    gv.innings = 4;
    gv.injuries = 4;
    gv.fieldcam = 3;
    gv.batcam = 1;
    gv.musicvol = 127;
    gv.crowdvol = 127;
    gv.sfxvol = 127;
    gv.speechvol = 127;
    gv.lastinnings = 4;
    gv.lasthome = 6;
    gv.lastaway = 14;
    const uint8_t series[5] = {3, 4, 4, 6, 14};
    for (int i = 0; i < 5; i++)
        gv.series[i] = series[i];
    gv.playoffs = 2;
    gv.playofflenlea = 3;
    gv.playofflenwor = 3;
    gv.playoffinnings = 4;
    gv.playoffinjuries = 4;
    gv.season[0] = 3;
    gv.season[1] = 4;
    gv.season[2] = 4;
    for (uint8_t &b : gv.derby)
        b = 0;
    gv.options = 0x0B; // bits 0, 1 and 3
    gv.dhleague1 = 0;
    gv.dhleague0 = 1;
    gv.flags = keep | GVF_WIND;
}

namespace
{

uint8_t clampbyte(uint8_t v, uint8_t hi)
{
    return v > hi ? hi : v;
}

} // namespace

void ClampOptions()
{
    gv.mode = clampbyte(gv.mode, 2);
    gv.lastinnings = clampbyte(gv.lastinnings, 4);
    // The screens start from these teams and load their flags: the 30
    // teams 0-29 have them, the free agents (30) do not.
    gv.lasthome = clampbyte(gv.lasthome, 29);
    gv.lastaway = clampbyte(gv.lastaway, 29);
}
