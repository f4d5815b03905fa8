// install.cpp - reading the install settings.
#include "install.h"
#include "cmn/files.h"
#include "pc/machine.h"

// Reads install.dat into these globals at start-up; a file that cannot be opened answers 1. A
// program reset sets every setting back to zero and the front end's tick counts back to their
// defaults.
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
int32_t fehelpticks = 16;
int32_t feturnticks = 12;

namespace
{
void resetinstall()
{
    instlang = sounddriver = joypad4 = insttype = 0;
    cddrive = hiresvideo = noanims = pbyplevel = 0;
    feopenticks = 60;
    feconfirmticks = 16;
    fehelpticks = 16;
    feturnticks = 12;
}
PC_RESET installreset(resetinstall);
} // namespace

int ReadInstallSettings()
{
    INSTALL_SETTINGS s{};
    int32_t handle = 0, offset = 0, size = 0;
    if (!openhandlequiet("install.dat", &handle, &offset, &size)) return 1;
    // At most one record is read, so a shorter file leaves the rest of the record zero.
    int32_t want = size < (int32_t)sizeof s ? size : (int32_t)sizeof s;
    if (want > 0) {
        // A failed read leaves the record as zeros, as for an empty file.
        if (readhandle(handle, &s, want) != want) s = INSTALL_SETTINGS{};
    }
    closehandle(handle);

    instlang = s.language;
    sounddriver = s.sounddriver;
    joypad4 = s.joypad4;
    insttype = s.insttype;
    cddrive = s.cddrive;
    hiresvideo = s.hiresvideo;
    noanims = s.noanims;
    pbyplevel = s.pbyplevel;
    // With noanims, the open, help and turn waits drop to one tick, while the confirm wait stays
    // at 16.
    if (noanims) {
        feopenticks = 1;
        feconfirmticks = 16;
        fehelpticks = 1;
        feturnticks = 1;
    }
    return 0;
}
