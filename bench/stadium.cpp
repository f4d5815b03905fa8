// A park being loaded as a match starts: the stadium loader reading a
// sample disc park's model, textures and palette and building its tables
// and wall outline; and the generator making a park, beside it.
#include "benchtemp.h"
#include "stadart.h"
#include "stadgen.h"
#include "cmn/bldtbl.h"
#include "cmn/init.h"
#include "cmn/inittmr.h"
#include "cmn/keyboard.h"
#include "cmn/memman.h"
#include "cmn/row.h"
#include "pc/dosfs.h"
#include "pc/pc.h"
#include "render/palette.h"
#include "render/stadium.h"
#include "game/game.h"
#include "instdat/install.h"
#include "tga/initgrf.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{

namespace fs = std::filesystem;

int writeout(const fs::path &path, const BYTES &bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream f(path, std::ios::binary);
    f.write((const char *)bytes.data(), (std::streamsize)bytes.size());
    return (bool)f;
}

// Park n's files and the skin palettes in a folder of their own.
int writepark(const fs::path &root, int n, std::string &error)
{
    std::string prefix = std::string(stadiuminfo[n].model).substr(0, 3);
    for (const std::string &name : parkfilenames()) {
        if (name.compare(0, 3, prefix) != 0) continue;
        BYTES bytes;
        if (!makeparkfile(name, bytes, error) || !writeout(root / "stad" / name, bytes)) return 0;
    }
    for (const char *name : {"daypal.fsh", "nitepal.fsh"}) {
        BYTES bytes;
        if (!makeparkart(name, bytes, error) || !writeout(root / "art" / name, bytes)) return 0;
    }
    return 1;
}

// Park 0 (an open park, 68 walls) and park 9 (a dome), each load from the
// files to the wall outline; the blocks freed again between loads.
void BM_LoadStadium(benchmark::State &state)
{
    int n = (int)state.range(0);
    // A folder for each park in the process's own.
    fs::path root = benchtemp("korva-bench-stadium");
    if (root.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    root /= std::to_string(n);
    std::error_code ec;
    fs::remove_all(root, ec);
    std::string error;
    if (!writepark(root, n, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    pcstart(PC_CONFIG{}); // headless, on the virtual clock
    pcsetdrive('C', root.string());
    pcsetcurrent("C:\\");
    initmemmandefault(400);
    initrow();
    inittimer(100);
    installkeyboard();
    initgraphics(640, 480, 8);
    insttype = INSTALL_ALLLOCAL;
    game.team[SIDE_HOME] = 0;
    game.team[SIDE_AWAY] = 1;
    for (auto _ : state) {
        game.matchstate = MATCH_RUNNING;
        LoadStadium(n);
        if (!curstadium || game.matchstate != MATCH_RUNNING) state.SkipWithError("not loaded");
        FreeStadium();
        AllocPaletteTables(0);
    }
    FreeLineBlend();
    AllocBlendLookup(0);
    freeinversetbl();
    exitlist();
    restorerow();
    pcstop();
    fs::remove_all(root, ec);
}
BENCHMARK(BM_LoadStadium)->Arg(0)->Arg(9)->Unit(benchmark::kMillisecond);

void BM_MakePark(benchmark::State &state)
{
    PARK park;
    std::string error;
    for (auto _ : state)
        if (!makepark((int)state.range(0), park, error)) state.SkipWithError(error.c_str());
}
BENCHMARK(BM_MakePark)->Arg(0)->Arg(9)->Unit(benchmark::kMillisecond);

} // namespace
