// memman.cpp - the memory manager's core: the node pool, reservation,
// freeing and finding of blocks, compaction, the largest free gap, purging
// of cached blocks, the public wrappers and the break points.
//
// Every class is an address-ordered list of nodes from its LOW system node
// to its HIGH system node; a free gap is the space between the end of one
// node and the address of the next. System nodes that join two arenas (a
// "GAP" node, or the RAM class's old HIGH node once the DOS class is chained
// behind it) carry the distance to the next arena as their length, which
// may be negative, so that the gap they leave is always zero.
#include "memman.h"
#include "debug.h"
#include "init.h"
#include "pc/machine.h"

#include <cstring>

namespace
{

const char MEMMAN[] = "cmn\\memman";

// The break hook takes the node; the library's null hook takes nothing, so
// this stands for it once a break point has fired.
void nullbreak(MEM_BLOCK *)
{
    nullhook();
}

int64_t roundup(int64_t v, int64_t mask)
{
    return (v + mask) & ~mask;
}
int64_t rounddown(int64_t v, int64_t mask)
{
    return v & ~mask;
}

// Copies a block's whole length, sentinel included, to a new address.
void moveblock(MEM_BLOCK *b, uint32_t to)
{
    blockmove(pcptr(b->address), pcptr(to), b->length);
    b->address = to;
}

// A free place for a block: the address and the neighbours it goes between.
struct MEM_FIT {
    MEM_BLOCK *below;
    MEM_BLOCK *above;
    uint32_t address;
};

// First fit from the LOW end of a class upward.
int fitlow(const MEM_CLASS *c, uint32_t flags, int64_t length, MEM_FIT *fit)
{
    int64_t align = flags & MB_ALIGN ? c->alignmask : 0;
    int64_t candidate = roundup(c->low->address, align);
    MEM_BLOCK *below = c->low;
    for (MEM_BLOCK *n = nextmemblock(below); n; below = n, n = nextmemblock(n)) {
        if ((int64_t)n->address - candidate >= length) {
            *fit = {below, n, (uint32_t)candidate};
            return 1;
        }
        if (n == c->high) return 0;
        candidate = roundup(memblockend(n), align);
    }
    return 0;
}

// First fit from the HIGH end of a class downward.
int fithigh(const MEM_CLASS *c, uint32_t flags, int64_t length, MEM_FIT *fit)
{
    int64_t align = flags & MB_ALIGN ? c->alignmask : 0;
    int64_t top = rounddown(c->high->address, align);
    MEM_BLOCK *above = c->high;
    for (MEM_BLOCK *p = prevmemblock(above); p; above = p, p = prevmemblock(p)) {
        int64_t bottom = roundup(memblockend(p), align);
        if (top - bottom >= length) {
            *fit = {p, above, (uint32_t)(top - length)};
            return 1;
        }
        if (p == c->low) return 0;
        top = rounddown(p->address, align);
    }
    return 0;
}

MEM_BLOCK *reservefail(int mustsucceed, const char *name, int32_t size, uint32_t flags)
{
    if (!mustsucceed) return nullptr;
    FATALERROR(MEMMAN,
               "reservemem - OUT OF MEMORY\nrequested '%s': %d available: %d. type %04lx %s\n",
               name, size, largestfreegap(flags), (unsigned long)flags,
               flags & MB_HIGH ? "MB_HIGH" : "MB_LOW");
    return nullptr;
}

// Walks the blocks of a class between its LOW and HIGH nodes.
template <typename F> void eachmemblock(const MEM_CLASS *c, F f)
{
    if (!c->low) return;
    for (MEM_BLOCK *n = nextmemblock(c->low); n && n != c->high; n = nextmemblock(n))
        f(n);
}

} // namespace

namespace
{
constexpr MEM_MANAGER MEMSTART = {0, 0, nullptr, 0xA0000, 0, 0, 1, membreak, {}};
}

MEM_MANAGER memmanager = MEMSTART;

void resetmemmanager()
{
    memmanager = MEMSTART;
}

namespace
{
// The arenas of a stopped PC are gone with its memory.
PC_RESET memmanreset(resetmemmanager);
}

// ---- nodes and lists ------------------------------------------------------

