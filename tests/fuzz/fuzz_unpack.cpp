// The dispatcher on arbitrary data, into a separate buffer and in place as
// the packed-file loader does it (packed bytes at the top of one buffer of
// max(u, p) + 1024 bytes, output from its start). Neither may write outside
// its buffer (the sanitizer watches) nor report more than its capacity. The
// two results are not compared: in place, a stream no packer wrote may
// overtake its own unread input and so decode differently.
#include "cmn/unpack.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2 || size > (1 << 20)) return 0;
    int32_t p = (int32_t)size;
    int32_t u = size >= 5 ? getpack24(data + 2) : 0;
    if (u > (1 << 16)) u = 1 << 16; // larger sizes must be refused
    std::vector<uint8_t> apart((size_t)u);
    int32_t made = unpackquiet(data, p, apart.data(), u);
    if (made > u) std::abort();

    int32_t room = (u > p ? u : p) + 1024;
    std::vector<uint8_t> block((size_t)room);
    std::memcpy(block.data() + room - p, data, size);
    int32_t inplace = unpackquiet(block.data() + room - p, p, block.data(), room);
    if (inplace > room) std::abort();
    return 0;
}
