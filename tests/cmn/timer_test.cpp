// The 100 Hz timer with its callback slots, the BIOS chain, waits, alarms
// and the system tasks, on the virtual clock.
#include "cmn/init.h"
#include "cmn/inittmr.h"
#include "cmn/memman.h"
#include "cmn/systask.h"
#include "pc/pit.h"
#include "testpc.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

struct Started {
    TestPC pc;
    Started()
    {
        initmemmandefault(200);
        inittimer(100);
    }
};

int calls[3];
int enabledinside;
void first()
{
    calls[0]++;
}
void second()
{
    calls[1]++;
    enabledinside = pcinterruptsenabled();
}

// Runs over the next tick once: the work takes 15 ms and reaches a poll.
uint32_t ticksduringoverrun;
void overrun()
{
    calls[2]++;
    if (calls[2] != 3) return;
    uint32_t before = timerticks;
    pcspend(15000);
    pcpoll();
    ticksduringoverrun = timerticks - before;
}

int taskruns;
int32_t tasklate;
int task(int32_t argument, int32_t late)
{
    taskruns++;
    tasklate = late;
    return argument | 4;
}
int othertask(int32_t, int32_t)
{
    return 8;
}

} // namespace

TEST(Timer, ThousandTicksRunTheCallbacksAndChainTheBios)
{
    Started s;
    EXPECT_EQ(sysconfig.TIMERHZ, 100);
    EXPECT_EQ(sysconfig.timerdivisor, 11931);
    EXPECT_EQ(pcpitdivisor(), 11931u);
    calls[0] = calls[1] = 0;
    addtimer(first);
    addtimer(second);
    uint32_t bios0 = pcpeekd(0x46C);
    uint32_t t0 = timerticks;
    uint64_t us0 = pcclock_us();
    while (timerticks - t0 < 1000)
        pcidle();
    EXPECT_EQ(calls[0], 1000);
    EXPECT_EQ(calls[1], 1000);
    EXPECT_EQ(enabledinside, 1);
    EXPECT_EQ(biosticks, 182u);
    EXPECT_EQ(pcpeekd(0x46C) - bios0, 182u);
    // 1000 periods of 11931 input clocks: ten seconds less 0.7 ms.
    EXPECT_NEAR((double)(pcclock_us() - us0), 9999290.0, 10000.0);
}

TEST(Timer, HundredTicksAdvanceTheBiosClockByEighteen)
{
    Started s;
    uint32_t t0 = timerticks;
    while (timerticks - t0 < 100)
        pcidle();
    EXPECT_EQ(biosticks, 18u);
}

TEST(Timer, TickDuringCallbacksCountsButSkipsThem)
{
    Started s;
    calls[0] = calls[2] = 0;
    ticksduringoverrun = 0;
    addtimer(overrun);
    addtimer(first);
    uint32_t t0 = timerticks;
    while (timerticks - t0 < 5)
        pcidle();
    EXPECT_EQ(ticksduringoverrun, 1u); // the tick came in and counted
    // Five ticks: one of them arrived inside the third run and ran nothing.
    EXPECT_EQ(timerticks - t0, 5u);
    EXPECT_EQ(calls[2], 4);
    EXPECT_EQ(calls[0], 4);
    while (timerticks - t0 < 7)
        pcidle();
    EXPECT_EQ(calls[2], 6);
}

namespace {
int polling;
void pollingcallback()
{
    polling++;
    inp(0x201); // a poll point inside the callbacks
}
} // namespace

TEST(Timer, TicksCaughtUpAfterLongWorkStillRunTheCallbacks)
{
    Started s;
    polling = 0;
    addtimer(pollingcallback);
    waitticks(1);
    int before = polling;
    uint32_t t0 = timerticks;
    pcspend(55000); // work without a poll point: five ticks fall due
    uint64_t late = pcclock_us();
    while (timerticks - t0 < 5) pcidle();
    EXPECT_LT(pcclock_us() - late, 1000u);
    EXPECT_EQ(polling - before, 5); // none of them arrived inside the callbacks
}

TEST(Timer, SameCallbackTwiceRunsTwiceAndRemoveTakesOne)
{
    Started s;
    calls[0] = 0;
    addtimer(first);
    addtimer(first);
    waitticks(1);
    int perTick = calls[0];
    EXPECT_EQ(perTick, 2);
    removetimer(first);
    calls[0] = 0;
    waitticks(3);
    EXPECT_EQ(calls[0], 3);
    removetimer(second); // absent: nothing happens
    removetimer(first);
    calls[0] = 0;
    waitticks(3);
    EXPECT_EQ(calls[0], 0);
}

TEST(Timer, NinthCallbackStopsTheProgram)
{
    EXPECT_EXIT(
        {
            Started s;
            tostderr();
            for (int i = 0; i < 9; i++)
                addtimer(first);
        },
        testing::ExitedWithCode(2), "addtimer - LIST FULL");
}

