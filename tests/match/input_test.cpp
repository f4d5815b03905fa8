// The input frame: the key sets, opposite keys cancelling, directions turned
// by the camera's octant, the effective input, the system byte and the
// pause and panel keys, and the menus' poll.
#include "match/matchinput.h"
#include "inputtest.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

constexpr int SC_ESC = 1, SC_TAB = 15, SC_SPACE = 57, SC_F9 = 67;

struct Input : testing::Test {
    TestPC pc;
    void SetUp() override
    {
        resetinput();
        game.step = 1;
    }
    // Slot 0 on key set 1 for the home side.
    CONTROLLER_SLOT &keyslot()
    {
        game.slots[0].device = 0;
        game.slotside[0] = SIDE_HOME;
        return game.slots[0];
    }
    void keys(const std::vector<int> &codes, bool down)
    {
        for (int c : codes)
            key(c, down);
    }
};

} // namespace

TEST_F(Input, KeySetsReadBothTables)
{
    struct Case {
        std::vector<int> keys;
        uint8_t set1, set2;
    } cases[] = {
        {{75}, 0x08, 0},
        {{77}, 0x04, 0},
        {{72}, 0x01, 0},
        {{80}, 0x02, 0},
        {{71}, 0x09, 0},
        {{73}, 0x05, 0},
        {{81}, 0x06, 0},
        {{79}, 0x0A, 0},
        {{76}, 0x02, 0},
        {{54}, 0x10, 0},
        {{53}, 0x20, 0},
        {{52}, 0x40, 0},
        {{28}, 0x10, 0},
        {{40}, 0x20, 0},
        {{39}, 0x40, 0},
        {{83}, 0x20, 0},
        {{82}, 0x40, 0},
        {{30}, 0, 0x08},
        {{32}, 0, 0x04},
        {{17}, 0, 0x01},
        {{45}, 0, 0x02},
        {{16}, 0, 0x09},
        {{18}, 0, 0x05},
        {{46}, 0, 0x06},
        {{44}, 0, 0x0A},
        {{31}, 0, 0x02},
        {{58}, 0, 0x10},
        {{42}, 0, 0x20},
        {{29}, 0, 0x40},
        {{56}, 0, 0x10},
        {{35}, 0, 0x10},
        {{34}, 0, 0x20},
        {{33}, 0, 0x40},
        {{75, 77}, 0x0C, 0},
        {{72, 80}, 0x03, 0},
        {{30, 32, 58}, 0, 0x1C},
        {{75, 30, 28}, 0x18, 0x08},
    };
    for (const Case &c : cases) {
        keys(c.keys, true);
        ReadKeySets();
        EXPECT_EQ(keyset[0], c.set1) << c.keys[0];
        EXPECT_EQ(keyset[1], c.set2) << c.keys[0];
        keys(c.keys, false);
    }
}

// Direction numbers: 8 up, 1 up-right, 2 right ... 7 up-left; steps in x
// and z as the figure directions face.
TEST_F(Input, SlotsTakeTheDirectionTurnedByTheCameraOctant)
{
    struct Case {
        std::vector<int> keys;
        int32_t octant;
        uint8_t dir;
        int8_t stepx, stepz;
        uint8_t byte; // the frame's turned direction bits
    } cases[] = {
        {{72}, -1, 8, -1, 1, 0x01}, // before the first frame the octant counts as 0
        {{72}, 0, 8, -1, 1, 0x01},    {{72}, 2, 6, -1, -1, 0x08},   // ((8 - 1 - 2) AND 7) + 1 = 6
        {{72, 77}, 0, 1, 0, 1, 0x05},                               // up with right: 1
        {{75, 77}, 0, 0, 0, 0, 0x00},                               // left and right cancel
        {{75, 77}, 5, 0, 0, 0, 0x00}, {{72, 80}, 0, 0, 0, 0, 0x00}, // up and down cancel
        {{79}, 7, 6, -1, -1, 0x08},   // down-left (5) from octant 7: ((5 - 1 - 7) AND 7) + 1
        {{77}, 1, 1, 0, 1, 0x05},     // right (2) from octant 1
        {{80}, 4, 8, -1, 1, 0x01},    // down from the other end of the field is up
        {{71, 76}, 0, 0, 0, 0, 0x00}, // up-left with keypad 5's down: up and down cancel
    };
    for (const Case &c : cases) {
        resetinput();
        CONTROLLER_SLOT &s = keyslot();
        camoctant = c.octant;
        keys(c.keys, true);
        PollMatchInput();
        EXPECT_EQ(s.dir, c.dir) << c.keys[0] << " octant " << c.octant;
        EXPECT_EQ(s.stepx, c.stepx) << c.keys[0] << " octant " << c.octant;
        EXPECT_EQ(s.stepz, c.stepz) << c.keys[0] << " octant " << c.octant;
        EXPECT_EQ(inputbytes.frame[0] & 0x0F, c.byte) << c.keys[0] << " octant " << c.octant;
        keys(c.keys, false);
    }
}

