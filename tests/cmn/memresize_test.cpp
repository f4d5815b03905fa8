// Resizing blocks: in place, into a free gap, after pushing a movable
// neighbour up, after sliding a relocatable block down, by moving it to a
// fresh place, the size -1 query, and the refusals.
#include "cmn/init.h"
#include "cmn/memman.h"
#include "memtest.h"
#include "testpc.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

// The arena keeps a pool of NODES block records. CLASSSTART is where the first user block lands,
// above that pool, and CLASSEND is the top of the class, so CLASSEND - CLASSSTART is all the room
// one block can get.
constexpr int NODES = 20;
constexpr uint32_t CLASSSTART = memtestclassstart(NODES);
constexpr uint32_t CLASSEND = MEMTESTCLASSEND;

// The fixture adds nothing of its own, so each test runs on the arena of NODES records that
// MemTestArena provides.
struct MemResize : MemTestArena<NODES> {
};

// Writes exactly the requested bytes and not the rounded length, so the four sentinel bytes right
// after them are left intact.
void fill(MEM_BLOCK *b, char c)
{
    std::memset(getmemaddress(b), c, (size_t)b->requested);
}

// Checks only the first count bytes. The tests pass the old size, so after a grow or a move this
// proves the old contents came along.
bool filled(MEM_BLOCK *b, char c, int32_t count)
{
    const char *p = (const char *)getmemaddress(b);
    for (int32_t i = 0; i < count; i++)
        if (p[i] != c) return false;
    return true;
}

// The sentinel sits right after the requested bytes, not at the end of the rounded length, so
// after every resize it has to be found at the new requested end.
bool sentinelat(const MEM_BLOCK *b)
{
    return std::memcmp(pcptr(b->address + b->requested), "BEND", 4) == 0;
}

} // namespace

TEST_F(MemResize, ShrinkKeepsTheAddressAndMovesTheSentinel)
{
    MEM_BLOCK *a = reservememfatal("a", 1000, 0);
    MEM_BLOCK *b = reservememfatal("b", 10, 0);
    fill(a, 'a');
    uint32_t at = a->address;
    EXPECT_EQ(resizememblockfatal(a, 100), 100);
    EXPECT_EQ(a->address, at);
    EXPECT_EQ(a->requested, 100);
    // The length is the requested size plus the 4-byte sentinel, rounded up to 16: 100 + 4 = 104
    // becomes 112.
    EXPECT_EQ(a->length, 112);
    EXPECT_TRUE(sentinelat(a));
    EXPECT_TRUE(filled(a, 'a', 100));
    EXPECT_EQ(nextmemblock(a), b);
    // The freed tail is a gap the next small block takes.
    MEM_BLOCK *c = reservememfatal("c", 500, 0);
    // The tail freed by the shrink is 1004 rounded to 1008, less 112, which leaves 896 bytes, so
    // 500 + 4 = 504 rounded to 512 fits there.
    EXPECT_EQ(c->address, at + 112);
    // resizemem takes the data address rather than the record. A size of 0 still keeps the 4
    // sentinel bytes, and 0 + 4 rounded up gives 16.
    EXPECT_EQ(resizemem(getmemaddress(a), 0), 0) << "a block may shrink to nothing";
    EXPECT_EQ(a->length, 16);
}

TEST_F(MemResize, GrowsIntoTheFreeGapAboveIt)
{
    MEM_BLOCK *a = reservememfatal("a", 100, 0);
    MEM_BLOCK *gap = reservememfatal("gap", 300, 0);
    MEM_BLOCK *c = reservememfatal("c", 10, 0);
    fill(a, 'a');
    freememblock(gap);
    // 112 + 304 bytes up to c.
    EXPECT_EQ(resizememblock(a, 412, 1), 412);
    EXPECT_EQ(a->address, CLASSSTART);
    EXPECT_EQ(a->length, 416);
    EXPECT_EQ(memblockend(a), (int64_t)c->address);
    EXPECT_TRUE(filled(a, 'a', 100));
    EXPECT_TRUE(sentinelat(a));
    // 413 + 4 = 417 rounds up to 432, which is more than the 416 in place. The quiet form reports
    // 0 and keeps the old request.
    EXPECT_EQ(resizememquiet(getmemaddress(a), 413), 0) << "one byte more does not fit";
    EXPECT_EQ(a->requested, 412);
}

