// The animation loader at match start: the archive read and checked, every
// animation registered, the stance pack unpacked and the fireworks found
// (LoadAnimations), then freed again; and one stance swap (Loadstance), as
// every new batter costs. Both on the sample disc's figures, full size and
// low-memory. The figure files are drawn once, before the timing.
#include "benchtemp.h"
#include "discfigs.h"
#include "cmn/memman.h"
#include "pc/dosfs.h"
#include "pc/pc.h"
#include "field/loadani.h"
#include "shell/korva.h"
#include "toolfile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace
{

namespace fs = std::filesystem;

// The figure files in the process's own folder, made once a process.
const fs::path &figurefolder()
{
    static int made;
    const fs::path &root = benchtemp("korva-bench-loadani");
    if (made || root.empty()) return root;
    made = 1;
    fs::create_directories(root / "art");
    ARTFONTS fonts;
    std::string error;
    if (!artfonts(fonts, error)) return root;
    std::vector<std::string> names = {ANIMARCHIVE, LOWANIMARCHIVE};
    for (const char *pack : stancepacks)
        names.push_back(pack);
    for (const std::string &name : names) {
        BYTES data;
        if (makefigurefile(fonts, name, data, error))
            writehostfile((root / "art" / name).string(), data);
    }
    return root;
}

struct Machine {
    explicit Machine(int low)
    {
        const fs::path &root = figurefolder();
        pcstart(PC_CONFIG{});
        pcsetdrive('C', root.string());
        pcsetcurrent("C:\\");
        initmemmandefault(200);
        lowanims = low;
    }
    ~Machine() { pcstop(); }
};

void BM_LoadAnimations(benchmark::State &state)
{
    Machine m((int)state.range(0));
    for (auto _ : state) {
        LoadAnimations();
        PrepareMotionTables();
        if (animframecount != 2228) state.SkipWithError("the animations did not load");
        FreeAnimations();
    }
}

void BM_Loadstance(benchmark::State &state)
{
    Machine m((int)state.range(0));
    LoadAnimations();
    int stance = 0;
    for (auto _ : state)
        Loadstance(stance++ % 3);
    FreeAnimations();
}

} // namespace

// Argument: 0 the full-size figures, 1 the low-memory ones.
BENCHMARK(BM_LoadAnimations)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Loadstance)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
