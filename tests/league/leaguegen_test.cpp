// The generated league obeys every rule the game relies on, and the same
// seed always writes the same file.
#include "leaguegen.h"
#include "toolfile.h"
#include "league/defroster.h"
#include "game/format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>

namespace
{

struct Generated : testing::Test {
    std::vector<DB_PLAYER> players = makeleague();
    std::vector<uint8_t> bytes = playerdbbytes(players);
    const PLAYER_DB_REC &record(int id) const
    {
        return *(const PLAYER_DB_REC *)(bytes.data() + (size_t)id * PLAYERDBRECSIZE);
    }
    uint32_t field(int id, DB_FIELD f) const { return GetDbField(record(id), f); }
};

} // namespace

TEST_F(Generated, SevenHundredRecordsPitchersFirstAndOnlyThere)
{
    ASSERT_EQ(bytes.size(), (size_t)PLAYERDBSIZE);
    for (int id = 0; id < NUMDBPLAYERS; id++) {
        EXPECT_EQ(field(id, DBF_POSITION) == POS_P, id < NUMDBPITCHERS) << id;
        EXPECT_EQ(record(id).speech, id + 1) << id;
    }
}

TEST_F(Generated, TeamNumbersMatchTheDefaultRosters)
{
    for (int32_t team = 0; team < NUMLEAGUETEAMS; team++)
        for (int32_t s = 0; s < 25; s++)
            EXPECT_EQ(field(GetDefaultRosterId(team, s), DBF_TEAM), (uint32_t)team) << team;
}

TEST_F(Generated, EveryTeamCanFieldAGame)
{
    for (int32_t team = 0; team < NUMLINEUPTEAMS; team++) {
        int counts[10] = {};
        for (int32_t s = 0; s < 25; s++) {
            uint32_t pos = team >= TEAM_ALLSTARS0
                               ? ALLSTARPOSITIONS[s]
                               : field(GetDefaultRosterId(team, s), DBF_POSITION);
            ASSERT_LT(pos, 10u);
            counts[pos]++;
        }
        EXPECT_GE(counts[POS_P], 4) << team;
        EXPECT_LE(counts[POS_P], 16) << team;
        for (int p = 0; p < 9; p++)
            EXPECT_GE(counts[p], 1) << team << " position " << p;
    }
}

TEST_F(Generated, DefaultLineupsAgreeWithTheRecords)
{
    for (int32_t team = 0; team < NUMLEAGUETEAMS; team++) {
        std::set<int> positions;
        for (const LINEUP_PLACE &p : DEFAULTLINEUPS[team]) {
            positions.insert(p.position);
            if (p.id == PITCHEROFTHEDAY) {
                EXPECT_GE(team, 14) << "only league 1 lets the pitcher bat";
                continue;
            }
            int32_t t, s;
            ASSERT_TRUE(FindDefaultTeam(p.id, &t, &s));
            EXPECT_EQ(t, team) << p.id;
            uint32_t pos = field(p.id, DBF_POSITION);
            if (p.position == POS_P)
                EXPECT_NE(pos, (uint32_t)POS_P) << "the DH " << p.id;
            else
                EXPECT_EQ(pos, p.position) << p.id;
        }
        EXPECT_EQ(positions.size(), 9u) << team;
    }
}

TEST_F(Generated, DataCasesTheReadersHandle)
{
    // A weight byte of 99 (355 pounds).
    int heavy = 0;
    for (int id = 0; id < NUMDBPLAYERS; id++)
        if (field(id, DBF_WEIGHT) == 99) heavy++;
    EXPECT_GE(heavy, 1);
    // At-bats and innings on both sides of the leaders' qualification.
    std::set<int> atbats, outs;
    for (const DB_PLAYER &p : players) {
        atbats.insert(p.batting[DBBAT_ATBATS]);
        outs.insert(p.pitching[DBPIT_OUTS]);
    }
    for (int n : {446, 447})
        EXPECT_TRUE(atbats.count(n)) << n;
    for (int n : {432, 431, 345, 344})
        EXPECT_TRUE(outs.count(n)) << n;
    EXPECT_GT(*atbats.rbegin(), 500);
    // Shortstops' assists beyond what the counter holds.
    int big = 0;
    for (const DB_PLAYER &p : players)
        if (p.batting[DBBAT_ASSISTS] > 511) big++;
    EXPECT_GE(big, 1);
}

