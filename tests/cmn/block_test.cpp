// Block handles: disc files read by sectors, DOS files, the slots, full
// paths and drive numbers.
#include "cmn/blockio.h"
#include "cmn/cdrom.h"
#include "cmn/init.h"
#include "cmn/inittmr.h"
#include "cmn/memman.h"
#include "files_faults.h"
#include "pc/cdrom.h"
#include "pc/dosfs.h"
#include "testpc.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

// strnlen bounds the length, because a name that fills the field has no zero byte.
std::string slotname(const BLOCK_HANDLE *b)
{
    return std::string(b->name, strnlen(b->name, sizeof b->name));
}

struct Blocks : testing::Test {
    TestPC pc;
    std::vector<uint8_t> intro = pattern(70000, 3);
    std::vector<uint8_t> local = pattern(1000, 4);
    void SetUp() override
    {
        ASSERT_GT(initmemmandefault(200), 0);
        inittimer(100);
        pc.write("DISC/INTRO.TGV", intro);
        pc.write("DISC/MOVIES/CLIP.TGV", pattern(5000, 5));
        pc.write("DISC/EMPTY.DAT", std::vector<uint8_t>());
        pc.write("LOCAL.DAT", local);
        // pcsetcdrom reports D as drive 3, counting A as 0, the same numbering getdrivenumber uses
        // below.
        ASSERT_EQ(pcsetcdrom('D', pc.path("DISC")), 3);
    }
};

} // namespace

TEST_F(Blocks, DiscFileIsReadBySectors)
{
    int32_t handle = -1, offset = -1, size = -1, granule = -1;
    EXPECT_EQ(openblockhandlefatal("D:\\INTRO.TGV", &handle, &offset, &size, &granule), 0);
    // The first open takes slot 1, and granule 2048 is the sector size used for disc reads.
    ASSERT_EQ(handle, 1);
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(size, 70000);
    EXPECT_EQ(granule, 2048);
    const BLOCK_HANDLE *b = getblockhandle(handle);
    EXPECT_EQ(b->kind, BLOCK_CDROM);
    EXPECT_EQ(b->granule, 2048);
    EXPECT_EQ(slotname(b), "INTRO.TGV");
    int32_t start, length;
    ASSERT_EQ(cdromfindfile("D:\\INTRO.TGV", &start, &length), 1);
    EXPECT_EQ(b->startsector, start);

    // Reads of odd lengths follow each other through the file.
    std::vector<uint8_t> got;
    // These lengths add up to 1+2047+3000+60000+4952 = 70000, the whole file, with reads starting
    // and ending inside sectors.
    for (int32_t n : {1, 2047, 3000, 60000, 4952}) {
        std::vector<uint8_t> part(n);
        EXPECT_EQ(readblock(handle, part.data(), n), n);
        got.insert(got.end(), part.begin(), part.end());
    }
    EXPECT_EQ(got, intro);

    // The return value is the offset within the sector: 5000 - 2*2048 = 904.
    EXPECT_EQ(seekblock(handle, 5000), 904);
    EXPECT_EQ(b->position, 5000);
    std::vector<uint8_t> part(333);
    EXPECT_EQ(readblockhandle(handle, part.data(), 333), 333);
    EXPECT_EQ(std::memcmp(part.data(), intro.data() + 5000, 333), 0);
    // 4096 is a sector boundary, so the offset into the sector is 0.
    EXPECT_EQ(seekblock2(handle, 4096), 0);
    EXPECT_EQ(readblock2(handle, part.data(), 10), 10);
    EXPECT_EQ(std::memcmp(part.data(), intro.data() + 4096, 10), 0);
    closeblockhandle(handle);
    // The slot pointer stays valid after closing, and the slot is marked free.
    EXPECT_EQ(b->kind, BLOCK_FREE);
}

