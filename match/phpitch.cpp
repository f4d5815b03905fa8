// phpitch.cpp - the pitch cycle up to the throw: a half-inning's start, the
// batter coming up, the defence getting set, the catcher's toss back and
// the pitch set-up until a pitch or a pickoff is thrown.
#include "phstate.h"
#include "field/loadani.h"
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
#include "pitch.h"
#include "pitchdec.h"
#include "game/ratings.h"
#include "throw.h"
#include "game/umpire.h"
#include "zone.h"
#include "cmn/debug.h"
#include "pc/machine.h"
#include "link/link.h"
#include "match/linkplay.h"
#include "game/game.h"
#include "game/random.h"
#include "roles.h"
#include "fielding.h"
#include "cpurun.h"
#include "runctl.h"
#include "runners.h"
#include "batting.h"
#include "cpubat.h"
#include "hitgen.h"
#include "pitching.h"
#include "formation.h"
#include "manager.h"
#include "playrules.h"
#include "rules/choices.h"

#include <cstddef>
#include <cstring>

int32_t pitcherwarn;
int32_t pitcherwaived;
int32_t snapplayers;
int32_t sidedelay;
int32_t fromstretch;
int32_t settime;
int32_t windup;
int32_t released;

namespace
{

// Ticks the pinch-hitter warning has held the match.
int32_t warnticks;
// Ticks the defence has been waited for before this pitch.
int32_t readyticks;

void resetphpitch()
{
    pitcherwaived = warnticks = readyticks = 0;
    pitcherwarn = snapplayers = sidedelay = fromstretch = settime = windup = released = 0;
}
PC_RESET phpitchreset(resetphpitch);

// The [Game] block of the record, from its first field to its last.
constexpr size_t PLAYSTATEFROM = offsetof(GAME_DEF, play.battersup);
constexpr size_t PLAYSTATETO = offsetof(GAME_DEF, play.respitcher) + sizeof game.play.respitcher;

constexpr int16_t AN_WALKUP = 9, AN_WALKOFF = 15, AN_WALKPLATE = 98;
constexpr int16_t AN_INBOX = 111, AN_SETTLED = 104, AN_READY = 100;
constexpr int16_t AN_CROUCH = 7, AN_TOSS = 8, AN_CATCHTOSS = 66, AN_TOMOUND = 77;
constexpr int32_t TOSSSPEED = 80, TOSSHEIGHT = 112;
// Ticks the pitch set-up waits for the pitcher and catcher to reach their
// spots before it puts them there.
constexpr int32_t READYWAITTICKS = 600;
// The sideways target of a pitch thrown down the middle: the plate's line
// less 32, moved by the standard target offset of 11.
constexpr int32_t STANDARDTARGETX = -32 + 11;
constexpr uint32_t SETBIT = EV_SET; // the pitcher's frame shows him set

FIELD_PLAYER *catcher()
{
    return game.fieldteam + POS_C;
}

int busy(const FIELD_PLAYER *p)
{
    return (p->anim.flags & FIG_LOCKED) != 0;
}

int onspot(const FIELD_PLAYER *p, const int32_t *spot)
{
    return p->anim.pos[0] == spot[0] && p->anim.pos[2] == spot[2];
}

const int32_t *boxspot()
{
    return game.batterspots[game.batleft ? 1 : 0];
}

void openpanel5()
{
    if (!game.play.showpanel5) return;
    OpenOverlay(5, 0, nullptr, nullptr);
    game.play.showpanel5 = 0;
}

void batterinbox(FIELD_PLAYER *b)
{
    int16_t a = b->anim.id;
    if (a != AN_WALKUP && a != AN_WALKOFF && a != AN_WALKPLATE) return;
    SetAnimation(&b->anim, AN_INBOX, KEEPDIR, 0);
    game.stance = (uint8_t)BattingStance(b->attr);
    game.play.batterout = game.play.atbatover = 0;
}

void setfielders()
{
    FIELD_PLAYER *f = game.fieldteam;
    game.pitcher = f + POS_P;
    static const uint8_t order[8] = {POS_C, POS_1B, POS_2B, POS_3B, POS_SS, POS_LF, POS_CF, POS_RF};
    for (int i = 0; i < 8; i++)
        game.fielder[i] = f + order[i];
}

// Hands: 0 right, 1 left; a switch hitter bats against the pitcher's hand.
uint8_t battinghand(const FIELD_PLAYER *b)
{
    uint32_t bats = b->attr ? GetAttr(*b->attr, AF_BATS) : 0;
    if (bats == 2) return ThrowsLeft(game.pitcher->attr) ? 0 : 1;
    return bats == 1 ? 1 : 0;
}

void nextbatters()
{
    game.batter = GetLineupBatter(game.batside, 0);
    game.runners[4] = GetLineupBatter(game.batside, 1);
}

// Whether the side has a pitcher who could be put in: one of its roster
// with the pitcher's position who has not played in this game.
int pitcherleft(int32_t side)
{
    for (int32_t slot = 0; slot < game.nplayers[side] && slot < ROSTERSIZE; slot++)
        if (NaturalPosition(&game.attribs[side][slot]) == POS_P && !HasAppeared(side, slot))
            return 1;
    return 0;
}

// A pitcher who cannot pitch stops the half-inning behind the warning
// panel until the manager puts a pitcher in; a quick-simulated game has no
// panel to clear it, so its manager changes pitchers at once.
int pitchermissing()
{
    FIELD_PLAYER *p = game.pitcher;
    if (NaturalPosition(p->attr) == POS_P) return 0;
    printdebug("Pitcher aint a pitcher!!  %d %d        %s  ", (int)p->index,
               (int)(p->bits & PB_SLOT), game.names[FieldSide()][p->bits & PB_SLOT]);
    if (QuickGame()) {
        // Nobody can answer the panel here: the manager's change is made at
        // once, and whoever then stands on the mound pitches.
        ChangePitcherIfTired();
        return 0;
    }
    // A warning nobody can answer would hold the match for good: with no
    // pitcher left to put in, or once the warning has been waited out, the
    // player on the mound pitches.
    if (pitcherwaived || !pitcherleft(FieldSide())) {
        printdebug("No pitcher put in: the player on the mound pitches");
        ChangePitcherIfTired();
        return 0;
    }
    if (!pitcherwarn) {
        OpenOverlay(OVL_PINCHWARNING, 0, nullptr, nullptr);
        game.suspend = 1;
        menumark = game.frames;
        pitcherwarn = 1;
        warnticks = 0;
    }
    return 1;
}

int warningup()
{
    return curoverlay == OVL_PINCHWARNING || curoverlay == OVL_PINCHWARNING2 ||
           curoverlay == OVL_ROSTER;
}

void finishmoves()
{
    for (FIELD_PLAYER &p : game.players) {
        for (int guard = 0; guard < 4096 && (p.bits & PB_ONFIELD) && p.moveticks != 0; guard++)
            UpdatePlayerMove(&p);
    }
}

} // namespace

