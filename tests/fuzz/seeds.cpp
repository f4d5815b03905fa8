// fuzz_seeds <folder>: writes the seed corpora of the fuzz targets, made by
// the packers, the archive writers and the video writer, into
// <folder>/<target>/.
#include "bigwrite.h"
#include "camgen.h"
#include "discdata.h"
#include "stadgen.h"
#include "packwrite.h"
#include "tgvwrite.h"
#include "toolfile.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace
{

std::vector<std::vector<uint8_t>> samples()
{
    std::string text;
    for (int i = 0; i < 60; i++)
        text += "the runner is safe at " + std::to_string(i % 4) + "rd base\n";
    std::vector<uint8_t> image;
    for (int y = 0; y < 24; y++)
        for (int x = 0; x < 32; x++)
            image.push_back(x < 4 || x > 27 ? 255 : (uint8_t)(32 + (x + y) / 3));
    std::vector<uint8_t> noise(300);
    uint32_t seed = 1;
    for (uint8_t &b : noise)
        b = (uint8_t)((seed = seed * 1103515245u + 12345u) >> 16);
    return {{},    {'x'}, std::vector<uint8_t>(text.begin(), text.end()),
            image, noise, std::vector<uint8_t>(500, 0)};
}

// Four frames of 16 x 8: a scrolling ramp with a changing corner, so the
// delta frames hold vectors, new blocks and pattern blocks.
std::vector<TGVPICTURE> tgvseedmovie()
{
    std::vector<TGVPICTURE> frames;
    for (int f = 0; f < 4; f++) {
        TGVPICTURE p;
        p.width = 16;
        p.height = 8;
        for (int i = 0; i < 16 * 3; i++)
            p.palette.push_back((uint8_t)(i * 5));
        for (int y = 0; y < 8; y++)
            for (int x = 0; x < 16; x++)
                p.pixels.push_back((uint8_t)(x < 4 && y < 4      ? (x * 7 + y * 3 + f * 5) % 16
                                             : x >= 12 && y >= 4 ? f + ((x ^ y) & 1)
                                                                 : (x + f + y) % 9));
        frames.push_back(p);
    }
    return frames;
}

void put(const std::filesystem::path &folder, int n, const std::vector<uint8_t> &bytes)
{
    std::filesystem::create_directories(folder);
    writehostfile((folder / ("seed" + std::to_string(n))).string(), bytes);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <folder>\n");
        return 1;
    }
    std::filesystem::path root = argv[1];
    const struct {
        const char *target;
        uint8_t codes[4];
    } codecs[] = {
        {"lz", {0x10, 0x11, 0x10, 0x11}},
        {"huffman", {0x30, 0x32, 0x34, 0x31}},
        {"pairs", {0x46, 0x47, 0x46, 0x47}},
        {"runs", {0x4A, 0x4A, 0x4A, 0x4A}},
    };
    int n = 0;
    for (const auto &c : codecs)
        for (uint8_t code : c.codes)
            for (const auto &s : samples()) {
                std::vector<uint8_t> packed = packdata(code, s);
                put(root / c.target, n, packed);
                put(root / "unpack", n, packed);
                n++;
            }
    std::vector<BIGMEMBER> members;
    int i = 0;
    for (const auto &s : samples())
        members.push_back({"MEMBER" + std::to_string(i++) + ".FSH", s});
    put(root / "big", 0, writebig(members));
    put(root / "big", 1, writeunit(members));
    put(root / "big", 2, writebig({{"a", {1}}, {"B.FSH", {}}}));
    // The sample disc's own match files.
    n = 0;
    std::string error;
    for (const char *park : {"ori.std", "fen.std", "met.std", "mys.std"}) {
        BYTES model;
        if (!makeparkfile(park, model, error)) {
            std::fprintf(stderr, "fuzz_seeds: %s\n", error.c_str());
            return 1;
        }
        put(root / "stadium", n++, model);
    }
    n = 0;
    for (const char *set : {"Xgamecam", "Xderbcam"}) {
        BYTES pha, score, defs;
        if (!makecamerafile(std::string(set) + ".pha", pha, error) ||
            !makecamerafile("scorecam.def", score, error) ||
            !makecamerafile(std::string(set) + ".def", defs, error)) {
            std::fprintf(stderr, "fuzz_seeds: %s\n", error.c_str());
            return 1;
        }
        BYTES all = pha;
        all.insert(all.end(), score.begin(), score.end());
        all.insert(all.end(), defs.begin(), defs.end());
        put(root / "cameras", n++, all);
    }
    put(root / "positions", 0, positiondefbytes(makepositiondefs()));
    n = 0;
    for (const TGVOPTIONS &o : {TGVOPTIONS{}, TGVOPTIONS{2, PACK_LZ, true, 4}})
        put(root / "tgv", n++, writetgvmovie(tgvseedmovie(), o));
    return 0;
}
