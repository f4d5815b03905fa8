// The box score: which copies a game counts into, the counters' ceilings,
// the appeared mark, the charges that find their pitcher, the texts of the
// rates, and the newspaper's choices.
#include "game/stats.h"
#include "game/game.h"
#include "rules/stats.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

struct Stats : ::testing::Test {
    uint32_t heldflags = 0;
    void SetUp() override
    {
        heldflags = gv.flags;
        std::memset(&game, 0, sizeof game);
        for (int s = 0; s < 2; s++)
            for (int i = 0; i < ROSTERSIZE; i++)
                game.pitchidx[s][i] = (uint8_t)(i < STAFFSIZE ? i : 255);
        for (int i = 0; i < 20; i++) {
            game.players[i].position = (uint8_t)(i % 10);
            game.players[i].bits = (uint32_t)(i % 10) | (i >= 10 ? PB_TEAM : 0u);
        }
        SetGameType(GT_EXHIBITION);
    }
    void TearDown() override { gv.flags = heldflags; }

    BATTING_STATS &bat(int side, int slot, int copy) { return game.batbox[side][slot].stats[copy]; }
    PITCHING_STATS &pit(int side, int slot, int copy)
    {
        return game.pitchbox[side][game.pitchidx[side][slot]].stats[copy];
    }
    // Sets a game-copy counter directly, for the texts.
    void setbat(int side, int slot, BAT_COUNTER c, uint32_t v)
    {
        SetBattingCounter(bat(side, slot, BOX_GAME), c, v);
    }
    void setpit(int side, int slot, PIT_COUNTER c, int32_t v)
    {
        SetPitchingCounter(pit(side, slot, BOX_GAME), c, v);
    }
};

} // namespace

TEST_F(Stats, AGameCountsIntoTheCopiesItsTypeOwns)
{
    struct {
        int32_t type;
        uint8_t home, away;
        int season, post;
    } rows[] = {
        {GT_EXHIBITION, 3, 4, 0, 0}, {GT_SEASON, 3, 4, 1, 0}, {GT_SEASON, 3, 28, 0, 0},
        {GT_SEASON, 29, 4, 0, 0},    {GT_SERIES, 3, 4, 0, 1}, {GT_PLAYOFFS, 3, 28, 0, 1},
        {GT_ALLSTARS, 28, 29, 0, 0}, {GT_DERBY, 3, 4, 0, 0},  {GT_DEMO, 3, 4, 0, 0},
        {GT_MODEM, 3, 4, 0, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.type);
        SetUp();
        SetGameType(row.type);
        game.team[0] = row.home;
        game.team[1] = row.away;
        FIELD_PLAYER *batter = &game.players[13]; // visitors, slot 3
        FIELD_PLAYER *pitcher = &game.players[1]; // home, slot 1
        EXPECT_EQ(AddBattingStat(batter, nullptr, BS_DOUBLES), 1);
        EXPECT_EQ(AddPitchingStat(pitcher, nullptr, PS_HITS), 1);
        EXPECT_EQ(GetBattingCounter(bat(1, 3, BOX_GAME), BC_DOUBLES), 1u);
        EXPECT_EQ(GetBattingCounter(bat(1, 3, BOX_SEASON), BC_DOUBLES), (uint32_t)row.season);
        EXPECT_EQ(GetBattingCounter(bat(1, 3, BOX_POSTSEASON), BC_DOUBLES), (uint32_t)row.post);
        EXPECT_EQ(GetPitchingCounter(pit(0, 1, BOX_GAME), PC_HITS), 1);
        EXPECT_EQ(GetPitchingCounter(pit(0, 1, BOX_SEASON), PC_HITS), row.season);
        EXPECT_EQ(GetPitchingCounter(pit(0, 1, BOX_POSTSEASON), PC_HITS), row.post);
        // The readers show the game copy, or the season copy however the
        // postseason has grown.
        EXPECT_EQ(GetDoubles(1, 3, 1), 1);
        EXPECT_EQ(GetDoubles(1, 3, 0), row.season);
        EXPECT_EQ(GetHits(1, 3, 1), 1);
    }
}

