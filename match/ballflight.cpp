// ballflight.cpp - the loose ball moved a tick at a time: gravity, wind,
// drag and spin in the air, bounces and rolling on the ground, the
// outfield wall, the ground marker and the path the fielders read.
#include "match/ballflight.h"
#include "match/hooks.h"

#include "cmn/fixmath.h"
#include "cmn/matrix.h"
#include "game/game.h"
#include "game/options.h"
#include "game/random.h"
#include "game/control.h"
#include "match/cosmetic.h"
#include "match/throw.h"

#include <cstring>

// The outfield wall's crossing test: 0 none, 1 struck below the top, 3 over.
int32_t TestWallCrossing(const VECTOR3 *from, const VECTOR3 *to, VECTOR3 *out);

// As globals these start zeroed, so each cue stays silent until the sound layer fills it in.
BALL_CUES ballcues;
// Set by LaunchBattedBall and cleared on the first ground contact or a catch; camdeepfly is only
// ever set, in UpdateBallFlight.
uint8_t camballflying;
uint8_t camdeepfly;
// Reset by PredictPath and carried forward by AdvanceBallPath across calls.
BALL_PREDICT ballpredict;

namespace
{

// The flight's tuning, 16.16.
constexpr int32_t MAGNUS = 10000;
// As fractions of 65536: spin keeps about 0.976 of itself a tick, and drag closes about 0.003 of
// the gap between ball and wind velocity.
constexpr int32_t SPINDECAY = 63963;
constexpr int32_t DRAG = 203;
constexpr int32_t WINDSCALE = 5898;

// On a bounce, vertical speed keeps about 0.28 and reverses; horizontal keeps about 0.984 on a
// soft bounce or 0.930 on a hard one.
constexpr int32_t RESTITUTION = 18350;
constexpr int32_t SOFTKEEP = 64487; // after a bounce of at most 1/16 unit a tick
constexpr int32_t HARDKEEP = 60948;
constexpr int32_t SOFTBOUNCE = 4096;
// A quarter unit a tick: below it on both horizontal axes the ball stops sliding.
constexpr int32_t STOPSPEED = 16384;

// A rolling fair ball past this distance is deep.
constexpr int32_t DEEPDISTANCE = 1440;
// The descent starts where the 16.16 height falls to this.
constexpr int32_t DESCENTHEIGHT = 160;
// A batted ball that never comes down (straight up into a dead calm is
// the longest) lands well inside this many ticks; the prediction stops
// here so a ball caught on the wall cannot hold it for ever.
constexpr int32_t MAXLANDINGSTEPS = 4096;
// The path window moves up only once the flight is 16 ticks past its base; each call simulates at
// most 60 prediction ticks, spreading the work over frames.
constexpr int32_t PATHSHIFT = 16;
constexpr int32_t PATHCHUNK = 60;

enum : int32_t {
    PHASE_GOTBALL = 27,
    EFFECT_BOUNCE = 2,
    EFFECT_CATCH = 4,
    EFFECT_WALL = 7,
};

void effect(int32_t e)
{
    hooks.playeffect(BANK_GAME, e);
}

void foulcall(int32_t kind)
{
    if (ballcues.foulball) ballcues.foulball(kind);
    hooks.announcefoulball(kind);
}

void deepcall(int32_t result)
{
    if (ballcues.deepdrive) ballcues.deepdrive(result);
    hooks.announcedeepdriveresult(result);
}

int32_t foulside(int32_t x, int32_t z)
{
    // A point is fair only with x at most 0 and z at least 0; for example (-100, 50) is fair and
    // (5, 50) foul.
    return x > 0 || z < 0;
}

// The foul call is made only for a ball the zone classed fair-side, out of
// the derby, and not over the wall.
int32_t foulcallallowed()
{
    return game.zoneclass >= 0 && !game.derbymode && !game.ball.overwall;
}

// Converts plain arrays to VECTOR3; with a null cross no crossing point is asked for or written.
int32_t walltest(const int32_t *from, const int32_t *to, int32_t *cross)
{
    VECTOR3 a = {from[0], from[1], from[2]};
    VECTOR3 b = {to[0], to[1], to[2]};
    VECTOR3 out = {};
    int32_t code = TestWallCrossing(&a, &b, cross ? &out : nullptr);
    if (cross) {
        cross[0] = out.x;
        cross[1] = out.y;
        cross[2] = out.z;
    }
    return code;
}

} // namespace

