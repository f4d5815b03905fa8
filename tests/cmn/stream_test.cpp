// The CD stream reader: playing a file of chunks, the seek budget and the
// throttle, sub-streams, appended files, seeks and continues, requests and
// the stream's life.
#include "chunkwrite.h"
#include "cmn/blockio.h"
#include "cmn/cdrom.h"
#include "cmn/cdstream.h"
#include "cmn/init.h"
#include "cmn/inittmr.h"
#include "cmn/memman.h"
#include "pc/cdrom.h"
#include "testpc.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace
{

// The mask keeps the low 16 bits of the id, the first two characters as the bytes lie in memory,
// so the sub-streams below take every chunk whose id starts with SC, while TGVf chunks stay with
// the primary.
const int32_t AUDIOID = streamchunkid("SC\0\0");
const int32_t AUDIOMASK = 0x0000FFFF;

// One delivered chunk: the stream it came from, its four-character id and its data without the
// 8-byte head. The defaulted comparison takes in the stream too, so expected lists must name it.
struct TAKEN {
    STREAM_CONTEXT *from;
    std::string id;
    std::vector<uint8_t> data;
    bool operator==(const TAKEN &) const = default;
};

// The consumer: a reader step and one chunk from each stream a turn, with a
// poll point between turns; chunks are released once more than hold are
// held.
struct PUMP {
    // The vectors of streams and ended counts run in step: ended[i] counts how often streams[i]
    // gave STREAM_ENDED.
    std::vector<STREAM_CONTEXT *> streams;
    std::vector<TAKEN> taken;
    std::vector<int> ended;
    int failed = 0;
    size_t hold = 0;
    std::deque<std::pair<STREAM_CONTEXT *, STREAM_CHUNK *>> held;

    explicit PUMP(std::vector<STREAM_CONTEXT *> s, size_t h = 0)
        : streams(s), ended(s.size()), hold(h)
    {
    }

    // Asks each stream for one chunk. A failure or an end is only recorded, never copied. A
    // delivered chunk must lie wholly inside its ring, and its size counts the head, so the data
    // runs from byte 8 to size. With hold 0 each chunk is released as soon as it is copied; with
    // hold 2 the two newest stay out, so the reader must work around chunks still in use.
    void take()
    {
        for (size_t i = 0; i < streams.size(); i++) {
            STREAM_CONTEXT *s = streams[i];
            STREAM_CHUNK *c = getstreamchunk(s);
            if (c == STREAM_FAILED) failed = 1;
            if (c == STREAM_ENDED) ended[i]++;
            if (c == STREAM_NOCHUNK || c == STREAM_FAILED || c == STREAM_ENDED) continue;
            uint32_t at = pclin(c);
            EXPECT_GE(at, s->ringstart);
            EXPECT_LE(at + (uint32_t)c->size, s->ringend);
            const uint8_t *p = (const uint8_t *)c;
            taken.push_back(
                {s, std::string((const char *)p, 4), std::vector<uint8_t>(p + 8, p + c->size)});
            held.push_back({s, c});
            while (held.size() > hold) {
                releasestreamchunk(held.front().first, held.front().second);
                held.pop_front();
            }
        }
    }
    // The reader steps first, so a chunk it finishes in this turn can be taken in the same turn.
    void turn()
    {
        streamreader();
        take();
    }
    bool done() const
    {
        // A single failure ends the run, even while other streams have given no end.
        if (failed) return true;
        for (int e : ended)
            if (!e) return false;
        return true;
    }
    // Until every stream has given its end (or one failed); false when the
    // turns ran out.
    bool run(int turns = 100000)
    {
        // pcidle between turns lets the timer advance. The seek budget and the throttle drain by
        // ticks, so a loop without it would never see a chunk.
        for (int t = 0; t < turns; t++) {
            turn();
            if (done()) return true;
            pcidle();
        }
        return false;
    }
    // Turns for the given timer ticks.
    void runfor(uint32_t ticks)
    {
        // The unsigned difference stays right if the tick count wraps. The cap of 100000 turns
        // ends the loop even if the timer stops.
        uint32_t start = timerticks;
        for (int t = 0; t < 100000 && timerticks - start < ticks; t++) {
            turn();
            pcidle();
        }
    }
    // Keeps the order of taking, so the result can be compared with a stream's chunks in file
    // order.
    std::vector<TAKEN> from(STREAM_CONTEXT *s) const
    {
        std::vector<TAKEN> out;
        for (const TAKEN &t : taken)
            if (t.from == s) out.push_back(t);
        return out;
    }
};

// Each test gets a fresh PC with the memory manager set up and the timer at 100 Hz before any
// stream is created.
struct Streams : testing::Test {
    TestPC pc;
    void SetUp() override
    {
        ASSERT_GT(initmemmandefault(200), 0);
        inittimer(100);
    }
    void write(const std::string &name, const std::vector<CHUNKOUT> &chunks)
    {
        std::vector<uint8_t> bytes = writechunkstream(chunks);
        // writechunkstream gives nothing when a chunk id is not four characters long, as the last
        // test shows, so a bad id stops the test here and no empty file is written.
        ASSERT_FALSE(bytes.empty());
        pc.write(name, bytes);
    }
};

std::vector<TAKEN> expected(STREAM_CONTEXT *s, const std::vector<CHUNKOUT> &chunks)
{
    std::vector<TAKEN> out;
    for (const CHUNKOUT &c : chunks)
        out.push_back({s, c.id, c.data});
    return out;
}

// Walks the context's free request blocks through their next links; 0 ends the list. The cap of
// 1000 keeps a looped list from hanging the count.
int freeblocks(const STREAM_CONTEXT *x)
{
    int n = 0;
    for (uint32_t b = x->freeblocks; b && n < 1000; b = ((const STREAM_BLOCK *)pcptr(b))->next)
        n++;
    return n;
}

} // namespace