TEST_F(Input, APanelIsSteeredAsItIsDrawn)
{
    CONTROLLER_SLOT &s = keyslot();
    camoctant = 2;
    curoverlay = OVL_CONTROLLERS;
    key(72, true);
    PollMatchInput();
    EXPECT_EQ(s.held, INPUT_UP);
    EXPECT_EQ(s.dir, 8);
}

TEST_F(Input, PressedIsTheNewBitsAndHeldEveryBit)
{
    CONTROLLER_SLOT &s = keyslot();
    key(28, true);
    PollMatchInput();
    EXPECT_EQ(s.pressed, 0x10);
    EXPECT_EQ(s.held, 0x10);
    key(72, true);
    PollMatchInput();
    EXPECT_EQ(s.pressed, 0x01);
    EXPECT_EQ(s.held, 0x11);
    PollMatchInput();
    EXPECT_EQ(s.pressed, 0);
    key(28, false);
    key(72, false);
    PollMatchInput();
    EXPECT_EQ(s.held, 0);
}

TEST_F(Input, OutsideLinkPlayTheEffectiveInputIsTheFrameAndZeros)
{
    std::memset(inputbytes.effective, 0x5A, sizeof inputbytes.effective);
    key(75, true);
    key(17, true);
    PollMatchInput();
    const uint8_t expected[EFFECTIVE_SIZE] = {0x08, 0x01};
    EXPECT_EQ(std::memcmp(inputbytes.effective, expected, sizeof expected), 0);
}

TEST_F(Input, ASlotsDeviceOutsideTheEffectiveInputReadsNothing)
{
    for (int8_t device : {int8_t(16), int8_t(100), int8_t(-2), int8_t(-128)}) {
        resetinput();
        std::memset(inputbytes.effective, 0xFF, sizeof inputbytes.effective);
        game.slots[1].device = device;
        game.slotside[1] = SIDE_AWAY;
        game.slots[1].held = 0;
        PollMatchInput();
        EXPECT_EQ(game.slots[1].held, 0) << (int)device;
        EXPECT_EQ(game.slots[1].dir, 0) << (int)device;
        EXPECT_EQ(EffectiveByte(device), 0) << (int)device;
    }
}

TEST_F(Input, OnlyOneSystemKeyIsTakenTabFirst)
{
    struct Case {
        std::vector<int> keys;
        uint8_t sys;
    } cases[] = {
        {{SC_TAB}, 0x40},           {{SC_ESC}, 0x80},
        {{SC_SPACE}, 0x02},         {{SC_TAB, SC_ESC, SC_SPACE}, 0x40},
        {{SC_ESC, SC_SPACE}, 0x80}, {{SC_F9}, 0x00},
    };
    for (const Case &c : cases) {
        resetinput();
        curoverlay = OVL_PAUSE; // keeps the keys from opening anything
        keys(c.keys, true);
        PollMatchInput();
        EXPECT_EQ(inputbytes.frame[INPUT_SYSTEM], c.sys) << c.keys[0];
        keys(c.keys, false);
    }
}

TEST_F(Input, EscWithin30TicksOfAPanelIsIgnoredThenPauses)
{
    key(SC_ESC, true);
    for (int tick = 1; tick <= 30; tick++) {
        PollMatchInput();
        EXPECT_EQ(curoverlay, OVL_NONE) << tick;
    }
    PollMatchInput();
    EXPECT_EQ(curoverlay, OVL_PAUSE);
}

TEST_F(Input, EscInTheControllerPanelClosesItInsteadOfPausing)
{
    inputsettle = 31;
    curoverlay = OVL_CONTROLLERS;
    game.suspend = 1;
    key(SC_ESC, true);
    PollMatchInput();
    EXPECT_EQ(curoverlay, OVL_NONE);
    EXPECT_EQ(game.suspend, 0);
    // The same press, still held, does not pause the game it went back to.
    PollMatchInput();
    EXPECT_EQ(curoverlay, OVL_NONE);
}

