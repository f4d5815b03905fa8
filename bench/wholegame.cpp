// Whole games between two computer-managed sides on the virtual clock, no
// sound and no controllers, on the sample disc in the park of stadium row
// 0: game ticks per host second of a quick-simulated game and of one played
// on the field with every frame composed and presented into the PC's video
// memory (goals: 6,000 ticks a second, and 100 times real time, the match's
// 60 ticks a second, drawn), and runs of seeded games that report hangs,
// the batting rates per plate appearance against the bands a baseball game
// should fall in, and how the pitches were thrown and swung at. A fatal
// stop ends the run with exit code 2.
#include "benchgame.h"
#include "cmn/debug.h"
#include "cmn/inittmr.h"
#include "cmn/createw.h"
#include "cmn/keyboard.h"
#include "cmn/memman.h"
#include "cmn/row.h"
#include "match/matchloop.h"
#include "match/ballflight.h"
#include "match/phases.h"
#include "game/stats.h"
#include "field/wall.h"
#include "match/pitch.h"
#include "pc/dosfs.h"
#include "pc/pc.h"
#include "pc/pcmem.h"
#include "pc/vga.h"
#include "boxcheck.h"
#include "render/camdir.h"
#include "render/dirty.h"
#include "render/display.h"
#include "render/fieldgfx.h"
#include "field/loadani.h"
#include "render/palette.h"
#include "render/stadium.h"
#include "game/game.h"
#include "instdat/install.h"
#include "tga/initgrf.h"
#include "shell/korva.h"
#include "font/textman.h"
#include "rules/stats.h"

#include <benchmark/benchmark.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <filesystem>
#include <string>

