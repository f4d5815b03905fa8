// setupdat.cpp - reading and writing "INSTALL.DAT" in setup mode.
#include "setupdat.h"
#include "setuprec.h"
#include "state.h"
#include "cmn/debug.h"
#include "cmn/files.h"
#include "pc/machine.h"

#include <cstdio>
#include <cstring>

int32_t setup_damaged;

namespace
{

void resetsetupdat()
{
    setup_damaged = 0;
}
PC_RESET setupdatreset(resetsetupdat);

// What each byte may hold, in the file's order: the ranges the game reads
// the file with.
const struct {
    const char *what;
    uint8_t low, high;
} settingranges[sizeof(INSTALL_SETTINGS)] = {
    {"LANGUAGE", 0, 5},      {"SOUND DRIVER", 0, 6},   {"FOUR-BUTTON PAD", 0, 1},
    {"INSTALL TYPE", 0, 4},  {"DISC DRIVE", 1, 26}, // A: to Z:
    {"HI-RES VIDEOS", 0, 1}, {"ANIMATIONS OFF", 0, 1}, {"PLAY-BY-PLAY LEVEL", 0, 3},
};

// Sound card rows by driver number.
const int8_t rowofdriver[7] = {0, 4, 5, 1, 2, 3, 6};

} // namespace

void setup_file_name(char *name, int cap)
{
    std::snprintf(name, (size_t)cap, "%c:install.dat", CalSetupSrc ? CalSetupSrc : 'C');
}

const char *check_install_settings(const INSTALL_SETTINGS &s)
{
    static char fault[64];
    const uint8_t *bytes = (const uint8_t *)&s;
    for (int i = 0; i < (int)sizeof s; i++) {
        if (bytes[i] >= settingranges[i].low && bytes[i] <= settingranges[i].high) continue;
        std::snprintf(fault, sizeof fault, "%s %u IS NOT %u TO %u", settingranges[i].what,
                      (unsigned)bytes[i], (unsigned)settingranges[i].low,
                      (unsigned)settingranges[i].high);
        return fault;
    }
    return nullptr;
}

int card_row(int driver)
{
    return driver >= 0 && driver < 7 ? rowofdriver[driver] : -1;
}

int ReadSetup()
{
    char name[32];
    setup_file_name(name, sizeof name);
    int32_t handle = 0, offset = 0, size = 0;
    setup_damaged = 1;
    if (!openhandlequiet(name, &handle, &offset, &size)) return 0;
    INSTALL_SETTINGS s{};
    int32_t got = size == (int32_t)sizeof s ? readhandle(handle, &s, (int32_t)sizeof s) : 0;
    closehandle(handle);
    const char *fault = got == (int32_t)sizeof s ? check_install_settings(s) : "NOT 8 BYTES";
    if (fault) {
        // Treated as missing: the card is detected again, and the file is
        // left as it is for whoever can tell what it held.
        pcprintf("%s: %s - the file is left as it is\n", name, fault);
        printdebug("ReadSetup - %s: %s\n", name, fault);
        return 0;
    }
    setup_damaged = 0;
    lang_index = s.language;
    DDrvType = s.sounddriver;
    joypad_4but = s.joypad4;
    install_type = s.insttype;
    src_drive = s.cddrive - 1;
    CalVideo = s.hiresvideo;
    CalFeanim = s.noanims == 0 ? 1 : 0;
    CalPbyPInstall = s.pbyplevel;
    souncard = (int16_t)card_row(DDrvType);
    return 1;
}

INSTALL_SETTINGS current_settings()
{
    INSTALL_SETTINGS s;
    s.language = (uint8_t)lang_index;
    s.sounddriver = (uint8_t)DDrvType;
    s.joypad4 = (uint8_t)joypad_4but;
    s.insttype = install_type;
    s.cddrive = (uint8_t)(src_drive + 1);
    s.hiresvideo = (uint8_t)CalVideo;
    s.noanims = CalFeanim == 0 ? 1 : 0;
    s.pbyplevel = (uint8_t)CalPbyPInstall;
    return s;
}

int write_install_dat(const char *, int)
{
    char name[32], temporary[32];
    setup_file_name(name, sizeof name);
    std::snprintf(temporary, sizeof temporary, "%c:install.tmp", name[0]);
    if (setup_damaged || !fileexists(name)) {
        installerror = 1;
        return 0;
    }
    // The new bytes go to a file of their own first, so that a full disk or
    // a failed write leaves the old settings whole.
    INSTALL_SETTINGS s = current_settings();
    int32_t handle = 0, offset = 0, size = 0;
    if (!createhandle(temporary, &handle, &offset, &size)) {
        installerror = 1;
        return 0;
    }
    int written = writehandle(handle, &s, (int32_t)sizeof s) == (int32_t)sizeof s;
    if (!closehandlechecked(handle)) written = 0;
    if (!written || !dosdelete(name)) {
        dosdelete(temporary);
        installerror = 1;
        return 0;
    }
    // Should the rename fail, the new settings stay in the temporary file.
    if (!dosrename(temporary, name)) {
        installerror = 1;
        return 0;
    }
    return 1;
}
