// The manager's menu run whole on the sample disc's banks: each item's
// screen and preparation, an item whose screen is not in the program
// refused, create-a-player refused without a master save, and the master
// save made for the trades and filled with the defaults as the menu closes.
#include "screentest.h"
#include "frontend/manager.h"
#include "frontend/screens.h"
#include "league/loadsave.h"
#include "league/store.h"

#include <cstring>

namespace
{

struct ManagerMenu : ScreenTest {
    SCREENHANDLER saved[NUMSCREENS + 1];
    ManagerMenu()
    {
        std::memcpy(saved, screentab, sizeof saved);
        files({"manager.fsh", "spinball.fsh", "balls.fsh"});
        pc.write("DATA/PLAYERS.ATT", playerdbbytes(makeleague()));
        LoadPlayerDatabase();
    }
    void TearDown() override
    {
        std::memcpy(screentab, saved, sizeof saved);
        CloseMasterSave();
        FreePlayerDatabase();
    }
    void master()
    {
        InitMasterSave();
        ReopenMasterSave();
        ASSERT_TRUE(MasterInUse());
    }
    int32_t run(const char *keys)
    {
        atflow(flowexhib, 0, SCREEN_MAINMENU);
        curscreen = SCREEN_MANAGER;
        feparam.word[0] = 7;
        script(keys);
        FE_RunManagerMenu();
        expectreleased();
        return nextscreen;
    }
};

TEST_F(ManagerMenu, EachItemLeadsToItsScreen)
{
    master();
    struct CASE {
        const char *keys;
        int32_t screen, param;
    };
    const CASE cases[] = {
        {"+1500 tap enter\n", SCREEN_PLAYERINFO, 0}, // the carousel starts on item 1
        {"+1500 tap left\n+600 tap enter\n", SCREEN_TEAMINFO, 7},
        {"+1500 tap left\n+600 tap left\n+600 tap enter\n", SCREEN_LEADERS, 0},
        {"+1500 tap right\n+600 tap right\n+600 tap enter\n", SCREEN_CREATEPLAYER, 7},
        {"+1500 tap right\n+600 tap enter\n", SCREEN_TRADE, 7},
        {"+1500 tap esc\n", SCREEN_MAINMENU, 7},
    };
    for (const CASE &c : cases) {
        EXPECT_EQ(run(c.keys), c.screen) << c.keys;
        EXPECT_EQ(feparam.word[0], c.param) << c.keys;
    }
}

TEST_F(ManagerMenu, AnItemWithoutItsScreenIsRefused)
{
    master();
    for (int32_t item = 0; item < MANAGERITEMS; item++)
        EXPECT_TRUE(ManagerItemOffered(item)) << item;
    screentab[SCREEN_TEAMINFO] = nullptr;
    EXPECT_FALSE(ManagerItemOffered(MI_TEAMINFO));
    EXPECT_FALSE(ManagerItemOffered(5));
    // Enter on team info does nothing; the menu stays until Esc.
    EXPECT_EQ(run("+1500 tap left\n+600 tap enter\n+900 tap esc\n"), SCREEN_MAINMENU);
}

TEST_F(ManagerMenu, WithoutAMasterSaveTheTradesMakeOne)
{
    // No master save in use: create-a-player is refused, the trades are not.
    gv.flags &= ~GVF_MASTER;
    ASSERT_FALSE(MasterInUse());
    EXPECT_FALSE(ManagerItemOffered(MI_CREATEPLAYER));
    EXPECT_TRUE(ManagerItemOffered(MI_TRADES));
    EXPECT_EQ(run("+1500 tap right\n+600 tap right\n+600 tap enter\n+900 tap esc\n"),
              SCREEN_MAINMENU);
    EXPECT_FALSE(MasterInUse());
    EXPECT_EQ(run("+1500 tap right\n+600 tap enter\n"), SCREEN_TRADE);
    // Made and filled with the league's rosters as the menu closed.
    EXPECT_TRUE(MasterInUse());
    EXPECT_TRUE(gv.flags & GVF_MASTER);
    EXPECT_GT(CountRoster(0), 0);
    EXPECT_EQ(CountFreeAgents(), 0);
    EXPECT_GT(pc.read("KVMASTER.SAV").size(), 0u);
}

} // namespace
