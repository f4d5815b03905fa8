// korvabox - checks the box scores of the game records that the game wrote
// at the end of each game (KORVA_GAMERECORD), one record after another.
//
//   korvabox records [n]
//
// Prints for each record its number, whether it was an attract-mode demo,
// the line score's totals, each side's batting totals and every identity
// that fails; with n, only the n-th record (from 1) is checked. Exit 0 when every box score checked
// holds, 1 when one does not, 2 when the file is not a whole number of
// records of this build's size or has no n-th.
#include "boxcheck.h"
#include "toolfile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: korvabox records [n]\n");
        return 2;
    }
    size_t only = argc == 3 ? (size_t)std::strtoul(argv[2], nullptr, 10) : 0;
    std::vector<uint8_t> bytes;
    if (!readhostfile(argv[1], bytes)) {
        std::fprintf(stderr, "korvabox: %s: cannot read\n", argv[1]);
        return 2;
    }
    if (bytes.empty() || bytes.size() % sizeof(GAME_DEF) != 0) {
        std::fprintf(stderr,
                     "korvabox: %s: %zu bytes, not a whole number of game records of this "
                     "build's %zu\n",
                     argv[1], bytes.size(), sizeof(GAME_DEF));
        return 2;
    }
    if (argc == 3 && (only == 0 || only > bytes.size() / sizeof(GAME_DEF))) {
        std::fprintf(stderr, "korvabox: %s: no game record %s\n", argv[1], argv[2]);
        return 2;
    }
    static GAME_DEF record;
    int held = 1;
    for (size_t at = 0, n = 1; at < bytes.size(); at += sizeof record, n++) {
        if (only && n != only) continue;
        std::memcpy((void *)&record, bytes.data() + at, sizeof record);
        std::printf("game %zu%s: %s\n", n, record.demo ? " (demo)" : "",
                    boxscoreline(record).c_str());
        for (int side : {SIDE_AWAY, SIDE_HOME})
            std::printf("  %s\n", battingline(record, side).c_str());
        std::vector<std::string> faults = checkboxscore(record);
        for (const std::string &f : faults)
            std::printf("korvabox: game %zu: %s\n", n, f.c_str());
        held &= faults.empty();
    }
    return held ? 0 : 1;
}
