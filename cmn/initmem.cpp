// initmem.cpp - start-up of the memory manager: the heap probe, the first
// arena with the node pool at its start, further heap chunks, the DOS
// memory below 1 MB (DPMI 0100h/0101h), and the class set-up that opens,
// extends, chains and trims the classes.
#include "memman.h"
#include "init.h"
#include "pc/machine.h"
#include "pc/services.h"

#include <cstdio>
#include <cstring>

namespace
{

// The source module named by every fatal stop in this file.
const char INITMEM[] = "cmn\\initmem";

constexpr int32_t MINARENA = 16384;   // the first arena is never smaller
constexpr int32_t MINCHUNK = 10000;   // smaller heap pieces are not worth a chunk
constexpr int32_t DOSRESERVE = 32768; // DOS memory left to DOS by default
constexpr int64_t PROBEDEFAULT = 64 << 20;
constexpr int64_t PROBESTEP = 64 << 10;
constexpr uint16_t DOSASKALL = 0xC000; // more paragraphs than DOS ever has

// Takes a node from the pool, names it from format and name, and stamps it as a system node at
// address with the current serial; returns null when the pool is empty.
MEM_BLOCK *systemnode(const char *format, const char *name, uint32_t flags, uint32_t address)
{
    MEM_BLOCK *b = getmemblock();
    if (!b) return nullptr;
    char text[32];
    std::snprintf(text, sizeof text, format, name);
    setmemname(b, text);
    b->flags = flags;
    b->address = address;
    b->serial = memmanager.memserial;
    return b;
}

// The largest block the heap will give, 64 KB less after each refusal,
// grown to whatever lies free behind it.
int64_t probeheap(int64_t n)
{
    uint32_t lin = 0;
    // Each refusal retries 64 KB smaller: n = 100000 tries 100000, then 34464, then stops. Sizes
    // past 32 bits are cut to UINT32_MAX.
    for (int64_t size = n ? n : PROBEDEFAULT; size > 0 && !lin; size -= PROBESTEP)
        lin = pcheapalloc(size > UINT32_MAX ? UINT32_MAX : (uint32_t)size);
    if (!lin) return 0;
    uint32_t got = pcheapgrow(lin);
    // The probe block is freed again, so the result is only a size, with no memory held.
    pcheapfree(lin);
    return got;
}

// DPMI 0100h: a DOS block of paragraphs; on failure *largest gets the
// largest free block in paragraphs.
int dosalloc(uint32_t paragraphs, uint16_t *segment, uint16_t *selector, uint32_t *largest)
{
    REGS r{};
    r.w.ax = 0x0100;
    // BX is 16 bits wide, so requests clamp to 0xFFFF paragraphs. A set carry flag means failure,
    // and BX then holds the largest free block.
    r.w.bx = (uint16_t)(paragraphs > 0xFFFF ? 0xFFFF : paragraphs);
    int386(0x31, &r, &r);
    if (r.x.cflag) {
        *largest = r.w.bx;
        return 0;
    }
    *segment = r.w.ax;
    *selector = r.w.dx;
    return 1;
}

// DPMI 0101h.
int dosfree(uint16_t selector)
{
    REGS r{};
    r.w.ax = 0x0101;
    r.w.dx = selector;
    int386(0x31, &r, &r);
    return !r.x.cflag;
}

// Clearing the entry keeps restorememman from freeing a chunk that was already handed back.
void dropchunkentry(uint32_t lin)
{
    for (uint32_t &c : memchunks)
        if (c == lin) c = 0;
}

int32_t clamp32(int64_t v)
{
    return v > INT32_MAX ? INT32_MAX : (int32_t)v;
}

} // namespace

// The linear addresses of the heap pieces held: slot 0 is the first arena, 1-14 are further
// chunks, 15 is the refill after giving memory back; 0 marks an empty slot.
uint32_t memchunks[16];
// The selector of the DOS block held for the MB_DOS class; 0 means none.
uint16_t dosmemselector;

namespace
{
void resetinitmem()
{
    std::memset(memchunks, 0, sizeof memchunks);
    dosmemselector = 0;
}
PC_RESET initmemreset(resetinitmem);
} // namespace

// ---- class set-up -------------------------------------------------------------

