// The install tables and the size model: the groups' lists with their
// limits, the front-end lists, the length table's checks, and the KB of
// each install type and play-by-play level worked by hand.
#include "testpc.h"
#include "install/instdata.h"
#include "install/state.h"
#include "cmn/init.h"
#include "cmn/memman.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// instdatz.dat of seven lists, the names given, each ended by an empty line.
std::string instdatz(const std::vector<std::vector<std::string>> &lists, int close_last = 1)
{
    std::string text;
    for (size_t g = 0; g < lists.size(); g++) {
        for (const std::string &name : lists[g])
            text += name + "\r\n";
        if (g + 1 < lists.size() || close_last) text += "\r\n";
    }
    return text;
}

std::vector<std::string> numbered(int n, const char *ext)
{
    std::vector<std::string> names;
    for (int i = 0; i < n; i++)
        names.push_back("F" + std::to_string(i) + "." + ext);
    return names;
}

struct TablesPC : TestPC {
    TablesPC()
    {
        initmemmandefault(200);
        write("minfegfx.dat", std::string("MENU.CFS\r\n"));
        write("recfegfx.dat", std::string("MENU.CFS\r\nTEAM.CFS\r\n"));
    }
};

// The fixture of the size model, each size chosen so that the clusters of
// 2,048 bytes are easy to count: art 1 byte, a game sound of 3,000, a song
// of 5,000, data of 2,048, the front end's MENU.CFS (both lists) of 100 and
// BACK.CFS (no list) of 5,000, a park of 10,000, a modem file of 10, and
// four program files of 1,000.
char art0[] = "A.ART", snd0[] = "S.SND", song0[] = "T.ASF", dat0[] = "D.DAT", fe0[] = "MENU.CFS",
     fe1[] = "BACK.CFS", std0[] = "P.STD", mdm0[] = "M.CFG";
char *lists[7][3] = {{art0}, {snd0}, {song0}, {dat0}, {fe0, fe1}, {std0}, {mdm0}};
int32_t lengths[] = {1, 0,     3000, 0,  5000, 0,    2048, 0,    100,  5000,
                     0, 10000, 0,    10, 0,    1000, 1000, 1000, 1000, 0};

void sizefixture()
{
    for (int g = 0; g < 7; g++)
        installgroups[g].names = lists[g];
    std::snprintf(fegfx_rec[0], sizeof fegfx_rec[0], "MENU.CFS");
    fegfx_rec_count = 1;
    fegfx_min_count = 0;
    length_table = lengths;
    length_words = (int32_t)(sizeof lengths / 4);
    cluster_size = 2048;
}

} // namespace

TEST(SizeModel, EachInstallTypeInClustersAndExactly)
{
    struct {
        uint8_t type;
        int cluster;
        int32_t kb, rest;
    } cases[] = {
        // Recommended: art 4 KB (a cluster and one of entries), sounds 6,
        // data 4, the front end 4 (BACK.CFS passed over), modem 4, the
        // programs 8, their entries and the folder's 2, and 3 clusters.
        {1, 1, 38, 0},
        // Maximum: the front end 10, the parks 12 more.
        {2, 1, 56, 0},
        // Minimum: no front-end file and no entries for them.
        {3, 1, 34, 0},
        // CD only: the programs, their entries (no folder) and 3 clusters.
        {0, 1, 16, 0},
        // Exact bytes: 9,159 and 24,159.
        {1, 0, 8, 967},
        {2, 0, 23, 607},
        {0, 0, 3, 928},
    };
    for (const auto &c : cases) {
        TestPC pc;
        sizefixture();
        install_type = c.type;
        EXPECT_EQ(calc_install_size(c.cluster), c.kb) << (int)c.type << " " << c.cluster;
        EXPECT_EQ(install_rest, c.rest) << (int)c.type << " " << c.cluster;
    }
}

