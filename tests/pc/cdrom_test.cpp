// The CD-ROM drive: a host folder as the disc, the driver's services on
// INT 2Fh, its device on INT 21h and the disc's DOS drive.
#include "testpc.h"
#include "pc/cdrom.h"
#include "pc/dosfs.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

// Fixed areas of the transfer buffer, 256 bytes apart: the request header, the output of the
// entry, device-list and IOCTL calls, and the path or device name, so no call's input overlaps its
// output.
constexpr uint32_t REQUEST = PC_TRANSFER + 0x800;
constexpr uint32_t ENTRY = PC_TRANSFER + 0x900;
constexpr uint32_t NAME = PC_TRANSFER + 0xA00;

// Four files whose sizes fill one, two, three and zero sectors of 2048 bytes; pcsetcdrom returns 4
// here and 1 for the one-file disc below, matching the files presented.
struct Disc {
    TestPC pc;
    std::string folder;
    std::vector<uint8_t> b, x, y;
    uint16_t segment = 0; // a 64 KB transfer buffer in DOS memory
    Disc()
    {
        folder = pc.path("DISC");
        b = pattern(5000, 1);
        x = pattern(100, 2);
        y = pattern(4096, 3);
        // Written in an order that differs from the disc's.
        pc.write("DISC/C.DAT", std::vector<uint8_t>());
        pc.write("DISC/B.DAT", b);
        pc.write("DISC/a/y.dat", y);
        pc.write("DISC/a/x.dat", x);
        EXPECT_EQ(pcsetcdrom('D', folder), 4);
        uint32_t largest = 0;
        // 4096 paragraphs of 16 bytes make 65536 bytes, exactly the 32 sectors of 2048 bytes that
        // the largest read fills.
        segment = pcdosalloc(4096, &largest);
        EXPECT_NE(segment, 0);
    }
    // Real-mode segment to linear address: segment 0x2000 gives 0x20000.
    uint8_t *transfer() { return (uint8_t *)pcptr((uint32_t)segment << 4); }
};

// AH 15h selects the CD-ROM services and AL the function; ECX carries the drive number counted
// from 0 for A:, and the returned registers include the carry flag.
REGS mscdex(uint8_t al, uint32_t ecx = 0, uint32_t ebx = 0, uint32_t esi = 0, uint32_t edi = 0)
{
    REGS r{};
    r.h.ah = 0x15;
    r.h.al = al;
    r.x.ecx = ecx;
    r.x.ebx = ebx;
    r.x.esi = esi;
    r.x.edi = edi;
    int386(0x2F, &r, &r);
    return r;
}

// ISO 9660 records hold each number twice, little-endian then big-endian; entry() reads both
// halves and checks that they agree.
uint32_t le32(const uint8_t *p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

uint32_t be32(const uint8_t *p)
{
    return (uint32_t)p[3] | (uint32_t)p[2] << 8 | (uint32_t)p[1] << 16 | (uint32_t)p[0] << 24;
}

// Directory entry of path on drive D: (3): carry, the error or the record.
struct ENTRYINFO {
    int carry;
    uint16_t ax;
    uint32_t extent, size;
    std::string id;
};

ENTRYINFO entry(const char *path, int drive = 3)
{
    std::strcpy((char *)pcptr(NAME), path);
    // Filled with 0xEE so that a field the call leaves unwritten fails the checks below instead of
    // reading as zero.
    std::memset(pcptr(ENTRY), 0xEE, 255);
    REGS r = mscdex(0x0F, (uint32_t)drive, NAME, 0, ENTRY);
    const uint8_t *e = (const uint8_t *)pcptr(ENTRY);
    // On carry, AX holds the error and the record is not examined; the tests expect 2 for a
    // missing file and 15 for a drive that is not the CD-ROM.
    ENTRYINFO info{(int)r.x.cflag, r.w.ax, 0, 0, ""};
    if (r.x.cflag) return info;
    EXPECT_EQ(le32(e + 2), be32(e + 6));
    EXPECT_EQ(le32(e + 10), be32(e + 14));
    // Record length is 33 fixed bytes plus the identifier, plus one pad byte when the identifier's
    // length is even: "X.DAT;1" has 7 bytes, giving 40, while an 8-byte identifier would give 42.
    EXPECT_EQ(e[0], 33 + e[32] + (e[32] % 2 == 0 ? 1 : 0));
    info.extent = le32(e + 2);
    info.size = le32(e + 10);
    info.id.assign((const char *)e + 33, e[32]);
    return info;
}

// A device request on drive D:; returns its status word.
uint16_t request(uint8_t command, uint32_t start, uint16_t sectors, uint16_t segment,
                 uint8_t subunit = 0, int drive = 3, int *carry = nullptr)
{
    // Bytes 14 and 15 stay zero, so the data lands at segment:0; the status at bytes 3 and 4 also
    // starts at zero, so an untouched header reads 0.
    uint8_t *q = (uint8_t *)pcptr(REQUEST);
    std::memset(q, 0, 27);
    q[0] = 27;
    q[1] = subunit;
    q[2] = command;
    q[16] = (uint8_t)segment;
    q[17] = (uint8_t)(segment >> 8);
    q[18] = (uint8_t)sectors;
    q[19] = (uint8_t)(sectors >> 8);
    for (int i = 0; i < 4; i++)
        q[20 + i] = (uint8_t)(start >> (8 * i));
    // Function 10h hands the header at EBX to the drive in ECX; the driver writes the status back,
    // where 0x0100 means done and 0x8000 means an error whose code is in the low byte.
    REGS r = mscdex(0x10, (uint32_t)drive, REQUEST);
    if (carry) *carry = (int)r.x.cflag;
    return (uint16_t)(q[3] | q[4] << 8);
}

REGS dos(uint8_t ah, uint8_t al, uint32_t edx, uint32_t ebx = 0, uint32_t ecx = 0)
{
    REGS r{};
    r.h.ah = ah;
    r.h.al = al;
    r.x.edx = edx;
    r.x.ebx = ebx;
    r.x.ecx = ecx;
    int386(0x21, &r, &r);
    return r;
}

} // namespace

