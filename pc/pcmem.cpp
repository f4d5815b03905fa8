// pcmem.cpp - the linear address space, the program's heap in extended
// memory and the DOS memory pool.
#include "pcmem.h"
#include "machine.h"
#include "winpages.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sys/mman.h>
#include <unistd.h>

uint8_t *pcmemory = nullptr;
uint32_t pcmemsize = 0;

namespace {

// A first-fit allocator over one region; the map holds start -> size of the
// blocks in use. Its bookkeeping is the PC's own, outside the address space,
// as a real allocator's headers would be invisible to the program's blocks.
struct REGION {
    uint32_t start = 0;
    uint32_t end = 0;
    uint32_t granule = 16;
    std::map<uint32_t, uint32_t> used;
};

REGION heap;    // extended memory
REGION dospool; // conventional memory below 0xA0000, granule one paragraph
uint32_t lfb_base = 0, lfb_size = 0;
size_t mappedbytes = 0; // the space and the guard page behind it

uint32_t roundup(uint32_t v, uint32_t g)
{
    return (uint32_t)(((uint64_t)v + g - 1) / g * g);
}

uint32_t region_alloc(REGION &r, uint32_t size)
{
    if (size == 0) return 0;
    uint64_t want = roundup(size, r.granule);
    uint32_t at = r.start;
    for (auto &[s, n] : r.used) {
        if (s - at >= want) break;
        at = s + n;
    }
    if ((uint64_t)at + want > r.end) return 0;
    r.used[at] = (uint32_t)want;
    return at;
}

uint32_t region_largest(const REGION &r)
{
    uint32_t best = 0, at = r.start;
    for (auto &[s, n] : r.used) {
        if (s - at > best) best = s - at;
        at = s + n;
    }
    if (r.end - at > best) best = r.end - at;
    return best / r.granule * r.granule;
}

} // namespace

int pcinside(const void *p, size_t len)
{
    // On integers: a pointer into some other object is not comparable with
    // one into the space.
    if (!pcmemory) return 0;
    uintptr_t off = (uintptr_t)p - (uintptr_t)pcmemory;
    return off <= pcmemsize && len <= pcmemsize - off;
}

void pcbadpointer(const void *p, const char *file, int line)
{
    std::fprintf(stderr,
                 "korva: %s:%d: pointer %p lies outside the PC's memory (%p, %u bytes); "
                 "it has no linear address\n",
                 file, line, p, (const void *)pcmemory, pcmemsize);
    pcexit(2);
}

uint8_t pcpeekb(uint32_t lin) { return lin < pcmemsize ? pcmemory[lin] : 0xFF; }

uint16_t pcpeekw(uint32_t lin) { return (uint16_t)(pcpeekb(lin) | pcpeekb(lin + 1) << 8); }

uint32_t pcpeekd(uint32_t lin) { return pcpeekw(lin) | (uint32_t)pcpeekw(lin + 2) << 16; }

void pcpokeb(uint32_t lin, uint8_t v)
{
    if (lin < pcmemsize) pcmemory[lin] = v;
}

void pcpokew(uint32_t lin, uint16_t v)
{
    pcpokeb(lin, (uint8_t)v);
    pcpokeb(lin + 1, (uint8_t)(v >> 8));
}

void pcpoked(uint32_t lin, uint32_t v)
{
    pcpokew(lin, (uint16_t)v);
    pcpokew(lin + 2, (uint16_t)(v >> 16));
}

uint32_t pcheapalloc(uint32_t size) { return region_alloc(heap, size); }

uint32_t pcheapsize(uint32_t lin)
{
    auto it = heap.used.find(lin);
    return it == heap.used.end() ? 0 : it->second;
}

uint32_t pcheapgrow(uint32_t lin)
{
    auto it = heap.used.find(lin);
    if (it == heap.used.end()) return 0;
    auto next = std::next(it);
    uint32_t limit = next == heap.used.end() ? heap.end : next->first;
    it->second = limit - lin;
    return it->second;
}

