// A season simulated through the schedule screen on a freshly made sample
// disc, headless, no club a person's: the screen makes the season from the
// set-up's hand-over, and its Enter has the computer play every game to the
// end of the regular season, each game's line score drawn as its innings
// pass and each held on screen as a player sees it (the holds pass on the
// virtual clock). Reported: host seconds of the screen's run, games a host
// second, and the PC's clock the season took.
//
// The season's size is the bench's argument: the length index (0-3: 26,
// 52, 104, 162 games a club) and the innings. Registered: the 162-game
// season of 9 innings (2,268 games and the All-Star game), a run by hand;
// with KORVA_BENCHGAMES set (the suite's run, under the sanitizers) the
// 26-game season of 1 inning stands in.
//
// The season stops where a person would act: at the All-Star game (a
// person's game even with no club of a person), which "/" hands to the
// computer, and after the tie-break games it adds, which Enter plays. A
// clock event of the PC presses those keys once the simulation has been
// still for a while, as the season's program test does by its script.
//
// The program's state is built once a process, as in the game, so each run
// goes in a child process of its own; the disc is made once.
#include "childrun.h"
#include "shell/korva.h"
#include "cmn/init.h"
#include "fekit/fescreen.h"
#include "frontend/schedule.h"
#include "frontend/screens.h"
#include "game/options.h"
#include "host/headless.h"
#include "league/loadsave.h"
#include "league/playerdb.h"
#include "league/season.h"
#include "league/simulate.h"
#include "pc/pc.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <unistd.h>

