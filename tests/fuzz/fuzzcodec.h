// fuzzcodec.h - the body shared by the codec fuzz targets: the input is a
// packed stream whose code byte is forced to the codec under test. The
// destination is exactly as large as the header's size, so the sanitizer
// sees any write past it, and a success must report exactly that size.
// Declared sizes above MAXOUT get a smaller destination, which the codec
// must refuse.
#pragma once
#include "cmn/unpack.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

constexpr int32_t MAXOUT = 1 << 16;

using CODEC = int32_t (*)(const void *data, int32_t length, void *destination, int32_t capacity);

// Where each codec finds its size: the LZ and Huffman codecs skip the first
// field when bit 0 of the code is set, the byte-pair codec only for 0x47
// with the 0xFB marker, the run codec never.
enum SIZEFIELD { SECONDBYCODE, SECONDFORPAIRS, FIRSTALWAYS };

inline int fuzzcodec(const uint8_t *data, size_t size, uint8_t code, SIZEFIELD rule, CODEC codec)
{
    if (size < 8 || size > (1 << 20)) return 0;
    std::vector<uint8_t> in(data, data + size);
    in[0] = (uint8_t)(code | (in[0] & PACK_SECONDSIZE));
    int second = rule == SECONDBYCODE     ? in[0] & PACK_SECONDSIZE
                 : rule == SECONDFORPAIRS ? in[0] == 0x47 && in[1] == PACK_MARKER
                                          : 0;
    int32_t declared = getpack24(in.data() + (second ? 5 : 2));
    int32_t capacity = declared <= MAXOUT ? declared : MAXOUT;
    uint8_t *out = (uint8_t *)std::malloc((size_t)capacity);
    int32_t made = codec(in.data(), (int32_t)in.size(), out, capacity);
    if (made > capacity || (made >= 0 && made != declared)) std::abort();
    std::free(out);
    return 0;
}
