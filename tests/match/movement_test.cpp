// Player movement: the speed model's worked speeds, a move's whole ticks and
// its snap onto the target, the speed burst by direction and its end for
// every position, arrivals, time estimates and the nearest fielder.
#include "fieldtest.h"
#include "match/animev.h"
#include "field/wall.h"
#include "render/display.h"
#include "render/frame.h"
#include "render/prefs.h"
#include "render/replay.h"
#include "render/sprites.h"
#include "cmn/matrix.h"

#include <cstdlib>

namespace
{

using Movement = Field;

// Shared start point at the field's origin. It is read-only, so a case can pass it where a start
// position is taken without first putting the player there.
const int32_t ORIGIN[3] = {0, 0, 0};

} // namespace

// Each row sets the player's rating and condition, the ball mode, the outs, the home-run flag, the
// move state, the walk bits and the speed class. It then checks GetMoveSpeed's result, a
// fixed-point speed where UNIT is one field unit a tick (7 * UNIT is 458752). Example: rating 3
// gives 6.4 + 3 * 1.05 / 7 = 6.85, and 6.85 * 65536 = 448921.6, kept as 448921.
TEST_F(Movement, SpeedsOfRunnersAndFieldersByRatingRoleAndCondition)
{
    // The speed field holds the expected value in the same fixed point as UNIT; the trailing
    // comments give it in units a tick.
    struct {
        const char *what;
        int runner;
        uint32_t rating, condition;
        int ballinplay, outs, homerun;
        uint8_t state;
        uint32_t walk, speedclass;
        int32_t speed;
    } rows[] = {
        {"runner, rating 0", 1, 0, 0, 0, 0, 0, 1, 0, 0, 419430},               // 6.4
        {"runner, rating 7", 1, 7, 0, 0, 0, 0, 1, 0, 0, 488243},               // 7.45
        {"runner, rating 3", 1, 3, 0, 0, 0, 0, 1, 0, 0, 448921},               // 6.4 + 3 x 1.05 / 7
        {"fielder chasing a batted ball", 0, 7, 0, 1, 0, 0, 8, 0, 0, 380108},  // 5.8
        {"the same fielder between plays", 0, 7, 0, 0, 0, 0, 8, 0, 0, 458752}, // 7.0
        {"fielder, batted ball, three outs", 0, 0, 0, 1, 3, 0, 8, 0, 0, 360448}, // 5.5
        {"badly hampered runner", 1, 7, 30, 0, 0, 0, 1, 0, 0, 131072},           // 2.0
        {"badly hampered fielder", 0, 3, 45, 1, 0, 0, 8, 0, 0, 131072},          // 2.0
        {"hampered runner, rating 0", 1, 0, 11, 0, 0, 0, 1, 0, 0, 288358},       // 4.4
        {"hampered runner, rating 7", 1, 7, 29, 0, 0, 0, 1, 0, 0, 357171},       // 5.45
        {"hampered fielder chasing", 0, 7, 20, 1, 0, 0, 8, 0, 0, 249036},        // 3.8
        {"runner walking off", 1, 0, 0, 0, 0, 0, 6, 0, 0, 851968},               // 13.0
        {"walk off the field", 1, 7, 0, 0, 0, 0, 1, 1, 0, 131072},               // 2.0
        {"walk to the plate", 0, 7, 0, 0, 0, 0, 8, 2, 0, 131072},                // 2.0
        {"home-run trot", 1, 0, 0, 0, 0, 1, 1, 0, 3, 655360},                    // 10.0
        {"fielder during a home run", 0, 7, 0, 0, 0, 1, 8, 0, 0, 458752},
        {"speed class 3", 0, 0, 0, 0, 0, 0, 8, 0, 3, 983040}, // 15.0
        {"speed class 4", 1, 7, 0, 0, 0, 0, 1, 0, 4, 655360}, // 10.0
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        // Runners and fielders come from the fixture's own helpers, so the runner flag picks which
        // model GetMoveSpeed applies.
        FIELD_PLAYER *p = row.runner ? runner() : fielder(POS_SS);
        // The condition goes in as rate's fourth argument; rows with higher values are the
        // hampered ones, down to a floor of 131072 (2.0).
        rate(p, row.rating, 0, row.condition);
        // Ball mode 1 is a batted ball in play; with the same rating 7, a fielder drops from 7.0
        // to 5.8 under it.
        game.ball.mode = (uint8_t)row.ballinplay;
        game.count[2] = (uint8_t)row.outs;
        game.homerun = (uint8_t)row.homerun;
        p->movestate = row.state;
        // lastbase is fixed at 1 so it plays no part in the rows; the next case checks separately
        // that the base makes no difference.
        p->lastbase = 1;
        // The walk field is cleared before the row's value is shifted in, so nothing from an
        // earlier row carries over.
        p->bits = (p->bits & ~PB_WALKMODE) | row.walk << PB_WALKSHIFT;
        p->bits2 = (p->bits2 & ~P2_SPEEDCLASS) | row.speedclass;
        EXPECT_EQ(GetMoveSpeed(p), row.speed);
        // GetMoveSpeed therefore clears the class as it reads it, so calling it twice on the same
        // row would not give the class speed the second time.
        EXPECT_EQ(p->bits2 & P2_SPEEDCLASS, 0u); // a class serves one move
    }
}

