// Runner control: the time for a distance, leads and their limits, turns
// and slide windows, the batting side's commands and a runner's own
// controller from the input frame, and the break at the pitch.
#include "match/matchinput.h"
#include "runtest.h"
#include "match/animeng.h"
#include "field/input.h"
#include "match/phases.h"
#include "cmn/keyboard.h"

#include <cstring>
#include <initializer_list>

namespace
{

struct RunControl : Bases {
    // The runner stands in the lead stance at the lead spot of his base.
    void atlead(FIELD_PLAYER *r)
    {
        TakeLead(r);
        run(100);
        ASSERT_EQ(r->moveticks, 0);
    }
    // The batter's controller slot holds bits this sub-step.
    CONTROLLER_SLOT *battercontrol(uint8_t held)
    {
        CONTROLLER_SLOT *s = &game.slots[0];
        s->pressed = (uint16_t)(held & ~s->held);
        s->held = held;
        game.batter->slot = s;
        return s;
    }
    void press(CONTROLLER_SLOT *s, uint8_t held)
    {
        s->pressed = (uint16_t)(held & ~s->held);
        s->held = held;
    }
    // The batter steered from key set 1; the other slots have no device.
    void batterkeys()
    {
        for (CONTROLLER_SLOT &s : game.slots)
            s.device = -1;
        std::memset(keyboard.keydown, 0, sizeof keyboard.keydown);
        game.slots[0].device = 0;
        game.slotside[0] = game.batside;
        game.slots[0].player = game.batter;
        game.batter->slot = &game.slots[0];
    }
    // The keys of key set 1 held down for this sub-step, through the
    // match's poll of the input frame.
    void keys(std::initializer_list<int> down)
    {
        std::memset(keyboard.keydown, 0, sizeof keyboard.keydown);
        for (int code : down)
            keyboard.keydown[code] = 1;
        PollMatchInput();
    }
};

constexpr int KEY_ENTER = 28, KEY_RIGHT = 77, KEY_UP = 72; // button 1, right, up

} // namespace

TEST_F(RunControl, TicksForADistance)
{
    FIELD_PLAYER *r = on(1);
    rate(r, 7);
    r->speed = 7 * UNIT;
    EXPECT_EQ(TicksForDistance(r, 700), 100);
    EXPECT_EQ(TicksForDistance(r, 0), 0);
    // No move yet: the rated speed (7.45 a tick) stands in; with a speed
    // class kept for his next move, that move's speed (15.0), and the
    // class is not used up.
    r->speed = 0;
    EXPECT_EQ(TicksForDistance(r, 745), 745 * 65536 / 488243);
    r->bits2 |= 3;
    EXPECT_EQ(TicksForDistance(r, 745), 745 * 65536 / (15 * UNIT));
    EXPECT_EQ(r->bits2 & P2_SPEEDCLASS, 3u);
    // A distance no runner covers in a match is held to the bound.
    r->speed = 1;
    EXPECT_EQ(TicksForDistance(r, 16000), NEVERTICKS);
}

TEST_F(RunControl, TakingExtendingAndShorteningALead)
{
    load(1);
    FIELD_PLAYER *r = on(1);
    atlead(r);
    EXPECT_EQ(LeadSteps(r), 1);
    EXPECT_EQ(r->movestate, TARGETNONE);
    EXPECT_EQ(r->anim.pos[0], game.leadspots[0][0]);
    EXPECT_EQ(r->anim.id, 22);
    ShortenLead(r); // one step: nothing to shorten
    EXPECT_EQ(LeadSteps(r), 1);
    for (int step = 2; step <= 7; step++) {
        ExtendLead(r);
        EXPECT_EQ(r->anim.id, 16);
        ExtendLead(r); // mid-shuffle: no second step
        EXPECT_EQ(LeadSteps(r), step);
        run(200);
        ASSERT_EQ(r->anim.id, 22);
    }
    ExtendLead(r);
    EXPECT_EQ(LeadSteps(r), 7);
    EXPECT_EQ(r->anim.id, 22);
    ShortenLead(r);
    EXPECT_EQ(LeadSteps(r), 6);
    EXPECT_EQ(r->anim.id, 19);
}

TEST_F(RunControl, TurningRoundBetweenTheBases)
{
    struct {
        const char *what;
        int from, to;
        int32_t x, z;
        int16_t turn; // 0 none
    } rows[] = {
        {"to second, far from it", 1, 2, -600, 1424, 36},
        {"to second, near it", 1, 2, -1300, 1424, 0},
        {"back to first, far from it", 1, 1, -600, 1424, 37},
        {"back to first, near it", 1, 1, -150, 1424, 0},
        {"to third, far from it", 2, 3, -1424, 800, 38},
        {"back to second, near it", 2, 2, -1424, 1300, 0},
        {"home, far from it", 3, 4, -700, 16, 40},
        {"back to third, far from it", 3, 3, -700, 16, 41},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        SetUp();
        FIELD_PLAYER *r = on(1);
        stand(r, row.from);
        put(r, row.x, row.z);
        BeginPlayerMove(r, r->anim.pos, game.runbases[row.to], row.to);
        ASSERT_NE(r->moveticks, 0);
        TurnRunnerAround(r);
        if (row.turn) {
            EXPECT_EQ(r->anim.id, row.turn);
            EXPECT_EQ(r->moveticks, 0);
            EXPECT_EQ(r->anim.next, 22 + row.from - 1);
        } else {
            EXPECT_NE(r->moveticks, 0);
        }
    }
}

