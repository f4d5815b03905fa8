// The league store: roster reads with and without the master, attributes
// as a roster place shows them, created players, conditions, statistics
// tables, the stats reset, roster reset and the saved lineups.
#include "leaguetest.h"
#include "league/defroster.h"
#include "league/lineups.h"
#include "league/plstats.h"
#include "league/store.h"
#include "league/trades.h"

namespace
{

// Created slot n as the create-a-player screen leaves it, placed in the pool.
void makecreated(int32_t n, int32_t position, int32_t staminarating, const char *name)
{
    SetCreatedPlayerId(n, FIRSTCREATEDID + n);
    PLAYER_ATTR *a = GetCreatedPlayerAttr(n);
    *a = PLAYER_ATTR{};
    SetAttr(*a, AF_POSITION, (uint32_t)position);
    SetAttr(*a, AF_UNIFORM, 44);
    PITCHER_ATTR *p = GetCreatedPitcherAttr(n);
    *p = PITCHER_ATTR{};
    SetPitcherField(*p, PF_STAMINA, (uint32_t)staminarating);
    std::strncpy(GetCreatedPlayerName(n), name, PLAYERNAMESIZE);
    GetFreeAgentRoster()->ids[n] = (int16_t)(FIRSTCREATEDID + n);
}

} // namespace

TEST_F(League, BeforeTheMasterRosterReadsUseTheDefaults)
{
    LoadPlayerDatabase();
    EXPECT_EQ(GetRosterPlayerId(5, 3), 60);
    EXPECT_EQ(GetRosterPlayerId(28, 0), 68);
    EXPECT_EQ(GetRosterPlayerId(30, 0), -1);
    EXPECT_EQ(GetRosterPlayerId(31, 0), -1);
    EXPECT_EQ(GetRosterPlayerId(0, -1), -1);
    EXPECT_EQ(CountRoster(0), 25);
    EXPECT_EQ(CountRoster(30), 0);
    ROSTER_REC r;
    CopyRoster(13, &r);
    EXPECT_EQ(+r.ids[0], 140);
    EXPECT_EQ(+r.header[0], 0);
    int32_t team = -1, slot = -1;
    EXPECT_TRUE(FindPlayerTeam(489, &team, &slot)); // an All-Star: his club first
    EXPECT_EQ(team, 13);
    EXPECT_EQ(slot, 11);
    EXPECT_FALSE(FindPlayerTeam(9999, &team, &slot));
    EXPECT_EQ(team, 0);
    EXPECT_EQ(slot, 0);
    char name[PLAYERNAMESIZE];
    GetRosterPlayerName(0, 0, name);
    EXPECT_EQ(std::string(name), players[0].name);
}

TEST_F(League, AttributesAsTheRosterPlaceShowsThem)
{
    start();
    PLAYER_ATTR a{};
    ReadPlayerAttr(6, 11, &a); // id 385
    EXPECT_EQ(GetAttr(a, AF_TEAM), 6u);
    EXPECT_EQ(GetAttr(a, AF_UNIFORM), (uint32_t)players[385].uniform);
    // An All-Star keeps his club's team number and plays his slot's position.
    ReadPlayerAttr(28, 23, &a); // 396, a centre fielder at home
    EXPECT_EQ(GetAttr(a, AF_TEAM), 6u);
    EXPECT_EQ(GetAttr(a, AF_POSITION), (uint32_t)POS_RF);
    EXPECT_EQ(players[396].position, POS_CF);
    // A uniform override replaces the number.
    mastersave->uniforms[385] = 0;
    ReadPlayerAttr(6, 11, &a);
    EXPECT_EQ(GetAttr(a, AF_UNIFORM), 0u);
    // A traded player shows his new team.
    ASSERT_TRUE(TradePlayers(6, 11, 7, 10));
    ReadPlayerAttr(7, 10, &a);
    EXPECT_EQ(GetAttr(a, AF_TEAM), 7u);
    ReadDefaultRosterAttr(6, 11, &a);
    EXPECT_EQ(GetAttr(a, AF_TEAM), 6u);
    // An empty place reads as a cleared record.
    mastersave->rosters[3].ids[24] = -1;
    ReadPlayerAttr(3, 24, &a);
    EXPECT_EQ(+a.word[0] | a.word[1] | a.word[2] | a.word[3], 0u);
}

