// korvapack - packs a file with one of the codecs of packed data.
//
//   korvapack <codec> <input> <output>
//
// codec: lz, huffman, huffsum, huffsum2, pairs, runs, or a pack code such as
// 0x11 (bit 0 writes the second size field).
#include "packwrite.h"
#include "toolargs.h"
#include "toolfile.h"

#include <cstdio>
#include <cstdlib>

namespace
{

int codeof(const char *text)
{
    int code = packcodebyname(text);
    if (code >= 0) return code;
    char *end;
    long v = std::strtol(text, &end, 0);
    if (*end || v < 0 || v > 255) return -1;
    return (int)v;
}

} // namespace

int main(int argc, char **argv)
{
    const char *usage =
        "usage: korvapack <lz|huffman|huffsum|huffsum2|pairs|runs|code> <input> <output>\n";
    if (!toolflags(argc, argv, nullptr, usage)) return 1;
    if (argc != 4) {
        toolusage(usage);
        return 1;
    }
    int code = codeof(argv[1]);
    if (code < 0) {
        std::fprintf(stderr, "korvapack: %s: not a codec or a pack code 0..255\n", argv[1]);
        return 1;
    }
    std::vector<uint8_t> input;
    if (!toolinputfile(argv[2]) || !readhostfile(argv[2], input)) return 1;
    BYTES packed = packdata((uint8_t)code, input);
    if (packed.empty()) {
        std::fprintf(stderr, "korvapack: cannot pack %s with %s\n", argv[2], argv[1]);
        return 1;
    }
    return writehostfile(argv[3], packed) ? 0 : 1;
}
