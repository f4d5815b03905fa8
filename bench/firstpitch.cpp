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
#include "childrun.h"
#include "game/game.h"
#include "shell/korva.h"
#include "cmn/init.h"
#include "pc/intr.h"
#include "pc/pc.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{

// A run that takes longer than this has hung.
constexpr int RUNLIMIT_MS = 600000;

const SAMPLEDISC &sampledisc()
{
    // The main menu stands open by 20 s; the exhibition's screens, each on
    // its default, lead to the match.
    static SAMPLEDISC disc("korva-pitch",
                           "20000 tap enter\n+1500 tap enter\n+1500 tap enter\n+1500 tap enter\n");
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

void firstpitchchild(int fd)
{
    reportfd = fd;
    untilfirstpitch();
}

std::string runchild(RUN &run)
{
    switch (runinchild(firstpitchchild, &run, sizeof run, RUNLIMIT_MS)) {
    case CHILD_REPORTED: return run.pitched ? "" : "the game ended before a pitch";
    case CHILD_NOPIPE: return "no pipe";
    case CHILD_NOPROCESS: return "no child process";
    case CHILD_TIMEDOUT: return "no pitch within the limit";
    default: return "the game ended before a pitch";
    }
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
