// The swing's timing against the pitch: a straight pitch down the middle of
// the plate, a computer batter who starts his swing n ticks before the ball
// reaches the plate, and where in the contact box his bat meets it, on the
// field (one tick a step) and in a quick game (four ticks a step).
#include "fieldtest.h"
#include "match/cpubat.h"
#include "match/phstate.h"
#include "match/pitch.h"
#include "match/zone.h"

namespace
{

constexpr int32_t SWING = 99;
constexpr int32_t KEEPDIRECTION = 8;

struct SwingTime : Field {
    // The ball at x = -z (over the middle of the plate), 72 high (still
    // within the box's height, 40..88, while it crosses the box), moving +c
    // in x and -c in z each tick: its depth in the pitch's frame is
    // (z - x) x 181/256 = z x 362/256, so it nears the plate by about
    // 1.41 c a tick. The batter starts his swing, as the phase handler
    // does, in the sub-step that leaves the ball at z0 (after its move).
    // Returns what ResolveSwing ends with: 1 contact, -1 the pitch reached
    // the catcher.
    int32_t pitch(int32_t c, int32_t z0, int32_t step)
    {
        FIELD_PLAYER *b = runner(3);
        game.batter = b;
        game.pitcher = fielder(POS_P);
        InitStrikeZone();
        cpuplan.take = 1; // the swing is started by hand below
        game.step = step;
        game.pitchflying = 1;
        BALL_STATE &ball = game.ball;
        ball.state = 1;
        int32_t z = z0 + 2 * step * c; // two sub-steps before the swing
        ball.fpos[0] = -z << 16;
        ball.fpos[1] = 72 << 16;
        ball.fpos[2] = z << 16;
        ball.fvel[0] = c << 16;
        ball.fvel[1] = 0;
        ball.fvel[2] = -c << 16;
        ball.ticksleft = (z + 160) / c; // well past the box's back edge
        SetAnimation(&b->anim, 105, KEEPDIRECTION, 0);
        for (int i = 0; i < 60; i++) {
            UpdatePitchFlight();
            if (ball.pos[2] == z0 && b->anim.id != SWING) {
                SetAnimation(&b->anim, SWING, KEEPDIRECTION, 0);
                continue;
            }
            AdvanceAnimation(&b->anim);
            if (b->anim.id != SWING) continue;
            int32_t r = ResolveSwing();
            if (r != 0) {
                frame = b->anim.frame;
                contactz = ball.pos[2];
                return r;
            }
        }
        ADD_FAILURE() << "the pitch never ended";
        return 0;
    }
    void TearDown() override { cpuplan = savedplan; }
    CPU_PLAN savedplan = cpuplan;
    int32_t frame = -1;
    int32_t contactz = 0;
};

} // namespace

// Worked by hand. The swing shows frame 0 for 4 ticks, frame 1 for the next
// 4 and frame 2, the only one that can meet the ball, for the 4 after: on
// the field it spans the 8th to 11th sub-steps after the start, in a quick
// game (4 ticks a sub-step, one frame each) only the 2nd. The contact box
// runs from depth 80 (its front, +1.0, early) to -48 (-1.0, late), middle
// 16: timing T = (depth - 16) / 64. A computer batter's timing is 1.4 T,
// no more than 1.0.
// c = 16 (22.6 depth a tick, a pitch of about 85 mph), started 12 ticks
// before the plate (z0 = 192), the earliest look of a batter whose lead is
// 0: frame 2 finds the ball at z 64 (depth 90, not yet in the box), then at
// z 48 (depth 67): T = 51/64, timing 1.0. Started 15 ticks before (lead 3)
// the ball is at depth 158, 135, 113, 90 through frame 2: a clean miss.
// Started 9 ticks before (z0 = 144): frame 2 at z 16, depth 22: T = 6/64,
// timing 8602 (6144 x 1.4 = 8601.6). A slower pitch, c = 12 (17.0 a tick,
// about 70 mph), started 15 ticks before (z0 = 180): depth 118, 101, 84,
// then 67 on frame 2's last tick: T = 51/64.
// The quick game, c = 16, 64 a sub-step: started at z0 = 160 (10 ticks
// before the plate) frame 2 comes with the ball at z 32, depth 45: T =
// 29/64 (29696), timing 41574 (41574.4); started at z0 = 192 the ball is at
// depth 90 on frame 2 and the swing misses.
TEST_F(SwingTime, WhereFrameTwoMeetsThePitch)
{
    struct {
        const char *what;
        int32_t c, z0, step;
        int32_t result, contactz, plate, timing;
    } rows[] = {
        {"field, 85 mph, 12 ticks", 16, 192, 1, 1, 48, 52224, 65536},
        {"field, 85 mph, 15 ticks", 16, 240, 1, -1, 0, 0, 0},
        {"field, 85 mph, 9 ticks", 16, 144, 1, 1, 16, 6144, 8602},
        {"field, 70 mph, 15 ticks", 12, 180, 1, 1, 48, 52224, 65536},
        {"quick, 85 mph, 10 ticks", 16, 160, 4, 1, 32, 29696, 41574},
        {"quick, 85 mph, 12 ticks", 16, 192, 4, -1, 0, 0, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        SetUp();
        ASSERT_EQ(pitch(row.c, row.z0, row.step), row.result);
        if (row.result != 1) continue;
        EXPECT_EQ(frame, 2);
        EXPECT_EQ(contactz, row.contactz);
        EXPECT_EQ(game.contactfrac, row.plate);
        EXPECT_EQ(game.play.contacttiming, row.timing);
    }
}
