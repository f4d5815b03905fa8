// The match loop: sub-steps per frame for long, backward and stopped
// clocks, suspended frames, the demo's end, the hot keys, the fireworks,
// the pitch set-up's organ tune, the catcher's spot, the formation
// editor's hold and the notices' clock.
#include "fieldtest.h"
#include "match/fireworks.h"
#include "match/hotkeys.h"
#include "match/linkplay.h"
#include "link/frames.h"
#include "link/link.h"
#include "link/modemcfg.h"
#include "pc/uart.h"
#include "render/display.h"
#include "render/frame.h"
#include "render/prefs.h"
#include "render/replay.h"
#include "render/sprites.h"
#include "match/subst.h"
#include "render/overlay.h"
#include "render/camdir.h"
#include "cmn/debug.h"
#include "cmn/inittmr.h"
#include "cmn/keyboard.h"
#include "cmn/memman.h"
#include "host/headless.h"
#include "shell/korva.h"
#include "game/random.h"
#include "render/view.h"
#include "field/input.h"
#include "link/frames.h"
#include "link/link.h"
#include "link/modemcfg.h"
#include "link/serial.h"
#include "match/linkplay.h"
#include "match/overlay.h"
#include "pc/uart.h"

#include <cstring>
#include <string>

namespace
{

int handlercalls;
void counting()
{
    handlercalls++;
}
void endafter200()
{
    if (++handlercalls >= 200) game.matchstate = MATCH_OVER;
}

struct Loop : MatchPC {
    PHASE_DEF table[NUMPHASES] = {};
    void SetUp() override
    {
        MatchPC::SetUp();
        addtimer(TimerTick);
        handlercalls = 0;
        for (PHASE_DEF &row : table)
            row.handler = counting;
        UsePhaseTable(table);
        SetPhase(0);
    }
    void TearDown() override
    {
        UsePhaseTable(nullptr);
        removetimer(TimerTick);
    }
    void press(uint8_t scancode, int frames = 1)
    {
        keyboard.keydown[scancode] = 1;
        for (int i = 0; i < frames; i++)
            HandleHotKeys();
        keyboard.keydown[scancode] = 0;
        HandleHotKeys();
    }
};

} // namespace

TEST_F(Loop, AFrameRunsItsTicksAsSubStepsUpToTen)
{
    struct {
        int32_t ticks;
        int substeps;
    } rows[] = {{2, 2}, {7, 7}, {10, 10}, {15, 10}, {-5, 10}, {-1000, 10}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.ticks);
        handlercalls = 0;
        game.lastframe = 1000;
        game.frames = 1000 + row.ticks;
        int32_t played = game.playticks;
        RunMatchFrame();
        EXPECT_EQ(handlercalls, row.substeps);
        EXPECT_EQ(game.step, row.substeps); // the frame's ticks, after its sub-steps
        EXPECT_EQ(game.playticks - played, row.substeps);
        EXPECT_EQ(game.lastframe, 1000 + row.ticks);
    }
}

TEST_F(Loop, AFastFrameWaitsForTwoTicksOfTheClock)
{
    game.frames = game.lastframe = 0;
    uint64_t start = pcclock_us();
    RunMatchFrame();
    EXPECT_EQ(handlercalls, 2);
    EXPECT_GE(pcclock_us() - start, 20000u); // two ticks of 1/60 s, give or take the timer's
}

TEST_F(Loop, AStoppedClockHoldsAFrameNoLongerThanItsBound)
{
    removetimer(TimerTick);
    game.frames = game.lastframe = 0;
    uint64_t start = pcclock_us();
    RunMatchFrame();
    uint64_t waited = pcclock_us() - start;
    EXPECT_EQ(handlercalls, 0);
    EXPECT_GE(waited, CLOCKWAIT_US);
    EXPECT_LT(waited, CLOCKWAIT_US + 100000);
    EXPECT_EQ(game.matchstate, MATCH_RUNNING);
}

