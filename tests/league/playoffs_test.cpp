// Playoffs: the bracket set up, winners moving on as team A or team B, the
// later series built with their lengths once both teams are known, the
// current series after each win, the season's wild card kept from the home
// advantage, and slot selection.
#include "leaguetest.h"
#include "league/playoffs.h"
#include "league/plstats.h"
#include "league/season.h"
#include "league/seasonres.h"
#include "league/simulate.h"
#include "game/game.h"

#include <cstring>
#include <vector>

namespace
{

struct Playoffs : League {
    void SetUp() override
    {
        League::SetUp();
        start();
        gv.mode = 2;
        SetGameType(GT_PLAYOFFS);
        gv.playofflenlea = 1; // 3 games
        gv.playofflenwor = 2; // 5 games
    }
    // The current series' next game ends with the home side ahead (or the
    // visitors), recorded as a playoff game.
    int32_t play(int homewins, int tie = 0)
    {
        EXPECT_EQ(LaunchPlayoffGame(1), 1);
        game.inning = 9;
        game.linescore[SIDE_HOME][0] = (uint8_t)(tie ? 1 : homewins ? 3 : 0);
        game.linescore[SIDE_AWAY][0] = (uint8_t)(tie ? 1 : homewins ? 0 : 3);
        return RecordPlayoffGame();
    }
    static uint32_t team(const SERIES_REC &s, SERIES_FIELD f) { return GetSeriesField(&s, f); }
};

TEST_F(Playoffs, TheStandaloneBracketIsSetUpWithTheFixedPairings)
{
    ASSERT_EQ(NewPlayoffs(standalonepairings, 1, 4, 3), 1);
    PLAYOFF_REC *b = AccessPlayoffs();
    const int32_t teams[4][2] = {{6, 1}, {12, 3}, {25, 20}, {14, 24}};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(team(b->series[i], SR_TEAMA), (uint32_t)teams[i][0]);
        EXPECT_EQ(team(b->series[i], SR_TEAMB), (uint32_t)teams[i][1]);
        EXPECT_EQ(team(b->series[i], SR_LENGTH), 1u);
        EXPECT_EQ(team(b->series[i], SR_INNINGS), 3u);
        EXPECT_EQ(team(b->series[i], SR_INJURY), 4u);
    }
    for (int i = 4; i < 7; i++)
        EXPECT_EQ(uint32_t{b->series[i].word}, 63u | 63u << 6) << i;
    EXPECT_EQ(b->current, 0);
    EXPECT_EQ(IsModeStarted(SLOT_PLAYOFFS), 1);
    ASSERT_EQ(SaveMaster(), 1);
    EXPECT_EQ(filei32(master(), 78610), 1); // the set-up bit
}

TEST_F(Playoffs, WinnersMoveOnAndTheCurrentSeriesFollows)
{
    ASSERT_EQ(NewPlayoffs(standalonepairings, 1, 0, 1), 1);
    PLAYOFF_REC *b = AccessPlayoffs();
    // One-game first round, all at team A's park: home wins, home loses...
    const struct {
        int homewins;
        int32_t result, round, current;
    } steps[] = {{1, 1, 5, 1}, {0, 2, 5, 2}, {0, 2, 5, 3}, {1, 1, 5, 4}};
    for (auto &s : steps) {
        EXPECT_EQ(play(s.homewins), s.result);
        EXPECT_EQ(playoffround, s.round);
        EXPECT_EQ(b->current, s.current);
    }
    // Series 4: 6 (from series 0) v 3 (from series 1), best of 3;
    // series 5: 20 v 14.
    EXPECT_EQ(team(b->series[4], SR_TEAMA), 6u);
    EXPECT_EQ(team(b->series[4], SR_TEAMB), 3u);
    EXPECT_EQ(team(b->series[4], SR_LENGTH), 3u);
    EXPECT_EQ(team(b->series[5], SR_TEAMA), 20u);
    EXPECT_EQ(team(b->series[5], SR_TEAMB), 14u);
    EXPECT_EQ(team(b->series[5], SR_SWAPPED), 0u);
    EXPECT_EQ(team(b->series[6], SR_LENGTH), 0u); // not built yet
    // Series 4 in two games at team B's, then team A's park.
    EXPECT_EQ(play(1), 0); // 3 at home beats 6
    EXPECT_EQ(game.team[SIDE_HOME], 3);
    EXPECT_EQ(play(1), 0); // 6 at home beats 3
    EXPECT_EQ(play(0), 2); // 3 wins away
    EXPECT_EQ(playoffround, 6);
    EXPECT_EQ(b->current, 5);
    EXPECT_EQ(team(b->series[6], SR_TEAMA), 3u);
    EXPECT_EQ(team(b->series[6], SR_TEAMB), 63u);
    EXPECT_EQ(play(0), 0); // series 5, game 1 at 14's: 20 wins
    EXPECT_EQ(play(0), 0); // game 2 at 20's: 14 wins
    EXPECT_EQ(play(1), 1); // 20 wins at home
    EXPECT_EQ(b->current, 6);
    EXPECT_EQ(team(b->series[6], SR_TEAMB), 20u);
    EXPECT_EQ(team(b->series[6], SR_LENGTH), 5u);
    EXPECT_EQ(IsPlayoffFinalDecided(b), 0);
    EXPECT_EQ(play(0), 0); // the final's first two at team B's (20)
    EXPECT_EQ(play(0), 0);
    EXPECT_EQ(play(1), 1); // 3 wins three
    EXPECT_EQ(playoffround, 7);
    EXPECT_EQ(IsPlayoffFinalDecided(b), 1);
    EXPECT_EQ(b->current, 6);
    EXPECT_EQ(LaunchPlayoffGame(0), 0);
}

