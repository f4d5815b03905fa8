// The file layer: the CRC, handles and 16 KB chunks, sizes, existence,
// drives and free space, and whole-file reads into a caller's buffer.
#include "cmn/crc.h"
#include "cmn/files.h"
#include "cmn/init.h"
#include "cmn/memman.h"
#include "files_faults.h"
#include "pc/dosfs.h"
#include "testpc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace
{

// The CRC bit by bit, as the table is built.
uint32_t bitwisecrc(const uint8_t *p, size_t n)
{
    uint32_t crc = 0xFBEA;
    for (size_t i = 0; i < n; i++) {
        crc ^= p[i];
        for (int k = 0; k < 8; k++)
            crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
    }
    return crc;
}

TEST(Crc, CheckValues)
{
    EXPECT_EQ(calccrc("abc", 3), 0x535Au);
    EXPECT_EQ(calccrc("", 0), 0xFBEAu);
    EXPECT_EQ(calccrc("abc", -5), 0xFBEAu);
}

TEST(Crc, FourAtATimeMatchesByteByByte)
{
    std::vector<uint8_t> data = pattern(1000);
    for (size_t n : {1, 2, 3, 4, 5, 7, 8, 9, 255, 1000}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(calccrc(data.data(), (int32_t)n), bitwisecrc(data.data(), n));
    }
}

struct FileLayer : testing::Test {
    TestPC pc;
};

TEST_F(FileLayer, OpenGivesHandleSizeAndZeroOffset)
{
    pc.write("DATA/TEAM.DAT", pattern(300));
    int32_t handle = -1, offset = -1, size = -1;
    EXPECT_NE(openhandlequiet("data\\team.dat", &handle, &offset, &size), 0);
    EXPECT_NE(handle, 0);
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(size, 300);
    // Positioned at the start after the size was learned.
    uint8_t first[4];
    EXPECT_EQ(readhandle(handle, first, 4), 4);
    EXPECT_EQ(std::memcmp(first, pattern(300).data(), 4), 0);
    closehandle(handle);
    closehandle(0); // ignored
}

TEST_F(FileLayer, MissingFileGivesNoHandle)
{
    int32_t handle = -1, offset = -1, size = -1;
    EXPECT_EQ(openhandlequiet("NOPE.DAT", &handle, &offset, &size), 0);
    EXPECT_EQ(handle, 0);
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(size, 0);
    EXPECT_EXIT(
        {
            tostderr();
            openhandle("NOPE.DAT", &handle, &offset, &size);
        },
        testing::ExitedWithCode(2), "openhandle - NOPE.DAT FILE ERROR\r");
}

// Reads and writes go to DOS in chunks of 16384 bytes and the remainder.
TEST_F(FileLayer, TransfersGoInChunksOf16K)
{
    struct CASE {
        int32_t length;
        std::vector<uint32_t> chunks;
    } cases[] = {
        {32768, {16384, 16384}},
        {16385, {16384, 1}},
        {100, {100}},
        {0, {}},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.length);
        std::vector<uint8_t> data = pattern((size_t)c.length, 7);
        installdosfaults();
        int32_t handle, offset, size;
        ASSERT_NE(createhandle("CHUNKS.DAT", &handle, &offset, &size), 0);
        EXPECT_EQ(writehandle(handle, data.data(), c.length), c.length);
        closehandle(handle);
        EXPECT_EQ(dosfaults.writes, c.chunks);

        ASSERT_NE(openhandlequiet("CHUNKS.DAT", &handle, &offset, &size), 0);
        EXPECT_EQ(size, c.length);
        std::vector<uint8_t> back((size_t)c.length + 1, 0xEE);
        EXPECT_EQ(readhandle(handle, back.data(), c.length), c.length);
        closehandle(handle);
        EXPECT_EQ(dosfaults.reads, c.chunks);
        EXPECT_TRUE(std::equal(data.begin(), data.end(), back.begin()));
        EXPECT_EQ(back[(size_t)c.length], 0xEE); // nothing past the length
    }
}

