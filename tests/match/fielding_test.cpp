// Fielding: the catch's fractions, the fielding rating and throw range,
// meeting a rolling ball, the first reachable point of a predicted path,
// the ranking of the fielders nearest the ball, the catch chances worked
// by hand, and the computer's choice of base for the holder.
#include "fieldtest.h"
#include "match/ballflight.h"
#include "match/fielding.h"
#include "render/display.h"
#include "render/frame.h"
#include "render/prefs.h"
#include "render/replay.h"
#include "render/sprites.h"
#include "match/runners.h"

#include <cmath>

namespace
{

using Fielding = Field;

constexpr int32_t ONE = 65536;

// Fielding rating (word 2 bits 13-15) and natural position (word 1 bits 13-16).
void fielding(FIELD_PLAYER *p, uint32_t rating, uint32_t natural)
{
    PLAYER_ATTR *a = p->attr;
    a->word[2] = (a->word[2] & ~(7u << 13)) | rating << 13;
    a->word[1] = (a->word[1] & ~(15u << 13)) | natural << 13;
}

void onfield(FIELD_PLAYER *p, int32_t x, int32_t z)
{
    put(p, x, z);
    p->bits |= PB_ONFIELD;
    p->moveticks = 0;
}

// Every fielder at his standard spot.
void fieldersatspots()
{
    for (int i = 0; i < 9; i++)
        onfield(game.fieldteam + i, game.fieldspots[i][0], game.fieldspots[i][2]);
}

// A runner of the batting side in runner slot `slot`, on base `base`.
FIELD_PLAYER *runneron(int slot, int32_t base, int32_t x, int32_t z)
{
    FIELD_PLAYER *r = game.batteam + slot;
    onfield(r, x, z);
    r->lastbase = (uint8_t)base;
    r->movestate = (uint8_t)base;
    game.runners[slot] = r;
    return r;
}

void runto(FIELD_PLAYER *r, int32_t base)
{
    BeginPlayerMove(r, r->anim.pos, game.runbases[base], base);
}

// A throw from f to r while r lies in a collision: P = 0.01, held only on
// a draw of 327 or less. 1 caught, 0 not.
int throwtocollided(FIELD_PLAYER *f, FIELD_PLAYER *r)
{
    r->anim.id = ANIM_COLLISION;
    game.ball.mode = 0;
    game.ball.flying = 1;
    game.ball.fvel[0] = 30 * ONE;
    game.throwto = r;
    game.thrower = f;
    game.holder = nullptr;
    return CatchAttempt(r);
}

} // namespace

TEST(FieldingMath, LerpAndInverseLerpWorkedByHand)
{
    struct {
        int32_t t, a, b, want;
    } lerps[] = {
        {32768, 0, 100, 50}, // half way
        {-5, 10, 20, 10},    // t held to 0
        {70000, 10, 20, 20}, // and to 1.0
        {65536, 62914, 65142, 65142},
        {21845, 64880, 32768, 54176}, // 64880 - 32112 x 1/3 = 54176.09
    };
    for (const auto &l : lerps)
        EXPECT_EQ(LerpFraction(l.t, l.a, l.b), l.want) << l.t << " " << l.a << " " << l.b;
    struct {
        int32_t x, lo, hi, want;
    } inverses[] = {
        {35 * ONE, 20 * ONE, 50 * ONE, 32768}, // 35 between 20 and 50
        {30 * ONE, 20 * ONE, 50 * ONE, 21845}, // a third, after five halvings
        {10 * ONE, 20 * ONE, 50 * ONE, 0},
        {60 * ONE, 20 * ONE, 50 * ONE, 65536},
        {5, 0, 10, 32768},
        {5, 3, 3, 65536}, // an empty range gives no division by zero
    };
    for (const auto &v : inverses)
        EXPECT_EQ(InverseLerpFraction(v.x, v.lo, v.hi), v.want) << v.x;
    EXPECT_EQ(MaxAbs(-7, 5), -7);
    EXPECT_EQ(MaxAbs(3, -2), 3);
    EXPECT_EQ(ScaleUp(2 * ONE, 4 * ONE), 81920); // 2 x 2.5 / 4 = 1.25
    EXPECT_EQ(ScaleDown(ONE, 4), 1);             // 1 x 4 / 2.5, whole part
}

