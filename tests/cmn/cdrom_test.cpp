// Direct CD-ROM access through the CD driver: directory look-up, sector
// reads with their arithmetic and retries, seeks, prefetch and the device
// status.
#include "cmn/cdrom.h"
#include "cmn/init.h"
#include "cmn/inittmr.h"
#include "cmn/memman.h"
#include "pc/cdrom.h"
#include "testpc.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace
{

// The driver with a log of the device requests it was sent, and failures
// on cue.
struct REQUESTLOG {
    // Fields copied from each device request: the command byte, the starting sector and the sector
    // count.
    uint8_t command;
    uint32_t start;
    uint16_t sectors;
};
std::vector<REQUESTLOG> requests;
int failreads = 0; // READ LONG requests still to fail
// Counts failures still due for every non-prefetch command other than READ LONG, which here means
// the seeks.
int failseeks = 0;
// The service that was installed before loggingdriver; every call not failed on cue is passed to
// it.
PC_SERVICE driver = nullptr;

void loggingdriver(REGS *r, SREGS *s, int realmode)
{
    // This catches interrupt 2Fh with AX = 1510h. The request block at ES:BX holds the command at
    // byte 2, the sector count at byte 18 and the start sector at byte 20.
    if (r->h.ah == 0x15 && r->h.al == 0x10) {
        uint32_t q = pcaddress(r->x.ebx, s ? s->es : 0, realmode);
        uint8_t command = pcpeekb(q + 2);
        requests.push_back({command, pcpeekd(q + 20), pcpeekw(q + 18)});
        int &fails = command == CD_READLONG ? failreads : failseeks;
        if (command != CD_READPREFETCH && fails > 0) {
            fails--;
            // The status word at byte 3 carries the error. The carry flag is cleared, so the
            // caller sees the failure only through the status word.
            pcpokew(q + 3, 0x8002); // drive not ready
            r->x.cflag = 0;
            return;
        }
    }
    driver(r, s, realmode);
}

struct Cdrom : testing::Test {
    TestPC pc;
    std::vector<uint8_t> intro = pattern(100000, 7);
    int32_t start = 0, size = 0;
    void SetUp() override
    {
        ASSERT_GT(initmemmandefault(200), 0);
        inittimer(100);
        pc.write("DISC/MOVIES/INTRO.TGV", intro);
        pc.write("DISC/MOVIES/NEXT.TGV", pattern(3000, 8));
        ASSERT_EQ(pcsetcdrom('D', pc.path("DISC")), 2);
        requests.clear();
        failreads = failseeks = 0;
        driver = pcsetservice(0x2F, loggingdriver);
        initcdrom(3, 0);
        ASSERT_EQ(cdromfindfile("D:\\MOVIES\\INTRO.TGV", &start, &size), 1);
        // Cleared again so each test sees only the requests its own calls make, not the directory
        // look-up.
        requests.clear();
    }
};

} // namespace

TEST_F(Cdrom, FindsFilesInTheDiscDirectory)
{
    EXPECT_EQ(size, 100000);
    EXPECT_GT(start, 0);
    int32_t s2, n2;
    EXPECT_EQ(cdromfindfile("D:/movies\\next.tgv", &s2, &n2), 1);
    EXPECT_EQ(n2, 3000);
    // INTRO takes (100000+2047)/2048 = 49 sectors, so NEXT starts 49 sectors later.
    EXPECT_EQ(s2, start + (100000 + 2047) / 2048); // INTRO sorts before NEXT
    EXPECT_EQ(cdromfindfile("D:\\MOVIES\\NONE.TGV", &s2, &n2), 0);
    EXPECT_EQ(s2, 0);
    EXPECT_EQ(n2, 0);
}

TEST_F(Cdrom, ReadsEqualTheHostFileAtAnyPositionAndLength)
{
    struct Case {
        // sectors is the number of sectors the byte range touches. For example, {61439, 38561}
        // ends at byte 99999, so it covers sectors 29 to 48, which is 20 sectors. {2047, 2}
        // touches sectors 0 and 1.
        int32_t position, length, sectors;
    } cases[] = {
        {0, 1, 1},     {0, 2048, 1},      {100, 2048, 2},     {2047, 2, 2},
        {2048, 10, 1}, {5000, 60000, 30}, {0, 65536, 32},     {2047, 63489, 32},
        {1, 1, 1},     {99999, 1, 1},     {61439, 38561, 20}, {77777, 123, 2},
    };
    for (const Case &c : cases) {
        requests.clear();
        // A guard byte of 0xEE on each side shows the read writes exactly length bytes, no more.
        std::vector<uint8_t> got(c.length + 2, 0xEE);
        cdromread(got.data() + 1, start, c.position, c.length);
        ASSERT_EQ(requests.size(), 1u) << c.position;
        EXPECT_EQ(requests[0].command, CD_READLONG);
        EXPECT_EQ(requests[0].start, (uint32_t)(start + c.position / 2048));
        EXPECT_EQ(requests[0].sectors, c.sectors) << c.position << " " << c.length;
        EXPECT_EQ(
            std::vector<uint8_t>(got.begin() + 1, got.end() - 1),
            std::vector<uint8_t>(intro.begin() + c.position, intro.begin() + c.position + c.length))
            << c.position << " " << c.length;
        EXPECT_EQ(got.front(), 0xEE);
        EXPECT_EQ(got.back(), 0xEE);
    }
    requests.clear();
    // A length of 0 sends no request at all.
    cdromread(nullptr, start, 10, 0); // nothing to read
    EXPECT_TRUE(requests.empty());
}

