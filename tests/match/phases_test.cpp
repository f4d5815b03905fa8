// The phase handlers on scripted plays: the count, fouls, the ball over
// the fence and the awarded bases, the statistics of a finished play, the
// end of a half-inning and of the game, and the waits' bounds.
#include "fieldtest.h"
#include "match/ballflight.h"
#include "field/input.h"
#include "match/matchloop.h"
#include "match/movement.h"
#include "render/display.h"
#include "render/frame.h"
#include "render/prefs.h"
#include "render/replay.h"
#include "render/sprites.h"
#include "render/camdir.h"
#include "match/phstate.h"
#include "match/subst.h"
#include "match/runners.h"
#include "game/stats.h"
#include "render/overlay.h"
#include "rules/stats.h"

#include <cstring>

// A notice shown this long closes by itself.
constexpr int32_t NOTICEMAXTICKS = 361;

namespace
{

struct Play : Field {
    uint32_t heldflags = 0;
    int held = 0;
    void SetUp() override
    {
        Field::SetUp();
        if (!held) heldflags = gv.flags;
        held = 1;
        SetGameType(GT_EXHIBITION);
        for (int s = 0; s < 2; s++)
            for (int i = 0; i < ROSTERSIZE; i++)
                game.pitchidx[s][i] = (uint8_t)(i < STAFFSIZE ? i : 255);
        game.pitcher = fielder(POS_P);
        game.batter = runner(3);
        game.curpitcher[0] = POS_P;
        game.inning = 1;
        game.schedinnings = 9;
        for (uint8_t &r : game.play.respitcher)
            r = NOPITCHERSLOT;
        game.runners[0] = game.batter;
        game.batter->bits |= PB_ONFIELD;
        game.play.pickoff = 16;
        curoverlay = 0;
    }
    void TearDown() override { gv.flags = heldflags; }

    // Runner slot i holds the batting team's player k, who stood on base i
    // when the play began and was put on by the pitcher of roster slot
    // pitcherslot.
    FIELD_PLAYER *onbase(int i, int k, int pitcherslot = POS_P)
    {
        FIELD_PLAYER *r = runner(k);
        game.runners[i] = r;
        r->bits |= PB_ONFIELD;
        r->lastbase = (uint8_t)i;
        game.play.startbase[i] = (uint8_t)i;
        game.play.respitcher[r->index] = (uint8_t)pitcherslot;
        return r;
    }
    void out(FIELD_PLAYER *p)
    {
        p->bits |= PB_OUT;
        game.count[2]++;
        game.playouts++;
    }
    // The batted ball: the batter reached base `reached` before the play
    // ended (0 none).
    void batted(int reached)
    {
        game.play.hitcontact = 1;
        game.batter->touchedbase = (uint8_t)reached;
        game.batter->lastbase = (uint8_t)reached;
    }
    // Runs the current phase until it moves on; the sub-steps taken.
    int runphase(int limit = 5000)
    {
        uint8_t id = game.phaseid;
        for (int i = 1; i <= limit; i++) {
            game.phase();
            if (game.phaseid != id) return i;
        }
        return -1;
    }
    int bat(BAT_COUNTER c, int slot = 3)
    {
        return (int)GetBattingCounter(game.batbox[1][slot].stats[0], c);
    }
    int pit(PIT_COUNTER c, int slot = POS_P)
    {
        return GetPitchingCounter(game.pitchbox[0][slot].stats[0], c);
    }
};

} // namespace

TEST_F(Play, TheCountAfterAPitch)
{
    struct {
        int strike; // the pitch was a strike, else a ball
        uint8_t strikes, balls;
        int next;
        uint8_t outs, pitcherk;
    } rows[] = {
        {0, 0, 0, PH_STEALING, 0, 0},     {0, 1, 2, PH_STEALING, 0, 0},
        {0, 2, 3, PH_BATTERWALKED, 0, 0}, {1, 0, 3, PH_STEALING, 0, 0},
        {1, 1, 0, PH_STEALING, 0, 0},     {1, 2, 3, PH_STEALING, 1, 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message()
                     << row.strike << " " << (int)row.strikes << "-" << (int)row.balls);
        SetUp();
        game.count[0] = row.strikes;
        game.count[1] = row.balls;
        SetPhase(row.strike ? PH_STRIKE : PH_BALL);
        game.phase();
        EXPECT_EQ(game.phaseid, row.next);
        EXPECT_EQ(game.count[2], row.outs);
        EXPECT_EQ(pit(PC_STRIKEOUTS), row.pitcherk);
        EXPECT_EQ(game.holder, fielder(POS_C)); // the catcher has the ball back
    }
}

TEST_F(Play, APitchThatReachesTheCatcher)
{
    struct {
        uint8_t swung, strikezone;
        int next;
    } rows[] = {{0, 0, PH_BALL}, {0, 1, PH_STRIKE}, {1, 0, PH_STRIKE}, {1, 1, PH_STRIKE}};
    for (const auto &row : rows) {
        SetUp();
        game.ctl.swung = row.swung;
        game.strike = row.strikezone;
        game.contactfrac = 2 * UNIT;
        game.pitchflying = 1;
        game.ball.ticksleft = 0;
        SetPhase(PH_PITCHINFLIGHT);
        game.phase();
        EXPECT_EQ(game.phaseid, row.next) << (int)row.swung << (int)row.strikezone;
    }
}