TEST_F(Fielding, RatingLessTheOutOfPositionPenalty)
{
    struct {
        int position;
        uint32_t rating, natural;
        int32_t want;
    } rows[] = {
        {POS_SS, 2, POS_C, 0},  // short, a natural catcher: 2 - 3 held at 0
        {POS_SS, 5, POS_2B, 5}, // second and short are one group
        {POS_SS, 5, POS_3B, 2}, {POS_1B, 4, POS_3B, 4},
        {POS_3B, 4, POS_SS, 3}, {POS_CF, 7, POS_LF, 7}, // any outfielder in the outfield
        {POS_LF, 3, POS_1B, 2}, {POS_P, 6, POS_CF, 4},
        {POS_C, 7, POS_SS, 3},  {POS_C, 7, POS_C, 7},
    };
    for (const auto &row : rows) {
        FIELD_PLAYER *f = fielder(row.position);
        fielding(f, row.rating, row.natural);
        EXPECT_EQ(FieldingRating(f), row.want) << row.position << " " << row.natural;
    }
}

TEST_F(Fielding, ThrowRangeByArmAndCondition)
{
    struct {
        uint32_t arm, condition;
        int32_t want;
    } rows[] = {
        {0, 0, 2240}, {7, 0, 4320}, {3, 0, 3131}, {7, 11, 2160}, {0, 10, 2240},
    };
    for (const auto &row : rows) {
        rate(fielder(POS_SS), 0, row.arm, row.condition);
        EXPECT_EQ(GetThrowRange(fielder(POS_SS)), row.want) << row.arm << " " << row.condition;
    }
}

TEST(InterceptTime, MeetingARollingBallWorkedByHand)
{
    struct {
        const char *what;
        double bx, bz, vx, vz, px, pz, speed;
        double ticks; // -1 none
        double mx, mz;
    } rows[] = {
        // Closing at 4 + 6 = 10 a tick over 200 units.
        {"ahead on the ball's line", 0, 0, 4, 0, 200, 0, 6, 20, 80, 0},
        // 400^2 + (300 - 3t)^2 = (5t)^2: t = 80.82, at z = 242.5.
        {"across the ball's line", 0, 0, 0, 3, -400, 300, 5, 80.82, 0, 242.5},
        {"a ball moving away faster than he runs", 0, 0, -8, 0, 200, 0, 6, -1, 0, 0},
        {"standing on a moving ball", 100, 50, 3, 3, 100, 50, 6, 0, 100, 50},
        {"nothing moves, he stands on it", 10, 10, 0, 0, 10, 10, 0, 0, 10, 10},
    };
    auto fx = [](double v) { return (int32_t)std::lround(v * ONE); };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        int32_t mx = -12345, mz = -12345;
        int32_t t = InterceptTime(fx(row.bx), fx(row.bz), fx(row.vx), fx(row.vz), fx(row.px),
                                  fx(row.pz), fx(row.speed), &mx, &mz);
        if (row.ticks < 0) {
            EXPECT_EQ(t, -1);
            continue;
        }
        // The root comes from the segment tables, straight lines between
        // powers of two: within one and a half percent.
        EXPECT_NEAR(t / 65536.0, row.ticks, 0.015 * row.ticks + 0.01);
        EXPECT_NEAR(mx, row.mx, 0.02 * std::fabs(row.mx) + 2);
        EXPECT_NEAR(mz, row.mz, 0.02 * std::fabs(row.mz) + 2);
    }
}

