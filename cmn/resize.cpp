// resize.cpp - changing the size of a block: in place when the room up to
// the next node allows, after pushing a movable neighbour up, after sliding
// a relocatable block down, or by moving a relocatable block to a fresh
// place.
#include "memman.h"
#include "debug.h"
#include "init.h"

namespace
{

const char RESIZE[] = "cmn\\resize";

// Bytes from the block's start to the next node, in whole granules.
int64_t roomof(const MEM_BLOCK *block, const MEM_CLASS *c)
{
    const MEM_BLOCK *above = nextmemblock(block);
    if (!above) return block->length;
    return ((int64_t)above->address - block->address) & ~(int64_t)c->granulemask;
}

void setlength(MEM_BLOCK *block, const MEM_CLASS *c, int64_t length, int32_t size)
{
    block->length = (int32_t)length;
    block->requested = size;
    if (c->sentinelsize) setsentinel(block);
}

// Moves the block into a fresh "RESIZE" block of the new length; 1 when done.
int relocate(MEM_BLOCK *block, const MEM_CLASS *c, int64_t length, int32_t size)
{
    if (length > INT32_MAX) return 0;
    // While the temporary block is reserved, this block must not be purged
    // to make room for it, even if it is cached: its node would be reused.
    uint32_t cached = block->flags & MB_PURGABLE;
    block->flags &= ~MB_PURGABLE;
    MEM_BLOCK *temp = reservemem("RESIZE", (int32_t)length, block->flags & MB_CLASS, 0);
    block->flags |= cached;
    if (!temp) return 0;
    blockmove(pcptr(block->address), pcptr(temp->address), block->length);
    unlinkmemnode(block);
    MEM_BLOCK *below = prevmemblock(temp), *above = nextmemblock(temp);
    unlinkmemnode(temp);
    block->address = temp->address;
    linkmemnode(block, below, above);
    freememnode(temp);
    setlength(block, c, length, size);
    return 1;
}

} // namespace

int32_t resizememblock(MEM_BLOCK *block, int32_t size, int fatal)
{
    if (!checkmemblock(block, RESIZE, __LINE__, "resizememblock", "RESIZE")) return 0;
    MEM_CLASS *c = memclassof(block->flags);
    int64_t room = roomof(block, c);
    int64_t length = ((int64_t)size + c->sentinelsize + c->granulemask) & ~(int64_t)c->granulemask;
    if (size < -1) {
        if (fatal)
            FATALERROR(RESIZE, "resizemem - INVALID SIZE REQUESTED\nrequested: %d available: %d\n",
                       size, getlargestfreeram());
        return 0;
    }
    // Size -1 asks how large the block could grow in place: it never takes
    // a length itself and is never moved for the answer.
    int query = size == -1;
    int pushed = 0;
    for (;;) {
        if (!query && length <= room) {
            setlength(block, c, length, size);
            return size;
        }
        if (!pushed && memmovable(nextmemblock(block))) {
            pushed = 1;
            compactmemhigh(c->high, block);
            room = roomof(block, c);
            continue;
        }
        if (query || !(block->flags & MB_RELOCATABLE)) break;
        if (compactmemlow(c->low, nextmemblock(block))) {
            room = roomof(block, c);
            continue;
        }
        if (relocate(block, c, length, size)) return size;
        break;
    }
    if (query) return (int32_t)room;
    if (fatal)
        FATALERROR(RESIZE, "resizememblock - NO ROOM TO RESIZE\nrequested: %d available: %d\n",
                   (int)(length > INT32_MAX ? INT32_MAX : length), (int)room);
    return 0;
}

int32_t resizememblockfatal(MEM_BLOCK *block, int32_t size)
{
    return resizememblock(block, size, 1);
}

int32_t resizememblockquiet(MEM_BLOCK *block, int32_t size)
{
    return resizememblock(block, size, 0);
}

int32_t resizemema(const void *address, int32_t size, int fatal)
{
    MEM_BLOCK *b = findmemblock(address);
    return b ? resizememblock(b, size, fatal) : 0;
}

int32_t resizemem(const void *address, int32_t size)
{
    return resizemema(address, size, 1);
}

int32_t resizememquiet(const void *address, int32_t size)
{
    return resizemema(address, size, 0);
}
