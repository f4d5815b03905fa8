// The outfield board's logo through a whole derby, drawn: three clubs'
// batters take turns on the sample disc while a person at the keyboard
// times power swings, so drives clear the wall and the cameras follow
// them out and come back. Once a batter's status panel is up, until the
// next batter walks up, the board's logo block holds his club's picture
// as the disc's bank has it, and both the match palette and the palette
// the screen is shown through hold that picture's own colours in the home
// logo's slots: a logo that lost either shows as a blob of other colours.
#include "feharness.h"
#include "sampledisc.h"
#include "simgame.h"
#include "testpc.h"
#include "cmn/bankread.h"
#include "cmn/getargb.h"
#include "game/paths.h"
#include "league/derbyset.h"
#include "match/derby.h"
#include "render/fieldgfx.h"
#include "render/palette.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

constexpr uint8_t BOARDBATTERS = 3, BOARDROUNDS = 5;
// The depth at which the person swings: a power swing there meets the ball
// early enough to pull it deep.
constexpr int32_t SWINGREACH = 170;

struct BOARDWATCH {
    int swung = 0;
    int32_t followed = 0;      // of them, with a drive in the air
    std::string fault;         // the first thing found wrong, and where
    std::vector<uint8_t> logo; // the batter's club's picture from the bank
    int32_t logoteam = -1;
};
BOARDWATCH boardwatch;

std::string boardwhere()
{
    return "batter " + std::to_string(derbygame.batter) + ", round " +
           std::to_string(derbygame.round) + ", phase " + std::to_string(derbygame.phaseid);
}

void watchboard()
{
    BOARDWATCH &b = boardwatch;
    // The person: up and Enter together as the pitch comes within reach,
    // once a pitch.
    if (derbygame.phaseid != DP_SWINGRESULT) b.swung = 0;
    if (derbygame.phaseid == DP_SWINGRESULT && !b.swung && game.pitchflying &&
        game.ball.pos[2] <= SWINGREACH) {
        b.swung = 1;
        std::string text = std::to_string(pcclock_us() / 1000) +
                           " press up\n+0 press enter\n+60 release enter\n+0 release up\n";
        std::string error;
        if (!headlessscript(text.c_str(), &error) && b.fault.empty()) b.fault = error;
    }
    // Between a batter's dressing and his panel's first drawing the logo's
    // colours are still the last club's.
    if (!b.fault.empty() || derbygame.phaseid < DP_BATTERINBOX || !homelogo) return;
    int32_t team = game.team[SIDE_HOME];
    if (team != b.logoteam) {
        b.logo.assign(LOGOBYTES, 0);
        if (!ReadBankImageInto(MakeArtPath("logosa.fsh"), team, b.logo.data(), LOGOBYTES)) {
            b.fault = "no logo " + std::to_string(team) + " in the bank";
            return;
        }
        b.logoteam = team;
    }
    if (derbygame.phaseid == DP_SHOWDISTANCE) b.followed++;
    if (std::memcmp(homelogo, b.logo.data(), LOGOBYTES) != 0) {
        b.fault =
            "the board's logo block is not club " + std::to_string(team) + "'s at " + boardwhere();
        return;
    }
    const uint8_t *own = FindPal6((const SHAPE_HEADER *)b.logo.data());
    if (!own) {
        b.fault = "club " + std::to_string(team) + "'s logo has no palette";
        return;
    }
    own += 3 * PAL_HOMELOGO;
    uint8_t shown[3 * PAL_LOGOCOLOURS];
    getpalette6(PAL_HOMELOGO, PAL_LOGOCOLOURS, shown);
    if (std::memcmp(gamepalette.rgb[PAL_HOMELOGO], own, sizeof shown) != 0)
        b.fault = "the match palette's logo slots are not the logo's colours at " + boardwhere();
    else if (std::memcmp(shown, own, sizeof shown) != 0)
        b.fault = "the screen's palette's logo slots are not the logo's colours at " + boardwhere();
}

int32_t boardhomeruns(const DERBY_STATE &d)
{
    int32_t n = 0;
    for (int i = 0; i < BOARDBATTERS; i++)
        for (int r = 0; r < BOARDROUNDS; r++)
            n += d.homeruns[i][r] != 0;
    return n;
}

TEST(DerbyBoard, KeepsEachBattersClubLogoThroughHomeRuns)
{
    ASSERT_TRUE(sampledisc().error.empty()) << sampledisc().error;
    char start[] = "/tmp/korvaboardXXXXXX";
    ASSERT_TRUE(mkdtemp(start));
    setenv("KORVA_DRIVE_C", start, 1);
    setenv("KORVA_SOUND", "none", 1);
    DERBY_STATE played{};
    {
        TestPC pc;
        std::string error;
        ASSERT_TRUE(copysampledisc(sampledisc().disc, pc.root, error)) << error;
        SIMRUN run;
        SIMVIEW view{"drawn at 640x480", 1, 1, 0, 0};
        simopen(view, run);
        newgamerecord(0, -1);
        for (int i = 0; i < 20; i++)
            game.players[i].bits = (uint32_t)(i % 10);
        simrosters();
        for (int i = 0; i < BOARDBATTERS; i++) {
            SetAttr(game.attribs[SIDE_HOME][i], AF_POWER, 7);
            SetAttr(game.attribs[SIDE_HOME][i], AF_CONTACT, 7);
        }
        DERBY_SETTINGS s{};
        s.batters = BOARDBATTERS;
        s.rounds = BOARDROUNDS;
        for (int i = 0; i < DERBYBATTERS; i++)
            s.teams[i] = (uint8_t)(3 + i);
        SetDerbySettings(&s);
        ResetSlots();
        for (int i = 0; i < NUMSLOTS; i++)
            game.slotside[i] = SIDE_NONE;
        game.slotside[0] = SIDE_HOME;
        game.slots[0].device = 0;
        game.type = 0;
        setrandomseed(3); // the first seed whose derby clears the wall
        boardwatch = BOARDWATCH{};
        substepwatch = watchboard;
        RunHomeRunDerby();
        substepwatch = nullptr;
        std::string ignored;
        headlessscript("", &ignored);
        played = derbygame;
        simclose(view, run);
    }
    unsetenv("KORVA_SOUND");
    unsetenv("KORVA_DRIVE_C");
    std::filesystem::remove_all(start);

    EXPECT_EQ(played.state, DERBY_OVER);
    EXPECT_TRUE(boardwatch.fault.empty()) << boardwatch.fault;
    // The derby held what the check is about: drives over the wall,
    // followed out by the cameras, for every batter's club.
    EXPECT_GE(boardhomeruns(played), 1);
    EXPECT_GT(boardwatch.followed, 0);
    EXPECT_EQ(boardwatch.logoteam, 3 + BOARDBATTERS - 1);
}

} // namespace
