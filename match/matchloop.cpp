// matchloop.cpp - InitMatch and RunMatch: the frames, their sub-steps of
// ball, figures, fielding decisions and phase handler, the suspended frames
// under a panel, the demo's end, and the updates each sub-step runs.
#include "match/matchinput.h"
#include "matchloop.h"
#include "field/loadani.h"
#include "field/park.h"
#include "match/hooks.h"
#include "match/linkplay.h"
#include "match/pitching.h"
#include "match/overlay.h"
#include "animeng.h"
#include "batting.h"
#include "ballflight.h"
#include "game/control.h"
#include "fieldpos.h"
#include "fireworks.h"
#include "hotkeys.h"
#include "field/input.h"
#include "manager.h"
#include "movement.h"
#include "roles.h"
#include "phases.h"
#include "phstate.h"
#include "pitch.h"
#include "positions.h"
#include "zone.h"
#include "cosmetic.h"
#include "cpurun.h"
#include "game/ratings.h"
#include "cmn/debug.h"
#include "cmn/inittmr.h"
#include "cmn/keyboard.h"
#include "link/link.h"
#include "pc/machine.h"
#include "pc/pc.h"
#include "game/pacing.h"
#include "game/game.h"
#include "rules/stats.h"

#include <cstring>

int32_t substeps;
int32_t menumark;
int32_t menustep;
int32_t betweenpitches;
int32_t matchframes;
int32_t setupsteps;
int32_t &linkstall = linkstalled;
int32_t matchendreason;

