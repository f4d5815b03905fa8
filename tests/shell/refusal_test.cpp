// A game the roster set-up refused never starts: PlayGame shows the reason
// naming the file, holds it at most the notice's time (a key closing it
// only once it can have been read), and returns to the menu with nothing of
// the match loaded.
#include "feharness.h"
#include "shpwrite.h"
#include "field/loadani.h"
#include "fekit/fefiles.h"
#include "game/game.h"
#include "instdat/install.h"
#include "league/rosters.h"
#include "shell/korva.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{

struct Refusal : testing::Test, FeHarness {
    Refusal()
    {
        insttype = INSTALL_ALLLOCAL;
        SHPIMAGE im;
        im.name = "mydq";
        im.width = im.height = 8;
        im.pixels.assign(64, 1);
        im.palettetype = SHAPE_PAL6;
        for (int i = 0; i < 256; i++)
            im.palette.push_back(0xFF000000u | (uint32_t)(i % 64 * 4) << 16 | 0xFCFCu);
        std::string error;
        BYTES bank = writeshapebank({im}, "SHPI", &error);
        EXPECT_FALSE(bank.empty()) << error;
        pc.write("fegfx/ydqlegal.fsh", bank);
    }
    // Pixels of the notice's colour on its two lines.
    int lit()
    {
        std::vector<uint8_t> p = fescreenpixels();
        int n = 0;
        for (int y = 236; y < 262; y++)
            for (int x = 0; x < 640; x++)
                n += p[(size_t)y * 640 + x] == 3;
        return n;
    }
};

TEST_F(Refusal, ARosterWithNoPitcherIsShownAndTheGameReturnsToTheMenu)
{
    std::snprintf(rosterrefusal, sizeof rosterrefusal,
                  "Team 2 of C:\\KORVA\\KVMASTER.SAV has no pitcher.");
    game.matchstate = 0;
    uint32_t start = gettimerticks();
    EXPECT_EQ(PlayGame(), 1);
    EXPECT_GE(getticksince(start), 400);
    EXPECT_LT(getticksince(start), 410);
    EXPECT_EQ(game.matchstate, MATCH_ABORTED);
    EXPECT_EQ(animarchive, nullptr); // nothing of the match was loaded
    EXPECT_GT(lit(), 200);

    // A key ends the notice early, once it has stood 1.5 s to be read: one
    // before (the key that started the game, still coming) does not.
    uint64_t now_ms = pcclock_us() / 1000;
    script((std::to_string(now_ms + 500) + " tap enter\n" + std::to_string(now_ms + 2000) +
            " tap space\n")
               .c_str());
    start = gettimerticks();
    EXPECT_EQ(PlayGame(), 1);
    EXPECT_GE(getticksince(start), 150);
    EXPECT_LT(getticksince(start), 250);
}

} // namespace
