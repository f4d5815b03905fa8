// Packed files loaded and unpacked in place inside one block.
#include "cmn/init.h"
#include "cmn/loadcall.h"
#include "cmn/loadpack.h"
#include "cmn/memman.h"
#include "cmn/unpack.h"
#include "crcwrite.h"
#include "files_faults.h"
#include "packwrite.h"
#include "testpc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

// Text with repeats, so every codec has something to pack.
BYTES textdata(size_t n)
{
    std::string s;
    for (int i = 0; s.size() < n; i++)
        s += "inning " + std::to_string(i % 37) + " strike ball out\n";
    s.resize(n);
    return BYTES(s.begin(), s.end());
}

std::vector<uint8_t> contents(MEM_BLOCK *b)
{
    const uint8_t *p = (const uint8_t *)getmemaddress(b);
    return std::vector<uint8_t>(p, p + getmemlength(b));
}

std::string blockname(MEM_BLOCK *b)
{
    return std::string(b->name, strnlen(b->name, 12));
}

struct LoadPack : testing::Test {
    TestPC pc;
    void SetUp() override { ASSERT_GT(initmemmandefault(100), 0); }
};

TEST_F(LoadPack, EveryCodecUnpacksInPlace)
{
    BYTES data = textdata(60000);
    for (uint8_t code : {0x10, 0x11, 0x30, 0x32, 0x34, 0x46, 0x47, 0x4A}) {
        SCOPED_TRACE(code);
        pc.write("INNING.QFS", packdata(code, data));
        MEM_BLOCK *b = loadpackblockquiet("INNING.QFS", 0);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(blockname(b), "INNING.QFS");
        EXPECT_EQ(contents(b), data);
        EXPECT_EQ(checksentinel(b), 1);
        EXPECT_FALSE(b->flags & MB_RELOCATABLE);
        freememblock(b);
        EXPECT_EQ(findrammemblockbyname("INNING.QFS"), nullptr); // the packed copy is gone
    }
}

TEST_F(LoadPack, FlagsOfTheCaller)
{
    BYTES data = textdata(10000);
    pc.write("CONTROL.QFS", packlz(data.data(), data.size()));
    MEM_BLOCK *b = loadpackblockquiet("CONTROL.QFS", MB_HIGH | MB_RELOCATABLE);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->flags & MB_HIGH);
    EXPECT_TRUE(b->flags & MB_RELOCATABLE);
    EXPECT_EQ(contents(b), data);
    void *adr = loadpackblockadr("CONTROL.QFS", 0);
    ASSERT_NE(adr, nullptr);
    EXPECT_EQ(std::memcmp(adr, data.data(), data.size()), 0);
}

