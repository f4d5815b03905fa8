// Trades: the legality rule, the swap and the uniform numbers of the
// players who move.
#include "leaguetest.h"
#include "league/deftables.h"
#include "league/store.h"
#include "league/trades.h"

#include <initializer_list>

// Fixture that edits two rosters after the league has started: team 2 keeps twelve ids (pitchers
// 22 to 25 in slots 0 to 3, its catcher in slot 4, slots 12 onward empty in the cases below), and
// team 4 has sixteen pitchers in slots 0 to 15 with two catchers after them.
struct Trades : League {
    // Team 2 cut down to 4 pitchers and one player at every position; team
    // 4 holding 16 pitchers.
    int32_t catcher2 = -1, spare4 = -1;
    void SetUp() override
    {
        League::SetUp();
        // start() runs before setroster, so the rosters replaced are those of the running league.
        start();
        catcher2 = playerat(players, 2, POS_C);
        setroster(2, {22, 23, 24, 25, catcher2, playerat(players, 2, POS_1B),
                      playerat(players, 2, POS_2B), playerat(players, 2, POS_SS),
                      playerat(players, 2, POS_3B), playerat(players, 2, POS_LF),
                      playerat(players, 2, POS_CF), playerat(players, 2, POS_RF)});
        // Index 1 asks for team 4's second catcher; he lands in slot 17, the place used by the
        // 17th-pitcher and catcher-for-catcher cases.
        spare4 = playerat(players, 4, POS_C, 1);
        setroster(4, {45,
                      46,
                      47,
                      48,
                      49,
                      50,
                      51,
                      52,
                      53,
                      54,
                      55,
                      56,
                      57,
                      58,
                      59,
                      60,
                      playerat(players, 4, POS_C),
                      spare4,
                      playerat(players, 4, POS_1B),
                      playerat(players, 4, POS_2B),
                      playerat(players, 4, POS_SS),
                      playerat(players, 4, POS_3B),
                      playerat(players, 4, POS_LF),
                      playerat(players, 4, POS_CF),
                      playerat(players, 4, POS_RF)});
    }
};

TEST_F(Trades, LegalityCases)
{
    ASSERT_GE(catcher2, 0);
    ASSERT_GE(spare4, 0);
    // Created slot 0 in the pool: a second baseman.
    SetCreatedPlayerId(0, 701);
    SetAttr(*GetCreatedPlayerAttr(0), AF_POSITION, POS_2B);
    mastersave->rosters[30].ids[0] = 701;
    // legal is compared with IsTradeLegal's int result, so 1 and 0 stand for legal and refused;
    // what names the case in a failure.
    struct {
        int32_t teama, slota, teamb, slotb;
        int legal;
        const char *what;
    } cases[] = {
        {2, 0, 3, 0, 1, "pitcher for pitcher"},
        {2, 0, 3, 12, 0, "team 2 left with 3 pitchers"},
        {2, 4, 3, 0, 0, "team 2 left without a catcher"},
        {3, 0, 2, 0, 1, "the same trade from the other side"},
        {30, 0, 2, 6, 1, "the pool's second baseman for a second baseman"},
        {30, 0, 2, 4, 0, "the pool's second baseman for the only catcher"},
        {2, 0, 30, 0, 0, "a pitcher to the pool leaves team 2 with 3"},
        {30, 0, 3, 0, 1, "the pool is judged only on the other team"},
        {4, 17, 5, 0, 0, "a 17th pitcher for team 4"},
        {4, 17, 5, 11, 1, "catcher for catcher with 16 pitchers"},
        {4, 0, 5, 0, 1, "16 pitchers stay 16"},
        {2, 12, 3, 0, 0, "an empty place on team 2"},
        {3, 0, 30, 1, 0, "an empty place in the pool"},
        {31, 0, 3, 0, 0, "no such team"},
        {3, 25, 5, 0, 0, "no such slot"},
    };
    // The catcher-for-catcher case trades with team 5's slot 11, so that place must hold a catcher
    // for the case to mean what its text says.
    int32_t catcher5 = GetRosterPlayerId(5, 11);
    ASSERT_EQ(players[(size_t)catcher5].position, POS_C) << "team 5's first position player";
    for (auto c : cases)
        EXPECT_EQ(IsTradeLegal(c.teama, c.slota, c.teamb, c.slotb), c.legal) << c.what;
}

