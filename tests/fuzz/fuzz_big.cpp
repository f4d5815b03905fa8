// The archive reader on arbitrary data: type, header, count, every entry by
// position and by its own name, a few fixed names and a list of them.
#include "cmn/locatbig.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{

void inside(const std::vector<uint8_t> &a, const void *p, int32_t size)
{
    const uint8_t *q = (const uint8_t *)p;
    if (!q) return;
    if (q < a.data() || size < 0 || q + size > a.data() + a.size()) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > (1 << 20)) return 0;
    std::vector<uint8_t> a(data, data + size);
    int32_t n = (int32_t)size;
    typeofbigfile(a.data(), n, 0);
    getbigheaderlength(a.data(), n, 0);
    countbigentries(a.data(), n);
    for (int index = -1; index < 300; index++) {
        char name[64];
        int32_t offset, length;
        const char *entry = locatebigentrya(a.data(), n, nullptr, index, &offset, &length, 0);
        if (!entry) {
            if (offset || length) std::abort();
            continue;
        }
        inside(a, a.data() + offset, length);
        inside(a, entry, (int32_t)std::strlen(entry) + 1);
        if (!getbigentryname(a.data(), n, index, name, sizeof name)) std::abort();
        inside(a, locatebigentryadrquiet(a.data(), n, name), 0);
    }
    void *results[3];
    locatebigsquiet(a.data(), n, "a,B.FSH,", results);
    for (void *r : results)
        inside(a, r, 0);
    return 0;
}