TEST_F(Stats, UnknownIdsAndMissingEntriesCountNothing)
{
    EXPECT_EQ(AddBattingStat(nullptr, nullptr, BS_RUNS), 0);
    EXPECT_EQ(AddPitchingStat(nullptr, nullptr, PS_OUTS), 0);
    BATTING_BOX before = game.batbox[0][2];
    AddBattingStat(&game.players[2], nullptr, 16);
    AddBattingStat(&game.players[2], nullptr, -1);
    AddPitchingStat(&game.players[1], nullptr, 7); // saves have no id
    EXPECT_EQ(std::memcmp(&before, &game.batbox[0][2], sizeof before), 0);
    EXPECT_EQ(GetPitchingCounter(pit(0, 1, BOX_GAME), PC_SAVES), 0);
}

TEST_F(Stats, CountersStopAtTheirCeilingWithoutTouchingTheirNeighbours)
{
    BATTING_STATS &b = bat(0, 4, BOX_GAME);
    SetBattingCounter(b, BC_HOMERUNS, 127);
    SetBattingCounter(b, BC_ASSISTS, 5);
    b.hrword |= BSF_APPEARED;
    AddBattingStat(&game.players[4], nullptr, BS_HOMERUNS);
    EXPECT_EQ(GetBattingCounter(b, BC_HOMERUNS), 127u);
    EXPECT_EQ(GetBattingCounter(b, BC_ASSISTS), 5u);
    EXPECT_TRUE(b.hrword & BSF_APPEARED);
    SetBattingCounter(b, BC_TRIPLES, 31);
    AddBattingStat(&game.players[4], nullptr, BS_TRIPLES);
    EXPECT_EQ(GetBattingCounter(b, BC_TRIPLES), 31u);
    EXPECT_EQ(GetBattingCounter(b, BC_PUTOUTS), 0u);
}

TEST_F(Stats, APlayerAppearsOnceAndAPitcherPitchesToday)
{
    game.gameday = 117;
    FIELD_PLAYER *p = &game.players[11]; // visitors' pitcher, slot 1
    SetBattingCounter(bat(1, 1, BOX_GAME), BC_GAMES, 255);
    EXPECT_EQ(NotePlayerAppeared(p), 0);
    EXPECT_EQ(GetBattingCounter(bat(1, 1, BOX_GAME), BC_GAMES), 255u);
    EXPECT_TRUE(bat(1, 1, BOX_GAME).hrword & BSF_APPEARED);
    EXPECT_EQ(GetPitcherField(game.pitchers[1][1], PF_LASTPITCHED), 117u);
    EXPECT_EQ(NotePlayerAppeared(p), 1);

    FIELD_PLAYER *c = &game.players[10]; // the catcher keeps his day
    EXPECT_EQ(NotePlayerAppeared(c), 0);
    EXPECT_EQ(NotePlayerAppeared(c), 1);
    EXPECT_EQ(GetBattingCounter(bat(1, 0, BOX_GAME), BC_GAMES), 1u);
    EXPECT_EQ(GetPitcherField(game.pitchers[1][0], PF_LASTPITCHED), 0u);
}

TEST_F(Stats, ChargesFindTheirEntriesAndSlot63MeansTheCurrentPitcher)
{
    game.curpitcher[0] = 6;
    ChargeEarnedRun(0, 2);
    ChargeEarnedRun(0, NOPITCHERSLOT);
    CreditWin(0, 6);
    ChargeLoss(1, 3);
    ChargeError(1, 8);
    EXPECT_EQ(GetEarnedRuns(0, 2, 1), 1);
    EXPECT_EQ(GetEarnedRuns(0, 6, 1), 1);
    EXPECT_EQ(GetWins(0, 6, 1), 1);
    EXPECT_EQ(GetLosses(1, 3, 1), 1);
    EXPECT_EQ(GetErrors(1, 8, 1), 1);
    // A slot without a pitcher index has no pitching entry.
    game.pitchidx[0][20] = 255;
    PITCHING_BOX before[STAFFSIZE];
    std::memcpy(before, game.pitchbox[0], sizeof before);
    ChargeEarnedRun(0, 20);
    EXPECT_EQ(std::memcmp(before, game.pitchbox[0], sizeof before), 0);
}