// 181/256 is about 0.707, the cosine of 45 degrees; for example sense 1 on (256, 0) gives (181,
// -181), and sense 0 leaves both values alone.
void RotateEighth(int32_t sense, int32_t *a, int32_t *b)
{
    int32_t x = *a, y = *b;
    if (sense > 0) {
        *a = (int32_t)(((int64_t)x + y) * 181 >> 8);
        *b = (int32_t)(((int64_t)y - x) * 181 >> 8);
    } else if (sense < 0) {
        *a = (int32_t)(((int64_t)x - y) * 181 >> 8);
        *b = (int32_t)(((int64_t)x + y) * 181 >> 8);
    }
}

void RotateEighthCopy(int32_t sense, const int32_t *in, int32_t *out)
{
    out[0] = in[0];
    out[1] = in[1];
    out[2] = in[2];
    // Only x and z turn; y is copied as it stands.
    RotateEighth(sense, &out[0], &out[2]);
}

int32_t StepBall(int32_t *pos, int32_t *vel, int32_t *spin, const int32_t *axis, int32_t dowall)
{
    (void)axis;
    int32_t old[3] = {pos[0], pos[1], pos[2]};
    int32_t result = 0;
    for (int i = 0; i < 3; i++)
        pos[i] += vel[i];
    // Any step ending at or below the ground clamps the height to 0 and kills the spin. Example: a
    // fall of -65536 rebounds at 18350, above SOFTBOUNCE, so the hard horizontal factor applies.
    if (pos[1] <= 0) {
        result = STEP_GROUND;
        pos[1] = 0;
        *spin = 0;
        vel[1] = -mulnear(vel[1], RESTITUTION);
        int32_t keep = (vel[1] <= SOFTBOUNCE && vel[1] >= -SOFTBOUNCE) ? SOFTKEEP : HARDKEEP;
        vel[0] = mulnear(vel[0], keep);
        vel[2] = mulnear(vel[2], keep);
    }
    // This runs in the air as well, so a ball moving nearly straight up or down loses its small
    // horizontal speed.
    if (vel[0] < STOPSPEED && vel[0] > -STOPSPEED && vel[2] < STOPSPEED && vel[2] > -STOPSPEED)
        vel[0] = vel[2] = 0;
    // The wall is tested in whole units. On a strike the ball is put back where the tick began,
    // its horizontal speed reversed at an eighth and its vertical speed halved. The wall code is
    // added to STEP_GROUND, which is why callers mask with 3.
    if (dowall) {
        int32_t a[3] = {old[0] >> 16, old[1] >> 16, old[2] >> 16};
        int32_t b[3] = {pos[0] >> 16, pos[1] >> 16, pos[2] >> 16};
        int32_t code = walltest(a, b, nullptr);
        result += code;
        if (code == STEP_WALLSTRUCK) {
            std::memcpy(pos, old, sizeof old);
            vel[0] = -(vel[0] >> 3);
            vel[2] = -(vel[2] >> 3);
            vel[1] >>= 1;
        }
    }
    return result;
}

void ApplyBallForces(int32_t *vel, int32_t *spin, const int32_t *axis, int32_t air)
{
    // Wind is built from the angle in wind[0] and the scaled strength in wind[1]. Drag pulls the
    // velocity toward the wind velocity, so in a calm it only slows the ball. The spin force is
    // the axis crossed with the velocity, times spin.
    if (air) {
        int32_t w = mulnear(game.wind[1], WINDSCALE);
        int32_t a = game.wind[0];
        int32_t wind[3] = {-mulnear(getsin16(a), w), 0, mulnear(getcos16(a), w)};
        for (int i = 0; i < 3; i++)
            vel[i] += mulnear(wind[i] - vel[i], DRAG);
        int32_t c[3] = {
            mulnear(axis[1], vel[2]) - mulnear(axis[2], vel[1]),
            mulnear(axis[2], vel[0]) - mulnear(axis[0], vel[2]),
            mulnear(axis[0], vel[1]) - mulnear(axis[1], vel[0]),
        };
        for (int i = 0; i < 3; i++)
            vel[i] += mulnear(mulnear(c[i], *spin), MAGNUS);
        *spin = mulnear(*spin, SPINDECAY);
    }
    // Gravity is added even on the ground. Once a rebound is smaller than gravity's pull, the next
    // step sinks below zero again, and a rolling ball reports STEP_GROUND every tick.
    vel[1] += BALLGRAVITY;
}