TEST_F(Generated, RatingsAreSpreadAndUniformNumbersUniqueInATeam)
{
    int histogram[8] = {};
    for (int id = NUMDBPITCHERS; id < NUMDBPLAYERS; id++)
        histogram[field(id, DBF_CONTACT)]++;
    int used = 0, total = 0, sum = 0;
    for (int r = 0; r < 8; r++) {
        used += histogram[r] > 0;
        total += histogram[r];
        sum += r * histogram[r];
    }
    EXPECT_GE(used, 6);
    EXPECT_GT(sum, 3 * total);
    EXPECT_LT(sum, 5 * total);
    int starters = 0;
    for (int id = 0; id < NUMDBPITCHERS; id++)
        starters += field(id, DBF_STAMINA) >= 5;
    EXPECT_EQ(starters, 28 * 5);
    for (int32_t team = 0; team < NUMLEAGUETEAMS; team++) {
        std::set<uint32_t> numbers;
        for (int32_t s = 0; s < 25; s++)
            numbers.insert(field(GetDefaultRosterId(team, s), DBF_UNIFORM));
        EXPECT_EQ(numbers.size(), 25u) << team;
    }
}

// The ratings reach the player records at the places the match reads them:
// pitchers hit weakly and throw hard; centre fielders, shortstops and
// second basemen run faster than the rest; catchers throw harder than
// first basemen. Each figure is a group's mean rating in the packed record.
TEST_F(Generated, RatingsLandWhereTheMatchReadsThem)
{
    struct GROUP {
        int64_t sum = 0, count = 0;
        void add(uint32_t r) { sum += r, count++; }
        double mean() const { return count ? (double)sum / (double)count : 0.0; }
    };
    GROUP pitchcontact, pitcharm, batcontact, fastspeed, slowspeed, catcherarm, firstarm;
    for (int id = 0; id < NUMDBPLAYERS; id++) {
        PLAYER_ATTR a{};
        PackPlayerAttr(&a, &record(id));
        uint32_t pos = GetAttr(a, AF_POSITION);
        if (pos == POS_P) {
            pitchcontact.add(GetAttr(a, AF_CONTACT));
            pitcharm.add(GetAttr(a, AF_ARM));
            continue;
        }
        batcontact.add(GetAttr(a, AF_CONTACT));
        bool fast = pos == POS_CF || pos == POS_SS || pos == POS_2B;
        (fast ? fastspeed : slowspeed).add(GetAttr(a, AF_SPEED));
        if (pos == POS_C) catcherarm.add(GetAttr(a, AF_ARM));
        if (pos == POS_1B) firstarm.add(GetAttr(a, AF_ARM));
    }
    EXPECT_LT(pitchcontact.mean() + 2.0, batcontact.mean());
    EXPECT_GT(pitcharm.mean(), pitchcontact.mean() + 3.0);
    EXPECT_GT(fastspeed.mean(), slowspeed.mean() + 1.0);
    EXPECT_GT(catcherarm.mean(), firstarm.mean() + 1.0);
}

