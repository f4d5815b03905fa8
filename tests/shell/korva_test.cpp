// Program control: the game timer, the start-up refusals, the flow chosen
// for each league mode, and the screen loop.
#include "shell/korva.h"
#include "fekit/fescreen.h"
#include "fekit/feinput.h"
#include "frontend/screens.h"
#include "game/game.h"
#include "instdat/install.h"
#include "cmn/init.h"
#include "cmn/memman.h"
#include "onefont.h"
#include "link/link.h"
#include "match/linkplay.h"
#include "field/input.h"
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

TEST(TimerTick, ALinkGameSendsItsInputEverySecondLinkFrame)
{
    TestPC pc;
    ASSERT_GT(initmemmandefault(50), 0);
    InitLinkQueues();
    linkgame = linkinput = 1;
    game.slots[0].device = 0;
    inputbytes.frame[0] = 0x11;
    inputbytes.frame[INPUT_SYSTEM] = 0x80;
    // 100 timer ticks are 59 link frames: a message at link frames 2, 4,
    // ..., 58, each numbered on.
    for (int i = 0; i < 100; i++) TimerTick();
    int32_t unread = linkqueues[0].unread;
    EXPECT_EQ(unread, 29);
    uint8_t entry[LINKENTRYSIZE];
    for (int32_t n = 0; n < 29; n++) {
        ASSERT_EQ(PopLinkMessage(0, entry), LINKMSG_INPUT);
        int32_t seq, value;
        std::memcpy(&seq, entry + 1, 4);
        std::memcpy(&value, entry + 5, 4);
        EXPECT_EQ(seq, n);
        EXPECT_EQ(value, (int32_t)0x80000011u);
    }
    // The chat stops the tick's work.
    tickpaused = 1;
    for (int i = 0; i < 100; i++) TimerTick();
    unread = linkqueues[0].unread;
    EXPECT_EQ(unread, 0);
    EXPECT_EQ(linkframes, 59);
}