void initmemclass(const char *name, uint32_t classflags, uint32_t low, uint32_t high,
                  uint32_t granule, uint32_t alignment, uint32_t cacheclassflags, int sentinel)
{
    // A class is a LOW node and a HIGH node linked to each other. Granule and alignment become
    // masks as value - 1 (16 gives 0x0F), so they must be powers of two. An empty pool leaves the
    // class unset.
    uint32_t cls = classflags & MB_CLASS;
    MEM_BLOCK *l = systemnode("LOW %-8s", name, MB_SYSTEM | cls, low);
    MEM_BLOCK *h = systemnode("HIGH %-7s", name, MB_SYSTEM | MB_HIGH | cls, high);
    if (!l || !h) return;
    linkmemnode(l, nullptr, h);
    linkmemnode(h, l, nullptr);
    MEM_CLASS *c = memclassof(classflags);
    c->low = l;
    c->high = h;
    c->granulemask = granule - 1;
    c->alignmask = alignment - 1;
    c->cacheclassflags = cacheclassflags;
    c->sentinelsize = sentinel ? 4 : 0;
}

void chainmemclass(const char *name, uint32_t baseflags, uint32_t classflags, uint32_t low,
                   uint32_t high, uint32_t granule, uint32_t alignment, uint32_t cacheclassflags,
                   int sentinel)
{
    initmemclass(name, classflags, low, high, granule, alignment, cacheclassflags, sentinel);
    MEM_CLASS *base = memclassof(baseflags), *c = memclassof(classflags);
    // Linking a class after itself would make its list a loop, so that case and unset classes are
    // skipped.
    if (!base->high || !c->low || base == c) return;
    MEM_BLOCK *joint = base->high;
    // The base's HIGH node now leads into the chained class, and the base's list ends at that
    // class's HIGH.
    joint->next = pclin(c->low);
    c->low->prev = pclin(joint);
    // Usually negative: DOS memory lies below the heap arena.
    joint->length = (int32_t)((int64_t)c->low->address - joint->address);
    base->high = c->high;
}

void addmemchunk(const char *name, uint32_t classflags, uint32_t low, uint32_t high)
{
    MEM_CLASS *c = memclassof(classflags);
    if (!c->high) return;
    MEM_BLOCK *old = c->high;
    MEM_BLOCK *h =
        systemnode("HIGH %-7s", name, MB_SYSTEM | MB_HIGH | (classflags & MB_CLASS), high);
    if (!h) return;
    // The old HIGH becomes a GAP node whose length reaches the new chunk's start: HIGH at 0x200000
    // and a chunk at 0x300000 give a length of 0x100000.
    setmemname(old, "GAP");
    old->length = old->requested = (int32_t)((int64_t)low - old->address);
    linkmemnode(h, old, nextmemblock(old));
    c->high = h;
}

uint32_t getlastmemchunk(uint32_t classflags)
{
    MEM_CLASS *c = memclassof(classflags);
    if (!c->high) return 0;
    // This walks back from HIGH past any user blocks to the nearest system node. A GAP gives its
    // end, which addmemchunk set to the last chunk's start; reaching LOW gives 0.
    for (MEM_BLOCK *n = prevmemblock(c->high); n && n != c->low; n = prevmemblock(n))
        if (n->flags & MB_SYSTEM) return n->flags & MB_HIGH ? (uint32_t)memblockend(n) : 0;
    return 0;
}

int32_t unlinklastmemchunk(uint32_t classflags)
{
    MEM_CLASS *c = memclassof(classflags);
    if (!c->high) return -1;
    MEM_BLOCK *h = c->high, *gap = prevmemblock(h);
    // Only an empty chunk behind a GAP node can go: the first arena holds the
    // node pool, and a chunk with blocks in it would take them along.
    if (!gap || gap == c->low || (gap->flags & (MB_SYSTEM | MB_HIGH)) != (MB_SYSTEM | MB_HIGH))
        return -1;
    // The chunk's size runs from the GAP's end, its start, to the HIGH node's address, its end.
    int32_t size = (int32_t)((int64_t)h->address - memblockend(gap));
    // The GAP takes over as the class's HIGH, with its name and zero length; the old HIGH node
    // goes back to the pool.
    std::memcpy(gap->name, h->name, 12);
    gap->length = gap->requested = 0;
    gap->next = h->next;
    c->high = gap;
    freememnode(h);
    return size;
}

void unlinkmemclassarea(uint32_t classflags, uint32_t address)
{
    MEM_CLASS *c = memclassof(classflags);
    if (!c->high) return;
    // An area ending at the class's HIGH is the last chunk, which unlinklastmemchunk handles.
    if (c->high->address == address) {
        unlinklastmemchunk(classflags);
        return;
    }
    for (MEM_BLOCK *g = nextmemblock(c->low); g && g != c->high; g = nextmemblock(g)) {
        if ((g->flags & (MB_SYSTEM | MB_HIGH)) != (MB_SYSTEM | MB_HIGH) || g->address != address)
            continue;
        MEM_BLOCK *p = prevmemblock(g);
        if (!p || !(p->flags & MB_SYSTEM)) return; // the chunk holds blocks
        // The system node before the matching GAP grows over the freed area: LOW moves its start
        // up, while an earlier GAP lengthens to the GAP's end.
        if (p == c->low)
            p->address = (uint32_t)memblockend(g);
        else
            p->length = p->requested = (int32_t)(memblockend(g) - p->address);
        unlinkmemnode(g);
        freememnode(g);
        return;
    }
}