namespace
{

using namespace benchgame;
constexpr double MATCHTICKRATE = 60; // game ticks a second of real time

// How the pitches of a run were thrown and met. A pitch is in the zone when
// its flight, played on from its last frame in flight with nothing else
// running (the aftertouch steered it up to there), passes through the
// strike zone: a ball hit before it reaches the zone is judged by where it
// was headed.
struct PITCH_TALLY {
    int64_t pitches, inzone, swings, zoneswings, chases, contacts, hitbatters;
};

// Plays the pitch's flight to its end on a copy of the game record and
// puts the record back: 1 when it passes through the strike zone.
int32_t headsintozone()
{
    static std::unique_ptr<GAME_DEF> held(new GAME_DEF);
    std::memcpy(held.get(), &game, sizeof game);
    game.step = 1;
    for (int32_t n = 0; n < 600 && game.pitchflying && !game.strike && game.ball.ticksleft > -8; n++)
        UpdatePitchFlight();
    int32_t strike = game.strike;
    std::memcpy(&game, held.get(), sizeof game);
    return strike;
}

// Called after every frame: counts each pitch once, when its flight ends.
void tallypitch(PITCH_TALLY &t, uint8_t before, int32_t &inzone)
{
    if (game.phaseid == PH_PITCHINFLIGHT && game.pitchflying) inzone = headsintozone();
    if (before != PH_PITCHINFLIGHT || game.phaseid == PH_PITCHINFLIGHT || inzone < 0) return;
    t.pitches++;
    t.inzone += inzone;
    if (game.ctl.swung) {
        t.swings++;
        t.zoneswings += inzone;
        t.chases += !inzone;
    }
    t.contacts += game.play.hitcontact;
    t.hitbatters += game.phaseid == PH_WALKTOFIRST;
    inzone = -1;
}

// A quick-simulated game; a game on the field whose frames are not
// composed (what is drawn never changes a play); one drawn as in a window.
enum KIND { QUICK, FIELD, DRAWN };

struct Machine {
    int onfield, drawn;
    explicit Machine(KIND kind) : onfield(kind != QUICK), drawn(kind == DRAWN)
    {
        startmachine("korva-bench-wholegame");
        if (drawn) {
            // The display and the field's graphics as the program loads
            // them for a match: every frame is composed and presented.
            inittextman();
            AllocPaletteTables(1);
            LoadGameFonts();
            settextblend(0);
            LoadFieldGraphics();
            InitDirtyRects();
            setfont(gamefonts.fonthelv12);
            SetDisplayMode(1);
        }
        if (onfield) addtimer(TimerTick);
    }
    ~Machine()
    {
        if (onfield) removetimer(TimerTick);
        if (drawn) {
            FreeFieldGraphics();
            FreeGameFonts();
            FreeDisplayBuffers();
            AllocPaletteTables(0);
        }
        stopmachine();
    }
    // One game from a fresh record; its game ticks, or -1 when it hung.
    // With a tally, its pitches are counted in it; with spread, the players'
    // ratings are spread by the seed.
    int32_t play(uint32_t seed, PITCH_TALLY *tally = nullptr, int spread = 0)
    {
        newgame(seed, spread, onfield);
        int32_t inzone = -1;
        while (game.matchstate == MATCH_RUNNING && game.playticks < GAMETICKBOUND) {
            uint8_t before = game.phaseid;
            RunMatchFrame();
            if (tally) tallypitch(*tally, before, inzone);
        }
        return game.matchstate == MATCH_OVER ? game.playticks : -1;
    }
};

void gameticks(benchmark::State &state, KIND kind)
{
    Machine m(kind);
    int64_t ticks = 0;
    uint32_t seed = 1;
    for (auto _ : state) {
        int32_t t = m.play(seed++);
        if (t < 0) state.SkipWithError("a game did not end");
        ticks += t;
    }
    state.counters["gameticks/s"] = benchmark::Counter((double)ticks, benchmark::Counter::kIsRate);
    state.counters["x_realtime"] =
        benchmark::Counter((double)ticks / MATCHTICKRATE, benchmark::Counter::kIsRate);
}

void BM_QuickGame(benchmark::State &state)
{
    gameticks(state, QUICK);
}

void BM_GameOnTheField(benchmark::State &state)
{
    gameticks(state, DRAWN);
}

// Plausible bands for a season of baseball, per plate appearance (at-bats +
// walks + sacrifice flies), in thousandths.
struct BAND {
    const char *name;
    double low, high;
};
const BAND bands[] = {
    {"avg", 200, 320},
    {"k/pa", 100, 250},
    {"bb/pa", 50, 150},
    {"hr/pa", 10, 50},
};

// Seeded games played by hand (not in CI): state.range(0) games from seed
// 1, quick-simulated when state.range(1) is 1, on the field when 0 (its
// frames not composed: what is drawn never changes a play), of
// middling players when state.range(2) is 0, of spread ratings when 1. Reports
// how many ended (a hang is a game still running at the tick bound), the
// rates against their bands, runs a game, and the pitches' tally.
void BM_SeededGames(benchmark::State &state)
{
    uint32_t games = (uint32_t)state.range(0);
    int quick = state.range(1) == 1;
    int spread = state.range(2) == 1;
    Machine m(quick ? QUICK : FIELD);
    for (auto _ : state) {
        int64_t ended = 0, pa = 0, ab = 0, hits = 0, k = 0, bb = 0, hr = 0, runs = 0, hbp = 0;
        PITCH_TALLY t{};
        for (uint32_t seed = 1; seed <= games; seed++) {
            int64_t hitbefore = t.hitbatters;
            // A hung game's half-played box score is left out of the rates.
            if (m.play(seed, &t, spread) < 0) {
                std::printf("  seed %u hung: inning %d, phase %d, outs %d, state %d\n", seed,
                            (int)game.inning, (int)game.phaseid, (int)game.count[2],
                            (int)game.matchstate);
                continue;
            }
            ended++;
            // The box score counts a hit batter among the walks.
            hbp += t.hitbatters - hitbefore;
            bb -= t.hitbatters - hitbefore;
            for (int s = 0; s < 2; s++) {
                for (int i = 0; i < ROSTERSIZE; i++) {
                    ab += GetAtBats(s, i, 1);
                    hits += GetHits(s, i, 1);
                    k += GetStrikeouts(s, i, 1);
                    bb += GetWalks(s, i, 1);
                    hr += GetHomeRuns(s, i, 1);
                    pa += GetAtBats(s, i, 1) + GetWalks(s, i, 1) + GetSacrificeFlies(s, i, 1);
                }
                runs += game.linescore[s][0];
            }
        }
        double rate[4] = {ab ? (double)hits * 1000 / (double)ab : 0,
                          pa ? (double)k * 1000 / (double)pa : 0,
                          pa ? (double)bb * 1000 / (double)pa : 0,
                          pa ? (double)hr * 1000 / (double)pa : 0};
        state.counters["ended"] = (double)ended;
        state.counters["hung"] = (double)(games - ended);
        for (int i = 0; i < 4; i++)
            state.counters[bands[i].name] = rate[i];
        state.counters["runs/game"] = ended ? (double)runs / (double)ended : 0;
        std::printf("%u %s games of %s players in a park of %d wall segments: %lld ended, %u "
                    "hung; %lld plate appearances\n",
                    games, quick ? "quick" : "on-the-field", spread ? "spread" : "middling",
                    (int)walloutline.count,
                    (long long)ended, games - (uint32_t)ended, (long long)pa);
        for (int i = 0; i < 4; i++)
            std::printf("  %-6s %6.1f  band %.0f-%.0f  %s\n", bands[i].name, rate[i], bands[i].low,
                        bands[i].high,
                        rate[i] >= bands[i].low && rate[i] <= bands[i].high ? "in" : "OUT");
        std::printf("  runs a game %.2f\n", ended ? (double)runs / (double)ended : 0);
        auto pct = [](int64_t a, int64_t b) { return b ? 100.0 * (double)a / (double)b : 0.0; };
        std::printf("  pitches %lld: in the zone %.1f%%, swung at %.1f%% (in the zone %.1f%%, "
                    "out of it %.1f%%), met %.1f%% of swings\n",
                    (long long)t.pitches, pct(t.inzone, t.pitches), pct(t.swings, t.pitches),
                    pct(t.zoneswings, t.inzone), pct(t.chases, t.pitches - t.inzone),
                    pct(t.contacts, t.swings));
        std::printf("  hit batters %lld (left out of bb/pa), %.2f a game\n", (long long)hbp,
                    ended ? (double)hbp / (double)ended : 0);
    }
}

// The box score of the game just played: the line score, the runs by
// inning and every batter's and pitcher's line, one a roster slot that
// played.
void printboxscore(const char *kind, uint32_t seed, int32_t ticks)
{
    std::printf("game %s seed %u ticks %d: %s\n", kind, seed, (int)ticks,
                boxscoreline(game).c_str());
    for (int s = 0; s < 2; s++) {
        std::printf("  side %d innings", s);
        for (int i = 1; i <= MAXINNINGS; i++)
            std::printf(" %d", game.runsbyinning[s][i]);
        std::printf("; winner %d/%d loser %d/%d\n", game.winside, game.winpitcher, game.loseside,
                    game.losepitcher);
        for (int i = 0; i < ROSTERSIZE; i++) {
            int32_t pa = GetAtBats(s, i, 1) + GetWalks(s, i, 1) + GetSacrificeFlies(s, i, 1);
            if (pa)
                std::printf(
                    "  side %d slot %2d ab %d r %d h %d 2b %d 3b %d hr %d rbi %d bb %d k %d "
                    "sf %d sb %d cs %d po %d a %d e %d\n",
                    s, i, GetAtBats(s, i, 1), GetRuns(s, i, 1), GetHits(s, i, 1),
                    GetDoubles(s, i, 1), GetTriples(s, i, 1), GetHomeRuns(s, i, 1), GetRbi(s, i, 1),
                    GetWalks(s, i, 1), GetStrikeouts(s, i, 1), GetSacrificeFlies(s, i, 1),
                    GetStolenBases(s, i, 1), GetCaughtStealing(s, i, 1), GetPutouts(s, i, 1),
                    GetAssists(s, i, 1), GetErrors(s, i, 1));
            if (GetOutsPitched(s, i, 1) || GetHitsAllowed(s, i, 1) || GetWalksAllowed(s, i, 1))
                std::printf("  side %d slot %2d outs %d ha %d bba %d so %d\n", s, i,
                            GetOutsPitched(s, i, 1), GetHitsAllowed(s, i, 1),
                            GetWalksAllowed(s, i, 1), GetPitcherStrikeouts(s, i, 1));
        }
    }
}

// The picture the screen shows, hashed as the snapshots' "Raw picture"
// record: FNV-1a over each pixel's red, green and blue.
void printpicture(uint32_t frame)
{
    int w = 0, h = 0;
    const uint32_t *p = pcvgascanout(&w, &h);
    uint64_t hash = 1469598103934665603ull;
    for (int i = 0; p && i < w * h; i++)
        for (int shift : {16, 8, 0})
            hash = (hash ^ ((p[i] >> shift) & 0xFF)) * 1099511628211ull;
    std::printf("frame %u %dx%d %016" PRIx64 "\n", frame, w, h, hash);
}

// Seeded games whose every result is kept to compare two builds that must
// play alike (run by hand): seeds 1 to state.range(0), quick-simulated
// (state.range(1) 0), on the field with the frames not composed (1) or
// drawn (2). Each game's box score goes to standard output; drawn, the
// picture after each of its first state.range(2) frames. With
// KORVA_BENCH_RECORDS naming a folder, each game's record bytes are written
// there as <kind>-<seed>.rec, and record.map gives the addresses its
// pointers may hold (the record itself, the PC's memory) so that a reader
// can tell them apart from one run to another.
void BM_GameRecords(benchmark::State &state)
{
    static const char *const kinds[3] = {"quick", "field", "drawn"};
    uint32_t games = (uint32_t)state.range(0);
    int kind = (int)state.range(1);
    uint32_t frames = (uint32_t)state.range(2);
    const char *folder = std::getenv("KORVA_BENCH_RECORDS");
    Machine m(kind == 0 ? QUICK : kind == 1 ? FIELD : DRAWN);
    for (auto _ : state) {
        for (uint32_t seed = 1; seed <= games; seed++) {
            newgame(seed, 0, m.onfield);
            uint32_t frame = 0;
            while (game.matchstate == MATCH_RUNNING && game.playticks < GAMETICKBOUND) {
                RunMatchFrame();
                if (m.drawn && frame < frames) printpicture(frame);
                frame++;
            }
            printboxscore(kinds[kind], seed, game.matchstate == MATCH_OVER ? game.playticks : -1);
            if (!folder || !*folder) continue;
            std::string name = std::string(folder) + "/" + kinds[kind] + "-" + std::to_string(seed);
            std::FILE *f = std::fopen((name + ".rec").c_str(), "wb");
            int written = f && std::fwrite(&game, 1, sizeof game, f) == sizeof game;
            if (f && std::fclose(f) != 0) written = 0;
            std::FILE *map = std::fopen((std::string(folder) + "/record.map").c_str(), "w");
            if (!map) written = 0;
            if (map &&
                std::fprintf(map, "game %" PRIuPTR " %zu\npcmemory %" PRIuPTR " %u\n",
                             (uintptr_t)&game, sizeof game, (uintptr_t)pcmemory, pcmemsize) <= 0)
                written = 0;
            if (map && std::fclose(map) != 0) written = 0;
            if (!written) state.SkipWithError("the game record could not be written");
        }
    }
}

} // namespace

BENCHMARK(BM_QuickGame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameOnTheField)->Unit(benchmark::kMillisecond);
// The 100-game runs of quick games, and shorter runs on the field to show
// the same players there.
BENCHMARK(BM_SeededGames)
    ->Args({100, 1, 1})
    ->Args({100, 1, 0})
    ->Args({20, 0, 1})
    ->Args({20, 0, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
// The games kept to compare two builds: twenty quick, three on the field,
// one drawn with its first 2,000 pictures.
BENCHMARK(BM_GameRecords)
    ->Args({20, 0, 0})
    ->Args({3, 1, 0})
    ->Args({1, 2, 2000})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
