// DOS file services over host folders, DPMI memory and the text-mode BIOS.
#include "testpc.h"
#include "pc/dosfs.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

// Puts a string into the transfer buffer and returns its linear address.
uint32_t dosstring(const char *s, uint32_t at = PC_TRANSFER)
{
    // Copies the string with its terminator into guest memory at at; when one call needs two
    // names, the second goes at another offset such as PC_TRANSFER + 256 so it does not overwrite
    // the first.
    std::strcpy((char *)pcptr(at), s);
    return at;
}

REGS dos(uint8_t ah, uint8_t al = 0, uint32_t edx = 0, uint32_t ebx = 0, uint32_t ecx = 0)
{
    // Registers start at zero, so any the caller leaves out reach INT 21h as 0; carry and AX are
    // read from the same REGS afterwards.
    REGS r{};
    r.h.ah = ah;
    r.h.al = al;
    r.x.edx = edx;
    r.x.ebx = ebx;
    r.x.ecx = ecx;
    int386(0x21, &r, &r);
    return r;
}

int openfile(const char *name, uint8_t mode = 0)
{
    REGS r = dos(0x3D, mode, dosstring(name));
    // A handle comes back positive and a DOS error negated: file not found, code 2, gives -2, and
    // an unmapped drive, code 0x0F, gives -15.
    return r.x.cflag ? -(int)r.w.ax : r.w.ax;
}

} // namespace

TEST(Dos, CreateWriteSeekReadClose)
{
    TestPC pc;
    REGS r = dos(0x3C, 0, dosstring("C:\\DATA.BIN"));
    ASSERT_FALSE(r.x.cflag);
    uint16_t h = r.w.ax;
    std::memcpy(pcptr(0x20000), "0123456789", 10);
    r = dos(0x40, 0, 0x20000, h, 10);
    EXPECT_EQ(r.x.eax, 10u);
    // Seek (AH 42h) with AL 0 counts from the start, takes the offset in CX:DX (here 0:4) and
    // returns the new position in AX.
    REGS s{};
    s.h.ah = 0x42;
    s.h.al = 0;
    s.w.bx = h;
    s.w.cx = 0;
    s.w.dx = 4;
    int386(0x21, &s, &s);
    EXPECT_EQ(s.w.ax, 4);
    // Asking for 100 bytes at position 4 of a 10-byte file yields only the 6 that remain.
    r = dos(0x3F, 0, 0x30000, h, 100);
    EXPECT_EQ(r.x.eax, 6u);
    EXPECT_EQ(std::memcmp(pcptr(0x30000), "456789", 6), 0);
    EXPECT_FALSE(dos(0x3E, 0, 0, h).x.cflag);
    EXPECT_EQ(dos(0x3E, 0, 0, h).w.ax, 6); // invalid handle the second time
    EXPECT_EQ(pc.read("DATA.BIN").size(), 10u);
}

TEST(Dos, NamesAreFoundWhateverTheirCase)
{
    TestPC pc;
    // The host name is in mixed case; the lookups below differ from it in case, in separator and
    // in whether a drive letter is given.
    pc.write("Data/Players.Att", "x");
    EXPECT_GT(openfile("c:\\DATA\\PLAYERS.ATT"), 0);
    EXPECT_GT(openfile("data/players.att"), 0);
    EXPECT_EQ(openfile("C:\\DATA\\MISSING.ATT"), -2);
    EXPECT_EQ(openfile("Q:\\ANY.DAT"), -0x0F);
}

TEST(Dos, DotDotCannotLeaveTheDrive)
{
    TestPC pc;
    std::string host;
    ASSERT_TRUE(pchostpath("C:\\..\\..\\KORVA_OUTSIDE.TXT", host, nullptr));
    EXPECT_EQ(host, pc.root + "/KORVA_OUTSIDE.TXT");
    // Two folders deep, three ".." steps stop at the root instead of going above it, so C.TXT
    // lands in the drive's root.
    ASSERT_TRUE(pchostpath("C:\\A\\B\\..\\..\\..\\C.TXT", host, nullptr));
    EXPECT_EQ(host, pc.root + "/C.TXT");
}

TEST(Dos, CurrentFolderAndRelativeNames)
{
    TestPC pc;
    pc.write("KORVA/DATA/X.DAT", "abc");
    EXPECT_FALSE(dos(0x3B, 0, dosstring("\\korva")).x.cflag);
    EXPECT_GT(openfile("DATA\\X.DAT"), 0);
    REGS r{};
    r.h.ah = 0x47;
    r.h.dl = 0;
    r.x.esi = 0x9000;
    int386(0x21, &r, &r);
    // AH 47h writes the folder without drive or leading backslash, spelled as on the host although
    // it was entered in lower case.
    EXPECT_STREQ((char *)pcptr(0x9000), "KORVA");
    EXPECT_TRUE(dos(0x3B, 0, dosstring("\\NOWHERE")).x.cflag);
}

