// tgv.cpp - the TGV video decoder.
//
// Every chunk is checked against its own size before anything is read or
// written: the counts of the header must fit the bytes the chunk has, every
// block code must name a vector or a listed block, and every block a vector
// displaces must lie inside the previous frame. A chunk that fails is
// refused and the decoder waits for the next key frame, since the delta
// frames after it would build on a picture that was never decoded.
#include "tgv.h"
#include "debug.h"
#include "init.h"
#include "memman.h"
#include "shape.h"
#include "shpbytes.h"
#include "unpack.h"

#include <cstring>

namespace
{

const char TGV[] = "cmn\\tgv";
constexpr int32_t MAXSIDE = 32767; // a shape's width and height are 16-bit

int idis(const void *chunk, const char *id)
{
    const uint8_t *p = (const uint8_t *)chunk;
    return std::memcmp(p, id, 4) == 0 ||
           (p[0] == id[3] && p[1] == id[2] && p[2] == id[1] && p[3] == id[0]);
}

uint32_t chunksize(const void *chunk)
{
    uint32_t size;
    std::memcpy(&size, (const uint8_t *)chunk + 4, 4);
    return size;
}

template <typename T> T *at(uint32_t lin)
{
    return (T *)pcptr(lin);
}

void *reserveadr(int64_t size)
{
    return reservememadr("TGV", (int32_t)size, sysconfig.defaultmemflags);
}

uint32_t reserve(int64_t size)
{
    return pclin(reserveadr(size));
}

void release(uint32_t &lin)
{
    if (lin) freemem(pcptr(lin));
    lin = 0;
}

int refuse(TGV_STATE *tgv, const char *reason)
{
    tgv->keyed = 0;
    printdebug("tgvdecode: %s; frame skipped\n", reason);
    return 0;
}

// The field of bits bits (at most 24) that starts at bit `bit` of the
// stream; only the bytes that hold it (at most 4) are read.
uint32_t field(const uint8_t *stream, int64_t bit, int bits)
{
    int shift = (int)(bit & 7);
    uint32_t v = getlittleendian(stream + (bit >> 3), (shift + bits + 7) >> 3);
    return (v >> shift) & ((1u << bits) - 1);
}

int64_t streambytes(int64_t fields, int bits)
{
    return (fields * bits + 31) / 32 * 4;
}

uint8_t *framepixels(uint32_t frame)
{
    return shapepixels(at<SHAPE_HEADER>(frame));
}

int64_t framebytes(const TGV_STATE *tgv)
{
    return ((int64_t)tgv->width * tgv->height + 3) & ~(int64_t)3;
}

void freeframes(TGV_STATE *tgv)
{
    release(tgv->current);
    release(tgv->previous);
    release(tgv->rowoffsets);
    release(tgv->codes);
}

uint32_t newframe(const TGV_STATE *tgv)
{
    SHAPE_HEADER *shape =
        (SHAPE_HEADER *)reserveadr((int64_t)sizeof(SHAPE_HEADER) + framebytes(tgv));
    std::memset(shape, 0, sizeof *shape);
    shape->type = SHAPE_8;
    shape->width = (int16_t)tgv->width;
    shape->height = (int16_t)tgv->height;
    return pclin(shape);
}

// Frames, row offsets and block codes for the decoder's size.
void newframes(TGV_STATE *tgv)
{
    tgv->current = newframe(tgv);
    tgv->previous = newframe(tgv);
    int32_t h = tgv->height;
    int32_t *rows = (int32_t *)reserveadr((int64_t)h * 2 * 4);
    tgv->rowoffsets = pclin(rows);
    for (int32_t y = -h; y < h; y++)
        rows[h + y] = y * tgv->width;
    int64_t blocks = (int64_t)tgv->width * tgv->height / 16;
    tgv->codes = reserve((blocks > 0 ? blocks : 1) * 4);
}

// The image of a key frame into the current frame: 1 when it filled it.
int keyimage(TGV_STATE *tgv, const TGV_KEYFRAME *head, const uint8_t *image, int64_t length)
{
    uint8_t *pixels = framepixels(tgv->current);
    int32_t n = tgv->width * tgv->height;
    std::memset(pixels + n, 0, (size_t)(framebytes(tgv) - n));
    if (head->flags & TGV_RAW) {
        std::memcpy(pixels, image, (size_t)n);
        return 1;
    }
    return unpackquiet(image, (int32_t)length, pixels, n) == n;
}

// The work buffer for this frame's vectors and listed blocks.
void worksize(TGV_STATE *tgv, int32_t vectors, int32_t listed)
{
    int32_t need = vectors * 8 + listed * 16;
    if (need > tgv->vectorpart + tgv->blockpart) {
        tgv->vectorpart = vectors * 8 + 8;
        tgv->blockpart = listed * 16;
        release(tgv->work);
        tgv->work = reserve(tgv->vectorpart + tgv->blockpart);
    }
    tgv->vectoroffsets = tgv->work;
    tgv->blocklist = tgv->work + (uint32_t)vectors * 8;
}

// Every code names a vector or a listed block, and every displaced block
// lies inside the previous frame.
int codesfit(const TGV_STATE *tgv, const int32_t *codes, const int32_t *fields)
{
    int32_t across = tgv->width / 4, down = tgv->height / 4;
    int64_t limit = (int64_t)tgv->vectors + tgv->newblocks + tgv->patterns;
    for (int32_t by = 0; by < down; by++)
        for (int32_t bx = 0; bx < across; bx++) {
            int32_t code = *codes++;
            if (code >= limit) return 0;
            if (code >= tgv->vectors) continue;
            int32_t x = bx * 4 + fields[2 * code], y = by * 4 + fields[2 * code + 1];
            if (x < 0 || y < 0 || x > tgv->width - 4 || y > tgv->height - 4) return 0;
        }
    return 1;
}

// The displacement fields become byte offsets, each written over the field
// pair it came from. A vector no code uses may point anywhere; it gets 0.
void vectoroffsets(const TGV_STATE *tgv, int32_t *fields)
{
    const int32_t *rows = at<int32_t>(tgv->rowoffsets);
    int32_t h = tgv->height;
    for (int32_t i = 0; i < tgv->vectors; i++) {
        int32_t dx = fields[2 * i], dy = fields[2 * i + 1];
        fields[i] = dy >= -h && dy < h ? rows[h + dy] + dx : 0;
    }
}

} // namespace