TEST_F(Streams, OneChunkArrivesOnceTheSeekBudgetHasDrained)
{
    std::vector<CHUNKOUT> one = {{"SCDl", pattern(92, 1)}};
    write("ONE.STR", one);
    STREAM_CONTEXT *s = createstream(65536, 32768, 0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->state, STREAM_IDLE);
    // At the default throttle 218 this is (7143424 + 32768) / 65536, which is 109.5 and truncates
    // to 109.
    EXPECT_EQ(s->readcost, (32768 * 218 + 32768) / 65536);
    EXPECT_EQ(playstream(s, "ONE.STR"), 1);
    EXPECT_EQ(s->wake, 15);

    streamreader(); // opens, seeks, sets the budget
    EXPECT_EQ(s->state, STREAM_HEADER);
    EXPECT_EQ(s->budget, 300);
    EXPECT_NE(s->handle, 0);
    // The file is one 92-byte chunk plus its 8-byte head: 100 bytes.
    EXPECT_EQ(s->fileend, 100);
    EXPECT_EQ(getstreamchunk(s), STREAM_NOCHUNK);

    uint32_t start = timerticks;
    STREAM_CHUNK *c = STREAM_NOCHUNK;
    for (int turn = 0; turn < 1000 && c == STREAM_NOCHUNK; turn++) {
        pcidle();
        streamreader();
        c = getstreamchunk(s);
    }
    ASSERT_NE(c, STREAM_NOCHUNK);
    EXPECT_EQ(timerticks - start, 30u); // 300 budget units at 10 a tick
    EXPECT_EQ(c->id, streamchunkid("SCDl"));
    EXPECT_EQ(c->size, 100);
    EXPECT_EQ(std::memcmp(c + 1, one[0].data.data(), 92), 0);
    EXPECT_EQ(getstreambuffered(s), 0);
    // What is held counts only the data: 92 of the chunk's 100 bytes.
    EXPECT_EQ(getstreamheld(s), 92);
    EXPECT_EQ(isstreamdone(s, c), 1); // only the end marker is left, and no data
    releasestreamchunk(s, c);
    EXPECT_EQ(getstreamheld(s), 0);
    STREAM_CHUNK *end = getstreamchunk(s);
    EXPECT_EQ(end, STREAM_ENDED);
    EXPECT_EQ(isstreamdone(s, end), 1);
    EXPECT_EQ(getstreamchunk(s), STREAM_NOCHUNK);
    EXPECT_EQ(isstreamidle(), 1);
    EXPECT_EQ(isstreamdone(s, STREAM_NOCHUNK), 1);
    EXPECT_EQ(streambytes, 100u);
}

