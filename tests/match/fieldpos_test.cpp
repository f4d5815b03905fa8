// Field layout and positioning: directions, the positioning modes, covering
// the bases, the safe test on a base, taking and leaving the field, the
// pitch stances and the umpires' places and signals.
#include "fieldtest.h"
#include "match/animev.h"
#include "render/display.h"
#include "render/frame.h"
#include "render/prefs.h"
#include "render/replay.h"
#include "render/sprites.h"
#include "cmn/debug.h"

#include <cstdlib>

namespace
{

using Positioning = Field;

// Puts the player on the field standing at (x, z).
void stand(FIELD_PLAYER *p, int32_t x, int32_t z)
{
    put(p, x, z);
    p->bits |= PB_ONFIELD;
    // A moveticks of 0 is how these tests tell that a positioning call did not send the player, so
    // clearing it here means any nonzero value later was set by the call under test.
    p->moveticks = 0;
}

// Distance in the ground plane, rounded to the nearest unit: only x and z count, and the height in
// index 1 is ignored. From (0, 0) to (30, 40) it gives 50.
int32_t length(const int32_t *a, const int32_t *b)
{
    double dx = a[0] - b[0], dz = a[2] - b[2];
    return (int32_t)(__builtin_sqrt(dx * dx + dz * dz) + 0.5);
}

} // namespace

TEST_F(Positioning, DirectionsOfTheEightOctantsAndTheBasePaths)
{
    const int32_t o[3] = {0, 0, 0};
    // Each row is a 100-unit step along one or both axes. Direction 0 is (-x, +z), and each next
    // number turns 45 degrees on through +z, +x and -z, ending at -x.
    struct {
        int32_t dx, dz, direction;
    } rows[] = {
        {-100, 100, 0}, {0, 100, 1},  {100, 100, 2},   {100, 0, 3},
        {100, -100, 4}, {0, -100, 5}, {-100, -100, 6}, {-100, 0, 7},
    };
    for (const auto &r : rows) {
        const int32_t to[3] = {r.dx, 0, r.dz};
        EXPECT_EQ(GetDirection(o, to), r.direction) << r.dx << "," << r.dz;
    }
    // The paths run +z from home to first, -x to second, -z to third and +x back home, so the
    // diamond lies at negative x and positive z.
    EXPECT_EQ(GetDirection(game.runbases[0], game.runbases[1]), 1); // home to first
    EXPECT_EQ(GetDirection(game.runbases[1], game.runbases[2]), 7); // first to second
    EXPECT_EQ(GetDirection(game.runbases[2], game.runbases[3]), 5); // second to third
    EXPECT_EQ(GetDirection(game.runbases[3], game.runbases[4]), 3); // third to home
}

TEST_F(Positioning, LeadOffsLieOnTheWayToTheNextBase)
{
    for (int b = 0; b < 3; b++) {
        // After third the next base wraps to runbases[0], home, so for b = 2 third's lead is
        // measured along the line home.
        const int32_t *base = game.runbases[b + 1], *next = game.runbases[b + 2 < 4 ? b + 2 : 0];
        const int32_t *lead = game.leadspots[b];
        int32_t moved = length(base, lead);
        EXPECT_TRUE(moved == 64 || moved == 96) << b;
        // The lead lies on the straight path when its two legs add up to the whole: a 64-unit lead
        // leaves exactly the path length less 64 to the next base.
        EXPECT_EQ(length(base, lead) + length(lead, next), length(base, next)) << b;
    }
}

TEST_F(Positioning, CoverTheBagsLeavesTheOthersWhereTheyStand)
{
    for (int i = 0; i < 9; i++)
        stand(fielder(i), -1000 - 100 * i, 800);
    PositionFielders(POSMODE_COVER);
    // Fielder slots 0, 2, 3 and 5 go to bags 0 to 3 in that order, and the five nullptr slots must
    // not be moved in cover mode.
    const int32_t *expected[9] = {game.bags[0], nullptr, game.bags[1], game.bags[2], nullptr,
                                  game.bags[3], nullptr, nullptr,      nullptr};
    for (int i = 0; i < 9; i++) {
        FIELD_PLAYER *f = fielder(i);
        if (!expected[i]) {
            EXPECT_EQ(f->moveticks, 0) << i;
            continue;
        }
        EXPECT_NE(f->moveticks, 0) << i;
        EXPECT_EQ(f->target[0], expected[i][0]) << i;
        EXPECT_EQ(f->target[2], expected[i][2]) << i;
    }
    EXPECT_EQ(fielder(POS_C)->movestate, 0);
    EXPECT_EQ(fielder(POS_3B)->movestate, 3);
}

