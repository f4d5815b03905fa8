// pitch.cpp - the pitch's flight in the turned frame: set-up, the aiming
// pass, the break of each kind, the knuckleball's flips, the dirt and the
// aftertouch.
#include "match/pitch.h"

#include "cmn/fixmath.h"
#include "match/ballflight.h"
#include "match/zone.h"
#include "pc/machine.h"
#include "game/game.h"
#include "game/random.h"

#include <cstdint>
#include <cstring>

PITCH_TOUCH pitchtouch;

namespace
{

constexpr int32_t PITCHSCALE = 58982;  // 0.9
constexpr int32_t PITCHSCALE2 = 53084; // 0.9 x 0.9
constexpr int32_t AIMEXTEND = 12356;   // the aim carried past the target
constexpr int32_t KNUCKLETURN = 256 << 16;
constexpr int32_t DIRTKEEP = 250;  // of 256, horizontal speed kept in the dirt
constexpr int32_t DIRTBOUNCE = 90; // of 256, vertical speed kept
constexpr int32_t DIRTSTOP = 4096;
constexpr int32_t ONEOVERROOT2 = 46340; // 0.7071

constexpr int32_t TOUCHBASE = 6553;
constexpr int32_t TOUCHSIDE = 49152;
constexpr int32_t TOUCHVERTICAL = 9830;
constexpr int32_t BATTERNEAR = 12;
constexpr int32_t BATTERREACH = 24;
// A bound on the held aftertouch (256 units a tick, 16.16), against
// overflow only: a rested pitcher holding one way for a whole pitch of 100
// ticks reaches a third of it. At the bound a hold bends the pitch no more.
constexpr int32_t TOUCHLIMIT = 1 << 24;

// The computer's aftertouch patterns, direction bits as the pad gives them.
constexpr int32_t cpupatterns[9] = {8, 2, 1, 4, 9, 10, 5, 6, 10};

enum : int32_t {
    DIR_UP = 1,
    DIR_DOWN = 2,
    DIR_RIGHT = 4,
    DIR_LEFT = 8,
};

// Set while the aiming pass flies its copy, so that it judges nothing.
int32_t aiming;

void resetpitch()
{
    pitchtouch = PITCH_TOUCH{};
    aiming = 0;
}
PC_RESET pitchreset(resetpitch);

void topitchframe(const int32_t *in, int32_t *out)
{
    RotateEighthCopy(1, in, out);
}

void tofieldframe(const int32_t *in, int32_t *out)
{
    RotateEighthCopy(-1, in, out);
}

void dirt(BALL_STATE &b)
{
    b.fpos[1] = 0;
    b.fvel[0] = (int32_t)((int64_t)b.fvel[0] * DIRTKEEP >> 8);
    b.fvel[2] = (int32_t)((int64_t)b.fvel[2] * DIRTKEEP >> 8);
    if (b.fvel[1] != 0) {
        int32_t vy = -(int32_t)((int64_t)b.fvel[1] * DIRTBOUNCE >> 8);
        b.fvel[1] = (vy < DIRTSTOP && vy > -DIRTSTOP) ? 0 : vy;
        b.bounces++;
        b.pitchscale = 0;
        b.spin = 0;
        b.brk[0] = b.brk[1] = b.brk[2] = 0;
    } else if (b.ticksleft < 0) {
        b.ticksleft = (b.fvel[0] || b.fvel[2]) ? 5 : 0;
    }
}

void knuckle(BALL_STATE &b)
{
    b.pitchscale += b.spin;
    while (b.pitchscale > KNUCKLETURN) {
        b.pitchscale -= KNUCKLETURN;
        if (game.pitchkind == PITCHKIND_KNUCKLE)
            for (int i = 0; i < 3; i++)
                b.brk[i] = -b.brk[i];
    }
}

void pitchtick()
{
    BALL_STATE &b = game.ball;
    std::memcpy(b.pitchprev, b.pos, sizeof b.pos);
    b.ticksleft--;
    b.flyticks++;
    for (int i = 0; i < 3; i++)
        b.fpos[i] += b.fvel[i];
    if (b.fpos[1] <= 0) dirt(b);
    b.fvel[1] += mulnear(b.brk[1] + BALLGRAVITY, PITCHSCALE2);
    b.fvel[0] += b.brk[0];
    b.fvel[2] += b.brk[2];
    knuckle(b);
    for (int i = 0; i < 3; i++)
        b.pos[i] = b.fpos[i] >> 16;
    if (aiming) return;
    int32_t p[3];
    topitchframe(b.pos, p);
    JudgePitchPoint(p[0], p[2], p[1]);
}

int32_t armslot()
{
    int32_t side = game.batside ^ 1;
    int32_t idx = game.pitchidx[side][game.curpitcher[side] % ROSTERSIZE] % STAFFSIZE;
    return (int32_t)GetPitcherField(game.pitchers[side][idx], PF_ARMSLOT);
}

int32_t pitcherleft()
{
    return game.pitcher && game.pitcher->attr && GetAttr(*game.pitcher->attr, AF_THROWS);
}

struct PITCH_BREAK {
    int32_t side, vertical, knuckle;
    int32_t knuckleside, knucklevertical; // set over the set-up's breaks
};

PITCH_BREAK pitchbreak(int32_t s)
{
    PITCH_BREAK k = {};
    int32_t v = s * s * 10;
    int32_t left = pitcherleft();
    switch (game.pitchkind) {
    case PITCHKIND_DROP: k.vertical = -2048; break;
    case PITCHKIND_KNUCKLE:
        k.knuckle = (int32_t)((((NextRandom() & 7) | 8)) << 16);
        k.knuckleside = 8192;
        k.knucklevertical = (int32_t)(NextRandom() & 0x7FF);
        break;
    case PITCHKIND_SLOT: {
        // Rows by arm slot: side as a fraction of v (0, 1/4, 1/2), vertical.
        static const int32_t slotdiv[5] = {0, 4, 2, 4, 4};
        static const int32_t slotvert[5] = {-512, -512, 0, 512, -512};
        int32_t slot = armslot();
        if (slot > 4) slot = 4;
        k.side = slotdiv[slot] ? v / slotdiv[slot] : 0;
        k.vertical = slotvert[slot];
        if (left) k.side = -k.side;
        break;
    }
    case PITCHKIND_BREAKIN: k.side = left ? -v : v; break;
    case PITCHKIND_BREAKOUT: k.side = left ? v : -v; break;
    case PITCHKIND_SINK: k.vertical = -1024; break;
    default: break;
    }
    return k;
}

void setupwithbreak(const int32_t *from, const int32_t *to, int32_t s, const PITCH_BREAK &k)
{
    SetupPitch(from, to, s, 0, k.knuckle, k.side, k.vertical, 2);
    if (game.pitchkind == PITCHKIND_KNUCKLE) {
        BALL_STATE &b = game.ball;
        int32_t side[3] = {k.knuckleside, k.knucklevertical, 0};
        tofieldframe(side, b.brk);
    }
}

} // namespace