MEM_BLOCK *nextmemblock(const MEM_BLOCK *block)
{
    return block ? memnode(block->next) : nullptr;
}

MEM_BLOCK *prevmemblock(const MEM_BLOCK *block)
{
    return block ? memnode(block->prev) : nullptr;
}

MEM_CLASS *memclassof(uint32_t flags)
{
    return &memmanager.classes[(flags & MB_CLASS) >> 8];
}

int memmovable(const MEM_BLOCK *block)
{
    return block && (block->flags & (MB_PURGABLE | MB_RELOCATABLE)) != 0;
}

int64_t memblockend(const MEM_BLOCK *block)
{
    return (int64_t)block->address + block->length;
}

int checkmemblock(MEM_BLOCK *block, const char *source, int line, const char *function,
                  const char *verb)
{
    if (!block) {
        setfatalsource(source, line);
        fatalerror("%s - NULL pointer\n", function);
        return 0;
    }
    if (block->flags & MB_BREAK) memmanager.membreakhook(block);
    if (block->flags & MB_SYSTEM) {
        setfatalsource(source, line);
        fatalerror("%s - CAN NOT %s SYSTEM BLOCKS\n", function, verb);
        return 0;
    }
    if ((block->flags & MB_SENTINEL) && !checksentinel(block)) {
        setfatalsource(source, line);
        fatalerror("%s - SENTINEL CORRUPTED.  BLOCK '%.12s' @ %lx, LENGTH %ld\n", function,
                   block->name, (unsigned long)block->address, (long)block->requested);
        return 0;
    }
    return 1;
}

void setmemname(MEM_BLOCK *block, const char *name)
{
    int i = 0;
    for (; i < 12 && name[i]; i++)
        block->name[i] = name[i];
    for (; i < 12; i++)
        block->name[i] = 0;
}

int memnameis(const MEM_BLOCK *block, const char *name)
{
    char want[12];
    const char *base = getbasename(name ? name : "");
    int i = 0;
    for (; i < 12 && base[i]; i++)
        want[i] = base[i];
    for (; i < 12; i++)
        want[i] = 0;
    return std::memcmp(block->name, want, 12) == 0;
}

void linkmemnode(MEM_BLOCK *block, MEM_BLOCK *below, MEM_BLOCK *above)
{
    block->prev = pclin(below);
    block->next = pclin(above);
    if (below) below->next = pclin(block);
    if (above) above->prev = pclin(block);
}

void unlinkmemnode(MEM_BLOCK *block)
{
    MEM_BLOCK *below = prevmemblock(block), *above = nextmemblock(block);
    if (below) below->next = block->next;
    if (above) above->prev = block->prev;
    block->next = block->prev = 0;
}

void initmemnodes(MEM_BLOCK *pool, int count)
{
    for (int i = count - 1; i >= 0; i--) {
        std::memset(&pool[i], 0, sizeof(MEM_BLOCK));
        pool[i].next = pclin(memmanager.freenodes);
        memmanager.freenodes = &pool[i];
    }
}

MEM_BLOCK *getmemblock()
{
    MEM_BLOCK *b = memmanager.freenodes;
    if (!b) {
        FATALERROR(MEMMAN, "getmemblock - NO MEMORY BLOCKS LEFT\n");
        return nullptr;
    }
    memmanager.freenodes = memnode(b->next);
    std::memset(b, 0, sizeof(MEM_BLOCK));
    return b;
}

void freememnode(MEM_BLOCK *block)
{
    std::memset(block, 0, sizeof(MEM_BLOCK));
    block->next = pclin(memmanager.freenodes);
    memmanager.freenodes = block;
}

const char *getbasename(const char *path)
{
    const char *base = path;
    for (const char *p = path; *p; p++)
        if (*p == '/' || *p == ':' || *p == '\\') base = p + 1;
    return base;
}

// ---- reservation ------------------------------------------------------------

