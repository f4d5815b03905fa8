// The home run derby is the same whatever shows or sounds it: a derby of
// three batters taking turns on the sample disc, the computer swinging,
// played drawn at 640x480 and not drawn, each silent and sounded through a
// card with the crowd and the organ going, sounded with organ tunes longer
// than a batter's turn, and drawn on a machine whose frames take uneven
// time, leaves the same simulation state at every sub-step (the game
// record, the derby's phases and results, the rockets' clocks and the
// shared random numbers), for each seed, and stores the same distances and
// home runs. A way that departs is named with the sub-step and the first
// thing that differs there.
#include "sampledisc.h"
#include "simgame.h"
#include "testpc.h"
#include "match/derby.h"
#include "match/fireworks.h"
#include "match/matchloop.h"
#include "match/overlay.h"
#include "match/phstate.h"
#include "league/derbyset.h"
#include "pc/sound.h"
#include "sound/sounddrv.h"
#include "tools/soundwrite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace
{

struct WAY {
    SIMVIEW view;
    const char *card; // the card the PC has fitted (KORVA_SOUND)
    // The organ's tunes twelve seconds long, more than the time from a
    // batter's walk-up to his pitch counted when he misses: the disc's
    // tunes, 2 to 9 seconds, end before it.
    int longtunes = 0;
    // Each frame takes from none to 45 ms of the PC's clock more to show,
    // as on a slow machine: a frame then runs one to four ticks.
    int slow = 0;
};

// Drawn and silent is the derby the others are held to.
const WAY WAYS[] = {
    {{"drawn at 640x480, silent", 1, 1, 0, 0}, "none"},
    {{"not drawn, silent", 0, 1, 0, 0}, "none"},
    {{"drawn at 640x480, sounded on a Sound Blaster 16", 1, 1, 0, 0, SOUNDCARD_SB16}, "sb16"},
    {{"not drawn, sounded on a Sound Blaster 16", 0, 1, 0, 0, SOUNDCARD_SB16}, "sb16"},
    {{"drawn at 640x480, sounded, the organ's tunes long", 1, 1, 0, 0, SOUNDCARD_SB16}, "sb16", 1},
    {{"drawn at 640x480 on a slow machine", 1, 1, 0, 0}, "none", 0, 1},
};

// Every tune of the organ's rotation made 12.2 s long: a soft tone of 8-bit
// samples at the disc's rate, nearly filling the organ's block.
void longtunes(const TestPC &pc)
{
    constexpr uint32_t RATE = 22050, SAMPLES = 270000;
    PTVARIANTOUT v;
    v.bits = 8;
    v.rate = RATE;
    v.length = SAMPLES;
    std::vector<uint8_t> header = writeptpatch({v}), data(SAMPLES);
    for (uint32_t i = 0; i < SAMPLES; i++)
        data[i] = (uint8_t)(128 + (i * 440 * 2 / RATE % 2 ? 16 : -16));
    for (const char *name : organtunes) {
        pc.write("sound/" + std::string(name) + ".pth", header);
        pc.write("sound/" + std::string(name) + ".ptd", data);
    }
}

// Three batters taking turns, three rounds each: every pitch a new batter
// walks up to his own organ tune.
constexpr uint8_t BATTERS = 3, ROUNDS = 3;
// Far past a derby of nine pitches, about 9,000 sub-steps in 4,500 frames:
// bounds, not lengths. The frames' bound ends a derby that stands for good.
constexpr int32_t SUBSTEPBOUND = 100000;
constexpr int32_t FRAMEBOUND = 20000;

// The derby's own state beside the game record, each part by name: the
// phase machine and its results, the celebration, the rockets' clocks (not
// where they burst: that is the cosmetic generator's), the open panel and
// the shared random numbers.
struct DERBYPART {
    const char *name;
    const void *at;
    size_t size;
};
const std::vector<DERBYPART> &derbyparts()
{
    static const std::vector<DERBYPART> parts = [] {
        std::vector<DERBYPART> v = {
            {"derby phase", &derbygame.phaseid, sizeof derbygame.phaseid},
            {"derby state", &derbygame.state, sizeof derbygame.state},
            {"batter", &derbygame.batter, sizeof derbygame.batter},
            {"round", &derbygame.round, sizeof derbygame.round},
            {"pitch's distance", &derbygame.distance, sizeof derbygame.distance},
            {"pitch's home run", &derbygame.homerun, sizeof derbygame.homerun},
            {"distances", &derbygame.distances, sizeof derbygame.distances},
            {"home runs", &derbygame.homeruns, sizeof derbygame.homeruns},
            {"display timer", &derbygame.showtimer, sizeof derbygame.showtimer},
            {"derby over step", &derbyover, sizeof derbyover},
            {"show-distance flag", &derbyshowdist, sizeof derbyshowdist},
            {"drive measured", &derbymeasure, sizeof derbymeasure},
            {"OH count", &derbyohs, sizeof derbyohs},
            {"longest distance", &derbylongest, sizeof derbylongest},
            {"celebration timer", &derbycelebrate, sizeof derbycelebrate},
            {"rockets to launch", &derbyrockets, sizeof derbyrockets},
            {"launch delay", &derbyrocketwait, sizeof derbyrocketwait},
            {"rocket credits", &rocketcredits, sizeof rocketcredits},
            {"open panel", &curoverlay, sizeof curoverlay},
            {"shared random numbers", &randomstate, sizeof randomstate},
        };
        for (const ROCKET &r : rockets) {
            v.push_back({"a rocket's frame", &r.frame, sizeof r.frame});
            v.push_back({"a rocket's frame timer", &r.timer, sizeof r.timer});
        }
        return v;
    }();
    return parts;
}

uint64_t derbyhash()
{
    uint64_t h = simhash();
    for (const DERBYPART &p : derbyparts()) {
        const uint8_t *b = (const uint8_t *)p.at;
        for (size_t i = 0; i < p.size; i++)
            h = (h ^ b[i]) * 1099511628211ull;
    }
    return h;
}

struct DERBYRUN {
    SIMRUN run;
    DERBY_STATE state{};
    int32_t tunes = 0;          // organ tunes the derby started
    int32_t suspendedticks = 0; // game ticks the derby stood under a panel
};

DERBYRUN *derbyrun;
int32_t derbymax;
int32_t derbyframes;
void (*updatecrowd)(int32_t);

// The crowd's update, which the derby's loop calls once a frame, counts
// the frames to their bound.
void boundedcrowd(int32_t kind)
{
    if (++derbyframes >= FRAMEBOUND) derbygame.state = DERBY_QUIT;
    updatecrowd(kind);
}
void framebound(MATCH_HOOKS *t)
{
    updatecrowd = t->updatecrowd;
    t->updatecrowd = boundedcrowd;
}

// The slow machine's frames: each presentation takes the next of a fixed
// sequence of delays.
void (*presentframe)();
uint32_t slowness;
void slowpresent()
{
    presentframe();
    slowness = slowness * 1103515245u + 12345u;
    pcspend((slowness >> 16) % 45000);
}
void slowmachine(MATCH_HOOKS *t)
{
    presentframe = t->presentframe;
    t->presentframe = slowpresent;
}
void (*derbyeach)(); // called after each sub-step's hash when set
int32_t lastframes;

void derbywatch()
{
    std::vector<uint64_t> &hashes = derbyrun->run.hashes;
    hashes.push_back(derbyhash());
    if (derbyeach) derbyeach();
    // The clock ran on past a frame's two ticks with no sub-step: the
    // derby stood.
    if (game.frames - lastframes > 2) derbyrun->suspendedticks += game.frames - lastframes - 1;
    lastframes = game.frames;
    if ((int32_t)hashes.size() >= derbymax) derbygame.state = DERBY_QUIT;
}

// Seed's derby played through way on a PC of its own with the sample disc,
// to its end or its first maxsteps sub-steps.
DERBYRUN playderby(uint32_t seed, const WAY &way, int32_t maxsteps)
{
    DERBYRUN r;
    setenv("KORVA_SOUND", way.card, 1);
    // The card is fitted as the PC starts, before the test's own drive C:
    // is set: its settings go to a folder of the test's, then it is
    // fitted again with C: its own.
    char start[] = "/tmp/korvaderbyXXXXXX";
    if (!mkdtemp(start)) {
        r.run.error = "cannot make a folder like /tmp/korvaderbyXXXXXX";
        return r;
    }
    setenv("KORVA_DRIVE_C", start, 1);
    {
        TestPC pc;
        pcsoundsetup(SOUND_SETUP(pcsoundcurrent()));
        std::string error;
        EXPECT_TRUE(copysampledisc(sampledisc().disc, pc.root, error)) << error;
        if (way.longtunes) longtunes(pc);
        GAME_OPTIONS held = gv;
        simopen(way.view, r.run);
        RegisterMatchHooks(framebound);
        slowness = seed;
        if (way.slow) RegisterMatchHooks(slowmachine);
        newgamerecord(0, -1);
        for (int i = 0; i < 20; i++)
            game.players[i].bits = (uint32_t)(i % 10);
        simrosters();
        // The batters hit with the most power and contact there is, one
        // batting right, one left and one both ways.
        static const uint8_t BATS[BATTERS] = {0, 1, 2};
        for (int i = 0; i < BATTERS; i++) {
            SetAttr(game.attribs[SIDE_HOME][i], AF_POWER, 7);
            SetAttr(game.attribs[SIDE_HOME][i], AF_CONTACT, 7);
            SetAttr(game.attribs[SIDE_HOME][i], AF_BATS, BATS[i]);
        }
        DERBY_SETTINGS s{};
        s.batters = BATTERS;
        s.rounds = ROUNDS;
        s.alternate = 1;
        for (int i = 0; i < DERBYBATTERS; i++)
            s.teams[i] = (uint8_t)(3 + i);
        SetDerbySettings(&s);
        for (int i = 0; i < NUMSLOTS; i++)
            game.slotside[i] = SIDE_NONE; // the computer bats
        game.type = 0;
        setrandomseed(seed);
        derbyrun = &r;
        derbymax = maxsteps;
        lastframes = derbyframes = 0;
        substepwatch = derbywatch;
        RunHomeRunDerby();
        substepwatch = nullptr;
        for (int i = 0; i < 256; i++)
            keyboard.keydown[i] = 0;
        r.state = derbygame;
        r.tunes = organ.next;
        simclose(way.view, r.run);
        gv = held;
    }
    unsetenv("KORVA_SOUND");
    unsetenv("KORVA_DRIVE_C");
    std::filesystem::remove_all(start);
    return r;
}

// The derby's own state and the game record after sub-step k.
struct CAPTURE {
    std::vector<std::vector<uint8_t>> parts;
    GAME_DEF record;
};
CAPTURE captured;
int32_t captureat;
void capture()
{
    if ((int32_t)derbyrun->run.hashes.size() != captureat + 1) return;
    captured.parts.clear();
    for (const DERBYPART &p : derbyparts())
        captured.parts.emplace_back((const uint8_t *)p.at, (const uint8_t *)p.at + p.size);
    std::memcpy((void *)&captured.record, &game, sizeof game);
}
void recordat(uint32_t seed, const WAY &way, int32_t k, CAPTURE &out)
{
    captureat = k;
    derbyeach = capture;
    playderby(seed, way, k + 1);
    derbyeach = nullptr;
    out.parts = captured.parts;
    std::memcpy((void *)&out.record, &captured.record, sizeof out.record);
}

// What departed at sub-step k, played again to there.
std::string departure(uint32_t seed, const WAY &way, size_t k, const DERBYRUN &own,
                      const DERBYRUN &first)
{
    std::string at = "sub-step " + std::to_string(k) + ": ";
    const char *held = WAYS[0].view.name;
    if (k >= own.run.hashes.size()) return at + "it ended, the derby " + held + " went on";
    if (k >= first.run.hashes.size()) return at + "it went on, the derby " + held + " ended";
    static CAPTURE a, b;
    recordat(seed, way, (int32_t)k, a);
    recordat(seed, WAYS[0], (int32_t)k, b);
    for (size_t i = 0; i < a.parts.size() && i < b.parts.size(); i++)
        if (a.parts[i] != b.parts[i]) return at + "the " + derbyparts()[i].name + " differs first";
    std::string field = simfirstdiffering(a.record, b.record);
    return at + (field.empty() ? "the same state played again (a run that does not repeat)"
                               : "the game record's " + field + " differs first");
}

// The first sub-step at which two runs differ, or -1.
long firstdiffering(const DERBYRUN &a, const DERBYRUN &b)
{
    size_t n = std::min(a.run.hashes.size(), b.run.hashes.size()), k = 0;
    while (k < n && a.run.hashes[k] == b.run.hashes[k])
        k++;
    return k == n && a.run.hashes.size() == b.run.hashes.size() ? -1 : (long)k;
}

// The pitches the bat met, by their stored distances.
int32_t drives(const DERBY_STATE &d)
{
    int32_t n = 0;
    for (int b = 0; b < DERBYBATTERS; b++)
        for (int r = 0; r < DERBYROUNDS; r++)
            n += d.distances[b][r] > 0;
    return n;
}

class SameDerby : public ::testing::TestWithParam<uint32_t>
{
};

TEST_P(SameDerby, WhateverShowsOrSoundsIt)
{
    ASSERT_TRUE(sampledisc().error.empty()) << sampledisc().error;
    uint32_t seed = GetParam();
    DERBYRUN first = playderby(seed, WAYS[0], SUBSTEPBOUND);
    ASSERT_TRUE(first.run.error.empty()) << first.run.error;
    ASSERT_EQ((int)first.state.state, DERBY_OVER);
    EXPECT_GT(drives(first.state), 0) << "no pitch was hit";

    for (const WAY &way : WAYS) {
        if (&way == &WAYS[0]) continue;
        DERBYRUN own = playderby(seed, way, SUBSTEPBOUND);
        EXPECT_TRUE(own.run.error.empty()) << way.view.name << ": " << own.run.error;
        // Sounded, the organ played each batter's tune as he walked up.
        if (way.view.card) {
            EXPECT_EQ(own.tunes, BATTERS * ROUNDS) << way.view.name;
        }
        EXPECT_EQ((int)own.state.state, DERBY_OVER) << way.view.name;
        EXPECT_EQ(
            std::memcmp(own.state.distances, first.state.distances, sizeof own.state.distances), 0)
            << way.view.name << ": other distances were stored";
        EXPECT_EQ(std::memcmp(own.state.homeruns, first.state.homeruns, sizeof own.state.homeruns),
                  0)
            << way.view.name << ": other home runs were stored";
        long k = firstdiffering(own, first);
        if (k < 0) continue;
        ADD_FAILURE() << "seed " << seed << ", " << way.view.name << " departs from the derby "
                      << WAYS[0].view.name << " at " << departure(seed, way, (size_t)k, own, first);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, SameDerby, ::testing::Values(1u, 2u, 3u, 4u, 5u));

// F6 between two pitches asks for the overview with the line score: the
// derby stands under it for the show's time and goes on where it stood,
// the same drawn or not. (The derby's loop never ended the show, and the
// derby stood for good.)
constexpr uint8_t SC_F6 = 0x40;
int32_t overviewat; // the sub-step F6 went down; -1 not yet

// F6 goes down as the second batter walks up, and up four sub-steps later
// (the show is on by then: a frame holds at most three).
void pressoverview()
{
    int32_t k = (int32_t)derbyrun->run.hashes.size();
    if (overviewat < 0 && derbygame.batter == 1 && betweenpitches && !game.suspend) {
        overviewat = k;
        keyboard.keydown[SC_F6] = 1;
    } else if (overviewat >= 0 && k == overviewat + 4) {
        keyboard.keydown[SC_F6] = 0;
    }
}

TEST(SameDerbyKeys, TheOverviewKeyHoldsTheDerbyForItsShow)
{
    ASSERT_TRUE(sampledisc().error.empty()) << sampledisc().error;
    DERBYRUN runs[2];
    int32_t pressed[2];
    for (int i = 0; i < 2; i++) {
        SCOPED_TRACE(WAYS[i].view.name);
        overviewat = -1;
        derbyeach = pressoverview;
        runs[i] = playderby(1, WAYS[i], SUBSTEPBOUND);
        derbyeach = nullptr;
        pressed[i] = overviewat;
        EXPECT_GE(pressed[i], 0);
        EXPECT_EQ((int)runs[i].state.state, DERBY_OVER);
        EXPECT_GE(runs[i].suspendedticks, SIDESHOWTICKS);
    }
    EXPECT_EQ(pressed[1], pressed[0]);
    EXPECT_EQ(firstdiffering(runs[1], runs[0]), -1)
        << "the derby " << WAYS[1].view.name << " departs from the derby " << WAYS[0].view.name;
}

} // namespace