TEST(CdromDrive, AbsentUntilADiscIsPresented)
{
    TestPC pc;
    // BX reads 0xADAD only while a disc is presented, and AX is nonzero only for the CD-ROM's
    // drive number, 3 for D:.
    REGS r = mscdex(0x0B, 3);
    EXPECT_NE(r.w.bx, 0xADAD);
    pc.write("DISC/A.DAT", "a");
    ASSERT_EQ(pcsetcdrom('D', pc.path("DISC")), 1);
    r = mscdex(0x0B, 3);
    EXPECT_NE(r.w.ax, 0);
    EXPECT_EQ(r.w.bx, 0xADAD);
    r = mscdex(0x0B, 2);
    EXPECT_EQ(r.w.ax, 0);
    EXPECT_EQ(r.w.bx, 0xADAD);
    // An empty folder takes the disc out and returns 0; a missing folder or a non-letter drive
    // gives -1.
    EXPECT_EQ(pcsetcdrom('D', ""), 0);
    EXPECT_NE(mscdex(0x0B, 3).w.bx, 0xADAD);
    EXPECT_EQ(pcsetcdrom('D', pc.path("NOFOLDER")), -1);
    EXPECT_EQ(pcsetcdrom('1', pc.path("DISC")), -1);
}

TEST(CdromDrive, FilesGetConsecutiveExtentsInPathOrder)
{
    Disc d;
    ENTRYINFO ax = entry("\\A\\X.DAT"), ay = entry("/a/y.dat"), b = entry("\\B.DAT"),
              c = entry("C.DAT");
    ASSERT_FALSE(ax.carry || ay.carry || b.carry || c.carry);
    EXPECT_EQ(ax.ax, 1); // an ISO 9660 disc
    EXPECT_EQ(ax.size, 100u);
    EXPECT_EQ(ay.size, 4096u);
    EXPECT_EQ(b.size, 5000u);
    EXPECT_EQ(c.size, 0u);
    // Sectors follow path order, not write order: X takes one, Y two, B three (5000 bytes round up
    // to 6144), and C none, so C's extent comes right after B's sectors.
    EXPECT_EQ(ay.extent, ax.extent + 1);
    EXPECT_EQ(b.extent, ay.extent + 2);
    EXPECT_EQ(c.extent, b.extent + 3);
    EXPECT_EQ(ax.id, "X.DAT;1");
    EXPECT_EQ(b.id, "B.DAT;1");
    // The same folder presented again gives the same layout.
    ASSERT_EQ(pcsetcdrom('D', d.folder), 4);
    EXPECT_EQ(entry("B.DAT").extent, b.extent);
    EXPECT_EQ(entry("A\\..\\.\\B.DAT").extent, b.extent);
}

