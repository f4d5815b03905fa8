// korvatgv - builds a TGV movie from pictures (PNG or binary PPM), one
// picture a frame.
//
//   korvatgv [-key N] [-pack CODEC] [-search R] [-reverse] output.tgv FILE ...
//
//   -key N      a key frame every N frames (default: only the first and
//               wherever the size or the palette changes)
//   -pack CODEC pack key frames with a codec of korvapack (lz, huffman,
//               huffsum, huffsum2, pairs, runs; default raw)
//   -search R   motion search radius in pixels (default 4)
//   -reverse    write the chunk ids with their bytes reversed
//
// Indexed pictures keep their indices and palette; others are mapped to a
// fixed colour cube, as the image bank writer does for 8-bit shapes.
#include "shpwrite.h"
#include "tgvwrite.h"
#include "toolargs.h"
#include "toolfile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

const char USAGE[] = "usage: korvatgv [-key N] [-pack CODEC] [-search R] [-reverse] "
                     "output.tgv FILE ...\n";

const TOOLFLAG flags[] = {
    {"-key", 1}, {"-pack", 1}, {"-search", 1}, {"-reverse", 0}, {nullptr, 0},
};

int usage()
{
    toolusage(USAGE);
    return 1;
}

int number(const char *text, long low, long high, int &value)
{
    char *end;
    long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < low || v > high) return 0;
    value = (int)v;
    return 1;
}

int loadpicture(const char *path, TGVPICTURE &frame)
{
    PICTURE picture;
    SHPIMAGE shape;
    std::string error;
    if (!toolinputfile(path)) return 0;
    if (!readpicture(path, picture, error) || !picturetoshape(picture, SHAPE_8, shape, error)) {
        std::fprintf(stderr, "korvatgv: %s: %s\n", path, error.c_str());
        return 0;
    }
    frame.width = shape.width;
    frame.height = shape.height;
    frame.pixels = shape.pixels;
    frame.palette.clear();
    for (int i = 0; i < 256; i++) {
        uint32_t c = i < (int)shape.palette.size() ? shape.palette[i] : 0;
        frame.palette.push_back((uint8_t)(c >> 16));
        frame.palette.push_back((uint8_t)(c >> 8));
        frame.palette.push_back((uint8_t)c);
    }
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (!toolflags(argc, argv, flags, USAGE)) return 1;
    TGVOPTIONS options;
    int i = 1;
    for (; i < argc && argv[i][0] == '-'; i++) {
        const char *a = argv[i];
        if (!std::strcmp(a, "-reverse")) {
            options.reversed = true;
            continue;
        }
        if (i + 1 >= argc) return usage();
        const char *v = argv[++i];
        if (!std::strcmp(a, "-key")) {
            if (!number(v, 0, 1 << 20, options.keyevery)) return usage();
        } else if (!std::strcmp(a, "-search")) {
            if (!number(v, 0, 511, options.search)) return usage();
        } else if (!std::strcmp(a, "-pack")) {
            int code = packcodebyname(v);
            if (code < 0) return usage();
            options.packcode = (uint8_t)code;
        } else {
            return usage();
        }
    }
    if (argc - i < 2) return usage();
    const char *output = argv[i++];
    std::vector<TGVPICTURE> frames;
    for (; i < argc; i++) {
        TGVPICTURE frame;
        if (!loadpicture(argv[i], frame)) return 1;
        frames.push_back(frame);
    }
    std::string error;
    BYTES movie = writetgvmovie(frames, options, &error);
    if (movie.empty()) {
        std::fprintf(stderr, "korvatgv: %s\n", error.c_str());
        return 1;
    }
    return writehostfile(output, movie) ? 0 : 1;
}
