// One frame of a busy scene composed by the frame render (the fly ball to
// the wall: the camera following the ball, so the whole static background,
// the field, chalk, stands and every sprite are drawn each frame) and
// presented, beside a memcpy of the frame's bytes, in one run: the
// counter "x_memcpy" is the frame's time over the copy's (goal: at most
// 15). 640x480 and 320x200; and the pitch with its cached background, with
// and without the panels that darken the field over it.
#include "benchtemp.h"
#include "discfigs.h"
#include "panelart.h"
#include "scenes.h"
#include "stadgen.h"
#include "toolfile.h"
#include "cmn/inittmr.h"
#include "cmn/keyboard.h"
#include "cmn/memman.h"
#include "cmn/row.h"
#include "pc/dosfs.h"
#include "pc/pc.h"
#include "render/display.h"
#include "render/overlay.h"
#include "game/game.h"
#include "game/options.h"
#include "field/loadani.h"
#include "instdat/install.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// The scenes' files (figures, park, art) in the process's own folder, made
// once a process.
const fs::path &scenefolder(std::string &error)
{
    static int made;
    const fs::path &root = benchtemp("korva-bench-frame");
    if (made || root.empty()) {
        if (root.empty()) error = "no temporary folder";
        return root;
    }
    made = 1;
    fs::create_directories(root / "art");
    fs::create_directories(root / "stad");
    ARTFONTS fonts;
    if (!artfonts(fonts, error)) return root;
    std::vector<std::string> names = {ANIMARCHIVE};
    for (const char *pack : stancepacks)
        names.push_back(pack);
    for (const std::string &name : names) {
        BYTES data;
        if (makefigurefile(fonts, name, data, error))
            writehostfile((root / "art" / name).string(), data);
    }
    std::string prefix = std::string(stadiuminfo[SCENEPARK].model).substr(0, 3);
    for (const std::string &name : parkfilenames()) {
        if (name.compare(0, 3, prefix) != 0) continue;
        BYTES bytes;
        if (makeparkfile(name, bytes, error)) writehostfile((root / "stad" / name).string(), bytes);
    }
    for (const std::string &name : parkartnames()) {
        BYTES bytes;
        if (makeparkart(name, bytes, error)) writehostfile((root / "art" / name).string(), bytes);
    }
    // The panels' pictures at 320x200, which the field graphics load.
    BYTES panels;
    if (makepanelfile(fonts, "menulo.fsh", panels, error))
        writehostfile((root / "art" / "menulo.fsh").string(), panels);
    return root;
}

// Seconds a copy of n bytes takes, over many copies.
double memcpyseconds(size_t n)
{
    std::vector<uint8_t> from(n, 7), to(n);
    const int copies = 2000;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < copies; i++) {
        from[(size_t)i % n] = (uint8_t)i;
        std::memcpy(to.data(), from.data(), n);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    std::chrono::duration<double> d = std::chrono::steady_clock::now() - start;
    return d.count() / copies;
}

// A PC over the scenes' folder with the scenes open in the display mode;
// false (the bench skipped) when the folder could not be made.
bool startscenes(benchmark::State &state, int32_t mode)
{
    std::string error;
    const fs::path &root = scenefolder(error);
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return false;
    }
    pcstart(PC_CONFIG{});
    pcsetdrive('C', root.string());
    pcsetcurrent("C:\\");
    initmemmandefault(400);
    initrow();
    inittimer(100);
    installkeyboard();
    insttype = INSTALL_ALLLOCAL;
    openscenes(mode);
    return true;
}

// state.range(0): the display mode; range(1): the scene. The fly ball
// draws everything each frame; the pitch keeps the camera still, so after
// its first frames the background is cached and only the moving sprites'
// rectangles are restored and presented.
void BM_BusyFrame(benchmark::State &state)
{
    int32_t mode = (int32_t)state.range(0);
    int scene = (int)state.range(1);
    if (!startscenes(state, mode)) return;
    int frame = 0;
    std::chrono::duration<double> drawing{0};
    for (auto _ : state) {
        // Posing the scene (the camera's aim is searched) is not the
        // frame's work.
        state.PauseTiming();
        posescene(scene, frame);
        frame = (frame + 1) % SCENEFRAMES;
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        drawsceneframe();
        drawing += std::chrono::steady_clock::now() - start;
    }
    double perframe = drawing.count() / (double)state.iterations();
    size_t bytes = (size_t)dispwidths[mode] * dispheights[mode];
    state.counters["x_memcpy"] = perframe / memcpyseconds(bytes);
    closescenes();
    pcstop();
}
BENCHMARK(BM_BusyFrame)
    ->Args({1, SCENE_FLYBALL})
    ->Args({0, SCENE_FLYBALL})
    ->Args({1, SCENE_PITCH})
    ->Args({0, SCENE_PITCH})
    ->Unit(benchmark::kMillisecond);

// One frame of the pitch, the background cached, under the panels that
// darken the field while a pitch is thrown (the batter box with its title
// strip, the radar gun and the wind box) when state.range(1) is 1, without
// them when 0: the difference of the two is what the shaded panels cost a
// frame. state.range(0): the display mode.
void BM_ShadedPanelFrame(benchmark::State &state)
{
    int32_t mode = (int32_t)state.range(0);
    int panels = (int)state.range(1);
    if (!startscenes(state, mode)) return;
    if (panels) OpenOverlay(OVL_BATTERBOX, 0, nullptr, nullptr);
    auto pose = [&](int frame) {
        posescene(SCENE_PITCH, frame);
        game.pitcher = &game.players[POS_P];
        if (!panels) return;
        radargun = 1;
        gv.flags |= GVF_WIND;
    };
    // The first frames cache the background.
    for (int frame = 0; frame < 4; frame++) {
        pose(frame);
        drawsceneframe();
    }
    int frame = 0;
    std::chrono::duration<double> drawing{0};
    for (auto _ : state) {
        state.PauseTiming();
        pose(frame);
        frame = (frame + 1) % SCENEFRAMES;
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        drawsceneframe();
        drawing += std::chrono::steady_clock::now() - start;
    }
    if (!bgcached) state.SkipWithError("the background was not cached");
    double perframe = drawing.count() / (double)state.iterations();
    size_t bytes = (size_t)dispwidths[mode] * dispheights[mode];
    state.counters["frame_us"] = perframe * 1e6;
    state.counters["x_memcpy"] = perframe / memcpyseconds(bytes);
    ClearOverlay();
    closescenes();
    pcstop();
}
BENCHMARK(BM_ShadedPanelFrame)
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMicrosecond);

void BM_MemcpyFrame(benchmark::State &state)
{
    int32_t mode = (int32_t)state.range(0);
    size_t n = (size_t)dispwidths[mode] * dispheights[mode];
    std::vector<uint8_t> from(n, 7), to(n);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), n);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
