// The game's start-up from the first check to the end of the title screen,
// on a freshly made sample disc and install folder: the host time it takes
// headless, and the time it takes on the PC's virtual clock (what a player
// sits through: three held screens, the intro movie and the title).
//
// The program's state is built once a process, as it is in the game, so
// each run starts the game in a child process of its own; the disc is made
// once, in a temporary folder of this process's own.
#include "disc.h"
#include "shell/korva.h"
#include "cmn/init.h"
#include "pc/pc.h"

#include <benchmark/benchmark.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// A run that takes longer than this has hung.
constexpr int RUNLIMIT_MS = 120000;

struct SAMPLEDISC {
    std::string root;
    std::string error;
    SAMPLEDISC()
    {
        std::string name = (std::filesystem::temp_directory_path() / "korva-bench-XXXXXX").string();
        if (!mkdtemp(name.data())) {
            error = "no temporary folder: " + name;
            return;
        }
        root = name;
        if (!makedisc(root + "/disc", root + "/install", error)) return;
        setenv("KORVA_DRIVE_C", (root + "/install").c_str(), 1);
        setenv("KORVA_CDROM", (root + "/disc").c_str(), 1);
        setenv("KORVA_HOST", "headless", 1);
    }
    ~SAMPLEDISC()
    {
        std::error_code ignored;
        if (!root.empty()) std::filesystem::remove_all(root, ignored);
    }
};

const SAMPLEDISC &sampledisc()
{
    static SAMPLEDISC disc;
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

// The start-up in a child process; an error text when it fails.
std::string runchild(RUN &run)
{
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return "no child process";
    }
    if (child == 0) {
        close(fds[0]);
        RUN r = startup();
        ssize_t n = write(fds[1], &r, sizeof r);
        _exit(n == (ssize_t)sizeof r ? 0 : 1);
    }
    close(fds[1]);
    pollfd p{fds[0], POLLIN, 0};
    int ready;
    do
        ready = poll(&p, 1, RUNLIMIT_MS);
    while (ready < 0 && errno == EINTR);
    ssize_t n = ready > 0 ? read(fds[0], &run, sizeof run) : -1;
    close(fds[0]);
    if (ready == 0) kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (ready == 0) return "the start-up did not end within its limit";
    if (n != (ssize_t)sizeof run || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the start-up ended with a fatal error";
    if (!run.started) return "the start-up refused to run";
    return "";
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
