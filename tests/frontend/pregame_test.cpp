// The pre-game options: the choices read from and written to gv (the two
// cameras, the time of day, the wind, the game's DH rule), and the screen
// run whole: a panel's cancel, the stadium's and the lineups' jumps, the
// lineups refused in a modem game.
#include "screentest.h"
#include "frontend/pregame.h"
#include "frontend/screens.h"

namespace
{

struct PreGame : ScreenTest {
    PreGame()
    {
        files({"pregame.fsh", "balls.fsh", "spinball.fsh"});
        atflow(flowexhib, 3, SCREEN_CONTROLLERS);
    }
    void run(const char *keys)
    {
        script(keys);
        FE_RunPreGame();
        expectreleased();
    }
};

// Right brings item n to the front.
std::string toitem(int n)
{
    std::string keys = "+800 tap right\n";
    for (int i = 1; i < n; i++)
        keys += "+300 tap right\n";
    return keys;
}

} // namespace

TEST_F(PreGame, TheCameraChoicesGoToTheirOwnFields)
{
    struct {
        int32_t fieldchoice, batchoice;
        uint8_t fieldcam, batcam;
        bool fixed;
    } cases[] = {
        {0, 0, 2, 0, true}, // the zone camera keeps the last following camera
        {1, 1, 0, 1, false}, {2, 2, 1, 2, false}, {3, 0, 2, 0, false}, {4, 1, 3, 1, false},
    };
    for (auto &c : cases) {
        gv.fieldcam = 2;
        gv.batcam = 1;
        gv.flags |= GVF_FIXEDCAM;
        int32_t choice[PREGAMEITEMS] = {};
        choice[PRE_INNINGS] = 4;
        choice[PRE_FIELDCAM] = c.fieldchoice;
        choice[PRE_BATCAM] = c.batchoice;
        StorePreGameChoices(choice);
        EXPECT_EQ(gv.fieldcam, c.fieldcam) << c.fieldchoice;
        EXPECT_EQ(gv.batcam, c.batcam) << c.batchoice;
        EXPECT_EQ((gv.flags & GVF_FIXEDCAM) != 0, c.fixed) << c.fieldchoice;
        int32_t back[PREGAMEITEMS];
        ReadPreGameChoices(back);
        EXPECT_EQ(back[PRE_FIELDCAM], c.fieldchoice);
        EXPECT_EQ(back[PRE_BATCAM], c.batchoice);
    }
}

TEST_F(PreGame, TimeOfDayAndWindAreTheirFlagBits)
{
    struct {
        int32_t time, wind;
        uint32_t night, windbit;
    } cases[] = {
        {0, 0, 0, GVF_WIND}, {1, 0, GVF_NIGHT, GVF_WIND}, {0, 1, 0, 0}, {1, 1, GVF_NIGHT, 0}};
    for (auto &c : cases) {
        int32_t choice[PREGAMEITEMS] = {};
        choice[PRE_TIME] = c.time;
        choice[PRE_WIND] = c.wind;
        StorePreGameChoices(choice);
        EXPECT_EQ(gv.flags & GVF_NIGHT, c.night);
        EXPECT_EQ(gv.flags & GVF_WIND, c.windbit);
        int32_t back[PREGAMEITEMS];
        ReadPreGameChoices(back);
        EXPECT_EQ(back[PRE_TIME], c.time);
        EXPECT_EQ(back[PRE_WIND], c.wind);
    }
}

TEST_F(PreGame, TheHomeTeamsLeagueDecidesTheDesignatedHitter)
{
    gv.dhleague0 = 1;
    gv.dhleague1 = 0;
    struct {
        int32_t type, home;
        uint32_t dh;
    } cases[] = {{GT_EXHIBITION, 28, GVF_DH}, {GT_ALLSTARS, 28, 0},        {GT_EXHIBITION, 29, 0},
                 {GT_SERIES, 5, GVF_DH},      {GT_EXHIBITION, 13, GVF_DH}, {GT_EXHIBITION, 14, 0}};
    for (auto &c : cases) {
        SetGameType(c.type);
        game.team[SIDE_HOME] = (uint8_t)c.home;
        int32_t choice[PREGAMEITEMS] = {};
        StorePreGameChoices(choice);
        EXPECT_EQ(gv.flags & GVF_DH, c.dh) << c.type << " " << c.home;
    }
}

