// unpack.cpp - the packed-data dispatcher and the five codecs.
//
// The decoders take the stream as the packer wrote it, and guard against a
// stream that is not: every read is checked against the input's length,
// every write against the header's size (which must fit the destination),
// and a stream that ends before producing exactly that size is corrupt.
// Destination and source may overlap (in-place unpacking after a load puts
// the packed bytes at the top of the destination block), so literal copies
// use memmove.
#include "unpack.h"
#include "files.h"
#include "init.h"

#include <cstring>

namespace
{

constexpr int CORRUPT = -1;

int validmarker(const uint8_t *p)
{
    return p[1] == PACK_MARKER || p[1] == PACK_MARKER2;
}

// Where the size field the LZ and Huffman codecs use lies: a code with bit 0
// set skips the first field.
int32_t sizefield(const uint8_t *p)
{
    return (p[0] & PACK_SECONDSIZE) ? 5 : 2;
}

// Copies length bytes from distance bytes back in the output. Runs byte by
// byte where the copy overlaps itself, so a distance of 1 repeats a byte.
inline void backcopy(uint8_t *out, int32_t distance, int32_t length)
{
    const uint8_t *from = out - distance;
    if (distance >= length) {
        std::memcpy(out, from, (size_t)length);
    } else if (distance >= 8) {
        int32_t i = 0;
        for (; i + 8 <= length; i += 8)
            std::memcpy(out + i, from + i, 8);
        for (; i < length; i++)
            out[i] = from[i];
    } else {
        for (int32_t i = 0; i < length; i++)
            out[i] = from[i];
    }
}

// The fast path copies in pieces of 16 bytes (8 where the distance is
// shorter), the first two of a copy unconditionally: a command may write up
// to LZSPILL bytes past its end and read as far past its literals; what
// spills over is overwritten by the commands that follow.
constexpr int32_t LZSPILL = 32;

// backcopy in whole pieces. A distance below 8 repeats a pattern shorter
// than a piece: its first 8 bytes go one by one, and from there on the
// output repeats at the smallest multiple of the distance that is at least
// 8, which a piece can copy from.
inline void spillcopy(uint8_t *out, int32_t distance, int32_t length)
{
    static const uint8_t period[8] = {0, 8, 8, 9, 8, 10, 12, 14};
    const uint8_t *from = out - distance;
    if (distance >= 16) {
        std::memcpy(out, from, 16);
        std::memcpy(out + 16, from + 16, 16);
        for (int32_t i = 32; i < length; i += 16)
            std::memcpy(out + i, from + i, 16);
    } else if (distance >= 8) {
        for (int32_t i = 0; i < length; i += 8)
            std::memcpy(out + i, from + i, 8);
    } else if (distance == 1 || distance == 2 || distance == 4) {
        // A period that divides 8: every piece is the same, held in a
        // register rather than read back from what was just written.
        uint64_t piece;
        if (distance == 1) {
            piece = from[0] * 0x0101010101010101ull;
        } else if (distance == 2) {
            uint16_t p;
            std::memcpy(&p, from, 2);
            piece = p * 0x0001000100010001ull;
        } else {
            uint32_t p;
            std::memcpy(&p, from, 4);
            piece = p * 0x0000000100000001ull;
        }
        for (int32_t i = 0; i < length; i += 8)
            std::memcpy(out + i, &piece, 8);
    } else {
        for (int32_t i = 0; i < 8; i++)
            out[i] = from[i];
        int32_t step = period[distance];
        for (int32_t i = 8; i < length; i += 8)
            std::memcpy(out + i, out + i - step, 8);
    }
}

// Literal bytes in whole pieces: up to 3 take one 4-byte piece.
inline void spillliterals(uint8_t *out, const uint8_t *in, int32_t count)
{
    if (count <= 3) {
        std::memcpy(out, in, 4);
        return;
    }
    for (int32_t i = 0; i < count; i += 16)
        std::memcpy(out + i, in + i, 16);
}

// One LZ command's header: literals to copy from the input, then copy
// bytes from distance back in the output; end marks the last command.
struct LZCOMMAND {
    int32_t literals, copy, distance, end;
};

// Reads the header at pos and moves pos past it; 0 when it runs past the
// input's end.
inline int lzcommand(const uint8_t *in, int32_t length, int32_t &pos, LZCOMMAND &c)
{
    uint32_t b0 = in[pos];
    c.copy = 0;
    c.distance = 0;
    c.end = 0;
    if (b0 < 0x80) {
        if (length - pos < 2) return 0;
        uint32_t b1 = in[pos + 1];
        c.literals = (int32_t)(b0 & 3);
        c.copy = (int32_t)((b0 >> 2) & 7) + 3;
        c.distance = (int32_t)(((b0 >> 5) & 3) << 8 | b1) + 1;
        pos += 2;
    } else if (b0 < 0xC0) {
        if (length - pos < 3) return 0;
        uint32_t b1 = in[pos + 1], b2 = in[pos + 2];
        c.copy = (int32_t)(b0 & 0x3F) + 4;
        c.literals = (int32_t)(b1 >> 6);
        c.distance = (int32_t)((b1 & 0x3F) << 8 | b2) + 1;
        pos += 3;
    } else if (b0 < 0xE0) {
        if (length - pos < 4) return 0;
        uint32_t b1 = in[pos + 1], b2 = in[pos + 2], b3 = in[pos + 3];
        c.literals = (int32_t)(b0 & 3);
        c.distance = (int32_t)(((b0 >> 4) & 1) << 16 | b1 << 8 | b2) + 1;
        c.copy = (int32_t)(((b0 >> 2) & 3) << 8 | b3) + 5;
        pos += 4;
    } else if (b0 < 0xFC) {
        c.literals = (int32_t)((b0 & 0x1F) + 1) * 4;
        pos += 1;
    } else {
        c.literals = (int32_t)(b0 & 3);
        c.end = 1;
        pos += 1;
    }
    return 1;
}

} // namespace

