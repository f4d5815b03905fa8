// The packed-file loader: the packed form preferred, exact-size blocks,
// failures that stop with the loader's messages.
#include "shell/feload.h"
#include "cmn/memman.h"
#include "packwrite.h"
#include "testpc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <unistd.h>

namespace
{

std::vector<uint8_t> pattern(size_t n, uint32_t seed)
{
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; i++) {
        seed = seed * 1103515245u + 12345u;
        v[i] = (uint8_t)((seed >> 16) % 7); // compresses well
    }
    return v;
}

struct Loader : testing::Test {
    TestPC pc;
    void SetUp() override { ASSERT_GT(initmemmandefault(100), 0); }
};

std::string blockname(const void *address)
{
    MEM_BLOCK *b = findmemblock(address);
    return b ? std::string(b->name, strnlen(b->name, 12)) : std::string();
}

} // namespace

TEST_F(Loader, PackedFormIsPreferredAndUnpackedIntoAnExactBlock)
{
    std::vector<uint8_t> plain = pattern(3000, 1), data = pattern(20000, 2);
    pc.write("DATA/PLAYERS.ATT", plain);
    pc.write("DATA/PLAYERS.CFS", packlz(data.data(), data.size()));
    void *p = LoadFileTryCfs("./data/players.att", 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(getmemsize(p), 20000);
    EXPECT_EQ(std::memcmp(p, data.data(), data.size()), 0);
    EXPECT_EQ(blockname(p), "players.cfs");
    EXPECT_FALSE(findmemblock(p)->flags & MB_HIGH);
}

TEST_F(Loader, HighFlagGivesAnExactBlockAtTheHighEnd)
{
    std::vector<uint8_t> data = pattern(12345, 3);
    pc.write("ART/HELV12.CFS", packhuffman(data.data(), data.size(), PACK_HUFFMAN));
    void *p = LoadCfsFile("./art/helv12.cfs", MB_HIGH);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(getmemsize(p), 12345);
    EXPECT_TRUE(findmemblock(p)->flags & MB_HIGH);
    EXPECT_EQ(std::memcmp(p, data.data(), data.size()), 0);
}

TEST_F(Loader, PlainFileWhenThereIsNoPackedForm)
{
    std::vector<uint8_t> plain = pattern(5000, 4);
    pc.write("DATA/PLAYERS.ATT", plain);
    void *p = LoadFileTryCfs("./data/players.att", MB_HIGH);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(getmemsize(p), 5000);
    EXPECT_EQ(std::memcmp(p, plain.data(), plain.size()), 0);
    EXPECT_EQ(blockname(p), "players.att");
    EXPECT_NE(findrammemblockbyname("players.att"), nullptr);
    EXPECT_EQ(FreeFileBlock(p), nullptr);
    EXPECT_EQ(findrammemblockbyname("players.att"), nullptr);
    EXPECT_EQ(FreeFileBlock(nullptr), nullptr);
}

TEST_F(Loader, MissingFileStops)
{
    EXPECT_EXIT(
        {
            tostderr();
            LoadFileTryCfs("./data/none.dat", 0);
        },
        testing::ExitedWithCode(2), "Problem loading file ./data/none.dat\nFILE feload");
}

TEST_F(Loader, PackedFileThatIsNotPackedOrLiesAboutItsSizeStops)
{
    std::vector<uint8_t> data = pattern(4000, 5);
    pc.write("ART/PLAIN.CFS", data);
    BYTES lying = packlz(data.data(), data.size());
    setpack24(lying.data() + 2, 9000); // more than the stream holds
    pc.write("ART/LYING.CFS", lying);
    BYTES huge = packlz(data.data(), data.size());
    setpack24(huge.data() + 2, PACKMAXSIZE);
    pc.write("ART/HUGE.CFS", huge);
    EXPECT_EXIT(
        {
            tostderr();
            LoadCfsFile("./art/plain.cfs", 0);
        },
        testing::ExitedWithCode(2), "unpack - ./art/plain.cfs");
    EXPECT_EXIT(
        {
            tostderr();
            LoadCfsFile("./art/lying.cfs", 0);
        },
        testing::ExitedWithCode(2), "unpack - ./art/lying.cfs");
    EXPECT_EXIT(
        {
            tostderr();
            LoadFileTryCfs("./art/huge.fsh", MB_HIGH);
        },
        testing::ExitedWithCode(2), "(unpack|reserve) - ./art/huge.cfs");
    EXPECT_EXIT(
        {
            tostderr();
            LoadCfsFile("./art/none.cfs", 0);
        },
        testing::ExitedWithCode(2), "loadfile - ./art/none.cfs");
}

TEST_F(Loader, WholeFileIntoTheCallersBufferWithinItsCapacity)
{
    std::vector<uint8_t> data = pattern(700, 6);
    pc.write("MODEM/MODEMS.CFG", data);
    std::vector<uint8_t> buffer(700);
    LoadFileToBuffer("./modem/modems.cfg", buffer.data(), 700);
    EXPECT_EQ(buffer, data);
    EXPECT_EXIT(
        {
            tostderr();
            std::vector<uint8_t> small(699);
            LoadFileToBuffer("./modem/modems.cfg", small.data(), 699);
        },
        testing::ExitedWithCode(2), "readfile - ./modem/modems.cfg TOO LARGE");

    SaveFileFromBuffer("./modem/custom.cfg", data.data(), 700);
    SCOPED_TRACE("saved under " + pc.root);
    EXPECT_TRUE(pc.exists("MODEM/CUSTOM.CFG") || pc.exists("MODEM/custom.cfg"));
    EXPECT_EQ(pc.exists("MODEM/CUSTOM.CFG") ? pc.read("MODEM/CUSTOM.CFG")
                                            : pc.read("MODEM/custom.cfg"),
              data);
}
