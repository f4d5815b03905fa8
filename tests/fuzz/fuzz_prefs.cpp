// The preferences file "preferen.cfg" on arbitrary data: read before a
// match as the match reads it; whatever it held, the display mode and the
// five detail flags the match goes on with are switches of 0 or 1, and the
// file left behind is one the next read takes as it stands.
#include "matchpc.h"
#include "cmn/inittmr.h"
#include "cmn/keyboard.h"
#include "cmn/row.h"
#include "render/display.h"
#include "render/prefs.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace
{

void startprefs()
{
    static int started = 0;
    matchdrive(); // boots the PC the first time
    if (started == matchpcgeneration) return;
    started = matchpcgeneration;
    initrow();
    inittimer(100);
    installkeyboard();
}

std::vector<uint8_t> prefsfile()
{
    std::ifstream f(matchdrive() + "/preferen.cfg", std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

int switches()
{
    if (dispmode != 0 && dispmode != 1) return 0;
    for (int32_t flag : detailflags)
        if (flag != 0 && flag != 1) return 0;
    return 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 64) return 0;
    startprefs();
    putmatchfile("preferen.cfg", data, size);
    matchpclight = 1; // what a refused input took, its end gives back (endinput checks)
    catchfatal();
    LoadPreferences();
    if (!switches()) std::abort();
    // A second read takes the file the first one left as it stands.
    std::vector<uint8_t> left = prefsfile();
    int32_t mode = dispmode, flags[5];
    for (int i = 0; i < 5; i++)
        flags[i] = detailflags[i];
    LoadPreferences();
    if (prefsfile() != left || dispmode != mode) std::abort();
    for (int i = 0; i < 5; i++)
        if (detailflags[i] != flags[i]) std::abort();
    endinput();
    return 0;
}
