// memman.h - the named-block memory manager: reservation, freeing,
// compaction, purging of cached blocks, sentinels, start-up of the arenas,
// resizing, caching and galloc.
//
// Every block is described by a MEM_BLOCK node; the nodes lie in the PC's
// memory (the pool at the start of the first arena) and link to each other
// by linear address. Addresses handed to callers are host pointers into the
// PC's memory (pcptr of the node's address).
#pragma once
#include "pc/pcmem.h"

#include <cstdint>

#pragma pack(push, 1)
struct MEM_BLOCK {
    uint32_t address;  // linear address of the block's first byte
    char name[12];     // base name, zero-padded; 12 characters have no zero
    int32_t length;    // bytes occupied: requested + sentinel, rounded
    int32_t requested; // bytes asked for; the sentinel lies right behind
    uint32_t flags;    // MB_ bits, class number in bits 8-11
    uint32_t serial;   // memserial when reserved
    uint32_t next;     // node of the next higher block (linear address)
    uint32_t prev;     // node of the next lower block (linear address)
};
#pragma pack(pop)
static_assert(sizeof(MEM_BLOCK) == 40);

enum : uint32_t {
    MB_PRIORITY = 0x0007,
    MB_PURGABLE = 0x0008,
    MB_RELOCATABLE = 0x0010,
    MB_LOW = 0x0000,
    MB_HIGH = 0x0020,
    MB_ALIGN = 0x0040,
    MB_CLASS = 0x0F00,
    MB_RAM = 0x0000,
    MB_DOS = 0x0200,
    MB_BREAK = 0x2000,
    MB_SENTINEL = 0x4000,
    MB_SYSTEM = 0x8000,
};

struct MEM_CLASS {
    MEM_BLOCK *low;           // LOW system node, null while not set up
    MEM_BLOCK *high;          // HIGH system node
    uint32_t granulemask;     // granule - 1
    uint32_t alignmask;       // alignment - 1
    uint32_t cacheclassflags; // class receiving purged cached blocks; 0 none
    uint32_t sentinelsize;    // 4 with sentinels, else 0
};

struct MEM_MANAGER {
    uint32_t start; // first arena; non-zero once initialised
    uint32_t end;
    MEM_BLOCK *freenodes; // pool, chained through next
    uint32_t memlowwaterdos;
    uint32_t memlowwaterram;
    uint32_t memserial;
    int memautocompact;
    void (*membreakhook)(MEM_BLOCK *);
    MEM_CLASS classes[16];
};
extern MEM_MANAGER memmanager;

// Core
MEM_BLOCK *reservemem(const char *name, int32_t size, uint32_t flags, int mustsucceed);
void purgememblock(MEM_BLOCK *block);
MEM_BLOCK *findmemblock(const void *address);
MEM_BLOCK *getmemblock();
void freememnode(MEM_BLOCK *block);
void initmemnodes(MEM_BLOCK *pool, int count);
int compactmemhigh(MEM_BLOCK *start, MEM_BLOCK *stop);
int compactmemlow(MEM_BLOCK *start, MEM_BLOCK *stop);
int packmemhigh();
int packmemlow();
int32_t largestfreegap(uint32_t flags);
int32_t getlargestfree(uint32_t flags);
int32_t getlargestfreeram();
int purgecachedmem(uint32_t flags);
void *getmemaddress(MEM_BLOCK *block);
int32_t getmemlength(MEM_BLOCK *block);
int32_t getmemsize(const void *address);
void setmemrelocatable(MEM_BLOCK *block);
void clearmemrelocatable(MEM_BLOCK *block);
const char *getbasename(const char *path);
// The node that follows or precedes a node in its list (null at the ends).
MEM_BLOCK *nextmemblock(const MEM_BLOCK *block);
MEM_BLOCK *prevmemblock(const MEM_BLOCK *block);

