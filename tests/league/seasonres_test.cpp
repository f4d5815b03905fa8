// The pennant race: results into the schedule and standings, clinching,
// tie-break games and the seeding of the bracket, from fixture seasons set
// up on their last days.
#include "seasontest.h"
#include "game/game.h"
#include "league/plstats.h"
#include "cmn/savefile.h"
#include "pc/dosfs.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace
{

struct Race : Season {
    void SetUp() override
    {
        Season::SetUp();
        gv.mode = 1;
        SetGameType(GT_SEASON);
    }
    void TearDown() override
    {
        gv.mode = 0;
        SetGameType(GT_EXHIBITION);
    }
    // The place's game played with the given score and recorded.
    int32_t play(int32_t day, int32_t g, int homeruns, int awayruns)
    {
        LaunchScheduledGame(1, day, g);
        game.linescore[SIDE_HOME][0] = (uint8_t)homeruns;
        game.linescore[SIDE_AWAY][0] = (uint8_t)awayruns;
        return RecordSeasonResult();
    }
    void decide(std::initializer_list<std::pair<int32_t, int32_t>> slots)
    {
        for (auto [slot, team] : slots)
            season().winners[slot] = (int8_t)team;
    }
    // The first place from the day on holding home v visitors: day, place.
    std::pair<int32_t, int32_t> find(int32_t home, int32_t visitors, int32_t from = 0)
    {
        for (int32_t d = from; d < SEASONDAYS; d++)
            for (int32_t g = 0; g < DAYGAMES; g++)
                if (schedhome(place(d, g)) == home && schedvisitors(place(d, g)) == visitors)
                    return {d, g};
        return {-1, -1};
    }
    // Games of the days from..to-1: (home, visitors).
    std::set<std::pair<int32_t, int32_t>> games(int32_t from, int32_t to)
    {
        std::set<std::pair<int32_t, int32_t>> out;
        for (int32_t d = from; d < to; d++)
            for (int32_t g = 0; g < DAYGAMES; g++)
                if (schedhome(place(d, g)) != EMPTYPLACE)
                    out.insert({schedhome(place(d, g)), schedvisitors(place(d, g))});
        return out;
    }
};

} // namespace

TEST_F(Race, ClinchingByWorstAndBestMargins)
{
    newseason({{}});
    // Games per team 26, none on the schedule: a team's games left are
    // those its record leaves of the 26. Each row: records (wins, losses,
    // played) of teams 0-4, the clinching team of division 0.
    const struct {
        const char *what;
        int rec[5][3];
        int32_t clinched;
    } cases[] = {
        // team 0 20-4 (worst 14) against 15-9 (best 8) and 10-14 (best -2)
        {"with games left",
         {{20, 4, 24}, {15, 9, 24}, {10, 14, 24}, {10, 14, 24}, {10, 14, 24}},
         0},
        // team 1 at 19-5 can still reach 16: no clinch
        {"still catchable",
         {{20, 4, 24}, {19, 5, 24}, {10, 14, 24}, {10, 14, 24}, {10, 14, 24}},
         -1},
        // a worst margin equal to another's best is not enough
        {"equal margins", {{20, 4, 24}, {18, 6, 24}, {10, 14, 24}, {10, 14, 24}, {10, 14, 24}}, -1},
        // a team past its games (a tie-break played) has none left: 1 - 0
        // against 0 + 0
        {"after a tie-break game",
         {{14, 13, 27}, {13, 13, 26}, {10, 16, 26}, {9, 17, 26}, {8, 18, 26}},
         0},
        // at the end the strictly best record clinches, even a losing one
        {"all losing", {{12, 14, 26}, {11, 15, 26}, {11, 15, 26}, {10, 16, 26}, {9, 17, 26}}, 0},
        {"the last team",
         {{10, 16, 26}, {11, 15, 26}, {11, 15, 26}, {10, 16, 26}, {14, 12, 26}},
         4},
    };
    for (auto c : cases) {
        for (int t = 0; t < 5; t++) {
            setrecord(t, c.rec[t][0], c.rec[t][1]);
            season().standings[t].played = (uint8_t)c.rec[t][2];
        }
        EXPECT_EQ(CheckClinch(0), c.clinched) << c.what;
    }
    // A wild card: the league's division winners are out, and count 0; so a
    // wild card with a losing record never clinches.
    decide({{0, 0}, {1, 5}, {2, 10}});
    for (int t = 0; t < 14; t++) {
        setrecord(t, 10, 16);
        season().standings[t].played = 26;
    }
    setrecord(0, 25, 1); // a division winner does not count
    setrecord(6, 12, 14);
    EXPECT_EQ(CheckClinch(WS_WILDCARD0), -1);
    setrecord(6, 14, 12);
    EXPECT_EQ(CheckClinch(WS_WILDCARD0), 6);
}

