// The season block: a new season from the schedule files, the damaged
// files it refuses, its queries, the day numbers for rest, the launch of a
// scheduled game, and the generated schedules of the sample disc.
#include "seasontest.h"
#include "game/game.h"
#include "game/format.h"
#include "league/plstats.h"
#include "fekit/fescreen.h"
#include "frontend/mainmenu.h"
#include "shell/korva.h"

#include <cstring>

namespace
{

uint32_t field(const SCHED_GAME &g, SEASON_FIELD f)
{
    return GetSeasonField(g.word0, f);
}

} // namespace

TEST_F(Season, NewSeasonLaysOutTheBlock)
{
    newseason({{{0, 1}, {2, 3}}, {{1, 0}, {28, 29}}, {}, {{4, 14}}}, -1, -1,
              {2, -1, -1, -1, -1, -1});
    SEASON_REC &s = season();
    // Control words: 40 days, 26 games, today 0; tie day 40, start 100,
    // injuries 2, 9 innings; set up.
    EXPECT_EQ(GetScheduleDays(), 40);
    EXPECT_EQ(GetSeasonGames(), 26);
    EXPECT_EQ(GetSeasonToday(), 0);
    EXPECT_EQ(+s.control1, 40u | 26u << 9);
    EXPECT_EQ(+s.control2, 40u | 100u << 9 | 2u << 18 | 9u << 22);
    EXPECT_EQ(+s.control3, 0u);
    EXPECT_EQ(+s.control4, 1u);
    for (int n = 0; n < WINNERSLOTS; n++)
        EXPECT_EQ(GetSlotWinner(n), -1);
    EXPECT_FALSE(IsRegularSeasonOver());
    // Every place beyond the file's games is empty, to the last day.
    EXPECT_EQ(field(place(0, 2), SG_HOME), 63u);
    EXPECT_EQ(field(place(2, 0), SG_HOME), 63u);
    EXPECT_EQ(field(place(209, 15), SG_HOME), 63u);
    // A game of two computer teams is computer-only; one with user team 2
    // is not.
    EXPECT_EQ(field(place(0, 0), SG_COMPUTER), 1u);
    EXPECT_EQ(field(place(0, 1), SG_COMPUTER), 0u);
    EXPECT_EQ(field(place(3, 0), SG_LEAGUE1), 0u);
    EXPECT_EQ(field(place(3, 0), SG_STADIUM), 4u);
    EXPECT_TRUE(IsUserTeam(2));
    EXPECT_FALSE(IsUserTeam(-1));
    EXPECT_EQ(GetUserTeam(0), 2);
    EXPECT_EQ(GetUserTeam(1), -1);
    // SetComputerGame on an empty place changes nothing.
    SetComputerGame(2, 0, 1);
    EXPECT_EQ(+place(2, 0).word0, 63u);
    SetComputerGame(0, 1, 1);
    EXPECT_EQ(field(place(0, 1), SG_COMPUTER), 1u);
    SetComputerGame(0, 1, 0);
    EXPECT_EQ(field(place(0, 1), SG_COMPUTER), 0u);
    // The schedule reads as the block holds it.
    SCHED_GAME day[DAYGAMES];
    GetTodaySchedule(day);
    EXPECT_EQ(std::memcmp(day, s.schedule[0], sizeof day), 0);
    GetScheduleDay(3, day);
    EXPECT_EQ(schedhome(day[0]), 4);
    EXPECT_EQ(schedvisitors(day[0]), 14);
}

TEST_F(Season, AllStarGameStaysAPersonsGame)
{
    header.games[0] = 1;
    writeheader();
    std::vector<SCHED_DAY> days = fixturedays({{{0, 1}}});
    days[0][1] = schedgame(29, 28, 1);
    writeschedule(0, days);
    start();
    NewSeason(0, 0, 3, 0, std::vector<int8_t>(6, -1).data());
    EXPECT_EQ(field(place(0, 0), SG_COMPUTER), 1u);
    EXPECT_EQ(field(place(0, 1), SG_COMPUTER), 0u);
    EXPECT_EQ(field(place(0, 1), SG_ALLSTAR), 1u);
}

TEST_F(Season, PlacesNamingNoTeamAreEmptied)
{
    std::vector<SCHED_DAY> days = fixturedays({{{0, 1}, {2, 3}}});
    days[0][1].word0 = 40 | 3 << 6; // home team 40
    days[0][2].word0 = 5 | 45 << 6; // visitors 45
    writeheader();
    writeschedule(0, days);
    start();
    NewSeason(0, 0, 9, 0, nullptr);
    EXPECT_EQ(field(place(0, 0), SG_HOME), 0u);
    EXPECT_EQ(+place(0, 1).word0, 63u);
    EXPECT_EQ(+place(0, 2).word0, 63u);
    EXPECT_EQ(GetUserTeam(0), -1);
}