TEST_F(MemResize, SizeMinusOneReportsTheRoomInPlace)
{
    MEM_BLOCK *a = reservememfatal("a", 100, 0);
    MEM_BLOCK *gap = reservememfatal("gap", 300, 0);
    reservememfatal("c", 10, 0);
    freememblock(gap);
    MEM_BLOCK before = *a;
    // With -1 the result is the rounded length available in place (112 + 304 = 416), not a
    // requested size. The largest request that fits would be 412.
    EXPECT_EQ(resizememblockquiet(a, -1), 416);
    EXPECT_EQ(std::memcmp(&before, a, sizeof before), 0) << "the block is unchanged";
    EXPECT_TRUE(sentinelat(a));
}

TEST_F(MemResize, GrowsAfterPushingAMovableNeighbourUp)
{
    MEM_BLOCK *a = reservememfatal("a", 100, 0);
    MEM_BLOCK *r = reservememfatal("r", 200, 0);
    MEM_BLOCK *gap = reservememfatal("gap", 1000, 0);
    MEM_BLOCK *f = reservememfatal("f", 10, 0);
    fill(a, 'a');
    fill(r, 'r');
    freememblock(gap);
    setmemrelocatable(r); // movable from now on, still right above a
    // 900 + 4 rounds to 912, which does not fit in a's own 112 bytes, so r has to leave. The gap
    // that opens above a is not a block of its own, and nextmemblock(a) goes straight to f.
    EXPECT_EQ(resizememblockfatal(a, 900), 900);
    EXPECT_EQ(a->address, CLASSSTART);
    // The nearest place that holds r is the top of the class, above f.
    EXPECT_EQ(memblockend(r), (int64_t)CLASSEND);
    EXPECT_EQ(nextmemblock(a), f);
    EXPECT_EQ(memblockend(a), (int64_t)CLASSSTART + 912);
    EXPECT_TRUE(filled(r, 'r', 200));
    EXPECT_TRUE(sentinelat(r));
    EXPECT_TRUE(filled(a, 'a', 100));
    EXPECT_TRUE(sentinelat(a));
    // Both moved and grown blocks have to leave the chain in a state validatemem(0) accepts, which
    // it reports as 1.
    EXPECT_EQ(validatemem(0), 1);
}

TEST_F(MemResize, RelocatableBlockSlidesDownToGrow)
{
    MEM_BLOCK *low = reservememfatal("low", 100, 0);
    MEM_BLOCK *gap = reservememfatal("gap", 500, 0);
    MEM_BLOCK *r = reservememfatal("r", 200, 0);
    MEM_BLOCK *f = reservememfatal("f", 10, 0);
    fill(r, 'r');
    freememblock(gap);
    setmemrelocatable(r);
    // 600 + 4 rounds to 608. r's own 208 bytes are too few, but 504 of freed gap below plus 208
    // gives 712, so r slides down to end where low ends and keeps its 200 bytes.
    EXPECT_EQ(resizememblockfatal(r, 600), 600);
    EXPECT_EQ(r->address, (uint32_t)memblockend(low));
    EXPECT_EQ(nextmemblock(r), f);
    EXPECT_TRUE(filled(r, 'r', 200));
    EXPECT_TRUE(sentinelat(r));
}

TEST_F(MemResize, RelocatableBlockMovesToAFreshPlaceWhenHemmedIn)
{
    MEM_BLOCK *a = reservememfatal("a", 100, 0);
    MEM_BLOCK *r = reservememfatal("r", 200, 0);
    MEM_BLOCK *f = reservememfatal("f", 10, 0);
    fill(r, 'r');
    setmemrelocatable(r);
    uint32_t was = r->address;
    // No free byte touches r on either side, and a and f are fixed, so the only way to grow is to
    // copy r to a new place of 5008 bytes.
    EXPECT_EQ(resizememblockfatal(r, 5000), 5000);
    EXPECT_NE(r->address, was);
    EXPECT_EQ(r->requested, 5000);
    EXPECT_EQ(r->length, 5008);
    EXPECT_TRUE(filled(r, 'r', 200));
    EXPECT_TRUE(sentinelat(r));
    EXPECT_EQ(findrammemblockbyname("RESIZE"), nullptr) << "the temporary node went back";
    EXPECT_EQ(findrammemblockbyname("r"), r) << "the block keeps its node";
    EXPECT_EQ(a->address, CLASSSTART);
    // f is still at 112 + 208 above the start, so neither fixed neighbour moved and r's old 208
    // bytes stay behind as a gap.
    EXPECT_EQ(f->address, CLASSSTART + 112 + 208);
    EXPECT_EQ(validatemem(0), 1);
}