TEST_F(Streams, SubStreamTakesItsChunksAndAnAppendedFileFollowsWithoutAnEnd)
{
    std::vector<CHUNKOUT> a = {{"TGVf", pattern(300, 1)},  {"SCHl", pattern(50, 2)},
                               {"SCDl", pattern(3000, 3)}, {"TGVf", pattern(5000, 4)},
                               {"SCDl", pattern(100, 5)},  {"SCEl", {}}};
    std::vector<CHUNKOUT> b = {{"TGVf", pattern(200, 6)}, {"SCDl", pattern(1000, 7)}};
    write("MOVIES/A.STR", a);
    write("MOVIES/B.STR", b);
    STREAM_CONTEXT *s = createstream(16384, 2048, MB_HIGH);
    STREAM_CONTEXT *sub = createsubstream(AUDIOID, AUDIOMASK, 12000, 0);
    ASSERT_NE(sub, nullptr);
    // The sub-stream is linked after the primary, and it reads nothing itself (read size 0): it
    // gets its chunks from the primary's reads.
    EXPECT_EQ(s->next, pclin(sub));
    EXPECT_EQ(sub->readsize, 0);
    EXPECT_EQ(sub->ringend - sub->ringstart, 12000u);
    playstream(s, "MOVIES\\A.STR");
    appendstream(s, "MOVIES\\B.STR");
    PUMP p({s, sub});
    ASSERT_TRUE(p.run());
    EXPECT_FALSE(p.failed);
    EXPECT_EQ(p.from(s), expected(s, {a[0], a[3], b[0]}));
    EXPECT_EQ(p.from(sub), expected(sub, {a[1], a[2], a[4], b[1]}));
    // One end for each stream: the appended B follows A with no end between them. A's closing SCEl
    // chunk appears in neither list.
    EXPECT_EQ(p.ended, (std::vector<int>{1, 1}));
    // Both requests, the play and the append, went back to the eight free blocks.
    EXPECT_EQ(freeblocks(s), 8);
}

TEST_F(Streams, LastChunkOfAFileWithNothingQueuedIsDeliveredAndTheStreamWaits)
{
    std::vector<CHUNKOUT> a = {{"SCHl", pattern(40, 1)}, {"SCEl", {}}};
    std::vector<CHUNKOUT> b = {{"SCDl", pattern(70, 2)}};
    write("A.STR", a);
    write("B.STR", b);
    STREAM_CONTEXT *s = createstream(16384, 2048, 0);
    playstream(s, "A.STR");
    PUMP p({s});
    p.runfor(200);
    EXPECT_EQ(p.taken, expected(s, a));
    // With nothing queued after A the stream gives its last chunk but no end marker, and the
    // reader goes idle.
    EXPECT_EQ(p.ended[0], 0);
    EXPECT_EQ(isstreamidle(), 1);
    appendstream(s, "B.STR"); // taken without a wake: the stream is idle
    ASSERT_TRUE(p.run());
    EXPECT_EQ(p.taken, expected(s, {a[0], a[1], b[0]}));
}

TEST_F(Streams, SeekDropsTheBufferedChunksAndContinueKeepsThem)
{
    std::vector<CHUNKOUT> chunks;
    for (int i = 0; i < 12; i++)
        chunks.push_back({"TGVf", pattern(500 + 37 * i, 10 + i)});
    write("CLIP.STR", chunks);
    int32_t at5 = 0;
    for (int i = 0; i < 5; i++)
        at5 += 8 + (int32_t)chunks[i].data.size();
    STREAM_CONTEXT *s = createstream(32768, 2048, 0);
    playstream(s, "CLIP.STR");
    PUMP p({s});
    // Read ahead without taking anything, then take one chunk.
    for (int t = 0; t < 100; t++) {
        streamreader();
        pcidle();
    }
    EXPECT_GT(getstreambuffered(s), 1000);
    p.take();
    ASSERT_EQ(p.taken.size(), 1u);
    seekstream(s, at5);
    ASSERT_TRUE(p.run());
    std::vector<CHUNKOUT> want = {chunks[0]};
    want.insert(want.end(), chunks.begin() + 5, chunks.end());
    // Chunk 0 was taken before the seek; chunks 1 to 4, already buffered, are dropped, and play
    // resumes with chunk 5.
    EXPECT_EQ(p.taken, expected(s, want));
}