// Packed data larger than what it unpacks to (noise through Huffman) still
// has room: the block takes the larger of the two sizes.
TEST_F(LoadPack, PackedLargerThanUnpacked)
{
    BYTES data = pattern(30000, 4);
    BYTES packed = packhuffman(data.data(), data.size(), PACK_HUFFMAN);
    ASSERT_GT(packed.size(), data.size());
    pc.write("NOISE.QFS", packed);
    MEM_BLOCK *b = loadpackblockquiet("NOISE.QFS", 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(contents(b), data);
}

// Blank bytes and text that pack well, then 200,000 bytes of noise that no codec can
// shrink: the stream reads the noise after its output has run ahead by
// more than the output finally leads (the LZ stream by 1 byte in 128 of
// literals, some 1,560 bytes), beyond the 1,024 bytes of slack. Every codec
// comes back whole, in place. (The byte pairs find no code free in such
// data, so their stream never runs ahead at all.)
TEST_F(LoadPack, LastStretchThatDoesNotPackUnpacksInPlace)
{
    BYTES data(50000, 0);
    BYTES text = textdata(50000), noise = pattern(200000, 9);
    data.insert(data.end(), text.begin(), text.end());
    data.insert(data.end(), noise.begin(), noise.end());
    const struct {
        uint8_t code;
        int beyondslack;
    } cases[] = {{0x10, 1}, {0x11, 1}, {0x30, 1}, {0x32, 1},
                 {0x34, 1}, {0x46, 0}, {0x47, 0}, {0x4A, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        BYTES packed = packdata(c.code, data);
        int32_t p = (int32_t)packed.size(), u = (int32_t)data.size();
        int32_t slack = (u > p ? u : p) - p + 1024;
        EXPECT_EQ(unpackreach(packed.data(), p) > slack, c.beyondslack);
        pc.write("NOISE.QFS", packed);
        MEM_BLOCK *b = loadpackblockquiet("NOISE.QFS", 0);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(contents(b), data);
        EXPECT_EQ(checksentinel(b), 1);
        freememblock(b);
        EXPECT_EQ(unpackinplace(packed), data);
    }
}

// The reach, worked by hand on a short LZ stream (counted from its first
// byte, the header's 5 read first): 4 literals (10 read, 4 written), a copy
// of 10 from 4 back (12 read, 14 written: 2 ahead), the end (13 read: 1
// ahead). At most 2 ahead.
TEST(UnpackReach, WorkedLzStream)
{
    BYTES stream = {0x10, 0xFB, 0, 0, 14, 0xE0, 'b', 'a', 't', 's', 0x1C, 0x03, 0xFC};
    EXPECT_EQ(unpackreach(stream.data(), (int32_t)stream.size()), 2);
    BYTES out(14);
    EXPECT_EQ(unpackquiet(stream.data(), (int32_t)stream.size(), out.data(), 14), 14);
    EXPECT_EQ(std::string(out.begin(), out.end()), "batsbatsbatsba");
    BYTES cut(stream.begin(), stream.end() - 1);
    EXPECT_EQ(unpackreach(cut.data(), (int32_t)cut.size()), -1);
}

TEST_F(LoadPack, NotPackedIsReturnedAsLoaded)
{
    BYTES plain = textdata(500);
    plain[1] = 'x';
    pc.write("POSITION.DEF", plain);
    MEM_BLOCK *b = loadpackblockquiet("POSITION.DEF", 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(contents(b), plain);
    EXPECT_EQ(loadpackblockquiet("NONE.QFS", 0), nullptr);
}

TEST_F(LoadPack, PackedFileWithCrcTrailer)
{
    BYTES data = textdata(20000);
    BYTES file = packlz(data.data(), data.size());
    addcrctrailer(file);
    pc.write("VCR.QFS", file);
    installcrccheck();
    MEM_BLOCK *b = loadpackblockquiet("VCR.QFS", 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(contents(b), data);
}

TEST_F(LoadPack, CorruptFileFails)
{
    BYTES data = textdata(20000);
    BYTES packed = packlz(data.data(), data.size());
    packed.resize(packed.size() - 40);
    pc.write("CUT.QFS", packed);
    EXPECT_EQ(loadpackblockquiet("CUT.QFS", 0), nullptr);
    EXPECT_EQ(findrammemblockbyname("CUT.QFS"), nullptr);
    EXPECT_EXIT(
        {
            tostderr();
            loadpackblock("CUT.QFS", 0);
        },
        testing::ExitedWithCode(2),
        "loadpackblocka -- CORRUPT PACKED FILE CUT.QFS.\nFILE cmn\\\\loadpack");
    // A stream that makes less than the header's size leaves bytes nobody
    // wrote: refused as well.
    BYTES shortfall = {0x11, 0xFB, 0, 0, 7, 0, 0, 4, 0x01, 0x00, 0x41, 0xFC};
    pc.write("SHORT.QFS", shortfall);
    EXPECT_EQ(loadpackblockquiet("SHORT.QFS", 0), nullptr);
}

// A header with the marker but a code no codec has: the quiet forms return
// null and keep no block, the fatal form's stop names the file.
TEST_F(LoadPack, UnknownPackCodeFailsAndNamesTheFile)
{
    BYTES odd = {0x1B, 0xFB, 0, 0, 40};
    odd.resize(200, 0x55);
    pc.write("ODD.QFS", odd);
    EXPECT_EQ(loadpackblockquiet("ODD.QFS", 0), nullptr);
    EXPECT_EQ(loadpackblockadrquiet("ODD.QFS", MB_HIGH), nullptr);
    EXPECT_EQ(findrammemblockbyname("ODD.QFS"), nullptr);
    EXPECT_EXIT(
        {
            tostderr();
            loadpackblock("ODD.QFS", 0);
        },
        testing::ExitedWithCode(2),
        "loadpackblocka -- INVALID PACK CODE \\(1bfb\\) IN FILE ODD.QFS.\nFILE cmn\\\\loadpack");
}

TEST(LoadPackMemory, InsufficientMemoryToUnpack)
{
    PC_CONFIG c = TestPC::headlessconfig();
    c.extended_bytes = 1 << 20;
    c.dos_bytes = 0;
    TestPC pc{c};
    ASSERT_GT(initmemmanlimit(20, 256 * 1024, 0), 0);
    BYTES data(600000, 'a');
    pc.write("HUGE.QFS", packlz(data.data(), data.size()));
    EXPECT_EQ(loadpackblockquiet("HUGE.QFS", 0), nullptr);
    EXPECT_EQ(findrammemblockbyname("HUGE.QFS"), nullptr);
    EXPECT_EXIT(
        {
            tostderr();
            loadpackblock("HUGE.QFS", 0);
        },
        testing::ExitedWithCode(2),
        "loadpackblocka -- INSUFFICIENT MEMORY TO UNPACK FILE HUGE.QFS.");
}

} // namespace
