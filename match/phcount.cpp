// phcount.cpp - the pitch in the air and what it comes to: the swing and
// its contact, a strike, a ball, a steal on the pitch, or the ball put in
// play; and where a batted ball is going, for the call.
#include "phstate.h"
#include "match/hooks.h"
#include "match/overlay.h"
#include "animeng.h"
#include "animev.h"
#include "ballflight.h"
#include "game/control.h"
#include "fieldpos.h"
#include "matchloop.h"
#include "movement.h"
#include "phases.h"
#include "game/ratings.h"
#include "field/wall.h"
#include "zone.h"
#include "cmn/debug.h"
#include "cmn/fixmath.h"
#include "pc/machine.h"
#include "game/game.h"
#include "game/random.h"
#include "cpubat.h"
#include "cpurun.h"
#include "roles.h"
#include "runctl.h"
#include "runners.h"
#include "atbat.h"
#include "batting.h"
#include "hitgen.h"
#include "pitch.h"
#include "rules/stats.h"

namespace
{

constexpr int16_t AN_SWING = 99, AN_READY = 100, AN_AFTER = 101, AN_CHECK = 102;
constexpr int16_t AN_BUNT = 109, AN_BUNTBACK = 110;
constexpr int16_t AN_STRIKE3 = 93, AN_BALL4 = 97;
constexpr int32_t ONE = 65536;
int32_t lastzone;
int32_t windupticks; // ticks since the delivery began
// The windup runs 27 frames of 6 ticks before the delivery lets go; a
// pitch held past this bound is thrown all the same.
constexpr int32_t RELEASETICKS = 240;
void resetphcount()
{
    lastzone = windupticks = 0;
}
PC_RESET phcountreset(resetphcount);

int32_t clampunit(int32_t v)
{
    return v < -ONE ? -ONE : v > ONE ? ONE : v;
}

FIELD_PLAYER *catcher()
{
    return game.fieldteam + POS_C;
}

// The contact of a swing on frame 1 or 2 whose timing is inside the
// window: its timing, quality and direction for the hit generation.
int32_t contact(FIELD_PLAYER *b, int32_t t)
{
    uint32_t events = GetFigureEvents(&b->anim);
    int32_t humanbatter = GetControlLevel(b) != 0;
    int32_t humanpitcher = GetControlLevel(game.pitcher) != 0;
    int32_t timing = t;
    if (!game.derbymode && (!humanbatter || (!events && humanpitcher)))
        timing = (int32_t)(((int64_t)timing * 14 + 5) / 10);
    game.play.contacttiming = clampunit(timing);

    // The reach's edges by value, whichever order a batter's side stores
    // them in: the best contact lies just beyond the edge on the batter's
    // own side for either hand. Taken in stored order, a left-hander's best
    // point fell inside the far edge instead, not the mirror of a
    // right-hander's.
    int32_t lo = game.batzone[2] - game.boxlat, hi = game.batzone[3] - game.boxlat;
    if (lo > hi) {
        int32_t t = lo;
        lo = hi;
        hi = t;
    }
    int32_t mid = game.batleft ? hi + 8 : lo - 8;
    int32_t d = (int32_t)((int64_t)(game.ball.pos[2] + game.ball.pos[0]) * 46341 >> 16);
    int32_t q = CalcRangeFraction(d, lo, hi, mid);
    int32_t quality = ONE - (q < 0 ? -q : q);
    if (!events) {
        int32_t keep = humanpitcher ? 45875 : 32768; // 0.7 or 0.5 of the shortfall
        quality = ONE - (int32_t)((int64_t)(ONE - quality) * keep >> 16);
    }
    game.play.contactquality = quality;
    if (events & 0x0F) {
        int32_t dir = 1;
        if (events & 1) game.play.hitside[0] = 1;
        if (events & 2) game.play.hitside[1] = 1;
        if (events & 4) dir = 0;
        if (events & 8) dir = 2;
        game.play.hitdir = (uint8_t)(dir + 3 * (game.batleft ? 2 - game.stance : game.stance));
    }
    return 1;
}

void swinginput(FIELD_PLAYER *b)
{
    if (!SwingDecision()) return;
    game.ctl.swung = 1;
    if (game.swingkind == 1 || game.swingkind == 2) {
        SetAnimation(&b->anim, AN_SWING, KEEPDIR, 0);
        SetEventCallback(&b->anim, EvSwingFollowA, 0);
        if (!QuickGame()) hooks.playeffect(BANK_GAME, 14);
    } else if (game.swingkind == 3 && b->anim.id != AN_BUNT) {
        SetAnimation(&b->anim, AN_BUNT, KEEPDIR, 0);
    }
}

// The catcher takes the ball after a pitch that ended without a play.
void catcherball()
{
    GiveBall(catcher());
    game.ball.bounces = 0;
    game.throwto = nullptr;
}

// The plate test and the aftertouch of the pitch in the air: a pitcher a
// human steers gives his held directions, the computer its own pattern;
// a batter from the third frame of his swing or bunt on can no longer be
// hit by it.
void steerpitch()
{
    const FIELD_PLAYER *p = game.pitcher;
    const FIELD_PLAYER *b = game.batter;
    int32_t held = p && p->slot ? (int32_t)(p->slot->held & 0x0F) : -1;
    int32_t swinging = b && (b->anim.id == AN_SWING || b->anim.id == AN_BUNT) && b->anim.frame >= 2;
    PitchAftertouch(held, swinging);
}

void radar()
{
    if (!(gv.options & 1) || QuickGame()) return;
    if (AnyRunnerOnBase() && game.count[0] >= 3) return;
    OpenOverlay(OVL_RADARGUN, game.pitchspeed, nullptr, nullptr);
    radargun = 1;
}

} // namespace

