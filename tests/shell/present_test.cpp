// The presentation screens: pictures with their palettes, the hold and its
// skip rule, the loading screen's logos and palette ranges, the low-memory
// notice, and banks whose palette is missing.
#include "feharness.h"
#include "shpwrite.h"
#include "game/game.h"
#include "instdat/install.h"
#include "game/options.h"
#include "fekit/present.h"
#include "fekit/fefiles.h"
#include "cmn/inittmr.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace
{

// A colour whose 6-bit palette entry is exact: each channel a multiple of 4.
uint32_t colour(int r, int g, int b)
{
    return 0xFF000000u | (uint32_t)(r * 4) << 16 | (uint32_t)(g * 4) << 8 | (uint32_t)(b * 4);
}

// A picture w x h at (x, y) filled with one pixel value, and its palette:
// entry i = (i % 64, seed % 64, (i + seed) % 64).
SHPIMAGE picture(const char *name, int w, int h, int x, int y, uint8_t pixel, int seed, bool palette = true)
{
    SHPIMAGE im;
    im.name = name;
    im.width = (int16_t)w;
    im.height = (int16_t)h;
    im.x = (int16_t)x;
    im.y = (int16_t)y;
    im.pixels.assign((size_t)w * h, pixel);
    if (palette) {
        im.palettetype = SHAPE_PAL6;
        for (int i = 0; i < 256; i++) im.palette.push_back(colour(i % 64, seed % 64, (i + seed) % 64));
    }
    return im;
}

void writebank(TestPC &pc, const char *file, const std::vector<SHPIMAGE> &images)
{
    std::string error;
    BYTES bank = writeshapebank(images, "SHPI", &error);
    ASSERT_FALSE(bank.empty()) << error;
    pc.write(std::string("fegfx/") + file, bank);
}

struct Present : testing::Test, FeHarness {
    Present() { insttype = INSTALL_ALLLOCAL; }
    // The 6-bit entry of palette index i.
    std::vector<uint8_t> entry(int i)
    {
        uint8_t t[3];
        getpalette6(i, 1, t);
        return {t[0], t[1], t[2]};
    }
};

} // namespace

TEST_F(Present, AHeldScreenShowsItsPictureWithItsPaletteForThreeSeconds)
{
    writebank(pc, "legal.fsh", {picture("legl", 100, 50, 200, 300, 7, 11)});
    uint32_t start = gettimerticks();
    EXPECT_EQ(ShowLegalScreen(0), 0);
    EXPECT_GE(getticksince(start), 300);
    EXPECT_LT(getticksince(start), 310);
    std::vector<uint8_t> p = fescreenpixels();
    EXPECT_EQ(p[300 * 640 + 200], 7);
    EXPECT_EQ(p[349 * 640 + 299], 7);
    EXPECT_EQ(p[299 * 640 + 200], 0); // outside: black
    EXPECT_EQ(p[300 * 640 + 300], 0);
    EXPECT_EQ(entry(7), (std::vector<uint8_t>{7, 11, 18}));
    EXPECT_EQ(fefiletab[43].block, nullptr); // released
}

TEST_F(Present, EachHeldScreenReadsItsOwnFileAndTag)
{
    struct {
        int (*show)(int);
        const char *file, *tag;
    } screens[] = {{ShowLegalScreen, "legal.fsh", "legl"},
                   {ShowLicenceScreen, "lgxlegal.fsh", "lgxl"},
                   {ShowAssociationScreen, "ydqlegal.fsh", "mydq"},
                   {ShowMerchandiseScreen, "lgxmerch.fsh", "lgxm"},
                   {ShowTitleScreen, "korvan.fsh", "krvn"}};
    int seed = 1;
    for (auto &s : screens) {
        // A decoy first in the bank: the tag, not the position, picks.
        writebank(pc, s.file, {picture("xxxx", 8, 8, 0, 0, 1, 0), picture(s.tag, 8, 8, 16, 16, 9, seed)});
        s.show(0);
        EXPECT_EQ(fescreenpixels()[16 * 640 + 16], 9) << s.tag;
        EXPECT_EQ(entry(9)[1], seed) << s.tag;
        seed++;
    }
}

TEST_F(Present, OnlyAKeyThatHasJustGoneDownAtTheEndOfTheHoldSkips)
{
    writebank(pc, "korvan.fsh", {picture("krvn", 8, 8, 0, 0, 1, 0)});
    struct {
        const char *script;
        int skippable, result;
    } cases[] = {
        {"+1000 press enter\n", 1, 1},                     // pressed during the hold, still down
        {"+1000 press enter\n+500 release enter\n", 1, 0}, // pressed and released: never seen
        {"+1000 press enter\n", 0, 0},                     // skipping off
    };
    for (auto &c : cases) {
        script(c.script);
        EXPECT_EQ(ShowTitleScreen(c.skippable), c.result) << c.script;
        script("+0 release enter\n");
        tick();
        FE_AnyKeyPressed(); // the key is up again for the next case
    }
}