TEST_F(Streams, ContinueTakesTheNextClipAtItsLastChunk)
{
    // Clips like the play-by-play's: each ends with its last chunk.
    std::vector<std::vector<CHUNKOUT>> clips;
    std::vector<CHUNKOUT> all;
    std::vector<int32_t> offsets;
    int32_t offset = 0;
    for (int c = 0; c < 3; c++) {
        std::vector<CHUNKOUT> clip = {
            {"SCHl", pattern(20, c)}, {"SCDl", pattern(900, 10 + c)}, {"SCEl", {}}};
        offsets.push_back(offset);
        // Each clip is 8 + 20, 8 + 900 and a bare 8-byte head, 944 bytes, so the clips start at 0,
        // 944 and 1888.
        for (const CHUNKOUT &k : clip)
            offset += 8 + (int32_t)k.data.size();
        all.insert(all.end(), clip.begin(), clip.end());
        clips.push_back(clip);
    }
    write("PBYP.BIG", all);
    STREAM_CONTEXT *s = createstream(16384, 2048, 0);
    playstream(s, "PBYP.BIG");
    EXPECT_EQ(continuestreamquiet(s, offsets[2]), 1);
    EXPECT_EQ(s->wake, 15); // from the play; a continue does not wake
    PUMP p({s});
    p.runfor(300);
    // Clip 0's closing SCEl chunk is not delivered: the continue takes effect there and play moves
    // on to clip 2, skipping clip 1.
    EXPECT_EQ(p.taken,
              expected(s, {clips[0][0], clips[0][1], clips[2][0], clips[2][1], clips[2][2]}));
    EXPECT_EQ(isstreamidle(), 1);
}

TEST_F(Streams, ReplaceFlushesEveryRingAndDropsTheQueue)
{
    std::vector<CHUNKOUT> a, c = {{"TGVf", pattern(100, 99)}, {"SCDl", pattern(200, 98)}};
    for (int i = 0; i < 10; i++)
        a.push_back({i % 2 ? "SCDl" : "TGVf", pattern(700, i)});
    write("A.STR", a);
    write("C.STR", c);
    STREAM_CONTEXT *s = createstream(16384, 2048, 0);
    STREAM_CONTEXT *sub = createsubstream(AUDIOID, AUDIOMASK, 8192, 0);
    playstream(s, "A.STR");
    for (int t = 0; t < 100; t++) {
        streamreader();
        pcidle();
    }
    EXPECT_GT(getstreambuffered(s), 0);
    EXPECT_GT(getstreambuffered(sub), 0);
    appendstream(s, "A.STR");
    appendstream(s, "A.STR");
    EXPECT_EQ(replacestream(s, "C.STR"), 1);
    // Eight blocks: the two appends are freed and the replace holds one, leaving seven.
    EXPECT_EQ(freeblocks(s), 7); // the appends went back
    // The loop runs until the wake count falls to 0, so the replace has been handled before the
    // rings are checked.
    for (int t = 0; t < 100 && s->wake; t++) {
        streamreader();
        pcidle();
    }
    EXPECT_EQ(getstreambuffered(s), 0);
    EXPECT_EQ(getstreambuffered(sub), 0);
    PUMP p({s, sub});
    ASSERT_TRUE(p.run());
    EXPECT_EQ(p.from(s), expected(s, {c[0]}));
    EXPECT_EQ(p.from(sub), expected(sub, {c[1]}));
}

TEST_F(Streams, RestartReadsTheFileAgainFromAPosition)
{
    std::vector<CHUNKOUT> a = {
        {"TGVf", pattern(100, 1)}, {"TGVf", pattern(200, 2)}, {"TGVf", pattern(300, 3)}};
    write("A.STR", a);
    STREAM_CONTEXT *s = createstream(16384, 2048, 0);
    playstream(s, "A.STR");
    PUMP p({s});
    ASSERT_TRUE(p.run());
    // 108 is 8 + 100, the start of the second chunk.
    restartstream(s, 108);
    // The first end was already counted; clearing it makes run wait for a second one.
    p.ended[0] = 0;
    ASSERT_TRUE(p.run());
    EXPECT_EQ(p.taken, expected(s, {a[0], a[1], a[2], a[1], a[2]}));
}

