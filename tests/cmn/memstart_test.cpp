// Start-up of the memory manager on the PC's heap and DOS memory, the DOS
// class chained behind the RAM class, further heap chunks, and the limits
// a small machine sets.
#include "cmn/init.h"
#include "cmn/memman.h"
#include "testpc.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

// A headless machine with the given amounts of extended and DOS memory in bytes.
PC_CONFIG pcwith(uint32_t extended, uint32_t dos)
{
    PC_CONFIG c = TestPC::headlessconfig();
    c.extended_bytes = extended;
    c.dos_bytes = dos;
    return c;
}

// Compares the whole 12-byte name field against name padded with zeros, so "GAP" matches only if
// the other nine bytes are zero. name may have at most 12 characters.
bool named(const MEM_BLOCK *b, const char *name)
{
    char want[12] = {};
    std::memcpy(want, name, std::strlen(name));
    return std::memcmp(b->name, want, 12) == 0;
}

// The default PC's DOS memory: 560 KB free below 0xA0000.
constexpr uint32_t DOSFREE = 560 << 10;
// DOSSTART is the bottom of the free DOS memory. The manager holds back 32768 bytes of it, so it
// manages 560 KB - 32 KB = 540672 bytes.
constexpr uint32_t DOSSTART = PC_DOSTOP - DOSFREE;
constexpr uint32_t DOSMANAGED = DOSFREE - 32768;

} // namespace

TEST(MemStart, DefaultStartOn32MegabytesTakesAnArenaOf16000000Bytes)
{
    TestPC pc; // 32 MB extended, 560 KB DOS
    // The arena is capped at 16,000,000 bytes, and the total also counts the managed DOS bytes.
    int32_t total = initmemmandefault(200);
    EXPECT_EQ(total, (int32_t)(16000000 + DOSMANAGED));
    EXPECT_EQ(memmanager.start, PC_EXTENDED);
    EXPECT_EQ(memmanager.end, PC_EXTENDED + 16000000);
    EXPECT_EQ(memchunks[0], PC_EXTENDED);
    for (int i = 1; i < 16; i++)
        EXPECT_EQ(memchunks[i], 0u) << i;
    // What lay beyond the 16,000,000 bytes went back to the heap.
    EXPECT_EQ(pcheaplargest(), (32u << 20) - 16000000);

    // The node pool of 200 records comes first; its nodes are the LOW and
    // HIGH nodes themselves.
    const MEM_CLASS &ram = memmanager.classes[0];
    const MEM_CLASS &dos = memmanager.classes[2];
    ASSERT_NE(ram.low, nullptr);
    // Each node record takes 40 bytes, so 200 records fill 8000 bytes and the LOW node's address,
    // the first usable byte, is PC_EXTENDED + 8000.
    EXPECT_EQ(ram.low->address, PC_EXTENDED + 200 * 40);
    EXPECT_GE(pclin(ram.low), PC_EXTENDED);
    EXPECT_LT(pclin(ram.low), PC_EXTENDED + 200 * 40);
    EXPECT_TRUE(named(ram.low, "LOW MB_RAM  "));
    EXPECT_EQ(ram.low->flags, (uint32_t)MB_SYSTEM);
    // Granules and alignment of 16 and a 4-byte sentinel give the rounding of requested + 4 up to
    // a multiple of 16 that block lengths follow.
    EXPECT_EQ(ram.granulemask, 15u);
    EXPECT_EQ(ram.alignmask, 15u);
    EXPECT_EQ(ram.sentinelsize, 4u);
    EXPECT_EQ(ram.cacheclassflags, 0u);

    // The DOS class: free conventional memory less 32 KB, chained behind.
    ASSERT_NE(dos.low, nullptr);
    EXPECT_EQ(dos.low->address, DOSSTART);
    EXPECT_EQ(dos.high->address, DOSSTART + DOSMANAGED);
    EXPECT_TRUE(named(dos.low, "LOW MB_DOS  "));
    EXPECT_TRUE(named(dos.high, "HIGH MB_DOS "));
    EXPECT_EQ(dos.high->flags, (uint32_t)(MB_SYSTEM | MB_HIGH | MB_DOS));
    EXPECT_NE(dosmemselector, 0);
    EXPECT_EQ(pcdoslargest(), 32768u) << "the reserve held during start-up is free again";
    // The RAM class and the DOS class end at the same HIGH node. The old RAM HIGH node stays in
    // the chain as the joint, a block that spans from the arena's end to DOSSTART, its length
    // being the signed 32-bit difference.
    EXPECT_EQ(ram.high, dos.high);
    MEM_BLOCK *joint = prevmemblock(dos.low);
    ASSERT_NE(joint, nullptr);
    EXPECT_TRUE(named(joint, "HIGH MB_RAM "));
    EXPECT_EQ(joint->address, PC_EXTENDED + 16000000);
    EXPECT_EQ(joint->length, (int32_t)DOSSTART - (int32_t)(PC_EXTENDED + 16000000));
    EXPECT_EQ(memmanager.memlowwaterram, (uint32_t)total);
    EXPECT_EQ(memmanager.memlowwaterdos, 0xA0000u);
}