// Tie-break games are games left too, and a team past its season's games
// has no fewer than none left. League 0 after the last day: division 0's
// three tied teams 0, 1 and 2 (15-11) have played off, team 0 won it (two
// games, 17-11); division 1 and 2 are won by teams 5 and 10; team 6 leads
// the rest of the league. Reckoning a team past its games with a negative
// count would turn its margins inside out: team 1 at 16-12 (28 played)
// would have a worst margin of 4 + 2 = 6 and take the wild card from a team
// 6 just as good.
TEST_F(Race, TieBreakGamesAreGamesLeft)
{
    // Day 0 holds the division's game between teams 1 and 2.
    newseason({{{1, 2}}});
    decide({{0, 0}, {1, 5}, {2, 10}});
    for (int t = 0; t < 14; t++)
        setrecord(t, 10, 16);
    const struct {
        const char *what;
        int one[2], two[2], six[2]; // teams 1, 2 and 6: wins, losses
        int played;                 // the game of teams 1 and 2
        int32_t clinched;
    } cases[] = {
        // 1 and 2 at +3 with their game to come can reach team 6's +4
        {"a tie-break game to come", {15, 12}, {15, 12}, {15, 11}, 0, -1},
        {"a lead it cannot close", {15, 12}, {15, 12}, {16, 10}, 0, 6},
        // team 1 went 1-1: +4, level with team 6
        {"level with a tie-break's loser", {16, 12}, {15, 13}, {15, 11}, 1, -1},
        {"better than the tie-break's loser", {16, 12}, {15, 13}, {16, 10}, 1, 6},
        {"the tie-break's loser ahead", {16, 12}, {15, 13}, {14, 12}, 1, 1},
    };
    for (auto c : cases) {
        setrecord(1, c.one[0], c.one[1]);
        setrecord(2, c.two[0], c.two[1]);
        setrecord(6, c.six[0], c.six[1]);
        season().schedule[0][0].word0 =
            PutSeasonField(season().schedule[0][0].word0, SG_PLAYED, (uint32_t)c.played);
        EXPECT_EQ(CheckClinch(WS_WILDCARD0), c.clinched) << c.what;
    }
}

// A three-team tie for a wild card goes to the team that wins its games,
// not to the first to win one. League 0 after the last day, worked by
// hand: division winners 3, 5 and 13; teams 0, 10 and 11 level at 15-11.
// The three games: team 11 beats team 10 (11 at +5 with none left, 0 at
// +4 with two left: 0 can still pass it), team 0 beats team 11 (one win
// each for 0 and 11, and 0 has a game left), team 0 beats team 10 (two
// wins against one and none: team 0's).
TEST_F(Race, AThreeTeamWildCardTieGoesToTheTeamThatWinsItsGames)
{
    newseason({{{0, 1}}}, 26, 1);
    decide({{0, 3}, {1, 5}, {2, 13}, {3, 14}, {4, 19}, {5, 24}, {7, 15}});
    for (int t = 0; t < 14; t++)
        setrecord(t, 12, 14);
    setrecord(3, 17, 9);
    setrecord(5, 18, 8);
    setrecord(13, 16, 10);
    for (int t : {0, 10, 11})
        setrecord(t, 15, 11);
    EXPECT_EQ(AdvanceSeasonDay(), 1);
    EXPECT_EQ(+season().ties[WS_WILDCARD0].count, 3);
    // Pairs 0-10, 0-11, 10-11: home the earlier, the later, the earlier.
    EXPECT_EQ(games(1, days()),
              (std::set<std::pair<int32_t, int32_t>>{{0, 10}, {11, 0}, {10, 11}}));
    const struct {
        int32_t home, visitors;
        int homeruns, awayruns;
        int32_t result, winner;
    } steps[] = {
        {10, 11, 2, 6, 0, -1},
        {11, 0, 1, 3, 0, -1},
        {0, 10, 5, 4, 4, 0},
    };
    for (auto st : steps) {
        auto [d, g] = find(st.home, st.visitors, 1);
        ASSERT_GE(d, 1);
        EXPECT_EQ(play(d, g, st.homeruns, st.awayruns), st.result)
            << st.home << " v " << st.visitors;
        EXPECT_EQ(GetSlotWinner(WS_WILDCARD0), st.winner) << st.home << " v " << st.visitors;
    }
    EXPECT_EQ(clinchwild, 0);
    settoday(days() - 1);
    EXPECT_EQ(AdvanceSeasonDay(), 2);
}

