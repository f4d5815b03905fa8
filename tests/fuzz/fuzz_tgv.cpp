// The TGV decoder on a stream of arbitrary chunks: each chunk gets a buffer
// of exactly its size (the size field is cut to the bytes that remain), so
// the sanitizer sees any read past it; ids that are not video chunks are
// made into one, since any other id ends the program by design. A decoded
// frame must have the decoder's size and lie inside its block.
#include "cmn/memman.h"
#include "cmn/tgv.h"
#include "pc/pc.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{

void start()
{
    static int started = 0;
    if (started) return;
    started = 1;
    PC_CONFIG config;
    // Room for the largest frames a chunk may ask for (a packed image of
    // 16 MB, twice, and its block codes), so that no input ends the run by
    // running out of memory, which the decoder leaves to the allocator.
    config.extended_bytes = 128u << 20;
    pcstart(config);
    if (initmemmanlimit(200, 100 << 20, 0) <= 0) std::abort();
}

void videoid(uint8_t *id)
{
    static const char *ids[] = {"TGVk", "kVGT", "TGVf", "fVGT"};
    for (const char *v : ids)
        if (!std::memcmp(id, v, 4)) return;
    std::memcpy(id, ids[id[0] & 3], 4);
}

void checkframe(const TGV_STATE *tgv, const SHAPE_HEADER *frame)
{
    if (frame != pcptr(tgv->current)) std::abort();
    if (frame->width != tgv->width || frame->height != tgv->height) std::abort();
    int64_t bytes = (int64_t)frame->width * frame->height;
    if (getmemsize(frame) < (int64_t)sizeof(SHAPE_HEADER) + bytes) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > (1 << 20)) return 0;
    start();
    TGV_STATE *tgv = createtgv();
    size_t at = 0;
    while (size - at >= 8) {
        uint32_t n;
        std::memcpy(&n, data + at + 4, 4);
        if (n < 8 || n > size - at) n = (uint32_t)(size - at);
        std::vector<uint8_t> chunk(data + at, data + at + n);
        std::memcpy(&chunk[4], &n, 4);
        videoid(chunk.data());
        SHAPE_HEADER *frame = tgvdecode(tgv, chunk.data());
        if (frame) checkframe(tgv, frame);
        at += n;
    }
    deletetgv(tgv);
    return 0;
}