TEST(MemStart, ClassZeroHighRequestsLandAtTheTopOfDosMemory)
{
    TestPC pc;
    initmemmandefault(200);
    MEM_BLOCK *h = reservememfatal("high", 100, MB_RAM | MB_HIGH);
    // A class-0 request flagged high goes to the top of the managed DOS memory, not to the top of
    // the RAM arena.
    EXPECT_EQ(h->address + h->length, DOSSTART + DOSMANAGED);
    MEM_BLOCK *d = reservememfatal("dos", 100, MB_DOS);
    EXPECT_EQ(d->address, DOSSTART);
    // A class-0 request the RAM arena cannot hold spills into DOS memory.
    MEM_BLOCK *big = reservememfatal("big", 15900000, MB_RAM);
    EXPECT_EQ(big->address, PC_EXTENDED + 200 * 40);
    MEM_BLOCK *spill = reservememfatal("spill", 200000, MB_RAM);
    EXPECT_EQ(spill->address, DOSSTART + 112);
    EXPECT_EQ(findmemblock(getmemaddress(spill)), spill);
    EXPECT_EQ(validatemem(1), 1);
    // From the managed DOS bytes take d's 112, spill's 200004 rounded to 200016, h's 112, and 4
    // more for the sentinel a new block would need.
    EXPECT_EQ(getlargestfree(MB_DOS), (int32_t)(DOSMANAGED - 112 - 200016 - 112 - 4));
    // After these reservations the DOS low-water mark equals the largest free DOS block.
    EXPECT_EQ(memmanager.memlowwaterdos, (uint32_t)getlargestfree(MB_DOS));
}

TEST(MemStart, TenMegabytesGiveAnArenaOfAllOfThem)
{
    TestPC pc(pcwith(10 << 20, 560 << 10));
    // 10 MB is below the 16,000,000-byte cap, so the arena takes all of it and nothing goes back
    // to the heap.
    EXPECT_EQ(initmemmandefault(200), (int32_t)((10 << 20) + DOSMANAGED));
    EXPECT_EQ(memmanager.end - memmanager.start, 10u << 20);
    EXPECT_EQ(pcheaplargest(), 0u);
}

TEST(MemStart, SmallMachinesSetTheLimits)
{
    // DEFAULT, LIMIT and RESERVE pick the start-up call; a and b are its two size arguments.
    enum { DEFAULT, LIMIT, RESERVE };
    struct {
        const char *what;
        uint32_t extended, dos;
        int call;
        int32_t a, b;
        uint32_t arena, dosmanaged, heapleft;
    } cases[] = {
        {"1 MB, 64 KB DOS", 1 << 20, 64 << 10, DEFAULT, 0, 0, 1 << 20, 32768, 0},
        {"limited", 1 << 20, 64 << 10, LIMIT, 500000, 20000, 500000, 20000, (1 << 20) - 500000},
        {"limit below the floor", 1 << 20, 64 << 10, LIMIT, 1000, 0, 16384, 32768,
         (1 << 20) - 16384},
        {"reserves", 1 << 20, 64 << 10, RESERVE, 100000, 16384, 948576, 49152, 100000},
        {"no DOS memory", 1 << 20, 0, DEFAULT, 0, 0, 1 << 20, 0, 0},
        {"DOS memory all reserve", 1 << 20, 16 << 10, DEFAULT, 0, 0, 1 << 20, 0, 0},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        TestPC pc(pcwith(c.extended, c.dos));
        int32_t total = c.call == DEFAULT ? initmemmandefault(50)
                        : c.call == LIMIT ? initmemmanlimit(50, c.a, c.b)
                                          : initmemmanreserve(50, c.a, c.b);
        EXPECT_EQ(total, (int32_t)(c.arena + c.dosmanaged));
        EXPECT_EQ(memmanager.end - memmanager.start, c.arena);
        EXPECT_EQ(pcheaplargest(), c.heapleft);
        const MEM_CLASS &dos = memmanager.classes[2];
        if (c.dosmanaged) {
            ASSERT_NE(dos.low, nullptr);
            EXPECT_EQ(dos.high->address - dos.low->address, c.dosmanaged);
        } else {
            EXPECT_EQ(dos.low, nullptr);
            EXPECT_EQ(dosmemselector, 0);
            // Without a DOS class the RAM HIGH node keeps its name, and requests for DOS memory
            // fail.
            EXPECT_TRUE(named(memmanager.classes[0].high, "HIGH MB_RAM "));
            EXPECT_EQ(reservememquiet("dos", 16, MB_DOS), nullptr);
        }
        // Whatever start-up held back is released, so DOS memory not managed stays free to the
        // system.
        EXPECT_EQ(pcdoslargest(), c.dos - c.dosmanaged) << "no DOS memory stays held";
        // The whole arena is usable at once.
        MEM_BLOCK *all = reservememquiet("all", (int32_t)(c.arena - 50 * 40 - 4), MB_RAM);
        ASSERT_NE(all, nullptr);
        EXPECT_EQ(all->address, memmanager.start + 50 * 40);
        pcstop();
    }
}

