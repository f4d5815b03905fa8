// The link's three configuration files on arbitrary data: the first byte
// picks the file ("modems.cfg", "custom.cfg" or "direct.cfg"), the rest is
// its bytes, and the other two are left as the last input made them.
// Whatever they held, every setting the screens show stays among its
// choices, every text handed on is terminated inside its field, and the
// link's parameters built from them name a port and a line that exist.
#include "matchpc.h"
#include "link/modemcfg.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{

const char *const FILES[] = {"modem/modems.cfg", "modem/custom.cfg", "modem/direct.cfg"};

void terminated(const char *text, size_t size)
{
    if (strnlen(text, size) >= size) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 16384) return 0;
    matchdrive(); // boots the PC the first time
    putmatchfile(FILES[data[0] % 3], data + 1, size - 1);
    matchpclight = 1; // what a refused input took, its end gives back (endinput checks)
    catchfatal();
    FreeModemProfiles();
    LoadModemConfig();
    if (nummodemprofiles < 1 || !modemprofiles) std::abort();
    for (int32_t i = 0; i < NUMLINKSETTINGS; i++)
        if (GetLinkSetting(i) < 0) std::abort();
    if (GetLinkSetting(LSET_PROFILE) >= nummodemprofiles) std::abort();
    char texts[NUMLINKSETTINGS * SETTINGTEXTSIZE];
    BuildSettingTexts(texts);
    for (int32_t i = 0; i < NUMLINKSETTINGS; i++)
        terminated(texts + i * SETTINGTEXTSIZE, SETTINGTEXTSIZE);
    terminated(linkparams.init, sizeof linkparams.init);
    terminated(linkparams.dialprefix, sizeof linkparams.dialprefix);
    if (linkparams.comport < 0 || linkparams.comport > 3) std::abort();
    // The user's turns through a setting's choices stay among them.
    NextLinkSetting(LSET_SPEED);
    PrevLinkSetting(LSET_IRQ);
    if (GetLinkSetting(LSET_SPEED) < 0 || GetLinkSetting(LSET_IRQ) < 0) std::abort();
    LoadDialDirectory();
    for (int32_t i = 0; i < DIALENTRIES; i++) {
        terminated(DialNumber(i), DIALTEXTSIZE);
        terminated(DialName(i), DIALTEXTSIZE);
    }
    FreeDialDirectory();
    FreeModemProfiles();
    endinput();
    return 0;
}
