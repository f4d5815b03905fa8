// The events of a finished game: a series game is recorded and gives the
// final's newspaper once it decides the series; a playoff game gives the
// stage of the series it decided, any other game the plain newspaper.
#include "shell/korva.h"
#include "game/game.h"
#include "leaguegen.h"
#include "league/loadsave.h"
#include "league/playerdb.h"
#include "league/playoffs.h"
#include "league/series.h"
#include "cmn/memman.h"
#include "testpc.h"

#include <gtest/gtest.h>

namespace
{

struct SeasonEvents : testing::Test {
    TestPC pc;
    void SetUp() override
    {
        ASSERT_GT(initmemmandefault(100), 0);
        pc.write("DATA/PLAYERS.ATT", playerdbbytes(makeleague()));
        LoadPlayerDatabase();
        InitMasterSave();
        ReopenMasterSave();
        ASSERT_NE(mastersave, nullptr);
    }
    // The game set up ends with the home side ahead, or tied.
    void finish(int homewins)
    {
        game.inning = 1;
        game.linescore[SIDE_HOME][0] = (uint8_t)(homewins ? 1 : 0);
        game.linescore[SIDE_AWAY][0] = 0;
    }
};

TEST_F(SeasonEvents, ASeriesGameGivesTheFinalsPaperWhenItDecidesTheSeries)
{
    gv.mode = 0;
    SetGameType(GT_SERIES);
    ASSERT_EQ(NewSeries(6, 14, 3, 0, 1), 1);
    // Game 1 at 14's, game 2 at 6's: the home side wins both.
    const int32_t home[2] = {14, 6};
    for (int g = 0; g < 2; g++) {
        ASSERT_EQ(LaunchNextSeriesGame(), 1);
        EXPECT_EQ(game.team[SIDE_HOME], home[g]);
        finish(1);
        EXPECT_EQ(CheckSeasonEvents(), RUN_NEWS_GAME) << g;
    }
    EXPECT_EQ(GetSeriesGamesPlayed(), 2);
    ASSERT_EQ(LaunchNextSeriesGame(), 1);
    finish(1);
    EXPECT_EQ(CheckSeasonEvents(), RUN_NEWS_WORLDSERIES);
    EXPECT_EQ(GetOpenSeriesWinner(), 1);
}

TEST_F(SeasonEvents, APlayoffGameGivesTheStageOfTheSeriesItDecided)
{
    gv.mode = 2;
    SetGameType(GT_PLAYOFFS);
    gv.playofflenlea = 0;
    gv.playofflenwor = 0;
    ASSERT_EQ(NewPlayoffs(standalonepairings, 1, 0, 1), 1);
    // A tie decides nothing; then each one-game series is won at home.
    ASSERT_EQ(LaunchPlayoffGame(1), 1);
    finish(0);
    EXPECT_EQ(CheckSeasonEvents(), RUN_NEWS_GAME);
    const int32_t codes[7] = {5, 5, 5, 5, 6, 6, 7};
    for (int s = 0; s < 7; s++) {
        ASSERT_EQ(LaunchPlayoffGame(1), 1) << s;
        finish(1);
        EXPECT_EQ(CheckSeasonEvents(), codes[s]) << s;
    }
    EXPECT_EQ(IsPlayoffFinalDecided(AccessPlayoffs()), 1);
}

} // namespace
