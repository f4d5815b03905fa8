// phplay.cpp - the ball in play until it is dead: fair or foul, over the
// fence, the awarded bases, the walk, and the fielders' throws while the
// runners run.
#include "phstate.h"
#include "match/hooks.h"
#include "match/overlay.h"
#include "animeng.h"
#include "animev.h"
#include "ballflight.h"
#include "game/control.h"
#include "fieldpos.h"
#include "fireworks.h"
#include "matchloop.h"
#include "movement.h"
#include "phases.h"
#include "cmn/debug.h"
#include "pc/machine.h"
#include "game/game.h"
#include "game/random.h"
#include "cpurun.h"
#include "fielding.h"
#include "roles.h"
#include "runctl.h"
#include "runners.h"
#include "batting.h"
#include "formation.h"
#include "hitgen.h"
#include "rules/stats.h"

namespace
{

constexpr int16_t AN_HITBYPITCH = 108;
// A wait on runners who do not get where they are sent (a stand-in runner
// code, a figure stuck against another) ends after this many ticks with
// each of them placed where he was going.
constexpr int32_t RUNNERWAITTICKS = 1800;
constexpr int32_t PITCHERRETURNTICKS = 10;

int32_t awardgoal[4];   // the base each runner slot is awarded
int32_t awardticks;     // ticks the award has taken
int32_t gotballticks;   // ticks the play has spent in Gotball

void resetphplay()
{
    for (int32_t &g : awardgoal)
        g = 0;
    awardticks = 0;
    gotballticks = 0;
}
PC_RESET phplayreset(resetphplay);

int running(const FIELD_PLAYER *r)
{
    return r && (r->bits & PB_ONFIELD) && !(r->bits & PB_OUT);
}

// The fielding, throwing, catching and running of one sub-step. While the
// ball is loose every fielder may meet it; once it is thrown only its
// receiver takes it (the thrower beside the ball at the release must not),
// unless a wild or short throw left it without one. The fielders a person
// steers move by his stick and buttons before the holder decides, and two
// fielders meeting under a deep ball collide. Returns 1 when a collision
// knocked the ball out of the holder's glove.
int playstep(int thrown)
{
    if (game.throwfault == 1 && !game.play.errorcharged) {
        // The wild throw was charged at its release; the play carries the
        // error without charging it again.
        game.play.errorflag = 1;
        game.play.errorcharged = 1;
    }
    if (thrown && game.throwto)
        ReceiverCatch();
    else
        FieldersMeetBall();
    ControlHumanFielders();
    DecideHolderAction();
    FIELD_PLAYER *held = game.holder;
    CheckFielderCollision();
    int popped = held && !game.holder;
    ControlRunners();
    if (game.holder && !game.ball.flying) {
        TryTagRunners(game.holder);
        TryForceOut(game.holder);
    }
    return popped;
}

// A foul changes the count once it is dead: a strike below two; with two,
// a bunted foul is strike three and any other leaves the count.
void foulcount()
{
    if (game.count[0] < 2) {
        game.count[0]++;
    } else if (game.hitkind == 5) {
        AddPitchingStat(game.pitcher, nullptr, PS_STRIKEOUTS);
        game.play.batterout = 1;
        RetireBatter(game.batter);
        game.count[0] = 3;
    }
}

void award(int32_t phase)
{
    awardticks = 0;
    SetPhase(phase);
}

// Sends every runner short of his award on by one base; 1 when all are
// there. After RUNNERWAITTICKS the ones still short are put on their bases.
int awardstep()
{
    awardticks += game.step;
    int done = 1;
    for (int i = 0; i < 4; i++) {
        FIELD_PLAYER *r = game.runners[i];
        if (!running(r) || r->lastbase >= awardgoal[i]) continue;
        if (awardticks > RUNNERWAITTICKS) {
            r->lastbase = (uint8_t)awardgoal[i];
            if (i == 0) r->touchedbase = r->lastbase;
            if (r->lastbase >= 4) r->bits |= RB_SCORED;
            continue;
        }
        done = 0;
        if (r->moveticks == 0) MoveRunnerToBase(r, r->lastbase, r->lastbase + 1, 1);
    }
    return done;
}

// The end of a play that has run out of time in Gotball: every runner
// still running takes the base he was running forward to, or keeps the one
// he last reached; the batter-runner of a ball in play takes at least
// first. The ball is dead wherever it is.
void gotballexpired()
{
    printdebug("Gotball bound: end of the play");
    for (int i = 0; i < 4; i++) {
        FIELD_PLAYER *r = game.runners[i];
        if (!running(r) || r->lastbase >= 4) continue;
        int32_t goal = r->lastbase;
        if (r->movestate > r->lastbase && r->movestate <= 4) goal = r->movestate;
        if (i == 0 && goal == 0) {
            if (!game.hitkind) continue; // the batter at the plate of a pickoff
            goal = 1;
        }
        r->lastbase = (uint8_t)goal;
        if (i == 0) r->touchedbase = r->lastbase;
        if (r->lastbase >= 4) r->bits |= RB_SCORED;
    }
    StopBall();
    SetPhase(PH_ENDPLAY1);
}

void leftpark()
{
    if (game.ball.bounces == 0) {
        hooks.organtune((NextRandom() & 1) ? "HRSHRT2" : "HRSHRT1");
        game.ball.flying = 0;
        SetPhase(PH_HOMERUN1);
        return;
    }
    if (!QuickGame()) ClearOverlay();
    game.play.groundrule = 1;
    // Two bases each, never past home: a runner from third (slot 3) goes
    // home, not to a fifth base nobody reaches.
    for (int i = 0; i < 4; i++)
        awardgoal[i] = i + 2 < 4 ? i + 2 : 4;
    award(PH_GROUNDDOUBLE);
}

void foulplay()
{
    if (!game.foulseen) {
        if (game.deepcall) {
            hooks.announcedeepdriveresult(3);
            game.deepcall = 0;
        }
        hooks.crowdcue("OH");
        game.play.foultimer = 0;
        game.foulseen = 1;
        printdebug("Ball went foul!");
    }
    game.play.foultimer = (int16_t)(game.play.foultimer + game.step);
    if (game.play.foultimer <= FOULTICKS) return;
    SendPitcherHome();
    foulcount();
    SetPhase(PH_ENDPLAY1);
}

} // namespace

