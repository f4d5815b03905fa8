// The computer manager: when it relieves the pitcher and whom it brings,
// when it pulls a fielder and for whom, and how it rates a substitute.
#include "managertest.h"
#include "scriptrandom.h"
#include "match/subst.h"
#include "rules/injury.h"
#include "match/manager.h"
#include "rules/choices.h"

namespace
{

struct Manager : ManagerTeam {
    void bullpen(uint8_t s5, uint8_t s6, uint8_t s7)
    {
        staff(5).stamina = s5;
        staff(6).stamina = s6;
        staff(7).stamina = s7;
    }
};

} // namespace

// A reliever goes at half his stamina band, the game's starter only once he
// would throw wild (stamina below 32); either goes when hurt.
TEST_F(Manager, RelievesAtHalfTheStaminaBandTheStarterAtTheWildLineOrAnInjury)
{
    struct {
        int starter; // slot 0 on the mound is the game's starter
        uint8_t stamina;
        uint32_t condition;
        uint32_t pitcher; // roster slot on the mound afterwards
    } cases[] = {
        {0, 63, 0, 0},   // 16 x 3 + 15: stays
        {0, 62, 0, 7},   // below: the bullpen's freshest, the higher slot on a tie
        {0, 127, 11, 7}, // injured
        {0, 127, 10, 0}, // a cold streak is no injury
        {1, 62, 0, 0},   // the starter goes deeper
        {1, 32, 0, 0},   // down to the wild line
        {1, 31, 0, 7},   // below it he would throw wild
        {1, 127, 11, 7}, // injured
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.starter << " " << (int)c.stamina << " " << c.condition);
        SetUp();
        if (!c.starter) game.starter[HOMESIDE] = 1; // he has gone; slot 0 relieved him
        bullpen(100, 120, 120);
        staff(0).stamina = c.stamina;
        condition(game.attribs[HOMESIDE][0], c.condition, 105);
        ChangePitcherIfTired();
        EXPECT_EQ(slotat(HOMESIDE, POS_P), c.pitcher);
    }
}

TEST_F(Manager, ReliefEntersWithItsNoticeAndTheStarterCannotReturn)
{
    staff(0).stamina = 10;
    bullpen(100, 50, 0);
    game.matchstate = MATCH_RUNNING;
    ChangePitcherIfTired();
    EXPECT_EQ(slotat(HOMESIDE, POS_P), 5u);
    EXPECT_EQ(game.curpitcher[HOMESIDE], 5);
    EXPECT_EQ(game.newpitcher, 1);
    EXPECT_TRUE(hasappeared(HOMESIDE, 5));
    EXPECT_TRUE(game.batbox[HOMESIDE][0].stats[BOX_GAME].hrword & BSF_LEFTGAME);
    ASSERT_EQ(notices.nsub[HOMESIDE], 1);
    EXPECT_EQ(notices.sub[HOMESIDE][0][0], POS_P);
    EXPECT_EQ(notices.sub[HOMESIDE][0][1], 5);
    EXPECT_EQ(notices.sub[HOMESIDE][0][2], 0);

    staff(5).stamina = 10;
    staff(0).stamina = 127; // rested, but he has appeared
    ChangePitcherIfTired();
    EXPECT_EQ(slotat(HOMESIDE, POS_P), 6u);
}

TEST_F(Manager, NoChangeWhenEveryPitcherHasAppearedOrAHumanManages)
{
    staff(0).stamina = 10;
    for (int32_t slot = 1; slot < 8; slot++)
        appeared(HOMESIDE, slot);
    ChangePitcherIfTired();
    EXPECT_EQ(slotat(HOMESIDE, POS_P), 0u);

    SetUp();
    staff(0).stamina = 10;
    game.slotside[3] = HOMESIDE;
    ChangePitcherIfTired();
    EXPECT_EQ(slotat(HOMESIDE, POS_P), 0u);
    SubstituteIfNeeded(HOMESIDE, POS_SS); // the substitutions check the side themselves
    condition(game.attribs[HOMESIDE][11], 30, 200);
    CheckComputerSubstitutions();
    EXPECT_EQ(slotat(HOMESIDE, POS_SS), 11u);
}

