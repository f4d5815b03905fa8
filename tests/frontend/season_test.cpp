// The season screens' rules on a season of the test's own: the free club
// after a step, the standings' order, games behind and percentages worked
// by hand, the calendar of a known schedule (its first day and weekday, the
// All-Star cell, scores from each side), games handed to the computer, the
// view placed on the next game a person plays, and the next game set up.
#include "screentest.h"
#include "schedgen.h"
#include "frontend/schedule.h"
#include "frontend/season.h"
#include "league/loadsave.h"
#include "league/season.h"
#include "league/seasonres.h"

#include <string>
#include <vector>

namespace
{

struct FIXTURE_GAME {
    int32_t home, visitors;
    int allstar;
};
using FIXTURE_DAY = std::vector<FIXTURE_GAME>;

// Day 0 of the test's seasons is day 100 of the year, April 10, a
// Wednesday (day 0 of the year, January 1, is a Monday).
constexpr int32_t STARTDAY = 100;
constexpr int32_t WEDNESDAY = 3;

struct SeasonRules : ScreenTest {
    SeasonRules()
    {
        pc.write("DATA/PLAYERS.ATT", playerdbbytes(makeleague()));
        LoadPlayerDatabase();
        InitMasterSave();
        ReopenMasterSave();
        EXPECT_NE(mastersave, nullptr);
        gv.mode = 1;
        SetGameType(GT_SEASON);
    }
    void TearDown() override
    {
        CloseMasterSave();
        FreePlayerDatabase();
    }
    // A season of length 0 with these days (ndays of them in use).
    void newseason(const std::vector<FIXTURE_DAY> &days, int32_t ndays,
                   std::vector<int8_t> users = {-1, -1, -1, -1, -1, -1})
    {
        SEASON_HEADER h{{26, 52, 104, 162}, {ndays, 80, 150, 200}, {STARTDAY, 90, 80, 70}};
        pc.write("DATA/SEASHDR.DAT", seasonheaderbytes(h));
        std::vector<SCHED_DAY> out;
        for (const FIXTURE_DAY &d : days) {
            SCHED_DAY day = emptyday();
            for (size_t g = 0; g < d.size(); g++)
                day[g] = schedgame(d[g].home, d[g].visitors, d[g].allstar);
            out.push_back(day);
        }
        while ((int32_t)out.size() < ndays)
            out.push_back(emptyday());
        pc.write("DATA/SEAS26.DAT", schedulebytes(out));
        NewSeason(0, 4, 9, 7, users.data());
    }
    SEASON_REC &season() { return *AccessSeason(); }
    void setrecord(int32_t team, int wins, int losses)
    {
        STANDING_REC &r = season().standings[team];
        r.wins = (uint8_t)wins;
        r.losses = (uint8_t)losses;
        r.played = (uint8_t)(wins + losses);
    }
    void settoday(int32_t day)
    {
        season().control1 = PutSeasonField(season().control1, SC1_TODAY, (uint32_t)day);
    }
    void setplayed(int32_t day, int32_t place, int homeruns, int visitruns)
    {
        SCHED_GAME *p = GetSchedulePlace(day, place);
        p->word0 = PutSeasonField(p->word0, SG_PLAYED, 1);
        p->word0 = PutSeasonField(p->word0, SG_HOMERUNS, (uint32_t)homeruns);
        p->word1 = PutSeasonField(p->word1, SG_VISITRUNS, (uint32_t)visitruns);
    }
    uint32_t computer(int32_t day, int32_t place)
    {
        return GetSeasonField(GetSchedulePlace(day, place)->word0, SG_COMPUTER);
    }
    int32_t launchedplace() { return (int32_t)GetSeasonField(season().control3, SC3_GAME); }
    int32_t launchedday() { return (int32_t)GetSeasonField(season().control3, SC3_DAY); }
};

// The standings' texts of a division's place: team, percentage, games behind.
struct TABLE_ROW {
    int32_t team;
    const char *percentage;
    const char *behind;
};

std::vector<TABLE_ROW> table(int32_t window)
{
    STANDINGS_ROW rows[MAXDIVISIONTEAMS];
    int32_t order[MAXDIVISIONTEAMS];
    int32_t n = BuildDivisionRows(window, rows, order);
    std::vector<TABLE_ROW> out;
    static char texts[MAXDIVISIONTEAMS][2][16];
    for (int32_t i = 0; i < n; i++) {
        const STANDINGS_ROW &r = rows[order[i]];
        FormatPercentage(texts[i][0], 16, r.percentage);
        FormatGamesBehind(texts[i][1], 16, r.behind);
        out.push_back({r.team, texts[i][0], texts[i][1]});
    }
    return out;
}

void expecttable(const std::vector<TABLE_ROW> &got, const std::vector<TABLE_ROW> &want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); i++) {
        EXPECT_EQ(got[i].team, want[i].team) << "place " << i;
        EXPECT_STREQ(got[i].percentage, want[i].percentage) << "place " << i;
        EXPECT_STREQ(got[i].behind, want[i].behind) << "place " << i;
    }
}

} // namespace

