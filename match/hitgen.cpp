// hitgen.cpp - hit generation: the kind of the batted ball, its speed,
// vertical angle, direction and spin, and its launch.
#include "hitgen.h"
#include "match/hooks.h"

#include "ballflight.h"
#include "playrules.h"
#include "cmn/fixmath.h"
#include "cmn/keyboard.h"
#include "pc/machine.h"
#include "game/game.h"
#include "game/ratings.h"
#include "game/random.h"

int32_t hitcamera;
int32_t hittestkeys;

namespace
{
void resethitgen()
{
    hitcamera = hittestkeys = 0;
}
PC_RESET hitgenreset(resethitgen);

// One row a kind, 1..4: the vertical angle window (16-bit angle), the speed
// window (units per tick), the spin factor (16.16) and the camera request.
struct HIT_KIND {
    int32_t anglelow, anglehigh;
    int32_t speedlow, speedhigh;
    int32_t spinfactor;
    int32_t camera;
};
const HIT_KIND hitkinds[5] = {
    {0, 0, 0, 0, 0, 0},
    {2730, 10012, 25, 55, 32768, 1},  // fly ball, 15..55 degrees
    {0, 2730, 20, 50, 72089, 1},      // line drive, 0..15 degrees
    {-9102, 0, 15, 45, 52428, 0},     // ground ball, -50..0 degrees
    {10012, 18204, 15, 45, 98304, 2}, // pop-up, 55..100 degrees
};

// Contact quality rows, each entry picked by its own quality draw 0..3.
const int32_t contacttable[4][4] = {
    {57016, 58982, 60293, 60620},
    {655, 983, 1310, 2293},
    {131, 327, 655, 1507},
    {0, 65, 131, 1114},
};

int32_t draw15()
{
    return (int32_t)(NextRandom() & 0x7FFF);
}

int32_t abs32(int32_t v)
{
    return v < 0 ? -v : v;
}

int32_t timingerror()
{
    int32_t t = abs32(game.play.contacttiming);
    return t > 65536 ? 65536 : t;
}

// The controller level of the batter's slot; a batter without one plays at
// the computer's level.
int32_t batterlevel()
{
    const FIELD_PLAYER *b = game.batter;
    return b && b->slot ? b->slot->level : 0;
}

int32_t hitkind(int32_t kind, int32_t p, int32_t k, int32_t e, int32_t *speed)
{
    const HIT_KIND &h = hitkinds[kind];
    game.hitkind = (uint8_t)kind;
    game.ball.spin = mulnear(game.ball.spin, h.spinfactor);
    int32_t angle = RandomInRange(h.anglelow, h.anglehigh);
    int32_t s = LaunchSpeed(p, k, e, angle);
    *speed = s < h.speedlow ? h.speedlow : s > h.speedhigh ? h.speedhigh : s;
    hitcamera = h.camera;
    return angle;
}

// The kind from the swing's timing and the batter's eye; 0 for a mishit.
int32_t choosekind(int32_t e)
{
    int32_t f = 65536 - timingerror();
    if (game.swingkind == 2) f = mulnear(f, f);
    int32_t lo = 3276 + (13107 - 3276) * (e - 1) / 7;
    int32_t hi = 62259 + (65536 - 62259) * (e - 1) / 7;
    int32_t p = lo + mulnear(hi - lo, f);
    int32_t t = (int32_t)(((int64_t)p * 0x7FFF) >> 16);
    int32_t r = draw15();
    if (game.swingkind == 3) return HIT_BUNT;
    if (game.aimdown) {
        if (r < t) return HIT_GROUND;
        if (mulnear(r, 42598) < t) return HIT_LINE;
    } else if (game.aimup) {
        if (r < t) return HIT_FLY;
        if (mulnear(r, 49152) < t) return HIT_LINE;
    } else {
        if (r < t) return HIT_LINE;
        int32_t r75 = mulnear(r, 49152);
        if (r75 < t) return HIT_FLY;
        if (t < 0x7FFF - r75) return HIT_GROUND;
    }
    return 0;
}

int32_t mishitkind()
{
    if (draw15() < 16383) return HIT_FLY;
    if (draw15() < 16383) return HIT_LINE;
    if (draw15() < 25885) return HIT_POPUP;
    return HIT_GROUND;
}

// The debug keys: 1 held with 2..6 forces a kind, with 7 the speed 50.
// With key 1 alone no kind is forced and the ball leaves at 50, level.
int32_t testkeys(int32_t p, int32_t k, int32_t e, int32_t *speed, int32_t *angle)
{
    if (!hittestkeys || (randomlink.machines && randomlink.machines() > 1) || !iskeydown(2))
        return 0;
    *speed = 50;
    *angle = 0;
    for (int32_t key = 3; key <= 7; key++) {
        if (!iskeydown(key)) continue;
        int32_t kind = key - 2;
        *angle = kind == HIT_BUNT ? HitBunt(p, k, e, speed) : hitkind(kind, p, k, e, speed);
        break;
    }
    if (iskeydown(8)) *speed = 50;
    return 1;
}
} // namespace

int32_t RandomInRange(int32_t low, int32_t high)
{
    int32_t step = (high - low) / 3;
    if (step <= 0) return low;
    uint32_t sum = 0;
    for (int i = 0; i < 3; i++)
        sum += (NextRandom() & 0x7FFF) % (uint32_t)step;
    return (int16_t)(uint16_t)(sum + (uint32_t)low);
}

int32_t ContactQuality(int32_t n)
{
    if (n <= 0) n = 1;
    int32_t sum = n / 2;
    for (int32_t i = 0; i < n; i++)
        sum += (int32_t)(NextRandom() & 7);
    int32_t q = abs32(sum / n - 3);
    return q > 3 ? 3 : q;
}

