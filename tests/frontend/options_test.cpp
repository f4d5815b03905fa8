// The options screen: the on/off choices read from and written to gv, and
// the screen run whole on the sample disc's banks: a switch kept, undone and
// written at exit, the volume panel's held keys, rows and music sets, and
// the credits borrowing the music set while they roll.
#include "screentest.h"
#include "discoptions.h"
#include "audio/sndpxp.h"
#include "frontend/options.h"
#include "frontend/screens.h"

#include <algorithm>

namespace
{

struct Options : ScreenTest {
    Options()
    {
        static BYTES bank;
        if (bank.empty()) {
            ARTFONTS fonts;
            std::string error;
            EXPECT_TRUE(artfonts(fonts, error)) << error;
            EXPECT_TRUE(makeoptionsbank(fonts, "options.fsh", bank, error)) << error;
        }
        pc.write("fegfx/options.fsh", bank);
        files({"balls.fsh", "spinball.fsh"});
        gv.musicvol = gv.sfxvol = gv.speechvol = gv.crowdvol = 60;
        SetMusicSet(0);
    }
    // The options reached from the main menu, run until they leave.
    void run(const std::string &keys)
    {
        atflow(flowexhib, 0, SCREEN_MAINMENU);
        curscreen = SCREEN_OPTIONS;
        script(keys.c_str());
        FE_RunOptions();
        expectreleased();
        EXPECT_EQ(nextscreen, SCREEN_MAINMENU);
    }
};

// Left brings item n to the front, then Enter opens it.
std::string openitem(int n)
{
    std::string keys = "+900 tap left\n";
    for (int i = 1; i < n; i++)
        keys += "+300 tap left\n";
    if (n == 0) keys = "";
    return keys + "+700 tap enter\n";
}

const char LEAVE[] = "+600 tap esc\n";

// The screen as it stands a while after the options opened: a clock event
// of the PC reads it, so the picture is the one last presented.
std::vector<uint8_t> shown;
PC_EVENT lookat;
void takepicture(PC_EVENT *)
{
    shown = fescreenpixels();
}

} // namespace

TEST_F(Options, ChoicesShowOffWhereGvHoldsZeroAndAreWrittenBackAsOneMinusTheChoice)
{
    struct {
        uint32_t options;
        int32_t dh0, dh1;
        int32_t choice[OPTIONITEMS];
        uint32_t written; // gv.options after writing the same choices back
    } cases[] = {
        // The defaults: radar gun, fielding aid and errors on, no assisted
        // fielding; DH in league 0's parks only.
        {0x0B, 1, 0, {1, 0, 1, 0, 0, 0, 0, 0}, 0x0B},
        {0x10, 0, 1, {0, 1, 0, 0, 1, 1, 1, 0}, 0x10},
        // A level of 2 or 3 shows on and comes back as 1.
        {0x20, 0, 0, {0, 1, 1, 0, 1, 1, 1, 0}, 0x10},
        {0x3B, 0, 0, {0, 1, 1, 0, 0, 0, 0, 0}, 0x1B},
        // Bit 2 and the bits above 5 belong to no switch and stay.
        {0xC4, 2, 0, {1, 0, 1, 0, 1, 1, 1, 0}, 0xC4},
    };
    for (auto &c : cases) {
        gv.options = c.options;
        gv.dhleague0 = c.dh0;
        gv.dhleague1 = c.dh1;
        int32_t choice[OPTIONITEMS];
        ReadOptionChoices(choice);
        for (int i = 0; i < OPTIONITEMS; i++)
            EXPECT_EQ(choice[i], c.choice[i]) << std::hex << c.options << " item " << i;
        StoreOptionChoices(choice);
        EXPECT_EQ((uint32_t)gv.options, c.written) << std::hex << c.options;
        EXPECT_EQ((int32_t)gv.dhleague0, c.dh0 != 0 ? 1 : 0);
        EXPECT_EQ((int32_t)gv.dhleague1, c.dh1 != 0 ? 1 : 0);
    }
}

TEST_F(Options, EveryChoiceFlippedTurnsItsOwnBitOrWord)
{
    gv.options = 0x0B;
    gv.dhleague0 = 1;
    gv.dhleague1 = 0;
    // Each switch's choice flipped from the defaults' {1, 0, 1, _, 0, 0, 0}.
    struct {
        int item;
        uint32_t options;
        int32_t dh0, dh1;
    } cases[] = {{OPT_ASSIST, 0x1B, 1, 0}, {OPT_DHLEAGUE0, 0x0B, 0, 0}, {OPT_DHLEAGUE1, 0x0B, 1, 1},
                 {OPT_RADAR, 0x0A, 1, 0},  {OPT_ERRORS, 0x03, 1, 0},    {OPT_FIELDAID, 0x09, 1, 0}};
    for (auto &c : cases) {
        int32_t choice[OPTIONITEMS];
        ReadOptionChoices(choice);
        choice[c.item] ^= 1;
        StoreOptionChoices(choice);
        EXPECT_EQ((uint32_t)gv.options, c.options) << c.item;
        EXPECT_EQ((int32_t)gv.dhleague0, c.dh0) << c.item;
        EXPECT_EQ((int32_t)gv.dhleague1, c.dh1) << c.item;
        gv.options = 0x0B;
        gv.dhleague0 = 1;
        gv.dhleague1 = 0;
    }
}