void Ballisloose()
{
    FIELD_PLAYER *chaser = GetChaser();
    if (!game.play.ballpicked && game.ball.bounces >= 1 && game.ball.flyticks >= 12 && chaser) {
        game.play.ballpicked = 1;
        AttachOwnerController(chaser);
    }
    playstep(0);
    if (game.hitkind == HIT_BUNT && !game.holder) StopBuntCharge();
    BALL_STATE &ball = game.ball;
    if (ball.foul && !ball.deep) {
        foulplay();
        return;
    }
    if (ball.overwall && !ball.foul) {
        leftpark();
        return;
    }
    if (ball.overwall && ball.foul) {
        if (!QuickGame()) ClearOverlay();
        game.play.onebase = 1;
        for (int i = 0; i < 4; i++) {
            FIELD_PLAYER *r = game.runners[i];
            awardgoal[i] = r ? (r->lastbase + 1 < 4 ? r->lastbase + 1 : 4) : 0;
        }
        award(PH_TAKEONEBASE);
        return;
    }
    if (game.holder) {
        if (game.foulseen) {
            foulcount();
            SetPhase(PH_ENDPLAY1);
            return;
        }
        game.buntcharger = NOCHARGER;
        PositionFielders(POSMODE_COVER);
        SetOutfieldSettings(7, 1);
        SetPhase(PH_GOTBALL);
    }
}

