// korvacrc - appends the CRC trailer to a file.
//
//   korvacrc <input> [<output>]     (without an output the input is replaced)
#include "crcwrite.h"
#include "toolargs.h"
#include "toolfile.h"

#include <cstdio>

int main(int argc, char **argv)
{
    const char *usage = "usage: korvacrc <input> [<output>]\n";
    if (!toolflags(argc, argv, nullptr, usage)) return 1;
    if (argc != 2 && argc != 3) {
        toolusage(usage);
        return 1;
    }
    std::vector<uint8_t> data;
    if (!toolinputfile(argv[1]) || !readhostfile(argv[1], data)) return 1;
    addcrctrailer(data);
    return writehostfile(argv[argc - 1], data) ? 0 : 1;
}