// With rating 7 the expected speed is 488243 (7.45) after each listed base, including the values
// 6, 8 and 16.
TEST_F(Movement, RunnersAfterAnyBaseRunAtTheSameSpeed)
{
    FIELD_PLAYER *r = runner();
    rate(r, 7);
    for (uint8_t base : {0, 1, 2, 3, 4, 6, 8, 16}) {
        r->lastbase = base;
        EXPECT_EQ(GetMoveSpeed(r), 488243) << "after base " << (int)base;
    }
}

// Tick count and position are both truncated to whole units. 100 / 7 = 14.29 becomes 14 ticks, and
// the two units the ticks leave short are covered by snapping onto the target on arrival.
TEST_F(Movement, AHundredUnitMoveAtSevenTakesFourteenStepsAndEndsOnTheTarget)
{
    FIELD_PLAYER *f = fielder(POS_SS);
    rate(f, 7);
    const int32_t target[3] = {100, 0, 0};
    BeginPlayerMove(f, ORIGIN, target, MOVE_TOSPOT);
    EXPECT_EQ(f->speed, 7 * UNIT);
    EXPECT_EQ(f->moveticks, 14); // 14.29 ticks
    EXPECT_EQ(f->vx, 7 * UNIT);
    EXPECT_EQ(f->vz, 0);
    EXPECT_EQ(f->anim.id, 51);
    EXPECT_EQ(f->anim.dir, 3);
    // Thirteen ticks at 7 units cover 91 units, leaving one tick on the count.
    steps(f, 13);
    EXPECT_EQ(f->anim.pos[0], 91);
    EXPECT_EQ(f->moveticks, 1);
    steps(f, 1); // to 98, then the arrival puts him on the target
    EXPECT_EQ(f->anim.pos[0], 100);
    EXPECT_EQ(f->anim.pos[2], 0);
    EXPECT_EQ(f->moveticks, 0);
    EXPECT_EQ(f->movestate, MOVE_STANDING);
    EXPECT_EQ(f->anim.id, 44); // ready stance
}

// Six units at 7 a tick is less than one tick, so the move count is 0 at once and the player is
// already on the target in the ready stance (44).
TEST_F(Movement, AMoveShorterThanATickArrivesAtOnce)
{
    FIELD_PLAYER *f = fielder(POS_2B);
    rate(f, 7);
    put(f, 0, 0);
    const int32_t target[3] = {0, 0, 6};
    BeginPlayerMove(f, f->anim.pos, target, MOVE_TOSPOT);
    EXPECT_EQ(f->moveticks, 0);
    EXPECT_EQ(f->anim.pos[2], 6);
    EXPECT_EQ(f->anim.id, 44);
}

