// Whole games between two computer-managed sides on the virtual clock, no
// controllers and (but for the sounded game's run) no sound, on the sample disc in the park of
// stadium row 0: game ticks per host second of a quick-simulated game and of one played on the
// field with every frame composed and presented into the PC's video memory (goals: 6,000 ticks a
// second, and 100 times real time, the match's 60 ticks a second, drawn), and runs of seeded games
// that report hangs, the batting rates per plate appearance against the bands a baseball game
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
#include "game/ratings.h"
#include "audio/crowd.h"
#include "audio/organ.h"
#include "audio/sndpxp.h"
#include "pc/dosfs.h"
#include "pc/sound.h"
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

#include <chrono>
#include "rules/choices.h"
#include "rules/stats.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>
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
    int64_t pitches, inzone, swings, zoneswings, chases, contacts, hitbatters, fouls;
    // Balls put in play fair by kind (1 fly .. 5 bunt): how many, how many
    // went for hits and home runs, and their launch speeds summed.
    int64_t inplay[6], hits[6], homers[6], speed[6];
    // The same balls by how a fielder first took them (FIELDED), and how
    // many of those went for hits.
    int64_t fielded[6][4], fieldedhits[6][4];
    // The contacts' timing (signed, 16.16: early above 0) and squareness
    // summed, and their count; and how many met the ball at either edge of
    // the timing's range.
    int64_t timing, absolutetiming, square, met, edge;
};

// The hits and home runs of both sides so far.
void hitsnow(int64_t &hits, int64_t &hr)
{
    hits = hr = 0;
    for (int s = 0; s < 2; s++)
        for (int i = 0; i < game.nplayers[s] && i < ROSTERSIZE; i++) {
            hits += GetHits(s, i, 1);
            hr += GetHomeRuns(s, i, 1);
        }
}

// How a fielder first took a ball in play: not at all (a home run, a ball
// thrown in after the play), caught in the air, picked up by an infielder
// (the pitcher and catcher among them), by an outfielder.
enum FIELDED { UNFIELDED, INTHEAIR, BYINFIELD, BYOUTFIELD };

// The ball in play being followed: its kind, the hits and home runs
// before it, whether a foul was called on it (the call is cleared when
// the next pitch is set up, before the ball is tallied), how it was
// first fielded, and whether it was live at the end of the last frame (a
// ball taken later is handed about after the play).
struct INPLAY {
    int32_t kind, foul, fielded, live;
    int64_t hits, hr, speed;
};

// Called after every frame: a ball's kind and launch speed when it leaves
// the bat, and, when no foul was called on it, what it came to once the
// next pitch is thrown or the game ends.
void tallyinplay(PITCH_TALLY &t, INPLAY &ip, int32_t launched, int32_t ended)
{
    if (ip.kind && game.foulseen) ip.foul = 1;
    if (ip.kind && ip.live && ip.fielded == UNFIELDED && game.holder)
        ip.fielded = game.flyout                       ? INTHEAIR
                     : game.holder->position <= POS_3B ? BYINFIELD
                                                       : BYOUTFIELD;
    if (ip.kind && (ended || game.phaseid == PH_PITCHINFLIGHT)) {
        int64_t hits, hr;
        hitsnow(hits, hr);
        if (!ip.foul) {
            t.inplay[ip.kind]++;
            t.hits[ip.kind] += hits > ip.hits;
            t.homers[ip.kind] += hr > ip.hr;
            t.speed[ip.kind] += ip.speed;
            t.fielded[ip.kind][ip.fielded]++;
            t.fieldedhits[ip.kind][ip.fielded] += hits > ip.hits;
        }
        ip.kind = 0;
    }
    if (launched && game.hitkind >= 1 && game.hitkind <= 5) {
        ip.kind = game.hitkind;
        ip.foul = 0;
        ip.fielded = UNFIELDED;
        ip.live = 0;
        hitsnow(ip.hits, ip.hr);
        t.met++;
        t.timing += game.play.contacttiming;
        t.absolutetiming += std::abs(game.play.contacttiming);
        t.edge += std::abs(game.play.contacttiming) >= 65536;
        t.square += game.play.contactquality;
        const int32_t *v = game.ball.fvel;
        ip.speed =
            (int64_t)std::sqrt((double)v[0] * v[0] + (double)v[1] * v[1] + (double)v[2] * v[2]) >>
            16;
    }
    ip.live = game.phaseid == PH_BALLINPLAY || game.phaseid == PH_BALLISLOOSE;
}

