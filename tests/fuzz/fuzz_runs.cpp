// Run decoder on arbitrary streams.
#include "fuzzcodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzzcodec(data, size, PACK_RUNS, FIRSTALWAYS, unpackruns);
}