// A burst that runs out within a step begins the move again at the plain
// speed, and the step is the new move's: a quick game's 4-tick step on a
// move of a tick and a half arrives on the target instead of running 18
// units past it (which by a wall left the fielder beyond it).
TEST_F(Movement, AMoveBegunAgainAtABurstsEndWithinAStepEndsOnItsTarget)
{
    // A quick game's step of four ticks is advanced by a single UpdatePlayerMove call.
    game.step = 4;
    FIELD_PLAYER *f = fielder(POS_SS);
    rate(f, 7);
    put(f, 0, 0);
    f->burstticks = 2;
    const int32_t target[3] = {10, 0, 0};
    BeginPlayerMove(f, f->anim.pos, target, MOVE_CHASE);
    // The plain speed of 7 plus the burst's 2 units a tick.
    EXPECT_EQ(f->speed, 9 * UNIT);
    // The burst's two ticks are used up inside this one four-tick step. The checks show both the
    // burst ending and the move landing exactly on x = 10.
    UpdatePlayerMove(f);
    EXPECT_EQ(f->burstticks, 0);
    EXPECT_EQ(f->anim.pos[0], 10);
    EXPECT_EQ(f->anim.pos[2], 0);
    EXPECT_EQ(f->moveticks, 0);
}

TEST_F(Movement, AFielderSentWhereHeIsGoingKeepsHisMoveAndOneSentToHisOwnPlaceTurns)
{
    FIELD_PLAYER *f = fielder(POS_LF);
    rate(f, 4);
    put(f, -3000, 1000);
    const int32_t spot[3] = {-4400, 0, 1024};
    SendPlayerTo(f, f->anim.pos, spot, MOVE_TOSPOT);
    steps(f, 9);
    // The move's progress and animation phase are captured so the second send to the same spot can
    // be shown to leave each of them untouched.
    int16_t ticks = f->moveticks;
    int32_t fx = f->fx;
    uint8_t frame = f->anim.frame;
    int16_t timer = f->anim.timer;
    SendPlayerTo(f, f->anim.pos, spot, MOVE_TOSPOT);
    EXPECT_EQ(f->moveticks, ticks);
    EXPECT_EQ(f->fx, fx);
    EXPECT_EQ(f->anim.frame, frame);
    EXPECT_EQ(f->anim.timer, timer);

    // Sending him to his own position ends the move: no ticks left, ready stance, standing.
    SendPlayerTo(f, f->anim.pos, f->anim.pos, MOVE_TOSPOT);
    EXPECT_EQ(f->moveticks, 0);
    EXPECT_EQ(f->anim.id, 44);
    EXPECT_EQ(f->movestate, MOVE_STANDING);
}

TEST_F(Movement, ALockedAnimationKeepsAPlayerFromStartingAMove)
{
    FIELD_PLAYER *f = fielder(POS_3B);
    put(f, -2000, 480);
    f->bits |= PB_ONFIELD;
    // Animation 52 sets FIG_LOCKED, which the assertion confirms before the send.
    SetAnimation(&f->anim, 52, 0, 0); // the throw, locked
    ASSERT_TRUE(f->anim.flags & FIG_LOCKED);
    const int32_t spot[3] = {-1424, 0, 16};
    SendPlayerTo(f, f->anim.pos, spot, MOVE_COVER);
    EXPECT_EQ(f->moveticks, 0);
    EXPECT_EQ(f->anim.id, 52);
}