// A buffer in the PC's memory goes to DOS directly; one on the host is
// bounced through the transfer buffer. Both read the same bytes.
TEST_F(FileLayer, ReadsIntoPcMemoryAndHostMemoryAlike)
{
    std::vector<uint8_t> data = pattern(40000, 3);
    pc.write("BIG.DAT", data);
    uint8_t *inpc = (uint8_t *)pcptr(PC_EXTENDED + 0x10000);
    std::vector<uint8_t> onhost(data.size());
    int32_t handle, offset, size;
    ASSERT_NE(openhandlequiet("BIG.DAT", &handle, &offset, &size), 0);
    EXPECT_EQ(readhandle(handle, inpc, size), 40000);
    EXPECT_EQ(seekhandle(handle, 0), 0);
    EXPECT_EQ(readhandle(handle, onhost.data(), size), 40000);
    closehandle(handle);
    EXPECT_EQ(std::memcmp(inpc, data.data(), data.size()), 0);
    EXPECT_EQ(onhost, data);
}

TEST_F(FileLayer, ShortReadIsReportedAsShort)
{
    pc.write("SHORT.DAT", pattern(20000));
    installdosfaults();
    dosfaults.readbudget = 1000;
    std::vector<uint8_t> buffer(20000);
    int32_t handle, offset, size;
    ASSERT_NE(openhandlequiet("SHORT.DAT", &handle, &offset, &size), 0);
    EXPECT_EQ(readhandle(handle, buffer.data(), size), 1000);
    closehandle(handle);
}

TEST_F(FileLayer, SeekFromEachOrigin)
{
    pc.write("SEEK.DAT", pattern(5000));
    int32_t handle, offset, size;
    ASSERT_NE(openhandlequiet("SEEK.DAT", &handle, &offset, &size), 0);
    EXPECT_EQ(dosseek(handle, 100, 0), 100);
    EXPECT_EQ(dosseek(handle, 50, 1), 150);
    EXPECT_EQ(dosseek(handle, -10, 2), 4990);
    EXPECT_EQ(dosseek(0, 0, 0), -1); // not a handle
    closehandle(handle);
}

TEST_F(FileLayer, FileSizeAndExistence)
{
    pc.write("FIVE.DAT", std::string("12345"));
    pc.write("EMPTY.DAT", std::string());
    EXPECT_EQ(getfilesize("five.dat"), 5);
    EXPECT_EQ(getfilesizequiet("EMPTY.DAT"), 0);
    EXPECT_EQ(getfilesizequiet("NONE.DAT"), 0);
    EXPECT_EQ(fileexists("FIVE.DAT"), 1);
    EXPECT_EQ(fileexists("EMPTY.DAT"), 1);
    EXPECT_EQ(fileexists("NONE.DAT"), 0);
    EXPECT_EXIT(
        {
            tostderr();
            getfilesize("NONE.DAT");
        },
        testing::ExitedWithCode(2), "openhandle - NONE.DAT FILE ERROR");
}

TEST_F(FileLayer, PathDrive)
{
    struct CASE {
        const char *path;
        int drive;
    } cases[] = {
        {"d:\\korva\\x.dat", 3},
        {"D:", 3},
        {"a:x", 0},
        {"Z:\\", 25},
        {"x.dat", 2}, // no colon: the current drive, C:
        {"1:\\x", -1},
        {":x", -1},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(getpathdrive(c.path), c.drive);
    }
}