TEST_F(Cdrom, ReadPastTheFilesEndGivesTheSectorsThatFollow)
{
    std::vector<uint8_t> got(300);
    // Bytes 99900 to 100199 all lie in INTRO's last sector, which ends at 49*2048 = 100352.
    cdromread(got.data(), start, 99900, 300);
    EXPECT_EQ(std::memcmp(got.data(), intro.data() + 99900, 100), 0);
    // The rest of INTRO's last sector is zeros.
    EXPECT_EQ(std::vector<uint8_t>(got.begin() + 100, got.end()), std::vector<uint8_t>(200, 0));
}

TEST_F(Cdrom, ReadOverThirtyTwoSectorsStops)
{
    std::vector<uint8_t> got(65536);
    cdromread(got.data(), start, 0, 65536);
    EXPECT_EQ(std::memcmp(got.data(), intro.data(), 65536), 0);
    EXPECT_EXIT(
        {
            tostderr();
            cdromread(got.data(), start, 1, 65536);
        },
        testing::ExitedWithCode(2), "cdromread - READ GREATER THAN MAXREADSECTORS 33");
}

TEST_F(Cdrom, FailedReadsAreRetriedFiveTimesFiveTicksApart)
{
    std::vector<uint8_t> got(100);
    failreads = 5;
    uint32_t before = timerticks;
    cdromread(got.data(), start, 500, 100);
    // Five failures followed by a success make 6 requests, with five waits of 5 ticks each. A
    // sixth failure ends the process and prints the status in hex.
    EXPECT_EQ(timerticks - before, 25u);
    EXPECT_EQ(requests.size(), 6u);
    EXPECT_EQ(std::memcmp(got.data(), intro.data() + 500, 100), 0);
    EXPECT_EXIT(
        {
            tostderr();
            failreads = 6;
            cdromread(got.data(), start, 500, 100);
        },
        testing::ExitedWithCode(2), "cdromread - READ STATUS ERROR=8002");
}

TEST_F(Cdrom, ReadOfADriveThatIsNotTheCdromStops)
{
    std::vector<uint8_t> got(100);
    // The driver answers drive 2 with status 800f.
    initcdrom(2, 0); // C: the driver refuses every request
    EXPECT_EXIT(
        {
            tostderr();
            cdromread(got.data(), start, 0, 100);
        },
        testing::ExitedWithCode(2), "cdromread - READ STATUS ERROR=800f");
}

TEST_F(Cdrom, SeeksWithRetries)
{
    cdromseek(start, 5000);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].command, CD_SEEK);
    // Byte 5000 lies in sector 5000/2048 = 2, and a seek asks for 0 sectors.
    EXPECT_EQ(requests[0].start, (uint32_t)start + 2);
    EXPECT_EQ(requests[0].sectors, 0);
    failseeks = 5;
    cdromseek(start, 0);
    // Five failed seeks plus the one that succeeds add 6 requests to the first one.
    EXPECT_EQ(requests.size(), 7u);
    EXPECT_EXIT(
        {
            tostderr();
            failseeks = 6;
            cdromseek(start, 0);
        },
        testing::ExitedWithCode(2), "cdromseek - SEEK STATUS =8002");
}

TEST_F(Cdrom, PrefetchFollowsEachReadWhenSet)
{
    std::vector<uint8_t> got(5000);
    // A prefetch of 4096 bytes is 2 sectors. The read of bytes 1000 to 5999 covers sectors 0 to 2,
    // so the prefetch starts at sector 3.
    initcdrom(3, 4096);
    EXPECT_EQ(cdromstate.prefetch, 2);
    cdromread(got.data(), start, 1000, 5000);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].command, CD_READPREFETCH);
    EXPECT_EQ(requests[1].start, (uint32_t)start + 3);
    EXPECT_EQ(requests[1].sectors, 2);
    initcdrom(3, 0);
    requests.clear();
    cdromread(got.data(), start, 1000, 5000);
    EXPECT_EQ(requests.size(), 1u);
}

