// The front-end file and text tables: loading by number from the local or
// the disc's fegfx folder, their fatal stops and the text lookup.
#include "fekit/fefiles.h"
#include "instdat/install.h"
#include "cmn/memman.h"
#include "fontwrite.h"
#include "packwrite.h"
#include "shpwrite.h"
#include "pc/dosfs.h"
#include "testpc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{

// Each case starts from a fresh TestPC with a memory manager, the PC's "disc" folder mounted as
// drive D, cddrive set to 4, the recommended install and language 0.
struct FeFiles : testing::Test {
    TestPC pc;
    void SetUp() override
    {
        // A fatal failure here ends SetUp, and gtest then skips the test body.
        ASSERT_GT(initmemmandefault(100), 0);
        // The folder is made before it is mounted, so cases that write no disc files still have an
        // empty drive D.
        std::filesystem::create_directories(pc.path("disc"));
        pcsetdrive('D', pc.path("disc"));
        cddrive = 4;
        insttype = INSTALL_RECOMMENDED;
        instlang = 0;
    }
};

// A bank of one 8 x 8 picture named tag: banks are checked as they load,
// so the fixtures are whole ones that the tag tells apart.
BYTES bankof(const char *tag)
{
    SHPIMAGE im;
    im.name = tag;
    im.width = im.height = 8;
    im.pixels.assign(64, 7);
    return writeshapebank({im});
}

// A font of one glyph whose advance tells it apart.
BYTES fontof(int advance)
{
    FONTDESC f;
    FONTGLYPH g;
    g.code = 'A';
    g.width = g.height = 2;
    g.advance = advance;
    g.levels.assign(4, 1);
    f.glyphs.push_back(g);
    return writefont(f);
}

// The copy covers the block's whole size as the memory manager reports it, so comparing it with
// the expected bytes checks the loaded length as well as the content.
std::vector<uint8_t> bytesat(const void *p)
{
    const uint8_t *b = (const uint8_t *)p;
    return std::vector<uint8_t>(b, b + getmemsize(p));
}

} // namespace

TEST_F(FeFiles, LoadsTheLocalPackedFileAndReleasesIt)
{
    BYTES bank = bankof("locl");
    // The local folder holds only the LZ-packed ".CFS" form of file 5 (gamesetu), and the loaded
    // block must equal the unpacked bank.
    pc.write("FEGFX/GAMESETU.CFS", packlz(bank.data(), bank.size()));
    void *p = FE_LoadFile(5);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(fefiletab[5].block, p);
    EXPECT_EQ(bytesat(p), bank);
    FE_ReleaseFile(5);
    EXPECT_EQ(fefiletab[5].block, nullptr);
    // The memory manager finds its blocks by the file's lower-case name, and after release it must
    // not find this one.
    EXPECT_EQ(findrammemblockbyname("gamesetu.cfs"), nullptr);
    EXPECT_NE(FE_LoadFile(5), nullptr); // loadable again once released
}

TEST_F(FeFiles, FileWithoutALocalPackedFormComesFromTheDisc)
{
    BYTES disc = fontof(5);
    pc.write("disc/FEGFX/STAND.FFN", disc);
    // A local copy that is not in packed form is passed over: the block must hold the disc's font
    // with advance 5, not the local one with advance 6.
    pc.write("FEGFX/STAND.FFN", fontof(6)); // local, not packed
    const void *p = FE_LoadFile(FEF_STANDFONT);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(bytesat(p), disc);
}

TEST_F(FeFiles, AllLocalInstallReadsTheLocalFolderEvenWhenTheFileIsMissing)
{
    insttype = INSTALL_ALLLOCAL;
    pc.write("disc/FEGFX/GAMESETU.FSH", bankof("disc"));
    // EXPECT_EXIT runs the block in a child process and matches the regex against its stderr. The
    // all-local install looks only in "./fegfx", so the disc copy is ignored and the missing file
    // stops with exit code 2.
    EXPECT_EXIT(
        {
            tostderr();
            FE_LoadFile(5);
        },
        testing::ExitedWithCode(2), "Problem loading file ./fegfx/gamesetu.fsh\nFILE feload");
}

TEST_F(FeFiles, SecondLanguageFallsBackToTheFirstColumnWhenTheSecondIsEmpty)
{
    // With language 1, file 5 still loads from the same name, and texts 0 and 209 still give the
    // first-language strings.
    instlang = 1;
    BYTES first = bankof("frst");
    pc.write("disc/FEGFX/GAMESETU.FSH", first);
    const void *p = FE_LoadFile(5);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(bytesat(p), first);
    EXPECT_STREQ(FE_GetText(0), "Rookie");
    EXPECT_STREQ(FE_GetText(209), "Playoffs");
}

TEST_F(FeFiles, FatalStops)
{
    // The packed local bank lets file 5 load, so the case that loads it twice reaches the "already
    // loaded" stop.
    BYTES bank = bankof("stop");
    pc.write("FEGFX/GAMESETU.CFS", packlz(bank.data(), bank.size()));
    // Banks and fonts are checked as they load: a bank whose picture is cut
    // short, a font whose glyph image is.
    BYTES cutbank = bank, cutfont = fontof(5);
    // Dropping one byte cuts the bank's single picture short, and the font's one glyph image with
    // it.
    cutbank.pop_back();
    cutfont.pop_back();
    pc.write("disc/FEGFX/SLOGO.FSH", cutbank);
    pc.write("disc/FEGFX/MED.FFN", cutfont);
    // The lambdas capture nothing, so they convert to plain function pointers. Each case runs in
    // its own forked child, so a file loaded in one case is not loaded in the next.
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
        {[] { FE_LoadFile(47); },
         "slogo\\.fsh - SHAPE 0 'stop': PIXELS RUN PAST THE END OF THE FILE\nFILE feload"},
        {[] { FE_LoadFile(34); }, "med\\.ffn - GLYPH IMAGE OUTSIDE THE FONT\nFILE feload"},
    };
    // The messages are regexes. An id of -1 shows as 4294967295 in the file stops but as -1 in the
    // text stop, and 59 and 210 are the first ids past the ends of the two tables.
    for (auto c : cases) {
        EXPECT_EXIT(
            {
                tostderr();
                c.action();
            },
            testing::ExitedWithCode(2), c.message);
    }
}

// No fixture is needed: the test reads only the static file table and does not load anything.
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
    // Every name must be longer than four characters, so each has more than an extension, and no
    // entry may hold a block when this test runs.
    for (const FE_FILE &f : fefiletab) {
        EXPECT_GT(std::strlen(f.name), 4u);
        EXPECT_EQ(f.block, nullptr);
    }
}

// The ids are grouped into runs: teams, city names, three-character abbreviations, months,
// positions, days and so on. Each case checks the first or last id of a run.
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
    // Ids 67 to 96 are exactly three characters long, so the two-letter abbreviations ("KC ", "SF
    // ", "AL ") carry a trailing space.
    for (int i = 67; i <= 96; i++)
        EXPECT_EQ(std::strlen(FE_GetText(i)), 3u) << i;
    for (int i = 0; i < NUMFETEXTS; i++)
        EXPECT_GT(std::strlen(FE_GetText(i)), 0u) << i;
}
