// Controller slots and control masks: owning and excluding, the links
// between slots and players with their consistency check, the hand-overs
// and switches, and a stick unplugged under its slot in the middle of a
// match.
#include "match/matchinput.h"
#include "inputtest.h"
#include "cmn/inittmr.h"
#include "cmn/memman.h"
#include "pc/gameport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace
{

constexpr int SHORTSTOP = 4, PITCHER = 1, DH = 9;

struct Control : testing::Test {
    TestPC pc;
    void SetUp() override
    {
        resetinput();
        // Side 0 fields (records 0-9), side 1 bats (10-19); everyone is on
        // the field, standing.
        for (int i = 0; i < 20; i++) {
            FIELD_PLAYER &p = game.players[i];
            p.index = (uint8_t)i;
            p.position = (uint8_t)(i % 10);
            p.bits = (uint32_t)((i / 10) << 5) | 0x40;
        }
        game.fieldteam = &game.players[0];
        game.batteam = &game.players[10];
        game.batside = SIDE_AWAY;
        game.pitcher = &game.players[PITCHER];
        for (int r = 0; r < 5; r++)
            game.runners[r] = nullptr;
        game.runners[0] = game.batter = &game.players[13];
    }
    FIELD_PLAYER *fielder(int position) { return &game.players[position]; }
};

} // namespace

TEST_F(Control, WithAllWordsZeroEverySlotMayTakeEveryPosition)
{
    for (int side = 0; side < 2; side++)
        for (int slot = 0; slot < NUMSLOTS; slot++)
            for (int pos = 0; pos <= DH; pos++)
                EXPECT_EQ(CanSlotControl(side, slot, pos), 1) << side << slot << pos;
}

TEST_F(Control, AnOwnerBlocksTheOthersUntilExcludedItself)
{
    SetControlOwner(0, 2, SHORTSTOP);
    EXPECT_EQ(game.ctrlmasks.mask[0][SHORTSTOP], 0x010);
    for (int slot = 0; slot < NUMSLOTS; slot++)
        EXPECT_EQ(CanSlotControl(0, slot, SHORTSTOP), slot == 2) << slot;
    EXPECT_EQ(CanSlotControl(1, 0, SHORTSTOP), 1); // the other team is untouched
    SetControlExcluded(0, 2, SHORTSTOP);
    EXPECT_EQ(game.ctrlmasks.mask[0][SHORTSTOP], 0x020);
    EXPECT_EQ(IsControlOwner(0, 2, SHORTSTOP), 0);
    for (int slot = 0; slot < NUMSLOTS; slot++)
        EXPECT_EQ(CanSlotControl(0, slot, SHORTSTOP), slot != 2) << slot;
    // A new owner takes the word from every other owner.
    SetControlOwner(0, 5, SHORTSTOP);
    SetControlOwner(0, 1, SHORTSTOP);
    EXPECT_EQ(game.ctrlmasks.mask[0][SHORTSTOP], 0x024);
}

TEST_F(Control, OwnerSlotsAreTheFirstFourAndTheDHGoesByThePitcher)
{
    SetControlOwner(1, 4, 6);
    EXPECT_EQ(GetOwnerSlot(1, 6), -1);
    SetControlOwner(1, 3, 6);
    EXPECT_EQ(GetOwnerSlot(1, 6), 3);
    SetControlExcluded(0, 0, PITCHER);
    EXPECT_EQ(CanSlotControl(0, 0, DH), 0);
    EXPECT_EQ(CanSlotControl(0, 1, DH), 1);
    ExcludeSlotAll(1, 5);
    EXPECT_EQ(IsSlotExcludedAll(1, 5), 1);
    SetControlOwner(1, 5, 8);
    EXPECT_EQ(IsSlotExcludedAll(1, 5), 0);
    // Outside the masks nothing is written and nothing is allowed.
    CONTROL_MASKS before = game.ctrlmasks;
    SetControlOwner(2, 0, 0);
    SetControlExcluded(0, 6, 0);
    SetControlOwner(0, 0, 10);
    EXPECT_EQ(std::memcmp(&before, &game.ctrlmasks, sizeof before), 0);
    EXPECT_EQ(CanSlotControl(2, 0, 0), 0);
}

