// derby.cpp - the home run derby: its frame loop and its phase machine from
// the set-up to the end. The home side's first records are the batters
// (batter i in roster slot i), the visitors field a pitcher and a catcher
// only. Each pitch ends in a distance and a home-run flag stored by batter
// and round.
#include "match/derby.h"
#include "animeng.h"
#include "animev.h"
#include "ballflight.h"
#include "batting.h"
#include "cosmetic.h"
#include "cpubat.h"
#include "fieldpos.h"
#include "fireworks.h"
#include "hitgen.h"
#include "hotkeys.h"
#include "matchinput.h"
#include "matchloop.h"
#include "movement.h"
#include "phstate.h"
#include "pitch.h"
#include "pitchdec.h"
#include "pitching.h"
#include "positions.h"
#include "subst.h"
#include "zone.h"
#include "match/hooks.h"
#include "match/overlay.h"
#include "field/loadani.h"
#include "field/grip.h"
#include "field/input.h"
#include "field/park.h"
#include "league/derbyset.h"
#include "cmn/debug.h"
#include "game/control.h"
#include "game/game.h"
#include "game/pacing.h"
#include "game/random.h"
#include "game/ratings.h"
#include "pc/machine.h"
#include "pc/pc.h"

DERBY_STATE derbygame;
int32_t derbypitchstyle;
int32_t derbypitchhand;
int32_t derbypitchtype;
int32_t derbyover;
int32_t derbyshowdist;
int32_t derbymeasure;
int32_t derbyohs;
int32_t derbylongest;
int32_t derbycelebrate;
int32_t derbyrockets;
int32_t derbyrocketwait;

