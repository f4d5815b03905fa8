// Front-end input: channels with presses and auto-repeat, the elapsed-time
// clamp, the countdowns and their ease, the polls outside the screen loops,
// and the key sets and system flags of the menus' poll.
#include "cmn/inittmr.h"
#include "cmn/keyboard.h"
#include "cmn/memman.h"
#include "host/headless.h"
#include "field/input.h"
#include "fekit/feinput.h"
#include "instdat/install.h"
#include "testpc.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// PC keyboard set-1 scan codes for the keys the cases hold.
constexpr int SC_UP = 72, SC_RSHIFT = 54, SC_ENTER = 28, SC_ESC = 1, SC_SPACE = 57;
constexpr int SC_F1 = 59, SC_F9 = 67, SC_F10 = 68, SC_BACKSPACE = 14, SC_W = 17, SC_KP5 = 76,
              SC_S = 31;

// Writes the keyboard's key-down table directly, the table FE_ReadInput and PollMenuInput read.
void hold(int scancode, bool down)
{
    keyboard.keydown[scancode] = down ? 1 : 0;
}

// One frame that took `ticks` ticks.
uint32_t frame(FE_INPUT *in, uint32_t ticks = 1)
{
    // The tick count moves first: FE_ReadInput takes elapsed from the gap between tickcount and
    // in->lasttick.
    tickcount += ticks;
    FE_ReadInput(in);
    return in->press;
}

// Each case starts with no key down and the tick count of a new PC.
struct FeInput : testing::Test {
    // The fresh TestPC gives each case no keys down and a new tick count.
    TestPC pc;
};

} // namespace

TEST_F(FeInput, ElapsedTicksAreClamped)
{
    // Up to 3 ticks count as they are, 5 or 7 ticks count as 3, and 8 or more count as 6.
    struct Case {
        uint32_t ticks, elapsed;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {5, 3}, {7, 3}, {8, 6}, {20, 6}, {0xFFFFFFFFu, 6}};
    for (const Case &c : cases) {
        tickcount = 1000;
        FE_INPUT in;
        FE_InitInput(&in, 0);
        frame(&in, c.ticks);
        EXPECT_EQ(in.elapsed, c.elapsed) << c.ticks;
        EXPECT_EQ(in.elapsedtotal, c.elapsed) << c.ticks;
        // lasttick takes the real tick count even when elapsed is clamped, so the lost ticks are
        // not counted on the next frame.
        EXPECT_EQ(in.lasttick, 1000 + c.ticks);
    }
    // 0u - 1u wraps to 0xFFFFFFFF, which clamps like any large gap.
    EXPECT_EQ(FE_ClampElapsed(0u - 1u), 6u); // a counter that went backwards
}

// Expected reports come at 0, 26, 39 and 52 ticks: a first delay of 26 ticks, then one report
// every 13.
TEST_F(FeInput, HeldRepeatingKeyIsReportedAfter26TicksThenEvery13)
{
    FE_INPUT in;
    FE_InitInput(&in, FEKEY_UP | FEKEY_DOWN);
    hold(SC_UP, true);
    std::vector<int> reported;
    for (int t = 0; t < 60; t++)
        if (frame(&in, t == 0 ? 0 : 1) == FEKEY_UP) reported.push_back(t);
    EXPECT_EQ(reported, (std::vector<int>{0, 26, 39, 52}));
    EXPECT_EQ(in.held, FEKEY_UP);
}

// Right shift gives button 1, whose bit is outside the mask, so holding it for 100 ticks gives a
// single press.
TEST_F(FeInput, KeyOutsideTheRepeatMaskIsReportedOnce)
{
    FE_INPUT in;
    FE_InitInput(&in, FEKEY_UP);
    hold(SC_RSHIFT, true);
    int presses = 0;
    for (int t = 0; t < 100; t++)
        presses += frame(&in) == FEKEY_BUTTON1;
    EXPECT_EQ(presses, 1);
}

