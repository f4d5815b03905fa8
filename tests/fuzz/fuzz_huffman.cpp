// Huffman decoder on arbitrary streams; the first input byte's bits 1-2
// choose between the plain form and the two running-sum forms.
#include "fuzzcodec.h"

namespace
{
int32_t huffman(const void *data, int32_t length, void *destination, int32_t capacity)
{
    return unpackhuffman(data, length, destination, capacity, 1);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1) return 0;
    static const uint8_t forms[4] = {PACK_HUFFMAN, PACK_HUFFMANSUM, PACK_HUFFMANSUM2, PACK_HUFFMAN};
    return fuzzcodec(data, size, forms[(data[0] >> 1) & 3], SECONDBYCODE, huffman);
}