TEST_F(Play, AFoulChangesTheCountOnceDead)
{
    struct {
        uint8_t strikes, kind, after, outs;
    } rows[] = {
        {0, 1, 1, 0},
        {1, 3, 2, 0},
        {2, 2, 2, 0}, // two strikes stay two
        {2, 5, 3, 1}, // a bunted foul is strike three
    };
    for (const auto &row : rows) {
        SCOPED_TRACE((int)row.kind);
        SetUp();
        game.count[0] = row.strikes;
        game.hitkind = row.kind;
        game.ball.foul = 1;
        SetPhase(PH_BALLISLOOSE);
        int took = runphase();
        EXPECT_GT(took, FOULTICKS);
        EXPECT_EQ(game.phaseid, PH_ENDPLAY1);
        EXPECT_EQ(game.count[0], row.after);
        EXPECT_EQ(game.count[2], row.outs);
        EXPECT_EQ(pit(PC_STRIKEOUTS), row.outs);
    }
    // The bunted third strike is the batter's at-bat and strike-out.
    game.foulseen = 1;
    ScoreBatter();
    EXPECT_EQ(bat(BC_ATBATS), 1);
    EXPECT_EQ(bat(BC_STRIKEOUTS), 1);
}

TEST_F(Play, OverTheFenceInTheAirOrOnABounceAndFairThenFoulOutOfPlay)
{
    struct {
        uint8_t bounces, foul, deep;
        int next;
    } rows[] = {{0, 0, 0, PH_HOMERUN1}, {1, 0, 1, PH_GROUNDDOUBLE}, {1, 1, 1, PH_TAKEONEBASE}};
    for (const auto &row : rows) {
        SetUp();
        game.ball.overwall = 1;
        game.ball.bounces = row.bounces;
        game.ball.foul = row.foul;
        game.ball.deep = row.deep;
        SetPhase(PH_BALLISLOOSE);
        game.phase();
        EXPECT_EQ(game.phaseid, row.next);
    }
}

// Once the ball has bounced and flown twelve ticks, the player who owns
// the chaser's position takes the fielder the roles sent after it, once a
// play; before then, or with nobody chasing, the control stays where it is.
TEST_F(Play, TheOwnerOfTheChasersPositionTakesHimAfterTheBounce)
{
    struct {
        uint8_t bounces;
        int16_t flyticks;
        int chasing, taken;
    } rows[] = {
        {1, 12, 1, 1}, {2, 40, 1, 1}, {0, 40, 1, 0}, // still in the air
        {1, 11, 1, 0},                               // not yet twelve ticks
        {1, 12, 0, 0},                               // nobody chasing
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << (int)row.bounces << " " << row.flyticks);
        SetUp();
        FIELD_PLAYER *lf = fielder(POS_LF);
        int32_t side = (lf->bits & PB_TEAM) ? 1 : 0;
        game.slotside[0] = (uint8_t)side;
        game.slots[0].device = 0;
        SetControlOwner(side, 0, POS_LF);
        game.fld.chaser = row.chasing ? lf : nullptr;
        game.ball.bounces = row.bounces;
        game.ball.flyticks = row.flyticks;
        game.play.ballpicked = 0;
        SetPhase(PH_BALLISLOOSE);
        game.phase();
        EXPECT_EQ(lf->slot == &game.slots[0], row.taken == 1);
        EXPECT_EQ(game.play.ballpicked, row.taken);
    }
}

// A substitution made while the injury report is up is shown after it, and
// the end of the play waits until it has been read.
TEST_F(Play, ASubstitutionQueuedBehindTheInjuryReportHoldsTheEndOfThePlay)
{
    game.type = 0;
    ASSERT_EQ(AddInjuryNotice(0, POS_C), 0);
    ASSERT_EQ(curoverlay, OVL_INJURY);
    AddSubstitutionNotice(0, 12, 2, POS_C);
    EXPECT_EQ(SubstitutionPending(), 1);
    StepNotice(NOTICEMAXTICKS);
    EXPECT_EQ(curoverlay, OVL_SUBNOTICE);
    EXPECT_EQ(notices.ninjury[0], 0);
    SetPhase(PH_ENDPLAY5);
    game.phase();
    EXPECT_EQ(game.phaseid, PH_ENDPLAY5);
    StepNotice(NOTICEMAXTICKS);
    EXPECT_EQ(curoverlay, OVL_NONE);
    EXPECT_EQ(SubstitutionPending(), 0);
    game.phase();
    EXPECT_EQ(game.phaseid, PH_ENDPLAY6);
    // With both read, the next notice opens at once again.
    AddSubstitutionNotice(1, 12, 2, POS_C);
    EXPECT_EQ(curoverlay, OVL_SUBNOTICE);
}

// The pause menu opened over a substitution notice takes its place, the
// queue still pending: the end of the play opens the notice again and ends
// once it has been shown, not after the wait's bound (1,800 ticks).
TEST_F(Play, ANoticeThePauseMenuReplacedOpensAgainAtTheEndOfThePlay)
{
    game.type = 0;
    AddSubstitutionNotice(0, 12, 2, POS_C);
    ASSERT_EQ(curoverlay, OVL_SUBNOTICE);
    OpenOverlay(OVL_PAUSE, 0, nullptr, nullptr);
    OpenOverlay(OVL_CLOSEPAUSE, 0, nullptr, nullptr);
    ASSERT_EQ(curoverlay, OVL_NONE);
    ASSERT_EQ(SubstitutionPending(), 1);
    SetPhase(PH_ENDPLAY5);
    int32_t ticks = 0;
    while (game.phaseid == PH_ENDPLAY5 && ticks < 4000) {
        game.step = 4;
        game.phase();
        StepNotice(game.step);
        ticks += game.step;
    }
    EXPECT_EQ(game.phaseid, PH_ENDPLAY6);
    EXPECT_LE(ticks, NOTICEMAXTICKS + 8);
    EXPECT_EQ(SubstitutionPending(), 0);
    EXPECT_EQ(curoverlay, OVL_NONE);
}