// ---------------------------------------------------------------- LZ codec

int32_t unpacklz(const void *data, int32_t length, void *destination, int32_t capacity, int unpack)
{
    const uint8_t *in = (const uint8_t *)data;
    uint8_t *out = (uint8_t *)destination;
    if (length < 5) return CORRUPT;
    int32_t at = sizefield(in);
    if (length < at + 3) return CORRUPT;
    int32_t size = getpack24(in + at);
    if (!unpack) return size;
    if (size > capacity) return CORRUPT;
    // Unpacking in place puts the input ahead of the output in one block:
    // the fast path writes no nearer to the unread input than LZSPILL bytes.
    uintptr_t inend = (uintptr_t)(in + length);
    int32_t pos = at + 3;
    int32_t o = 0;
    for (;;) {
        if (pos >= length) return CORRUPT; // the end command never came
        LZCOMMAND c;
        if (!lzcommand(in, length, pos, c)) return CORRUPT;
        int32_t literals = c.literals, copy = c.copy, distance = c.distance, end = c.end;
        int32_t reach = literals + copy + LZSPILL;
        uintptr_t w = (uintptr_t)(out + o), r = (uintptr_t)(in + pos);
        if (reach <= size - o && literals + LZSPILL <= length - pos &&
            (w + (uintptr_t)reach <= r || w >= inend)) {
            // Far from both ends, and clear of the unread input.
            spillliterals(out + o, in + pos, literals);
            pos += literals;
            o += literals;
            if (end) break;
            if (copy) {
                if (distance > o) return CORRUPT;
                spillcopy(out + o, distance, copy);
                o += copy;
            }
            continue;
        }
        if (literals > length - pos || literals > size - o) return CORRUPT;
        if (literals) std::memmove(out + o, in + pos, (size_t)literals);
        pos += literals;
        o += literals;
        if (end) break;
        if (copy) {
            if (distance > o || copy > size - o) return CORRUPT;
            backcopy(out + o, distance, copy);
            o += copy;
        }
    }
    return o == size ? size : CORRUPT;
}