// Esc in a panel of the pause menu goes back to the menu with the entry
// that opened it highlighted (entry k opens id 18 + k); a fresh pause opens
// on the first entry. Held on, the same Esc does not resume at once.
TEST_F(Input, EscInAPausePanelGoesBackToTheMenuOnItsEntry)
{
    const struct {
        int32_t id, line;
    } cases[] = {{OVL_FIELDCAMS, 3}, {OVL_BATCAMS, 4}, {OVL_OPTIONS, 5}, {OVL_DETAILS, 7},
                 {OVL_FORMATION, 8}, {OVL_HELP, 9},    {OVL_QUIT, 10}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        resetinput();
        inputsettle = 31;
        curoverlay = c.id;
        game.suspend = 1;
        key(SC_ESC, true);
        PollMatchInput();
        EXPECT_EQ(curoverlay, OVL_PAUSE);
        EXPECT_EQ(panel.line, c.line);
        EXPECT_EQ(game.suspend, 1);
        for (int i = 0; i < 40; i++) {
            game.frames++;
            PollMatchInput();
        }
        EXPECT_EQ(curoverlay, OVL_PAUSE);
        key(SC_ESC, false);
    }
    resetinput();
    inputsettle = 31;
    panel.line = 6;
    key(SC_ESC, true);
    PollMatchInput();
    EXPECT_EQ(curoverlay, OVL_PAUSE);
    EXPECT_EQ(panel.line, 0);
}

TEST_F(Input, TabOpensTheControllerPanelAndADemoIsNotPaused)
{
    inputsettle = 31;
    key(SC_TAB, true);
    PollMatchInput();
    EXPECT_EQ(curoverlay, OVL_CONTROLLERS);
    resetinput();
    inputsettle = 31;
    game.demo = 1;
    key(SC_ESC, true);
    PollMatchInput();
    EXPECT_EQ(curoverlay, OVL_NONE); // a demo game is not paused
}

// Tab opens the panel on its press and closes it on the next press; held
// across polls it does neither again.
TEST_F(Input, TabClosesTheControllerPanelItOpened)
{
    struct Step {
        bool down;
        int32_t overlay; // after the poll
    } steps[] = {
        {true, OVL_CONTROLLERS},  {true, OVL_CONTROLLERS}, {true, OVL_CONTROLLERS},
        {false, OVL_CONTROLLERS}, {true, OVL_NONE},        {true, OVL_NONE},
        {false, OVL_NONE},
    };
    int n = 0;
    for (const Step &st : steps) {
        inputsettle = 31;
        key(SC_TAB, st.down);
        PollMatchInput();
        EXPECT_EQ(curoverlay, st.overlay) << "poll " << n;
        n++;
    }
    EXPECT_EQ(game.suspend, 0);
}

TEST_F(Input, MenuFlagsToSystemTakesAPadWord)
{
    struct Case {
        uint32_t flags;
        uint8_t sys;
    } cases[] = {
        {0x100, MENUSYS_SELECT},
        {0x8000, MENUSYS_BACK},
        {0x10000, MENUSYS_HELP},
        {0x200, MENUSYS_F9},
        {0x400, MENUSYS_F10},
        {0x10 | 0x20 | 0x40 | 0x0F, 0},
        {0x18700, MENUSYS_SELECT | MENUSYS_BACK | MENUSYS_HELP | MENUSYS_F9 | MENUSYS_F10},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MenuFlagsToSystem(c.flags), c.sys) << std::hex << c.flags;
}

TEST_F(Input, TheMenusPollClearsWhatAMatchLeftInTheEffectiveInput)
{
    key(28, true);
    PollMatchInput();
    EXPECT_EQ(InputByte(2 * INPUT_FRAME_SIZE), 0x10); // the match's effective byte 0
    key(28, false);
    PollMenuInput();
    for (int i = 0; i < EFFECTIVE_SIZE; i++)
        EXPECT_EQ(InputByte(2 * INPUT_FRAME_SIZE + i), 0) << i;
}

// Outside link play the menus' sources 8-15 (the other machine's) stay
// quiet while this machine's keys are down: the copy of the frame in the
// effective input is not read as a second machine.
TEST_F(Input, TheMenusSeeNoOtherMachineOutsideLinkPlay)
{
    key(28, true); // Enter: key set 1's button 1
    key(30, true); // A: key set 2's left
    PollMenuInput();
    EXPECT_NE(InputByte(0), 0);
    EXPECT_NE(InputByte(1), 0);
    for (int i = INPUT_FRAME_SIZE; i < 2 * INPUT_FRAME_SIZE; i++)
        EXPECT_EQ(InputByte(i), 0) << i;
    key(28, false);
    key(30, false);
}