void SetupPitch(const int32_t *from, const int32_t *to, int32_t speed, int32_t ticks,
                int32_t knuckle, int32_t side, int32_t vertical, int32_t mode)
{
    int32_t d[3] = {to[0] - from[0], to[1] - from[1], to[2] - from[2]};
    int32_t a = mulnear(vertical + BALLGRAVITY, PITCHSCALE2);
    int32_t l = PITCHSCALE * speed; // 16.16 units a tick
    int32_t t = 0;
    int32_t v[3] = {0, 0, 0};
    if (l != 0) {
        t = (int32_t)(((int64_t)getlength2(d[0], d[2]) << 16) / l);
        if (t != 0) {
            v[0] = (int32_t)(-(int64_t)side * t / 2 + ((int64_t)d[0] << 16) / t);
            v[1] = (int32_t)(-(int64_t)a * t / 2 + ((int64_t)d[1] << 16) / t);
            v[2] = (int32_t)(((int64_t)d[2] << 16) / t);
        }
    }
    // With no time of flight the velocity stays 0 unless the ticks are
    // given, which throw the ball straight up for them.
    if (t == 0 && ticks != 0) {
        v[1] = (ticks >> 1) * -a;
        t = ticks;
    }
    BALL_STATE &b = game.ball;
    int32_t p[3];
    tofieldframe(from, p);
    PlaceBall(p, 1);
    tofieldframe(to, b.landing);
    tofieldframe(v, b.fvel);
    b.ticksleft = (int16_t)t;
    b.mode = (uint8_t)mode;
    b.spin = knuckle;
    int32_t brk[3] = {side, vertical, 0};
    tofieldframe(brk, b.brk);
    game.pitchflying = 1;
}

void ThrowPitch(const int32_t *from, const int32_t *to, int32_t keepframe)
{
    std::memset(&pitchtouch.side, 0,
                sizeof pitchtouch.side + sizeof pitchtouch.vertical + sizeof pitchtouch.carry);
    PlaceBall(from, 0);
    int32_t f[3], t[3];
    for (int i = 0; i < 3; i++) {
        f[i] = from[i];
        t[i] = to[i] + mulnear(-from[i], AIMEXTEND);
    }
    int32_t s = game.pitchtempo;
    if (!keepframe) {
        RotateEighth(1, &f[0], &f[2]);
        RotateEighth(1, &t[0], &t[2]);
    }
    PITCH_BREAK k = pitchbreak(s);

    // The aiming pass flies a copy tick by tick, whatever the step, and
    // judges nothing: its path may cross the zone that the real pitch,
    // aimed off its error, misses.
    setupwithbreak(f, t, s, k);
    aiming = 1;
    for (int32_t n = game.ball.ticksleft; n > 0; n--)
        pitchtick();
    aiming = 0;
    int32_t p[3];
    topitchframe(game.ball.pos, p);
    for (int i = 0; i < 3; i++)
        t[i] = 2 * t[i] - p[i];
    setupwithbreak(f, t, s, k);
    game.holder = nullptr;
}