TEST_F(RunControl, SlidesOnlyInsideTheirWindows)
{
    struct {
        const char *what;
        int from;
        int32_t x, z;
        int head;
        int16_t slide; // 0 ignored
    } rows[] = {
        {"feet first into second", 1, -1200 - 1, 1424, 0, 25},
        {"feet first into second, too early", 1, -1199, 1424, 0, 0},
        {"feet first into second, too late", 1, -1264, 1424, 0, 0},
        {"feet first into third", 2, -1424, 239, 0, 26},
        {"feet first into third at z 240", 2, -1424, 240, 0, 0},
        {"feet first home", 3, -160 - 1, 16, 0, 27},
        {"head first into second", 1, -1168 - 1, 1424, 1, 28},
        {"head first into third at z 208", 2, -1424, 208, 1, 0},
        {"head first home", 3, -255, 16, 1, 30},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        SetUp();
        FIELD_PLAYER *r = on(1);
        stand(r, row.from);
        put(r, row.x, row.z);
        BeginPlayerMove(r, r->anim.pos, game.runbases[row.from + 1], row.from + 1);
        if (row.head)
            SlideHeadFirst(r);
        else
            SlideFeetFirst(r);
        if (row.slide) {
            EXPECT_EQ(r->anim.id, row.slide);
            EXPECT_EQ(r->moveticks, 0);
            EXPECT_NE(r->bits & (row.head ? RB_HEADFIRST : RB_FEETFIRST), 0u);
        } else {
            EXPECT_NE(r->moveticks, 0);
            EXPECT_EQ(r->bits & PB_SLIDES, 0u);
        }
    }
}

// The slide's events bring him onto the bag: he arrives there.
TEST_F(RunControl, ASlideEndsOnTheBag)
{
    load(1);
    FIELD_PLAYER *r = on(1);
    put(r, -1220, 1424);
    SendRunnerTo(r, 2, RUNMODE_PLAIN);
    SlideFeetFirst(r);
    ASSERT_EQ(r->anim.id, 25);
    run(200);
    EXPECT_EQ(r->lastbase, 2);
    EXPECT_EQ(r->bits & PB_SLIDES, 0u);
    // The slide's last frames carry him a little on, still on the base.
    EXPECT_TRUE(IsSafeOnBase(r));
}

// Button 1 (Enter) and right held on the batter's keys: the runner on
// first takes a lead at once and is committed once the hold reaches 20
// ticks; letting go of the button before the pitch cancels the steal.
TEST_F(RunControl, HoldingButtonOneCommitsTheRunnerAfterTwentyTicks)
{
    load(3);
    game.phaseid = PH_PITCHSETUP;
    batterkeys();
    FIELD_PLAYER *r = on(1);
    for (int tick = 1; tick <= 19; tick++) {
        keys({KEY_ENTER, KEY_RIGHT});
        HandleRunnerCommands();
    }
    EXPECT_EQ(LeadSteps(r), 1);
    EXPECT_EQ(r->bits & RB_COMMITTED, 0u);
    keys({KEY_ENTER, KEY_RIGHT});
    HandleRunnerCommands();
    EXPECT_NE(r->bits & RB_COMMITTED, 0u);
    EXPECT_EQ(on(2)->bits & RB_COMMITTED, 0u); // right selects first only
    EXPECT_EQ(GetStealingRunner(), 1);
    keys({KEY_RIGHT});
    HandleRunnerCommands();
    EXPECT_EQ(r->bits & RB_COMMITTED, 0u);
    EXPECT_EQ(GetStealingRunner(), 0);
}

TEST_F(RunControl, UpSelectsTheRunnerOnSecond)
{
    load(3);
    game.phaseid = PH_PITCHSETUP;
    batterkeys();
    keys({KEY_ENTER, KEY_UP});
    HandleRunnerCommands();
    EXPECT_EQ(LeadSteps(on(2)), 1);
    EXPECT_EQ(LeadSteps(on(1)), 0);
}

TEST_F(RunControl, ButtonThreeBringsARunnerWithOneStepBack)
{
    load(1);
    game.phaseid = PH_PITCHSETUP;
    FIELD_PLAYER *r = on(1);
    atlead(r);
    CONTROLLER_SLOT *s = battercontrol(INPUT_BUTTON3 | INPUT_RIGHT);
    HandleRunnerCommands();
    EXPECT_EQ(r->movestate, 1);
    EXPECT_NE(r->bits & RB_ORDERED, 0u);
    run(100);
    EXPECT_EQ(r->anim.pos[0], game.runbases[1][0]);
    EXPECT_EQ(LeadSteps(r), 0);
    press(s, 0);
}

