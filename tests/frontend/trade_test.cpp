// Trades and free agents: stepping a side through the team list, trades
// refused and allowed with the highlight on the newcomer and a clashing
// number moved and given back, and the screen run whole: the pool on the
// left, a trade by keys, the reset question answered no and then yes.
#include "screentest.h"
#include "disclineup.h"
#include "frontend/creatlib.h"
#include "frontend/screens.h"
#include "frontend/trade.h"
#include "league/loadsave.h"
#include "league/store.h"
#include "game/format.h"

#include <cstring>

namespace
{

TEST(TradeList, StepsSkipTheOtherSidesTeam)
{
    struct CASE {
        int32_t index, dir, other, length, want;
    };
    const CASE cases[] = {
        {0, 1, 5, 28, 1},    {0, 1, 1, 28, 2},   // 1 is the other side's: skipped
        {27, 1, 5, 28, 0},   {0, -1, 5, 28, 27}, // modulo 28 without the pool
        {27, 1, 5, 29, 28},  {28, 1, 0, 29, 1},  // the pool is the 29th
        {0, -1, 30, 29, 27},                     // the other side is on the pool
        {1, -1, 0, 29, 28},
    };
    for (const CASE &c : cases)
        EXPECT_EQ(StepTradeList(c.index, c.dir, c.other, c.length), c.want)
            << c.index << " " << c.dir << " " << c.other << " " << c.length;
    EXPECT_EQ(TradeListTeam(28), 30);
    EXPECT_EQ(TradeListTeam(27), 27);
    // The pages' columns: "BA" "HR" "SLG" first, "W" "L" "W%" last.
    EXPECT_EQ(TradeStatKind(0, 0), STAT_AVG);
    EXPECT_EQ(TradeStatKind(3, 2), STAT_SO);
    EXPECT_EQ(TradeStatKind(7, 2), STAT_WPCT);
}

struct TradeScreen : ScreenTest {
    TradeScreen()
    {
        files({"trade.fsh", "spinball.fsh", "med.ffn"});
        for (const char *name : {"aarow.fsh", "goldteam.fsh"})
            pc.write(std::string("fegfx/") + name, madefile(name, makelineupbank));
        pc.write("DATA/PLAYERS.ATT", playerdbbytes(makeleague()));
        LoadPlayerDatabase();
        InitMasterSave();
        ReopenMasterSave();
        EXPECT_TRUE(MasterInUse());
        atflow(flowexhib, 0, SCREEN_MANAGER);
        curscreen = SCREEN_TRADE;
    }
    void TearDown() override
    {
        CloseMasterSave();
        FreePlayerDatabase();
    }
    // A created catcher in the pool, wearing the number given.
    void createcatcher(int32_t number)
    {
        CREATED_PLAYER p{};
        std::strcpy(p.name, "Newt Keller");
        const int32_t profile[CP_PROFILEROWS] = {0, POS_C, 1, 0, 0, 72, 200, 1, 0};
        std::memcpy(p.profile, profile, sizeof profile);
        for (int i = 0; i < CP_RATINGS; i++)
            p.batter[i] = p.pitcher[i] = 5;
        p.uniform = number;
        p.confirmed = 1;
        p.slot = -1;
        ASSERT_EQ(StoreCreatedPlayer(&p), 0);
    }
    int32_t uniform(int32_t team, int32_t slot)
    {
        PLAYER_ATTR a;
        ReadPlayerAttr(team, slot, &a);
        return (int32_t)GetAttr(a, AF_UNIFORM);
    }
    int32_t position(int32_t team, int32_t slot)
    {
        PLAYER_ATTR a;
        ReadPlayerAttr(team, slot, &a);
        return (int32_t)GetAttr(a, AF_POSITION);
    }
    // The first slot of the team holding a player of the position.
    int32_t slotof(int32_t team, int32_t pos)
    {
        for (int32_t s = 0; s < CountRoster(team); s++)
            if (position(team, s) == pos) return s;
        return -1;
    }
    std::vector<int32_t> ids(int32_t team)
    {
        std::vector<int32_t> out;
        for (int32_t s = 0; s < ROSTERPLACES; s++)
            out.push_back(GetRosterPlayerId(team, s));
        return out;
    }
};

TEST_F(TradeScreen, RefusedAndAllowedTrades)
{
    // A position team 3 holds one player of.
    int32_t only = -1;
    for (int32_t pos = POS_C; pos <= POS_RF && only < 0; pos++) {
        if (pos == POS_P) continue;
        int32_t n = 0;
        for (int32_t s = 0; s < CountRoster(3); s++)
            n += position(3, s) == pos;
        if (n == 1) only = pos;
    }
    ASSERT_GE(only, 0);
    int32_t mine = slotof(3, only), pitcher4 = slotof(4, POS_P), same4 = slotof(4, only);
    ASSERT_GE(pitcher4, 0);
    ASSERT_GE(same4, 0);
    std::vector<int32_t> club3 = ids(3), club4 = ids(4);
    struct CASE {
        int32_t teama, slota, teamb, slotb;
        int allowed;
    };
    const CASE cases[] = {
        {3, mine, 4, pitcher4, 0},           // team 3 left without the position
        {3, mine, TEAM_FREEAGENTS, 0, 0},    // an empty place of the pool
        {3, CountRoster(3), 4, pitcher4, 0}, // an empty place of the club
        {3, mine, 4, same4, 1},              // one for one at the position
    };
    for (const CASE &c : cases) {
        std::vector<int32_t> a = ids(c.teama), b = ids(c.teamb);
        int32_t teams[2] = {c.teama, c.teamb}, slots[2] = {c.slota, c.slotb};
        EXPECT_EQ(TradeSides(teams, slots), c.allowed) << c.slota << " " << c.slotb;
        if (c.allowed) {
            EXPECT_EQ(GetRosterPlayerId(3, slots[0]), club4[same4]);
            EXPECT_EQ(GetRosterPlayerId(4, slots[1]), club3[mine]);
        } else {
            EXPECT_EQ(ids(c.teama), a);
            EXPECT_EQ(ids(c.teamb), b);
            EXPECT_EQ(slots[0], c.slota);
            EXPECT_EQ(slots[1], c.slotb);
        }
    }
}

TEST_F(TradeScreen, TheHighlightFollowsTheNewcomerAndHisNumberIsMovedAndGivenBack)
{
    // The created catcher wears the number of team 5's first player.
    int32_t number = uniform(5, 0);
    createcatcher(number);
    int32_t catcher5 = slotof(5, POS_C);
    ASSERT_GE(catcher5, 0);
    int32_t theirs = GetRosterPlayerId(5, catcher5);
    int32_t teams[2] = {TEAM_FREEAGENTS, 5}, slots[2] = {0, catcher5};
    ASSERT_EQ(TradeSides(teams, slots), 1);
    EXPECT_EQ(GetRosterPlayerId(TEAM_FREEAGENTS, slots[0]), theirs);
    EXPECT_EQ(GetRosterPlayerId(5, slots[1]), 701);
    // The number is taken on team 5: the newcomer wears the next free one.
    int32_t moved = uniform(5, slots[1]);
    EXPECT_NE(moved, number);
    for (int32_t s = 0; s < CountRoster(5); s++) {
        if (s == slots[1]) continue;
        EXPECT_NE(uniform(5, s), moved) << s;
    }
    // Back to the pool: his own number again.
    int32_t back[2] = {5, TEAM_FREEAGENTS}, backslots[2] = {slots[1], slots[0]};
    ASSERT_EQ(TradeSides(back, backslots), 1);
    EXPECT_EQ(GetRosterPlayerId(TEAM_FREEAGENTS, backslots[1]), 701);
    EXPECT_EQ(uniform(TEAM_FREEAGENTS, backslots[1]), number);
}

TEST_F(TradeScreen, ATradedCreatedPlayerPlaysForHisNewClub)
{
    createcatcher(61);
    int32_t catcher5 = slotof(5, POS_C);
    ASSERT_GE(catcher5, 0);
    int32_t teams[2] = {TEAM_FREEAGENTS, 5}, slots[2] = {0, catcher5};
    ASSERT_EQ(TradeSides(teams, slots), 1);
    // A game of his club carries him on its roster, at his place.
    InitGame(0, 5, 14, -1, -1, -1, -1, -1, -1);
    EXPECT_STREQ(game.names[SIDE_HOME][slots[1]], "Newt Keller");
    PLAYER_ATTR a;
    ReadPlayerAttr(5, slots[1], &a);
    EXPECT_EQ(GetAttr(a, AF_TEAM), 5u);
    EXPECT_EQ(GetAttr(a, AF_UNIFORM), 61u);
}

TEST_F(TradeScreen, WithoutCreatedPlayersThePoolNeverAppears)
{
    script("+1500 tap esc\n");
    FE_RunTrade();
    expectreleased();
    int32_t teams[2], slots[2];
    TradeScreenSides(teams, slots);
    EXPECT_EQ(teams[0], 6); // the home team of the game record
    EXPECT_EQ(teams[1], 14);
    std::string walk = "+1500 tap left\n";
    for (int i = 0; i < 30; i++)
        walk += "+200 tap left\n";
    walk += "+600 tap esc\n";
    script(walk.c_str());
    FE_RunTrade();
    TradeScreenSides(teams, slots);
    EXPECT_NE(teams[0], TEAM_FREEAGENTS);
    // 31 steps back from 6: 27 of them come round the other clubs (14 is
    // skipped), four more give 5, 4, 3, 2.
    EXPECT_EQ(teams[0], 2);
    EXPECT_EQ(nextscreen, SCREEN_MANAGER);
}

TEST_F(TradeScreen, ATradeByKeysAndTheResetQuestion)
{
    createcatcher(99);
    std::vector<int32_t> right = ids(14);
    int32_t catcher14 = slotof(14, POS_C);
    ASSERT_GE(catcher14, 0);
    // The pool on the left with the catcher at slot 0; the right side down
    // to its catcher, then the trade.
    std::string keys = "+1500 tap enter\n";
    for (int i = 0; i < catcher14; i++)
        keys += "+200 tap down\n";
    keys += "+300 tap slash\n+800 tap esc\n";
    script(keys.c_str());
    FE_RunTrade();
    expectreleased();
    int32_t teams[2], slots[2];
    TradeScreenSides(teams, slots);
    EXPECT_EQ(teams[0], TEAM_FREEAGENTS);
    EXPECT_EQ(teams[1], 14);
    EXPECT_EQ(GetRosterPlayerId(14, slots[1]), 701);
    EXPECT_EQ(GetRosterPlayerId(TEAM_FREEAGENTS, slots[0]), right[catcher14]);
    std::vector<int32_t> traded = ids(14);
    // The reset question: no keeps every roster.
    script("+1500 tap period\n+800 tap enter\n+800 tap esc\n");
    FE_RunTrade();
    EXPECT_EQ(ids(14), traded);
    // Yes resets them: the catcher is back with his club.
    script("+1500 tap period\n+800 tap down\n+300 tap enter\n+800 tap esc\n");
    FE_RunTrade();
    expectreleased();
    EXPECT_EQ(ids(14), right);
    EXPECT_EQ(GetRosterPlayerId(TEAM_FREEAGENTS, 0), 701);
}

} // namespace
