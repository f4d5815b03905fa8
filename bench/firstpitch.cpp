// The game from its start to the first pitch of an exhibition on a freshly
// made sample disc: the start-up, the title, the main menu and the
// exhibition's screens taken as they come (keys scripted on the virtual
// clock, no human player), the stadium intro, the loading and the match's
// set-up, until the first pitch is in the air. Reported: the time on the
// PC's virtual clock (what a player sits through, the scripted key presses
// included) and the host time it took headless.
//
// Each run is a child process of its own (the game's state is built once a
// process); the disc is made once, in a temporary folder of this process.
#include "disc.h"
#include "shell/game.h"
#include "shell/korva.h"
#include "cmn/init.h"
#include "pc/intr.h"
#include "pc/pc.h"

#include <benchmark/benchmark.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// A run that takes longer than this has hung.
constexpr int RUNLIMIT_MS = 600000;

struct SAMPLEDISC {
    std::string root;
    std::string error;
    SAMPLEDISC()
    {
        std::string name = (std::filesystem::temp_directory_path() / "korva-pitch-XXXXXX").string();
        if (!mkdtemp(name.data())) {
            error = "no temporary folder: " + name;
            return;
        }
        root = name;
        if (!makedisc(root + "/disc", root + "/install", error)) return;
        setenv("KORVA_DRIVE_C", (root + "/install").c_str(), 1);
        setenv("KORVA_CDROM", (root + "/disc").c_str(), 1);
        setenv("KORVA_HOST", "headless", 1);
        // The main menu stands open by 20 s; the exhibition's screens, each
        // on its default, lead to the match.
        std::ofstream keys(root + "/keys");
        keys << "20000 tap enter\n+1500 tap enter\n+1500 tap enter\n+1500 tap enter\n";
        setenv("KORVA_SCRIPT", (root + "/keys").c_str(), 1);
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
    double pcseconds;
    int pitched;
};

// Looked at every 10 ms of the PC's clock: the first pitch in the air ends
// the run, reported through the pipe.
constexpr uint64_t LOOK_US = 10000;
PC_EVENT look;
int reportfd = -1;
std::chrono::steady_clock::time_point begun;

void lookforpitch(PC_EVENT *ev)
{
    if (game.pitchflying) {
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - begun;
        RUN r{took.count(), (double)pcclock_us() / 1e6, 1};
        ssize_t n = write(reportfd, &r, sizeof r);
        _exit(n == (ssize_t)sizeof r ? 0 : 1);
    }
    pcarm(ev, pcclock_us() + LOOK_US);
}

// The game in this (child) process, until the first pitch.
void untilfirstpitch()
{
    pcstartdefault();
    begun = std::chrono::steady_clock::now();
    look.fire = lookforpitch;
    pcarm(&look, LOOK_US);
    if (!RunStartUp()) _exit(1);
    if (RunFrontEnd(FE_ENTER_START) != RUN_PLAYGAME) _exit(1);
    PlayGame();
    _exit(1); // the match ended without a pitch
}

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
        reportfd = fds[1];
        untilfirstpitch();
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
    if (ready == 0) return "no pitch within the limit";
    if (n != (ssize_t)sizeof run || !run.pitched) return "the game ended before a pitch";
    return "";
}

void BM_StartToFirstPitch(benchmark::State &state)
{
    const SAMPLEDISC &disc = sampledisc();
    if (!disc.error.empty()) {
        state.SkipWithError(disc.error.c_str());
        return;
    }
    double pcseconds = 0;
    for (auto _ : state) {
        RUN run{};
        std::string error = runchild(run);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.SetIterationTime(run.hostseconds);
        pcseconds = run.pcseconds;
    }
    state.counters["pc_seconds"] = pcseconds;
}

} // namespace

BENCHMARK(BM_StartToFirstPitch)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