namespace
{

// The largest count of bytes an LZ stream has written beyond what it has
// read, taken after each command (the walkers below measure the same for
// the other codecs); -1 when the stream is corrupt.
int32_t reachlz(const uint8_t *in, int32_t length)
{
    if (length < 5) return CORRUPT;
    int32_t pos = sizefield(in) + 3;
    int64_t o = 0, reach = 0;
    for (;;) {
        if (pos >= length) return CORRUPT;
        LZCOMMAND c;
        if (!lzcommand(in, length, pos, c) || c.literals > length - pos) return CORRUPT;
        pos += c.literals;
        o += c.literals + c.copy;
        if (o > PACKMAXSIZE) return CORRUPT;
        if (o - pos > reach) reach = o - pos;
        if (c.end) return (int32_t)reach;
    }
}

} // namespace

// ----------------------------------------------------------- Huffman codecs

namespace
{

// MSB-first bit reader. Bytes past the end of the input read as zero so that
// a look-ahead near the end is harmless; consuming any of them is an error.
struct BITREADER {
    const uint8_t *p;
    const uint8_t *end;
    uint64_t bits; // left-aligned
    int count;     // bits held, padding included
    int padding;   // zero bits added past the end of the input
    int overrun;
};

inline void refill(BITREADER &b)
{
    while (b.count <= 56) {
        uint64_t byte = 0;
        if (b.p < b.end) {
            byte = *b.p++;
        } else {
            b.padding += 8;
        }
        b.bits |= byte << (56 - b.count);
        b.count += 8;
    }
}

// The next n bits (1..32) without consuming them.
inline uint32_t peekbits(BITREADER &b, int n)
{
    if (b.count < n) refill(b);
    return (uint32_t)(b.bits >> (64 - n));
}

inline void skipbits(BITREADER &b, int n)
{
    if (b.count < n) refill(b);
    if (n > b.count - b.padding) b.overrun = 1;
    b.bits <<= n;
    b.count -= n;
}

inline uint32_t getbits(BITREADER &b, int n)
{
    uint32_t v = peekbits(b, n);
    skipbits(b, n);
    return v;
}

// A number: z zero bits, a one, then k = z + 2 (z below 16) or z + 3 value
// bits; the value is 2^k + those bits - 4. -1 for a number no stream of
// ours can hold.
int32_t getnumber(BITREADER &b)
{
    int z = 0;
    while (!getbits(b, 1)) {
        if (b.overrun || ++z > 24) return -1;
    }
    int k = z < 16 ? z + 2 : z + 3;
    if (k > 26) return -1;
    uint32_t v = k > 16 ? getbits(b, k - 16) << 16 | getbits(b, 16) : getbits(b, k);
    if (b.overrun) return -1;
    return (int32_t)((1u << k) + v - 4);
}

struct HUFFTABLE {
    int maxlength;     // the length at which the code space fills
    int32_t first[17]; // first code of each length
    int32_t base[17];  // first code minus the symbols of shorter lengths
    int32_t count[17];
    uint32_t limit[17]; // first code past the length's codes, << (16 - L)
    int total;
    uint8_t symbols[256];    // in code order
    uint8_t fastsymbol[256]; // by the next 8 bits, for codes of 8 bits or fewer
    uint8_t fastlength[256]; // 0: a longer code starts here
};

// Reads the code lengths and the symbol list; 0 when the table is corrupt:
// a code space that is over-full or never fills within 16 bits, or more
// than 256 symbols.
int readtable(BITREADER &b, HUFFTABLE &t)
{
    int32_t next = 0, shorter = 0;
    t.maxlength = 0;
    for (int length = 1; length <= 16; length++) {
        int32_t c = getnumber(b);
        if (c < 0) return 0;
        t.first[length] = next;
        t.count[length] = c;
        t.base[length] = next - shorter;
        if (c > (1 << length) - next || c > 256 - shorter) return 0;
        shorter += c;
        t.limit[length] = c ? (uint32_t)(next + c) << (16 - length) : 0;
        if (c && next + c == (1 << length)) {
            t.maxlength = length;
            break;
        }
        next = (next + c) * 2;
    }
    if (!t.maxlength) return 0;
    t.total = shorter;

    uint8_t used[256] = {0};
    int previous = 255;
    for (int i = 0; i < t.total; i++) {
        int32_t n = getnumber(b);
        if (n < 0) return 0;
        // The (n + 1)-th unused value after the previous symbol, counting
        // upward and wrapping; a count past the unused values wraps again.
        int step = n % (256 - i);
        int v = previous;
        for (;;) {
            v = (v + 1) & 255;
            if (used[v]) continue;
            if (step-- == 0) break;
        }
        used[v] = 1;
        t.symbols[i] = (uint8_t)v;
        previous = v;
    }

    std::memset(t.fastlength, 0, sizeof t.fastlength);
    for (int length = 1; length <= 8 && length <= t.maxlength; length++) {
        for (int32_t k = 0; k < t.count[length]; k++) {
            int32_t code = t.first[length] + k;
            int32_t span = 1 << (8 - length);
            for (int32_t e = 0; e < span; e++) {
                t.fastsymbol[(code << (8 - length)) + e] = t.symbols[code - t.base[length]];
                t.fastlength[(code << (8 - length)) + e] = (uint8_t)length;
            }
        }
    }
    t.limit[t.maxlength] = 0x10000; // the last length takes every code left
    return 1;
}

// The next symbol, or -1 when the bits name no symbol.
inline int decodesymbol(BITREADER &b, const HUFFTABLE &t)
{
    uint32_t v = peekbits(b, 16);
    int length = t.fastlength[v >> 8];
    if (length) {
        skipbits(b, length);
        return t.fastsymbol[v >> 8];
    }
    for (length = 9; length <= t.maxlength; length++) {
        if (v < t.limit[length]) {
            int32_t index = (int32_t)(v >> (16 - length)) - t.base[length];
            if (index < 0 || index >= t.total) return -1;
            skipbits(b, length);
            return t.symbols[index];
        }
    }
    return -1;
}

void runningsum(uint8_t *out, int32_t size)
{
    uint8_t sum = 0;
    for (int32_t i = 0; i < size; i++) {
        sum = (uint8_t)(sum + out[i]);
        out[i] = sum;
    }
}

} // namespace