void ResetPlayState()
{
    resetphpitch();
    sideshow = 0;
    std::memset((char *)&game + PLAYSTATEFROM, 0, PLAYSTATETO - PLAYSTATEFROM);
    game.play.pickoff = NOBASE;
    game.play.pitchout = 16;
    game.play.targetoffset = 11;
    game.play.releaseheight = 88;
    for (uint8_t &r : game.play.respitcher)
        r = NOPITCHERSLOT;
}

int32_t QuickGame()
{
    return game.type == 1;
}

void RealignRandom()
{
    randidx = substeps % 200;
    randsyncstep = substeps;
}

int32_t FieldSide()
{
    return game.batside ? 0 : 1;
}

void SendPitcherHome()
{
    FIELD_PLAYER *p = game.pitcher;
    if (p && !onspot(p, game.fieldspots[POS_P]))
        SendPlayerTo(p, p->anim.pos, game.fieldspots[POS_P], MOVE_TOSPOT);
}

void StepPinchWarning(int32_t ticks)
{
    if (!pitcherwarn || !warningup()) return;
    warnticks += ticks;
    if (warnticks < PINCHWARNBOUND) return;
    printdebug("Pinch-hitter warning unanswered after %d ticks", (int)warnticks);
    pitcherwaived = 1;
    pitcherwarn = 0;
    CloseToGame();
}