TEST_F(Race, RecordsAndSlotWinners)
{
    newseason({{{0, 1}}});
    setrecord(0, 10, 5, 50, 40); // +5, +10 runs
    setrecord(1, 11, 6, 40, 45); // +5, -5 runs
    setrecord(2, 9, 5, 30, 20);  // +4
    setrecord(3, 10, 5, 60, 50); // +5, +10 runs: equal to team 0
    setrecord(4, 2, 12, 10, 90);
    const struct {
        int32_t a, b, better;
    } cases[] = {{0, 1, 0}, {1, 0, 1}, {0, 2, 0}, {2, 0, 1}, {0, 3, 0}, {3, 0, 0}, {4, 2, 1}};
    for (auto c : cases)
        EXPECT_EQ(IsBetterRecord(c.a, c.b), c.better) << c.a << " " << c.b;
    // The best margin, then the best run difference; the first of equals.
    EXPECT_EQ(FindSlotWinner(0), 0);
    setrecord(3, 10, 5, 61, 50);
    EXPECT_EQ(FindSlotWinner(0), 3);
    // A wild card without a division winner of its own league among them.
    decide({{0, 3}, {1, 5}, {2, 10}});
    EXPECT_EQ(FindSlotWinner(WS_WILDCARD0), 0);
}

TEST_F(Race, AGameIsRecordedIntoTheScheduleStandingsAndStatistics)
{
    // Games per team 26; day 0: team 0 hosts team 1.
    newseason({{{0, 1}, {2, 3}}});
    setrecord(0, 19, 4, 100, 50);
    season().standings[0].streak = 3;
    setrecord(1, 16, 7, 90, 60);
    for (int t = 2; t < 5; t++)
        setrecord(t, 5, 18);
    EXPECT_EQ(CheckClinch(0), -1); // worst 12 against a best of 12
    // A batter's season copy comes back into table A.
    LaunchScheduledGame(1, 0, 0);
    SetBattingCounter(game.batbox[SIDE_HOME][12].stats[BOX_SEASON], BC_HOMERUNS, 9);
    game.linescore[SIDE_HOME][0] = 6;
    game.linescore[SIDE_AWAY][0] = 2;
    EXPECT_EQ(RecordSeasonResult(), 3);
    EXPECT_EQ(clinchdiv, 0);
    EXPECT_EQ(clinchdiv2, -1);
    EXPECT_EQ(clinchwild, -1);
    EXPECT_EQ(GetSlotWinner(0), 0);
    EXPECT_EQ(GetSeasonField(+place(0, 0).word0, SG_PLAYED), 1u);
    EXPECT_EQ(GetSeasonField(+place(0, 0).word0, SG_HOMERUNS), 6u);
    EXPECT_EQ(GetSeasonField(+place(0, 0).word1, SG_VISITRUNS), 2u);
    STANDING_REC h, v;
    GetStanding(0, &h);
    GetStanding(1, &v);
    EXPECT_EQ(
        std::make_tuple(+h.wins, +h.losses, +h.streak, +h.runsscored, +h.runsallowed, +h.played),
        std::make_tuple(20, 4, 4, 106, 52, 24));
    EXPECT_EQ(
        std::make_tuple(+v.wins, +v.losses, +v.streak, +v.runsscored, +v.runsallowed, +v.played),
        std::make_tuple(16, 8, 0, 92, 66, 24));
    BATTING_STATS b;
    GetBattingStats(0, 12, &b, STATS_SEASON);
    EXPECT_EQ(GetBattingCounter(b, BC_HOMERUNS), 9u);
    // The same place again, or a place of other teams, records nothing.
    EXPECT_EQ(play(0, 0, 1, 0), 0);
    GetStanding(0, &h);
    EXPECT_EQ(+h.wins, 20);
}