TEST_F(Present, AKeyHeldSinceBeforeThePreviousPollDoesNotSkip)
{
    writebank(pc, "korvan.fsh", {picture("krvn", 8, 8, 0, 0, 1, 0)});
    script("+0 press enter\n");
    tick();
    EXPECT_EQ(FE_AnyKeyPressed(), 1); // seen going down here
    EXPECT_EQ(ShowTitleScreen(1), 0);
}

TEST_F(Present, TheLoadingScreenShowsBothLogosWithTheirPaletteRanges)
{
    writebank(pc, "team_a.fsh",
              {picture("vsvs", 640, 480, 0, 0, 2, 1), picture("mn17", 10, 10, 100, 200, 70, 17),
               picture("mn03", 10, 10, 0, 0, 71, 33)});
    writebank(pc, "team_b.fsh",
              {picture("mn17", 10, 10, 0, 0, 171, 34), picture("mn03", 10, 10, 400, 200, 170, 3)});
    SetGameType(GT_EXHIBITION);
    game.team[SIDE_HOME] = 3;
    game.team[SIDE_AWAY] = 17;
    ShowLoadingScreen();
    std::vector<uint8_t> p = fescreenpixels();
    EXPECT_EQ(p[0], 2);
    EXPECT_EQ(p[200 * 640 + 100], 70);  // the visitors' logo from team_a
    EXPECT_EQ(p[200 * 640 + 400], 170); // the home logo from team_b
    EXPECT_EQ(entry(63)[1], 1);         // "vsvs"
    EXPECT_EQ(entry(64)[1], 17);        // visitors 64..159
    EXPECT_EQ(entry(159)[1], 17);
    EXPECT_EQ(entry(160)[1], 3); // home 160..254
    EXPECT_EQ(entry(254)[1], 3);
    EXPECT_EQ(entry(255)[1], 1);
    EXPECT_EQ(fefiletab[44].block, nullptr);
    EXPECT_EQ(fefiletab[45].block, nullptr);
}

TEST_F(Present, TheDerbyLoadingScreen)
{
    writebank(pc, "hrbyload.fsh", {picture("hrun", 20, 20, 50, 60, 5, 40)});
    SetGameType(GT_DERBY);
    ShowLoadingScreen();
    EXPECT_EQ(fescreenpixels()[60 * 640 + 50], 5);
    EXPECT_EQ(entry(5)[1], 40);
}

TEST_F(Present, TheLowMemoryNoticeWaitsForAKeyAtMostFourSeconds)
{
    writebank(pc, "ydqlegal.fsh", {picture("mydq", 8, 8, 0, 0, 1, 12)});
    uint32_t start = gettimerticks();
    ShowLowMemoryNotice(7500000);
    EXPECT_GE(getticksince(start), 400);
    EXPECT_LT(getticksince(start), 410);
    EXPECT_EQ(entry(3)[1], 12); // its palette is set, its picture is not drawn
    std::vector<uint8_t> p = fescreenpixels();
    int lit = 0;
    for (int x = 0; x < 640; x++)
        for (int y = 240; y < 262; y++) lit += p[y * 640 + x] == 3;
    EXPECT_GT(lit, 100); // the two lines in colour 3

    script("+500 tap enter\n");
    start = gettimerticks();
    ShowLowMemoryNotice(7500000);
    EXPECT_LT(getticksince(start), 100);
}

TEST_F(Present, APictureWithoutAPaletteStopsNamingTheFile)
{
    writebank(pc, "team_a.fsh",
              {picture("vsvs", 8, 8, 0, 0, 2, 1), picture("mn01", 8, 8, 0, 0, 70, 1, false)});
    writebank(pc, "team_b.fsh", {picture("mn00", 8, 8, 0, 0, 170, 3)});
    SetGameType(GT_EXHIBITION);
    game.team[SIDE_HOME] = 0;
    game.team[SIDE_AWAY] = 1;
    EXPECT_EXIT((tostderr(), ShowLoadingScreen()), testing::ExitedWithCode(2), "team_a.fsh - PICTURE HAS NO PALETTE");
}

TEST_F(Present, AFileThatIsNotABankStopsNamingIt)
{
    pc.write("fegfx/legal.fsh", std::string("this is not an image bank at all"));
    EXPECT_EXIT((tostderr(), ShowLegalScreen(0)), testing::ExitedWithCode(2), "legal.fsh - DIRECTORY");
}