namespace
{

// Decodes a Huffman stream into out, or with out null only walks it and
// keeps in reach the largest count of bytes written beyond the bytes the
// bit reader has taken in.
int32_t huffmanstream(const uint8_t *in, int32_t length, uint8_t *out, int32_t capacity,
                      int32_t *reach)
{
    if (length < 5) return CORRUPT;
    int32_t at = sizefield(in);
    if (length < at + 4) return CORRUPT;
    int32_t size = getpack24(in + at);
    if (size > capacity) return CORRUPT;
    uint16_t type = (uint16_t)(in[0] << 8 | in[1]);
    int escape = in[at + 3];

    BITREADER b = {in + at + 4, in + length, 0, 0, 0, 0};
    HUFFTABLE t;
    if (!readtable(b, t) || b.overrun) return CORRUPT;

    int32_t o = 0;
    for (;;) {
        if (reach && o - (int32_t)(b.p - in) > *reach) *reach = o - (int32_t)(b.p - in);
        int symbol = decodesymbol(b, t);
        if (symbol < 0 || b.overrun) return CORRUPT;
        if (symbol != escape) {
            if (o >= size) return CORRUPT;
            if (out) out[o] = (uint8_t)symbol;
            o++;
            continue;
        }
        int32_t n = getnumber(b);
        if (n < 0) return CORRUPT;
        if (n > 0) {
            // n more copies of the last byte written
            if (o == 0 || n > size - o) return CORRUPT;
            if (out) std::memset(out + o, out[o - 1], (size_t)n);
            o += n;
            continue;
        }
        if (getbits(b, 1)) break;
        uint32_t literal = getbits(b, 8);
        if (b.overrun || o >= size) return CORRUPT;
        if (out) out[o] = (uint8_t)literal;
        o++;
    }
    if (b.overrun || o != size) return CORRUPT;
    if (reach && o - (int32_t)(b.p - in) > *reach) *reach = o - (int32_t)(b.p - in);
    if (!out) return size;
    if (type == 0x32FB || type == 0x34FB) runningsum(out, size);
    if (type == 0x34FB) runningsum(out, size);
    return size;
}

} // namespace