TEST_F(Positioning, WithTheBasesEmptyEveryoneGoesToHisStandardSpot)
{
    for (int i = 0; i < 9; i++)
        stand(fielder(i), -1000, 100 * i);
    PositionFielders(POSMODE_PLAYS);
    for (int i = 0; i < 9; i++) {
        FIELD_PLAYER *f = fielder(i);
        EXPECT_EQ(f->target[0], game.fieldspots[i][0]) << i;
        EXPECT_EQ(f->target[2], game.fieldspots[i][2]) << i;
        EXPECT_EQ(f->movestate, MOVE_TOSPOT) << i;
    }
}

TEST_F(Positioning, RunnersOnBringTheHoldersAndTheCoverers)
{
    for (int i = 0; i < 9; i++)
        stand(fielder(i), -1000, 100 * i);
    FIELD_PLAYER *onfirst = runner(1);
    // Standing near first with lastbase 1 and game.runners[1] set, he is the runner that the hold
    // and the plays are expected to react to.
    stand(onfirst, -32, 1424);
    onfirst->lastbase = 1;
    game.runners[1] = onfirst;

    PositionFielders(POSMODE_HOLD);
    EXPECT_EQ(fielder(POS_1B)->target[2], game.holdspots[1][2]);
    EXPECT_EQ(fielder(POS_1B)->movestate, MOVE_FACEPITCHER);
    // Only the first baseman holds; the second baseman still heads for his standard spot.
    EXPECT_EQ(fielder(POS_2B)->target[0], game.fieldspots[POS_2B][0]);

    // Everyone stands afresh so that moveticks and targets left by the hold run cannot pass for
    // results of the plays run.
    for (int i = 0; i < 9; i++)
        stand(fielder(i), -1000, 100 * i);
    PositionFielders(POSMODE_PLAYS);
    EXPECT_EQ(fielder(POS_1B)->target[0], game.bags[1][0]);
    EXPECT_EQ(fielder(POS_2B)->target[0], game.bags[2][0]);
    EXPECT_EQ(fielder(POS_3B)->target[0], game.fieldspots[POS_3B][0]);
    EXPECT_EQ(fielder(POS_C)->target[0], game.fieldspots[POS_C][0]);

    // After ClearCoverers the two fielders that plays mode sent to bags are still recorded for
    // bases 1 and 2, while home and third have nobody.
    ClearCoverers();
    EXPECT_EQ(game.coverers[1], fielder(POS_1B));
    EXPECT_EQ(game.coverers[2], fielder(POS_2B));
    EXPECT_EQ(game.coverers[3], nullptr);
    EXPECT_EQ(game.coverers[0], nullptr);
}

TEST_F(Positioning, AFielderAlreadyOnHisSpotIsNotSent)
{
    FIELD_PLAYER *f = fielder(POS_CF);
    stand(f, game.fieldspots[POS_CF][0], game.fieldspots[POS_CF][2]);
    // Twenty sub-steps carry animation 48 past its first frame, so an unchanged id and frame
    // afterwards show that no new animation or move was given.
    SetAnimation(&f->anim, 48, 2, 0);
    steps(f, 20);
    uint8_t frame = f->anim.frame;
    PositionFielders(POSMODE_SPOTS);
    EXPECT_EQ(f->anim.id, 48);
    EXPECT_EQ(f->anim.frame, frame);
    EXPECT_EQ(f->movestate, MOVE_TOSPOT);
}