TEST_F(PreGame, CancellingAPanelRestoresTheValueItOpenedWith)
{
    gv.innings = 4;
    run((toitem(1) + "+500 tap enter\n+400 tap right\n+300 tap right\n+300 tap left\n+400 tap esc\n"
                     "+500 tap esc\n")
            .c_str());
    EXPECT_EQ(gv.innings, 4);
    EXPECT_EQ(nextscreen, SCREEN_CONTROLLERS);
    // Accept keeps the change.
    atflow(flowexhib, 3, SCREEN_CONTROLLERS);
    run((toitem(1) + "+500 tap enter\n+400 tap right\n+400 tap enter\n+500 tap esc\n").c_str());
    EXPECT_EQ(gv.innings, 0);
}

// A game of a season, a series or the playoffs keeps the innings its
// set-up chose: Enter on the innings is refused, and the keys that would
// have changed them turn the wheel on instead (to the lineups).
TEST_F(PreGame, TheInningsOfALeaguesGameCannotBeChanged)
{
    for (int32_t type : {GT_SEASON, GT_SERIES, GT_PLAYOFFS}) {
        SetGameType(type);
        gv.innings = 0;
        atflow(flowexhib, 3, SCREEN_CONTROLLERS);
        run((toitem(1) + "+500 tap enter\n+400 tap right\n+400 tap enter\n+600 tap esc\n").c_str());
        EXPECT_EQ(gv.innings, 0) << "game type " << type;
        EXPECT_EQ(nextscreen, SCREEN_LINEUP) << "game type " << type;
    }
    SetGameType(GT_EXHIBITION);
}

TEST_F(PreGame, TheBattingCameraPanelStepsThroughItsThreeHeights)
{
    gv.batcam = 1;
    run((toitem(PRE_BATCAM) +
         "+500 tap enter\n+400 tap up\n+300 tap up\n+400 tap enter\n+500 tap esc\n")
            .c_str());
    EXPECT_EQ(gv.batcam, 0); // medium, high, low
}

TEST_F(PreGame, StadiumAndLineupsJumpToTheirScreensAndAModemGameRefusesLineups)
{
    run((toitem(PRE_STADIUM) + "+500 tap enter\n").c_str());
    EXPECT_EQ(nextscreen, SCREEN_STADIUM);
    EXPECT_EQ(flowidx, 3);
    atflow(flowexhib, 3, SCREEN_CONTROLLERS);
    run((toitem(PRE_LINEUPS) + "+500 tap enter\n").c_str());
    EXPECT_EQ(nextscreen, SCREEN_LINEUP);
    EXPECT_EQ(flowidx, 3);
    atflow(flowmodem, 3, SCREEN_CONTROLLERS);
    SetGameType(GT_MODEM);
    run((toitem(PRE_LINEUPS) + "+500 tap enter\n+600 tap esc\n").c_str());
    EXPECT_EQ(nextscreen, SCREEN_CONTROLLERS);
}

TEST_F(PreGame, PlayEndsTheFlow)
{
    run("+800 tap enter\n");
    EXPECT_EQ(leavefe, 1);
}

// Back from the stadium choice or the lineup editor the wheel stands on the
// item that left for it: Enter there opens it again instead of starting the
// game. After that visit the wheel starts on "Play Ball" once more.
TEST_F(PreGame, BackFromTheStadiumTheWheelStandsWhereItWas)
{
    for (int item : {PRE_STADIUM, PRE_LINEUPS}) {
        SCOPED_TRACE(item);
        int32_t screen = item == PRE_STADIUM ? SCREEN_STADIUM : SCREEN_LINEUP;
        atflow(flowexhib, 3, SCREEN_CONTROLLERS);
        run((toitem(item) + "+500 tap enter\n").c_str());
        ASSERT_EQ(nextscreen, screen);
        atflow(flowexhib, 3, screen);
        run("+800 tap enter\n");
        EXPECT_EQ(nextscreen, screen);
        EXPECT_EQ(leavefe, 0);
        // Turned from there to "Play Ball", Enter starts the game; the
        // next visit begins on "Play Ball".
        atflow(flowexhib, 3, screen);
        run((toitem(PREGAMEITEMS - item) + "+500 tap enter\n").c_str());
        EXPECT_EQ(leavefe, 1);
        atflow(flowexhib, 3, SCREEN_CONTROLLERS);
        run("+800 tap enter\n");
        EXPECT_EQ(leavefe, 1);
    }
}