TEST_F(Stats, EraTexts)
{
    struct {
        int32_t earned, outs;
        const char *text;
    } rows[] = {
        // Each width rounded at its own last place, halves up.
        {32, 250, "3.46"},    // 3.456
        {1, 21, "1.29"},      // 1.2857
        {3, 26, "3.12"},      // 3.1154
        {37, 100, "9.99"},    // 9.99 exactly
        {1000, 2701, "10.0"}, // 9.9963 rounds into the next width
        {241, 540, "12.1"},   // 12.05
        {526, 135, "105"},    // 105.2
        {1, 27, "1.00"},      {0, 27, "0.00"},    {0, 0, "0.00"}, {3, 1, "81.0"},
        {1000, 3, "9000"},    {20000, 1, "5400"}, // 540000, cut to four characters
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        setpit(1, 4, PC_EARNEDRUNS, row.earned);
        setpit(1, 4, PC_OUTS, row.outs);
        char text[STATTEXTSIZE];
        FormatEra(1, 4, text, 1);
        EXPECT_STREQ(text, row.text);
    }
}

TEST_F(Stats, RateTexts)
{
    char text[STATTEXTSIZE];
    // 3 for 3: "1.00"; slugging of a single, a double and a home run = 2333.
    setbat(0, 5, BC_SINGLES, 1);
    setbat(0, 5, BC_DOUBLES, 1);
    setbat(0, 5, BC_HOMERUNS, 1);
    setbat(0, 5, BC_ATBATS, 3);
    EXPECT_EQ(FormatBattingAvg(0, 5, text, 1), 1000);
    EXPECT_STREQ(text, "1.00");
    EXPECT_EQ(FormatSlugging(0, 5, text, 1), 2333);
    EXPECT_STREQ(text, "2.33");
    setbat(0, 7, BC_DOUBLES, 1); // a double and a triple in 3: 1.6667
    setbat(0, 7, BC_TRIPLES, 1);
    setbat(0, 7, BC_ATBATS, 3);
    EXPECT_EQ(FormatSlugging(0, 7, text, 1), 1667);
    EXPECT_STREQ(text, "1.67");
    // 3 hits in 8 at-bats, 2 walks and a sacrifice fly: .375, OBP 5/11.
    setbat(0, 5, BC_ATBATS, 8);
    setbat(0, 5, BC_WALKS, 2);
    setbat(0, 5, BC_SACFLIES, 1);
    EXPECT_EQ(FormatBattingAvg(0, 5, text, 1), 375);
    EXPECT_STREQ(text, ".375");
    EXPECT_EQ(FormatSlugging(0, 5, text, 1), 875);
    EXPECT_STREQ(text, ".875");
    EXPECT_EQ(FormatOnBasePct(0, 5, text, 1), 455); // .4545 rounds up
    EXPECT_STREQ(text, ".455");
    // Rates without a divisor: an empty text, except the batting average.
    EXPECT_EQ(FormatBattingAvg(0, 6, text, 1), 0);
    EXPECT_STREQ(text, ".000");
    std::strcpy(text, "xx");
    EXPECT_EQ(FormatOnBasePct(0, 6, text, 1), 0);
    EXPECT_STREQ(text, "");
    std::strcpy(text, "xx");
    EXPECT_EQ(FormatFieldingPct(0, 6, text, 1), 0);
    EXPECT_STREQ(text, "");
    std::strcpy(text, "xx");
    EXPECT_EQ(FormatStealPct(0, 6, text, 1), 0);
    EXPECT_STREQ(text, "");
    std::strcpy(text, "xx");
    EXPECT_EQ(FormatWinPct(0, 6, text, 1), 0);
    EXPECT_STREQ(text, "");
    // Fielding 9 chances, 1 error: .889; steals 3 of 4: .750; 2-1: .667 (rounded).
    setbat(0, 6, BC_PUTOUTS, 6);
    setbat(0, 6, BC_ASSISTS, 2);
    setbat(0, 6, BC_ERRORS, 1);
    EXPECT_EQ(FormatFieldingPct(0, 6, text, 1), 889);
    EXPECT_STREQ(text, ".889");
    setbat(0, 6, BC_STOLEN, 3);
    setbat(0, 6, BC_CAUGHT, 1);
    EXPECT_EQ(FormatStealPct(0, 6, text, 1), 750);
    EXPECT_STREQ(text, ".750");
    setpit(0, 6, PC_WINS, 2);
    setpit(0, 6, PC_LOSSES, 1);
    EXPECT_EQ(FormatWinPct(0, 6, text, 1), 667);
    EXPECT_STREQ(text, ".667");
    setpit(0, 6, PC_WINS, 3); // 3-4: .4286
    setpit(0, 6, PC_LOSSES, 4);
    EXPECT_EQ(FormatWinPct(0, 6, text, 1), 429);
    EXPECT_STREQ(text, ".429");
    // Uniform number 127 reads "00".
    SetAttr(game.attribs[1][2], AF_UNIFORM, 127);
    FormatUniformNumber(1, 2, text);
    EXPECT_STREQ(text, "00");
    SetAttr(game.attribs[1][2], AF_UNIFORM, 7);
    FormatUniformNumber(1, 2, text);
    EXPECT_STREQ(text, "7");
}