TEST_F(Manager, AnInjuredRelieverComesOnlyWhenBackBeforeThePitcher)
{
    staff(0).stamina = 10;
    for (int32_t slot = 1; slot < 5; slot++) // the rotation has pitched
        appeared(HOMESIDE, slot);
    condition(game.attribs[HOMESIDE][5], 30, 110);
    condition(game.attribs[HOMESIDE][6], 30, 105);
    appeared(HOMESIDE, 7);
    condition(game.attribs[HOMESIDE][0], 0, 0);
    ChangePitcherIfTired();
    EXPECT_EQ(slotat(HOMESIDE, POS_P), 0u);
    condition(game.attribs[HOMESIDE][0], 36, 120);
    ChangePitcherIfTired();
    EXPECT_EQ(slotat(HOMESIDE, POS_P), 6u);
}

// Pitch after pitch the starter tires by a changeup's stamina (1 each, no
// risk for a fresh arm); the computer looks after every play.
TEST_F(Manager, AScriptedOutingEndsWhenTheStarterCrossesTheWildLine)
{
    ScriptRandom script({});
    bullpen(127, 100, 90);
    int32_t pitches = 0;
    while (slotat(HOMESIDE, POS_P) == 0 && pitches < 200) {
        RollPitchInjury(&game.players[POS_P], 3);
        pitches++;
        ChangePitcherIfTired();
    }
    EXPECT_EQ(pitches, 96); // 127 - 96 = 31, the first stamina below 32
    EXPECT_EQ(slotat(HOMESIDE, POS_P), 5u);
}

// With the bullpen used up, a pitcher who throws wild gives way to the
// rested starter of the rotation with the most stamina (the higher slot on
// a tie), never to one who has not rested to his own line; one who is
// tired but not yet wild stays.
TEST_F(Manager, AnEmptyBullpenSendsARestedStarterForAWildPitcher)
{
    struct {
        uint8_t stamina;     // of the reliever on the mound
        uint8_t rotation[3]; // slots 2-4
        uint32_t pitcher;    // on the mound afterwards
    } cases[] = {
        {31, {127, 127, 127}, 4},
        {31, {127, 127, 62}, 3},  // slot 4 has not rested to 63
        {31, {62, 62, 62}, 0},    // nobody has: he stays
        {50, {127, 127, 127}, 0}, // tired, not wild
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << (int)c.stamina << " " << (int)c.rotation[2]);
        SetUp();
        game.starter[HOMESIDE] = 1; // the game's starter, gone
        for (int32_t slot : {1, 5, 6, 7})
            appeared(HOMESIDE, slot);
        for (int32_t k = 0; k < 3; k++)
            staff(2 + k).stamina = c.rotation[k];
        staff(0).stamina = c.stamina;
        ChangePitcherIfTired();
        EXPECT_EQ(slotat(HOMESIDE, POS_P), c.pitcher);
    }
}

TEST_F(Manager, AHurtFielderIsReplacedInAnyInningNeverFromBeyondTheRoster)
{
    // The bench shortstop is hurt as well; the place after him is empty
    // (a cleared record reads as a catcher nobody has used).
    condition(game.attribs[HOMESIDE][11], 30, 250);
    condition(game.attribs[HOMESIDE][BENCHSS], 30, 200);
    SubstituteIfNeeded(HOMESIDE, POS_SS);
    EXPECT_EQ(slotat(HOMESIDE, POS_SS), (uint32_t)BENCHSS);

    SetUp();
    condition(game.attribs[HOMESIDE][11], 30, 150);
    condition(game.attribs[HOMESIDE][BENCHSS], 30, 200);
    SubstituteIfNeeded(HOMESIDE, POS_SS);
    EXPECT_EQ(slotat(HOMESIDE, POS_SS), 11u) << "the bench man is back later";

    SetUp();
    condition(game.attribs[HOMESIDE][11], 12, 101);
    SubstituteIfNeeded(HOMESIDE, POS_SS);
    EXPECT_EQ(slotat(HOMESIDE, POS_SS), (uint32_t)BENCHSS);
}