TEST_F(Season, AFileLongerThanTheHeaderIsReadToItsDays)
{
    // Three days in the file, two in the header: the third stays empty.
    header.days[0] = 2;
    writeheader();
    writeschedule(0, fixturedays({{{0, 1}}, {{1, 0}}, {{2, 3}}}));
    start();
    NewSeason(0, 0, 9, 0, nullptr);
    EXPECT_EQ(GetScheduleDays(), 2);
    EXPECT_EQ(field(place(1, 0), SG_HOME), 1u);
    EXPECT_EQ(+place(2, 0).word0, 63u);
}

TEST_F(Season, DamagedSeasonFilesStopTheProgramNamingTheFile)
{
    struct {
        const char *what;
        int32_t days, games, start;
        size_t schedulebytes;
        const char *message;
    } cases[] = {
        {"days past 210", 211, 26, 100, 128, "seashdr.dat: LENGTH 0 HAS 211 DAYS"},
        {"no days", 0, 26, 100, 128, "seashdr.dat: LENGTH 0 HAS 0 DAYS"},
        {"no games", 40, 0, 100, 128, "seashdr.dat: LENGTH 0 HAS 40 DAYS, 0 GAMES"},
        {"256 games", 40, 256, 100, 128, "HAS 40 DAYS, 256 GAMES"},
        {"a start past the year", 40, 26, 366, 128, "START DAY 366"},
        {"part of a day", 40, 26, 100, 200, "seas26.dat HAS 200 BYTES, NOT A WHOLE NUMBER"},
    };
    start();
    for (auto c : cases) {
        header.days[0] = c.days;
        header.games[0] = c.games;
        header.startday[0] = c.start;
        writeheader();
        pc.write("DATA/SEAS26.DAT", std::vector<uint8_t>(c.schedulebytes, 63));
        EXPECT_EXIT(
            {
                tostderr();
                NewSeason(0, 0, 9, 0, nullptr);
            },
            testing::ExitedWithCode(2), c.message)
            << c.what;
    }
    // A header of the wrong size.
    pc.write("DATA/SEASHDR.DAT", std::vector<uint8_t>(47, 0));
    EXPECT_EXIT(
        {
            tostderr();
            NewSeason(0, 0, 9, 0, nullptr);
        },
        testing::ExitedWithCode(2), "seashdr.dat HAS 47 BYTES, NOT 48");
}

TEST_F(Season, AccessWithoutASeasonBlockIsFatal)
{
    LoadPlayerDatabase();
    EXPECT_EXIT(
        {
            tostderr();
            GetScheduleDays();
        },
        testing::ExitedWithCode(2), "Attempted to access season when it was closed.");
}

TEST_F(Season, DivisionsAndWildCardSlots)
{
    const struct {
        int32_t team, division, wild;
    } cases[] = {{0, 0, 6},  {4, 0, 6},  {5, 1, 6},  {9, 1, 6},  {10, 2, 6}, {13, 2, 6},
                 {14, 3, 7}, {18, 3, 7}, {19, 4, 7}, {23, 4, 7}, {24, 5, 7}, {27, 5, 7}};
    for (auto c : cases) {
        EXPECT_EQ(GetDivision(c.team), c.division) << c.team;
        EXPECT_EQ(GetWildCardSlot(c.team), c.wild) << c.team;
    }
}

TEST_F(Season, RestDaysCountFromTheLastGameBeforeToday)
{
    // Team 0 plays on days 0 and 1, team 2 on day 0, team 6 never.
    newseason({{{0, 1}, {2, 3}}, {{1, 0}}, {}, {}, {{4, 5}}});
    SetGameType(GT_SEASON);
    gv.mode = 1;
    const struct {
        int32_t today, team, rest;
    } cases[] = {
        {0, 0, 1}, // nothing before today: today + 1
        {0, 6, 1}, {2, 0, 1}, {2, 2, 2}, {4, 0, 3}, {4, 6, 5}, {5, 4, 1},
    };
    for (auto c : cases) {
        settoday(c.today);
        EXPECT_EQ(GetRestDays(c.team), c.rest) << c.today << " " << c.team;
        EXPECT_EQ(GetGameDay(), c.today);
    }
    // Outside a season game: one day.
    SetGameType(GT_EXHIBITION);
    EXPECT_EQ(GetRestDays(0), 1);
    gv.mode = 0;
    EXPECT_EQ(GetGameDay(), 1);
}

