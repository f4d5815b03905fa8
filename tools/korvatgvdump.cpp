// korvatgvdump - lists the chunks of a TGV movie and decodes its frames
// with the library's decoder, writing each frame as a PNG picture.
//
//   korvatgvdump movie.tgv [folder]
//
// One line a chunk; with a folder, frame0000.png, frame0001.png, ... are
// written there, one for every chunk that gives a frame. Chunks other than
// video chunks are listed and skipped. The reason a chunk is refused goes
// to the decoder's debug console (KORVA_DEBUGLOG=stderr shows it). Exit
// code 1 when the file cannot be read, its chunk sizes do not add up, a
// chunk is refused or a picture cannot be written.
#include "tgvwrite.h"
#include "toolargs.h"
#include "toolfile.h"
#include "cmn/memman.h"
#include "cmn/shape.h"
#include "host/png.h"
#include "pc/pc.h"

#include <cstdio>
#include <string>

namespace
{

int isvideo(const std::string &id)
{
    for (const char *v : {"TGVk", "kVGT", "TGVf", "fVGT"})
        if (id == v) return 1;
    return 0;
}

int writeframe(const std::string &path, const SHAPE_HEADER *frame, const uint8_t *palette)
{
    const uint8_t *pixels = shapepixels(frame);
    std::vector<uint32_t> rgb((size_t)frame->width * frame->height);
    for (size_t i = 0; i < rgb.size(); i++) {
        const uint8_t *c = palette + pixels[i] * 3;
        rgb[i] = (uint32_t)c[0] << 16 | (uint32_t)c[1] << 8 | c[2];
    }
    return hostwritepng(path.c_str(), rgb.data(), frame->width, frame->height);
}

} // namespace

int main(int argc, char **argv)
{
    const char *usage = "usage: korvatgvdump movie.tgv [folder]\n";
    if (!toolflags(argc, argv, nullptr, usage)) return 1;
    if (argc < 2 || argc > 3) {
        toolusage(usage);
        return 1;
    }
    BYTES movie;
    if (!toolinputfile(argv[1]) || !readhostfile(argv[1], movie)) return 1;
    if (argc == 3 && !toolfolder(argv[2])) return 1;
    std::vector<TGVCHUNK> chunks;
    std::string error;
    int status = listtgvchunks(movie, chunks, error) ? 0 : 1;

    // Room for two frames of the largest image a key frame may hold (16 MB
    // packed) and their block codes.
    PC_CONFIG config;
    config.extended_bytes = 128u << 20;
    pcstart(config);
    initmemmanlimit(200, 100 << 20, 0);
    TGV_STATE *tgv = createtgv();
    int frames = 0;
    for (size_t i = 0; i < chunks.size(); i++) {
        const TGVCHUNK &c = chunks[i];
        std::printf("%6zu %08zx %-4.4s %8u", i, c.offset, c.id.c_str(), c.size);
        if (!isvideo(c.id)) {
            std::printf("  skipped\n");
            continue;
        }
        SHAPE_HEADER *frame = tgvdecode(tgv, &movie[c.offset]);
        if (!frame) {
            std::printf("  refused\n");
            status = 1;
            continue;
        }
        std::printf("  frame %d %dx%d%s\n", frames, frame->width, frame->height,
                    c.id[3] == 'k' || c.id[0] == 'k' ? " key" : "");
        if (argc == 3) {
            char name[32];
            std::snprintf(name, sizeof name, "/frame%04d.png", frames);
            if (!writeframe(argv[2] + std::string(name), frame, tgv->palette)) {
                std::fprintf(stderr, "korvatgvdump: cannot write %s%s\n", argv[2], name);
                status = 1;
            }
        }
        frames++;
    }
    if (!error.empty()) std::fprintf(stderr, "korvatgvdump: %s: %s\n", argv[1], error.c_str());
    deletetgv(tgv);
    pcstop();
    return status;
}