TEST(Timer, SecondInitKeepsOneHandlerAndExitRestoresTheBios)
{
    Started s;
    PC_HANDLER ours = pcgetvector(8);
    inittimer(100);
    EXPECT_EQ(pcgetvector(8), ours);
    uint32_t t0 = timerticks;
    while (timerticks - t0 < 100)
        pcidle();
    EXPECT_EQ(biosticks, 18u);
    ASSERT_NE(findrammemblockbyname("TIMER STACK"), nullptr);

    exitlist();
    EXPECT_NE(pcgetvector(8), ours);
    EXPECT_EQ(pcpitdivisor(), 65536u);
    EXPECT_EQ(findrammemblockbyname("TIMER STACK"), nullptr);
    uint32_t bios = pcpeekd(0x46C);
    uint32_t ticks = timerticks;
    uint64_t until = pcclock_us() + 1000000;
    while (pcclock_us() < until)
        pcidle();
    EXPECT_EQ(timerticks, ticks);
    EXPECT_NEAR(pcpeekd(0x46C) - bios, 18, 1);
}

TEST(Timer, AlarmsAndLapsCountTicks)
{
    Started s;
    getticklap();
    uint32_t alarm = setalarm(25);
    EXPECT_EQ(alarm, timerticks + 25);
    EXPECT_FALSE(checkalarm());
    EXPECT_EQ(waitalarm(), 0);
    EXPECT_TRUE(checkalarm());
    EXPECT_EQ(getticklap(), 25);
    uint32_t start = gettimerticks();
    waitticks(10);
    EXPECT_EQ(getticksince(start), 10);
    resettimerticks();
    EXPECT_EQ(gettimerticks(), 0u);
    uint32_t b = getbiosticks();
    waitbiosticks(2);
    EXPECT_EQ(getbiosticks() - b, 2u);
    setbiosalarm(1);
    EXPECT_EQ(waitbiosalarm(), 0);
    EXPECT_TRUE(checkbiosalarm());
}

TEST(SystemTasks, RunAtTheirIntervalDuringWaits)
{
    Started s;
    taskruns = 0;
    addsystemtask(task, 10, 5);
    addsystemtask(task, 99, 0); // already there: nothing changes
    waitticks(30);
    // Due at 5, 15, 25 after it was added.
    EXPECT_EQ(taskruns, 3);
    EXPECT_EQ(tasklate, 0);
    // The wait's last pass is at 35, when the task is due again.
    EXPECT_EQ(waitticks(5), 4);
    setsystemtaskbase(0x100);
    EXPECT_EQ(runsystemtasks(0) & 0x100, 0x100);
    EXPECT_EQ(setsystemtaskbase(0), 0x100);
}

TEST(SystemTasks, RunAtMostOncePerTick)
{
    Started s;
    taskruns = 0;
    addsystemtask(task, 0, 0);
    waitticks(1);
    int runs = taskruns;
    runsystemtasks(0);
    runsystemtasks(0);
    EXPECT_EQ(taskruns, runs);
    // waitticks (0) makes at most one pass.
    waitticks(1);
    runs = taskruns;
    waitticks(0);
    EXPECT_LE(taskruns - runs, 1);
}

TEST(SystemTasks, RemovingMovesTheLaterOnesDown)
{
    Started s;
    addsystemtask(task, 1, 0);
    addsystemtask(othertask, 1, 0);
    removesystemtask(task);
    EXPECT_EQ(systemtasks[0].callback, othertask);
    EXPECT_EQ(systemtasks[1].callback, nullptr);
    waitticks(2);
    EXPECT_EQ(runsystemtasks(0), 0); // ran this tick already
}

// Seventeen different tasks, one more than the table holds.
template <int N> int numbered(int32_t, int32_t)
{
    return N;
}

template <int... N> void addtasks(std::integer_sequence<int, N...>)
{
    (addsystemtask(numbered<N>, 1, 0), ...);
}

TEST(SystemTasks, FullTableStopsTheProgram)
{
    EXPECT_EXIT(
        {
            Started s;
            tostderr();
            addtasks(std::make_integer_sequence<int, 17>{});
        },
        testing::ExitedWithCode(2), "addsystemtask - LIST FULL");
}

namespace
{

int innerruns, innerseen;
int countedtask(int32_t, int32_t)
{
    innerruns++;
    return 0;
}
// Waits three ticks inside its own run, the first time, and notes how often
// the other task ran meanwhile.
int waitingtask(int32_t, int32_t)
{
    static int waited = 0;
    if (waited) return 0;
    waited = 1;
    int before = innerruns;
    waitticks(3);
    innerseen = innerruns - before;
    waited = 0;
    return 0;
}

} // namespace

// The installer's build: eight task slots, and one guard for the whole run
// instead of a busy flag per task, so the waits inside a task run no other
// task; the game's runs the other due tasks and holds back only the busy
// one.
TEST(SystemTasks, TheInstallersBuildHasEightSlotsAndOneGuard)
{
    for (int installer = 0; installer < 2; installer++) {
        Started s;
        installerlibrary = installer;
        innerruns = innerseen = 0;
        addsystemtask(waitingtask, 100, 0);
        addsystemtask(countedtask, 1, 0);
        waitticks(1);
        EXPECT_EQ(innerseen, installer ? 0 : 3) << installer;
        EXPECT_GE(innerruns, 1) << installer; // it ran once the waiting task was done
    }
    EXPECT_EXIT(
        {
            Started s;
            tostderr();
            installerlibrary = 1;
            addtasks(std::make_integer_sequence<int, 9>{});
        },
        testing::ExitedWithCode(2), "addsystemtask - LIST FULL");
    Started s;
    installerlibrary = 1;
    addtasks(std::make_integer_sequence<int, 8>{});
    EXPECT_EQ(systemtasks[7].callback, numbered<7>);
    EXPECT_EQ(systemtasks[8].callback, nullptr);
}