TGV_STATE *createtgv()
{
    TGV_STATE *tgv =
        (TGV_STATE *)reservememadr("TGV", (int32_t)sizeof(TGV_STATE), sysconfig.defaultmemflags);
    std::memset(tgv, 0, sizeof *tgv);
    return tgv;
}

void deletetgv(TGV_STATE *tgv)
{
    if (!tgv) return;
    release(tgv->work);
    freeframes(tgv);
    freemem(tgv);
}

SHAPE_HEADER *tgvdecode(TGV_STATE *tgv, const void *chunk)
{
    int decoded;
    if (idis(chunk, "TGVk"))
        decoded = decodetgvkey(tgv, chunk);
    else if (idis(chunk, "TGVf"))
        decoded = decodetgvdelta(tgv, chunk);
    else {
        FATALERROR(TGV, "tgvdecode: Invalid chunk type\n");
        return nullptr;
    }
    return decoded ? at<SHAPE_HEADER>(tgv->current) : nullptr;
}

int decodetgvkey(TGV_STATE *tgv, const void *chunk)
{
    uint32_t size = chunksize(chunk);
    if (size < (uint32_t)TGV_HEADER) return refuse(tgv, "key frame shorter than its header");
    TGV_KEYFRAME head;
    std::memcpy(&head, chunk, sizeof head);
    if (head.width == 0 || head.height == 0 || head.width > MAXSIDE || head.height > MAXSIDE)
        return refuse(tgv, "key frame size out of range");
    int64_t imageat = TGV_HEADER + 3 * (int64_t)head.colours;
    int64_t pixels = (int64_t)head.width * head.height;
    if (imageat > size) return refuse(tgv, "palette past the chunk's end");
    // A raw image must be in the chunk; a packed one cannot unpack to more
    // than the packed size field holds.
    if ((head.flags & TGV_RAW) ? pixels > size - imageat : pixels > PACKMAXSIZE)
        return refuse(tgv, "image larger than the chunk can give");

    const uint8_t *p = (const uint8_t *)chunk;
    int32_t colours = head.colours < 256 ? head.colours : 256;
    std::memcpy(tgv->palette, p + TGV_HEADER, (size_t)colours * 3);
    tgv->colours = colours;
    tgv->spare = head.spare;
    if (!tgv->current || head.width != tgv->width || head.height != tgv->height) {
        freeframes(tgv);
        tgv->width = head.width;
        tgv->height = head.height;
        newframes(tgv);
    }
    if (!keyimage(tgv, &head, p + imageat, size - imageat))
        return refuse(tgv, "packed image does not unpack to the frame's size");
    tgv->keyed = 1;
    return 1;
}