// A screen whose mask names the buttons (the pre-game's 0x3f, the team
// select's 0x63f) still sees one press of a held button, Enter or Space:
// a press that opened a panel must not close it again a quarter of a
// second later. The stick repeats as before.
TEST_F(FeInput, AHeldButtonNeverRepeats)
{
    struct Case {
        uint32_t mask;
        int scancode;
        uint32_t key;
        int presses; // in 100 ticks
    } cases[] = {
        {0x3f, SC_ENTER, FEKEY_BUTTON1, 1},
        {0x63f, SC_RSHIFT, FEKEY_BUTTON1, 1},
        {0x7ff, SC_SPACE, FEKEY_SELECT, 1},
        {0x3f, SC_UP, FEKEY_UP, 7}, // 0, 26, 39, 52, 65, 78, 91
    };
    for (const Case &c : cases) {
        FE_INPUT in;
        FE_InitInput(&in, c.mask);
        hold(c.scancode, true);
        int presses = 0;
        for (int t = 0; t < 100; t++)
            presses += frame(&in) == c.key;
        // Releasing the key and reading one more frame clears it from the keyboard table before
        // the next case holds its own key.
        hold(c.scancode, false);
        frame(&in);
        EXPECT_EQ(presses, c.presses) << c.scancode;
    }
}

// Releasing restarts the delay: after pressing again, the next report comes at 26 ticks, not at
// 13.
TEST_F(FeInput, ReleasingAndPressingAgainRestartsTheDelay)
{
    FE_INPUT in;
    FE_InitInput(&in, FEKEY_UP);
    hold(SC_UP, true);
    EXPECT_EQ(frame(&in), FEKEY_UP);
    for (int t = 1; t < 20; t++)
        EXPECT_EQ(frame(&in), 0u);
    hold(SC_UP, false);
    EXPECT_EQ(frame(&in), 0u);
    hold(SC_UP, true);
    EXPECT_EQ(frame(&in), FEKEY_UP);
    for (int t = 1; t < 26; t++)
        EXPECT_EQ(frame(&in), 0u) << t;
    EXPECT_EQ(frame(&in), FEKEY_UP);
}

// Repeat counts the clamped elapsed ticks, not the ticks that really passed.
TEST_F(FeInput, RepeatCountsTheClampedTicks)
{
    FE_INPUT in;
    FE_InitInput(&in, FEKEY_UP);
    hold(SC_UP, true);
    EXPECT_EQ(frame(&in, 0), FEKEY_UP);
    // 20 ticks count as 6: four such frames make 24, the fifth passes 26.
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(frame(&in, 20), 0u);
    EXPECT_EQ(frame(&in, 20), FEKEY_UP);
}

// Only one press is reported per frame. With both keys new, FEKEY_UP comes first because its bit
// is lower than FEKEY_BUTTON1's, while held shows both.
TEST_F(FeInput, KeysPressedTogetherAreReportedLowestBitFirst)
{
    FE_INPUT in;
    FE_InitInput(&in, 0);
    hold(SC_UP, true);
    hold(SC_ENTER, true);
    EXPECT_EQ(frame(&in), FEKEY_UP);
    EXPECT_EQ(frame(&in), FEKEY_BUTTON1);
    EXPECT_EQ(frame(&in), 0u);
    EXPECT_EQ(in.held, FEKEY_UP | FEKEY_BUTTON1);
}

// Each channel keeps its own press. The frame reports channel 0's, the lowest, and channels 1 and
// 7 keep theirs in their records.
TEST_F(FeInput, LowestChannelWinsAndOthersWait)
{
    FE_INPUT in;
    FE_InitInput(&in, 0);
    hold(SC_W, true);     // key set 2 up, channel 1
    hold(SC_ESC, true);   // back, channel 7
    hold(SC_ENTER, true); // key set 1 button 1, channel 0
    EXPECT_EQ(frame(&in), FEKEY_BUTTON1);
    EXPECT_EQ(in.channel[1].press, FEKEY_UP);
    EXPECT_EQ(in.channel[7].press, FEKEY_BACK);
    // Each channel reported its press already: nothing is left.
    EXPECT_EQ(frame(&in), 0u);
    EXPECT_EQ(in.held, FEKEY_UP | FEKEY_BUTTON1 | FEKEY_BACK);
}

