// tgvwrite.cpp - the TGV video writer.
#include "tgvwrite.h"
#include "cmn/shpbytes.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace
{

// encodetgvdelta refuses a frame with more vectors, new blocks or patterns than this, because
// writetgvdelta casts each count to 16 bits; writetgvmovie then writes a key frame instead.
constexpr int MAXCOUNT = 0xFFFF; // the header's 16-bit counts

// Little-endian fields from the lowest bit of the first byte upward.
struct FIELDWRITER {
    BYTES bytes;
    uint64_t bit = 0;
    // Only the low `bits` bits of value are read, each placed at the next bit position, with a
    // zero byte appended when a field crosses into a new byte; from empty, put(5, 3) then put(1,
    // 2) gives byte 0 = 0b1101 = 13.
    void put(uint32_t value, int bits)
    {
        for (int i = 0; i < bits; i++, bit++) {
            if (bit / 8 >= bytes.size()) bytes.push_back(0);
            if (value >> i & 1) bytes[bit / 8] |= (uint8_t)(1u << (bit % 8));
        }
    }
    // Padded with zero bits to whole 32-bit words.
    BYTES words()
    {
        BYTES out = bytes;
        // Rounds the bit count up to whole words: 20 bits give 4 bytes, 33 give 8, none give 0.
        out.resize((bit + 31) / 32 * 4, 0);
        return out;
    }
};

void putid(char *to, const char *id, bool reversed)
{
    // Reversed, "TGVk" is written as "kVGT".
    for (int i = 0; i < 4; i++)
        to[i] = id[reversed ? 3 - i : i];
}

void append(BYTES &b, const BYTES &more)
{
    b.insert(b.end(), more.begin(), more.end());
}

// A chunk: the bytes of its head, then its body.
BYTES headed(const void *head, size_t headsize, const BYTES &body)
{
    // The head struct is copied byte for byte as it lies in memory, so its fields go out in the
    // host's layout and byte order.
    BYTES chunk(headsize + body.size());
    std::memcpy(chunk.data(), head, headsize);
    std::copy(body.begin(), body.end(), chunk.begin() + (std::ptrdiff_t)headsize);
    return chunk;
}

using BLOCK = std::array<uint8_t, 16>;

BLOCK blockat(const BYTES &pixels, int width, int x, int y)
{
    // Gathers the 4 x 4 block whose top-left pixel is (x, y), row by row; the caller keeps x + 4
    // <= width and y + 4 <= height, as fits and the block loop of encodetgvdelta do.
    BLOCK b;
    for (int r = 0; r < 4; r++)
        std::memcpy(&b[r * 4], &pixels[(size_t)(y + r) * width + x], 4);
    return b;
}

int bitsfor(uint32_t values)
{
    // The fewest bits, from 1 up to 24, for codes 0..values-1: 4 values give 2 bits, 5 give 3, and
    // 0 or 1 give 1.
    int bits = 1;
    while (bits < 24 && values > (1u << bits))
        bits++;
    return bits;
}

// The block as a pattern (colours and selectors); 0 when it has more than
// four colours.
int aspattern(const BLOCK &b, std::array<uint8_t, 8> &pattern)
{
    // Colours are kept in order of first appearance, and each pixel gets a 2-bit selector with
    // pixel 0 in the top two bits; the selector word goes to bytes 4..7, lowest byte first. A
    // block of colour 7 at pixel 0 and 9 elsewhere gives colours 7, 9, 0, 0 and selectors
    // 0x15555555, stored as 55 55 55 15.
    int used = 0;
    uint32_t selectors = 0;
    pattern.fill(0);
    for (int j = 0; j < 16; j++) {
        int c = 0;
        while (c < used && pattern[c] != b[j])
            c++;
        if (c == used) {
            if (used == 4) return 0;
            pattern[used++] = b[j];
        }
        selectors |= (uint32_t)c << (30 - 2 * j);
    }
    for (int i = 0; i < 4; i++)
        pattern[4 + i] = (uint8_t)(selectors >> (8 * i));
    return 1;
}

struct ENCODER {
    // Holds a reference to the previous frame, which must outlive it, and the vectors chosen so
    // far in first-use order with their indices; that list becomes the delta's vector table.
    const BYTES &previous;
    int width, height;
    std::map<std::array<int, 2>, int> vectorindex;
    std::vector<std::array<int, 2>> vectors;

    int fits(int x, int y, int dx, int dy, const BLOCK &want) const
    {
        // 1 only when the source block lies wholly inside the previous frame and equals want pixel
        // for pixel.
        int sx = x + dx, sy = y + dy;
        if (sx < 0 || sy < 0 || sx > width - 4 || sy > height - 4) return 0;
        return blockat(previous, width, sx, sy) == want;
    }

    // The index of a vector that copies the block, or -1.
    int motion(int x, int y, const BLOCK &want, int search)
    {
        // The zero vector is tried first, then vectors already chosen, so reuse keeps the table
        // short; the scan then runs from the top-left offset row by row and takes the first exact
        // match, not the nearest, over (2 * search + 1)^2 offsets, which is 81 for a search of 4.
        if (fits(x, y, 0, 0, want)) return vector({0, 0});
        for (size_t i = 0; i < vectors.size(); i++)
            if (fits(x, y, vectors[i][0], vectors[i][1], want)) return (int)i;
        for (int dy = -search; dy <= search; dy++)
            for (int dx = -search; dx <= search; dx++)
                if (fits(x, y, dx, dy, want)) return vector({dx, dy});
        return -1;
    }

    int vector(std::array<int, 2> v)
    {
        // Returns the existing index of v, or appends v and indexes it, so each vector appears
        // once in the table.
        auto it = vectorindex.find(v);
        if (it != vectorindex.end()) return it->second;
        vectors.push_back(v);
        return vectorindex[v] = (int)vectors.size() - 1;
    }
};

int validpicture(const TGVPICTURE &p, std::string *error)
{
    const char *why = nullptr;
    if (p.width <= 0 || p.height <= 0 || p.width > 32767 || p.height > 32767)
        why = "picture size out of range";
    else if (p.pixels.size() != (size_t)p.width * p.height)
        why = "pixel count does not match the size";
    else if (p.palette.size() % 3 || p.palette.size() > 768)
        why = "palette is not 1..256 triplets";
    // *error is set only when a check fails and error is not null.
    if (why && error) *error = why;
    return !why;
}

} // namespace