TEST_F(Loop, SuspendedFramesRunNoSimulationAndArePacedByTheClock)
{
    game.suspend = 1;
    menumark = game.frames = 500;
    uint64_t start = pcclock_us();
    for (int i = 0; i < 5; i++)
        RunMatchFrame();
    EXPECT_EQ(handlercalls, 0);
    EXPECT_EQ(menustep, 2);
    EXPECT_EQ(menumark, game.frames);
    EXPECT_GE(pcclock_us() - start, 5 * 2 * 16000u);
    // A mark above the clock is lowered to it first.
    menumark = game.frames + 50;
    RunMatchFrame();
    EXPECT_EQ(menustep, 2);
}

TEST_F(Loop, ADemoEndsAtItsTickLimit)
{
    game.demo = 1;
    RunMatch();
    EXPECT_EQ(game.matchstate, MATCH_OVER);
    EXPECT_GT(game.demotime, DEMOTICKS);
    EXPECT_LE(game.demotime, DEMOTICKS + MAXFRAMESTEP);
    EXPECT_EQ(handlercalls, game.demotime); // one machine: a sub-step a tick
}

TEST_F(Loop, ADemoEndsEarlyOnAKey)
{
    std::string error;
    ASSERT_TRUE(headlessscript("2000 tap space\n", &error)) << error;
    game.demo = 1;
    RunMatch();
    EXPECT_EQ(game.matchstate, MATCH_ABORTED);
    EXPECT_GT(game.demotime, 60);
    EXPECT_LT(game.demotime, 200);
}

TEST_F(Loop, AMatchEndsWhenItsPhaseSaysSo)
{
    for (PHASE_DEF &row : table)
        row.handler = endafter200;
    RunMatch();
    EXPECT_EQ(game.matchstate, MATCH_OVER);
    EXPECT_EQ(handlercalls, 200);
    EXPECT_EQ(substeps, 200);
}

TEST_F(Loop, TheDetailKeyCyclesFiveLevels)
{
    const int32_t flags[5][4] = {
        {0, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}, {1, 1, 1, 0}, {1, 1, 1, 1}};
    for (int press_ = 1; press_ <= 5; press_++) {
        press(0x14);
        int level = press_ % 5;
        EXPECT_EQ(detaillevel, level);
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(detailflags[i], flags[level][i]) << press_ << " " << i;
    }
    press(0x15); // Y: details off only while fielding
    EXPECT_EQ(detailflags[4], 1);
    press(0x15);
    EXPECT_EQ(detailflags[4], 0);
}

TEST_F(Loop, HoldingAKeyActsOnce)
{
    betweenpitches = 1;
    int32_t mode = dispmode;
    press(0x13, 10); // R held for ten frames
    EXPECT_EQ(dispmode, !mode);
    press(0x13, 1);
    EXPECT_EQ(dispmode, mode);
    press(0x31, 4); // N
    EXPECT_EQ(view.night, 1);
    // While a camera key is held nothing else is taken.
    keyboard.keydown[0x3C] = 1;
    hotkeylatch = 1;
    press(0x31);
    EXPECT_EQ(view.night, 1);
    keyboard.keydown[0x3C] = 0;
    HandleHotKeys();
    press(0x31);
    EXPECT_EQ(view.night, 0);
}

TEST_F(Loop, TheDisplayAndOverviewKeysWaitForABreakBetweenPitches)
{
    betweenpitches = 0;
    int32_t mode = dispmode;
    press(0x13);
    press(0x40);
    EXPECT_EQ(dispmode, mode);
    EXPECT_EQ(game.suspend, 0);
    betweenpitches = 1;
    game.frames = 77;
    press(0x40);
    EXPECT_EQ(game.suspend, 1);
    EXPECT_EQ(menumark, 77);
    EXPECT_EQ(camstate.scorewait, 8);
}

