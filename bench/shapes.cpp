// The blitter at the game's screen size: opaque and keyed full-screen blits
// of a 640x480x8 back buffer, a scaled player-sized sprite, and memcpy of
// the same bytes beside them. Rates are pixels per second.
#include "cmn/createw.h"
#include "cmn/memman.h"
#include "cmn/row.h"
#include "pc/pc.h"
#include "tga/movdfl.h"
#include "tga/scale.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace
{

constexpr int WIDTH = 640, HEIGHT = 480;

// The PC, two 640x480x8 windows (source and target) with noise in the
// source and every eighth pixel the key.
struct Machine {
    WINDOW_HEADER *source = nullptr, *target = nullptr;
    Machine()
    {
        pcstart(PC_CONFIG{}); // headless, on the virtual clock
        initmemmandefault(200);
        initrow();
        source = createwindowadr(WIDTH, HEIGHT, 8, 0);
        target = createwindowadr(WIDTH, HEIGHT, 8, 0);
        uint8_t *pixels = shapepixels(shapeof(source));
        uint32_t seed = 1;
        for (int i = 0; i < WIDTH * HEIGHT; i++) {
            seed = seed * 1103515245u + 12345u;
            pixels[i] = i % 8 ? (uint8_t)(seed >> 16) % 255 : 255;
        }
        setwindow(target);
    }
    ~Machine()
    {
        restorerow();
        pcstop();
    }
    static SHAPE_HEADER *shapeof(WINDOW_HEADER *w) { return (SHAPE_HEADER *)pcptr(w->base); }
};

void BM_OpaqueScreen(benchmark::State &state)
{
    Machine m;
    for (auto _ : state) {
        drawshape(Machine::shapeof(m.source), 0, 0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * WIDTH * HEIGHT);
}
BENCHMARK(BM_OpaqueScreen);

void BM_CopyScreen(benchmark::State &state)
{
    Machine m;
    for (auto _ : state) {
        copyshape(Machine::shapeof(m.source), 0, 0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * WIDTH * HEIGHT);
}
BENCHMARK(BM_CopyScreen);

void BM_KeyedScreen(benchmark::State &state)
{
    Machine m;
    for (auto _ : state) {
        drawshapetrans(Machine::shapeof(m.source), 0, 0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * WIDTH * HEIGHT);
}
BENCHMARK(BM_KeyedScreen);

// A 64x96 sprite drawn at 1.5 times its size, keyed.
void BM_ScaledSprite(benchmark::State &state)
{
    Machine m;
    WINDOW_HEADER *sprite = createwindowadr(64, 96, 8, 0);
    uint8_t *pixels = shapepixels(Machine::shapeof(sprite));
    for (int i = 0; i < 64 * 96; i++)
        pixels[i] = i % 5 ? (uint8_t)(i * 7) % 255 : 255;
    setwindow(m.target);
    for (auto _ : state) {
        scaleshape(96, 144, Machine::shapeof(sprite), 300, 200);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 96 * 144);
}
BENCHMARK(BM_ScaledSprite);

void BM_Memcpy(benchmark::State &state)
{
    std::vector<uint8_t> from(WIDTH * HEIGHT, 1), to(WIDTH * HEIGHT);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * WIDTH * HEIGHT);
}
BENCHMARK(BM_Memcpy);

} // namespace
