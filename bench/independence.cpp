// What is seen never changes the play, over whole games of five seeds
// between computer-managed sides on the sample disc (run by hand; the
// suite's tests hold a one-inning game of each): the simulation's hash at
// every sub-step of each game, drawn at 640x480, at 320x200, with other cameras, with the view
// keys tapped throughout, and not drawn at all. Prints for each view its
// sub-steps and the first whose hash differs from the game drawn at
// 640x480; for a view that differs, the byte ranges of the whole game
// record that ever differ from that game's at the same sub-step (the two
// played side by side), each with the field it starts in and the first
// sub-step it did. The counter "differing" is the number of views whose
// hashes differ; any makes the run an error.
#include "../tests/support/simgame.h"
#include "benchdisc.h"
#include "benchtemp.h"
#include "pc/dosfs.h"
#include "pc/pc.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

namespace fs = std::filesystem;

const SIMVIEW views[] = {
    {"drawn at 640x480", 1, 1, 0, 0}, {"drawn at 320x200", 1, 0, 0, 0},
    {"other cameras", 1, 1, 1, 0},    {"view keys throughout", 1, 1, 0, 1},
    {"not drawn", 0, 1, 0, 0},
};

// One game on a fresh PC whose drive C: is a fresh copy of the disc.
SIMRUN play(const fs::path &root, const char *drive, uint32_t seed, const SIMVIEW &view)
{
    std::error_code ec;
    fs::remove_all(root / drive, ec);
    fs::copy(root / "disc", root / drive, fs::copy_options::recursive, ec);
    PC_CONFIG config{};
    config.headless = 1;
    config.virtualclock = 1;
    pcstart(config);
    pcsetdrive('C', (root / drive).string());
    pcsetcurrent("C:\\");
    // The suite's run of every bench (KORVA_BENCHGAMES set) plays the
    // first minute of sub-steps only; by hand, the whole game.
    int32_t maxsteps = std::getenv("KORVA_BENCHGAMES") ? 3600 : 0;
    SIMRUN run = simgame(seed, view, maxsteps);
    pcstop();
    return run;
}

// The game drawn at 640x480 is played at the same time in a child process,
// which sends its game record after every sub-step through a pipe; the
// parent compares its own record with it byte by byte and notes for each
// byte the first sub-step it differed at.
int recordpipe = -1;
int64_t substep;
std::vector<int64_t> firstdiff; // by byte of the record; -1 never differed
std::vector<uint8_t> reference;
int referenceended;

void sendrecord()
{
    const uint8_t *p = (const uint8_t *)&game;
    size_t left = sizeof game;
    while (left) {
        ssize_t n = write(recordpipe, p, left);
        if (n <= 0) _exit(0); // the parent stopped reading
        p += n, left -= (size_t)n;
    }
}

void comparerecord()
{
    uint8_t *p = reference.data();
    size_t left = reference.size();
    while (left && !referenceended) {
        ssize_t n = read(recordpipe, p, left);
        if (n <= 0)
            referenceended = 1;
        else
            p += n, left -= (size_t)n;
    }
    if (referenceended) return;
    const uint8_t *own = (const uint8_t *)&game;
    for (size_t i = 0; i < sizeof game; i++)
        if (own[i] != reference[i] && firstdiff[i] < 0) firstdiff[i] = substep;
    substep++;
}

void playcompared(const fs::path &root, uint32_t seed, const SIMVIEW &view)
{
    int fds[2];
    if (pipe(fds) != 0) return;
    std::fflush(stdout);
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        recordpipe = fds[1];
        simeach = sendrecord;
        play(root, "ref", seed, views[0]);
        _exit(0);
    }
    close(fds[1]);
    recordpipe = fds[0];
    substep = 0;
    referenceended = 0;
    firstdiff.assign(sizeof game, -1);
    reference.assign(sizeof game, 0);
    simeach = comparerecord;
    play(root, "c", seed, view);
    simeach = nullptr;
    close(fds[0]);
    int status;
    waitpid(child, &status, 0);
    for (size_t i = 0; i < firstdiff.size(); i++) {
        if (firstdiff[i] < 0) continue;
        size_t j = i;
        int64_t first = firstdiff[i];
        while (j + 1 < firstdiff.size() && firstdiff[j + 1] >= 0) {
            j++;
            first = std::min(first, firstdiff[j]);
        }
        std::printf("  record bytes %zu-%zu (%s) differ, first at sub-step %lld\n", i, j,
                    simfieldname(simrecordfields(), i).c_str(), (long long)first);
        i = j;
    }
}

void BM_ViewIndependence(benchmark::State &state)
{
    uint32_t seed = (uint32_t)state.range(0);
    const fs::path &root = benchtemp("korva-bench-independence");
    if (root.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    // The disc is made once a process; every seed's games copy it.
    static std::string error;
    static int made;
    if (!made)
        made = benchdisc((root / "disc").string(), (root / "install").string(), error) ? 1 : -1;
    if (made < 0) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        int differing = 0;
        SIMRUN first;
        for (const SIMVIEW &view : views) {
            SIMRUN run = play(root, "c", seed, view);
            size_t n = std::min(run.hashes.size(), first.hashes.size()), k = 0;
            while (k < n && run.hashes[k] == first.hashes[k])
                k++;
            std::printf("%-22s %zu sub-steps, %d frames, match state %d, %d sub-steps in play, "
                        "%d half-innings; low res %d, night %d, detail %d, other cameras %d\n",
                        view.name, run.hashes.size(), (int)run.frames, run.matchstate, run.inplay,
                        run.sidesout, run.sawlowres, run.sawnight, run.sawdetail, run.sawothercam);
            if (&view == &views[0]) {
                first = run;
                continue;
            }
            if (k == n && run.hashes.size() == first.hashes.size()) {
                std::printf("  the same at every sub-step\n");
                continue;
            }
            differing++;
            std::printf(
                "  first differs at sub-step %zu; the game record against the first view's:\n", k);
            playcompared(root, seed, view);
        }
        state.counters["differing"] = differing;
        if (differing) state.SkipWithError("a view departs from the game drawn at 640x480");
    }
}

} // namespace

BENCHMARK(BM_ViewIndependence)->DenseRange(1, 5)->Iterations(1)->Unit(benchmark::kSecond);