// The scoreboard's show (the side change's and the one its key asks for)
// holds the game for 300 ticks whatever the camera does, or until Enter,
// Esc or Space is let go; the view ends with it. Ended when the camera had
// arrived and shown it, it would hand the game back at another tick for
// each view.
TEST_F(Loop, TheScoreboardShowHoldsTheGameAFixedTimeUnlessAKeyEndsIt)
{
    struct {
        const char *what;
        uint16_t scorewait;         // where the camera's view stands when the show begins
        int32_t presson, releaseon; // ticks into the show Enter is down; -1 never
        int32_t ticks;              // the show's length
    } rows[] = {
        {"the camera still on its way", SCOREASKED, -1, -1, 300},
        {"the camera's view over at once", SCORERUNNING + SCOREVIEWTICKS + 1, -1, -1, 300},
        {"Enter pressed and let go: the first frame it is up", SCOREASKED, 100, 140, 142},
        {"Enter held past the show's time", SCOREASKED, 100, 400, 300},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        betweenpitches = 1;
        press(0x40); // F6
        ASSERT_EQ(game.suspend, 1);
        camstate.scorewait = row.scorewait;
        RunCameraDirector(2);
        if (row.scorewait > SCOREASKED) {
            EXPECT_EQ(camstate.mode, CAM_HOLD);
        }
        int32_t ticks = 0;
        for (int frame = 0; frame < 1000 && game.suspend; frame++) {
            keyboard.keydown[0x1C] = ticks >= row.presson && ticks < row.releaseon;
            RunMatchFrame();
            ticks += game.step;
        }
        keyboard.keydown[0x1C] = 0;
        EXPECT_EQ(ticks, row.ticks);
        EXPECT_EQ(handlercalls, 0);
        EXPECT_EQ(game.lastframe, game.frames);
        EXPECT_NE(camstate.mode, CAM_SCOREBOARD);
        EXPECT_EQ(camstate.scorewait, 0);
    }
}

TEST_F(Loop, TheOrganTuneComesRoundEvery1800StepsOfThePitchSetUp)
{
    SetPhase(PH_PITCHSETUP);
    game.step = 1;
    for (int i = 1; i < LETSGOSTEPS; i++)
        RunSubStep();
    EXPECT_EQ(setupsteps, LETSGOSTEPS - 1);
    RunSubStep();
    EXPECT_EQ(setupsteps, 0); // played, and counted again
    for (int i = 0; i < 10; i++)
        RunSubStep();
    SetPhase(PH_PITCHINFLIGHT);
    RunSubStep();
    EXPECT_EQ(setupsteps, 0);
}

TEST_F(Loop, TheCatcherTakesHisSpotAtBatAndHisTargetClearsAfterIt)
{
    FIELD_PLAYER *c = fielder(POS_C);
    put(c, -300, 300);
    c->bits |= PB_ONFIELD;
    game.step = 1;
    game.atbat = 1;
    RunSubStep();
    EXPECT_EQ(c->target[0], 48);
    EXPECT_EQ(c->target[2], -48);
    for (int i = 0; i < 200; i++)
        RunSubStep();
    EXPECT_EQ(c->anim.pos[0], 48);
    EXPECT_EQ(game.fieldspots[POS_C][0], 48);
    game.atbat = 0;
    for (int i = 0; i < 30; i++)
        RunSubStep();
    EXPECT_EQ(c->target[0], 48);
    RunSubStep();
    EXPECT_EQ(c->target[0], 0);
    EXPECT_EQ(c->target[2], 0);
    EXPECT_EQ(game.fieldspots[POS_C][0], 48); // the layout keeps his spot
    EXPECT_EQ(c->anim.pos[0], 48);
}

TEST_F(Loop, TheFormationEditorHoldsThePhaseAndTheBatterTakesHisBox)
{
    FIELD_PLAYER *b = runner(4);
    game.batter = b;
    b->attr->word[3] = 2u << 23; // open stance
    put(b, -24, -38);
    b->bits |= PB_ONFIELD;
    SetAnimation(&b->anim, 98, 3, 0);
    game.formationedit = 1;
    game.step = 1;
    EXPECT_EQ(RunSubStep(), 0);
    EXPECT_EQ(handlercalls, 0);
    EXPECT_EQ(b->anim.id, 111);
    EXPECT_EQ(game.stance, 2);
    game.formationedit = 0;
    EXPECT_EQ(RunSubStep(), 1);
    EXPECT_EQ(handlercalls, 1);
}

