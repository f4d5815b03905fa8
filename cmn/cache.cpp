// cache.cpp - idle blocks kept as cached: marked purgable with a priority,
// found again by name and taken back into use, or freed when a reservation
// runs short.
#include "memman.h"
#include "debug.h"

namespace
{

const char CACHE[] = "cmn\\cache";

// The block's name as a string (a 12-character name has no zero).
struct NAME13 {
    char text[13];
};

NAME13 nameof(const MEM_BLOCK *block)
{
    NAME13 n{};
    for (int i = 0; i < 12; i++)
        n.text[i] = block->name[i];
    return n;
}

// Takes a non-relocatable block back to where its flags would place it now.
MEM_BLOCK *replace(MEM_BLOCK *block)
{
    NAME13 name = nameof(block);
    MEM_BLOCK *fresh = reservemem(name.text, block->requested, block->flags, 0);
    if (!fresh) return block;
    blockmove(pcptr(block->address), pcptr(fresh->address), block->requested);
    purgememblock(block);
    return fresh;
}

// A class with a cache class keeps its victim there, as a cached copy.
int spillcachedmem(uint32_t flags, uint32_t cacheflags)
{
    MEM_BLOCK *victim = choosecachedmem(flags);
    if (!victim) return 0;
    NAME13 name = nameof(victim);
    uint32_t copyflags =
        (victim->flags & ~(MB_CLASS | MB_SYSTEM)) | (cacheflags & MB_CLASS) | MB_PURGABLE;
    MEM_BLOCK *copy = reservemem(name.text, victim->requested, copyflags, 0);
    while (!copy && freecachedmem(cacheflags))
        copy = reservemem(name.text, victim->requested, copyflags, 0);
    if (copy) blockmove(pcptr(victim->address), pcptr(copy->address), victim->requested);
    purgememblock(victim);
    return 1;
}

} // namespace

void cachememblock(MEM_BLOCK *block, int priority)
{
    if (!checkmemblock(block, CACHE, __LINE__, "cachememblock", "CACHE")) return;
    block->flags = (block->flags & ~MB_PRIORITY) | ((uint32_t)priority & MB_PRIORITY) | MB_PURGABLE;
}

void cachememnode(MEM_BLOCK *block)
{
    cachememblock(block, 1);
}

void cachemem(const void *address)
{
    cachemempriority(address, 1);
}

void cachemempriority(const void *address, int priority)
{
    MEM_BLOCK *b = findmemblock(address);
    if (b) cachememblock(b, priority);
}

MEM_BLOCK *findcachedmemblock(const char *name, uint32_t classflags)
{
    MEM_CLASS *c = memclassof(classflags);
    if (!c->low) return nullptr;
    for (MEM_BLOCK *n = nextmemblock(c->low); n && n != c->high; n = nextmemblock(n))
        if ((n->flags & (MB_PURGABLE | MB_SYSTEM)) == MB_PURGABLE && memnameis(n, name)) return n;
    return nullptr;
}

MEM_BLOCK *findcachedrammemblock(const char *name)
{
    return findcachedmemblock(name, MB_RAM);
}

MEM_BLOCK *reclaimmemblock(const char *name)
{
    MEM_BLOCK *found = findcachedrammemblock(name);
    // Then the cache classes behind class 0, each at most once.
    uint32_t cls = memclassof(MB_RAM)->cacheclassflags;
    for (int i = 0; !found && cls && i < 16; i++) {
        found = findcachedmemblock(name, cls);
        cls = memclassof(cls)->cacheclassflags;
    }
    if (!found) return nullptr;
    found->flags &= ~MB_PURGABLE;
    if (found->flags & MB_RELOCATABLE) return found;
    return replace(found);
}

void *reclaimmem(const char *name)
{
    return getmemaddress(reclaimmemblock(name));
}

int freecachedmem(uint32_t flags)
{
    uint32_t cacheflags = memclassof(flags)->cacheclassflags;
    if (!cacheflags) return purgecachedmem(flags);
    return spillcachedmem(flags, cacheflags);
}

int freecachedmemory(uint32_t flags)
{
    return freecachedmem(flags);
}