TEST_F(MemResize, FixedBlockBetweenFixedNeighboursCannotGrow)
{
    MEM_BLOCK *a = reservememfatal("a", 10, 0);
    MEM_BLOCK *b = reservememfatal("b", 20, 0);
    reservememfatal("c", 10, 0);
    fill(b, 'b');
    MEM_BLOCK before = *b;
    // 40 + 4 rounds to 48, more than the 32 in place. The -2 size is refused quietly as well, and
    // neither call changes the record.
    EXPECT_EQ(resizememblockquiet(b, 40), 0);
    EXPECT_EQ(resizememblockquiet(b, -2), 0);
    EXPECT_EQ(std::memcmp(&before, b, sizeof before), 0);
    EXPECT_EQ(resizememblockquiet(b, -1), 32);
    (void)a;
    EXPECT_EXIT(
        {
            tostderr();
            resizememblockfatal(b, 40);
        },
        testing::ExitedWithCode(2),
        "^resizememblock - NO ROOM TO RESIZE\nrequested: 48 available: 32\nFILE cmn\\\\resize LINE "
        "[0-9]+");
}

// Each of these stops the process even through the quiet entry points, because the quiet form only
// turns a lack of room into a return of 0.
TEST_F(MemResize, FatalStops)
{
    struct {
        const char *what;
        void (*action)();
        const char *message;
    } cases[] = {
        {"null", [] { resizememblockquiet(nullptr, 10); },
         "^resizememblock - NULL pointer\nFILE cmn\\\\resize"},
        {"system", [] { resizememblockquiet(memmanager.classes[0].low, 10); },
         "^resizememblock - CAN NOT RESIZE SYSTEM BLOCKS\n"},
        {"sentinel",
         [] {
             // The sentinel covers bytes 10 to 13 of a 10-byte block, so writing byte 11 spoils
             // it. The message shows only the first 12 characters of the name.
             MEM_BLOCK *b = reservememfatal("resized.block.dat", 10, 0);
             ((char *)getmemaddress(b))[11] = '!';
             resizememblockquiet(b, 5);
         },
         "^resizememblock - SENTINEL CORRUPTED.  BLOCK 'resized.bloc' @ 100320, LENGTH 10\n"},
        {"break point",
         [] {
             MEM_BLOCK *b = reservememfatal("watched", 10, 0);
             // With a break point armed on the block, the resize stops in membreak before it
             // touches the block.
             breakmemblock(b, 1);
             resizememblockquiet(b, 5);
         },
         "^membreak - MEMORY BLOCK BREAK POINT.\nBLOCK 'watched' @ 100320, LENGTH 10\n"},
        {"invalid size", [] { resizemem(reservememadr("x", 10, 0), -7); },
         "^resizemem - INVALID SIZE REQUESTED\nrequested: -7 available: 64716\n"},
        {"not a block", [] { resizemema((char *)reservememadr("x", 10, 0) + 1, 5, 0); },
         "^findmemblock - BLOCK NOT FOUND"},
    };
    // Each case runs in its own death-test child. SCOPED_TRACE names the row when its message does
    // not match.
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

TEST_F(MemResize, GrowingTheLastBlockUpToTheHighNode)
{
    MEM_BLOCK *a = reservememfatal("a", 10, 0);
    // A lone block can reach the very top of the class, so the query reports the whole class.
    int32_t room = resizememblockquiet(a, -1);
    EXPECT_EQ(room, (int32_t)(CLASSEND - CLASSSTART));
    // Taking 4 off for the sentinel makes the rounded length exactly room, which leaves no free
    // byte at all.
    EXPECT_EQ(resizememblockfatal(a, room - 4), room - 4);
    EXPECT_EQ(memblockend(a), (int64_t)CLASSEND);
    EXPECT_EQ(getlargestfreeram(), 0);
}