MEM_BLOCK *reservemem(const char *name, int32_t size, uint32_t flags, int mustsucceed)
{
    if (!memmanager.start) {
        if (mustsucceed)
            FATALERROR(MEMMAN, "reservemem - MEMORY MANAGER NOT INITIALIZED\nrequested: %d\n",
                       size);
        return nullptr;
    }
    if (size <= 0) {
        if (mustsucceed)
            FATALERROR(MEMMAN, "reservemem - INVALID SIZE REQUESTED\nrequested: %d available: %d\n",
                       size, getlargestfreeram());
        return nullptr;
    }
    if (!name) name = "";
    if (!*name) {
        if (mustsucceed)
            FATALERROR(MEMMAN, "reservemem - NAME NOT SPECIFIED.\nrequested: %d\n", size);
        return nullptr;
    }
    name = getbasename(name);
    MEM_CLASS *c = memclassof(flags);
    int64_t mask = flags & MB_ALIGN ? c->alignmask : c->granulemask;
    // Worked out in 64 bits: a request near 2 GB must not wrap into a small
    // length; a length beyond every arena simply never fits.
    int64_t length = roundup((int64_t)size + c->sentinelsize, mask);
    if (!c->low) {
        if (mustsucceed) FATALERROR(MEMMAN, "reservemem - INVALID TYPE FLAGS (%04x)\n", flags);
        return nullptr;
    }
    if ((c->low->flags & ~MB_CLASS) != MB_SYSTEM) {
        if (mustsucceed)
            FATALERROR(MEMMAN,
                       "reservemem - MEMORY MANAGER BLOCKS CORRUPTED\nrequested: %d. type %x. "
                       "should be %x\n",
                       size, c->low->flags & ~MB_CLASS, 0x8000u);
        return nullptr;
    }

    int high = (flags & MB_HIGH) != 0;
    // A block that will never move is placed after the movable ones have
    // left its end of the class, so that they do not pin it in the middle.
    if (memmanager.memautocompact && !(flags & MB_RELOCATABLE)) {
        if (high)
            compactmemlow(c->low, c->high);
        else
            compactmemhigh(c->high, c->low);
    }
    MEM_FIT fit;
    while (!(high ? fithigh(c, flags, length, &fit) : fitlow(c, flags, length, &fit))) {
        if (!freecachedmem(flags)) return reservefail(mustsucceed, name, size, flags);
        if (high)
            compactmemlow(c->low, c->high);
        else
            compactmemhigh(c->high, c->low);
    }

    MEM_BLOCK *b = getmemblock();
    if (!b) return nullptr;
    b->flags = flags;
    b->requested = size;
    b->serial = memmanager.memserial++;
    b->length = (int32_t)length;
    setmemname(b, name);
    b->address = fit.address;
    linkmemnode(b, fit.below, fit.above);
    if (c->sentinelsize) setsentinel(b);
    if (memmanager.memautocompact) {
        int32_t dos = largestfreegap(MB_DOS);
        if (dos >= 0 && (uint32_t)dos < memmanager.memlowwaterdos)
            memmanager.memlowwaterdos = (uint32_t)dos;
        int32_t ram = largestfreegap(MB_RAM);
        if (ram >= 0 && (uint32_t)ram < memmanager.memlowwaterram)
            memmanager.memlowwaterram = (uint32_t)ram;
    }
    return b;
}

MEM_BLOCK *reservememfatal(const char *name, int32_t size, uint32_t flags)
{
    return reservemem(name, size, flags, 1);
}

MEM_BLOCK *reservememquiet(const char *name, int32_t size, uint32_t flags)
{
    return reservemem(name, size, flags, 0);
}

MEM_BLOCK *reservemema(const char *name, int32_t size, uint32_t flags, int fatal)
{
    return reservemem(name, size, flags, fatal);
}

void *reservememadr(const char *name, int32_t size, uint32_t flags)
{
    return getmemaddress(reservemem(name, size, flags, 1));
}

void *reservememadrquiet(const char *name, int32_t size, uint32_t flags)
{
    return getmemaddress(reservemem(name, size, flags, 0));
}

void *reservememadra(const char *name, int32_t size, uint32_t flags, int fatal)
{
    return getmemaddress(reservemem(name, size, flags, fatal));
}

// ---- freeing and finding ---------------------------------------------------------

void purgememblock(MEM_BLOCK *block)
{
    if (!checkmemblock(block, MEMMAN, __LINE__, "purgememblock", "PURGE")) return;
    unlinkmemnode(block);
    freememnode(block);
}

void freememblock(MEM_BLOCK *block)
{
    purgememblock(block);
}

