// The screen machine: every flow's order of screens, the end of a flow, the
// way back, and the stop on an unknown screen id.
#include "cmn/init.h"
#include "fekit/fescreen.h"
#include "testpc.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace
{

// The screens a flow visits, from index 0 through FE_NextScreen.
std::vector<int32_t> walk(const int32_t *flow)
{
    // Each walk starts fresh from index 0 with leavefe cleared. The flow's first screen is
    // recorded by hand because FE_NextScreen only reports the screens after the current index. The
    // loop stops once FE_NextScreen returns 0.
    curflow = flow;
    flowidx = 0;
    leavefe = 0;
    std::vector<int32_t> order{flow[0]};
    while (FE_NextScreen())
        order.push_back(nextscreen);
    return order;
}

} // namespace

TEST(ScreenMachine, EveryFlowVisitsItsScreensInOrder)
{
    TestPC pc;
    struct Case {
        const char *name;
        const int32_t *flow;
        std::vector<int32_t> order;
    } cases[] = {
        {"exhibition", flowexhib, {2, 3, 6, 11}},
        {"modem", flowmodem, {2, 3, 6, 11, 25}},
        {"series", flowseries, {2, 10, 6, 11}},
        {"playoffs", flowplayoffs, {2, 26, 6, 11}},
        {"season", flowseason, {2, 15, 14, 6, 11}},
        {"season over", flowseasonpo, {2, 15, 26, 6, 11}},
        {"derby", flowderby, {2, 22, 18, 9, 6, 4}},
        {"derby end", flowderbyend, {23, 22, 2}},
        {"all-stars", flowallstar, {2, 6, 11}},
    };
    // After a full walk, flowidx equals the number of screens visited; for example, exhibition's
    // four screens leave it at 4. leavefe is set to 1 by the final FE_NextScreen call, the one
    // that returned 0.
    for (const Case &c : cases) {
        EXPECT_EQ(walk(c.flow), c.order) << c.name;
        EXPECT_EQ(leavefe, 1) << c.name;
        EXPECT_EQ(flowidx, (int32_t)c.order.size()) << c.name;
    }
}

TEST(ScreenMachine, NextScreenMakesTheTableEntryPending)
{
    TestPC pc;
    // A no-op handler gives the team-select entry a known value, so nextscreenfn can be compared
    // against the table.
    screentab[SCREEN_TEAMSELECT] = [] {};
    curflow = flowexhib;
    flowidx = 0;
    EXPECT_EQ(FE_NextScreen(), 1);
    EXPECT_EQ(nextscreen, SCREEN_TEAMSELECT);
    EXPECT_EQ(nextscreenfn, screentab[SCREEN_TEAMSELECT]);
    EXPECT_EQ(leavefe, 0);
    FE_NextScreen();
    FE_NextScreen();
    EXPECT_EQ(nextscreen, SCREEN_PREGAME);
    EXPECT_EQ(FE_NextScreen(), 0); // past the pre-game screen: the game starts
    EXPECT_EQ(leavefe, 1);
    // Once the flow runs out, nextscreen keeps the last screen, the pre-game one, instead of
    // moving on.
    EXPECT_EQ(nextscreen, SCREEN_PREGAME);
}

TEST(ScreenMachine, PrevScreenStopsAtTheFirst)
{
    TestPC pc;
    curflow = flowseason;
    // flowseason runs {2, 15, 14, …}, so index 2 steps back to 15 and then to 2.
    flowidx = 2;
    EXPECT_EQ(FE_PrevScreen(), 1);
    EXPECT_EQ(flowidx, 1);
    EXPECT_EQ(nextscreen, SCREEN_STANDINGS);
    EXPECT_EQ(FE_PrevScreen(), 1);
    EXPECT_EQ(nextscreen, SCREEN_MAINMENU);
    // Clearing nextscreen shows that a refused step back at index 0 writes nothing.
    nextscreen = 0;
    EXPECT_EQ(FE_PrevScreen(), 0);
    EXPECT_EQ(flowidx, 0);
    EXPECT_EQ(nextscreen, 0);
}

TEST(ScreenMachine, JumpAndReturnKeepTheFlowPosition)
{
    TestPC pc;
    curflow = flowseries;
    flowidx = 1;
    // The jump and the return both leave flowidx at 1. prevscreen is set by hand as the screen to
    // return to.
    FE_JumpToScreen(SCREEN_OPTIONS);
    EXPECT_EQ(nextscreen, SCREEN_OPTIONS);
    prevscreen = SCREEN_SERIESSTANDINGS;
    FE_ReturnToPrevious();
    EXPECT_EQ(nextscreen, SCREEN_SERIESSTANDINGS);
    EXPECT_EQ(flowidx, 1);
}

TEST(ScreenMachine, UnknownScreenStops)
{
    // EXPECT_EXIT runs each id in a child process and matches only stderr. dup2 sends stdout there
    // as well, so the message can be matched whichever stream prints it.
    for (int32_t id : {0, -1, 28, 1000}) {
        EXPECT_EXIT(
            {
                TestPC pc;
                dup2(2, 1);
                FE_GoToScreen(id);
            },
            testing::ExitedWithCode(2), "Attempted to go to an unknown screen\\.")
            << id;
    }
}
