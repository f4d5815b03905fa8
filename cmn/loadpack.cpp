// loadpack.cpp - load a packed file and unpack it in place.
//
// The packed bytes sit at the top of a block as large as the larger of the
// packed and the unpacked size plus 1024 bytes of slack; the codec writes
// from the block's start, so its output stays behind its input, and a
// corrupt stream can at worst garble the block, never write outside it.
// The slack alone does not keep the output behind: a stream whose last
// stretch does not compress reads that stretch after the output has run
// further ahead than it ends, so the block grows by what the stream's own
// reach asks.
#include "loadpack.h"
#include "init.h"
#include "loadcall.h"
#include "memman.h"
#include "unpack.h"

#include <cstring>

namespace
{

constexpr int32_t SLACK = 1024;
// Kept between the output and the unread input beyond the stream's reach.
constexpr int32_t SPARE = 16;

} // namespace

// The block's size for unpacking p packed bytes (at its top) into u bytes
// (at its start); 0 when it would not fit the memory manager's sizes.
int32_t unpackroom(const void *packed, int32_t p, int32_t u)
{
    int64_t larger = u > p ? u : p;
    int64_t room = larger + SLACK;
    int32_t reach = unpackreach(packed, p);
    if (reach > 0 && room - p < (int64_t)reach + SPARE) room = (int64_t)reach + SPARE + p;
    return room <= INT32_MAX ? (int32_t)room : 0;
}

MEM_BLOCK *loadpackblocka(const char *name, uint32_t flags, int fatal)
{
    MEM_BLOCK *loaded = loadfile(name, flags, fatal);
    if (!loaded) return nullptr;
    int32_t p = getmemlength(loaded);
    // An unknown code is this loader's failure to report, with the file's
    // name, not unpacksize's stop without it.
    int32_t u = unpacksizequiet(getmemaddress(loaded), p);
    if (u == 0) return loaded;
    if (u < 0) {
        const uint8_t *head = (const uint8_t *)getmemaddress(loaded);
        int code = head[0] << 8 | head[1];
        freememblock(loaded);
        if (fatal)
            FATALERROR("cmn\\loadpack", "loadpackblocka -- INVALID PACK CODE (%x) IN FILE %s.\n",
                       code, name);
        return nullptr;
    }

    int32_t size = unpackroom(getmemaddress(loaded), p, u);
    // The loaded block may move while the second one is found room for.
    setmemrelocatable(loaded);
    MEM_BLOCK *block = nullptr;
    if (size) block = reservemema(name, size, flags | MB_RELOCATABLE, 0);
    if (!block) {
        freememblock(loaded);
        if (fatal)
            FATALERROR("cmn\\loadpack",
                       "loadpackblocka -- INSUFFICIENT MEMORY TO UNPACK FILE %s.\n", name);
        return nullptr;
    }
    int32_t room = getmemlength(block);
    uint8_t *data = (uint8_t *)getmemaddress(block);
    std::memcpy(data + room - p, getmemaddress(loaded), (size_t)p);
    freememblock(loaded);

    // The codec's own size may exceed the header's first size field (codes
    // with a second field); the block keeps the first, as its readers expect,
    // but less than that would leave bytes nobody wrote.
    int32_t made = unpackquiet(data + room - p, p, data, room);
    if (made < u) {
        freememblock(block);
        if (fatal) FATALERROR("cmn\\loadpack", "loadpackblocka -- CORRUPT PACKED FILE %s.\n", name);
        return nullptr;
    }
    resizememblock(block, u, fatal);
    if (flags & MB_HIGH)
        packmemhigh();
    else
        packmemlow();
    if (!(flags & MB_RELOCATABLE)) clearmemrelocatable(block);
    return block;
}

MEM_BLOCK *loadpackblock(const char *name, uint32_t flags)
{
    return loadpackblocka(name, flags, 1);
}
MEM_BLOCK *loadpackblockquiet(const char *name, uint32_t flags)
{
    return loadpackblocka(name, flags, 0);
}

void *loadpackblockadra(const char *name, uint32_t flags, int fatal)
{
    MEM_BLOCK *block = loadpackblocka(name, flags, fatal);
    return block ? getmemaddress(block) : nullptr;
}

void *loadpackblockadr(const char *name, uint32_t flags)
{
    return loadpackblockadra(name, flags, 1);
}
void *loadpackblockadrquiet(const char *name, uint32_t flags)
{
    return loadpackblockadra(name, flags, 0);
}
