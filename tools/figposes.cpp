// figposes.cpp - what every letter of every figure bank shows: its key
// poses (or the cycle that makes them) and the frames that carry event
// bits. Frame numbers are the tags' last two digits. Right-handed players
// throw with the right hand and wear the glove on the left; the mirrored
// views and the mirrored animations make the left-handers.
#include "figgen.h"
#include "cmn/fixmath.h"
#include "field/loadani.h"

#include <cmath>
#include <cstring>

namespace
{

// Converts whole degrees to the sine table's angle units, 65536 per turn: 45 degrees becomes 45 *
// 65536 / 360 = 8192 and 90 becomes 16384. It then scales the table value by amplitude / 65536 and
// rounds to the nearest integer, halves away from zero. The product is formed in 64 bits, so large
// or negative degree counts do not overflow before the division. Negative degrees truncate toward
// zero, so -90 becomes -16384.
int isin(int degrees, int amplitude)
{
    return (int)std::lround(amplitude * getsin16((int32_t)((int64_t)degrees * 65536 / 360)) /
                            65536.0);
}
// Cosine as the sine a quarter turn later, so it rounds the same way isin does.
int icos(int degrees, int amplitude)
{
    return isin(degrees + 90, amplitude);
}
// Clamps negatives to zero. The gait and the lead-off shuffle use it so that a sine can only lift
// a foot or lower the hips, and never pushes a foot below its resting height.
int positive(int v)
{
    return v > 0 ? v : 0;
}

// The default pose: pelvis 49 units up, hands at (±13, 42, 1), feet at (±6, 3, 0) and every angle
// zero. All the named poses below start from this one, either directly or by chaining the POSE
// copy-and-change helpers.
const POSE STAND;

// ---- cycles ----------------------------------------------------------------

// A running or walking cycle of 8 frames: step 0..7. The right foot lands
// at step 2 and the left at step 6.
POSE gait(int step, int stride, int lift, int lean, int arm, int hipy)
{
    // The eight steps spread over one turn: step 2 gives a = 90. With the -1 in runcycle, frame 3
    // is step 2, which matches the RIGHTFOOT event at frame 3 in the table.
    int a = step * 45;
    // The hip dip uses twice the angle, so the pelvis drops up to 2 units twice a cycle, once per
    // footfall. positive() keeps the other half-wave from raising it above hipy. The pelvis also
    // moves forward by a quarter of the lean: a lean of 12 gives z = 3.
    POSE p = STAND.torso(lean).at(hipy - positive(isin(2 * a, 2)), 0, lean / 4);
    for (int side = 0; side < 2; side++) {
        // The left leg runs half a cycle behind the right. At step 6, th for the left side is 270
        // + 180 = 450, the same phase as the right foot at step 2, so each foot lands in turn.
        int th = a + (side == LEFT ? 180 : 0);
        int out = side == RIGHT ? 1 : -1;
        // Foot z follows the sine: at th 90 it is fully forward, at distance stride. Its lift
        // follows the cosine clipped at zero, so at th 90 the lift is 0 and the foot is down at
        // the front of its swing. That is the landing at step 2 for the right foot and step 6 for
        // the left.
        p = p.foot(side, out * 6, 3 + positive(icos(th, lift)), isin(th, stride));
        // Each hand swings opposite to the foot on its own side. A third of the swing also raises
        // the hand as it comes forward, and the lean moves both hands up and forward. All of these
        // are integer divisions, so they truncate toward zero.
        int hz = -isin(th, arm);
        p = p.hand(side, out * 11, 44 + hz / 3 + lean / 3, 3 + lean / 3 + hz);
    }
    return p;
}

POSE runcycle(int f, int)
{
    // The frames are numbered from 1 while gait counts steps from 0. Frame 1 is step 0 and frame 8
    // is step 7, and the footfalls land on frames 3 and 7.
    return gait(f - 1, 16, 12, 12, 12, 47);
}
POSE sprintcycle(int f, int)
{
    // Longer stride, higher lift and deeper lean than the run, with a pelvis one unit lower.
    return gait(f - 1, 20, 14, 20, 16, 46);
}
POSE walkcycle(int f, int)
{
    // Short stride and little lift, lean or arm swing, with the pelvis almost at standing height.
    return gait(f - 1, 9, 5, 3, 7, 48);
}
// The batter walks up with the bat on his shoulder.
POSE batwalk(int f, int)
{
    // Unlike the other cycles this passes f directly, so frame 2 is the right footfall. The
    // table's b-walk events are at 2 and 6 for that reason. The right hand is raised to 76 and the
    // bat points at heading 180, straight back, rising 40 degrees.
    return gait(f, 9, 5, 3, 7, 48).hand(RIGHT, 8, 76, 4).withbat(180, 40);
}

// ---- fielders ----------------------------------------------------------------

// Ready with the glove up at the chest.
const POSE READY = STAND.at(46)
                       .torso(8)
                       .foot(RIGHT, 9, 3, 0)
                       .foot(LEFT, -9, 3, 0)
                       .hand(RIGHT, 6, 58, 14)
                       .hand(LEFT, -5, 60, 16);
// Crouched, hands low in front.
const POSE CROUCH = STAND.at(38, 0, -2)
                        .torso(35)
                        .foot(RIGHT, 12, 3, 0)
                        .foot(LEFT, -12, 3, 0)
                        .hand(RIGHT, 9, 30, 12)
                        .hand(LEFT, -9, 30, 12);

// The keys are static, so they are built once on the first call. Frame 2 lies between keys 1 and
// 3. Key 4, with both hands together at the glove, is the frame that carries EV_CATCH in the
// table.
POSE fieldcatch(int f, int)
{
    // Frames after 5 keep the last key, READY with the hands at the chest.
    static const FIGKEY keys[] = {
        {1, READY},
        {3, READY.torso(12).hand(LEFT, -6, 70, 26).hand(RIGHT, 5, 66, 20)},
        {4, READY.torso(12).hand(LEFT, -4, 66, 23).hand(RIGHT, 0, 65, 20)},
        {5, READY.hand(LEFT, -3, 60, 13).hand(RIGHT, 3, 60, 12)},
    };
    return keyed(keys, f);
}

// Frame 1 is a wide stand and frame 3 the full CROUCH. Frames beyond 3 hold the crouch.
POSE fieldcrouch(int f, int)
{
    static const FIGKEY keys[] = {
        {1, STAND.foot(RIGHT, 10, 3, 0).foot(LEFT, -10, 3, 0)},
        {2, STAND.at(44)
                .torso(15)
                .foot(RIGHT, 11, 3, 0)
                .foot(LEFT, -11, 3, 0)
                .hand(RIGHT, 10, 40, 8)
                .hand(LEFT, -10, 40, 8)},
        {3, CROUCH},
    };
    return keyed(keys, f);
}

// hips is rebuilt on each call, but the static key table reads it only on the first call. This
// works because hips always comes out the same.
POSE fieldrelax(int f, int)
{
    const POSE hips = STAND.foot(RIGHT, 9, 3, 0)
                          .foot(LEFT, -9, 3, 0)
                          .hand(RIGHT, 15, 50, -1)
                          .hand(LEFT, -15, 50, -1);
    // Key 2 moves the pelvis 3 units to the right and bends the torso -5, that is, to its left:
    // the weight goes onto one leg. Key 3 brings the right hand up to head height with the head
    // bowed 10.
    static const FIGKEY keys[] = {
        {1, hips},
        {2, hips.at(49, 3, 0).torso(0, 0, -5).foot(LEFT, -7, 3, 2)},
        {3, hips.hand(RIGHT, 5, 91, 8).head(10)},
    };
    return keyed(keys, f);
}

// Each key lowers the pelvis (46 to 44, 38, 34) and leans the torso further (25 to 60) while the
// hands reach toward the ground. The catch event in the table is at key 4, the lowest reach.
POSE fieldbend(int f, int)
{
    static const FIGKEY keys[] = {
        {1, READY},
        {2, READY.at(44).torso(25).hand(LEFT, -6, 30, 22).hand(RIGHT, 6, 34, 18)},
        {3, READY.at(38)
                .torso(45)
                .foot(LEFT, -10, 3, 8)
                .hand(LEFT, -6, 16, 24)
                .hand(RIGHT, 5, 20, 20)},
        {4,
         READY.at(34).torso(60).foot(LEFT, -10, 3, 10).hand(LEFT, -4, 6, 22).hand(RIGHT, 3, 9, 21)},
    };
    return keyed(keys, f);
}

// A fly ball caught over the head (the catcher's mask comes off first).
POSE flycatch(int f, int)
{
    // A negative nod lifts the head to look up. The hands go over the head from frame 4 on,
    // peaking near 100 at frame 5. Frames 9 and 10 bring the glove back to the chest. The table's
    // EV_CATCH is on frame 7.
    static const FIGKEY keys[] = {
        {1, READY},
        {2, READY.head(-35)},
        {3, READY.head(-40).hand(LEFT, -8, 80, 12)},
        {4, STAND.head(-45).hand(LEFT, -6, 96, 8).hand(RIGHT, 8, 70, 8)},
        {5, STAND.head(-45).hand(LEFT, -5, 100, 6).hand(RIGHT, 4, 96, 8)},
        {6, STAND.head(-40).hand(LEFT, -4, 99, 5).hand(RIGHT, 3, 97, 6)},
        {7, STAND.head(-30).hand(LEFT, -4, 96, 6).hand(RIGHT, 2, 94, 6)},
        {8, STAND.head(-10).hand(LEFT, -4, 80, 9).hand(RIGHT, 2, 78, 9)},
        {9, READY.hand(LEFT, -3, 62, 12).hand(RIGHT, 3, 62, 12)},
        {10, READY},
    };
    return keyed(keys, f);
}

// The catcher's pop-up. Frames up to 2 rise out of a squat; after that it reuses the fielder's fly
// catch.
POSE popupcatch(int f, int s)
{
    // crouched is built again on each call; nothing here is static.
    const POSE crouched = STAND.at(24, 0, -4)
                              .torso(18)
                              .foot(RIGHT, 13, 3, -2)
                              .foot(LEFT, -13, 3, -2)
                              .hand(LEFT, -4, 44, 18)
                              .hand(RIGHT, 9, 26, 6);
    // At frame 1, t is 0, so the squat is drawn with its own gear. At frame 2, t is 160: 160/256
    // of the way to flycatch's frame 2, whose gear is used because 160 is at least 128.
    if (f <= 2) return mixpose(crouched, flycatch(2, s), f == 2 ? 160 : 0);
    // GEAR_MASKOFF is set only from frame 3, so the mask stays on through the rise. From then on
    // the frame numbers line up with flycatch, and the catch is again at frame 7.
    POSE p = flycatch(f, s).with(GEAR_MASKOFF);
    // Only frame 3 lifts the bare hand toward the head, to (5, 88, 9).
    if (f == 3) p = p.hand(RIGHT, 5, 88, 9);
    return p;
}

// The overhand throw: frames 1 to 12, the ball away at frame 9.
const FIGKEY THROWKEYS[] = {
    {1, STAND.at(46).hand(RIGHT, 2, 60, 12).hand(LEFT, -2, 60, 12)},
    {3, STAND.at(45).body(30).foot(LEFT, -6, 3, 8).hand(RIGHT, 12, 56, -10).hand(LEFT, -8, 60, 14)},
    {5, STAND.at(44, 0, 2)
            .body(60)
            .torso(-5, 10)
            .foot(LEFT, -4, 3, 16)
            .foot(RIGHT, 6, 3, -6)
            .hand(RIGHT, 12, 70, -18)
            .hand(LEFT, -6, 64, 20)},
    {6, STAND.at(43, 0, 3)
            .body(60)
            .torso(-5, 15)
            .foot(LEFT, -4, 3, 16)
            .foot(RIGHT, 6, 3, -6)
            .hand(RIGHT, 12, 78, -16)
            .hand(LEFT, -6, 62, 18)},
    {8, STAND.at(42, 0, 5)
            .body(30)
            .torso(10)
            .foot(LEFT, -4, 3, 16)
            .foot(RIGHT, 6, 3, -6)
            .hand(RIGHT, 12, 82, 2)
            .hand(LEFT, -8, 56, 12)},
    {9, STAND.at(41, 0, 6)
            .body(0)
            .torso(20)
            .foot(LEFT, -4, 3, 16)
            .foot(RIGHT, 6, 4, -6)
            .hand(RIGHT, 8, 76, 22)
            .hand(LEFT, -10, 52, 8)},
    {10, STAND.at(40, 0, 7)
             .body(-15)
             .torso(30)
             .foot(LEFT, -4, 3, 16)
             .foot(RIGHT, 6, 6, -6)
             .hand(RIGHT, 0, 56, 24)
             .hand(LEFT, -12, 50, 4)},
    {11, STAND.at(42, 0, 8)
             .body(-25)
             .torso(35)
             .foot(LEFT, -4, 3, 16)
             .foot(RIGHT, 4, 9, 2)
             .hand(RIGHT, -10, 42, 16)
             .hand(LEFT, -12, 50, 2)},
    {12, STAND.at(46, 0, 8)
             .body(-10)
             .torso(15)
             .foot(LEFT, -6, 3, 14)
             .foot(RIGHT, 6, 3, 6)
             .hand(RIGHT, -4, 48, 12)
             .hand(LEFT, -10, 54, 10)},
};

// Frames 2, 4 and 7 have no key and are interpolated. The hips turn through a body yaw of 30 to 60
// while cocking and on to -25 at the follow-through. EV_RELEASE is at frame 9, where the yaw is
// back to 0.
POSE fieldthrow(int f, int)
{
    // Shared with catcherthrow from frame 4 on.
    return keyed(THROWKEYS, f);
}

// Frame 1, before the first key, shows key 2's low crouch with both hands together. The arm comes
// through from below, and the release event is at frame 5.
POSE fieldunderhand(int f, int)
{
    static const FIGKEY keys[] = {
        {2, CROUCH.at(40, 0, 0).hand(RIGHT, 4, 34, 14).hand(LEFT, -4, 34, 15)},
        {3, CROUCH.at(40, 0, 0).torso(30, 10).hand(RIGHT, 12, 30, -12).hand(LEFT, -8, 36, 14)},
        {4, CROUCH.at(41, 0, 2).torso(25).hand(RIGHT, 8, 32, 10).hand(LEFT, -10, 38, 10)},
        {5, STAND.at(44, 0, 3)
                .torso(15)
                .foot(LEFT, -8, 3, 10)
                .hand(RIGHT, 4, 50, 24)
                .hand(LEFT, -12, 42, 6)},
        {6, STAND.at(46, 0, 3)
                .torso(8)
                .foot(LEFT, -8, 3, 10)
                .hand(RIGHT, 2, 64, 22)
                .hand(LEFT, -12, 44, 4)},
    };
    // Frames after 6 hold the upright follow-through.
    return keyed(keys, f);
}

// The crow hop: the feet skip forward (frames 2 to 6, where the root
// motion moves him), then the long throw, the ball away at frame 10.
POSE fieldhopthrow(int f, int)
{
    // Frame 2 is the halfway point between the ready pose and key 3's first skip, where the right
    // foot is lifted to 10. Key 4 lifts the left foot instead. The feet are back down for the
    // throw, and EV_RELEASE is at frame 10.
    static const FIGKEY keys[] = {
        {1, READY.hand(LEFT, -3, 62, 14).hand(RIGHT, 3, 62, 13)},
        {3, STAND.at(46)
                .body(40)
                .foot(RIGHT, 2, 10, 6)
                .foot(LEFT, -8, 3, 2)
                .hand(RIGHT, 8, 58, 4)
                .hand(LEFT, -4, 62, 14)},
        {4, STAND.at(47)
                .body(70)
                .foot(RIGHT, 0, 4, -2)
                .foot(LEFT, -8, 12, 8)
                .hand(RIGHT, 12, 60, -6)
                .hand(LEFT, -6, 64, 16)},
        {6, STAND.at(44)
                .body(80)
                .torso(-5, 10)
                .foot(RIGHT, 4, 3, -8)
                .foot(LEFT, -4, 3, 18)
                .hand(RIGHT, 14, 68, -16)
                .hand(LEFT, -6, 66, 20)},
        {8, STAND.at(42, 0, 4)
                .body(70)
                .torso(-5, 15)
                .foot(RIGHT, 4, 3, -8)
                .foot(LEFT, -4, 3, 18)
                .hand(RIGHT, 12, 80, -14)
                .hand(LEFT, -6, 62, 18)},
        {9, STAND.at(41, 0, 6)
                .body(30)
                .torso(12)
                .foot(RIGHT, 4, 4, -8)
                .foot(LEFT, -4, 3, 18)
                .hand(RIGHT, 12, 84, 4)
                .hand(LEFT, -8, 56, 12)},
        {10, STAND.at(40, 0, 7)
                 .body(0)
                 .torso(22)
                 .foot(RIGHT, 4, 5, -8)
                 .foot(LEFT, -4, 3, 18)
                 .hand(RIGHT, 8, 76, 24)
                 .hand(LEFT, -10, 52, 8)},
        {11, STAND.at(40, 0, 8)
                 .body(-15)
                 .torso(32)
                 .foot(RIGHT, 4, 8, -6)
                 .foot(LEFT, -4, 3, 18)
                 .hand(RIGHT, -2, 54, 24)
                 .hand(LEFT, -12, 50, 4)},
        {12, STAND.at(42, 0, 9)
                 .body(-25)
                 .torso(35)
                 .foot(RIGHT, 4, 10, 4)
                 .foot(LEFT, -4, 3, 18)
                 .hand(RIGHT, -10, 42, 16)
                 .hand(LEFT, -12, 50, 2)},
        {13, STAND.at(46, 0, 9)
                 .body(-10)
                 .torso(15)
                 .foot(RIGHT, 6, 3, 10)
                 .foot(LEFT, -6, 3, 16)
                 .hand(RIGHT, -4, 48, 14)
                 .hand(LEFT, -10, 54, 12)},
    };
    // Frames after 13 hold key 13.
    return keyed(keys, f);
}

// Knocked down backwards by a collision and up again.
POSE fieldcollide(int f, int s)
{
    // Key 1 is the run at step 2, so the collision starts on a right footfall. A negative pitch
    // tips the body backward, reaching -90 (flat on the back) by frame 8.
    static const FIGKEY keys[] = {
        {1, gait(2, 14, 10, 12, 10, 47)},
        {2, STAND.at(48)
                .torso(-20)
                .head(-20)
                .foot(RIGHT, 6, 8, 10)
                .hand(RIGHT, 16, 70, 6)
                .hand(LEFT, -16, 70, 6)},
        {4, STAND.at(36, 0, -12)
                .body(0, -40)
                .torso(-10)
                .foot(RIGHT, 6, 16, 14)
                .foot(LEFT, -6, 6, 10)
                .hand(RIGHT, 18, 50, -20)
                .hand(LEFT, -18, 50, -20)},
        {6, STAND.at(12, 0, -20)
                .body(0, -80)
                .foot(RIGHT, 6, 20, 20)
                .foot(LEFT, -6, 10, 22)
                .hand(RIGHT, 18, 10, -48)
                .hand(LEFT, -18, 10, -48)},
        {8, STAND.at(8, 0, -22)
                .body(0, -90)
                .foot(RIGHT, 6, 4, 24)
                .foot(LEFT, -8, 4, 24)
                .hand(RIGHT, 20, 4, -44)
                .hand(LEFT, -20, 4, -44)},
        {12, STAND.at(8, 0, -22)
                 .body(0, -90)
                 .foot(RIGHT, 6, 4, 24)
                 .foot(LEFT, -8, 4, 24)
                 .hand(RIGHT, 20, 4, -44)
                 .hand(LEFT, -20, 4, -44)},
        {14, STAND.at(14, 0, -16)
                 .body(0, -30)
                 .torso(20)
                 .foot(RIGHT, 6, 4, 22)
                 .foot(LEFT, -8, 4, 22)
                 .hand(RIGHT, 14, 8, -14)
                 .hand(LEFT, -14, 8, -14)},
        {16, STAND.at(22, 0, -6)
                 .torso(40)
                 .foot(RIGHT, 10, 3, 8)
                 .foot(LEFT, -10, 3, -16)
                 .hand(RIGHT, 10, 24, 14)
                 .hand(LEFT, -10, 24, 14)},
        {18, CROUCH},
        {19, READY},
    };
    (void)s;
    // Keys 8 and 12 hold the same pose, so frames 8 to 12 lie still. The path back up goes through
    // CROUCH at 18 to READY at 19, and later frames stay at READY. The stance argument is not
    // used.
    return keyed(keys, f);
}

// Diving at a line drive: the leap (frames 5 to 8), flight with the glove
// out (9 to 13, the catch at 14), down on the chest (15 to 19), lying (20
// to 22) and up again (23, 24); the root motion carries him from 6 to 18.
POSE fieldlinedrive(int f, int)
{
    // flying has the body pitched 82 degrees forward, so the feet are placed behind (z -42 to -44)
    // and the hands ahead (z 46 to 48). A nod of -60 keeps the head looking forward along the
    // flight.
    const POSE flying = STAND.at(20, 0, 0)
                            .body(0, 82)
                            .torso(0)
                            .head(-60)
                            .foot(RIGHT, 5, 24, -44)
                            .foot(LEFT, -5, 20, -42)
                            .hand(RIGHT, 6, 24, 46)
                            .hand(LEFT, -6, 24, 48);
    // lying lowers the pelvis to 7 and tips the body to 90. Keys 17 and 22 are equal, so frames 17
    // to 22 hold still on the chest.
    const POSE lying = flying.at(7, 0, 0)
                           .body(0, 90)
                           .foot(RIGHT, 5, 5, -46)
                           .foot(LEFT, -5, 5, -46)
                           .hand(RIGHT, 8, 6, 46)
                           .hand(LEFT, -6, 6, 48)
                           .head(-70);
    // Frames before 5 show READY. Key 13 reaches the glove further out, and key 14, the frame with
    // EV_CATCH, closes both hands on it.
    static const FIGKEY keys[] = {
        {5, READY},
        {7, CROUCH.at(34, 0, 4).torso(45).hand(LEFT, -6, 36, 22).hand(RIGHT, 6, 34, 18)},
        {8, STAND.at(34, 0, 10)
                .body(0, 40)
                .torso(10)
                .foot(RIGHT, 6, 3, -18)
                .foot(LEFT, -6, 10, -10)
                .hand(RIGHT, 6, 50, 34)
                .hand(LEFT, -6, 52, 36)},
        {10, flying},
        {13, flying.hand(LEFT, -4, 26, 50)},
        {14, flying.hand(LEFT, -3, 22, 46).hand(RIGHT, 2, 22, 44)},
        {17, lying.hand(LEFT, -3, 6, 44).hand(RIGHT, 2, 6, 42)},
        {22, lying.hand(LEFT, -3, 6, 44).hand(RIGHT, 2, 6, 42)},
        {23, STAND.at(18, 0, 0)
                 .torso(50)
                 .foot(RIGHT, 8, 3, -16)
                 .foot(LEFT, -8, 3, 8)
                 .hand(RIGHT, 8, 6, 20)
                 .hand(LEFT, -6, 12, 24)},
        {24, CROUCH.hand(LEFT, -3, 50, 16).hand(RIGHT, 3, 50, 14)},
    };
    return keyed(keys, f);
}

// A lunge at a ground ball, the ball in the glove at frame 5.
POSE fieldlunge(int f, int)
{
    static const FIGKEY keys[] = {
        {4, CROUCH.at(30, 0, 6)
                .torso(50)
                .foot(LEFT, -10, 3, 20)
                .hand(LEFT, -6, 12, 34)
                .hand(RIGHT, 6, 16, 26)},
        {5, CROUCH.at(26, 0, 10)
                .torso(60)
                .foot(LEFT, -10, 3, 24)
                .hand(LEFT, -5, 5, 36)
                .hand(RIGHT, 2, 8, 32)},
        {6, CROUCH.at(34, 0, 8)
                .torso(40)
                .foot(LEFT, -10, 3, 22)
                .hand(LEFT, -4, 30, 24)
                .hand(RIGHT, 4, 30, 22)},
    };
    return keyed(keys, f);
}

// A jumping catch: crouch, spring, the ball caught at the top (frame 6),
// down again.
POSE fieldjump(int f, int)
{
    // air raises the pelvis to 52 and tucks the feet up, with the head looking up.
    const POSE air = STAND.at(52).foot(RIGHT, 6, 18, -8).foot(LEFT, -6, 14, 2).head(-30);
    // The glove rises from 90 at frame 3 to 112 at frame 6, the catch frame. Frames 7 and 8 come
    // down through a crouch, and frames after 9 stay at READY.
    static const FIGKEY keys[] = {
        {2, CROUCH.at(36).torso(25).hand(LEFT, -8, 40, 12).hand(RIGHT, 8, 40, 12)},
        {3, air.hand(LEFT, -8, 90, 10).hand(RIGHT, 10, 70, 6)},
        {5, air.hand(LEFT, -6, 110, 6).hand(RIGHT, 6, 100, 6)},
        {6, air.hand(LEFT, -4, 112, 4).hand(RIGHT, 3, 108, 5)},
        {7, air.at(50)
                .foot(RIGHT, 6, 10, -2)
                .foot(LEFT, -6, 8, 2)
                .hand(LEFT, -4, 92, 8)
                .hand(RIGHT, 3, 90, 8)},
        {8, CROUCH.at(38).torso(20).hand(LEFT, -4, 60, 14).hand(RIGHT, 3, 60, 13)},
        {9, READY},
    };
    return keyed(keys, f);
}

// Tagging a runner: the glove goes down to the bag, the tag at frame 7.
POSE fieldtag(int f, int)
{
    // Frames before 5 show key 5. Each key lowers the pelvis and leans further, and the glove ends
    // 4 above the ground at frame 7, the EV_TAG frame.
    static const FIGKEY keys[] = {
        {5, READY.at(42).torso(25).hand(LEFT, -6, 30, 18).hand(RIGHT, 4, 32, 16)},
        {6, CROUCH.at(36).torso(45).hand(LEFT, -6, 14, 22).hand(RIGHT, 2, 16, 20)},
        {7,
         CROUCH.at(32).torso(55).foot(LEFT, -12, 3, 6).hand(LEFT, -6, 4, 26).hand(RIGHT, 0, 8, 24)},
    };
    return keyed(keys, f);
}

// ---- the catcher ---------------------------------------------------------------

const POSE SQUAT = STAND.at(22, 0, -4)
                       .torso(18)
                       .foot(RIGHT, 13, 3, -2)
                       .foot(LEFT, -13, 3, -2)
                       .hand(LEFT, -4, 42, 18)
                       .hand(RIGHT, 9, 26, 6);

POSE catchercatch(int f, int)
{
    // The catcher's base pose is SQUAT, with the pelvis only 22 up and the mitt held forward at
    // chest height. The glove reaches out at frame 3 and closes with the bare hand at frame 4,
    // where EV_CATCH is.
    static const FIGKEY keys[] = {
        {1, SQUAT},
        {3, SQUAT.hand(LEFT, -6, 48, 24)},
        {4, SQUAT.hand(LEFT, -4, 45, 22).hand(RIGHT, 0, 42, 18)},
        {5, SQUAT.hand(LEFT, -3, 40, 14).hand(RIGHT, 2, 40, 12)},
    };
    return keyed(keys, f);
}

POSE catcherbend(int f, int)
{
    // Deeper versions of the squat, reaching toward the dirt. Frame 1 shows key 2, and EV_CATCH is
    // on frame 4.
    static const FIGKEY keys[] = {
        {2, SQUAT.at(32, 0, 0).torso(35).hand(LEFT, -6, 20, 24).hand(RIGHT, 6, 22, 20)},
        {3, SQUAT.at(30, 0, 2).torso(50).hand(LEFT, -6, 10, 26).hand(RIGHT, 4, 12, 24)},
        {4, SQUAT.at(28, 0, 4).torso(60).hand(LEFT, -4, 5, 26).hand(RIGHT, 2, 7, 25)},
    };
    return keyed(keys, f);
}

// Up from the crouch and throw, the ball away at frame 9.
POSE catcherthrow(int f, int s)
{
    // t runs 64, 128 and 192 over frames 1 to 3, so the catcher stops three quarters of the way to
    // THROWKEYS frame 3. Frame 4 then takes over halfway between throw keys 3 and 5. Both poses
    // carry gear 0, so the mask stays on.
    if (f <= 3) return mixpose(SQUAT.hand(RIGHT, 2, 44, 16), keyed(THROWKEYS, 3), f * 64);
    return fieldthrow(f, s);
}

// The catcher behind the plate, seen from behind: the target, the toss
// back to the pitcher (the ball away at frame 5), the target again.
POSE catchertoss(int f, int)
{
    // The toss is a short flip from the squat: the hand goes back to (12, 58, 2) at frame 4 and
    // forward at frame 5, the EV_RELEASE frame. Frames 8 and 9 return to the squat.
    static const FIGKEY keys[] = {
        {1, SQUAT},
        {2, SQUAT.hand(LEFT, -4, 44, 22)},
        {3, SQUAT.hand(LEFT, -3, 44, 20).hand(RIGHT, -1, 44, 19)},
        {4, SQUAT.at(26, 0, -3).torso(10).hand(RIGHT, 12, 58, 2).hand(LEFT, -6, 44, 18)},
        {5, SQUAT.at(26, 0, -3).torso(14).hand(RIGHT, 6, 56, 26).hand(LEFT, -8, 40, 14)},
        {6, SQUAT.at(25, 0, -3).torso(18).hand(RIGHT, 2, 44, 24).hand(LEFT, -8, 38, 14)},
        {8, SQUAT.hand(LEFT, -4, 40, 16)},
        {9, SQUAT},
    };
    return keyed(keys, f);
}

// The same cycle as runcycle, with footfalls on frames 3 and 7. Only the outfit differs.
POSE catcherrun(int f, int s)
{
    return runcycle(f, s);
}

// ---- the runner -------------------------------------------------------------------

// Head first back to the bag: the lunge, flight, belly landing (the hands
// on the bag at frame 13) and lying there.
POSE runnerdive(int f, int)
{
    // flat lies pitched 90 with the pelvis 9 up, the feet 46 behind and the hands 46 ahead. The
    // head is raised by a nod of -70.
    const POSE flat = STAND.at(9, 0, 0)
                          .body(0, 90)
                          .head(-70)
                          .foot(RIGHT, 5, 6, -46)
                          .foot(LEFT, -5, 6, -46)
                          .hand(RIGHT, 8, 7, 46)
                          .hand(LEFT, -8, 7, 46);
    // Keys 11 to 16 are all flat, apart from the hands stretching to 50 at frame 13 (the EV_TAG
    // frame) and the head dropping a little at 16.
    static const FIGKEY keys[] = {
        {1, STAND.at(40)
                .torso(25)
                .foot(RIGHT, 14, 3, 0)
                .foot(LEFT, -14, 3, 0)
                .hand(RIGHT, 8, 36, 14)
                .hand(LEFT, -8, 36, 14)},
        {3, STAND.at(34, 0, 6)
                .torso(50)
                .foot(RIGHT, 10, 3, -10)
                .foot(LEFT, -8, 3, 14)
                .hand(RIGHT, 8, 36, 30)
                .hand(LEFT, -8, 36, 30)},
        {5, STAND.at(24, 0, 6)
                .body(0, 60)
                .head(-50)
                .foot(RIGHT, 6, 14, -34)
                .foot(LEFT, -6, 8, -30)
                .hand(RIGHT, 8, 26, 46)
                .hand(LEFT, -8, 26, 46)},
        {8, flat.at(18)
                .body(0, 80)
                .foot(RIGHT, 5, 16, -46)
                .foot(LEFT, -5, 14, -44)
                .hand(RIGHT, 8, 16, 48)
                .hand(LEFT, -8, 16, 48)},
        {11, flat},
        {13, flat.hand(RIGHT, 7, 6, 50).hand(LEFT, -7, 6, 50)},
        {16, flat.hand(RIGHT, 7, 6, 50).hand(LEFT, -7, 6, 50).head(-60)},
    };
    return keyed(keys, f);
}

// The lead-off shuffle, sideways to his right: each 40 units of the root
// motion of animation 17 is one shuffle, the right foot out and the left
// closing.
POSE runnerleadoff(int f, int)
{
    // motionprogress gives 0 to 256 along animation 17's root motion. Scaled by 120/256 this is 0
    // to 120 units, which makes three shuffles of 40 each. The index is f - 1, so frame 1 reads
    // the start.
    double moved = motionprogress(17, f - 1) * 120 / 256.0;
    // The fraction through the current shuffle: a progress of 128 gives moved 60 and phase 0.5,
    // the middle of the second shuffle.
    double phase = std::fmod(moved, 40.0) / 40.0;
    int degrees = (int)std::lround(phase * 360);
    // The feet spread from 26 to at most 40 and back within each shuffle. isin takes degrees / 2,
    // which covers 0 to 180, so the widest point is at phase 0.5.
    int spread = 26 + positive(isin(degrees / 2, 14));
    // The right foot lifts only in the first half of a shuffle, as it steps out. The left foot
    // lifts only in the second half, as it closes. Each lift follows half a sine wave up to 6
    // units.
    int liftr = phase < 0.5 ? positive(isin(degrees, 6)) : 0;
    int liftl = phase >= 0.5 ? positive(isin(degrees - 180, 6)) : 0;
    // The crouch eases in: lean 10 at frame 1, 20 from frame 2. The pelvis drops from 42 to 40
    // from frame 3 on.
    int lean = f <= 2 ? 10 * f : 20;
    return STAND.at(42 - (f <= 2 ? 0 : 2))
        .torso(lean)
        .foot(RIGHT, spread / 2, 3 + liftr, 0)
        .foot(LEFT, -spread / 2, 3 + liftl, 0)
        .hand(RIGHT, 9, 38, 14)
        .hand(LEFT, -9, 38, 14);
}

// Feet first into the bag: down from the run, along the ground (the foot on
// the bag at frame 10), sitting up.
POSE runnerslide(int f, int)
{
    // slide has a pitch of -62, tipping the body back, with the lead right foot 44 ahead and the
    // pelvis 12 up. The head nods 30 to look down at the bag.
    const POSE slide = STAND.at(12, 0, 0)
                           .body(0, -62)
                           .head(30)
                           .foot(RIGHT, 7, 5, 44)
                           .foot(LEFT, -6, 4, 14)
                           .hand(RIGHT, 14, 40, -14)
                           .hand(LEFT, -14, 38, -14);
    // Key 1 is the run at step 2, as in the skid and the collision. Frame 10, with the foot
    // stretched to 46, carries EV_TAG. Frames after 13 hold the sitting-up key.
    static const FIGKEY keys[] = {
        {1, gait(2, 16, 12, 12, 12, 47)},
        {3, STAND.at(34)
                .body(0, -20)
                .foot(RIGHT, 7, 10, 26)
                .foot(LEFT, -6, 3, -4)
                .hand(RIGHT, 14, 56, -6)
                .hand(LEFT, -14, 56, -6)},
        {5, slide.at(20).body(0, -45)},
        {7, slide},
        {10, slide.foot(RIGHT, 7, 4, 46)},
        {13, slide.at(14).body(0, -35).head(10).hand(RIGHT, 14, 10, -8).hand(LEFT, -14, 10, -8)},
    };
    return keyed(keys, f);
}

// Slowing up: the strides shorten as the root motion of animation 32 runs
// out, and he straightens up and stops.
POSE runnerslowup(int f, int)
{
    // left falls from 256 to 0 as the root motion runs out. At full speed the gait gets stride 16,
    // lift 12, lean 8 and arm 12. At the end it gets stride 4, lift 2, lean -4 (leaning back) and
    // arm 4. Every term is truncating integer arithmetic.
    int left = 256 - motionprogress(32, f - 1);
    // The step wraps every 8 frames, so the cycle goes on as it slows.
    POSE run = gait((f - 1) % 8, 4 + 12 * left / 256, 2 + 10 * left / 256, 12 * left / 256 - 4,
                    4 + 8 * left / 256, 47);
    // From frame 9, the slowing run is mixed toward a stand with the head turned 30 to the left. t
    // is 64 at frame 9 and reaches 256 at frame 12.
    if (f < 9) return run;
    return mixpose(run, STAND.foot(RIGHT, 7, 3, 2).foot(LEFT, -7, 3, -2).head(0, -30),
                   (f - 8) * 64);
}

// A skid to a stop: feet out in front, leaning back.
POSE runnerskid(int f, int)
{
    // Frames 3 and 5 put both feet ahead of the body with the torso leaning back, and the pelvis
    // drops to 34 at frame 5. Frame 7 is upright with the head turned 40 to the left. Later frames
    // hold it.
    static const FIGKEY keys[] = {
        {1, gait(2, 16, 12, 12, 12, 47)},
        {3, STAND.at(42, 0, -4)
                .torso(-15)
                .foot(RIGHT, 7, 3, 14)
                .foot(LEFT, -7, 6, 4)
                .hand(RIGHT, 16, 52, -6)
                .hand(LEFT, -16, 52, -6)},
        {5, STAND.at(34, 0, -8)
                .torso(-10)
                .foot(RIGHT, 8, 3, 16)
                .foot(LEFT, -8, 3, 10)
                .hand(RIGHT, 16, 46, -4)
                .hand(LEFT, -16, 46, -4)},
        {7, STAND.at(42)
                .torso(10)
                .foot(RIGHT, 9, 3, 6)
                .foot(LEFT, -9, 3, 2)
                .head(0, -40)
                .hand(RIGHT, 12, 42, 6)
                .hand(LEFT, -12, 42, 6)},
    };
    return keyed(keys, f);
}

// On the bag after the play: dusting off his pants.
POSE runnerbrush(int f, int)
{
    // stand and the keys follow the same pattern as fieldrelax: the local is rebuilt on each call,
    // but the static table copies it only once, and that works because its value never changes.
    const POSE stand = STAND.foot(RIGHT, 8, 3, 0).foot(LEFT, -8, 3, 0);
    // The right hand moves 38, 30, 44 up against a bowed head and torso, brushing downward. At
    // frame 4 the left hand joins.
    static const FIGKEY keys[] = {
        {1, stand},
        {2, stand.at(47).torso(15).hand(RIGHT, 10, 38, 8).head(15)},
        {3, stand.at(46).torso(20).hand(RIGHT, 9, 30, 10).head(20)},
        {4, stand.at(47).torso(12).hand(RIGHT, 11, 44, 7).hand(LEFT, -10, 38, 8).head(15)},
    };
    return keyed(keys, f);
}

// ---- the pitcher --------------------------------------------------------------------
//
// Seen from the front: +z is toward home plate. From the stretch he stands
// sideways (yaw 90), his glove side toward the plate.

const POSE SET = STAND.body(90)
                     .foot(RIGHT, 0, 3, -6)
                     .foot(LEFT, 0, 3, 8)
                     .hand(RIGHT, 2, 62, 8)
                     .hand(LEFT, 2, 62, 10);

// The windup's keys run from frame 1 to 45. The table puts EV_SET at frame 6, where the hands meet
// at 62, and EV_RELEASE at frame 28. Frame 10 has the hands overhead at 98. Frame 18 has the leg
// kick, with the left foot 26 up while the hips are turned 90.
const FIGKEY WINDUPKEYS[] = {
    {1, STAND.torso(12)
            .head(12)
            .foot(RIGHT, 7, 3, -2)
            .foot(LEFT, -7, 3, -2)
            .hand(RIGHT, 5, 48, 8)
            .hand(LEFT, -5, 48, 8)},
    {5, STAND.torso(6)
            .foot(RIGHT, 7, 3, -2)
            .foot(LEFT, -7, 3, -2)
            .hand(RIGHT, 5, 48, 8)
            .hand(LEFT, -5, 48, 8)},
    {6, STAND.torso(2)
            .foot(RIGHT, 7, 3, -2)
            .foot(LEFT, -7, 3, -2)
            .hand(RIGHT, 2, 62, 10)
            .hand(LEFT, -2, 62, 11)},
    {10, STAND.torso(-4)
             .foot(RIGHT, 7, 3, -2)
             .foot(LEFT, -6, 3, -12)
             .hand(RIGHT, 3, 98, 0)
             .hand(LEFT, -3, 98, 1)},
    {13, STAND.body(60)
             .foot(RIGHT, 4, 3, -4)
             .foot(LEFT, -2, 3, 4)
             .hand(RIGHT, 2, 64, 4)
             .hand(LEFT, 0, 64, 6)},
    {18, STAND.body(90)
             .foot(RIGHT, 0, 3, -4)
             .foot(LEFT, 6, 26, 4)
             .hand(RIGHT, 4, 64, 0)
             .hand(LEFT, 4, 64, 2)},
    {21, STAND.body(90)
             .at(46, 0, 4)
             .foot(RIGHT, 0, 3, -4)
             .foot(LEFT, 2, 14, 18)
             .hand(RIGHT, -6, 56, -16)
             .hand(LEFT, 6, 62, 14)},
    {24, STAND.body(80)
             .at(40, 0, 10)
             .foot(RIGHT, 0, 3, -4)
             .foot(LEFT, 0, 3, 30)
             .hand(RIGHT, 4, 78, -18)
             .hand(LEFT, 6, 66, 24)},
    {27, STAND.body(60)
             .at(38, 0, 12)
             .torso(0, -20)
             .foot(RIGHT, 0, 4, -4)
             .foot(LEFT, 0, 3, 30)
             .hand(RIGHT, 12, 88, -8)
             .hand(LEFT, 2, 64, 24)},
    // The release: three-quarter arm; the overhand and sidearm frames
    // replace only this one.
    {28, STAND.body(20)
             .at(36, 0, 14)
             .torso(25, -30)
             .foot(RIGHT, 2, 6, -4)
             .foot(LEFT, 0, 3, 30)
             .hand(RIGHT, 14, 80, 26)
             .hand(LEFT, -6, 58, 18)},
    {30, STAND.body(0)
             .at(36, 0, 18)
             .torso(45, -20)
             .foot(RIGHT, 6, 12, -4)
             .foot(LEFT, -2, 3, 30)
             .hand(RIGHT, -10, 34, 24)
             .hand(LEFT, -10, 52, 16)},
    {33, STAND.at(42, 0, 24)
             .torso(25)
             .foot(RIGHT, 8, 3, 20)
             .foot(LEFT, -6, 3, 30)
             .hand(RIGHT, -2, 44, 32)
             .hand(LEFT, -8, 48, 30)},
    {37, STAND.at(40, 0, 24)
             .torso(30)
             .foot(RIGHT, 10, 3, 24)
             .foot(LEFT, -10, 3, 24)
             .hand(RIGHT, 6, 40, 36)
             .hand(LEFT, -6, 42, 37)},
    {41, STAND.at(48, 0, 20)
             .torso(5)
             .foot(RIGHT, 8, 3, 22)
             .foot(LEFT, -8, 3, 20)
             .hand(RIGHT, 6, 52, 28)
             .hand(LEFT, -6, 58, 30)},
    {45, STAND.at(49, 0, 12)
             .foot(RIGHT, 7, 3, 12)
             .foot(LEFT, -7, 3, 12)
             .hand(RIGHT, 12, 44, 13)
             .hand(LEFT, -6, 56, 18)},
};

// The windup is drawn entirely from the shared key table. pitchoverhand and pitchsidearm read the
// same table's frame 28.
POSE pitchwindup(int f, int)
{
    return keyed(WINDUPKEYS, f);
}

// The same release with the arm straight over the top, and slung from
// the side.
POSE pitchoverhand(int, int)
{
    // Ignores its frame argument, so every frame of this letter draws the same pose: the frame-28
    // release with the torso tipped to bend -15 and the throwing hand raised to 92.
    return keyed(WINDUPKEYS, 28).torso(30, -30, -15).hand(RIGHT, 6, 92, 22);
}
// The frame is ignored here as well. The torso bends +15 the other way and the hand swings out to
// x 26 at shoulder height.
POSE pitchsidearm(int, int)
{
    return keyed(WINDUPKEYS, 28).torso(15, -30, 15).hand(RIGHT, 26, 62, 20);
}

// Checking the runner from the set: a look over the glove shoulder and
// back, set again at frame 8.
POSE pitchcheck(int f, int)
{
    // A negative turn looks to the left. With yaw 90 from SET, that is toward the glove side. The
    // twist of -15 helps the look, and frame 8 is back in SET, the frame that carries EV_SET.
    static const FIGKEY keys[] = {
        {1, SET},
        {3, SET.torso(0, -15).head(0, -70)},
        {5, SET.torso(0, -15).head(0, -80)},
        {7, SET.head(0, -20)},
        {8, SET},
    };
    return keyed(keys, f);
}

// Standing, with the glove rising to meet the ball. Frame 5, with both hands together at 70, is
// the EV_CATCH frame. Frame 8 lowers the hands, with the throwing hand dropped to the side.
POSE pitchcatch(int f, int)
{
    const POSE base = STAND.foot(RIGHT, 7, 3, 0).foot(LEFT, -7, 3, 0);
    static const FIGKEY keys[] = {
        {1, base},
        {2, base.hand(LEFT, -8, 68, 14)},
        {4, base.hand(LEFT, -8, 74, 22).hand(RIGHT, 6, 60, 14)},
        {5, base.hand(LEFT, -5, 72, 22).hand(RIGHT, 1, 70, 20)},
        {6, base.hand(LEFT, -3, 62, 12).hand(RIGHT, 3, 62, 12)},
        {8, base.hand(LEFT, -6, 52, 10).hand(RIGHT, 12, 44, 4)},
    };
    return keyed(keys, f);
}

// The rosin bag: bend down for it, bounce it in the hand, drop it, wipe
// the hand.
POSE pitchrosin(int f, int)
{
    // Frames 4 and 5 bend to 65 and 70 for the bag. Frames 9 to 12 bounce the right hand between
    // 50 and 56. Frames 14 to 17 wipe it against the side. Frame 18 is standing again.
    const POSE base = STAND.foot(RIGHT, 7, 3, 0).foot(LEFT, -7, 3, 0);
    static const FIGKEY keys[] = {
        {1, base},
        {4, base.at(40, 0, -4).torso(65).hand(RIGHT, 8, 10, 18).hand(LEFT, -8, 30, 10)},
        {5, base.at(38, 0, -4).torso(70).hand(RIGHT, 8, 6, 20).hand(LEFT, -8, 28, 12)},
        {9, base.torso(5).hand(RIGHT, 9, 52, 12)},
        {10, base.torso(5).hand(RIGHT, 9, 56, 13)},
        {11, base.torso(5).hand(RIGHT, 9, 50, 12)},
        {12, base.torso(5).hand(RIGHT, 9, 56, 13)},
        {14, base.torso(20).hand(RIGHT, 10, 36, 16)},
        {15, base.torso(10).hand(RIGHT, 11, 40, 2)},
        {16, base.torso(10).hand(RIGHT, 11, 34, 3)},
        {17, base.torso(10).hand(RIGHT, 11, 40, 2)},
        {18, base},
    };
    return keyed(keys, f);
}

// Idling on the mound: looks round, touches his cap, wipes his brow,
// shrugs, rubs up the ball.
POSE pitchrelax(int f, int)
{
    // The look round is a head turn of -40 and then +40, with a matching torso twist. Frames 7 to
    // 10 raise the right hand to the cap. Frames 14 to 18 are the shrug, where the pelvis rises to
    // 51. Frames 21 to 30 rub the ball at the belt.
    const POSE base = STAND.foot(RIGHT, 8, 3, 0).foot(LEFT, -8, 3, 0);
    static const FIGKEY keys[] = {
        {1, base},
        {3, base.head(0, -40).torso(0, -10)},
        {5, base.head(0, 40).torso(0, 10)},
        {7, base.hand(RIGHT, 6, 90, 9)},
        {9, base.hand(RIGHT, 4, 92, 10).head(5)},
        {10, base.hand(RIGHT, -2, 88, 9).head(10)},
        {14, base.hand(RIGHT, 14, 52, 0).hand(LEFT, -14, 52, 0)},
        {16, base.at(51).hand(RIGHT, 14, 54, 0).hand(LEFT, -14, 54, 0)},
        {18, base.hand(RIGHT, 14, 52, 0).hand(LEFT, -14, 52, 0)},
        {20, base},
        {21, base.torso(10).head(20).hand(RIGHT, 3, 50, 12).hand(LEFT, -3, 50, 12)},
        {24, base.torso(10).head(20).hand(RIGHT, 1, 52, 13).hand(LEFT, -5, 50, 11)},
        {27, base.torso(10).head(20).hand(RIGHT, 4, 49, 12).hand(LEFT, -2, 51, 13)},
        {30, base.torso(10).head(20).hand(RIGHT, 1, 52, 13).hand(LEFT, -5, 50, 11)},
        {33, base},
    };
    return keyed(keys, f);
}

// Pickoffs from the set. p-first: a step and a throw to his throwing side
// (+x, third base for a right-hander); p-second: a spin round to his back;
// p-third: a jump turn to his glove side (first base for a right-hander).
// The ball goes at frames 16, 14 and 15.
POSE pickoff(int f, int turnto, int release, int last)
{
    // cocked turns the hips to turnto with the throwing hand high. Its feet and hands are
    // placeholders, because faced replaces all four.
    const POSE cocked = STAND.body(turnto)
                            .at(42)
                            .torso(-5, 15)
                            .foot(RIGHT, 0, 3, 0)
                            .foot(LEFT, 0, 3, 0)
                            .hand(LEFT, 0, 64, 0)
                            .hand(RIGHT, 0, 80, 0);
    // Turns offsets given relative to the way he faces into the figure's own x and z.
    auto faced = [&](const POSE &p, int forward, int side, int handup, int handfwd) {
        // Hands and feet placed relative to the way he faces.
        POSE q = p;
        // Sine and cosine of turnto in thousandths, so place works in integers and its division by
        // 1000 truncates toward zero.
        int s = isin(turnto, 1000), c = icos(turnto, 1000);
        // This is a rotation: along points at heading turnto (x from the sine, z from the cosine,
        // matching a yaw turned right from +z), and across points to his right. With turnto 0 it
        // returns (across, along) unchanged.
        auto place = [&](int along, int across) {
            return std::pair<int, int>{(along * s + across * c) / 1000,
                                       (along * c - across * s) / 1000};
        };
        // The left (front) foot goes forward and to the side. The right foot goes 8 behind and
        // mirrored across.
        auto [fx, fz] = place(forward, side);
        auto [bx, bz] = place(-8, -side);
        q = q.foot(LEFT, fx, 3, fz).foot(RIGHT, bx, 3, bz);
        auto [hx, hz] = place(handfwd, 8);
        // The glove hand stays 14 ahead and 6 to his left at height 62. The throwing hand's height
        // and reach come from the caller, and it is held 8 to the right.
        auto [gx, gz] = place(14, -6);
        q = q.hand(RIGHT, hx, handup, hz).hand(LEFT, gx, 62, gz);
        return q;
    };
    // Not static, because the frames depend on release and last. Keyed expects the frames to
    // ascend, which holds for all three callers: first gives 2, 10, 14, 16, 19, 23, 28; second
    // gives 2, 8, 12, 14, 17, 21, 25.
    FIGKEY keys[] = {
        {2, SET},
        {(int16_t)(release - 6), faced(cocked, 14, -6, 80, -16)},
        {(int16_t)(release - 2), faced(cocked.torso(0, 0), 16, -6, 84, -4)},
        {(int16_t)release, faced(cocked.torso(20, -10), 16, -6, 72, 22)},
        {(int16_t)(release + 3), faced(cocked.torso(35, -20), 16, -6, 40, 16)},
        {(int16_t)(release + 7), faced(cocked.torso(10).at(47), 12, -6, 48, 8)},
        {(int16_t)last, STAND.foot(RIGHT, 7, 3, 0).foot(LEFT, -7, 3, 0)},
    };
    // The count passed is 7, the number of entries in keys.
    return keyed(keys, 7, f);
}

// Turned to +90, release at 16 and standing again at 28. These match the table's EV_RELEASE frame
// for p-first.
POSE pickfirst(int f, int)
{
    return pickoff(f, 90, 16, 28);
}
// A half turn, with the release at 14 and the last key at 25.
POSE picksecond(int f, int)
{
    return pickoff(f, 180, 14, 25);
}
// Turned to -90, the glove side, with the release at 15.
POSE pickthird(int f, int)
{
    return pickoff(f, -90, 15, 28);
}

// ---- the umpires ----------------------------------------------------------------------

const POSE UMPDOWN = STAND.at(30, 0, -4)
                         .torso(30)
                         .foot(RIGHT, 13, 3, -2)
                         .foot(LEFT, -13, 3, -2)
                         .hand(RIGHT, 9, 30, 10)
                         .hand(LEFT, -9, 30, 10);
// The point halfway up from the umpire's crouch, used as the second frame of the out call and as
// the first key of the strike call.
const POSE UMPHALF = STAND.at(40, 0, -2)
                         .torso(15)
                         .foot(RIGHT, 11, 3, -1)
                         .foot(LEFT, -11, 3, -1)
                         .hand(RIGHT, 11, 38, 6)
                         .hand(LEFT, -11, 38, 6);
// Standing upright with the feet 16 apart. The calls step from here.
const POSE UMPUP = STAND.foot(RIGHT, 8, 3, 0).foot(LEFT, -8, 3, 0);

// The out call: up, a step, the right fist hammered up (its top at frame
// 11, where the call sounds), held, and down again.
POSE umpout(int f, int)
{
    // The left foot steps 8 forward from frame 5 to frame 15. The right fist rises from 66 to 86
    // by frame 11, the peak, is held until 15, and comes back down by 20.
    static const FIGKEY keys[] = {
        {1, UMPDOWN},
        {2, UMPHALF},
        {3, UMPUP},
        {5, UMPUP.foot(LEFT, -8, 3, 8).torso(5)},
        {8, UMPUP.foot(LEFT, -8, 3, 8).hand(RIGHT, 14, 66, 6)},
        {10, UMPUP.foot(LEFT, -8, 3, 8).torso(5).hand(RIGHT, 12, 84, 4)},
        {11, UMPUP.foot(LEFT, -8, 3, 8).torso(10).hand(RIGHT, 10, 86, 12)},
        {15, UMPUP.foot(LEFT, -8, 3, 8).torso(8).hand(RIGHT, 11, 84, 9)},
        {18, UMPUP.foot(LEFT, -8, 3, 4).hand(RIGHT, 13, 58, 6)},
        {20, UMPUP},
    };
    return keyed(keys, f);
}

// The safe call: arms crossed at the chest, then swept out wide.
POSE umpsafe(int f, int)
{
    // Frames before 2 show UMPUP. The hands cross, each past the midline to the other side, at
    // frames 4 and 5, then sweep out to ±30 and ±31 at frames 7 and 8.
    static const FIGKEY keys[] = {
        {2, UMPUP},
        {4, UMPUP.torso(10).hand(RIGHT, -6, 64, 12).hand(LEFT, 6, 66, 13)},
        {5, UMPUP.torso(10).hand(RIGHT, -8, 68, 12).hand(LEFT, 8, 69, 13)},
        {7, UMPUP.torso(15).hand(RIGHT, 30, 64, 6).hand(LEFT, -30, 64, 6)},
        {8, UMPUP.torso(15).hand(RIGHT, 31, 64, 4).hand(LEFT, -31, 64, 4)},
        {9, UMPUP.torso(8).hand(RIGHT, 22, 50, 6).hand(LEFT, -22, 50, 6)},
        {10, UMPUP},
    };
    return keyed(keys, f);
}

// The strike call from the crouch: the arm out to the side, then the
// hammer.
POSE umpstrike(int f, int)
{
    // Starts halfway up from the crouch. The right arm goes out to x 28 at frame 3 and is then
    // hammered up to 84 at frame 5, which holds for later frames.
    static const FIGKEY keys[] = {
        {2, UMPHALF},
        {3, UMPUP.torso(5).hand(RIGHT, 28, 68, 2)},
        {4, UMPUP.torso(10).hand(RIGHT, 14, 80, 14)},
        {5, UMPUP.torso(5).hand(RIGHT, 12, 84, 6)},
    };
    return keyed(keys, f);
}

// ---- the batter ------------------------------------------------------------------------
//
// Seen from behind the catcher: +x is toward the plate, +z toward the
// pitcher. He faces the plate (yaw 90) with his head turned to the pitcher;
// the stance moves his front (left) foot toward the plate (closed) or away
// from it (open).

int frontfoot(int stance)
{
    // The front (left) foot's x: 5 for stance 0 (closed), -7 for 2 (open), and 0 for stance 1 or
    // any other value.
    return stance == 0 ? 5 : stance == 2 ? -7 : 0;
}

POSE batstance(int stance)
{
    // The batter stands with his hips at yaw 90. The torso is twisted back -15, the hands are high
    // and behind, and the bat points back over his shoulder at heading -160, rising 55. The back
    // foot is 13 behind and the front foot 13 ahead.
    return STAND.body(90)
        .at(44, 0, 0)
        .torso(15, -15)
        .foot(RIGHT, -2, 3, -13)
        .foot(LEFT, frontfoot(stance), 3, 13)
        .hand(RIGHT, -4, 70, -8)
        .hand(LEFT, -3, 68, -6)
        .withbat(-160, 55);
}

POSE batready(int f, int s)
{
    POSE p = batstance(s);
    // A three-frame loop that wobbles the bat, with the hand height and reach following the same
    // index. Frame 4, for example, uses index 1: heading -150, rise 62, right hand at (-4, 71,
    // -9).
    static const int rise[] = {55, 62, 48};
    static const int heading[] = {-160, -150, -168};
    return p.withbat(heading[f % 3], rise[f % 3]).hand(RIGHT, -4, 70 + f % 3, -8 - f % 3);
}

// The stride: the front foot lifts and goes toward the pitcher; e005 is
// loaded, the swing's first frame.
POSE batstride(int f, int s)
{
    // Starts from the same stance as batready, so the stride leaves from where the ready loop is.
    POSE p = batstance(s);
    // The front foot moves 2 units forward each frame, reaching 23 at frame 5. That is the 23 that
    // batswing's base uses.
    int z = 13 + f * 2;
    // The lift peaks at 9 on frame 2 and is down from frame 4. The twist winds back 3 more degrees
    // each frame.
    int lift = f == 1 ? 5 : f == 2 ? 9 : f == 3 ? 6 : 0;
    p = p.foot(LEFT, frontfoot(s), 3 + lift, z).torso(15, -15 - f * 3);
    if (f >= 4) p = p.hand(RIGHT, -6, 71, -11).hand(LEFT, -5, 69, -9);
    // Frame 5 is the loaded pose: the pelvis drops to 40 and moves 2 forward, and the bat lies
    // flatter at -170 and 45.
    if (f == 5) p = p.at(40, 0, 2).withbat(-170, 45);
    return p;
}

// The swing: the bat over the plate at w001, wrapped round at w005, held,
// and lowered.
POSE batswing(int f, int s)
{
    // Built from the stance with the stride's landing already done, so the swing's frame 0
    // continues from batstride's frame 5.
    const POSE base = batstance(s).at(40, 0, 3).foot(LEFT, frontfoot(s), 3, 23);
    // Only numbers are keyed here, with no whole POSE: the torso lean and twist, one hand position
    // and the bat. They are mixed with the integer mix below.
    static const struct {
        int16_t frame, twist, lean, hand[3], heading, rise;
    } keys[] = {
        {0, -35, 18, {-2, 64, 2}, 120, 8}, // the bat coming round
        {1, -65, 20, {4, 58, 14}, 90, 0},  // over the plate
        {2, -90, 20, {-2, 60, 18}, 40, 5},
        {3, -105, 15, {-8, 66, 14}, -10, 15},
        {4, -115, 10, {-10, 74, 4}, -70, 30},
        {5, -120, 8, {-8, 80, -2}, -110, 45}, // wrapped round
        {10, -115, 8, {-7, 78, -2}, -115, 40},
        {14, -90, 10, {-4, 62, 6}, -140, -25},
    };
    // Finds a, the last key whose frame is below f (key 0 if none is), and b, the key after it.
    // For f = 7, i stops at 5 because key 6 is frame 10, and t = (7 - 5) * 256 / 5 = 102.
    int i = 0;
    while (i + 1 < (int)(sizeof keys / sizeof keys[0]) && keys[i + 1].frame < f)
        i++;
    const auto &a = keys[i];
    // Past the last key, b is a and t is 0, so frames beyond 14 hold key 14.
    const auto &b = keys[i + 1 < (int)(sizeof keys / sizeof keys[0]) ? i + 1 : i];
    // For f = 5, the search stops at key 4, because key 5's frame is not below 5, so t = (5 - 4) *
    // 256 / 1 = 256. This gives exactly key 5.
    int t = b.frame > a.frame ? (f - a.frame) * 256 / (b.frame - a.frame) : 0;
    // Frame 0, or any frame before it, shows key 0 unmixed.
    if (f <= keys[0].frame) t = 0;
    // Linear mix with truncating integer division. With t 102, going from 8 to 10 gives 8 + 2 *
    // 102 / 256 = 8.
    auto mix = [t](int x, int y) { return x + (y - x) * t / 256; };
    // The left hand follows the right, offset by (-2, -1, +1), so the two hands stay together on
    // the grip through the whole swing.
    POSE p = base.torso(mix(a.lean, b.lean), mix(a.twist, b.twist))
                 .hand(RIGHT, mix(a.hand[0], b.hand[0]), mix(a.hand[1], b.hand[1]),
                       mix(a.hand[2], b.hand[2]))
                 .hand(LEFT, mix(a.hand[0], b.hand[0]) - 2, mix(a.hand[1], b.hand[1]) - 1,
                       mix(a.hand[2], b.hand[2]) + 1)
                 .withbat(mix(a.heading, b.heading), mix(a.rise, b.rise));
    // The back heel comes up as the hips turn.
    if (f >= 1) p = p.foot(RIGHT, -2, 6, -12);
    // The frames that carry events are 0, with EV_DRIVE and EV_CONTACT, and 1, with EV_CONTACT,
    // where the bat is over the plate.
    return p;
}

// Back from the finish to the stance.
POSE batrecover(int f, int s)
{
    // Frame 8 of the swing lies between keys 5 and 10, at t = 3 * 256 / 5 = 153.
    POSE finish = batswing(8, s);
    POSE stance = batstance(s);
    POSE mid = stance.torso(15, -50).hand(RIGHT, 2, 64, 8).hand(LEFT, 1, 63, 9).withbat(60, 20);
    // Frame 1 is halfway, frame 2 is the midpoint pose with the bat at heading 60, and frames 3
    // and later stop 170/256 of the way back to the stance.
    if (f == 0) return finish;
    if (f == 1) return mixpose(finish, mid, 128);
    if (f == 2) return mid;
    return mixpose(mid, stance, 170);
}

// Waiting: a tap of the plate with the bat and back.
POSE batwaggle(int f, int s)
{
    POSE stance = batstance(s);
    // The tap turns the bat forward and down, heading 80 and rise -50, with the torso leaning to
    // 25.
    POSE tap = stance.torso(25, -30).hand(RIGHT, 4, 54, 4).hand(LEFT, 3, 53, 5).withbat(80, -50);
    // An eight-frame loop: f & 7 picks the weight. The full tap is at loop frames 2 and 4, with a
    // partial rise between them.
    static const int t[] = {0, 128, 256, 200, 256, 170, 90, 0};
    // As in every mixpose here, gear comes from the stance while t is below 128 and from the tap
    // at 128 or above.
    return mixpose(stance, tap, t[f & 7]);
}

// Hit by the pitch: he turns away, is struck, bends over his arm and
// shakes it off.
POSE bathit(int f, int s)
{
    // Five held poses, with halfway mixes on the odd frames. The head turn of 100 in turned looks
    // away from the pitch.
    POSE stance = batstance(s);
    POSE turned = stance.torso(30, 30)
                      .head(20, 100)
                      .hand(RIGHT, -8, 74, -10)
                      .hand(LEFT, -6, 76, -8)
                      .withbat(-170, 70);
    POSE struck = turned.torso(45, 40).hand(LEFT, -2, 64, -4).withbat(-150, 20);
    // bent and up are built from STAND, not from the stance, so the stance's foot spread does not
    // affect the later frames.
    POSE bent = STAND.body(90)
                    .at(40)
                    .torso(50, 10)
                    .foot(RIGHT, -2, 3, -12)
                    .foot(LEFT, 0, 3, 12)
                    .hand(RIGHT, 4, 52, 6)
                    .hand(LEFT, 2, 50, 2)
                    .head(30)
                    .withbat(-90, -60);
    POSE up = STAND.body(90)
                  .foot(RIGHT, -2, 3, -10)
                  .foot(LEFT, 0, 3, 10)
                  .hand(RIGHT, 6, 58, 8)
                  .hand(LEFT, -2, 46, 4)
                  .withbat(-90, -70);
    // Frames 8 and above, and any negative frame, show the recovered pose.
    switch (f) {
    case 0: return stance;
    case 1: return mixpose(stance, turned, 128);
    case 2: return turned;
    case 3: return mixpose(turned, struck, 128);
    case 4: return struck;
    case 5: return mixpose(struck, bent, 160);
    case 6: return bent;
    // Frame 7 mixes halfway and then moves the left hand to (-4, 50, 6).
    case 7: return mixpose(bent, up, 128).hand(LEFT, -4, 50, 6);
    default: return up;
    }
}

// The bunt: squared to the pitcher, the bat held level over the plate;
// held at b003.
POSE batbunt(int f, int s)
{
    // square turns the torso -80 to face the pitcher and levels the bat across at heading 90,
    // rising 5. held also drops the pelvis to 36.
    POSE stance = batstance(s);
    POSE square = stance.torso(15, -80).hand(RIGHT, 2, 62, 10).hand(LEFT, -3, 60, 4).withbat(90, 5);
    POSE held = square.at(36).torso(25, -80).hand(RIGHT, 3, 54, 12).hand(LEFT, -2, 53, 6);
    static const int t[] = {0, 140, 256, 256};
    // Frame 0 is the stance, frame 1 is 140/256 of the way to square, frame 2 is square and frame
    // 3 on is held. The table puts EV_CONTACT on frames 2 and 3 and also EV_SET on 3.
    if (f < 2) return mixpose(stance, square, t[f & 3]);
    return f == 2 ? square : held;
}

// Stepping into the box: the bat hanging from his right hand, steps, the
// back foot dug in, a tap of the plate, the bat up into the stance.
POSE batstepin(int f, int s)
{
    // The bat hangs down from the right hand, at heading 60 and rise -60, with the head turned 40
    // toward the pitcher.
    POSE relaxed = STAND.body(90)
                       .foot(RIGHT, -2, 3, -8)
                       .foot(LEFT, 0, 3, 8)
                       .head(0, 40)
                       .hand(RIGHT, 2, 42, -2)
                       .hand(LEFT, -2, 44, 8)
                       .withbat(60, -60);
    POSE stance = batstance(s);
    POSE tap = stance.torso(25, -30).hand(RIGHT, 4, 54, 4).hand(LEFT, 3, 53, 5).withbat(80, -50);
    // Frames 0 to 4 are the walk-in steps. Frames 1 and 2 move the right (back) foot back to z -10
    // and -12. Frames 3 and 4 move the left foot forward to 11 and 12. The odd frames lift the
    // stepping foot 6 units.
    if (f <= 4) {
        int lift = (f == 1 || f == 3) ? 6 : 0;
        return relaxed.foot(f < 3 ? RIGHT : LEFT, f < 3 ? -2 : 0, 3 + lift,
                            f < 3 ? -8 - f * 2 : 8 + f);
    }
    // Frames 5 to 10 mix toward the stance at t = 20 to 120, never past halfway, while the back
    // foot digs in. It is raised 3 units on the odd frames and set back at z -13.
    if (f <= 10) {
        POSE p =
            mixpose(relaxed.foot(RIGHT, -2, 3, -12).foot(LEFT, 0, 3, 12), stance, (f - 4) * 20);
        return p.foot(RIGHT, -2, 3 + ((f & 1) ? 3 : 0), -13);
    }
    // Frames 11 to 14 tap the plate: 140/256 on 11 and 13, the full tap on 12 and 14.
    if (f <= 14) return mixpose(stance, tap, (f == 12 || f == 14) ? 256 : 140);
    // Frame 15 is 150/256 of the way back from the tap, and frames 16 and later are the plain
    // stance.
    return mixpose(tap, stance, f == 15 ? 150 : 256);
}

// ---- the table ------------------------------------------------------------------------

constexpr uint32_t RIGHTFOOT = EV_STEP, LEFTFOOT = EV_DRIVE;

// Each entry ties a bank file and a letter to its pose function, outfit and event frames. Events
// not listed are zero-initialized, with frame 0 and no bits. The entries with a null bank are the
// batter's stance packs, and findsequence matches them only when it is given a null bank.
// p-3qrtr.fsh appears twice, with letters q and x.
const FIGSEQ sequences[] = {
    {"c-run.fsh", 'r', OUTFIT_CATCHER, catcherrun, {{3, RIGHTFOOT}, {7, LEFTFOOT}}},
    {"c-throw.fsh", 't', OUTFIT_CATCHER, catcherthrow, {{9, EV_RELEASE}}},
    {"c-catch.fsh", 'c', OUTFIT_CATCHER, catchercatch, {{4, EV_CATCH}}},
    {"c-bend.fsh", 'b', OUTFIT_CATCHER, catcherbend, {{4, EV_CATCH}}},
    {"c-fcatch.fsh", 'f', OUTFIT_CATCHER, popupcatch, {{7, EV_CATCH}}},
    {"c-crouch.fsh", 'x', OUTFIT_CATCHER, catchertoss, {{5, EV_RELEASE}}},
    {"r-run.fsh", 'r', OUTFIT_RUNNER, runcycle, {{3, RIGHTFOOT}, {7, LEFTFOOT}}},
    {"r-sprint.fsh", 'p', OUTFIT_RUNNER, sprintcycle, {{3, RIGHTFOOT}, {7, LEFTFOOT}}},
    {"r-dive.fsh", 'd', OUTFIT_RUNNER, runnerdive, {{13, EV_TAG}}},
    {"r-walk.fsh", 'w', OUTFIT_RUNNER, walkcycle, {{3, RIGHTFOOT}, {7, LEFTFOOT}}},
    {"r-ldoff.fsh", 'l', OUTFIT_RUNNER, runnerleadoff, {}},
    {"r-slide.fsh", 's', OUTFIT_RUNNER, runnerslide, {{10, EV_TAG}}},
    {"r-sloup.fsh", 'u', OUTFIT_RUNNER, runnerslowup, {}},
    {"r-skidl.fsh", 'k', OUTFIT_RUNNER, runnerskid, {}},
    {"r-brush.fsh", 'b', OUTFIT_RUNNER, runnerbrush, {}},
    {"f-catch.fsh", 'c', OUTFIT_FIELDER, fieldcatch, {{4, EV_CATCH}}},
    {"f-crouch.fsh", 'u', OUTFIT_FIELDER, fieldcrouch, {}},
    {"f-sprint.fsh", 's', OUTFIT_FIELDER, sprintcycle, {{3, RIGHTFOOT}, {7, LEFTFOOT}}},
    {"f-relax.fsh", 'x', OUTFIT_FIELDER, fieldrelax, {}},
    {"f-bend.fsh", 'b', OUTFIT_FIELDER, fieldbend, {{4, EV_CATCH}}},
    {"f-fcatch.fsh", 'f', OUTFIT_FIELDER, flycatch, {{7, EV_CATCH}}},
    {"f-run.fsh", 'r', OUTFIT_FIELDER, runcycle, {{3, RIGHTFOOT}, {7, LEFTFOOT}}},
    {"f-throw.fsh", 't', OUTFIT_FIELDER, fieldthrow, {{9, EV_RELEASE}}},
    {"f-hthrow.fsh", 'h', OUTFIT_FIELDER, fieldhopthrow, {{10, EV_RELEASE}}},
    {"f-uthrow.fsh", 'h', OUTFIT_FIELDER, fieldunderhand, {{5, EV_RELEASE}}},
    {"f-collid.fsh", 'd', OUTFIT_FIELDER, fieldcollide, {}},
    {"f-lindrv.fsh", 'l', OUTFIT_FIELDER, fieldlinedrive, {{14, EV_CATCH}}},
    {"f-gcatch.fsh", 'x', OUTFIT_FIELDER, fieldlunge, {{5, EV_CATCH}}},
    {"f-jcatch.fsh", 'j', OUTFIT_FIELDER, fieldjump, {{6, EV_CATCH}}},
    {"f-tagrun.fsh", 'n', OUTFIT_FIELDER, fieldtag, {{7, EV_TAG}}},
    {"p-catch.fsh", 'c', OUTFIT_PITCHER, pitchcatch, {{5, EV_CATCH}}},
    {"p-3qrtr.fsh", 'q', OUTFIT_PITCHER, pitchwindup, {{6, EV_SET}, {28, EV_RELEASE}}},
    {"p-3qrtr.fsh", 'x', OUTFIT_PITCHER, pitchcheck, {{8, EV_SET}}},
    {"p-ohand.fsh", 'o', OUTFIT_PITCHER, pitchoverhand, {{28, EV_RELEASE}}},
    {"p-sdarm.fsh", 's', OUTFIT_PITCHER, pitchsidearm, {{28, EV_RELEASE}}},
    {"p-bend.fsh", 'b', OUTFIT_PITCHER, pitchrosin, {}},
    {"p-relax.fsh", 'r', OUTFIT_PITCHER, pitchrelax, {}},
    {"p-first.fsh", 'f', OUTFIT_PITCHER, pickfirst, {{16, EV_RELEASE}}},
    {"p-second.fsh", 's', OUTFIT_PITCHER, picksecond, {{14, EV_RELEASE}}},
    {"p-third.fsh", 't', OUTFIT_PITCHER, pickthird, {{15, EV_RELEASE}}},
    {"u-out.fsh", 'o', OUTFIT_UMPIRE, umpout, {}},
    {"u-safe.fsh", 's', OUTFIT_UMPIRE, umpsafe, {}},
    {"u-strike.fsh", 'x', OUTFIT_UMPIRE, umpstrike, {}},
    {"b-walk.fsh", 'w', OUTFIT_BATTER, batwalk, {{2, RIGHTFOOT}, {6, LEFTFOOT}}},
    {nullptr, 'c', OUTFIT_BATTER, batready, {}},
    {nullptr, 'e', OUTFIT_BATTER, batstride, {}},
    {nullptr, 'w', OUTFIT_BATTER, batswing, {{0, EV_DRIVE | EV_CONTACT}, {1, EV_CONTACT}}},
    {nullptr, 'k', OUTFIT_BATTER, batrecover, {}},
    {nullptr, 'g', OUTFIT_BATTER, batwaggle, {}},
    {nullptr, 'h', OUTFIT_BATTER, bathit, {}},
    {nullptr, 'b', OUTFIT_BATTER, batbunt, {{2, EV_CONTACT}, {3, EV_CONTACT | EV_SET}}},
    {nullptr, 'd', OUTFIT_BATTER, batstepin, {}},
};

} // namespace

// A linear scan of the table that returns the first entry matching both the letter and the bank.
// Bank names are compared case-sensitively with strcmp.
const FIGSEQ *findsequence(const char *bank, char letter)
{
    for (const FIGSEQ &s : sequences) {
        if (s.letter != letter) continue;
        // A null bank matches only entries whose bank is null, and a named bank never matches one
        // of those. This keeps the batter packs apart from every file bank.
        if (!bank && !s.bank) return &s;
        if (bank && s.bank && std::strcmp(bank, s.bank) == 0) return &s;
    }
    return nullptr;
}

// Writes the number of entries in the table through count, which must not be null, and returns its
// first entry. The entries are static, so the pointer stays valid.
const FIGSEQ *figsequences(int *count)
{
    *count = (int)(sizeof sequences / sizeof sequences[0]);
    return sequences;
}
