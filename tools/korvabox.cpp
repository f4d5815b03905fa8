// korvabox - checks the box scores of the game records that the game wrote
// at the end of each game (KORVA_GAMERECORD), one record after another.
//
//   korvabox records [n]
//   korvabox -same recordsA recordsB
//
// Prints for each record its number, whether it was an attract-mode demo
// and whether it was cut short in the middle of a play (whose outs and
// strike-outs are then not checked), the line score's totals, each side's batting
// totals and every identity that fails; with n, only the n-th record (from 1) is checked.
// Exit 0 when every box score checked holds, 1 when one does not, 2 when
// the file is not a whole number of records of this build's size or has
// no n-th. With -same, the first
// records of two files (the two machines of a link game) are compared in
// their box scores, line scores and runs by inning byte for byte: exit 0
// when they are equal, 1 naming the first part that differs.
#include "boxcheck.h"
#include "toolargs.h"
#include "toolfile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

const char USAGE[] = "usage: korvabox records [n]\n"
                     "       korvabox -same recordsA recordsB\n";
const TOOLFLAG flags[] = {{"-same", 0}, {nullptr, 0}};

int sameboxes(const char *a, const char *b)
{
    std::vector<uint8_t> ba, bb;
    if (!toolinputfile(a) || !toolinputfile(b)) return 2;
    if (!readhostfile(a, ba) || !readhostfile(b, bb) || ba.size() < sizeof(GAME_DEF) ||
        bb.size() < sizeof(GAME_DEF)) {
        std::fprintf(stderr, "korvabox: %s or %s: no game record\n", a, b);
        return 2;
    }
    static GAME_DEF ra, rb;
    std::memcpy((void *)&ra, ba.data(), sizeof ra);
    std::memcpy((void *)&rb, bb.data(), sizeof rb);
    struct PART {
        const char *name;
        const void *x, *y;
        size_t size;
    } parts[] = {
        {"batting box", ra.batbox, rb.batbox, sizeof ra.batbox},
        {"pitching box", ra.pitchbox, rb.pitchbox, sizeof ra.pitchbox},
        {"line score", ra.linescore, rb.linescore, sizeof ra.linescore},
        {"runs by inning", ra.runsbyinning, rb.runsbyinning, sizeof ra.runsbyinning},
    };
    for (const PART &p : parts)
        if (std::memcmp(p.x, p.y, p.size) != 0) {
            std::printf("korvabox: the %s differs\n", p.name);
            return 1;
        }
    std::printf("korvabox: the same box score: %s\n", boxscoreline(ra).c_str());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (!toolflags(argc, argv, flags, USAGE)) return 2;
    if (argc == 4 && std::strcmp(argv[1], "-same") == 0) return sameboxes(argv[2], argv[3]);
    if ((argc != 2 && argc != 3) || std::strcmp(argv[1], "-same") == 0) {
        toolusage(USAGE);
        return 2;
    }
    long only = 0;
    if (argc == 3 && !toolnumber(argv[2], 1, 0x7FFFFFFF, &only)) {
        std::fprintf(stderr, "korvabox: %s: expected a record's number from 1\n", argv[2]);
        return 2;
    }
    std::vector<uint8_t> bytes;
    if (!toolinputfile(argv[1])) return 2;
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
    if (argc == 3 && (size_t)only > bytes.size() / sizeof(GAME_DEF)) {
        std::fprintf(stderr, "korvabox: %s: no game record %s\n", argv[1], argv[2]);
        return 2;
    }
    static GAME_DEF record;
    int held = 1;
    for (size_t at = 0, n = 1; at < bytes.size(); at += sizeof record, n++) {
        if (only && n != (size_t)only) continue;
        std::memcpy((void *)&record, bytes.data() + at, sizeof record);
        std::printf("game %zu%s%s: %s\n", n, record.demo ? " (demo)" : "",
                    cutshort(record) ? " (cut short)" : "", boxscoreline(record).c_str());
        for (int side : {SIDE_AWAY, SIDE_HOME})
            std::printf("  %s\n", battingline(record, side).c_str());
        std::vector<std::string> faults = checkboxscore(record);
        for (const std::string &f : faults)
            std::printf("korvabox: game %zu: %s\n", n, f.c_str());
        held &= faults.empty();
    }
    return held ? 0 : 1;
}