namespace
{

constexpr int32_t CROWDLIFT = 1633;
constexpr int32_t TRACELINE = 24; // the debug console's line of the phase trace
constexpr int16_t AN_CROUCH = 7, AN_WALKPLATE = 98, AN_INBOX = 111;
constexpr int32_t HOMERUNROCKETS = 6;
constexpr int32_t DERBYCELEBRATETICKS = 120, FIRSTLAUNCHTICKS = 20, CELEBRATEMORE = 30;
constexpr int32_t SHOWTICKS = 60;  // the distance shown after the ball came down
constexpr int32_t CHEERFEET = 305; // a drive longer than this draws an "OH"
constexpr int32_t CHEERTICKS = 10;
constexpr int32_t ENDTICKS = 60;    // the end camera's hold
constexpr int32_t READYTICKS = 120; // the pitcher's ready delay
constexpr int32_t CLOCKTICKS = 600; // and the pitch clock

// Each wait of the derby has a bound in game ticks: what it waits on (a
// walk, a ball that never comes down) may never come, a figure stopped
// short.
constexpr int32_t WALKBOUND = 600;
constexpr int32_t FLIGHTBOUND = 1200;
constexpr uint64_t PACEWAIT_US = 1000000;

// What the derby once asked of the sound and the drawing, it counts on its
// own clock: with the organ silent or off, a card slow to finish, or no
// camera at all, the next pitch would come at another tick, and the next
// pitch is another swing. The batter's walk-up tune has its turn: a pitch
// is not counted before that many ticks from the tune's start, the longest
// a tune can sound (the organ's block holds 280,000 samples, 12.7 s at the
// 22,050 a second of the disc's tunes). The end gives the drawing's camera
// a second to move to the scoreboard view before its hold: from the batter's
// view the move takes about three quarters of one.
constexpr int32_t ORGANTURNTICKS = 762;
constexpr int32_t ENDMOVETICKS = 60;

// The delivery by pitch style: the wind-up, the release animation and the
// release point's offset from the spot 64 units towards the plate.
struct DERBY_DELIVERY {
    int16_t windup;
    int16_t release;
    int32_t offset[3];
};
const DERBY_DELIVERY DELIVERIES[3] = {
    {72, 73, {24, 32, -72}}, // style 0 overhand
    {67, 68, {8, 16, -88}},  // style 1 three-quarter
    {74, 75, {-8, 0, -104}}, // styles 2 and 3 sidearm and submarine
};

const PHASEHANDLER PHASES[NUMDERBYPHASES] = {
    DerbySetup,        // 0
    DerbyNewBatter,    // 1
    DerbyPitcherReady, // 2
    DerbyBatterInBox,  // 3
    DerbyPitchBall,    // 4
    DerbySwingResult,  // 5
    DerbyMiss,         // 6
    DerbyMissWait,     // 7
    DerbyHit,          // 8
    DerbyShowDistance, // 9
    DerbyCountBall,    // 10
    DerbyEnd,          // 11
};

FIELD_PLAYER *walker;   // the batter walking off; null none
int32_t lastdressed;    // the batter last dressed; -1 none
int32_t waitticks;      // ticks the current phase has waited
int32_t cheerarmed;     // an "OH" is armed
int32_t cheerticks;     // ticks since it was armed
int32_t landed;         // the drive has come down
int32_t endticks;       // the end's hold
int32_t tuneticks;      // ticks since the batter's walk-up tune began
uint8_t lastmatchphase; // the match phase id last traced
int32_t tracedframe[3]; // the frame line's figures last traced

void resetderby()
{
    derbygame = DERBY_STATE{};
    derbypitchstyle = derbypitchhand = derbypitchtype = 0;
    derbyover = derbyshowdist = derbymeasure = derbyohs = derbylongest = 0;
    derbycelebrate = derbyrockets = derbyrocketwait = 0;
    walker = nullptr;
    lastdressed = -1;
    waitticks = cheerarmed = cheerticks = landed = endticks = 0;
    tuneticks = ORGANTURNTICKS;
    lastmatchphase = 0;
    tracedframe[0] = tracedframe[1] = tracedframe[2] = -1;
}
PC_RESET derbyreset(resetderby);

void setphase(uint8_t id)
{
    derbygame.phaseid = id;
    derbygame.phase = PHASES[id];
    waitticks = 0;
}

int32_t batters()
{
    int32_t n = derbysettings.batters;
    return n < 1 ? 1 : n > DERBYBATTERS ? DERBYBATTERS : n;
}

int32_t rounds()
{
    int32_t n = derbysettings.rounds;
    return n < 1 ? 1 : n > DERBYROUNDS ? DERBYROUNDS : n;
}

FIELD_PLAYER *catcher()
{
    return game.fieldteam + POS_C;
}

const int32_t *boxspot()
{
    return game.batterspots[game.batleft ? 1 : 0];
}

// Each side waits at its own derby spot, off the third- and first-base
// sides of home plate: the batters (the home side) come up from and go
// back to theirs, the pitcher and catcher walk out from the visitors'.
// The spot behind home plate is the pitch camera's: a batter walked
// there passed under the camera, drawn a screen high.
const int32_t *ondeckspot()
{
    return game.derbyspots[SIDE_HOME];
}

const int32_t *fieldersspot()
{
    return game.derbyspots[SIDE_AWAY];
}

int onspot(const FIELD_PLAYER *p, const int32_t *spot)
{
    return p->anim.pos[0] == spot[0] && p->anim.pos[2] == spot[2];
}

// The batter plays a person's controller when slot 0 plays the home side;
// otherwise the computer swings for him.
int personbats()
{
    return game.slotside[0] == SIDE_HOME;
}

// Hands: 0 right, 1 left; a switch hitter bats against the pitcher's hand.
uint8_t battinghand(const FIELD_PLAYER *b)
{
    uint32_t bats = b->attr ? GetAttr(*b->attr, AF_BATS) : 0;
    if (bats == 2) return game.pitcher && ThrowsLeft(game.pitcher->attr) ? 0 : 1;
    return bats == 1 ? 1 : 0;
}

// The frame's line, when one of its figures changed.
void traceframe()
{
    int32_t *shown = tracedframe;
    int32_t now[3] = {derbyohs, derbyshowdist, game.ball.offwall};
    if (now[0] == shown[0] && now[1] == shown[1] && now[2] == shown[2]) return;
    for (int i = 0; i < 3; i++)
        shown[i] = now[i];
    printdebugat(0, TRACELINE - 1, "oh's %d shd:%d offw:%d ", (int)now[0], (int)now[1],
                 (int)now[2]);
}

// The phase's line goes to the trace once, when the phase is new to it.
int newtrace()
{
    if (derbygame.tracedid == derbygame.phaseid) return 0;
    derbygame.tracedid = derbygame.phaseid;
    return 1;
}

void tracephase(const char *text)
{
    if (newtrace()) printdebugat(0, TRACELINE, "%s", text);
}

void statuspanel()
{
    OpenOverlay(OVL_DERBYSTATUS, 0, nullptr, nullptr);
}

void distancepanel()
{
    derbyshowdist = 1;
    OpenOverlay(OVL_DERBYDISTANCE, 0, nullptr, nullptr);
}

// The batter leaves for the on-deck spot and gives up his controller.
void walkoff(FIELD_PLAYER *b)
{
    if (!b) return;
    b->bits = (b->bits & ~PB_WALKMODE) | (WALK_PLATE << PB_WALKSHIFT);
    b->anim.next = NOANIM;
    BeginPlayerMove(b, b->anim.pos, ondeckspot(), MOVE_LEAVING);
    walker = b;
    DetachController(b);
}

// The pitcher's options as the pause menu left them.
void pitchoptions()
{
    FIELD_PLAYER *p = game.pitcher;
    if (p && p->attr) SetAttr(*p->attr, AF_THROWS, (uint32_t)derbypitchhand & 1);
    game.pitchkind = (uint8_t)DerbyPitchType(derbypitchtype);
    game.play.pitchtype = game.pitchkind;
}

void evrelease(ANIM_STATE *)
{
    DerbyPitchRelease();
}

// The pitch's working fields, as a pitch of the match clears them.
void clearpitch()
{
    game.play.pitchstate = game.swingkind = game.ctl.swung = game.play.inzone = 0;
    game.strike = game.pitchloc = game.hitbatter = 0;
    game.play.contacttiming = game.play.contactquality = 0;
    game.play.hitdir = game.play.hitside[0] = game.play.hitside[1] = 0;
    game.hitkind = game.deepcall = game.playlive = game.homerun = 0;
    game.play.aimset = game.play.hitcontact = 0;
    game.play.aim[0] = game.play.aim[1] = 0;
    game.play.releaseheight = 88;
    game.ball.foul = game.ball.deep = game.ball.overwall = game.ball.offwall = 0;
    game.ball.bounces = 0;
    landed = 0;
}

// The celebration of a home run: its rockets go up one by one, and the
// pitch waits while it lasts. 1 while it does. The launches' spacing is
// drawn from the shared numbers: while rockets fly the celebration goes on,
// so it sets when the next pitch comes.
int celebrating()
{
    if (derbycelebrate < CELEBRATEMORE && FireworksActive()) derbycelebrate += CELEBRATEMORE;
    if (derbycelebrate == 0) return 0;
    derbycelebrate -= game.step;
    if (derbyrockets > 0) {
        if (derbyrocketwait > 0) {
            derbyrocketwait -= game.step;
        } else {
            derbyrocketwait = 4 + (int32_t)(NextRandom() & 15);
            derbyrockets--;
            rocketcredits += 2;
        }
    }
    if (derbycelebrate > 0) return 1;
    derbycelebrate = 0;
    hooks.cameraredraw(0);
    return 0;
}

// The pitch is stored and the derby moves on to the next turn.
void storepitch()
{
    DERBY_STATE &d = derbygame;
    if (d.batter >= 0 && d.batter < DERBYBATTERS && d.round >= 0 && d.round < DERBYROUNDS) {
        d.distances[d.batter][d.round] = d.distance;
        d.homeruns[d.batter][d.round] = d.homerun;
    }
    int32_t alternate = derbysettings.alternate && batters() > 1;
    DERBY_NEXT next = DerbyNextTurn(d.batter, d.round, batters(), rounds(), alternate);
    FIELD_PLAYER *b = game.batter;
    uint8_t phase = DP_NEWBATTER;
    if (alternate) {
        // The status panel shows the round just hit as counted.
        d.round++;
        statuspanel();
        d.round--;
        derbyshowdist = 0;
        walkoff(b);
        if (!next.over) hooks.crowdcue("APPLAUS1");
    } else if (!next.over && next.batter == d.batter) {
        derbyshowdist = 0;
        statuspanel();
        phase = DP_PITCHERREADY;
    } else {
        derbyshowdist = 0;
        d.round++;
        statuspanel();
        d.round--;
        walkoff(b);
    }
    d.batter = next.batter;
    d.round = next.round;
    if (next.over) {
        game.atbat = 1;
        derbyover = 1;
    }
    setphase(phase);
}

} // namespace