TEST_F(Season, SeasonDatesFromTheCalendarStart)
{
    newseason({{{0, 1}}});
    char out[DATESIZE];
    // Day 0 of a start on day 100 of a year with a February of 29 days.
    FormatSeasonDate(out, 0, 0);
    EXPECT_EQ(out[0], 1);
    EXPECT_STREQ(out + 1, "April 10");
    FormatSeasonDate(out, 22, 1);
    EXPECT_STREQ(out + 1, "Thursday May 2");
    EXPECT_EQ(GetCalendarStartWeekday(), GetWeekday(100));
    // The standalone playoffs count from day 293.
    gv.mode = 2;
    FormatSeasonDate(out, 0, 0);
    EXPECT_STREQ(out + 1, "October 20");
    gv.mode = 0;
}

TEST_F(Season, LaunchingAScheduledGameSetsItUp)
{
    newseason({{{0, 1}}, {{5, 3}, {7, 8}}});
    gv.mode = 1;
    SetGameType(GT_SEASON);
    LaunchScheduledGame(1, 1, 1);
    EXPECT_EQ(GetSeasonField(+season().control3, SC3_DAY), 1u);
    EXPECT_EQ(GetSeasonField(+season().control3, SC3_GAME), 1u);
    EXPECT_EQ(game.team[SIDE_HOME], 7);
    EXPECT_EQ(game.team[SIDE_AWAY], 8);
    EXPECT_EQ(game.stadium, 7);
    EXPECT_EQ(game.type, 1);
    EXPECT_EQ(game.inninglimit, 25);
    EXPECT_EQ(gv.innings, 4); // 9 innings
    EXPECT_EQ(gv.injuries, 2);
}

TEST_F(Season, ConditionsOutsideAndInsideSeasons)
{
    start();
    // A hurt player and a tired pitcher in the tables.
    PLAYER_ATTR a{};
    SetAttr(a, AF_INJUREDUNTIL, 30);
    SetAttr(a, AF_INJURY, 12);
    StorePlayerCondition(0, 12, &a);
    PITCHER_ATTR p{};
    GetPitcherAttr(0, 0, &p);
    p.stamina = 5;
    SetPitcherField(p, PF_LASTPITCHED, 17);
    StorePitcherCondition(0, 0, &p);
    const struct {
        int32_t type;
        int fresh;
    } cases[] = {
        {GT_EXHIBITION, 1}, {GT_ALLSTARS, 1}, {GT_SEASON, 0}, {GT_SERIES, 0}, {GT_PLAYOFFS, 0}};
    for (auto c : cases) {
        SetGameType(c.type);
        PLAYER_ATTR b{};
        SetAttr(b, AF_INJURY, 3);
        ApplyPlayerCondition(0, 12, &b);
        EXPECT_EQ(GetAttr(b, AF_INJURY), c.fresh ? 0u : 12u) << c.type;
        EXPECT_EQ(GetAttr(b, AF_INJUREDUNTIL), c.fresh ? 0u : 30u) << c.type;
        PITCHER_ATTR q{};
        GetPitcherAttr(0, 0, &q);
        ApplyPitcherCondition(0, 0, &q);
        uint32_t rating = GetPitcherField(q, PF_STAMINA);
        EXPECT_EQ(q.stamina, c.fresh ? rating * 32 + 31 : 5u) << c.type;
        EXPECT_EQ(GetPitcherField(q, PF_LASTPITCHED), c.fresh ? 0u : 17u) << c.type;
    }
    SetGameType(GT_EXHIBITION);
}

TEST(Schedules, GeneratedSchedulesKeepTheirRules)
{
    SEASON_HEADER h = makeseasonheader();
    for (int32_t l = 0; l < SEASONLENGTHS; l++) {
        std::vector<SCHED_DAY> days = makeschedule(l);
        std::string report;
        EXPECT_TRUE(checkschedule(days, SEASONGAMES[l], 8, report)) << l << "\n" << report;
        EXPECT_EQ(h.games[l], SEASONGAMES[l]);
        EXPECT_EQ(h.days[l], (int32_t)days.size());
        EXPECT_EQ(h.startday[l] + h.days[l], SEASONLASTDAY);
        EXPECT_EQ(schedulebytes(days), schedulebytes(makeschedule(l))) << l; // same seed
        EXPECT_NE(schedulebytes(days), schedulebytes(makeschedule(l, 7))) << l;
    }
}