TEST_F(Control, AttachAndDetachLinkBothWays)
{
    CONTROLLER_SLOT *s0 = &game.slots[0], *s1 = &game.slots[1];
    EXPECT_EQ(AttachController(fielder(2), s0), 1);
    EXPECT_EQ(fielder(2)->slot, s0);
    EXPECT_EQ(s0->player, fielder(2));
    EXPECT_EQ(AttachController(fielder(2), s0), 1); // already his: no change
    EXPECT_EQ(AttachController(fielder(2), s1), 0); // he has a slot
    EXPECT_EQ(AttachController(fielder(3), nullptr), 0);
    EXPECT_EQ(AttachController(fielder(3), s0), 1); // the slot moves on
    EXPECT_EQ(fielder(2)->slot, nullptr);
    SetControlExcluded(0, 1, 5);
    EXPECT_EQ(AttachController(fielder(5), s1), 0);
    DetachController(fielder(3));
    EXPECT_EQ(s0->player, nullptr);
    EXPECT_EQ(fielder(3)->slot, nullptr);
}

TEST_F(Control, ABrokenLinkIsLoggedAndThePlayerLetGo)
{
    std::string log = pc.path("debug.log");
    setenv("KORVA_DEBUGLOG", log.c_str(), 1);
    fielder(6)->slot = &game.slots[2]; // the slot does not point back
    game.slots[2].player = fielder(7);
    fielder(7)->slot = &game.slots[2];
    DetachController(fielder(6));
    EXPECT_EQ(fielder(6)->slot, nullptr);
    EXPECT_EQ(game.slots[2].player, fielder(7)); // the slot's own link stands
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("Joypad link error"), std::string::npos) << text.str();
    unsetenv("KORVA_DEBUGLOG");
}

TEST_F(Control, TwoSlotsOfATeamTakeTurnsAtHandOvers)
{
    game.slotside[1] = SIDE_HOME;
    game.slotside[4] = SIDE_HOME;
    game.slotside[2] = SIDE_AWAY;
    ResetControllerSlots();
    EXPECT_EQ(game.nextslot[0], 1);
    EXPECT_EQ(game.nextslot[1], 2);
    EXPECT_EQ(GiveFieldingSlot(fielder(0)), 1);
    EXPECT_EQ(GiveFieldingSlot(fielder(2)), 4);
    EXPECT_EQ(GiveFieldingSlot(fielder(3)), 1); // slot 1 leaves the catcher
    EXPECT_EQ(fielder(0)->slot, nullptr);
    EXPECT_EQ(GiveFieldingSlot(fielder(3)), -1); // he has one already
    game.slotside[1] = game.slotside[4] = SIDE_NONE;
    game.nextslot[0] = NOSLOT;
    EXPECT_EQ(GiveFieldingSlot(fielder(5)), -1);
}

// Before a pitch the pitcher and the batter of a side a person plays take
// his controller from whoever holds it: the catcher the half began with, a
// runner taken with button 2. A slot that only manages steers nobody, an
// owner of the position comes first, and a slot barred from the pitcher
// leaves him to the computer.
TEST_F(Control, ThePitcherAndTheBatterTakeTheirSidesController)
{
    struct Case {
        const char *what;
        int fieldslots[2]; // slots on the fielding side (-1 none)
        int excludeall;    // a fielding slot made a manager, -1 none
        int owner;         // a fielding slot owning the pitcher, -1 none
        int barred;        // a fielding slot excluded from the pitcher, -1 none
        int32_t pitcherslot;
    } cases[] = {
        {"one person, on the catcher", {2, -1}, -1, -1, -1, 2},
        {"a manager only", {2, -1}, 2, -1, -1, -1},
        {"two people, the second owns the pitcher", {1, 3}, -1, 3, -1, 3},
        {"the only slot barred from the pitcher", {2, -1}, -1, -1, 2, -1},
        {"nobody", {-1, -1}, -1, -1, -1, -1},
    };
    for (const Case &c : cases) {
        SetUp();
        for (int s : c.fieldslots)
            if (s >= 0) game.slotside[s] = SIDE_HOME;
        game.slotside[5] = SIDE_AWAY;
        if (c.excludeall >= 0) ExcludeSlotAll(SIDE_HOME, c.excludeall);
        if (c.owner >= 0) SetControlOwner(SIDE_HOME, c.owner, PITCHER);
        if (c.barred >= 0) SetControlExcluded(SIDE_HOME, c.barred, PITCHER);
        if (c.fieldslots[0] >= 0) LinkControllerSlot(fielder(0), &game.slots[c.fieldslots[0]]);
        FIELD_PLAYER *runner = &game.players[11];
        LinkControllerSlot(runner, &game.slots[5]);
        EXPECT_EQ(TakeSideController(game.pitcher), c.pitcherslot) << c.what;
        EXPECT_EQ(game.pitcher->slot, c.pitcherslot >= 0 ? &game.slots[c.pitcherslot] : nullptr)
            << c.what;
        EXPECT_EQ(IsSidePlayed(SIDE_HOME), c.fieldslots[0] >= 0 && c.excludeall < 0) << c.what;
        // The visitors' one slot leaves the runner for the batter.
        EXPECT_EQ(TakeSideController(game.batter), 5) << c.what;
        EXPECT_EQ(runner->slot, nullptr) << c.what;
        EXPECT_EQ(game.slots[5].player, game.batter) << c.what;
        EXPECT_EQ(TakeSideController(game.batter), 5) << c.what; // kept
    }
}