TEST_F(Playoffs, ATiedSeriesWithAllGamesPlayedStaysCurrentAndSelectable)
{
    ASSERT_EQ(NewPlayoffs(standalonepairings, 1, 0, 1), 1);
    PLAYOFF_REC *b = AccessPlayoffs();
    EXPECT_EQ(play(1, 1), 0);
    EXPECT_EQ(b->current, 0);
    EXPECT_EQ(IsBracketSlotSelectable(b, 0), 1);
    EXPECT_EQ(IsBracketSlotSelectable(b, 1), 1);
    EXPECT_EQ(play(1), 1);
    EXPECT_EQ(b->current, 1);
    EXPECT_EQ(IsBracketSlotSelectable(b, 0), 0);
}

TEST_F(Playoffs, SlotsOfDecidedOrUnbuiltSeriesAreSkipped)
{
    ASSERT_EQ(NewPlayoffs(standalonepairings, 1, 0, 1), 1);
    PLAYOFF_REC *b = AccessPlayoffs();
    for (int i = 0; i < 4; i++)
        play(1);
    // Slots 0-7 decided, 8-11 the league series, 12-13 the final unbuilt.
    const struct {
        int32_t from, step, to;
    } cases[] = {{0, 1, 8}, {8, -1, 11}, {11, 1, 8}, {9, 1, 10}};
    for (auto &c : cases)
        EXPECT_EQ(NextSelectableSlot(b, c.from, c.step), c.to) << c.from << " " << c.step;
    EXPECT_EQ(IsBracketSlotSelectable(b, 12), 0);
}

TEST_F(Playoffs, ARoundOfGamesCountsItsDaysFromTheStage)
{
    ASSERT_EQ(NewPlayoffs(standalonepairings, 3, 0, 1), 1);
    PLAYOFF_REC *b = AccessPlayoffs();
    EXPECT_EQ(GetPlayoffDaysUsed(b), 0);
    EXPECT_EQ(GetPlayoffRestDays(b, 6), 2); // no game played yet
    EXPECT_EQ(GetPlayoffRestDays(b, 7), 1); // not in the bracket
    play(1);                                // game 1 at team B's (1)
    EXPECT_EQ(GetPlayoffDaysUsed(b), 2);    // a game and a travel day
    EXPECT_EQ(GetPlayoffRestDays(b, 6), 2);
    play(1);
    play(1); // 6 wins two at home
    EXPECT_EQ(b->current, 1);
    for (int i = 0; i < 12; i++) // three games a series
        if (b->current < 4) play(1);
    ASSERT_EQ(b->current, 4);
    EXPECT_EQ(GetPlayoffDaysUsed(b), 8);
}

struct SeasonPlayoffs : Playoffs {
    SEASON_REC *season = nullptr;
    void SetUp() override
    {
        Playoffs::SetUp();
        gv.mode = 1;
        season = LocateSeasonBlock();
        ASSERT_NE(season, nullptr);
        for (int i = 0; i < 8; i++)
            season->winners[i] = (int8_t)(i + 1);
    }
};