TEST_F(Streams, ThrottleLimitsTheReadRate)
{
    // 50 reads of 4096 bytes, each adding 14 budget units at throttle 218:
    // the last read 49 x 1.4 ticks after the first, which comes once the 30
    // ticks of the seek have passed; the end marker is taken a turn later.
    std::vector<CHUNKOUT> chunks;
    for (int i = 0; i < 25; i++)
        chunks.push_back({"TGVf", pattern(8184, i)});
    write("BIG.STR", chunks);
    STREAM_CONTEXT *s = createstream(65536, 4096, 0);
    EXPECT_EQ(s->readcost, 14);
    playstream(s, "BIG.STR");
    uint32_t start = timerticks;
    PUMP p({s});
    ASSERT_TRUE(p.run());
    uint32_t ticks = timerticks - start;
    EXPECT_GE(ticks, 30u + 68u);
    EXPECT_LE(ticks, 30u + 71u);
    EXPECT_EQ(p.taken, expected(s, chunks));
    EXPECT_GE(streambytes, 204800u);
}

TEST_F(Streams, DiscFileStreamsBySectorsAfterASeekInsideASector)
{
    std::vector<CHUNKOUT> chunks;
    for (int i = 0; i < 40; i++)
        chunks.push_back({i % 3 ? "SCDl" : "TGVf", pattern(300 + 97 * i, i)});
    write("DISC/MOVIES/M.STR", chunks);
    ASSERT_EQ(pcsetcdrom('D', pc.path("DISC")), 1);
    STREAM_CONTEXT *s = createstream(40000, 4096, 0);
    STREAM_CONTEXT *sub = createsubstream(AUDIOID, AUDIOMASK, 20000, 0);
    int32_t at = 0;
    for (int i = 0; i < 7; i++)
        at += 8 + (int32_t)chunks[i].data.size();
    playstream(s, "D:\\MOVIES\\M.STR");
    streamreader(); // opened
    seekstream(s, at);
    for (int t = 0; t < 1000 && !(s->state == STREAM_HEADER && s->fileposition == at); t++) {
        pcidle();
        streamreader();
    }
    ASSERT_EQ(s->state, STREAM_HEADER);
    ASSERT_EQ(s->fileposition, at);
    EXPECT_EQ(getblockhandle(s->handle)->kind, BLOCK_CDROM);
    EXPECT_EQ(s->skip, at % 2048);
    PUMP p({s, sub}, 2);
    ASSERT_TRUE(p.run());
    std::vector<CHUNKOUT> rest(chunks.begin() + 7, chunks.end());
    std::vector<TAKEN> want;
    for (const CHUNKOUT &c : rest)
        want.push_back({c.id == "TGVf" ? s : sub, c.id, c.data});
    EXPECT_EQ(p.taken, want);
}

TEST_F(Streams, RequestBlocks)
{
    STREAM_CONTEXT *s = createstream(16384, 2048, 0);
    EXPECT_EQ(freeblocks(s), 8);
    // Each queued seek takes one of the eight blocks; after eight, none is left.
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(seekstreamquiet(s, i), 1);
    EXPECT_EQ(getstreamblock(0), nullptr);
    // The quiet forms report the lack of a block with 0; the plain form stops the program with
    // exit code 2.
    EXPECT_EQ(playstreamquiet(s, "X"), 0);
    EXPECT_EQ(appendstreamquiet(s, "X"), 0);
    EXPECT_EQ(continuestreamquiet(s, 0), 0);
    EXPECT_EXIT(
        {
            tostderr();
            appendstream(s, "X");
        },
        testing::ExitedWithCode(2), "getstreamblock - NO STREAM BLOCKS LEFT");
    // A replace gives the queued blocks back before it takes its own.
    EXPECT_EQ(replacestream(s, "Y"), 1);
    EXPECT_EQ(freeblocks(s), 7);
    const STREAM_BLOCK *b = (const STREAM_BLOCK *)pcptr(s->queuehead);
    EXPECT_STREQ(b->name, "Y");
    EXPECT_EQ(b->command, STREAM_REPLACE);
    EXPECT_EQ(b->next, 0u);
}

