// Runners: who is forced in each base state, the force at every base, the
// tag-up after a caught fly, the runner who passes another, runs before
// the third out or after it, the grand slam, hot bases, tags, two runners
// on one base and the chain of forces at home.
#include "runtest.h"
#include "rules/stats.h"
#include "match/animeng.h"

namespace
{

using Runners = Bases;

} // namespace

TEST_F(Runners, ForcedRunnersByBaseState)
{
    struct {
        const char *what;
        int mask;
        int forced[4]; // batter, first, second, third
    } rows[] = {
        {"bases empty", 0, {1, 0, 0, 0}},      {"first", 1, {1, 1, 0, 0}},
        {"second", 2, {1, 0, 0, 0}},           {"first and third", 5, {1, 1, 0, 0}},
        {"first and second", 3, {1, 1, 1, 0}}, {"second and third", 6, {1, 0, 0, 0}},
        {"bases loaded", 7, {1, 1, 1, 1}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        SetUp();
        load(row.mask);
        MarkForcedRunners();
        for (int slot = 0; slot < 4; slot++) {
            FIELD_PLAYER *r = game.runners[slot];
            if (!r) continue;
            EXPECT_EQ((r->bits & PB_FORCED) != 0, row.forced[slot] != 0) << "slot " << slot;
        }
    }
}

TEST_F(Runners, ForceOutAtEveryBase)
{
    struct {
        const char *what;
        int mask, base;
        int outslot; // -1 nobody
    } rows[] = {
        {"bases loaded, ball at home", 7, 4, 3},       {"bases loaded, ball at third", 7, 3, 2},
        {"bases loaded, ball at second", 7, 2, 1},     {"bases loaded, ball at first", 7, 1, 0},
        {"first and third, ball at home", 5, 4, -1},   {"first and third, ball at second", 5, 2, 1},
        {"runner on second, ball at third", 2, 3, -1}, {"bases empty, ball at first", 0, 1, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        SetUp();
        load(row.mask);
        game.hitkind = 1;
        MarkForcedRunners();
        FIELD_PLAYER *h = holdat(row.base, row.base == 4 ? POS_C : POS_SS);
        TryForceOut(h);
        for (int slot = 0; slot < 4; slot++) {
            FIELD_PLAYER *r = game.runners[slot];
            if (!r) continue;
            EXPECT_EQ(outs(r), slot == row.outslot) << "slot " << slot;
        }
        EXPECT_EQ(game.count[2], row.outslot >= 0 ? 1 : 0);
        EXPECT_EQ(game.playouts, row.outslot >= 0 ? 1 : 0);
    }
}

// After the catch: a runner off his base must get back and can be doubled
// off at it; a runner within 32 units of it is put on it at once.
TEST_F(Runners, TagUpAfterACaughtFly)
{
    struct {
        const char *what;
        int32_t x;      // the runner from first, along the path to second
        int retreating; // must get back
        int doubledoff; // out by the ball held at first before he is back
    } rows[] = {
        {"off the base", -600, 1, 1},
        {"just off it", -65, 1, 1},
        {"within 32 of it", -60 + 32 + 4, 0, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        SetUp();
        load(1);
        FIELD_PLAYER *r = on(1);
        put(r, row.x, 1424);
        game.hitkind = 1;
        SendRunnersBackAfterCatch();
        EXPECT_EQ((r->bits & RB_RETREAT) != 0, row.retreating != 0);
        if (!row.retreating) {
            EXPECT_EQ(r->anim.pos[0], game.runbases[1][0]);
            EXPECT_EQ(r->anim.pos[2], game.runbases[1][2]);
            EXPECT_EQ(r->anim.id, 22); // the lead stance at first
        }
        TryForceOut(holdat(1, POS_1B));
        EXPECT_EQ(outs(r), row.doubledoff);
    }
}

TEST_F(Runners, NoTagUpWithThreeOuts)
{
    load(1);
    put(on(1), -600, 1424);
    game.count[2] = 3;
    SendRunnersBackAfterCatch();
    EXPECT_EQ(on(1)->bits & RB_RETREAT, 0u);
}

TEST_F(Runners, ARunnerBackOnHisBaseBeforeTheThrowIsSafe)
{
    load(1);
    FIELD_PLAYER *r = on(1);
    put(r, -600, 1424);
    game.hitkind = 1;
    SendRunnersBackAfterCatch();
    SendRunnerTo(r, 1, RUNMODE_PLAIN);
    run(200);
    ASSERT_EQ(r->moveticks, 0);
    EXPECT_EQ(r->bits & RB_RETREAT, 0u);
    TryForceOut(holdat(1, POS_1B));
    EXPECT_FALSE(outs(r));
}

TEST_F(Runners, ARunnerWhoPassesTheRunnerAheadIsOut)
{
    struct {
        const char *what;
        int32_t x; // the runner from first; the runner on second stands at 2896 of progress
        int out;
    } rows[] = {
        {"33 units past him", -1489, 1},
        {"32 units past him", -1488, 0},
        {"behind him", -1200, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        SetUp();
        load(3);
        put(on(1), row.x, 1424);
        CheckPassedRunners();
        EXPECT_EQ(outs(on(1)), row.out);
        EXPECT_FALSE(outs(on(2)));
        EXPECT_EQ(game.count[2], row.out);
    }
}

TEST_F(Runners, ARunCountsOnlyWhenItCrossesBeforeTheThirdOut)
{
    struct {
        const char *what;
        int outsbefore;    // outs when he arrives home
        int outbeforehome; // he is put out on the way
        int outsatsecond;  // outs when he reached second earlier on the play
        int counts;
    } rows[] = {
        {"home with two outs", 2, 0, 2, 1},
        {"home after the third out", 3, 0, 2, 0},
        {"second in time, home after the third out", 3, 0, 0, 0},
        {"put out before he got home", 1, 1, 1, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        SetUp();
        load(2);
        FIELD_PLAYER *r = on(2);
        game.count[2] = (uint8_t)row.outsatsecond;
        r->lastbase = 1;
        r->movestate = 2;
        RunnerArrived(r);
        ASSERT_EQ(r->lastbase, 2);
        game.count[2] = (uint8_t)row.outsbefore;
        if (row.outbeforehome) PutOut(r);
        r->movestate = 3;
        RunnerArrived(r);
        r->movestate = 4;
        RunnerArrived(r);
        EXPECT_EQ(RunCounts(r), row.counts);
    }
}

TEST_F(Runners, AGrandSlamScoresFourRunsOnceEach)
{
    load(7);
    game.hitkind = 1;
    game.homerun = 1;
    MarkForcedRunners();
    FIELD_PLAYER *batter = game.runners[0];
    ASSERT_NE(batter, nullptr);
    // The trot: every runner not moving goes on one base, until all are home.
    for (int tick = 0; tick < 3000; tick++) {
        int left = 0;
        for (int slot = 0; slot < 4; slot++) {
            FIELD_PLAYER *r = game.runners[slot];
            if (r->lastbase >= 4) continue;
            left = 1;
            if (r->moveticks == 0) MoveRunnerToBase(r, r->lastbase, r->lastbase + 1, RUNMODE_TROT);
        }
        if (!left) break;
        run(1);
    }
    int runs = 0;
    for (int slot = 0; slot < 4; slot++) {
        EXPECT_EQ(game.runners[slot]->lastbase, 4) << "slot " << slot;
        runs += RunCounts(game.runners[slot]);
    }
    EXPECT_EQ(runs, 4);

    // A second arrival at the plate (a slide's event after the run) scores
    // nothing more, and the later rebuild leaves the bases empty.
    for (int slot = 0; slot < 4; slot++) {
        FIELD_PLAYER *r = game.runners[slot];
        r->movestate = 4;
        RunnerArrived(r);
        EXPECT_EQ(r->lastbase, 4);
        EXPECT_EQ(r->bits & PB_FORCED, 0u);
    }
    runs = 0;
    for (int slot = 0; slot < 4; slot++)
        runs += RunCounts(game.runners[slot]);
    EXPECT_EQ(runs, 4);
    // A run that has scored stands.
    PutOut(game.runners[3]);
    EXPECT_TRUE(RunCounts(game.runners[3]));
    EXPECT_EQ(game.count[2], 0);
    RebuildRunnerSlots();
    EXPECT_EQ(game.runners[1], nullptr);
    EXPECT_EQ(game.runners[2], nullptr);
    EXPECT_EQ(game.runners[3], nullptr);
}

TEST_F(Runners, HotBase)
{
    struct {
        const char *what;
        uint32_t slide;
        int16_t holderanim;
        int holderframe;
        uint8_t live;
        int out;
    } rows[] = {
        {"standing up into a held base", 0, 44, 0, 1, 1},
        {"sliding, the tag at frame 2", RB_FEETFIRST, 65, 2, 1, 0},
        {"sliding, the tag at frame 3", RB_FEETFIRST, 65, 3, 1, 1},
        {"sliding, no tag", RB_HEADFIRST, 44, 5, 1, 0},
        // Between pitches: back to his bag as the ball is carried past it.
        {"standing up, no play live", 0, 44, 0, 0, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        SetUp();
        game.playlive = row.live;
        load(1);
        FIELD_PLAYER *r = on(1);
        FIELD_PLAYER *h = holdat(2, POS_2B);
        h->anim.id = row.holderanim;
        h->anim.frame = (uint8_t)row.holderframe;
        r->movestate = 2;
        r->bits |= row.slide;
        put(r, game.runbases[2][0], game.runbases[2][2]);
        RunnerArrived(r);
        EXPECT_EQ(outs(r), row.out);
        EXPECT_EQ(r->lastbase, 2); // out or safe, the base is the one he reached
    }
}

TEST_F(Runners, TagsOffTheBaseAndOnIt)
{
    load(1);
    FIELD_PLAYER *r = on(1);
    FIELD_PLAYER *h = holdat(1, POS_1B);
    // On his base: safe, called once however long the fielder stays.
    for (int i = 0; i < 5; i++)
        TryTagRunners(h);
    EXPECT_FALSE(outs(r));
    EXPECT_NE(r->bits2 & R2_SAFECALL, 0u);
    // Off it by 40 units: out.
    put(r, -72, 1424);
    TryTagRunners(h);
    EXPECT_TRUE(outs(r));
    EXPECT_EQ(h->anim.id, 61);
    EXPECT_EQ(game.count[2], 1);
}

// Two runners left on second at the end of a play: the one the safe test
// refuses the base is out before the rebuild, so no runner is lost.
TEST_F(Runners, TwoRunnersOnOneBase)
{
    struct {
        const char *what;
        int leadforced;
        int outtrail, outlead;
    } rows[] = {
        {"the lead runner unforced keeps it", 0, 1, 0},
        {"the lead runner forced is out", 1, 0, 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        SetUp();
        load(3);
        FIELD_PLAYER *trail = on(1), *lead = on(2);
        stand(trail, 2);
        trail->bits |= PB_FORCED; // forced or not, the trailing runner has no say
        if (row.leadforced) lead->bits |= PB_FORCED;
        RebuildRunnerSlots();
        EXPECT_EQ(outs(trail), row.outtrail);
        EXPECT_EQ(outs(lead), row.outlead);
        EXPECT_EQ(game.runners[2], row.outtrail ? lead : trail);
        EXPECT_EQ(game.runners[1], nullptr);
        EXPECT_EQ(game.count[2], 1);
    }
}

// The batter reaches first while the runner from first, forced on, stands
// back on it: first is the batter's, and a tag there puts the runner out,
// not the batter. With first empty behind him (a runner on second and one
// arriving from first) the lead runner keeps second and the tag is on the
// trailing runner.
TEST_F(Runners, ATagOnASharedBaseTakesTheRunnerWhoLosesIt)
{
    load(1);
    FIELD_PLAYER *batter = game.runners[0], *first = on(1);
    MarkForcedRunners();
    stand(batter, 1);
    FIELD_PLAYER *h = holdat(1, POS_1B);
    TryTagRunners(h);
    EXPECT_FALSE(outs(batter));
    EXPECT_TRUE(outs(first));

    SetUp();
    load(3);
    FIELD_PLAYER *trail = on(1), *lead = on(2);
    game.runners[0] = nullptr;
    MarkForcedRunners();
    stand(trail, 2);
    h = holdat(2, POS_SS);
    TryTagRunners(h);
    EXPECT_TRUE(outs(trail));
    EXPECT_FALSE(outs(lead));
}

// A forced runner sent home while the runner of the slot ahead, who has
// just scored, still walks off: the chain ends at home and the scorer is
// pushed nowhere.
TEST_F(Runners, TheChainOfForcesEndsAtHome)
{
    load(7);
    FIELD_PLAYER *scored = on(3), *third = on(2);
    stand(scored, 4);
    scored->bits |= RB_SCORED;
    stand(third, 3);
    MoveRunnerToBase(third, 3, 4, RUNMODE_FORCED);
    EXPECT_EQ(third->movestate, 4);
    EXPECT_NE(third->bits & PB_FORCED, 0u);
    EXPECT_EQ(scored->movestate, 4);
    EXPECT_EQ(scored->lastbase, 4);
    EXPECT_EQ(scored->bits & PB_FORCED, 0u);
}

TEST_F(Runners, ABasesLoadedWalkPushesEveryRunnerOneBase)
{
    load(7);
    MarkForcedRunners();
    MoveRunnerToBase(game.runners[0], 0, 1, RUNMODE_FORCED);
    EXPECT_EQ(game.batter->movestate, 1);
    EXPECT_EQ(on(1)->movestate, 2);
    EXPECT_EQ(on(2)->movestate, 3);
    EXPECT_EQ(on(3)->movestate, 4);
}

// A batter whose last move in the field was to cover second walks up with
// that move's state as his base: he is the batter, not a runner on second,
// and the on-deck batter is no runner either.
TEST_F(Runners, ANewBatterIsNoRunner)
{
    load(2);
    FIELD_PLAYER *batter = game.batteam + 5, *ondeck = game.batteam + 6;
    stand(batter, 2);
    stand(ondeck, 3);
    for (int k = 0; k < 9; k++)
        game.lineup[1][k] = (uint8_t)k;
    game.batter = batter;
    RebuildRunnerSlots();
    EXPECT_EQ(game.runners[0], batter);
    EXPECT_EQ(game.runners[2], on(2));
    EXPECT_EQ(game.runners[3], nullptr);
    EXPECT_EQ(game.runners[4], ondeck);
    EXPECT_EQ(batter->lastbase, 0);
    EXPECT_FALSE(outs(on(2)));
    // Once he has reached first, the rebuild after the play finds him there.
    batter->lastbase = 1;
    RebuildRunnerSlots();
    EXPECT_EQ(game.runners[1], batter);
    EXPECT_EQ(game.runners[2], on(2));
}

TEST_F(Runners, TheThirdOutSignalsThePlateUmpire)
{
    load(1);
    game.count[2] = 2;
    game.umpires[0].anim.flags = FIG_LOOP;
    PutOut(on(1));
    EXPECT_EQ(game.count[2], 3);
    EXPECT_EQ(game.umpires[0].anim.id, 82);
    // Putting the same runner out again changes nothing.
    PutOut(on(1));
    EXPECT_EQ(game.count[2], 3);
    EXPECT_EQ(game.playouts, 1);
}

TEST_F(Runners, NoFourthOutInTheMomentOfTheThird)
{
    // The runner on second is forced at third for the third out while the
    // runner from first is tagged: the tag is not a fourth out, so the
    // pitcher is credited with three outs in the half, not four.
    load(3);
    game.count[2] = 2;
    PutOut(on(2));
    PutOut(on(1));
    EXPECT_EQ(game.count[2], 3);
    EXPECT_EQ(game.playouts, 1);
    EXPECT_FALSE(on(1)->bits & PB_OUT);
}

// A put-out is earned only by an out made: a runner tagged off his base
// once the side has its three outs is no fourth out and earns the fielder
// nothing; with two out the same tag is the third out and one put-out.
TEST_F(Runners, NoPutOutWithoutAnOut)
{
    auto putouts = [] {
        int32_t n = 0;
        for (int side = 0; side < 2; side++)
            for (int slot = 0; slot < ROSTERSIZE; slot++)
                n += GetPutouts(side, slot, 1);
        return n;
    };
    load(1);
    FIELD_PLAYER *r = on(1);
    FIELD_PLAYER *h = holdat(1, POS_1B);
    put(r, -72, 1424);
    game.count[2] = 3;
    TryTagRunners(h);
    EXPECT_FALSE(outs(r));
    EXPECT_EQ(putouts(), 0);
    game.count[2] = 2;
    TryTagRunners(h);
    EXPECT_TRUE(outs(r));
    EXPECT_EQ(putouts(), 1);
    EXPECT_EQ(PutOut(r), 0); // out already
}

TEST_F(Runners, BasePathProgress)
{
    struct {
        int base;
        int32_t x, z, progress;
    } rows[] = {
        {0, -16, 16, 16},     {1, -32, 1424, 1472}, {2, -1424, 1424, 2896},
        {3, -1424, 16, 4336}, {4, 0, 0, 16000},
    };
    for (const auto &row : rows) {
        FIELD_PLAYER *r = on(1);
        r->lastbase = (uint8_t)row.base;
        put(r, row.x, row.z);
        EXPECT_EQ(GetBasePathProgress(r), row.progress) << "base " << row.base;
    }
    EXPECT_EQ(GetBasePathProgress(nullptr), 0);
}