TEST_F(Control, UnlockSlotsKeepsTheIndexAndTheHighBits)
{
    for (int i = 0; i < NUMSLOTS; i++)
        game.slots[i].slotbits = (uint8_t)(0xF0 | i);
    UnlockSlots();
    for (int i = 0; i < NUMSLOTS; i++)
        EXPECT_EQ(game.slots[i].slotbits, 0xE0 | i) << i;
}

TEST_F(Control, ButtonTwoSwitchesRunnersButNotForABatterWithADirection)
{
    game.runners[1] = &game.players[17];
    game.players[17].lastbase = 1;
    CONTROLLER_SLOT *s = &game.slots[3];
    game.slotside[3] = SIDE_AWAY;
    LinkControllerSlot(game.batter, s);
    s->held = s->pressed = 0x20 | INPUT_LEFT;
    SwitchRunnerControl();
    EXPECT_EQ(s->player, game.batter);
    s->held = s->pressed = 0x20;
    SwitchRunnerControl();
    EXPECT_EQ(s->player, &game.players[17]);
    EXPECT_EQ(game.batter->slot, nullptr);
    EXPECT_EQ(s->pressed & 0x20, 0);
}

TEST_F(Control, ButtonTwoTakesTheFielderNearestTheBall)
{
    game.ball.state = 1;
    game.ball.pos[0] = 1000;
    game.ball.pos[2] = 3000;
    fielder(7)->anim.pos[0] = 1100;
    fielder(7)->anim.pos[2] = 3100;
    fielder(2)->anim.pos[0] = 4000;
    game.slotside[0] = SIDE_HOME;
    LinkControllerSlot(fielder(2), &game.slots[0]);
    game.slots[0].held = game.slots[0].pressed = 0x20;
    SwitchFielderControl();
    EXPECT_EQ(game.slots[0].player, fielder(7));
    EXPECT_EQ(game.slots[0].pressed, 0);
    // Button 2 with the pause button lets him go.
    game.slots[0].held = 0x20 | 0x80;
    SwitchFielderControl();
    EXPECT_EQ(game.slots[0].player, nullptr);
}

// A stick pulled out under slot 0 while it plays: the slot gives its device
// up once, its marks on its side go, its player goes to the computer, and
// the 100 polls after change nothing: not the masks of either team nor the
// record behind them.
TEST_F(Control, AnUnpluggedStickFreesItsSlotOnce)
{
    initmemmandefault(200);
    inittimer(100);
    for (int8_t side : {int8_t(SIDE_HOME), int8_t(SIDE_NONE)}) {
        SetUp();
        pcgameportset(0, 1, 0, 0, 0);
        ASSERT_EQ(InitJoysticks(), 1);
        game.slots[0].device = 3;
        devslot[3] = 0;
        game.slotside[0] = (uint8_t)side;
        if (side == SIDE_HOME) LinkControllerSlot(fielder(4), &game.slots[0]);
        for (int pos = 0; pos < NUMMASKPOSITIONS; pos++) {
            game.ctrlmasks.mask[0][pos] = 0x0C03; // slot 0 owns, slot 5 excluded
            game.ctrlmasks.mask[1][pos] = 0x0003;
        }
        curoverlay = OVL_PAUSE;
        PollMatchInput();
        EXPECT_EQ(game.slots[0].device, 3);
        pcgameportset(0, 0, 0, 0, 0);
        PollMatchInput();
        EXPECT_EQ(game.slots[0].device, -1) << (int)side;
        EXPECT_EQ(devslot[3], -1) << (int)side;
        EXPECT_EQ(game.slotside[0], SIDE_NONE) << (int)side;
        EXPECT_EQ(fielder(4)->slot, nullptr) << (int)side;
        EXPECT_EQ(game.slots[0].player, nullptr) << (int)side;
        uint16_t home = side == SIDE_HOME ? 0x0C00 : 0x0C03;
        for (int pos = 0; pos < NUMMASKPOSITIONS; pos++) {
            EXPECT_EQ(game.ctrlmasks.mask[0][pos], home) << (int)side << " " << pos;
            EXPECT_EQ(game.ctrlmasks.mask[1][pos], 0x0003) << (int)side << " " << pos;
        }
        GAME_DEF after;
        std::memcpy(&after, &game, sizeof after);
        for (int i = 0; i < 100; i++)
            PollMatchInput();
        EXPECT_EQ(std::memcmp(&after, &game, sizeof after), 0) << (int)side;
    }
    restoretimer();
}
