// korvapack - packs a file with one of the codecs of packed data.
//
//   korvapack <codec> <input> <output>
//
// codec: lz, huffman, huffsum, huffsum2, pairs, runs, or a pack code such as
// 0x11 (bit 0 writes the second size field).
#include "packwrite.h"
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
    if (argc != 4) {
        std::fprintf(
            stderr,
            "usage: korvapack <lz|huffman|huffsum|huffsum2|pairs|runs|code> <input> <output>\n");
        return 1;
    }
    int code = codeof(argv[1]);
    std::vector<uint8_t> input;
    if (!readhostfile(argv[2], input)) return 1;
    BYTES packed = code < 0 ? BYTES() : packdata((uint8_t)code, input);
    if (packed.empty()) {
        std::fprintf(stderr, "korvapack: cannot pack %s with %s\n", argv[2], argv[1]);
        return 1;
    }
    return writehostfile(argv[3], packed) ? 0 : 1;
}