TEST_F(Fielding, EarliestReachAlongAPredictedPath)
{
    // A ball rolling along the x axis at 4 units a tick, path entry 0 now.
    game.ball.mode = 1;
    game.ball.flyticks = 0;
    game.pathbase = 0;
    for (int k = 0; k < BALLPATHTICKS; k++) {
        game.ballpath.pos[k][0] = 4 * k * ONE;
        game.ballpath.pos[k][1] = 0;
        game.ballpath.pos[k][2] = 0;
    }
    FIELD_PLAYER *f = fielder(POS_SS);
    rate(f, 0); // 4.4 a tick chasing
    struct {
        const char *what;
        int32_t x, z, holdticks, allowance, slack;
        int32_t ticks, px;
    } rows[] = {
        // He needs sqrt((4k - 400)^2 + 300^2) / 4.4 <= k: first at k = 72,
        // 320 units, 72 ticks.
        {"in front of the ball", 400, 300, 0, 0, 0, 72, 288},
        {"on the ball now", 0, 0, 0, 10, 7, 0, 0},
        {"never: the last entry", 100000, 100000, 0, 0, 0, -1, 716},
        // A reaction delay of 20 less the allowance 10: ten ticks more, so
        // the first point is k = 80 (310 units: 70 + 10 ticks).
        {"slow to react", 400, 300, 20, 10, 0, 80, 320},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        onfield(f, row.x, row.z);
        f->holdticks = (uint8_t)row.holdticks;
        int32_t out[3] = {-1, -1, -1};
        int32_t ticks = EarliestReach(f, out, row.allowance, row.slack);
        EXPECT_EQ(out[0], row.px);
        EXPECT_EQ(out[2], 0);
        if (row.ticks >= 0) {
            EXPECT_EQ(ticks, row.ticks);
        }
    }
}

TEST_F(Fielding, NearestToBallRanksAFielderWhoCannotMeetItByHisRun)
{
    // A grounder along +z at 10 a tick: the second baseman behind it
    // cannot catch it up and is timed by his run to the aim point; the
    // first baseman in front of it meets it. A failed meeting (-1) must
    // not round to 0 and rank first.
    for (int i = 0; i < 9; i++)
        onfield(fielder(i), 6000, -6000);
    BALL_STATE &b = game.ball;
    b.mode = 1;
    b.firstflight = 0;
    b.pos[0] = -1000;
    b.pos[2] = 1000;
    b.fpos[0] = -1000 * ONE;
    b.fpos[2] = 1000 * ONE;
    b.fvel[0] = 0;
    b.fvel[2] = 10 * ONE;
    FIELD_PLAYER *behind = fielder(POS_2B), *ahead = fielder(POS_1B);
    onfield(behind, -1100, 900);
    onfield(ahead, -1300, 2000);
    RankNearestToBall();
    EXPECT_EQ(game.fld.nearest[0], ahead);
    EXPECT_EQ(game.fld.nearest[1], behind);
    // 300^2 + (1000 - 10t)^2 = (4.4t)^2: t = 80.87. Scaled to the
    // largest magnitude (the 1000 units), the speeds keep few bits of
    // 16.16: within ten percent.
    EXPECT_NEAR(game.fld.nearestticks[0], 81, 8);
    // His run to the aim point 35 ticks ahead, (-1000, 1350): 461 / 4.4.
    EXPECT_EQ(game.fld.nearestticks[1], 104);
}

