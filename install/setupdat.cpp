// setupdat.cpp - reading and writing "INSTALL.DAT" in setup mode.
#include "setupdat.h"
#include "state.h"
#include "instdat/install.h"
#include "cmn/debug.h"
#include "cmn/files.h"
#include "cmn/savefile.h"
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

// Sound card rows by driver number.
const int8_t rowofdriver[7] = {0, 4, 5, 1, 2, 3, 6};

} // namespace

void setup_file_name(char *name, int cap)
{
    std::snprintf(name, (size_t)cap, "%c:install.dat", CalSetupSrc ? CalSetupSrc : 'C');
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
    // A save of the settings cut off between its renames is taken back
    // before the file is judged missing.
    char copy[256];
    if (!recoversave(name, copy)) return 0;
    if (!openhandlequiet(copy, &handle, &offset, &size)) return 0;
    INSTALL_SETTINGS s{};
    int32_t got = size == (int32_t)sizeof s ? readhandle(handle, &s, (int32_t)sizeof s) : 0;
    closehandle(handle);
    const char *fault = got == (int32_t)sizeof s ? checkinstallsettings(s) : "NOT 8 BYTES";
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

namespace
{

// The 8 bytes into name through the library's save, whose side files a cut
// off save leaves for the next reader to take back; 1 when written.
int write_settings(const char *name)
{
    INSTALL_SETTINGS s = current_settings();
    return savefilequiet(name, &s, (int32_t)sizeof s);
}

} // namespace

int write_setup_bat(const char *folder)
{
    char name[96], text[64];
    std::snprintf(name, sizeof name, "%ssetup.bat", folder);
    char letter = srcpath[0] ? srcpath[0] : (char)('A' + src_drive);
    int n =
        std::snprintf(text, sizeof text, "@echo off\r\ncall %c:baseball\\install setup\r\n%c:\r\n",
                      letter, 'a' + dest_drive);
    int32_t handle = 0, offset = 0, size = 0;
    if (!createhandle(name, &handle, &offset, &size)) return 0;
    int written = writehandle(handle, text, n) == n;
    if (!closehandlechecked(handle)) written = 0;
    return written;
}

int write_install_dat(const char *folder, int batch)
{
    if (batch && !write_setup_bat(folder)) installerror = 1;
    char name[96];
    if (!setup_mode) {
        std::snprintf(name, sizeof name, "%sinstall.dat", folder);
        if (!write_settings(name)) {
            installerror = 1;
            return 0;
        }
        return 1;
    }
    setup_file_name(name, sizeof name);
    // In place only: a file that was not there, or was refused, stays so.
    if (setup_damaged || !fileexists(name) || !write_settings(name)) {
        installerror = 1;
        return 0;
    }
    return 1;
}
