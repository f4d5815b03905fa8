// The animation engine: repeated requests, locks, event frames, chaining,
// long steps, mirroring, root motion, the frame sound hook's generator, and
// the throw release and the runner's slide onto the bag.
#include "fieldtest.h"
#include "match/animev.h"
#include "match/cosmetic.h"
#include "cmn/debug.h"
#include "game/random.h"

#include <cmath>

namespace
{

// Fixture for the shortstop placed at (-2000, 1000), with the static call counter reset before
// each test. TearDown runs UseAnimTable after every test, and the root motion test points
// animdescs at a table of its own.
struct Engine : Field {
    FIELD_PLAYER *p = nullptr;
    void SetUp() override
    {
        Field::SetUp();
        p = fielder(POS_SS);
        put(p, -2000, 1000);
        calls = 0;
    }
    void TearDown() override { UseAnimTable(); }
    ANIM_STATE *fig() { return &p->anim; }
    void advance(int n)
    {
        for (int i = 0; i < n; i++)
            AdvanceAnimation(fig());
    }
    // Static because callbacks are plain function pointers taking only an ANIM_STATE, so they
    // cannot reach a fixture instance. Tests compare the stored callback against &count.
    static int calls;
    static uint8_t calledframe;
    static void count(ANIM_STATE *f)
    {
        calls++;
        calledframe = f->frame;
    }
    // An end callback that starts animation 44 itself, used to show that such a start wins over
    // the queued animation.
    static void switchto44(ANIM_STATE *f)
    {
        calls++;
        SetAnimation(f, 44, KEEPDIR, 0);
    }
};
int Engine::calls;
uint8_t Engine::calledframe;

// Animations used: 45 fielder crouches (3 frames, 8 ticks), 48 relaxes (16
// frames, 9 ticks), 51 runs (8 frames, looping), 52 throws (9 frames, 4
// ticks, locked), 44 ready stance (1 frame).

} // namespace

// Twenty calls leave animation 48 mid-play. The same id and direction with KEEPFRAME must leave
// the frame, timer and callback exactly as they were.
TEST_F(Engine, TheAnimationAlreadyPlayingIsNotRestarted)
{
    SetAnimation(fig(), 48, 2, 0);
    advance(20);
    SetEventCallback(fig(), count, 0);
    uint8_t frame = fig()->frame;
    int16_t timer = fig()->timer;
    SetAnimation(fig(), 48, 2, KEEPFRAME);
    EXPECT_EQ(fig()->frame, frame);
    EXPECT_EQ(fig()->timer, timer);
    EXPECT_EQ(fig()->callback, &count);
    // Another direction restarts it at the frame it had, without its callback.
    SetAnimation(fig(), 48, 3, KEEPFRAME);
    EXPECT_EQ(fig()->frame, frame);
    // Restarting resets the timer to 48's full frame time of 9 ticks.
    EXPECT_EQ(fig()->timer, 9);
    EXPECT_EQ(fig()->callback, nullptr);
}

TEST_F(Engine, AKeptFrameIsHeldWithinTheNewAnimation)
{
    SetAnimation(fig(), 48, 2, 12);
    // Frame 12 is past 45's three frames, so it is held at 2, the last one; KEEPDIR carries
    // direction 2 over.
    SetAnimation(fig(), 45, KEEPDIR, KEEPFRAME);
    EXPECT_EQ(fig()->frame, 2);
    EXPECT_EQ(fig()->dir, 2);
    SetAnimation(fig(), 48, KEEPDIR, 40); // beyond the end: the last frame
    EXPECT_EQ(fig()->frame, 15);
}

TEST_F(Engine, ALockedAnimationPlaysToItsEndThroughEveryRequest)
{
    SetAnimation(fig(), 52, 1, 0);
    // 32 calls at four ticks per frame bring the nine-frame throw from 0 to 8. The request for 44
    // before each call is refused while the lock holds.
    for (int step = 0; step < 8 * 4; step++) {
        SetAnimation(fig(), 44, 0, 0);
        ASSERT_EQ(fig()->id, 52) << step;
        AdvanceAnimation(fig());
    }
    EXPECT_EQ(fig()->frame, 8);
    EXPECT_FALSE(fig()->flags & FIG_FINISHED);
    SetAnimation(fig(), 44, 0, 0);
    EXPECT_EQ(fig()->id, 52);
    advance(4); // the last frame is reached a second time: finished, unlocked
    EXPECT_TRUE(fig()->flags & FIG_FINISHED);
    EXPECT_FALSE(fig()->flags & FIG_LOCKED);
    SetAnimation(fig(), 44, 0, 0);
    EXPECT_EQ(fig()->id, 44);
}