TEST(SeasonSetUp, NextFreeTeamStepsOverTheChosenClubsAndWraps)
{
    struct CASE {
        std::vector<uint8_t> list;
        int32_t team, step, want;
    } cases[] = {
        {{255, 255, 255, 255, 255, 255}, 14, 1, 15},
        {{15, 16, 255, 255, 255, 255}, 14, 1, 17},
        {{27, 255, 255, 255, 255, 255}, 26, 1, 0},   // past 27 to 0, passing a chosen 27
        {{255, 255, 255, 255, 255, 255}, 0, -1, 27}, // back from 0 to 27
        {{27, 26, 0, 255, 255, 255}, 1, -1, 25},
        {{1, 2, 3, 4, 5, 6}, 0, 1, 7}, // all six slots full
    };
    for (const CASE &c : cases)
        EXPECT_EQ(NextFreeTeam(c.list.data(), 6, c.team, c.step), c.want)
            << "team " << c.team << " step " << c.step;
}

TEST(Standings, TheTieBreakPassPutsTheBetterPercentageFirstAmongEqualGamesBehind)
{
    // Rows by wins - losses: 10-6 (4, .625) and 8-4 (4, .666) trail by none;
    // 7-7 trails by 2 and keeps its place.
    const int32_t behind[3] = {0, 0, 200}, percentage[3] = {625, 666, 500};
    int32_t order[3] = {0, 1, 2};
    SortStandings(3, behind, percentage, order);
    EXPECT_EQ(order[0], 1);
    EXPECT_EQ(order[1], 0);
    EXPECT_EQ(order[2], 2);
    // Equal in both keys: the order is left as it was.
    const int32_t same[2] = {0, 0}, pct[2] = {500, 500};
    int32_t kept[2] = {1, 0};
    SortStandings(2, same, pct, kept);
    EXPECT_EQ(kept[0], 1);
    EXPECT_EQ(kept[1], 0);
}

TEST(Standings, TextsOfPercentagesAndGamesBehind)
{
    const struct {
        int32_t value;
        const char *percentage, *behind;
    } cases[] = {
        {0, ".000", "0"},     {50, ".050", "0.5"},  {250, ".250", "2.5"},
        {575, ".575", "5.7"}, {1000, "1.00", "10"}, {1050, "1.00", "10.5"},
    };
    for (const auto &c : cases) {
        char p[16], b[16];
        FormatPercentage(p, sizeof p, c.value);
        FormatGamesBehind(b, sizeof b, c.value);
        EXPECT_STREQ(p, c.percentage) << c.value;
        EXPECT_STREQ(b, c.behind) << c.value;
    }
}

