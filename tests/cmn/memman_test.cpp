// The memory manager's core: placement, names, purging of cached blocks,
// compaction, sentinels, break points and the fatal stops.
#include "cmn/init.h"
#include "cmn/memman.h"
#include "memtest.h"
#include "testpc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

// The test arena with a pool of 20 nodes.
constexpr int NODES = 20;
// With 20 nodes the arena's class 0 starts lower than in the 30-node cache tests.
constexpr uint32_t CLASSSTART = memtestclassstart(NODES);
constexpr uint32_t CLASSEND = MEMTESTCLASSEND;
// A single reservation of exactly CLASSFREE fills an empty class to CLASSEND, as the quiet-forms
// test shows.
constexpr int32_t CLASSFREE = CLASSEND - CLASSSTART - 4; // largest gap less the sentinel

struct MemCore : MemTestArena<NODES> {
};

void fill(MEM_BLOCK *b, char c)
{
    // Only the requested bytes are written, so the sentinel after them is left alone.
    std::memset(getmemaddress(b), c, (size_t)b->requested);
}

bool filled(MEM_BLOCK *b, char c)
{
    // Stops at the first byte that differs from c.
    const char *p = (const char *)getmemaddress(b);
    for (int32_t i = 0; i < b->requested; i++)
        if (p[i] != c) return false;
    return true;
}

// Every node of class 0 in ascending order, none overlapping the next.
bool listsound()
{
    const MEM_CLASS &c = memmanager.classes[0];
    // A nullptr successor, or one whose prevmemblock does not lead back to n, means the chain is
    // broken in one direction.
    for (MEM_BLOCK *n = c.low; n != c.high; n = nextmemblock(n)) {
        MEM_BLOCK *above = nextmemblock(n);
        if (!above || prevmemblock(above) != n) return false;
        if (memblockend(n) > above->address) return false;
    }
    return true;
}

} // namespace

TEST_F(MemCore, LowBlocksLieBackToBackEachSizePlusFourRoundedTo16)
{
    // Worked lengths: 13 + 4 = 17 rounds up to 32, 28 + 4 = 32 stays 32, 29 + 4 = 33 becomes 48,
    // and 100 + 4 = 104 becomes 112.
    struct {
        int32_t size, length;
    } cases[] = {{1, 16}, {12, 16}, {13, 32}, {28, 32}, {29, 48}, {100, 112}};
    uint32_t at = CLASSSTART;
    // memserial holds the serial the next block will receive; each reservation takes it and moves
    // it on by one.
    uint32_t serial = memmanager.memserial;
    for (auto c : cases) {
        MEM_BLOCK *b = reservememfatal("blk", c.size, MB_LOW);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->address, at) << c.size;
        EXPECT_EQ(b->length, c.length) << c.size;
        EXPECT_EQ(b->requested, c.size);
        EXPECT_EQ(b->serial, serial++);
        // The "BEND" sentinel sits right after the requested bytes, not at the end of the rounded
        // length.
        EXPECT_EQ(std::memcmp(pcptr(b->address + c.size), "BEND", 4), 0);
        EXPECT_TRUE(b->flags & MB_SENTINEL);
        at += c.length;
    }
    EXPECT_TRUE(listsound());
}

TEST_F(MemCore, HighBlocksEndAtTheHighNodeAndGrowDownward)
{
    // "top" (100, so 112 bytes) ends at CLASSEND, and "next" (20, so 32 bytes) ends where "top"
    // begins.
    MEM_BLOCK *a = reservememfatal("top", 100, MB_HIGH);
    MEM_BLOCK *b = reservememfatal("next", 20, MB_HIGH);
    EXPECT_EQ(a->address + a->length, CLASSEND);
    EXPECT_EQ(a->length, 112);
    EXPECT_EQ(b->address + b->length, a->address);
    EXPECT_EQ(nextmemblock(a), memmanager.classes[0].high);
    EXPECT_TRUE(listsound());
}

TEST_F(MemCore, FirstFitTakesTheLowestGapThatIsLargeEnough)
{
    MEM_BLOCK *a = reservememfatal("a", 20, 0); // 32 bytes
    MEM_BLOCK *b = reservememfatal("b", 60, 0); // 64 bytes
    reservememfatal("c", 10, 0);
    freememblock(a);
    freememblock(b);
    // 96 free bytes at the bottom now; 40 needs 48 of them.
    MEM_BLOCK *d = reservememfatal("d", 40, 0);
    EXPECT_EQ(d->address, CLASSSTART);
    MEM_BLOCK *e = reservememfatal("e", 40, 0);
    // e takes the remaining 48 of the 96 freed bytes.
    EXPECT_EQ(e->address, CLASSSTART + 48);
    MEM_BLOCK *f = reservememfatal("f", 1, 0); // no room left below c
    // c occupies CLASSSTART + 96 with 16 bytes (10 + 4 rounded), so f lands just above it at +112.
    EXPECT_EQ(f->address, CLASSSTART + 96 + 16);
}

