// Formations: the infielders and outfielders take their spots from the
// fielding side's table, record by formation, hold set and setting; the
// managers' commands move between formations and settings.
#include "managertest.h"
#include "discdata.h"
#include "game/control.h"
#include "match/formation.h"
#include "match/runners.h"
#include "field/input.h"
#include "match/manager.h"
#include "render/overlay.h"

#include <set>
#include <utility>

namespace
{

// A table whose every record differs: record i at (-(1000 + i), 2000 + i).
std::vector<uint8_t> distincttable()
{
    // Record i gets x = -(1000 + i), so recordat can read back which record a fielder was given.
    std::vector<POSITION_DEF> spots(NUMPOSITIONDEFS);
    for (int i = 0; i < NUMPOSITIONDEFS; i++)
        spots[i] = {-(1000 + i), 2000 + i};
    const uint8_t *b = (const uint8_t *)spots.data();
    // Only the first POSITIONDEFSIZE bytes of the records are handed back, in the form written to
    // position.def.
    return std::vector<uint8_t>(b, b + POSITIONDEFSIZE);
}

int32_t recordat(int32_t position)
{
    // Undoes the table's x = -(1000 + i): a spot at x = -1037 reads as record 37.
    return -game.fieldspots[position][0] - 1000;
}

struct Formations : ManagerTeam {
    void SetUp() override
    {
        ManagerTeam::SetUp();
        // The file must be on disc before LoadPositionDef reads it, and ResetTeamPositions comes
        // after the load.
        pc.write("position.def", distincttable());
        LoadPositionDef();
        ResetTeamPositions();
    }
    void runner(int32_t base)
    {
        // Player 10 + base is put on that base through both lastbase and game.runners.
        FIELD_PLAYER &r = game.players[10 + base];
        r.bits |= PB_ONFIELD;
        r.lastbase = (uint8_t)base;
        game.runners[base] = &r;
    }
};

} // namespace

TEST_F(Formations, InfieldersTakeTheRecordOfTheFormationAndTheirHoldSet)
{
    for (int32_t f = 0; f < 8; f++) {
        game.mgr.formation = (uint8_t)f;
        SetInfieldFormation(f, 0);
        for (int32_t k = 0; k < 4; k++) {
            // Formation f gives infielder k record f * 4 + k, with the four infielders taken as
            // consecutive slots from POS_1B; the z check confirms that the whole record was used.
            EXPECT_EQ(recordat(POS_1B + k), f * 4 + k) << "formation " << f << " infielder " << k;
            EXPECT_EQ(game.fieldspots[POS_1B + k][2], 2000 + f * 4 + k);
        }
    }
    // Runners on first and third: the first baseman, shortstop and third
    // baseman hold, the second baseman does not.
    runner(1);
    runner(3);
    game.mgr.formation = IF_DOUBLEPLAY;
    SetInfieldFormation(IF_DOUBLEPLAY, 0);
    // The double-play formation is records 28 to 31, and a holding infielder takes the same record
    // 32 further on, so 60, 62 and 63 hold while 29 does not.
    EXPECT_EQ(recordat(POS_1B), 32 + 28);
    EXPECT_EQ(recordat(POS_2B), 29);
    EXPECT_EQ(recordat(POS_SS), 32 + 30);
    EXPECT_EQ(recordat(POS_3B), 32 + 31);
}

TEST_F(Formations, OutfieldersTakeTheirSettingsFromTheFieldingSidesTable)
{
    for (int32_t s = 0; s < 9; s++) {
        SetOutfieldSettings(s, 0);
        // Each outfielder has nine settings in a row: left field from 64, centre from 73, right
        // from 82.
        EXPECT_EQ(recordat(POS_LF), 64 + s);
        EXPECT_EQ(recordat(POS_CF), 73 + s);
        EXPECT_EQ(recordat(POS_RF), 82 + s);
    }
    // The visitors' table in the field: their own edits count.
    teampositions[1][64 + 4] = {-5000, 1};
    // batting(0) puts the visitors in the field, so their table is read; the edited x of -5000 at
    // record 68 shows that OF_NORMAL is setting 4.
    batting(0);
    SetOutfieldSettings(OF_NORMAL, 0);
    EXPECT_EQ(game.fieldspots[POS_LF][0], -5000);
    EXPECT_EQ(GetLeftFieldPositions(), &teampositions[1][64]);
    // The defaults still come from positiondefs, the shared table, not from the team's own table.
    EXPECT_EQ(GetDefaultRightFieldPositions(), &positiondefs[82]);
}