TEST_F(League, CreatedPlayers)
{
    start();
    EXPECT_FALSE(HasCreatedPlayers());
    EXPECT_EQ(GetCreatedPlayerId(0), -1);
    makecreated(0, POS_2B, 0, "Zed Created");
    makecreated(1, POS_P, 3, "Yan Created");
    EXPECT_TRUE(HasCreatedPlayers());
    EXPECT_EQ(CountFreeAgents(), 2);
    EXPECT_EQ(GetCreatedPlayerId(1), 702);
    EXPECT_EQ(GetCreatedPlayerId(25), -1);
    EXPECT_EQ(GetCreatedPlayerName(25), nullptr);

    PLAYER_ATTR a{};
    ReadPlayerAttr(30, 1, &a);
    EXPECT_EQ(GetAttr(a, AF_POSITION), (uint32_t)POS_P);
    EXPECT_EQ(GetAttr(a, AF_TEAM), 30u); // where FindPlayerTeam finds him
    EXPECT_EQ(GetAttr(a, AF_UNIFORM), 44u);
    EXPECT_EQ(GetRosterSpeechId(30, 1), 702);
    PITCHER_ATTR p{};
    GetPitcherAttr(30, 1, &p);
    EXPECT_EQ(GetPitcherField(p, PF_STAMINA), 3u);

    // Traded to a club, he shows the club's number.
    ASSERT_TRUE(TradePlayers(30, 1, 9, 0));
    ReadPlayerAttr(9, 0, &a);
    EXPECT_EQ(GetAttr(a, AF_TEAM), 9u);

    char name[PLAYERNAMESIZE];
    ReadPlayerName(701, name);
    EXPECT_STREQ(name, "Zed Created");
    // A name filling the field is cut inside it; an id no slot holds reads
    // slot 0.
    std::memset(GetCreatedPlayerName(0), 'C', PLAYERNAMESIZE);
    ReadPlayerName(701, name);
    EXPECT_EQ(std::string(name), std::string(31, 'C'));
    ReadPlayerName(720, name);
    EXPECT_EQ(std::string(name), std::string(31, 'C'));
    ReadPlayerName(-1, name);
    EXPECT_STREQ(name, "");
}

TEST_F(League, ConditionsGoToTheTablesAndBack)
{
    start();
    PLAYER_ATTR a{};
    SetAttr(a, AF_INJUREDUNTIL, 511);
    SetAttr(a, AF_INJURY, 63);
    StorePlayerCondition(2, 13, &a); // id 333
    EXPECT_EQ(+mastersave->injureduntil[333], 511);
    EXPECT_EQ(+mastersave->injuries[333], 63);
    PLAYER_ATTR b{};
    LoadPlayerCondition(2, 13, &b);
    EXPECT_EQ(GetAttr(b, AF_INJUREDUNTIL), 511u);
    EXPECT_EQ(GetAttr(b, AF_INJURY), 63u);
    EXPECT_EQ(+b.word[3] & ~0x7FFFu, 0u);

    PITCHER_ATTR p{};
    p.stamina = 99;
    SetPitcherField(p, PF_LASTPITCHED, 400);
    StorePitcherCondition(2, 0, &p); // id 22
    EXPECT_EQ(+mastersave->stamina[22], 99);
    EXPECT_EQ(+mastersave->lastpitched[22], 400);
    PITCHER_ATTR q{};
    LoadPitcherCondition(2, 0, &q);
    EXPECT_EQ(+q.stamina, 99);
    EXPECT_EQ(GetPitcherField(q, PF_LASTPITCHED), 400u);
}

TEST_F(League, StatisticsByKind)
{
    start();
    BATTING_STATS s{};
    SetBattingCounter(s, BC_HOMERUNS, 5);
    PutSeasonBattingStats(1, 12, &s); // id 318
    SetBattingCounter(s, BC_HOMERUNS, 2);
    PutSeriesBattingStats(1, 12, &s);
    BATTING_STATS out{};
    GetBattingStats(1, 12, &out, STATS_SEASON);
    EXPECT_EQ(GetBattingCounter(out, BC_HOMERUNS), 5u);
    GetBattingStats(1, 12, &out, 7); // any other kind: table A
    EXPECT_EQ(GetBattingCounter(out, BC_HOMERUNS), 5u);
    GetBattingStats(1, 12, &out, STATS_SERIES);
    EXPECT_EQ(GetBattingCounter(out, BC_HOMERUNS), 2u);
    GetBattingStats(1, 12, &out, STATS_DATABASE);
    EXPECT_EQ(GetBattingCounter(out, BC_HOMERUNS), players[318].batting[DBBAT_HOMERUNS]);
    GetDefaultBattingStats(1, 12, &out);
    EXPECT_EQ(GetBattingCounter(out, BC_ATBATS), players[318].batting[DBBAT_ATBATS]);

    PITCHING_STATS p{};
    p.outs = 27;
    PutSeasonPitchingStats(1, 0, &p); // id 11
    p.outs = 9;
    PutSeriesPitchingStats(1, 0, &p);
    PITCHING_STATS q{};
    GetPitchingStats(1, 0, &q, STATS_SEASON);
    EXPECT_EQ(+q.outs, 27);
    GetPitchingStats(1, 0, &q, STATS_SERIES);
    EXPECT_EQ(+q.outs, 9);
    GetPitchingStats(1, 0, &q, STATS_DATABASE);
    EXPECT_EQ(+q.outs, players[11].pitching[DBPIT_OUTS]);
    GetDefaultPitchingStats(1, 0, &q);
    EXPECT_EQ(+q.outs, players[11].pitching[DBPIT_OUTS]);

    // A created player has no data-base figures.
    makecreated(0, POS_P, 2, "New Arm");
    PutSeasonPitchingStats(30, 0, &p);
    EXPECT_EQ(+mastersave->pitchinga[NUMDBPITCHERS].outs, 9);
    GetPitchingStats(30, 0, &q, STATS_DATABASE);
    EXPECT_EQ(+q.outs, 0);
}

