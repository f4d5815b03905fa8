// The VGA's costs where the program leans on it: a 320 x 240 movie frame
// written into mode X memory the way the movie player writes it (32-row
// strips, the map mask set for each plane of a strip, one planar write a
// row), beside the same split into four planes in plain C++, with the
// window's pages tracked (argument 1) and with the whole window compared at
// each map-mask write (0); the same frame stored plainly into the window
// plane by plane, which keeps its pages open; and one poll of the input
// status port, beside a plain read of a variable and a read of that
// variable through a port, the clock's step alone, and the same polls where
// the status holds over whole frames.
#include "pc/pc.h"
#include "pc/vga.h"
#include "tga/initgrf.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

constexpr int WIDTH = 320, HEIGHT = 240, ROWBYTES = WIDTH / 4, STRIPROWS = 32;

std::vector<uint8_t> movieframe()
{
    std::vector<uint8_t> frame((size_t)WIDTH * HEIGHT);
    for (size_t i = 0; i < frame.size(); i++)
        frame[i] = (uint8_t)(i * 13 + i / WIDTH);
    return frame;
}

struct ModeX {
    explicit ModeX(int trackwrites = 1)
    {
        pcstart(PC_CONFIG{}); // headless, on the virtual clock
        VGA_CARD card = pcvgacard();
        card.trackwrites = trackwrites;
        pcvgasetcard(card);
        REGS r{};
        r.w.ax = 0x13;
        int386(0x10, &r, &r);
        setmodex();
    }
    ~ModeX() { pcstop(); }
};

// The split the planar write stands for: pixel x of a row goes to plane
// x mod 4 at x / 4.
void BM_PlainSplitFrame(benchmark::State &state)
{
    std::vector<uint8_t> frame = movieframe();
    std::vector<uint8_t> planes(4 * 65536);
    for (auto _ : state) {
        for (int strip = 0; strip < HEIGHT; strip += STRIPROWS)
            for (int p = 0; p < 4; p++) {
                uint8_t *plane = planes.data() + (size_t)p * 65536;
                for (int row = strip; row < strip + STRIPROWS && row < HEIGHT; row++) {
                    const uint8_t *source = frame.data() + (size_t)row * WIDTH + p;
                    uint8_t *out = plane + (size_t)row * ROWBYTES;
                    for (int k = 0; k < ROWBYTES; k++)
                        out[k] = source[k * 4];
                }
            }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(planes.data());
    state.SetBytesProcessed((int64_t)state.iterations() * WIDTH * HEIGHT);
}
BENCHMARK(BM_PlainSplitFrame);

void BM_ModeXFrame(benchmark::State &state)
{
    ModeX machine((int)state.range(0));
    std::vector<uint8_t> frame = movieframe();
    for (auto _ : state) {
        for (int strip = 0; strip < HEIGHT; strip += STRIPROWS)
            for (int p = 0; p < 4; p++) {
                setseqreg(0x02, 1 << p);
                for (int row = strip; row < strip + STRIPROWS && row < HEIGHT; row++)
                    copyplanarrow(frame.data() + (size_t)row * WIDTH + p,
                                  PC_VGAWINDOW + (uint32_t)(row * ROWBYTES), ROWBYTES);
            }
    }
    state.SetBytesProcessed((int64_t)state.iterations() * WIDTH * HEIGHT);
    if (pcvgaplane(3)[ROWBYTES + 1] != frame[WIDTH + 4 + 3])
        state.SkipWithError("the frame did not reach the planes");
}
BENCHMARK(BM_ModeXFrame)->Arg(1)->Arg(0);

// Each row's pixels of one plane stored plainly into the window under that
// plane's map mask, the way a drawing routine without planar writes would.
void BM_ModeXPlainStoresFrame(benchmark::State &state)
{
    ModeX machine((int)state.range(0));
    std::vector<uint8_t> frame = movieframe();
    uint8_t *window = (uint8_t *)pcptr(PC_VGAWINDOW);
    for (auto _ : state) {
        for (int strip = 0; strip < HEIGHT; strip += STRIPROWS)
            for (int p = 0; p < 4; p++) {
                setseqreg(0x02, 1 << p);
                for (int row = strip; row < strip + STRIPROWS && row < HEIGHT; row++) {
                    const uint8_t *source = frame.data() + (size_t)row * WIDTH + p;
                    uint8_t *out = window + row * ROWBYTES;
                    for (int k = 0; k < ROWBYTES; k++)
                        out[k] = source[k * 4];
                }
            }
        benchmark::ClobberMemory();
    }
    pcvgasync();
    state.SetBytesProcessed((int64_t)state.iterations() * WIDTH * HEIGHT);
    if (pcvgaplane(3)[ROWBYTES + 1] != frame[WIDTH + 4 + 3])
        state.SkipWithError("the frame did not reach the planes");
}
BENCHMARK(BM_ModeXPlainStoresFrame)->Arg(1)->Arg(0);

volatile uint8_t statusvariable = 0x08;

void BM_PlainRead(benchmark::State &state)
{
    for (auto _ : state) {
        uint8_t v = statusvariable;
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_PlainRead);

uint8_t read_variable(uint16_t)
{
    return statusvariable;
}

// The same variable behind a port of its own: a read through the port bus,
// which is a poll point, with nothing to work out.
void BM_VariablePortRead(benchmark::State &state)
{
    ModeX machine;
    pcclaimports(0x300, 0x300, read_variable, nullptr);
    for (auto _ : state) {
        uint8_t v = inp(0x300);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_VariablePortRead);

// Polls back to back, as a retrace wait does: the clock moves a microsecond
// a read, so the loop crosses the retrace edges of the frame.
void statuspolls(benchmark::State &state)
{
    int64_t retrace = 0;
    for (auto _ : state) {
        uint8_t v = inp(0x3DA);
        retrace += v >> 3 & 1;
        benchmark::DoNotOptimize(v);
    }
    state.counters["in_retrace"] = benchmark::Counter((double)retrace / (double)state.iterations());
}

void BM_StatusPoll(benchmark::State &state)
{
    ModeX machine;
    statuspolls(state);
}
BENCHMARK(BM_StatusPoll);

// What every poll does at the least: the clock's step, its load and store
// through memory as the benchmark's memory clobber leaves them, with
// nothing else.
void BM_ClockStep(benchmark::State &state)
{
    ModeX machine;
    for (auto _ : state) {
        uint64_t now = ++pcpollstate.vclock_us;
        benchmark::DoNotOptimize(now);
    }
}
BENCHMARK(BM_ClockStep);

// The polls of BM_StatusPoll with the horizontal blanking moved past the
// line's end (CRTC 01h at 00h + 4): the status then changes where the
// frame's blanking and retrace begin and end, not twice a shown line, so
// nearly every read is the quick one. The difference from BM_StatusPoll is
// what the span ends cost.
void BM_StatusPollSteady(benchmark::State &state)
{
    ModeX machine;
    outp(0x3D4, 0x11);
    outp(0x3D5, (uint8_t)(inp(0x3D5) & 0x7F)); // unlock 00h-07h
    outp(0x3D4, 0x00);
    uint8_t htotal = inp(0x3D5);
    outp(0x3D4, 0x01);
    outp(0x3D5, (uint8_t)(htotal + 4));
    statuspolls(state);
}
BENCHMARK(BM_StatusPollSteady);

} // namespace
