// fescreen.cpp - the screen machine's table, flows and moves. The handlers
// in the table are the ones the program top hands over.
#include "fescreen.h"

#include "cmn/debug.h"
#include "cmn/init.h"
#include "pc/machine.h"

#include <cstring>


SCREENHANDLER screentab[NUMSCREENS + 1];

const int32_t flowexhib[] = {2, 3, 6, 11, -1};
const int32_t flowmodem[] = {2, 3, 6, 11, 25, -1};
const int32_t flowseries[] = {2, 10, 6, 11, -1};
const int32_t flowplayoffs[] = {2, 26, 6, 11, -1};
const int32_t flowseason[] = {2, 15, 14, 6, 11, -1};
const int32_t flowseasonpo[] = {2, 15, 26, 6, 11, -1};
const int32_t flowderby[] = {2, 22, 18, 9, 6, 4, -1};
const int32_t flowderbyend[] = {23, 22, 2, -1};
const int32_t flowallstar[] = {2, 6, 11, -1};

const int32_t *curflow = flowexhib;
int32_t flowidx;
int32_t curscreen;
int32_t prevscreen;
SCREENHANDLER prevscreenfn;
int32_t nextscreen;
SCREENHANDLER nextscreenfn;
int32_t leavefe;
int32_t fedemo;
int32_t fequit;
FE_PARAMS feparam;

namespace
{
// The table starts empty until the program hands over its handlers: a
// screen replaced for a while (a test's stand-in) does not outlive the PC.
void resetfescreen()
{
    std::memset(screentab, 0, sizeof screentab);
    curflow = flowexhib;
    flowidx = curscreen = prevscreen = nextscreen = 0;
    prevscreenfn = nextscreenfn = nullptr;
    leavefe = fedemo = fequit = 0;
    feparam = FE_PARAMS{};
}
PC_RESET fescreenreset(resetfescreen);
} // namespace

void SetScreenHandlers(const SCREENHANDLER *table)
{
    std::memcpy(screentab, table, sizeof screentab);
}

void FE_GoToScreen(int32_t id)
{
    if (id < 1 || id > NUMSCREENS) {
        FATALERROR("fescreen", "Attempted to go to an unknown screen.");
        return;
    }
    nextscreenfn = screentab[id];
    nextscreen = id;
}

void FE_JumpToScreen(int32_t id)
{
    FE_GoToScreen(id);
}

void FE_ReturnToPrevious()
{
    FE_GoToScreen(prevscreen);
}

int FE_NextScreen()
{
    flowidx++;
    int32_t id = curflow[flowidx];
    if (id == -1) {
        printdebug("End of flow return to beginning\n");
        leavefe = 1;
        return 0;
    }
    FE_GoToScreen(id);
    return 1;
}

int FE_PrevScreen()
{
    if (flowidx == 0) return 0;
    flowidx--;
    FE_GoToScreen(curflow[flowidx]);
    return 1;
}