int32_t DerbyPitchType(int32_t option)
{
    return option >= 2 ? PT_BREAKIN : option;
}

DERBY_NEXT DerbyNextTurn(int32_t batter, int32_t round, int32_t batters, int32_t rounds,
                         int32_t alternate)
{
    if (alternate && batters > 1) {
        if (batter + 1 < batters) return {batter + 1, round, 0};
        if (round + 1 < rounds) return {0, round + 1, 0};
        return {batter, round, 1};
    }
    if (round + 1 < rounds) return {batter, round + 1, 0};
    if (batter + 1 < batters) return {batter + 1, 0, 0};
    return {batter, 0, 1};
}

void InitDerby(DERBY_STATE *state)
{
    derbyshowdist = 0;
    *state = DERBY_STATE{};
    OpenOverlay(OVL_DERBYVALUE, 1, nullptr, nullptr);
    hooks.derbystart(state);
    state->tracedid = DP_BATTERINBOX;
    state->state = DERBY_RUNNING;
    derbyover = 0;
    state->batter = 0;
    state->round = 0;
    state->phaseid = DP_SETUP;
    state->phase = DerbySetup;
    for (int i = 0; i < 4; i++)
        game.runners[i] = nullptr;
    walker = nullptr;
    lastdressed = -1;
    derbyohs = derbylongest = derbymeasure = 0;
    derbycelebrate = derbyrockets = derbyrocketwait = 0;
    waitticks = cheerarmed = cheerticks = landed = endticks = 0;
    tuneticks = ORGANTURNTICKS;
}

