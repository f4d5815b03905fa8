// The analog joysticks through the game port: the centre taken at start, the
// 300-count band before both sides are seen and the range rule after, an
// unplugged stick, and the button-hold filter run by the 100 Hz timer.
#include "match/matchinput.h"
#include "inputtest.h"
#include "cmn/inittmr.h"
#include "cmn/memman.h"
#include "pc/gameport.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

// The game's 100 Hz timer runs, as it does whenever the game reads the
// sticks: the axes are timed with its counter.
struct Sticks : testing::Test {
    TestPC pc;
    void SetUp() override
    {
        initmemmandefault(200);
        inittimer(100);
        resetinput();
    }
    void TearDown() override { restoretimer(); }
    uint8_t at(int x, int y, int buttons = 0)
    {
        pcgameportset(0, 1, x, y, buttons);
        ReadJoystickDirections();
        return joybytes[0];
    }
};

// One tick of the 100 Hz timer: the filter runs from it.
void tick()
{
    uint32_t t = gettimerticks();
    while (gettimerticks() == t)
        pcidle();
}

} // namespace

TEST_F(Sticks, StartUpFindsTheSticksThatArePluggedIn)
{
    struct Case {
        int a, b;
        int32_t found, count;
    } cases[] = {{0, 0, 0, 1}, {1, 0, 1, 1}, {0, 1, 2, 1}, {1, 1, 3, 2}};
    for (const Case &c : cases) {
        resetinput();
        pcgameportset(0, c.a, 0, 0, 0);
        pcgameportset(1, c.b, 0, 0, 0);
        EXPECT_EQ(InitJoysticks(), c.found) << c.a << c.b;
        EXPECT_EQ(joystickcount, c.count) << c.a << c.b;
    }
}

// The timer's counter runs at 2.386 counts a microsecond, so a stick at rest
// in the middle (574 us) centres at 1370 counts and the 300-count band is
// 126 us, about 7,500 position units. Worked from the port's pulse lengths:
// -5000 lies 200 counts left of the centre, -9000 360, -12000 480, -20000
// 800; +12000 480 right. Hard left and right clamp to the centre -+ 1199
// (1370 - 1370 / 8): 171 and 2569, so the range rule's mid is 1370 and its
// thresholds 685 and 2055.
TEST_F(Sticks, DirectionsNeedThreeHundredCountsUntilBothSidesAreSeen)
{
    struct Step {
        int x, y;
        uint8_t dirs;
    } steps[] = {
        {0, 0, 0},
        {-5000, 0, 0},           // inside the band
        {-12000, 0, INPUT_LEFT}, // left seen
        {5000, 0, 0},
        {-9000, 0, INPUT_LEFT},  // only left seen: its threshold holds
        {12000, 0, 0},           // right seen: the range rule, range 890..1850
        {-32768, 0, INPUT_LEFT}, // 171
        {32767, 0, INPUT_RIGHT}, // 2569, above 2055
        {-12000, 0, 0},          // 890 is not below 685
        {-20000, 0, INPUT_LEFT}, // 570 is
        {0, -12000, INPUT_UP},   // y on its own: the centre rule
        {0, -5000, 0},
        {-20000, -12000, INPUT_LEFT | INPUT_UP},
    };
    at(0, 0);
    for (const Step &s : steps)
        EXPECT_EQ(at(s.x, s.y) & 0x0F, s.dirs) << s.x << "," << s.y;
}

TEST_F(Sticks, AnUnpluggedStickGivesNothingNotItsLastByte)
{
    addtimer(UpdateJoystickButtons);
    at(0, 0);
    at(-20000, 0, 1);
    for (int i = 0; i < 10; i++)
        tick();
    PollMatchInput();
    EXPECT_EQ(inputbytes.frame[3], INPUT_LEFT | INPUT_BUTTON1);
    pcgameportset(0, 0, 0, 0, 0);
    PollMatchInput();
    EXPECT_FALSE(IsJoystickPresent(0));
    EXPECT_EQ(inputbytes.frame[3], 0);
    EXPECT_EQ(JoystickByte(0), 0);
}

