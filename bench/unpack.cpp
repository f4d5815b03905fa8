// Unpack throughput of each codec of packed data on a few megabytes of data
// like the game's, beside zlib's inflate of the same bytes. Two sets: a mix
// (text, palette images with transparent borders, records of small numbers,
// a little noise) and plain text (the only kind that leaves the byte-pair
// codec unused byte values to work with). Each row reports MB/s of unpacked
// output ("MB=.../s") and the packed size as a share of the original.
#include "cmn/unpack.h"
#include "packwrite.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <string>

namespace
{

constexpr size_t DATASIZE = 4 << 20;

BYTES gamedata()
{
    static const char *words[] = {"pitcher ", "throws ", "strike ", "ball ",   "the ",
                                  "runner ",  "safe ",   "out ",    "inning ", "Korvane ",
                                  "home ",    "run ",    "\n"};
    BYTES out;
    uint32_t seed = 99;
    auto next = [&seed]() { return (seed = seed * 1103515245u + 12345u) >> 16; };
    while (out.size() < DATASIZE) {
        switch (next() % 8) {
        case 0:
        case 1: // text
            for (int i = 0; i < 200; i++) {
                const char *w = words[next() % 13];
                out.insert(out.end(), w, w + std::strlen(w));
            }
            break;
        case 2:
        case 3:
        case 4: { // a sprite: transparent border, shaded body, a little dither
            int w = 32 + (int)(next() % 64), h = 32 + (int)(next() % 64);
            uint8_t base = (uint8_t)(16 * (next() % 14));
            for (int y = 0; y < h; y++)
                for (int x = 0; x < w; x++) {
                    bool body = x > w / 6 && x < w - w / 6 && y > h / 8;
                    out.push_back(body ? (uint8_t)(base + ((x + y) / 5 + (next() & 1)) % 16) : 255);
                }
            break;
        }
        case 5:
        case 6: // records of ratings and counters
            for (int i = 0; i < 256; i++) {
                out.push_back((uint8_t)(next() % 100));
                out.push_back((uint8_t)(next() % 4));
                out.push_back((uint8_t)i);
                out.push_back(0);
            }
            break;
        default: // noise
            for (int i = 0; i < 512; i++)
                out.push_back((uint8_t)next());
        }
    }
    out.resize(DATASIZE);
    return out;
}

BYTES textdata()
{
    static const char *words[] = {"Press ",  "ENTER ",     "to ", "choose ", "the ",
                                  "team, ",  "ESC ",       "to ", "go ",     "back. ",
                                  "Season ", "standings ", "\r\n"};
    BYTES out;
    uint32_t seed = 7;
    while (out.size() < DATASIZE) {
        seed = seed * 1103515245u + 12345u;
        const char *w = words[(seed >> 16) % 13];
        out.insert(out.end(), w, w + std::strlen(w));
    }
    out.resize(DATASIZE);
    return out;
}

// Data set 0 the mix, 1 text.
const BYTES &data(int64_t set)
{
    static const BYTES mix = gamedata();
    static const BYTES text = textdata();
    return set ? text : mix;
}

// The row's figures: MB/s of output and the packed size as a share; an
// error instead when the output is not the original.
void report(benchmark::State &state, const BYTES &original, const BYTES &out, size_t packed)
{
    if (out != original) state.SkipWithError("output differs from the original");
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)original.size());
    state.counters["MB"] = benchmark::Counter((double)original.size() / 1e6,
                                              benchmark::Counter::kIsIterationInvariantRate);
    state.counters["packed%"] = 100.0 * (double)packed / (double)original.size();
}

void unpackcodec(benchmark::State &state, uint8_t code)
{
    const BYTES &original = data(state.range(0));
    BYTES packed = packdata(code, original);
    BYTES out(original.size());
    for (auto _ : state) {
        int32_t n =
            unpackquiet(packed.data(), (int32_t)packed.size(), out.data(), (int32_t)out.size());
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    report(state, original, out, packed.size());
}

void inflatezlib(benchmark::State &state)
{
    const BYTES &original = data(state.range(0));
    uLongf bound = compressBound((uLong)original.size());
    BYTES packed(bound);
    compress2(packed.data(), &bound, original.data(), (uLong)original.size(),
              Z_DEFAULT_COMPRESSION);
    packed.resize(bound);
    BYTES out(original.size());
    for (auto _ : state) {
        uLongf n = (uLongf)out.size();
        int rc = uncompress(out.data(), &n, packed.data(), (uLong)packed.size());
        benchmark::DoNotOptimize(rc);
        benchmark::ClobberMemory();
    }
    report(state, original, out, packed.size());
}

BENCHMARK_CAPTURE(unpackcodec, lz, PACK_LZ)
    ->ArgName("text")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(unpackcodec, huffman, PACK_HUFFMAN)
    ->ArgName("text")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(unpackcodec, huffman_sum, PACK_HUFFMANSUM)
    ->ArgName("text")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(unpackcodec, huffman_sum2, PACK_HUFFMANSUM2)
    ->ArgName("text")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(unpackcodec, pairs, PACK_PAIRS)
    ->ArgName("text")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(unpackcodec, runs, PACK_RUNS)
    ->ArgName("text")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(inflatezlib)->ArgName("text")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