void DerbySetup()
{
    printdebug("\f");
    game.batside = SIDE_HOME;
    game.batteam = &game.players[0];
    game.fieldteam = &game.players[10];
    game.pitcher = game.fieldteam + POS_P;
    game.fielder[0] = catcher();
    for (int i = 1; i < 8; i++)
        game.fielder[i] = nullptr;
    QueueFielderIdle();
    FIELD_PLAYER *c = catcher();
    BeginPlayerMove(c, fieldersspot(), game.fieldspots[POS_C], MOVE_TOSPOT);
    c->anim.next = AN_CROUCH;
    c->anim.nextdir = 0;
    FIELD_PLAYER *p = game.pitcher;
    p->anim.pos[0] = fieldersspot()[0];
    p->anim.pos[1] = fieldersspot()[1];
    p->anim.pos[2] = fieldersspot()[2];
    SendPlayerTo(p, fieldersspot(), game.fieldspots[POS_P], MOVE_TOSPOT);
    walker = nullptr;
    lastdressed = -1;
    setphase(DP_NEWBATTER);
}

void DerbyNewBatter()
{
    if (newtrace())
        printdebugat(0, TRACELINE, "Phase newbatter      wlkr:%d             ",
                     walker ? (int)walker->index : -1);
    betweenpitches = 1;
    windup = released = 0;
    if (walker && (walker->bits & PB_ONFIELD)) {
        waitticks += game.step;
        if (waitticks < WALKBOUND) return;
        // Stopped short: he is taken off where he stands.
        walker->bits &= ~PB_ONFIELD;
        walker->moveticks = 0;
    }
    walker = nullptr;
    if (derbyover) {
        setphase(DP_END);
        return;
    }
    DERBY_STATE &d = derbygame;
    int32_t index = d.batter;
    FIELD_PLAYER *b = &game.players[index];
    b->attr = &game.attribs[SIDE_HOME][index];
    b->bits = (b->bits & ~PB_SLOT) | (uint32_t)index;
    game.batter = b;
    if (index != lastdressed) {
        hooks.nextorgantune();
        tuneticks = 0;
        game.team[SIDE_HOME] = derbysettings.teams[index];
        hooks.dressbatter();
        lastdressed = index;
    }
    game.batleft = battinghand(b);
    SetBatterZone();
    game.stance = (uint8_t)BattingStance(b->attr);
    if (!game.type) Loadstance(game.stance);
    game.count[0] = game.count[1] = 0;
    b->bits = (b->bits & ~(PB_WALKMODE | PB_OUT)) | (WALK_PLATE << PB_WALKSHIFT);
    b->anim.next = NOANIM;
    BeginPlayerMove(b, ondeckspot(), boxspot(), 0);
    b->anim.next = AN_INBOX;
    PitcherIdle();
    derbyshowdist = 0;
    statuspanel();
    printdebug("New derby batter %s: batter %d slot %d", game.names[SIDE_HOME][index], (int)index,
               (int)index);
    printdebug("  teams home %d visitors %d", (int)game.team[SIDE_HOME], (int)game.team[SIDE_AWAY]);
    printdebug("  skin %d height:%d w:%d  width:%d   ", (int)AttrOrZero(b->attr, AF_SKIN),
               (int)AttrOrZero(b->attr, AF_HEIGHT), (int)AttrOrZero(b->attr, AF_WEIGHT),
               (int)game.boxlat);
    setphase(DP_PITCHERREADY);
}

