// The audio stream player: chunks queued for the streamed voice, blocks
// handed to the mixer, underruns played as silence, the end mark, and the
// clock.
#include "sound/audstream.h"
#include "cmn/init.h"
#include "cmn/inittmr.h"
#include "sound/sound.h"
#include "sound/sounddrv.h"
#include "sound/voices.h"
#include "soundtest.h"
#include "tools/soundwrite.h"

namespace
{

struct StreamTest : SoundPC {
    std::vector<STREAM_CHUNK *> chunks;
    void SetUp() override
    {
        SoundPC::SetUp();
        ASSERT_EQ(initsound(-1, 0), 0);
        mixinit(MIXOUT_16STEREO, 22050, endvoice);
        mixstreamcallback = audiostreamfetch;
        audiostream = AUDIO_STREAM{};
        audiostream.handle = -1;
    }
    static std::vector<uint8_t> header()
    {
        PTVARIANTOUT v;
        v.params = {{PT_MODE, PLAYMODE_STREAMED}};
        v.bits = 8;
        return writeptpatch({v});
    }
    // The chunks of a stream laid out in the PC's memory, as the CD
    // stream's ring would hold them.
    void load(const std::vector<uint8_t> &stream)
    {
        uint8_t *p = block(stream, "RING");
        for (size_t at = 0; at + 8 <= stream.size();) {
            STREAM_CHUNK *c = (STREAM_CHUNK *)(p + at);
            chunks.push_back(c);
            at += (size_t)c->size;
        }
    }
    std::vector<int16_t> mixlefts(int frames)
    {
        std::vector<int16_t> out(2 * (size_t)frames);
        mixbuffer(out.data(), frames);
        std::vector<int16_t> l;
        for (int i = 0; i < frames; i++)
            l.push_back(out[2 * i] / 254);
        return l;
    }
};

} // namespace

TEST_F(StreamTest, ThreeBlocksPlayAndTheEndMarkEndsTheVoice)
{
    load(writeaudiostream(header(), {{3, {1, 1, 1}}, {2, {2, 2}}, {4, {3, 3, 3, 3}}}));
    for (STREAM_CHUNK *c : chunks)
        ASSERT_EQ(addaudiochunk(c), 0);
    EXPECT_EQ(audiostreamchunks(), 4); // three blocks and the end mark
    int32_t h = playaudiostream(15);
    ASSERT_GE(h, 0);
    EXPECT_EQ(audiostreamstatus(), 3);
    EXPECT_EQ(mixlefts(12), (std::vector<int16_t>{1, 1, 1, 2, 2, 3, 3, 3, 3, 0, 0, 0}));
    EXPECT_EQ(audiostream.played, 3);
    EXPECT_EQ(sounddone(h), 1);
    EXPECT_EQ(audiostreamclock(), 3); // the voice ran: the clock counts blocks
}

TEST_F(StreamTest, PlayChecksItsRateAndRunsOnce)
{
    EXPECT_EQ(audiostreamclock(), SOUND_NOSTREAM);
    EXPECT_EQ(audiostreamstatus(), SOUND_NOSTREAM);
    EXPECT_EQ(playaudiostream(0), SOUND_PARAMETER);
    EXPECT_EQ(playaudiostream(15), SOUND_PARAMETER); // no header chunk
    EXPECT_EQ(playaudiostream(15), -1);
    EXPECT_EQ(openaudiostream(nullptr, 1, 1, 1000, 0), -1);
    EXPECT_EQ(closeaudiostream(), 0);
    EXPECT_EQ(audiostreamstatus(), SOUND_NOSTREAM);
}

TEST_F(StreamTest, AnUnderrunReplaysItsBlockSilenced)
{
    load(writeaudiostream(header(), {{2, {5, 5}}, {1, {7}}}, 0));
    ASSERT_EQ(addaudiochunk(chunks[0]), 0);
    ASSERT_EQ(addaudiochunk(chunks[1]), 0);
    int32_t h = playaudiostream(15);
    EXPECT_EQ(mixlefts(6), (std::vector<int16_t>{5, 5, 0, 0, 0, 0}));
    EXPECT_EQ(sounddone(h), 0);
    ASSERT_EQ(addaudiochunk(chunks[2]), 0);
    EXPECT_EQ(mixlefts(3), (std::vector<int16_t>{7, 0, 0}));
    EXPECT_EQ(audiostream.played, 2);
}