TEST_F(MemCore, AlignedRequestsFollowTheClassAlignment)
{
    // A class of our own, aligned to 256 bytes, inside a block of class 0.
    MEM_BLOCK *area = reservememfatal("area", 4096, 0);
    uint32_t low = area->address + 16, high = area->address + 4000;
    initmemclass("ALIGNED", 0x100, low, high, 16, 256, 0, 1);
    // Without MB_ALIGN the block sits at the class bottom with the usual 16-byte rounding.
    MEM_BLOCK *plain = reservememfatal("plain", 10, 0x100);
    EXPECT_EQ(plain->address, low);
    EXPECT_EQ(plain->length, 16);
    MEM_BLOCK *aligned = reservememfatal("aligned", 10, 0x100 | MB_ALIGN);
    EXPECT_EQ(aligned->address % 256, 0u);
    // The aligned block starts at the first 256 boundary at or above the end of plain, and its 10
    // bytes plus sentinel round up to a length of 256.
    EXPECT_EQ(aligned->address, (low + 16 + 255) & ~255u);
    EXPECT_EQ(aligned->length, 256);
    MEM_BLOCK *top = reservememfatal("top", 300, 0x100 | MB_ALIGN | MB_HIGH);
    // 300 + 4 = 304 rounds up to 512; the block ends at high rounded down to 256, so it starts 512
    // below that.
    EXPECT_EQ(top->length, 512);
    EXPECT_EQ(top->address, (high & ~255u) - 512);
}

// The stored name is what follows the last '\\', '/' or ':', cut to 12 bytes and zero-padded, with
// no terminator when all 12 are used.
TEST_F(MemCore, NamesAreBaseNamesCutTo12Characters)
{
    struct {
        const char *request, *stored;
    } cases[] = {
        {"players.att", "players.att"},    {"C:\\DATA\\TEAMS.DAT", "TEAMS.DAT"},
        {"data/sub/file.bin", "file.bin"}, {"A:boot", "boot"},
        {"twelvechars.", "twelvechars."},  {"averyveryverylongname.dat", "averyveryver"},
    };
    for (auto c : cases) {
        MEM_BLOCK *b = reservememfatal(c.request, 8, 0);
        char expect[12] = {};
        std::memcpy(expect, c.stored, std::strlen(c.stored));
        EXPECT_EQ(std::memcmp(b->name, expect, 12), 0) << c.request;
        // A lookup by the full request finds the block, so it reduces the name the same way.
        EXPECT_EQ(findrammemblockbyname(c.request), b) << c.request;
    }
    EXPECT_STREQ(getbasename("C:\\A\\B/c:d"), "d");
    EXPECT_STREQ(getbasename("plain"), "plain");
}

TEST_F(MemCore, QuietFormsReturnNullAndLeaveTheManagerAlone)
{
    // These cover size 0, a negative size, a null name, an empty name, the unknown class 0x500,
    // one byte too many and an impossible size; none may take a serial or leave a node behind.
    uint32_t serial = memmanager.memserial;
    EXPECT_EQ(reservememquiet("x", 0, 0), nullptr);
    EXPECT_EQ(reservememquiet("x", -5, 0), nullptr);
    EXPECT_EQ(reservememquiet(nullptr, 10, 0), nullptr);
    EXPECT_EQ(reservememquiet("", 10, 0), nullptr);
    EXPECT_EQ(reservememquiet("x", 10, 0x500), nullptr);
    EXPECT_EQ(reservememquiet("x", CLASSFREE + 1, 0), nullptr);
    EXPECT_EQ(reservememadrquiet("x", 0x7FFFFFFF, MB_HIGH), nullptr);
    EXPECT_EQ(reservememadra("x", CLASSFREE + 1, 0, 0), nullptr);
    // The last argument of the -a forms picks quiet (0) or fatal handling, as the fatal "out of
    // memory high" case shows with 1.
    EXPECT_EQ(reservemema("x", CLASSFREE + 1, 0, 0), nullptr);
    EXPECT_EQ(memmanager.memserial, serial);
    EXPECT_EQ(nextmemblock(memmanager.classes[0].low), memmanager.classes[0].high);
    // The whole free space is still one block's worth.
    MEM_BLOCK *all = reservememquiet("all", CLASSFREE, 0);
    ASSERT_NE(all, nullptr);
    // CLASSFREE bytes plus the four-byte sentinel end exactly at CLASSEND.
    EXPECT_EQ(memblockend(all), (int64_t)CLASSEND);
}