void DerbyPitcherReady()
{
    if (newtrace())
        printdebugat(0, TRACELINE, "Phase pitcher ready %d %d   ", (int)derbygame.batter,
                     (int)derbygame.round);
    // The last drive is dead: a ball still rolling would be taken for the
    // next pitch reaching the catcher.
    StopBall();
    game.ball.foul = 0;
    game.atbat = 1;
    derbylongest = 0;
    hooks.derbynewball();
    FIELD_PLAYER *p = game.pitcher;
    const int32_t *spot = game.fieldspots[POS_P];
    if (p->anim.pos[0] != spot[0] || p->anim.pos[1] != spot[1] || p->anim.pos[2] != spot[2]) {
        waitticks += game.step;
        if (waitticks < WALKBOUND) return;
        // Stopped short of the rubber: he is put on it.
        p->moveticks = 0;
        for (int k = 0; k < 3; k++)
            p->anim.pos[k] = spot[k];
    }
    setphase(DP_BATTERINBOX);
}

void DerbyBatterInBox()
{
    tracephase("Phase batterinbox  ");
    PitcherIdle();
    FIELD_PLAYER *b = game.batter;
    int walking = b->anim.id == AN_WALKPLATE;
    waitticks += game.step;
    if (!onspot(b, boxspot()) && walking && waitticks < WALKBOUND) return;
    if (walking || !onspot(b, boxspot())) {
        b->moveticks = 0;
        b->anim.pos[0] = boxspot()[0];
        b->anim.pos[2] = boxspot()[2];
        if (!game.type) Loadstance(game.stance);
        game.count[0] = game.count[1] = 0;
    }
    b->anim.next = NOANIM;
    SetAnimation(&b->anim, AN_INBOX, KEEPDIR, 0);
    if (personbats()) {
        ClearSlotControl(SIDE_HOME, 0);
        AttachController(b, &game.slots[0]);
    }
    game.readydelay = game.frames + READYTICKS;
    game.pitchclock = game.frames + CLOCKTICKS;
    derbygame.showtimer = 0;
    derbygame.distance = 0;
    derbygame.homerun = 0;
    setphase(DP_PITCHBALL);
}