TEST_F(SeasonPlayoffs, AWildCardWinningSeriesZeroBecomesTeamBOfSeriesFour)
{
    // Series 0: the league-0 wild card (7) at the division winner 1; series
    // 1: 2 v 3; series 2: the league-1 wild card (8) at 4; series 3: 5 v 6.
    const PLAYOFF_PAIRING pairings[4] = {{1, 7, 0}, {2, 3, 0}, {4, 8, 0}, {5, 6, 0}};
    PLAYOFF_REC *b = GetBracket();
    ASSERT_EQ((void *)b, (void *)season->playoffs);
    ASSERT_EQ(SeedSeasonPlayoffs(b, pairings, 2, 9), 1);
    EXPECT_EQ(team(b->series[0], SR_LENGTH), 5u);
    // Series 0: 7 wins games 1-2 at home, then game 3 at 1's.
    play(1);
    play(1);
    play(0);
    ASSERT_EQ(b->current, 1);
    ASSERT_EQ(GetSeriesWinner(&b->series[0]), 2);
    while (b->current == 1)
        play(1);
    // Series 4: the wild card 7 came from series 0 as team A: swapped.
    EXPECT_EQ(team(b->series[4], SR_TEAMB), 7u);
    EXPECT_EQ(team(b->series[4], SR_SWAPPED), 1u);
    EXPECT_EQ(team(b->series[4], SR_LENGTH), 7u);
    EXPECT_EQ(team(b->series[4], SR_INJURY), 2u);
    EXPECT_EQ(team(b->series[4], SR_INNINGS), 9u);
    // Series 2: the division winner 4 wins; series 5 is not swapped.
    while (b->current == 2)
        play(1);
    while (b->current == 3)
        play(1);
    EXPECT_EQ(team(b->series[5], SR_TEAMA), 4u);
    EXPECT_EQ(team(b->series[5], SR_SWAPPED), 0u);
}

TEST_F(SeasonPlayoffs, ASeasonsPlayoffsRunToAChampionInTableB)
{
    const PLAYOFF_PAIRING pairings[4] = {{1, 7, 0}, {2, 3, 0}, {15, 8, 0}, {16, 17, 0}};
    ASSERT_EQ(SeedSeasonPlayoffs(GetBracket(), pairings, 0, 1), 1);
    season->control3 = PutSeasonField(season->control3, SC3_PLAYOFFS, 1);
    SetGameType(GT_PLAYOFFS);
    std::vector<uint8_t> tablea((const uint8_t *)mastersave->battinga,
                                (const uint8_t *)mastersave->battinga +
                                    sizeof mastersave->battinga);
    std::vector<uint8_t> pitchinga((const uint8_t *)mastersave->pitchinga,
                                   (const uint8_t *)mastersave->pitchinga +
                                       sizeof mastersave->pitchinga);
    PLAYOFF_REC *b = GetBracket();
    // At most 4 x 5 + 2 x 7 + 7 games, each one simulated as the schedule
    // screen does in the playoffs stage.
    int games = 0, won = 0;
    while (!IsPlayoffFinalDecided(b) && games < 60) {
        LaunchScheduledGame(1, 0, 0);
        game.type = 1;
        SimulateGame();
        game.type = 0;
        int32_t r = RecordSeasonResult();
        if (r == 1 || r == 2) won++;
        games++;
    }
    EXPECT_EQ(IsPlayoffFinalDecided(b), 1);
    EXPECT_EQ(won, 7);
    EXPECT_GE(games, 4 * 3 + 2 * 4 + 4);
    EXPECT_EQ(playoffround, 7);
    // The season's figures stand; the playoffs' went to table B.
    EXPECT_EQ(std::memcmp(tablea.data(), mastersave->battinga, tablea.size()), 0);
    EXPECT_EQ(std::memcmp(pitchinga.data(), mastersave->pitchinga, pitchinga.size()), 0);
    int32_t atbats = 0;
    for (int32_t slot = 0; slot < ROSTERPLACES; slot++) {
        BATTING_STATS s;
        GetBattingStats(1, slot, &s, STATS_SERIES);
        atbats += (int32_t)GetBattingCounter(s, BC_ATBATS);
    }
    EXPECT_GT(atbats, 0); // team 1 played at least three games
}

} // namespace
