// Team ratings: each category's value from last season's figures, worked
// by hand on teams whose figures the test sets, and the ranks made of them.
#include "frontend/teamsel.h"
#include "leaguegen.h"
#include "league/deftables.h"
#include "league/playerdb.h"
#include "cmn/memman.h"
#include "game/options.h"
#include "testpc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{

// Each test gets a fresh TestPC and its own generated league in players, which the test edits
// before calling load(); SetUp runs after both fields are built.
struct Ratings : testing::Test {
    TestPC pc;
    // Indexed by player id: the ids that roster() returns index straight into this vector.
    std::vector<DB_PLAYER> players = makeleague();

    void SetUp() override
    {
        // The memory manager has to be up before the database loads; ASSERT_GT in SetUp stops the
        // test here if it is not.
        ASSERT_GT(initmemmandefault(100), 0);
        SetDefaultOptions();
        SetGameType(GT_EXHIBITION);
    }
    // Frees the database that load() read, so each test loads its league once.
    void TearDown() override { FreePlayerDatabase(); }
    std::vector<int> roster(int team)
    {
        // The first r.count entries of r.ids are the team's players; the vector copies just those.
        const DEFAULT_ROSTER &r = defaultrosters.team[team];
        return std::vector<int>(r.ids, r.ids + r.count);
    }
    // Every figure of the team's players cleared.
    void clearteam(int team)
    {
        for (int id : roster(team)) {
            std::fill(std::begin(players[id].batting), std::end(players[id].batting), 0);
            std::fill(std::begin(players[id].pitching), std::end(players[id].pitching), 0);
        }
    }
    // Keeps roster order, so index 0 is the roster's first pitcher (pitchers true) or first
    // position player.
    std::vector<int> ofposition(int team, bool pitchers)
    {
        std::vector<int> ids;
        for (int id : roster(team))
            if ((players[id].position == POS_P) == pitchers) ids.push_back(id);
        return ids;
    }
    void load()
    {
        // Edits to players count only if made before this write: LoadPlayerDatabase reads the
        // file, not the vector.
        pc.write("DATA/PLAYERS.ATT", playerdbbytes(players));
        LoadPlayerDatabase();
        ASSERT_NE(playerdb, nullptr);
    }
};

// Each column's ranks are the places 0-27, each once.
void expectpermutation(const RATINGTABLE table)
{
    // Every column ranks teams 0-27 once each, while rows 28 and 29 stay unrated at -1.
    for (int c = 0; c < RATINGCOLUMNS; c++) {
        std::vector<int32_t> places;
        for (int t = 0; t < RATEDTEAMS; t++)
            places.push_back(table[t][c]);
        std::sort(places.begin(), places.end());
        for (int i = 0; i < RATEDTEAMS; i++)
            EXPECT_EQ(places[i], i) << "column " << c;
        EXPECT_EQ(table[28][c], -1);
        EXPECT_EQ(table[29][c], -1);
    }
}

} // namespace

TEST_F(Ratings, APitcherOfOneOutAndFiveEarnedRunsRatesMinus135000AndNoOutsRanksLast)
{
    // Team 0: one pitcher with 1 out and 5 earned runs (an ERA of 135,
    // whose x 1000 in 16.16 passes 32 bits), the others without outs.
    // Team 1: no pitcher has recorded an out.
    for (int team : {0, 1})
        for (int id : ofposition(team, true)) {
            players[id].pitching[DBPIT_OUTS] = 0;
            players[id].pitching[DBPIT_EARNEDRUNS] = 0;
        }
    // Set after the zeroing loop so that this pitcher's figures survive it.
    int ace = ofposition(0, true)[0];
    players[ace].pitching[DBPIT_OUTS] = 1;
    players[ace].pitching[DBPIT_EARNEDRUNS] = 5;
    load();

    RATINGVALUES values;
    CalcTeamValues(values);
    // 5 earned runs over 1 out (a third of an inning) is an ERA of 5 x 27 = 135; times 1000 and
    // with its sign turned, 135000 becomes -135000, so a higher ERA gives a lower value.
    EXPECT_EQ(values[0][RATE_PITCHING], -135000);
    EXPECT_EQ(values[1][RATE_PITCHING], NORATING);

    RATINGTABLE table;
    CalcTeamRatings(table);
    // NORATING ranks below any value, even -135000: team 1 takes the last place, 27, and team 0
    // the one above it.
    EXPECT_EQ(table[1][RATE_PITCHING], 27);
    EXPECT_EQ(table[0][RATE_PITCHING], 26);
    expectpermutation(table);
}