TEST_F(StreamTest, CountsAreHeldToTheirChunkAndStrayChunksRefused)
{
    load(writeaudiostream(header(), {{1000, {4, 4, 4}}}));
    for (STREAM_CHUNK *c : chunks)
        ASSERT_EQ(addaudiochunk(c), 0);
    ASSERT_GE(playaudiostream(15), 0);
    EXPECT_EQ(mixlefts(5), (std::vector<int16_t>{4, 4, 4, 0, 0}));
    std::vector<uint8_t> stray = {'X', 'Y', 'Z', 'l', 8, 0, 0, 0};
    EXPECT_EQ(addaudiochunk(block(stray)), -1);
}

// A header that is no patch is not kept: one too short to hold its own
// "prepared" mark would read the mark from the bytes after it (here the
// data chunk's "C", which has bit 0 set) and play from addresses the file
// gave. A later header does not stand in for it.
TEST_F(StreamTest, AHeaderThatIsNoPatchPlaysNothing)
{
    for (const std::vector<uint8_t> &bad :
         {std::vector<uint8_t>{'P', 'T'}, std::vector<uint8_t>{'X', 'Y', 'Z', 0, 0, 0}}) {
        audiostream = AUDIO_STREAM{};
        audiostream.handle = -1;
        chunks.clear();
        std::vector<uint8_t> stream = writeaudiostream(bad, {{3, {1, 1, 1}}});
        std::vector<uint8_t> later = writeaudiostream(header(), {{2, {2, 2}}});
        stream.insert(stream.end() - 8, later.begin(), later.end() - 8); // before the end mark
        load(stream);
        for (STREAM_CHUNK *c : chunks)
            ASSERT_EQ(addaudiochunk(c), 0);
        EXPECT_EQ(audiostream.header, nullptr);
        EXPECT_EQ(playaudiostream(15), SOUND_PARAMETER);
        EXPECT_EQ(mixlefts(4), (std::vector<int16_t>{0, 0, 0, 0}));
    }
}

TEST_F(StreamTest, LoopedStreamIgnoresItsEndMark)
{
    audiostream.loop = 1;
    load(writeaudiostream(header(), {{1, {6}}}));
    for (STREAM_CHUNK *c : chunks)
        ASSERT_EQ(addaudiochunk(c), 0);
    int32_t h = playaudiostream(15);
    EXPECT_EQ(mixlefts(3), (std::vector<int16_t>{6, 0, 0}));
    EXPECT_EQ(sounddone(h), 0);
}

TEST(StreamOff, WithoutSoundTheClockRunsOnTheTimer)
{
    TestPC pc;
    ASSERT_GT(initmemmandefault(50), 0);
    inittimer(100);
    ASSERT_EQ(playaudiostream(30), -1); // no sound: no voice
    EXPECT_EQ(audiostreamstatus(), 1);
    EXPECT_EQ(audiostreamclock(), 0);
    SoundPC::runticks(100);
    EXPECT_EQ(audiostreamclock(), 30);
    SoundPC::runticks(50);
    EXPECT_EQ(audiostreamclock(), 45);
}

TEST_F(StreamTest, AnUnderrunBeforeAnyDataPlaysThePlayersOwnSilence)
{
    load(writeaudiostream(header(), {{2, {5, 5}}}, 0));
    ASSERT_EQ(addaudiochunk(chunks[0]), 0);
    int32_t h = playaudiostream(15);
    // Only the header is queued: blocks of 256 frames of the player's own
    // silence, and the header chunk is left as it was.
    std::vector<uint8_t> before((uint8_t *)chunks[0], (uint8_t *)chunks[0] + chunks[0]->size);
    EXPECT_EQ(mixlefts(300), std::vector<int16_t>(300, 0));
    EXPECT_EQ(std::memcmp(before.data(), chunks[0], before.size()), 0);
    EXPECT_EQ(sounddone(h), 0);
    // 44 frames into the second silent block: the data follows it.
    ASSERT_EQ(addaudiochunk(chunks[1]), 0);
    std::vector<int16_t> l = mixlefts(215);
    EXPECT_EQ(l[211], 0);
    EXPECT_EQ(l[212], 5);
    EXPECT_EQ(l[213], 5);
}