namespace
{

constexpr int32_t NOPITCHER = 63;
constexpr int32_t AITICKS = 6;
constexpr int32_t CATCHERCLEARTICKS = 30;
constexpr int32_t LINKSTEP = 2;
constexpr int16_t BOXSTANCE = 111; // the batter standing in the box
constexpr int32_t CROWDLIFT = 1633;
constexpr int SC_ESC = 1, SC_ENTER = 28, SC_SPACE = 57;

int32_t stepsrun;      // sub-steps run since the match began
int32_t catcheratbat;  // GAME_DEF.atbat as the catcher's spot last saw it
int32_t catcherclear;  // ticks until the catcher's target is cleared; 0 none
int32_t linkmark;      // linkframes at the last suspended frame of a link game
int32_t clockwarned;   // the stopped clock has been reported
int32_t sideshowticks; // ticks the side change has been shown
int32_t showskip;      // the player asked to end the show

void resetmatchloop()
{
    substeps = linkstall = menumark = menustep = betweenpitches = matchframes = setupsteps = 0;
    matchendreason = 0;
    stepsrun = catcheratbat = catcherclear = linkmark = clockwarned = sideshowticks = showskip = 0;
}
PC_RESET matchloopreset(resetmatchloop);

int linkmatch()
{
    return CountLinkMachines() == 2;
}

FIELD_PLAYER *fieldcatcher()
{
    return game.fieldteam ? game.fieldteam + POS_C : nullptr;
}

// Waits until the counter is 2 ticks past mark (compared unsigned, so a
// counter that went back does not wait), passing a poll point each turn.
void waitclock(const int32_t *counter, int32_t mark)
{
    uint64_t start = pcclock_us();
    while ((uint32_t)*counter - (uint32_t)mark < 2) {
        if (pcclock_us() - start >= CLOCKWAIT_US) {
            if (!clockwarned) printdebug("RunMatch - the game clock has not moved for a second\n");
            clockwarned = 1;
            return;
        }
        pcidle();
    }
}

void clearmatchclock()
{
    game.tick60 = game.frames = game.lastframe = 0;
    game.playticks = game.step = game.demotime = 0;
}

void clearplayflags()
{
    game.holder = game.thrower = game.throwto = game.lastholder = nullptr;
    game.throwfault = game.throwsound = 0;
    game.throwbase = NOBASE;
    game.buntcharger = 11;
    game.foulseen = game.playouts = 0;
    game.homerun = game.flyout = game.catcherset = game.struckout = 0;
    game.pitchflying = 0;
}

// Every record knows its index, position and team, and starts at its
// team's dugout point, which the field layout has just written.
void placeplayers()
{
    for (int i = 0; i < 20; i++) {
        FIELD_PLAYER &p = game.players[i];
        int team = i / 10;
        p.index = (uint8_t)i;
        p.position = (uint8_t)(i % 10);
        p.bits = (p.bits & ~PB_TEAM) | (team ? PB_TEAM : 0u);
        if (!p.attr) p.attr = &game.attribs[team][p.bits & PB_SLOT];
        for (int k = 0; k < 3; k++)
            p.anim.pos[k] = game.dugouts[team][k];
    }
}

void notestarters()
{
    game.starter[0] = game.starter[1] = NOPITCHER;
    static const char *const lines[2] = {"HOME TEAM Starting pitcher saved %d",
                                         "VISITOR TEAM Starting pitcher saved %d"};
    for (int team = 0; team < 2; team++) {
        FIELD_PLAYER &p = game.players[team * 10 + POS_P];
        if (NaturalPosition(p.attr) != POS_P) continue;
        uint8_t slot = (uint8_t)(p.bits & PB_SLOT);
        game.curpitcher[team] = game.starter[team] = slot;
        printdebug(lines[team], slot);
    }
}

// The phases do not run while the formation editor holds the play; a
// batter who has walked to his box still takes his stance there.
void heldphase()
{
    FIELD_PLAYER *b = game.batter;
    if (!b) return;
    const int32_t *box = game.batterspots[game.batleft ? 1 : 0];
    int16_t a = b->anim.id;
    if (b->anim.pos[0] != box[0] || b->anim.pos[2] != box[2]) return;
    if (a != 9 && a != 15 && a != 98) return;
    SetAnimation(&b->anim, BOXSTANCE, KEEPDIR, 0);
    game.stance = (uint8_t)BattingStance(b->attr);
}

void runphase()
{
    if (game.phase) game.phase();
    if (game.phaseid == PH_PITCHSETUP) {
        if (++setupsteps >= LETSGOSTEPS) {
            hooks.organtune("LETSGO");
            setupsteps = 0;
        }
    } else {
        setupsteps = 0;
    }
    substeps++;
    hooks.feedspeech();
}

void controllers()
{
    if (game.formationedit) return;
    uint8_t id = game.phaseid;
    if (id != PH_CELEBRATE3 && id != PH_HOMERUN2 && id != PH_ENDPLAY4) {
        SwitchRunnerControl();
        SwitchFielderControl();
    }
    ClaimPlayers();
}

void oneframe()
{
    waitclock(&game.frames, game.lastframe);
    int32_t n = StepGameTicks();
    game.step = 1;
    for (int32_t i = 0; i < n && game.matchstate == MATCH_RUNNING; i++) {
        PollMatchInput();
        RunSubStep();
    }
    game.step = n;
}

// The two machines' input messages pace a link game: a frame runs the
// sub-steps both sides' messages allow, and no more than a slow frame of
// one machine would.
void linkframe()
{
    // Paced by the link frames as a frame of one machine is by its own:
    // a frame that found no messages waits for the next ones to come.
    waitclock(&linkframes, linkmark);
    linkmark = linkframes;
    int32_t ran = 0;
    for (int32_t i = 0; i < MAXFRAMESTEP / LINKSTEP && game.matchstate == MATCH_RUNNING; i++) {
        game.step = LINKSTEP;
        PollMatchInput();
        if (linkstall) {
            linkstall = 0;
            break;
        }
        // A pause opened by this poll holds the simulation where the poll
        // left it, on both machines: the sub-step would run its phase under
        // the menu, and a pitch, a new batter or a play's end closes or
        // covers it.
        if (!linkgame) break;
        if (RunSubStep()) {
            game.frames += LINKSTEP;
            game.playticks += LINKSTEP;
        }
        ran += LINKSTEP;
        // A pause that stopped the exchange ends the frame with its step:
        // the steps its frame had left would run on this machine's inputs
        // alone, as many as its frame happened to hold.
        if (!linkgame || !linkinput) break;
    }
    game.step = ran;
}

int showkeysheld()
{
    return !linkmatch() &&
           (keyboard.keydown[SC_ENTER] || keyboard.keydown[SC_ESC] || keyboard.keydown[SC_SPACE]);
}

// A button of a playing controller, or at one machine Enter, Esc or Space,
// asks to end the show; it ends on the first frame the keys are all up, so
// that they do not reach the match.
int showbuttons()
{
    uint32_t buttons = 0;
    for (int i = 0; i < NUMSLOTS; i++)
        if (game.slotside[i] != SIDE_NONE) buttons |= game.slots[i].pressed;
    return (buttons & (INPUT_BUTTON1 | INPUT_BUTTON2 | INPUT_BUTTON3)) != 0 || showkeysheld();
}

} // namespace