// A non-pitcher on the mound at a half-inning's start. With nobody on the
// roster who can pitch, he pitches at once; with a pitcher on the bench and
// nobody answering the warning (nothing drawn), the warning holds the match
// for its bound, then closes and the half-inning starts.
TEST_F(Play, ThePinchHitterWarningAlwaysEnds)
{
    struct {
        int benchpitcher;
        int32_t heldticks; // how long the match stays suspended
    } cases[] = {{0, 0}, {1, PINCHWARNBOUND}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.benchpitcher);
        SetUp();
        game.type = 0;
        for (int s = 0; s < 2; s++) {
            game.nplayers[s] = 15;
            for (int i = 0; i < ROSTERSIZE; i++)
                SetAttr(game.attribs[s][i], AF_POSITION, c.benchpitcher && i == 12 ? POS_P : POS_C);
        }
        SetPhase(PH_STARTHALFINNING);
        game.phase();
        int32_t held = 0;
        while (game.suspend && held < 10 * PINCHWARNBOUND) {
            EXPECT_EQ(curoverlay, OVL_PINCHWARNING);
            StepPinchWarning(4);
            held += 4;
        }
        EXPECT_EQ(held, c.heldticks);
        EXPECT_EQ(game.suspend, 0);
        if (c.heldticks) game.phase();
        EXPECT_EQ(game.phaseid, PH_SHOWLINESCORE);
        EXPECT_EQ(pitcherwarn, 0);
        EXPECT_NE(curoverlay, OVL_PINCHWARNING);
    }
}

// The pitch set-up waits for the pitcher and the catcher to reach their
// spots, and no longer than its bound: a catcher who cannot get back (here
// locked in his animation, as one stranded beyond the wall is by the wall)
// is put on his spot after 600 ticks, and the set-up goes on.
TEST_F(Play, TheDefenceIsWaitedForTillItsBoundThenPutOnItsSpot)
{
    game.type = 1; // a quick game: 4 ticks a step
    game.step = 4;
    FIELD_PLAYER *c = fielder(POS_C);
    put(game.pitcher, game.fieldspots[POS_P][0], game.fieldspots[POS_P][2]);
    put(c, 793, -529);
    c->anim.flags |= FIG_LOCKED;
    SetPhase(PH_DEFENSEREADY);
    int32_t ticks = 0;
    auto onspot = [c] {
        return c->anim.pos[0] == game.fieldspots[POS_C][0] &&
               c->anim.pos[2] == game.fieldspots[POS_C][2];
    };
    while (!onspot() && ticks < 6000) {
        game.phase();
        ticks += 4;
    }
    EXPECT_EQ(ticks, 604); // the first step past the bound
    EXPECT_EQ(game.phaseid, PH_DEFENSEREADY);
    c->anim.flags = 0;
    game.phase();
    EXPECT_EQ(game.play.catchersign, 1);
}

// The runner code's part, played by the test: a runner sent on arrives at
// once.
static void arrive(FIELD_PLAYER *const *runners, const int *goal)
{
    for (int i = 0; i < 4; i++)
        if (runners[i] && runners[i]->lastbase < goal[i]) runners[i]->lastbase++;
}

TEST_F(Play, AGroundRuleDoubleTakesEveryRunnerTwoBasesAndAThirdBaseRunnerHome)
{
    onbase(1, 4);
    onbase(2, 5);
    onbase(3, 6);
    game.ball.overwall = 1;
    game.ball.bounces = 1;
    game.ball.deep = 1;
    SetPhase(PH_BALLISLOOSE);
    game.phase();
    ASSERT_EQ(game.phaseid, PH_GROUNDDOUBLE);
    const int goal[4] = {2, 3, 4, 4};
    int steps = 0;
    while (game.phaseid == PH_GROUNDDOUBLE && steps < 100) {
        game.phase();
        arrive(game.runners, goal);
        steps++;
    }
    EXPECT_EQ(game.phaseid, PH_ENDPLAY1);
    EXPECT_LT(steps, 10);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(game.runners[i]->lastbase, goal[i]) << i;
}

TEST_F(Play, RunnersWhoNeverArriveAreGivenTheirAwardAfterTheBound)
{
    onbase(3, 6);
    SetPhase(PH_BALLISLOOSE);
    game.ball.overwall = game.ball.bounces = game.ball.deep = 1;
    game.phase();
    int took = runphase(100000);
    EXPECT_GT(took, 0);
    EXPECT_EQ(game.phaseid, PH_ENDPLAY1);
    EXPECT_EQ(game.batter->lastbase, 2);
    EXPECT_EQ(runner(6)->lastbase, 4);
}

// A hit batter is held at the plate for his walk however long the last
// award waited: a play whose runner never arrived leaves the award's bound
// spent, and the next pitch hits the batter. Should the bound run out with
// him still down, he is put on first for good: his walk must not send him
// from home again later, off the runners' slots.
TEST_F(Play, AHitBatterWaitsForHisWalkAfterAnAwardThatRanOutOfTime)
{
    onbase(3, 6);
    SetPhase(PH_BALLISLOOSE);
    game.ball.overwall = game.ball.bounces = game.ball.deep = 1;
    game.phase();
    ASSERT_GT(runphase(100000), 0);
    ASSERT_EQ(game.phaseid, PH_ENDPLAY1);

    // The next batter, bases empty, and the pitch that hits him.
    ClearPlayState();
    for (int i = 0; i < 4; i++)
        game.runners[i] = nullptr;
    FIELD_PLAYER *b = runner(4);
    b->bits = (b->bits & ~PB_OUT) | PB_ONFIELD;
    b->lastbase = 0;
    game.batter = game.runners[0] = b;
    game.play.startbase[0] = 0;
    game.hitbatter = 1;
    game.ball.pos[2] = 0;
    SetPhase(PH_PITCHINFLIGHT);
    game.phase();
    ASSERT_EQ(game.phaseid, PH_WALKTOFIRST);
    game.phase();
    EXPECT_EQ(game.phaseid, PH_WALKTOFIRST); // still down from the pitch
    EXPECT_EQ(b->lastbase, 0);

    // His animation never ends here: the bound puts him on first.
    EXPECT_GT(runphase(100000), 1000);
    EXPECT_EQ(game.phaseid, PH_ENDPLAY1);
    EXPECT_EQ(b->lastbase, 1);
    // The animation's end comes after all; he stays where the walk put him.
    if (b->anim.callback) b->anim.callback(&b->anim);
    EXPECT_EQ(b->lastbase, 1);
    game.batter = runner(5); // the next batter is up
    RebuildRunnerSlots();
    EXPECT_EQ(game.runners[1], b);
}