// The runner's own controller once the ball is live: the stick as seen
// from home plate sends him on or back.
TEST_F(RunControl, ARunnersOwnStickSendsHimOnOrBack)
{
    struct {
        const char *what;
        int base;
        uint8_t stick;
        int target;
    } rows[] = {
        {"first, up", 1, INPUT_UP, 2},        {"first, left", 1, INPUT_LEFT, 2},
        {"first, down", 1, INPUT_DOWN, 1},    {"second, down", 2, INPUT_DOWN, 3},
        {"second, right", 2, INPUT_RIGHT, 2}, {"third, right", 3, INPUT_RIGHT, 4},
        {"third, up", 3, INPUT_UP, 3},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        SetUp();
        load(1 << (row.base - 1));
        game.phaseid = PH_BALLINPLAY;
        FIELD_PLAYER *r = on(row.base);
        // Halfway to the next base, so that either way is a run.
        const int32_t *a = game.runbases[row.base], *b = game.runbases[row.base + 1];
        put(r, (a[0] + b[0]) / 2, (a[2] + b[2]) / 2);
        CONTROLLER_SLOT *s = &game.slots[1];
        r->slot = s;
        press(s, row.stick);
        ControlHumanRunner(r);
        EXPECT_EQ(r->movestate, row.target);
        EXPECT_NE(r->moveticks, 0);
    }
}

TEST_F(RunControl, ButtonOneGivesTheBatterASpeedBurst)
{
    game.phaseid = PH_BALLINPLAY;
    FIELD_PLAYER *b = game.batter;
    CONTROLLER_SLOT *s = battercontrol(INPUT_BUTTON1);
    ControlHumanRunner(b);
    EXPECT_EQ(b->burstticks, BURSTTICKS);
    b->burstticks = 0;
    press(s, INPUT_BUTTON1); // held, not newly pressed
    ControlHumanRunner(b);
    EXPECT_EQ(b->burstticks, 0);
}

TEST_F(RunControl, EveryComputerRunnerBreaksWithTwoOutsAndAFullCount)
{
    struct {
        const char *what;
        uint8_t count[3];
        int breaks;
    } rows[] = {
        {"two outs, full count", {2, 3, 2}, 1},
        {"one out, full count", {2, 3, 1}, 0},
        {"two outs, two balls", {2, 2, 2}, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        SetUp();
        load(3);
        for (int i = 0; i < 3; i++)
            game.count[i] = row.count[i];
        BreakOnPitch();
        for (int base = 1; base <= 2; base++) {
            EXPECT_EQ((on(base)->bits & RB_COMMITTED) != 0, row.breaks != 0);
            EXPECT_EQ(on(base)->movestate, row.breaks ? base + 1 : base);
        }
    }
}

TEST_F(RunControl, RunnersAreDoneWhenEachStandsOnHisTarget)
{
    load(3);
    EXPECT_TRUE(AreRunnersDone());
    SendRunnerTo(on(1), 2, RUNMODE_PLAIN);
    EXPECT_FALSE(AreRunnersDone());
    game.count[2] = 3;
    EXPECT_TRUE(AreRunnersDone());
}

// After a foul the runners go back to the bases of their slots and the
// batter to the box; the answer is 1 once everybody is in place.
TEST_F(RunControl, AfterAFoulEverybodyReturns)
{
    load(1);
    FIELD_PLAYER *r = on(1), *b = game.batter;
    put(r, -500, 1424);
    r->lastbase = 1;
    put(b, -200, 200);
    EXPECT_FALSE(ResetRunnersAfterPlay());
    EXPECT_EQ(r->movestate, 1);
    EXPECT_EQ(b->movestate, 0);
    int placed = 0;
    for (int tick = 0; tick < 200 && !placed; tick++) {
        run(1);
        placed = ResetRunnersAfterPlay();
    }
    EXPECT_TRUE(placed);
    EXPECT_EQ(r->anim.pos[0], game.runbases[1][0]);
    EXPECT_EQ(b->anim.pos[0], game.batterspots[0][0]);
    game.count[2] = 3;
    put(r, -500, 1424);
    EXPECT_TRUE(ResetRunnersAfterPlay()); // with three outs nobody needs to
}

TEST_F(RunControl, OutRunnersWalkOffEveryTwentyTicks)
{
    load(1);
    FIELD_PLAYER *r = on(1);
    r->bits |= PB_OUT;
    for (int tick = 1; tick < 20; tick++)
        MoveOutRunnersOff(0);
    EXPECT_NE(r->movestate, MOVE_LEAVING);
    EXPECT_TRUE(MoveOutRunnersOff(0)); // the 20th tick: off he goes, far from the dugout
    EXPECT_EQ(r->movestate, MOVE_LEAVING);
}