// The side change's show, and the scoreboard its key asks for, hold the game
// for SIDESHOWTICKS unless the player ends them. The overview camera shows
// them but never ends them: the game's clock runs under the suspension and
// each suspended frame polls the devices, so a show ended when the camera
// arrived would hand back another game for a slower move, a cut, or no
// director at all. The view ends with the show. A show whose suspension a
// panel closing lifted has ended with it, and leaves the clock to that
// panel.
void StepSideShow()
{
    if (!sideshow) return;
    if (game.suspend) {
        sideshowticks += game.step;
        if (showbuttons()) showskip = 1;
        if (sideshowticks < SIDESHOWTICKS && !(showskip && !showkeysheld())) return;
        game.suspend = 0;
        game.lastframe = game.frames;
    }
    sideshow = 0;
    sideshowticks = 0;
    showskip = 0;
    hooks.endscoreboard();
}

namespace
{

// Under a panel the simulation stands; the frames are paced by the clock
// as when it runs, so the panels' timers count real ticks.
void suspendedframe()
{
    // The pause of a link game clears linkgame while its menu is open: the
    // tick counts the game's frames then.
    if (linkmatch() && linkgame) {
        waitclock(&linkframes, linkmark);
        linkmark = linkframes;
        menustep = LINKSTEP;
    } else {
        if (menumark > game.frames) menumark = game.frames;
        waitclock(&game.frames, menumark);
        menustep = game.frames - menumark;
        menumark = game.frames;
    }
    game.step = menustep;
    PollMatchInput();
    StepPinchWarning(game.step);
    hooks.feedspeech();
    if (linkmatch() && linkgame) game.frames += game.step;
    StepSideShow();
}

void quickframe()
{
    game.frames += 4;
    game.playticks += 4;
    game.step = 4;
    RunSubStep();
}

void demoend()
{
    uint8_t input = 0;
    for (int i = 0; i < INPUT_FRAME_SIZE; i++)
        input |= inputbytes.frame[i];
    if (getkey() || input) game.matchstate = MATCH_ABORTED;
    game.demotime += game.step;
    if (game.demotime > DEMOTICKS) game.matchstate = MATCH_OVER;
}

} // namespace

void InitMatch()
{
    FillMatchHooks();
    curoverlay = 0;
    hooks.dropbackground(0);
    ResetTeamPositions();
    clearmatchclock();
    std::memset(game.linescore, 0, sizeof game.linescore);
    game.aiticks = 0;

    SetPhase(PH_STARTHALFINNING);

    game.inning = 1;
    game.schedinnings = (uint8_t)(2 * gv.innings + 1);
    game.count[0] = game.count[1] = game.count[2] = 0;
    game.batside = SIDE_AWAY;
    game.batteam = &game.players[10];
    game.fieldteam = &game.players[0];
    game.matchstate = MATCH_RUNNING;
    game.atbat = 0;
    game.suspend = 0;
    betweenpitches = 0;
    std::memset(game.runsbyinning, 0, sizeof game.runsbyinning);
    clearplayflags();
    ResetPlayState();
    substeps = setupsteps = stepsrun = matchframes = 0;
    catcheratbat = catcherclear = 0;
    menumark = linkmark = 0;
    sideshowticks = showskip = 0;
    linkstall = 0;
    clockwarned = 0;

    ResetAtBatControls();
    // The computer runners plan every third call: a cadence left over
    // from the last match would make the same seed play another game.
    runplan = RUN_PLAN{};
    runnerhesitation = 0;
    SetPitchControlConstants(game.derbymode);
    SetupFieldLayout();
    placeplayers();
    hooks.scaleplayers();
    PrepareMotionTables();
    hooks.initcamera();
    hooks.loadstadium(game.stadium);
    InitStrikeZone();
    SetWind();
    ResetFieldPlayers();
    ResetAnimEngine();
    ResetControllerSlots();
    hooks.linescore();
    game.derbymode = 0;
}