TEST(Dos, FindFirstAndNextMatchWildcards)
{
    TestPC pc;
    pc.write("SAVE/KVSEAS01.SAV", "1");
    pc.write("SAVE/KVSEAS02.SAV", "22");
    pc.write("SAVE/KVSERI01.SAV", "3");
    pc.write("SAVE/a-very-long-name.sav", "4");
    // AH 1Ah points the transfer area at 0x9000; each find writes its match there, with the name
    // at offset 30.
    dos(0x1A, 0, 0x9000);
    REGS r{};
    r.h.ah = 0x4E;
    r.w.cx = 0;
    r.x.edx = dosstring("C:\\SAVE\\KVSEAS*.SAV");
    int386(0x21, &r, &r);
    std::vector<std::string> names;
    while (!r.x.cflag) {
        names.push_back((char *)pcptr(0x9000 + 30));
        r = dos(0x4F);
    }
    // Sorted because the order of matches is not fixed; KVSERI01 and the long name fail the
    // pattern, and error 0x12 ends the search.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"KVSEAS01.SAV", "KVSEAS02.SAV"}));
    EXPECT_EQ(r.w.ax, 0x12);
}

TEST(Dos, FreeSpaceIsCappedBelowTwoGigabytes)
{
    TestPC pc;
    REGS r{};
    r.h.ah = 0x36;
    r.h.dl = 3; // C:
    int386(0x21, &r, &r);
    ASSERT_NE(r.w.ax, 0xFFFF);
    // AX is sectors per cluster, BX free clusters and CX bytes per sector; their product is the
    // free space in bytes.
    uint64_t bytes = (uint64_t)r.w.ax * r.w.bx * r.w.cx;
    EXPECT_LE(bytes, 0x7FFFFFFFull);
    r.h.ah = 0x36;
    r.h.dl = 17; // Q: is not mapped
    int386(0x21, &r, &r);
    EXPECT_EQ(r.w.ax, 0xFFFF);
}

TEST(Dos, FreeSpaceLimitIsReportedToTheByteWhereTheFieldsCanHoldIt)
{
    TestPC pc;
    struct Case {
        int64_t limit;
        uint16_t sectorspercluster, bytespersector, clusters;
    } cases[] = {
        {5000000, 5, 64, 15625},     // 2^6 x 5^7: no 512-byte sectors fit
        {40000000, 5, 512, 15625},   // 2^9 x 5^7
        {4999998, 191, 2, 13089},    // 2 x 3 x 191 x 4363
        {1000, 1, 8, 125},
        {0, 64, 512, 0},
        {4999999, 1, 512, 9765},     // a prime: whole sectors, 4999680
        {40000001, 2, 512, 39062},   // 53 x 754717: whole 1 KB clusters
    };
    // Each limit is split exactly where the fields allow, e.g. 5,000,000 = 5 x 64 x 15,625; the
    // prime 4,999,999 rounds down to 9,765 whole 512-byte sectors (4,999,680 bytes), and
    // 40,000,001 to 39,062 clusters of 1 KB.
    for (const Case &c : cases) {
        pcsetdrivefree('C', c.limit);
        REGS r{};
        r.h.ah = 0x36;
        r.h.dl = 3;
        int386(0x21, &r, &r);
        EXPECT_EQ(r.w.ax, c.sectorspercluster) << c.limit;
        EXPECT_EQ(r.w.cx, c.bytespersector) << c.limit;
        EXPECT_EQ(r.w.bx, c.clusters) << c.limit;
        EXPECT_GE(r.w.dx, r.w.bx) << c.limit; // total clusters
        r = REGS{};
        // AH 1Ch reports the same drive's allocation and must agree on sectors per cluster, in AL.
        r.h.ah = 0x1C;
        r.h.dl = 3;
        int386(0x21, &r, &r);
        EXPECT_EQ(r.h.al, c.sectorspercluster) << c.limit;
    }
    pcsetdrivefree('C', -1);
    REGS r{};
    r.h.ah = 0x36;
    r.h.dl = 3;
    int386(0x21, &r, &r);
    EXPECT_EQ(r.w.ax, 64); // the host's space again, in 32 KB clusters
    EXPECT_EQ(r.w.cx, 512);
}