int32_t ResolveSwing()
{
    FIELD_PLAYER *b = game.batter;
    BatterBoxControl();
    int32_t t = game.contactfrac;
    if ((game.pitchflying || game.ball.flying) && game.ball.ticksleft <= 0) {
        if (b->anim.id == AN_READY) SetAnimation(&b->anim, AN_AFTER, KEEPDIR, 0);
        StopBall();
        if (b->anim.id == AN_BUNT) {
            // A bunt pose still coming up is held to its end, then the batter
            // settles back in his stance.
            if (b->anim.flags & FIG_FINISHED)
                SetAnimation(&b->anim, AN_BUNTBACK, KEEPDIR, 0);
            else
                SetEventCallback(&b->anim, EvSwingFollowB, 0);
        }
        return -1;
    }
    if (b->anim.id == AN_SWING && (b->anim.frame == 1 || b->anim.frame == 2)) {
        int32_t limit = b->anim.frame == 1 ? -ONE : ONE;
        // A computer batter's swing may pass the ball by.
        if (t >= -ONE && t <= ONE && t < limit && (b->slot || !cpuplan.missed))
            return contact(b, t);
    }
    if (b->anim.id == AN_BUNT && b->anim.frame >= 2 && t > -ONE && t < ONE) {
        game.play.contacttiming = 0;
        game.swingkind = 3;
        return 1;
    }
    swinginput(b);
    uint32_t events = GetFigureEvents(&b->anim);
    if (!events && !game.derbymode) return 0;
    if (b->anim.id == AN_BUNT && (b->anim.flags & FIG_FINISHED) && !(events & 0x40)) {
        SetAnimation(&b->anim, AN_BUNTBACK, KEEPDIR, 0);
        if (game.ball.pos[2] > game.reachfar) game.ctl.swung = 0;
    } else if (b->anim.id == AN_SWING && b->anim.frame == 1 && game.swingkind == 1 &&
               !(events & 0x50)) {
        SetAnimation(&b->anim, AN_CHECK, KEEPDIR, 0);
        game.ctl.swung = 0;
    }
    return 0;
}

