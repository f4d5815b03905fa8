// Cached blocks taken back by name, a class that spills its cached blocks
// into a cache class, and galloc's guarded blocks.
#include "cmn/init.h"
#include "cmn/memman.h"
#include "memtest.h"
#include "testpc.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

// NODES sizes the fixture's node pool; CLASSSTART, the first usable address of class 0, is
// computed from it, and CLASSEND is where blocks taken from the HIGH end finish.
constexpr int NODES = 30;
constexpr uint32_t CLASSSTART = memtestclassstart(NODES);
constexpr uint32_t CLASSEND = MEMTESTCLASSEND;

// Each TEST_F gets its own MemTestArena with 30 nodes, so no test sees blocks left behind by
// another.
struct MemCache : MemTestArena<NODES> {
};

} // namespace

TEST_F(MemCache, CachedBlockComesBackByFileNameWithItsContents)
{
    // Flags 0 place the block at the low end; only the base name of the path is stored, which is
    // why the lookups below can use a different path or the bare name.
    MEM_BLOCK *b = reservememfatal("C:\\DATA\\TEAMS.DAT", 4000, 0);
    std::strcpy((char *)getmemaddress(b), "teams");
    // Caching leaves the data where it is but makes the block purgable and writes priority 2 into
    // the MB_PRIORITY bits.
    cachememblock(b, 2);
    EXPECT_TRUE(b->flags & MB_PURGABLE);
    EXPECT_EQ(b->flags & MB_PRIORITY, 2u);
    EXPECT_EQ(findcachedrammemblock("TEAMS.DAT"), b);
    // The query is reduced to its base name as well, so another drive and directory still find the
    // block.
    EXPECT_EQ(findcachedmemblock("D:\\OTHER\\TEAMS.DAT", MB_RAM), b) << "compared by base name";
    EXPECT_EQ(findcachedrammemblock("teams.dat"), nullptr) << "names compare case-sensitively";
    // Another reservation moves the cached block out of the way.
    reservememfatal("other", 100, 0);
    // The cached block now ends exactly at CLASSEND: it was moved to the top of the class, and the
    // reclaim below shows its bytes moved with it.
    EXPECT_EQ(memblockend(b), (int64_t)CLASSEND);

    // reclaimmem looks the cached block up by base name and hands back a host pointer to its data,
    // or nullptr when nothing by that name is cached.
    char *again = (char *)reclaimmem("C:\\DATA\\TEAMS.DAT");
    ASSERT_NE(again, nullptr);
    EXPECT_STREQ(again, "teams");
    MEM_BLOCK *back = findmemblock(again);
    EXPECT_FALSE(back->flags & MB_PURGABLE);
    EXPECT_TRUE(checksentinel(back));
    // requested keeps the caller's 4000, not the rounded length.
    EXPECT_EQ(back->requested, 4000);
    // Not relocatable: it is reserved afresh where its flags put it, low.
    EXPECT_EQ(back->address, CLASSSTART + 112);
    EXPECT_EQ(findcachedrammemblock("TEAMS.DAT"), nullptr);
    // Once reclaimed the block is in use, so a second reclaim finds no cached block and returns
    // nullptr instead of stopping.
    EXPECT_EQ(reclaimmemblock("TEAMS.DAT"), nullptr) << "no longer cached";
    // With argument 0, validatemem reports by its return value, 1 meaning every sentinel checked
    // out.
    EXPECT_EQ(validatemem(0), 1);
}

TEST_F(MemCache, RelocatableCachedBlockIsReturnedAsItStands)
{
    // MB_RELOCATABLE sends the reclaim down a different path from the test above.
    MEM_BLOCK *b = reservememfatal("shape.shp", 300, MB_RELOCATABLE);
    std::memset(getmemaddress(b), 's', 300);
    // cachemem works from the host pointer and gives the default priority 1.
    cachemem(getmemaddress(b));
    EXPECT_EQ(b->flags & MB_PRIORITY, 1u);
    uint32_t at = b->address;
    // A relocatable cached block is handed back as the same node at the same address, with its
    // purgable flag cleared.
    EXPECT_EQ(reclaimmemblock("shape.shp"), b);
    EXPECT_EQ(b->address, at);
    EXPECT_FALSE(b->flags & MB_PURGABLE);
    EXPECT_EQ(((char *)getmemaddress(b))[299], 's');
}

TEST_F(MemCache, PurgedCacheCannotBeReclaimed)
{
    MEM_BLOCK *b = reservememfatal("music.dat", 30000, 0);
    // The 40000-byte request cannot fit beside this block, and its priority bits of 0 allow a
    // cached block at priority 4 to be purged for it.
    cachemempriority(getmemaddress(b), 4);
    EXPECT_EQ(b->flags & MB_PRIORITY, 4u);
    // ASSERT, because the purge is the only way this request can succeed.
    ASSERT_NE(reservememfatal("level.dat", 40000, 0), nullptr);
    EXPECT_EQ(reclaimmem("music.dat"), nullptr);
    // A count of 0 means no cached block remains to be freed.
    EXPECT_EQ(freecachedmemory(0), 0) << "nothing cached is left";
}

