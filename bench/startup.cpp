// The game's start-up from the first check to the end of the title screen,
// on a freshly made sample disc and install folder: the host time it takes
// headless, and the time it takes on the PC's virtual clock (what a player
// sits through: three held screens, the intro movie and the title).
#include "disc.h"
#include "shell/korva.h"
#include "cmn/init.h"
#include "pc/pc.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{

void BM_StartToTitle(benchmark::State &state)
{
    std::filesystem::path root = std::filesystem::temp_directory_path() / "korva-bench-startup";
    std::filesystem::remove_all(root);
    std::string error;
    if (!makedisc((root / "disc").string(), (root / "install").string(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    setenv("KORVA_DRIVE_C", (root / "install").c_str(), 1);
    setenv("KORVA_CDROM", (root / "disc").c_str(), 1);
    setenv("KORVA_HOST", "headless", 1);
    double pcseconds = 0;
    for (auto _ : state) {
        pcstartdefault();
        uint64_t start = pcclock_us();
        int started = RunStartUp();
        pcseconds = (double)(pcclock_us() - start) / 1e6;
        if (!started) state.SkipWithError("the start-up refused to run");
        exitlist();
        pcstop();
    }
    state.counters["pc_seconds"] = pcseconds;
    std::filesystem::remove_all(root);
}

} // namespace

// One run: the program's state is built once a process, as it is in the game.
BENCHMARK(BM_StartToTitle)->Iterations(1)->Unit(benchmark::kMillisecond);
