// Whole-file loading into named blocks, and the CRC trailer check.
#include "cmn/crc.h"
#include "cmn/init.h"
#include "cmn/loadcall.h"
#include "cmn/memman.h"
#include "crcwrite.h"
#include "files_faults.h"
#include "testpc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

// Copies the block's bytes for its current length, so a load that strips a trailer compares
// shorter: 5012 bytes on disk against 5000 here.
std::vector<uint8_t> contents(MEM_BLOCK *b)
{
    const uint8_t *p = (const uint8_t *)getmemaddress(b);
    return std::vector<uint8_t>(p, p + getmemlength(b));
}

// A name is held in 12 characters, with no room promised for a terminator; "stadium1.fsh" is
// exactly 12, so strnlen stops the copy there.
std::string blockname(MEM_BLOCK *b)
{
    return std::string(b->name, strnlen(b->name, 12));
}

struct LoadFile : testing::Test {
    TestPC pc;
    // Each test gets its own memory manager, and the ASSERT ends the test at once if it gets none.
    void SetUp() override { ASSERT_GT(initmemmandefault(100), 0); }
};

TEST_F(LoadFile, LoadsWholeFileIntoBlockNamedAfterIt)
{
    std::vector<uint8_t> data = pattern(40000);
    pc.write("ART/STADIUM1.FSH", data);
    // The block takes the path's last part as the call wrote it. The folder goes, and the call's
    // lower case stays even though the file on disk is upper case.
    MEM_BLOCK *b = loadfilequiet("art\\stadium1.fsh", 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(blockname(b), "stadium1.fsh");
    EXPECT_EQ(contents(b), data);
    // The 40000 bytes arrive as chunks of 16384, 16384 and 7232; the sentinel shows that the last
    // chunk ended at the block's length.
    EXPECT_EQ(checksentinel(b), 1);

    // A second load by an upper-case path still finds the file, and the MB_HIGH flag it was given
    // reaches the block found from the address.
    void *adr = loadfileadrquiet("ART\\STADIUM1.FSH", MB_HIGH);
    ASSERT_NE(adr, nullptr);
    EXPECT_EQ(std::memcmp(adr, data.data(), data.size()), 0);
    EXPECT_TRUE(findmemblock(adr)->flags & MB_HIGH);
}

// The quiet forms give null for a missing or empty file; the fatal forms
// stop naming the file for either, so no caller of theirs is handed a null.
TEST_F(LoadFile, MissingOrEmptyFileGivesNullQuietlyAndStopsOtherwise)
{
    pc.write("EMPTY.DAT", std::string());
    EXPECT_EQ(loadfilequiet("NONE.DAT", 0), nullptr);
    EXPECT_EQ(loadfileadrquiet("NONE.DAT", 0), nullptr);
    EXPECT_EQ(loadfilequiet("EMPTY.DAT", 0), nullptr);
    EXPECT_EQ(findrammemblockbyname("EMPTY.DAT"), nullptr);
    EXPECT_EXIT(
        {
            tostderr();
            loadfileadr("NONE.DAT", 0);
        },
        testing::ExitedWithCode(2), "openhandle - NONE.DAT FILE ERROR");
    EXPECT_EXIT(
        {
            tostderr();
            loadfilefatal("EMPTY.DAT", 0);
        },
        testing::ExitedWithCode(2), "loadfile - EMPTY.DAT - EMPTY FILE");
}

// A read that falls short is a failure: the block with its unwritten tail
// is freed, never handed out.
TEST_F(LoadFile, ShortReadIsFailure)
{
    pc.write("CUT.DAT", pattern(20000));
    installdosfaults();
    // The first chunk of 16384 passes whole and spends the budget. The second chunk then gets 0
    // bytes, so 3616 of the 20000 stay unread.
    dosfaults.readbudget = 16384;
    EXPECT_EQ(loadfilequiet("CUT.DAT", 0), nullptr);
    EXPECT_EQ(findrammemblockbyname("CUT.DAT"), nullptr);
    // The quiet load has already spent the budget to 0, so it is set again here; the fatal load
    // then fails the same way, after one full chunk.
    EXPECT_EXIT(
        {
            tostderr();
            dosfaults.readbudget = 16384;
            loadfilefatal("CUT.DAT", 0);
        },
        testing::ExitedWithCode(2), "loadfile - CUT.DAT READ ERROR\nFILE cmn\\\\loadcall");
}

TEST_F(LoadFile, CachedBlockIsReclaimedWithoutTheDisk)
{
    pc.write("MENU.DAT", std::string("menu"));
    MEM_BLOCK *b = loadfilequiet("MENU.DAT", 0);
    ASSERT_NE(b, nullptr);
    std::memcpy(getmemaddress(b), "kept", 4);
    cachememblock(b, 1);
    // Faults go in after the block is cached, so their read list holds only the second load; an
    // empty list means DOS was never asked to read.
    installdosfaults();
    MEM_BLOCK *again = loadfilequiet("MENU.DAT", 0);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(std::memcmp(getmemaddress(again), "kept", 4), 0);
    EXPECT_FALSE(again->flags & MB_PURGABLE);
    EXPECT_TRUE(dosfaults.reads.empty());
}

struct CrcTrailer : LoadFile {
    void SetUp() override
    {
        LoadFile::SetUp();
        installcrccheck();
    }
};

TEST_F(CrcTrailer, GoodTrailerIsRemoved)
{
    std::vector<uint8_t> data = pattern(5000);
    std::vector<uint8_t> file = data;
    addcrctrailer(file);
    // The trailer is 12 bytes: 5000 + 12 = 5012.
    ASSERT_EQ(file.size(), 5012u);
    pc.write("PLAYERS.ATT", file);
    MEM_BLOCK *b = loadfilequiet("PLAYERS.ATT", 0);
    ASSERT_NE(b, nullptr);
    // The block holds the data alone, with the trailer cut off, and the sentinel sits after that
    // shorter length.
    EXPECT_EQ(contents(b), data);
    EXPECT_EQ(checksentinel(b), 1);
}

TEST_F(CrcTrailer, WrongCrcIsRefused)
{
    std::vector<uint8_t> file = pattern(5000);
    addcrctrailer(file);
    file[100] ^= 1; // damage in the data
    pc.write("PLAYERS.ATT", file);
    EXPECT_EQ(loadfilequiet("PLAYERS.ATT", 0), nullptr);
    EXPECT_EQ(findrammemblockbyname("PLAYERS.ATT"), nullptr);
}

// "abc" gives 0x535A; a trailer that claims 0x535B is refused, and the
// message shows both with the length the trailer included.
TEST_F(CrcTrailer, WrongCrcMessageShowsStoredAndComputed)
{
    // The last 12 bytes are the trailer: CRCF, four zero bytes, the stored CRC low byte first (5B
    // 53, that is 0x535B) and two zero bytes. "abc" itself computes to 0x535A.
    const uint8_t file[] = {'a', 'b', 'c', 'C', 'R', 'C', 'F', 0, 0, 0, 0, 0x5B, 0x53, 0, 0};
    pc.write("PLAYERS.ATT", std::vector<uint8_t>(file, file + sizeof file));
    EXPECT_EQ(loadfilequiet("PLAYERS.ATT", 0), nullptr);
    EXPECT_EXIT(
        {
            tostderr();
            loadfilefatal("PLAYERS.ATT", 0);
        },
        testing::ExitedWithCode(2),
        "loadfile - CRC FOR FILE 'PLAYERS.ATT' DOES NOT MATCH CALCULATION.\nfilelen 15, "
        "crcfile 535b,crccalc 535a\nFILE cmn\\\\loadcall");
}

TEST_F(CrcTrailer, FileWithoutTrailer)
{
    // The 11-byte case starts with the CRCF mark but is one byte short of a 12-byte trailer.
    struct CASE {
        std::vector<uint8_t> bytes;
        const char *what;
    } cases[] = {
        {pattern(300), "plain data"},
        {std::vector<uint8_t>{'C', 'R', 'C', 'F', 0, 0, 0, 0, 0x12, 0x34, 0},
         "11 bytes never have one"},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.what);
        pc.write("PLAIN.DAT", c.bytes);
        // With crcrequired at 0, a file without a trailer loads as it is; with it at 1, the same
        // file is refused.
        crcrequired = 0;
        MEM_BLOCK *b = loadfilequiet("PLAIN.DAT", 0);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(contents(b), c.bytes);
        // The block is freed so that the refused load below can be seen to leave no block of its
        // own.
        freememblock(b);
        crcrequired = 1;
        EXPECT_EQ(loadfilequiet("PLAIN.DAT", 0), nullptr);
        EXPECT_EQ(findrammemblockbyname("PLAIN.DAT"), nullptr);
    }
    // The loop leaves crcrequired at 1 and the 11-byte file on disk, which is why the message
    // reports filelen 11.
    EXPECT_EXIT(
        {
            tostderr();
            loadfilefatal("PLAIN.DAT", 0);
        },
        testing::ExitedWithCode(2),
        "loadfile - REQUIRED CRC NOT FOUND FOR FILE 'PLAIN.DAT'. filelen 11\n");
}

TEST_F(CrcTrailer, TrailerChecksOnBlock)
{
    std::vector<uint8_t> file = pattern(64);
    addcrctrailer(file);
    MEM_BLOCK *b = reservememquiet("T", (int32_t)file.size(), 0);
    ASSERT_NE(b, nullptr);
    std::memcpy(getmemaddress(b), file.data(), file.size());
    EXPECT_EQ(hascrctrailer(b), 1);
    EXPECT_EQ(checkcrctrailer(b), 1);
    ((uint8_t *)getmemaddress(b))[72] ^= 0xFF; // the stored CRC
    // Byte 72 is 64 + 8, the low byte of the stored CRC. The CRCF mark is untouched, so the
    // trailer is still found, but it no longer checks.
    EXPECT_EQ(hascrctrailer(b), 1);
    EXPECT_EQ(checkcrctrailer(b), 0);
    EXPECT_EQ(checkfilecrc(nullptr, "X", 0, 1), nullptr);
}

} // namespace