void DerbyPitchBall()
{
    if (newtrace())
        printdebugat(0, TRACELINE, "Phase pitchball hand:%d  rad:%d         ", (int)derbypitchhand,
                     (int)radargun);
    BatterControl();
    PitcherIdle();
    if (!IsPitchAllowed()) return;
    betweenpitches = 0;
    windup = 1;
    clearpitch();
    FIELD_PLAYER *p = game.pitcher;
    p->anim.next = NOANIM;
    int32_t style = derbypitchstyle & 3;
    const DERBY_DELIVERY &d = DELIVERIES[style < 2 ? style : 2];
    p->anim.flags = 0;
    SetAnimation(&p->anim, d.windup, KEEPDIR, 0);
    SetEventCallback(&p->anim, evrelease, 0);
    released = 1;
    SetAnimation(&game.batter->anim, ANIM_BATSTANCEREADY, KEEPDIR, 0);
    if (!game.batter->slot) PlanCpuBatter();
    game.play.newpitch = 1;
    if (curoverlay == OVL_DERBYSTATUS) CloseOverlay(OVL_DERBYSTATUS);
    setphase(DP_SWINGRESULT);
}

void DerbyPitchRelease()
{
    FIELD_PLAYER *p = game.pitcher;
    if (!p) return;
    p->anim.callback = nullptr;
    int32_t style = derbypitchstyle & 3;
    const DERBY_DELIVERY &d = DELIVERIES[style < 2 ? style : 2];
    int32_t sense = ThrowsLeft(p->attr) ? -1 : 1;
    const int32_t *spot = game.fieldspots[POS_P];
    int32_t from[3] = {spot[0] + 64 + sense * d.offset[0], game.play.releaseheight + d.offset[1],
                       spot[2] - 64 + sense * d.offset[2]};
    SetAnimation(&p->anim, d.release, KEEPDIR, 0);
    SetEventCallback(&p->anim, EvPitcherRecover, 0);
    int32_t to[3] = {-32, (game.zonetop + game.zonebottom) / 2, 32};
    game.pitchspeed = GetPitchSpeed(game.pitchkind);
    game.pitchtempo = (game.pitchspeed * 25 - 500) / 64;
    hooks.playeffect(BANK_GAME, 17);
    game.play.pitchstate = 1;
    ThrowPitch(from, to, 0);
    game.thrower = p;
    game.throwto = catcher();
    SetAnimation(&game.batter->anim, ANIM_BATREADY, KEEPDIR, 0);
}

void DerbySwingResult()
{
    int32_t result = ResolveSwing();
    if (result < 0) {
        setphase(DP_MISS);
    } else if (result > 0) {
        setphase(DP_HIT);
    } else {
        // A pitch that never left the hand (a wind-up cut short) is a miss;
        // so is one the swing never settles (a ball left neither flying nor
        // dead), held to the flight's bound.
        waitticks += game.step;
        int dead = game.ball.state == 0 && !game.pitchflying && !game.ball.flying;
        if (waitticks >= (dead ? WALKBOUND : FLIGHTBOUND)) setphase(DP_MISS);
    }
}

void DerbyMiss()
{
    betweenpitches = 1;
    setphase(DP_MISSWAIT);
}

