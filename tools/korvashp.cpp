// korvashp - builds an image bank from pictures (PNG or binary PPM).
//
//   korvashp [-signature SHPF] [-pack CODEC] output.fsh [options] NAME=FILE ...
//
// Options apply to the pictures named after them:
//   -type T        pixel type: bits 1, 4, 8, 15, 16, 24, 32, or a type byte
//                  such as 0x7B or 0x42 (default 8)
//   -palette P     palette record for 4- and 8-bit shapes: 0x22, 0x24, 0x29,
//                  0x23, 0x2A or none (default 0x22)
//   -hot X,Y       hot spot (default 0,0)
//   -pos X,Y       stored position (default 0,0)
//   -comment TEXT  comment record (default none)
// -pack packs the whole bank with a codec of korvapack (lz, huffman, ...).
// A bank is made only of one picture or more, all read first.
#include "packwrite.h"
#include "shpwrite.h"
#include "toolargs.h"
#include "toolfile.h"
#include "cmn/loadshp.h"
#include "cmn/shpbytes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

const char USAGE[] = "usage: korvashp [-signature SHPF] [-pack CODEC] output.fsh [-type T] "
                     "[-palette P|none] [-hot X,Y] [-pos X,Y] [-comment TEXT] NAME=FILE ...\n";

const TOOLFLAG flags[] = {
    {"-signature", 1}, {"-pack", 1}, {"-type", 1},    {"-palette", 1},
    {"-hot", 1},       {"-pos", 1},  {"-comment", 1}, {nullptr, 0},
};

int usage()
{
    toolusage(USAGE);
    return 1;
}

int number(const char *text, long low, long high, long &value)
{
    char *end;
    value = std::strtol(text, &end, 0);
    return *text && !*end && value >= low && value <= high;
}

int pair(const char *text, int16_t &a, int16_t &b)
{
    long x, y;
    const char *comma = std::strchr(text, ',');
    if (!comma) return 0;
    std::string first(text, comma);
    if (!number(first.c_str(), -32768, 32767, x) || !number(comma + 1, -32768, 32767, y)) return 0;
    a = (int16_t)x;
    b = (int16_t)y;
    return 1;
}

int typeparse(const char *text, uint8_t &type)
{
    long v;
    if (!number(text, 0, 255, v)) return 0;
    if (text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) {
        v = bpptoshapetype((int)v);
        if (!v) return 0;
    }
    type = (uint8_t)v;
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (!toolflags(argc, argv, flags, USAGE)) return 1;
    const char *signature = "SHPI";
    int pack = -1;
    int i = 1;
    for (; i + 1 < argc && argv[i][0] == '-'; i += 2) {
        if (!std::strcmp(argv[i], "-signature") && strlen(argv[i + 1]) == 4) {
            signature = argv[i + 1];
        } else if (!std::strcmp(argv[i], "-pack")) {
            pack = packcodebyname(argv[i + 1]);
            if (pack < 0) return usage();
        } else {
            return usage();
        }
    }
    if (i >= argc) return usage();
    const char *output = argv[i++];
    std::vector<SHPIMAGE> images;
    SHPIMAGE settings;
    settings.palettetype = SHAPE_PAL6;
    for (; i < argc; i++) {
        const char *a = argv[i];
        if (a[0] == '-') {
            if (i + 1 >= argc) return usage();
            const char *v = argv[++i];
            long p;
            if (!std::strcmp(a, "-type")) {
                if (!typeparse(v, settings.type)) return usage();
            } else if (!std::strcmp(a, "-palette")) {
                if (!std::strcmp(v, "none"))
                    settings.palettetype = 0;
                else if (number(v, 0, 255, p) && isshapepalette((uint8_t)p))
                    settings.palettetype = (uint8_t)p;
                else
                    return usage();
            } else if (!std::strcmp(a, "-hot")) {
                if (!pair(v, settings.cx, settings.cy)) return usage();
            } else if (!std::strcmp(a, "-pos")) {
                if (!pair(v, settings.x, settings.y)) return usage();
            } else if (!std::strcmp(a, "-comment")) {
                settings.comment = v;
            } else {
                return usage();
            }
            continue;
        }
        const char *equals = std::strchr(a, '=');
        if (!equals || equals - a > 4) return usage();
        std::string error;
        PICTURE picture;
        SHPIMAGE image = settings;
        image.name.assign(a, equals);
        if (!toolinputfile(equals + 1)) return 1;
        if (!readpicture(equals + 1, picture, error) ||
            !picturetoshape(picture, settings.type, image, error)) {
            std::fprintf(stderr, "korvashp: %s\n", error.c_str());
            return 1;
        }
        int depth = shapetypebpp[image.type & 0x7F];
        if (depth != 4 && depth != 8) image.palettetype = 0;
        images.push_back(image);
    }
    // A bank of no pictures would be written over whatever the name held.
    if (images.empty()) return usage();
    std::string error;
    BYTES bank = writeshapebank(images, signature, &error);
    if (bank.empty()) {
        std::fprintf(stderr, "korvashp: %s\n", error.c_str());
        return 1;
    }
    if (pack >= 0) bank = packdata((uint8_t)pack, bank);
    if (bank.empty()) {
        std::fprintf(stderr, "korvashp: the bank is too large to pack\n");
        return 1;
    }
    return writehostfile(output, bank) ? 0 : 1;
}