TEST_F(Fielding, CatchChancesWorkedByHand)
{
    struct {
        const char *what;
        uint32_t rating, condition;
        uint8_t mode;
        int16_t flyticks;
        int32_t speed; // along +x, whole units a tick
        int moving, receiver, collision;
        int32_t dir;
        int32_t p, q;
    } rows[] = {
        // Rating 7: a full chance after 45 ticks; P = 0.994.
        {"sure hands, standing", 7, 0, 1, 45, 30, 0, 0, 0, 7, 65142, 65536},
        // Rating 0 after 50 of 100 ticks: f = 0.5, twice (the range and the
        // fast-ball factor 54176 x 0.5).
        {"a hot shot at a poor fielder", 0, 0, 1, 50, 30, 0, 0, 0, 7, 13002, 13272},
        // Moving 0.97, facing the ball: nothing more.
        {"on the run, facing it", 7, 0, 1, 45, 30, 1, 0, 0, 7, 63186, 63569},
        // Facing away, four steps: 0.97 more.
        {"on the run, facing away", 7, 0, 1, 45, 30, 1, 0, 0, 3, 61289, 61661},
        // A throw: 0.99998; hampered 0.95 and 0.99; the receiver 0.85.
        {"a hampered receiver", 7, 11, 0, 10, 21, 0, 1, 0, 7, 52918, 55147},
        {"in a collision", 7, 0, 0, 10, 21, 0, 0, 1, 7, 654, 655},
        {"a slow ball is always held", 0, 30, 1, 1, 19, 1, 0, 1, 3, 65536, 65536},
    };
    FIELD_PLAYER *f = fielder(POS_CF);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        fielding(f, row.rating, POS_CF);
        rate(f, 0, 0, row.condition);
        onfield(f, 100, 0);
        f->moveticks = (int16_t)row.moving;
        f->bits2 = row.receiver ? f->bits2 | P2_RECEIVER : f->bits2 & ~P2_RECEIVER;
        f->anim.id = row.collision ? ANIM_COLLISION : ANIM_READY;
        f->anim.dir = (uint8_t)row.dir;
        game.ball.mode = row.mode;
        game.ball.flyticks = row.flyticks;
        for (int k = 0; k < 3; k++)
            game.ball.pos[k] = game.ball.fvel[k] = 0;
        game.ball.fvel[0] = row.speed * ONE;
        int32_t p, q;
        CatchChances(f, &p, &q);
        EXPECT_EQ(p, row.p);
        EXPECT_EQ(q, row.q);
    }
}

TEST(CatchOutcome, TheDrawAgainstTheChances)
{
    // P 0.5 and Q 0.75 of 32767: 16383 and 24575; knocked down while
    // Q >= 0.8 z, that is z up to 30720.
    struct {
        int32_t z;
        CATCH_OUTCOME want;
    } rows[] = {
        {0, CATCH_HELD},        {16383, CATCH_HELD},    {16384, CATCH_BOBBLED},
        {24575, CATCH_BOBBLED}, {24576, CATCH_KNOCKED}, {30720, CATCH_KNOCKED},
        {30721, CATCH_MISSED},  {32767, CATCH_MISSED},
    };
    for (const auto &row : rows)
        EXPECT_EQ(CatchOutcome(32768, 49152, row.z), row.want) << row.z;
    EXPECT_EQ(CatchOutcome(65536, 65536, 32767), CATCH_HELD);
}

TEST_F(Fielding, WithoutTheErrorsOptionOrARunnerOnBaseEveryAttemptIsACatch)
{
    FIELD_PLAYER *f = fielder(POS_SS);
    fielding(f, 0, POS_C);
    onfield(f, -2000, 1000);
    f->anim.id = ANIM_COLLISION; // a chance of 0.01
    runneron(1, 1, game.runbases[1][0], game.runbases[1][2]);
    for (int errors = 0; errors < 2; errors++) {
        gv.options = errors ? 1u << 3 : 0;
        if (errors) game.runners[1] = nullptr; // the bases are empty
        for (int i = 0; i < 100; i++) {
            game.ball.mode = 1;
            game.ball.flying = 1;
            game.ball.flyticks = 1;
            game.ball.fvel[0] = 40 * ONE;
            game.catchresult = 9;
            ASSERT_EQ(CatchAttempt(f), 1) << "errors " << errors << " attempt " << i;
            EXPECT_EQ(game.catchresult, 0);
            EXPECT_EQ(game.ball.flying, 0);
        }
    }
}

TEST_F(Fielding, WithErrorsAndARunnerOnAPoorChanceIsMishandled)
{
    FIELD_PLAYER *f = fielder(POS_SS), *r = fielder(POS_2B);
    fielding(f, 0, POS_C);
    onfield(f, -2000, 1000);
    onfield(r, -1424, 1424);
    runneron(1, 1, game.runbases[1][0], game.runbases[1][2]);
    gv.options = 1u << 3;
    int missed = 0;
    for (int i = 0; i < 20; i++) {
        r->holdticks = 0;
        if (throwtocollided(f, r)) continue;
        missed++;
        EXPECT_EQ(game.catchresult, 4); // a thrown ball mishandled
        EXPECT_EQ(game.holder, nullptr);
        EXPECT_EQ(game.throwto, nullptr);
        EXPECT_EQ(game.thrower, nullptr);
        // His reaction delay (35 - 0 for a middle infielder) halved, plus a
        // random part of the other half.
        EXPECT_GE(r->holdticks, 17);
        EXPECT_LT(r->holdticks, 34);
    }
    EXPECT_GE(missed, 15);
}