TEST_F(Ratings, AHandWorkedTeam)
{
    // Team 2 keeps two position players' figures; its pitchers have none.
    clearteam(2);
    // clearteam zeroed the whole roster, so only the figures set below enter the values;
    // batters[0] and batters[1] are the roster's first two position players.
    std::vector<int> batters = ofposition(2, false);
    DB_PLAYER &a = players[batters[0]], &b = players[batters[1]];
    // 36 at-bats: fielding and stealing only.
    a.batting[DBBAT_ATBATS] = 36;
    a.batting[DBBAT_SINGLES] = 10;
    a.batting[DBBAT_ERRORS] = 2;
    a.batting[DBBAT_PUTOUTS] = 3;
    a.batting[DBBAT_STOLEN] = 1;
    a.batting[DBBAT_CAUGHT] = 1;
    b.batting[DBBAT_ATBATS] = 40;
    b.batting[DBBAT_SINGLES] = 8;
    b.batting[DBBAT_DOUBLES] = 2;
    b.batting[DBBAT_WALKS] = 2;
    b.batting[DBBAT_PUTOUTS] = 5;
    b.batting[DBBAT_ASSISTS] = 2;
    b.batting[DBBAT_STOLEN] = 3;
    load();

    RATINGVALUES values;
    CalcTeamValues(values);
    // Every pitcher was cleared, so no out is recorded and pitching gets NORATING, as with team 1
    // above.
    EXPECT_EQ(values[2][RATE_PITCHING], NORATING);
    EXPECT_EQ(values[2][RATE_ONBASE], 2857142);     // (8 + 2 + 2) x 10^7 / (2 + 40)
    EXPECT_EQ(values[2][RATE_SLUGGING], 3000000);   // (8 + 2 x 2) x 10^7 / 40
    EXPECT_EQ(values[2][RATE_FIELDING], -20000000); // -(2 + 0) x 10^8 / (3 + 5 + 2)
    EXPECT_EQ(values[2][RATE_STEALING], 8000000);   // (1 + 3) x 10^7 / (1 + 1 + 3)
    // (4285 - 4500000 + 7500 - 10000 + 8000) / 100, toward zero.
    EXPECT_EQ(values[2][RATE_OVERALL], -44902);
}

TEST_F(Ratings, EqualValuesKeepTheirOrderAndStillRankEveryPlace)
{
    // Every rated team cleared: each column holds 28 equal values.
    for (int team = 0; team < RATEDTEAMS; team++)
        clearteam(team);
    load();
    RATINGTABLE table;
    CalcTeamRatings(table);
    // Nothing is strictly smaller than anything: the sort moves nothing.
    for (int t = 0; t < RATEDTEAMS; t++)
        for (int c = 0; c < RATINGCOLUMNS; c++)
            EXPECT_EQ(table[t][c], t);
    expectpermutation(table);
}

TEST_F(Ratings, StepTeamOnTheTeamRowAndOnARatingRow)
{
    load();
    RATINGTABLE table;
    CalcTeamRatings(table);
    // The team holding a place in a column's ranking, or -1 if no team holds it.
    auto placed = [&](int column, int place) {
        for (int t = 0; t < RATEDTEAMS; t++)
            if (table[t][column] == place) return t;
        return -1;
    };
    // Row 0 steps through team numbers 0-29 and wraps (29 + 1 gives 0). Row r steps by ranks of
    // column r - 1, also wrapping. Team 28 is unranked there, so +1 gives rank 0's team and -1
    // gives rank 27's team.
    struct {
        int team, step, row, expected;
    } cases[] = {
        {29, 1, 0, 0},
        {0, -1, 0, 29},
        {27, 1, 0, 28},
        {5, 1, 0, 6},
        {28, 1, 1, placed(0, 0)},
        {28, -1, 1, placed(0, 27)},
        {29, 1, 6, placed(5, 0)},
        {placed(2, 27), 1, 3, placed(2, 0)},
        {placed(2, 0), -1, 3, placed(2, 27)},
        {placed(4, 10), 1, 5, placed(4, 11)},
        {placed(4, 10), -1, 5, placed(4, 9)},
    };
    for (auto &c : cases)
        EXPECT_EQ(StepTeam(c.team, c.step, c.row, table), c.expected)
            << "team " << c.team << " step " << c.step << " row " << c.row;
}