void UpdatePitchFlight()
{
    if (!game.pitchflying || !game.ball.state) return;
    for (int32_t n = 0; n < game.step; n++)
        pitchtick();
}

namespace
{

int32_t controlfactor()
{
    int32_t side = game.batside ^ 1;
    int32_t idx = game.pitchidx[side][game.curpitcher[side] % ROSTERSIZE] % STAFFSIZE;
    const PITCHER_ATTR &pa = game.pitchers[side][idx];
    int32_t r = (int32_t)GetPitcherField(pa, PF_STAMINA);
    int32_t c = (256 * pa.stamina / (32 * r + 31)) * 256 + 256 + TOUCHBASE;
    return mulnear(c, c);
}

void hitbatter()
{
    const BALL_STATE &b = game.ball;
    if (!game.batter) return;
    int32_t d = (int32_t)getlength2(game.batter->anim.pos[0] - b.pos[0],
                                    game.batter->anim.pos[2] - b.pos[2]);
    if (d < BATTERNEAR)
        game.hitbatter = 1;
    else if (d < BATTERREACH)
        game.hitbatter = (int32_t)((NextRandom() & 0x7FFF) % 24) > d;
    if (game.strike) game.hitbatter = 0;
}

int32_t clamp32(int64_t v)
{
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : (int32_t)v;
}

// The held aftertouch grows a step at a time for as long as a direction is
// held; kept within TOUCHLIMIT so that no hold, however long, overflows it
// or the products it enters.
int32_t touchadd(int32_t touch, int64_t add)
{
    int64_t v = (int64_t)touch + add;
    return (int32_t)(v > TOUCHLIMIT ? TOUCHLIMIT : v < -TOUCHLIMIT ? -TOUCHLIMIT : v);
}

// The push is a 16.16 figure with 8 fraction bits below the velocity's:
// the velocity takes it >> 8, and the 8 bits shifted out are carried to
// the next tick so that small pushes still add up.
void pushaxis(int32_t axis, int64_t push)
{
    int64_t total = push + pitchtouch.carry[axis];
    game.ball.fvel[axis] = clamp32((int64_t)game.ball.fvel[axis] + (total >> 8));
    pitchtouch.carry[axis] = (int32_t)(total & 0xFF);
}

} // namespace

void PitchAftertouch(int32_t held, int32_t swinging)
{
    if (!game.pitchflying) {
        pitchtouch.side = pitchtouch.vertical = 0;
        std::memset(pitchtouch.carry, 0, sizeof pitchtouch.carry);
        int32_t r = (int32_t)((NextRandom() & 0x7FFF) % 40);
        int32_t ticks = 20 + r;
        if (game.count[1] == 3)
            ticks = ticks * 6 / 10;
        else if (game.count[0] == 2)
            ticks = ticks * 3 / 2;
        pitchtouch.cputicks = ticks;
        pitchtouch.cpupattern = (int32_t)(NextRandom() % 9);
        return;
    }
    if (!swinging) hitbatter();
    if (game.pitchkind == PITCHKIND_NOTOUCH || game.pitchkind == PITCHKIND_KNUCKLE) return;
    int32_t c = controlfactor();
    int32_t sidestep = mulnear(mulnear(TOUCHSIDE, c), PITCHSCALE);
    int32_t vertstep = mulnear(mulnear(TOUCHVERTICAL, c), PITCHSCALE);
    int32_t dirs = held;
    // The computer steers for its chosen ticks of the pitch's flight, which
    // the flight counts in ticks whatever the step.
    if (held < 0)
        dirs = game.ball.flyticks < pitchtouch.cputicks ? cpupatterns[pitchtouch.cpupattern % 9] : 0;
    // The aftertouch held is the pitch's sideways and upward speed over its
    // own (at 1/256 of the velocity's scale): the velocity moves by what the
    // aftertouch gained this tick, so a direction held bends the pitch a
    // little more each tick and a release leaves the bend as it stands.
    // Pushed by the whole aftertouch every tick, a computer pattern held
    // from the release carried pitches three zones wide and into the batter
    // several times an inning.
    int32_t side0 = pitchtouch.side, vert0 = pitchtouch.vertical;
    int64_t sidemove = (int64_t)game.step * sidestep;
    if (dirs & DIR_LEFT) pitchtouch.side = touchadd(pitchtouch.side, -sidemove);
    if (dirs & DIR_RIGHT) pitchtouch.side = touchadd(pitchtouch.side, sidemove);
    if (dirs & DIR_UP) pitchtouch.vertical = touchadd(pitchtouch.vertical, vertstep);
    if (dirs & DIR_DOWN) pitchtouch.vertical = touchadd(pitchtouch.vertical, -vertstep);
    int64_t lateral =
        (((int64_t)(pitchtouch.side - side0) * ONEOVERROOT2 + 0x8000) >> 16) * game.step;
    int64_t up = (int64_t)(pitchtouch.vertical - vert0) * game.step;
    pushaxis(0, lateral);
    pushaxis(2, lateral);
    pushaxis(1, up);
}
