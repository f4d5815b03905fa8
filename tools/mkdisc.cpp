// mkdisc - generates the sample disc and a ready install folder.
//
//   mkdisc <disc folder> <install folder>
//
// The disc folder is what the CD holds (present it with KORVA_CDROM); the
// install folder is laid out as the installer lays out a recommended
// install, with the disc expected in drive D:. To run the game from them,
// with the install folder as drive C: (the game's current folder C:\):
//   mkdisc build/sample/disc build/sample/install
//   KORVA_CDROM=build/sample/disc KORVA_DRIVE_C=build/sample/install korva
#include "disc.h"
#include "toolargs.h"

#include <cstdio>

namespace
{

// A line a stage: the whole run takes minutes.
void progress(const char *stage)
{
    std::printf("mkdisc: %s\n", stage);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    const char *usage = "usage: mkdisc <disc folder> <install folder>\n";
    if (!toolflags(argc, argv, nullptr, usage)) return 1;
    if (argc != 3) {
        toolusage(usage);
        return 1;
    }
    std::string error;
    if (!makedisc(argv[1], argv[2], error, progress)) {
        std::fprintf(stderr, "mkdisc: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