void PlaceBall(const int32_t *point, int32_t state)
{
    BALL_STATE &b = game.ball;
    for (int i = 0; i < 3; i++) {
        b.pos[i] = b.launch[i] = b.landing[i] = b.pitchprev[i] = point[i];
        // The shift goes through uint32_t so negative coordinates are shifted as bit patterns.
        b.fpos[i] = (int32_t)((uint32_t)point[i] << 16);
        b.brk[i] = 0;
    }
    b.spin = 0;
    b.pitchscale = 128 << 16;
    b.flyticks = b.ticksleft = b.distance = 0;
    b.bounces = 0;
    b.state = (uint8_t)state;
}

void SetBallPoint(const int32_t *point)
{
    std::memcpy(game.ball.pos, point, sizeof game.ball.pos);
}

void GiveBall(FIELD_PLAYER *player)
{
    game.holder = player;
    game.aiticks = 6;
    AttachOwnerController(player);
}

void StopBall()
{
    game.ball.state = 0;
    game.ball.flying = 0;
    game.pitchflying = 0;
}

void BallCaught()
{
    StopBall();
    camballflying = 0;
    // Which of the two catch sounds is heard is drawn apart from the play.
    if (!game.homerun) effect(EFFECT_CATCH + (int32_t)(NextCosmetic() & 1));
}

void ReflectBall()
{
    BALL_STATE &b = game.ball;
    // The same rebound StepBall gives on a wall strike. Mode 0 makes PredictPath draw a straight
    // line from here.
    b.fvel[0] = -(b.fvel[0] >> 3);
    b.fvel[2] = -(b.fvel[2] >> 3);
    b.fvel[1] >>= 1;
    b.flyticks = 0;
    b.mode = 0;
    PredictPath();
}

void DeflectBall()
{
    BALL_STATE &b = game.ball;
    // u runs from 0 to about 0.8 in 16.16, so m = u*u + 0.1 lies between about 0.1 and 0.74. The
    // ball leaves in a random direction of the 1024 at s times m, cut to whole units. For example,
    // with u = 0.5, m is about 0.35, and a horizontal speed of 10 becomes 3 along an axis.
    int32_t u = (int32_t)(((NextRandom() & 0x7FFF) * 52428) >> 15);
    int32_t m = mulnear(u, u) + 6553;
    int32_t s = (int32_t)getlength2(b.fvel[0] >> 16, b.fvel[2] >> 16);
    int32_t a = (int32_t)(NextRandom() % 1024);
    // The products are whole units: sin a x s is 16.16 times a whole
    // number, and times m keeps the whole part.
    b.fvel[0] = (int32_t)((uint32_t)(mulnear(getsin(a) * s, m) >> 16) << 16);
    b.fvel[2] = (int32_t)((uint32_t)(mulnear(getcos(a) * s, m) >> 16) << 16);
    b.fvel[1] >>= 1;
    b.flyticks = 0;
    b.mode = 0;
    PredictPath();
}

void LaunchBattedBall(const int32_t *from, int32_t speed, int32_t h, int32_t v)
{
    BALL_STATE &b = game.ball;
    camballflying = 1;
    int32_t s = (int32_t)((uint32_t)speed << 16);
    // Speed arrives in whole units; h turns the ball across the field and v raises it. With h = 0
    // the ball goes along -x, which foulside counts fair.
    b.fvel[0] = -mulnear(getcos16(v), mulnear(getcos16(h), s));
    b.fvel[1] = mulnear(getsin16(v), s);
    b.fvel[2] = mulnear(getcos16(v), mulnear(getsin16(h), s));
    for (int i = 0; i < 3; i++) {
        b.fpos[i] = (int32_t)((uint32_t)from[i] << 16);
        b.launch[i] = b.pos[i] = from[i];
    }
    // fpos must be set before this, because PredictLanding starts from it. PredictPath after it
    // needs the landing point and mode 1.
    int32_t ticks = PredictLanding();
    b.distance = (int16_t)getlength2(b.landing[0], b.landing[2]);
    b.mode = 1;
    b.flying = 1;
    b.ticksleft = (int16_t)ticks;
    b.flyticks = 0;
    b.state = 1;
    b.overwall = b.offwall = 0;
    game.lastholder = nullptr;
    b.firstflight = 1;
    b.foul = b.deep = 0;
    game.holder = nullptr;
    game.pitchflying = 0;
    PlaceMarker();
    PredictPath();
}