int32_t unpackhuffman(const void *data, int32_t length, void *destination, int32_t capacity,
                      int unpack)
{
    const uint8_t *in = (const uint8_t *)data;
    if (!unpack) {
        if (length < 5) return CORRUPT;
        int32_t at = sizefield(in);
        if (length < at + 4) return CORRUPT;
        return getpack24(in + at);
    }
    return huffmanstream(in, length, (uint8_t *)destination, capacity, nullptr);
}

// ---------------------------------------------------------- byte-pair codec

namespace
{

struct PAIRTABLE {
    uint8_t ispair[256];
    uint8_t left[256];
    uint8_t right[256];
    int32_t expanded[256]; // bytes a pair code expands to, capped
};

constexpr int32_t EXPANDCAP = 0x40000000;

// Expansion lengths of every pair code; 0 when a pair contains itself
// through any chain of pairs, which would never end.
int measurepairs(PAIRTABLE &t)
{
    uint8_t state[256] = {0}; // 0 unseen, 1 on the path, 2 measured
    struct FRAME {
        uint8_t code;
        uint8_t side;
    } stack[257];
    for (int root = 0; root < 256; root++) {
        if (!t.ispair[root] || state[root] == 2) continue;
        int depth = 0;
        stack[depth++] = {(uint8_t)root, 0};
        state[root] = 1;
        while (depth) {
            FRAME &f = stack[depth - 1];
            if (f.side == 2) {
                uint8_t l = t.left[f.code], r = t.right[f.code];
                int32_t nl = t.ispair[l] ? t.expanded[l] : 1;
                int32_t nr = t.ispair[r] ? t.expanded[r] : 1;
                int32_t sum = nl > EXPANDCAP - nr ? EXPANDCAP : nl + nr;
                t.expanded[f.code] = sum;
                state[f.code] = 2;
                depth--;
                continue;
            }
            uint8_t half = f.side == 0 ? t.left[f.code] : t.right[f.code];
            f.side++;
            if (!t.ispair[half] || state[half] == 2) continue;
            if (state[half] == 1) return 0;
            state[half] = 1;
            stack[depth++] = {half, 0};
        }
    }
    return 1;
}

// Writes the expansion of pair code c; the caller has checked its length
// against the room left. The stack holds at most one entry per pair code on
// the current path plus their right halves.
uint8_t *expandpair(const PAIRTABLE &t, uint8_t c, uint8_t *out)
{
    uint8_t stack[520];
    int depth = 0;
    stack[depth++] = c;
    while (depth) {
        uint8_t v = stack[--depth];
        while (t.ispair[v]) {
            stack[depth++] = t.right[v];
            v = t.left[v];
        }
        *out++ = v;
    }
    return out;
}

} // namespace

