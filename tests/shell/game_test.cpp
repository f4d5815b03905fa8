// The game record: InitGame's defaults, DH rule, night hours and innings,
// the demo game, the start-up reset and the accessors.
#include "game/game.h"
#include "game/options.h"
#include "game/random.h"
#include "cmn/debug.h"
#include "cmn/inittmr.h"
#include "testpc.h"
#include "league/gamesetup.h"
#include "shell/demogame.h"

#include <gtest/gtest.h>

#include <cstring>

#include <cstdlib>
#include <ctime>
#include <string>

namespace
{

// Sets the PC's clock to a local time of day for the next DOS time query.
void setclock(int hour, int minute)
{
    std::tm t{};
    t.tm_year = 97;
    t.tm_mon = 3;
    t.tm_mday = 12;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    setenv("KORVA_DATE", std::to_string((long long)std::mktime(&t)).c_str(), 1);
}

struct Game : testing::Test {
    TestPC pc;
    void SetUp() override
    {
        setclock(14, 0);
        SetDefaultOptions();
    }
    void TearDown() override { unsetenv("KORVA_DATE"); }
};

void expectslotsunassigned()
{
    for (int i = 0; i < NUMSLOTS; i++) {
        EXPECT_EQ(game.slotside[i], SIDE_NONE) << "slot " << i;
        EXPECT_EQ(game.slots[i].device, -1) << "slot " << i;
    }
    for (int8_t d : devslot)
        EXPECT_EQ((uint8_t)d, 0xFF);
}

} // namespace

TEST_F(Game, TeamWithoutAParkGetsTheSharedStadiumLeagueOneAndTwentyFiveInnings)
{
    gv.dhleague1 = 0;
    InitGame(0, 29, 3, -1, -1, -1, -1, -1, -1);
    EXPECT_EQ(game.stadium, 18);
    EXPECT_EQ(game.inninglimit, 25);
    EXPECT_EQ(gv.flags & GVF_DH, 0u); // league 1's rule
    EXPECT_EQ(game.matchstate, MATCH_SETUP);
    EXPECT_EQ(game.demo, 0);
}

TEST_F(Game, DefaultsOfStadiumLeagueAndDhComeFromTheHomeTeam)
{
    struct {
        int32_t home, stadium, league, dh;
        int32_t dhleague0, dhleague1;
        int expectstadium;
        uint32_t expectdh;
    } cases[] = {
        {5, -1, -1, -1, 1, 0, 5, 1},   // league 0 at home: its rule
        {20, -1, -1, -1, 1, 0, 20, 0}, // league 1 at home
        {20, -1, -1, -1, 0, 1, 20, 1},
        {28, -1, -1, -1, 1, 0, 18, 1}, // team 28 is league 0 with no park
        {30, -1, -1, -1, 1, 0, 18, 0},
        {20, 7, 0, -1, 1, 0, 7, 1}, // a league given overrides the team's
        {5, 3, -1, 0, 1, 1, 3, 0},  // a DH rule given overrides both
        {20, 3, -1, 1, 0, 0, 3, 1},
    };
    for (auto c : cases) {
        gv.dhleague0 = c.dhleague0;
        gv.dhleague1 = c.dhleague1;
        InitGame(0, c.home, 1, c.stadium, c.league, c.dh, -1, -1, 9);
        EXPECT_EQ(game.stadium, c.expectstadium) << "home " << c.home;
        EXPECT_EQ(gv.flags & GVF_DH, c.expectdh) << "home " << c.home << " dh " << c.dh;
        EXPECT_EQ(game.inninglimit, 9);
        EXPECT_EQ(GetSideTeam(0), c.home);
        EXPECT_EQ(GetSideTeam(1), 1);
    }
}

TEST_F(Game, InningsArgumentSetsTheInningsIndexExceptInAnExhibition)
{
    struct {
        int32_t type, innings, before, expect;
    } cases[] = {
        {GT_EXHIBITION, 3, 0, 4}, // an exhibition is always nine innings
        {GT_EXHIBITION, -1, 1, 4},   {GT_SERIES, 7, 4, 3}, {GT_SEASON, 1, 4, 0},
        {GT_SEASON, 0, 4, 0},  // (0 - 1) / 2 drops the remainder towards zero
        {GT_SEASON, -1, 2, 2}, // no innings given: unchanged
        {GT_MODEM, 2 * 3 + 1, 0, 3},
    };
    for (auto c : cases) {
        SetGameType(c.type);
        gv.innings = (uint8_t)c.before;
        InitGame(0, 1, 2, -1, -1, -1, c.innings, -1, -1);
        EXPECT_EQ(gv.innings, c.expect) << "type " << c.type << " innings " << c.innings;
    }
}

TEST_F(Game, InjuryLevelIsStoredOnlyWhenGiven)
{
    gv.injuries = 4;
    InitGame(0, 1, 2, -1, -1, -1, -1, 2, -1);
    EXPECT_EQ(gv.injuries, 2);
    InitGame(0, 1, 2, -1, -1, -1, -1, -1, -1);
    EXPECT_EQ(gv.injuries, 2);
}

TEST_F(Game, NightBitFollowsTheMachinesClock)
{
    struct {
        int hour, minute;
        bool night;
    } cases[] = {{21, 0, true}, {6, 59, true}, {20, 59, false},
                 {7, 0, false}, {0, 0, true},  {12, 0, false}};
    for (auto c : cases) {
        setclock(c.hour, c.minute);
        gv.flags = c.night ? 0u : (uint32_t)GVF_NIGHT;
        InitGame(0, 1, 2, -1, -1, -1, -1, -1, -1);
        EXPECT_EQ((gv.flags & GVF_NIGHT) != 0, c.night) << c.hour << ":" << c.minute;
    }
}