// Ball four with a runner on first who had set off for second and is
// turning back: his turn holds him when the batter's start pushes him, so
// he stands with second as his target. The walk moves him on once the turn
// lets him go, and ends when he gets there, long before its bound.
TEST_F(Play, AWalkMovesOnAForcedRunnerWhoWasTurningBackWhenTheBatterSetOff)
{
    FIELD_PLAYER *r = onbase(1, 4);
    put(r, -300, 1424);
    r->movestate = 2;
    r->moveticks = 0;
    r->anim.flags |= FIG_LOCKED;
    game.count[1] = 4;
    SetPhase(PH_BATTERWALKED);
    ASSERT_GT(runphase(), 0);
    ASSERT_EQ(game.phaseid, PH_WALKTOFIRST);
    for (int i = 0; i < 5; i++)
        game.phase();
    EXPECT_EQ(r->moveticks, 0); // still turning

    r->anim.flags &= ~FIG_LOCKED;
    game.phase();
    EXPECT_GT(r->moveticks, 0);
    EXPECT_EQ(r->target[0], game.runbases[2][0]);
    EXPECT_EQ(r->target[2], game.runbases[2][2]);

    // The runner code's part: both arrive.
    r->lastbase = 2;
    r->moveticks = 0;
    game.batter->lastbase = 1;
    game.batter->moveticks = 0;
    EXPECT_EQ(runphase(), 1);
    EXPECT_EQ(game.phaseid, PH_ENDPLAY1);
    EXPECT_EQ(r->lastbase, 2);
}

TEST_F(Play, ABallHeldWhileNothingMovesEndsThePlay)
{
    // A computer holder with nothing to do gives the ball to the pitcher
    // beside him, and the play ends once the pitcher has held it.
    game.atbat = 0;
    GiveBall(fielder(POS_SS));
    fielder(POS_SS)->bits |= PB_ONFIELD;
    SetPhase(PH_GOTBALL);
    EXPECT_EQ(runphase(), 11); // above 10 ticks with the pitcher
    EXPECT_EQ(game.holder, game.pitcher);
    EXPECT_EQ(game.phaseid, PH_ENDPLAY1);
    // A player holding it and pressing nothing ends it after the quiet time.
    SetUp();
    game.atbat = 0;
    fielder(POS_SS)->bits |= PB_ONFIELD;
    fielder(POS_SS)->slot = &game.slots[1];
    GiveBall(fielder(POS_SS));
    SetPhase(PH_GOTBALL);
    EXPECT_EQ(runphase(), QUIETTICKS + 1);
    EXPECT_EQ(game.holder, fielder(POS_SS));
    EXPECT_EQ(game.phaseid, PH_ENDPLAY1);
    // Someone still running keeps the play alive.
    SetPhase(PH_GOTBALL);
    game.run.quietticks = 0;
    FIELD_PLAYER *r = onbase(1, 4);
    r->moveticks = 30000;
    EXPECT_EQ(runphase(QUIETTICKS * 2), -1);
}

// The pitcher has covered first on a ground ball pulled to the right side
// and holds the ball beside the bag; the batter-runner he retired has left the
// field, and the play is stepped whole: the phase, the fielding decisions
// and everyone's moves. The batter kept the marks of his last move: the
// walk-off he began short of first (the walk stopped him about 31 units
// past the bag, his base still home), or the base he reached before he was
// put out on his way to the dugout. Neither is a runner the play waits for:
// the pitcher's hold ends it above 10 ticks.
TEST_F(Play, APitcherHoldingTheBallAtFirstEndsThePlayWhateverTheRetiredBatterLeftBehind)
{
    struct CASE {
        const char *name;
        uint8_t lastbase, movestate;
        int32_t x, z;
    } cases[] = {
        {"walked off short of first", 0, TARGETWALKOFF, -29, 1455},
        {"gone to the dugout from first", 1, MOVE_LEAVING, -480, -480},
    };
    for (const CASE &c : cases) {
        SetUp();
        for (int i = 0; i < 9; i++) {
            FIELD_PLAYER *f = fielder(i);
            put(f, game.fieldspots[i][0], game.fieldspots[i][2]);
            f->bits |= PB_ONFIELD;
            rate(f, 3, 3);
        }
        FIELD_PLAYER *p = game.pitcher, *b = game.batter;
        put(p, game.backups[1][0], game.backups[1][2]);
        GiveBall(p);
        game.hitkind = 3;
        game.atbat = 0;
        // Where the ball was chased: on the first-base side of the field.
        game.fld.chasepoint[0] = -200;
        game.fld.chasepoint[2] = 1100;
        put(b, c.x, c.z);
        b->bits = (b->bits & ~PB_ONFIELD) | PB_OUT;
        b->lastbase = c.lastbase;
        b->movestate = c.movestate;
        game.count[2] = 1;
        SetPhase(PH_GOTBALL);
        int n = 0;
        while (game.phaseid == PH_GOTBALL && n < 5000) {
            game.phase();
            UpdateFieldingAI();
            UpdateFigures();
            n++;
        }
        EXPECT_EQ(n, 11) << c.name;
        EXPECT_EQ(game.phaseid, PH_ENDPLAY1) << c.name;
        EXPECT_EQ(game.holder, p) << c.name;
    }
}