TEST_F(Engine, EventFramesFireOnceWhereTheyAreSet)
{
    // An eventframe of 0 means the animation's end. The callback should fire exactly once and
    // record the frame it fired on; calledframe is checked only when a call is expected.
    struct {
        int16_t animation;
        int eventframe;
        int calls;
        uint8_t frame;
    } rows[] = {
        {48, 0, 1, 15}, // at the end, once
        {48, 5, 1, 5},  // when frame 5 is entered
        {48, 15, 1, 15},
        {51, 3, 0, 0}, // a looping animation fires nothing
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.animation << " at " << row.eventframe);
        calls = 0;
        SetAnimation(fig(), row.animation, 0, 0);
        SetEventCallback(fig(), count, row.eventframe);
        // 400 calls is far past 48's 16 frames of 9 ticks (144), so a second firing would show.
        advance(400);
        EXPECT_EQ(calls, row.calls);
        if (row.calls) {
            EXPECT_EQ(calledframe, row.frame);
        }
    }
}

TEST_F(Engine, TheQueuedAnimationFollowsUnlessTheEndCallbackStartsAnother)
{
    SetAnimation(fig(), 45, 0, 0);
    fig()->next = 48;
    fig()->nextdir = 6;
    // 45's 3 frames of 8 ticks end after 24 calls. The queued 48 then starts at frame 0 in
    // nextdir, and next is emptied.
    advance(3 * 8);
    EXPECT_EQ(fig()->id, 48);
    EXPECT_EQ(fig()->dir, 6);
    EXPECT_EQ(fig()->frame, 0);
    EXPECT_EQ(fig()->next, NOANIM);

    SetAnimation(fig(), 45, 0, 0);
    fig()->next = 48;
    SetEventCallback(fig(), switchto44, 0);
    // switchto44's SetAnimation at the end replaces the queued 48, which stays unconsumed in next.
    advance(3 * 8);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(fig()->id, 44);
    EXPECT_EQ(fig()->next, 48);

    // A looping animation stays queued.
    SetAnimation(fig(), 45, 0, 0);
    fig()->next = 51;
    advance(3 * 8);
    EXPECT_EQ(fig()->id, 51);
    EXPECT_EQ(fig()->next, 51);
}

TEST_F(Engine, AStepLongerThanTheFrameTimeStillAdvancesOneFrameACall)
{
    SetAnimation(fig(), 48, 0, 0);
    game.step = 10; // frames of 9 ticks
    // A step of 10 against 9-tick frames still moves exactly one frame per call, so 15 calls reach
    // frame 15, 48's last.
    for (int i = 1; i <= 15; i++) {
        AdvanceAnimation(fig());
        EXPECT_EQ(fig()->frame, i);
    }
    // The clock never wraps into a long wait, however long it runs so.
    SetAnimation(fig(), 51, 0, 0);
    game.step = 200;
    // With a step of 200, 2000 calls on the looping 51 must each move one frame mod 8. No call may
    // stall or skip.
    for (int i = 0; i < 2000; i++) {
        uint8_t before = fig()->frame;
        AdvanceAnimation(fig());
        ASSERT_EQ(fig()->frame, (before + 1) % 8) << i;
    }
}

TEST_F(Engine, ATempoOfZeroMovesAFrameEveryStep)
{
    StartAnimation(fig(), 45, 0, 0, 0);
    // With a tempo of zero, 45's 8-tick frames still move one frame per call.
    advance(1);
    EXPECT_EQ(fig()->frame, 1);
    advance(1);
    EXPECT_EQ(fig()->frame, 2);
}