TEST_F(Loop, FireworksEightAtOnceTwelveFramesOfFourTicks)
{
    ResetFireworks();
    SetPhase(PH_HOMERUN2);
    rocketcredits = 20;
    game.step = 1;
    UpdateFireworks();
    int running = 0;
    for (const ROCKET &r : rockets)
        running += r.frame >= 0;
    EXPECT_EQ(running, NUMROCKETS);
    EXPECT_EQ(rocketcredits, 12);
    EXPECT_EQ(rocketsoundwait, ROCKETSOUNDTICKS); // one launch sound for the lot
    for (int t = 1; t < 48; t++) {
        UpdateFireworks();
        EXPECT_EQ(rocketcredits, 12) << t;
        EXPECT_EQ(rocketsoundwait, t < 30 ? 30 - t : 0) << t;
    }
    EXPECT_EQ(rockets[0].frame, 11);
    UpdateFireworks(); // the 48th tick ends them
    for (const ROCKET &r : rockets)
        EXPECT_EQ(r.frame, -1);
    EXPECT_TRUE(FireworksActive()); // credits remain
    UpdateFireworks();
    EXPECT_EQ(rocketcredits, 4);
    for (int t = 0; t < 200; t++)
        UpdateFireworks();
    EXPECT_EQ(rocketcredits, 0);
    EXPECT_FALSE(FireworksActive());
}

TEST_F(Loop, TheCelebrationsRocketsComeFromTheCosmeticGenerator)
{
    ResetFireworks();
    SetPhase(PH_CELEBRATE3);
    setrandomseed(3);
    uint32_t expected = NextRandom();
    setrandomseed(3);
    game.step = 1;
    int launched = 0;
    for (int t = 0; t < 600; t++) {
        UpdateFireworks();
        for (const ROCKET &r : rockets)
            launched += r.frame == 0 && r.timer == ROCKETFRAMETICKS;
    }
    EXPECT_GT(launched, 0);
    EXPECT_EQ(NextRandom(), expected);
    for (const ROCKET &r : rockets) {
        if (r.frame < 0) continue;
        EXPECT_GE(r.x, 120); // 640x480
        EXPECT_LT(r.x, 520);
        EXPECT_GE(r.y, 10);
        EXPECT_LT(r.y, 210);
    }
}

// A notice is the simulation's: its clock runs in the sub-steps, so it ends
// after its 361 ticks with nothing drawn, as it would under any camera.
TEST_F(Loop, ANoticeEndsAfterItsTicksInTheSubStepsWithNothingDrawn)
{
    game.type = 0;
    game.step = 1;
    ASSERT_EQ(AddSubstitutionNotice(SIDE_HOME, 20, 1, POS_P), 0);
    ASSERT_TRUE(IsOverlayOpen(OVL_SUBNOTICE));
    for (int i = 1; i < 361; i++)
        RunSubStep();
    EXPECT_TRUE(IsOverlayOpen(OVL_SUBNOTICE));
    RunSubStep();
    EXPECT_FALSE(IsOverlayOpen(OVL_SUBNOTICE));
    EXPECT_EQ(notices.nsub[SIDE_HOME], 0);
}

namespace
{

// A link match on this machine (the caller, slot 0 on key set 1) over a
// far end played by the test: it meets every sync point and ready barrier.
void nowhere(int, uint64_t, uint8_t) {}
const SERIAL_PLUG silentplug = {nowhere, nullptr, nullptr};
int32_t metsync;
void meetsyncs()
{
    uint8_t m[6] = {12 << 2 | 1, 0, 0, 0, 0, 0};
    if (syncid != metsync) {
        m[2] = LINKCTL_SYNC;
        m[4] = (uint8_t)syncid;
        ReceiveLinkMessage(m);
        metsync = syncid;
    }
    if (linkqueues[0].ready && !linkqueues[1].ready) {
        m[2] = LINKCTL_READY;
        m[4] = 0;
        ReceiveLinkMessage(m);
    }
}

struct LinkLoop : Loop {
    void SetUp() override
    {
        Loop::SetUp();
        pcuartfit(0, 4);
        pcuartplug(0, &silentplug);
        InitLinkQueues();
        LINK_PARAMS p{};
        p.baudindex = 9;
        p.direct = p.timed = p.owntick = 1;
        p.irq = 4;
        OpenSerial(&p);
        ConnectSerial();
        SetFrameHandler(ReceiveLinkMessage);
        SetAnswerSide(0);
        linkup = 1;
        addtimer(LinkTransmitTick);
        metsync = syncid;
        addtimer(meetsyncs);
        game.slots[0].device = 0;
        game.slots[1].device = 9;
        InitLinkInput();
        linkgame = linkinput = 1;
    }
    void TearDown() override
    {
        // What a later case in this process must not find: the menu open,
        // the link up, its ticks on the timer.
        CloseToGame();
        removetimer(meetsyncs);
        removetimer(LinkTransmitTick);
        CloseSerial();
        linkup = linkgame = linkinput = linkdecisions = 0;
        camoctant = -1; // the frames' camera turned the sticks
        Loop::TearDown();
    }
};

} // namespace