// Whatever keeps Gotball from its own ends (here a runner whose move never
// ends), the play ends after 1,800 ticks of it: each runner still running
// takes the base he runs forward to, or keeps his own; the batter-runner
// of a ball in play takes first at least, the batter at the plate of a
// pickoff stays there.
TEST_F(Play, GotballEndsAfterItsBoundWithTheRunnersPlaced)
{
    struct CASE {
        const char *name;
        int hitkind;
        uint8_t goingto; // the stuck runner's target from first
        uint8_t batterbase, runnerbase;
    } cases[] = {
        {"ground ball, runner going to second", 3, 2, 1, 2},
        {"ground ball, runner going back to first", 3, 1, 1, 1},
        {"pickoff throw, runner going to second", 0, 2, 0, 2},
    };
    for (const CASE &c : cases) {
        SetUp();
        ClearPlayState(); // as before each pitch
        game.atbat = 0;
        game.hitkind = (uint8_t)c.hitkind;
        fielder(POS_SS)->bits |= PB_ONFIELD;
        fielder(POS_SS)->slot = &game.slots[1];
        GiveBall(fielder(POS_SS));
        FIELD_PLAYER *r = onbase(1, 4);
        r->slot = &game.slots[2]; // a player's runner: the computer does not send him on
        r->movestate = c.goingto;
        r->moveticks = 30000;
        if (c.hitkind) game.batter->movestate = 1;
        SetPhase(PH_GOTBALL);
        EXPECT_EQ(runphase(), 1801) << c.name; // above 1800 at one tick a sub-step
        EXPECT_EQ(game.phaseid, PH_ENDPLAY1) << c.name;
        EXPECT_EQ(game.batter->lastbase, c.batterbase) << c.name;
        EXPECT_EQ(r->lastbase, c.runnerbase) << c.name;
    }
    // The count starts again with each pitch.
    SetUp();
    ClearPlayState();
    fielder(POS_SS)->bits |= PB_ONFIELD;
    fielder(POS_SS)->slot = &game.slots[1];
    GiveBall(fielder(POS_SS));
    onbase(1, 4)->moveticks = 30000;
    SetPhase(PH_GOTBALL);
    EXPECT_EQ(runphase(1000), -1);
    ClearPlayState();
    GiveBall(fielder(POS_SS));
    SetPhase(PH_GOTBALL);
    EXPECT_EQ(runphase(), 1801);
}

TEST_F(Play, ABatterSafeWhileARunnerAheadIsPutOutHasNoHit)
{
    FIELD_PLAYER *first = onbase(1, 4);
    batted(1);
    out(first);
    Endplay3();
    EXPECT_EQ(bat(BC_SINGLES), 0);
    EXPECT_EQ(bat(BC_ATBATS), 1);
    EXPECT_EQ(game.linescore[1][1], 0);
}

// ---- the statistics of a finished play ----

TEST_F(Play, ADoubleThrownOutAtThirdKeepsTheDouble)
{
    batted(2);
    out(game.batter);
    Endplay3();
    EXPECT_EQ(bat(BC_DOUBLES), 1);
    EXPECT_EQ(bat(BC_ATBATS), 1);
    EXPECT_EQ(bat(BC_SACFLIES), 0);
    EXPECT_EQ(pit(PC_HITS), 1);
    EXPECT_EQ(pit(PC_OUTS), 1);
    EXPECT_EQ(game.linescore[1][1], 1);
    EXPECT_EQ(game.phaseid, PH_ENDPLAY4);
}

TEST_F(Play, AGroundOutThatMovesARunnerIsASacrificeUnlessItIsTheThirdOut)
{
    struct {
        uint8_t outsbefore;
        int sac, ab;
    } rows[] = {{1, 1, 0}, {2, 0, 1}};
    for (const auto &row : rows) {
        SetUp();
        game.count[2] = row.outsbefore;
        FIELD_PLAYER *r = onbase(2, 4);
        batted(0);
        game.play.outbeforefirst = 1;
        out(game.batter);
        r->lastbase = 3;
        game.run.runneradvanced = 1; // the runner code saw him reach a new base
        Endplay3();
        EXPECT_EQ(bat(BC_SACFLIES), row.sac);
        EXPECT_EQ(bat(BC_ATBATS), row.ab);
        EXPECT_EQ(pit(PC_HITS), 0);
    }
}

TEST_F(Play, ARunOnAForceForTheThirdOutDoesNotCount)
{
    game.count[2] = 2;
    FIELD_PLAYER *first = onbase(1, 4);
    FIELD_PLAYER *third = onbase(3, 6);
    batted(1);
    third->lastbase = 4;
    out(first); // forced at second
    Endplay3();
    EXPECT_EQ(game.linescore[1][0], 0);
    EXPECT_EQ(GetRuns(1, 6, 1), 0);
    EXPECT_EQ(bat(BC_RBI), 0);
    EXPECT_EQ(pit(PC_OUTS), 1);
}

TEST_F(Play, ARunOnATagForTheThirdOutCountsWhenHomeWasTouchedFirst)
{
    for (int touched = 0; touched < 2; touched++) {
        SetUp();
        game.count[2] = 2;
        FIELD_PLAYER *second = onbase(2, 5);
        FIELD_PLAYER *third = onbase(3, 6);
        batted(1);
        third->lastbase = 4;
        if (touched) third->bits |= RB_SCORED;
        out(second); // tagged between third and home, not forced
        second->lastbase = 3;
        Endplay3();
        EXPECT_EQ(game.linescore[1][0], touched);
        EXPECT_EQ(game.runsbyinning[1][1], touched);
        EXPECT_EQ(GetRuns(1, 6, 1), touched);
        EXPECT_EQ(GetEarnedRuns(0, POS_P, 1), touched);
    }
}

TEST_F(Play, ADoublePlayThatScoresARunnerGivesNoRbi)
{
    FIELD_PLAYER *first = onbase(1, 4);
    FIELD_PLAYER *third = onbase(3, 6);
    batted(0);
    game.play.outbeforefirst = 1;
    out(first);
    out(game.batter);
    third->lastbase = 4;
    Endplay3();
    EXPECT_EQ(game.linescore[1][0], 1);
    EXPECT_EQ(GetRuns(1, 6, 1), 1);
    EXPECT_EQ(bat(BC_RBI), 0);
    EXPECT_EQ(pit(PC_OUTS), 2);
}

