// pacing.cpp - the frame pacing words and the in-game fonts' record.
#include "pacing.h"
#include "pc/machine.h"

uint32_t tickcount;
int32_t framecount;
int32_t fps;
volatile uint8_t framepace;
volatile int32_t gamepaused;
int32_t lowanims;
GAME_FONTS gamefonts;

namespace
{
void resetpacing()
{
    tickcount = 0;
    framecount = fps = 0;
    framepace = 0;
    gamepaused = 0;
    lowanims = 0;
    gamefonts = GAME_FONTS{};
}
PC_RESET pacingreset(resetpacing);
} // namespace
