// The match roster set-up: every team of the generated league takes the
// field whole, the saved line-ups and batting orders are taken only when
// they make sense, the unavailable are replaced, the pitchers rest, and a
// staff larger than the pitcher records loads safely.
#include "leaguetest.h"
#include "league/defroster.h"
#include "league/derbyrec.h"
#include "league/lineups.h"
#include "league/rosters.h"
#include "league/store.h"
#include "match/manager.h"
#include "game/game.h"
#include "league/gamesetup.h"

#include <initializer_list>
#include <string>

namespace
{

uint32_t slotat(int32_t side, int32_t position)
{
    return game.players[side * 10 + position].bits & PB_SLOT;
}

// What every side must hold after the set-up.
void expectwhole(int32_t side)
{
    int32_t n = game.nplayers[side];
    ASSERT_GT(n, 9);
    unsigned used = 0;
    for (int32_t position = 0; position < 10; position++) {
        const FIELD_PLAYER &p = game.players[side * 10 + position];
        uint32_t slot = p.bits & PB_SLOT;
        ASSERT_LT(slot, (uint32_t)n) << "position " << position;
        EXPECT_FALSE(used & (1u << slot)) << "slot " << slot << " twice";
        used |= 1u << slot;
        EXPECT_EQ(p.attr, &game.attribs[side][slot]);
        EXPECT_EQ(p.position, position);
        EXPECT_EQ((p.bits & PB_TEAM) != 0, side == 1);
        uint32_t own = GetAttr(*p.attr, AF_POSITION);
        if (position == POS_P)
            EXPECT_EQ(own, (uint32_t)POS_P);
        else
            EXPECT_NE(own, (uint32_t)POS_P) << "position " << position;
    }
    unsigned codes = 0;
    for (int place = 0; place < 9; place++) {
        ASSERT_LT(game.lineup[side][place], 9);
        codes |= 1u << game.lineup[side][place];
    }
    EXPECT_EQ(codes, 0x1FFu);
    EXPECT_EQ(game.lineup[side][9], POS_DH);
}

} // namespace

TEST_F(League, EveryTeamTakesTheFieldWholeWithAndWithoutTheDH)
{
    start();
    for (int dh = 0; dh < 2; dh++)
        for (int32_t home = 0; home < NUMLEAGUETEAMS; home++) {
            SCOPED_TRACE(testing::Message() << "home " << home << " dh " << dh);
            int32_t away = (home + 1) % NUMLEAGUETEAMS;
            InitGame(0, home, away, -1, -1, dh, -1, -1, -1);
            EXPECT_EQ(game.team[0], home);
            EXPECT_EQ(game.team[1], away);
            EXPECT_EQ(game.nplayers[0], CountRoster(home));
            expectwhole(0);
            expectwhole(1);
        }
}

struct Rosters : League {
    static constexpr int32_t TEAM = 2;
    int32_t benchss = -1, benchc = -1, ss = -1;
    int32_t ids[10];
    void SetUp() override
    {
        League::SetUp();
        ss = playerat(players, TEAM, POS_SS);
        benchss = playerat(players, TEAM, POS_SS, 1);
        benchc = playerat(players, TEAM, POS_C, 1);
        ASSERT_GE(benchss, 0);
        ASSERT_GE(benchc, 0);
        // The bench shortstop is the obvious choice at short, the bench
        // catcher rates nothing.
        DB_PLAYER &b = players[(size_t)benchss];
        b.field1 = b.fielding = b.speed = b.reaction = 7;
        b.arm = b.contact = b.eye = b.power = 7;
        DB_PLAYER &c = players[(size_t)benchc];
        c.field1 = c.fielding = c.speed = c.reaction = 0;
        c.arm = c.contact = c.eye = c.power = c.dbrating[0] = c.dbrating[1] = 0;
        writedatabase();
        start();
        for (int32_t position = 0; position < 10; position++)
            ids[position] = position == POS_P || position == POS_DH
                                ? NOPLAYER
                                : playerat(players, TEAM, position);
        setroster(TEAM, {22, 23, 24, 25, 26, ids[POS_C], ids[POS_1B], ids[POS_2B], ids[POS_SS],
                         ids[POS_3B], ids[POS_LF], ids[POS_CF], ids[POS_RF], benchss, benchc});
        const uint8_t order[9] = {7, 4, 2, 8, 5, 6, 3, 0, 1};
        SetSavedLineup(TEAM, ids, order);
        SetGameType(GT_SERIES);
    }
    void injure(int32_t id, uint16_t until)
    {
        mastersave->injuries[id] = 30;
        mastersave->injureduntil[id] = until;
    }
    void play() { InitGame(0, TEAM, 5, -1, -1, 0, -1, 0, -1); }
};