TEST_F(MemCache, NonRelocatableReclaimStaysInPlaceWhenNoFreshBlockFits)
{
    MEM_BLOCK *b = reservememfatal("big.dat", 40000, 0);
    std::memset(getmemaddress(b), 'b', 40000);
    // cachememnode takes the node itself rather than a host pointer.
    cachememnode(b);
    // 20000 bytes fit without purging big.dat, which stays cached.
    reservememfatal("fill", 20000, 0);
    // 40000 more cannot be found now that big.dat is in use again.
    MEM_BLOCK *back = reclaimmemblock("big.dat");
    // No fresh 40000-byte gap exists once big.dat counts as in use, so the reclaim returns the
    // cached block itself, in place and with its data intact.
    EXPECT_EQ(back, b);
    EXPECT_FALSE(b->flags & MB_PURGABLE);
    EXPECT_EQ(((char *)getmemaddress(b))[39999], 'b');
}

TEST_F(MemCache, ClassWithACacheClassKeepsItsVictimThere)
{
    // Two classes of our own inside class 0: class 3 spills into class 1.
    MEM_BLOCK *area1 = reservememfatal("area1", 4096, 0);
    // Both areas are ordinary blocks of class 0; the two initmemclass calls turn them into the
    // ranges of the new classes.
    MEM_BLOCK *area3 = reservememfatal("area3", 2048, 0);
    initmemclass("CACHE", 0x100, area1->address, area1->address + 4096, 16, 16, 0, 1);
    // The seventh argument, 0x100, names the CACHE class above as the place where SPILLS puts
    // cached blocks it has to displace.
    initmemclass("SPILLS", 0x300, area3->address, area3->address + 2048, 16, 16, 0x100, 1);
    // "victim" takes 1500 of SPILLS' 2048 bytes, so a second 1500-byte request cannot fit beside
    // it.
    MEM_BLOCK *v = reservememfatal("victim", 1500, 0x300);
    std::memset(getmemaddress(v), 'v', 1500);
    cachememblock(v, 3);
    // Instead of purging the victim, the manager copies it into the cache class, keeping its name,
    // requested size, purgable flag, priority 3 and sentinel.
    ASSERT_NE(reservememfatal("newcomer", 1500, 0x300), nullptr);
    EXPECT_EQ(findcachedmemblock("victim", 0x300), nullptr);
    MEM_BLOCK *kept = findcachedmemblock("victim", 0x100);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->requested, 1500);
    // The class bits now read 0x100: the kept copy is a block of the cache class, no longer of
    // SPILLS.
    EXPECT_EQ(kept->flags & (MB_CLASS | MB_PURGABLE | MB_PRIORITY), 0x100u | MB_PURGABLE | 3u);
    EXPECT_EQ(((char *)getmemaddress(kept))[0], 'v');
    EXPECT_EQ(((char *)getmemaddress(kept))[1499], 'v');
    EXPECT_TRUE(checksentinel(kept));
}

TEST_F(MemCache, CachingFatalStops)
{
    // Each case runs in its own child process through EXPECT_EXIT, which must exit with code 2 and
    // whose stderr must match the regex in message.
    struct {
        const char *what;
        void (*action)();
        const char *message;
    } cases[] = {
        {"null", [] { cachememblock(nullptr, 1); },
         "^cachememblock - NULL pointer\nFILE cmn\\\\cache LINE [0-9]+"},
        {"system", [] { cachememnode(memmanager.classes[0].high); },
         "^cachememblock - CAN NOT CACHE SYSTEM BLOCKS\n"},
        {"sentinel",
         [] {
             // Byte 64 is the first sentinel byte just past the 64 requested bytes, so the check
             // inside cachememblock fails before anything is cached.
             MEM_BLOCK *b = reservememfatal("sound.raw", 64, 0);
             ((char *)getmemaddress(b))[64] = 0;
             cachememblock(b, 1);
         },
         "^cachememblock - SENTINEL CORRUPTED.  BLOCK 'sound.raw' @ 1004b0, LENGTH 64\n"},
        {"break point",
         [] {
             MEM_BLOCK *b = reservememfatal("watched", 10, 0);
             // With a break point set, caching the block runs the break hook first, and by default
             // that stops the program.
             breakmemblock(b, 1);
             cachememblock(b, 1);
         },
         "^membreak - MEMORY BLOCK BREAK POINT.\nBLOCK 'watched' @ 1004b0, LENGTH 10\n"},
        {"not a block", [] { cachemem(pcptr(CLASSSTART)); }, "^findmemblock - BLOCK NOT FOUND"},
    };
    // In the "not a block" case CLASSSTART holds no reserved block, so the lookup behind cachemem
    // fails.
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(
            {
                tostderr();
                c.action();
            },
            testing::ExitedWithCode(2), c.message);
    }
}