TEST_F(Game, ClearsTheWholeRecordAndSetsUpTheSlots)
{
    game.inning = 7;
    game.count[2] = 2;
    game.linescore[1][0] = 9;
    game.pitcher = &game.players[1];
    game.slots[3].level = 2;
    InitGame(1, 1, 2, -1, -1, -1, -1, -1, -1);
    EXPECT_EQ(game.type, 1);
    EXPECT_EQ(game.inning, 0);
    EXPECT_EQ(game.count[2], 0);
    EXPECT_EQ(game.linescore[1][0], 0);
    EXPECT_EQ(game.pitcher, nullptr);
    expectslotsunassigned();
    for (const CONTROLLER_SLOT &s : game.slots)
        EXPECT_EQ(s.level, 1);
}

TEST_F(Game, DemoGamePairsTwoDifferentClubsDrawnFromTheSeededGenerator)
{
    // The generator is seeded once a run: seed it here, then set the state
    // each case starts from.
    timerticks = 0;
    SeedRandom();
    struct {
        const char *what;
        uint32_t state[6];
        int32_t home, away;
    } cases[] = {
        // A run seeded at tick 0: draws 0x559A51ED and 0x274EA7F5, whose low
        // 15 bits 20973 and 10229 are 1 and 9 modulo 28.
        {"initial state",
         {0xF22D0E56u, 0x883126E9u, 0xC624DD2Fu, 0x0702C49Cu, 0x9E353F7Du, 0x6FDF3B64u},
         1,
         9},
        // Draws 27, 55 (27 again: drawn anew) and 88, which is 4.
        {"same club twice", {0, 27, 0, 0, 0, 0}, 27, 4},
    };
    for (auto &c : cases) {
        std::memcpy(randomstate, c.state, sizeof c.state);
        SetGameType(GT_DEMO);
        EXPECT_EQ(StartDemoGame(), RUN_ATTRACT) << c.what;
        EXPECT_EQ(game.team[0], c.home) << c.what;
        EXPECT_EQ(game.team[1], c.away) << c.what;
        EXPECT_EQ(game.demo, 1);
        EXPECT_EQ(game.stadium, c.home) << c.what; // the home park
        EXPECT_EQ(game.inninglimit, 1);
        EXPECT_EQ(gv.injuries, 0);
        EXPECT_NE(gv.flags & GVF_DH, 0u);
        RestorePlayerOptions();
    }
}

TEST_F(Game, TheDemoGameLeavesThePlayersOptionsAsTheyWere)
{
    gv.injuries = 2;
    gv.innings = 4;
    gv.flags &= ~GVF_DH;
    GAME_OPTIONS player = gv;
    StartDemoGame();
    EXPECT_EQ(gv.injuries, 0);
    StartDemoGame(); // a second demo in a row still keeps the player's
    RestorePlayerOptions();
    EXPECT_EQ(std::memcmp(&gv, &player, sizeof gv), 0);
    EXPECT_EQ(demooptionsheld, 0);
    RestorePlayerOptions(); // nothing held: nothing changes
    EXPECT_EQ(std::memcmp(&gv, &player, sizeof gv), 0);
}

TEST_F(Game, DemoGameNeverPairsATeamWithItself)
{
    for (int i = 0; i < 300; i++) {
        StartDemoGame();
        EXPECT_NE(game.team[0], game.team[1]);
        EXPECT_LT(game.team[0], 28);
        EXPECT_LT(game.team[1], 28);
    }
}

TEST_F(Game, ResetGameStateClearsTypeDhDemoSlotsAndMasks)
{
    gv.flags = 0xFFFFFFFFu;
    game.demo = 1;
    game.slotside[2] = 1;
    game.slots[4].device = 3;
    game.ctrlmasks.mask[1][8] = 0x555;
    devslot[5] = 2;
    ResetGameState();
    uint32_t flags = gv.flags;
    EXPECT_EQ(flags, 0xFFFFFFFFu & ~0x1Fu);
    EXPECT_EQ(game.demo, 0);
    expectslotsunassigned();
    for (auto &team : game.ctrlmasks.mask)
        for (uint16_t m : team)
            EXPECT_EQ(m, 0);
}

TEST_F(Game, Accessors)
{
    struct {
        int32_t team, stadium, league;
    } teams[] = {{0, 0, 0},   {13, 13, 0}, {14, 14, 1}, {27, 27, 1},
                 {28, 18, 0}, {29, 18, 1}, {30, 18, 1}, {-1, 18, 1}};
    for (auto t : teams) {
        EXPECT_EQ(GetHomeStadium(t.team), t.stadium) << t.team;
        EXPECT_EQ(GetTeamLeague(t.team), t.league) << t.team;
    }
    SetStadium(23);
    EXPECT_EQ(GetStadium(), 23);
    SetSlotSide(4, 1);
    EXPECT_EQ(GetSlotSide(4), 1);
    EXPECT_EQ(game.slotside[4], 1);
    SetSlotSide(6, 1); // no such slot: nothing changes
    EXPECT_EQ(GetSlotSide(6), SIDE_NONE);
    ResetSlots();
    expectslotsunassigned();
    game.team[0] = 12;
    game.team[1] = 25;
    EXPECT_EQ(GetSideTeam(0), 12);
    EXPECT_EQ(GetSideTeam(1), 25);
}
