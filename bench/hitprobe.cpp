// Batted balls of seeded whole games between two computer-managed sides, run
// by hand: how squarely and how well timed the computer batters meet the
// ball (by batting side), how often they plan a power swing, the launch
// speeds and carries of each kind of batted ball, and how far the park's
// wall stands along nine directions. Quick-simulated games and games on the
// field (frames not composed), of middling players or of spread ratings, as
// the whole-game runs choose them; the park is stadium row 0 of the sample
// disc.
#include "benchgame.h"
#include "cmn/createw.h"
#include "cmn/debug.h"
#include "cmn/inittmr.h"
#include "cmn/keyboard.h"
#include "cmn/memman.h"
#include "cmn/row.h"
#include "match/ballflight.h"
#include "match/cpubat.h"
#include "match/hitgen.h"
#include "match/matchloop.h"
#include "match/phases.h"
#include "game/stats.h"
#include "field/wall.h"
#include "pc/dosfs.h"
#include "pc/pc.h"
#include "render/camdir.h"
#include "field/loadani.h"
#include "game/game.h"
#include "instdat/install.h"
#include "shell/korva.h"
#include "tga/initgrf.h"
#include "rules/stats.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace
{

using namespace benchgame;

// What the batted balls of a run came to.
struct TALLY {
    int64_t plans, powerplans, pa, hr;
    int64_t balls, bykind[6];
    int64_t timing[8];           // |contact timing| by eighths, the last 1.0 itself
    double quality[2];           // sum of the contact quality by side
    int64_t side[2];             // contacts by side (0 right, 1 left)
    double speed[6], top[6];     // launch speed by kind: sum and largest
    int64_t fast[6];             // launches of 36 units a tick or more
    int64_t carry[8];            // fly-ball carries by 50 ft from 150 ft
    int64_t swings, met;         // computer swings at a pitch, and those that met it
    int64_t lead[12];            // ticks before the plate at the swing's start: <=5, 6..15, 16+
    int64_t leadmet[12];         // of those, the swings that met the ball
};

// Ticks before the ball reaches the plate at which the swing now on the
// batter began: the ball's depth over its speed along the pitch, plus the
// ticks the swing has played (four a frame).
int32_t swingstart(const FIELD_PLAYER &b)
{
    int32_t pos[3], vel[3];
    RotateEighthCopy(1, game.ball.pos, pos);
    RotateEighthCopy(1, game.ball.fvel, vel);
    if (vel[2] >= 0) return -1;
    double ahead = -pos[2] / (vel[2] / 65536.0);
    int32_t played = b.anim.frame * b.anim.ticks + (b.anim.ticks - b.anim.timer);
    return (int32_t)std::lround(ahead) + played;
}

void noteswing(TALLY &t, int32_t start, int32_t met)
{
    if (start < 0) return;
    int i = start <= 5 ? 0 : start >= 16 ? 11 : start - 5;
    t.swings++;
    t.lead[i]++;
    t.met += met;
    t.leadmet[i] += met;
}

// The launch speed of the ball in its first flight, whole units a tick as
// it was launched: its velocity taken back through the ticks it has flown
// (drag and gravity; the sideways spin force left out).
double launchspeed()
{
    const BALL_STATE &b = game.ball;
    double v[3] = {b.fvel[0] / 65536.0, b.fvel[1] / 65536.0, b.fvel[2] / 65536.0};
    double keep = 1.0 - 203.0 / 65536.0;
    for (int i = 0; i < b.flyticks; i++) {
        v[1] -= BALLGRAVITY / 65536.0;
        for (double &c : v)
            c /= keep;
    }
    return std::round(std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]));
}

void notelaunch(TALLY &t)
{
    int kind = game.hitkind;
    if (kind < 1 || kind > 5) return;
    t.balls++;
    t.bykind[kind]++;
    if (kind == HIT_BUNT) return;
    int32_t a = game.play.contacttiming < 0 ? -game.play.contacttiming : game.play.contacttiming;
    t.timing[a >= 65536 ? 7 : a / 9363]++;
    int left = game.batleft ? 1 : 0;
    t.side[left]++;
    t.quality[left] += game.play.contactquality / 65536.0;
    double s = launchspeed();
    t.speed[kind] += s;
    if (s > t.top[kind]) t.top[kind] = s;
    if (s >= 36) t.fast[kind]++;
    if (kind == HIT_FLY) {
        int ft = game.ball.distance / 16;
        int i = ft < 150 ? 0 : (ft - 150) / 50 + 1;
        t.carry[i > 7 ? 7 : i]++;
    }
}