TEST_F(Blocks, RelativePathOnTheDiscDrive)
{
    ASSERT_TRUE(pcsetcurrent("D:\\MOVIES"));
    int32_t handle, offset, size, granule;
    // The relative name is resolved against the current directory D:\MOVIES set above.
    openblockhandlequiet("clip.tgv", &handle, &offset, &size, &granule);
    ASSERT_NE(handle, 0);
    EXPECT_EQ(getblockhandle(handle)->kind, BLOCK_CDROM);
    EXPECT_EQ(size, 5000);
    std::vector<uint8_t> got(5000);
    EXPECT_EQ(readblock(handle, got.data(), 5000), 5000);
    EXPECT_EQ(got, pattern(5000, 5));
}

TEST_F(Blocks, HardDiskFileIsADosFile)
{
    int32_t handle, offset, size, granule;
    openblockhandle("C:\\LOCAL.DAT", &handle, &offset, &size, &granule, 1);
    ASSERT_NE(handle, 0);
    const BLOCK_HANDLE *b = getblockhandle(handle);
    EXPECT_EQ(b->kind, BLOCK_DOS);
    EXPECT_EQ(granule, 1);
    EXPECT_EQ(b->granule, 1);
    EXPECT_EQ(size, 1000);
    // With a granule of 1, the offset within a granule is always 0.
    EXPECT_EQ(seekblock(handle, 10), 0);
    std::vector<uint8_t> got(4096, 0xEE);
    // A read past the end gives what was there, not the length asked for.
    EXPECT_EQ(readblock(handle, got.data(), 4096), 990);
    EXPECT_EQ(std::memcmp(got.data(), local.data() + 10, 990), 0);
    // Once at the end of the file, a read returns 0.
    EXPECT_EQ(readblock(handle, got.data(), 4096), 0);
    closeblockhandle(handle);
    EXPECT_EQ(b->kind, BLOCK_FREE);
}

TEST_F(Blocks, DosReadThatFallsShortReturnsWhatWasRead)
{
    int32_t handle, offset, size, granule;
    openblockhandle("LOCAL.DAT", &handle, &offset, &size, &granule, 1);
    installdosfaults();
    // The fault hook lets only 300 bytes through. readblock returns that count without reading
    // further.
    dosfaults.readbudget = 300;
    std::vector<uint8_t> got(1000);
    EXPECT_EQ(readblock(handle, got.data(), 1000), 300);
    EXPECT_EQ(std::memcmp(got.data(), local.data(), 300), 0);
}

TEST_F(Blocks, DiscFilesGoThroughDosWhenTheDirectoryHasNoDataOrDirectAccessIsOff)
{
    int32_t handle, offset, size, granule;
    // A disc file with no data in the directory is opened as a DOS file.
    openblockhandlefatal("D:\\EMPTY.DAT", &handle, &offset, &size, &granule);
    ASSERT_NE(handle, 0);
    EXPECT_EQ(getblockhandle(handle)->kind, BLOCK_DOS);
    EXPECT_EQ(size, 0);
    closeblockhandle(handle);

    // With direct access off, even INTRO.TGV goes through DOS, which uses a granule of 1 instead
    // of sectors.
    cdromdirectoff = 1;
    openblockhandlefatal("D:\\INTRO.TGV", &handle, &offset, &size, &granule);
    EXPECT_EQ(getblockhandle(handle)->kind, BLOCK_DOS);
    EXPECT_EQ(granule, 1);
    std::vector<uint8_t> got(70000);
    EXPECT_EQ(readblock(handle, got.data(), 70000), 70000);
    EXPECT_EQ(got, intro);
}

TEST_F(Blocks, ThirtyOneHandlesThenNoneLeft)
{
    int32_t handle, offset, size, granule;
    // Handles are numbered from 1, because 0 is the value an open returns on failure.
    for (int i = 1; i <= 31; i++) {
        openblockhandlefatal(i % 2 ? "D:\\INTRO.TGV" : "LOCAL.DAT", &handle, &offset, &size,
                             &granule);
        EXPECT_EQ(handle, i);
    }
    closeblockhandle(7);
    // The slot freed by the close is handed out again.
    openblockhandlefatal("LOCAL.DAT", &handle, &offset, &size, &granule);
    EXPECT_EQ(handle, 7);
    // The quiet form still exits when no slot is left. It only keeps quiet about files that are
    // missing.
    EXPECT_EXIT(
        {
            tostderr();
            openblockhandlequiet("LOCAL.DAT", &handle, &offset, &size, &granule);
        },
        testing::ExitedWithCode(2), "openblockhandle - LOCAL.DAT NO HANDLES LEFT");
}