TEST_F(StreamTest, OpenPrefillsFromTheCdStream)
{
    pc.write("A.ASF", writeaudiostream(header(), {{3, {1, 1, 1}}, {2, {2, 2}}, {1, {3}}}));
    STREAM_CONTEXT *s = createstream(16384, 2048, 0);
    ASSERT_EQ(playstream(s, "A.ASF"), 1);
    EXPECT_EQ(openaudiostream(s, 10, 300, 16384, 0), 5); // header, three blocks, end
    EXPECT_EQ(audiostreamchunks(), 4);
    EXPECT_GT(audiostreamlevel(), 0);
    int32_t h = playaudiostream(15);
    ASSERT_GE(h, 0);
    EXPECT_EQ(mixlefts(8), (std::vector<int16_t>{1, 1, 1, 2, 2, 3, 0, 0}));
    EXPECT_EQ(sounddone(h), 1);
    EXPECT_EQ(serviceaudiostream(), 0);
    EXPECT_EQ(closeaudiostream(), 0);
    delstream(s);
}

// A file of clips each ending in its end chunk, as the play-by-play's: the
// stream stops at the first clip's end until its next request, so the
// prefill stops there as well instead of waiting out its tick limit.
TEST_F(StreamTest, OpenStopsWhereTheStreamsRequestEnds)
{
    std::vector<uint8_t> file = writeaudiostream(header(), {{2, {4, 4}}});
    std::vector<uint8_t> second = writeaudiostream(header(), {{3, {5, 5, 5}}});
    file.insert(file.end(), second.begin(), second.end());
    pc.write("CLIPS.BIG", file);
    STREAM_CONTEXT *s = createstream(16384, 2048, 0);
    ASSERT_EQ(appendstream(s, "CLIPS.BIG"), 1);
    uint32_t start = gettimerticks();
    EXPECT_EQ(openaudiostream(s, 20, 300, 16384, 1), 3); // header, one block, end
    EXPECT_LT(getticksince(start), 100); // the read alone, far inside the limit
    int32_t h = playaudiostream(15);
    ASSERT_GE(h, 0);
    EXPECT_EQ(mixlefts(4), (std::vector<int16_t>{4, 4, 0, 0}));
    // Looped, the voice waits in silence for the next clip.
    EXPECT_EQ(sounddone(h), 0);
    closeaudiostream();
    delstream(s);
}

// The installer's build hands over the same blocks and silence, counting
// each block handed over as consumed and no longer pending, where the
// game's counts the chunks its clock runs on.
TEST_F(StreamTest, TheInstallersBuildCountsConsumedAndPendingBlocks)
{
    struct {
        int installer;
        int32_t queued, played, consumed, pending;
    } cases[] = {
        {0, 0, 3, 0, 0},
        {1, 3, 0, 3, 0},
    };
    for (const auto &c : cases) {
        installerlibrary = c.installer;
        audiostream = AUDIO_STREAM{};
        audiostream.handle = -1;
        chunks.clear();
        load(writeaudiostream(header(), {{3, {1, 1, 1}}, {2, {2, 2}}, {4, {3, 3, 3, 3}}}));
        for (STREAM_CHUNK *chunk : chunks)
            ASSERT_EQ(addaudiochunk(chunk), 0);
        EXPECT_EQ(audiostream.pending, c.queued);
        int32_t h = playaudiostream(15);
        ASSERT_GE(h, 0);
        EXPECT_EQ(mixlefts(12), (std::vector<int16_t>{1, 1, 1, 2, 2, 3, 3, 3, 3, 0, 0, 0}))
            << c.installer;
        EXPECT_EQ(audiostream.played, c.played) << c.installer;
        EXPECT_EQ(audiostream.consumed, c.consumed) << c.installer;
        EXPECT_EQ(audiostream.pending, c.pending) << c.installer;
        EXPECT_EQ(sounddone(h), 1);
        closeaudiostream();
    }
    installerlibrary = 0;
}