TEST_F(MemCore, AddressFormsHandBackHostPointers)
{
    char *p = (char *)reservememadr("buf", 100, 0);
    ASSERT_NE(p, nullptr);
    // pclin maps the host pointer back to the manager's address, which here is the start of class
    // 0.
    EXPECT_EQ(pclin(p), CLASSSTART);
    MEM_BLOCK *b = findmemblock(p);
    EXPECT_EQ(getmemaddress(b), p);
    // getmemlength and getmemsize report the requested 100, not the rounded 112.
    EXPECT_EQ(getmemlength(b), 100);
    EXPECT_EQ(getmemsize(p), 100);
    freemem(p);
    EXPECT_EQ(nextmemblock(memmanager.classes[0].low), memmanager.classes[0].high);
}

TEST_F(MemCore, ShortReservationPurgesTheHighestPriorityOldestCachedBlock)
{
    MEM_BLOCK *a = reservememfatal("A", 20000, 0);
    cachememblock(a, 3);
    MEM_BLOCK *b = reservememfatal("B", 20000, 0);
    cachememblock(b, 5);
    MEM_BLOCK *c = reservememfatal("C", 20000, 0);
    fill(c, 'c');
    cachememblock(c, 5);
    // 4688 bytes are free: 10000 needs one of the three.
    ASSERT_NE(reservememfatal("D", 10000, 0), nullptr);
    // A and C survive because the purge picks the highest priority number, and on a tie between B
    // and C the block reserved first.
    EXPECT_EQ(findrammemblockbyname("B"), nullptr) << "B is as dear as C but older";
    ASSERT_EQ(findrammemblockbyname("A"), a);
    ASSERT_EQ(findrammemblockbyname("C"), c);
    // Purging B left C's data and sentinel intact.
    EXPECT_TRUE(filled(c, 'c'));
    EXPECT_TRUE(checksentinel(c));

    // A request's priority bits keep cheaper cached blocks: none is at 6.
    EXPECT_EQ(reservememquiet("E", 20000, 6), nullptr);
    EXPECT_EQ(findrammemblockbyname("A"), a);
    EXPECT_EQ(findrammemblockbyname("C"), c);
    // At 4, C (5) may go but A (3) stays.
    ASSERT_NE(reservememquiet("E", 20000, 4), nullptr);
    EXPECT_EQ(findrammemblockbyname("C"), nullptr);
    EXPECT_EQ(findrammemblockbyname("A"), a);
    EXPECT_TRUE(listsound());
}

TEST_F(MemCore, PurgeCachedMemChoosesByPriorityThenAge)
{
    MEM_BLOCK *old1 = reservememfatal("old1", 100, 0);
    MEM_BLOCK *new1 = reservememfatal("new1", 100, 0);
    MEM_BLOCK *old7 = reservememfatal("old7", 100, 0);
    MEM_BLOCK *new7 = reservememfatal("new7", 100, 0);
    reservememfatal("fixed", 100, 0);
    cachememblock(new1, 1);
    // The blocks are cached in reverse order of reservation, yet old1 goes before new1, so age
    // follows reservation order, not caching order.
    cachememblock(old1, 1);
    cachememblock(new7, 7);
    cachememblock(old7, 7);
    const char *order[] = {"old7", "new7", "old1", "new1"};
    for (const char *name : order) {
        ASSERT_NE(findrammemblockbyname(name), nullptr);
        // Each call purges one block and returns 1; once none is cached it returns 0, and the
        // block that was never cached stays.
        EXPECT_EQ(purgecachedmem(0), 1);
        EXPECT_EQ(findrammemblockbyname(name), nullptr) << name;
    }
    EXPECT_EQ(purgecachedmem(0), 0);
    EXPECT_NE(findrammemblockbyname("fixed"), nullptr);
}