TEST(MemStart, FurtherHeapChunksJoinClassZeroBehindAGapNode)
{
    // A heap in two pieces: 1 MB at its start and the rest behind a small
    // block the program holds.
    TestPC pc(pcwith(4 << 20, 0));
    // Allocating 1 MB, pinning 16 bytes behind it and freeing the 1 MB leaves the heap in two free
    // pieces.
    uint32_t first = pcheapalloc(1 << 20);
    uint32_t pin = pcheapalloc(16);
    pcheapfree(first);
    int32_t total = initmemmandefault(50);
    // The larger piece, after the pin, becomes the first arena, and the 1 MB piece joins as a
    // second chunk.
    uint32_t arena = (4 << 20) - (1 << 20) - 16;
    EXPECT_EQ(total, (int32_t)(arena + (1 << 20)));
    EXPECT_EQ(memchunks[0], pin + 16);
    EXPECT_EQ(memchunks[1], first);
    const MEM_CLASS &ram = memmanager.classes[0];
    MEM_BLOCK *gap = prevmemblock(ram.high);
    ASSERT_NE(gap, nullptr);
    EXPECT_TRUE(named(gap, "GAP"));
    EXPECT_EQ(gap->address, pin + 16 + arena);
    // The GAP node stands between the end of the first arena and the chunk's start, and its length
    // is that signed difference.
    EXPECT_EQ(gap->length, (int32_t)first - (int32_t)gap->address)
        << "the chunk lies below the first arena";
    EXPECT_EQ(gap->requested, gap->length);
    // The class's HIGH node moves to the top of the last chunk joined.
    EXPECT_EQ(ram.high->address, first + (1 << 20));
    EXPECT_EQ(getlastmemchunk(MB_RAM), first);

    // What the first arena cannot hold comes from the chunk.
    MEM_BLOCK *big = reservememfatal("big", (int32_t)arena - 50 * 40 - 4, 0);
    EXPECT_EQ(big->address, memmanager.start + 50 * 40);
    MEM_BLOCK *more = reservememfatal("more", 1000, 0);
    EXPECT_EQ(more->address, first);
    EXPECT_EQ(validatemem(1), 1);

    // A chunk with blocks in it stays; an empty one can be taken away.
    EXPECT_EQ(unlinklastmemchunk(MB_RAM), -1);
    freememblock(more);
    // Once the chunk is empty, taking it out gives back its 1 MB, and the GAP node becomes the
    // empty HIGH node again.
    EXPECT_EQ(unlinklastmemchunk(MB_RAM), 1 << 20);
    EXPECT_TRUE(named(ram.high, "HIGH MB_RAM "));
    EXPECT_EQ(ram.high->length, 0);
    freememblock(big);
    EXPECT_EQ(unlinklastmemchunk(MB_RAM), -1) << "the first arena holds the node pool";
    // 0 means the class has no further chunk.
    EXPECT_EQ(getlastmemchunk(MB_RAM), 0u);
}

