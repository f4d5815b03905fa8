// The table mixer: 16 voices of 8-bit data and 16 of ADPCM mixed to 16-bit
// stereo at 22,050 Hz, against a plain float summing loop over the same
// voices. The counter x_realtime is seconds of sound mixed a second.
#include "sound/mixer.h"
#include "cmn/memman.h"
#include "pc/pc.h"
#include "pc/pcmem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{

constexpr int VOICES = 16;
constexpr int RATE = 22050;
constexpr uint32_t LENGTH = 22050; // a second of data a voice

struct Machine {
    uint8_t *data = nullptr;
    Machine()
    {
        pcstart(PC_CONFIG{}); // headless, on the virtual clock
        initmemmandefault(50);
        data = (uint8_t *)reservememadr("SAMPLES", (int32_t)LENGTH, 0);
        uint32_t seed = 1;
        for (uint32_t i = 0; i < LENGTH; i++) {
            seed = seed * 1103515245u + 12345u;
            data[i] = (uint8_t)(seed >> 16);
        }
        mixinit(MIXOUT_16STEREO, RATE, nullptr);
    }
    ~Machine() { pcstop(); }
    // Every voice looped over the data at its own pitch and pan.
    void start(uint32_t flags, uint32_t length)
    {
        for (int v = 0; v < VOICES; v++)
            mixstartvoice(v, pclin(data), length, 0, (int32_t)length, RATE, v * 8, 100, flags,
                          v * 37 - 300);
    }
};

void realtime(benchmark::State &state)
{
    state.counters["x_realtime"] = benchmark::Counter(
        (double)state.iterations() * MIXPASSFRAMES / RATE, benchmark::Counter::kIsRate);
}

void BM_TableMixer8Bit(benchmark::State &state)
{
    Machine m;
    m.start(0, LENGTH);
    std::vector<int16_t> out(2 * MIXPASSFRAMES);
    for (auto _ : state) {
        mixbuffer(out.data(), MIXPASSFRAMES);
        benchmark::DoNotOptimize(out.data());
    }
    realtime(state);
}
BENCHMARK(BM_TableMixer8Bit);

void BM_TableMixerAdpcm(benchmark::State &state)
{
    Machine m;
    m.start(MIXF_16BIT | MIXF_ADPCM, 2 * LENGTH);
    std::vector<int16_t> out(2 * MIXPASSFRAMES);
    for (auto _ : state) {
        mixbuffer(out.data(), MIXPASSFRAMES);
        benchmark::DoNotOptimize(out.data());
    }
    realtime(state);
}
BENCHMARK(BM_TableMixerAdpcm);

// The same voices summed the plain way: float samples times float gains
// into a float accumulator, then clamped to 16 bits.
void BM_FloatSumming(benchmark::State &state)
{
    Machine m;
    std::vector<float> samples(LENGTH);
    for (uint32_t i = 0; i < LENGTH; i++)
        samples[i] = (int8_t)m.data[i] / 128.0f;
    struct FV {
        double pos, step;
        float left, right;
    } fv[VOICES];
    for (int v = 0; v < VOICES; v++) {
        float pan = v * 8 / 127.0f;
        fv[v] = {0, std::exp2((v * 37 - 300) / 1200.0), (1 - pan) * 100 / 127.0f,
                 pan * 100 / 127.0f};
    }
    std::vector<float> acc(2 * MIXPASSFRAMES);
    std::vector<int16_t> out(2 * MIXPASSFRAMES);
    for (auto _ : state) {
        std::fill(acc.begin(), acc.end(), 0.0f);
        for (FV &v : fv) {
            for (int i = 0; i < MIXPASSFRAMES; i++) {
                float s = samples[(uint32_t)v.pos];
                acc[2 * i] += s * v.left;
                acc[2 * i + 1] += s * v.right;
                v.pos += v.step;
                if (v.pos >= LENGTH) v.pos -= LENGTH;
            }
        }
        for (int i = 0; i < 2 * MIXPASSFRAMES; i++) {
            float x = acc[i] * 32767.0f;
            out[i] = (int16_t)(x > 32767 ? 32767 : x < -32768 ? -32768 : x);
        }
        benchmark::DoNotOptimize(out.data());
    }
    realtime(state);
}
BENCHMARK(BM_FloatSumming);

} // namespace
