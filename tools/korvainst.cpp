// korvainst - writes the install settings file "INSTALL.DAT".
//
//   korvainst <output> [name=value ...]
//
// Fields (all 0 unless given): lang, sound (driver type 0..6), pad4, type
// (install type 0..4), drive (disc drive, 1 = A:, or a letter), hires,
// noanims, pbyp (play-by-play level 0..3).
#include "instwrite.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: korvainst <output> [lang=N] [sound=N] [pad4=N] [type=N] "
                             "[drive=N|L] [hires=N] [noanims=N] [pbyp=N]\n");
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