void PitchInFlight()
{
    // The pitcher's delivery event throws the pitch; should it never come
    // (an animation cut short), the pitch leaves his hand all the same.
    if (!released) {
        windupticks += game.step;
        if (windupticks > RELEASETICKS) {
            printdebug("PitchInFlight - no release after %d ticks", (int)windupticks);
            PitchRelease();
            windupticks = 0;
        }
    } else {
        windupticks = 0;
    }
    ControlRunners();
    CoverStolenBase();
    steerpitch();
    if (game.play.pitchstate == 1 && AnyRunnerGoing()) {
        game.play.pitchstate = 2;
        hooks.announcerunnergoing();
    }
    if (game.hitbatter && game.ball.pos[2] < 32) {
        HitByPitch();
        game.play.walk = 1;
        if (!QuickGame()) hooks.fixedcamera(1);
        SetPhase(PH_WALKTOFIRST);
        return;
    }
    int32_t r = ResolveSwing();
    if (r == 0) return;
    if (r < 0) {
        game.play.inzone = game.strike;
        SetPhase(game.ctl.swung || game.play.inzone ? PH_STRIKE : PH_BALL);
        return;
    }
    FIELD_PLAYER *b = game.batter;
    // The swing's contact frame sends the batter running; a bunt's contact
    // sends him at once.
    if (b->anim.id == AN_SWING)
        SetEventCallback(&b->anim, EvBatterRunSound, 7);
    else if (b->anim.id == AN_BUNT)
        BatterRunsWithSound();
    b->touchedbase = 0;
    game.play.hitcontact = 1;
    SetPhase(PH_BALLINPLAY);
}

void Strike()
{
    game.play.strikethis = 1;
    game.count[0]++;
    radar();
    if (game.ctl.swung && !QuickGame()) hooks.crowdcue("WHATSWNG");
    if (game.count[0] == 1)
        hooks.playeffect(BANK_GAME, (NextRandom() & 0x7FFF) < 16383 ? 25 : 24);
    else if (game.count[0] == 2)
        hooks.playeffect(BANK_GAME, 26);
    else {
        game.play.batterout = 1;
        AddPitchingStat(game.pitcher, nullptr, PS_STRIKEOUTS);
        SetAnimation(&game.umpires[0].anim, AN_STRIKE3, KEEPDIR, 0);
        hooks.playeffect(BANK_GAME, 27);
        game.struckout = 1;
        RetireBatter(game.batter);
    }
    hooks.raisecrowd(1633);
    catcherball();
    AnnouncePitchResult();
    SetPhase(PH_STEALING);
}

void Ball()
{
    game.play.ballthis = 1;
    game.count[1]++;
    hooks.playeffect(BANK_GAME, 19);
    hooks.raisecrowd(1633);
    if (game.count[1] >= 4) SetAnimation(&game.umpires[0].anim, AN_BALL4, KEEPDIR, 0);
    radar();
    catcherball();
    AnnouncePitchResult();
    if (game.count[1] >= 4) {
        game.play.walk = 1;
        SetPhase(PH_BATTERWALKED);
    } else {
        SetPhase(PH_STEALING);
    }
}

void Stealing()
{
    FieldersWatchBatter();
    if (GetStealingRunner() && game.count[2] < 3) {
        printdebug("Someone on base ");
        AttachController(catcher(), game.pitcher->slot);
        ClearFieldingPlay();
        BatterReady();
        PositionFielders(POSMODE_PLAYS);
        if (!QuickGame()) {
            CloseOverlay(3);
            CloseOverlay(OVL_BATTERBOX);
        }
        game.play.throwplay = 1;
        SetReadyStance(catcher(), 0);
        game.play.pitchstate = 1;
        game.playlive = 1;
        SetPhase(PH_GOTBALL);
        return;
    }
    ClearStealCommitments();
    BatterReady();
    PositionFielders(POSMODE_HOLD);
    SetPhase(PH_ENDPLAY1);
}

