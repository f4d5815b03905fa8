// The screen's costs at 640 x 480 x 8: clearing a frame with fastfill and
// presenting a frame (the card's scan-out through the DAC and the hand-over
// to the host), each beside the C library's memset and memcpy of the same
// 307200 bytes.
#include "cmn/row.h"
#include "pc/pc.h"
#include "pc/vga.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace
{

constexpr size_t FRAME = 640 * 480;

struct Machine {
    uint8_t *vram = nullptr;
    Machine()
    {
        pcstart(PC_CONFIG{}); // headless, on the virtual clock
        REGS r{};
        r.w.ax = 0x4F02;
        r.w.bx = 0x4101; // 640 x 480 x 8, linear frame buffer
        int386(0x10, &r, &r);
        uint32_t bytes = 0;
        vram = pcvesamemory(&bytes);
        for (size_t i = 0; i < FRAME; i++)
            vram[i] = (uint8_t)(i * 7);
    }
    ~Machine() { pcstop(); }
};

void BM_FastfillFrame(benchmark::State &state)
{
    Machine m;
    for (auto _ : state) {
        fastfill(m.vram, (int32_t)FRAME, 0x01020304);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)FRAME);
}
BENCHMARK(BM_FastfillFrame);

void BM_MemsetFrame(benchmark::State &state)
{
    Machine m;
    for (auto _ : state) {
        std::memset(m.vram, 0x5A, FRAME);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)FRAME);
}
BENCHMARK(BM_MemsetFrame);

void BM_PresentFrame(benchmark::State &state)
{
    Machine m;
    int w = 0, h = 0;
    for (auto _ : state) {
        const uint32_t *picture = pcvgascanout(&w, &h);
        benchmark::DoNotOptimize(picture);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)FRAME);
    state.counters["width"] = w;
    state.counters["height"] = h;
}
BENCHMARK(BM_PresentFrame);

void BM_MemcpyFrame(benchmark::State &state)
{
    Machine m;
    std::vector<uint8_t> copy(FRAME);
    for (auto _ : state) {
        std::memcpy(copy.data(), m.vram, FRAME);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)FRAME);
}
BENCHMARK(BM_MemcpyFrame);

} // namespace