TEST_F(MemCore, CompactionKeepsContentsAndSentinels)
{
    // Freeing x1 and x2 leaves gaps around the movable r and q, while x3 stays fixed, so packing
    // has to work around it.
    MEM_BLOCK *x1 = reservememfatal("x1", 100, 0);
    MEM_BLOCK *r = reservememfatal("r", 300, 0);
    MEM_BLOCK *x2 = reservememfatal("x2", 500, 0);
    MEM_BLOCK *q = reservememfatal("q", 200, 0);
    MEM_BLOCK *x3 = reservememfatal("x3", 50, 0);
    fill(r, 'r');
    fill(q, 'q');
    fill(x3, '3');
    freememblock(x1);
    freememblock(x2);
    setmemrelocatable(r);
    setmemrelocatable(q);
    uint32_t fixed = x3->address;

    // packmemhigh returns 1 when it moved something; the second call returns 0 because everything
    // is already packed.
    EXPECT_EQ(packmemhigh(), 1);
    EXPECT_EQ(q->address + q->length, CLASSEND);
    EXPECT_EQ(x3->address, fixed);
    EXPECT_GT(r->address, fixed) << "r fits into the space above x3";
    EXPECT_TRUE(filled(r, 'r'));
    EXPECT_TRUE(filled(q, 'q'));
    EXPECT_TRUE(filled(x3, '3'));
    EXPECT_EQ(validatemem(0), 1);
    EXPECT_TRUE(listsound());
    EXPECT_EQ(packmemhigh(), 0);

    EXPECT_EQ(packmemlow(), 1);
    EXPECT_EQ(r->address, CLASSSTART);
    // r is 300 + 4 rounded to 320 bytes, so q lands at CLASSSTART + 320, below the fixed x3.
    EXPECT_EQ(q->address, CLASSSTART + (uint32_t)r->length);
    EXPECT_EQ(x3->address, fixed);
    EXPECT_TRUE(filled(r, 'r'));
    EXPECT_TRUE(filled(q, 'q'));
    EXPECT_EQ(validatemem(0), 1);
    EXPECT_TRUE(listsound());
    EXPECT_EQ(packmemlow(), 0);
}

TEST_F(MemCore, FixedReservationsPushMovableBlocksOutOfTheWay)
{
    MEM_BLOCK *r = reservememfatal("movable", 1000, MB_RELOCATABLE);
    fill(r, 'm');
    // Every reservation ends by packing class 0 toward HIGH.
    EXPECT_EQ(r->address + r->length, CLASSEND);
    MEM_BLOCK *f = reservememfatal("fixed", 1000, MB_HIGH);
    // A fixed HIGH request first packs the class toward LOW.
    EXPECT_EQ(f->address + f->length, CLASSEND);
    EXPECT_TRUE(filled(r, 'm'));
    // Packed low for f and then high again, r ends up directly below f with its bytes intact after
    // both moves.
    EXPECT_EQ(nextmemblock(r), f);
    EXPECT_TRUE(listsound());
}

TEST_F(MemCore, LargestFreeGapAndTotals)
{
    // An empty class offers its whole free space as one gap; without a DOS class the MB_DOS query
    // returns 0.
    EXPECT_EQ(getlargestfreeram(), CLASSFREE);
    EXPECT_EQ(getlargestfree(MB_RAM), CLASSFREE);
    EXPECT_EQ(largestfreegap(MB_DOS), 0) << "no DOS class on this PC";
    reservememfatal("f1", 1000, 0);
    reservememfatal("r1", 500, MB_RELOCATABLE);
    MEM_BLOCK *c = reservememfatal("c1", 100, 0);
    cachememblock(c, 2);
    // Totals use rounded lengths: f1 is 1008 and r1 is 512, while the cached c1 (112) falls in
    // neither total but still reduces the largest free gap.
    EXPECT_EQ(getfixedmemtotal(), 1008);
    EXPECT_EQ(getrelocatablememtotal(), 512);
    EXPECT_EQ(getlargestfreeram(), CLASSFREE - 1008 - 512 - 112);
    EXPECT_EQ(memmanager.memlowwaterram, (uint32_t)(CLASSFREE - 1008 - 512 - 112));
}

