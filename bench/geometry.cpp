// Polygon fill rates at the game's screen size: flat fills (fillpoly) and
// textured fills (linmappoly in its opaque, keyed and shaded modes, and
// the quadrilateral mapper), each covering a 640x480x8 window with a grid
// of quadrilaterals, beside memset of the same bytes. Rates are pixels per
// second; the argument is the side of a grid cell in pixels.
#include "cmn/createw.h"
#include "cmn/linpoly.h"
#include "cmn/memman.h"
#include "cmn/row.h"
#include "cmn/shape.h"
#include "pc/pc.h"
#include "tga/fillpoly.h"
#include "tga/mapshape.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace
{

constexpr int WIDTH = 640, HEIGHT = 480, TEXTURE = 64;

struct Machine {
    WINDOW_HEADER *target = nullptr;
    std::vector<uint8_t> texture;
    Machine()
    {
        pcstart(PC_CONFIG{}); // headless, on the virtual clock
        initmemmandefault(200);
        initrow();
        target = createwindowadr(WIDTH, HEIGHT, 8, 0);
        setwindow(target);
        initdivtable();
        // A 64x64 texture of noise with every eighth texel the key.
        texture.resize(sizeof(SHAPE_HEADER) + TEXTURE * TEXTURE);
        SHAPE_HEADER h = {};
        h.type = SHAPE_8;
        h.width = h.height = TEXTURE;
        std::memcpy(texture.data(), &h, sizeof h);
        uint32_t seed = 1;
        for (int i = 0; i < TEXTURE * TEXTURE; i++) {
            seed = seed * 1103515245u + 12345u;
            texture[sizeof h + i] = i % 8 ? (uint8_t)(seed >> 16) % 254 : 255;
        }
    }
    ~Machine()
    {
        restorerow();
        pcstop();
    }
    const SHAPE_HEADER *shape() const { return (const SHAPE_HEADER *)texture.data(); }
};

// Calls draw (window quad) for each cell of a grid over the window.
template <typename DRAW> void grid(int cell, DRAW draw)
{
    for (int y = 0; y < HEIGHT; y += cell)
        for (int x = 0; x < WIDTH; x += cell) {
            const int32_t quad[8] = {x, y, x + cell, y, x + cell, y + cell, x, y + cell};
            draw(quad);
        }
}

void BM_FlatFill(benchmark::State &state)
{
    Machine m;
    const int cell = (int)state.range(0);
    for (auto _ : state) {
        // Inclusive runs: cells one pixel smaller tile the window exactly.
        grid(cell, [](const int32_t *q) {
            const int32_t inner[8] = {q[0],     q[1],     q[2] - 1, q[3],
                                      q[4] - 1, q[5] - 1, q[6],     q[7] - 1};
            fillpoly(7, 4, inner);
        });
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * WIDTH * HEIGHT);
}
BENCHMARK(BM_FlatFill)->Arg(16)->Arg(80)->Arg(160);

// linmappoly in mode 0 (opaque), 1 (keyed) or 2 (shaded): the second
// argument.
void BM_TexturedFill(benchmark::State &state)
{
    Machine m;
    const int cell = (int)state.range(0), mode = (int)state.range(1);
    const int32_t t = TEXTURE * 65536 - 1;
    const int32_t texture[8] = {0, 0, t, 0, t, t, 0, t};
    for (auto _ : state) {
        grid(cell, [&](const int32_t *q) { linmappoly(m.shape(), 4, texture, q, 0, mode); });
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * WIDTH * HEIGHT);
}
BENCHMARK(BM_TexturedFill)
    ->Args({16, 0})
    ->Args({80, 0})
    ->Args({160, 0})
    ->Args({80, 1})
    ->Args({80, 2});

void BM_MapShapeFill(benchmark::State &state)
{
    Machine m;
    const int cell = (int)state.range(0);
    for (auto _ : state) {
        grid(cell, [&](const int32_t *q) {
            const int32_t inner[8] = {q[0],     q[1],     q[2] - 1, q[3],
                                      q[4] - 1, q[5] - 1, q[6],     q[7] - 1};
            mapshapesolid(m.shape(), inner);
        });
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * WIDTH * HEIGHT);
}
BENCHMARK(BM_MapShapeFill)->Arg(16)->Arg(80)->Arg(160);

void BM_Memset(benchmark::State &state)
{
    std::vector<uint8_t> screen((size_t)WIDTH * HEIGHT);
    for (auto _ : state) {
        std::memset(screen.data(), 7, screen.size());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * WIDTH * HEIGHT);
}
BENCHMARK(BM_Memset);

} // namespace
