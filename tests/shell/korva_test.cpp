// Program control: the game timer, the start-up refusals, the fielding
// spots, the flow chosen for each league mode, and the screen loop.
#include "shell/korva.h"
#include "shell/fescreen.h"
#include "shell/feinput.h"
#include "shell/game.h"
#include "shell/install.h"
#include "cmn/memman.h"
#include "link/link.h"
#include "match/positions.h"
#include "pc/dosfs.h"
#include "testpc.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(TimerTick, SixtyGameTicksForEveryHundredTimerTicks)
{
    TestPC pc; // the counters of a new PC
    game.tick60 = 0;
    game.frames = 0;
    // The accumulator carries only when it is above 100, so it can hold a
    // whole 100 and the count runs one game tick behind; the rate is exact.
    for (int i = 0; i < 100; i++) TimerTick();
    EXPECT_EQ(game.frames, 59);
    EXPECT_EQ(game.tick60, 100);
    EXPECT_EQ(tickcount, 100u);
    for (int i = 0; i < 1000; i++) TimerTick();
    EXPECT_EQ(game.frames, 659);
}

TEST(TimerTick, ALinkGameCountsLinkFramesInstead)
{
    TestPC pc; // the counters of a new PC
    linkgame = 1;
    for (int i = 0; i < 100; i++) TimerTick();
    EXPECT_EQ(linkframes, 59);
    EXPECT_EQ(game.frames, 0);
}

TEST(TimerTick, PausedTheClockStandsAndFramePaceCountsDown)
{
    TestPC pc; // the counters of a new PC
    gamepaused = 1;
    framepace = 2;
    for (int i = 0; i < 50; i++) TimerTick();
    EXPECT_EQ(tickcount, 0u);
    EXPECT_EQ(framepace, 2);
    gamepaused = 0;
    for (int i = 0; i < 5; i++) TimerTick();
    EXPECT_EQ(framepace, 0);
    EXPECT_EQ(tickcount, 5u);
}

TEST(TimerTick, FramesPerSecondIsTheCountOfTheLastWholeSecond)
{
    TestPC pc; // the counters of a new PC
    for (int i = 0; i < 100; i++) {
        if (i < 37) framecount++;
        TimerTick();
    }
    EXPECT_EQ(fps, 37);
    EXPECT_EQ(framecount, 0);
}

TEST(StartUpChecks, DiskSpaceIsMeasuredOnTheCurrentDrive)
{
    TestPC pc;
    int32_t free = 0;
    pcsetdrivefree('C', 4999999);
    EXPECT_EQ(CheckDiskSpace(&free), 1);
    EXPECT_LT(free, 5000000);
    pcsetdrivefree('C', 6000000);
    EXPECT_EQ(CheckDiskSpace(&free), 0);
    EXPECT_GE(free, 5000000);
    // Another drive's space does not count.
    pcsetdrive('A', pc.root);
    pcsetdrivefree('A', 0);
    EXPECT_EQ(CheckDiskSpace(&free), 0);
}

TEST(StartUpChecks, EnoughMemoryPasses)
{
    TestPC pc;
    ASSERT_GT(initmemmandefault(200), 0);
    EXPECT_EQ(RefuseMemory(), 0);
    EXPECT_GE(freeextmem, MINEXTMEM);
    EXPECT_GE(freeconvmem, MINCONVMEM);
}

TEST(Positions, TheFileReplacesTheBuiltInTableAndBothSidesGetACopy)
{
    TestPC pc;
    std::vector<uint8_t> file(728);
    for (size_t i = 0; i < file.size(); i++) file[i] = (uint8_t)(i * 7);
    pc.write("position.def", file);
    LoadPositionDef();
    EXPECT_EQ(std::memcmp(positiondefs, file.data(), 728), 0);
    ResetTeamPositions();
    EXPECT_EQ(std::memcmp(teampositions[0], file.data(), 728), 0);
    EXPECT_EQ(std::memcmp(teampositions[1], file.data(), 728), 0);
}

TEST(Positions, AShortFileLeavesTheRestOfTheBuiltInValues)
{
    TestPC pc;
    std::vector<uint8_t> file(16, 0);
    pc.write("position.def", file);
    LoadPositionDef();
    EXPECT_EQ(positiondefs[1].x, 0);
    EXPECT_EQ(positiondefs[2].x, -1856);
    EXPECT_EQ(positiondefs[3].z, 402);
}

