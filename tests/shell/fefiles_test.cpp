// The front-end file and text tables: loading by number from the local or
// the disc's fegfx folder, their fatal stops and the text lookup.
#include "shell/fefiles.h"
#include "shell/install.h"
#include "cmn/memman.h"
#include "packwrite.h"
#include "pc/dosfs.h"
#include "testpc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{

struct FeFiles : testing::Test {
    TestPC pc;
    void SetUp() override
    {
        ASSERT_GT(initmemmandefault(100), 0);
        std::filesystem::create_directories(pc.path("disc"));
        pcsetdrive('D', pc.path("disc"));
        cddrive = 4;
        insttype = INSTALL_RECOMMENDED;
        instlang = 0;
    }
};

} // namespace

TEST_F(FeFiles, LoadsTheLocalPackedFileAndReleasesIt)
{
    std::vector<uint8_t> data(3000, 0x5A);
    pc.write("FEGFX/GAMESETU.CFS", packlz(data.data(), data.size()));
    void *p = FE_LoadFile(5);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(fefiletab[5].block, p);
    EXPECT_EQ(getmemsize(p), 3000);
    EXPECT_EQ(std::memcmp(p, data.data(), data.size()), 0);
    FE_ReleaseFile(5);
    EXPECT_EQ(fefiletab[5].block, nullptr);
    EXPECT_EQ(findrammemblockbyname("gamesetu.cfs"), nullptr);
    EXPECT_NE(FE_LoadFile(5), nullptr); // loadable again once released
}

TEST_F(FeFiles, FileWithoutALocalPackedFormComesFromTheDisc)
{
    pc.write("disc/FEGFX/STAND.FFN", std::string("disc font"));
    pc.write("FEGFX/STAND.FFN", std::string("local font, not packed"));
    const char *p = (const char *)FE_LoadFile(FEF_STANDFONT);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::string(p, 9), "disc font");
}

TEST_F(FeFiles, AllLocalInstallReadsTheLocalFolderEvenWhenTheFileIsMissing)
{
    insttype = INSTALL_ALLLOCAL;
    pc.write("disc/FEGFX/GAMESETU.FSH", std::string("on the disc"));
    EXPECT_EXIT(
        {
            tostderr();
            FE_LoadFile(5);
        },
        testing::ExitedWithCode(2), "Problem loading file ./fegfx/gamesetu.fsh\nFILE feload");
}

TEST_F(FeFiles, SecondLanguageFallsBackToTheFirstColumnWhenTheSecondIsEmpty)
{
    instlang = 1;
    pc.write("disc/FEGFX/GAMESETU.FSH", std::string("first column"));
    const char *p = (const char *)FE_LoadFile(5);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::string(p, 12), "first column");
    EXPECT_STREQ(FE_GetText(0), "Rookie");
    EXPECT_STREQ(FE_GetText(209), "Playoffs");
}

TEST_F(FeFiles, FatalStops)
{
    pc.write("FEGFX/GAMESETU.CFS", packlz((const uint8_t *)"abcdabcdabcd", 12));
    struct {
        void (*action)();
        const char *message;
    } cases[] = {
        {[] { FE_LoadFile(59); }, "Fatal Error: Invalid file range 59\nFILE fefiles"},
        {[] { FE_LoadFile(-1); }, "Fatal Error: Invalid file range 4294967295"},
        {[] {
             FE_LoadFile(5);
             FE_LoadFile(5);
         },
         "Fatal Error: Attempted to load a file that is loaded 5 gamesetu.fsh\nFILE fefiles"},
        {[] { FE_ReleaseFile(7); },
         "trying to release a file that is not allocated 7\nFILE fefiles"},
        {[] {
             FE_ReleaseFile(5);
             FE_ReleaseFile(5);
         },
         "not allocated 5"},
        {[] { FE_ReleaseFile(59); }, "Fatal Error: Invalid file range 59"},
        {[] { FE_GetText(210); }, "FE_GetText - TEXT ID OUT OF RANGE 210\nFILE fefiles"},
        {[] { FE_GetText(-1); }, "FE_GetText - TEXT ID OUT OF RANGE -1"},
    };
    for (auto c : cases) {
        EXPECT_EXIT(
            {
                tostderr();
                c.action();
            },
            testing::ExitedWithCode(2), c.message);
    }
}

TEST(FeTables, FileNamesInIdOrder)
{
    struct {
        int id;
        const char *name;
    } cases[] = {{0, "spinball.fsh"},  {5, "gamesetu.fsh"}, {31, "position.fsh"},
                 {32, "frontend.pal"}, {33, "small.ffn"},   {36, "stand.ffn"},
                 {37, "stadium1.fsh"}, {43, "legal.fsh"},   {51, "korvan.fsh"},
                 {55, "aarow.fsh"},    {58, "head.ffn"}};
    for (auto c : cases)
        EXPECT_STREQ(fefiletab[c.id].name, c.name) << c.id;
    for (const FE_FILE &f : fefiletab) {
        EXPECT_GT(std::strlen(f.name), 4u);
        EXPECT_EQ(f.block, nullptr);
    }
}

TEST(FeTables, TextsByRange)
{
    struct {
        int id;
        const char *text;
    } cases[] = {
        {0, "Rookie"},
        {5, "Player"},
        {6, "Orioles"},
        {33, "Giants"},
        {34, "American"},
        {36, "Free Agents"},
        {37, "Baltimore"},
        {64, "San Francisco"},
        {65, "AL All-Stars"},
        {66, "NL All-Stars"},
        {67, "BAL"},
        {74, "KC "},
        {94, "SF "},
        {95, "AL "},
        {96, "NL "},
        {97, "BA"},
        {127, "PBB"},
        {128, "January"},
        {139, "December"},
        {140, "Catcher"},
        {149, "Designated Hitter"},
        {150, "Top Of The"},
        {156, "Clinch The Division"},
        {157, "Sunday"},
        {163, "Saturday"},
        {164, "Tone"},
        {174, "MODEM"},
        {175, "Clinched a WildCard"},
        {176, "Won the Series"},
        {177, "Pro"},
        {187, "Black"},
        {188, "Rock"},
        {191, "VS House Mix"},
        {192, "C "},
        {201, "DH"},
        {202, "Exhibition"},
        {205, "All-Stars TM"},
        {209, "Playoffs"},
    };
    for (auto c : cases)
        EXPECT_STREQ(FE_GetText(c.id), c.text) << c.id;
    for (int i = 67; i <= 96; i++)
        EXPECT_EQ(std::strlen(FE_GetText(i)), 3u) << i;
    for (int i = 0; i < NUMFETEXTS; i++)
        EXPECT_GT(std::strlen(FE_GetText(i)), 0u) << i;
}