TEST_F(Engine, ACallbackForAFinishedAnimationRunsAtOnce)
{
    SetAnimation(fig(), 44, 0, 0);
    // 44 has a single frame, so five calls finish it.
    advance(5);
    ASSERT_TRUE(fig()->flags & FIG_FINISHED);
    // Registering an end callback on a finished animation runs it immediately and leaves no
    // callback stored.
    SetEventCallback(fig(), count, 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(fig()->callback, nullptr);
}

TEST_F(Engine, MirroringByFlagBattingSideAndPitchingHand)
{
    FIELD_PLAYER *pitcher = fielder(POS_P);
    game.pitcher = pitcher;
    struct {
        int16_t animation;
        uint8_t batleft;
        uint32_t lefty;
        uint8_t mirror;
    } rows[] = {
        {44, 0, 0, 2}, {12, 0, 0, 1}, // 12 carries the mirror flag
        {99, 0, 0, 2}, {99, 1, 0, 1}, {70, 0, 0, 0}, {70, 0, 1, 1},
    };
    // Rows: 44 always gets 2, and 12 gets 1 through its flag. 99 follows the batter's side, and 70
    // follows the pitcher's hand, which is read from bit 20 of attr word 1.
    for (const auto &row : rows) {
        game.batleft = row.batleft;
        pitcher->attr->word[1] = row.lefty << 20;
        // Flags are cleared per row so one row's mirror cannot carry into the next.
        fig()->flags = 0;
        SetAnimation(fig(), row.animation, 0, 0);
        EXPECT_EQ(fig()->mirror, row.mirror) << row.animation;
    }
}

TEST_F(Engine, RootMotionTurnsEachStepByTheHeadingBeforeItMovesTheOwner)
{
    // Four steps of (side, forward). Entry 0 is no motion, the middle two move 10, and the last
    // moves 3 sideways.
    static MOTION_STEP stepsz[4] = {{0, 0}, {0, 10}, {0, 10}, {3, 0}};
    static ROOT_MOTION fixed = {4, 256, stepsz};         // third to home: +z becomes +x
    static ROOT_MOTION turned = {4, 1024 | 128, stepsz}; // 128 + 128 x direction
    static ANIM_DESC table[2] = {
        {4, 1, 1, 0, 1024, &fixed, 0},
        {4, 1, 1, 0, 1024, &turned, 0},
    };
    animdescs = table;
    animdesccount = 2;

    SetAnimation(fig(), 0, 5, 0);
    advance(1);
    // One call has moved x by 10 and left z untouched, which shows the forward step turned onto +x
    // by the fixed 256 heading.
    EXPECT_EQ(p->anim.pos[0], -2000 + 10);
    EXPECT_EQ(p->anim.pos[2], 1000);
    EXPECT_TRUE(HasRootMotionLeft(fig()));
    // After three calls both 10s are applied, plus (3, 0) turned to z -3; the table is then
    // exhausted.
    advance(2);
    // (3, 0) turned a quarter: z gains -3.
    EXPECT_EQ(p->anim.pos[0], -2000 + 20);
    EXPECT_EQ(p->anim.pos[2], 1000 - 3);
    EXPECT_FALSE(HasRootMotionLeft(fig()));

    // Direction 1 turns the relative table by 128 + 128 = 256 as well.
    put(p, -2000, 1000);
    // Direction 1 gives the relative heading 128 + 128 = 256. Two calls move +20 on x exactly as
    // the fixed table did.
    SetAnimation(fig(), 1, 1, 0);
    advance(2);
    EXPECT_EQ(p->anim.pos[0], -2000 + 20);
    EXPECT_EQ(p->anim.pos[2], 1000);

    // An umpire has no owner to move.
    FIELD_UMPIRE &u = game.umpires[2];
    put(p, 0, 0);
    u.anim.pos[0] = 5;
    SetAnimation(&u.anim, 0, 0, 0);
    AdvanceAnimation(&u.anim);
    // The umpire's own position stays at 5, and p, reset to the origin, is not touched.
    EXPECT_EQ(u.anim.pos[0], 5);
}

TEST_F(Engine, TheOutCallsSoundIsDrawnFromTheCosmeticGenerator)
{
    // The value the shared generator would give from seed 11 is recorded, then the seed is reset.
    // Afterwards the shared generator must still yield it even though the cosmetic state moved off
    // 3, so the out call drew only from the cosmetic generator.
    setrandomseed(11);
    uint32_t expected = NextRandom();
    setrandomseed(11);
    SeedCosmetic(3);
    SetAnimation(fig(), 83, 0, 0);
    advance(8 * 6);
    EXPECT_EQ(fig()->frame, 8);
    EXPECT_NE(cosmeticstate, 3u);
    EXPECT_EQ(NextRandom(), expected);
}

TEST_F(Engine, AWildThrowLandsTenFeetFromTheReceiverAndIsChargedAsAnError)
{
    setrandomseed(21);
    FIELD_PLAYER *thrower = fielder(POS_SS), *receiver = fielder(POS_1B);
    // The receiver is placed so the throw has a real distance; throwfault 1 is the wild case.
    put(receiver, -32, 1424);
    game.thrower = thrower;
    game.throwto = receiver;
    game.throwfault = 1;
    game.ball.throwspeed = 20;
    EvThrowRelease(fig());
    const int32_t *landed = game.ball.landing;
    double miss = std::hypot(landed[0] - receiver->anim.pos[0], landed[2] - receiver->anim.pos[2]);
    // 160 units from the receiver, at height 112. throwto is cleared, the error goes to the
    // fielding home side's line, and the throw speed stays 20.
    EXPECT_NEAR(miss, 160, 1.5);
    EXPECT_EQ(landed[1], 112);
    EXPECT_EQ(game.throwto, nullptr);
    EXPECT_EQ(game.linescore[0][2], 1); // the home team fields
    EXPECT_EQ(game.ball.throwspeed, 20);
}

TEST_F(Engine, AShortThrowFallsAtTheThrowersRangeAlongTheLine)
{
    FIELD_PLAYER *thrower = fielder(POS_CF), *receiver = fielder(POS_C);
    // With a range of 4320 against a distance of about 4706 to the receiver, the throw falls
    // short.
    rate(thrower, 0, 7); // range 2240 + 2080
    put(thrower, -3280, 3280);
    put(receiver, 48, -48);
    game.thrower = thrower;
    game.throwto = receiver;
    game.throwfault = 2;
    EvThrowRelease(&thrower->anim);
    const int32_t *landed = game.ball.landing;
    double range = std::hypot(landed[0] + 3280, landed[2] - 3280);
    EXPECT_NEAR(range, 4320, 2);
    // On the line toward the receiver (direction 4, down and to the right).
    EXPECT_NEAR(landed[0] + 3280, -(landed[2] - 3280), 2);
    EXPECT_EQ(game.throwto, nullptr);
    EXPECT_EQ(game.throwfault, 0);
    // The release point: 64 units along the throw from the thrower.
    EXPECT_EQ(game.ball.launch[0], -3280 + 64);
    EXPECT_EQ(game.ball.launch[2], 3280 - 64);
    EXPECT_EQ(game.ball.launch[1], 112);
}

TEST_F(Engine, AThrowToAMovingReceiverGoesWhereHeIsGoing)
{
    FIELD_PLAYER *thrower = fielder(POS_SS), *receiver = fielder(POS_2B);
    put(receiver, -1600, 1500);
    rate(receiver, 7);
    // The receiver is moving to cover bag 2. The throw aims at that bag, not where he stands, and
    // throwto is kept.
    BeginPlayerMove(receiver, receiver->anim.pos, game.bags[2], MOVE_COVER);
    game.thrower = thrower;
    game.throwto = receiver;
    EvThrowRelease(&thrower->anim);
    EXPECT_EQ(game.ball.landing[0], game.bags[2][0]);
    EXPECT_EQ(game.ball.landing[2], game.bags[2][2]);
    EXPECT_EQ(game.throwto, receiver);
    game.throwto = nullptr;
    game.ball.landing[0] = 0;
    // With landing[0] zeroed first, an unchanged 0 proves the release wrote nothing.
    EvThrowRelease(&thrower->anim); // nobody to throw to: nothing
    EXPECT_EQ(game.ball.landing[0], 0);
}

TEST_F(Engine, ASlideEndsOnTheBagAndTheRunnerSettlesOrWalksOff)
{
    FIELD_PLAYER *r = runner(1);
    put(r, -1400, 1400);
    r->movestate = 2;
    r->lastbase = 2;
    r->bits |= PB_SLIDES;
    SetAnimation(&r->anim, 25, 5, 0);
    // With PB_SLIDES set, the touch schedules the bag landing at frame 8 of the slide.
    EvRunnerTouchA(&r->anim);
    EXPECT_EQ(r->anim.callback, &EvRunnerOnBag);
    EXPECT_EQ(r->anim.eventframe, 8);
    EvRunnerOnBag(&r->anim);
    // The runner snaps onto the bag at (-1424, 1424), the slide flag is cleared, and settling is
    // queued.
    EXPECT_EQ(r->anim.pos[0], -1424);
    EXPECT_EQ(r->anim.pos[2], 1424);
    EXPECT_FALSE(r->bits & PB_SLIDES);
    EXPECT_EQ(r->anim.callback, &EvRunnerSettle);
    // The 200-call cap ends the loop even if 25 never finishes; at its end the runner is switched
    // to 42.
    for (int i = 0; i < 200 && r->anim.id == 25; i++)
        AdvanceAnimation(&r->anim);
    EXPECT_EQ(r->anim.id, 42); // brushes himself off at second

    // One who scored walks off at the end of his slide instead.
    r->movestate = 4;
    r->lastbase = 4;
    r->bits |= PB_ONFIELD;
    SetAnimation(&r->anim, 27, 3, 0);
    // Having scored, the runner is put at x 0, and his end callback sends him off, leaving toward
    // x 480.
    EvRunnerOnBag(&r->anim);
    EXPECT_EQ(r->anim.pos[0], 0);
    EXPECT_EQ(r->anim.callback, &EvWalkToDugout);
    for (int i = 0; i < 200 && r->anim.id == 27; i++)
        AdvanceAnimation(&r->anim);
    EXPECT_EQ(r->movestate, MOVE_LEAVING);
    EXPECT_EQ(r->target[0], 480);
}