namespace
{
// A phase that closes every panel, as the pitch does.
void closingpanels()
{
    handlercalls++;
    ClearOverlay();
}
} // namespace

// The other machine's pause key comes with its input of step 20, the first
// step of a frame that holds five: both machines stop before that step's
// phase. It would run under the menu, and a phase that closes the panels
// (a pitch, a new batter, a play's end) would close the menu; the four steps
// the frame had left would have run on this machine's inputs alone. The
// menu's frames run no phase.
TEST_F(LinkLoop, APauseHoldsTheSimulationBeforeItsStepWithItsMenuOpen)
{
    for (PHASE_DEF &row : table)
        row.handler = closingpanels;
    for (int i = 0; i < 30; i++) {
        SendLinkMessage(LINKMSG_INPUT, 0);
        NextLinkSequence();
        uint8_t m[6] = {2 << 2 | 1, (uint8_t)i, 0, 0, 0, (uint8_t)(i == 20 ? MATCHSYS_PAUSE : 0)};
        ReceiveLinkMessage(m);
    }
    for (int frame = 0; frame < 8 && game.matchstate == MATCH_RUNNING; frame++)
        RunMatchFrame();
    EXPECT_EQ(game.matchstate, MATCH_RUNNING);
    EXPECT_EQ(curoverlay, OVL_PAUSE);
    EXPECT_EQ(linkdecisions, 1);
    EXPECT_EQ(handlercalls, 20);
    for (int frame = 0; frame < 30; frame++)
        RunMatchFrame();
    EXPECT_EQ(curoverlay, OVL_PAUSE);
    EXPECT_EQ(handlercalls, 20);
}

// In a link game each sub-step takes one input message of each machine: a
// frame runs as many two-tick sub-steps as both streams allow (the clock
// adds this machine's own as it goes), then stops at the stall and clears
// it for the next frame.
TEST_F(Loop, ALinkFrameRunsOnlyTheSubStepsTheOtherMachinesMessagesAllow)
{
    // A direct cable on COM1 whose far end takes whatever is sent.
    static const SERIAL_PLUG farend = {[](int, uint64_t, uint8_t) {}, nullptr, nullptr};
    pcuartfit(0, 4);
    pcuartplug(0, &farend);
    ASSERT_TRUE(InitLinkQueues());
    LINK_PARAMS p{};
    p.baudindex = 9;
    p.direct = 1;
    p.timed = 1;
    p.owntick = 1;
    p.irq = 4;
    OpenSerial(&p);
    ConnectSerial();
    SetFrameHandler(ReceiveLinkMessage);
    SetAnswerSide(0);
    linkup = 1;
    addtimer(LinkTransmitTick);
    linkgame = 1;
    game.slots[0].device = 0;
    game.slots[1].device = 9;
    InitLinkInput();
    linkinput = 1;

    RunMatchFrame();
    EXPECT_EQ(handlercalls, 0);
    EXPECT_EQ(game.step, 0);
    EXPECT_EQ(linkstall, 0);
    EXPECT_EQ(game.matchstate, MATCH_RUNNING);

    for (uint8_t seq = 0; seq < 3; seq++) {
        SendLinkMessage(LINKMSG_INPUT, 0);
        NextLinkSequence();
        const uint8_t message[6] = {(uint8_t)(LINKMSG_INPUT << 2 | 1), seq, 0, 0, 0, 0};
        ReceiveLinkMessage(message);
    }
    RunMatchFrame();
    EXPECT_EQ(handlercalls, 3);
    EXPECT_EQ(game.step, 6);
    EXPECT_EQ(linkstall, 0);

    RunMatchFrame();
    EXPECT_EQ(handlercalls, 3) << "no message of the other machine, no sub-step";
    linkgame = linkinput = 0;
    CloseLink(0);
}