// 1 MB in 512-byte clusters: a file of 1,000 bytes takes two of them, and a
// write past the 2,046 left gives the short count of a full disk; a file
// removed gives its clusters back.
TEST(Dos, ALimitedDriveFillsAsItsFilesGrow)
{
    TestPC pc;
    // Written before the limit is set, so its 700 bytes never count against the 2,048 clusters.
    pc.write("OLD.DAT", std::string(700, 'o')); // there before the limit: not counted
    pcsetdrivefree('C', 1048576);
    // DL is 0, which asks for the current drive.
    auto freeclusters = [] { return dos(0x36, 0, 0, 0, 0).w.bx; };
    EXPECT_EQ(dos(0x36).w.cx * dos(0x36).w.ax, 512);
    EXPECT_EQ(freeclusters(), 2048);
    // Static because 1.1 MB is too large for the stack; it is also more than the whole 1 MB limit.
    static char bytes[1100000];
    std::memset(bytes, 'x', sizeof bytes);
    auto writefile = [&](const char *name, uint32_t count) {
        int h = dos(0x3C, 0, dosstring(name)).w.ax;
        // The data is placed 16 bytes below the top of PC memory so even the 1,100,000-byte copy
        // fits.
        uint32_t at = pcmemsize - count - 16;
        std::memcpy(pcptr(at), bytes, count);
        REGS r = dos(0x40, 0, at, (uint32_t)h, count);
        dos(0x3E, 0, 0, (uint32_t)h);
        // A write that sets carry gives -1; otherwise the count DOS reports, which may be short.
        return r.x.cflag ? -1 : (int64_t)r.x.eax;
    };
    EXPECT_EQ(writefile("SMALL.DAT", 1000), 1000);
    EXPECT_EQ(freeclusters(), 2046);
    // Only the 2,046 free clusters, 1,047,552 bytes, are written.
    EXPECT_EQ(writefile("BIG.DAT", 1100000), 2046 * 512);
    EXPECT_EQ(freeclusters(), 0);
    // A full drive writes nothing without setting carry: the count is simply 0.
    EXPECT_EQ(writefile("NONE.DAT", 1), 0);
    EXPECT_EQ(dos(0x41, 0, dosstring("SMALL.DAT")).x.cflag, 0u);
    EXPECT_EQ(freeclusters(), 2);
    // The limit is removed so later tests see the host's space.
    pcsetdrivefree('C', -1);
}

TEST(Dos, RenameRefusesAnExistingTarget)
{
    TestPC pc;
    pc.write("A.TMP", "new");
    pc.write("B.DAT", "old");
    REGS r{};
    r.h.ah = 0x56;
    r.x.edx = dosstring("A.TMP");
    r.x.edi = dosstring("B.DAT", PC_TRANSFER + 256);
    int386(0x21, &r, &r);
    EXPECT_TRUE(r.x.cflag);
    // The delete's name goes at PC_TRANSFER + 512 so both rename names stay in place for the retry
    // with the same registers below.
    EXPECT_EQ(dos(0x41, 0, dosstring("B.DAT", PC_TRANSFER + 512)).x.cflag, 0u);
    r.h.ah = 0x56;
    int386(0x21, &r, &r);
    EXPECT_FALSE(r.x.cflag);
    EXPECT_FALSE(pc.exists("A.TMP"));
}

TEST(Dos, BuffersOutsideMemoryAreRefused)
{
    TestPC pc;
    pc.write("X.DAT", "abc");
    int h = openfile("X.DAT");
    ASSERT_GT(h, 0);
    // The 100-byte buffer starts 2 bytes below the end of PC memory, so the read is refused with
    // carry.
    REGS r = dos(0x3F, 0, pcmemsize - 2, (uint32_t)h, 100);
    EXPECT_TRUE(r.x.cflag);
}

TEST(Dpmi, DosMemoryReportsTheLargestBlockAndFrees)
{
    PC_CONFIG cfg = TestPC::headlessconfig();
    cfg.dos_bytes = 400 << 10;
    TestPC pc(cfg);
    REGS r{};
    r.w.ax = 0x0100;
    // 0xC000 paragraphs (768 KB) exceed the 400 KB of DOS memory; the failed call returns the
    // largest block in BX, 409,600 / 16 = 25,600 paragraphs.
    r.w.bx = 0xC000;
    int386(0x31, &r, &r);
    ASSERT_TRUE(r.x.cflag);
    EXPECT_EQ(r.w.bx, (400u << 10) / 16);
    r = REGS{};
    r.w.ax = 0x0100;
    r.w.bx = 0x100;
    int386(0x31, &r, &r);
    ASSERT_FALSE(r.x.cflag);
    // AX holds the block's real-mode segment and DX its selector, which the free (AX 0101h) takes.
    uint16_t sel = r.w.dx;
    EXPECT_GE((uint32_t)r.w.ax << 4, PC_DOSTOP - (400u << 10));
    r = REGS{};
    r.w.ax = 0x0101;
    r.w.dx = sel;
    int386(0x31, &r, &r);
    EXPECT_FALSE(r.x.cflag);
    int386(0x31, &r, &r);
    EXPECT_TRUE(r.x.cflag); // freed twice
}