TEST_F(SeasonRules, DivisionTablesByRecordWithGamesBehindAndPercentages)
{
    newseason({}, 40);
    // At the start every club is 0-0: .000 and no game behind.
    expecttable(table(0),
                {{10, ".000", "0"}, {11, ".000", "0"}, {12, ".000", "0"}, {13, ".000", "0"}});
    // League 0 West (window 0): 23-17 leads by 6; 21-16 (+5, .5676) trails
    // by half a game, 20-19 (+1, .5128) by 2.5, 18-23 (-5, .4390) by 5.5.
    // Percentages are rounded to the thousandth.
    setrecord(10, 23, 17);
    setrecord(11, 20, 19);
    setrecord(12, 21, 16);
    setrecord(13, 18, 23);
    expecttable(table(0),
                {{10, ".575", "0"}, {12, ".568", "0.5"}, {11, ".513", "2.5"}, {13, ".439", "5.5"}});
    // League 1 East (window 5): 12-6 (.6667) and 23-17 both +6, the better
    // percentage first; a club with one game won shows 1.00; 3-4 (.4286)
    // and 2-5 (.2857) round up.
    setrecord(14, 23, 17);
    setrecord(15, 12, 6);
    setrecord(16, 1, 0);
    setrecord(17, 3, 4);
    setrecord(18, 2, 5);
    expecttable(table(5), {{15, ".667", "0"},
                           {14, ".575", "0"},
                           {16, "1.00", "2.5"},
                           {17, ".429", "3.5"},
                           {18, ".286", "4.5"}});
}

TEST_F(SeasonRules, TheCalendarOfAKnownSchedule)
{
    // Club 0 (users 0 and 4): at home to 1 on day 0, at 1 on day 1, no game
    // on day 2, the All-Star game (28 at 29) on day 3.
    newseason({{{0, 1, 0}, {4, 5, 0}, {2, 3, 0}}, {{1, 0, 0}}, {{6, 7, 0}}, {{29, 28, 1}}}, 40,
              {0, 4, -1, -1, -1, -1});
    setplayed(0, 0, 5, 3);
    EXPECT_EQ(GetCalendarStartWeekday(), WEDNESDAY);
    char date[48];
    FormatSeasonDate(date, 0, 0);
    EXPECT_STREQ(date + 1, "April 10");

    CALENDAR cal{};
    cal.team = 0;
    BuildCalendar(&cal);
    EXPECT_EQ(cal.startweekday, WEDNESDAY);
    EXPECT_EQ(cal.lastweek, (40 + 3) / 7);
    // Day 0 is the first row's Wednesday; the cells before it hold none.
    EXPECT_EQ(CalendarDay(&cal, 0, 3), 0);
    for (int32_t c : {0, 1, 2, 5})
        EXPECT_EQ(cal.opponent[c], CAL_NOGAME) << "cell " << c;
    const struct {
        int32_t cell;
        int opponent, home, played, computer, own, opp, allstar;
    } cells[] = {
        {3, 1, 1, 1, 0, 5, 3, 0},  // day 0: won 5-3 at home
        {4, 1, 0, 0, 0, 0, 0, 0},  // day 1: at club 1
        {6, 29, 0, 0, 0, 0, 0, 1}, // day 3: league 0's All-Stars visit league 1's
    };
    for (const auto &c : cells) {
        EXPECT_EQ(cal.opponent[c.cell], c.opponent) << "cell " << c.cell;
        EXPECT_EQ(cal.home[c.cell], c.home) << "cell " << c.cell;
        EXPECT_EQ(cal.played[c.cell], c.played) << "cell " << c.cell;
        EXPECT_EQ(cal.computer[c.cell], c.computer) << "cell " << c.cell;
        EXPECT_EQ(cal.ownscore[c.cell], c.own) << "cell " << c.cell;
        EXPECT_EQ(cal.oppscore[c.cell], c.opp) << "cell " << c.cell;
        EXPECT_EQ(cal.allstar[c.cell], c.allstar) << "cell " << c.cell;
    }
    // Seen from club 1 the same game was lost 3-5 away; club 14's All-Stars
    // are the home side of day 3.
    cal.team = 1;
    BuildCalendar(&cal);
    EXPECT_EQ(cal.home[3], 0);
    EXPECT_EQ(cal.ownscore[3], 3);
    EXPECT_EQ(cal.oppscore[3], 5);
    EXPECT_EQ(cal.opponent[6], 29);
    cal.team = 14;
    BuildCalendar(&cal);
    EXPECT_EQ(cal.opponent[6], 28);
    EXPECT_EQ(cal.home[6], 1);
    EXPECT_EQ(cal.opponent[3], CAL_NOGAME);
}