TEST_F(Manager, ErrorsPullAFielderAtRandomFromTheSixthInning)
{
    struct {
        int inning;
        uint32_t errors;
        uint32_t draw;
        uint32_t shortstop;
    } cases[] = {
        {5, 3, 0, 11}, // before the 6th: never
        {6, 3, 3275, BENCHSS}, {6, 3, 3276, 11}, {6, 1, 654, BENCHSS},
        {6, 2, 655, 11},       {6, 0, 0, 11}, // no errors, no draw
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.inning << " " << c.errors << " " << c.draw);
        SetUp();
        game.inning = (uint8_t)c.inning;
        SetBattingCounter(game.batbox[HOMESIDE][11].stats[BOX_GAME], BC_ERRORS, c.errors);
        ScriptRandom script({c.draw});
        SubstituteIfNeeded(HOMESIDE, POS_SS);
        EXPECT_EQ(slotat(HOMESIDE, POS_SS), c.shortstop);
    }
}

TEST_F(Manager, NobodyLeftOnTheBenchNobodyComes)
{
    appeared(HOMESIDE, BENCHSS);
    condition(game.attribs[HOMESIDE][11], 30, 250);
    SubstituteIfNeeded(HOMESIDE, POS_SS);
    EXPECT_EQ(slotat(HOMESIDE, POS_SS), 11u);
}

// Worked by hand: batting 5 x 4 + 4 x 3 + 5 x 5 + 15 x 2 + 2 x 6 = 99.
TEST_F(Manager, RatingASubstitute)
{
    PLAYER_ATTR &ss = game.attribs[HOMESIDE][BENCHSS];
    setbits(ss, 1, 27, 4);
    setbits(ss, 2, 0, 3);
    setbits(ss, 2, 3, 5);
    setbits(ss, 2, 25, 2);
    setbits(ss, 2, 16, 6);
    setbits(ss, 2, 7, 5);
    setbits(ss, 2, 10, 4);
    setbits(ss, 2, 13, 3);
    setbits(ss, 2, 19, 2);
    PLAYER_ATTR &rp = game.attribs[HOMESIDE][5];
    setbits(rp, 2, 0, 3); // batting 12
    setbits(rp, 2, 7, 1);
    PITCHER_ATTR &p = staff(5);
    p.stamina = 127;
    SetPitcherField(p, PF_PITCH1, 4);
    SetPitcherField(p, PF_PITCH2, 2);
    SetPitcherField(p, PF_PITCH3, 1);
    SetPitcherField(p, PF_PITCH6, 3);
    SetPitcherField(p, PF_PITCH7, 1);
    SetPitcherField(p, PF_PITCH8, 2);

    struct {
        int32_t slot, position;
        int dh;
        int32_t rating;
    } cases[] = {
        {BENCHSS, POS_SS, 0, 251}, // 99 + own 70 + first of his kind 20 + 15+4+15+18+10
        {BENCHSS, POS_3B, 0, 175}, // 99 + 20 + 20+12+6+6+12
        {BENCHSS, POS_DH, 0, 129}, // 99 + power 2 x 5 + 20
        {BENCHSS, POS_P, 0, -1},
        {5, POS_SS, 0, -1},
        // 12 / 3 + 70 (no 20: slot 4 pitches too) + 2 x 1 + 127 / 2
        // + 3x4 + 4x2 + 3x1 + 2x3 + 2x1 + 5x2
        {5, POS_P, 0, 180},
        {5, POS_P, 1, 176}, // no batting with the DH
    };
    for (const auto &c : cases) {
        gv.flags = c.dh ? gv.flags | GVF_DH : gv.flags & ~GVF_DH;
        EXPECT_EQ(RateSubstitute(HOMESIDE, c.slot, c.position), c.rating)
            << c.slot << " at " << c.position << " dh " << c.dh;
    }
    SetPitcherField(p, PF_PITCH1, 5); // 6 x 5 + 6 x 2 + 5 x 1 + 5 x 2
    gv.flags &= ~GVF_DH;
    EXPECT_EQ(RateSubstitute(HOMESIDE, 5, POS_P), 4 + 70 + 2 + 63 + 57);
}
