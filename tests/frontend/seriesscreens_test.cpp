// The series and playoff screens run whole on the sample disc's banks: the
// set-up screens' choices and what they create, the standings' cards and
// the next game (refused once the series is decided), the bracket made once,
// its first-round teams changed, games simulated one at a time and by round
// up to a champion.
#include "screentest.h"
#include "disclineup.h"
#include "frontend/bracket.h"
#include "frontend/modesetup.h"
#include "frontend/news.h"
#include "frontend/screens.h"
#include "frontend/serstand.h"
#include "league/loadsave.h"
#include "league/playoffs.h"
#include "league/series.h"

#include <cstring>

namespace
{

struct SeriesScreens : ScreenTest {
    SeriesScreens()
    {
        files({"seriesse.fsh", "serstand.fsh", "playsetu.fsh", "playoff.fsh", "balls.fsh",
               "spinball.fsh", "small.ffn", "med.ffn", "big.ffn"});
        for (const char *name : {"slogo.fsh", "goldteam.fsh"})
            pc.write(std::string("fegfx/") + name, madefile(name, makelineupbank));
        pc.write("DATA/PLAYERS.ATT", playerdbbytes(makeleague()));
        LoadPlayerDatabase();
        InitMasterSave();
        ReopenMasterSave();
        EXPECT_NE(mastersave, nullptr);
    }
    void TearDown() override
    {
        CloseMasterSave();
        FreePlayerDatabase();
    }
    template <typename SCREEN> void run(SCREEN screen, const std::string &keys)
    {
        script(keys.c_str());
        screen();
        expectreleased();
    }
    // The next game of the standalone series, ended home - visitors.
    void playseries(int home, int visitors)
    {
        ASSERT_EQ(LaunchNextSeriesGame(), 1);
        game.inning = 1;
        game.batside = SIDE_AWAY;
        game.runsbyinning[SIDE_HOME][1] = (uint8_t)home;
        game.runsbyinning[SIDE_AWAY][1] = (uint8_t)visitors;
        game.linescore[SIDE_HOME][0] = (uint8_t)home;
        game.linescore[SIDE_AWAY][0] = (uint8_t)visitors;
        RecordStandaloneSeriesGame();
    }
};

// A quick simulator for the bracket: the home side wins 2-1 in one inning,
// reporting each half inning as the league's simulator does.
int simulated;
void homewins()
{
    simulated++;
    game.inning = 1;
    game.runsbyinning[SIDE_AWAY][1] = 1;
    game.simprogress(1);
    game.runsbyinning[SIDE_HOME][1] = 2;
    game.simprogress(1);
    game.batside = SIDE_HOME;
    game.linescore[SIDE_HOME][0] = 2;
    game.linescore[SIDE_AWAY][0] = 1;
    game.simprogress(2);
}

std::string steps(const char *first, std::initializer_list<const char *> keys)
{
    std::string s = std::string("+") + first + "\n";
    for (const char *k : keys)
        s += std::string("+400 tap ") + k + "\n";
    return s;
}

} // namespace

TEST_F(SeriesScreens, TheSeriesSetUpCreatesTheSeriesOfItsChoices)
{
    gv.mode = 0;
    SetGameType(GT_SERIES);
    gv.series[3] = 6;
    gv.series[4] = 14;
    atflow(flowseries, 0, SCREEN_TEAMSELECT);
    // Length 7 -> 1 game, innings 9 -> 1, injury 4 -> 3; then start.
    run(FE_RunSeriesSetup,
        steps("900 tap enter", {"right", "enter", "left", "enter", "right", "enter", "left",
                                "enter", "down", "enter", "left", "enter"}));
    EXPECT_EQ(gv.series[0], 0);
    EXPECT_EQ(gv.series[1], 0);
    EXPECT_EQ(gv.series[2], 3);
    EXPECT_EQ(GetSeriesLength(), 1);
    EXPECT_EQ(GetSeriesTeamA(), 6);
    EXPECT_EQ(GetSeriesTeamB(), 14);
    EXPECT_EQ(GetSeriesField(AccessSeries(), SR_INNINGS), 1u);
    EXPECT_EQ(GetSeriesField(AccessSeries(), SR_INJURY), 3u);
    EXPECT_EQ(nextscreen, SCREEN_SERIESSTANDINGS);
    EXPECT_EQ(IsModeStarted(SLOT_SERIES), 1);
}

TEST_F(SeriesScreens, ChoiceBytesOutOfRangeAreHeldToTheirRanges)
{
    gv.series[0] = 9;
    gv.series[1] = 200;
    gv.series[2] = 5;
    gv.playoffs = 4;
    gv.playoffinnings = 7;
    int32_t s[SERIESSETUPITEMS], p[PLAYOFFSETUPITEMS];
    ReadSeriesSetupChoices(s);
    ReadPlayoffSetupChoices(p);
    EXPECT_EQ(s[0], 3);
    EXPECT_EQ(s[1], 4);
    EXPECT_EQ(s[2], 4);
    EXPECT_EQ(p[0], 3);
    EXPECT_EQ(p[3], 4);
}

