// The league leaders screen: the values as the panel prints them, the
// block filled with names and teams, lines without a qualified player,
// and the screen run whole on the sample disc's banks.
#include "screentest.h"
#include "frontend/leaders.h"
#include "frontend/screens.h"
#include "league/deftables.h"
#include "league/loadsave.h"
#include "league/store.h"
#include "game/fetext.h"

#include <cstring>

namespace
{

TEST(LeaderValues, AsThePanelPrintsThem)
{
    struct CASE {
        int32_t category, value;
        const char *text;
    };
    const CASE cases[] = {
        {LC_HOMERUNS, 52, "52"},      {LC_RBI, 0, "0"},
        {LC_STOLENBASES, 117, "117"}, {LC_WINPCT, 667, "66.7"},
        {LC_WINPCT, 1000, "100.0"},   {LC_WINPCT, 5, "0.5"},
        {LC_ERA, 472, "4.72"},        {LC_ERA, 5, "0.05"},
        {LC_ERA, 1205, "12.05"},      {LC_ERA, LEADER_NOERA, "-"},
        {LC_SLUGGING, 1234, "1.234"}, {LC_SLUGGING, 999, ".999"},
        {LC_AVERAGE, 456, ".456"},    {LC_AVERAGE, 7, ".007"},
        {LC_AVERAGE, 1000, "1.000"},
    };
    for (const CASE &c : cases) {
        char text[16];
        FormatLeaderValue(text, c.category, c.value);
        EXPECT_STREQ(text, c.text) << c.category << " " << c.value;
    }
}

struct LeadersScreen : ScreenTest {
    std::vector<DB_PLAYER> players = makeleague();
    std::vector<uint8_t> block = std::vector<uint8_t>(LEADERSBLOCK);
    // Views the byte block as an array of pages, laid out [kind][league][category].
    LEADERS_PAGE *pages() { return (LEADERS_PAGE *)block.data(); }

    // Writes the database from `players` as it stands now, so a test must change `players` before
    // calling this. The ASSERT ends only this helper on failure, not the test.
    void load()
    {
        pc.write("DATA/PLAYERS.ATT", playerdbbytes(players));
        LoadPlayerDatabase();
        InitMasterSave();
        ReopenMasterSave();
        ASSERT_NE(mastersave, nullptr);
    }
    void TearDown() override
    {
        CloseMasterSave();
        FreePlayerDatabase();
    }
    // League 0's pitchers in roster order.
    std::vector<int> leaguepitchers()
    {
        std::vector<int> ids;
        // Teams 0 to 13 make up league 0, the same range the fill test checks for league 0's
        // leaders.
        for (int team = 0; team < 14; team++) {
            const DEFAULT_ROSTER &r = defaultrosters.team[team];
            for (int i = 0; i < r.count; i++)
                if (players[r.ids[i]].position == POS_P) ids.push_back(r.ids[i]);
        }
        return ids;
    }
};

TEST_F(LeadersScreen, FewerThanTenQualifiedLeaveDashLines)
{
    // Three of league 0's pitchers pitched 200 innings, nobody else any.
    std::vector<int> ids = leaguepitchers();
    ASSERT_GE(ids.size(), 3u);
    // Zeroing every league 0 pitcher's outs leaves only the three set below with innings.
    for (int id : ids)
        players[id].pitching[DBPIT_OUTS] = 0;
    // 600 outs are 200 innings at three outs an inning. 540 outs give 180.
    const int outs[3] = {600, 600, 540}, earned[3] = {105, 53, 142};
    for (int i = 0; i < 3; i++) {
        players[ids[i]].pitching[DBPIT_OUTS] = (uint16_t)outs[i];
        players[ids[i]].pitching[DBPIT_EARNEDRUNS] = (uint16_t)earned[i];
    }
    load();
    FillLeaders(pages(), 0);
    const LEADERS_PAGE *page = LeadersPage(pages(), 0, 0, LC_ERA);
    // 53 x 2700 / 600 = 238.5 and 105 x 2700 / 600 = 472.5, rounded up;
    // 142 x 2700 / 540 = 710.
    const int order[3] = {1, 0, 2};
    const char *values[3] = {"2.39", "4.73", "7.10"};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(page->ids[i], ids[order[i]]);
        char value[16];
        const char *team, *name;
        LeaderLineTexts(page, LC_ERA, i, value, &team, &name);
        EXPECT_STREQ(value, values[i]);
        EXPECT_STREQ(name, players[ids[order[i]]].name.c_str());
        int32_t t, s;
        // The page's team and the printed nickname must match the team the player is found on.
        ASSERT_TRUE(FindPlayerTeam(ids[order[i]], &t, &s));
        EXPECT_EQ(page->teams[i], t);
        EXPECT_STREQ(team, FE_GetText(FET_NICKNAMES + t));
    }
    // Past the three qualified pitchers, each line holds id -1 and an empty name, and all three of
    // its texts print as "-".
    for (int i = 3; i < LEADERLINES; i++) {
        EXPECT_EQ(page->ids[i], -1);
        EXPECT_EQ(page->names[i][0], 0);
        char value[16];
        const char *team, *name;
        LeaderLineTexts(page, LC_ERA, i, value, &team, &name);
        EXPECT_STREQ(value, "-");
        EXPECT_STREQ(team, "-");
        EXPECT_STREQ(name, "-");
    }
    // Without a started season the current season's half stays empty.
    const LEADERS_PAGE *current = LeadersPage(pages(), 1, 0, LC_HOMERUNS);
    for (int i = 0; i < LEADERLINES; i++)
        EXPECT_EQ(current->names[i][0], 0);
    // The block's pages lie [kind][league][category].
    EXPECT_EQ((uint8_t *)LeadersPage(pages(), 1, 1, LC_STOLENBASES) - block.data(),
              27 * (int)sizeof(LEADERS_PAGE));
}

TEST_F(LeadersScreen, TheSampleLeagueFillsEveryListOfLastSeason)
{
    load();
    FillLeaders(pages(), 0);
    // In both leagues, every category of last season has a first line with a player on one of that
    // league's fourteen teams.
    for (int league = 0; league < 2; league++)
        for (int c = 0; c < LEADERCATEGORIES; c++) {
            const LEADERS_PAGE *page = LeadersPage(pages(), 0, league, c);
            EXPECT_GE(page->ids[0], 0) << league << " " << c;
            EXPECT_NE(page->names[0][0], 0) << league << " " << c;
            int firstteam = league ? 14 : 0;
            EXPECT_GE(page->teams[0], firstteam);
            EXPECT_LT(page->teams[0], firstteam + 14);
        }
}

TEST_F(LeadersScreen, RunsWholeAndGivesEverythingBack)
{
    // The screen's banks and font are written before the database and save are opened.
    files({"leaders.fsh", "spinball.fsh", "balls.fsh", "med.ffn"});
    load();
    // The flow was entered from the manager screen, so leaving the leaders with Esc should lead
    // back to it.
    atflow(flowexhib, 0, SCREEN_MANAGER);
    curscreen = SCREEN_LEADERS;
    feparam.word[0] = 0;
    // The panel opens, turns a category, changes league, closes; the
    // season key is refused without a season; then back.
    script("+1500 tap enter\n+400 tap left\n+400 tap up\n+400 tap slash\n+400 tap enter\n"
           "+600 tap esc\n");
    // Runs until the scripted keys take the screen out. Enter opens the panel, left turns the
    // category, up changes league, slash is the refused season key, Enter closes, and Esc leaves.
    FE_RunLeaders();
    expectreleased();
    EXPECT_EQ(nextscreen, SCREEN_MANAGER);
}

} // namespace
