// The team select run whole: the teams it starts from, the side that
// changes, and where it stores the teams.
#include "screentest.h"
#include "frontend/screens.h"

namespace
{

// Runs the team select screen from scripted key presses, with the player database loaded and flags
// for each team the tests reach; each test sets the game type and flow step, then checks the
// stored teams and the next screen.
struct TeamSelect : ScreenTest {
    TeamSelect()
    {
        files({"teamsele.fsh", "spinball.fsh", "med.ffn"});
        for (int team : {6, 7, 14, 15, 29})
            flags(team);
        pc.write("DATA/PLAYERS.ATT", playerdbbytes(makeleague()));
        LoadPlayerDatabase();
        atflow(flowexhib, 1, SCREEN_MAINMENU);
    }
    // Frees the database the constructor loaded, so each test loads its own.
    void TearDown() override { FreePlayerDatabase(); }
    void run(const char *keys)
    {
        script(keys);
        FE_RunTeamSelect();
        expectreleased();
    }
};

} // namespace

TEST_F(TeamSelect, RightChangesTheSideChosenAndAcceptSetsTheGameUp)
{
    // Right moves home from 6 to 7, slash passes to the away side, and right moves it from 14 to
    // 15.
    run("+800 tap right\n+400 tap slash\n+400 tap right\n+400 tap enter\n");
    EXPECT_EQ(game.team[SIDE_HOME], 7);
    EXPECT_EQ(game.team[SIDE_AWAY], 15);
    EXPECT_EQ(nextscreen, SCREEN_CONTROLLERS);
}

TEST_F(TeamSelect, AModemGameKeepsToTheHomeSide)
{
    SetGameType(GT_MODEM);
    atflow(flowmodem, 1, SCREEN_MAINMENU);
    // Slash leaves the cursor on the home side, so right moves home to 7 and away stays 14.
    run("+800 tap slash\n+400 tap right\n+400 tap enter\n");
    EXPECT_EQ(game.team[SIDE_HOME], 7);
    EXPECT_EQ(game.team[SIDE_AWAY], 14);
}

TEST_F(TeamSelect, ASeriesKeepsItsTeamsInTheOptionsAndASavedTeam30IsHeldTo29)
{
    SetGameType(GT_SERIES);
    // Team A starts at 30, which the screen holds to 29; team B goes from 14 to 15.
    gv.series[3] = 30;
    gv.series[4] = 14;
    atflow(flowseries, 0, SCREEN_MAINMENU);
    run("+800 tap slash\n+400 tap right\n+400 tap enter\n");
    EXPECT_EQ(gv.series[3], 29);
    EXPECT_EQ(gv.series[4], 15);
    EXPECT_EQ(nextscreen, SCREEN_SERIESSETUP);
}

TEST_F(TeamSelect, BackGoesToTheMainMenu)
{
    run("+800 tap esc\n");
    EXPECT_EQ(nextscreen, SCREEN_MAINMENU);
    EXPECT_EQ(flowidx, 0);
}