TEST_F(MemCore, FreeMemAboveFreesUpToTheHighEnd)
{
    MEM_BLOCK *a = reservememfatal("a", 10, 0);
    reservememfatal("b", 10, 0);
    reservememfatal("c", 10, 0);
    MEM_BLOCK *h = reservememfatal("h", 10, MB_HIGH);
    // The sweep frees the blocks above a up to the first one carrying MB_HIGH.
    freememabove(getmemaddress(a));
    EXPECT_EQ(nextmemblock(a), h);
    EXPECT_EQ(findrammemblockbyname("b"), nullptr);
    EXPECT_EQ(findrammemblockbyname("c"), nullptr);
    // Blocks taken from the HIGH end carry MB_HIGH and end the sweep too.
    freememblockabove(a);
    EXPECT_EQ(findrammemblockbyname("h"), h);
    freememblock(h);
    // With h gone, the sweep from a runs to the HIGH node and frees d.
    reservememfatal("d", 10, 0);
    freememblockabove(a);
    EXPECT_EQ(nextmemblock(a), memmanager.classes[0].high);
}

TEST_F(MemCore, ValidateMemFindsTheFirstBrokenSentinel)
{
    MEM_BLOCK *a = reservememfatal("a", 10, 0);
    // validatemem(0) returns 0 on a broken sentinel without stopping; after setsentinel rewrites
    // it, even the stopping form validatemem(1) passes.
    EXPECT_EQ(validatemem(0), 1);
    EXPECT_TRUE(checksentinel(a));
    ((char *)getmemaddress(a))[10] = 'X';
    EXPECT_FALSE(checksentinel(a));
    EXPECT_EQ(validatemem(0), 0);
    setsentinel(a);
    EXPECT_EQ(validatemem(1), 1);
}

TEST_F(MemCore, BreakFlagIsSetAndCleared)
{
    MEM_BLOCK *a = reservememfatal("a", 10, 0);
    breakmemnode(a, 1);
    EXPECT_TRUE(a->flags & MB_BREAK);
    // With the hook silenced, a break point no longer stops the program.
    static int hits;
    hits = 0;
    memmanager.membreakhook = [](MEM_BLOCK *) { hits++; };
    // breakmem on a flagged block runs the hook once, and the second argument 0 then clears
    // MB_BREAK.
    breakmem(getmemaddress(a), 0);
    EXPECT_FALSE(a->flags & MB_BREAK);
    EXPECT_EQ(hits, 1);
}

TEST_F(MemCore, RunningOutOfNodesIsFatalEvenWithBytesFree)
{
    // 20 nodes: LOW and HIGH take two.
    for (int i = 0; i < NODES - 2; i++)
        ASSERT_NE(reservememquiet("n", 16, 0), nullptr);
    // 18 blocks of 16 bytes have used every node, so this request stops the program even through
    // the quiet form and with bytes still free.
    EXPECT_EXIT(
        {
            tostderr();
            reservememquiet("one more", 16, 0);
        },
        testing::ExitedWithCode(2),
        "getmemblock - NO MEMORY BLOCKS LEFT\nFILE cmn\\\\memman LINE [0-9]+");
}