void HomeRun1()
{
    if (game.deepcall) {
        hooks.announcehomerun();
        game.deepcall = 0;
    }
    if (!QuickGame()) {
        ClearOverlay();
        OpenOverlay(1, 0, nullptr, nullptr);
        hooks.excitecrowd(1633, 2);
        rocketcredits = 1;
    }
    game.homerun = 1;
    game.play.trottimer = 0;
    FaceBallAll();
    for (int i = 0; i < 4; i++)
        awardgoal[i] = 4;
    award(PH_HOMERUN2);
}

void HomeRun2()
{
    int16_t before = game.play.trottimer;
    game.play.trottimer = (int16_t)(game.play.trottimer + game.step);
    if (before < TROTSTOPTICKS && game.play.trottimer >= TROTSTOPTICKS) StopBall();
    awardticks += game.step;
    int done = 1;
    for (int i = 0; i < 4; i++) {
        FIELD_PLAYER *r = game.runners[i];
        if (!running(r) || r->lastbase >= 4) continue;
        if (awardticks > RUNNERWAITTICKS) {
            r->lastbase = 4;
            if (i == 0) r->touchedbase = 4;
            r->bits |= RB_SCORED;
            continue;
        }
        done = 0;
        if (r->moveticks == 0) MoveRunnerToBase(r, r->lastbase, r->lastbase + 1, 3);
    }
    if (done) SetPhase(PH_ENDPLAY1);
}

void GroundDouble()
{
    if (awardstep()) SetPhase(PH_ENDPLAY1);
}

void TakeOneBase()
{
    if (awardstep()) SetPhase(PH_ENDPLAY1);
}

void BatterWalked()
{
    game.play.walk = 1;
    game.atbat = 0;
    betweenpitches = 0;
    if (!QuickGame()) hooks.fixedcamera(1);
    FIELD_UMPIRE &plate = game.umpires[0];
    FIELD_PLAYER *b = game.batter;
    awardticks += game.step;
    int umpdone = !plate.active || (plate.anim.flags & FIG_FINISHED);
    int batdone = (b->anim.flags & FIG_FINISHED) || game.count[1] == 4;
    if (!(umpdone && batdone) && awardticks <= RUNNERWAITTICKS) return;
    FieldersFaceHome();
    MarkForcedRunners();
    b->anim.flags = 0;
    MoveRunnerToBase(b, 0, 1, 2);
    hooks.crowdcue((NextRandom() & 1) ? "APPLAUS2" : "APPLAUS1");
    for (int i = 0; i < 4; i++)
        awardgoal[i] = 0;
    award(PH_WALKTOFIRST);
}

namespace
{

// The forced runners of a walk are moved on to the base it gives them. The
// batter's start pushes them only once: a runner turning back to his base
// at that moment refuses the push, stands there with the next base as his
// target, and the walk would wait for him to its bound.
void sendforcedon()
{
    for (int i = 1; i < 4; i++) {
        FIELD_PLAYER *r = game.runners[i];
        int32_t goal = game.play.startbase[i] + 1;
        if (!running(r) || !(r->bits & PB_FORCED) || r->moveticks != 0 || r->lastbase >= goal)
            continue;
        MoveRunnerToBase(r, r->lastbase, goal, RUNMODE_PLAIN);
    }
}

} // namespace

void WalkToFirst()
{
    FIELD_PLAYER *b = game.batter;
    awardticks += game.step;
    if (b->anim.id == AN_HITBYPITCH && awardticks <= RUNNERWAITTICKS) return;
    game.atbat = 0;
    betweenpitches = 0;
    if (!AreRunnersDone() && game.count[2] < 3 && awardticks <= RUNNERWAITTICKS) {
        HoldRunnersOnWalk();
        sendforcedon();
        return;
    }
    if (awardticks > RUNNERWAITTICKS) {
        // A hit batter who never set off is put on first with the others;
        // his walk, left pending, would send him from home again later, off
        // the runners' slots, and a runner put out there is credited to
        // nobody.
        if (b->anim.callback == EvBatterWalks) b->anim.callback = nullptr;
        // Forced runners who never arrived take the base the walk gave them.
        for (int i = 3; i >= 0; i--) {
            FIELD_PLAYER *r = game.runners[i];
            if (!running(r) || !(r->bits & PB_FORCED)) continue;
            uint8_t goal = (uint8_t)(game.play.startbase[i] + 1);
            if (r->lastbase < goal) r->lastbase = goal;
            if (goal >= 4) r->bits |= RB_SCORED;
        }
    }
    FIELD_PLAYER *c = game.fieldteam + POS_C;
    GiveBall(c);
    game.ball.bounces = 0;
    if (game.thrower) AttachController(c, game.thrower->slot);
    StopBall();
    GiveBall(c);
    game.throwto = nullptr;
    game.play.respitcher[b->index] = (uint8_t)(game.pitcher->bits & PB_SLOT);
    SetPhase(PH_ENDPLAY1);
}

