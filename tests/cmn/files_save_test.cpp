// Whole-file saves: written through a temporary file, so a full disk, a
// failed call or a power cut at any point never loses the previous file.
#include "cmn/init.h"
#include "cmn/memman.h"
#include "cmn/savefile.h"
#include "files_faults.h"
#include "pc/dosfs.h"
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

// The steps of a save over an existing file, as the DOS calls that change
// the disk, and which copy a cut after each leaves as the newest whole one:
// the old file until the side file holds its trailer, the new data from
// then on.
enum COPY { NONE, OLD, NEW };
struct SAVESTEP {
    const char *what;
    uint8_t ah; // the DOS call of the step
    COPY over;  // the copy after a cut here, saving over an old file
    COPY first; // the same for a first save (no old file: no steps 5, 6)
};
const SAVESTEP SAVESTEPS[] = {
    {"nothing done yet", 0, OLD, NONE},
    {"create the side file", 0x3C, OLD, NONE},
    {"write the data (16384 bytes)", 0x40, OLD, NONE},
    {"write the data (16384 bytes)", 0x40, OLD, NONE},
    {"write the data (7232 bytes)", 0x40, OLD, NONE},
    {"write the trailer", 0x40, NEW, NEW},
    {"commit the side file", 0x68, NEW, NEW},
    {"remove a stale old copy", 0x41, NEW, NEW},
    {"rename the file to the old copy", 0x56, NEW, NEW},
    {"rename the side file to the name", 0x56, NEW, NEW},
    {"cut the trailer off", 0x40, NEW, NEW},
    {"commit the file", 0x68, NEW, NEW},
    {"remove the old copy", 0x41, NEW, NEW},
};
constexpr int NSTEPS = (int)(sizeof SAVESTEPS / sizeof SAVESTEPS[0]);

// The steps a save makes are the table's, in its order.
TEST_F(SaveFile, SaveStepsAreTheTables)
{
    for (int first = 0; first < 2; first++) {
        SCOPED_TRACE(first ? "first save" : "save over a file");
        std::filesystem::remove(pc.path("KVPLAY03.SAV"));
        if (!first) pc.write("KVPLAY03.SAV", old);
        installdosfaults();
        ASSERT_EQ(savefilequiet("KVPLAY03.SAV", fresh.data(), (int32_t)fresh.size()), 1);
        std::vector<uint8_t> want;
        for (int k = 1; k < NSTEPS; k++)
            if (!first || (k != 7 && k != 8)) want.push_back(SAVESTEPS[k].ah);
        EXPECT_EQ(dosfaults.changes, want);
    }
}

// The power goes after each step of the save: what the next start takes
// back (recoversave, then readsave as the game's loaders do) is the newest
// whole copy, nothing is left beside it, and the next save succeeds.
TEST_F(SaveFile, CutAtEveryStepLeavesTheNewestWholeCopy)
{
    for (int first = 0; first < 2; first++)
        for (int k = 0; k < NSTEPS; k++) {
            if (first && (k == 7 || k == 8)) continue;
            const SAVESTEP &step = SAVESTEPS[k];
            SCOPED_TRACE(std::string(first ? "first save, cut after: " : "cut after: ") +
                         step.what + " (" + std::to_string(k) + ")");
            for (const std::string &f : files(pc))
                std::filesystem::remove(pc.path(f));
            if (!first) pc.write("KVPLAY03.SAV", old);
            installdosfaults();
            // A first save has no steps 7 and 8: its cuts count without them.
            dosfaults.changesleft = first && k > 8 ? k - 2 : k;
            savefilequiet("KVPLAY03.SAV", fresh.data(), (int32_t)fresh.size());
            dosfaults.cut = 0;
            dosfaults.changesleft = -1;

            COPY want = first ? step.first : step.over;
            std::vector<uint8_t> got(fresh.size());
            int32_t size = 0;
            int32_t read = readsave("KVPLAY03.SAV", got.data(), (int32_t)got.size(), &size);
            if (want == NONE) {
                EXPECT_EQ(read, SAVEREAD_MISSING);
            } else if (want == NEW) {
                EXPECT_EQ(read, SAVEREAD_OK);
                EXPECT_EQ(got, fresh);
                EXPECT_EQ(pc.read("KVPLAY03.SAV"), fresh);
            } else {
                EXPECT_EQ(read, SAVEREAD_LENGTH);
                EXPECT_EQ(size, (int32_t)old.size());
                EXPECT_EQ(pc.read("KVPLAY03.SAV"), old);
            }
            std::set<std::string> left = files(pc);
            left.erase("KVPLAY03.SAV");
            EXPECT_TRUE(left.empty()) << *left.begin();

            std::vector<uint8_t> next = pattern(700, 4);
            EXPECT_EQ(savefilequiet("KVPLAY03.SAV", next.data(), (int32_t)next.size()), 1);
            EXPECT_EQ(pc.read("KVPLAY03.SAV"), next);
            EXPECT_EQ(files(pc), std::set<std::string>{"KVPLAY03.SAV"});
        }
}