TEST_F(Play, StealsCountPerBaseAndOnAStrikeOut)
{
    auto strikethree = [&] {
        game.count[0] = 3;
        game.struckout = 1;
        out(game.batter);
        Endplay3();
    };
    // Two bases on one pitch that did not end the at-bat.
    FIELD_PLAYER *r = onbase(1, 4);
    r->lastbase = 3;
    game.play.ballthis = 1;
    Endplay3();
    EXPECT_EQ(GetStolenBases(1, 4, 1), 2);
    // A steal on strike three counts; a runner thrown out is caught.
    SetUp();
    FIELD_PLAYER *a = onbase(1, 4);
    FIELD_PLAYER *b = onbase(2, 5);
    a->lastbase = 2;
    out(b);
    strikethree();
    EXPECT_EQ(GetStolenBases(1, 4, 1), 1);
    EXPECT_EQ(GetCaughtStealing(1, 5, 1), 1);
    EXPECT_EQ(bat(BC_STRIKEOUTS), 1);
    EXPECT_EQ(bat(BC_ATBATS), 1);
    EXPECT_EQ(pit(PC_OUTS), 2);
    // With two outs strike three ends the inning, and the runners who broke
    // with the full count and reached the next bases on that pitch still
    // stole them: the third out takes away a run, not a steal.
    SetUp();
    game.count[2] = 2;
    FIELD_PLAYER *c = onbase(1, 4);
    FIELD_PLAYER *d = onbase(2, 5);
    c->lastbase = 2;
    d->lastbase = 3;
    game.count[1] = 3;
    strikethree();
    EXPECT_EQ(GetStolenBases(1, 4, 1), 1);
    EXPECT_EQ(GetStolenBases(1, 5, 1), 1);
    EXPECT_EQ(bat(BC_STRIKEOUTS), 1);
    EXPECT_EQ(pit(PC_OUTS), 1);
}

TEST_F(Play, AWalkWithTheBasesLoadedForcesInARunChargedToWhoPutHimOn)
{
    game.curpitcher[0] = 7; // a reliever came in; slot 7 is his
    FIELD_PLAYER *third = onbase(3, 6, POS_P);
    onbase(1, 4, NOPITCHERSLOT); // a runner nobody is charged with
    onbase(2, 5);
    game.play.walk = 1;
    third->lastbase = 4;
    // The runner from first scores as well (a throw gone astray), to show
    // where a run of nobody's runner is charged.
    runner(4)->lastbase = 4;
    Endplay3();
    EXPECT_EQ(bat(BC_WALKS), 1);
    EXPECT_EQ(bat(BC_ATBATS), 0);
    EXPECT_EQ(GetWalksAllowed(0, POS_P, 1), 1);
    EXPECT_EQ(bat(BC_RBI), 2);
    EXPECT_EQ(GetEarnedRuns(0, POS_P, 1), 1);
    EXPECT_EQ(GetEarnedRuns(0, 7, 1), 1); // slot 63 charges the current pitcher
    EXPECT_EQ(game.linescore[1][0], 2);
}

TEST_F(Play, AHomeRun)
{
    onbase(2, 5);
    batted(4);
    game.runners[2]->lastbase = 4;
    game.homerun = 1;
    Endplay3();
    EXPECT_EQ(bat(BC_HOMERUNS), 1);
    EXPECT_EQ(bat(BC_ATBATS), 1);
    EXPECT_EQ(bat(BC_RUNS), 1);
    EXPECT_EQ(bat(BC_RBI), 2);
    EXPECT_EQ(game.linescore[1][0], 2);
    EXPECT_EQ(game.linescore[1][1], 1);
    EXPECT_EQ(game.linescore[1][3], 1);
    EXPECT_EQ(pit(PC_HITS), 1);
    EXPECT_EQ(GetEarnedRuns(0, POS_P, 1), 2);
}

TEST_F(Play, APickoffKeepsItsOutsRunsAndErrorButGivesTheBatterNothing)
{
    FIELD_PLAYER *first = onbase(1, 4);
    FIELD_PLAYER *third = onbase(3, 6);
    game.play.pickedoff = 1;
    game.count[0] = 2; // the count is the batter's, not this play's
    out(first);
    third->lastbase = 4;
    game.play.errorflag = 1;
    game.play.errorslot = POS_1B;
    Endplay3();
    EXPECT_EQ(bat(BC_ATBATS), 0);
    EXPECT_EQ(bat(BC_STRIKEOUTS), 0);
    EXPECT_EQ(pit(PC_OUTS), 1);
    EXPECT_EQ(game.linescore[1][0], 1);
    EXPECT_EQ(game.linescore[0][2], 1);
    EXPECT_EQ(GetErrors(0, POS_1B, 1), 1);
}

// A double steal gone wrong: the runner from second reaches third while
// the runner there, unforced, never left it. At the play's end the base is
// the lead runner's and the one from second is out there, in this play:
// caught stealing, the pitcher has his out and the count its out, the
// third one ending the half before another pitch.
TEST_F(Play, TwoRunnersLeftOnOneBaseLoseOneInThePlayThatLeftThem)
{
    const struct {
        uint8_t outsbefore;
        int next;
    } rows[] = {{0, PH_SAMEBATTERUP2}, {2, PH_THREEOUTS}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.outsbefore);
        SetUp();
        game.count[2] = row.outsbefore;
        game.count[1] = 1; // ball one: no result for the batter
        FIELD_PLAYER *second = onbase(2, 4);
        FIELD_PLAYER *third = onbase(3, 6);
        second->lastbase = 3;
        Endplay3();
        EXPECT_FALSE(third->bits & PB_OUT);
        EXPECT_TRUE(second->bits & PB_OUT);
        EXPECT_EQ(game.count[2], row.outsbefore + 1);
        EXPECT_EQ(pit(PC_OUTS), 1);
        EXPECT_EQ(bat(BC_STOLEN, 4) + bat(BC_STOLEN, 6), 0);
        EXPECT_EQ(bat(BC_CAUGHT, 4), 1);
        EXPECT_EQ(bat(BC_CAUGHT, 6), 0);
        for (int guard = 0; guard < 10 && game.phaseid != row.next; guard++)
            if (game.phaseid == PH_ENDPLAY4 || game.phaseid == PH_ENDPLAY5 ||
                game.phaseid == PH_ENDPLAY6)
                game.phase();
        EXPECT_EQ(game.phaseid, row.next);
    }
}

