// tgv.h - the TGV video decoder: key frames (palette and a raw or packed
// image) and delta frames (4 x 4 blocks copied from the previous frame by
// motion vectors, or taken from a list of new and pattern blocks), each
// returned as an 8-bit shape.
//
// A video chunk is a stream chunk: its four-character id, then a 32-bit
// size that counts the whole chunk, header included. The decoder reads no
// byte of a chunk past that size, so the caller must hold all of them (the
// stream reader hands out only complete chunks). The records are shared
// with the writer under tools/.
#pragma once
#include "window.h"

#include <cstdint>

#pragma pack(push, 1)
// The 20-byte head of a key frame; the palette (count entries of red,
// green, blue) and the image follow it.
struct TGV_KEYFRAME {
    char id[4];     // "TGVk", or the same four bytes reversed
    uint32_t size;  // bytes of the chunk
    uint16_t width; // pixels
    uint16_t height;
    uint16_t spare;   // kept by the decoder, not used
    uint16_t colours; // palette entries (at most 256 are taken)
    uint32_t flags;   // TGV_RAW: the image is stored as it is, else packed
};

// The 20-byte head of a delta frame; the vector stream, the new blocks,
// the pattern blocks and the block codes follow it.
struct TGV_DELTAFRAME {
    char id[4];         // "TGVf", or the same four bytes reversed
    uint32_t size;      // bytes of the chunk
    uint16_t vectors;   // motion vectors
    uint16_t newblocks; // literal 4 x 4 blocks of 16 bytes
    uint16_t patterns;  // pattern blocks of 8 bytes
    uint16_t codebits;  // bits per block code, 1..24
    uint32_t unused;
};

// The decoder, in one memory block "TGV". Addresses are linear addresses of
// the PC's memory.
struct TGV_STATE {
    int32_t width;
    int32_t height;
    int32_t spare;   // the key frame's spare word
    int32_t colours; // palette entries of the last key frame
    // Of the last delta frame:
    int32_t vectors;
    int32_t newblocks;
    int32_t patterns;
    int32_t codebits;
    // The work buffer's two parts: vector offsets, then the block list.
    int32_t vectorpart;
    int32_t blockpart;
    uint32_t current;       // "TGV": SHAPE_HEADER (type 0x7B) and the pixels
    uint32_t previous;      // the frame decoded before the current one
    uint32_t codes;         // "TGV": one int32 per 4 x 4 block
    uint32_t rowoffsets;    // "TGV": 2 x height int32; entry height + y = y x width
    uint32_t blocklist;     // inside the work buffer: new blocks, then patterns
    uint32_t vectoroffsets; // inside the work buffer
    uint32_t work;          // "TGV"
    uint8_t palette[768];   // red, green, blue, 8-bit
    // 1 while the current frame is a picture a delta frame may build on: set
    // by a key frame, cleared when a chunk is refused, so that no delta frame
    // is drawn over a picture that is missing or wrong.
    int32_t keyed;
};
#pragma pack(pop)
static_assert(sizeof(TGV_KEYFRAME) == 20);
static_assert(sizeof(TGV_DELTAFRAME) == 20);
static_assert(sizeof(TGV_STATE) == 68 + 768 + 4);

constexpr uint32_t TGV_RAW = 1; // key frame flag: the image is not packed
constexpr int32_t TGV_HEADER = 20;
constexpr int32_t TGV_VECTORBITS = 10; // per displacement field

// A new decoder; out of memory ends the program.
TGV_STATE *createtgv();
// Decodes one chunk and returns the current frame, or null when there is
// none to show: the chunk was refused as malformed (the reason goes to the
// debug console), or it is a delta frame with no key frame before it. A
// chunk id other than the four accepted ends the program.
SHAPE_HEADER *tgvdecode(TGV_STATE *tgv, const void *chunk);
// Frees the buffers and the decoder; null is ignored.
void deletetgv(TGV_STATE *tgv);

// The steps: each frame decoder returns 1 when the frame was decoded, 0
// when the chunk was refused (the decoder then waits for a key frame).
int decodetgvkey(TGV_STATE *tgv, const void *chunk);
int decodetgvdelta(TGV_STATE *tgv, const void *chunk);
// count signed fields of bits bits into out, read from the lowest bit of the
// stream's first byte upward.
void unpacktgvvectors(int32_t *out, const uint8_t *stream, int32_t count, int bits);
// count pattern blocks of 8 bytes into blocks of 16 pixels.
void unpacktgvpatterns(const uint8_t *stream, uint8_t *out, int32_t count);
// count unsigned fields of bits bits.
void unpackblockcodes(int32_t *out, const uint8_t *stream, int32_t count, int bits);
// Builds the current frame's pixels from the codes: a code below vectors
// copies the previous frame's block displaced by that vector's byte offset,
// any other the block (code - vectors) of the block list.
void buildtgvframe(const int32_t *codes, const uint8_t *previous, uint8_t *current, int32_t vectors,
                   const int32_t *vectoroffsets, const uint8_t *blocklist, int32_t width,
                   int32_t across, int32_t down);