TEST_F(Cdrom, BuffersLieInDosMemoryAndAreReservedOnce)
{
    MEM_BLOCK *data = cdromstate.data, *buffer = cdromstate.buffer;
    ASSERT_NE(data, nullptr);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(data->flags & (MB_CLASS | MB_HIGH), MB_DOS | MB_HIGH);
    EXPECT_EQ(buffer->flags & (MB_CLASS | MB_HIGH), MB_DOS | MB_HIGH);
    EXPECT_EQ(getmemlength(data) >= 512, true);
    EXPECT_EQ(getmemlength(buffer) >= 65536, true);
    // The sector buffer lies entirely below linear address 0xA0000 and starts on a 16-byte
    // boundary.
    EXPECT_LT(pclin(getmemaddress(buffer)) + 65536, 0xA0000u);
    EXPECT_EQ(pclin(getmemaddress(buffer)) % 16, 0u);
    initcdrom(3, 0);
    // A second initcdrom keeps both blocks instead of reserving new ones.
    EXPECT_EQ(cdromstate.data, data);
    EXPECT_EQ(cdromstate.buffer, buffer);
    freecdrom();
    EXPECT_EQ(cdromstate.data, nullptr);
}

TEST_F(Cdrom, DriveCheckAndDirectAccessOff)
{
    EXPECT_EQ(iscdromdrive(3), 1);
    EXPECT_EQ(iscdromdrive(2), 0);
    EXPECT_EQ(iscdromdrive(-1), 0);
    cdromdirectoff = 1;
    EXPECT_EQ(iscdromdrive(3), 0);
}

namespace
{
PC_SERVICE dos = nullptr;
int statusfails = 0;
// This catches interrupt 21h with AX = 4402h. While statusfails is set, it fails the call with
// carry set. Otherwise it clears bit 0x80 in byte 1 of the block at DS:EDX after the real call.
void nopefetchdos(REGS *r, SREGS *s, int realmode)
{
    int ioctl = r->h.ah == 0x44 && r->h.al == 2;
    if (ioctl && statusfails) {
        r->x.eax = 1;
        r->x.cflag = 1;
        return;
    }
    dos(r, s, realmode);
    // A drive that cannot prefetch.
    if (ioctl && !r->x.cflag) {
        uint32_t block = pcaddress(r->x.edx, s ? s->ds : 0, realmode);
        pcpokeb(block + 1, (uint8_t)(pcpeekb(block + 1) & ~0x80));
    }
}
} // namespace

TEST_F(Cdrom, DeviceStatusTellsWhetherTheDriveCanPrefetch)
{
    // cdromcheck returns that 0x80 bit, so clearing it makes the check return 0.
    EXPECT_EQ(cdromcheck(), 0x80);
    dos = pcsetservice(0x21, nopefetchdos);
    EXPECT_EQ(cdromcheck(), 0);
    EXPECT_EXIT(
        {
            tostderr();
            statusfails = 1;
            cdromcheck();
        },
        testing::ExitedWithCode(2), "cdromcheck - CDROM STATUS NOT RETURNED");
}

TEST(CdromAbsent, NoDriverMeansNoCdromDrive)
{
    TestPC pc;
    ASSERT_GT(initmemmandefault(200), 0);
    EXPECT_EQ(iscdromdrive(3), 0);
    EXPECT_EQ(cdromcheck(), 0);
}

TEST(CdromNoDosMemory, EachCallStopsWhenTheFatalStopReturns)
{
    PC_CONFIG cfg = TestPC::headlessconfig();
    // 32 KB of DOS memory leaves no room for the 64 KB sector buffer.
    cfg.dos_bytes = 32 << 10; // no room for the 64 KB sector buffer
    TestPC pc(cfg);
    ASSERT_GT(initmemmandefault(200), 0);
    // An empty exit hook makes the fatal stop return. Each call must then give up without effect
    // instead of using the missing buffer.
    sysconfig.exithook = [] {};
    testing::internal::CaptureStdout();
    initcdrom(3, 0);
    int32_t start = 1, size = 1;
    EXPECT_EQ(cdromfindfile("D:\\MOVIES\\INTRO.TGV", &start, &size), 0);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(cdromcheck(), 0);
    uint8_t got[16] = {};
    cdromread(got, 0, 0, sizeof got);
    cdromseek(0, 0);
    cdromprefetch(0, 1);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("reservemem - "), std::string::npos) << out; // the fatal stop, reported
}
