// prefs.cpp - reading, defaulting and writing "preferen.cfg".
#include "prefs.h"
#include "camdir.h"
#include "display.h"
#include "pc/machine.h"
#include "cmn/debug.h"
#include "cmn/files.h"
#include "cmn/keyboard.h"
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

// The file's first 16 bytes; 0 when there are not that many.
int readprefs(PREFERENCES *p)
{
    int32_t handle = 0, offset = 0, size = 0;
    if (!openhandlequiet(PREFSFILE, &handle, &offset, &size) || !handle) return 0;
    int32_t got = dosseek(handle, offset, 0) < 0 ? 0 : readhandle(handle, p, sizeof *p);
    closehandle(handle);
    return got == (int32_t)sizeof *p;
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