TEST_F(Trades, TradeSwapsTheTwoPlaces)
{
    int32_t a = GetRosterPlayerId(3, 14), b = GetRosterPlayerId(7, 20);
    ASSERT_TRUE(TradePlayers(3, 14, 7, 20));
    EXPECT_EQ(GetRosterPlayerId(3, 14), b);
    EXPECT_EQ(GetRosterPlayerId(7, 20), a);
    // Nothing moves into or out of an empty place.
    std::vector<uint8_t> before((uint8_t *)mastersave, (uint8_t *)mastersave + MASTERSAVESIZE);
    EXPECT_FALSE(TradePlayers(2, 20, 3, 0));
    EXPECT_FALSE(TradePlayers(3, 0, 30, 0));
    EXPECT_FALSE(TradePlayers(-1, 0, 3, 0));
    EXPECT_EQ(std::memcmp(before.data(), mastersave, MASTERSAVESIZE), 0);
}

// Uniform numbers are set before the league is written: the two catchers
// traded wear 20 and 127; their new teams wear the numbers after them.
struct Uniforms : League {
    void SetUp() override
    {
        // Team 0's database numbers become 30 to 54 and team 1's 55 to 79; the lines after then
        // place the clashing numbers. All of this runs before League::SetUp, so the league starts
        // from the edited players.
        int n = 30;
        for (int16_t id : defaultrosters.team[0].ids)
            players[(size_t)id].uniform = n++;
        for (int16_t id : defaultrosters.team[1].ids)
            players[(size_t)id].uniform = n++;
        players[303].uniform = 20; // team 0, slot 11
        players[318].uniform = 20; // team 1: 20 and 21 taken
        players[319].uniform = 21;
        players[317].uniform = 127; // team 1, slot 11
        players[304].uniform = 127; // team 0: 127 and 0 taken
        players[305].uniform = 0;
        League::SetUp();
        start();
    }
    uint32_t number(int32_t team, int32_t slot)
    {
        PLAYER_ATTR a{};
        ReadPlayerAttr(team, slot, &a);
        return GetAttr(a, AF_UNIFORM);
    }
};

TEST_F(Uniforms, ArrivingPlayerTakesTheNextFreeNumberAndGetsHisOwnBackAtHome)
{
    // 303 (20) joins team 1, where 20 and 21 are worn, and takes 22. 317 (127) joins team 0, where
    // 127 is worn; the search wraps to 0, also worn, and stops at 1. Both numbers are stored as
    // overrides.
    ASSERT_TRUE(TradePlayers(0, 11, 1, 11));
    EXPECT_EQ(number(1, 11), 22u); // 303: 20 and 21 are worn
    EXPECT_EQ(+mastersave->uniforms[303], 22);
    EXPECT_EQ(number(0, 11), 1u); // 317: after 127 comes 0, worn, then 1
    EXPECT_EQ(+mastersave->uniforms[317], 1);
    // Trading the two back sends each home: the override returns to 255 and each shows his
    // database number again.
    ASSERT_TRUE(TradePlayers(0, 11, 1, 11));
    EXPECT_EQ(number(0, 11), 20u);
    EXPECT_EQ(+mastersave->uniforms[303], 255);
    EXPECT_EQ(number(1, 11), 127u);
    EXPECT_EQ(+mastersave->uniforms[317], 255);
}

TEST_F(Uniforms, NumberNobodyWearsIsKept)
{
    // Nobody on team 2 wears 127, so 304 keeps his number and the override stays 255, even after
    // the clash is resolved again.
    ASSERT_TRUE(TradePlayers(0, 12, 2, 11)); // 304 (127) for 331
    EXPECT_EQ(+mastersave->uniforms[304], 255);
    ResolveUniformClash(2, 11);
    EXPECT_EQ(+mastersave->uniforms[304], 255);
    // An empty place has no number to resolve.
    mastersave->rosters[2].ids[24] = -1;
    // The uniform table is copied first, to show that resolving an empty place changes no entry.
    std::vector<uint8_t> before(mastersave->uniforms, mastersave->uniforms + NUMPLAYERINDEX);
    ResolveUniformClash(2, 24);
    EXPECT_EQ(std::memcmp(before.data(), mastersave->uniforms, NUMPLAYERINDEX), 0);
}