TEST_F(Race, ResultsThatDoNotFitTheirPlaceRecordNothing)
{
    newseason({{{0, 1}, {2, 3}}});
    const struct {
        const char *what;
        int32_t day, g, home, away;
    } cases[] = {
        {"an empty place", 0, 5, 0, 1},
        {"other teams", 0, 1, 0, 1},
        {"the sides swapped", 0, 0, 1, 0},
    };
    for (auto c : cases) {
        LaunchScheduledGame(1, 0, 0);
        game.team[SIDE_HOME] = (uint8_t)c.home;
        game.team[SIDE_AWAY] = (uint8_t)c.away;
        season().control3 = PutSeasonField(
            PutSeasonField(season().control3, SC3_DAY, (uint32_t)c.day), SC3_GAME, (uint32_t)c.g);
        game.linescore[SIDE_HOME][0] = 3;
        EXPECT_EQ(RecordSeasonResult(), 0) << c.what;
        for (int t = 0; t < 4; t++)
            EXPECT_EQ(+season().standings[t].played, 0) << c.what;
        EXPECT_EQ(GetSeasonField(+place(0, 0).word0, SG_PLAYED), 0u) << c.what;
    }
    // Scores past seven bits are kept as 127.
    LaunchScheduledGame(1, 0, 1);
    game.linescore[SIDE_HOME][0] = 200;
    game.linescore[SIDE_AWAY][0] = 130;
    RecordSeasonResult();
    EXPECT_EQ(GetSeasonField(+place(0, 1).word0, SG_HOMERUNS), 127u);
    EXPECT_EQ(GetSeasonField(+place(0, 1).word1, SG_VISITRUNS), 127u);
    EXPECT_EQ(+season().standings[2].runsscored, 127);
}

TEST_F(Race, AnAllStarGameChangesNoStandings)
{
    header.games[0] = 1;
    writeheader();
    std::vector<SCHED_DAY> days = fixturedays({{}});
    days[0][0] = schedgame(29, 28, 1);
    writeschedule(0, days);
    start();
    NewSeason(0, 0, 9, 0, nullptr);
    LaunchScheduledGame(0, 0, 0);
    game.linescore[SIDE_HOME][0] = 4;
    game.linescore[SIDE_AWAY][0] = 1;
    EXPECT_EQ(RecordSeasonResult(), 0);
    EXPECT_EQ(GetSeasonField(+place(0, 0).word0, SG_PLAYED), 1u);
    for (int t = 0; t < SEASONTEAMS; t++)
        EXPECT_EQ(+season().standings[t].played, 0);
}

TEST_F(Race, ATwoTeamDivisionTieIsPlayedOff)
{
    // Three days, two games per team; division 0's teams 0 and 1 finish
    // level, team 1 with the better run difference.
    newseason({{{0, 1}}, {}, {{1, 0}}}, 2, 3);
    decide({{1, 5}, {2, 10}, {3, 14}, {4, 19}, {5, 24}, {6, 6}, {7, 15}});
    setrecord(0, 1, 1, 10, 5);
    setrecord(1, 1, 1, 12, 4);
    for (int t = 2; t < 5; t++)
        setrecord(t, 0, 2);
    settoday(2);
    EXPECT_EQ(AdvanceSeasonDay(), 1);
    EXPECT_EQ(days(), 4);
    EXPECT_EQ(GetSeasonToday(), 3);
    EXPECT_EQ(schedhome(place(3, 0)), 1);
    EXPECT_EQ(schedvisitors(place(3, 0)), 0);
    EXPECT_EQ(GetSeasonField(+place(3, 0).word0, SG_COMPUTER), 1u);
    EXPECT_EQ(GetSeasonField(+place(3, 0).word0, SG_STADIUM), 1u);
    EXPECT_EQ(+season().tiebreaks[0], 1);
    EXPECT_EQ(+season().ties[0].count, 2);
    EXPECT_EQ(+season().ties[0].teams[0], 0);
    EXPECT_EQ(+season().ties[0].teams[1], 1);
    EXPECT_FALSE(IsRegularSeasonOver());
    // A drawn tie-break game decides nothing and is played again.
    EXPECT_EQ(play(3, 0, 2, 2), 0);
    EXPECT_EQ(GetSlotWinner(0), -1);
    EXPECT_EQ(AdvanceSeasonDay(), 1);
    EXPECT_EQ(days(), 5);
    EXPECT_EQ(schedhome(place(4, 0)), 1);
    // The visitors win it and the division.
    EXPECT_EQ(play(4, 0, 3, 5), 3);
    EXPECT_EQ(clinchdiv2, 0);
    EXPECT_EQ(clinchdiv, -1);
    EXPECT_EQ(GetSlotWinner(0), 0);
    EXPECT_EQ(+season().ties[0].wins[0], 1);
    EXPECT_EQ(+season().ties[0].played[0], 1); // the second pass listed them afresh
    EXPECT_EQ(AdvanceSeasonDay(), 2);
    EXPECT_TRUE(IsRegularSeasonOver());
}