TEST_F(Sticks, TheHoldFilterAt100HzDropsTapsAndKeepsHolds)
{
    addtimer(UpdateJoystickButtons);
    struct Case {
        const char *what;
        int buttons;               // held
        int ticks;                 // for this long
        std::vector<uint8_t> seen; // button bits after each tick, the last repeated
    } cases[] = {
        {"a tap of 6 ticks", 1, 6, {0, 0, 0, 0, 0, 0}},
        {"7 ticks", 1, 7, {0, 0, 0, 0, 0, 0, 0x10}},
        {"button 2", 2, 8, {0, 0, 0, 0, 0, 0, 0x20}},
        {"both together", 3, 8, {0, 0, 0, 0, 0, 0, 0x40}},
        {"a hold of 3 seconds", 1, 300, {0, 0, 0, 0, 0, 0, 0x10}},
    };
    curoverlay = OVL_PAUSE; // a panel: the polls open nothing
    for (const Case &c : cases) {
        at(0, 0, 0);
        for (int i = 0; i < 3; i++)
            tick();
        // The match polls between the ticks and takes what the filter left.
        pcgameportset(0, 1, 0, 0, c.buttons);
        PollMatchInput();
        EXPECT_EQ(inputbytes.frame[3], 0) << c.what;
        for (int t = 0; t < c.ticks; t++) {
            tick();
            PollMatchInput();
            uint8_t expected = c.seen[t < (int)c.seen.size() ? t : c.seen.size() - 1];
            ASSERT_EQ(inputbytes.frame[3], expected) << c.what << " tick " << t + 1;
        }
        pcgameportset(0, 1, 0, 0, 0);
        PollMatchInput();
        tick();
        PollMatchInput();
        EXPECT_EQ(inputbytes.frame[3], 0) << c.what << " released";
    }
}

TEST_F(Sticks, ButtonThreeStaysWhileOneOfTheTwoIsStillHeld)
{
    at(0, 0, 3);
    for (int i = 0; i < 8; i++)
        UpdateJoystickButtons();
    EXPECT_EQ(joybytes[0] & 0x70, 0x40);
    at(0, 0, 1);
    UpdateJoystickButtons();
    EXPECT_EQ(joybytes[0] & 0x70, 0x40);
    at(0, 0, 0);
    UpdateJoystickButtons();
    at(0, 0, 1);
    for (int i = 0; i < 7; i++)
        UpdateJoystickButtons();
    EXPECT_EQ(joybytes[0] & 0x70, 0x10);
}

TEST_F(Sticks, TheFourButtonPadPausesOnlyOnItsOwn)
{
    joypad4 = 1;
    struct Case {
        int a, b; // stick A's and stick B's buttons
        int x;
        uint8_t byte;
    } cases[] = {
        {1, 0, 0, 0x10}, {2, 0, 0, 0x20}, {0, 1, 0, 0x40},
        {0, 2, 0, 0x80}, {1, 2, 0, 0x10}, {0, 2, -20000, INPUT_LEFT},
    };
    for (const Case &c : cases) {
        at(0, 0);
        at(-20000, 0); // seen on the left: -20000 is left from now on
        pcgameportset(1, 0, 0, 0, c.b);
        at(c.x, 0, c.a);
        UpdateJoystickButtons();
        EXPECT_EQ(joybytes[0], c.byte) << c.a << " " << c.b << " " << c.x;
    }
    // The pause reaches the match's system byte, and the menus' back.
    pcgameportset(1, 0, 0, 0, 2);
    at(0, 0, 0);
    UpdateJoystickButtons();
    curoverlay = OVL_PAUSE;
    PollMatchInput();
    EXPECT_EQ(inputbytes.frame[INPUT_SYSTEM], MATCHSYS_PAUSE);
    EXPECT_EQ(inputbytes.frame[3] & 0x80, 0);
    PollMenuInput();
    EXPECT_EQ(inputbytes.frame[INPUT_SYSTEM], MENUSYS_BACK);
}