TEST_F(Positioning, FieldersHeldByTheirTimersTheThrowOrALockAreLeftAlone)
{
    for (int i = 0; i < 9; i++)
        stand(fielder(i), -1000, 100 * i);
    // Four fielders are each held a different way: a hold timer, being the throw's target, a
    // running animation 52, and being the bunt charger.
    fielder(POS_LF)->holdticks = 3;
    game.throwto = fielder(POS_CF);
    SetAnimation(&fielder(POS_RF)->anim, 52, 0, 0);
    game.buntcharger = POS_3B;
    PositionFielders(POSMODE_SPOTS);
    for (int i : {POS_LF, POS_CF, POS_RF, POS_3B})
        EXPECT_EQ(fielder(i)->moveticks, 0) << i;
    // The shortstop, held by nothing, must still be sent, so the zeros above cannot come from a
    // call that simply moved nobody.
    EXPECT_NE(fielder(POS_SS)->moveticks, 0);
}

TEST_F(Positioning, CoverBaseWithin32UnitsOfABagInXAndZ)
{
    FIELD_PLAYER *f = fielder(POS_2B);
    struct {
        int32_t dx, dz, base;
    } rows[] = {{0, 0, 2}, {32, -32, 2}, {33, 0, NOBASE}, {0, -33, NOBASE}};
    // (32, -32) is a corner and still counts, while 33 on a single axis misses, so the test is a
    // square of half-width 32 rather than a distance.
    for (const auto &r : rows) {
        put(f, game.bags[2][0] + r.dx, game.bags[2][2] + r.dz);
        EXPECT_EQ(GetCoverBase(f), r.base) << r.dx << "," << r.dz;
    }
    put(f, 0, 0);
    EXPECT_EQ(GetCoverBase(f), 4); // home plate is base 4
}

// Two runners on second: the base is the lead runner's (the later slot)
// unless he is forced on, then the trailing runner's; once either is out
// the other has it alone.
TEST_F(Positioning, TwoRunnersOnSecondTheLeadRunnerIsSafeUnlessForced)
{
    FIELD_PLAYER *a = runner(1), *b = runner(2);
    stand(a, -1424, 1424 + 20);
    stand(b, -1424 + 10, 1424);
    // Both claim base 2 and both stand within 20 units of the bag, so slot and the forced bit
    // decide who is safe, not distance; b, in slot 2, is the lead runner.
    a->lastbase = b->lastbase = 2;
    game.runners[1] = a;
    game.runners[2] = b;
    EXPECT_FALSE(IsSafeOnBase(a));
    EXPECT_TRUE(IsSafeOnBase(b));
    a->bits |= PB_FORCED; // the trailing runner forced changes nothing
    EXPECT_FALSE(IsSafeOnBase(a));
    EXPECT_TRUE(IsSafeOnBase(b));
    b->bits |= PB_FORCED;
    EXPECT_TRUE(IsSafeOnBase(a));
    EXPECT_FALSE(IsSafeOnBase(b));
    b->bits |= PB_OUT;
    EXPECT_TRUE(IsSafeOnBase(a));
}

TEST_F(Positioning, SafeOnBaseKnowsHomePlateAndNoBase)
{
    FIELD_PLAYER *r = runner(0);
    game.runners[0] = r;
    stand(r, 0, 0);
    r->lastbase = 4;
    EXPECT_TRUE(IsSafeOnBase(r)); // scored: on home plate's point
    // Values past home, up to 255, are never safe, even for a runner standing on the plate's
    // point.
    for (uint8_t base : {6, 8, 16, 255}) {
        r->lastbase = base;
        EXPECT_FALSE(IsSafeOnBase(r)) << (int)base;
    }
    r->lastbase = 1;
    EXPECT_FALSE(IsSafeOnBase(r)); // 1424 units off first
}

