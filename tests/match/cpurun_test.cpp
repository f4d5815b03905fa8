// Computer base running: the steal chance by running style over seeded
// trials, the hesitation limit, the runner blocked by the one ahead, and
// the planning's base claims.
#include "runtest.h"
#include "match/phases.h"
#include "cmn/debug.h"
#include "game/random.h"

namespace
{

struct CpuRun : Bases {
    void SetUp() override
    {
        Bases::SetUp();
        runplan = RUN_PLAN{};
        runnerhesitation = 0;
    }
};

} // namespace

// The chance is SC percent with no time to spare and grows with the square
// of the spare time; below the threshold ST nobody steals.
TEST_F(CpuRun, StealChanceOverTenThousandSeededTrials)
{
    struct {
        const char *what;
        uint8_t style;
        int32_t spare; // dN, ticks
        double chance;
    } rows[] = {
        {"aggressive, no time to spare", 0, 0, 0.20},
        {"normal, no time to spare", 1, 0, 0.55},
        {"conservative, no time to spare", 2, 0, 0.80},
        {"normal, half way to the threshold", 1, -25, 0.55 / 4},
        {"normal, at the threshold", 1, -50, 0.0},
        {"normal, below the threshold", 1, -51, 0.0},
        {"normal, 50 ticks to spare", 1, 50, 1.0},
    };
    setrandomseed(1997);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        game.run.runstyle = row.style;
        int steals = 0;
        for (int trial = 0; trial < 10000; trial++)
            steals += WeighSteal(row.spare);
        EXPECT_NEAR(steals / 10000.0, row.chance, 0.02);
    }
}

// The steal is weighed in the ControlRunners of the pitch in flight, once
// a pitch: the steal state stays set after the one draw. The runner is far
// off first, 42 ticks from second, 8 ticks inside the normal threshold.
TEST_F(CpuRun, TheStealIsWeighedOncePerPitch)
{
    game.batter = nullptr;
    load(1);
    FIELD_PLAYER *r = on(1);
    put(r, -1150, 1424);
    game.phaseid = PH_PITCHINFLIGHT;
    game.run.runstyle = 1;
    // The catcher stands on second with the pitch already in his glove: the
    // fielding side's times are next to nothing, and the steal is weighed.
    put(game.fieldteam + POS_C, game.bags[2][0], game.bags[2][2]);
    game.ball.ticksleft = 0;
    setrandomseed(5);
    NextRandom();
    uint32_t second = NextRandom();

    setrandomseed(5);
    ControlRunners();
    uint32_t state = (r->bits & RB_STEAL) >> RB_STEALSHIFT;
    EXPECT_TRUE(state == 1 || state == 2);
    for (int i = 0; i < 5; i++) // two more plannings
        ControlRunners();
    EXPECT_EQ(NextRandom(), second); // one draw in all
}

// A runner halfway off first with the fielding side's times at 0: near
// second (A below 41) he goes on, unless 181 evaluations have gone by
// without a decision, when he goes back.
TEST_F(CpuRun, TheHesitationLimitSendsARunnerBack)
{
    struct {
        const char *what;
        int32_t hesitation; // before this evaluation
        int target;
    } rows[] = {
        {"the 180th evaluation", 179, 2},
        {"the 181st evaluation", 180, 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        SetUp();
        game.batter = nullptr;
        load(1);
        FIELD_PLAYER *r = on(1);
        rate(r, 7);
        put(r, -1200, 1424);
        r->movestate = 1;
        r->speed = 7 * UNIT;
        game.phaseid = PH_GOTBALL;
        game.hitkind = 1;
        runnerhesitation = row.hesitation;
        ControlRunners();
        EXPECT_EQ(r->movestate, row.target);
    }
}

// Running to second with the runner on second less than 40 ticks ahead,
// he turns round instead of running up his back.
TEST_F(CpuRun, ARunnerBlockedByTheOneAheadTurnsRound)
{
    struct {
        const char *what;
        int runnerahead;
        uint8_t decision;
    } rows[] = {
        {"the path is clear", 0, RUNDEC_ADVANCE},
        {"a runner on second", 1, RUNDEC_TURN},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        SetUp();
        game.batter = nullptr;
        load(row.runnerahead ? 3 : 1);
        FIELD_PLAYER *r = on(1);
        rate(r, 7);
        put(r, -1200, 1424);
        BeginPlayerMove(r, r->anim.pos, game.runbases[2], 2);
        game.phaseid = PH_GOTBALL;
        game.hitkind = 1;
        ControlRunners();
        EXPECT_EQ(runplan.decision[1], row.decision);
        if (row.decision == RUNDEC_TURN) {
            EXPECT_EQ(r->anim.id, 36);
            EXPECT_EQ(r->moveticks, 0);
        }
    }
}

TEST_F(CpuRun, ForcedRunnersClaimTheNextBase)
{
    load(5); // first and third
    game.hitkind = 1;
    MarkForcedRunners();
    PlanBaseRunning();
    EXPECT_EQ(game.run.baseclaims[1], game.runners[0]); // the batter
    EXPECT_EQ(game.run.baseclaims[2], on(1));
    // The runner on third is not forced; with the ball held everywhere
    // (times 0) he cannot make home and keeps his base.
    EXPECT_EQ(game.run.baseclaims[3], on(3));
    EXPECT_EQ(game.run.baseclaims[4], nullptr);
}

TEST_F(CpuRun, ComputerRunnersTakeALeadBeforeThePitch)
{
    load(1);
    game.phaseid = PH_PITCHSETUP;
    FIELD_PLAYER *r = on(1);
    r->holdticks = 2;
    ControlRunners();
    EXPECT_EQ(LeadSteps(r), 0); // still reacting
    r->holdticks = 0;
    ControlRunners();
    EXPECT_EQ(LeadSteps(r), 1);
    EXPECT_EQ(r->movestate, TARGETNONE);
}