// PollMenuInput writes the system byte to input frame 7, GetInputFlags(7) turns it into an FEKEY
// flag, and a fresh reader reports that flag as its press. Esc and Backspace both give back.
TEST_F(FeInput, SystemKeysBecomeKeyFlags)
{
    struct Case {
        int scancode;
        uint8_t sys;
        uint32_t flag;
    } cases[] = {
        {SC_SPACE, MENUSYS_SELECT, FEKEY_SELECT}, {SC_ESC, MENUSYS_BACK, FEKEY_BACK},
        {SC_BACKSPACE, MENUSYS_BACK, FEKEY_BACK}, {SC_F9, MENUSYS_F9, FEKEY_F9},
        {SC_F10, MENUSYS_F10, FEKEY_F10},         {SC_F1, MENUSYS_HELP, FEKEY_HELP},
    };
    for (const Case &c : cases) {
        hold(c.scancode, true);
        PollMenuInput();
        EXPECT_EQ(inputbytes.frame[7], c.sys) << c.scancode;
        EXPECT_EQ(GetInputFlags(7), c.flag) << c.scancode;
        FE_INPUT in;
        FE_InitInput(&in, 0);
        EXPECT_EQ(frame(&in), c.flag);
        hold(c.scancode, false);
    }
}

// Key set 1 fills frame byte 0 and key set 2 fills byte 1, while byte 2 stays 0. Different keys
// can set the same bits: 52 with 53, and 83, 82 with 40, both give 0x60.
TEST_F(FeInput, KeySetsReadTheirTables)
{
    struct Case {
        std::vector<int> keys;
        uint8_t set1, set2;
    } cases[] = {
        {{75}, 0x08, 0},     {{71}, 0x09, 0},         {{SC_KP5}, 0x02, 0},
        {{52, 53}, 0x60, 0}, {{83, 82, 40}, 0x60, 0}, {{30, 32}, 0, 0x0C},
        {{SC_S}, 0, 0x02},   {{58, 35}, 0, 0x10},     {{29, 44}, 0, 0x4A},
    };
    for (const Case &c : cases) {
        for (int k : c.keys)
            hold(k, true);
        PollMenuInput();
        EXPECT_EQ(inputbytes.frame[0], c.set1) << c.keys[0];
        EXPECT_EQ(inputbytes.frame[1], c.set2) << c.keys[0];
        EXPECT_EQ(inputbytes.frame[2], 0);
        for (int k : c.keys)
            hold(k, false);
    }
}

// Times are 16.16 fractions from 0 to 65536. Values below 0 give 0 and values above 65536 give
// 65536.
TEST_F(FeInput, EaseFollowsItsTableAndHoldsAtTheEnds)
{
    struct Case {
        int32_t t, eased;
    } cases[] = {
        {0, 0},      {2048, 362},    {4096, 1024}, {16384, 8192}, {65536, 65536}, {1024, 181},
        {3072, 693}, {65535, 65535}, {-1, 0},      {-70000, 0},   {65537, 65536}, {200000, 65536},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FE_Ease(c.t), c.eased) << c.t;
}