TEST_F(Formations, TheSampleDiscsFormationsAndSettingsAreDistinct)
{
    std::vector<POSITION_DEF> spots = makepositiondefs();
    ASSERT_EQ(spots.size(), (size_t)NUMPOSITIONDEFS);
    for (int hold = 0; hold < 2; hold++) {
        std::set<std::vector<int32_t>> formations;
        for (int f = 0; f < 8; f++) {
            std::vector<int32_t> four;
            for (int k = 0; k < 4; k++) {
                // Each formation is keyed by its four infielders' x and z, so eight distinct keys
                // per hold set means no two formations coincide.
                four.push_back(spots[hold * 32 + f * 4 + k].x);
                four.push_back(spots[hold * 32 + f * 4 + k].z);
            }
            formations.insert(four);
        }
        EXPECT_EQ(formations.size(), 8u) << "hold set " << hold;
    }
    // The steps 64, 73 and 82 are the first record of each outfielder's nine settings.
    for (int fielder = 64; fielder < 91; fielder += 9) {
        std::set<std::pair<int32_t, int32_t>> settings;
        for (int s = 0; s < 9; s++)
            settings.insert({spots[fielder + s].x, spots[fielder + s].z});
        EXPECT_EQ(settings.size(), 9u) << fielder;
    }
}

namespace
{

struct Strategy : Formations {
    static constexpr int32_t MANAGER = 2;
    // Sets the held bits of controller slot 2, the slot used as manager.
    void hold(uint16_t bits) { game.slots[MANAGER].held = bits; }
    void SetUp() override
    {
        Formations::SetUp();
        game.slotside[MANAGER] = HOMESIDE; // a spare controller of the fielding side
    }
};

} // namespace

TEST_F(Strategy, DefensiveCommandsMoveTheFormationAndTheOutfield)
{
    struct {
        uint16_t stick, button;
        uint8_t formation, settings[3];
        uint8_t formationafter, settingsafter[3];
    } cases[] = {
        {INPUT_UP, INPUT_BUTTON1, 0, {4, 4, 4}, 0, {1, 1, 1}},    // Outfield Out
        {INPUT_UP, INPUT_BUTTON1, 0, {0, 1, 2}, 0, {0, 1, 2}},    // already deepest
        {INPUT_DOWN, INPUT_BUTTON1, 0, {4, 4, 4}, 0, {7, 7, 7}},  // Outfield In
        {INPUT_DOWN, INPUT_BUTTON1, 0, {6, 7, 8}, 0, {6, 7, 8}},  //
        {INPUT_LEFT, INPUT_BUTTON1, 0, {4, 3, 5}, 0, {3, 3, 4}},  // left column stays
        {INPUT_RIGHT, INPUT_BUTTON1, 0, {4, 3, 5}, 0, {5, 4, 5}}, //
        {INPUT_UP, INPUT_BUTTON2, IF_IN, {4, 4, 4}, IF_NORMAL, {4, 4, 4}},
        {INPUT_UP, INPUT_BUTTON2, IF_NORMAL, {4, 4, 4}, IF_OUT, {4, 4, 4}},
        {INPUT_UP, INPUT_BUTTON2, IF_DOUBLEPLAY, {4, 4, 4}, IF_OUT, {4, 4, 4}},
        {INPUT_DOWN, INPUT_BUTTON2, IF_OUT, {4, 4, 4}, IF_NORMAL, {4, 4, 4}},
        {INPUT_DOWN, INPUT_BUTTON2, IF_LEFT, {4, 4, 4}, IF_IN, {4, 4, 4}},
        {INPUT_LEFT, INPUT_BUTTON2, IF_LEFT, {4, 4, 4}, IF_LEFT, {4, 4, 4}},
        {INPUT_LEFT, INPUT_BUTTON2, IF_RIGHT, {4, 4, 4}, IF_NORMAL, {4, 4, 4}},
        {INPUT_LEFT, INPUT_BUTTON2, IF_GUARDLINES, {4, 4, 4}, IF_NORMAL, {4, 4, 4}},
        {INPUT_RIGHT, INPUT_BUTTON2, IF_IN, {4, 4, 4}, IF_RIGHT, {4, 4, 4}},
        {INPUT_UP, INPUT_BUTTON3, 0, {4, 4, 4}, IF_DOUBLEPLAY, {4, 4, 4}},
        {INPUT_DOWN, INPUT_BUTTON3, 0, {4, 4, 4}, IF_PREPBUNT, {4, 4, 4}},
        {INPUT_LEFT, INPUT_BUTTON3, IF_OUT, {4, 4, 4}, IF_NORMAL, {4, 4, 4}},
        {INPUT_RIGHT, INPUT_BUTTON3, 0, {4, 4, 4}, IF_GUARDLINES, {4, 4, 4}},
    };
    // Settings form a three-by-three grid, row s / 3 and column s % 3. Up moves a row out (4 to
    // 1), down a row in (4 to 7), left and right a column, and a move off the grid leaves the
    // setting as it was, as 3 and 5 show.
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.stick << " " << c.button << " from " << (int)c.formation);
        game.mgr.formation = c.formation;
        for (int j = 0; j < 3; j++)
            game.mgr.ofsetting[j] = c.settings[j];
        // The starting formation and settings are applied first, so the spots checked at the end
        // can only match if the command applied them again.
        SetInfieldFormation(c.formation, 0);
        SetOutfieldPositioning(0, 0);
        hold(0); // each case a new press
        RunDefensiveManager();
        hold((uint16_t)(c.stick | c.button));
        RunDefensiveManager();
        EXPECT_EQ(game.managerslot[HOMESIDE], MANAGER);
        // strategyset[0] records the stick direction: 0 up, 1 down, 2 left, 3 right.
        EXPECT_EQ(strategyset[0], c.stick == INPUT_UP     ? 0
                                  : c.stick == INPUT_DOWN ? 1
                                  : c.stick == INPUT_LEFT ? 2
                                                          : 3);
        EXPECT_EQ(game.mgr.formation, c.formationafter);
        for (int j = 0; j < 3; j++)
            EXPECT_EQ(game.mgr.ofsetting[j], c.settingsafter[j]) << j;
        // The shortstop is infielder 2 and centre field starts at 73, so these checks confirm that
        // the new formation and setting reached the spots.
        EXPECT_EQ(recordat(POS_SS), game.mgr.formation * 4 + 2);
        EXPECT_EQ(recordat(POS_CF), 73 + game.mgr.ofsetting[1]);
    }
}