void DerbyMissWait()
{
    waitticks += game.step;
    if (!(game.batter->anim.flags & FIG_FINISHED) && waitticks < WALKBOUND) return;
    setphase(DP_COUNTBALL);
}

void DerbyHit()
{
    betweenpitches = 1;
    game.atbat = 0;
    int32_t at[3];
    at[0] = game.runbases[4][0] + game.play.aim[0];
    at[1] = game.play.releaseheight + game.play.aim[1];
    at[2] = game.runbases[4][2] + game.play.aim[0];
    GenerateHit(at);
    derbymeasure = 1;
    hooks.raisecrowd(CROWDLIFT);
    derbygame.showtimer = 0;
    distancepanel();
    setphase(DP_SHOWDISTANCE);
}

void DerbyShowDistance()
{
    BALL_STATE &ball = game.ball;
    if (newtrace()) printdebugat(0, TRACELINE, "Phase SHowdist bc:%d         ", (int)ball.bounces);
    DERBY_STATE &d = derbygame;
    if (!d.homerun && ball.overwall && ball.firstflight && !ball.foul) {
        d.homerun = 1;
        ball.state = 0;
        derbyrockets = HOMERUNROCKETS;
        derbycelebrate = DERBYCELEBRATETICKS;
        derbyrocketwait = FIRSTLAUNCHTICKS;
        statuspanel();
        distancepanel();
        hooks.raisecrowd(CROWDLIFT);
        hooks.playeffect(BANK_CROWD, 34);
    }
    static const int32_t plate[3] = {0, 0, 0};
    if (ball.bounces == 0 && !landed) {
        d.distance = (int16_t)GetDistanceFeet(plate, ball.pos);
        if (d.distance > derbylongest) derbylongest = d.distance;
    } else {
        landed = 1;
        if (derbymeasure) {
            derbymeasure = 0;
            if (derbylongest > CHEERFEET && !ball.offwall) {
                cheerarmed = 1;
                cheerticks = 0;
            }
        }
    }
    if (cheerarmed) {
        cheerticks += game.step;
        if (cheerticks > CHEERTICKS) {
            cheerarmed = 0;
            derbyohs++;
            hooks.crowdcue("OH");
        }
    }
    // The result is shown for a while once the drive came down; a drive
    // that never does is held to a bound.
    waitticks += game.step;
    if (landed) d.showtimer = (int16_t)(d.showtimer + game.step);
    if (d.showtimer > SHOWTICKS || ball.state == 0 || waitticks >= FLIGHTBOUND) {
        setphase(DP_COUNTBALL);
    }
}

void DerbyCountBall()
{
    tracephase("Phase Countaball    ");
    if (celebrating()) return;
    // The walk-up tune has its turn before the pitch is counted; a game
    // nobody watches has no organ.
    if (!game.type && tuneticks < ORGANTURNTICKS) return;
    storepitch();
}

void DerbyEnd()
{
    tracephase("Phase end of derby  ");
    switch (derbyover) {
    case 1:
        derbyshowdist = 0;
        if (curoverlay == OVL_DERBYDISTANCE || curoverlay == OVL_HOMERUN) CloseOverlay(curoverlay);
        hooks.cameramode(6);
        hooks.excitecrowd(CROWDLIFT, 2);
        hooks.playeffect(BANK_CROWD, 35);
        derbyover = 2;
        break;
    case 2:
        waitticks += game.step;
        if (waitticks < ENDMOVETICKS) return;
        endticks = 0;
        derbyover = 3;
        break;
    default:
        endticks += game.step;
        if (endticks < ENDTICKS) return;
        derbyover = 0;
        derbygame.state = DERBY_OVER;
        break;
    }
}