// Opening counts down from 65536 over 60 ticks of elapsedtotal. After 3 ticks it is 57 * 65536 /
// 60 = 62259, and at 60 ticks it is 0 while countdown stays -1.
TEST_F(FeInput, CountdownOpensThenClosesOnRequest)
{
    FE_INPUT in;
    FE_InitInput(&in, 0);
    int32_t done = 0, countdown = -1;
    EXPECT_EQ(FE_Countdown(&in, &done, &countdown), 65536);
    frame(&in, 3); // 3 of 60
    EXPECT_EQ(FE_Countdown(&in, &done, &countdown), 57 * 65536 / 60);
    EXPECT_EQ(FE_EaseCountdown(&in, &done, &countdown), FE_Ease(57 * 65536 / 60));
    for (int i = 0; i < 19; i++)
        frame(&in, 3);
    EXPECT_EQ(in.elapsedtotal, 60u);
    EXPECT_EQ(FE_Countdown(&in, &done, &countdown), 0);
    EXPECT_EQ(countdown, -1);
    // Setting countdown starts the closing: 2 ticks give 2 * 65536 / 60 = 2184 and countdown 58.
    // Twenty-eight more frames of 2 ticks bring it to 2, and the next frame reaches 0, returns
    // 65536 and sets done.
    countdown = feopenticks;
    frame(&in, 2);
    EXPECT_EQ(FE_Countdown(&in, &done, &countdown), 2 * 65536 / 60);
    EXPECT_EQ(countdown, 58);
    EXPECT_EQ(done, 0);
    for (int i = 0; i < 28; i++) {
        frame(&in, 2);
        FE_Countdown(&in, &done, &countdown);
    }
    EXPECT_EQ(done, 0);
    frame(&in, 2);
    EXPECT_EQ(FE_EaseCountdown(&in, &done, &countdown), 65536);
    EXPECT_EQ(countdown, 0);
    EXPECT_EQ(done, 1);
}

// With animations off, opening gives 0 at once. A countdown of 1 closes on the first call with no
// ticks passed, setting done and countdown 0.
TEST_F(FeInput, CountdownWithAnimationsOff)
{
    noanims = 1;
    feopenticks = 1;
    FE_INPUT in;
    FE_InitInput(&in, 0);
    int32_t done = 0, countdown = -1;
    EXPECT_EQ(FE_Countdown(&in, &done, &countdown), 0);
    EXPECT_EQ(countdown, -1);
    countdown = feopenticks;
    EXPECT_EQ(FE_EaseCountdown(&in, &done, &countdown), 0);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(countdown, 0);
}

// A report comes only when some key goes down while all keys were up. A second key pressed while
// one is held does not report, and nothing reports again until every key is up.
TEST_F(FeInput, AnyKeyReportsOnceUntilAllAreUp)
{
    EXPECT_EQ(FE_AnyKeyPressed(), 0);
    hold(SC_F9, true);
    EXPECT_EQ(FE_AnyKeyPressed(), 1);
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(FE_AnyKeyPressed(), 0);
    hold(SC_UP, true);
    EXPECT_EQ(FE_AnyKeyPressed(), 0);
    hold(SC_F9, false);
    hold(SC_UP, false);
    EXPECT_EQ(FE_AnyKeyPressed(), 0);
    hold(SC_UP, true);
    EXPECT_EQ(FE_AnyKeyPressed(), 1);
}

// Every bit of the mask must be held, so an empty mask always counts as held.
TEST_F(FeInput, KeysHeldNeedsEveryBit)
{
    hold(SC_UP, true);
    EXPECT_EQ(FE_KeysHeld(FEKEY_UP), 1);
    EXPECT_EQ(FE_KeysHeld(FEKEY_UP | FEKEY_BACK), 0);
    hold(SC_ESC, true);
    EXPECT_EQ(FE_KeysHeld(FEKEY_UP | FEKEY_BACK), 1);
    EXPECT_EQ(FE_KeysHeld(0), 1);
}

// Init clears fehelpread, takes lasttick from tickcount and sets spare to -1. The repeat mask
// reaches every channel up to channel 15.
TEST_F(FeInput, InitClearsTheHelpFlagAndDoesNotWaitByDefault)
{
    fehelpread = 1;
    tickcount = 77;
    FE_INPUT in;
    FE_InitInput(&in, 0x0f);
    EXPECT_EQ(fehelpread, 0);
    EXPECT_EQ(in.lasttick, 77u);
    EXPECT_EQ(in.spare, -1);
    EXPECT_EQ(in.channel[15].repeatmask, 0x0fu);
}

