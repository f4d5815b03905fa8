// galloc.cpp - a small guarded allocation on top of the manager:
// "GMEM", the 32-bit data size, the data, "GEND"; freeing writes "GFRE"
// over "GMEM", so a second free is told apart from a smashed header.
#include "memman.h"
#include "init.h"
#include "pc/machine.h"

#include <cstring>

namespace
{

const char GALLOC[] = "cmn\\galloc";
constexpr int32_t GALLOCEXTRA = 12;
constexpr int32_t GALLOCMAX = 0x2000000; // sizes at or above this are not galloc's

int tagis(const uint8_t *p, const char *tag)
{
    return std::memcmp(p, tag, 4) == 0;
}

} // namespace

int gallocount = 0;

namespace
{
void resetgalloc() { gallocount = 0; }
PC_RESET gallocreset(resetgalloc);
} // namespace

void *galloc(int32_t size)
{
    // A size that cannot take the 12 guard bytes in 32 bits is as invalid as
    // a negative one.
    if (size <= 0 || size > INT32_MAX - GALLOCEXTRA) {
        FATALERROR(GALLOC, "galloc - INVALID SIZE %d\n", size);
        return nullptr;
    }
    uint8_t *p = (uint8_t *)reservememadr("galloc", size + GALLOCEXTRA, sysconfig.defaultmemflags);
    if (!p) return nullptr;
    std::memcpy(p, "GMEM", 4);
    std::memcpy(p + 4, &size, 4);
    std::memcpy(p + 8 + size, "GEND", 4);
    gallocount++;
    return p + 8;
}

int gfree(void *address)
{
    uint8_t *data = (uint8_t *)address;
    // The header and the tail are read only where they lie inside the PC's
    // memory: a wild pointer is reported as corruption, never followed.
    uint8_t *head = data && pcinside(data, 0) && pclin(data) >= 8 ? data - 8 : nullptr;
    int32_t size = 0;
    if (head) std::memcpy(&size, head + 4, 4);
    int valid = head && tagis(head, "GMEM") && size > 0 && size < GALLOCMAX &&
                pcinside(data, (size_t)size + 4) && tagis(data + size, "GEND");
    if (valid) {
        std::memcpy(head, "GFRE", 4);
        freemem(head);
        gallocount--;
        return 1;
    }
    if (head && tagis(head, "GFRE"))
        FATALERROR(GALLOC, "gfree - ATTEMPT TO FREE MEMORY TWICE\n");
    else
        FATALERROR(GALLOC, "gfree - SENTINEL CORRUPTED;\nPROBABLE MEMORY HEAP CORRUPTION\n");
    return 0;
}