TEST_F(SeasonRules, AGameHandedToTheComputerAndBack)
{
    newseason({{{0, 1, 0}, {4, 5, 0}, {2, 3, 0}}, {}, {}, {{29, 28, 1}}}, 40,
              {0, 4, -1, -1, -1, -1});
    EXPECT_EQ(computer(0, 0), 0u);
    EXPECT_EQ(computer(0, 1), 0u);
    EXPECT_EQ(computer(0, 2), 1u);
    EXPECT_EQ(computer(3, 0), 0u); // the All-Star game stays a person's
    CALENDAR cal{};
    cal.team = 0;
    BuildCalendar(&cal);
    ToggleComputerGame(&cal, 0, 3);
    EXPECT_EQ(cal.computer[3], 1);
    EXPECT_EQ(computer(0, 0), 1u);
    EXPECT_EQ(computer(0, 1), 0u); // the other user club's game is left alone
    ToggleComputerGame(&cal, 0, 3);
    EXPECT_EQ(computer(0, 0), 0u);
    EXPECT_EQ(computer(0, 2), 1u);
    ToggleComputerGame(&cal, 0, 6); // the All-Star cell
    EXPECT_EQ(computer(3, 0), 1u);
}

TEST_F(SeasonRules, TheViewGoesToTheNextGameAPersonPlays)
{
    // No user club: every game is the computer's but the All-Star game on
    // day 3, whose home side (29) is no club: the view shows club 0.
    newseason({{{0, 1, 0}, {2, 3, 0}}, {}, {}, {{29, 28, 1}}}, 40);
    CALENDAR cal{};
    cal.team = -1;
    int32_t column = -1, row = -1;
    SetCalendarToNextGame(&cal, &column, &row);
    EXPECT_EQ(cal.team, 0);
    EXPECT_EQ(column, 6);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(cal.opponent[6], 29);
    // Handed to the computer, no game is left to a person: today and club 0.
    SetComputerGame(3, 0, 1);
    SetCalendarToNextGame(&cal, &column, &row);
    EXPECT_EQ(cal.team, 0);
    EXPECT_EQ(column, 3);
    EXPECT_EQ(row, 0);
}

TEST_F(SeasonRules, TheViewScrollsToKeepTheDayAndItsLastWeeks)
{
    std::vector<FIXTURE_DAY> days(40);
    days[30] = {{5, 6, 0}};
    days[38] = {{6, 5, 0}};
    newseason(days, 40, {5, -1, -1, -1, -1, -1});
    // Day 30 is week 4, Friday: the view starts at week 2, the cursor on
    // its third row.
    settoday(30);
    CALENDAR cal{};
    cal.team = 5;
    int32_t column, row;
    SetCalendarToNextGame(&cal, &column, &row);
    EXPECT_EQ(cal.firstweek, 2);
    EXPECT_EQ(column, 5);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(CalendarDay(&cal, row, column), 30);
    // Day 38, the last week's Saturday: the view keeps weeks 2-6, the
    // cursor moves to the fourth row.
    settoday(31);
    SetCalendarToNextGame(&cal, &column, &row);
    EXPECT_EQ(cal.firstweek, 2);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(column, 6);
    EXPECT_EQ(CalendarDay(&cal, row, column), 38);
    // Once the regular season is over: the last day and the first
    // division's winner.
    season().control3 = PutSeasonField(season().control3, SC3_PLAYOFFS, 1);
    season().winners[WS_DIVISION0] = 3;
    SetCalendarToNextGame(&cal, &column, &row);
    EXPECT_EQ(cal.team, 3);
    EXPECT_EQ(CalendarDay(&cal, row, column), 39);
    EXPECT_EQ(row, 4);
}