namespace
{

// The library's keyboard and timer on the case's PC.
struct Keyboarded {
    // The memory manager, the timer and the keyboard handler are set up so the scripted keys reach
    // the key table and the PC clock drives the ticks.
    Keyboarded()
    {
        initmemmandefault(200);
        inittimer(100);
        installkeyboard();
    }
};

// Waits in FE_InitInput with the script playing; returns the PC's clock in
// ms when the wait ended.
uint64_t waitwith(const char *script, FE_INPUT *in)
{
    std::string error;
    EXPECT_TRUE(headlessscript(script, &error)) << error;
    // With fewaitkeys set, FE_InitInput waits inside itself until a key ends the wait or time runs
    // out.
    fewaitkeys = 1;
    FE_InitInput(in, 0);
    return pcclock_us() / 1000;
}

// A direction, F1 and a typed letter do not end the wait; the button does.
void waitsforbutton(const char *ender, uint32_t press)
{
    Keyboarded k;
    // Up is pressed at 100 ms, F1 at 200 ms and x is tapped at 300 ms. Only the ender at 400 ms
    // ends the wait, so it must end between 400 and 450 ms with the ender's flag as the press and
    // fewaitkeys cleared.
    std::string script =
        "100 press up\n+100 press f1\n+100 tap x\n+100 press " + std::string(ender) + "\n";
    FE_INPUT in;
    uint64_t ended = waitwith(script.c_str(), &in);
    EXPECT_GE(ended, 400u);
    EXPECT_LT(ended, 450u);
    EXPECT_EQ(in.press, press);
    EXPECT_EQ(fewaitkeys, 0);
}

} // namespace

// Holding only a direction never ends the wait, which gives up between 60000 and 60100 ms with no
// press.
TEST_F(FeInput, WaitAfterTheNewspaperGivesWayAfterAMinuteAlone)
{
    Keyboarded k;
    FE_INPUT in;
    uint64_t ended = waitwith("100 press up\n", &in);
    EXPECT_GE(ended, 60000u);
    EXPECT_LT(ended, 60100u);
    EXPECT_EQ(in.press, 0u);
    EXPECT_EQ(fewaitkeys, 0);
}

TEST_F(FeInput, WaitAfterTheNewspaperEndsOnButton1)
{
    waitsforbutton("rshift", FEKEY_BUTTON1);
}

TEST_F(FeInput, WaitAfterTheNewspaperEndsOnSpace)
{
    waitsforbutton("space", FEKEY_SELECT);
}

TEST_F(FeInput, WaitAfterTheNewspaperEndsOnEsc)
{
    waitsforbutton("esc", FEKEY_BACK);
}

TEST_F(FeInput, WaitAfterTheNewspaperEndsOnF9)
{
    waitsforbutton("f9", FEKEY_F9);
}

TEST_F(FeInput, WaitAfterTheNewspaperEndsOnF10)
{
    waitsforbutton("f10", FEKEY_F10);
}

TEST_F(FeInput, WaitDropsTheKeysTypedBeforeIt)
{
    Keyboarded k;
    std::string error;
    ASSERT_TRUE(headlessscript("50 tap a\n+10 tap b\n", &error)) << error;
    // Idling until the PC clock passes 200 ms lets both taps play before the wait begins.
    while (pcclock_us() < 200000)
        pcidle();
    FE_INPUT in;
    uint64_t ended = waitwith("300 tap enter\n", &in);
    EXPECT_GE(ended, 300u);
    EXPECT_EQ(in.press, FEKEY_BUTTON1);
    // The taps of a and b before the wait are gone from the key buffer, while Enter typed during
    // the wait stays, and after it the buffer is empty.
    EXPECT_EQ(getkey() & 0xff, '\r'); // typed during the wait: kept
    EXPECT_EQ(getkey(), 0);
}

TEST_F(FeInput, WaitAfterTheNewspaperStartsTheMenuMusicOnce)
{
    Keyboarded k;
    femusicstart = 1;
    FE_INPUT in;
    waitwith("100 press enter\n", &in);
    // The wait clears femusicstart when it ends.
    EXPECT_EQ(femusicstart, 0);
    EXPECT_EQ(in.press, FEKEY_BUTTON1);
}

TEST_F(FeInput, NoWaitLeavesTheMusicToTheMainMenu)
{
    // Without a wait, neither init nor a read touches femusicstart.
    femusicstart = 1;
    FE_INPUT in;
    FE_InitInput(&in, 0);
    FE_ReadInput(&in);
    EXPECT_EQ(femusicstart, 1);
}