void freemem(const void *address)
{
    MEM_BLOCK *b = findmemblock(address);
    if (b) purgememblock(b);
}

MEM_BLOCK *findmemblock(const void *address)
{
    // A pointer outside the PC's memory can be no block's start.
    uint32_t lin = address && pcinside(address, 1) ? pclin(address) : 0;
    for (MEM_CLASS &c : memmanager.classes) {
        if (!c.high || !lin) continue;
        for (MEM_BLOCK *n = nextmemblock(c.low); n && n != c.high; n = nextmemblock(n))
            if (n->address == lin && !(n->flags & MB_SYSTEM)) return n;
    }
    FATALERROR(MEMMAN, "findmemblock - BLOCK NOT FOUND (%p)\n", address);
    return nullptr;
}

void freememblockabove(MEM_BLOCK *block)
{
    if (!block) return;
    MEM_BLOCK *n = nextmemblock(block);
    while (n && !(n->flags & MB_HIGH)) {
        MEM_BLOCK *above = nextmemblock(n);
        if (!(n->flags & MB_SYSTEM)) purgememblock(n);
        n = above;
    }
}

void freememabove(const void *address)
{
    freememblockabove(findmemblock(address));
}

MEM_BLOCK *findmemblockbyname(const char *name, uint32_t classflags)
{
    MEM_BLOCK *found = nullptr;
    eachmemblock(memclassof(classflags), [&](MEM_BLOCK *n) {
        if (!found && !(n->flags & MB_SYSTEM) && memnameis(n, name)) found = n;
    });
    return found;
}

MEM_BLOCK *findrammemblockbyname(const char *name)
{
    return findmemblockbyname(name, MB_RAM);
}

// ---- compaction -------------------------------------------------------------

// Moves movable blocks up toward start (a HIGH node), walking down to stop.
int compactmemhigh(MEM_BLOCK *start, MEM_BLOCK *stop)
{
    int moved = 0;
    MEM_BLOCK *above = start; // the ceiling is its address
    while (above && above != stop) {
        MEM_BLOCK *lower = prevmemblock(above);
        if (!lower) break;
        if (memblockend(lower) >= above->address) {
            above = lower;
            continue;
        }
        MEM_BLOCK *m = lower;
        while (m && m != stop && !memmovable(m))
            m = prevmemblock(m);
        if (!m || m == stop) break;
        if (m == lower) {
            moveblock(m, above->address - (uint32_t)m->length);
            above = m;
            moved = 1;
        } else if ((int64_t)above->address - memblockend(lower) >= m->length) {
            moveblock(m, above->address - (uint32_t)m->length);
            unlinkmemnode(m);
            linkmemnode(m, lower, above);
            above = m;
            moved = 1;
        } else {
            above = lower;
        }
    }
    return moved;
}

// The mirror image: moves movable blocks down toward start (a LOW node).
int compactmemlow(MEM_BLOCK *start, MEM_BLOCK *stop)
{
    int moved = 0;
    MEM_BLOCK *below = start; // the floor is its end
    while (below && below != stop) {
        MEM_BLOCK *upper = nextmemblock(below);
        if (!upper) break;
        if (memblockend(below) >= upper->address) {
            below = upper;
            continue;
        }
        MEM_BLOCK *m = upper;
        while (m && m != stop && !memmovable(m))
            m = nextmemblock(m);
        if (!m || m == stop) break;
        uint32_t floor = (uint32_t)memblockend(below);
        if (m == upper) {
            moveblock(m, floor);
            below = m;
            moved = 1;
        } else if ((int64_t)upper->address - floor >= m->length) {
            moveblock(m, floor);
            unlinkmemnode(m);
            linkmemnode(m, below, upper);
            below = m;
            moved = 1;
        } else {
            below = upper;
        }
    }
    return moved;
}

int packmemhigh()
{
    MEM_CLASS *c = memclassof(MB_RAM);
    return c->low ? compactmemhigh(c->high, c->low) : 0;
}

int packmemlow()
{
    MEM_CLASS *c = memclassof(MB_RAM);
    return c->low ? compactmemlow(c->low, c->high) : 0;
}

// ---- free space and cached blocks -------------------------------------------------