TEST_F(Positioning, RankingForHomeAndBaseFourAlike)
{
    for (int i = 0; i < 9; i++)
        stand(fielder(i), 0, 0);
    rate(fielder(POS_C), 7);
    int32_t order[9], margin[9];
    game.coverers[0] = fielder(POS_P);
    // Base 0 and base 4 are both home plate, so both must give the same result. Order and margin
    // come back best first, and the last margin is 0 because everyone stands on the plate.
    for (int base : {0, 4}) {
        RankFieldersForBase(base, order, margin);
        // Everyone is on the plate: the bonus alone, the pitcher 4 + 6 as
        // home's coverer ahead of the catcher's 8.
        EXPECT_EQ(order[0], POS_P) << base;
        EXPECT_EQ(margin[0], 10) << base;
        EXPECT_EQ(order[1], POS_C) << base;
        EXPECT_EQ(margin[1], 8) << base;
        EXPECT_EQ(margin[8], 0) << base;
    }
    RankFieldersForBase(1, order, margin);
    // Away from the plate the travel time counts: the second baseman ranks last for first base,
    // with a margin of -4 less the ticks he needs to reach the bag.
    EXPECT_EQ(margin[8], -4 - TicksToReach(fielder(POS_2B), game.bags[1]));
    EXPECT_EQ(order[8], POS_2B);
}

TEST_F(Positioning, TakingTheFieldFromTheDugoutAtTenUnitsATick)
{
    setrandomseed(5);
    TakeTheField();
    for (int i = 0; i < 9; i++) {
        FIELD_PLAYER *f = fielder(i);
        SCOPED_TRACE(i);
        EXPECT_TRUE(f->bits & PB_ONFIELD);
        EXPECT_EQ(f->speed, 10 * UNIT);
        EXPECT_EQ(f->lastbase, MOVE_LEAVING);
        EXPECT_EQ(f->target[0], game.fieldspots[i][0]);
        EXPECT_EQ(f->target[2], game.fieldspots[i][2]);
        // The home team fields: spread along x from its dugout point.
        EXPECT_GE(f->fx >> 16, -480);
        // fx holds 16.16 fixed point, so the shift gives whole units; the fielders spread over
        // [-480, -80) at z = -480.
        EXPECT_LT(f->fx >> 16, -480 + 400);
        EXPECT_EQ(f->fz >> 16, -480);
    }
    EXPECT_EQ(game.coverers[0], fielder(POS_C));
    EXPECT_EQ(game.coverers[3], fielder(POS_3B));
    // The loop stops at 1000 updates, so a fielder that never stops fails the check below instead
    // of hanging the test.
    for (int n = 0; n < 1000 && !FieldersStill(); n++)
        UpdateFigures();
    EXPECT_TRUE(FieldersStill());
    EXPECT_EQ(fielder(POS_RF)->anim.pos[2], game.fieldspots[POS_RF][2]);
}

TEST_F(Positioning, LeavingTheFieldEndsWithEveryoneGone)
{
    setrandomseed(6);
    TakeTheField();
    for (int n = 0; n < 1000 && !FieldersStill(); n++)
        UpdateFigures();
    FIELD_PLAYER *r = runner(0);
    stand(r, -32, 1424);
    // Everyone sets off at once; the change of sides calls it every step
    // until nobody is left on the field.
    EXPECT_TRUE(LeaveTheField(2));
    auto anyon = [] {
        for (const FIELD_PLAYER &p : game.players)
            if (p.bits & PB_ONFIELD) return true;
        return false;
    };
    int calls = 0;
    // The cap of 2000 calls keeps a player who never leaves from hanging the test, and the
    // EXPECT_LT below turns that case into a failure.
    while (anyon() && calls < 2000) {
        LeaveTheField(2);
        UpdateFigures();
        calls++;
    }
    EXPECT_LT(calls, 2000);
    EXPECT_FALSE(anyon());
    EXPECT_EQ(r->anim.pos[0], 480); // the visitors' exit spreads along z
    EXPECT_GE(r->anim.pos[2], 480);
}

TEST_F(Positioning, ThePitchStancesTakeATempoOfFiveTicksAStep)
{
    setrandomseed(7);
    for (int i = 0; i < 9; i++)
        stand(fielder(i), -1000, 100 * i);
    game.batter = runner(0);
    // The batter at (-24, -38), near the plate, is the point that every fielder from first base to
    // right field must face.
    stand(game.batter, -24, -38);
    FieldersSetForPitch();
    EXPECT_NE(fielder(POS_C)->anim.id, 45);
    EXPECT_NE(fielder(POS_P)->anim.id, 45);
    for (int i = POS_1B; i <= POS_RF; i++) {
        const ANIM_STATE &a = fielder(i)->anim;
        EXPECT_EQ(a.id, 45) << i;
        // The ticks must be one of 0, 5, 10, 15, 20 or 25: a multiple of the five-tick tempo and
        // at most five steps.
        EXPECT_EQ(a.ticks % 5, 0) << i;
        EXPECT_LE(a.ticks, 25) << i;
        EXPECT_EQ(a.dir, GetDirection(a.pos, game.batter->anim.pos)) << i;
    }
}