TEST(CdromDrive, DirectoryEntryErrors)
{
    Disc d;
    ENTRYINFO e = entry("\\NONE.DAT");
    EXPECT_EQ(e.carry, 1);
    EXPECT_EQ(e.ax, 2);
    e = entry("\\B.DAT", 2);
    EXPECT_EQ(e.carry, 1);
    EXPECT_EQ(e.ax, 15);
    e = entry("\\A"); // folders are not served
    EXPECT_EQ(e.carry, 1);
}

TEST(CdromDrive, ReadLongReturnsTheFilesBytes)
{
    Disc d;
    uint32_t bx = entry("\\B.DAT").extent;
    uint32_t xx = entry("\\A\\X.DAT").extent;
    std::memset(d.transfer(), 0xEE, 65536);
    // Command 128 reads three sectors from B's extent: 5000 file bytes, then 1144 zero bytes up to
    // 6144, replacing the 0xEE fill.
    EXPECT_EQ(request(128, bx, 3, d.segment), 0x0100);
    EXPECT_EQ(std::memcmp(d.transfer(), d.b.data(), 5000), 0);
    EXPECT_EQ(std::vector<uint8_t>(d.transfer() + 5000, d.transfer() + 6144),
              std::vector<uint8_t>(1144, 0));

    // Across files: X (one sector, padded) then Y's first sector.
    EXPECT_EQ(request(128, xx, 2, d.segment), 0x0100);
    EXPECT_EQ(std::memcmp(d.transfer(), d.x.data(), 100), 0);
    EXPECT_EQ(d.transfer()[100], 0);
    EXPECT_EQ(std::memcmp(d.transfer() + 2048, d.y.data(), 2048), 0);

    // A read of 32 sectors, the most the library asks for, and the zero
    // sectors that follow the last file.
    EXPECT_EQ(request(128, bx, 32, d.segment), 0x0100);
    EXPECT_EQ(std::memcmp(d.transfer(), d.b.data(), 5000), 0);
}

TEST(CdromDrive, RequestStatusErrors)
{
    Disc d;
    // C has no sectors, so B's extent plus 3 is the first sector after the last file; the disc's
    // final sector is last + 149.
    uint32_t last = entry("\\B.DAT").extent + 3;
    struct Case {
        uint8_t command;
        uint32_t start;
        uint16_t sectors;
        uint8_t subunit;
        uint16_t status;
    } cases[] = {
        {128, last + 149, 1, 0, 0x0100},                            // the last zero sector
        {128, last + 149, 2, 0, 0x8008},                            // past the disc's end
        {128, 0xFFFFFFFF, 2, 0, 0x8008}, {131, last, 0, 0, 0x0100}, // seek
        {131, last + 150, 0, 0, 0x8008}, {130, 30, 4, 0, 0x0100},   // prefetch
        {129, 30, 1, 0, 0x8003},                                    // not a command of the drive
        {128, 30, 1, 1, 0x8001},                                    // no such unit
    };
    // A start of 0xFFFFFFFF with 2 sectors would wrap past 32 bits and is still refused with
    // 0x8008; seeks pass a sector count of 0.
    for (const Case &c : cases)
        EXPECT_EQ(request(c.command, c.start, c.sectors, d.segment, c.subunit), c.status)
            << (int)c.command << " " << c.start;
    int carry = 0;
    uint8_t *q = (uint8_t *)pcptr(REQUEST);
    request(128, 30, 1, d.segment, 0, 2, &carry);
    EXPECT_EQ(carry, 1); // not the CD-ROM drive: refused, untouched
    EXPECT_EQ(q[3] | q[4] << 8, 0);
}

TEST(CdromDrive, SpeedMakesReadsTakeTime)
{
    Disc d;
    uint32_t bx = entry("\\B.DAT").extent;
    uint64_t before = pcclock_us();
    // With no speed set, a read does not advance the clock.
    request(128, bx, 30, d.segment);
    EXPECT_EQ(pcclock_us(), before);
    pcsetcdromspeed(2); // 150 sectors a second
    before = pcclock_us();
    request(128, bx, 30, d.segment);
    // 30 sectors at 150 a second take 0.2 s, which is 200000 µs; the seek that follows costs
    // nothing.
    EXPECT_EQ(pcclock_us() - before, 200000u);
    before = pcclock_us();
    request(131, bx, 0, d.segment);
    EXPECT_EQ(pcclock_us(), before);
}

