// loadpack.cpp - load a packed file and unpack it in place.
//
// The packed bytes sit at the top of a block as large as the larger of the
// packed and the unpacked size plus 1024 bytes of slack; the codec writes
// from the block's start, so its output stays behind its input, and a
// corrupt stream can at worst garble the block, never write outside it.
#include "loadpack.h"
#include "init.h"
#include "loadcall.h"
#include "memman.h"
#include "unpack.h"

#include <cstring>

namespace
{

constexpr int32_t SLACK = 1024;

} // namespace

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

    // The loaded block may move while the second one is found room for.
    setmemrelocatable(loaded);
    int32_t larger = u > p ? u : p;
    MEM_BLOCK *block = nullptr;
    if (larger <= INT32_MAX - SLACK)
        block = reservemema(name, larger + SLACK, flags | MB_RELOCATABLE, 0);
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