namespace
{

// Decodes a byte-pair stream into out, or with out null only walks it,
// keeping the largest count of bytes written beyond those read in reach.
int32_t pairsstream(const uint8_t *in, int32_t length, uint8_t *out, int32_t capacity,
                    int32_t *reach)
{
    if (length < 5) return CORRUPT;
    // Only the code 0x47 with the 0xFB marker carries the second size field.
    int32_t at = (in[0] == (PACK_PAIRS | PACK_SECONDSIZE) && in[1] == PACK_MARKER) ? 5 : 2;
    if (length < at + 5) return CORRUPT;
    int32_t size = getpack24(in + at);
    if (size > capacity) return CORRUPT;
    int32_t pos = at + 3;
    uint8_t escape = in[pos];
    int32_t pairs = in[pos + 1];
    pos += 2;
    if (pairs * 3 > length - pos) return CORRUPT;
    PAIRTABLE t;
    std::memset(t.ispair, 0, sizeof t.ispair);
    for (int32_t i = 0; i < pairs; i++, pos += 3) {
        uint8_t code = in[pos];
        t.ispair[code] = 1;
        t.left[code] = in[pos + 1];
        t.right[code] = in[pos + 2];
    }
    if (!measurepairs(t)) return CORRUPT;

    int32_t o = 0;
    for (;;) {
        if (reach && o - pos > *reach) *reach = o - pos;
        if (pos >= length) return CORRUPT; // the end escape never came
        uint8_t c = in[pos++];
        if (c == escape) {
            // The escape comes first: an escape byte that is also a pair
            // code is read as the escape.
            if (pos >= length) return CORRUPT;
            uint8_t v = in[pos++];
            if (v == 0) break;
            if (o == size) return CORRUPT;
            if (out) out[o] = v;
            o++;
        } else if (t.ispair[c]) {
            if (t.expanded[c] > size - o) return CORRUPT;
            if (out) expandpair(t, c, out + o);
            o += t.expanded[c];
        } else {
            if (o == size) return CORRUPT;
            if (out) out[o] = c;
            o++;
        }
    }
    return o == size ? size : CORRUPT;
}

} // namespace

int32_t unpackpairs(const void *data, int32_t length, void *destination, int32_t capacity)
{
    return pairsstream((const uint8_t *)data, length, (uint8_t *)destination, capacity, nullptr);
}

// ---------------------------------------------------------------- run codec

namespace
{

// Decodes a run stream into out, or with out null only walks it, keeping
// the largest count of bytes written beyond those read in reach.
int32_t runsstream(const uint8_t *in, int32_t length, uint8_t *out, int32_t capacity,
                   int32_t *reach)
{
    if (length < 5) return CORRUPT;
    int32_t size = getpack24(in + 2);
    if (size > capacity) return CORRUPT;
    int32_t pos = 5;
    int32_t o = 0;
    uint8_t fill = 0;
    while (o < size) {
        if (pos >= length) return CORRUPT;
        uint8_t d = in[pos++];
        int32_t c = d & 0x3F;
        switch (d >> 6) {
        case 0:
            if (c > length - pos || c > size - o) return CORRUPT;
            if (c && out) std::memmove(out + o, in + pos, (size_t)c);
            pos += c;
            o += c;
            break;
        case 1:
            if (pos >= length) return CORRUPT;
            fill = in[pos++];
            [[fallthrough]];
        case 2:
            if (c > size - o) return CORRUPT;
            if (c && out) std::memset(out + o, fill, (size_t)c);
            o += c;
            break;
        default: {
            // e, then c - 1 bytes of e's high nibble and one nibble each,
            // high nibble first; a count of 0 writes e alone.
            int32_t produced = c ? c : 1;
            int32_t taken = 1 + c / 2;
            if (taken > length - pos || produced > size - o) return CORRUPT;
            if (out) {
                uint8_t e = in[pos];
                uint8_t high = e & 0xF0;
                const uint8_t *nibbles = in + pos + 1;
                out[o] = e;
                for (int32_t i = 0; i + 1 < produced; i++) {
                    uint8_t pair = nibbles[i >> 1];
                    out[o + 1 + i] = (uint8_t)(high + ((i & 1) ? pair & 0x0F : pair >> 4));
                }
            }
            pos += taken;
            o += produced;
        }
        }
        if (reach && o - pos > *reach) *reach = o - pos;
    }
    return size;
}

} // namespace

int32_t unpackruns(const void *data, int32_t length, void *destination, int32_t capacity)
{
    return runsstream((const uint8_t *)data, length, (uint8_t *)destination, capacity, nullptr);
}

// --------------------------------------------------------------- dispatcher