TEST(Schedules, TheCheckerFindsBrokenRules)
{
    std::vector<SCHED_DAY> good = makeschedule(0);
    struct {
        const char *what;
        void (*spoil)(std::vector<SCHED_DAY> &);
        const char *fault;
    } cases[] = {
        {"an interleague game",
         [](std::vector<SCHED_DAY> &d) { d[0][0] = schedgame(schedhome(d[0][0]), 20); },
         "day 0: game 20 at"},
        {"a team twice on a day",
         [](std::vector<SCHED_DAY> &d) {
             d[0][1] = schedgame(schedhome(d[0][0]), schedvisitors(d[0][2]));
         },
         "plays twice"},
        {"a lost game",
         [](std::vector<SCHED_DAY> &d) {
             d[0][0] = SCHED_GAME{63, 0};
         },
         "25 games"},
        {"no All-Star game",
         [](std::vector<SCHED_DAY> &d) {
             for (SCHED_DAY &day : d)
                 for (SCHED_GAME &g : day)
                     if (GetSeasonField(g.word0, SG_ALLSTAR)) g = SCHED_GAME{63, 0};
         },
         "0 All-Star games"},
        {"no room for tie-breaks", [](std::vector<SCHED_DAY> &d) { d.resize(205, emptyday()); },
         "205 days leave fewer than 8"},
    };
    for (auto c : cases) {
        std::vector<SCHED_DAY> days = good;
        c.spoil(days);
        std::string report;
        EXPECT_FALSE(checkschedule(days, 26, 8, report)) << c.what;
        EXPECT_NE(report.find(c.fault), std::string::npos) << c.what << "\n" << report;
    }
}

TEST_F(Season, TheSeasonFlowsAndThePaperAfterAGame)
{
    // Team 0 at home to team 1; team 0 clinches division 0 with a win.
    newseason({{{0, 1}, {5, 6}}});
    for (int t = 0; t < 5; t++) {
        STANDING_REC &r = season().standings[t];
        r.wins = t == 0 ? 25 : 0;
        r.losses = t == 0 ? 0 : 25;
        r.played = 25;
    }
    gv.mode = 1;
    SetGameType(GT_EXHIBITION);
    ChooseFlow(0);
    EXPECT_EQ(curflow, flowseason);
    EXPECT_EQ(flowidx, 1);
    EXPECT_EQ(nextscreen, 15); // the standings
    EXPECT_EQ(GetGameType(), GT_SEASON);
    // A game of the regular season: the paper of a clinched division, then
    // of a plain game.
    LaunchScheduledGame(0, 0, 0);
    game.linescore[SIDE_HOME][0] = 2;
    EXPECT_EQ(CheckSeasonEvents(), RUN_NEWS_DIVCLINCH);
    LaunchScheduledGame(0, 0, 1);
    game.linescore[SIDE_AWAY][0] = 2;
    EXPECT_EQ(CheckSeasonEvents(), RUN_NEWS_GAME);
    // Continuing a started season goes to the standings; a new one to its
    // set-up screen.
    EXPECT_TRUE(IsModeStarted(SLOT_SEASON));
    gv.mode = 0;
    ContinueOrSetUp(SLOT_SEASON, 0);
    EXPECT_EQ(gv.mode, 1);
    EXPECT_EQ(curflow, flowseason);
    EXPECT_EQ(flowidx, 1);
    EXPECT_EQ(nextscreen, 15);
    ContinueOrSetUp(SLOT_SEASON, 1);
    EXPECT_EQ(curflow, flowseason);
    EXPECT_EQ(flowidx, 1);
    EXPECT_EQ(nextscreen, SCREEN_SEASONSETUP);
    // Once the playoffs stage has begun: the playoff flow and game type.
    season().control3 = PutSeasonField(season().control3, SC3_PLAYOFFS, 1);
    ChooseFlow(0);
    EXPECT_EQ(curflow, flowseasonpo);
    EXPECT_EQ(nextscreen, 15);
    EXPECT_EQ(GetGameType(), GT_PLAYOFFS);
    ContinueOrSetUp(SLOT_SEASON, 0);
    EXPECT_EQ(curflow, flowseasonpo);
    EXPECT_EQ(nextscreen, 15);
    EXPECT_EQ(GetGameType(), GT_PLAYOFFS);
    // A season not yet set up always goes to its set-up screen.
    season().control4 = 0;
    ContinueOrSetUp(SLOT_SEASON, 0);
    EXPECT_EQ(nextscreen, SCREEN_SEASONSETUP);
    EXPECT_EQ(GetGameType(), GT_SEASON);
    gv.mode = 0;
    SetGameType(GT_EXHIBITION);
}