// A side file that does not check (a byte of it changed) is not taken,
// and without a file under the name the old copy is.
TEST_F(SaveFile, DamagedSideFileGivesWayToTheOldCopy)
{
    pc.write("KVPLAY03.SAV", old);
    installdosfaults();
    dosfaults.changesleft = 8; // the file is the old copy now
    savefilequiet("KVPLAY03.SAV", fresh.data(), (int32_t)fresh.size());
    dosfaults.cut = 0;
    dosfaults.changesleft = -1;
    ASSERT_FALSE(pc.exists("KVPLAY03.SAV"));
    std::vector<uint8_t> side = pc.read("KVPLAY03.$$N");
    ASSERT_EQ(side.size(), fresh.size() + SAVETRAILERSIZE);
    side[1234] ^= 0x40;
    pc.write("KVPLAY03.$$N", side);
    char copy[256];
    EXPECT_EQ(recoversave("KVPLAY03.SAV", copy), 1);
    EXPECT_STREQ(copy, "KVPLAY03.SAV");
    EXPECT_EQ(pc.read("KVPLAY03.SAV"), old);
    EXPECT_EQ(files(pc), std::set<std::string>{"KVPLAY03.SAV"});
}

// On a disk that takes no change the newest whole copy is read where it
// lies, and nothing is lost.
TEST_F(SaveFile, ReadOnlyDiskReadsTheCopyWhereItLies)
{
    pc.write("KVPLAY03.SAV", old);
    installdosfaults();
    dosfaults.changesleft = 8;
    savefilequiet("KVPLAY03.SAV", fresh.data(), (int32_t)fresh.size());
    dosfaults = DOSFAULTS{};
    pcsetdrivereadonly('C', 1);
    std::vector<uint8_t> got(fresh.size());
    EXPECT_EQ(readsave("KVPLAY03.SAV", got.data(), (int32_t)got.size(), nullptr), SAVEREAD_OK);
    EXPECT_EQ(got, fresh);
    EXPECT_TRUE(pc.exists("KVPLAY03.$$N"));
    EXPECT_TRUE(pc.exists("KVPLAY03.$$O"));
    pcsetdrivereadonly('C', 0);
}

// A full disk is told apart from a read-only one.
TEST_F(SaveFile, FaultSaysWhyTheSaveFailed)
{
    pcsetdrivefree('C', 1000);
    EXPECT_EQ(savefilequiet("KVPLAY03.SAV", fresh.data(), (int32_t)fresh.size()), 0);
    EXPECT_EQ(savefault, SAVEFAULT_FULL);
    EXPECT_STREQ(savefaulttext(savefault), "the disk is full");
    pcsetdrivefree('C', -1);
    pcsetdrivereadonly('C', 1);
    EXPECT_EQ(savefilequiet("KVPLAY03.SAV", fresh.data(), (int32_t)fresh.size()), 0);
    EXPECT_EQ(savefault, SAVEFAULT_READONLY);
    pcsetdrivereadonly('C', 0);
    EXPECT_EQ(savefilequiet("KVPLAY03.SAV", fresh.data(), (int32_t)fresh.size()), 1);
    EXPECT_EQ(savefault, SAVEFAULT_NONE);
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