namespace
{

// A 162-game season takes about a minute headless; far past that the
// run has hung.
constexpr int RUNLIMIT_MS = 1800000;
// The simulation holds each game 0.6 s of the PC's clock (1.8 s with a
// clinch): still for 3 s, it has stopped and waits for a key.
constexpr uint64_t STILL_US = 3000000, LOOK_US = 500000;

const SAMPLEDISC &sampledisc()
{
    static SAMPLEDISC disc("korva-bench-season", nullptr);
    return disc;
}

struct RUN {
    double hostseconds;
    double cpuseconds; // of the process alone: steadier on a busy machine
    double pcseconds;
    int32_t games;    // simulated through the screen
    int32_t keys;     // pressed where the simulation stopped
    int32_t over;     // the regular season ended
    int32_t shortest; // fewest games a club played
};

int32_t simulated;
uint64_t lastactive_us;
int32_t keys;
PC_EVENT watcher;

void countedsimulator()
{
    SimulateGame();
    simulated++;
    lastactive_us = pcclock_us();
}

// A game of today that a person would play: not played, not empty, not the
// computer's.
int personsgametoday()
{
    SCHED_GAME day[DAYGAMES];
    GetTodaySchedule(day);
    for (const SCHED_GAME &g : day)
        if (GetSeasonField(g.word0, SG_HOME) != EMPTYPLACE && !GetSeasonField(g.word0, SG_PLAYED) &&
            !GetSeasonField(g.word0, SG_COMPUTER))
            return 1;
    return 0;
}

void tap(const char *key)
{
    std::string line = std::to_string(pcclock_us() / 1000 + 10) + " tap " + key + "\n";
    std::string error;
    if (!headlessscript(line.c_str(), &error))
        std::fprintf(stderr, "season bench: %s\n", error.c_str());
    keys++;
}

void watch(PC_EVENT *ev)
{
    uint64_t now = pcclock_us();
    if (now - lastactive_us >= STILL_US && !IsRegularSeasonOver()) {
        // The calendar stands on the game that stopped it.
        tap(personsgametoday() ? "slash" : "enter");
        lastactive_us = now;
    }
    pcarm(ev, now + LOOK_US);
}

// The season as the set-up hands it over (no club of a person), on the
// schedule screen; only the screen's run is timed.
RUN season(int32_t length, int32_t innings)
{
    pcstartdefault();
    RUN run{};
    if (!RunStartUp()) return run;
    LoadPlayerDatabase();
    InitMasterSave();
    ReopenMasterSave();
    StartSlot(SLOT_SEASON, 0, "BENCH");
    gv.mode = 1;
    SetGameType(GT_SEASON);
    curflow = flowseason;
    flowidx = 2;
    prevscreen = SCREEN_SEASONSETUP;
    curscreen = SCREEN_SCHEDULE;
    feparam.word[0] = length;
    feparam.word[1] = 0;
    feparam.word[2] = innings;
    feparam.word[3] = 7;
    for (uint8_t &b : feparam.bytes)
        b = 255;
    schedulesimulator = countedsimulator;
    lastactive_us = pcclock_us();
    watcher.fire = watch;
    pcarm(&watcher, pcclock_us() + LOOK_US);

    uint64_t start = pcclock_us();
    auto begun = std::chrono::steady_clock::now();
    std::clock_t cpubegun = std::clock();
    FE_RunSchedule();
    run.cpuseconds = (double)(std::clock() - cpubegun) / CLOCKS_PER_SEC;
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - begun;
    run.hostseconds = took.count();
    run.pcseconds = (double)(pcclock_us() - start) / 1e6;
    pcdisarm(&watcher);
    run.games = simulated;
    run.keys = keys;
    run.over = IsRegularSeasonOver();
    run.shortest = 255;
    for (int32_t t = 0; t < SEASONTEAMS; t++) {
        STANDING_REC r;
        GetStanding(t, &r);
        if (r.played < run.shortest) run.shortest = r.played;
    }
    return run;
}

int32_t runlength, runinnings;

void seasonchild(int fd)
{
    RUN r = season(runlength, runinnings);
    ssize_t n = write(fd, &r, sizeof r);
    _exit(n == (ssize_t)sizeof r ? 0 : 1);
}

const int32_t GAMESACLUB[SEASONLENGTHS] = {26, 52, 104, 162};

void BM_SeasonThroughSchedule(benchmark::State &state)
{
    const SAMPLEDISC &disc = sampledisc();
    if (!disc.error.empty()) {
        state.SkipWithError(disc.error.c_str());
        return;
    }
    int quick = std::getenv("KORVA_BENCHGAMES") != nullptr;
    runlength = quick ? 0 : (int32_t)state.range(0);
    runinnings = quick ? 1 : (int32_t)state.range(1);
    // The name gives the registered size; the label the size run.
    state.SetLabel(std::to_string(GAMESACLUB[runlength]) + " games a club, " +
                   std::to_string(runinnings) + (runinnings == 1 ? " inning" : " innings"));
    RUN run{};
    double host = 0, cpu = 0, pc = 0;
    int64_t games = 0;
    for (auto _ : state) {
        switch (runinchild(seasonchild, &run, sizeof run, RUNLIMIT_MS)) {
        case CHILD_REPORTED: break;
        case CHILD_TIMEDOUT: state.SkipWithError("the season did not end within its limit"); return;
        default: state.SkipWithError("the season's run ended with a fatal error"); return;
        }
        if (!run.over) {
            state.SkipWithError("the schedule screen left before the regular season was over");
            return;
        }
        if (run.shortest < GAMESACLUB[runlength]) {
            state.SkipWithError("a club played fewer games than the season has");
            return;
        }
        state.SetIterationTime(run.hostseconds);
        host += run.hostseconds;
        cpu += run.cpuseconds;
        pc += run.pcseconds;
        games += run.games;
    }
    double n = (double)state.iterations();
    state.counters["host_s"] = host / n;
    state.counters["cpu_s"] = cpu / n;
    state.counters["pc_s"] = pc / n;
    state.counters["games"] = (double)games / n;
    state.counters["games/s"] = host > 0 ? (double)games / host : 0;
    state.counters["keys"] = run.keys;
}
BENCHMARK(BM_SeasonThroughSchedule)
    ->Args({3, 9})
    ->ArgNames({"length", "innings"})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