void RunMatch()
{
    curoverlay = 0;
    printdebug("sizeof GAME_DEF %d", (int)sizeof(GAME_DEF));
    printdebug("Stadium %d", game.stadium);
    InitMatch();
    // The cosmetic draws follow the game they are seen in, never the shared
    // numbers.
    SeedCosmetic(0x9E3779B9u ^ ((uint32_t)game.team[0] << 24) ^ ((uint32_t)game.team[1] << 16) ^
                 ((uint32_t)game.stadium << 8) ^ game.gameday);

    if (!game.type) {
        hooks.loadgamebank();
        hooks.loadcrowd();
        hooks.openplaybyplay();
        hooks.openorgan();
        ResetManagerMoves();
        hooks.initdirector();
        hooks.excitecrowd(CROWDLIFT, 2);
        hooks.crowdcue("APPLAUS2");
    }
    for (int i = 0; i < 20; i++) {
        if ((i == 9 || i == 19) && !(gv.flags & GVF_DH)) continue;
        NotePlayerAppeared(&game.players[i]);
    }
    notestarters();
    if (game.demo) game.demotime = 0;
    hooks.playeffect(BANK_GAME, 22);

    game.tick60 = game.lastframe = game.frames = 0;
    ResetFireworks();
    hooks.logopalettes();
    if (linkmatch()) {
        linksynchook = [] { matchframes = 0; };
        InitLinkInput();
        ResyncLink();
        SetWind();
    }

    while (game.matchstate == MATCH_RUNNING)
        RunMatchFrame();

    if (linkmatch()) {
        linkgame = 1;
        linkdecisions = 0;
        // The end is this machine's last message: an input after it would
        // carry the end's own sequence number and break the stream.
        linkinput = 0;
        SendLinkMessage(LINKMSG_MATCHEND, 0);
        ShowLinkTermination();
        // The end goes out before the link does: a bounded wait until the
        // other machine has it. On a noisy line that machine may still need
        // this one's last inputs to reach the same end, and a line closed
        // under it would cut its game short: the wait lasts while it
        // acknowledges them, as long as a sync point would wait for it.
        waitticks(200);
        for (int32_t i = 0; i < SYNCLIMITTICKS && CountOwnUnsent() > 0 && !IsLinkBroken(); i++)
            waitticks(1);
        printdebug("Link match ended at tick %u, longest stall %d ticks\n",
                   (unsigned)gettimerticks(), (int)linklongeststall);
        linksynchook = nullptr;
    }
}

void RunMatchFrame()
{
    if (game.type == 1) {
        quickframe();
        return;
    }
    // A show whose suspension a panel closing lifted ends with it: the F6
    // key waits for the show to end, and a show left standing would hold it.
    if (!game.suspend) StepSideShow();
    if (game.suspend)
        suspendedframe();
    else if (linkmatch())
        linkframe();
    else
        oneframe();

    if (stepsrun > 0) {
        hooks.renderframe();
        hooks.presentframe();
    }
    hooks.updatecrowd(0);
    hooks.feedspeech();
    HandleHotKeys();
    if (game.demo) demoend();
    framecount++;
    matchframes++;
    if (!game.suspend) hooks.recordreplay(0);
}

int32_t StepGameTicks()
{
    uint32_t ticks = (uint32_t)game.frames - (uint32_t)game.lastframe;
    int32_t step = ticks > (uint32_t)MAXFRAMESTEP ? MAXFRAMESTEP : (int32_t)ticks;
    game.step = step;
    game.lastframe = game.frames;
    game.playticks += step;
    return step;
}

