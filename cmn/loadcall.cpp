// loadcall.cpp - whole-file loading into named blocks and the CRC trailer
// check.
#include "loadcall.h"
#include "crc.h"
#include "shpbytes.h"
#include "files.h"
#include "init.h"
#include "memman.h"
#include "pc/machine.h"

#include <cstring>

POSTLOADHOOK postloadhook = nullptr;
int crcrequired = 0;

namespace
{
void resetloadcall()
{
    postloadhook = nullptr;
    crcrequired = 0;
}
PC_RESET loadcallreset(resetloadcall);
} // namespace

MEM_BLOCK *loadfile(const char *name, uint32_t flags, int fatal)
{
    MEM_BLOCK *block = reclaimmemblock(name);
    if (!block) {
        int32_t handle, offset, size;
        if (!openhandlea(name, &handle, &offset, &size, fatal)) return nullptr;
        // An empty file gives no block: a caller that goes on (the fatal
        // form promises it need not look) would be handed a null.
        if (size <= 0) {
            closehandle(handle);
            if (fatal) FATALERROR("cmn\\loadcall", "loadfile - %s - EMPTY FILE\n", name);
            return nullptr;
        }
        block = reservemema(name, size, flags, fatal);
        // A read that falls short would hand the caller a block whose tail
        // was never written; it is a failure like a missing file.
        if (block && readhandle(handle, getmemaddress(block), size) != size) {
            freememblock(block);
            closehandle(handle);
            if (fatal) FATALERROR("cmn\\loadcall", "loadfile - %s READ ERROR\n", name);
            return nullptr;
        }
        closehandle(handle);
    }
    if (postloadhook) block = postloadhook(block, name, flags, fatal);
    return block;
}

MEM_BLOCK *loadfilefatal(const char *name, uint32_t flags)
{
    return loadfile(name, flags, 1);
}
MEM_BLOCK *loadfilequiet(const char *name, uint32_t flags)
{
    return loadfile(name, flags, 0);
}

void *loadfileadra(const char *name, uint32_t flags, int fatal)
{
    MEM_BLOCK *block = loadfile(name, flags, fatal);
    return block ? getmemaddress(block) : nullptr;
}

void *loadfileadr(const char *name, uint32_t flags)
{
    return loadfileadra(name, flags, 1);
}
void *loadfileadrquiet(const char *name, uint32_t flags)
{
    return loadfileadra(name, flags, 0);
}

namespace
{

// The block's last CRCTRAILERSIZE bytes as the trailer record; the caller
// has checked that the block is that long.
CRC_TRAILER trailerof(MEM_BLOCK *block)
{
    CRC_TRAILER t;
    const uint8_t *data = (const uint8_t *)getmemaddress(block);
    std::memcpy(&t, data + getmemlength(block) - CRCTRAILERSIZE, sizeof t);
    return t;
}

uint32_t storedcrc(MEM_BLOCK *block)
{
    CRC_TRAILER t = trailerof(block);
    return getlittleendian(t.crc, 4);
}

uint32_t computedcrc(MEM_BLOCK *block)
{
    return calccrc(getmemaddress(block), getmemlength(block) - CRCTRAILERSIZE);
}

} // namespace

int hascrctrailer(MEM_BLOCK *block)
{
    return getmemlength(block) >= CRCTRAILERSIZE &&
           std::memcmp(trailerof(block).tag, "CRCF", 4) == 0;
}

int checkcrctrailer(MEM_BLOCK *block)
{
    return hascrctrailer(block) && storedcrc(block) == computedcrc(block);
}

MEM_BLOCK *checkfilecrc(MEM_BLOCK *block, const char *name, uint32_t flags, int fatal)
{
    (void)flags;
    if (!block) return nullptr;
    long length = getmemlength(block);
    if (!hascrctrailer(block)) {
        if (!crcrequired) return block;
        if (fatal)
            FATALERROR("cmn\\loadcall",
                       "loadfile - REQUIRED CRC NOT FOUND FOR FILE '%s'. filelen %ld\n", name,
                       length);
        freememblock(block);
        return nullptr;
    }
    uint32_t stored = storedcrc(block);
    uint32_t computed = computedcrc(block);
    if (stored == computed) {
        resizememblock(block, (int32_t)length - CRCTRAILERSIZE, fatal);
        return block;
    }
    if (fatal)
        FATALERROR("cmn\\loadcall",
                   "loadfile - CRC FOR FILE '%s' DOES NOT MATCH CALCULATION.\nfilelen %ld, crcfile "
                   "%lx,crccalc %lx\n",
                   name, length, (unsigned long)stored, (unsigned long)computed);
    freememblock(block);
    return nullptr;
}

void installcrccheck()
{
    postloadhook = checkfilecrc;
}