TEST_F(League, StatsResetRestsEveryRosteredPitcher)
{
    start();
    makecreated(2, POS_P, 3, "Rested Arm");
    mastersave->stamina[5] = 1;
    mastersave->lastpitched[5] = 77;
    mastersave->injuries[400] = 3;
    mastersave->battingb[400].games = 9;
    EXPECT_TRUE(ResetLeagueStats());
    EXPECT_EQ(+mastersave->stamina[5], players[5].stamina * 32 + 31);
    EXPECT_EQ(+mastersave->stamina[NUMDBPITCHERS + 2], 3 * 32 + 31);
    EXPECT_EQ(+mastersave->lastpitched[5], 0);
    EXPECT_EQ(+mastersave->injuries[400], 0);
    EXPECT_EQ(+mastersave->battingb[400].games, 0);

    // A position player in an All-Star pitcher's slot has no pitcher index:
    // he is skipped and reported, and the pitchers after him, the created
    // one of team 30 among them, are rested all the same.
    mastersave->rosters[TEAM_ALLSTARS0].ids[0] = 400;
    mastersave->stamina[NUMDBPITCHERS + 2] = 1;
    EXPECT_FALSE(ResetLeagueStats());
    EXPECT_EQ(+mastersave->stamina[NUMDBPITCHERS + 2], 3 * 32 + 31);
    // A new slot reports the skipped entry too, and with it gone the reset
    // is whole again.
    EXPECT_FALSE(StartSlot(SLOT_SERIES, 0, "Bad arm"));
    mastersave->rosters[TEAM_ALLSTARS0].ids[0] = (int16_t)GetDefaultRosterId(TEAM_ALLSTARS0, 0);
    EXPECT_TRUE(StartSlot(SLOT_SERIES, 0, "Good arm"));
}

TEST_F(League, RosterResetGivesThePoolBackToTheCreatedPlayers)
{
    start();
    makecreated(0, POS_C, 0, "First Made");
    makecreated(1, POS_P, 4, "Second Made");
    ASSERT_TRUE(TradePlayers(30, 1, 4, 0)); // 702 for pitcher 45
    ASSERT_TRUE(TradePlayers(8, 12, 9, 12));
    mastersave->uniforms[500] = 12;
    EXPECT_EQ(+mastersave->rosters[30].ids[1], 45);
    ResetRosters();
    EXPECT_EQ(+mastersave->rosters[30].ids[0], 701);
    EXPECT_EQ(+mastersave->rosters[30].ids[1], 702);
    EXPECT_EQ(+mastersave->rosters[30].ids[2], -1);
    for (int32_t team = 0; team < 30; team++)
        for (int32_t s = 0; s < 25; s++)
            EXPECT_EQ(+mastersave->rosters[team].ids[s], GetDefaultRosterId(team, s));
    for (int i = 0; i < NUMPLAYERINDEX; i++)
        EXPECT_EQ(+mastersave->uniforms[i], 255) << i;
}

TEST_F(League, OffSeasonUnlessASeasonIsSetUpAndPlayed)
{
    start();
    SetGameType(GT_SEASON);
    EXPECT_TRUE(IsOffSeason());
    StartSlot(SLOT_SEASON, 0, "Season");
    mastersave->season[31116] |= 1;
    EXPECT_FALSE(IsOffSeason());
    SetGameType(GT_EXHIBITION);
    EXPECT_TRUE(IsOffSeason());
}

TEST_F(League, SavedLineups)
{
    LoadPlayerDatabase();
    int32_t ids[10];
    uint8_t positions[10];
    GetSavedLineup(0, ids); // no master yet: the default lineup
    EXPECT_EQ(ids[POS_DH], 309);
    start();
    GetSavedLineup(14, ids);
    EXPECT_EQ(ids[POS_DH], PITCHEROFTHEDAY);
    EXPECT_EQ(ids[POS_P], -1);
    GetSavedLineupPositions(14, positions);
    EXPECT_EQ(positions[8], POS_P);
    EXPECT_EQ(positions[9], POS_DH);

    // A new order: the DH bats first, the catcher last.
    const int32_t mine[10] = {303, -1, 305, 307, 310, 308, 315, 314, 316, 312};
    const uint8_t order[9] = {1, 7, 3, 2, 4, 5, 6, 8, 0};
    SetSavedLineup(0, mine, order);
    EXPECT_EQ(+mastersave->lineups[0][0], 312u | 1u << 10);
    EXPECT_EQ(+mastersave->lineups[0][8], 303u);
    GetSavedLineup(0, ids);
    for (int p = 0; p < 10; p++)
        EXPECT_EQ(ids[p], mine[p]) << p;
    GetSavedLineupPositions(0, positions);
    EXPECT_EQ(std::memcmp(positions, order, 9), 0);
    EXPECT_EQ(positions[9], 9);
}