TEST_F(SeasonRules, TheNextUserGameIsTheShownClubsWhenTwoPlayToday)
{
    // Users 5 and 6 meet on day 0 in place 0, user 7 plays in place 1;
    // 16 and 17 is the computer's.
    newseason({{{5, 6, 0}, {7, 8, 0}, {16, 17, 0}}, {{6, 5, 0}}}, 40, {5, 6, 7, -1, -1, -1});
    struct CASE {
        int32_t shown, place;
    } cases[] = {{7, 1}, {5, 0}, {6, 0}, {20, 0}, {8, 1}};
    for (const CASE &c : cases) {
        EXPECT_EQ(StartNextUserGame(c.shown), 0);
        EXPECT_EQ(launchedday(), 0);
        EXPECT_EQ(launchedplace(), c.place) << "shown " << c.shown;
    }
}

// The game set up for a person has his controller, the source his button
// came from, on his club's side: the shown club's when it plays, else his
// first club's that does. A game of no club of his (taken from the
// computer) leaves every controller off the field.
TEST_F(SeasonRules, ThePersonsGameStartsWithHisControllerOnHisClub)
{
    // Users 5 and 6 meet on day 0 in place 0 (5 at home), user 7 is at
    // home in place 1; 16 and 17 is the computer's.
    newseason({{{5, 6, 0}, {7, 8, 0}, {16, 17, 0}}}, 40, {5, 6, 7, -1, -1, -1});
    struct CASE {
        int32_t shown, source, side;
    } cases[] = {
        {5, 0, SIDE_HOME}, {6, 0, SIDE_AWAY},  {6, 3, SIDE_AWAY},
        {7, 1, SIDE_HOME}, {20, 0, SIDE_HOME}, // 20 plays nobody: user 5's game
    };
    for (const CASE &c : cases) {
        personsource = c.source;
        EXPECT_EQ(StartNextUserGame(c.shown), 0);
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(GetSlotSide(0), c.side);
        EXPECT_EQ(game.slots[0].device, c.source);
        EXPECT_EQ(devslot[c.source], 0);
        for (int32_t slot = 1; slot < NUMSLOTS; slot++)
            EXPECT_EQ(GetSlotSide(slot), SIDE_NONE) << slot;
    }
    // The computer's game handed to a person: no club of his plays in it.
    setplayed(0, 0, 2, 1);
    setplayed(0, 1, 2, 1);
    SCHED_GAME *taken = GetSchedulePlace(0, 2);
    taken->word0 = PutSeasonField(taken->word0, SG_COMPUTER, 0);
    EXPECT_EQ(StartNextUserGame(16), 0);
    EXPECT_EQ(launchedplace(), 2);
    for (int32_t slot = 0; slot < NUMSLOTS; slot++)
        EXPECT_EQ(GetSlotSide(slot), SIDE_NONE) << slot;
    personsource = 0;
}

TEST_F(SeasonRules, TheNextUserGameAfterComputerGamesAndEmptyDays)
{
    // Day 0 holds only a computer game; day 1 nothing; day 2 the user's.
    newseason({{{16, 17, 0}}, {}, {{5, 6, 0}}}, 40, {5, -1, -1, -1, -1, -1});
    EXPECT_EQ(StartNextUserGame(5), 1);
    EXPECT_EQ(GetSeasonToday(), 0);
    setplayed(0, 0, 2, 1);
    EXPECT_EQ(StartNextUserGame(5), 0);
    EXPECT_EQ(GetSeasonToday(), 2);
    EXPECT_EQ(launchedday(), 2);
    EXPECT_EQ(launchedplace(), 0);
}