TEST_F(Race, AWildCardTieWaitsForTheDivisionTies)
{
    newseason({{{0, 1}}}, 26, 1);
    decide({{1, 5}, {2, 10}, {3, 14}, {4, 19}, {5, 24}, {7, 15}});
    setrecord(0, 17, 9);
    setrecord(1, 17, 9);
    setrecord(6, 18, 8);
    setrecord(11, 18, 8);
    EXPECT_EQ(AdvanceSeasonDay(), 1);
    EXPECT_EQ(games(1, days()), (std::set<std::pair<int32_t, int32_t>>{{0, 1}}));
    EXPECT_EQ(+season().tiebreaks[WS_WILDCARD0], 0);
    // Team 1 wins the division; teams 6 and 11 then play for the wild card.
    EXPECT_EQ(play(1, 0, 2, 7), 3);
    EXPECT_EQ(GetSlotWinner(0), 1);
    EXPECT_EQ(AdvanceSeasonDay(), 1);
    EXPECT_EQ(games(2, days()), (std::set<std::pair<int32_t, int32_t>>{{6, 11}}));
    EXPECT_EQ(play(2, 0, 1, 0), 4);
    EXPECT_EQ(clinchwild, 6);
    EXPECT_EQ(AdvanceSeasonDay(), 2);
}

TEST_F(Race, AFullScheduleDecidesByRecordAndRuns)
{
    // 210 days in use: nothing can be added.
    newseason({{{0, 1}}}, 26, 210);
    decide({{1, 5}, {2, 10}, {3, 14}, {4, 19}, {5, 24}, {6, 6}, {7, 15}});
    setrecord(0, 13, 13, 90, 100);
    setrecord(1, 13, 13, 95, 100);
    for (int t = 2; t < 5; t++)
        setrecord(t, 10, 16);
    settoday(209);
    EXPECT_EQ(AdvanceSeasonDay(), 2);
    EXPECT_EQ(days(), 210);
    EXPECT_EQ(GetSlotWinner(0), 1);
    EXPECT_TRUE(IsRegularSeasonOver());
}

TEST_F(Race, AThreeTeamTieEachPlaysEachOnce)
{
    newseason({{{0, 1}}}, 26, 1);
    decide({{1, 5}, {2, 10}, {3, 14}, {4, 19}, {5, 24}, {6, 6}, {7, 15}});
    setrecord(0, 15, 11);
    setrecord(1, 15, 11);
    setrecord(2, 15, 11);
    EXPECT_EQ(AdvanceSeasonDay(), 1);
    // Pairs 0-1, 0-2, 1-2; home the earlier, the later, the earlier; on
    // three days, since each pair shares a team with the others.
    EXPECT_EQ(days(), 4);
    EXPECT_EQ(games(1, 4), (std::set<std::pair<int32_t, int32_t>>{{0, 1}, {2, 0}, {1, 2}}));
    for (int32_t d = 1; d < 4; d++)
        EXPECT_EQ(games(d, d + 1).size(), 1u);
    // Team 0 beats team 2: nobody has it yet (team 1 can still reach one
    // win with team 2's game to come... and team 0 one more to play).
    auto [d02, g02] = find(2, 0);
    EXPECT_EQ(play(d02, g02, 1, 4), 0);
    EXPECT_EQ(GetSlotWinner(0), -1);
    // Team 0 beats team 1 too: two wins against at most one for the others.
    auto [d01, g01] = find(0, 1);
    EXPECT_EQ(play(d01, g01, 5, 4), 3);
    EXPECT_EQ(clinchdiv, 0);
    EXPECT_EQ(GetSlotWinner(0), 0);
}

TEST_F(Race, AFailedPassTakesBackOnlyItsOwnGames)
{
    // 209 days: division 0's tie takes day 209, the last the schedule
    // holds; division 3's three-team tie cannot be placed and is decided by
    // record, leaving division 0's game where it is.
    newseason({{{0, 1}}}, 26, 209);
    decide({{1, 5}, {2, 10}, {4, 19}, {5, 24}, {6, 6}, {7, 20}});
    setrecord(0, 13, 13);
    setrecord(1, 13, 13);
    setrecord(14, 13, 13, 50, 60);
    setrecord(15, 13, 13, 70, 60);
    setrecord(16, 13, 13, 60, 60);
    for (int t : {2, 3, 4, 17, 18})
        setrecord(t, 10, 16);
    settoday(208);
    EXPECT_EQ(AdvanceSeasonDay(), 1);
    EXPECT_EQ(days(), 210);
    EXPECT_EQ(games(209, 210), (std::set<std::pair<int32_t, int32_t>>{{0, 1}}));
    EXPECT_EQ(GetSlotWinner(3), 15);
    EXPECT_EQ(GetSlotWinner(0), -1);
}