void StartHalfInning()
{
    // The warning holds the half-inning while it, or the roster panel it
    // opened, is up; closed, it has been answered.
    if (pitcherwarn) {
        if (warningup()) return;
        pitcherwarn = 0;
    }
    game.fieldteam = &game.players[game.batside == SIDE_AWAY ? 0 : 10];
    game.batteam = &game.players[game.batside == SIDE_AWAY ? 10 : 0];
    setfielders();
    game.play.battersup = 0;
    game.play.newhalf = 1;
    for (uint8_t &r : game.play.respitcher)
        r = NOPITCHERSLOT;
    if (pitchermissing()) return;
    pitcherwaived = 0;

    nextbatters();
    ResetControllerSlots();
    GiveBall(game.pitcher);
    TakeTheField();
    QueueFielderIdle();
    if (snapplayers) {
        snapplayers = 0;
        finishmoves();
    }
    SetOutfieldSettings(4, 1);
    PlaceUmpires();
    RebuildRunnerSlots();
    SetInfieldFormation(0, 1);
    if (!game.demo) {
        ResetControllerSlots();
        AssignAllSlots();
    }
    openpanel5();
    if (!QuickGame()) hooks.crowdcue("APPLAUS1");
    game.count[2] = 0;
    game.play.firstpitch = 1;
    // Every half inning begins with the normal running style, whatever a
    // manager chose for the last one; a quick game, which never runs the
    // managers' reset, begins with it too.
    game.run.runstyle = 1;
    SetPhase(PH_SHOWLINESCORE);
}

// After a side change the line score stands for 90 ticks over the
// overview camera. The simulation does not wait for the camera to arrive:
// how long a camera takes differs between views and machines, and the
// shared numbers are realigned from the sub-step count, so a wait on it
// would make the game depend on what is shown.
void ShowLineScore()
{
    if (sidedelay && !QuickGame()) {
        RealignRandom();
        sidedelay += game.step;
        if (sidedelay < SIDEDELAYTICKS) return;
    }
    sidedelay = 0;
    if (!QuickGame()) {
        hooks.excitecrowd(1633, 2);
        OpenOverlay(17, 0, nullptr, nullptr);
    }
    game.play.catchersign = 0;
    SetPhase(PH_NEWBATTER1);
}

void NewBatter1()
{
    RealignRandom();
    openpanel5();
    SetPhase(PH_NEWBATTER2);
}

void NewBatter2()
{
    SetPhase(PH_NEWBATTER3);
}