TEST_F(Streams, ANameThatDoesNotFitIsRefused)
{
    STREAM_CONTEXT *s = createstream(16384, 2048, 0);
    std::string fits(142, 'A'), toolong(143, 'A');
    // Only one of the two names fits: the 142-character name is kept whole and takes a block,
    // while the 143-character one is refused by both calls without taking a block or a wake.
    EXPECT_EQ(appendstreamquiet(s, fits.c_str()), 1);
    EXPECT_STREQ(((const STREAM_BLOCK *)pcptr(s->queuetail))->name, fits.c_str());
    EXPECT_EQ(appendstreamquiet(s, toolong.c_str()), 0);
    EXPECT_EQ(playstreamquiet(s, toolong.c_str()), 0);
    EXPECT_EQ(freeblocks(s), 7);
    EXPECT_EQ(s->wake, 0);
    EXPECT_EXIT(
        {
            tostderr();
            playstream(s, toolong.c_str());
        },
        testing::ExitedWithCode(2), "queuestreamrequest - A+ NAME TOO LONG");
}

TEST_F(Streams, NumberOfRequestBlocks)
{
    setstreamblocks(16);
    STREAM_CONTEXT *s = createstream(4096, 1024, 0);
    EXPECT_EQ(freeblocks(s), 16);
    // Head, the blocks rounded up to 16 bytes, then the ring.
    EXPECT_EQ(s->ringstart - pclin(s), 144u + ((16 * 155 + 15) & ~15u));
    EXPECT_EQ(getmemsize(s), (int32_t)(144 + ((16 * 155 + 15) & ~15) + 4096));
    EXPECT_EXIT(
        {
            tostderr();
            setstreamblocks(0);
        },
        testing::ExitedWithCode(2), "setstreamblocks - ILLEGAL NUMBER OF BLOCKS SET");
}

TEST_F(Streams, DeleteStreams)
{
    STREAM_CONTEXT *s = createstream(4096, 1024, 0);
    STREAM_CONTEXT *a = createsubstream(1, 0xFF, 2048, 0);
    STREAM_CONTEXT *b = createsubstream(2, 0xFF, 2048, 0);
    EXPECT_EQ(s->next, pclin(a));
    EXPECT_EQ(a->next, pclin(b));
    int ticking = 0;
    for (TIMER_CALLBACK cb : timerlist.slot)
        ticking += cb == streamtick;
    // Three streams share one timer callback.
    EXPECT_EQ(ticking, 1);
    delstream(a);
    EXPECT_EQ(s->next, pclin(b));
    // Deleting a frees its memory, so the only SECCDSTREAM block left is b's.
    EXPECT_EQ(findmemblockbyname("SECCDSTREAM", MB_RAM), findmemblock(b));
    EXPECT_EXIT(
        {
            tostderr();
            delstream(a);
        },
        testing::ExitedWithCode(2), "delstream - STREAM NOT FOUND");
    delstream(s);
    EXPECT_EQ(streamprimary, nullptr);
    EXPECT_EQ(findmemblockbyname("CDSTREAM", MB_RAM), nullptr);
    EXPECT_EQ(findmemblockbyname("SECCDSTREAM", MB_RAM), nullptr);
    for (TIMER_CALLBACK cb : timerlist.slot)
        EXPECT_NE(cb, streamtick);
    // Deleting the primary took its sub-streams and the tick with it, so a new sub-stream has
    // nothing to join.
    EXPECT_EQ(createsubstream(1, 0xFF, 2048, 0), nullptr); // no primary to join
}