struct Machine {
    int onfield;
    explicit Machine(int field) : onfield(field)
    {
        startmachine("korva-bench-hitprobe");
        if (onfield) addtimer(TimerTick);
    }
    ~Machine()
    {
        if (onfield) removetimer(TimerTick);
        stopmachine();
    }
    // One game from a fresh record, as the whole-game runs play it; 1 when
    // it ended.
    int play(uint32_t seed, int spread, TALLY &t)
    {
        startgame(seed, spread, onfield);
        // A pitch is counted once as it leaves the set-up, a batted ball
        // once in its first flight.
        int noted = 1;
        int32_t start = -1; // the current pitch's swing, ticks before the plate
        while (game.matchstate == MATCH_RUNNING && game.playticks < GAMETICKBOUND) {
            uint8_t before = game.phaseid;
            RunMatchFrame();
            FIELD_PLAYER *b = game.batter;
            if (before == PH_PITCHINFLIGHT && start < 0 && b && b->anim.id == 99 &&
                b->anim.frame < 2 && game.phaseid == PH_PITCHINFLIGHT)
                start = swingstart(*b);
            if (before == PH_PITCHINFLIGHT && game.phaseid != PH_PITCHINFLIGHT && start >= 0) {
                noteswing(t, start, game.play.hitcontact != 0);
                start = -1;
            }
            if (before == PH_PITCHSETUP && game.phaseid == PH_PITCHINFLIGHT) {
                start = -1;
                t.plans++;
                t.powerplans += cpuplan.kind == 2;
                noted = 0;
            }
            if (!noted && game.hitkind && game.ball.mode == 1 && game.ball.firstflight) {
                notelaunch(t);
                noted = 1;
            }
        }
        if (game.matchstate != MATCH_OVER) return 0;
        for (int s = 0; s < 2; s++)
            for (int i = 0; i < ROSTERSIZE; i++) {
                t.pa += GetAtBats(s, i, 1) + GetWalks(s, i, 1) + GetSacrificeFlies(s, i, 1);
                t.hr += GetHomeRuns(s, i, 1);
            }
        return 1;
    }
};

// Where the wall stands from home plate along nine directions from the
// third-base line (0) to the first-base line (16384), in feet.
void printfence()
{
    std::printf("  wall:");
    for (int32_t a = 0; a <= 16384; a += 2048) {
        double r = a / 65536.0 * 6.283185307179586;
        VECTOR3 from{0, 0, 0}, out{};
        VECTOR3 to{(int32_t)(-std::cos(r) * 9000), 0, (int32_t)(std::sin(r) * 9000)};
        if (WallCrossingPoint(&from, &to, &out))
            std::printf(" %d", (int)(std::sqrt((double)out.x * out.x + (double)out.z * out.z) / 16));
        else
            std::printf(" -");
    }
    std::printf(" ft\n");
}

void report(const TALLY &t, uint32_t games, int field, int spread)
{
    auto pct = [](int64_t a, int64_t b) { return b ? 100.0 * (double)a / (double)b : 0.0; };
    std::printf("%u %s games of %s players: %lld plate appearances, %lld home runs (%.1f per "
                "thousand); power swings %.1f%% of %lld pitches\n",
                games, field ? "on-the-field" : "quick",
                spread == LEAGUE ? "sample-league"
                : spread         ? "spread"
                                 : "middling",
                (long long)t.pa, (long long)t.hr, t.pa ? 1000.0 * (double)t.hr / (double)t.pa : 0,
                pct(t.powerplans, t.plans), (long long)t.plans);
    printfence();
    int64_t swung = t.side[0] + t.side[1];
    std::printf("  |timing| by eighths, the last 1.0:");
    for (int64_t n : t.timing)
        std::printf(" %.1f%%", pct(n, swung));
    std::printf("\n");
    for (int s = 0; s < 2; s++)
        if (t.side[s])
            std::printf("  %s-handed: %lld contacts, quality %.2f on average\n",
                        s ? "left" : "right", (long long)t.side[s],
                        t.quality[s] / (double)t.side[s]);
    static const char *const kinds[6] = {"", "fly", "line", "ground", "pop-up", "bunt"};
    for (int k = 1; k <= 4; k++)
        if (t.bykind[k])
            std::printf("  %-7s %5lld: launch %.1f on average, %.1f at most, %.1f%% at 36 or "
                        "more (units a tick)\n",
                        kinds[k], (long long)t.bykind[k], t.speed[k] / (double)t.bykind[k],
                        t.top[k], pct(t.fast[k], t.bykind[k]));
    std::printf("  fly carries, ft (<150, then by 50 to 450+):");
    for (int64_t n : t.carry)
        std::printf(" %lld", (long long)n);
    std::printf("\n");
    std::printf("  %lld swings, %.1f%% met; started, ticks before the plate (<=5, 6..15, "
                "16+): share%% / met%%\n   ",
                (long long)t.swings, pct(t.met, t.swings));
    for (int i = 0; i < 12; i++)
        std::printf(" %.1f/%.0f", pct(t.lead[i], t.swings), pct(t.leadmet[i], t.lead[i]));
    std::printf("\n");
}

// state.range(0) games from seed 1, on the field when state.range(1) is 0
// and quick-simulated when 1, of middling players when state.range(2) is 0,
// of spread ratings when 1, of the sample league's teams when 2.
void BM_BattedBalls(benchmark::State &state)
{
    uint32_t games = seededgames(state.range(0));
    int field = state.range(1) == 0;
    int spread = (int)state.range(2);
    Machine m(field);
    for (auto _ : state) {
        TALLY t{};
        uint32_t ended = 0;
        for (uint32_t seed = 1; seed <= games; seed++)
            ended += (uint32_t)m.play(seed, spread, t);
        report(t, ended, field, spread);
        state.counters["hr/pa"] = t.pa ? 1000.0 * (double)t.hr / (double)t.pa : 0;
    }
}

} // namespace

BENCHMARK(BM_BattedBalls)
    ->Args({100, 1, 0})
    ->Args({100, 1, 1})
    ->Args({100, 1, 2})
    ->Args({20, 0, 0})
    ->Args({20, 0, 1})
    ->Args({20, 0, 2})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
