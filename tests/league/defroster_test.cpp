// The built-in league data: default rosters, All-Star positions and the
// default lineups.
#include "league/defroster.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(DefaultRoster, EveryTeamHas25PlayersPitchersFirst)
{
    for (int32_t team = 0; team < NUMLINEUPTEAMS; team++) {
        EXPECT_EQ(GetDefaultRosterCount(team), 25) << team;
        // pitchers stays 1 until the first id at or above NUMDBPITCHERS; after that every id must
        // be that high too, so a pitcher placed after a position player fails.
        int pitchers = 1;
        for (int32_t s = 0; s < 25; s++) {
            int32_t id = GetDefaultRosterId(team, s);
            ASSERT_GE(id, 0) << team << " " << s;
            if (id >= NUMDBPITCHERS) pitchers = 0;
            EXPECT_TRUE(pitchers || id >= NUMDBPITCHERS) << team << " " << s;
        }
    }
    EXPECT_EQ(GetDefaultRosterId(0, 0), 0);
    EXPECT_EQ(GetDefaultRosterId(0, 11), 303);
    EXPECT_EQ(GetDefaultRosterId(16, 9), 181);
    EXPECT_EQ(GetDefaultRosterId(16, 10), 531);
    EXPECT_EQ(GetDefaultRosterId(27, 24), 699);
    EXPECT_EQ(GetDefaultRosterId(29, 0), 152);
    // Team 30 lies past the lineup teams, so it has no players and any slot reads -1; slot 25 of a
    // real team also reads -1.
    EXPECT_EQ(GetDefaultRosterCount(30), 0);
    EXPECT_EQ(GetDefaultRosterId(30, 0), -1);
    EXPECT_EQ(GetDefaultRosterId(3, 25), -1);
}

TEST(DefaultRoster, LeagueTeamsHoldEveryIdOnce)
{
    // Counting by id over the league teams proves that each of the NUMDBPLAYERS ids sits on
    // exactly one team.
    int seen[NUMDBPLAYERS] = {};
    for (int32_t team = 0; team < NUMLEAGUETEAMS; team++)
        for (int32_t s = 0; s < 25; s++)
            seen[GetDefaultRosterId(team, s)]++;
    for (int id = 0; id < NUMDBPLAYERS; id++)
        EXPECT_EQ(seen[id], 1) << id;
}

TEST(DefaultRoster, FindDefaultTeam)
{
    int32_t team = -1, slot = -1;
    EXPECT_TRUE(FindDefaultTeam(316, &team, &slot));
    EXPECT_EQ(team, 0);
    EXPECT_EQ(slot, 24);
    // Nobody: team 0, slot 0.
    team = slot = -1;
    EXPECT_FALSE(FindDefaultTeam(701, &team, &slot));
    EXPECT_EQ(team, 0);
    EXPECT_EQ(slot, 0);
    EXPECT_FALSE(FindDefaultTeam(-1, &team, &slot));
    // Every All-Star is found on his league team of the right league.
    for (int32_t as = TEAM_ALLSTARS0; as <= TEAM_ALLSTARS1; as++) {
        for (int32_t s = 0; s < 25; s++) {
            ASSERT_TRUE(FindDefaultTeam(GetDefaultRosterId(as, s), &team, &slot));
            // Teams below 14 form league 0, so All-Stars 0 must come from there and All-Stars 1
            // from the rest.
            EXPECT_EQ(team < 14, as == TEAM_ALLSTARS0) << as << " " << s;
        }
    }
}

TEST(DefaultRoster, AllStarPositionsBySlot)
{
    struct {
        int32_t slot;
        uint32_t position;
    } cases[] = {{0, POS_P},   {8, POS_P},   {9, POS_C},   {12, POS_1B}, {13, POS_2B},
                 {15, POS_3B}, {17, POS_SS}, {19, POS_LF}, {22, POS_CF}, {24, POS_RF}};
    for (auto c : cases) {
        for (int32_t team = TEAM_ALLSTARS0; team <= TEAM_ALLSTARS1; team++) {
            PLAYER_ATTR a{};
            // Starting from DH shows whether ApplyAllStarPosition wrote anything.
            SetAttr(a, AF_POSITION, POS_DH);
            ApplyAllStarPosition(team, c.slot, &a);
            EXPECT_EQ(GetAttr(a, AF_POSITION), c.position) << c.slot;
        }
    }
    PLAYER_ATTR a{};
    SetAttr(a, AF_POSITION, POS_DH);
    // Team 5 is a league team, so the position stays as it was.
    ApplyAllStarPosition(5, 0, &a);
    EXPECT_EQ(GetAttr(a, AF_POSITION), (uint32_t)POS_DH); // not an All-Star team
}

TEST(DefaultLineup, PositionsInBattingOrderAndA10thNine)
{
    uint8_t out[10];
    // Positions come in batting order, and both teams shown end with 9 as the tenth entry.
    GetDefaultLineupPositions(0, out);
    const uint8_t team0[10] = {7, 3, 1, 2, 4, 5, 0, 8, 6, 9};
    EXPECT_EQ(std::memcmp(out, team0, 10), 0);
    GetDefaultLineupPositions(29, out);
    const uint8_t team29[10] = {7, 4, 6, 2, 0, 8, 5, 3, 1, 9};
    EXPECT_EQ(std::memcmp(out, team29, 10), 0);
}

TEST(DefaultLineup, IdsByPosition)
{
    int32_t ids[10];
    // League 0: the DH's id at index 9, nobody at the pitcher's index.
    GetDefaultLineupIds(0, ids);
    // The array is indexed by position: index 1, the pitcher's, is -1, and index 9, the DH's,
    // holds 309.
    const int32_t team0[10] = {303, -1, 305, 307, 310, 308, 315, 314, 316, 309};
    for (int p = 0; p < 10; p++)
        EXPECT_EQ(ids[p], team0[p]) << p;
    // League 1 and the All-Stars: the pitcher of the day bats.
    for (int32_t team : {14, 27, 28, 29}) {
        GetDefaultLineupIds(team, ids);
        // For these teams the DH index holds PITCHEROFTHEDAY in place of a real id.
        EXPECT_EQ(ids[POS_DH], PITCHEROFTHEDAY) << team;
        EXPECT_EQ(ids[POS_P], -1) << team;
    }
    GetDefaultLineupIds(28, ids);
    EXPECT_EQ(ids[POS_C], 489);
    EXPECT_EQ(ids[POS_RF], 486);
    // Team 30 has no lineup, so every position reads -1.
    GetDefaultLineupIds(30, ids);
    for (int p = 0; p < 10; p++)
        EXPECT_EQ(ids[p], -1);
}

TEST(DefaultLineup, EntryPacking)
{
    // The id fills the low 10 bits and the position starts at bit 10: PITCHEROFTHEDAY reads back
    // as 1023, and POS_P adds 1 << 10, making 2047 in all.
    LINEUP_ENTRY e = MakeLineupEntry(PITCHEROFTHEDAY, POS_P);
    EXPECT_EQ(e, 1023u | 1u << 10);
    EXPECT_EQ(LineupEntryId(e), 1023);
    EXPECT_EQ(LineupEntryPosition(e), 1);
    // An id of -1 keeps only its low 10 bits, 1023, so it packs the same as PITCHEROFTHEDAY;
    // POS_RF is 8, which gives 1023 | 8192.
    EXPECT_EQ(MakeLineupEntry(-1, POS_RF), 1023u | 8u << 10);
    EXPECT_EQ(LineupEntryId(MakeLineupEntry(699, POS_SS)), 699);
}