void BallInPlay()
{
    hooks.startreplay();
    MarkForcedRunners();
    SetReactionDelays();
    SetRunnerDelaysAtHit();
    int32_t at[3];
    at[0] = game.runbases[4][0] + game.play.aim[0];
    at[1] = game.play.releaseheight + game.play.aim[1];
    at[2] = game.runbases[4][2] + game.play.aim[0];
    GenerateHit(at);
    // The log marks every ball put in play, the moment two games that met
    // the same pitches part; the box score counts no bunts, so it names
    // each of those too.
    printdebug("Ball in play by the %s", game.batside ? "visitors" : "home");
    if (game.hitkind == HIT_BUNT)
        printdebug("Bunt in play by the %s", game.batside ? "visitors" : "home");
    SetReadyStance(catcher(), 0);
    ClearFieldingPlay();
    PredictPath();
    AssignFieldingRoles();
    if (game.hitkind == HIT_BUNT) ChargeBunt();
    ControlRunners();
    PositionFielders(POSMODE_COVER);
    hooks.nudgecrowd(400);
    hooks.raisecrowd(1633);
    if (!QuickGame()) hooks.excitecrowd(1633, 1);
    AnnounceBallInPlay();
    game.play.respitcher[game.batter->index] = (uint8_t)(game.pitcher->bits & PB_SLOT);
    game.playlive = 1;
    game.atbat = 0;
    betweenpitches = 0;
    SetPhase(PH_BALLISLOOSE);
}

void AnnounceBallInPlay()
{
    if (game.hitkind == 5) {
        int32_t s = 0;
        FIELD_PLAYER *third = GetRunnerOnBase(3);
        if (third) s = third->movestate == MOVE_TOHOME && third->moveticks ? 2 : 1;
        hooks.announcebunt(1, s, LookupSpeechNumber(game.batter));
        return;
    }
    if (game.hitkind == 0) return;
    int32_t dist = (int32_t)getlength2(game.ball.landing[0], game.ball.landing[2]);
    int32_t k = 0;
    switch (game.hitkind) {
    case 1: k = dist > 4480 ? 2 : 0; break;
    case 2: k = 4; break;
    case 3: k = 3; break;
    default: k = dist > 4480 ? 2 : 1; break;
    }
    int32_t point[3] = {game.ball.landing[0], 0, game.ball.landing[2]};
    if (game.hitkind == 2 || game.hitkind == 3) {
        // The flight is simulated in its own 16.16 units; the zones are
        // measured in whole ones. Taken as they come, every fair liner and
        // grounder lay past the wall and was called a drive to the wall.
        SimulateBallAhead(point, 30);
        point[0] >>= 16;
        point[2] >>= 16;
    }
    int32_t z = FieldZone(point[0], point[2], 0);
    if (z == 10) {
        hooks.announcedeepdrive();
        game.deepcall = 1;
    } else if (!(z == 9 && k != 1)) {
        hooks.announcebattedball(k, z);
    }
}

int32_t FieldZone(int32_t x, int32_t z, int32_t again)
{
    if (again) return lastzone;
    int32_t a = ((getangle(-x, z) + 128) % 1024 + 1024) % 1024;
    int32_t d = (int32_t)getlength2(x, z);
    int32_t code;
    int32_t origin[3] = {0, 0, 0};
    if (d <= 448) {
        code = 9;
    } else if (a > 116 && a < 396) {
        int32_t out[3] = {x - 160, 0, z + 160};
        if (CrossesWall(origin, out))
            code = 10;
        else if (a < 140 || a > 372)
            code = 7;
        else if (d > 2160)
            code = a < 210 ? 1 : a < 302 ? 0 : 2;
        else if ((d < 800 && a > 190 && a < 322) || (a > 240 && a < 272))
            code = 8;
        else
            code = a < 190 ? 3 : a < 256 ? 4 : a < 322 ? 6 : 5;
    } else {
        int32_t at[3] = {x, 0, z};
        code = CrossesWall(origin, at) ? -4 : a > 896 && a < 1024 ? -1 : -3;
    }
    lastzone = code;
    return code;
}