TEST_F(Movement, RunnersTakeTheirSprintByBasePathInABurst)
{
    struct {
        int from, to;
        uint8_t state;
        int16_t animation;
    } rows[] = {
        {0, 1, 1, 10}, // home to first, direction 1
        {1, 2, 2, 13}, // first to second, direction 7
        {2, 3, 3, 12}, // second to third, direction 5
        {3, 0, 4, 11}, // third to home, direction 3
        {0, 2, 2, 9},  // home to second, direction 0: no sprint of its own
    };
    FIELD_PLAYER *r = runner();
    rate(r, 0);
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.from << " to " << row.to);
        // Reset before each row, so every move starts off the field with a full BURSTTICKS rather
        // than what the last row left.
        r->bits &= ~PB_ONFIELD;
        r->burstticks = BURSTTICKS;
        BeginPlayerMove(r, game.runbases[row.from], game.runbases[row.to], row.state);
        EXPECT_EQ(r->anim.id, row.animation);
        // Rating 0 is 419430 (6.4 a tick); the burst adds 2 * UNIT on every base path, including
        // the home-to-second row that keeps the plain run animation 9.
        EXPECT_EQ(r->speed, 419430 + 2 * UNIT);
        EXPECT_TRUE(r->bits2 & P2_BURST);
    }
    // A burst on a move that is not to a base keeps the plain run.
    r->bits &= ~PB_ONFIELD;
    BeginPlayerMove(r, game.runbases[0], game.runbases[1], MOVE_TOSPOT);
    EXPECT_EQ(r->anim.id, 9);
}

TEST_F(Movement, ABurstSpeedsTheMoveUpOnTheNextStepAndEndsAfterItsTicksForEveryPosition)
{
    struct {
        int runner;
        int position;
        int16_t plain, burst;
    } rows[] = {
        {0, POS_C, 0, 0},    {0, POS_P, 51, 47},  {0, POS_1B, 51, 47}, {0, POS_2B, 51, 47},
        {0, POS_SS, 51, 47}, {0, POS_3B, 51, 47}, {0, POS_LF, 51, 47}, {0, POS_CF, 51, 47},
        {0, POS_RF, 51, 47}, {1, 0, 9, 10},
    };
    // Steps of one and two ticks check that the burst's length is counted in ticks, not in calls.
    for (int step : {1, 2}) {
        for (const auto &row : rows) {
            SCOPED_TRACE(testing::Message() << (row.runner ? "runner" : "fielder ") << row.position
                                            << ", step " << step);
            // SetUp is called again for each row, so each row starts from the fixture's state
            // rather than the last row's.
            SetUp();
            game.step = step;
            FIELD_PLAYER *p = row.runner ? runner() : fielder(row.position);
            rate(p, 7);
            // Rating 7 plain speeds: 7.45 for a runner and 7.0 for a fielder between plays, as in
            // the speed table above.
            int32_t plain = row.runner ? 488243 : 458752;
            put(p, 0, 0);
            // A far target (1424 units away) keeps the move running well past the burst.
            const int32_t far[3] = {-32, 0, 1424};
            BeginPlayerMove(p, p->anim.pos, far, row.runner ? 1 : MOVE_TOSPOT);
            EXPECT_EQ(p->speed, plain);
            EXPECT_EQ(p->anim.id, row.plain);

            p->burstticks = BURSTTICKS;
            // The burst is only taken up on the next step, not in BeginPlayerMove.
            steps(p, 1);
            EXPECT_EQ(p->speed, plain + 2 * UNIT);
            EXPECT_EQ(p->anim.id, row.burst);

            int n = 1;
            while (p->burstticks != 0 && n < 40) {
                steps(p, 1);
                n++;
                EXPECT_GE(p->burstticks, 0);
            }
            // Calls needed to spend the burst, rounded up. With BURSTTICKS 15 that is 15 calls at
            // step 1 and (15 + 1) / 2 = 8 at step 2.
            EXPECT_EQ(n, (BURSTTICKS + step - 1) / step); // 15 ticks
            EXPECT_EQ(p->burstticks, 0);
            EXPECT_EQ(p->speed, plain);
            EXPECT_EQ(p->anim.id, row.plain);
            EXPECT_FALSE(p->bits2 & P2_BURST);
            // The move is still under way, so the speed and animation dropped back without the
            // move ending.
            EXPECT_NE(p->moveticks, 0);
        }
    }
}

