// LZ decoder on arbitrary streams.
#include "fuzzcodec.h"

namespace
{
// Fits unpacklz to the four-argument decoder that fuzzcodec takes, passing 1 as its last argument.
int32_t lz(const void *data, int32_t length, void *destination, int32_t capacity)
{
    return unpacklz(data, length, destination, capacity, 1);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Each input goes to fuzzcodec with the LZ pack kind and lz as the decoder.
    return fuzzcodec(data, size, PACK_LZ, SECONDBYCODE, lz);
}
