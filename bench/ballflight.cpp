// Ball steps a second: a batted ball's flight with air forces, the path
// ahead and the marker, through its bounces to a stop; a thrown ball; and
// a pitch from its aiming pass to the plate. The park is open, as before a
// stadium is loaded.
#include "match/ballflight.h"
#include "match/pitch.h"
#include "match/throw.h"
#include "match/zone.h"
#include "pc/pc.h"
#include "game/game.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace
{

void freshgame()
{
    static int started;
    if (!started) {
        pcstart(PC_CONFIG{});
        started = 1;
    }
    std::memset(&game, 0, sizeof game);
    game.step = 1;
    game.wind[0] = 9000;
    game.wind[1] = 12 << 16;
    InitStrikeZone();
}

void BM_BattedBallSteps(benchmark::State &state)
{
    freshgame();
    const int32_t home[3] = {0, 40, 0};
    int64_t steps = 0;
    for (auto _ : state) {
        game.ball.spin = 3 << 16;
        game.ball.spinaxis[0] = 46340;
        game.ball.spinaxis[2] = 46340;
        LaunchBattedBall(home, 40, 7000, 5000);
        for (int t = 0; t < 600; t++)
            UpdateBallFlight();
        steps += 600;
        benchmark::DoNotOptimize(game.ball.pos);
    }
    state.SetItemsProcessed(steps);
}
BENCHMARK(BM_BattedBallSteps);

void BM_ThrownBallSteps(benchmark::State &state)
{
    freshgame();
    const int32_t from[3] = {-1500, 96, 1500}, to[3] = {0, 96, 0};
    int64_t steps = 0;
    for (auto _ : state) {
        ThrowBall(from, to, 0, 24, 0);
        for (int t = 0; t < 100; t++)
            UpdateBallFlight();
        steps += 100;
        benchmark::DoNotOptimize(game.ball.pos);
    }
    state.SetItemsProcessed(steps);
}
BENCHMARK(BM_ThrownBallSteps);

void BM_PitchSteps(benchmark::State &state)
{
    freshgame();
    game.pitchtempo = (90 - 20) * 25 >> 6;
    game.pitchkind = 5;
    const int32_t mound[3] = {-640, 96, 640}, to[3] = {0, 60, 0};
    int64_t steps = 0;
    for (auto _ : state) {
        ThrowPitch(mound, to, 0);
        int32_t n = game.ball.ticksleft;
        for (int32_t t = 0; t < n; t++)
            UpdatePitchFlight();
        steps += 2 * n; // the aiming pass flies it once more
        benchmark::DoNotOptimize(game.ball.pos);
    }
    state.SetItemsProcessed(steps);
}
BENCHMARK(BM_PitchSteps);

} // namespace
