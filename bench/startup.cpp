// The game's start-up from the first check to the end of the title screen,
// on a freshly made sample disc and install folder: the host time it takes
// headless, and the time it takes on the PC's virtual clock (what a player
// sits through: three held screens, the intro movie and the title).
//
// The program's state is built once a process, as it is in the game, so
// each run starts the game in a child process of its own; the disc is made
// once, in a temporary folder of this process's own.
#include "childrun.h"
#include "shell/korva.h"
#include "cmn/init.h"
#include "pc/pc.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{

// A run that takes longer than this has hung.
constexpr int RUNLIMIT_MS = 120000;

const SAMPLEDISC &sampledisc()
{
    static SAMPLEDISC disc("korva-bench", nullptr);
    return disc;
}

struct RUN {
    double hostseconds;
    double cpuseconds; // of the process alone: steadier on a busy machine
    double pcseconds;
    int started;
};

// The start-up in this (child) process; only the start-up itself is timed.
RUN startup()
{
    pcstartdefault();
    uint64_t start = pcclock_us();
    auto begun = std::chrono::steady_clock::now();
    std::clock_t cpubegun = std::clock();
    int started = RunStartUp();
    double cpu = (double)(std::clock() - cpubegun) / CLOCKS_PER_SEC;
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - begun;
    RUN run{took.count(), cpu, (double)(pcclock_us() - start) / 1e6, started};
    exitlist();
    pcstop();
    return run;
}

void startupchild(int fd)
{
    RUN r = startup();
    ssize_t n = write(fd, &r, sizeof r);
    _exit(n == (ssize_t)sizeof r ? 0 : 1);
}

// The start-up in a child process; an error text when it fails.
std::string runchild(RUN &run)
{
    switch (runinchild(startupchild, &run, sizeof run, RUNLIMIT_MS)) {
    case CHILD_REPORTED: return run.started ? "" : "the start-up refused to run";
    case CHILD_NOPIPE: return "no pipe";
    case CHILD_NOPROCESS: return "no child process";
    case CHILD_TIMEDOUT: return "the start-up did not end within its limit";
    default: return "the start-up ended with a fatal error";
    }
}

void BM_StartToTitle(benchmark::State &state)
{
    const SAMPLEDISC &disc = sampledisc();
    if (!disc.error.empty()) {
        state.SkipWithError(disc.error.c_str());
        return;
    }
    double pcseconds = 0, cpuseconds = 0;
    for (auto _ : state) {
        RUN run{};
        std::string error = runchild(run);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.SetIterationTime(run.hostseconds);
        pcseconds = run.pcseconds;
        cpuseconds += run.cpuseconds;
    }
    state.counters["pc_seconds"] = pcseconds;
    state.counters["cpu_ms"] =
        benchmark::Counter(cpuseconds * 1e3, benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(BM_StartToTitle)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
