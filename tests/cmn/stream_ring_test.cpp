// The CD stream's rings: many chunks through small rings, wrapping, held
// chunks, sub-streams, and corrupt chunk sizes, short reads and truncated
// files, which give the error state (or the fatal stop), never a hang or a
// write outside a ring.
#include "chunkwrite.h"
#include "cmn/cdstream.h"
#include "cmn/init.h"
#include "cmn/inittmr.h"
#include "cmn/memman.h"
#include "files_faults.h"
#include "pc/cdrom.h"
#include "testpc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace
{

uint32_t nextrandom(uint32_t &seed)
{
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
}

const int32_t AUDIOID = streamchunkid("SC\0\0");
const int32_t AUDIOMASK = 0x0000FFFF;

// What the consumer saw of one stream.
struct SEEN {
    std::vector<CHUNKOUT> chunks;
    int ended = 0;
    int laps = 0;      // chunks that lay below the one before: the ring wrapped
    uint32_t last = 0; // where the chunk before lay
};

// Reader steps and one chunk from each stream a turn, a poll point between
// turns; the newest hold chunks are held, older ones released. Stops at
// the end of every stream or the first failure; the number of turns is
// bounded, so a stream that stalls shows as not done.
struct CONSUMER {
    std::vector<STREAM_CONTEXT *> streams;
    std::vector<SEEN> seen;
    size_t hold;
    int links = 0; // held chunks get queue links in their id word, as the audio player does
    int failed = 0;
    std::deque<std::pair<STREAM_CONTEXT *, STREAM_CHUNK *>> held;

    CONSUMER(std::vector<STREAM_CONTEXT *> s, size_t h) : streams(s), seen(s.size()), hold(h) {}

    bool run(int turns = 200000)
    {
        for (int t = 0; t < turns; t++) {
            streamreader();
            int done = 1;
            for (size_t i = 0; i < streams.size(); i++) {
                STREAM_CONTEXT *s = streams[i];
                STREAM_CHUNK *c = getstreamchunk(s);
                if (c == STREAM_FAILED) {
                    failed = 1;
                    return true;
                }
                if (c == STREAM_ENDED) seen[i].ended++;
                if (!seen[i].ended) done = 0;
                if (c == STREAM_NOCHUNK || c == STREAM_ENDED) continue;
                uint32_t at = pclin(c);
                if (at < seen[i].last) seen[i].laps++;
                seen[i].last = at;
                EXPECT_GE(at, s->ringstart);
                EXPECT_LE(at + (uint32_t)c->size, s->ringend);
                const uint8_t *p = (const uint8_t *)c;
                seen[i].chunks.push_back(
                    {std::string((const char *)p, 4), std::vector<uint8_t>(p + 8, p + c->size)});
                if (links) c->id = seen[i].chunks.size() % 2 ? -1 : 0;
                held.push_back({s, c});
                while (held.size() > hold) {
                    releasestreamchunk(held.front().first, held.front().second);
                    held.pop_front();
                }
            }
            if (done) return true;
            pcidle();
        }
        return false;
    }
};

bool samechunks(const std::vector<CHUNKOUT> &a, const std::vector<CHUNKOUT> &b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i++)
        if (a[i].id != b[i].id || a[i].data != b[i].data) return false;
    return true;
}

int sentinelsintact()
{
    int ok = 1;
    for (const char *name : {"CDSTREAM", "SECCDSTREAM"}) {
        MEM_BLOCK *b = findmemblockbyname(name, MB_RAM);
        if (!b) continue;
        EXPECT_TRUE(b->flags & MB_SENTINEL);
        ok &= checksentinel(b);
    }
    return ok;
}

struct Rings : testing::Test {
    TestPC pc;
    void SetUp() override
    {
        ASSERT_GT(initmemmandefault(200), 0);
        inittimer(100);
    }
};

} // namespace

