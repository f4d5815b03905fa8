// The controller select and the choice of positions: which source gets
// which slot, the sides and levels the screen stores in the slots and the
// control masks, and the positions a side's players share out.
#include "screentest.h"
#include "frontend/controls.h"
#include "frontend/screens.h"

namespace
{

struct Controllers : ScreenTest {
    Controllers()
    {
        files({"chooseco.fsh", "alstarco.fsh", "choosepo.fsh", "spinball.fsh", "med.ffn"});
        flags(6);
        flags(14);
        atflow(flowexhib, 2, SCREEN_TEAMSELECT);
    }
    void run(const char *keys)
    {
        script(keys);
        FE_RunControllerSelect();
        expectreleased();
    }
    void positions(int32_t side, const char *keys)
    {
        feparam.word[0] = side;
        atflow(flowexhib, 2, SCREEN_CONTROLLERS);
        curscreen = SCREEN_POSITIONS;
        script(keys);
        FE_RunChoosePositions();
        expectreleased();
    }
    // Source to slot, and the slot's side, as the screen leaves them.
    void give(int32_t source, int32_t slot, int32_t side)
    {
        game.slots[slot].device = (int8_t)source;
        devslot[source] = (int8_t)slot;
        SetSlotSide(slot, side);
    }
};

} // namespace

TEST(DeviceIconKind, EachSourceShowsItsDevice)
{
    const int32_t kinds[16] = {ICON_KEYS,     ICON_KEYS, ICON_NONE, ICON_JOYSTICK,
                               ICON_JOYSTICK, ICON_PAD,  ICON_PAD,  ICON_NONE,
                               ICON_KEYS,     ICON_KEYS, ICON_NONE, ICON_JOYSTICK,
                               ICON_JOYSTICK, ICON_PAD,  ICON_PAD,  ICON_NONE};
    for (int32_t source = 0; source < 16; source++)
        EXPECT_EQ(DeviceIconKind(source), kinds[source]) << source;
}

TEST_F(Controllers, AssignDeviceGivesFreesAndRefusesSlots)
{
    // Six sources take slots 0-5 in turn; a seventh gets none.
    const int32_t sources[7] = {0, 1, 3, 4, 5, 6, 8};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(AssignDevice(sources[i], FEKEY_LEFT), i);
    EXPECT_EQ(AssignDevice(sources[6], FEKEY_LEFT), -1);
    EXPECT_EQ(devslot[8], -1);

    // Right on the home side frees the slot; left on the visiting side too.
    SetSlotSide(0, SIDE_HOME);
    SetSlotSide(1, SIDE_AWAY);
    SetSlotSide(2, SIDE_HOME);
    EXPECT_EQ(AssignDevice(0, FEKEY_RIGHT), 0);
    EXPECT_EQ(game.slots[0].device, -1);
    EXPECT_EQ(devslot[0], -1);
    EXPECT_EQ(AssignDevice(1, FEKEY_LEFT), 1);
    EXPECT_EQ(game.slots[1].device, -1);
    // Left on the home side keeps it.
    EXPECT_EQ(AssignDevice(3, FEKEY_LEFT), 2);
    EXPECT_EQ(game.slots[2].device, 3);
    // The next device takes the lowest free slot, of another colour.
    EXPECT_EQ(AssignDevice(8, FEKEY_RIGHT), 0);
    EXPECT_EQ(game.slots[0].device, 8);
}

TEST_F(Controllers, ADerbyOrModemGameOffersOneControllerOnTheHomeSide)
{
    for (int32_t type : {GT_DERBY, GT_MODEM}) {
        SetGameType(type);
        ResetSlots();
        EXPECT_EQ(AssignDevice(0, FEKEY_RIGHT), -1) << type; // no way to the visitors
        EXPECT_EQ(AssignDevice(0, FEKEY_LEFT), 0) << type;
        EXPECT_EQ(AssignDevice(1, FEKEY_LEFT), -1) << type; // slot 0 is taken
        SetSlotSide(0, SIDE_AWAY);
        EXPECT_EQ(AssignDevice(0, FEKEY_LEFT), 0) << type; // not freed on the way back
        EXPECT_EQ(game.slots[0].device, 0) << type;
    }
}

TEST_F(Controllers, ButtonTwoFromTheMiddleBuzzesAndFromASideOpensItsPositions)
{
    // Key set 1 has no slot yet: "/" (its button 2) is refused; Enter goes on.
    run("+800 tap slash\n+400 tap enter\n");
    EXPECT_EQ(nextscreen, SCREEN_PREGAME);

    atflow(flowexhib, 2, SCREEN_TEAMSELECT);
    run("+800 tap right\n+600 tap slash\n");
    EXPECT_EQ(nextscreen, SCREEN_POSITIONS);
    EXPECT_EQ(feparam.word[0], SIDE_AWAY);
    EXPECT_EQ(GetSlotSide(0), SIDE_AWAY);
    EXPECT_EQ(game.slots[0].device, 0);
}

