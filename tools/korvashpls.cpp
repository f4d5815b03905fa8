// korvashpls - lists an image bank: its directory, every shape's type,
// size, hot spot, position and row length, and its attached records.
//
//   korvashpls bank.fsh ...
//
// Exit code 1 when a file is not a bank or is corrupt.
#include "shpwrite.h"
#include "toolargs.h"
#include "toolfile.h"

#include <cstdio>

int main(int argc, char **argv)
{
    const char *usage = "usage: korvashpls bank.fsh ...\n";
    if (!toolflags(argc, argv, nullptr, usage)) return 1;
    if (argc < 2) {
        toolusage(usage);
        return 1;
    }
    int status = 0;
    for (int i = 1; i < argc; i++) {
        std::vector<uint8_t> data;
        if (!toolinputfile(argv[i]) || !readhostfile(argv[i], data)) {
            status = 1;
            continue;
        }
        std::string listing;
        int good = listshapebank(data, listing);
        std::printf("%s: %s", argv[i], listing.c_str());
        if (!good) status = 1;
    }
    return status;
}
