// The memory manager under load: reserve/free churn on a node pool of the
// game's size, and compaction of a fragmented class.
#include "cmn/memman.h"
#include "pc/pc.h"

#include <benchmark/benchmark.h>

namespace
{

constexpr int NODES = 200;

struct Machine {
    Machine()
    {
        pcstart(PC_CONFIG{}); // headless, on the virtual clock
        initmemmandefault(NODES);
    }
    ~Machine() { pcstop(); }
};

// Blocks of mixed sizes and ends, freed in an order that leaves holes.
void BM_ReserveFreeChurn(benchmark::State &state)
{
    Machine m;
    const int live = (int)state.range(0);
    void *blocks[NODES] = {};
    uint32_t seed = 12345;
    for (auto _ : state) {
        for (int i = 0; i < live; i++) {
            seed = seed * 1103515245u + 12345u;
            int32_t size = 16 + (int32_t)(seed >> 16) % 20000;
            blocks[i] = reservememadr("churn", size, (seed & 0x100) ? MB_HIGH : MB_LOW);
        }
        for (int i = 0; i < live; i += 2)
            freemem(blocks[i]);
        for (int i = 1; i < live; i += 2)
            freemem(blocks[i]);
    }
    state.SetItemsProcessed(state.iterations() * live);
}
BENCHMARK(BM_ReserveFreeChurn)->Arg(16)->Arg(64)->Arg(180);

// Every other block relocatable; the fixed ones between them freed, then the
// class packed up and down again.
void BM_Compaction(benchmark::State &state)
{
    Machine m;
    const int count = (int)state.range(0);
    MEM_BLOCK *blocks[NODES] = {};
    for (int i = 0; i < count; i++)
        blocks[i] = reservememfatal("pack", 4096 + 16 * i, 0);
    for (int i = 0; i < count; i += 2)
        freememblock(blocks[i]);
    for (int i = 1; i < count; i += 2)
        setmemrelocatable(blocks[i]);
    int64_t bytes = 0;
    for (int i = 1; i < count; i += 2)
        bytes += blocks[i]->length;
    for (auto _ : state) {
        benchmark::DoNotOptimize(packmemhigh());
        benchmark::DoNotOptimize(packmemlow());
    }
    state.SetBytesProcessed(state.iterations() * bytes * 2);
}
BENCHMARK(BM_Compaction)->Arg(16)->Arg(64)->Arg(180);

} // namespace
