// Series: the packed record, the home pattern and calendar, games recorded
// into their lines from the right side, the winner at more than half the
// games, tied games counting for nobody and the extra game after ties.
#include "leaguetest.h"
#include "league/series.h"
#include "league/plstats.h"
#include "game/game.h"

#include <cstring>

namespace
{

struct Series : League {
    void SetUp() override
    {
        League::SetUp();
        start();
        gv.mode = 0;
        SetGameType(GT_SERIES);
    }
    // Sets the next game up and ends it home - visitors, the home side's
    // runs in inning 1 and the visitors' in inning 2.
    int32_t play(int home, int visitors)
    {
        EXPECT_EQ(LaunchNextSeriesGame(), 1);
        game.inning = 9;
        game.batside = SIDE_AWAY;
        game.runsbyinning[SIDE_HOME][1] = (uint8_t)home;
        game.runsbyinning[SIDE_AWAY][2] = (uint8_t)visitors;
        game.linescore[SIDE_HOME][0] = (uint8_t)home;
        game.linescore[SIDE_AWAY][0] = (uint8_t)visitors;
        return RecordStandaloneSeriesGame();
    }
};

TEST_F(Series, TheRecordPacksItsFieldsWhereTheMasterSaveHoldsThem)
{
    ASSERT_EQ(NewSeries(6, 14, 7, 4, 9), 1);
    // teams 6 and 14, length 7, played 0, injury 4, innings 9, set up.
    const uint32_t word = 6u | 14u << 6 | 7u << 12 | 4u << 21 | 9u << 25 | 1u << 29;
    EXPECT_EQ(uint32_t{AccessSeries()->word}, word);
    ASSERT_EQ(SaveMaster(), 1);
    std::vector<uint8_t> file = master();
    EXPECT_EQ((uint32_t)filei32(file, 74590 + 498), word);
    EXPECT_EQ(GetSeriesTeamA(), 6);
    EXPECT_EQ(GetSeriesTeamB(), 14);
    EXPECT_EQ(GetSeriesLength(), 7);
}

TEST_F(Series, LengthsAboveSevenAndInningsAboveNineAreRefused)
{
    ASSERT_EQ(NewSeries(6, 14, 3, 4, 5), 1);
    const struct {
        int32_t length, innings;
    } bad[] = {{9, 9}, {8, 9}, {0, 9}, {7, 11}, {7, 0}};
    for (auto &b : bad) {
        EXPECT_EQ(NewSeries(1, 2, b.length, 0, b.innings), 0) << b.length << " " << b.innings;
        EXPECT_EQ(GetSeriesLength(), 3);
        EXPECT_EQ(GetSeriesTeamA(), 6);
    }
}

TEST_F(Series, TheHomePatternFollowsTheLength)
{
    // Team A at home ('A') or away ('B') in games 1-7, by length.
    const struct {
        int32_t length;
        const char *pattern;
    } cases[] = {{1, "A"},     {2, "AA"},     {3, "BAA"},    {4, "BAAA"},
                 {5, "BBAAA"}, {6, "BBAAAA"}, {7, "AABBBAA"}};
    SERIES_REC s{};
    for (auto &c : cases) {
        ASSERT_EQ(InitSeries(&s, 1, 2, c.length, 0, 9, 0), 1);
        for (int32_t g = 0; g < c.length; g++)
            EXPECT_EQ(IsTeamAHome(&s, g), c.pattern[g] == 'A') << c.length << " game " << g;
    }
}

TEST_F(Series, ASevenGameSeriesHasATravelDayAtEachChangeOfPark)
{
    ASSERT_EQ(NewSeries(6, 14, 7, 4, 9), 1);
    const int32_t days[7] = {311, 312, 314, 315, 316, 318, 319};
    for (int32_t g = 0; g < 7; g++)
        EXPECT_EQ(GetSeriesGameDay(g), days[g]) << g;
    char date[40];
    FormatSeriesGameDate(date, 0);
    EXPECT_EQ(date[0], 1);                // the marker byte
    EXPECT_STREQ(date + 1, "November 7"); // day 0 is January 1, February has 29
}

TEST_F(Series, AFiveGameSeriesIsDecidedAtThreeWins)
{
    ASSERT_EQ(NewSeries(6, 14, 5, 0, 9), 1);
    // Games 1-2 at team B's park, then at team A's.
    EXPECT_EQ(play(2, 5), 0); // A wins away
    EXPECT_EQ(game.team[SIDE_HOME], 14);
    EXPECT_EQ(play(4, 1), 0); // B wins at home
    EXPECT_EQ(play(3, 3), 0); // a tie: nobody's
    EXPECT_EQ(game.team[SIDE_HOME], 6);
    EXPECT_EQ(AccessSeries()->winsa, 1);
    EXPECT_EQ(AccessSeries()->winsb, 1);
    int32_t a, b;
    EXPECT_EQ(GetSeriesState(&a, &b), SS_TIED);
    EXPECT_EQ(play(7, 0), 0);
    EXPECT_EQ(GetSeriesState(&a, &b), SS_ALEADS);
    EXPECT_EQ(play(1, 0), 1);
    EXPECT_EQ(GetOpenSeriesWinner(), 1);
    EXPECT_EQ(GetSeriesState(&a, &b), SS_AWON);
    EXPECT_EQ(GetSeriesGamesPlayed(), 5);
    // Decided: no further game is set up.
    game.team[SIDE_HOME] = 0;
    EXPECT_EQ(LaunchNextSeriesGame(), 0);
    EXPECT_EQ(game.team[SIDE_HOME], 0);
}

TEST_F(Series, TheLineTakesTeamAsFiguresFromTheSideItPlayedOn)
{
    ASSERT_EQ(NewSeries(6, 14, 3, 0, 9), 1);
    ASSERT_EQ(LaunchNextSeriesGame(), 1); // team B at home in game 1
    game.inning = 10;
    game.batside = SIDE_HOME;
    game.runsbyinning[SIDE_AWAY][10] = 2; // team A's runs
    game.runsbyinning[SIDE_HOME][3] = 1;
    const uint8_t home[4] = {1, 7, 2, 0}, away[4] = {2, 9, 0, 0};
    std::memcpy(game.linescore[SIDE_HOME], home, 4);
    std::memcpy(game.linescore[SIDE_AWAY], away, 4);
    game.winside = SIDE_AWAY;
    game.winpitcher = 0;
    game.loseside = SIDE_HOME;
    game.losepitcher = 1;
    EXPECT_EQ(RecordStandaloneSeriesGame(), 0);
    SERIES_GAME g;
    GetSeriesGame(0, &g);
    EXPECT_EQ(g.runs[0][9], 2);
    EXPECT_EQ(g.runs[1][2], 1);
    EXPECT_EQ(g.last, 10 | SG_HOMEBATTED);
    EXPECT_EQ(g.runsa, 2);
    EXPECT_EQ(g.runsb, 1);
    EXPECT_EQ(g.hitsa, 9);
    EXPECT_EQ(g.hitsb, 7);
    EXPECT_EQ(g.errorsa, 0);
    EXPECT_EQ(g.errorsb, 2);
    EXPECT_EQ(uint32_t{g.pitchers} & 0x3FF, (uint32_t)GetRosterPlayerId(6, 0));
    EXPECT_EQ(uint32_t{g.pitchers} >> 10 & 0x3FF, (uint32_t)GetRosterPlayerId(14, 1));
    EXPECT_EQ(AccessSeries()->winsa, 1);
}

TEST_F(Series, ATiedOneGameSeriesGoesOnToAnExtraGame)
{
    ASSERT_EQ(NewSeries(6, 14, 1, 0, 1), 1);
    EXPECT_EQ(play(2, 2), 0);
    EXPECT_EQ(GetSeriesGamesPlayed(), 1);
    EXPECT_EQ(GetOpenSeriesWinner(), 0);
    EXPECT_EQ(play(0, 0), 0); // tied again: the extra line is written over
    EXPECT_EQ(GetSeriesGamesPlayed(), 1);
    EXPECT_EQ(play(0, 4), 2);
    EXPECT_EQ(GetSeriesGamesPlayed(), 1);
    SERIES_GAME first, extra;
    GetSeriesGame(0, &first);
    GetSeriesGame(1, &extra);
    EXPECT_EQ(first.runsa, 2);
    EXPECT_EQ(extra.runsb, 4);
    EXPECT_EQ(game.team[SIDE_HOME], 6); // a one-game series is all at team A's
    int32_t a, b;
    EXPECT_EQ(GetSeriesState(&a, &b), SS_BWON);
}

TEST_F(Series, TheGamesStatisticsGoIntoTableB)
{
    ASSERT_EQ(NewSeries(6, 14, 3, 0, 9), 1);
    ASSERT_EQ(LaunchNextSeriesGame(), 1);
    game.batbox[SIDE_AWAY][3].stats[BOX_POSTSEASON].runs = 4;
    game.batbox[SIDE_AWAY][3].stats[BOX_SEASON].runs = 9;
    RecordStandaloneSeriesGame();
    BATTING_STATS b, a;
    GetBattingStats(6, 3, &b, STATS_SERIES);
    GetBattingStats(6, 3, &a, STATS_SEASON);
    EXPECT_EQ(b.runs, 4);
    EXPECT_EQ(a.runs, 0);
}

TEST_F(Series, RestAndGameDaysCountGamesAndTravel)
{
    ASSERT_EQ(NewSeries(6, 14, 7, 0, 9), 1);
    // Before game n: days used and the days of rest.
    const int32_t used[7] = {0, 1, 3, 4, 5, 7, 8}, rest[7] = {1, 1, 2, 1, 1, 2, 1};
    for (int32_t g = 0; g < 7; g++) {
        EXPECT_EQ(GetSeriesDaysUsed(AccessSeries()), used[g]) << g;
        EXPECT_EQ(GetSeriesRestDays(AccessSeries(), 1), rest[g]) << g;
        if (g < 6) play(1, 1); // ties: the series never ends early
    }
}

} // namespace