TEST_F(Race, SeedingTheFirstRound)
{
    newseason({{{0, 1}}});
    const struct {
        const char *what;
        int32_t winners[8];
        int rec[8][2]; // wins, losses of the eight winners in slot order
        int32_t pairs[4][2];
    } cases[] = {
        {"wild cards from the better teams' divisions",
         {2, 6, 11, 15, 20, 25, 7, 21},
         {{15, 11}, {20, 6}, {18, 8}, {17, 9}, {16, 10}, {19, 7}, {17, 9}, {18, 8}},
         {{6, 2}, {11, 7}, {15, 20}, {25, 21}}},
        {"wild cards meet the better team",
         {2, 6, 11, 15, 20, 25, 0, 14},
         {{15, 11}, {20, 6}, {18, 8}, {17, 9}, {16, 10}, {19, 7}, {17, 9}, {18, 8}},
         {{6, 0}, {11, 2}, {15, 20}, {25, 14}}},
        {"equal records: the first team A",
         {2, 6, 11, 15, 20, 25, 0, 21},
         {{15, 11}, {18, 8}, {18, 8}, {17, 9}, {16, 10}, {17, 9}, {17, 9}, {18, 8}},
         {{6, 0}, {11, 2}, {15, 21}, {25, 20}}},
    };
    for (auto c : cases) {
        for (int n = 0; n < 8; n++) {
            season().winners[n] = (int8_t)c.winners[n];
            setrecord(c.winners[n], c.rec[n][0], c.rec[n][1]);
        }
        int32_t pairs[4][2];
        FindSeasonPairings(pairs);
        for (int n = 0; n < 4; n++) {
            EXPECT_EQ(pairs[n][0], c.pairs[n][0]) << c.what << " series " << n;
            EXPECT_EQ(pairs[n][1], c.pairs[n][1]) << c.what << " series " << n;
        }
    }
}

// A result the disk cannot take (read-only, or full) is not counted: the
// image is as before the game, the fault is kept for the notice, and the
// same game is recorded once the disk takes it.
TEST_F(Race, AResultThatCannotBeSavedIsNotCounted)
{
    newseason({{{0, 1}, {2, 3}}});
    ASSERT_TRUE(StartSlot(SLOT_SEASON, 2, "Full"));
    ASSERT_TRUE(SaveMaster());
    const std::vector<uint8_t> saved = master();
    const std::vector<uint8_t> slot = pc.read("KVSEAS02.SAV");
    const struct {
        const char *what;
        int readonly;
        int64_t free;
        int32_t fault;
    } cases[] = {
        {"read-only disk", 1, -1, SAVEFAULT_READONLY},
        {"full disk", 0, 20000, SAVEFAULT_FULL},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> image((const uint8_t *)mastersave,
                                   (const uint8_t *)mastersave + MASTERSAVESIZE);
        pcsetdrivereadonly('C', c.readonly);
        pcsetdrivefree('C', c.free);
        EXPECT_EQ(play(0, 0, 5, 2), 0);
        EXPECT_EQ(resultunsaved, 1);
        EXPECT_EQ(masterfault, c.fault);
        EXPECT_EQ(masterkind, SLOT_SEASON);
        EXPECT_EQ(GetSeasonField(+place(0, 0).word0, SG_PLAYED), 0u);
        EXPECT_EQ(std::memcmp(mastersave, image.data(), MASTERSAVESIZE), 0);
        EXPECT_EQ(master(), saved);
        EXPECT_EQ(pc.read("KVSEAS02.SAV"), slot);
        pcsetdrivereadonly('C', 0);
        pcsetdrivefree('C', -1);
    }
    play(0, 0, 5, 2);
    EXPECT_EQ(resultunsaved, 0);
    EXPECT_EQ(GetSeasonField(+place(0, 0).word0, SG_PLAYED), 1u);
    EXPECT_EQ(
        GetSeasonField(+(((const SEASON_REC *)(master().data() + 43470))->schedule[0][0].word0),
                       SG_PLAYED),
        1u);
}