// A mishandled ball is charged as an error only when it costs the fielding
// side: the batter or a runner not put out ends on a base beyond the one he
// had when the ball got away. A throw dropped while the runners stand on
// their bases costs nothing; a dropped throw on a force play (the runner
// bound for second safe there) or at first (the batter safe) does.
TEST_F(Fielding, AMishandledBallIsAnErrorOnlyWhenItCostsABase)
{
    struct {
        const char *what;
        int32_t runnerbase, batterbase; // where each ends the play
        int runnerout;
        int erring; // the second baseman is charged
    } rows[] = {
        {"the runners hold", 1, 0, 0, 0},
        {"the runner takes second", 2, 0, 0, 1},
        {"the runner is put out at second", 1, 0, 1, 0},
        {"the batter reaches first", 1, 1, 0, 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        SetUp();
        FIELD_PLAYER *f = fielder(POS_SS), *r = fielder(POS_2B);
        onfield(f, -2000, 1000);
        onfield(r, -1424, 1424);
        FIELD_PLAYER *batter = runneron(0, 0, -16, 100);
        FIELD_PLAYER *lead = runneron(1, 1, game.runbases[1][0], game.runbases[1][2]);
        gv.options = 1u << 3;
        ClearMisplay();
        int caught = 1;
        for (int i = 0; i < 20 && caught; i++)
            caught = throwtocollided(f, r);
        ASSERT_EQ(caught, 0);
        EXPECT_EQ(ErringFielder(), -1); // nobody has gained a base yet
        lead->lastbase = (uint8_t)row.runnerbase;
        if (row.runnerout) lead->bits |= PB_OUT;
        batter->lastbase = (uint8_t)row.batterbase;
        EXPECT_EQ(ErringFielder(), row.erring ? (int32_t)(r->bits & PB_SLOT) : -1);
        ClearMisplay(); // before the next pitch
        EXPECT_EQ(ErringFielder(), -1);
    }
}

namespace
{

struct ThrowChoice : Fielding {
    void SetUp() override
    {
        Fielding::SetUp();
        fieldersatspots();
        game.count[2] = 0;
        for (int i = 0; i < 10; i++)
            rate(runner(i), 3);
        for (int i = 0; i < 9; i++)
            rate(fielder(i), 3, 3);
    }
};

} // namespace

TEST_F(ThrowChoice, NoHolderNoBase)
{
    game.throwbase = 2;
    ChooseThrowBase();
    EXPECT_EQ(game.throwbase, NOBASE);
}

TEST_F(ThrowChoice, ForceAtSecondBeforeTheBatter)
{
    // Runner from first a third of the way to second, the batter just out
    // of the box; the shortstop has the ball near second.
    FIELD_PLAYER *batter = runneron(0, 0, -16, 100);
    FIELD_PLAYER *lead = runneron(1, 1, -500, 1424);
    batter->bits |= PB_FORCED;
    lead->bits |= PB_FORCED;
    runto(batter, 1);
    runto(lead, 2);
    FIELD_PLAYER *ss = fielder(POS_SS);
    onfield(ss, -1300, 1200);
    game.holder = ss;
    ChooseThrowBase();
    EXPECT_EQ(game.throwbase, 2);
    EXPECT_EQ(game.fld.throwdelay, 60);
    // The batter still has most of his way: a double play may be on.
    EXPECT_EQ(game.fld.dpchecked, 1);
    EXPECT_EQ(game.fld.dpchance, 1);
}

TEST_F(ThrowChoice, WithTwoOutsTheForceWithTheBestMargin)
{
    // The lead runner is close to second (a small margin), the batter far
    // from first: with fewer than two outs the lead runner, with two the
    // surer out at first.
    FIELD_PLAYER *ss = fielder(POS_SS);
    onfield(ss, -1424, 1100);
    for (int outs : {1, 2}) {
        SCOPED_TRACE(outs);
        game.count[2] = (uint8_t)outs;
        FIELD_PLAYER *batter = runneron(0, 0, -16, 100);
        FIELD_PLAYER *lead = runneron(1, 1, -1100, 1424);
        batter->bits |= PB_FORCED;
        lead->bits |= PB_FORCED;
        runto(batter, 1);
        runto(lead, 2);
        game.holder = ss;
        game.throwbase = NOBASE;
        ChooseThrowBase();
        EXPECT_EQ(game.throwbase, outs == 2 ? 1 : 2);
    }
}

TEST_F(ThrowChoice, HomeToStopARun)
{
    // A runner from third half way home, nobody forced; the left fielder
    // has the ball in shallow left.
    FIELD_PLAYER *r = runneron(3, 3, -712, 8);
    runto(r, 4);
    FIELD_PLAYER *lf = fielder(POS_LF);
    onfield(lf, -1800, 300);
    rate(lf, 3, 7);
    game.holder = lf;
    game.throwsound = 0;
    ChooseThrowBase();
    EXPECT_EQ(game.throwbase, 4);
    EXPECT_EQ(game.throwsound, 1); // no force made it a close call
}

TEST_F(ThrowChoice, ARunnerWhoHasScoredButIsStillOnTheFieldIsPassedOver)
{
    // He stands on home plate with base 4: there is no base after home.
    FIELD_PLAYER *r = runneron(3, 4, 0, 0);
    r->movestate = 4;
    FIELD_PLAYER *p = fielder(POS_P);
    game.holder = p;
    game.ball.pos[0] = p->anim.pos[0];
    game.ball.pos[2] = p->anim.pos[2];
    game.throwbase = 7;
    ChooseThrowBase();
    EXPECT_EQ(game.throwbase, NOBASE);
}

TEST_F(ThrowChoice, ADeepBallWithNoPlayGoesToTheNearestBase)
{
    // A runner standing on first, the ball in the left-field corner.
    runneron(1, 1, game.runbases[1][0], game.runbases[1][2]);
    FIELD_PLAYER *lf = fielder(POS_LF);
    onfield(lf, -3600, 100);
    game.holder = lf;
    game.ball.pos[0] = -3600;
    game.ball.pos[2] = 100;
    // Going for second from first takes him longer than the throw there.
    ChooseThrowBase();
    EXPECT_EQ(game.throwbase, 3);
}

// The play on a runner ahead is a fielder's choice when a throw to first
// would have beaten the batter there: the shortstop at his spot, not the
// left fielder in the corner (the batter's single stands).
TEST_F(ThrowChoice, FieldersChoiceWhenThePlayIsOnARunnerAhead)
{
    game.hitkind = 3;
    FIELD_PLAYER *batter = runneron(0, 0, -16, 100);
    runto(batter, 1);
    runneron(1, 1, -500, 1424);
    game.holder = fielder(POS_SS);
    game.throwbase = 2;
    CheckFieldersChoice();
    EXPECT_EQ(game.fld.fielderschoice, 1);
    game.fld.fielderschoice = 0;
    game.throwbase = 1; // the play at first is no choice
    CheckFieldersChoice();
    EXPECT_EQ(game.fld.fielderschoice, 0);
    game.throwbase = 2;
    game.flyout = 1; // nor after a catch on the fly
    CheckFieldersChoice();
    EXPECT_EQ(game.fld.fielderschoice, 0);
    game.flyout = 0;
    // The ball took 60 ticks to reach him in the corner: the batter is a
    // third of the way to first.
    FIELD_PLAYER *lf = fielder(POS_LF);
    onfield(lf, -3600, 100);
    game.holder = lf;
    batter->moveticks -= 60;
    for (int32_t base : {2, 3, 4}) {
        game.throwbase = (uint8_t)base;
        CheckFieldersChoice();
        EXPECT_EQ(game.fld.fielderschoice, 0) << "left fielder throwing to " << base;
    }
}