void NewBatter3()
{
    // The camera's move is not waited for (see ShowLineScore).
    if (CountLinkMachines() == 2) ResyncLink();
    hooks.dropbackground(2);
    hooks.nextorgantune();
    nextbatters();
    FIELD_PLAYER *b = game.batter;
    hooks.batterlogo();
    hooks.announcebatter(LookupSpeechNumber(b), game.team[game.batside], game.play.battersup == 0);
    game.play.battersup++;
    // The half-inning summary stands until the pitch set-up replaces it
    // with the batter box: opened over it here, it was gone before a
    // frame had shown it.
    if (curoverlay != OVL_INNING && !QuickGame()) OpenOverlay(OVL_BATTERBOX, 0, nullptr, nullptr);
    RebuildRunnerSlots();

    game.batleft = battinghand(b);
    game.count[0] = game.count[1] = 0;
    ClearOffensiveOrders();
    game.play.batterout = game.play.atbatover = 0;
    FIELD_PLAYER *c = catcher();
    if (c->moveticks == 0) SetReadyStance(c, 0);
    // His last time on the bases is over.
    b->bits = (b->bits & ~PB_OUT) | PB_ONFIELD;
    b->lastbase = 0;
    b->touchedbase = 0;
    b->anim.next = NOANIM;
    BeginPlayerMove(b, game.dugouts[game.batside], boxspot(), MOVE_TOSPOT);
    game.stance = (uint8_t)BattingStance(b->attr);
    if (!QuickGame()) Loadstance(game.stance);

    PositionFielders(POSMODE_HOLD);
    SetBatterZone();
    SetOutfieldSettings(4, 0);
    SetInfieldFormation(0, 1);
    AttachOwnerController(b);
    GiveBattingSlot(b);
    game.atbat = 1;
    betweenpitches = 1;
    SetPhase(PH_SAMEBATTERUP1);
}

void SameBatterup1()
{
    RealignRandom();
    openpanel5();
    SetPhase(PH_SAMEBATTERUP2);
}

void SameBatterup2()
{
    SendRunnersBack();
    FieldersFaceHome();
    FIELD_PLAYER *b = game.batter;
    if (onspot(b, boxspot()))
        batterinbox(b);
    else if (b->moveticks != 0)
        return;
    PositionFielders(POSMODE_HOLD);
    game.play.newpitch = 1;
    game.atbat = 1;
    betweenpitches = 1;
    SetPhase(PH_DEFENSEREADY);
}

void DefenseReady()
{
    FIELD_PLAYER *b = game.batter;
    if (b->anim.id == AN_INBOX) {
        if (!(b->anim.flags & FIG_FINISHED)) return;
        SetAnimation(&b->anim, AN_SETTLED, KEEPDIR, 0);
    }
    BatterControl();
    FIELD_PLAYER *c = catcher();
    int ready = onspot(game.pitcher, game.fieldspots[POS_P]) && onspot(c, game.fieldspots[POS_C]);
    game.throwto = nullptr;
    if (!ready) {
        readyticks += game.step;
        if (readyticks <= READYWAITTICKS) {
            PositionFielders(POSMODE_HOLD);
            return;
        }
        // The wait has its bound: a catcher stranded beyond the wall, whose
        // every step back is refused as crossing it, held a quick game
        // here for good.
        printdebug("Defence not ready: pitcher and catcher put on their spots");
        PlacePlayer(game.pitcher, game.fieldspots[POS_P], -1, KEEPDIR);
        PlacePlayer(c, game.fieldspots[POS_C], -1, KEEPDIR);
    }
    readyticks = 0;
    if (!game.play.catchersign) {
        if (busy(c)) return;
        SetAnimation(&c->anim, AN_CROUCH, KEEPDIR, 0);
        game.play.catchersign = 1;
        return;
    }
    if (game.holder == game.pitcher) {
        SetPhase(PH_BEGINLEADOFFS);
        return;
    }
    if (busy(c)) return;
    c->anim.next = NOANIM;
    SetAnimation(&c->anim, AN_TOSS, KEEPDIR, 0);
    SetPhase(PH_TOSS2PITCHER);
}

void Toss2pitcher()
{
    game.play.throwplay = 0;
    betweenpitches = 1;
    BatterControl();
    FIELD_PLAYER *c = catcher();
    if (c->anim.frame != 4 && c->anim.id == AN_TOSS) return;
    int32_t to[3];
    PlanThrowReception(c, game.pitcher, to);
    int32_t from[3];
    int32_t sense = ThrowsLeft(c->attr) ? -1 : 1;
    from[0] = game.fieldspots[POS_C][0] + 4 * sense;
    from[1] = TOSSHEIGHT;
    from[2] = game.fieldspots[POS_C][2] + 40 * sense;
    if (!game.holder) game.holder = c;
    ThrowBall(from, to, 0, TOSSSPEED, 0);
    game.thrower = c;
    game.throwto = game.pitcher;
    SetPhase(PH_PITCHERCATCH);
}