namespace
{

using CODEC = int32_t (*)(const void *data, int32_t length, void *destination, int32_t capacity);

int32_t decodelz(const void *data, int32_t length, void *destination, int32_t capacity)
{
    return unpacklz(data, length, destination, capacity, 1);
}

int32_t decodehuffman(const void *data, int32_t length, void *destination, int32_t capacity)
{
    return unpackhuffman(data, length, destination, capacity, 1);
}

// The codecs by pack code with bit 0 cleared; a code not listed is unknown.
const struct {
    uint8_t code;
    CODEC decode;
} codecs[] = {
    {PACK_LZ, decodelz},
    {PACK_HUFFMAN, decodehuffman},
    {PACK_HUFFMANSUM, decodehuffman}, // the running sums follow the header's type
    {PACK_HUFFMANSUM2, decodehuffman},
    {PACK_PAIRS, unpackpairs},
    {PACK_RUNS, unpackruns},
};

CODEC codecof(uint8_t code)
{
    for (const auto &c : codecs)
        if (c.code == (code & ~PACK_SECONDSIZE)) return c.decode;
    return nullptr;
}

} // namespace

int32_t unpack(const void *source, int32_t sourcelength, void *destination, int32_t capacity,
               int fatal)
{
    const uint8_t *p = (const uint8_t *)source;
    if (!p || sourcelength < 2 || !validmarker(p)) return 0;
    CODEC decode = codecof(p[0]);
    if (!decode) {
        if (fatal) FATALERROR("cmn\\unpack", "unpack - INVALID PACK CODE (%x)\n", p[0] << 8 | p[1]);
        return 0;
    }
    int32_t size = decode(p, sourcelength, destination, capacity);
    if (size < 0) {
        if (fatal) FATALERROR("cmn\\unpack", "unpack - CORRUPT PACKED DATA\n");
        return 0;
    }
    return size;
}

int32_t unpackfatal(const void *source, int32_t sourcelength, void *destination, int32_t capacity)
{
    return unpack(source, sourcelength, destination, capacity, 1);
}

int32_t unpackquiet(const void *source, int32_t sourcelength, void *destination, int32_t capacity)
{
    return unpack(source, sourcelength, destination, capacity, 0);
}

int32_t unpacksizea(const void *data, int32_t length, int fatal)
{
    const uint8_t *p = (const uint8_t *)data;
    if (!p || length < (int32_t)sizeof(PACK_HEADER) || !validmarker(p)) return 0;
    if (!codecof(p[0])) {
        if (fatal)
            FATALERROR("cmn\\unpack", "unpacksize - INVALID PACK CODE (%x)\n", p[0] << 8 | p[1]);
        return UNPACK_BADCODE;
    }
    return getpack24(p + 2);
}

int32_t unpacksize(const void *data, int32_t length)
{
    return unpacksizea(data, length, 1);
}

int32_t unpacksizequiet(const void *data, int32_t length)
{
    return unpacksizea(data, length, 0);
}

int32_t peekunpackedsize(int32_t handle, int32_t offset, int32_t length)
{
    uint8_t head[256];
    int32_t n = length - 8;
    if (n > 256) n = 256;
    if (n < 8) n = 8;
    seekhandle(handle, offset);
    int32_t got = readhandle(handle, head, n);
    seekhandle(handle, offset);
    if (got <= 0) return 0;
    // It has only a handle to go by, so an unknown code is a failed read
    // here rather than a stop that could not say which file.
    int32_t size = unpacksizequiet(head, got);
    if (size < 0) return 0;
    return size ? size : length;
}

int32_t unpackreach(const void *data, int32_t length)
{
    const uint8_t *p = (const uint8_t *)data;
    if (!p || length < (int32_t)sizeof(PACK_HEADER) || !validmarker(p)) return CORRUPT;
    int32_t reach = 0, size;
    switch (p[0] & ~PACK_SECONDSIZE) {
    case PACK_LZ: return reachlz(p, length);
    case PACK_HUFFMAN:
    case PACK_HUFFMANSUM:
    case PACK_HUFFMANSUM2: size = huffmanstream(p, length, nullptr, PACKMAXSIZE, &reach); break;
    case PACK_PAIRS: size = pairsstream(p, length, nullptr, PACKMAXSIZE, &reach); break;
    case PACK_RUNS: size = runsstream(p, length, nullptr, PACKMAXSIZE, &reach); break;
    default: return CORRUPT;
    }
    return size < 0 ? CORRUPT : reach;
}