TEST(MemStart, RestoreGivesBackHeapAndDosMemory)
{
    TestPC pc;
    initmemmandefault(200);
    // Restoring hands back the whole heap and all DOS memory and clears the chunk list.
    restorememman();
    EXPECT_EQ(pcheaplargest(), 32u << 20);
    EXPECT_EQ(pcdoslargest(), DOSFREE);
    EXPECT_EQ(dosmemselector, 0);
    for (uint32_t c : memchunks)
        EXPECT_EQ(c, 0u);
}

TEST(MemStart, StartsOnACallersAddressRange)
{
    TestPC pc(pcwith(1 << 20, 0));
    uint32_t lin = pcheapalloc(100000);
    // The given range is managed as it is, with no arena cap and no DOS class. Ten records take
    // 400 bytes at its start.
    EXPECT_EQ(initmemmanadr(10, pcptr(lin), 100000), 100000);
    EXPECT_EQ(memmanager.start, lin);
    EXPECT_EQ(memmanager.classes[0].low->address, lin + 400);
    EXPECT_EQ(memmanager.classes[0].high->address, lin + 100000);
    EXPECT_EQ(memmanager.classes[2].low, nullptr);
    // The range less the 400-byte pool and one sentinel.
    EXPECT_EQ(getlargestfreeram(), 100000 - 400 - 4);
    void *p = reservememadr("inside", 1000, 0);
    EXPECT_EQ(pclin(p), lin + 400);
}

TEST(MemStart, StartUpFailuresAreFatal)
{
    EXPECT_EXIT(
        {
            tostderr();
            TestPC pc(pcwith(1 << 20, 0));
            initmemmanadr(100, pcptr(pcheapalloc(1000)), 1000);
        },
        testing::ExitedWithCode(2),
        "^initmemmanadr - INSUFFICIENT MEMORY TO INITIALIZE MEMORY MANAGER\nFILE cmn\\\\initmem "
        "LINE [0-9]+");
    // A heap that cannot give even the 16384-byte floor.
    EXPECT_EXIT(
        {
            tostderr();
            TestPC pc(pcwith(8 << 10, 0));
            initmemmandefault(200);
        },
        testing::ExitedWithCode(2),
        "^initmemman - INSUFFICIENT MEMORY TO INITIALIZE MEMORY MANAGER\nFILE cmn\\\\initmem");
}

TEST(MemStart, AMiddleChunkCanBeTakenOutOfTheClass)
{
    // The heap in three pieces: 1 MB, 512 KB and the rest, each behind a pin.
    TestPC pc(pcwith(4 << 20, 0));
    // Each freed piece sits behind a pin, so the heap has three separate free pieces and the piece
    // after pin2 becomes the first arena.
    uint32_t x1 = pcheapalloc(1 << 20);
    pcheapalloc(16);
    uint32_t x2 = pcheapalloc(512 << 10);
    uint32_t pin2 = pcheapalloc(16);
    pcheapfree(x1);
    pcheapfree(x2);
    initmemmandefault(50);
    EXPECT_EQ(memchunks[0], pin2 + 16);
    EXPECT_EQ(memchunks[1], x1);
    EXPECT_EQ(memchunks[2], x2);
    const MEM_CLASS &ram = memmanager.classes[0];
    // Each later chunk is reached through a GAP node: gap1 bridges to x1, and gap2 stands at x1's
    // end to bridge to x2.
    MEM_BLOCK *gap2 = prevmemblock(ram.high), *gap1 = prevmemblock(gap2);
    ASSERT_TRUE(named(gap1, "GAP") && named(gap2, "GAP"));
    EXPECT_EQ(gap2->address, x1 + (1u << 20));

    // Chunk 1 ends where the second GAP node stands.
    unlinkmemclassarea(MB_RAM, gap2->address);
    // After the unlink, gap1 reaches straight to x2 over the range x1 covered, and gap2 has left
    // the chain.
    EXPECT_EQ(nextmemblock(gap1), ram.high);
    EXPECT_EQ(memblockend(gap1), (int64_t)x2);
    uint32_t arena = memmanager.end - memmanager.start;
    MEM_BLOCK *big = reservememfatal("big", (int32_t)arena - 50 * 40 - 4, 0);
    MEM_BLOCK *next = reservememfatal("next", 1000, 0);
    EXPECT_EQ(big->address, memmanager.start + 50 * 40);
    EXPECT_EQ(next->address, x2) << "chunk 1 is no longer part of the class";
}
