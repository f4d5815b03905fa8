// The league leaders: the top-ten list, the qualifying thresholds by the
// season's innings and league, and the categories read from table A.
#include "seasontest.h"
#include "league/leaders.h"
#include "league/plstats.h"

#include <vector>

namespace
{

std::vector<int32_t> readids(const LEADER_LIST &l, std::vector<int32_t> *values = nullptr)
{
    int32_t ids[LEADERS], v[LEADERS];
    ReadLeaders(&l, ids, v);
    if (values) values->assign(v, v + LEADERS);
    return std::vector<int32_t>(ids, ids + LEADERS);
}

struct Leaders : Season {
    void SetUp() override
    {
        Season::SetUp();
        newseason({{{0, 1}}});
        for (int t = 0; t < SEASONTEAMS; t++)
            season().standings[t].played = 10;
    }
    void batter(int32_t team, int32_t slot, int atbats, int singles, int homeruns = 0)
    {
        BATTING_STATS b{};
        SetBattingCounter(b, BC_ATBATS, (uint32_t)atbats);
        SetBattingCounter(b, BC_SINGLES, (uint32_t)singles);
        SetBattingCounter(b, BC_HOMERUNS, (uint32_t)homeruns);
        PutSeasonBattingStats(team, slot, &b);
    }
    void pitcher(int32_t team, int32_t slot, int outs, int earned, int wins = 0, int losses = 0)
    {
        PITCHING_STATS p{};
        p.outs = (uint16_t)outs;
        p.earnedruns = (int16_t)earned;
        p.wins = (uint8_t)wins;
        p.losses = (uint8_t)losses;
        PutSeasonPitchingStats(team, slot, &p);
    }
    void setinnings(int32_t innings)
    {
        season().control2 = PutSeasonField(season().control2, SC2_INNINGS, (uint32_t)innings);
    }
};

} // namespace

TEST(LeaderList, KeepsTheTenBestInOrder)
{
    LEADER_LIST l{};
    l.head = -1;
    std::vector<int32_t> values;
    // Fewer than ten: each goes past every value it strictly beats; equal
    // values rank in the order they came.
    const int32_t in[][2] = {{1, 30}, {2, 50}, {3, 30}, {4, 10}, {5, 50}};
    for (auto v : in)
        InsertLeader(&l, v[0], v[1], 0);
    EXPECT_EQ(readids(l, &values), (std::vector<int32_t>{2, 5, 1, 3, 4, -1, -1, -1, -1, -1}));
    EXPECT_EQ(values, (std::vector<int32_t>{50, 50, 30, 30, 10, -1, -1, -1, -1, -1}));
    // Full: a value must strictly beat the worst to come in.
    for (int32_t id = 6; id <= 10; id++)
        InsertLeader(&l, id, 20, 0);
    EXPECT_EQ(readids(l), (std::vector<int32_t>{2, 5, 1, 3, 6, 7, 8, 9, 10, 4}));
    InsertLeader(&l, 11, 10, 0); // equal to the worst: dropped
    InsertLeader(&l, 12, 40, 0); // replaces the worst, then takes its place
    EXPECT_EQ(readids(l, &values), (std::vector<int32_t>{2, 5, 12, 1, 3, 6, 7, 8, 9, 10}));
    EXPECT_EQ(values, (std::vector<int32_t>{50, 50, 40, 30, 30, 20, 20, 20, 20, 20}));
    InsertLeader(&l, 13, 60, 0);
    EXPECT_EQ(readids(l), (std::vector<int32_t>{13, 2, 5, 12, 1, 3, 6, 7, 8, 9}));
    // Ascending: the smaller value is the better.
    LEADER_LIST a{};
    a.head = -1;
    const int32_t era[][2] = {{1, 300}, {2, 250}, {3, 300}, {4, 410}};
    for (auto v : era)
        InsertLeader(&a, v[0], v[1], 1);
    EXPECT_EQ(readids(a), (std::vector<int32_t>{2, 1, 3, 4, -1, -1, -1, -1, -1, -1}));
}

TEST_F(Leaders, ThresholdsByInningsAndLeague)
{
    // After 10 team games: at-bats to pass, innings to reach. Nine innings
    // take 10 x 203161 / 65536 = 30.9999 as 30: 31 at-bats qualify.
    const struct {
        int32_t innings, batting;
    } cases[] = {{1, 15}, {3, 15}, {5, 20}, {7, 25}, {9, 30}, {2, 10}};
    for (auto c : cases) {
        setinnings(c.innings);
        EXPECT_EQ(BattingThreshold(0, 1), c.batting) << c.innings;
    }
    EXPECT_EQ(BattingThreshold(0, 0), 446);
    EXPECT_EQ(PitchingThreshold(0, 1), 10);
    EXPECT_EQ(PitchingThreshold(14, 1), 7); // 10 x 52428 / 65536, integer
    EXPECT_EQ(PitchingThreshold(0, 0), 144);
    EXPECT_EQ(PitchingThreshold(20, 0), 115);
    // A season not set up counts nine innings.
    season().control4 = 0;
    setinnings(5);
    EXPECT_EQ(BattingThreshold(0, 1), 30);
}