// ---- start-up ----------------------------------------------------------------

int32_t initmemman(int nodes, int32_t maxram, int32_t ramreserve, int32_t dosmax,
                   int32_t dosreserve)
{
    // State from an earlier start is dropped first, so each call builds the manager afresh.
    std::memset(memchunks, 0, sizeof memchunks);
    dosmemselector = 0;
    resetmemmanager();

    int64_t s;
    if (maxram) {
        // The probe asks for maxram plus the reserve, so that after the reserve comes off up to
        // maxram is left; the result never exceeds maxram.
        s = probeheap((int64_t)maxram + ramreserve) - ramreserve;
        if (s > maxram) s = maxram;
    } else {
        s = probeheap(0) - ramreserve;
    }
    if (s < MINARENA) s = MINARENA;
    // The arena size is rounded down to 16 bytes after the MINARENA floor.
    s &= ~(int64_t)15;
    uint32_t start = pcheapalloc((uint32_t)s);
    int64_t pool = nodes > 0 ? (int64_t)nodes * (int64_t)sizeof(MEM_BLOCK) : 0;
    // Zero nodes, a failed allocation, or a pool that does not fit (rounded to 16) in the arena
    // all stop here.
    if (!start || !pool || ((pool + 15) & ~15) > s) {
        // The manager stays uninitialised; every reservation refuses.
        if (start) pcheapfree(start);
        FATALERROR(INITMEM, "initmemman - INSUFFICIENT MEMORY TO INITIALIZE MEMORY MANAGER\n");
        return 0;
    }
    memchunks[0] = start;
    memmanager.start = start;
    memmanager.end = start + (uint32_t)s;
    // The node pool sits at the arena's start, and the RAM class begins at the next 16-byte
    // boundary after it.
    initmemnodes((MEM_BLOCK *)pcptr(start), nodes);
    initmemclass("MB_RAM", MB_RAM, start + (uint32_t)((pool + 15) & ~15), start + (uint32_t)s, 16,
                 16, 0, 1);
    int64_t total = s;

    // DOS memory: the first request is meant to fail and report what is free.
    uint16_t segment = 0, selector = 0;
    uint32_t largest = 0;
    // This request is sized never to succeed; success means the DOS memory could not be measured.
    if (dosalloc(DOSASKALL, &segment, &selector, &largest)) {
        FATALERROR(INITMEM, "Too much DOS allocated\n");
        return 0;
    }
    if (!dosreserve) dosreserve = DOSRESERVE;
    // For example, 0x9000 free paragraphs are 589824 bytes, less the default 32768 reserve, giving
    // 557056, then capped at dosmax and rounded to 16.
    int64_t dossize = (int64_t)largest * 16 - dosreserve;
    if (dosmax && dosmax < dossize) dossize = dosmax;
    dossize &= ~(int64_t)15;
    uint32_t doslin = 0;
    int64_t dosheld = dosreserve;
    if (dossize > 0) {
        uint32_t available = 0;
        if (!dosalloc((uint32_t)(dossize / 16), &segment, &selector, &available)) {
            FATALERROR(INITMEM, "initmemman - DOS MEMORY NOT ALLOCATED %x REQUESTED %x AVAILABLE\n",
                       (unsigned)dossize, available * 16);
            return 0;
        }
        dosmemselector = selector;
        doslin = (uint32_t)segment * 16;
    } else {
        // With no DOS class, all free DOS memory is held instead of only the reserve.
        dosheld = (int64_t)largest * 16;
    }

    // Hold the DOS reserve while the heap is asked for more, so that none of
    // it can be served from below 1 MB.
    uint16_t heldselector = 0;
    if (dosheld > 0) {
        uint32_t free = 0;
        if (dosalloc(DOSASKALL, &segment, &heldselector, &free)) {
            // Already held, all of it.
        } else if (free > 1 && !dosalloc(free - 1, &segment, &heldselector, &largest)) {
            FATALERROR(INITMEM,
                       "initmemman - DOS SUB MEMORY NOT ALLOCATED %x REQUESTED %x AVAILABLE\n",
                       (free - 1) * 16, largest * 16);
            return 0;
        }
    }

    for (int i = 1; i <= 14; i++) {
        // Up to 14 more chunks, each the largest piece the heap offers, go into slots 1-14;
        // collection stops at a piece under MINCHUNK.
        int64_t c = probeheap(maxram) & ~(int64_t)15;
        if (c < MINCHUNK) break;
        uint32_t lin = pcheapalloc((uint32_t)c);
        if (!lin) break;
        memchunks[i] = lin;
        addmemchunk("MB_RAM", MB_RAM, lin, lin + (uint32_t)c);
        total += c;
    }

    // Give back the RAM reserve (or what lies beyond maxram), last chunk first.
    int64_t reserve = ramreserve;
    // The amount to give back is the larger of ramreserve and the excess over maxram.
    if (maxram && total > maxram && total - maxram > reserve) reserve = total - maxram;
    int64_t given = 0;
    // Whole chunks go back, last first, until enough is given; the first arena never goes, so the
    // loop may stop short.
    while (given < reserve) {
        uint32_t last = getlastmemchunk(MB_RAM);
        int32_t size = last ? unlinklastmemchunk(MB_RAM) : -1;
        if (size < 0) break;
        pcheapfree(last);
        dropchunkentry(last);
        given += size;
    }
    // Overshoot is taken again: reserve 30000 and a last chunk of 100000 give back 100000, then
    // 70000 returns as chunk 15.
    if (given - reserve > MINCHUNK) {
        int64_t c = (given - reserve) & ~(int64_t)15;
        uint32_t lin = pcheapalloc((uint32_t)c);
        if (lin) {
            memchunks[15] = lin;
            addmemchunk("MB_RAM", MB_RAM, lin, lin + (uint32_t)c);
            given -= c;
        }
    }
    total -= given;

    if (doslin) {
        // DOS memory joins as a class chained after the RAM list and counts in the total.
        chainmemclass("MB_DOS", MB_RAM, MB_DOS, doslin, doslin + (uint32_t)dossize, 16, 16, 0, 1);
        total += dossize;
    }
    // The held DOS reserve is let go only after all heap chunks are taken.
    if (heldselector && !dosfree(heldselector)) {
        FATALERROR(INITMEM, "initmemman - DOS SUB MEMORY NOT RELEASED\n");
        return 0;
    }
    memmanager.memlowwaterram = (uint32_t)clamp32(total);
    memmanager.memlowwaterdos = 0xA0000;
    return clamp32(total);
}