int32_t largestfreegap(uint32_t flags)
{
    MEM_CLASS *c = memclassof(flags);
    if (!c->low) return 0;
    if (memmanager.memautocompact) compactmemhigh(c->high, c->low);
    int64_t best = 0;
    for (MEM_BLOCK *n = c->low; n && n != c->high; n = nextmemblock(n)) {
        MEM_BLOCK *above = nextmemblock(n);
        if (!above) break;
        int64_t gap = (int64_t)above->address - memblockend(n) - c->sentinelsize;
        if (gap > best) best = gap;
    }
    return best > INT32_MAX ? INT32_MAX : (int32_t)best;
}

int32_t getlargestfree(uint32_t flags)
{
    return largestfreegap(flags);
}

int32_t getlargestfreeram()
{
    return largestfreegap(MB_RAM);
}

MEM_BLOCK *choosecachedmem(uint32_t flags)
{
    uint32_t least = flags & MB_PRIORITY;
    MEM_BLOCK *best = nullptr;
    eachmemblock(memclassof(flags), [&](MEM_BLOCK *n) {
        if (!(n->flags & MB_PURGABLE) || (n->flags & MB_SYSTEM)) return;
        uint32_t priority = n->flags & MB_PRIORITY;
        if (priority < least) return;
        if (!best) {
            best = n;
            return;
        }
        uint32_t bestpriority = best->flags & MB_PRIORITY;
        // Age counts in serials, which may wrap: the unsigned difference
        // stays right across the wrap.
        uint32_t age = memmanager.memserial - n->serial,
                 bestage = memmanager.memserial - best->serial;
        if (priority > bestpriority || (priority == bestpriority && age > bestage)) best = n;
    });
    return best;
}

int purgecachedmem(uint32_t flags)
{
    MEM_BLOCK *victim = choosecachedmem(flags);
    if (!victim) return 0;
    purgememblock(victim);
    return 1;
}

// ---- accessors and totals ---------------------------------------------------------

void *getmemaddress(MEM_BLOCK *block)
{
    return block ? pcptr(block->address) : nullptr;
}

int32_t getmemlength(MEM_BLOCK *block)
{
    return block ? block->requested : 0;
}

int32_t getmemsize(const void *address)
{
    MEM_BLOCK *b = findmemblock(address);
    return b ? b->requested : 0;
}

void setmemrelocatable(MEM_BLOCK *block)
{
    if (block) block->flags |= MB_RELOCATABLE;
}

void clearmemrelocatable(MEM_BLOCK *block)
{
    if (block) block->flags &= ~MB_RELOCATABLE;
}

int32_t getfixedmemtotal()
{
    int64_t total = 0;
    eachmemblock(memclassof(MB_RAM), [&](MEM_BLOCK *n) {
        if (!(n->flags & (MB_SYSTEM | MB_PURGABLE | MB_RELOCATABLE))) total += n->length;
    });
    return (int32_t)total;
}

int32_t getrelocatablememtotal()
{
    int64_t total = 0;
    eachmemblock(memclassof(MB_RAM), [&](MEM_BLOCK *n) {
        if (!(n->flags & MB_SYSTEM) && (n->flags & MB_RELOCATABLE)) total += n->length;
    });
    return (int32_t)total;
}

// ---- break points -----------------------------------------------------------------

void membreak(MEM_BLOCK *block)
{
    // The fatal exit frees blocks of its own; they must not fire again.
    memmanager.membreakhook = nullbreak;
    FATALERROR(MEMMAN, "membreak - MEMORY BLOCK BREAK POINT.\nBLOCK '%.12s' @ %lx, LENGTH %ld\n",
               block->name, (unsigned long)block->address, (long)block->requested);
}

void breakmemblock(MEM_BLOCK *block, int on)
{
    if (!checkmemblock(block, MEMMAN, __LINE__, "breakmemblock", "BREAK")) return;
    if (on)
        block->flags |= MB_BREAK;
    else
        block->flags &= ~MB_BREAK;
}

void breakmemnode(MEM_BLOCK *block, int on)
{
    breakmemblock(block, on);
}

void breakmem(const void *address, int on)
{
    MEM_BLOCK *b = findmemblock(address);
    if (b) breakmemblock(b, on);
}
