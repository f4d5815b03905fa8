// install.cpp - reading the install settings, each checked against the
// values the installer writes.
#include "install.h"
#include "cmn/files.h"
#include "cmn/init.h"
#include "cmn/savefile.h"
#include "pc/machine.h"

#include <cstdio>

int32_t instlang;
int32_t sounddriver;
int32_t joypad4;
int32_t insttype;
int32_t cddrive;
int32_t hiresvideo;
int32_t noanims;
int32_t pbyplevel;

int32_t feopenticks = 60;
int32_t feconfirmticks = 16;
int32_t fepressticks = 16;
int32_t fehelpticks = 16;
int32_t feturnticks = 12;

namespace
{

const char SOURCE[] = "install";
const char FILENAME[] = "install.dat";

// What each byte may hold, in the file's order. A value outside its row is
// a damaged file: a drive byte of 139, for one, would send every disc path to
// a drive letter that is not one.
const struct {
    const char *what;
    uint8_t low, high;
} installranges[sizeof(INSTALL_SETTINGS)] = {
    {"LANGUAGE", 0, 5},
    {"SOUND DRIVER", 0, 6},
    {"FOUR-BUTTON PAD", 0, 1},
    {"INSTALL TYPE", INSTALL_CDONLY, INSTALL_ALLLOCAL},
    {"DISC DRIVE", 1, 26}, // A: to Z:
    {"HI-RES VIDEOS", 0, 1},
    {"ANIMATIONS OFF", 0, 1},
    {"PLAY-BY-PLAY LEVEL", PBYP_MINIMUM, PBYP_NONE},
};

void resetinstall()
{
    instlang = sounddriver = joypad4 = insttype = 0;
    cddrive = hiresvideo = noanims = pbyplevel = 0;
    feopenticks = 60;
    feconfirmticks = 16;
    fepressticks = 16;
    fehelpticks = 16;
    feturnticks = 12;
}
PC_RESET installreset(resetinstall);
} // namespace

const char *checkinstallsettings(const INSTALL_SETTINGS &s)
{
    static char fault[64];
    const uint8_t *bytes = (const uint8_t *)&s;
    for (int i = 0; i < (int)sizeof s; i++) {
        uint8_t v = bytes[i];
        if (v >= installranges[i].low && v <= installranges[i].high) continue;
        std::snprintf(fault, sizeof fault, "%s %u IS NOT %u TO %u", installranges[i].what,
                      (unsigned)v, (unsigned)installranges[i].low, (unsigned)installranges[i].high);
        return fault;
    }
    return nullptr;
}

int ReadInstallSettings()
{
    INSTALL_SETTINGS s{};
    int32_t handle = 0, offset = 0, size = 0;
    // A settings save cut off between its renames is taken back first: the
    // game would otherwise say it is not installed.
    char copy[256];
    if (!recoversave(FILENAME, copy)) return 1;
    if (!openhandlequiet(copy, &handle, &offset, &size)) return 1;
    int32_t want = size < (int32_t)sizeof s ? size : (int32_t)sizeof s;
    if (want > 0) {
        // A failed read leaves the record as zeros, as for an empty file.
        if (readhandle(handle, &s, want) != want) s = INSTALL_SETTINGS{};
    }
    closehandle(handle);
    if (const char *fault = checkinstallsettings(s)) {
        FATALERROR(SOURCE, "ReadInstallSettings - %s: %s\n", FILENAME, fault);
        return 2;
    }

    instlang = s.language;
    sounddriver = s.sounddriver;
    joypad4 = s.joypad4;
    insttype = s.insttype;
    cddrive = s.cddrive;
    hiresvideo = s.hiresvideo;
    noanims = s.noanims;
    pbyplevel = s.pbyplevel;
    if (noanims) {
        feopenticks = 1;
        feconfirmticks = 16;
        fepressticks = 16;
        fehelpticks = 1;
        feturnticks = 1;
    }
    return 0;
}