TEST(SizeModel, PlayByPlayCountsAClusterBeyondEachFileAndThirtyTwoKb)
{
    TestPC pc;
    cluster_size = 2048;
    pbyp_big[0] = 100000; // 48 whole clusters: 49 and one more, 100 KB, + 32
    pbyp_off[0] = 4000;   // 1: 2 and one more, 6 KB, + 32
    pbyp_big[1] = 1;      // 0: 1 and one more, 4 KB, + 32
    pbyp_off[1] = 1;
    pbyp_big[2] = 1500000000; // 732,421 whole clusters: 1,464,844 KB, + 2 + 32
    pbyp_off[2] = 2048;       // 1: 4 KB, + 2 + 32
    struct {
        int level;
        int32_t kb;
    } cases[] = {{0, 132 + 38}, {1, 36 + 36}, {2, 1464878 + 38}, {3, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(calc_pbyp_size(c.level), c.kb) << c.level;
}

TEST(InstallData, ListsUpToTheirLimitsAndTheFrontEndChoice)
{
    TablesPC pc;
    pc.write("instdatz.dat", instdatz({numbered(100, "ART"),
                                       {"S.BNK"},
                                       {},
                                       {"D.DAT"},
                                       {"MENU.CFS", "TEAM.CFS", "BACK.CFS"},
                                       {},
                                       {"M.CFG"}}));
    read_install_data();
    int count = 0;
    while (installgroups[0].names[count])
        count++;
    EXPECT_EQ(count, 100);
    EXPECT_STREQ(installgroups[0].names[99], "F99.ART");
    EXPECT_EQ(installgroups[2].names[0], nullptr);
    EXPECT_STREQ(installgroups[6].names[0], "M.CFG");
    EXPECT_EQ(fegfx_min_count, 1);
    EXPECT_EQ(fegfx_rec_count, 2);
    struct {
        uint8_t type;
        const char *name;
        int wanted;
    } cases[] = {
        {1, "TEAM.CFS", 1}, {1, "BACK.CFS", 0}, {1, "team.cfs", 0}, // names compare exactly
        {3, "MENU.CFS", 1}, {3, "TEAM.CFS", 0}, {2, "BACK.CFS", 1},
        {0, "MENU.CFS", 0}, {4, "MENU.CFS", 0},
    };
    for (const auto &c : cases) {
        install_type = c.type;
        EXPECT_EQ(fegfx_wanted(c.name), c.wanted) << (int)c.type << " " << c.name;
    }
}

TEST(InstallData, AFrontEndListStartingWithAnEmptyLineHasAnEmptyFirstName)
{
    TablesPC pc;
    pc.write("minfegfx.dat", std::string("\r\nMENU.CFS  \r\n\r\n"));
    load_fegfx_lists();
    EXPECT_EQ(fegfx_min_count, 2);
    EXPECT_STREQ(fegfx_min[0], "");
    EXPECT_STREQ(fegfx_min[1], "MENU.CFS");
}

TEST(InstallData, DamagedTablesStopTheProgramNamingTheFault)
{
    struct {
        const char *what;
        std::string file, text;
        const char *message;
    } cases[] = {
        {"one art file too many", "instdatz.dat",
         instdatz({numbered(101, "ART"), {}, {}, {}, {}, {}, {}}),
         "Too many art files\\. instdatz\\.dat lists more than 100 names in the art list"},
        {"no closing line", "instdatz.dat", instdatz({{}, {}, {}, {}, {}, {}, {"M.CFG"}}, 0),
         "Too many modem files\\."},
        {"a cut file", "instdatz.dat", instdatz({{"A.ART"}}),
         "Too many sound files\\. instdatz\\.dat ends in the sound list"},
        {"an empty file", "instdatz.dat", "",
         "Too many art files\\. instdatz\\.dat ends in the art list"},
        {"a flipped byte in a name", "instdatz.dat",
         instdatz({{}, {"GAMEPL\xf3Y.BKH"}, {}, {}, {}, {}, {}}),
         "instdatz\\.dat: \"GAMEPL.Y\\.BKH\" IN THE sound LIST IS NOT A DOS FILE NAME"},
        {"a name of two dots", "instdatz.dat", instdatz({{"A.B.C"}, {}, {}, {}, {}, {}, {}}),
         "\"A\\.B\\.C\" IN THE art LIST IS NOT A DOS FILE NAME"},
        {"a long name", "instdatz.dat", instdatz({{"LONGERNAME.ART"}, {}, {}, {}, {}, {}, {}}),
         "instdatz\\.dat: NAME OVER 12 CHARACTERS"},
        {"a long list", "recfegfx.dat", std::string(20021, 'A'),
         "recfegfx\\.dat: OVER 20020 BYTES"},
        {"too many front-end names", "minfegfx.dat", instdatz({numbered(101, "CFS")}),
         "minfegfx\\.dat: OVER 100 NAMES"},
    };
    for (const auto &c : cases) {
        EXPECT_EXIT(
            {
                tostderr();
                TablesPC pc;
                if (c.file != "instdatz.dat")
                    pc.write("instdatz.dat", instdatz({{}, {}, {}, {}, {}, {}, {}}));
                pc.write(c.file, c.text);
                read_install_data();
            },
            testing::ExitedWithCode(2), c.message)
            << c.what;
    }
    EXPECT_EXIT(
        {
            tostderr();
            TablesPC pc;
            read_install_data();
        },
        testing::ExitedWithCode(2), "Missing install data file\\.");
}

TEST(InstallData, ALengthTableCutShortOrNegativeIsRefused)
{
    struct {
        std::vector<int32_t> words;
        const char *message;
    } cases[] = {
        {{5, 0, 0, 0, 0, 0, 0, 0}, "lengths\\.dat: CUT SHORT"}, // seven 0s for eight lists
        {{5, 0, 0, 0, -3, 0, 0, 0, 0}, "lengths\\.dat: NEGATIVE LENGTH -3"},
    };
    for (const auto &c : cases) {
        EXPECT_EXIT(
            {
                tostderr();
                TablesPC pc;
                std::vector<uint8_t> bytes((const uint8_t *)c.words.data(),
                                           (const uint8_t *)(c.words.data() + c.words.size()));
                pc.write("lengths.dat", bytes);
                pc.write("pbypdata/pbypinfo.dat", std::vector<uint8_t>(36, 0));
                prepare_install();
            },
            testing::ExitedWithCode(2), c.message);
    }
}

// The authoring mode measures the disc and writes every table; a missing
// archive stops it.
TEST(Authoring, WritesTheTablesFromTheFiles)
{
    EXPECT_EXIT(
        {
            tostderr();
            TablesPC pc;
            pc.write("instdatz.dat", instdatz({{"A.ART"}, {}, {}, {}, {}, {}, {}}));
            read_install_data();
            reverse_mode = 1;
            prepare_install();
        },
        testing::ExitedWithCode(2), "pbypdata\\\\minpbyp\\.big");
    TablesPC pc;
    pc.write("instdatz.dat", instdatz({{"A.ART", "B.ART"}, {}, {}, {"D.DAT"}, {}, {}, {}}));
    pc.write("art/A.ART", std::string("ab"));
    pc.write("art/B.ART", std::string(300, 'b'));
    pc.write("data/D.DAT", std::string("123456789"));
    const char *programs[] = {"KORVA.EXE", "ZIDODO.EXE", "POSITION.DEF", "DOS4GW.EXE"};
    for (int i = 0; i < 4; i++)
        pc.write(programs[i], std::string((size_t)(i + 1), 'p'));
    const char *archives[] = {"minpbyp.big", "recpbyp.big", "maxpbyp.big",
                              "minpbyp.off", "recpbyp.off", "maxpbyp.off"};
    for (int i = 0; i < 6; i++)
        pc.write(std::string("pbypdata/") + archives[i], std::string((size_t)(10 * (i + 1)), 'x'));
    read_install_data();
    reverse_mode = 1;
    prepare_install();
    auto words32 = [](const std::vector<uint8_t> &b) {
        std::vector<int32_t> w(b.size() / 4);
        std::memcpy(w.data(), b.data(), w.size() * 4);
        return w;
    };
    EXPECT_EQ(words32(pc.read("pbypdata/pbypinfo.dat")),
              (std::vector<int32_t>{10, 20, 30, 40, 50, 60, 0, 0, 0}));
    EXPECT_EQ(words32(pc.read("lengths.dat")),
              (std::vector<int32_t>{2, 300, 0, 0, 0, 9, 0, 0, 0, 0, 1, 2, 3, 4, 0}));
    std::vector<uint8_t> crcs = pc.read("crcvals.dat");
    ASSERT_EQ(crcs.size(), 4u + 2 * 7);
    EXPECT_EQ(crcs[0] | crcs[1] | crcs[2] | crcs[3], 0);
    std::vector<uint8_t> names = pc.read("fnames.dat");
    ASSERT_EQ(names.size(), 12u * 7);
    EXPECT_EQ(std::string((const char *)names.data()), "A.ART");
    EXPECT_EQ(std::string((const char *)names.data() + 12 * 3, 12),
              std::string("KORVA.EXE\0\0\0", 12));
    EXPECT_EQ(std::string((const char *)names.data() + 12 * 5, 12),
              "POSITION.DEF"); // no terminator
    // INSTGRPS.DAT: 0, then the recommended's 7 names and the maximum's 7.
    std::vector<uint8_t> groups = pc.read("instgrps.dat");
    ASSERT_EQ(groups.size(), 6u + 13 * 14);
    EXPECT_EQ(groups[2], 7);
    EXPECT_EQ(groups[4], 7);
    EXPECT_STREQ((const char *)groups.data() + 6 + 13 * 2, "D.DAT");
    EXPECT_STREQ((const char *)groups.data() + 6 + 13 * 13, "DOS4GW.EXE");
    EXPECT_EQ(length_words, 15);
}
