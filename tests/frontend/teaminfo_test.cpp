// Team information: stepping through the two banks of cards, and the
// screen run whole on the sample disc's banks from its first card across
// both bank changes.
#include "screentest.h"
#include "disclineup.h"
#include "frontend/screens.h"
#include "frontend/teaminfo.h"

namespace
{

TEST(TeamCards, StepsCrossBetweenTheBanksAtEitherEnd)
{
    struct CASE {
        int32_t bank, index, dir;
        int32_t wantbank, wantindex; // team = bank x 14 + index
    };
    const CASE cases[] = {
        {1, 0, 1, 1, 1},   // 14 to 15
        {1, 0, -1, 0, 13}, // 14 back to 13: the first bank
        {0, 13, 1, 1, 0},  // 13 to 14
        {1, 13, 1, 0, 0},  // 27 to 0
        {0, 0, -1, 1, 13}, // 0 back to 27
        {0, 5, -1, 0, 4},
    };
    for (const CASE &c : cases) {
        int32_t bank = c.bank, index = c.index;
        StepTeamCard(&bank, &index, c.dir);
        EXPECT_EQ(bank, c.wantbank) << c.bank << " " << c.index << " " << c.dir;
        EXPECT_EQ(index, c.wantindex) << c.bank << " " << c.index << " " << c.dir;
    }
}

struct TeamInfoScreen : ScreenTest {
    TeamInfoScreen()
    {
        files({"teaminfo.fsh", "teamcrd1.fsh", "teamcrd2.fsh", "spinball.fsh"});
        pc.write("fegfx/slogo.fsh", madefile("slogo.fsh", makelineupbank));
        atflow(flowexhib, 0, SCREEN_MANAGER);
        curscreen = SCREEN_TEAMINFO;
    }
    int32_t run(const char *keys)
    {
        script(keys);
        FE_RunTeamInfo();
        expectreleased();
        EXPECT_EQ(nextscreen, SCREEN_MANAGER);
        return TeamInfoCard();
    }
};

TEST_F(TeamInfoScreen, StartsOnTeamFourteenAndChangesBanksBothWays)
{
    EXPECT_EQ(run("+1200 tap esc\n"), 14);
    EXPECT_EQ(run("+1200 tap left\n+1200 tap esc\n"), 13);
    EXPECT_EQ(run("+1200 tap left\n+1200 tap left\n+600 tap right\n+1200 tap esc\n"), 13);
    std::string keys = "+1200 tap right\n";
    for (int i = 0; i < 13; i++) // 15 .. 27, the last one changes banks
        keys += "+300 tap right\n";
    keys += "+1200 tap esc\n";
    EXPECT_EQ(run(keys.c_str()), 0);
}

} // namespace