void PlaceMarker()
{
    BALL_STATE &b = game.ball;
    // In the first flight the marker projects the current velocity straight over the remaining
    // ticks, ignoring gravity and drag. Example: x at 100, velocity -2, 30 ticks left gives 40.
    // Otherwise it sits under the ball.
    if (b.firstflight && b.mode == 1) {
        b.marker[0] = (int32_t)(((int64_t)b.fpos[0] + (int64_t)b.ticksleft * b.fvel[0]) >> 16);
        b.marker[2] = (int32_t)(((int64_t)b.fpos[2] + (int64_t)b.ticksleft * b.fvel[2]) >> 16);
    } else {
        b.marker[0] = b.pos[0];
        b.marker[2] = b.pos[2];
    }
    b.marker[1] = 0;
    int32_t home[3] = {0, 0, 0};
    int32_t cross[3];
    // A marker beyond the wall is pulled back to where the line toward home crosses it.
    if (walltest(b.marker, home, cross) != 0) {
        b.marker[0] = cross[0];
        b.marker[2] = cross[2];
    }
}

// Works on copies, so only b.landing changes. The wall is not tested. It returns the ticks to
// first ground contact, capped at MAXLANDINGSTEPS.
int32_t PredictLanding()
{
    BALL_STATE &b = game.ball;
    int32_t pos[3], vel[3], axis[3], spin = b.spin;
    std::memcpy(pos, b.fpos, sizeof pos);
    std::memcpy(vel, b.fvel, sizeof vel);
    std::memcpy(axis, b.spinaxis, sizeof axis);
    int32_t steps = 0, found = 0;
    while (steps < MAXLANDINGSTEPS) {
        int32_t before = pos[1];
        int32_t r = StepBall(pos, vel, &spin, axis, 0);
        ApplyBallForces(vel, &spin, axis, 1);
        steps++;
        if (!found && before > DESCENTHEIGHT && pos[1] <= DESCENTHEIGHT) {
            for (int i = 0; i < 3; i++)
                b.landing[i] = pos[i] >> 16;
            found = 1;
        }
        if (r & STEP_GROUND) break;
    }
    // A ball launched at the height of the descent or below never passes
    // it from above: it lands where its last step took it.
    if (!found)
        for (int i = 0; i < 3; i++)
            b.landing[i] = pos[i] >> 16;
    return steps;
}

void PredictPath()
{
    BALL_STATE &b = game.ball;
    BALL_PREDICT &p = ballpredict;
    std::memcpy(p.fvel, b.fvel, sizeof p.fvel);
    std::memcpy(p.fpos, b.fpos, sizeof p.fpos);
    std::memcpy(p.spinaxis, b.spinaxis, sizeof p.spinaxis);
    p.spin = b.spin;
    p.touched = 0;
    p.ticks = 0;
    // A batted flight shows only its landing point in every entry, and waiting keeps
    // AdvanceBallPath from recording until the descent. Any other ball is drawn on a straight line
    // at its current horizontal speed, with its height held.
    p.waiting = b.mode == 1;
    game.pathbase = b.mode == 1 ? b.flyticks : 0;
    int32_t(*e)[3] = game.ballpath.pos;
    if (b.mode == 1) {
        for (int i = 0; i < BALLPATHTICKS; i++)
            for (int k = 0; k < 3; k++)
                e[i][k] = (int32_t)((uint32_t)b.landing[k] << 16);
        return;
    }
    std::memcpy(e[0], b.fpos, sizeof e[0]);
    for (int i = 1; i < BALLPATHTICKS; i++) {
        e[i][0] = e[i - 1][0] + b.fvel[0];
        e[i][1] = e[i - 1][1];
        e[i][2] = e[i - 1][2] + b.fvel[2];
    }
}