void pcheapfree(uint32_t lin) { heap.used.erase(lin); }

uint32_t pcheaplargest() { return region_largest(heap); }

uint16_t pcdosalloc(uint32_t paragraphs, uint32_t *largest)
{
    uint32_t lin = paragraphs && paragraphs <= 0xFFFF ? region_alloc(dospool, paragraphs * 16) : 0;
    if (!lin) {
        if (largest) *largest = region_largest(dospool) / 16;
        return 0;
    }
    return (uint16_t)(lin >> 4);
}

int pcdosfree(uint16_t segment) { return dospool.used.erase((uint32_t)segment << 4) ? 1 : 0; }

uint32_t pcdoslargest() { return region_largest(dospool); }

uint32_t pclfbbase() { return lfb_base; }
uint32_t pclfbsize() { return lfb_size; }

void pcmeminit(uint32_t extended_bytes, uint32_t dos_bytes, uint32_t lfb_bytes)
{
    pcmemfree();
    extended_bytes = roundup(extended_bytes, 4096);
    lfb_bytes = roundup(lfb_bytes, 4096);
    uint64_t total = (uint64_t)PC_EXTENDED + extended_bytes + lfb_bytes;
    if (total > 0xF0000000u) total = 0xF0000000u;
    pcmemsize = (uint32_t)total;
    // Mapped rather than allocated, so the VGA window lies on page bounds
    // and can be mapped over (winpages.h); a page no access reaches stands
    // behind the end, where an overrun faults at once.
    size_t page = (size_t)sysconf(_SC_PAGESIZE);
    size_t bytes = ((size_t)pcmemsize + page - 1) / page * page;
    void *space = mmap(nullptr, bytes + page, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (space == MAP_FAILED) std::abort();
    mappedbytes = bytes + page;
    pcmemory = (uint8_t *)space;
    mprotect(pcmemory + bytes, page, PROT_NONE);
    winpagesmap(pcmemory + PC_VGAWINDOW);
    heap = REGION{};
    heap.start = PC_EXTENDED;
    heap.end = PC_EXTENDED + extended_bytes;
    lfb_base = heap.end;
    lfb_size = lfb_bytes;
    // The DOS pool ends at the VGA window; what lies below it belongs to DOS,
    // the drivers, the program's loader and the extender's transfer buffer.
    uint32_t lowest = PC_TRANSFER + PC_TRANSFERSIZE;
    uint32_t want = roundup(dos_bytes, 16);
    dospool = REGION{};
    dospool.granule = 16;
    dospool.end = PC_DOSTOP;
    dospool.start = want > PC_DOSTOP - lowest ? lowest : PC_DOSTOP - want;
}

void pczero(uint32_t lin, uint32_t bytes)
{
    if (!pcmemory || lin >= pcmemsize) return;
    if (bytes > pcmemsize - lin) bytes = pcmemsize - lin;
    uintptr_t page = (uintptr_t)sysconf(_SC_PAGESIZE);
    uintptr_t from = (uintptr_t)(pcmemory + lin), to = from + bytes;
    uintptr_t first = (from + page - 1) / page * page, last = to / page * page;
    // The VGA window's pages may be mapped over (winpages.h): only extended
    // memory and the frame buffer above it are given back.
    if (lin < PC_EXTENDED || first >= last ||
        madvise((void *)first, last - first, MADV_DONTNEED) != 0) {
        std::memset(pcmemory + lin, 0, bytes);
        return;
    }
    std::memset((void *)from, 0, first - from);
    std::memset((void *)last, 0, to - last);
}

void pcmemfree()
{
    if (pcmemory) {
        winpagesunmap();
        munmap(pcmemory, mappedbytes);
    }
    pcmemory = nullptr;
    mappedbytes = 0;
    pcmemsize = 0;
    heap = REGION{};
    dospool = REGION{};
}