TEST_F(SeriesScreens, TheStandingsStartTheNextGameUntilTheSeriesIsDecided)
{
    gv.mode = 0;
    SetGameType(GT_SERIES);
    ASSERT_EQ(NewSeries(6, 14, 3, 0, 1), 1);
    atflow(flowseries, 1, SCREEN_MAINMENU);
    run(FE_RunSeriesStandings, steps("900 tap up", {"down", "enter"}));
    EXPECT_EQ(nextscreen, SCREEN_CONTROLLERS);
    EXPECT_EQ(game.team[SIDE_HOME], 14); // game 1 at team B's
    playseries(0, 3);                    // 6 wins away
    playseries(3, 0);                    // 6 wins at home: decided
    ASSERT_EQ(GetOpenSeriesWinner(), 1);
    game.team[SIDE_HOME] = 0;
    atflow(flowseries, 1, SCREEN_MAINMENU);
    run(FE_RunSeriesStandings, steps("900 tap enter", {"esc"}));
    EXPECT_EQ(nextscreen, SCREEN_MAINMENU); // the game was refused, back went back
    EXPECT_EQ(game.team[SIDE_HOME], 0);
}

TEST_F(SeriesScreens, EachCardCountsTheWinsUpToItsGame)
{
    ASSERT_EQ(NewSeries(6, 14, 5, 0, 9), 1);
    playseries(1, 4); // A (away) wins
    playseries(2, 2); // tie
    playseries(5, 0); // A (home) wins
    const SERIES_REC *s = AccessSeries();
    // Card: team A's wins, team B's.
    const int32_t wins[5][2] = {{1, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 0}};
    for (int32_t g = 0; g < 5; g++) {
        int32_t a, b;
        CardSeriesWins(s, g, &a, &b);
        EXPECT_EQ(a, wins[g][0]) << g;
        EXPECT_EQ(b, wins[g][1]) << g;
    }
    EXPECT_EQ(FirstSeriesCard(s), 2);
    // Game 1: team A away scored 4 in inning 1; the home side (B) did not
    // bat its last inning.
    EXPECT_EQ(CardInningRuns(s, 0, 0, 1), 4);
    EXPECT_EQ(CardInningRuns(s, 0, 1, 1), -1);
    EXPECT_EQ(CardInningRuns(s, 0, 0, 2), -1);
    EXPECT_EQ(CardInningRuns(s, 3, 0, 1), -1); // not played
    const int32_t windows[][2] = {{9, 0}, {10, 3}, {12, 3}, {13, 6}, {1, 0}, {25, 18}};
    for (auto &w : windows)
        EXPECT_EQ(CardInningWindow(w[0]), w[1]) << w[0];
}

TEST_F(SeriesScreens, ThePlayoffSetUpKeepsItsChoicesForTheBracket)
{
    gv.mode = 2;
    SetGameType(GT_PLAYOFFS);
    gv.playoffs = 3;
    atflow(flowplayoffs, 0, SCREEN_MAINMENU);
    // First round 3 -> 0 (1 game); league series 3 -> 2 (5 games); innings 4 -> 0.
    run(FE_RunPlayoffSetup,
        steps("900 tap enter", {"right", "enter", "left", "enter", "left", "enter", "left", "left",
                                "enter", "right", "enter", "left", "left", "enter"}));
    EXPECT_EQ(gv.playoffs, 0);
    EXPECT_EQ(gv.playofflenlea, 2);
    EXPECT_EQ(gv.playofflenwor, 3);
    EXPECT_EQ(gv.playoffinnings, 0);
    EXPECT_EQ(gv.playoffinjuries, 4);
    EXPECT_EQ(nextscreen, SCREEN_PLAYOFFTREE);
}

TEST_F(SeriesScreens, FirstRoundTeamsChangeOnlyBeforeTheirSeriesStarts)
{
    gv.mode = 2;
    ASSERT_EQ(NewPlayoffs(standalonepairings, 3, 0, 1), 1);
    PLAYOFF_REC *b = AccessPlayoffs();
    // Slot, step, the slot's team before, after.
    const struct {
        int32_t slot, step, before, after;
    } cases[] = {{0, 1, 6, 7}, {0, -1, 0, 29}, {1, 1, 0, 2}, {3, -1, 3, 2}, {2, -1, 13, 11}};
    for (auto &c : cases) {
        SetSeriesField(&b->series[c.slot / 2], c.slot % 2 ? SR_TEAMB : SR_TEAMA,
                       (uint32_t)c.before);
        if (c.slot == 1) SetSeriesField(&b->series[0], SR_TEAMA, 1); // the other side holds 1
        if (c.slot == 2) SetSeriesField(&b->series[1], SR_TEAMB, 12);
        EXPECT_EQ(ChangeBracketTeam(b, c.slot, c.step), 1) << c.slot;
        EXPECT_EQ(BracketSlotTeam(b, c.slot), c.after) << c.slot;
    }
    EXPECT_EQ(ChangeBracketTeam(b, 8, 1), 0); // a later round
    SetSeriesField(&b->series[3], SR_PLAYED, 1);
    EXPECT_EQ(ChangeBracketTeam(b, 6, 1), 0); // a game played
}