TEST_F(Streams, DeletingTheSubStreamOfAChunkInProgressRereadsTheChunk)
{
    std::vector<CHUNKOUT> a = {
        {"TGVf", pattern(100, 1)}, {"SCDl", pattern(9000, 2)}, {"TGVf", pattern(50, 3)}};
    write("A.STR", a);
    STREAM_CONTEXT *s = createstream(16384, 2048, 0);
    STREAM_CONTEXT *sub = createsubstream(AUDIOID, AUDIOMASK, 12000, 0);
    playstream(s, "A.STR");
    for (int t = 0; t < 1000 && s->state != STREAM_DATA; t++) {
        streamreader();
        pcidle();
    }
    ASSERT_EQ(s->state, STREAM_DATA);
    // The primary is in the middle of copying the 9000-byte SCDl chunk into the sub-stream's ring.
    ASSERT_EQ(s->destination, pclin(sub));
    delstream(sub);
    EXPECT_EQ(s->state, STREAM_CONTINUE);
    PUMP p({s});
    ASSERT_TRUE(p.run());
    // With no sub-stream left, the reread SCDl chunk goes to the primary, so all three chunks
    // arrive there in order.
    EXPECT_EQ(p.taken, expected(s, a));
}

TEST_F(Streams, StopStreamEndsTheTickAndClosesTheFile)
{
    write("A.STR", {{"TGVf", pattern(100, 1)}});
    STREAM_CONTEXT *s = createstream(16384, 2048, 0);
    playstream(s, "A.STR");
    streamreader();
    int32_t handle = s->handle;
    ASSERT_NE(handle, 0);
    stopstream(s);
    EXPECT_EQ(s->handle, 0);
    EXPECT_EQ(getblockhandle(handle)->kind, BLOCK_FREE);
    for (TIMER_CALLBACK cb : timerlist.slot)
        EXPECT_NE(cb, streamtick);
    int32_t budget = s->budget;
    // With the tick removed, the budget no longer drains while ticks pass.
    waitticks(5);
    EXPECT_EQ(s->budget, budget);
}

TEST_F(Streams, InitStreamInACallersBlock)
{
    void *block = reservememadr("MYSTREAM", 20000, 0);
    STREAM_CONTEXT *s = initstreamquiet(block, 20000, 2048);
    ASSERT_EQ(s, block);
    // The quiet form sets fatalchunks to 0, and the ring runs to the end of the caller's 20000
    // bytes.
    EXPECT_EQ(s->fatalchunks, 0);
    EXPECT_EQ(s->ringend, pclin(block) + 20000);
    EXPECT_EQ(streamprimary, s);
    write("A.STR", {{"TGVf", pattern(100, 1)}});
    playstream(s, "A.STR");
    PUMP p({s});
    ASSERT_TRUE(p.run());
    EXPECT_EQ(p.taken.size(), 1u);
    delstream(s);
    EXPECT_EQ(findmemblockbyname("MYSTREAM", MB_RAM), findmemblock(block)); // the caller's to free
    EXPECT_EQ(initstreamfatal(block, 100, 2048), nullptr); // too small for the blocks
}

TEST(StreamWriter, ChunksCarryTheirIdAndTheirSizeWithTheHead)
{
    std::vector<uint8_t> s = writechunkstream({{"SCHl", {1, 2, 3}}, {"SCEl", {}}});
    // The size field is little-endian and counts the head: 8 + 3 = 11, and 8 for the empty SCEl
    // chunk.
    std::vector<uint8_t> want = {'S', 'C', 'H', 'l', 11,  0, 0, 0, 1, 2,
                                 3,   'S', 'C', 'E', 'l', 8, 0, 0, 0};
    EXPECT_EQ(s, want);
    STREAM_CHUNK head;
    std::memcpy(&head, s.data(), sizeof head);
    EXPECT_EQ(head.id, streamchunkid("SCHl"));
    EXPECT_EQ(head.size, 11);
    std::vector<uint8_t> big(70000, 7);
    EXPECT_EQ(appendchunk(s, "TGVf", big), 1);
    // The third chunk starts at byte 19 (11 + 8), so its size field is at 23 to 26. 70008 needs
    // three bytes, so a size wider than 16 bits is written whole.
    EXPECT_EQ(s[19 + 4] | s[19 + 5] << 8 | s[19 + 6] << 16, 70008);
    // Ids of other lengths are refused and leave the stream as it was.
    size_t before = s.size();
    EXPECT_EQ(appendchunk(s, "TGV", {}), 0);
    EXPECT_EQ(appendchunk(s, "TGVfX", {}), 0);
    EXPECT_EQ(s.size(), before);
    EXPECT_TRUE(writechunkstream({{"SCHl", {}}, {"BAD", {}}}).empty());
}