namespace
{

// Frame pacing: the frame waits until the pace counter has run out.
void pace()
{
    uint64_t start = pcclock_us();
    while (framepace && pcclock_us() - start < PACEWAIT_US)
        pcidle();
    framepace = 2;
}

void suspendedstep()
{
    if (menumark > game.frames) menumark = game.frames;
    menustep = game.frames - menumark;
    menumark = game.frames;
    game.step = menustep;
}

// One tick of the derby, as a sub-step of the match is: the drives, the
// pitches and the swings then come out the same whether a frame took one
// tick or three, drawn, sounded or neither.
void runstep()
{
    if (tuneticks < ORGANTURNTICKS) tuneticks += game.step;
    PollMatchInput();
    UpdateBall(game.step);
    UpdateFigures();
    if (game.phaseid != lastmatchphase) {
        printdebugat(0, TRACELINE + 1, "Current Phase %d    ", (int)game.phaseid);
        lastmatchphase = game.phaseid;
    }
    DERBY_STATE &d = derbygame;
    if (d.phase) d.phase();
    UpdateFireworks();
    if (substepwatch) substepwatch();
}

// The frame's ticks, one sub-step each. Each sees the game's clock at its
// own tick, not at the frame's last: the pitch's delays are counted on that
// clock, and the tick a frame happened to end on would move the pitch.
void runticks(int32_t n)
{
    int32_t end = game.frames, late = 0;
    game.step = 1;
    for (int32_t i = 0; i < n && derbygame.state == DERBY_RUNNING && !game.suspend; i++) {
        int32_t at = end - (n - 1 - i);
        game.frames = at;
        runstep();
        late += game.frames - at; // the timer's ticks while it ran
    }
    game.frames = end + late;
    game.step = n;
}

} // namespace

void RunDerbyFrame()
{
    traceframe();
    FIELD_PLAYER *p = game.pitcher;
    if (p && p->attr && derbygame.phaseid != DP_SETUP) pitchoptions();
    if (game.suspend) {
        suspendedstep();
        PollMatchInput();
        StepSideShow();
    } else {
        StepSideShow();
        runticks(StepGameTicks());
    }
    hooks.renderframe();
    hooks.presentframe();
    pace();
    hooks.updatecrowd(0);
    HandleHotKeys();
    if (derbyshowdist && curoverlay == OVL_NONE)
        OpenOverlay(OVL_DERBYDISTANCE, 0, nullptr, nullptr);
    framecount++;
    matchframes++;
}

int32_t RunHomeRunDerby()
{
    game.derbymode = 1;
    InitMatch();
    ResetFireworks();
    SeedCosmetic(0x5DEECE66u ^ ((uint32_t)game.team[SIDE_AWAY] << 16) ^ game.stadium);
    if (!game.type) {
        hooks.loadgamebank();
        hooks.loadcrowd();
        hooks.openorgan();
    }
    game.atbat = 1;
    game.derbymode = 1;
    ClearMatchNotices();
    hooks.initdirector();
    InitDerby(&derbygame);
    hooks.excitecrowd(CROWDLIFT, 2);
    UnlockSlots();
    hooks.crowdcue("APPLAUS1");
    hooks.linescore();
    if (game.slots[0].device < 0) game.slots[0].device = 0;
    // The clock and the frames' pace start together and afresh, so that the
    // frames fall on the same ticks in every derby of the program: a
    // person's key reaches the derby at the end of a frame, and a tick
    // later is another swing. The devices are read once first: the first
    // read of a stick that is not there waits out the game port's timing,
    // a tenth of a second the first frame would otherwise run late by, in
    // the program's first derby and no other.
    uint32_t padwords[NUMPADS];
    ReadInputDevices(padwords);
    game.tick60 = game.frames = game.lastframe = 0;
    framepace = 0;
    menumark = 0;
    while (derbygame.state == DERBY_RUNNING)
        RunDerbyFrame();
    game.derbymode = 0;
    return derbygame.state == DERBY_QUIT ? 1 : 0;
}