void pitchercatch()
{
    FIELD_PLAYER *p = game.pitcher;
    if (game.ball.ticksleft > 0 && game.ball.flying) {
        if (game.ball.ticksleft < 30 && p->anim.id != AN_CATCHTOSS)
            SetAnimation(&p->anim, AN_CATCHTOSS, KEEPDIR, 0);
        return;
    }
    StopBall();
    GiveBall(p);
    AttachController(p, catcher()->slot);
    PositionFielders(POSMODE_HOLD);
    SetPhase(PH_BEGINLEADOFFS);
}

void Beginleadoffs()
{
    BatterControl();
    PitcherWait(0, 0);
    FIELD_PLAYER *p = game.pitcher;
    int ready = 1;
    if (!onspot(p, game.fieldspots[POS_P])) {
        if (p->moveticks == 0) {
            SendPlayerTo(p, p->anim.pos, game.fieldspots[POS_P], MOVE_TOSPOT);
            p->anim.next = AN_TOMOUND;
        }
        ready = 0;
    }
    if (!FieldersStill() || busy(catcher())) ready = 0;
    if (!ready) return;
    if (p->anim.id == AN_CATCHTOSS && !(p->anim.flags & FIG_FINISHED)) return;
    TakeSideController(game.batter);
    TakeSideController(p);
    ClearPlayState();
    SetAnimation(&catcher()->anim, AN_CROUCH, KEEPDIR, 0);
    // Crouched for the pitch, he stays crouched: until his next ready
    // stance, being sent anywhere only settles him in it.
    game.catcherset = 1;
    p->anim.next = NOANIM;
    windup = released = 0;
    fromstretch = AnyRunnerOnBase();
    SetPitchTimers(1);
    SetPhase(PH_PITCHSETUP);
}

void ClearPlayState()
{
    game.play.pitchstate = game.swingkind = game.ctl.swung = game.play.inzone = 0;
    game.strike = game.pitchloc = 0;
    game.play.strikethis = game.play.ballthis = game.play.batterout = 0;
    game.play.contacttiming = game.play.contactquality = 0;
    game.play.hitdir = game.play.hitside[0] = game.play.hitside[1] = 0;
    game.hitkind = game.deepcall = game.playlive = game.play.throwplay = 0;
    game.play.walk = game.hitbatter = game.play.atbatover = 0;
    game.play.errorflag = game.run.runneradvanced = game.fld.fielderschoice =
        game.play.outbeforefirst = 0;
    game.play.groundrule = game.play.onebase = game.play.pickedoff = game.homerun = game.flyout = 0;
    game.foulseen = game.play.foultimer = game.playouts = game.struckout = 0;
    game.play.trottimer = game.play.endplaytimer = game.play.returntimer = 0;
    game.run.quietticks = 0;
    ClearPlayBounds();
    game.play.ballpicked = game.play.aimset = game.play.hitcontact = 0;
    game.play.aim[0] = game.play.aim[1] = 0;
    game.play.pickoff = NOBASE;
    game.lastholder = game.thrower = game.throwto = nullptr;
    game.buntcharger = NOCHARGER;
    game.play.targetoffset = 11;
    game.play.pitchout = 16;
    game.play.releaseheight = 88;
    game.ball.foul = game.ball.deep = game.ball.overwall = 0;
    if (game.batter) game.batter->touchedbase = 0;
    RebuildRunnerSlots();
    // The last play's chaser, roles, throw choice and coverers are gone;
    // the bases' coverers start from the fielders of their positions.
    ClearFieldingPlay();
    ClearCoverers();
    ClearMisplay();
    PitcherThrowTimes();
    for (int i = 0; i < 4; i++) {
        FIELD_PLAYER *r = game.runners[i];
        game.play.startbase[i] = r ? r->lastbase : 0;
    }
    ClearRunnerPlayFlags();
    UmpiresSetForPitch();
    ClearPitchOrders();
    PlanCpuBatter();
    if (!QuickGame()) OpenOverlay(OVL_BATTERBOX, 0, nullptr, nullptr);
    SetPitchTimers(1);
}