TEST_F(Movement, ArrivalsFaceTheBatterThePitcherOrKeepTheirDirection)
{
    FIELD_PLAYER *batter = runner(3);
    put(batter, -24, -38);
    game.batter = batter;
    game.pitcher = fielder(POS_P);
    put(game.pitcher, -673, 689);
    FIELD_PLAYER *f = fielder(POS_2B);
    rate(f, 7);
    // For the first three states the expected lastbase is the state itself; for a cover it is the
    // bag's index.
    struct {
        uint8_t state;
        const int32_t *faced; // null: keeps his direction
        uint8_t lastbase;
    } rows[] = {
        {MOVE_TOSPOT, batter->anim.pos, MOVE_TOSPOT},
        {MOVE_FACEPITCHER, game.pitcher->anim.pos, MOVE_FACEPITCHER},
        {MOVE_GATHER, nullptr, MOVE_GATHER},
        {MOVE_COVER, batter->anim.pos, 2}, // on second's bag he covers second
    };
    for (const auto &row : rows) {
        SCOPED_TRACE((int)row.state);
        put(f, -1000, 1000);
        // Only the cover heads for second's bag; the other states go to the second baseman's own
        // field spot.
        const int32_t *to = row.state == MOVE_COVER ? game.bags[2] : game.fieldspots[POS_2B];
        BeginPlayerMove(f, f->anim.pos, to, row.state);
        // The running direction is kept for the gather row, which is expected to end facing the
        // way he ran.
        uint8_t runningdir = f->anim.dir;
        steps(f, 200);
        EXPECT_EQ(f->moveticks, 0);
        EXPECT_EQ(f->anim.id, 44);
        EXPECT_EQ(f->lastbase, row.lastbase);
        // The expected facing is worked out with GetDirection from where he stopped to the batter
        // or pitcher.
        EXPECT_EQ(f->anim.dir, row.faced ? GetDirection(f->anim.pos, row.faced) : runningdir);
    }
}

TEST_F(Movement, TheCatcherOnHisSpotCrouchesFacingCentreField)
{
    FIELD_PLAYER *c = fielder(POS_C);
    put(c, 0, 0);
    BeginPlayerMove(c, c->anim.pos, game.fieldspots[POS_C], MOVE_TOSPOT);
    steps(c, 100);
    // The catcher's field spot is (48, -48). Animation 5 with direction 0 is the crouch the name
    // describes.
    EXPECT_EQ(c->anim.pos[0], 48);
    EXPECT_EQ(c->anim.pos[2], -48);
    EXPECT_EQ(c->anim.id, 5);
    EXPECT_EQ(c->anim.dir, 0);
}

TEST_F(Movement, TheCatcherSetForThePitchTakesHisStanceInsteadOfMoving)
{
    FIELD_PLAYER *c = fielder(POS_C);
    put(c, 48, -48);
    c->bits |= PB_ONFIELD;
    game.catcherset = 1;
    const int32_t elsewhere[3] = {0, 0, 500};
    // With catcherset raised, the send to an unrelated spot starts no move. Instead it sets the
    // stance, lowers the flag and hooks EvCatcherStance as the animation callback.
    SendPlayerTo(c, c->anim.pos, elsewhere, MOVE_TOSPOT);
    EXPECT_EQ(c->moveticks, 0);
    EXPECT_EQ(c->anim.id, 5);
    EXPECT_EQ(c->anim.dir, 0);
    EXPECT_EQ(game.catcherset, 0);
    EXPECT_EQ(c->anim.callback, &EvCatcherStance);
}

