// The stream speed test: the throttle, the seek budget and direct disc
// access from reads of the medium, on drives of known speed.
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

#include <vector>

namespace
{

struct Speed : testing::Test {
    TestPC pc;
    void SetUp() override
    {
        ASSERT_GT(initmemmandefault(200), 0);
        inittimer(100);
        pc.write("DISC/MOVIES/INTRO.TGV", std::vector<uint8_t>(300000, 0x11));
        pc.write("DISC/MOVIES/OTHER.TGV", std::vector<uint8_t>(9000, 0x22));
        pc.write("LOCAL.DAT", std::vector<uint8_t>(300000, 0x33));
        pc.write("SMALL.DAT", std::vector<uint8_t>(20480, 0x44));
        ASSERT_EQ(pcsetcdrom('D', pc.path("DISC")), 2);
    }
};

PC_SERVICE dos = nullptr;
// A drive whose device status lacks prefetching.
void noprefetch(REGS *r, SREGS *s, int realmode)
{
    int ioctl = r->h.ah == 0x44 && r->h.al == 2;
    dos(r, s, realmode);
    if (ioctl && !r->x.cflag) {
        uint32_t block = pcaddress(r->x.edx, s ? s->ds : 0, realmode);
        pcpokeb(block + 1, (uint8_t)(pcpeekb(block + 1) & ~0x80));
    }
}

} // namespace

TEST_F(Speed, FileTooSmallToMeasure)
{
    EXPECT_EXIT(
        {
            tostderr();
            setstreamspeed("SMALL.DAT", "SMALL.DAT");
        },
        testing::ExitedWithCode(2),
        "setstreamspeed - SMALL.DAT FILE IS TOO SMALL TO ESTIMATE DATA STREAM SPEED.Size is "
        "8192. Require 20000.");
    // The quiet form measures nothing and leaves the defaults standing.
    resetstreamspeed();
    int32_t throttle = streamthrottle, seek = streamseekbudget;
    EXPECT_EQ(setstreamspeedquiet("SMALL.DAT", "SMALL.DAT"), 0);
    EXPECT_EQ(streamthrottle, throttle);
    EXPECT_EQ(streamseekbudget, seek);
    EXPECT_EQ(findmemblockbyname("STREAM", MB_RAM), nullptr);
}

TEST_F(Speed, FastMediumIsNotThrottledAndReadThroughDos)
{
    // Reads that take no time: the fastest rate, no throttle, no seek
    // budget, and disc files are read through DOS from now on.
    int32_t rate = setstreamspeed("D:\\MOVIES\\INTRO.TGV", "D:\\MOVIES\\INTRO.TGV");
    EXPECT_EQ(rate, 65536000);
    EXPECT_EQ(streamrate, rate);
    EXPECT_EQ(streamthrottle, 1);
    EXPECT_EQ(streamseekbudget, 0);
    EXPECT_EQ(cdromdirectoff, 1);
    EXPECT_EQ(iscdromdrive(3), 0);
    int32_t handle, offset, size, granule;
    openblockhandlefatal("D:\\MOVIES\\INTRO.TGV", &handle, &offset, &size, &granule);
    EXPECT_EQ(getblockhandle(handle)->kind, BLOCK_DOS);
    EXPECT_EQ(createstream(65536, 32768, 0)->readcost, 1); // (32768 + 32768) / 65536
    for (int i = 1; i < MAXBLOCKHANDLES; i++)
        EXPECT_EQ(blockhandles[i].kind, i == handle ? BLOCK_DOS : BLOCK_FREE);
    EXPECT_EQ(findmemblockbyname("STREAM", MB_RAM), nullptr);

    resetstreamspeed();
    EXPECT_EQ(streamthrottle, 218);
    EXPECT_EQ(streamseekbudget, 300);
}

TEST_F(Speed, DoubleSpeedDriveIsThrottled)
{
    // 262144 bytes at 300 KB a second take about 85 ticks.
    pcsetcdromspeed(2);
    int32_t rate = setstreamspeed("D:\\MOVIES\\INTRO.TGV", "D:\\MOVIES\\OTHER.TGV");
    EXPECT_NEAR(rate, 307200, 307200 / 50);
    EXPECT_GE(streamthrottle, 168);
    EXPECT_LE(streamthrottle, 174);
    EXPECT_EQ(cdromdirectoff, 0);
    // 8192 bytes of the other file: about 2.7 ticks.
    EXPECT_GE(streamseekbudget, 20);
    EXPECT_LE(streamseekbudget, 30);
    EXPECT_EQ(createstream(65536, 4096, 0)->readcost, (4096 * streamthrottle + 32768) / 65536);
}

TEST_F(Speed, DriveThatCannotPrefetchIsNotThrottled)
{
    pcsetcdromspeed(2);
    dos = pcsetservice(0x21, noprefetch);
    setstreamspeed("D:\\MOVIES\\INTRO.TGV", "D:\\MOVIES\\INTRO.TGV");
    EXPECT_EQ(streamthrottle, 1);
    EXPECT_EQ(cdromdirectoff, 0);
}

TEST_F(Speed, SlowDriveGetsTheLargestThrottle)
{
    pcsetcdromspeed(1);
    int32_t rate = setstreamspeed("D:\\MOVIES\\INTRO.TGV", "D:\\MOVIES\\INTRO.TGV");
    EXPECT_NEAR(rate, 153600, 153600 / 50);
    EXPECT_EQ(streamthrottle, 218);
    EXPECT_GE(streamseekbudget, 50);
    EXPECT_LE(streamseekbudget, 60);
}

TEST_F(Speed, StreamStatisticsCountTheReadsAndTheirTicks)
{
    pcsetcdromspeed(2);
    resetstreamspeed();
    std::vector<uint8_t> file;
    for (int i = 0; i < 20; i++) {
        // Chunks of 4096 bytes.
        uint8_t head[8] = {'T', 'G', 'V', 'f', 0x00, 0x10, 0x00, 0x00};
        file.insert(file.end(), head, head + 8);
        file.insert(file.end(), 4088, (uint8_t)i);
    }
    pc.write("DISC/MOVIES/S.STR", file);
    ASSERT_EQ(pcsetcdrom('D', pc.path("DISC")), 3);
    STREAM_CONTEXT *s = createstream(65536, 8192, 0);
    playstream(s, "D:\\MOVIES\\S.STR");
    int chunks = 0;
    for (int t = 0; t < 10000; t++) {
        streamreader();
        STREAM_CHUNK *c = getstreamchunk(s);
        if (c == STREAM_ENDED) break;
        if (c != STREAM_NOCHUNK) {
            chunks++;
            releasestreamchunk(s, c);
        }
        pcidle();
    }
    EXPECT_EQ(chunks, 20);
    EXPECT_EQ(streambytes, 81920u);
    // Ten reads of 4 sectors at 150 a second, 26.7 ms each: two or three
    // ticks fall inside each.
    EXPECT_GE(streamticks, 20u);
    EXPECT_LE(streamticks, 30u);
}