// Plays the pitch's flight to its end on a copy of the game record and
// puts the record back: 1 when it passes through the strike zone.
int32_t headsintozone()
{
    static std::unique_ptr<GAME_DEF> held(new GAME_DEF);
    std::memcpy(held.get(), &game, sizeof game);
    game.step = 1;
    for (int32_t n = 0; n < 600 && game.pitchflying && !game.strike && game.ball.ticksleft > -8;
         n++)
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
    int onfield, drawn, sounded;
    explicit Machine(KIND kind, int sound = 0)
        : onfield(kind != QUICK), drawn(kind == DRAWN), sounded(sound)
    {
        startmachine("korva-bench-wholegame");
        if (sounded) {
            // A Sound Blaster 16 fitted and opened as the install names it;
            // every volume full.
            SOUND_SETUP card;
            card.type = SND_SB16;
            pcsoundsetup(card);
            pcputenv("BLASTER", "A220 I5 D1 H5 T6");
            sounddriver = 5;
            gv.musicvol = gv.crowdvol = gv.sfxvol = gv.speechvol = 127;
            if (OpenSound() < 0) std::fprintf(stderr, "the sound did not open\n");
        }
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
        if (sounded) CloseSound();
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
    // With a tally, its pitches are counted in it; the players are those
    // of the run (PLAYERS).
    int32_t play(uint32_t seed, PITCH_TALLY *tally = nullptr, int players = MIDDLING)
    {
        startgame(seed, players, onfield);
        if (sounded) {
            // The match's start as the program plays it: its banks, crowd
            // and organ.
            hooks.loadgamebank();
            hooks.loadcrowd();
            hooks.openorgan();
            hooks.excitecrowd(1633, 2);
            hooks.crowdcue("APPLAUS2");
        }
        int32_t inzone = -1;
        uint8_t foul = 0;
        INPLAY ip{};
        while (game.matchstate == MATCH_RUNNING && game.playticks < GAMETICKBOUND) {
            uint8_t before = game.phaseid;
            uint8_t contactbefore = game.play.hitcontact;
            RunMatchFrame();
            if (tally) tallypitch(*tally, before, inzone);
            if (tally)
                tallyinplay(*tally, ip, !contactbefore && game.play.hitcontact,
                            game.matchstate != MATCH_RUNNING);
            if (tally && game.foulseen && !foul) tally->fouls++;
            foul = game.foulseen;
        }
        if (sounded) {
            FreeCrowd();
            CloseOrgan();
            FreeSoundBank(gamebankslot);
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

// The same seeded games drawn, silent and then sounded through a Sound
// Blaster 16 with the crowd, the organ, the cues and the effects: the host
// time of each, the sounded speed as a share of the silent (goal: 0.8 or
// more), and the line scores, which the sound must leave alone.
void BM_SoundedGame(benchmark::State &state)
{
    double silent = 0, sounded = 0;
    uint32_t seed = 1;
    int differ = 0;
    // The suite's run of every bench plays one inning of each.
    if (std::getenv("KORVA_BENCHGAMES")) setenv("KORVA_INNINGLIMIT", "1", 1);
    for (auto _ : state) {
        uint8_t lines[2][2][4];
        for (int sound = 0; sound < 2; sound++) {
            Machine m(DRAWN, sound);
            auto begun = std::chrono::steady_clock::now();
            if (m.play(seed) < 0) state.SkipWithError("a game did not end");
            std::chrono::duration<double> took = std::chrono::steady_clock::now() - begun;
            (sound ? sounded : silent) += took.count();
            std::memcpy(lines[sound], game.linescore, sizeof lines[sound]);
        }
        differ += std::memcmp(lines[0], lines[1], sizeof lines[0]) != 0;
        seed++;
    }
    if (std::getenv("KORVA_BENCHGAMES")) unsetenv("KORVA_INNINGLIMIT");
    if (differ) state.SkipWithError("the sound changed a game's line score");
    state.counters["silent_s"] = silent;
    state.counters["sounded_s"] = sounded;
    state.counters["sounded_speed"] = sounded > 0 ? silent / sounded : 0;
}

void BM_QuickGame(benchmark::State &state)
{
    gameticks(state, QUICK);
}

void BM_GameOnTheField(benchmark::State &state)
{
    gameticks(state, DRAWN);
}

// The bands a game between computer sides should fall in; rates per plate
// appearance (at-bats + walks + sacrifice flies) in thousandths, the
// average per at-bat.
struct BAND {
    const char *name;
    double low, high;
};
// A side's errors, its starter's innings and the pitchers it used, a game,
// against the era's (1996: 0.5-1.0 errors a team game, starters going about
// six innings and a side using about three pitchers).
enum FIGURE {
    AVG,
    KPA,
    BBPA,
    HRPA,
    HBPGAME,
    RUNSSIDE,
    PITCHESPA,
    ERRORSSIDE,
    STARTERINNINGS,
    PITCHERSSIDE,
    NUMFIGURES
};
const BAND bands[NUMFIGURES] = {
    {"avg", 240, 290},           {"k/pa", 130, 220},        {"bb/pa", 40, 100},
    {"hr/pa", 15, 40},           {"hbp/game", 0, 1},        {"runs/side", 3.5, 6},
    {"pitches/pa", 3.3, 4.2},    {"errors/side", 0.5, 1.0}, {"starter ip", 5.5, 6.5},
    {"pitchers/side", 2.5, 3.5},
};
// The figures that are counts a game, not rates of the plate appearances.
int pergame(int f)
{
    return f == HBPGAME || f == RUNSSIDE || f >= ERRORSSIDE;
}

// The bunts of a run: the box score counts none, the play-by-play calls
// each (a bunt put in play, and its end: a sacrifice or the batter safe).
struct BUNT_TALLY {
    int64_t inplay, sacrifices, safe;
};
BUNT_TALLY bunts;
void (*buntcall)(int32_t, int32_t, int32_t);
void (*buntresultcall)(int32_t);
void countbunt(int32_t kind, int32_t situation, int32_t speech)
{
    if (kind == 1) bunts.inplay++;
    buntcall(kind, situation, speech);
}
void countbuntresult(int32_t safe)
{
    (safe ? bunts.safe : bunts.sacrifices)++;
    buntresultcall(safe);
}
// Registered after the drawing's and the sound's fillers, it counts the
// calls and hands each on to what they filled.
void fillbuntcount(MATCH_HOOKS *table)
{
    buntcall = table->announcebunt;
    buntresultcall = table->announcebuntresult;
    table->announcebunt = countbunt;
    table->announcebuntresult = countbuntresult;
}

// One game's counts; the box score counts a hit batter among the walks,
// which here are the walks alone.
struct GAMECOUNT {
    int64_t pa, ab, hits, k, bb, hr, hbp, runs, pitches, sb, cs, faults;
    // Both sides' errors, outs their starters got and pitchers used; the
    // most walks and hit batters charged to one pitcher of the game.
    int64_t errors, starterouts, pitchers, mostwalks;
    double figure(int f) const
    {
        auto per = [](int64_t a, int64_t b, double scale) {
            return b ? (double)a * scale / (double)b : 0;
        };
        switch (f) {
        case AVG: return per(hits, ab, 1000);
        case KPA: return per(k, pa, 1000);
        case BBPA: return per(bb, pa, 1000);
        case HRPA: return per(hr, pa, 1000);
        case HBPGAME: return (double)hbp;
        case RUNSSIDE: return (double)runs / 2;
        case ERRORSSIDE: return (double)errors / 2;
        case STARTERINNINGS: return (double)starterouts / 6;
        case PITCHERSSIDE: return (double)pitchers / 2;
        default: return per(pitches, pa, 1);
        }
    }
};

// A batter's or a pitcher's counts over the run, with the rating he is
// ranked by.
struct PLAYERCOUNT {
    int32_t rating;
    int64_t pa, ab, hits, hr, outs, runs;
};

// Who a roster slot is across the run: in the sample league the team's
// player, elsewhere a player of that game only.
int64_t playerkey(uint32_t seed, int players, int side, int slot)
{
    if (players == LEAGUE) return (int64_t)game.team[side] * ROSTERSIZE + slot;
    return ((int64_t)seed * 2 + side) * ROSTERSIZE + slot;
}

GAMECOUNT countgame(uint32_t seed, int players, int64_t hbp, int64_t pitches,
                    std::map<int64_t, PLAYERCOUNT> &batters,
                    std::map<int64_t, PLAYERCOUNT> &pitchers)
{
    GAMECOUNT g{};
    g.hbp = hbp;
    g.bb = -hbp;
    g.pitches = pitches;
    for (int s = 0; s < 2; s++) {
        for (int i = 0; i < game.nplayers[s] && i < ROSTERSIZE; i++) {
            int64_t ab = GetAtBats(s, i, 1), hits = GetHits(s, i, 1), hr = GetHomeRuns(s, i, 1);
            int64_t pa = ab + GetWalks(s, i, 1) + GetSacrificeFlies(s, i, 1);
            g.ab += ab;
            g.hits += hits;
            g.k += GetStrikeouts(s, i, 1);
            g.bb += GetWalks(s, i, 1);
            g.hr += hr;
            g.pa += pa;
            g.sb += GetStolenBases(s, i, 1);
            g.cs += GetCaughtStealing(s, i, 1);
            const PLAYER_ATTR *a = &game.attribs[s][i];
            if (pa) {
                PLAYERCOUNT &c = batters[playerkey(seed, players, s, i)];
                c.rating = (int32_t)(RatingContact(a) + RatingPower(a));
                c.pa += pa;
                c.ab += ab;
                c.hits += hits;
                c.hr += hr;
            }
            uint8_t idx = game.pitchidx[s][i];
            int64_t outs = GetOutsPitched(s, i, 1);
            if (NaturalPosition(a) == POS_P && HasAppeared(s, i)) g.pitchers++;
            if (i == game.starter[s]) g.starterouts += outs;
            g.mostwalks = std::max<int64_t>(g.mostwalks, GetWalksAllowed(s, i, 1));
            if (idx < STAFFSIZE && outs) {
                const PITCHER_ATTR &p = game.pitchers[s][idx];
                PLAYERCOUNT &c = pitchers[playerkey(seed, players, s, i)];
                c.rating = 0;
                for (int f = PF_PITCH1; f <= PF_PITCH8; f++)
                    c.rating += (int32_t)GetPitcherField(p, (PITCHER_FIELD)f);
                c.outs += outs;
                c.runs += GetEarnedRuns(s, i, 1);
            }
        }
        g.runs += game.linescore[s][0];
        g.errors += game.linescore[s][2];
    }
    g.faults = (int64_t)checkboxscore(game).size();
    return g;
}

// The best and the worst fifth of the players by rating (pitchers: the
// fewest outs among them count as much as the most); nothing when every
// rating is alike.
void fifths(std::map<int64_t, PLAYERCOUNT> &all, PLAYERCOUNT &top, PLAYERCOUNT &bottom)
{
    std::vector<PLAYERCOUNT> v;
    for (auto &kv : all)
        v.push_back(kv.second);
    std::sort(v.begin(), v.end(),
              [](const PLAYERCOUNT &a, const PLAYERCOUNT &b) { return a.rating > b.rating; });
    top = bottom = PLAYERCOUNT{};
    if (v.empty() || v.front().rating == v.back().rating) return;
    size_t n = v.size() / 5 ? v.size() / 5 : 1;
    auto add = [](PLAYERCOUNT &to, const PLAYERCOUNT &c) {
        to.pa += c.pa;
        to.ab += c.ab;
        to.hits += c.hits;
        to.hr += c.hr;
        to.outs += c.outs;
        to.runs += c.runs;
    };
    top.rating = v[n - 1].rating;
    bottom.rating = v[v.size() - n].rating;
    for (size_t i = 0; i < n; i++) {
        add(top, v[i]);
        add(bottom, v[v.size() - 1 - i]);
    }
}

// The first seed of a seeded run: 1, or KORVA_BENCH_FIRSTSEED, so that
// runs of other games may be pooled with it.
uint32_t firstseed()
{
    const char *first = std::getenv("KORVA_BENCH_FIRSTSEED");
    long n = first ? std::atol(first) : 1;
    return n >= 1 ? (uint32_t)n : 1;
}

// Seeded games played by hand (not in CI but for one game a kind):
// state.range(0) games from seed 1 (or firstseed()), quick-simulated when state.range(1) is
// 1, on the field when 0 (its frames not composed: what is drawn never
// changes a play), of middling players when state.range(2) is 0, of spread
// ratings when 1, of the sample league's teams when 2. Reports how many
// ended (a hang is a game still running at the tick bound), each figure
// against its band with its spread over the games (the standard deviation
// of one game's figure, and the standard error of the run's), the
// pitches' tally, and how the best fifth of the batters and pitchers fared
// against the worst, and the balls in play by kind.
void BM_SeededGames(benchmark::State &state)
{
    uint32_t games = seededgames(state.range(0));
    int quick = state.range(1) == 1;
    int players = (int)state.range(2);
    Machine m(quick ? QUICK : FIELD);
    RegisterMatchHooks(fillbuntcount);
    static const char *const playernames[3] = {"middling", "spread", "sample-league"};
    for (auto _ : state) {
        std::vector<GAMECOUNT> counts;
        GAMECOUNT sum{};
        std::map<int64_t, PLAYERCOUNT> batters, pitchers;
        PITCH_TALLY t{};
        bunts = BUNT_TALLY{};
        int64_t faultgames = 0;
        // Games in which one pitcher was charged more than WALKSBOUND walks
        // and hit batters, and the game with the most.
        constexpr int64_t WALKSBOUND = 12;
        int64_t wildgames = 0;
        uint32_t mostwalksseed = 0;
        // Each game's share of its balls in play by kind (1 fly .. 5 bunt).
        std::vector<std::array<double, 6>> mixes;
        const uint32_t first = firstseed();
        for (uint32_t seed = first; seed < first + games; seed++) {
            int64_t hitbefore = t.hitbatters, pitchbefore = t.pitches;
            int64_t inplaybefore[6];
            std::memcpy(inplaybefore, t.inplay, sizeof inplaybefore);
            // A hung game's half-played box score is left out of the rates.
            if (m.play(seed, &t, players) < 0) {
                std::printf("  seed %u hung: inning %d, phase %d, outs %d, state %d\n", seed,
                            (int)game.inning, (int)game.phaseid, (int)game.count[2],
                            (int)game.matchstate);
                continue;
            }
            GAMECOUNT g = countgame(seed, players, t.hitbatters - hitbefore,
                                    t.pitches - pitchbefore, batters, pitchers);
            counts.push_back(g);
            int64_t balls = 0;
            for (int k = 1; k <= 5; k++)
                balls += t.inplay[k] - inplaybefore[k];
            if (balls) {
                std::array<double, 6> mix{};
                for (int k = 1; k <= 5; k++)
                    mix[k] = (double)(t.inplay[k] - inplaybefore[k]) / (double)balls;
                mixes.push_back(mix);
            }
            sum.pa += g.pa;
            sum.ab += g.ab;
            sum.hits += g.hits;
            sum.k += g.k;
            sum.bb += g.bb;
            sum.hr += g.hr;
            sum.hbp += g.hbp;
            sum.runs += g.runs;
            sum.pitches += g.pitches;
            sum.sb += g.sb;
            sum.cs += g.cs;
            sum.faults += g.faults;
            sum.errors += g.errors;
            sum.starterouts += g.starterouts;
            sum.pitchers += g.pitchers;
            if (g.mostwalks > sum.mostwalks) {
                sum.mostwalks = g.mostwalks;
                mostwalksseed = seed;
            }
            if (g.mostwalks > WALKSBOUND) {
                wildgames++;
                std::printf("  seed %u: a pitcher charged %lld walks and hit batters, %d-%d\n",
                            seed, (long long)g.mostwalks, game.linescore[0][0],
                            game.linescore[1][0]);
            }
            if (g.faults) {
                faultgames++;
                for (const std::string &fault : checkboxscore(game))
                    std::printf("  seed %u box score: %s\n", seed, fault.c_str());
            }
        }
        int64_t ended = (int64_t)counts.size();
        state.counters["ended"] = (double)ended;
        state.counters["hung"] = (double)(games - ended);
        // Quick here is the match's own quick mode (game type 1: the match
        // run 4 ticks a step, drawn by nothing), which no screen of the
        // program plays; the season's statistical simulator is bench_season.
        std::printf("%u %s games of %s players in a park of %d wall segments: %lld ended, %u "
                    "hung; %lld plate appearances\n",
                    games,
                    quick ? "quick-mode match (4 ticks a step, not the season simulator)"
                          : "on-the-field",
                    playernames[players], (int)walloutline.count, (long long)ended,
                    games - (uint32_t)ended, (long long)sum.pa);
        for (int f = 0; f < NUMFIGURES; f++) {
            double rate = sum.figure(f);
            if (pergame(f)) rate = ended ? rate / (double)ended : 0;
            double mean = 0, var = 0;
            for (const GAMECOUNT &g : counts)
                mean += g.figure(f);
            mean = ended ? mean / (double)ended : 0;
            for (const GAMECOUNT &g : counts)
                var += (g.figure(f) - mean) * (g.figure(f) - mean);
            double sd = ended > 1 ? std::sqrt(var / (double)(ended - 1)) : 0;
            double se = ended ? sd / std::sqrt((double)ended) : 0;
            state.counters[bands[f].name] = rate;
            std::printf("  %-13s %7.2f  +- %.2f (a game's sd %.2f)  band %.1f-%.1f  %s\n",
                        bands[f].name, rate, se, sd, bands[f].low, bands[f].high,
                        rate >= bands[f].low && rate <= bands[f].high ? "in" : "OUT");
        }
        // Per team game, as the era's figures are given (1996: about 0.6
        // stolen-base attempts and 0.3 sacrifice hits).
        double teamgames = ended ? 2.0 * (double)ended : 1;
        state.counters["sba/teamgame"] = (double)(sum.sb + sum.cs) / teamgames;
        state.counters["sh/teamgame"] = (double)bunts.sacrifices / teamgames;
        state.counters["boxfaults"] = (double)sum.faults;
        std::printf("  steals: %.2f attempts a team game (%lld stolen, %lld caught); bunts in "
                    "play %lld: %.2f sacrifices a team game (%lld), %lld batters safe; box "
                    "score holds in %lld of %lld games\n",
                    (double)(sum.sb + sum.cs) / teamgames, (long long)sum.sb, (long long)sum.cs,
                    (long long)bunts.inplay, (double)bunts.sacrifices / teamgames,
                    (long long)bunts.sacrifices, (long long)bunts.safe,
                    (long long)(ended - faultgames), (long long)ended);
        int64_t attempts = sum.sb + sum.cs;
        double caught = attempts ? (double)sum.cs / (double)attempts : 0;
        std::printf("  caught stealing %.1f%% +- %.1f of %lld attempts (band 25-40); most "
                    "walks and hit batters charged to one pitcher %lld (seed %u), games with "
                    "one over %lld: %lld\n",
                    100 * caught,
                    attempts ? 100 * std::sqrt(caught * (1 - caught) / (double)attempts) : 0,
                    (long long)attempts, (long long)sum.mostwalks, mostwalksseed,
                    (long long)WALKSBOUND, (long long)wildgames);
        auto pct = [](int64_t a, int64_t b) { return b ? 100.0 * (double)a / (double)b : 0.0; };
        std::printf("  pitches %lld: in the zone %.1f%%, swung at %.1f%% (in the zone %.1f%%, "
                    "out of it %.1f%%), met %.1f%% of swings, %.1f%% of pitches fouled\n",
                    (long long)t.pitches, pct(t.inzone, t.pitches), pct(t.swings, t.pitches),
                    pct(t.zoneswings, t.inzone), pct(t.chases, t.pitches - t.inzone),
                    pct(t.contacts, t.swings), pct(t.fouls, t.pitches));
        static const char *const kindnames[6] = {"", "fly", "line", "ground", "popup", "bunt"};
        for (int k = 1; k <= 5; k++)
            if (t.inplay[k])
                std::printf("  %-6s in play %5lld: hits %.3f, home runs %.3f, launch %.1f "
                            "units a tick\n",
                            kindnames[k], (long long)t.inplay[k],
                            (double)t.hits[k] / (double)t.inplay[k],
                            (double)t.homers[k] / (double)t.inplay[k],
                            (double)t.speed[k] / (double)t.inplay[k]);
        // Where the fielders took them: a line drive or grounder picked up
        // on the ground falls for a hit far less often than one that beats
        // them into the outfield.
        static const char *const fieldednames[4] = {"not fielded", "caught in the air",
                                                    "picked up by the infield", "by the outfield"};
        for (int k = 1; k <= 5; k++) {
            if (!t.inplay[k]) continue;
            std::printf("  %-6s", kindnames[k]);
            for (int w = 0; w < 4; w++) {
                int64_t n = t.fielded[k][w];
                std::printf("%s %s %.1f%% (hits %.3f)", w ? ";" : "", fieldednames[w],
                            pct(n, t.inplay[k]), n ? (double)t.fieldedhits[k][w] / (double)n : 0.0);
            }
            std::printf("\n");
        }
        // The mix as a game gives it: the mean of the games' shares, with
        // the standard error over the games.
        if (!mixes.empty()) {
            std::printf("  balls in play by kind, share a game:");
            double n = (double)mixes.size();
            for (int k = 1; k <= 5; k++) {
                double mean = 0, var = 0;
                for (const auto &m : mixes)
                    mean += m[k];
                mean /= n;
                for (const auto &m : mixes)
                    var += (m[k] - mean) * (m[k] - mean);
                double se = n > 1 ? std::sqrt(var / (n - 1)) / std::sqrt(n) : 0;
                std::printf(" %s %.1f%% +- %.1f", kindnames[k], 100 * mean, 100 * se);
            }
            std::printf("\n");
        }
        if (t.met)
            std::printf("  contacts %lld: timing %.3f (off by %.3f, %.1f%% at an edge), "
                        "squareness %.3f\n",
                        (long long)t.met, (double)t.timing / 65536.0 / (double)t.met,
                        (double)t.absolutetiming / 65536.0 / (double)t.met,
                        100.0 * (double)t.edge / (double)t.met,
                        (double)t.square / 65536.0 / (double)t.met);
        PLAYERCOUNT top, bottom;
        fifths(batters, top, bottom);
        if (top.pa && bottom.pa)
            std::printf("  batters by contact + power: top fifth (%d and up) avg %.3f hr/pa "
                        "%.1f; bottom fifth (%d and down) avg %.3f hr/pa %.1f\n",
                        top.rating, top.ab ? (double)top.hits / (double)top.ab : 0,
                        (double)top.hr * 1000 / (double)top.pa, bottom.rating,
                        bottom.ab ? (double)bottom.hits / (double)bottom.ab : 0,
                        (double)bottom.hr * 1000 / (double)bottom.pa);
        fifths(pitchers, top, bottom);
        if (top.outs && bottom.outs)
            std::printf("  pitchers by pitch ratings: top fifth (%d and up) earned runs a "
                        "nine innings %.2f; bottom fifth (%d and down) %.2f\n",
                        top.rating, (double)top.runs * 27 / (double)top.outs, bottom.rating,
                        (double)bottom.runs * 27 / (double)bottom.outs);
    }
}

// The sub-steps' ticks spent changing sides, and the side changes made.
int64_t changeticks, sidechanges;
uint8_t lastphase;
void watchsidechange()
{
    if (game.phaseid == PH_CHANGESIDES) changeticks += game.step;
    if (lastphase == PH_CHANGESIDES && game.phaseid == PH_STARTHALFINNING) sidechanges++;
    lastphase = game.phaseid;
}

// Seeded one-inning games played by hand: state.range(0) games from seed 1
// (or firstseed()), quick-simulated when state.range(1) is 1, on the field
// when 0, of middling players (state.range(2) 0), spread ratings (1) or
// two teams of the sample league (2).
// A tied game goes on into extra innings as far as the inning limit, so
// every game should end with a winner; a game still running at the tick
// bound has hung, and is named with where it stood.
void BM_OneInningGames(benchmark::State &state)
{
    uint32_t games = seededgames(state.range(0));
    int quick = state.range(1) == 1;
    int players = (int)state.range(2);
    Machine m(quick ? QUICK : FIELD);
    uint8_t innings = gv.innings;
    static const char *const playernames[3] = {"middling", "spread", "sample-league"};
    for (auto _ : state) {
        gv.innings = 0;
        leagueinnings = 1;
        uint32_t ended = 0, won = 0, extra = 0;
        int64_t ticks = 0;
        changeticks = sidechanges = 0;
        substepwatch = watchsidechange;
        const uint32_t first = firstseed();
        for (uint32_t seed = first; seed < first + games; seed++) {
            int32_t t = m.play(seed, nullptr, players);
            if (t < 0) {
                const FIELD_PLAYER *c = game.fieldteam ? game.fieldteam + POS_C : nullptr;
                std::printf("  seed %u hung: inning %d, phase %d, outs %d; catcher at %d,%d "
                            "animation %d, moving %d\n",
                            seed, (int)game.inning, (int)game.phaseid, (int)game.count[2],
                            c ? (int)c->anim.pos[0] : 0, c ? (int)c->anim.pos[2] : 0,
                            c ? (int)c->anim.id : 0, c ? (int)c->moveticks : 0);
                continue;
            }
            ended++;
            ticks += t;
            won += game.linescore[0][0] != game.linescore[1][0];
            extra += game.inning > game.schedinnings;
        }
        substepwatch = nullptr;
        if (ended < games) state.SkipWithError("a game did not end");
        state.counters["ended"] = ended;
        state.counters["hung"] = games - ended;
        std::printf("%u one-inning %s games of %s players: %u ended (%u with a winner, %u in "
                    "extra innings), %u hung; %.0f game ticks a game, %.1f a side change\n",
                    games, quick ? "quick" : "on-the-field", playernames[players], ended, won,
                    extra, games - ended, ended ? (double)ticks / ended : 0.0,
                    sidechanges ? (double)changeticks / (double)sidechanges : 0.0);
    }
    gv.innings = innings;
    leagueinnings = 9;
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
BENCHMARK(BM_SoundedGame)->Unit(benchmark::kSecond);
// The 100-game runs of quick games, and shorter runs on the field to show
// the same players there.
BENCHMARK(BM_SeededGames)
    ->Args({100, 1, 2})
    ->Args({100, 1, 1})
    ->Args({100, 1, 0})
    ->Args({20, 0, 2})
    ->Args({20, 0, 1})
    ->Args({20, 0, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
// Two hundred one-inning games of each kind, every one of which must end.
BENCHMARK(BM_OneInningGames)
    ->Args({200, 0, 0})
    ->Args({200, 0, 1})
    ->Args({200, 0, 2})
    ->Args({200, 1, 0})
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