TEST_F(Movement, AWalkOffLeavesTheFieldAndTheQueuedAnimationStartsOnArrival)
{
    FIELD_PLAYER *r = runner(1);
    put(r, -32, 1424);
    r->bits |= PB_ONFIELD;
    // A queued animation and direction, expected to be applied only once he reaches the dugout.
    r->anim.next = 44;
    r->anim.nextdir = 2;
    BeginPlayerMove(r, r->anim.pos, game.dugouts[1], MOVE_LEAVING);
    // The walk-off speed of 13 units a tick, as in the speed table.
    EXPECT_EQ(r->speed, 13 * UNIT);
    steps(r, 200);
    EXPECT_FALSE(r->bits & PB_ONFIELD);
    // Dugout 1 is at (480, 480), and PB_ONFIELD is cleared on arriving there.
    EXPECT_EQ(r->anim.pos[0], 480);
    EXPECT_EQ(r->anim.pos[2], 480);
    EXPECT_EQ(r->anim.id, 44);
    EXPECT_EQ(r->anim.dir, 2);
}

TEST_F(Movement, TicksToReachAndThrowTicks)
{
    FIELD_PLAYER *f = fielder(POS_CF);
    rate(f, 7, 3);
    put(f, 0, 0);
    const int32_t there[3] = {0, 0, 700};
    // 700 units at 7.0 a tick is exactly 100 ticks.
    EXPECT_EQ(TicksToReach(f, there), 100); // 700 at 7.0
    f->burstticks = 5;
    // Any burst ticks price the whole distance at 9.0: 700 / 9 = 77.8, kept as 77.
    EXPECT_EQ(TicksToReach(f, there), 77); // 700 at 9.0
    f->burstticks = 0;
    BeginPlayerMove(f, f->anim.pos, there, MOVE_TOSPOT);
    steps(f, 30);
    // Once a move is under way the estimate is the move's remaining count: 100 ticks minus the 30
    // stepped.
    EXPECT_EQ(TicksToReach(f, there), 70); // the move's own count
    const int32_t from[3] = {0, 0, 0}, to[3] = {0, 0, 2000};
    // 2000 units at arm 3's 20 units a tick is 100 ticks; without a thrower the result is 0.
    EXPECT_EQ(ThrowTicks(f, from, to), 100); // arm 3: 20 units a tick
    EXPECT_EQ(ThrowTicks(nullptr, from, to), 0);
    put(f, 0, 1000);
    // With no start point the thrower's own position is used: 1000 units away, 50 ticks.
    EXPECT_EQ(ThrowTicks(f, nullptr, to), 50);
}

TEST_F(Movement, PitcherThrowTimesToEachBag)
{
    game.pitcher = fielder(POS_P);
    // Arm 7 throws 24 units a tick; the rating argument is 0.
    rate(game.pitcher, 0, 7); // 24 units a tick
    put(game.pitcher, -673, 689);
    PitcherThrowTimes();
    // Lengths by hand: home 963, first 975, second 1051, third 1008.
    const uint8_t expected[4] = {963 / 24, 975 / 24, 1051 / 24, 1008 / 24};
    for (int b = 0; b < 4; b++)
        EXPECT_NEAR(game.pickofftimes[b], expected[b], 1) << b;
}

TEST_F(Movement, NearestFielderAndTheCatcherWhenNobodyIsWithinReach)
{
    // Every fielder is parked far off, so none is close enough to the point and the catcher is
    // returned.
    for (int i = 0; i < 9; i++)
        put(fielder(i), -20000, 20000);
    const int32_t point[3] = {4000, 0, -4000};
    EXPECT_EQ(NearestFielder(point, 0), fielder(POS_C));
    put(fielder(POS_LF), 3000, -3000);
    put(fielder(POS_RF), 3000, -3000);
    // LF and RF stand on the same spot, so the tie-break decides between them.
    EXPECT_EQ(NearestFielder(point, 0), fielder(POS_LF)); // ties go to the lower position
    CONTROLLER_SLOT slot{};
    fielder(POS_LF)->slot = &slot;
    // With the second argument 1, the fielder holding a controller slot is passed over and the
    // other one is taken.
    EXPECT_EQ(NearestFielder(point, 1), fielder(POS_RF));
}