TEST_F(Stats, PlayerOfTheGameComesFromTheWinners)
{
    // Home wins 5-3. Slot 3: a home run, 2 RBI, a run = 20 + 20 + 3 = 43.
    // Slot 1, a pitcher: 9 strike-outs = 45. Slot 7: 44 putouts = 44.
    game.linescore[0][0] = 5;
    game.linescore[1][0] = 3;
    setbat(0, 3, BC_HOMERUNS, 1);
    setbat(0, 3, BC_RBI, 2);
    setbat(0, 3, BC_RUNS, 1);
    SetAttr(game.attribs[0][1], AF_POSITION, POS_P);
    setpit(0, 1, PC_STRIKEOUTS, 9);
    setbat(0, 7, BC_PUTOUTS, 44);
    setbat(1, 4, BC_HOMERUNS, 5); // a loser's feats do not count
    int32_t side = -1, slot = -1;
    FindPlayerOfGame(&side, &slot);
    EXPECT_EQ(side, 0);
    EXPECT_EQ(slot, 1);
    // A tie goes to side 1; nobody scoring there leaves the slot alone.
    game.linescore[1][0] = 5;
    setbat(1, 4, BC_HOMERUNS, 0);
    slot = 17;
    FindPlayerOfGame(&side, &slot);
    EXPECT_EQ(side, 1);
    EXPECT_EQ(slot, 17);
}

TEST_F(Stats, TopHittersOfBothSides)
{
    // Home slot 2: at-bat, double, 1 RBI = 2 + 7 = 9. Visitors slot 5: home
    // run and its run and RBI = 10 + 3 + 7 = 20. Home slot 8: a single =
    // 1. Visitors slot 6: a stolen base without an at-bat = 0.
    setbat(0, 2, BC_ATBATS, 1);
    setbat(0, 2, BC_DOUBLES, 1);
    setbat(0, 2, BC_RBI, 1);
    setbat(1, 5, BC_ATBATS, 1);
    setbat(1, 5, BC_HOMERUNS, 1);
    setbat(1, 5, BC_RUNS, 1);
    setbat(1, 5, BC_RBI, 1);
    setbat(0, 8, BC_ATBATS, 4);
    setbat(0, 8, BC_SINGLES, 1);
    setbat(1, 6, BC_STOLEN, 4);
    int32_t slots[3], sides[3];
    FindTopHitters(3, slots, sides);
    EXPECT_EQ(sides[0], 1);
    EXPECT_EQ(slots[0], 5);
    EXPECT_EQ(sides[1], 0);
    EXPECT_EQ(slots[1], 2);
    EXPECT_EQ(sides[2], 0);
    EXPECT_EQ(slots[2], 8);
}