TEST_F(Options, ASwitchKeptIsWrittenAtExitAndAnUndoneOneIsNot)
{
    gv.options = 0x0B;
    // Assisted fielding: up, F9 and right each flip it (off, on, off, on):
    // kept on. Then the radar gun flipped off and undone with Esc.
    run(openitem(OPT_ASSIST) + "+500 tap up\n+300 tap f9\n+300 tap right\n+500 tap enter\n" +
        openitem(OPT_RADAR) + "+500 tap down\n+500 tap esc\n" + LEAVE);
    EXPECT_EQ((uint32_t)gv.options, 0x1Bu);
}

TEST_F(Options, TheDesignatedHitterOfEachLeagueIsItsOwnSwitch)
{
    gv.dhleague0 = 1;
    gv.dhleague1 = 0;
    run(openitem(OPT_DHLEAGUE1) + "+500 tap left\n+500 tap enter\n" + LEAVE);
    EXPECT_EQ((int32_t)gv.dhleague0, 1);
    EXPECT_EQ((int32_t)gv.dhleague1, 1);
}

TEST_F(Options, AHeldKeyMovesTheVolumeByTheTicksThatPassed)
{
    // Row 1, the effects: right held for 400 ms raises it by 40, left held
    // for 200 ms lowers it by 20; the other rows stand. Then the crowd (row
    // 3: up to row 0, round the end to row 4, up to 3) held up against the
    // top.
    run(openitem(OPT_SOUND) + "+500 tap down\n+300 press right\n+400 release right\n" +
        "+300 press left\n+200 release left\n+300 tap up\n+300 tap up\n+300 tap up\n" +
        "+300 press right\n+1000 release right\n+500 tap enter\n" + LEAVE);
    EXPECT_NEAR(gv.sfxvol, 80, 3);
    EXPECT_EQ(gv.crowdvol, 127);
    EXPECT_EQ(gv.musicvol, 60);
    EXPECT_EQ(gv.speechvol, 60);
}

namespace
{
// Two more ticks of the game's counter at every tick of its timer: frames
// three ticks long, as on a slow machine.
void slowframes()
{
    tickcount += 2;
}
} // namespace

TEST_F(Options, TheVolumeMovesAsFastWhenFramesAreThreeTicksLong)
{
    addtimer(slowframes);
    gv.sfxvol = 20;
    // 300 ms is 30 frames of 3 ticks each: 90 up.
    run(openitem(OPT_SOUND) + "+500 tap down\n+300 press right\n+300 release right\n" +
        "+500 tap enter\n" + LEAVE);
    removetimer(slowframes);
    EXPECT_NEAR(gv.sfxvol, 110, 9);
}

TEST_F(Options, TheMusicRowStepsThroughTheFourSetsRoundBothEnds)
{
    struct {
        const char *keys; // on the music row
        int32_t set;
    } cases[] = {
        {"+400 tap right\n", 1},
        {"+400 tap left\n", 3},
        {"+400 tap f10\n+300 tap f10\n+300 tap f10\n+300 tap f10\n+300 tap f10\n", 1},
    };
    for (auto &c : cases) {
        SetMusicSet(0);
        // Up from row 0 is the music row.
        run(openitem(OPT_SOUND) + "+500 tap up\n" + c.keys + "+500 tap enter\n" + LEAVE);
        EXPECT_EQ(GetMusicSet(), c.set) << c.keys;
        EXPECT_EQ((uint32_t)(gv.flags & GVF_MUSIC), (uint32_t)c.set << 6) << c.keys;
    }
}

TEST_F(Options, CancellingTheVolumePanelPutsBackEveryVolumeAndTheSet)
{
    SetMusicSet(2);
    run(openitem(OPT_SOUND) + "+300 press left\n+300 release left\n+300 tap down\n" +
        "+300 press right\n+300 release right\n+300 tap down\n+300 tap down\n" +
        "+300 press left\n+300 release left\n+300 tap down\n+300 tap right\n+500 tap esc\n" +
        LEAVE);
    EXPECT_EQ(gv.musicvol, 60);
    EXPECT_EQ(gv.sfxvol, 60);
    EXPECT_EQ(gv.crowdvol, 60);
    EXPECT_EQ(GetMusicSet(), 2);
}

TEST_F(Options, TheCreditsBorrowTheMusicSetAndGiveItBackEitherWay)
{
    for (const char *close : {"+3000 tap enter\n", "+3000 tap esc\n"}) {
        SetMusicSet(1);
        run(openitem(OPT_CREDITS) + close + LEAVE);
        EXPECT_EQ(savedmusicset, 1);
        EXPECT_EQ(GetMusicSet(), 1) << close;
    }
}

// Opening the volume panel and leaving it with Esc gives back the wheel as
// it was: the screen a while on is, pixel for pixel, the screen of a run
// that turned the wheel alike and never opened the panel.
TEST_F(Options, TheVolumePanelLeavesNothingOfItselfOnTheWheel)
{
    const std::string tosound = "+900 tap left\n+300 tap left\n+300 tap left\n";
    const std::string runs[2] = {
        tosound + "+6000 tap esc\n",
        tosound + "+700 tap enter\n+1500 tap esc\n+3000 tap esc\n",
    };
    std::vector<uint8_t> pictures[2];
    for (int i = 0; i < 2; i++) {
        shown.clear();
        lookat.fire = takepicture;
        pcarm(&lookat, pcclock_us() + 5000000);
        run(runs[i]);
        pcdisarm(&lookat);
        ASSERT_FALSE(shown.empty());
        pictures[i] = shown;
    }
    // The wheel and where the panel stood, below the banner (whose
    // spinning ball turns by the frames each run took to get going).
    const size_t wheeltop = 100 * 640;
    ASSERT_EQ(pictures[0].size(), pictures[1].size());
    EXPECT_TRUE(std::equal(pictures[0].begin() + wheeltop, pictures[0].end(),
                           pictures[1].begin() + wheeltop));
}