TEST_F(Movement, TheResetOfAPlayerRecord)
{
    FIELD_PLAYER *p = &game.players[14];
    p->bits = 0xFFFFFFFFu;
    p->bits2 = 0xFFFFFFFFu;
    p->anim.flags = 0xFF;
    p->moveticks = 9;
    p->burstticks = 9;
    ResetFieldPlayer(p);
    // Reset clears the bit fields at 6-10, 12-14, 20-23 and 28-30, and sets the field at bits
    // 17-19 to 5. Starting from all ones, that only clears bit 18.
    EXPECT_EQ(p->bits,
              0xFFFFFFFFu & ~((0x1Fu << 6) | (7u << 12) | (0xFu << 20) | (7u << 28)) & ~(2u << 17));
    EXPECT_EQ((p->bits >> 17) & 7, 5u);
    // In bits2 the three-bit field at bit 4 also resets to 5, while the burst and receiver flags
    // are cleared.
    EXPECT_EQ((p->bits2 >> 4) & 7, 5u);
    EXPECT_FALSE(p->bits2 & P2_BURST);
    EXPECT_FALSE(p->bits2 & P2_RECEIVER);
    EXPECT_EQ(p->thinkticks, 4 * 3 % 6);
    EXPECT_EQ(p->movestate, MOVE_TOSPOT);
    EXPECT_EQ(p->anim.next, NOANIM);
    EXPECT_EQ(p->anim.owner, p);
    const uint8_t log[5] = {0, 0, 16, 0, 0};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(p->playlog[i], log[i]);
}

TEST_F(Movement, ThePlayLog)
{
    FIELD_PLAYER *b = runner(2);
    game.batter = b;
    game.inning = 7;
    game.count[2] = 2;
    game.playouts = 2;
    // With no player given, the entry goes to game.batter. Entry 0 takes the inning and entry 3
    // the out count.
    WritePlayLog(nullptr, 4, 3, 99, 1);
    EXPECT_EQ(b->playlog[0], 7);
    EXPECT_EQ(b->playlog[1], 4);
    EXPECT_EQ(b->playlog[2], 1);
    EXPECT_EQ(b->playlog[3], 2); // the two out counters agree
    EXPECT_EQ(b->playlog[4], 2);
    game.playouts = 1;
    // Passing -1 where the first call passed 4, entry 1 is expected still to read 4 afterwards.
    WritePlayLog(b, -1, 4, 0, -1);
    EXPECT_EQ(b->playlog[1], 4);
    EXPECT_EQ(b->playlog[3], 1);
    EXPECT_EQ(b->playlog[4], 6);

    struct {
        uint8_t hitkind, flyout, code;
    } catches[] = {{1, 0, 10}, {2, 0, 13}, {4, 1, 11}, {4, 0, 12}, {3, 0, 12}, {5, 1, 12}};
    for (const auto &c : catches) {
        game.hitkind = c.hitkind;
        game.flyout = c.flyout;
        LogCatchResult(b);
        EXPECT_EQ(b->playlog[1], c.code) << (int)c.hitkind;
    }
}

namespace
{

using Walls = MatchPC;

// Where the straight line from home plate toward (x, z) meets park 0's
// wall.
void wallpoint(int32_t x, int32_t z, int32_t *out)
{
    // A flat segment from the origin toward (x, z); the crossing point is copied out with y forced
    // to 0.
    const VECTOR3 a = {0, 0, 0}, b = {x, 0, z};
    VECTOR3 p;
    ASSERT_NE(WallCrossingPoint(&a, &b, &p), WALL_NONE);
    out[0] = p.x;
    out[1] = 0;
    out[2] = p.z;
}

} // namespace