TEST(CdromDrive, DeviceListAndDeviceStatus)
{
    Disc d;
    std::memset(pcptr(ENTRY), 0xEE, 5);
    // Function 01h writes a subunit byte and then a far pointer to the device header, offset first
    // and then segment; the driver's name sits 10 bytes into that header.
    mscdex(0x01, 0, ENTRY);
    const uint8_t *list = (const uint8_t *)pcptr(ENTRY);
    EXPECT_EQ(list[0], 0);
    uint32_t header =
        ((uint32_t)(list[3] | list[4] << 8) << 4) + (uint32_t)(list[1] | list[2] << 8);
    ASSERT_GT(header, 0u);
    EXPECT_EQ(std::string((const char *)pcptr(header + 10), 8), "MSCD001 ");

    // The device opens by its name alone: drive, folder, extension and case do not matter.
    std::strcpy((char *)pcptr(NAME), "C:\\ANY\\mscd001.xyz");
    REGS r = dos(0x3D, 2, NAME);
    ASSERT_FALSE(r.x.cflag);
    uint16_t h = r.w.ax;
    uint8_t *control = (uint8_t *)pcptr(ENTRY);
    std::memset(control, 0, 5);
    // IOCTL input (4402h) with control code 6 asks for the device status, a 32-bit word after the
    // code; 5 bytes come back.
    control[0] = 6;
    r = dos(0x44, 2, ENTRY, h, 5);
    ASSERT_FALSE(r.x.cflag);
    EXPECT_EQ(r.w.ax, 5);
    EXPECT_EQ(le32(control + 1), 0x82u); // bit 7: prefetching
    control[0] = 1;
    EXPECT_TRUE(dos(0x44, 2, ENTRY, h, 5).x.cflag);
    EXPECT_FALSE(dos(0x3E, 0, 0, h).x.cflag);
    EXPECT_TRUE(dos(0x44, 2, ENTRY, h, 5).x.cflag); // closed
}

TEST(CdromDrive, DiscLetterIsADosDrive)
{
    Disc d;
    std::strcpy((char *)pcptr(NAME), "d:\\a\\y.dat");
    REGS r = dos(0x3D, 0, NAME);
    ASSERT_FALSE(r.x.cflag);
    uint16_t h = r.w.ax;
    // Asks for 5000 bytes but gets the file's 4096, read from the disc's drive like any DOS file
    // into the flat address 0x30000.
    r = dos(0x3F, 0, 0x30000, h, 5000);
    EXPECT_EQ(r.x.eax, 4096u);
    EXPECT_EQ(std::memcmp(pcptr(0x30000), d.y.data(), 4096), 0);
    dos(0x3E, 0, 0, h);
}

TEST(CdromDrive, SettingsPutTheDiscIntoTheDrive)
{
    // The process id keeps this folder apart from other test runs.
    std::string folder =
        (std::filesystem::temp_directory_path() / ("korvacd" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(folder);
    {
        std::FILE *f = std::fopen((folder + "/ONE.DAT").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("one", f);
        std::fclose(f);
    }
    // The settings are read when the PC is built, so they are set before TestPC and removed
    // afterwards, so that later tests start without a disc; E: is drive number 4.
    setenv("KORVA_CDROM", folder.c_str(), 1);
    setenv("KORVA_CDROM_DRIVE", "E:", 1);
    setenv("KORVA_CDROM_SPEED", "4", 1);
    {
        TestPC pc;
        REGS r = mscdex(0x0B, 4);
        EXPECT_NE(r.w.ax, 0);
        EXPECT_EQ(r.w.bx, 0xADAD);
        ENTRYINFO e = entry("\\ONE.DAT", 4);
        EXPECT_FALSE(e.carry);
        EXPECT_EQ(e.size, 3u);
        uint32_t largest;
        uint16_t seg = pcdosalloc(128, &largest);
        uint64_t before = pcclock_us();
        EXPECT_EQ(request(128, e.extent, 3, seg, 0, 4), 0x0100);
        EXPECT_EQ(pcclock_us() - before, 10000u); // 3 sectors at 300 a second
        EXPECT_EQ(std::memcmp(pcptr((uint32_t)seg << 4), "one", 3), 0);
        EXPECT_EQ(pcdrivefolder('E'), folder);
    }
    unsetenv("KORVA_CDROM");
    unsetenv("KORVA_CDROM_DRIVE");
    unsetenv("KORVA_CDROM_SPEED");
    std::filesystem::remove_all(folder);
}