TEST_F(MemCache, GallocWrapsTheDataInGuards)
{
    // galloc reserves 12 extra bytes: an 8-byte header ("GMEM", then the 32-bit size) before the
    // pointer it returns and a 4-byte "GEND" tail after the data, so 100 bytes become a block with
    // 112 requested.
    uint8_t *p = (uint8_t *)galloc(100);
    ASSERT_NE(p, nullptr);
    // gallocount goes up by one for each galloc and down by one for each successful gfree.
    EXPECT_EQ(gallocount, 1);
    EXPECT_EQ(std::memcmp(p - 8, "GMEM", 4), 0);
    int32_t size;
    std::memcpy(&size, p - 4, 4);
    EXPECT_EQ(size, 100);
    EXPECT_EQ(std::memcmp(p + 100, "GEND", 4), 0);
    // The block starts at the header, 8 bytes before what galloc returned, and findmemblock
    // matches only that start.
    MEM_BLOCK *b = findmemblock(p - 8);
    EXPECT_EQ(b->requested, 112);
    EXPECT_TRUE(std::memcmp(b->name, "galloc", 7) == 0);
    uint8_t *q = (uint8_t *)galloc(1);
    EXPECT_EQ(gallocount, 2);
    EXPECT_EQ(gfree(p), 1);
    // gfree overwrites the tag with "GFRE"; the "twice" case below expects its own message when
    // the same pointer is freed again.
    EXPECT_EQ(std::memcmp(p - 8, "GFRE", 4), 0);
    EXPECT_EQ(gallocount, 1);
    EXPECT_EQ(gfree(q), 1);
    EXPECT_EQ(gallocount, 0);
    // With both freed, class 0 again holds only its LOW and HIGH nodes.
    EXPECT_EQ(nextmemblock(memmanager.classes[0].low), memmanager.classes[0].high);
}

TEST_F(MemCache, GallocHonoursTheDefaultMemoryFlags)
{
    // galloc places its block using sysconfig.defaultmemflags, so MB_HIGH makes it end at
    // CLASSEND.
    sysconfig.defaultmemflags = MB_HIGH;
    uint8_t *p = (uint8_t *)galloc(20);
    EXPECT_EQ(memblockend(findmemblock(p - 8)), (int64_t)CLASSEND);
}

TEST_F(MemCache, GfreeStopsOnMisuse)
{
    struct {
        const char *what;
        void (*action)();
        const char *message;
    } cases[] = {
        {"twice",
         [] {
             void *p = galloc(50);
             gfree(p);
             gfree(p);
         },
         "^gfree - ATTEMPT TO FREE MEMORY TWICE\nFILE cmn\\\\galloc LINE [0-9]+"},
        {"one byte past",
         [] {
             char *p = (char *)galloc(50);
             // p[50] is the first byte of the GEND tail.
             p[50] = 'x';
             gfree(p);
         },
         "^gfree - SENTINEL CORRUPTED;\nPROBABLE MEMORY HEAP CORRUPTION\nFILE cmn\\\\galloc"},
        {"smashed header",
         [] {
             char *p = (char *)galloc(50);
             // p[-8] is the first byte of the GMEM tag.
             p[-8] = 0;
             gfree(p);
         },
         "^gfree - SENTINEL CORRUPTED;\n"},
        {"huge size word",
         [] {
             char *p = (char *)galloc(50);
             // A size word that does not match the block makes gfree report corruption as well.
             int32_t huge = 0x2000000;
             std::memcpy(p - 4, &huge, 4);
             gfree(p);
         },
         "^gfree - SENTINEL CORRUPTED;\n"},
        {"not galloc's", [] { gfree(reservememadr("plain", 100, 0)); },
         "^gfree - SENTINEL CORRUPTED;\n"},
        {"null", [] { gfree(nullptr); }, "^gfree - SENTINEL CORRUPTED;\n"},
        {"zero size", [] { galloc(0); }, "^galloc - INVALID SIZE 0\nFILE cmn\\\\galloc"},
        {"negative size", [] { galloc(-3); }, "^galloc - INVALID SIZE -3\n"},
        {"size without room for the guards", [] { galloc(0x7FFFFFFA); },
         "^galloc - INVALID SIZE 2147483642\n"},
        {"out of memory", [] { galloc(100000); },
         "^reservemem - OUT OF MEMORY\nrequested 'galloc': 100012 available: [0-9]+. type 0000 "
         "MB_LOW\n"},
    };
    // The out-of-memory case reports 100012 because galloc adds its 12 guard bytes before
    // reserving; for the same reason 0x7FFFFFFA is refused, since adding 12 takes it past
    // INT32_MAX.
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(
            {
                tostderr();
                c.action();
            },
            testing::ExitedWithCode(2), c.message);
    }
}