TEST_F(Blocks, MissingFile)
{
    int32_t handle = 9, offset = 9, size = 9, granule = 9;
    openblockhandlequiet("NONE.DAT", &handle, &offset, &size, &granule);
    EXPECT_EQ(handle, 0);
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(size, 0);
    // A failed open leaves no slot occupied.
    for (int i = 0; i < MAXBLOCKHANDLES; i++)
        EXPECT_EQ(blockhandles[i].kind, BLOCK_FREE);
    // Handles that are not open read nothing.
    uint8_t byte;
    EXPECT_EQ(readblock(0, &byte, 1), 0);
    EXPECT_EQ(readblock(5, &byte, 1), 0);
    // Handle 0, handle 5 (a slot that is not open) and 99 (past the table) all read nothing.
    EXPECT_EQ(readblock(99, &byte, 1), 0);
    EXPECT_EQ(seekblock(-3, 10), 0);
    // 32 is one past the 31 usable handle numbers.
    EXPECT_EQ(getblockhandle(32), nullptr);
    EXPECT_EXIT(
        {
            tostderr();
            openblockhandlefatal("NONE.DAT", &handle, &offset, &size, &granule);
        },
        testing::ExitedWithCode(2), "openhandle - NONE.DAT FILE ERROR");
    // An unknown drive ends the process even in the quiet form.
    EXPECT_EXIT(
        {
            tostderr();
            openblockhandlequiet("Q:NONE.DAT", &handle, &offset, &size, &granule);
        },
        testing::ExitedWithCode(2), "openblockhandle - Q:NONE.DAT PATH NAME NOT FOUND");
}

TEST_F(Blocks, FullPaths)
{
    ASSERT_TRUE(pcsetcurrent("C:\\"));
    pc.write("GAME/SOUND/X.DAT", "x");
    ASSERT_TRUE(pcsetcurrent("C:\\GAME\\SOUND"));
    struct Case {
        const char *path;
        const char *full; // null: no full path
    } cases[] = {
        {"x.dat", "C:\\GAME\\SOUND\\x.dat"},
        {"..\\MUSIC\\A.ASF", "C:\\GAME\\MUSIC\\A.ASF"},
        {".\\..\\..\\..\\A", "C:\\A"},
        {"\\A\\.\\B\\\\C", "C:\\A\\B\\C"},
        {"c:/a/b", "C:\\a\\b"},
        {"D:INTRO.TGV", "D:\\INTRO.TGV"},
        {"d:\\MOVIES\\..", "D:\\"},
        {"Q:X", nullptr},   // no such drive
        {"1:\\X", nullptr}, // not a drive letter
    };
    for (const Case &c : cases) {
        char buffer[256];
        // getfullpath returns the buffer holding the full path, or null when there is no full
        // path.
        char *full = getfullpath(buffer, c.path, sizeof buffer);
        if (!c.full) {
            EXPECT_EQ(full, nullptr) << c.path;
            continue;
        }
        ASSERT_NE(full, nullptr) << c.path;
        EXPECT_STREQ(full, c.full) << c.path;
    }
    char small[8];
    // An 8-byte buffer fits "C:\ABCD" (7 characters plus the zero), but not the 10 characters of
    // "C:\ABCDEFG".
    EXPECT_EQ(getfullpath(small, "C:\\ABCDEFG", sizeof small), nullptr);
    EXPECT_STREQ(getfullpath(small, "C:\\ABCD", sizeof small), "C:\\ABCD");
}

TEST(BlockDrives, DriveNumbers)
{
    struct Case {
        const char *path;
        int drive;
    } cases[] = {{"A:X", 0}, {"c:\\X", 2}, {"D:", 3},    {"z:/", 25},
                 {"X", -1},  {"", -1},     {"\\A:B", -1}};
    // A letter and colon at the start give the letter's index from A = 0, in either case. Anything
    // else gives -1.
    for (const Case &c : cases)
        EXPECT_EQ(getdrivenumber(c.path), c.drive) << c.path;
}