TEST_F(Play, AWildThrowIsChargedOnceAtTheThrow)
{
    batted(2);
    game.play.errorflag = 1;
    game.play.errorcharged = 1;
    Endplay3();
    EXPECT_EQ(game.linescore[0][2], 0);
    EXPECT_EQ(bat(BC_DOUBLES), 0); // an error: no hit
    EXPECT_EQ(bat(BC_ATBATS), 1);
}

// The scorecard code of the batter's play log: his result by the bases
// reached, the walks, reaching on an error or a fielder's choice, the
// strikeout, and when he was put out on a ball in play the catch's code by
// the ball's kind (fly 10, pop-up 11 when caught, line drive 13, any other
// 12); with the out's order (2 when the play made all the half's outs so
// far, else 1) and the kind bits of the batted ball (kind 2 gives 1, 3
// gives 2, 4 gives 4).
TEST_F(Play, TheBattersScorecardCodeByTheResultOfThePlay)
{
    enum { NONE = -1 };
    const struct {
        const char *play;
        int reached; // bases the batter reached on a ball in play; NONE: not put in play
        uint8_t strikes, balls, hitbatter, hitkind, flyout, outbeforefirst, batterout;
        uint8_t error, choice, outsbefore;
        uint8_t code, order, kindbits;
    } rows[] = {
        {"strike three", NONE, 3, 0, 0, 0, 0, 0, 1, 0, 0, 0, 9, 2, 0},
        {"strike three, one out before", NONE, 3, 0, 0, 0, 0, 0, 1, 0, 0, 1, 9, 1, 0},
        {"ball four", NONE, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0},
        {"hit by the pitch", NONE, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0},
        {"single on a grounder", 1, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 1, 0, 2},
        {"double on a line drive", 2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 2, 0, 1},
        {"triple on a fly", 3, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 3, 0, 0},
        {"home run", 4, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 4, 0, 0},
        {"safe on an error", 1, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 7, 0, 2},
        {"safe on a fielder's choice", 1, 0, 0, 0, 3, 0, 0, 0, 0, 1, 0, 7, 0, 2},
        {"double, out stretching it", 2, 0, 0, 0, 2, 0, 0, 1, 0, 0, 0, 2, 2, 1},
        {"ground out", 0, 0, 0, 0, 3, 0, 1, 1, 0, 0, 1, 12, 1, 2},
        {"fly out", 0, 0, 0, 0, 1, 1, 0, 1, 0, 0, 0, 10, 2, 0},
        {"pop out", 0, 0, 0, 0, 4, 1, 0, 1, 0, 0, 0, 11, 2, 4},
        {"line out", 0, 0, 0, 0, 2, 1, 0, 1, 0, 0, 0, 13, 2, 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.play);
        SetUp();
        game.inning = 3;
        game.count[0] = row.strikes;
        game.count[1] = row.balls;
        game.count[2] = row.outsbefore;
        if (row.balls == 4 || row.hitbatter) game.play.walk = 1;
        game.hitbatter = row.hitbatter;
        if (row.reached != NONE) batted(row.reached);
        game.hitkind = row.hitkind;
        game.flyout = row.flyout;
        game.play.outbeforefirst = row.outbeforefirst;
        if (row.error) {
            game.play.errorflag = 1;
            game.play.errorslot = POS_SS;
        }
        if (row.choice) out(onbase(1, 4));
        if (row.batterout) out(game.batter);
        Endplay3();
        const uint8_t *log = game.batter->playlog;
        EXPECT_EQ(log[0], 3);
        EXPECT_EQ(log[1], row.code);
        EXPECT_EQ(log[2], 16); // no result kind
        EXPECT_EQ(log[3], row.order);
        EXPECT_EQ(log[4], row.kindbits);
    }
}

// A runner's box: a run scored (8), or a base stolen (14).
TEST_F(Play, ARunnersScorecardCodeForARunAndAStolenBase)
{
    FIELD_PLAYER *third = onbase(3, 6);
    batted(1);
    game.hitkind = 3;
    third->lastbase = 4;
    Endplay3();
    EXPECT_EQ(third->playlog[1], 8);
    EXPECT_EQ(game.batter->playlog[1], 1); // the batter keeps his single

    SetUp();
    FIELD_PLAYER *first = onbase(1, 4);
    game.count[1] = 1;
    first->lastbase = 2;
    Endplay3();
    EXPECT_EQ(first->playlog[1], 14);
    EXPECT_EQ(game.batter->playlog[1], 0);
}

// ---- the end of a turn at bat, a half-inning and the game ----

TEST_F(Play, Endplay6SetsTheAtBatFlagAndMovesTheOrder)
{
    struct {
        uint8_t over, outs, order;
        int next;
    } rows[] = {{1, 0, 8, PH_NEWBATTER1}, {0, 1, 4, PH_SAMEBATTERUP2}, {1, 3, 2, PH_THREEOUTS}};
    for (const auto &row : rows) {
        SetUp();
        camstate.redraw = 0;
        game.play.atbatover = row.over;
        game.count[2] = row.outs;
        game.ctl.battingorder[1] = row.order;
        SetPhase(PH_ENDPLAY6);
        game.phase();
        EXPECT_EQ(game.phaseid, row.next);
        EXPECT_EQ(game.ctl.battingorder[1], row.over ? (row.order + 1) % 9 : row.order);
        EXPECT_EQ(game.atbat, row.outs < 3 ? 1 : 0);
    }
}

