// korvacrc - appends the CRC trailer to a file.
//
//   korvacrc <input> [<output>]     (without an output the input is replaced)
#include "crcwrite.h"
#include "toolfile.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: korvacrc <input> [<output>]\n");
        return 1;
    }
    std::vector<uint8_t> data;
    if (!readhostfile(argv[1], data)) return 1;
    addcrctrailer(data);
    return writehostfile(argv[argc - 1], data) ? 0 : 1;
}