int decodetgvdelta(TGV_STATE *tgv, const void *chunk)
{
    if (!tgv->keyed) return refuse(tgv, "delta frame without a key frame before it");
    uint32_t size = chunksize(chunk);
    if (size < (uint32_t)TGV_HEADER) return refuse(tgv, "delta frame shorter than its header");
    TGV_DELTAFRAME head;
    std::memcpy(&head, chunk, sizeof head);
    if (head.codebits < 1 || head.codebits > 24) return refuse(tgv, "block code width not 1..24");
    if (tgv->width % 4 || tgv->height % 4) return refuse(tgv, "frame not made of 4 x 4 blocks");
    int32_t blocks = tgv->width / 4 * (tgv->height / 4);
    int64_t vectorbytes = streambytes(2 * (int64_t)head.vectors, TGV_VECTORBITS);
    int64_t need = TGV_HEADER + vectorbytes + 16 * (int64_t)head.newblocks +
                   8 * (int64_t)head.patterns + streambytes(blocks, head.codebits);
    if (need > size) return refuse(tgv, "counts need more bytes than the chunk has");

    tgv->vectors = head.vectors;
    tgv->newblocks = head.newblocks;
    tgv->patterns = head.patterns;
    tgv->codebits = head.codebits;
    worksize(tgv, head.vectors, head.newblocks + head.patterns);
    int32_t *fields = at<int32_t>(tgv->vectoroffsets);
    uint8_t *list = at<uint8_t>(tgv->blocklist);
    int32_t *codes = at<int32_t>(tgv->codes);
    const uint8_t *p = (const uint8_t *)chunk + TGV_HEADER;
    if (head.vectors) unpacktgvvectors(fields, p, 2 * head.vectors, TGV_VECTORBITS);
    p += vectorbytes;
    if (head.newblocks) std::memcpy(list, p, (size_t)head.newblocks * 16);
    p += (size_t)head.newblocks * 16;
    unpacktgvpatterns(p, list + (size_t)head.newblocks * 16, head.patterns);
    p += (size_t)head.patterns * 8;
    unpackblockcodes(codes, p, blocks, head.codebits);
    if (!codesfit(tgv, codes, fields))
        return refuse(tgv, "block code past its lists or a vector out of the frame");
    vectoroffsets(tgv, fields);

    uint32_t last = tgv->current;
    tgv->current = tgv->previous;
    tgv->previous = last;
    buildtgvframe(codes, framepixels(tgv->previous), framepixels(tgv->current), tgv->vectors,
                  fields, list, tgv->width, tgv->width / 4, tgv->height / 4);
    return 1;
}

void unpacktgvvectors(int32_t *out, const uint8_t *stream, int32_t count, int bits)
{
    // Last field first: out may lie over the stream's own bytes.
    uint32_t sign = 1u << (bits - 1);
    for (int32_t k = count - 1; k >= 0; k--) {
        uint32_t v = field(stream, (int64_t)k * bits, bits);
        out[k] = (int32_t)(v ^ sign) - (int32_t)sign;
    }
}

void unpacktgvpatterns(const uint8_t *stream, uint8_t *out, int32_t count)
{
    for (int32_t i = 0; i < count; i++, stream += 8, out += 16) {
        uint32_t selectors = getlittleendian(stream + 4, 4);
        for (int j = 0; j < 16; j++)
            out[j] = stream[(selectors >> (30 - 2 * j)) & 3];
    }
}

void unpackblockcodes(int32_t *out, const uint8_t *stream, int32_t count, int bits)
{
    for (int32_t k = 0; k < count; k++)
        out[k] = (int32_t)field(stream, (int64_t)k * bits, bits);
}

void buildtgvframe(const int32_t *codes, const uint8_t *previous, uint8_t *current, int32_t vectors,
                   const int32_t *vectoroffsets, const uint8_t *blocklist, int32_t width,
                   int32_t across, int32_t down)
{
    for (int32_t by = 0; by < down; by++) {
        int64_t rowstart = (int64_t)by * 4 * width;
        for (int32_t bx = 0; bx < across; bx++) {
            int32_t code = *codes++;
            int64_t at = rowstart + bx * 4;
            uint8_t *to = current + at;
            if (code < vectors) {
                const uint8_t *from = previous + at + vectoroffsets[code];
                for (int r = 0; r < 4; r++)
                    std::memcpy(to + (int64_t)r * width, from + (int64_t)r * width, 4);
            } else {
                const uint8_t *from = blocklist + (int64_t)(code - vectors) * 16;
                for (int r = 0; r < 4; r++)
                    std::memcpy(to + (int64_t)r * width, from + r * 4, 4);
            }
        }
    }
}
