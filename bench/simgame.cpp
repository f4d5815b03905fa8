// The quick game simulator on the sample disc: simulated games a host
// second between two teams of the sample league (goal: 20,000), beside a
// quick-simulated match of the same teams in the same run; a whole
// 162-game season with its saves, in host seconds; and the simulator's
// batting rates for the sample league and for a league of all 4s, to be
// read beside the match's (bench_wholegame). A fatal stop ends the run with
// exit code 2.
#include "benchgame.h"
#include "seasonrun.h"
#include "league/gamesetup.h"
#include "league/simulate.h"
#include "match/matchloop.h"
#include "cmn/debug.h"
#include "game/game.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

using namespace benchgame;

struct Machine {
    Machine()
    {
        startmachine("korva-bench-simgame");
        loadleague();
    }
    ~Machine() { stopmachine(); }
};

// The sample league's game of the seed, set up as a season's quick game.
void simleaguegame(uint32_t seed)
{
    int32_t home, away;
    leagueteams(seed, home, away);
    InitGame(1, home, away, 0, -1, 0, 9, 0, -1);
    setrandomseed(seed);
    SimulateGame();
}

// The games with their set-up by the league (range 1), or the simulator
// alone, the set-up outside the timing (range 0).
void BM_SimulatedGame(benchmark::State &state)
{
    Machine m;
    uint32_t seed = 1;
    int setup = state.range(0) == 1;
    for (auto _ : state) {
        int32_t home, away;
        leagueteams(seed, home, away);
        if (!setup) state.PauseTiming();
        InitGame(1, home, away, 0, -1, 0, 9, 0, -1);
        setrandomseed(seed++);
        if (!setup) state.ResumeTiming();
        SimulateGame();
    }
    state.counters["games/s"] =
        benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulatedGame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_QuickMatch(benchmark::State &state)
{
    Machine m;
    uint32_t seed = 1;
    for (auto _ : state) {
        newleaguegame(seed++, 0);
        while (game.matchstate == MATCH_RUNNING && game.playticks < GAMETICKBOUND)
            RunMatchFrame();
    }
    state.counters["games/s"] =
        benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_QuickMatch)->Unit(benchmark::kMillisecond);

// 162-game seasons from a fresh master save: every place simulated and
// recorded (the master and the season slot written after each game), the
// seeds 1..n (the second argument) one after another. Each season's figures
// go to stderr; the counters give their spread, the least and the most of
// each: AVG, strike-outs, walks and home runs per plate appearance, runs a
// team game, the home-run leader, the best ERA and the counters that
// filled (the byte counters, which stop at 255, apart from the wider).
// With KORVA_BENCHGAMES set (the suite's run) one 26-game season stands
// in.
void BM_SimulatedSeason(benchmark::State &state)
{
    Machine m;
    int faults = 0;
    int32_t length = std::getenv("KORVA_BENCHGAMES") ? 0 : (int32_t)state.range(0);
    uint32_t seasons = std::getenv("KORVA_BENCHGAMES") ? 1 : (uint32_t)state.range(1);
    struct SPREAD {
        double least = 1e9, most = -1e9;
        void add(double v) { least = std::min(least, v), most = std::max(most, v); }
    };
    SPREAD avg, k, bb, hr, runs, leader, era, full, fullwide;
    for (auto _ : state) {
        for (uint32_t seed = 1; seed <= seasons; seed++) {
            SEASON_RUN run = runseason(length, 0, 9, seed);
            faults += (int)run.faults.size();
            std::fprintf(stderr, "season of seed %u:\n%s", seed, seasonrunreport(run).c_str());
            double pa = run.plateappearances > 0 ? (double)run.plateappearances : 1;
            avg.add(run.atbats ? (double)run.hits / (double)run.atbats : 0);
            k.add((double)run.strikeouts / pa);
            bb.add((double)run.walks / pa);
            hr.add((double)run.homeruns / pa);
            runs.add(run.games ? (double)run.runs / (2.0 * run.games) : 0);
            for (int l = 0; l < 2; l++) {
                leader.add(run.hrleaders[l]);
                era.add(run.besteras[l] / 100.0);
            }
            // The byte counters (at 255), apart from the wider ones.
            int32_t filled = 0, wider = 0;
            for (int c = 0; c < NUMBATCOUNTERS; c++)
                (BattingCounterMax((BAT_COUNTER)c) == 255 ? filled : wider) += run.fullbatting[c];
            for (int c = 0; c < NUMPITCOUNTERS; c++)
                (PitchingCounterMax((PIT_COUNTER)c) == 255 ? filled : wider) += run.fullpitching[c];
            full.add(filled);
            fullwide.add(wider);
        }
    }
    auto report = [&state](const char *name, const SPREAD &s) {
        state.counters[std::string(name) + " least"] = s.least;
        state.counters[std::string(name) + " most"] = s.most;
    };
    report("avg", avg);
    report("k/pa", k);
    report("bb/pa", bb);
    report("hr/pa", hr);
    report("runs/side", runs);
    report("hr leader", leader);
    report("best era", era);
    report("full 255 counters", full);
    report("full wider counters", fullwide);
    if (faults) state.SkipWithError("the season broke a rule");
}
BENCHMARK(BM_SimulatedSeason)->Args({3, 5})->Unit(benchmark::kSecond)->Iterations(1);

// Batting rates of simulated games: per plate appearance (at-bats + walks)
// and the average per at-bat; the sample league's teams (range 1 = 1) or
// two sides of all 4s, their data-base ratings 4 too (range 1 = 0).
void BM_SimulatorRates(benchmark::State &state)
{
    Machine m;
    int league = state.range(1) == 1;
    int64_t ab = 0, hits = 0, k = 0, bb = 0, hr = 0, runs = 0, sides = 0;
    for (auto _ : state) {
        uint32_t games = seededgames(state.range(0));
        for (uint32_t seed = 1; seed <= games; seed++) {
            if (league) {
                simleaguegame(seed);
            } else {
                newgame(seed, 0, 0);
                for (int s = 0; s < 2; s++)
                    for (PLAYER_ATTR &a : game.attribs[s]) {
                        SetAttr(a, AF_DBRATING1, 4);
                        SetAttr(a, AF_DBRATING2, 4);
                    }
                SimulateGame();
            }
            for (int s = 0; s < 2; s++) {
                for (int slot = 0; slot < ROSTERSIZE; slot++) {
                    const BATTING_STATS &b = game.batbox[s][slot].stats[BOX_GAME];
                    ab += GetBattingCounter(b, BC_ATBATS);
                    hits += GetBattingCounter(b, BC_SINGLES) + GetBattingCounter(b, BC_DOUBLES) +
                            GetBattingCounter(b, BC_TRIPLES) + GetBattingCounter(b, BC_HOMERUNS);
                    k += GetBattingCounter(b, BC_STRIKEOUTS);
                    bb += GetBattingCounter(b, BC_WALKS);
                    hr += GetBattingCounter(b, BC_HOMERUNS);
                }
                runs += game.linescore[s][0];
                sides++;
            }
        }
    }
    double pa = (double)(ab + bb);
    state.counters["avg"] = ab ? (double)hits * 1000 / (double)ab : 0;
    state.counters["k/pa"] = pa ? (double)k * 1000 / pa : 0;
    state.counters["bb/pa"] = pa ? (double)bb * 1000 / pa : 0;
    state.counters["hr/pa"] = pa ? (double)hr * 1000 / pa : 0;
    state.counters["runs/side"] = sides ? (double)runs / (double)sides : 0;
}
BENCHMARK(BM_SimulatorRates)
    ->Args({2000, 1})
    ->Args({2000, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