void ClearPlayBounds()
{
    gotballticks = 0;
    awardticks = 0;
}

void Gotball()
{
    RealignRandom();
    // Like every other wait of the play, this one has a bound in game ticks,
    // whatever keeps it from its own ends; the count runs across a catch
    // error's return to Ballisloose and is cleared before each pitch.
    gotballticks += game.step;
    if (gotballticks > RUNNERWAITTICKS) {
        gotballexpired();
        return;
    }
    if (playstep(1)) {
        // Knocked loose in a collision: the ball is loose again, to be
        // chased like any other, and no fielder is charged with it.
        PredictPath();
        AssignFieldingRoles();
        SetPhase(PH_BALLISLOOSE);
        return;
    }
    if (game.catchresult == 1) {
        // The ball is loose again. Whether the play carries an error the
        // play's end judges, by what the misplay cost (ErringFielder); a
        // throw that fell short of its receiver is nobody's misplay.
        printdebug("CATCH ERROR! ");
        game.catchresult = 0;
        ClearFieldingPlay();
        PredictPath();
        AssignFieldingRoles();
        SetPhase(PH_BALLISLOOSE);
        return;
    }
    if (game.count[2] >= 3) {
        printdebug("3 OUTS!!  End of the play!");
        SetPhase(PH_ENDPLAY1);
        return;
    }
    if (game.ball.flying) {
        game.run.quietticks = 0;
        return;
    }
    FIELD_PLAYER *h = game.holder, *c = game.fieldteam + POS_C;
    if (h && h != game.pitcher && game.atbat) {
        if (h == c && game.thrower == c && game.throwto == game.pitcher &&
            !IsRunnerStillAdvancing() && !game.play.batterout && c->moveticks == 0) {
            printdebug("TOSS2PITCHER from GOTBALL");
            SetPhase(PH_TOSS2PITCHER);
            return;
        }
        game.atbat = 0;
        betweenpitches = 0;
    }
    if (h == game.pitcher && !game.pitcher->anim.callback && AreRunnersSettled() &&
        !AnyRunnerOffBase()) {
        const int32_t *mound = game.fieldspots[POS_P];
        if (h->anim.pos[0] == mound[0] && h->anim.pos[2] == mound[2]) BatterControl();
        game.play.returntimer = (int16_t)(game.play.returntimer + game.step);
        if (game.play.returntimer > PITCHERRETURNTICKS) {
            SendPitcherHome();
            SetPhase(PH_ENDPLAY1);
        }
        return;
    }
    game.play.returntimer = 0;
    // The quiet-time end: a ball held while nothing moves and nobody is
    // thrown to is a dead ball, whoever holds it.
    int still = h != nullptr;
    for (int i = 0; i < 20 && still; i++) {
        const FIELD_PLAYER &p = game.players[i];
        if ((p.bits & PB_ONFIELD) && p.moveticks != 0) still = 0;
    }
    game.run.quietticks = still ? game.run.quietticks + game.step : 0;
    if (game.run.quietticks > QUIETTICKS) {
        printdebug("Quiet time: end of the play");
        SetPhase(PH_ENDPLAY1);
    }
}