TEST_F(Rosters, TheSavedLineupAndOrderAreTaken)
{
    play();
    EXPECT_EQ(slotat(0, POS_SS), 8u);
    EXPECT_EQ(slotat(0, POS_C), 5u);
    const uint8_t order[9] = {7, 4, 2, 8, 5, 6, 3, 0, 1};
    EXPECT_EQ(std::memcmp(game.lineup[0], order, 9), 0);
    expectwhole(0);
}

TEST_F(Rosters, AHurtStarterGivesWayToTheBestFitBenchPlayer)
{
    injure(ss, 200);
    play();
    EXPECT_EQ(slotat(0, POS_SS), 13u); // the bench shortstop
    expectwhole(0);
}

TEST_F(Rosters, WithNobodyFitTheInjuredWhoReturnsFirstPlays)
{
    injure(ss, 200);
    injure(benchss, 150);
    injure(benchc, 120);
    play();
    EXPECT_EQ(slotat(0, POS_SS), 14u); // the bench catcher, back on day 120
    EXPECT_EQ(slotat(0, POS_DH), 13u); // then the bench shortstop
}

TEST_F(Rosters, ATradedStarterIsReplaced)
{
    setroster(TEAM, {22, 23, 24, 25, 26, ids[POS_C], ids[POS_1B], ids[POS_2B], benchc, ids[POS_3B],
                     ids[POS_LF], ids[POS_CF], ids[POS_RF], benchss});
    play();
    EXPECT_EQ(slotat(0, POS_SS), 13u);
    expectwhole(0);
}

TEST_F(Rosters, WithNoPitcherInTheRotationAnotherPitcherStarts)
{
    setroster(TEAM, {ids[POS_C], ids[POS_1B], ids[POS_2B], ids[POS_SS], ids[POS_3B], ids[POS_LF],
                     ids[POS_CF], ids[POS_RF], benchss, benchc, 22, 23});
    play();
    EXPECT_GE(slotat(0, POS_P), 10u);
    expectwhole(0);
}

// A roster with nobody who can pitch (damaged positions) is named on
// stderr with the master save it came from, which is left as it was; the
// match lets the player on the mound pitch.
TEST_F(Rosters, ARosterWithNoPitcherIsNamedWithTheSave)
{
    setroster(TEAM, {ids[POS_C], ids[POS_1B], ids[POS_2B], ids[POS_SS], ids[POS_3B], ids[POS_LF],
                     ids[POS_CF], ids[POS_RF], benchss, benchc});
    std::vector<uint8_t> before = master();
    testing::internal::CaptureStderr();
    play();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("KVMASTER.SAV - TEAM 2 HAS NO PITCHER"), std::string::npos) << err;
    EXPECT_EQ(master(), before);
    EXPECT_EQ(game.nplayers[0], 10);
    // The refusal the program top shows names the team and the save; the
    // next set-up of whole rosters clears it.
    std::string refusal = rosterrefusal;
    EXPECT_EQ(refusal.rfind("Team 2 of ", 0), 0u) << refusal;
    EXPECT_NE(refusal.find("KVMASTER.SAV has no pitcher."), std::string::npos) << refusal;
    InitGame(0, 0, 1, -1, -1, -1, -1, -1, -1);
    EXPECT_STREQ(rosterrefusal, "");
}

TEST_F(Rosters, ABattingOrderThatIsNoPermutationGivesTheDefault)
{
    for (int i = 0; i < LINEUPPLACES; i++) // every place claims the catcher's code
        mastersave->lineups[TEAM][i] = MakeLineupEntry(ids[POS_C], i == 8 ? 15 : POS_C);
    play();
    uint8_t expected[10];
    GetDefaultLineupPositions(TEAM, expected);
    EXPECT_EQ(std::memcmp(game.lineup[0], expected, 9), 0);
    expectwhole(0);
}

TEST_F(Rosters, SeventeenPitchersLoadIntoSixteenRecords)
{
    setroster(TEAM, {0,           1,           2,           3,           4,
                     5,           6,           7,           8,           9,
                     10,          11,          12,          13,          14,
                     15,          16,          ids[POS_C],  ids[POS_1B], ids[POS_2B],
                     ids[POS_SS], ids[POS_3B], ids[POS_LF], ids[POS_CF], ids[POS_RF]});
    play();
    EXPECT_EQ(game.nplayers[0], 25);
    for (int32_t slot = 0; slot < 16; slot++)
        EXPECT_EQ(game.pitchidx[0][slot], slot);
    EXPECT_GE(game.pitchidx[0][16], STAFFSIZE);
    EXPECT_LT(slotat(0, POS_P), 5u);
    // No non-pitcher is left for the DH: a player is still placed there.
    EXPECT_LT(slotat(0, POS_DH), 25u);
}