BYTES writetgvkey(const TGVPICTURE &picture, uint8_t packcode, bool reversed)
{
    // An invalid picture, or a packdata result that is empty, yields an empty chunk, which
    // writetgvmovie reports as a failure.
    if (!validpicture(picture, nullptr)) return {};
    BYTES image = picture.pixels;
    if (packcode) {
        image = packdata(packcode, picture.pixels);
        if (image.empty()) return {};
    }
    // Value-initialised, so fields not set below are written as zero.
    TGV_KEYFRAME head{};
    putid(head.id, "TGVk", reversed);
    head.width = (uint16_t)picture.width;
    head.height = (uint16_t)picture.height;
    head.colours = (uint16_t)(picture.palette.size() / 3);
    head.flags = packcode ? 0 : TGV_RAW;
    // The body is the palette triplets followed by the raw or packed image; size counts the head
    // as well.
    BYTES body = picture.palette;
    append(body, image);
    head.size = (uint32_t)(sizeof head + body.size());
    return headed(&head, sizeof head, body);
}

BYTES writetgvdelta(const TGVDELTA &delta, bool reversed)
{
    TGV_DELTAFRAME head{};
    putid(head.id, "TGVf", reversed);
    // The counts are cut to 16 bits; encodetgvdelta keeps them within MAXCOUNT.
    head.vectors = (uint16_t)delta.vectors.size();
    head.newblocks = (uint16_t)delta.newblocks.size();
    head.patterns = (uint16_t)delta.patterns.size();
    head.codebits = (uint16_t)delta.codebits;
    FIELDWRITER v;
    for (const auto &d : delta.vectors) {
        // Each offset is cut to its low 10 bits, so -1 is written as 0x3FF. The vectors, and later
        // the codes, are each padded to whole 32-bit words, while the new blocks (16 bytes each)
        // and patterns (8 bytes each) follow unpadded.
        v.put((uint32_t)d[0] & 0x3FF, TGV_VECTORBITS);
        v.put((uint32_t)d[1] & 0x3FF, TGV_VECTORBITS);
    }
    BYTES body = v.words();
    for (const auto &b : delta.newblocks)
        body.insert(body.end(), b.begin(), b.end());
    for (const auto &p : delta.patterns)
        body.insert(body.end(), p.begin(), p.end());
    FIELDWRITER c;
    for (uint32_t code : delta.codes)
        c.put(code, delta.codebits);
    append(body, c.words());
    head.size = (uint32_t)(sizeof head + body.size());
    return headed(&head, sizeof head, body);
}

