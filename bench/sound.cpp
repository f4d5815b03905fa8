// The sound card's output path: a minute of the Sound Blaster 16 playing
// 16-bit stereo at 22,050 Hz from a looping DMA buffer, on the virtual
// clock, handed to the headless null device and, beside it, to a WAV
// capture; and the null device alone taking the same minute of frames.
// The counter x_realtime is the minute over the time it took (the goal is
// at least 200).
#include "benchtemp.h"
#include "pc/pc.h"
#include "pc/sound.h"
#include "host/host.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{

constexpr uint64_t MINUTE_US = 60000000;

void dsp(uint8_t v)
{
    for (int i = 0; i < 1000 && (inp(0x22C) & 0x80); i++) {
    }
    outp(0x22C, v);
}

// A minute of the card on a fresh PC; capture names a WAV file or is empty.
void playminute(const std::string &capture)
{
    pcstart(PC_CONFIG{}); // headless, virtual clock
    SOUND_SETUP s;
    s.type = SND_SB16;
    pcsoundsetup(s);
    if (!capture.empty()) hostaudiocapture(capture.c_str());
    outp(0x226, 1);
    outp(0x226, 0);
    for (int i = 0; i < 1000 && !(inp(0x22E) & 0x80); i++) {
    }
    inp(0x22A);
    const uint32_t buffer = 0x40000, bytes = 4096;
    for (uint32_t i = 0; i < bytes; i += 2)
        pcpokew(buffer + i, (uint16_t)(i * 37));
    outp(0xD4, 5);
    outp(0xD6, 0x59);
    outp(0xD8, 0);
    outp(0xC4, (uint8_t)(buffer >> 1));
    outp(0xC4, (uint8_t)(buffer >> 9));
    outp(0x8B, (uint8_t)(buffer >> 16));
    outp(0xC6, (uint8_t)(bytes / 2 - 1));
    outp(0xC6, (uint8_t)((bytes / 2 - 1) >> 8));
    outp(0xD4, 1);
    for (uint8_t b : {0x41, 0x56, 0x22, 0xB6, 0x30, 0xFF, 0x07})
        dsp(b);
    uint64_t end = pcclock_us() + MINUTE_US;
    while (pcclock_us() < end)
        pcidle();
    pcstop();
}

void BM_CardToNullDevice(benchmark::State &state)
{
    for (auto _ : state)
        playminute("");
    state.counters["x_realtime"] =
        benchmark::Counter(60.0 * (double)state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CardToNullDevice)->Unit(benchmark::kMillisecond);

void BM_CardToCapture(benchmark::State &state)
{
    std::string path = (benchtemp("korva-bench-sound") / "capture.wav").string();
    for (auto _ : state)
        playminute(path);
    std::remove(path.c_str());
    state.counters["x_realtime"] =
        benchmark::Counter(60.0 * (double)state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CardToCapture)->Unit(benchmark::kMillisecond);

// The null device alone: the same minute of frames, 256 at a time.
void BM_NullDeviceAlone(benchmark::State &state)
{
    pcstart(PC_CONFIG{});
    std::vector<uint8_t> frames(256 * 4, 0x11);
    for (auto _ : state)
        for (int i = 0; i < 22050 * 60 / 256; i++)
            hostaudio(frames.data(), 256, 22050, 2, 16);
    pcstop();
    state.counters["x_realtime"] =
        benchmark::Counter(60.0 * (double)state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_NullDeviceAlone)->Unit(benchmark::kMillisecond);

} // namespace