int32_t LaunchSpeed(int32_t p, int32_t k, int32_t e, int32_t v)
{
    (void)e;
    int32_t g = mulnear(game.pitchspeed, 13107) + mulnear(p, 98304) + 14;
    if (game.swingkind == 2) {
        game.ball.spin = mulnear(game.ball.spin, 85197);
        g = mulnear(g, 75366);
        // 0.9 of the contact rating, to the nearest whole rating.
        k = mulnear(k, 58982);
    }
    int32_t h = 0;
    for (int i = 0; i < 4; i++)
        h += contacttable[i][ContactQuality(8 - k)];
    int32_t kind = game.hitkind;
    if ((kind == HIT_FLY || kind == HIT_GROUND) && batterlevel() == 0) h = mulnear(h, h);
    // g stays below 2^15 units per tick, so the 16.16 product fits.
    int32_t l = g * h;
    int32_t m = game.aimup ? 5461 : game.aimdown ? -5461 : 0;
    int32_t d = abs32(mulnear((int16_t)v - m, 39322));
    if (d > 10922) d = 10922;
    l = mulnear(l, getcos16(d));
    int32_t t = timingerror();
    int32_t w = game.swingkind == 2 ? 65536 - t : 65536 - mulnear(t, t);
    l = mulnear(l, 39322 + mulnear(26214, w));
    int32_t c = 65536 - game.play.contactquality;
    int32_t sq = 65536 - mulnear(c, c);
    l = mulnear(l, 39322 + mulnear(26214, sq));
    l = (int32_t)(((int64_t)l * playrules.launchscale + 0x8000) >> 16);
    return abs32(l) >> 16;
}

int32_t SprayAngle()
{
    const PLAYER_ATTR *a = game.batter ? game.batter->attr : nullptr;
    int32_t eye = (int32_t)RatingEye(a);
    int32_t sum = 0;
    for (int i = 0; i < 3; i++)
        sum += (int32_t)(NextRandom() & 7);
    int32_t d = (sum - 10) * (12 - eye);
    int32_t e = draw15() % 12 - 6;
    int32_t spray = d + e;
    if (!(game.swingkind == 2 && !game.aimup && !game.aimdown)) spray = (spray * 192) >> 8;
    return spray + (8 - game.aimindex) * 28;
}

int32_t HitFly(int32_t p, int32_t k, int32_t e, int32_t *speed)
{
    return hitkind(HIT_FLY, p, k, e, speed);
}
int32_t HitLine(int32_t p, int32_t k, int32_t e, int32_t *speed)
{
    return hitkind(HIT_LINE, p, k, e, speed);
}
int32_t HitGround(int32_t p, int32_t k, int32_t e, int32_t *speed)
{
    return hitkind(HIT_GROUND, p, k, e, speed);
}
int32_t HitPopup(int32_t p, int32_t k, int32_t e, int32_t *speed)
{
    return hitkind(HIT_POPUP, p, k, e, speed);
}

int32_t HitBunt(int32_t, int32_t, int32_t, int32_t *speed)
{
    game.ball.spin = 0;
    game.hitkind = HIT_BUNT;
    int32_t b = draw15() % 6 + game.pitchspeed / 12;
    int32_t low = -8192, high = 8192, s = mulnear(b, 49152);
    if (game.aimdown) {
        s = mulnear(b, 16384);
        low = -12743;
        high = 5462;
    } else if (game.aimup) {
        s = mulnear(b, 72090);
        low = -6372;
        high = 10012;
    }
    *speed = s < 3 ? 3 : s;
    hitcamera = 0;
    return RandomInRange(low, high);
}

void SetPitchPull(int32_t offset)
{
    // Away from a right-handed batter is toward a left-handed one, and each
    // sends an outside pitch to his opposite field: the same sign for both.
    int32_t pull = offset / 2;
    game.pitchpull = (int16_t)(pull < -16 ? -16 : pull > 16 ? 16 : pull);
}

void GenerateHit(const int32_t *contact)
{
    const PLAYER_ATTR *a = game.batter ? game.batter->attr : nullptr;
    int32_t p = (int32_t)RatingPower(a) + 1;
    int32_t k = (int32_t)RatingContact(a);
    int32_t e = (int32_t)RatingEye(a) + 1;

    BALL_STATE &ball = game.ball;
    ball.spinaxis[0] = ball.spinaxis[2] = 0;
    ball.spinaxis[1] = 65536;
    ball.spin = 1500 + 200 * p;
    if (game.stance == 2) {
        ball.spin -= 1000;
        p++;
    } else if (game.stance == 0) {
        ball.spin += 1000;
        p--;
    }
    if (game.batleft) ball.spin = -ball.spin;
    game.hitkind = 0;

    int32_t speed = 0, angle = 0;
    if (!testkeys(p, k, e, &speed, &angle)) {
        int32_t kind = choosekind(e);
        if (!kind) {
            p = mulnear(p, 49152);
            kind = mishitkind();
        }
        angle = kind == HIT_BUNT ? HitBunt(p, k, e, &speed) : hitkind(kind, p, k, e, &speed);
    }

    int32_t dir;
    if (game.hitkind == HIT_BUNT) {
        dir = SprayAngle() + game.pitchpull + (int32_t)(NextRandom() & 0x1F) - 2;
    } else {
        int32_t s = mulnear(game.play.contacttiming, 64);
        if (!game.batleft) s = -s;
        dir = SprayAngle() + s + game.pitchpull + 14;
    }
    game.play.hitdir = (int16_t)dir;
    LaunchBattedBall(contact, speed, (int16_t)(uint16_t)((uint32_t)dir * 64), angle);
    hooks.hitcamera(hitcamera);
    hooks.batcontact(speed);
    game.throwto = game.thrower = nullptr;
}