TEST_F(Positioning, UmpiresTakeTheirSpotsFacingTheMound)
{
    PlaceUmpires();
    for (int u = 0; u < 4; u++) {
        const FIELD_UMPIRE &ump = game.umpires[u];
        EXPECT_EQ(ump.active, 1);
        EXPECT_EQ(ump.anim.pos[0], game.umpspots[u][0]);
        EXPECT_EQ(ump.anim.pos[2], game.umpspots[u][2]);
        EXPECT_EQ(ump.anim.id, 90);
        // Each umpire faces the pitcher's standard spot; from the plate that line runs up the -x,
        // +z diagonal, which the octant table calls direction 0.
        EXPECT_EQ(ump.anim.dir, GetDirection(game.umpspots[u], game.fieldspots[POS_P]));
    }
    EXPECT_EQ(game.umpires[0].anim.dir, 0); // behind the plate, toward centre
}

TEST_F(Positioning, TheThirdBaseUmpireCallsAnOutWhenTheBallWillBeThere)
{
    PlaceUmpires();
    FIELD_PLAYER *r = runner(2);
    // 500 units from the bag, arriving in 60 ticks.
    game.ball.pos[0] = -1424 + 500;
    game.ball.pos[2] = 16;
    // 500 units in 16.16 spread over 60 ticks: after 60 ticks the ball goes from x = -924 to the
    // bag at x = -1424.
    game.ball.fvel[0] = -(500 * UNIT) / 60;
    game.ball.ticksleft = 60;
    UmpireSignal(r, 3, 0);
    EXPECT_EQ(game.umpires[3].anim.id, 83);
    EXPECT_TRUE(r->bits & PB_OUTCALL);

    // Too slow: it would still be 50 units off.
    PlaceUmpires();
    // PlaceUmpires resets the umpires, but the runner's call bit from the first case has to be
    // cleared by hand.
    r->bits &= ~PB_OUTCALL;
    // Over the same 60 ticks this covers only 450 units and stops at x = -974, so the umpire keeps
    // stance 90.
    game.ball.fvel[0] = -(450 * UNIT) / 60;
    UmpireSignal(r, 3, 0);
    EXPECT_EQ(game.umpires[3].anim.id, 90);
    EXPECT_FALSE(r->bits & PB_OUTCALL);
}

TEST_F(Positioning, NoSignalWithThreeOutsOnAFoulOrForNoBase)
{
    game.ball.pos[0] = -32;
    game.ball.pos[2] = 1424;
    struct {
        uint8_t outs, foul;
        int32_t base;
    } rows[] = {{3, 0, 1}, {0, 1, 1}, {0, 0, 0}};
    for (const auto &row : rows) {
        PlaceUmpires();
        // count[2] holds the outs. Each row sets one thing (three outs, a foul seen, or base 0),
        // and in all three rows every umpire must keep the stance 90 that PlaceUmpires gives.
        game.count[2] = row.outs;
        game.foulseen = row.foul;
        UmpireSignal(runner(1), row.base, 1);
        for (const FIELD_UMPIRE &u : game.umpires)
            EXPECT_EQ(u.anim.id, 90);
    }
}

TEST_F(Positioning, TheSafeCallAtHomeIsThePlateUmpiresWithItsSound)
{
    PlaceUmpires();
    game.holder = fielder(POS_C); // the ball in hand at the plate
    // Only umpire 0 is checked, since home's call is the plate umpire's; its callback plays the
    // call sound at event frame 3.
    UmpireSignal(runner(0), 4, 1);
    EXPECT_EQ(game.umpires[0].anim.id, 86);
    EXPECT_EQ(game.umpires[0].anim.callback, &EvUmpireCallSound);
    EXPECT_EQ(game.umpires[0].anim.eventframe, 3);
}