TEST_F(Rings, ManyChunksWrapThroughSmallRingsInOrder)
{
    struct Case {
        const char *drive;
        int32_t ring, read, subring; // subring 0: no sub-stream
        size_t hold;
        int32_t smallest, largest; // chunk sizes with the head
        int count;
        int links;
    } cases[] = {
        {"C:", 6000, 1024, 0, 0, 8, 1000, 400, 0},
        {"C:", 6000, 1024, 5200, 0, 8, 1000, 400, 0},
        {"C:", 10000, 2048, 10000, 2, 8, 1000, 400, 1},
        {"D:", 13000, 4096, 13000, 1, 8, 1000, 300, 0},
        {"C:", 8000, 512, 8000, 3, 8, 1000, 400, 1},
        {"C:", 3000, 512, 2500, 1, 8, 24, 2000, 1},
        {"D:", 3000, 2048, 0, 0, 8, 900, 200, 0},
    };
    uint32_t seed = 12345;
    for (const Case &c : cases) {
        std::vector<CHUNKOUT> chunks, primary, sub;
        for (int i = 0; i < c.count; i++) {
            int32_t size =
                c.smallest + (int32_t)(nextrandom(seed) % (uint32_t)(c.largest - c.smallest + 1));
            const char *id = c.subring && nextrandom(seed) % 2 ? (i % 3 ? "SCDl" : "SCHl") : "TGVf";
            chunks.push_back({id, pattern((size_t)size - 8, (uint32_t)i)});
            (id[0] == 'S' ? sub : primary).push_back(chunks.back());
        }
        std::string file = c.drive[0] == 'D' ? "DISC/RING.STR" : "RING.STR";
        pc.write(file, writechunkstream(chunks));
        if (c.drive[0] == 'D') {
            ASSERT_EQ(pcsetcdrom('D', pc.path("DISC")), 1);
        }

        STREAM_CONTEXT *s = createstreamquiet(c.ring, c.read, 0);
        std::vector<STREAM_CONTEXT *> streams = {s};
        if (c.subring) streams.push_back(createsubstream(AUDIOID, AUDIOMASK, c.subring, 0));
        playstream(s, (std::string(c.drive) + "RING.STR").c_str());
        CONSUMER consumer(streams, c.hold);
        consumer.links = c.links;
        SCOPED_TRACE(std::string(c.drive) + " ring " + std::to_string(c.ring) + " read " +
                     std::to_string(c.read));
        ASSERT_TRUE(consumer.run());
        EXPECT_EQ(consumer.failed, 0);
        EXPECT_TRUE(samechunks(consumer.seen[0].chunks, primary));
        EXPECT_GE(consumer.seen[0].laps, 3);
        if (c.subring) {
            EXPECT_TRUE(samechunks(consumer.seen[1].chunks, sub));
            EXPECT_GE(consumer.seen[1].laps, 3);
        }
        EXPECT_TRUE(sentinelsintact());
        delstream(s);
        EXPECT_EQ(validatemem(0), 1);
    }
}

TEST_F(Rings, LargestChunkThatFitsPlaysThrough)
{
    // A chunk fits while it, a read past its end and a marker are less than
    // the ring.
    const int32_t ring = 8192, read = 2048;
    std::vector<CHUNKOUT> chunks = {{"TGVf", pattern(10, 1)},
                                    {"TGVf", pattern(ring - read - 9 - 8, 2)},
                                    {"TGVf", pattern(ring - read - 9 - 8, 3)}};
    pc.write("BIG.STR", writechunkstream(chunks));
    STREAM_CONTEXT *s = createstream(ring, read, 0);
    playstream(s, "BIG.STR");
    CONSUMER consumer({s}, 0);
    ASSERT_TRUE(consumer.run());
    EXPECT_EQ(consumer.failed, 0);
    EXPECT_TRUE(samechunks(consumer.seen[0].chunks, chunks));
    EXPECT_TRUE(sentinelsintact());
}

namespace
{

std::vector<uint8_t> head(const char *id, int32_t size)
{
    std::vector<uint8_t> h(id, id + 4);
    for (int i = 0; i < 4; i++)
        h.push_back((uint8_t)((uint32_t)size >> (8 * i)));
    return h;
}

// A good chunk, then the bad bytes.
std::vector<uint8_t> badfile(const std::vector<uint8_t> &bad)
{
    std::vector<uint8_t> f = writechunkstream({{"TGVf", pattern(92, 1)}});
    f.insert(f.end(), bad.begin(), bad.end());
    return f;
}

std::vector<uint8_t> withdata(std::vector<uint8_t> h, size_t n)
{
    std::vector<uint8_t> d = pattern(n, 9);
    h.insert(h.end(), d.begin(), d.end());
    return h;
}

const int32_t RING = 16384, READ = 2048, SUBRING = 6000;

struct BADCASE {
    const char *what;
    std::vector<uint8_t> bytes;
    int32_t size; // the size the fatal message names
};

std::vector<BADCASE> badcases()
{
    return {
        {"size below a head", withdata(head("TGVf", 4), 100), 4},
        {"size 0", withdata(head("TGVf", 0), 100), 0},
        {"negative size", withdata(head("TGVf", -100), 100), -100},
        {"size beyond the ring", withdata(head("TGVf", 1 << 30), 100), 1 << 30},
        {"size that can never be moved", withdata(head("TGVf", RING - READ - 8), RING - READ - 16),
         RING - READ - 8},
        {"chunk past the file's end", withdata(head("TGVf", 1000), 500), 1000},
        {"file ending inside a head", {'T', 'G', 'V', 'f', 0x10}, 5},
        {"sub-stream chunk too large for its ring",
         withdata(head("SCDl", SUBRING - READ), SUBRING - READ - 8), SUBRING - READ},
    };
}

} // namespace