// Wrappers: the base name is fatal on failure, quiet returns null or 0,
// a takes the fatal flag, adr returns the block's address.
MEM_BLOCK *reservememfatal(const char *name, int32_t size, uint32_t flags);
MEM_BLOCK *reservememquiet(const char *name, int32_t size, uint32_t flags);
MEM_BLOCK *reservemema(const char *name, int32_t size, uint32_t flags, int fatal);
void *reservememadr(const char *name, int32_t size, uint32_t flags);
void *reservememadrquiet(const char *name, int32_t size, uint32_t flags);
void *reservememadra(const char *name, int32_t size, uint32_t flags, int fatal);
void freemem(const void *address);
void freememblock(MEM_BLOCK *block);
void freememabove(const void *address);
void freememblockabove(MEM_BLOCK *block);
// Frees what a pointer holds, if anything, and forgets it.
inline void freeblock(void *&address)
{
    if (address) freemem(address);
    address = nullptr;
}
template <typename T> void freelist(T *&list)
{
    void *address = list;
    freeblock(address);
    list = nullptr;
}
MEM_BLOCK *findmemblockbyname(const char *name, uint32_t classflags);
MEM_BLOCK *findrammemblockbyname(const char *name);
int32_t getfixedmemtotal();
int32_t getrelocatablememtotal();
void breakmemblock(MEM_BLOCK *block, int on);
void breakmem(const void *address, int on);
void breakmemnode(MEM_BLOCK *block, int on);
void membreak(MEM_BLOCK *block);

// Sentinels
void setsentinel(MEM_BLOCK *block);
int checksentinel(MEM_BLOCK *block);
int validatemem(int fatal);

// Class set-up
void initmemclass(const char *name, uint32_t classflags, uint32_t low, uint32_t high,
                  uint32_t granule, uint32_t alignment, uint32_t cacheclassflags, int sentinel);
void chainmemclass(const char *name, uint32_t baseflags, uint32_t classflags, uint32_t low,
                   uint32_t high, uint32_t granule, uint32_t alignment, uint32_t cacheclassflags,
                   int sentinel);
void addmemchunk(const char *name, uint32_t classflags, uint32_t low, uint32_t high);
int32_t unlinklastmemchunk(uint32_t classflags);
uint32_t getlastmemchunk(uint32_t classflags);
void unlinkmemclassarea(uint32_t classflags, uint32_t address);

// Start-up
extern uint32_t memchunks[16];
extern uint16_t dosmemselector;
int32_t initmemman(int nodes, int32_t maxram, int32_t ramreserve, int32_t dosmax,
                   int32_t dosreserve);
int32_t initmemmandefault(int nodes);
int32_t initmemmanlimit(int nodes, int32_t maxram, int32_t dosmax);
int32_t initmemmanreserve(int nodes, int32_t ramreserve, int32_t dosreserve);
int32_t initmemmanadr(int nodes, void *address, int32_t size);
void restorememman();

// Resizing
int32_t resizememblock(MEM_BLOCK *block, int32_t size, int fatal);
int32_t resizemem(const void *address, int32_t size);
int32_t resizememquiet(const void *address, int32_t size);
int32_t resizemema(const void *address, int32_t size, int fatal);
int32_t resizememblockfatal(MEM_BLOCK *block, int32_t size);
int32_t resizememblockquiet(MEM_BLOCK *block, int32_t size);

// Caching
void cachememblock(MEM_BLOCK *block, int priority);
void cachememnode(MEM_BLOCK *block);
void cachemem(const void *address);
void cachemempriority(const void *address, int priority);
MEM_BLOCK *reclaimmemblock(const char *name);
void *reclaimmem(const char *name);
MEM_BLOCK *findcachedmemblock(const char *name, uint32_t classflags);
MEM_BLOCK *findcachedrammemblock(const char *name);
int freecachedmem(uint32_t flags);
int freecachedmemory(uint32_t flags);

// Guarded allocation
extern int gallocount;
void *galloc(int32_t size);
int gfree(void *address);

// Shared by the manager's own modules (memman, initmem, resize, cache,
// sentinel); nothing outside the memory manager calls these.
inline MEM_BLOCK *memnode(uint32_t lin)
{
    return (MEM_BLOCK *)pcptr(lin);
}
MEM_CLASS *memclassof(uint32_t flags);
int memmovable(const MEM_BLOCK *block);
int64_t memblockend(const MEM_BLOCK *block); // address + length (length may be negative)
// The checks a call makes before it works on a caller's block: a null block,
// a break point (its hook fires), a system node ("CAN NOT <verb> SYSTEM
// BLOCKS") and a broken sentinel each stop the program in the caller's name,
// source and line. 1 when the block may be used.
int checkmemblock(MEM_BLOCK *block, const char *source, int line, const char *function,
                  const char *verb);
void setmemname(MEM_BLOCK *block, const char *name);
int memnameis(const MEM_BLOCK *block, const char *name); // base name, over 12 characters
void linkmemnode(MEM_BLOCK *block, MEM_BLOCK *below, MEM_BLOCK *above);
void unlinkmemnode(MEM_BLOCK *block);
MEM_BLOCK *choosecachedmem(uint32_t flags); // the block purgecachedmem would purge
void resetmemmanager();