void AdvanceBallPath()
{
    BALL_STATE &b = game.ball;
    BALL_PREDICT &p = ballpredict;
    int32_t(*e)[3] = game.ballpath.pos;
    // Compared signed: after a descent the base runs ahead of the flight
    // and the difference is negative, which must not shift the path.
    int32_t shift = (int32_t)b.flyticks - game.pathbase;
    // A shift of the whole window or more moves nothing, but the base still jumps to the flight's
    // tick.
    if (shift >= PATHSHIFT) {
        if (shift < BALLPATHTICKS)
            std::memmove(e[0], e[shift], sizeof e[0] * (size_t)(BALLPATHTICKS - shift));
        game.pathbase = b.flyticks;
    }
    // n is what remains to fill the window's end. Example: pathbase 100 and 130 ticks simulated
    // give BALLPATHTICKS - 30, capped at 60.
    int32_t n = game.pathbase + BALLPATHTICKS - p.ticks;
    if (n > PATHCHUNK) n = PATHCHUNK;
    int32_t last = -1;
    for (int32_t k = 0; k < n; k++) {
        int32_t before = p.fpos[1];
        int32_t r = StepBall(p.fpos, p.fvel, &p.spin, p.spinaxis, 1);
        // Air forces apply only to a batted ball before the prediction first touches the ground.
        ApplyBallForces(p.fvel, &p.spin, p.spinaxis, b.mode == 1 && !p.touched);
        p.ticks++;
        // On the descent, entries become relative to the tick where it happened.
        if (p.waiting && before > DESCENTHEIGHT && p.fpos[1] <= DESCENTHEIGHT) {
            game.pathbase = p.ticks;
            p.waiting = 0;
        }
        if (!p.waiting) {
            int32_t j = p.ticks - game.pathbase;
            if (j >= 0 && j < BALLPATHTICKS) {
                std::memcpy(e[j], p.fpos, sizeof e[j]);
                last = j;
            }
        }
        if (r & STEP_GROUND) p.touched = 1;
    }
    if (p.waiting || last < 0) return;
    // Past the last simulated entry the path runs on straight; with a
    // single entry since the descent there is no line to continue, so it
    // holds that entry.
    for (int32_t j = last + 1; j < BALLPATHTICKS; j++) {
        if (j >= 2 && j - 2 >= 0 && last >= 1) {
            e[j][0] = 2 * e[j - 1][0] - e[j - 2][0];
            e[j][2] = 2 * e[j - 1][2] - e[j - 2][2];
        } else {
            e[j][0] = e[j - 1][0];
            e[j][2] = e[j - 1][2];
        }
        e[j][1] = e[j - 1][1];
    }
}

// Leaves the game ball untouched and writes the 16.16 position n ticks ahead. Air forces apply on
// every tick, even after a bounce.
void SimulateBallAhead(int32_t *point, int32_t n)
{
    BALL_STATE &b = game.ball;
    int32_t vel[3], axis[3], spin = b.spin;
    std::memcpy(point, b.fpos, sizeof b.fpos);
    std::memcpy(vel, b.fvel, sizeof vel);
    std::memcpy(axis, b.spinaxis, sizeof axis);
    for (int32_t i = 0; i < n; i++) {
        StepBall(point, vel, &spin, axis, 1);
        ApplyBallForces(vel, &spin, axis, 1);
    }
}

int32_t sqrt16(int32_t x)
{
    if (x <= 0) return 0;
    int64_t lo = 0, hi = (int64_t)x > 65536 ? x : 65536;
    int64_t target = (int64_t)x << 16;
    while (lo < hi) {
        int64_t mid = (lo + hi + 1) >> 1;
        if (mid * mid <= target)
            lo = mid;
        else
            hi = mid - 1;
    }
    return (int32_t)lo;
}

