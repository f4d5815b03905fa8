// korvainst - writes the install settings file "INSTALL.DAT".
//
//   korvainst <output> name=value ...
//
// Fields (all 0 unless given): lang, sound (driver type 0..6), pad4, type
// (install type 0..4), drive (disc drive, 1 = A:, or a letter), hires,
// noanims, pbyp (play-by-play level 0..3). At least one field is given (a
// file of zeros is "lang=0"), so that a name alone, such as a mistyped
// flag, makes and replaces nothing.
#include "instwrite.h"
#include "toolargs.h"

#include <cstdio>

namespace
{

const char USAGE[] = "usage: korvainst <output> name=value ... (names: lang, sound, pad4, type, "
                     "drive (N or a letter), hires, noanims, pbyp; the others 0)\n";

} // namespace

int main(int argc, char **argv)
{
    if (!toolflags(argc, argv, nullptr, USAGE)) return 1;
    if (argc < 3) {
        toolusage(USAGE);
        return 1;
    }
    INSTALL_SETTINGS settings{};
    for (int i = 2; i < argc; i++) {
        if (!setinstalloption(settings, argv[i])) {
            std::fprintf(stderr,
                         "korvainst: %s: expected name=value with a known name and 0..255\n",
                         argv[i]);
            return 1;
        }
    }
    return writeinstallsettings(argv[1], settings) ? 0 : 1;
}
