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
#include <cstring>

namespace
{

struct CODECNAME {
    const char *name;
    uint8_t code;
};

const CODECNAME codecnames[] = {
    {"lz", PACK_LZ},
    {"huffman", PACK_HUFFMAN},
    {"huffsum", PACK_HUFFMANSUM},
    {"huffsum2", PACK_HUFFMANSUM2},
    {"pairs", PACK_PAIRS},
    {"runs", PACK_RUNS},
};

int codeof(const char *text)
{
    for (const CODECNAME &c : codecnames)
        if (!std::strcmp(text, c.name)) return c.code;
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