// A command steps once a press, however long the button is held: from
// "in", up brings the infield back to "normal" and a second press takes it
// "out"; the outfield moves one row a press.
TEST_F(Strategy, DefensiveCommandsStepOnceAPress)
{
    game.mgr.formation = IF_IN;
    for (uint8_t &s : game.mgr.ofsetting)
        s = 7;
    hold(INPUT_UP | INPUT_BUTTON2);
    for (int i = 0; i < 5; i++)
        RunDefensiveManager();
    EXPECT_EQ(game.mgr.formation, IF_NORMAL);
    hold(0);
    RunDefensiveManager();
    hold(INPUT_UP | INPUT_BUTTON2);
    RunDefensiveManager();
    EXPECT_EQ(game.mgr.formation, IF_OUT);
    hold(0);
    RunDefensiveManager();
    // Held up for five calls, the outfield goes from 7 to 4, one row only, and not to the top.
    hold(INPUT_UP | INPUT_BUTTON1);
    for (int i = 0; i < 5; i++)
        RunDefensiveManager();
    for (uint8_t s : game.mgr.ofsetting)
        EXPECT_EQ(s, 4);
}

TEST_F(Strategy, TheMenuNeedsAButtonToOpenAndClosesWithTheStickCentred)
{
    hold(INPUT_UP);
    RunDefensiveManager();
    EXPECT_EQ(game.managerslot[HOMESIDE], NOMANAGER) << "no button held";
    hold(INPUT_BUTTON2);
    RunDefensiveManager();
    EXPECT_EQ(game.managerslot[HOMESIDE], NOMANAGER) << "found, then released: stick centred";
    EXPECT_EQ(strategyset[0], NOMANAGER);

    // A slot steering a player is not taken as a manager, even with a full command held.
    game.slots[MANAGER].player = &game.players[POS_SS];
    hold(INPUT_UP | INPUT_BUTTON3);
    RunDefensiveManager();
    EXPECT_EQ(game.mgr.formation, IF_NORMAL) << "a slot steering a fielder is no manager";
    game.slots[MANAGER].player = nullptr;

    // While the pause overlay is up the command still held is ignored; once it clears, the same
    // held input acts, so the ignored calls set no lock.
    curoverlay = OVL_PAUSE;
    RunDefensiveManager();
    EXPECT_EQ(game.mgr.formation, IF_NORMAL);
    EXPECT_EQ(game.managerslot[HOMESIDE], NOMANAGER);
    curoverlay = 0;
    RunDefensiveManager();
    EXPECT_EQ(game.mgr.formation, IF_DOUBLEPLAY);
}

