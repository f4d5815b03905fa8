// Whole-file saves: written through a temporary file, so a full disk, a
// failed call or a power cut at any point never loses the previous file.
#include "cmn/init.h"
#include "cmn/memman.h"
#include "cmn/savefile.h"
#include "files_faults.h"
#include "testpc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>

namespace
{

// The names of the files in the drive's root folder.
std::set<std::string> files(const TestPC &pc)
{
    std::set<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(pc.root))
        names.insert(e.path().filename());
    return names;
}

struct SaveFile : testing::Test {
    TestPC pc;
    std::vector<uint8_t> old = pattern(5000, 1);
    std::vector<uint8_t> fresh = pattern(40000, 2); // three chunks
};

TEST_F(SaveFile, WritesNewFile)
{
    EXPECT_EQ(savefilequiet("KVMASTER.SAV", fresh.data(), (int32_t)fresh.size()), 1);
    EXPECT_EQ(pc.read("KVMASTER.SAV"), fresh);
    EXPECT_EQ(files(pc), std::set<std::string>{"KVMASTER.SAV"});
}

TEST_F(SaveFile, ReplacesOldFileAndLeavesNothingBeside)
{
    pc.write("KVMASTER.SAV", old);
    EXPECT_EQ(savefile("KVMASTER.SAV", fresh.data(), (int32_t)fresh.size()), 1);
    EXPECT_EQ(pc.read("KVMASTER.SAV"), fresh);
    EXPECT_EQ(files(pc), std::set<std::string>{"KVMASTER.SAV"});
    // An empty save makes an empty file.
    EXPECT_EQ(savefilequiet("KVMASTER.SAV", fresh.data(), 0), 1);
    EXPECT_TRUE(pc.read("KVMASTER.SAV").empty());
}

TEST_F(SaveFile, SavesBlock)
{
    initmemmandefault(50);
    MEM_BLOCK *b = reservememquiet("image", (int32_t)fresh.size(), 0);
    ASSERT_NE(b, nullptr);
    std::memcpy(getmemaddress(b), fresh.data(), fresh.size());
    EXPECT_EQ(savefileblockquiet("SHOT.TGA", b), 1);
    EXPECT_EQ(pc.read("SHOT.TGA"), fresh);
}

TEST_F(SaveFile, UnwritableFolderFails)
{
    EXPECT_EQ(savefilequiet("NOFOLDER\\X.SAV", fresh.data(), 10), 0);
    EXPECT_EXIT(
        {
            tostderr();
            savefile("NOFOLDER\\X.SAV", fresh.data(), 10);
        },
        testing::ExitedWithCode(2),
        "savefileblocka - OPEN FAILED FOR FILE <NOFOLDER\\\\X.SAV>\nFILE cmn\\\\savefile");
}

// A disk that fills after any number of bytes: the save reports failure,
// the old file is untouched and the partial one is gone.
TEST_F(SaveFile, FullDiskKeepsOldFile)
{
    for (int64_t budget : {0, 1, 4999, 16383, 16384, 16385, 32768, 39999}) {
        SCOPED_TRACE(budget);
        pc.write("KVSEAS01.SAV", old);
        installdosfaults();
        dosfaults.writebudget = budget;
        EXPECT_EQ(savefilequiet("KVSEAS01.SAV", fresh.data(), (int32_t)fresh.size()), 0);
        EXPECT_EQ(pc.read("KVSEAS01.SAV"), old);
        EXPECT_EQ(files(pc), std::set<std::string>{"KVSEAS01.SAV"});
    }
    dosfaults.writebudget = 100;
    EXPECT_EXIT(
        {
            tostderr();
            savefile("KVSEAS01.SAV", fresh.data(), (int32_t)fresh.size());
        },
        testing::ExitedWithCode(2), "savefileblocka - WRITE FAILED FOR FILE <KVSEAS01.SAV>");
}

// The power goes after any number of bytes written: nothing after that
// reaches the disk, and the old file stands under its name.
TEST_F(SaveFile, PowerCutWhileWritingKeepsOldFile)
{
    std::vector<uint8_t> small = pattern(300, 3);
    for (int64_t budget = 0; budget <= (int64_t)small.size(); budget++) {
        SCOPED_TRACE(budget);
        pc.write("PREFEREN.CFG", old);
        installdosfaults();
        dosfaults.writebudget = budget;
        dosfaults.cutwhenwritten = 1;
        savefilequiet("PREFEREN.CFG", small.data(), (int32_t)small.size());
        EXPECT_EQ(pc.read("PREFEREN.CFG"), old);
        std::filesystem::remove(pc.path("PREFEREN.$$N"));
    }
}

// The power goes before any DOS call of the save: afterwards either the
// old file or the new one stands under the name, or (between the two
// renames) the old one under the backup name beside the complete new one;
// and the next save succeeds whatever was left behind.
TEST_F(SaveFile, PowerCutAtAnyCallLosesNothing)
{
    int completed = 0;
    for (int64_t calls = 0; !completed; calls++) {
        SCOPED_TRACE(calls);
        for (const std::string &f : files(pc))
            std::filesystem::remove(pc.path(f));
        pc.write("KVPLAY03.SAV", old);
        installdosfaults();
        dosfaults.callsleft = calls;
        completed = savefilequiet("KVPLAY03.SAV", fresh.data(), (int32_t)fresh.size());
        if (pc.exists("KVPLAY03.SAV")) {
            std::vector<uint8_t> now = pc.read("KVPLAY03.SAV");
            EXPECT_TRUE(now == old || now == fresh);
        } else {
            EXPECT_EQ(pc.read("KVPLAY03.$$O"), old);
            EXPECT_EQ(pc.read("KVPLAY03.$$N"), fresh);
        }
        if (completed) {
            EXPECT_EQ(pc.read("KVPLAY03.SAV"), fresh);
        }

        dosfaults.cut = 0;
        dosfaults.callsleft = -1;
        std::vector<uint8_t> next = pattern(700, 4);
        EXPECT_EQ(savefilequiet("KVPLAY03.SAV", next.data(), (int32_t)next.size()), 1);
        EXPECT_EQ(pc.read("KVPLAY03.SAV"), next);
        EXPECT_FALSE(pc.exists("KVPLAY03.$$O"));
        EXPECT_FALSE(pc.exists("KVPLAY03.$$N"));
        ASSERT_LT(calls, 100);
    }
}

// A file whose own extension is the temporary one's has no place to be
// written beside; it is refused rather than truncated.
TEST_F(SaveFile, FileNamedLikeTheTemporaryIsRefused)
{
    pc.write("ODD.$$N", old);
    EXPECT_EQ(savefilequiet("ODD.$$n", fresh.data(), 10), 0);
    EXPECT_EQ(pc.read("ODD.$$N"), old);
}

} // namespace