namespace
{

void groundcontact()
{
    BALL_STATE &b = game.ball;
    camballflying = 0;
    // In this phase a grounded ball sets catchresult to 1 and drops the pending throw.
    if (game.phaseid == PHASE_GOTBALL) {
        game.catchresult = 1;
        game.thrower = game.throwto = nullptr;
    }
    if (b.overwall) b.flying = 0;
    // Only the first landing ends the catch chance, speaks a missed catch for the fielding side
    // and decides the foul or deep call. bounces is still 1 when foulcall reads it, so that call
    // gets kind 0.
    if (b.firstflight) {
        b.firstflight = 0;
        game.catchchance = 0;
        b.bounces++;
        if (game.misscall) {
            int32_t side = game.batside ^ 1;
            int32_t speech = game.speechnum[side][game.missslot % ROSTERSIZE];
            if (ballcues.missedcatch) ballcues.missedcatch(1, speech);
            hooks.announcemissedcatch(1, speech);
        }
        if (foulside(b.pos[0], b.pos[2])) {
            b.foul = 1;
            if (foulcallallowed()) foulcall(b.bounces > 1);
        } else if (game.deepcall) {
            deepcall(1);
            game.deepcall = 0;
        }
    }
    // The first landing leaves bounces at 2, so the bounce sound plays on the first three contacts
    // only.
    if (b.bounces < 4) {
        effect(EFFECT_BOUNCE);
        b.bounces++;
    }
}

// A batted ball rolling on the ground turns foul or deep once.
void rollingcalls()
{
    BALL_STATE &b = game.ball;
    // Only a batted ball already down from its first flight, and not yet called, is checked.
    if (b.mode != 1 || b.deep || b.firstflight || b.foul) return;
    if (foulside(b.pos[0], b.pos[2])) {
        b.foul = 1;
        if (foulcallallowed()) foulcall(b.bounces > 1);
    } else if ((int32_t)getlength2(b.pos[0], b.pos[2]) > DEEPDISTANCE) {
        b.deep = 1;
        // A deep ball within 80 units of either axis still gets foulcall kind 2.
        int32_t nearline = (b.pos[0] < 80 && b.pos[0] > -80) || (b.pos[2] < 80 && b.pos[2] > -80);
        if (game.zoneclass >= 0 && !game.derbymode && nearline) foulcall(2);
    }
}

void wallstruck()
{
    BALL_STATE &b = game.ball;
    effect(EFFECT_WALL);
    // The deep call and crowd cue come only on the first strike of a first flight. Clearing
    // firstflight means the next ground contact skips the first-landing calls.
    if (b.firstflight && !b.offwall) {
        if (game.deepcall && !foulside(b.pos[0], b.pos[2]) && !game.derbymode) {
            deepcall(2);
            game.deepcall = 0;
        }
        if (ballcues.crowdoh) ballcues.crowdoh();
        hooks.crowdoh();
    }
    b.offwall = 1;
    b.firstflight = 0;
}

void wallcleared()
{
    BALL_STATE &b = game.ball;
    // overwall stays set, so flighttick stops testing the wall and groundcontact stops the flight.
    // A pending deep call takes the place of the foul call.
    b.overwall = 1;
    if (b.mode != 1 || !foulside(b.pos[0], b.pos[2])) return;
    b.foul = 1;
    if (game.deepcall) {
        deepcall(3);
        game.deepcall = 0;
    } else if (game.zoneclass >= 0 && !game.derbymode) {
        foulcall(b.bounces > 1);
    }
}

void flighttick()
{
    BALL_STATE &b = game.ball;
    // flyticks counts even while a throw waits; the tick its delay runs out launches ThrowBall and
    // does nothing else.
    b.flyticks++;
    if (b.delaycount) {
        if (--b.delaycount == 0)
            ThrowBall(b.delayfrom, b.delayto, b.delayticks, b.throwspeed, b.delaymode);
        return;
    }
    if (!b.flying) return;
    // The path advances before the ball steps, and air forces apply only before a batted ball's
    // first bounce.
    AdvanceBallPath();
    if (b.ticksleft > 0) b.ticksleft--;
    int32_t r = StepBall(b.fpos, b.fvel, &b.spin, b.spinaxis, !b.overwall);
    ApplyBallForces(b.fvel, &b.spin, b.spinaxis, b.mode == 1 && b.bounces == 0);
    for (int i = 0; i < 3; i++)
        b.pos[i] = b.fpos[i] >> 16;
    PlaceMarker();
    if (r & STEP_GROUND) groundcontact();
    rollingcalls();
    // Masking with 3 drops STEP_GROUND to leave the wall code.
    if ((r & 3) == STEP_WALLSTRUCK)
        wallstruck();
    else if ((r & 3) == STEP_OVERWALL)
        wallcleared();
}

} // namespace

void UpdateBallFlight()
{
    // game.step ticks run per call, keeping the flight in step with the frame's length.
    for (int32_t t = 0; t < game.step; t++)
        flighttick();
    BALL_STATE &b = game.ball;
    if ((game.hitkind == 1 || game.hitkind == 4) && b.firstflight && !game.derbymode)
        camdeepfly = (uint8_t)((gv.flags >> 9) & 1); // bit 1 of the second flag byte
}