namespace
{

int32_t releasepoint[3];

PITCHER_ATTR &pitcherattr()
{
    int32_t side = FieldSide();
    return game.pitchers[side][game.pitchidx[side][game.pitcher->bits & PB_SLOT] % STAFFSIZE];
}

struct DELIVERY {
    int16_t animation;
    int32_t offset[3];
};
// By delivery style; the stretch has its own row.
const DELIVERY STRETCH = {71, {8, 16, -88}};
const DELIVERY STYLES[3] = {
    {72, {24, 32, -72}}, // style 0
    {67, {8, 16, -88}},  // style 1
    {74, {-8, 0, -104}}, // any other
};

void throwpickoff()
{
    game.noticetime = 0;
    game.atbat = 0;
    betweenpitches = 0;
    game.play.pickedoff = 1;
    HideStrategyPopups();
    if (!QuickGame()) {
        ClearOverlay();
        if (radargun) CloseOverlay(OVL_RADARGUN);
    }
    PositionFielders(POSMODE_COVER);
    SetPhase(PH_PICKOFF);
}

void throwpitch()
{
    FIELD_PLAYER *p = game.pitcher;
    // The pitch closes every panel; a notice queued from now on waits for
    // the end of the play.
    game.noticetime = 0;
    betweenpitches = 0;
    BreakOnPitch();
    if (CountLinkMachines() == 2) ResyncLink();
    HideStrategyPopups();
    if (!QuickGame() && radargun) CloseOverlay(OVL_RADARGUN);
    int32_t style = (int32_t)GetPitcherField(pitcherattr(), PF_ARMSLOT);
    const DELIVERY &d = fromstretch ? STRETCH : STYLES[style <= 1 ? style : 2];
    int32_t sense = ThrowsLeft(p->attr) ? -1 : 1;
    // First base lies along +z, home plate along +x from the mound.
    releasepoint[0] = p->anim.pos[0] + 64 + sense * d.offset[0];
    releasepoint[1] = game.play.releaseheight + d.offset[1];
    releasepoint[2] = p->anim.pos[2] + 64 + sense * d.offset[2];
    // The windup's eighth frame (the stretch's second) sets him; its end
    // starts the delivery, which releases the ball.
    SetAnimation(&p->anim, d.animation, KEEPDIR, 0);
    SetEventCallback(&p->anim, EvPitcherSet, fromstretch ? 1 : 8);
    FieldersSetForPitch();
    if (!QuickGame()) ClearOverlay();
    game.play.inzone = 0;
    windup = 1;
    released = 0;
    SetPhase(PH_PITCHINFLIGHT);
}

} // namespace

void Pitchsetup()
{
    FIELD_PLAYER *p = game.pitcher;
    if (GetFigureEvents(&p->anim) & SETBIT)
        settime += game.step;
    else
        settime = 0;
    BatterControl();
    PitcherControl();
    PitcherWait(0, 0);
    PickoffThrow();
    HandleRunnerCommands();
    // The computer's runners lead off (and the people's run by their sticks)
    // while the pitcher sets.
    ControlRunners();
    RunDefensiveManager();
    RunOffensiveManager();
    int thrown = ChoosePitch();
    if (game.play.pickoff != NOBASE) {
        throwpickoff();
        return;
    }
    if (thrown) throwpitch();
}

void Pickoff()
{
    hooks.startreplay();
    PositionFielders(POSMODE_COVER);
    game.play.throwplay = 1;
    hooks.raisecrowd(1633);
    game.play.pitchstate = 1;
    game.playlive = 1;
    game.thrower = game.pitcher;
    SetRunnerDelaysAtPickoff();
    SetPhase(PH_GOTBALL);
}

