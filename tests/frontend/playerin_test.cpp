// Player information: the team an entry word gives, team stepping modulo
// 28 from the All-Stars, and the screen run whole: a team stepped to, a
// card opened and moved, the season key refused without a season.
#include "screentest.h"
#include "disclineup.h"
#include "frontend/playerin.h"
#include "frontend/screens.h"
#include "league/loadsave.h"
#include "league/plstats.h"

namespace
{

TEST(PlayerInfoTeams, EntryWordsAndStepsModuloTwentyEight)
{
    struct CASE {
        int32_t word, team, next, previous;
    };
    const CASE cases[] = {
        {0, 0, 1, 27},   {13, 13, 14, 12},
        {27, 27, 0, 26}, {28, 28, 1, 27}, // the first All-Star team
        {29, 29, 2, 0},                   // the second: its steps land on 2 and 0
        {30, 0, 1, 27},  {-1, 0, 1, 27},
    };
    for (const CASE &c : cases) {
        int32_t team = PlayerInfoTeam(c.word);
        EXPECT_EQ(team, c.team) << c.word;
        EXPECT_EQ(StepPlayerInfoTeam(team, 1), c.next) << c.word;
        EXPECT_EQ(StepPlayerInfoTeam(team, -1), c.previous) << c.word;
    }
}

struct PlayerInfoScreen : ScreenTest {
    PlayerInfoScreen()
    {
        files({"playerin.fsh", "stand.ffn", "med.ffn", "big.ffn"});
        for (const char *name : {"aarow.fsh", "goldteam.fsh", "slogo.fsh"})
            pc.write(std::string("fegfx/") + name, madefile(name, makelineupbank));
        for (int team : {0, 2, 3}) {
            char name[16];
            std::snprintf(name, sizeof name, "BPICT%02d.fsh", team);
            pc.write(std::string("fegfx/") + name, madefile(name, makelineupbank));
        }
        pc.write("DATA/PLAYERS.ATT", playerdbbytes(makeleague()));
        LoadPlayerDatabase();
        InitMasterSave();
        ReopenMasterSave();
        atflow(flowexhib, 0, SCREEN_MANAGER);
        curscreen = SCREEN_PLAYERINFO;
    }
    void TearDown() override
    {
        CloseMasterSave();
        FreePlayerDatabase();
    }
};

TEST_F(PlayerInfoScreen, FromTheAllStarsToTeamTwoAndItsCards)
{
    feparam.word[0] = 29;
    // Team 2; down twice; the card, down once more on it, the season key
    // refused, the card closed, back.
    script("+1500 tap right\n+400 tap down\n+300 tap down\n+300 tap enter\n+900 tap down\n"
           "+400 tap slash\n+400 tap esc\n+900 tap esc\n");
    FE_RunPlayerInfo();
    expectreleased();
    int32_t team, slot, kind;
    PlayerInfoShown(&team, &slot, &kind);
    EXPECT_EQ(team, 2);
    EXPECT_EQ(slot, 3);
    EXPECT_EQ(kind, STATS_DATABASE);
    EXPECT_EQ(nextscreen, SCREEN_MANAGER);
}

TEST_F(PlayerInfoScreen, TheListScrollsAndStopsAtTheLastSlot)
{
    feparam.word[0] = 3;
    std::string keys = "+1500 tap left\n";
    for (int i = 0; i < 30; i++)
        keys += "+200 tap down\n";
    keys += "+600 tap esc\n";
    script(keys.c_str());
    FE_RunPlayerInfo();
    expectreleased();
    int32_t team, slot, kind;
    PlayerInfoShown(&team, &slot, &kind);
    EXPECT_EQ(team, 2);
    EXPECT_EQ(slot, 24);
}

std::vector<uint8_t> cardpictures[2];
PC_EVENT cardlooks[2];

// A card opened: the list slides right off the screen, none of it left
// standing past the card. The strip above the banner and the columns right
// of the card's edge show the background alone: what they showed with the
// list still in its place and the card closed.
TEST_F(PlayerInfoScreen, AnOpenCardLeavesNothingOfTheListStanding)
{
    feparam.word[0] = 29;
    cardlooks[0].fire = [](PC_EVENT *) { cardpictures[0] = fescreenpixels(); };
    cardlooks[1].fire = [](PC_EVENT *) { cardpictures[1] = fescreenpixels(); };
    pcarm(&cardlooks[0], pcclock_us() + 2500000); // the list
    pcarm(&cardlooks[1], pcclock_us() + 4800000); // the card, fully open
    script("+1500 tap right\n+400 tap down\n+300 tap down\n+300 tap enter\n+2500 tap esc\n"
           "+900 tap esc\n");
    FE_RunPlayerInfo();
    expectreleased();
    ASSERT_EQ(cardpictures[0].size(), (size_t)640 * 480);
    ASSERT_EQ(cardpictures[1].size(), cardpictures[0].size());
    int32_t differ = 0;
    auto compare = [&](int x0, int x1, int y0, int y1) {
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++)
                differ += cardpictures[0][(size_t)y * 640 + x] != cardpictures[1][(size_t)y * 640 + x];
    };
    compare(360, 640, 0, 10);   // above the banner
    compare(636, 640, 10, 440); // right of the card
    EXPECT_EQ(differ, 0);
}

} // namespace