TEST_F(Rings, CorruptChunkSizesGiveTheErrorState)
{
    for (const char *drive : {"C:", "D:"}) {
        for (const BADCASE &c : badcases()) {
            SCOPED_TRACE(std::string(drive) + c.what);
            pc.write("DISC/BAD.STR", badfile(c.bytes));
            pc.write("BAD.STR", badfile(c.bytes));
            ASSERT_EQ(pcsetcdrom('D', pc.path("DISC")), 1);
            STREAM_CONTEXT *s = createstreamquiet(RING, READ, 0);
            STREAM_CONTEXT *sub = createsubstream(AUDIOID, AUDIOMASK, SUBRING, 0);
            playstream(s, (std::string(drive) + "BAD.STR").c_str());
            CONSUMER consumer({s, sub}, 0);
            ASSERT_TRUE(consumer.run(20000));
            EXPECT_EQ(consumer.failed, 1);
            EXPECT_EQ(s->state, STREAM_ERROR);
            ASSERT_EQ(consumer.seen[0].chunks.size(), 1u); // the good chunk came first
            EXPECT_EQ(consumer.seen[0].chunks[0].data, pattern(92, 1));
            EXPECT_EQ(getstreamchunk(sub), STREAM_FAILED);
            EXPECT_TRUE(sentinelsintact());
            // The stream stays failed until a new request, and then plays.
            for (int t = 0; t < 50; t++) {
                streamreader();
                pcidle();
            }
            EXPECT_EQ(getstreamchunk(s), STREAM_FAILED);
            pc.write("GOOD.STR", writechunkstream({{"TGVf", pattern(30, 5)}}));
            playstream(s, "GOOD.STR");
            CONSUMER again({s, sub}, 0);
            ASSERT_TRUE(again.run());
            EXPECT_EQ(again.failed, 0);
            ASSERT_EQ(again.seen[0].chunks.size(), 1u);
            EXPECT_EQ(again.seen[0].chunks[0].data, pattern(30, 5));
            delstream(s);
        }
    }
}

// A damaged stream of the game (a music track, the speech) stops and is
// named; the program goes on.
TEST_F(Rings, CorruptChunkSizesStopANamedStreamAndTheProgramGoesOn)
{
    for (const BADCASE &c : badcases()) {
        pc.write("BAD.STR", badfile(c.bytes));
        int32_t ring = c.bytes[0] == 'S' ? SUBRING : RING;
        std::string message = "streamreader - ILLEGAL CHUNK SIZE " + std::to_string(c.size) +
                              " BUFFERSIZE " + std::to_string(ring) +
                              " IN BAD.STR: the stream stops\n";
        testing::internal::CaptureStderr();
        STREAM_CONTEXT *s = createstream(RING, READ, 0);
        STREAM_CONTEXT *sub = createsubstream(AUDIOID, AUDIOMASK, SUBRING, 0);
        playstream(s, "BAD.STR");
        CONSUMER consumer({s, sub}, 0);
        consumer.run(20000);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, message) << c.what;
        EXPECT_EQ(getstreamchunk(s), STREAM_FAILED) << c.what;
        delstream(s);
    }
}

// The request block that named the file goes back to the free list once
// the file is open; the next request takes it, but the line still names the
// file being read.
TEST_F(Rings, DamagedStreamLineNamesTheFileReadNotTheNextRequest)
{
    pc.write("BAD.STR", badfile(badcases()[0].bytes));
    pc.write("NEXT.STR", writechunkstream({{"TGVf", pattern(30, 5)}}));
    testing::internal::CaptureStderr();
    STREAM_CONTEXT *s = createstream(RING, READ, 0);
    playstream(s, "BAD.STR");
    streamreader();
    appendstream(s, "NEXT.STR");
    CONSUMER consumer({s}, 0);
    consumer.run(20000);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("ILLEGAL CHUNK SIZE 4 BUFFERSIZE 16384 IN BAD.STR"), std::string::npos)
        << said;
    delstream(s);
}

TEST_F(Rings, ShortReadBeforeTheFilesEndGivesTheErrorState)
{
    std::vector<CHUNKOUT> chunks;
    for (int i = 0; i < 20; i++)
        chunks.push_back({"TGVf", pattern(500, i)});
    pc.write("CUT.STR", writechunkstream(chunks));
    STREAM_CONTEXT *s = createstream(RING, READ, 0);
    installdosfaults();
    dosfaults.readbudget = 3000; // the disk gives out after 3000 bytes
    playstream(s, "CUT.STR");
    CONSUMER consumer({s}, 0);
    ASSERT_TRUE(consumer.run(20000));
    EXPECT_EQ(consumer.failed, 1);
    // Only chunks that were read whole came out: 2048 bytes hold four.
    EXPECT_EQ(consumer.seen[0].chunks.size(), 4u);
    EXPECT_TRUE(sentinelsintact());
}

TEST_F(Rings, SeekToTheEndGivesTheEndMarker)
{
    std::vector<uint8_t> f = writechunkstream({{"TGVf", pattern(92, 1)}});
    pc.write("A.STR", f);
    STREAM_CONTEXT *s = createstream(RING, READ, 0);
    playstream(s, "A.STR");
    streamreader();
    seekstream(s, (int32_t)f.size());
    CONSUMER consumer({s}, 0);
    ASSERT_TRUE(consumer.run());
    EXPECT_EQ(consumer.failed, 0);
    EXPECT_EQ(consumer.seen[0].chunks.size(), 0u);
    EXPECT_EQ(consumer.seen[0].ended, 1);
}
