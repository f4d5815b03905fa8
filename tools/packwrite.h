// packwrite.h - packers for the five codecs of packed data. Each returns
// the whole packed stream, PACK_HEADER included, that unpack turns back into
// the input; an empty result when the input is larger than the 24-bit size
// field can hold.
#pragma once
#include "cmn/unpack.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using BYTES = std::vector<uint8_t>;

// secondsize: write the code with bit 0 set and the size in both fields.
BYTES packlz(const uint8_t *data, size_t length, int secondsize = 0);
// code: PACK_HUFFMAN, PACK_HUFFMANSUM or PACK_HUFFMANSUM2 (the stream then
// holds the differences that the running sums undo).
BYTES packhuffman(const uint8_t *data, size_t length, uint8_t code, int secondsize = 0);
BYTES packpairs(const uint8_t *data, size_t length, int secondsize = 0);
BYTES packruns(const uint8_t *data, size_t length);
// By pack code (bit 0 selects the second size field).
BYTES packdata(uint8_t code, const uint8_t *data, size_t length);
inline BYTES packdata(uint8_t code, const BYTES &data)
{
    return packdata(code, data.data(), data.size());
}
// The pack code of a codec as the tools name it: lz, huffman, huffsum,
// huffsum2, pairs or runs; -1 for any other name.
int packcodebyname(const char *name);

// A packed file unpacked as the loader does it: the packed bytes at the top
// of one buffer of the loader's size, the output from its start. Empty when
// the data is not packed or does not unpack whole.
BYTES unpackinplace(const BYTES &packed);

// Writers of single numbers and bits for hand-made Huffman streams in tests:
// an MSB-first bit stream and the codec's variable-length number.
struct BITWRITER {
    BYTES bytes;
    uint32_t bits = 0; // pending bits, right-aligned
    int count = 0;
    void put(uint32_t value, int n); // the low n bits of value, n <= 24
    void number(uint32_t value);
    void flush(); // pads with zero bits to a 16-bit boundary
};
