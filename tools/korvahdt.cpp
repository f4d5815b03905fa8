// korvahdt - writes the help file "korva.hdt" from a text file.
//
//   korvahdt <input.txt> <output>
//
// A line "[N]" starts the help of screen N (1..27); up to 11 lines of at
// most 70 bytes follow it. Screens without help get empty records.
#include "hdtwrite.h"
#include "toolargs.h"
#include "toolfile.h"

#include <cstdio>

int main(int argc, char **argv)
{
    const char *usage = "usage: korvahdt <input.txt> <output>\n";
    if (!toolflags(argc, argv, nullptr, usage)) return 1;
    if (argc != 3) {
        toolusage(usage);
        return 1;
    }
    std::vector<uint8_t> data;
    if (!toolinputfile(argv[1]) || !readhostfile(argv[1], data)) return 1;
    std::vector<std::vector<std::string>> records;
    std::string error;
    if (!parsehdttext(std::string(data.begin(), data.end()), &records, &error)) {
        std::fprintf(stderr, "korvahdt: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    return writehdt(argv[2], records) ? 0 : 1;
}