TEST(Positions, AMissingOrOversizedFileStopsNamingIt)
{
    TestPC pc;
    EXPECT_EXIT((tostderr(), LoadPositionDef()), testing::ExitedWithCode(2),
                "Can't open DEF position config file: position.def");
    pc.write("position.def", std::vector<uint8_t>(729, 0));
    EXPECT_EXIT((tostderr(), LoadPositionDef()), testing::ExitedWithCode(2),
                "Can't open DEF position config file: position.def");
}

TEST(Flows, EachLeagueModeAndGameTypeStartsItsFlow)
{
    struct {
        uint8_t mode;
        int32_t type;
        int aborted;
        const int32_t *flow;
        int32_t index, screen, typeafter;
    } cases[] = {
        {0, GT_EXHIBITION, 0, flowexhib, 0, 2, GT_EXHIBITION},
        {0, GT_DERBY, 0, flowderbyend, 0, 23, GT_DERBY},
        {0, GT_DERBY, 1, flowexhib, 0, 2, GT_DERBY},
        {0, GT_MODEM, 0, flowmodem, 0, 2, GT_MODEM},
        {0, GT_MODEM, 1, flowexhib, 0, 2, GT_MODEM},
        {0, GT_SERIES, 0, flowseries, 1, 10, GT_SERIES},
        {0, GT_SERIES, 1, flowseries, 1, 10, GT_SERIES},
        {2, GT_EXHIBITION, 0, flowplayoffs, 1, 26, GT_PLAYOFFS},
    };
    for (auto &c : cases) {
        gv.mode = c.mode;
        SetGameType(c.type);
        leavefe = fedemo = fequit = 1;
        curscreen = prevscreen = 5;
        ChooseFlow(c.aborted);
        EXPECT_EQ(curflow, c.flow) << (int)c.mode << " " << c.type;
        EXPECT_EQ(flowidx, c.index);
        EXPECT_EQ(nextscreen, c.screen);
        EXPECT_EQ(GetGameType(), c.typeafter);
        EXPECT_EQ(leavefe + fedemo + fequit + curscreen + prevscreen, 0);
    }
}

namespace
{

int visits;
void firstscreen()
{
    visits++;
    FE_GoToScreen(SCREEN_TEAMSELECT);
}
void lastscreen()
{
    visits++;
    leavefe = 1;
}

} // namespace

TEST(Screens, TheLoopRunsEachPendingScreenAndKeepsTheChoicesForTheNextVisit)
{
    TestPC pc;
    ASSERT_GT(initmemmandefault(100), 0);
    screentab[SCREEN_MAINMENU] = firstscreen;
    screentab[SCREEN_TEAMSELECT] = lastscreen;
    gv.lasthome = 4;
    gv.lastaway = 9;
    gv.lastinnings = 2;
    FE_GoToScreen(SCREEN_MAINMENU);
    EXPECT_EQ(RunScreens(), RUN_PLAYGAME);
    EXPECT_EQ(visits, 2);
    EXPECT_EQ(prevscreen, SCREEN_TEAMSELECT);
    EXPECT_EQ(game.team[SIDE_HOME], 4);
    EXPECT_EQ(gv.innings, 2);
    EXPECT_EQ(gv.lastaway, 9);
}

TEST(Screens, AScreenNotInTheProgramStopsNamingIt)
{
    TestPC pc;
    ASSERT_GT(initmemmandefault(100), 0);
    screentab[SCREEN_MAINMENU] = nullptr;
    FE_GoToScreen(SCREEN_MAINMENU);
    EXPECT_EXIT((tostderr(), RunScreens()), testing::ExitedWithCode(2),
                "RunScreens - the main menu screen \\(2\\) is not in this program yet");
}

TEST(Screens, AScreenThatLeavesNoNextScreenEndsTheProgram)
{
    TestPC pc;
    ASSERT_GT(initmemmandefault(100), 0);
    screentab[SCREEN_MAINMENU] = [] { visits++; };
    FE_GoToScreen(SCREEN_MAINMENU);
    EXPECT_EXIT(RunScreens(), testing::ExitedWithCode(0), "");
}