TEST_F(Play, AQuickGameChangesSidesWithoutAShowAndWithoutWaitingOnTheCamera)
{
    game.type = 1;
    game.count[2] = 3;
    runner(2)->bits |= PB_ONFIELD; // stands on the field and never leaves
    SetPhase(PH_THREEOUTS);
    game.phase();
    ASSERT_EQ(game.phaseid, PH_CHANGESIDES);
    int took = runphase();
    EXPECT_GT(took, 0);
    EXPECT_LE(took, LEAVECALLS);
    EXPECT_EQ(game.phaseid, PH_STARTHALFINNING);
    EXPECT_EQ(game.batside, SIDE_HOME);
    EXPECT_EQ(game.inning, 1);
    EXPECT_EQ(game.suspend, 0);
    EXPECT_EQ(sidedelay, 0);
    EXPECT_EQ(game.count[2], 0);
    // The line score is not shown.
    SetPhase(PH_SHOWLINESCORE);
    game.phase();
    EXPECT_EQ(game.phaseid, PH_NEWBATTER1);
    EXPECT_EQ(curoverlay, 0);
}

TEST_F(Play, TheLineScoreAfterASideChangeStandsNinetyTicksWhateverTheCamera)
{
    for (int camera : {0, 4}) {
        SetUp();
        camstate.mode = camera;
        sidedelay = 1;
        SetPhase(PH_SHOWLINESCORE);
        EXPECT_EQ(runphase(), SIDEDELAYTICKS - 1) << camera;
    }
    camstate.mode = 0;
}

TEST_F(Play, TheGameEndsAfterTheHomeTeamLeadsInTheLastInning)
{
    game.inning = 9;
    game.batside = SIDE_HOME;
    batting(0);
    game.linescore[0][0] = 3;
    game.linescore[1][0] = 2;
    game.curpitcher[1] = 4;
    // The home side took the lead off the visitors' pitcher 4 while its
    // starter pitched: those two are the pitchers of record.
    game.starter[0] = POS_P;
    game.potwinner[0] = POS_P;
    game.potloser[1] = 4;
    game.count[2] = 1;
    SetPhase(PH_ENDPLAY6);
    game.phase();
    ASSERT_EQ(game.phaseid, PH_THREEOUTS);
    game.phase();
    game.phase();
    EXPECT_EQ(game.phaseid, PH_CELEBRATE1);
    EXPECT_EQ(GetWins(0, POS_P, 1), 1);
    EXPECT_EQ(GetLosses(1, 4, 1), 1);
}

TEST_F(Play, TheCelebrationEndsAfter1200TicksOrOnAnyInput)
{
    SetPhase(PH_CELEBRATE3);
    game.play.celebtimer = 0;
    EXPECT_EQ(runphase(), CELEBRATETICKS + 1);
    EXPECT_EQ(game.phaseid, PH_ENDOFGAME);
    // Any byte of both machines' inputs as applied ends it at once; a key
    // of this machine's frame that the link has not applied yet does not
    // (the other machine could not end at the same step).
    struct Case {
        int effective; // the entry set, -1 none
        int frame;     // the frame byte set, -1 none
        int32_t ticks;
    };
    const Case cases[] = {
        {3, -1, 1},                      // this machine's first stick
        {8 + 3, -1, 1},                  // the other machine's
        {EFFECTIVE_SIZE - 1, -1, 1},     // the other machine's system byte
        {-1, 3, CELEBRATETICKS + 1},     // only in this machine's frame
    };
    for (const Case &c : cases) {
        SetPhase(PH_CELEBRATE3);
        game.play.celebtimer = 0;
        if (c.effective >= 0) inputbytes.effective[c.effective] = 0x10;
        if (c.frame >= 0) inputbytes.frame[c.frame] = 0x10;
        EXPECT_EQ(runphase(), c.ticks) << c.effective << " " << c.frame;
        EXPECT_EQ(game.phaseid, PH_ENDOFGAME);
        std::memset(&inputbytes, 0, sizeof inputbytes);
    }
}

// A walk's fixed camera is let go at the end of the play, and the next
// cut-away is the chosen one.
TEST_F(Play, TheFixedCameraOfAWalkIsLetGoWithThePlay)
{
    SetFixedCamera(1);
    firstcut = 0;
    SetPhase(PH_ENDPLAY4);
    game.phase();
    EXPECT_EQ(camstate.fixedcam, 0);
    EXPECT_EQ(firstcut, 1);
    EXPECT_EQ(game.phaseid, PH_ENDPLAY5);
}

TEST_F(Play, TheGameClosesWithAPlayerStuckOnTheField)
{
    runner(2)->bits |= PB_ONFIELD;
    runner(2)->moveticks = 0;
    game.play.endstage = 1;
    SetPhase(PH_ENDOFGAME);
    int calls = 0;
    while (game.matchstate == MATCH_RUNNING && calls < 10000) {
        game.phase();
        calls++;
    }
    EXPECT_EQ(game.matchstate, MATCH_OVER);
    // 180 calls to leave, 60 ticks given to the closing camera's move
    // (whether or not a camera moves), 300 ticks of the closing hold.
    EXPECT_EQ(calls, 180 + 60 + 300);
    EXPECT_FALSE(runner(2)->bits & PB_ONFIELD);
    // A quick-simulated game ends at once.
    game.matchstate = MATCH_RUNNING;
    game.type = 1;
    game.phase();
    EXPECT_EQ(game.matchstate, MATCH_OVER);
}

TEST_F(Play, FieldZones)
{
    struct {
        int32_t x, z, zone;
    } rows[] = {
        {0, 300, 9},      {300, -200, 9}, // within 448 of home, fair or foul
        {-1800, 1800, 0},                 // deep centre
        {-700, 700, 8},                   // up the middle, short
        {400, 400, -3},                   // foul behind first
    };
    for (const auto &row : rows)
        EXPECT_EQ(FieldZone(row.x, row.z, 0), row.zone) << row.x << "," << row.z;
    EXPECT_EQ(FieldZone(0, 0, 1), -3);
}