TEST_F(Strategy, OffensiveCommandsOncePerPressAndOnlyWithTheirRunner)
{
    game.slotside[MANAGER] = 1; // the batting side
    ExcludeSlotAll(1, MANAGER);
    hold(INPUT_UP | INPUT_BUTTON2);
    RunOffensiveManager();
    EXPECT_EQ(game.mgr.approach, 2);
    hold(INPUT_LEFT | INPUT_BUTTON3); // still held: locked
    RunOffensiveManager();
    EXPECT_EQ(game.mgr.buntlength, 0);
    // Letting go of the button while the stick stays left releases the lock for the next press.
    hold(INPUT_LEFT);
    RunOffensiveManager();
    hold(INPUT_LEFT | INPUT_BUTTON3);
    RunOffensiveManager();
    EXPECT_EQ(game.mgr.buntlength, 3);
    EXPECT_EQ(game.mgr.approach, 0) << "a bunt clears the approach";

    hold(INPUT_RIGHT);
    RunOffensiveManager();
    hold(INPUT_RIGHT | INPUT_BUTTON3); // hit and run without a runner on first
    RunOffensiveManager();
    EXPECT_EQ(game.mgr.hitandrun, 0);
    // A refused command still sets the lock until the buttons are let go.
    EXPECT_EQ(game.mgr.managerlock, 1);
    hold(INPUT_RIGHT);
    RunOffensiveManager();
    EXPECT_EQ(game.mgr.managerlock, 0);
    // With a runner on first the same command is accepted and clears any bunt.
    runner(1);
    hold(INPUT_RIGHT | INPUT_BUTTON3);
    RunOffensiveManager();
    EXPECT_EQ(IsHitAndRunOn(), 1);
    EXPECT_EQ(game.mgr.buntlength, 0);

    // Three presses, each after a full release, step runstyle through 2, 0 and 1.
    for (uint8_t style : {2, 0, 1}) {
        hold(0); // everything let go: the menu closes, the lock with it
        RunOffensiveManager();
        EXPECT_EQ(game.managerslot[1], NOMANAGER);
        hold(INPUT_RIGHT | INPUT_BUTTON1);
        RunOffensiveManager();
        EXPECT_EQ(game.run.runstyle, style);
    }

    hold(0);
    RunOffensiveManager();
    hold(INPUT_DOWN | INPUT_BUTTON3); // "Steal Second": the runner on first breaks
    RunOffensiveManager();
    ASSERT_NE(GetRunnerOnBase(1), nullptr);
    // RB_COMMITTED on the runner on first shows that he has been sent.
    EXPECT_NE(GetRunnerOnBase(1)->bits & RB_COMMITTED, 0u);
}

TEST_F(Strategy, TheOffensiveManagerControlsNoBatter)
{
    // Without the ExcludeSlotAll of the previous test this slot is not taken as a manager, so the
    // command leaves the approach at 0.
    game.slotside[MANAGER] = 1;
    hold(INPUT_UP | INPUT_BUTTON1);
    RunOffensiveManager();
    EXPECT_EQ(game.managerslot[1], NOMANAGER);
    EXPECT_EQ(game.mgr.approach, 0);
}

TEST_F(Strategy, ANewPressOnAPlayingControllerEndsANotice)
{
    EXPECT_EQ(AnyButtonPressed(), 0);
    game.slots[4].pressed = INPUT_BUTTON2; // slot 4 is out of play
    EXPECT_EQ(AnyButtonPressed(), 0);
    game.slots[MANAGER].pressed = INPUT_UP;
    // A stick press alone does not count; only a button on a playing slot does.
    EXPECT_EQ(AnyButtonPressed(), 0);
    game.slots[MANAGER].pressed = INPUT_BUTTON3;
    EXPECT_EQ(AnyButtonPressed(), 1);
}