void (*substepwatch)();

int RunSubStep()
{
    stepsrun++;
    UpdateBall(game.step);
    UpdateFigures();
    if (!game.formationedit) UpdateFieldingAI();
    int ran = 0;
    if (game.formationedit) {
        heldphase();
    } else {
        runphase();
        ran = 1;
    }
    controllers();
    UpdateCatcherSpot();
    UpdateFireworks();
    StepNotice(game.step);
    if (substepwatch) substepwatch();
    return ran;
}

namespace
{
uint8_t pausekeys()
{
    uint8_t sys = 0;
    if (keyboard.keydown[SC_ESC]) sys |= MATCHSYS_PAUSE;
    if (keyboard.keydown[SC_SPACE]) sys |= MATCHSYS_CHAT;
    return sys;
}
} // namespace

void Pausemode()
{
    gamepaused = 1;
    // Nothing moves under the banner: it is drawn and shown once.
    hooks.pausedbanner();
    hooks.presentframe();
    uint64_t start = pcclock_us();
    while (!(pausekeys() & (MATCHSYS_PAUSE | MATCHSYS_CHAT)) && pcclock_us() - start < PAUSEWAIT_US)
        pcidle();
    start = pcclock_us();
    while ((pausekeys() & MATCHSYS_CHAT) && pcclock_us() - start < PAUSEWAIT_US)
        pcidle();
    gamepaused = 0;
    hooks.dropbackground(0);
}

void UpdateBall(int32_t step)
{
    (void)step; // the flights step by GAME_DEF.step themselves
    if (game.pitchflying)
        UpdatePitchFlight();
    else
        UpdateBallFlight();
    BALL_STATE &ball = game.ball;
    if (!ball.flying && game.holder) {
        ball.pos[0] = game.holder->anim.pos[0];
        ball.pos[1] = 0;
        ball.pos[2] = game.holder->anim.pos[2];
        for (int k = 0; k < 3; k++)
            ball.fpos[k] = (int32_t)((int64_t)ball.pos[k] * 65536);
        ball.fvel[0] = ball.fvel[2] = 0;
    }
}

void UpdateFigures()
{
    for (FIELD_UMPIRE &u : game.umpires)
        if (u.active) AdvanceAnimation(&u.anim);
    FIELD_PLAYER *teams[2] = {game.batteam, game.fieldteam};
    for (FIELD_PLAYER *team : teams) {
        if (!team) continue;
        for (int i = 0; i < 10; i++) {
            FIELD_PLAYER *p = team + i;
            if (!(p->bits & PB_ONFIELD)) continue;
            UpdatePlayerMove(p);
            AdvanceAnimation(&p->anim);
        }
    }
}

void UpdateFieldingAI()
{
    game.aiticks = (uint16_t)(game.aiticks + game.step);
    if (linkmatch()) {
        // Both machines decide at the same sub-steps.
        if (substeps % 3 != 0) return;
    } else if (game.aiticks <= AITICKS) {
        return;
    }
    game.aiticks = (uint16_t)(game.aiticks - AITICKS);
    if (game.phaseid == PH_GOTBALL)
        DecideGotBall();
    else if (game.phaseid == PH_BALLISLOOSE)
        DecideLooseBall();
}

void UpdateCatcherSpot()
{
    FIELD_PLAYER *c = fieldcatcher();
    if (game.atbat && !catcheratbat) {
        catcherclear = 0;
        if (c) SendPlayerTo(c, c->anim.pos, game.fieldspots[POS_C], MOVE_TOSPOT);
    } else if (!game.atbat && catcheratbat) {
        catcherclear = CATCHERCLEARTICKS;
    } else if (catcherclear > 0) {
        catcherclear -= game.step;
        // His own target is cleared, not the spot of the layout that the
        // positioning and his arrival read. A catcher still on the move
        // keeps it, so that his arrival does not end at home plate.
        if (catcherclear <= 0 && c && c->moveticks == 0)
            c->target[0] = c->target[1] = c->target[2] = 0;
    }
    catcheratbat = game.atbat;
}