// The other machine's inputs do not come (a slow line): the tick stops
// sending once LINKAHEADMAX of its own wait to be applied, and sends again,
// numbered on, as soon as the match applies one, with the system keys it
// saw meanwhile and a button tapped meanwhile with the directions held with
// it (a direction alone is not kept: the next message has its own).
TEST(TimerTick, ALinkGameHoldsItsInputsWhileTheOtherMachineLags)
{
    TestPC pc;
    ASSERT_GT(initmemmandefault(50), 0);
    InitLinkQueues();
    linkgame = linkinput = 1;
    game.slots[0].device = 0;
    for (int i = 0; i < 1000; i++) TimerTick(); // 599 link frames
    EXPECT_EQ(linkqueues[0].unread, LINKAHEADMAX);
    EXPECT_EQ(linkqueues[0].seqcounter, LINKAHEADMAX);
    // Esc held back meanwhile goes with the next message, and so does a
    // swing's tap (Enter, with left held), let go before it went.
    inputbytes.frame[INPUT_SYSTEM] = 0x80;
    for (int i = 0; i < 10; i++) TimerTick();
    inputbytes.frame[INPUT_SYSTEM] = 0;
    inputbytes.frame[0] = INPUT_UP;
    for (int i = 0; i < 4; i++) TimerTick();
    inputbytes.frame[0] = INPUT_BUTTON1 | INPUT_LEFT;
    for (int i = 0; i < 5; i++) TimerTick();
    inputbytes.frame[0] = 0;
    for (int i = 0; i < 4; i++) TimerTick();
    uint8_t entry[LINKENTRYSIZE];
    ASSERT_EQ(PopLinkMessage(0, entry), LINKMSG_INPUT);
    for (int i = 0; i < 10; i++) TimerTick();
    EXPECT_EQ(linkqueues[0].unread, LINKAHEADMAX);
    EXPECT_EQ(linkqueues[0].seqcounter, LINKAHEADMAX + 1);
    for (int i = 0; i < LINKAHEADMAX; i++)
        ASSERT_EQ(PopLinkMessage(0, entry), LINKMSG_INPUT);
    int32_t value;
    std::memcpy(&value, entry + 5, 4);
    EXPECT_EQ(value, (int32_t)0x80000018u) << "the held-back Esc and Enter with left";
    // Sent once: the next message has the keys as they are, let go.
    for (int i = 0; i < 10; i++) TimerTick();
    ASSERT_EQ(PopLinkMessage(0, entry), LINKMSG_INPUT);
    std::memcpy(&value, entry + 5, 4);
    EXPECT_EQ(value, 0);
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
    // The game needs 5000000 bytes: exactly that passes.
    struct Case {
        int64_t limit;
        int refused;
        int32_t free;
    } cases[] = {
        {5000000, 0, 5000000},
        {4999998, 1, 4999998},
        {4999999, 1, 4999680}, // a prime: reported in whole sectors
        {6000000, 0, 6000000},
    };
    for (const Case &c : cases) {
        pcsetdrivefree('C', c.limit);
        EXPECT_EQ(CheckDiskSpace(&free), c.refused) << c.limit;
        EXPECT_EQ(free, c.free) << c.limit;
    }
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

// Every in-game font is held to its bytes as it loads, before setfont can
// follow its offsets: the packed one and those loaded as they are.
TEST(GameFonts, ADamagedFontStopsNamingIt)
{
    TestPC pc;
    ASSERT_GT(initmemmandefault(100), 0);
    BYTES whole = onecharfont(), cut = whole;
    cut.pop_back();
    pc.write("art/helv12.pog", packlz(cut.data(), cut.size()));
    EXPECT_EXIT((tostderr(), LoadGameFonts()), testing::ExitedWithCode(2),
                "art/helv12\\.pog - GLYPH IMAGE OUTSIDE THE FONT");
    pc.write("art/helv12.pog", packlz(whole.data(), whole.size()));
    pc.write("art/genv9.ffn", whole);
    pc.write("art/12.fnt", cut);
    EXPECT_EXIT((tostderr(), LoadGameFonts()), testing::ExitedWithCode(2),
                "art/12\\.fnt - GLYPH IMAGE OUTSIDE THE FONT");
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

TEST(Screens, AScreenWithoutAHandlerStopsNamingIt)
{
    TestPC pc;
    ASSERT_GT(initmemmandefault(100), 0);
    screentab[SCREEN_MAINMENU] = nullptr;
    FE_GoToScreen(SCREEN_MAINMENU);
    EXPECT_EXIT((tostderr(), RunScreens()), testing::ExitedWithCode(2),
                "RunScreens - the main menu screen \\(2\\) has no handler");
}

// Screen 1 runs again the screen that ran before it, here the one that
// sent the machine there; the second time that screen leaves the front end.
TEST(Screens, TheBackScreenRunsTheScreenBeforeItAgain)
{
    TestPC pc;
    ASSERT_GT(initmemmandefault(100), 0);
    static int menu, teams;
    menu = teams = 0;
    screentab[SCREEN_MAINMENU] = [] {
        menu++;
        FE_GoToScreen(SCREEN_TEAMSELECT);
    };
    screentab[SCREEN_TEAMSELECT] = [] {
        if (++teams == 1)
            FE_GoToScreen(SCREEN_BACK);
        else
            leavefe = 1;
    };
    screentab[SCREEN_BACK] = FE_RunPreviousScreen;
    FE_GoToScreen(SCREEN_MAINMENU);
    EXPECT_EQ(RunScreens(), RUN_PLAYGAME);
    EXPECT_EQ(menu, 1);
    EXPECT_EQ(teams, 2);
    EXPECT_EQ(prevscreen, SCREEN_TEAMSELECT);
}

TEST(Screens, AScreenThatLeavesNoNextScreenEndsTheProgram)
{
    TestPC pc;
    ASSERT_GT(initmemmandefault(100), 0);
    visits = 0;
    screentab[SCREEN_MAINMENU] = [] { visits++; };
    FE_GoToScreen(SCREEN_MAINMENU);
    // The exit hook ends the run as a quit: the exit list runs, after the
    // one visit of the screen.
    EXPECT_EXIT(
        {
            tostderr();
            addexitfunction([] { pcprintf("exit list after %d visit\n", visits); });
            RunScreens();
        },
        testing::ExitedWithCode(0), "exit list after 1 visit");
}