TEST_F(Rosters, AModemGameIgnoresTheSavedRosters)
{
    setroster(TEAM, {22, 23, 24, 25, 26, ids[POS_C], ids[POS_1B], ids[POS_2B], ids[POS_SS],
                     ids[POS_3B], ids[POS_LF], ids[POS_CF], ids[POS_RF]});
    mastersave->injuries[ids[POS_C]] = 30;
    mastersave->injureduntil[ids[POS_C]] = 200;
    SetGameType(GT_MODEM);
    play();
    EXPECT_EQ(game.nplayers[0], GetDefaultRosterCount(TEAM));
    for (int32_t slot = 0; slot < game.nplayers[0]; slot++)
        EXPECT_LT(GetAttr(game.attribs[0][slot], AF_INJURY), 11u);
    expectwhole(0);
}

namespace
{

struct Rest : testing::Test {
    void SetUp() override
    {
        game = GAME_DEF{};
        game.nplayers[0] = 1;
        game.pitchidx[0][0] = 0;
        SetAttr(game.attribs[0][0], AF_POSITION, POS_P);
        SetAttr(game.attribs[0][0], AF_AGE, 28);
        SetPitcherField(game.pitchers[0][0], PF_STAMINA, 3); // top 127
        SetPitcherField(game.pitchers[0][0], PF_SOREARM, 1);
    }
};

} // namespace

// Worked by hand with top 127 and age 28: r = stamina x 1024 / 127 - 24.
TEST_F(Rest, StaminaComesBackByTheDaysOfRest)
{
    struct {
        uint8_t stamina, days, after;
    } cases[] = {
        {50, 1, 67},                // r 379: 197 / (28/7 + 7) = 17
        {70, 1, 98},                // r 540: 197 / (28/8 + 4) = 28
        {100, 1, 126},              // r 782: 197 / 6 = 32 passes the top: one below it
        {126, 1, 127},              // one below: the top
        {127, 1, 127}, {50, 2, 95}, // 67, then r 516: 28
        {50, 0, 50},
    };
    for (const auto &c : cases) {
        SetUp();
        game.pitchers[0][0].stamina = c.stamina;
        game.mgr.restdays[0] = c.days;
        RecoverPitcherStamina(0);
        EXPECT_EQ(game.pitchers[0][0].stamina, c.after) << (int)c.stamina << " " << (int)c.days;
        if (c.days) {
            EXPECT_EQ(GetPitcherField(game.pitchers[0][0], PF_SOREARM), 0u);
        }
    }
}

// Worked by hand: 70 own position + 20 first pitcher + 3 days' rest x 100
// + 100 / 2 + 6 x 5 + 6 x 5 + 5 x 4 + 6 x 3 + 5 x 1; no batting (DH off:
// 0 / 3).
TEST_F(Rest, RatingAStarterCountsHisRest)
{
    gv.flags &= ~GVF_DH;
    game.gameday = 10;
    PITCHER_ATTR &p = game.pitchers[0][0];
    p.stamina = 100;
    SetPitcherField(p, PF_LASTPITCHED, 7);
    SetPitcherField(p, PF_PITCH1, 5);
    SetPitcherField(p, PF_PITCH2, 5);
    SetPitcherField(p, PF_PITCH3, 4);
    SetPitcherField(p, PF_PITCH4, 3);
    SetPitcherField(p, PF_PITCH8, 1);
    EXPECT_EQ(RateForLineup(0, 0, POS_P), 543);
    EXPECT_EQ(RateForLineup(0, 0, POS_SS), -1);
    uint8_t used[ROSTERSIZE] = {};
    EXPECT_EQ(FindBestForPosition(0, used, POS_P), 0);
    used[0] = 1;
    EXPECT_EQ(FindBestForPosition(0, used, POS_P), -1);
}

TEST_F(League, TheDerbyBattersTakeTheHomeSidesFirstSlots)
{
    start();
    DERBY_SETTINGS s{};
    s.batters = 3;
    s.rounds = 10;
    s.teams[0] = 3, s.slots[0] = 7;
    s.teams[1] = 12, s.slots[1] = 9;
    s.teams[2] = 40, s.slots[2] = 1; // no such team
    SetupDerbyRoster(&s);
    EXPECT_EQ(game.team[0], 0);
    EXPECT_LT(game.team[1], NUMLEAGUETEAMS);
    char name[PLAYERNAMESIZE];
    GetRosterPlayerName(3, 7, name);
    EXPECT_STREQ(game.names[0][0], name);
    GetRosterPlayerName(12, 9, name);
    EXPECT_STREQ(game.names[0][1], name);
    PLAYER_ATTR a{};
    ReadPlayerAttr(12, 9, &a);
    EXPECT_EQ(std::memcmp(&game.attribs[0][1], &a, sizeof a), 0);
    GetRosterPlayerName(0, 2, name);
    EXPECT_STREQ(game.names[0][2], name) << "the home team's own player stays";
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(game.players[i].attr, &game.attribs[0][i]);
}
