// prefs.cpp - reading, defaulting and writing "preferen.cfg".
#include "prefs.h"
#include "camdir.h"
#include "display.h"
#include "pc/machine.h"
#include "cmn/debug.h"
#include "cmn/keyboard.h"
#include "cmn/memman.h"
#include "cmn/savefile.h"
#include "game/options.h"

#include <cstring>

const char PREFSFILE[] = "preferen.cfg";
int32_t detailflags[5];
int32_t fieldcamitem;

namespace
{

constexpr int32_t NEWPREFSWAIT = 400; // timer ticks

void resetprefs()
{
    std::memset(detailflags, 0, sizeof detailflags);
    fieldcamitem = 0;
}
PC_RESET prefsreset(resetprefs);

PREFERENCES defaults()
{
    PREFERENCES p{};
    p.dispmode = 1;
    p.formattag = PREFSTAG;
    return p;
}

// The first 16 bytes of the newest whole copy; 0 when there are not that
// many. A save of the file cut off is taken back first: read as missing,
// its defaults would be written over the whole copy beside it.
int readprefs(PREFERENCES *p)
{
    MEM_BLOCK *block = loadsavedfile(PREFSFILE, 0);
    if (!block) return 0;
    int whole = getmemlength(block) >= (int32_t)sizeof *p;
    if (whole) std::memcpy(p, getmemaddress(block), sizeof *p);
    freememblock(block);
    return whole;
}

// The display mode and the detail flags are switches: the options panel
// turns a flag by flipping its low bit, so a damaged byte of 2 would stay
// "Off" whatever the user chose. A file holding anything but 0 or 1 there
// is taken as damaged.
int prefsinrange(const PREFERENCES &p)
{
    if (p.dispmode != 0 && p.dispmode != 1) return 0;
    for (int8_t d : p.detail)
        if (d != 0 && d != 1) return 0;
    return 1;
}

} // namespace

void SavePreferences()
{
    PREFERENCES p{};
    p.dispmode = (int8_t)dispmode;
    for (int i = 0; i < 5; i++)
        p.detail[i] = (int8_t)detailflags[i];
    p.formattag = PREFSTAG;
    // A preferences file that cannot be written costs nothing but the
    // choice next time.
    savefilequiet(PREFSFILE, &p, sizeof p);
}

void LoadPreferences()
{
    PREFERENCES p{};
    int fresh = 0;
    int read = readprefs(&p) && p.formattag == PREFSTAG;
    if (read && !prefsinrange(p)) {
        printdebug("%s - A SWITCH OUTSIDE 0-1: DAMAGED, THE DEFAULTS TAKEN\n", PREFSFILE);
        read = 0;
    }
    if (!read) {
        p = defaults();
        printdebug("\n\n\n\n==================>>>>>>> CREATING NEW PREFEREN.CFG  !!");
        waitkeyticks(NEWPREFSWAIT);
        fresh = 1;
    }
    if (p.dispmode != dispmode) ToggleDisplayMode();
    for (int i = 0; i < 5; i++)
        detailflags[i] = p.detail[i];
    if (fresh) SavePreferences();
    fieldcamitem = gv.fieldcam + 1;
}

void DefaultPreferences()
{
    if (dispmode == 0) ToggleDisplayMode();
    for (int i = 0; i < 4; i++)
        detailflags[i] = 0;
    detailflags[4] = 1;
    fieldcamitem = 2;
    gv.fieldcam = 0;
    gv.flags &= ~GVF_FIXEDCAM;
    SetViewCamera(0, 1);
}
