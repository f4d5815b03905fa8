// tgvwrite.h - the TGV video writer: key frames (raw or packed) and delta
// frames built from motion vectors, new blocks and pattern blocks, and
// movies made of them. Every chunk is a stream chunk (id and size first).
#pragma once
#include "cmn/tgv.h"
#include "packwrite.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One picture of a movie: 8-bit pixels, rows top to bottom, and the palette
// as 8-bit red, green, blue triplets (at most 256 of them).
struct TGVPICTURE {
    int width = 0;
    int height = 0;
    BYTES pixels;
    BYTES palette;
};

// The parts of a delta frame, as the decoder reads them. Codes below the
// vector count name a vector; the others name the new blocks, then the
// pattern blocks.
struct TGVDELTA {
    std::vector<std::array<int, 2>> vectors; // dx, dy in -512..511
    std::vector<std::array<uint8_t, 16>> newblocks;
    std::vector<std::array<uint8_t, 8>> patterns; // colours c0..c3, u32 selectors
    std::vector<uint32_t> codes;                  // one per 4 x 4 block
    int codebits = 1;
};

// A key frame chunk. packcode 0 stores the image raw; any codec of
// packdata packs it. reversed writes the id's four bytes in reverse order.
// Empty when the picture cannot be written (a side of 0 or above 32767, more
// than 256 colours, a pixel count that does not match, or a packed image
// larger than the packed size field).
BYTES writetgvkey(const TGVPICTURE &picture, uint8_t packcode = 0, bool reversed = false);

// A delta frame chunk of the given parts.
BYTES writetgvdelta(const TGVDELTA &delta, bool reversed = false);

// The parts that turn previous into current (both width x height, sides
// multiples of 4): each block is copied from previous by a vector when an
// exact match lies within `search` pixels (or under a vector already
// chosen), else taken as a pattern block when it has at most four colours,
// else as a new block; equal blocks share one entry. 0 when the frame does
// not fit the format's counts.
int encodetgvdelta(const BYTES &previous, const BYTES &current, int width, int height,
                   TGVDELTA &delta, int search = 4);

struct TGVOPTIONS {
    int keyevery = 0;     // a key frame every n frames; 0: only when needed
    uint8_t packcode = 0; // key frames: 0 raw, else a codec of packdata
    bool reversed = false;
    int search = 4; // motion search radius in pixels
};

// The chunks of a movie: a key frame first and wherever the size or the
// palette changes or a delta frame cannot be made; delta frames otherwise.
// Empty with the reason in *error when a picture cannot be written.
BYTES writetgvmovie(const std::vector<TGVPICTURE> &pictures, const TGVOPTIONS &options,
                    std::string *error = nullptr);

// A chunk of a movie file: its id, where it starts and its size.
struct TGVCHUNK {
    std::string id;
    size_t offset = 0;
    uint32_t size = 0;
};
// The chunks of a movie in file order; 0 with the reason in error (the
// chunks before it listed) when a size is below the 8-byte header or runs
// past the file's end.
int listtgvchunks(const BYTES &movie, std::vector<TGVCHUNK> &chunks, std::string &error);
