// sentinel.cpp - the four bytes "BEND" behind every block's requested
// length, and the sweep that checks them all.
#include "memman.h"
#include "init.h"

#include <cstring>

namespace
{

const char SENTINEL[] = "cmn\\sentinel";
const char BEND[4] = {'B', 'E', 'N', 'D'};

// The four sentinel bytes start right at the block's address plus its requested length, which is
// just past the bytes the caller asked for.
uint8_t *sentinelof(const MEM_BLOCK *block)
{
    return (uint8_t *)pcptr(block->address + (uint32_t)block->requested);
}

} // namespace

void setsentinel(MEM_BLOCK *block)
{
    // The flag is set before the bytes are written, so checksentinel compares only blocks that
    // were given a sentinel.
    block->flags |= MB_SENTINEL;
    std::memcpy(sentinelof(block), BEND, 4);
}

int checksentinel(MEM_BLOCK *block)
{
    // A block without the flag always passes.
    if (!(block->flags & MB_SENTINEL)) return 1;
    return std::memcmp(sentinelof(block), BEND, 4) == 0;
}

int validatemem(int fatal)
{
    for (MEM_CLASS &c : memmanager.classes) {
        if (!c.low) continue;
        // The walk starts at the block after c.low and stops at c.high or a null link, so neither
        // end block is checked.
        for (MEM_BLOCK *n = nextmemblock(c.low); n && n != c.high; n = nextmemblock(n)) {
            if (checksentinel(n)) continue;
            if (fatal) {
                // Five zeroed bytes give the four found bytes a terminator for the message.
                char found[5] = {};
                std::memcpy(found, sentinelof(n), 4);
                FATALERROR(SENTINEL,
                           "validatemem - SENTINEL CORRUPTED.  BLOCK '%.12s' ADR 0x%lx, LENGTH "
                           "%ld\nSentinel ADR "
                           "0x%lx, VALUE '%4.4s'\n",
                           n->name, (unsigned long)n->address, (long)n->requested,
                           (unsigned long)(n->address + (uint32_t)n->requested), found);
            }
            // Stops at the first bad block; when fatal is zero the caller only gets 0.
            return 0;
        }
    }
    return 1;
}