int32_t initmemmandefault(int nodes)
{
    // These are the defaults: at most 16000000 bytes of RAM, no RAM reserve, no DOS limit and the
    // default DOS reserve.
    return initmemman(nodes, 16000000, 0, 0, 0);
}

int32_t initmemmanlimit(int nodes, int32_t maxram, int32_t dosmax)
{
    return initmemman(nodes, maxram, 0, dosmax, 0);
}

int32_t initmemmanreserve(int nodes, int32_t ramreserve, int32_t dosreserve)
{
    return initmemman(nodes, 0, ramreserve, 0, dosreserve);
}

int32_t initmemmanadr(int nodes, void *address, int32_t size)
{
    resetmemmanager();
    int64_t pool = nodes > 0 ? (int64_t)nodes * (int64_t)sizeof(MEM_BLOCK) : 0;
    // Only the caller's memory is used, so nothing goes into memchunks or DOS; the address is
    // rejected unless pcinside accepts the whole range.
    uint32_t start = address && size > 0 && pcinside(address, (size_t)size) ? pclin(address) : 0;
    int64_t classstart = ((int64_t)start + pool + 15) & ~(int64_t)15;
    // The pool must fit, and the 16-aligned class start must stay inside the area.
    if (!start || !pool || size < pool || classstart > (int64_t)start + size) {
        FATALERROR(INITMEM, "initmemmanadr - INSUFFICIENT MEMORY TO INITIALIZE MEMORY MANAGER\n");
        return 0;
    }
    memmanager.start = start;
    memmanager.end = start + (uint32_t)size;
    initmemnodes((MEM_BLOCK *)address, nodes);
    initmemclass("MB_RAM", MB_RAM, (uint32_t)classstart, start + (uint32_t)size, 16, 16, 0, 1);
    memmanager.memlowwaterram = (uint32_t)size;
    return size;
}

// Each held chunk and the DOS block are freed and their records zeroed, so a second call frees
// nothing again.
void restorememman()
{
    for (uint32_t &c : memchunks) {
        if (c) pcheapfree(c);
        c = 0;
    }
    if (dosmemselector) {
        if (!dosfree(dosmemselector))
            FATALERROR(INITMEM, "restorememman - DOS MEMORY NOT RELEASED\n");
        dosmemselector = 0;
    }
}