TEST_F(FileLayer, CheckDrive)
{
    std::string dfolder = pc.root + "/discd";
    std::filesystem::create_directories(dfolder);
    pcsetdrive('D', dfolder);
    struct CASE {
        int drive;
        int exists;
    } cases[] = {
        {2, 1}, // C:, the current drive
        {3, 1}, // D:, mapped
        {4, 0}, // E:, not mapped
        {0, 0}, // A: asks DOS, which has no such drive
        {1, 0}, // B: with one floppy drive is A under another letter
        {-1, 0},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.drive);
        EXPECT_EQ(checkdrive(c.drive), c.exists);
    }
    // With A: mapped, a machine with two floppy drives has B: only when
    // it is mapped too; with one drive, B: never is.
    pcsetdrive('A', dfolder);
    pcsetdrive('B', dfolder);
    EXPECT_EQ(checkdrive(0), 1);
    EXPECT_EQ(checkdrive(1), 0);
    pcpokew(PC_BIOSDATA + 0x10, (uint16_t)(pcpeekw(PC_BIOSDATA + 0x10) | 0x40));
    EXPECT_EQ(checkdrive(1), 1);
}

TEST_F(FileLayer, DiskFree)
{
    int32_t current = getdiskfree(0);
    EXPECT_GT(current, 0);
    EXPECT_LE(current, 0x7FFFFFFF);
    EXPECT_EQ(getdiskfree(3), current); // C: by number
    EXPECT_EQ(getdiskfree(5), 0);       // E: is no drive
}

TEST_F(FileLayer, ReadFileIntoBuffer)
{
    std::vector<uint8_t> data = pattern(3000);
    pc.write("POSITION.DEF", data);
    std::vector<uint8_t> buffer(3000);
    EXPECT_EQ(readfilequiet("position.def", buffer.data(), 3000), buffer.data());
    EXPECT_EQ(buffer, data);
    EXPECT_EQ(readfile("POSITION.DEF", buffer.data(), 5000), buffer.data());
}

// The buffer's capacity bounds the read: a larger file is refused and the
// buffer is left as it was.
TEST_F(FileLayer, ReadFileRefusesFileLargerThanBuffer)
{
    pc.write("LARGE.DAT", pattern(3001));
    std::vector<uint8_t> buffer(3001, 0x5A);
    EXPECT_EQ(readfilequiet("LARGE.DAT", buffer.data(), 3000), nullptr);
    EXPECT_EQ(buffer, std::vector<uint8_t>(3001, 0x5A));
    EXPECT_EXIT(
        {
            tostderr();
            readfile("LARGE.DAT", buffer.data(), 3000);
        },
        testing::ExitedWithCode(2), "readfile - LARGE.DAT TOO LARGE");
}

TEST_F(FileLayer, ReadFileFailures)
{
    std::vector<uint8_t> buffer(100);
    EXPECT_EQ(readfilequiet("NONE.DAT", buffer.data(), 100), nullptr);
    EXPECT_EXIT(
        {
            tostderr();
            readfile("NONE.DAT", buffer.data(), 100);
        },
        testing::ExitedWithCode(2), "openhandle - NONE.DAT FILE ERROR");

    // A read that falls short is a failure, not a half-filled success.
    pc.write("CUT.DAT", pattern(100));
    installdosfaults();
    dosfaults.readbudget = 60;
    EXPECT_EQ(readfilequiet("CUT.DAT", buffer.data(), 100), nullptr);
    EXPECT_EXIT(
        {
            tostderr();
            dosfaults.readbudget = 60;
            readfile("CUT.DAT", buffer.data(), 100);
        },
        testing::ExitedWithCode(2), "readfile - CUT.DAT READ ERROR");
}

// A cached block of the file's name is used instead of the disk.
TEST_F(FileLayer, ReadFileTakesCachedBlock)
{
    initmemmandefault(50);
    MEM_BLOCK *b = reservememquiet("CACHED.DAT", 5, 0);
    ASSERT_NE(b, nullptr);
    std::memcpy(getmemaddress(b), "fresh", 5);
    cachememblock(b, 1);
    char buffer[8] = {0};
    EXPECT_EQ(readfilequiet("C:\\CACHED.DAT", buffer, 8), buffer); // no such file on disk
    EXPECT_STREQ(buffer, "fresh");
    EXPECT_EQ(findcachedrammemblock("CACHED.DAT"), nullptr); // taken and freed
}

} // namespace