int encodetgvdelta(const BYTES &previous, const BYTES &current, int width, int height,
                   TGVDELTA &delta, int search)
{
    // Sides that are not multiples of 4, or buffers of the wrong size, give 0, and writetgvmovie
    // then writes a key frame.
    if (width <= 0 || height <= 0 || width % 4 || height % 4) return 0;
    size_t n = (size_t)width * height;
    if (previous.size() != n || current.size() != n) return 0;
    // The radius is clamped to 0..511 so that every offset fits the signed 10-bit range -512..511
    // of a written vector.
    if (search < 0) search = 0;
    if (search > 511) search = 511;
    ENCODER e{previous, width, height, {}, {}};
    std::map<BLOCK, int> newindex;
    std::map<std::array<uint8_t, 8>, int> patternindex;
    // Reset so the codes below are appended to an empty list and no tables from an earlier call
    // remain.
    delta = TGVDELTA{};
    // Codes are numbered per kind first and renumbered once the counts are
    // known: kind 0 vectors, 1 new blocks, 2 patterns.
    std::vector<std::array<int, 2>> picks;
    // Blocks go left to right, then top to bottom, one code each: a vector copy if one is found,
    // else a pattern, else a new block. Map lookups let equal patterns or new blocks share one
    // entry.
    for (int y = 0; y < height; y += 4)
        for (int x = 0; x < width; x += 4) {
            BLOCK b = blockat(current, width, x, y);
            int v = e.motion(x, y, b, search);
            if (v >= 0) {
                picks.push_back({0, v});
                continue;
            }
            std::array<uint8_t, 8> pattern;
            if (aspattern(b, pattern)) {
                auto it = patternindex.emplace(pattern, (int)delta.patterns.size());
                if (it.second) delta.patterns.push_back(pattern);
                picks.push_back({2, it.first->second});
                continue;
            }
            auto it = newindex.emplace(b, (int)delta.newblocks.size());
            if (it.second) delta.newblocks.push_back(b);
            picks.push_back({1, it.first->second});
        }
    delta.vectors = e.vectors;
    size_t nv = delta.vectors.size(), nn = delta.newblocks.size(), np = delta.patterns.size();
    // Checked before any code is written; on 0 the delta keeps the tables filled so far.
    if (nv > MAXCOUNT || nn > MAXCOUNT || np > MAXCOUNT) return 0;
    // With 3 vectors, 2 new blocks and 4 patterns, vector 1 is code 1, new block 0 is code 3 and
    // pattern 2 is code 7, and codebits is bitsfor(9) = 4.
    for (const auto &p : picks)
        delta.codes.push_back((uint32_t)(p[0] == 0   ? p[1]
                                         : p[0] == 1 ? nv + p[1]
                                                     : nv + nn + p[1]));
    delta.codebits = bitsfor((uint32_t)(nv + nn + np));
    return 1;
}

BYTES writetgvmovie(const std::vector<TGVPICTURE> &pictures, const TGVOPTIONS &options,
                    std::string *error)
{
    BYTES movie;
    // Points into pictures, which the loop does not change.
    const TGVPICTURE *last = nullptr;
    for (size_t i = 0; i < pictures.size(); i++) {
        const TGVPICTURE &p = pictures[i];
        // A bad picture discards every chunk made so far and leaves its reason in *error.
        if (!validpicture(p, error)) return {};
        // At i = 0 there is no last picture, so the first chunk is a key frame whatever keyevery
        // is.
        bool key = !last || last->width != p.width || last->height != p.height ||
                   last->palette != p.palette ||
                   (options.keyevery > 0 && i % (size_t)options.keyevery == 0);
        TGVDELTA delta;
        // A delta that cannot be encoded falls back to a key frame rather than failing.
        if (!key &&
            encodetgvdelta(last->pixels, p.pixels, p.width, p.height, delta, options.search))
            append(movie, writetgvdelta(delta, options.reversed));
        else {
            BYTES chunk = writetgvkey(p, options.packcode, options.reversed);
            // The picture has already passed validpicture, so an empty chunk here can only come
            // from packing.
            if (chunk.empty()) {
                if (error) *error = "picture cannot be packed";
                return {};
            }
            append(movie, chunk);
        }
        last = &p;
    }
    return movie;
}

int listtgvchunks(const BYTES &movie, std::vector<TGVCHUNK> &chunks, std::string &error)
{
    chunks.clear();
    size_t at = 0;
    // Each chunk's size, read from its bytes 4..7, must cover at least the 8-byte header so that
    // at always advances, and must not run past the end; an empty movie gives 1 and no chunks.
    while (at < movie.size()) {
        if (movie.size() - at < 8) {
            error = "truncated chunk header at " + std::to_string(at);
            return 0;
        }
        uint32_t size = getlittleendian(&movie[at + 4], 4);
        // For a 20-byte movie whose first size is 12, the second header at 12 fits, but a size
        // there of 10 exceeds the 8 bytes left and stops the listing.
        if (size < 8 || size > movie.size() - at) {
            error = "chunk size " + std::to_string(size) + " out of range at " + std::to_string(at);
            return 0;
        }
        // The id is the first four bytes as stored, so a reversed id is listed reversed.
        chunks.push_back({std::string((const char *)&movie[at], 4), at, size});
        at += size;
    }
    return 1;
}