TEST(Bios, FiftyLineTextScreen)
{
    TestPC pc;
    REGS r{};
    r.w.ax = 0x1202;
    // AX 1202h with BL 30h selects 400 scan lines for the next mode set.
    r.h.bl = 0x30;
    int386(0x10, &r, &r);
    r = REGS{};
    r.w.ax = 0x0003;
    int386(0x10, &r, &r);
    EXPECT_EQ(pcpeekb(0x484), 24);
    // The 8x8 font (AX 1112h) on 400 lines gives 50 rows, stored at 0x484 as rows minus one, with
    // the character height at 0x485.
    r.w.ax = 0x1112;
    r.h.bl = 0;
    int386(0x10, &r, &r);
    EXPECT_EQ(pcpeekb(0x484), 49);
    EXPECT_EQ(pcpeekb(0x485), 8);
    r = REGS{};
    r.h.ah = 0x0F;
    int386(0x10, &r, &r);
    EXPECT_EQ(r.h.al, 3);
    EXPECT_EQ(r.h.ah, 80);
}

TEST(Environment, SettableAndPassedThrough)
{
    TestPC pc;
    EXPECT_STREQ(pcgetenv("PATH"), "C:\\");
    EXPECT_EQ(pcgetenv("windir"), nullptr);
    pcputenv("windir", "C:\\WINDOWS");
    EXPECT_STREQ(pcgetenv("windir"), "C:\\WINDOWS");
    pcputenv("windir", nullptr);
    EXPECT_EQ(pcgetenv("windir"), nullptr);
}

TEST(Dos, ReadOnlyDriveRefusesEveryWrite)
{
    TestPC pc;
    pc.write("DISC/DATA.BIN", "disc data");
    pcsetdrive('D', pc.path("DISC"));
    pcsetdrivereadonly('D', 1);
    EXPECT_GT(openfile("D:\\DATA.BIN", 0), 0);          // reading works
    // Open mode 2 asks for read/write and is refused with access denied, code 5, as create, delete
    // and make folder are below.
    EXPECT_EQ(openfile("D:\\DATA.BIN", 2), -5);         // read/write does not
    EXPECT_EQ(dos(0x3C, 0, dosstring("D:\\NEW.BIN")).w.ax, 5);
    EXPECT_EQ(dos(0x41, 0, dosstring("D:\\DATA.BIN")).w.ax, 5);
    EXPECT_EQ(dos(0x39, 0, dosstring("D:\\FOLDER")).w.ax, 5);
    REGS r{};
    r.h.ah = 0x56;
    r.x.edx = dosstring("D:\\DATA.BIN");
    r.x.edi = dosstring("D:\\OTHER.BIN", PC_TRANSFER + 256);
    int386(0x21, &r, &r);
    EXPECT_TRUE(r.x.cflag);
    EXPECT_EQ(pc.read("DISC/DATA.BIN").size(), 9u);
    EXPECT_FALSE(pc.exists("DISC/NEW.BIN"));
    EXPECT_FALSE(dos(0x3C, 0, dosstring("C:\\NEW.BIN")).x.cflag); // other drives stay writable
}

// KORVA_DATE fixes the date for repeatable runs; a value that is not
// seconds since 1970 is named once, however often the date is asked for,
// and the host's clock is used.
TEST(Dos, FixedDateAndABadOneNamedOnce)
{
    // TZ is UTC so the fixed seconds map to the date checked below whatever the host's zone.
    setenv("TZ", "UTC", 1);
    setenv("KORVA_DATE", "866808245", 1); // 1997-06-20 12:04:05
    {
        TestPC pc;
        // AH 2Ah returns the year in CX, the month in DH and the day in DL.
        REGS r = dos(0x2A);
        EXPECT_EQ(r.w.cx, 1997);
        EXPECT_EQ(r.h.dh, 6);
        EXPECT_EQ(r.h.dl, 20);
    }
    setenv("KORVA_DATE", "1997-06-20", 1);
    {
        TestPC pc;
        testing::internal::CaptureStderr();
        REGS first = dos(0x2A);
        // Asking for the time (AH 2Ch) as well must not print the warning a second time.
        dos(0x2C);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, "KORVA_DATE=1997-06-20: expected seconds since 1970; using the host's "
                        "clock\n");
        EXPECT_GT(first.w.cx, 2000);
    }
    // Both variables are removed so later tests do not see them.
    unsetenv("KORVA_DATE");
    unsetenv("TZ");
}