void PitchRelease()
{
    FIELD_PLAYER *p = game.pitcher;
    released = 1;
    windup = 0;
    game.play.pitchstate = 1;
    SetRunnerDelaysAtPitch();
    CoverStolenBase();
    if (!game.play.aimset) game.play.aim[0] = game.play.aim[1] = 0;
    if (!game.play.aimset && !GetControlLevel(p)) {
        // A computer pitcher misses his target by the pitch's own rating.
        int32_t s = playrules.scatter[GetPitchRating(game.pitchkind) & 7];
        for (int16_t &v : game.play.aim)
            v = (int16_t)((int32_t)(NextRandom() & 0x7FFF) % (2 * s + 1) - s);
        // The target sits off the plate's middle toward a left-handed
        // batter: on the far corner from a right-hander, on a left-hander's
        // inside corner; and a left-hander's pitches meet the zone
        // elsewhere than a right-hander's. Every miss is drawn round the
        // batter's far corner, as far off the middle of the plate as the
        // pitcher's hand meets it as a right-hander's target is off his,
        // and as low as the hand's pitches need to cross the zone's middle.
        int32_t hand = ThrowsLeft(p->attr) ? 1 : 0;
        int32_t middle = playrules.platemiddle[hand];
        int32_t away = game.play.targetoffset - playrules.platemiddle[0];
        int32_t centre = middle + (game.batleft ? -away : away);
        game.play.aim[0] = (int16_t)(game.play.aim[0] + centre - game.play.targetoffset);
        game.play.aim[1] = (int16_t)(game.play.aim[1] + playrules.missheight[hand]);
        // Never further inside than the batter's side allows, either hand.
        int32_t in = game.batleft ? 1 : -1;
        int32_t over =
            in * (game.play.targetoffset + game.play.aim[0] - middle) - playrules.inside[hand];
        if (over > 0) game.play.aim[0] = (int16_t)(game.play.aim[0] - in * over);
    }
    uint32_t condition = ConditionId(p->attr);
    uint8_t stamina = pitcherattr().stamina;
    if (condition >= 11 || stamina < WILDSTAMINA) {
        printdebug("Pitcher injured, modify pitching accuracy accordingly!  Injuryid %d",
                   (int)condition);
        for (int16_t &v : game.play.aim) {
            int32_t r = (int32_t)(NextRandom() & 0x7FFF);
            if (v > -28 && v < 0)
                v = (int16_t)(v - r % (30 - v));
            else if (v >= 0 && v < 28)
                v = (int16_t)(v + r % (30 - v));
        }
    }
    int32_t to[3] = {-32 + game.play.targetoffset, (game.zonetop + game.zonebottom) / 2,
                     32 + game.play.targetoffset};
    if (game.play.pitchout == 0) {
        int32_t away = game.batleft ? -48 : 48;
        to[0] += away;
        to[2] += away;
        to[1] += away;
        game.play.catchersign = 0;
        SetEventCallback(&catcher()->anim, EvCatcherReady, 0);
    } else if (game.play.pitchtype == 9 || game.play.pitchtype == 10) {
        int32_t in = game.batleft ? 32 : -32;
        to[0] += in;
        to[2] += in;
    } else {
        to[0] += game.play.aim[0];
        to[2] += game.play.aim[0];
        to[1] += game.play.aim[1];
    }
    game.play.lastaim[0] = game.play.aim[0];
    game.play.lastaim[1] = game.play.aim[1];
    // How far off the standard target the pitch goes sideways biases where
    // a ball hit off it goes.
    SetPitchPull(to[0] - STANDARDTARGETX);
    printdebug("Pitch offsets %d %d", (int)game.play.aim[0], (int)game.play.aim[1]);
    ThrowPitch(releasepoint, to, 0);
    game.thrower = p;
    game.throwto = catcher();
    SetAnimation(&game.batter->anim, AN_READY, KEEPDIR, 0);
}