TEST_F(Walls, AMoveThroughTheWallEndsAtItInTheReadyStance)
{
    int32_t wall[3];
    wallpoint(-6000, 6000, wall);
    FIELD_PLAYER *f = fielder(POS_CF);
    rate(f, 7);
    // Start at 90% of the way to the wall and aim 10% beyond it, so the path is sure to cross it.
    put(f, wall[0] * 9 / 10, wall[2] * 9 / 10);
    const int32_t beyond[3] = {wall[0] * 11 / 10, 0, wall[2] * 11 / 10};
    BeginPlayerMove(f, f->anim.pos, beyond, MOVE_CHASE);
    // The crossing is detected when the move begins, not during the steps.
    EXPECT_TRUE(f->bits2 & P2_WALL);
    for (int i = 0; i < 400 && f->moveticks; i++) {
        UpdatePlayerMove(f);
        AdvanceAnimation(&f->anim);
    }
    EXPECT_EQ(f->moveticks, 0);
    EXPECT_EQ(f->anim.id, 44);
    // On stopping at the wall, the target is set to where he stands. The later checks confirm he
    // is still inside and within 40 units (summed over x and z) of the crossing point.
    EXPECT_EQ(f->target[0], f->anim.pos[0]);
    EXPECT_EQ(f->target[2], f->anim.pos[2]);
    const VECTOR3 home = {0, 0, 0}, at = {f->anim.pos[0], 0, f->anim.pos[2]};
    EXPECT_EQ(CrossesWall(&home, &at), WALL_NONE); // still inside
    EXPECT_LT(std::abs(f->anim.pos[0] - wall[0]) + std::abs(f->anim.pos[2] - wall[2]), 40);
}

TEST_F(Walls, AWalkOffAcrossTheWallStillReachesTheDugout)
{
    int32_t wall[3];
    wallpoint(-6000, 6000, wall);
    FIELD_PLAYER *r = runner(2);
    rate(r, 3);
    put(r, wall[0] * 11 / 10, wall[2] * 11 / 10); // beyond the fence after a home run
    r->bits |= PB_ONFIELD;
    BeginPlayerMove(r, r->anim.pos, game.dugouts[1], MOVE_LEAVING);
    // The wall flag is raised here too, yet a walk-off still runs to the dugout exactly.
    EXPECT_TRUE(r->bits2 & P2_WALL);
    for (int i = 0; i < 2000 && (r->bits & PB_ONFIELD); i++)
        UpdatePlayerMove(r);
    EXPECT_FALSE(r->bits & PB_ONFIELD);
    EXPECT_EQ(r->anim.pos[0], game.dugouts[1][0]);
    EXPECT_EQ(r->anim.pos[2], game.dugouts[1][2]);
}

TEST_F(Walls, RootMotionIntoTheWallLeavesThePlayerWhereHeWas)
{
    int32_t wall[3];
    wallpoint(-1000, 6000, wall);
    // Root motion of three steps, none on the first and 200 units along z on each of the other
    // two.
    static MOTION_STEP out[3] = {{0, 0}, {0, 200}, {0, 200}};
    static ROOT_MOTION straight = {3, 0, out}; // along +z, toward right field's wall
    static ANIM_DESC table[1] = {{3, 1, 1, 0, 1024, &straight, 0}};
    // The one-entry table is installed globally in animdescs for this case.
    animdescs = table;
    animdesccount = 1;
    FIELD_PLAYER *f = fielder(POS_RF);
    put(f, wall[0], wall[2] - 100);
    SetAnimation(&f->anim, 0, 1, 0);
    // 100 units short of the wall, a 200-unit step would cross it, so the position is left
    // unchanged.
    AdvanceAnimation(&f->anim); // 200 further would cross
    EXPECT_EQ(f->anim.pos[0], wall[0]);
    EXPECT_EQ(f->anim.pos[2], wall[2] - 100);
    put(f, wall[0], wall[2] - 500);
    SetAnimation(&f->anim, 0, 1, 0);
    AdvanceAnimation(&f->anim);
    // 500 units short, the same 200-unit step stays inside and is applied in full.
    EXPECT_EQ(f->anim.pos[2], wall[2] - 300);
    UseAnimTable();
}
