// korvabox - checks the box score of a game record that the game wrote at
// the end of a game (KORVA_GAMERECORD).
//
//   korvabox record
//
// Prints the line score's totals and every identity that fails; exit 0 when
// the box score holds, 1 when it does not, 2 when the file is not a record
// of this build's size.
#include "boxcheck.h"
#include "toolfile.h"

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: korvabox record\n");
        return 2;
    }
    std::vector<uint8_t> bytes;
    if (!readhostfile(argv[1], bytes)) {
        std::fprintf(stderr, "korvabox: %s: cannot read\n", argv[1]);
        return 2;
    }
    if (bytes.size() != sizeof(GAME_DEF)) {
        std::fprintf(stderr, "korvabox: %s: %zu bytes, a game record of this build has %zu\n", argv[1],
                     bytes.size(), sizeof(GAME_DEF));
        return 2;
    }
    static GAME_DEF record;
    std::memcpy((void *)&record, bytes.data(), sizeof record);
    std::printf("%s\n", boxscoreline(record).c_str());
    std::vector<std::string> faults = checkboxscore(record);
    for (const std::string &f : faults)
        std::printf("korvabox: %s\n", f.c_str());
    return faults.empty() ? 0 : 1;
}