TEST_F(MemCore, FatalStopsNameTheFaultAndTheSource)
{
    struct {
        const char *what;
        void (*action)();
        const char *message;
    } cases[] = {
        {"zero size", [] { reservememfatal("x", 0, 0); },
         "^reservemem - INVALID SIZE REQUESTED\nrequested: 0 available: 64732\nFILE cmn\\\\memman "
         "LINE [0-9]+"},
        {"no name", [] { reservememfatal("", 10, 0); },
         "^reservemem - NAME NOT SPECIFIED.\nrequested: 10\n"},
        {"null name", [] { reservememadr(nullptr, 10, 0); },
         "^reservemem - NAME NOT SPECIFIED.\nrequested: 10\n"},
        {"bad class", [] { reservememfatal("x", 10, 0x500); },
         "^reservemem - INVALID TYPE FLAGS \\(0500\\)\n"},
        {"corrupt LOW",
         [] {
             // Setting MB_PURGABLE on the LOW node makes its flags read 8008 instead of the
             // expected 8000, which reservemem checks before placing anything.
             memmanager.classes[0].low->flags |= MB_PURGABLE;
             reservememfatal("x", 10, 0);
         },
         "^reservemem - MEMORY MANAGER BLOCKS CORRUPTED\nrequested: 10. type 8008. should be "
         "8000\n"},
        {"out of memory low", [] { reservememfatal("C:\\DATA\\big.dat", 100000, 0); },
         "^reservemem - OUT OF MEMORY\nrequested 'big.dat': 100000 available: 64732. type 0000 "
         "MB_LOW\n"},
        {"out of memory high", [] { reservemema("big", 100000, MB_HIGH, 1); },
         "^reservemem - OUT OF MEMORY\nrequested 'big': 100000 available: 64732. type 0020 "
         "MB_HIGH\n"},
        {"purge null", [] { purgememblock(nullptr); },
         "^purgememblock - NULL pointer\nFILE cmn\\\\memman"},
        {"purge system", [] { freememblock(memmanager.classes[0].low); },
         "^purgememblock - CAN NOT PURGE SYSTEM BLOCKS\n"},
        {"purge broken sentinel",
         [] {
             // The message shows the name cut to 12 bytes, 'twelvechars.'.
             MEM_BLOCK *b = reservememfatal("twelvechars.dat", 10, 0);
             std::memcpy((char *)getmemaddress(b) + 10, "XXXX", 4);
             freememblock(b);
         },
         "^purgememblock - SENTINEL CORRUPTED.  BLOCK 'twelvechars.' @ 100320, LENGTH 10\nFILE "
         "cmn\\\\memman"},
        {"free inside a block",
         [] {
             char *p = (char *)reservememadr("x", 100, 0);
             // p + 16 lies inside the block; findmemblock matches only a block's start.
             freemem(p + 16);
         },
         "^findmemblock - BLOCK NOT FOUND \\(0x[0-9a-f]+\\)\n"},
        {"free null", [] { freemem(nullptr); }, "^findmemblock - BLOCK NOT FOUND"},
        {"validate",
         [] {
             MEM_BLOCK *b = reservememfatal("abcdefghijklmn", 10, 0);
             std::memcpy((char *)getmemaddress(b) + 10, "BAD!", 4);
             // validatemem(1) stops with the sentinel's address, block address plus the 10
             // requested, and the bytes found there.
             validatemem(1);
         },
         "^validatemem - SENTINEL CORRUPTED.  BLOCK 'abcdefghijkl' ADR 0x100320, LENGTH "
         "10\nSentinel ADR 0x10032a, "
         "VALUE 'BAD!'\nFILE cmn\\\\sentinel LINE [0-9]+"},
        {"break point",
         [] {
             MEM_BLOCK *b = reservememfatal("watched", 10, 0);
             breakmemblock(b, 1);
             freememblock(b);
         },
         "^membreak - MEMORY BLOCK BREAK POINT.\nBLOCK 'watched' @ 100320, LENGTH 10\nFILE "
         "cmn\\\\memman"},
        {"break null", [] { breakmemblock(nullptr, 1); }, "^breakmemblock - NULL pointer\n"},
        {"break system", [] { breakmemblock(memmanager.classes[0].high, 1); },
         "^breakmemblock - CAN NOT BREAK SYSTEM BLOCKS\n"},
        {"break broken sentinel",
         [] {
             MEM_BLOCK *b = reservememfatal("b", 10, 0);
             ((char *)getmemaddress(b))[13] = 0;
             breakmemblock(b, 1);
         },
         "^breakmemblock - SENTINEL CORRUPTED.  BLOCK 'b' @ 100320, LENGTH 10\n"},
    };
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

TEST(MemUninitialised, ReservationsRefuseUntilTheManagerStarts)
{
    // A bare TestPC never starts the manager, so the quiet forms return nullptr, the largest free
    // gap is 0 and only the fatal form stops.
    TestPC pc;
    EXPECT_EQ(reservememquiet("x", 10, 0), nullptr);
    EXPECT_EQ(reservememadrquiet("x", 10, 0), nullptr);
    EXPECT_EQ(getlargestfreeram(), 0);
    EXPECT_EXIT(
        {
            tostderr();
            reservememfatal("x", 10, 0);
        },
        testing::ExitedWithCode(2),
        "^reservemem - MEMORY MANAGER NOT INITIALIZED\nrequested: 10\n");
}

TEST_F(MemCore, FatalPathsReturnWhenTheExitHookReturns)
{
    // With nullhook as the exit hook, each fatal path prints its message to stdout and returns;
    // the failed calls return nullptr and leave class 0 empty.
    sysconfig.exithook = nullhook;
    testing::internal::CaptureStdout();
    EXPECT_EQ(reservememfatal("x", 100000, 0), nullptr);
    EXPECT_EQ(findmemblock((char *)pcptr(CLASSSTART) + 4), nullptr);
    purgememblock(nullptr);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("OUT OF MEMORY"), std::string::npos);
    EXPECT_NE(out.find("BLOCK NOT FOUND"), std::string::npos);
    EXPECT_NE(out.find("NULL pointer"), std::string::npos);
    EXPECT_EQ(nextmemblock(memmanager.classes[0].low), memmanager.classes[0].high);
}