TEST_F(SeriesScreens, TheBracketIsMadeOnceAndSimulatedToAChampion)
{
    gv.mode = 2;
    SetGameType(GT_PLAYOFFS);
    ASSERT_EQ(StartSlot(SLOT_PLAYOFFS, 0, "CUP"), 1);
    gv.playoffs = 0; // 1-game rounds
    gv.playofflenlea = 0;
    gv.playofflenwor = 0;
    gv.playoffinnings = 0; // of 1 inning
    gv.playoffinjuries = 0;
    playoffsimulator = homewins;
    simulated = 0;
    atflow(flowplayoffs, 1, SCREEN_PLAYOFFSETUP);
    // Down twice to slot 2, whose team changes (12 -> 13), up twice to slot
    // 0; "/" simulates its series' game, "." the rest of the round; esc.
    run(FE_RunPlayoffTree, steps("900 tap down", {"down", "right", "up", "up", "slash"}) +
                               "+3000 tap period\n+7000 tap esc\n");
    PLAYOFF_REC *b = AccessPlayoffs();
    EXPECT_EQ(simulated, 4); // one game, then the rest of the round
    EXPECT_EQ(GetSeriesField(&b->series[0], SR_LENGTH), 1u);
    EXPECT_EQ(GetSeriesWinner(&b->series[0]), 1); // team A at home
    EXPECT_EQ(b->current, 4);
    EXPECT_EQ(BracketSlotTeam(b, 8), 6);
    EXPECT_EQ(BracketSlotTeam(b, 9), 13);
    EXPECT_EQ(BracketSlotTeam(b, 10), 25);
    EXPECT_EQ(BracketSlotTeam(b, 11), 14);
    EXPECT_EQ(nextscreen, SCREEN_MAINMENU);
    // A second visit keeps the bracket; two rounds more give the champion,
    // then a game and a simulation are refused.
    atflow(flowplayoffs, 1, SCREEN_MAINMENU);
    run(FE_RunPlayoffTree, steps("900 tap period", {}) +
                               "+5000 tap period\n+3000 tap enter\n+400 tap slash\n+400 tap esc\n");
    EXPECT_EQ(simulated, 7);
    EXPECT_EQ(IsPlayoffFinalDecided(b), 1);
    EXPECT_EQ(BracketChampion(b), 6);
    EXPECT_EQ(playoffround, 7);
    EXPECT_EQ(nextscreen, SCREEN_MAINMENU); // enter and "/" were refused
}

TEST_F(SeriesScreens, WithoutTheSimulatorTheSimulationKeysAreRefused)
{
    gv.mode = 2;
    SetGameType(GT_PLAYOFFS);
    ASSERT_EQ(NewPlayoffs(standalonepairings, 1, 0, 1), 1);
    playoffsimulator = nullptr;
    atflow(flowplayoffs, 1, SCREEN_MAINMENU);
    run(FE_RunPlayoffTree, steps("900 tap slash", {"period", "enter"}));
    EXPECT_EQ(AccessPlayoffs()->series[0].games[0].last, 0);
    EXPECT_EQ(nextscreen, SCREEN_CONTROLLERS); // enter set the game up
    EXPECT_EQ(game.team[SIDE_HOME], 6);
    EXPECT_EQ(game.team[SIDE_AWAY], 1);
}

TEST_F(SeriesScreens, TheNewspaperReadsTheSeriesJustPlayedFromTheMasterSave)
{
    gv.mode = 0;
    SetGameType(GT_SERIES);
    ASSERT_EQ(NewSeries(6, 14, 3, 0, 1), 1);
    playseries(2, 0); // 14 wins at home
    NEWS_SERIES s = newsseriesreader(GT_SERIES);
    EXPECT_EQ(s.state, SS_BLEADS);
    EXPECT_EQ(s.teama, 6);
    EXPECT_EQ(s.teamb, 14);
    EXPECT_EQ(mastersave, nullptr); // closed again
    ReopenMasterSave();
    gv.mode = 2;
    SetGameType(GT_PLAYOFFS);
    ASSERT_EQ(NewPlayoffs(standalonepairings, 3, 0, 1), 1);
    ASSERT_EQ(LaunchPlayoffGame(1), 1);
    game.inning = 1;
    game.linescore[SIDE_HOME][0] = 1; // 1 wins at home
    RecordPlayoffGame();
    s = newsseriesreader(GT_PLAYOFFS);
    EXPECT_EQ(s.state, SS_BLEADS);
    EXPECT_EQ(s.teama, 6);
    EXPECT_EQ(s.teamb, 1);
    ReopenMasterSave();
}