TEST_F(Positioning, TheWinnersGatherRoundThePointAndJumpForJoy)
{
    setrandomseed(9);
    game.gatherpoint[0] = -1000;
    game.gatherpoint[2] = 1000;
    for (int i = 0; i < 9; i++)
        stand(&game.players[i], game.fieldspots[i][0], game.fieldspots[i][2]);
    stand(&game.players[12], -32, 1424); // a visitor on first stays out of it
    // In phase 37 GatherTeam sends the players round the point; in phase 38, further down, the
    // same calls make them jump.
    game.phaseid = 37;
    EXPECT_TRUE(GatherTeam(0));
    // The ten checked are the home side's nine fielders and its designated hitter, player 9, and
    // each must aim at a ring between 63 and 112 units from (-1000, 1000).
    for (int i = 0; i < 10; i++) {
        FIELD_PLAYER &p = game.players[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(p.movestate, MOVE_GATHER);
        EXPECT_EQ(p.anim.next, 44);
        double d = __builtin_sqrt(double(p.target[0] + 1000) * (p.target[0] + 1000) +
                                  double(p.target[2] - 1000) * (p.target[2] - 1000));
        EXPECT_GE(d, 63);
        EXPECT_LE(d, 112);
    }
    // The designated hitter comes from the dugout, spread along x.
    EXPECT_EQ(game.players[9].anim.pos[2], -480);
    EXPECT_GE(game.players[9].anim.pos[0], -480);
    EXPECT_LT(game.players[9].anim.pos[0], -80);
    EXPECT_EQ(game.players[12].movestate, MOVE_TOSPOT);
    for (int n = 0; n < 2000; n++)
        UpdateFigures();

    game.phaseid = 38;
    for (int n = 0; n < 100; n++) {
        UpdateFigures();
        GatherTeam(0);
    }
    int jumping = 0;
    for (int i = 0; i < 10; i++)
        jumping += game.players[i].anim.id == 62 || game.players[i].anim.id == 64;
    EXPECT_EQ(jumping, 10);
    // A single fielder locked in animation 52 is enough for GatherTeam to return false.
    SetAnimation(&game.players[3].anim, 52, 0, 0);
    game.players[3].anim.flags |= FIG_LOCKED;
    EXPECT_FALSE(GatherTeam(0));
}

TEST_F(Positioning, WalkOffAllTakesTheBattingSideAndTheFieldersDesignatedHitter)
{
    for (int i = 0; i < 20; i++)
        stand(&game.players[i], -1000, 100 * (i % 10));
    WalkOffAll();
    for (int i = 0; i < 20; i++) {
        const FIELD_PLAYER &p = game.players[i];
        // The walkers are the batting side, players 10 to 19, plus the fielding side's designated
        // hitter, and each heads for his own side's dugout, chosen by i / 10.
        int walks = i >= 10 || i == POS_DH;
        EXPECT_EQ(p.movestate == MOVE_LEAVING, walks) << i;
        if (walks) {
            EXPECT_EQ(p.target[0], game.dugouts[i / 10][0]) << i;
        }
    }
}

TEST_F(Positioning, StopFacingHomeAndStill)
{
    for (int i = 0; i < 9; i++)
        stand(fielder(i), -1000, 100 * i);
    PositionFielders(POSMODE_SPOTS);
    EXPECT_FALSE(FieldersStill());
    SetAnimation(&fielder(POS_LF)->anim, 51, 0, 0);
    // Locked and mirrored on purpose: StopFielders must clear both flags, leaving exactly
    // FIG_LOOP.
    fielder(POS_LF)->anim.flags |= FIG_LOCKED | FIG_MIRROR;
    StopFielders();
    EXPECT_TRUE(FieldersStill());
    EXPECT_EQ(fielder(POS_LF)->anim.flags, FIG_LOOP);
    FieldersFaceHome();
    const int32_t home[3] = {0, 0, 0};
    for (int i = 0; i < 9; i++) {
        if (i == POS_P) continue;
        EXPECT_EQ(fielder(i)->anim.dir, GetDirection(fielder(i)->anim.pos, home)) << i;
        EXPECT_EQ(fielder(i)->movestate, MOVE_STANDING) << i;
    }
}