TEST_F(Leaders, BattingAverageNeedsTheAtBats)
{
    setinnings(9);
    batter(0, 11, 30, 20); // 30 at-bats are not enough after 10 games
    batter(0, 12, 31, 10); // .32258: .323, rounded as printed
    batter(1, 11, 40, 12); // .300
    batter(1, 12, 40, 0);  // .000: no value
    int32_t ids[LEADERS], values[LEADERS];
    FindBattingAverageLeaders(ids, values, 0, 1);
    EXPECT_EQ(ids[0], GetRosterPlayerId(0, 12));
    EXPECT_EQ(values[0], 323);
    EXPECT_EQ(ids[1], GetRosterPlayerId(1, 11));
    EXPECT_EQ(values[1], 300);
    EXPECT_EQ(ids[2], -1);
    // Slugging of the same at-bats: a home run counts four bases.
    batter(1, 11, 40, 12, 2); // (12 + 8) x 1000 / 40
    FindSluggingLeaders(ids, values, 0, 1);
    EXPECT_EQ(ids[0], GetRosterPlayerId(1, 11));
    EXPECT_EQ(values[0], 500);
}

TEST_F(Leaders, EqualHomeRunTotalsKeepTheWalkingOrder)
{
    batter(3, 14, 50, 5, 6);
    batter(1, 20, 50, 5, 6);
    batter(1, 13, 50, 5, 6);
    batter(16, 11, 50, 5, 9); // the other league
    int32_t ids[LEADERS], values[LEADERS];
    FindHomeRunLeaders(ids, values, 0, 1);
    EXPECT_EQ(ids[0], GetRosterPlayerId(1, 13));
    EXPECT_EQ(ids[1], GetRosterPlayerId(1, 20));
    EXPECT_EQ(ids[2], GetRosterPlayerId(3, 14));
    EXPECT_EQ(values[2], 6);
    EXPECT_EQ(ids[3], -1);
    FindHomeRunLeaders(ids, values, 1, 1);
    EXPECT_EQ(ids[0], GetRosterPlayerId(16, 11));
}

TEST_F(Leaders, PitchersQualifyByTheirLeaguesInnings)
{
    // League 0 needs 10 innings after 10 games, league 1 7.
    pitcher(0, 0, 30, 10, 3, 1); // qualifies: ERA 9.00, .750
    pitcher(0, 1, 29, 0, 5, 0);  // 9 innings: not enough
    pitcher(14, 0, 21, 7, 1, 1); // qualifies: 9.00, .500
    pitcher(15, 0, 20, 0, 2, 0); // 6 innings: not enough
    pitcher(15, 6, 60, 3, 4, 0); // 1.35 but outside places 0-4 for wins
    pitcher(14, 1, 24, 5, 3, 4); // 5.625 and 3-4 (.42857): 5.63 and 42.9, rounded
    int32_t ids[LEADERS], values[LEADERS];
    FindEraLeaders(ids, values, 0, 1);
    EXPECT_EQ(ids[0], GetRosterPlayerId(0, 0));
    EXPECT_EQ(values[0], 900);
    EXPECT_EQ(ids[1], -1);
    FindEraLeaders(ids, values, 1, 1);
    EXPECT_EQ(ids[0], GetRosterPlayerId(15, 6));
    EXPECT_EQ(values[0], 135);
    EXPECT_EQ(ids[1], GetRosterPlayerId(14, 1));
    EXPECT_EQ(values[1], 563);
    EXPECT_EQ(ids[2], GetRosterPlayerId(14, 0));
    EXPECT_EQ(ids[3], -1);
    FindWinPctLeaders(ids, values, 1, 1);
    EXPECT_EQ(ids[0], GetRosterPlayerId(14, 0));
    EXPECT_EQ(values[0], 500);
    EXPECT_EQ(ids[1], GetRosterPlayerId(14, 1));
    EXPECT_EQ(values[1], 429);
    EXPECT_EQ(ids[2], -1);
    // A team that has played no games has nobody in the categories.
    season().standings[0].played = 0;
    FindEraLeaders(ids, values, 0, 1);
    EXPECT_EQ(ids[0], -1);
}

TEST_F(Leaders, NobodyQualifiedReadsTenEmptyEntries)
{
    int32_t ids[LEADERS], values[LEADERS];
    FindStolenBaseLeaders(ids, values, 0, 1);
    for (int i = 0; i < LEADERS; i++) {
        EXPECT_EQ(ids[i], -1);
        EXPECT_EQ(values[i], -1);
    }
}
