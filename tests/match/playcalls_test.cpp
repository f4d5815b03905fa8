// The calls the match makes to the commentary follow the play: a game
// between computer-managed sides played through the match's own loop on the
// sample disc, each call recorded with the play it was made for. A ground
// ball or a line drive is called by its kind where it goes, never as a
// drive to the wall; the runs a hit drove in are the runs its play scored.
#include "sampledisc.h"
#include "simgame.h"
#include "testpc.h"
#include "match/hitgen.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

constexpr int32_t DRIVETOWALL = 10; // the zone of a call of a drive to the wall

struct BATTEDCALL {
    int32_t hitkind; // the match's kind of the batted ball
    int32_t kind;    // the call's kind; -1 for a drive to the wall
    int32_t zone;
};

struct HITCALL {
    int32_t bases, rbi;
    int32_t runsbefore, runsafter; // the batting side's runs; -1 not yet scored
};

struct PLAYCALLS {
    std::vector<BATTEDCALL> batted;
    std::vector<HITCALL> hits;
};

PLAYCALLS *playcalls;

int32_t battingruns()
{
    return game.linescore[game.batside][0];
}

// The call after a hit's comes once its play has been scored.
void playscored()
{
    if (!playcalls->hits.empty() && playcalls->hits.back().runsafter < 0)
        playcalls->hits.back().runsafter = battingruns();
}

void recordcalls(MATCH_HOOKS *t)
{
    t->announcebattedball = [](int32_t kind, int32_t zone) {
        playcalls->batted.push_back({game.hitkind, kind, zone});
    };
    t->announcedeepdrive = [] { playcalls->batted.push_back({game.hitkind, -1, DRIVETOWALL}); };
    t->announcehitresult = [](int32_t, int32_t, int32_t, int32_t bases, int32_t rbi) {
        playscored();
        playcalls->hits.push_back({bases, rbi, battingruns(), -1});
    };
    t->announcebasesituation = [](int32_t, int32_t, int32_t, int32_t) { playscored(); };
    t->announcebatter = [](int32_t, int32_t, int32_t) { playscored(); };
    t->announcefinalscore = [](int32_t, int32_t, int32_t, int32_t, int32_t) { playscored(); };
}

// Seed's game, its first innings up to the limit, with its calls.
PLAYCALLS playcalled(uint32_t seed, const char *innings)
{
    PLAYCALLS calls;
    setenv("KORVA_INNINGLIMIT", innings, 1);
    {
        TestPC pc;
        std::string error;
        EXPECT_TRUE(copysampledisc(sampledisc().disc, pc.root, error)) << error;
        playcalls = &calls;
        simplayers = [] { RegisterMatchHooks(recordcalls); };
        SIMRUN run = simgame(seed, SIMVIEW{"bare", 0, 1, 0, 0}, 0);
        simplayers = nullptr;
        EXPECT_EQ(run.matchstate, MATCH_OVER) << "seed " << seed;
        playscored();
    }
    unsetenv("KORVA_INNINGLIMIT");
    return calls;
}

} // namespace

TEST(PlayCalls, BattedBallsAreCalledWhereTheyGoAndHitsByTheRunsTheyDroveIn)
{
    ASSERT_TRUE(sampledisc().error.empty()) << sampledisc().error;
    // Seed 6 is the first whose two innings hold a hit that drove a run in
    // (a double), beside eight ground balls and six line drives.
    PLAYCALLS calls = playcalled(6, "2");
    int grounders = 0, liners = 0;
    for (const BATTEDCALL &c : calls.batted) {
        if (c.hitkind != HIT_GROUND && c.hitkind != HIT_LINE) continue;
        // Where the ball will be half a second on: the infield, a line, the
        // outfield, foul ground; no grounder or liner gets to the wall in
        // that time.
        EXPECT_NE(c.zone, DRIVETOWALL) << "hit kind " << c.hitkind;
        EXPECT_EQ(c.kind, c.hitkind == HIT_GROUND ? 3 : 4) << "zone " << c.zone;
        (c.hitkind == HIT_GROUND ? grounders : liners)++;
    }
    EXPECT_GT(grounders, 0);
    EXPECT_GT(liners, 0);
    int drovein = 0;
    for (const HITCALL &h : calls.hits) {
        EXPECT_EQ(h.rbi, h.runsafter - h.runsbefore) << h.bases << " bases";
        drovein += h.rbi > 0;
    }
    // A hit that drove runs in must have been played for the test to say
    // anything of them.
    EXPECT_GT(drovein, 0);
}