TEST_F(Controllers, TheLevelsGoIntoTheMasksAndTheRookieFlag)
{
    // Key set 1 to the home side, one level up from Rookie: Manager.
    run("+800 tap left\n+600 tap up\n+400 tap enter\n");
    EXPECT_EQ(IsSlotExcludedAll(SIDE_HOME, 0), 1);
    EXPECT_EQ(game.slots[0].level, 0);
    // Back down to Rookie: the manager's exclusions go.
    atflow(flowexhib, 2, SCREEN_TEAMSELECT);
    run("+800 tap down\n+400 tap enter\n");
    EXPECT_EQ(IsSlotExcludedAll(SIDE_HOME, 0), 0);
    EXPECT_EQ(IsControlExcluded(SIDE_HOME, 0, 4), 0);
    EXPECT_EQ(game.slots[0].level, 1);
    // A slot moved to the middle loses its bits on both sides.
    SetControlOwner(SIDE_AWAY, 0, 3);
    atflow(flowexhib, 2, SCREEN_TEAMSELECT);
    run("+800 tap right\n+600 tap enter\n");
    EXPECT_EQ(GetSlotSide(0), SIDE_NONE);
    EXPECT_EQ(IsControlOwner(SIDE_AWAY, 0, 3), 0);
}

TEST_F(Controllers, TheAllStarGameHasItsOwnBankAndAllSixSlots)
{
    SetGameType(GT_ALLSTARS);
    flags(28);
    flags(29);
    game.team[SIDE_HOME] = 29;
    game.team[SIDE_AWAY] = 28;
    atflow(flowallstar, 1, SCREEN_MAINMENU);
    run("+800 tap left\n+400 tap a\n+400 tap d\n+400 tap enter\n");
    EXPECT_EQ(nextscreen, SCREEN_PREGAME);
    EXPECT_EQ(GetSlotSide(0), SIDE_HOME);
    EXPECT_EQ(GetSlotSide(1), SIDE_NONE); // key set 2: left, then right back
    EXPECT_EQ(game.slots[1].device, -1);
}

TEST_F(Controllers, AModemGameSkipsTheManagerLevel)
{
    SetGameType(GT_MODEM);
    atflow(flowmodem, 2, SCREEN_TEAMSELECT);
    run("+800 tap left\n+600 tap up\n+400 tap enter\n");
    EXPECT_EQ(GetSlotSide(0), SIDE_HOME);
    EXPECT_EQ(IsSlotExcludedAll(SIDE_HOME, 0), 0); // Pro, not Manager
    EXPECT_EQ(game.slots[0].level, 0);
}

TEST_F(Controllers, ThreePressesOnAPositionExcludeThenOwnThenFree)
{
    give(0, 0, SIDE_HOME);
    struct {
        const char *presses;
        int owner, excluded;
    } cases[] = {
        {"+300 tap slash\n", 0, 1},
        {"+300 tap slash\n+300 tap slash\n", 1, 0},
        {"+300 tap slash\n+300 tap slash\n+300 tap slash\n", 0, 0},
    };
    for (auto &c : cases) {
        ClearControlMasks();
        positions(
            SIDE_HOME,
            (std::string("+800 tap down\n+300 tap up\n") + c.presses + "+400 tap enter\n").c_str());
        EXPECT_EQ(IsControlOwner(SIDE_HOME, 0, 0), c.owner) << c.presses;
        EXPECT_EQ(IsControlExcluded(SIDE_HOME, 0, 0), c.excluded) << c.presses;
        EXPECT_EQ(nextscreen, SCREEN_PREGAME);
    }
}

TEST_F(Controllers, TwoPlayersCursorsNeverMeet)
{
    // Key set 1 starts on C, key set 2 on P: down from C skips P to 1B.
    give(0, 0, SIDE_HOME);
    give(1, 1, SIDE_HOME);
    positions(
        SIDE_HOME,
        "+800 tap down\n+300 tap slash\n+300 tap x\n+300 tap g\n+300 tap g\n+400 tap enter\n");
    EXPECT_EQ(IsControlExcluded(SIDE_HOME, 0, 2), 1); // slot 0 on 1B
    EXPECT_EQ(IsControlExcluded(SIDE_HOME, 0, 1), 0);
    // Slot 1 moved down from P to 2B and pressed twice there: its owner.
    EXPECT_EQ(IsControlOwner(SIDE_HOME, 1, 3), 1);
    // One player alone visits all nine positions, round to where he began.
    ClearControlMasks();
    ResetSlots();
    give(0, 0, SIDE_AWAY);
    std::string keys = "+800 tap up\n";
    for (int i = 0; i < 9; i++)
        keys += "+250 tap up\n";
    keys += "+300 tap slash\n+400 tap enter\n";
    positions(SIDE_AWAY, keys.c_str());
    EXPECT_EQ(IsControlExcluded(SIDE_AWAY, 0, 8), 1); // ten steps up from C: RF
}