// The ratings the quick simulator turns into seasons: no pitcher so wild
// that every count ends in a walk (poise below 3); no everyday player in
// the count's rows that end nearly every count in a strike-out (contact or
// reaction below 2); no power above 6, and a 6 never with the top eye (the
// simulator's sixty-home-run slugger, whom the era did not have). Stars and
// weak players both: the All-Stars bat better than the regulars, the
// regulars better than the bench, by the sum of contact, eye and power.
TEST_F(Generated, RatingsKeepTheSimulatorsSeasonsInTheEra)
{
    std::set<int> allstars(&ALLSTARIDS[0][0], &ALLSTARIDS[0][0] + 2 * ROSTERPLACES);
    double sums[3] = {}, counts[3] = {};
    int sluggers = 0;
    for (int id = 0; id < NUMDBPLAYERS; id++) {
        if (id < NUMDBPITCHERS) {
            EXPECT_GE(field(id, DBF_FIELD1), 3u) << id;
            continue;
        }
        int team = (int)field(id, DBF_TEAM);
        int regular = allstars.count(id) > 0;
        for (const LINEUP_PLACE &p : DEFAULTLINEUPS[team])
            regular |= p.id == id;
        if (regular) {
            EXPECT_GE(field(id, DBF_CONTACT), 2u) << id;
            EXPECT_GE(field(id, DBF_REACTION), 2u) << id;
        }
        EXPECT_LE(field(id, DBF_POWER), 6u) << id;
        if (field(id, DBF_POWER) == 6) {
            sluggers++;
            EXPECT_LT(field(id, DBF_EYE), 7u) << id;
        }
        int grade = allstars.count(id) ? 2 : regular ? 1 : 0;
        sums[grade] += field(id, DBF_CONTACT) + field(id, DBF_EYE) + field(id, DBF_POWER);
        counts[grade]++;
    }
    EXPECT_GE(sluggers, 28);
    EXPECT_GT(sums[2] / counts[2], sums[1] / counts[1] + 1.0);
    EXPECT_GT(sums[1] / counts[1], sums[0] / counts[0] + 1.0);
}

TEST_F(Generated, InventedNamesAllDifferentSomeLong)
{
    std::set<std::string> names;
    int longsurnames = 0, longest = 0;
    for (int id = 0; id < NUMDBPLAYERS; id++) {
        std::string name(record(id).name);
        EXPECT_FALSE(name.empty());
        EXPECT_LE(name.size(), 31u);
        names.insert(name);
        char surname[SURNAMESIZE];
        FormatSurname(surname, name.c_str());
        if (name.size() - name.rfind(' ') - 1 > 13) {
            longsurnames++;
            EXPECT_EQ(std::strlen(surname), 13u) << name;
        }
        longest = std::max(longest, (int)name.size());
    }
    EXPECT_EQ(names.size(), 700u);
    EXPECT_GE(longsurnames, 5);
    EXPECT_EQ(longest, 31);
    for (const char *n :
         {"Rafael de la Vega", "Milo Van Brandt", "Curt Hollis Jr.", "Ned St. Amand"})
        EXPECT_TRUE(names.count(n)) << n;
}

TEST(LeagueGenerator, SameSeedSameFileOtherSeedOtherFile)
{
    EXPECT_EQ(playerdbbytes(makeleague(5)), playerdbbytes(makeleague(5)));
    EXPECT_NE(playerdbbytes(makeleague(5)), playerdbbytes(makeleague(6)));
    EXPECT_EQ(playerdbbytes(makeleague()), playerdbbytes(makeleague(LEAGUESEED)));
}

TEST(LeagueGenerator, RecordWriterHoldsWeightsToWhatTheFileCanSay)
{
    DB_PLAYER p;
    p.weight = 355;
    EXPECT_EQ(GetDbField(dbrecord(p), DBF_WEIGHT), 99u);
    p.weight = 400;
    EXPECT_EQ(GetDbField(dbrecord(p), DBF_WEIGHT), 99u);
    p.weight = 90;
    EXPECT_EQ(GetDbField(dbrecord(p), DBF_WEIGHT), 100u);
    p.name = std::string(40, 'n');
    EXPECT_EQ(std::string(dbrecord(p).name), std::string(31, 'n'));
}

TEST(LeagueGenerator, WritesTheFileItMakes)
{
    std::string path = testing::TempDir() + "league_players.att";
    ASSERT_TRUE(writeleague(path, 11));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(readhostfile(path, bytes));
    EXPECT_EQ(bytes, playerdbbytes(makeleague(11)));
    std::remove(path.c_str());
    EXPECT_FALSE(writeleague(testing::TempDir() + "no/such/folder/players.att"));
}
