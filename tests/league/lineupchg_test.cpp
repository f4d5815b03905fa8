// Lineup changes on the game record: placing a player, the batting places
// of two positions, the exchange of positions, and the quick games'
// computer manager.
#include "../match/managertest.h"
#include "league/lineupchg.h"

namespace
{

const uint8_t ORDER[10] = {POS_CF, POS_SS, POS_1B, POS_RF, POS_3B,
                           POS_LF, POS_2B, POS_C,  POS_P,  POS_DH};

struct Lineup : ManagerTeam {
    void SetUp() override
    {
        ManagerTeam::SetUp();
        std::memcpy(game.lineup[HOMESIDE], ORDER, 10);
    }
    int32_t placeof(uint8_t code)
    {
        for (int32_t i = 0; i < 9; i++)
            if (game.lineup[HOMESIDE][i] == code) return i;
        return -1;
    }
};

} // namespace

TEST_F(Lineup, PlacingAPlayerBeforeTheMatch)
{
    game.matchstate = MATCH_SETUP;
    EXPECT_EQ(PlacePlayerAtPosition(HOMESIDE, POS_SS, 11), 0);
    EXPECT_EQ(PlacePlayerAtPosition(HOMESIDE, POS_SS, BENCHSS), 1);
    EXPECT_EQ(game.players[POS_SS].attr, &game.attribs[HOMESIDE][BENCHSS]);
    EXPECT_FALSE(hasappeared(HOMESIDE, BENCHSS));
    EXPECT_EQ(PlacePlayerAtPosition(HOMESIDE, POS_P, 3), 1);
    EXPECT_EQ(game.curpitcher[HOMESIDE], 3);
    EXPECT_EQ(game.newpitcher, 1);
    EXPECT_EQ(PlacePlayerAtPosition(HOMESIDE, POS_SS, ROSTER), 0) << "an empty place";
}

TEST_F(Lineup, PlacingAPlayerInARunningMatchIsTheMatchsSubstitution)
{
    EXPECT_EQ(PlacePlayerAtPosition(HOMESIDE, POS_SS, BENCHSS), 1);
    EXPECT_TRUE(hasappeared(HOMESIDE, BENCHSS));
    EXPECT_TRUE(game.batbox[HOMESIDE][11].stats[BOX_GAME].hrword & BSF_LEFTGAME);
}

TEST_F(Lineup, BattingPlacesOfTwoPositions)
{
    SwapBattingOrder(HOMESIDE, POS_SS, POS_P); // no DH: the pitcher bats
    EXPECT_EQ(placeof(POS_SS), 8);
    EXPECT_EQ(placeof(POS_P), 1);
    SwapBattingOrder(HOMESIDE, POS_DH, POS_SS); // no DH in this game
    EXPECT_EQ(placeof(POS_SS), 8);

    SetUp();
    gv.flags |= GVF_DH;
    SwapBattingOrder(HOMESIDE, POS_P, POS_SS); // the pitcher does not bat
    EXPECT_EQ(placeof(POS_SS), 1);
    SwapBattingOrder(HOMESIDE, POS_DH, POS_SS); // the DH bats in the pitcher's place
    EXPECT_EQ(placeof(POS_SS), 8);
    EXPECT_EQ(placeof(POS_P), 1);
}

TEST_F(Lineup, ExchangedPositionsKeepEachPlayersBattingPlace)
{
    SwapPositions(HOMESIDE, POS_2B, POS_SS);
    EXPECT_EQ(slotat(HOMESIDE, POS_SS), 10u);
    EXPECT_EQ(slotat(HOMESIDE, POS_2B), 11u);
    EXPECT_EQ(game.players[POS_SS].attr, &game.attribs[HOMESIDE][10]);
    // The second baseman batted 7th, now he plays short and still bats 7th.
    EXPECT_EQ(game.lineup[HOMESIDE][6], POS_SS);
    EXPECT_EQ(game.lineup[HOMESIDE][1], POS_2B);
}

TEST_F(Lineup, BeforeTheFirstInningTheRotationIsSearchedToo)
{
    game.inning = 0;
    staff(0).stamina = 10;
    for (int32_t slot = 1; slot < 8; slot++)
        staff(slot).stamina = 90;
    staff(3).stamina = 127;
    ChooseReliefPitcher();
    EXPECT_EQ(slotat(HOMESIDE, POS_P), 3u);

    SetUp();
    staff(0).stamina = 10;
    for (int32_t slot = 1; slot < 8; slot++)
        staff(slot).stamina = 90;
    staff(3).stamina = 127;
    staff(6).stamina = 100;
    ChooseReliefPitcher(); // from the 1st inning: the bullpen only
    EXPECT_EQ(slotat(HOMESIDE, POS_P), 6u);
}

TEST_F(Lineup, TheDesignatedHitterIsSubstitutedOnlyWhenHeBats)
{
    condition(game.attribs[HOMESIDE][16], 30, 200);
    SubstituteFielders();
    EXPECT_EQ(slotat(HOMESIDE, POS_DH), 16u);
    gv.flags |= GVF_DH;
    SubstituteFielders();
    EXPECT_EQ(slotat(HOMESIDE, POS_DH), (uint32_t)BENCHSS);
    EXPECT_EQ(notices.nsub[HOMESIDE], 0) << "the quick games post no notices";
}
