// Create-a-player run whole on the sample disc's banks: a name typed from
// the key ring and a player stored in the first free slot, leaving without
// storing, a blank name sent back to the profile, a preset typed, and a
// full pool whose created player is overwritten in his own slot.
#include "screentest.h"
#include "discfonts.h"
#include "frontend/createpl.h"
#include "frontend/creatlib.h"
#include "frontend/screens.h"
#include "league/loadsave.h"
#include "league/store.h"

#include <cstring>

namespace
{

struct CreateScreen : ScreenTest {
    CreateScreen()
    {
        files({"createpl.fsh", "creatpal.fsh", "spinball.fsh"});
        BYTES font;
        std::string error;
        EXPECT_TRUE(makefontfile("20.fnt", font, error)) << error;
        pc.write("art/20.fnt", font);
        pc.write("DATA/PLAYERS.ATT", playerdbbytes(makeleague()));
        LoadPlayerDatabase();
        InitMasterSave();
        ReopenMasterSave();
        atflow(flowexhib, 0, SCREEN_MANAGER);
        curscreen = SCREEN_CREATEPLAYER;
    }
    void TearDown() override
    {
        CloseMasterSave();
        FreePlayerDatabase();
    }
    // The keys of a text, one tap each.
    static std::string typed(const char *text)
    {
        std::string s;
        for (const char *c = text; *c; c++)
            s += std::string("+150 tap ") +
                 (*c == ' ' ? std::string("space") : std::string(1, *c)) + "\n";
        return s;
    }
    void run(const std::string &keys)
    {
        script(keys.c_str());
        FE_RunCreatePlayer();
        expectreleased();
        EXPECT_EQ(nextscreen, SCREEN_MANAGER);
    }
};

TEST_F(CreateScreen, ATypedNameIsStoredInTheFirstFreeSlot)
{
    // Name entry, the name, Enter to the batter page, Enter to finish.
    run("+1500 tap slash\n" + typed("tom kidd") + "+300 tap enter\n+500 tap enter\n");
    EXPECT_EQ(GetCreatedPlayerId(0), 701);
    EXPECT_STREQ(GetCreatedPlayerName(0), "tom kidd");
    EXPECT_EQ(GetFreeAgentRoster()->ids[0], 701);
    EXPECT_EQ(GetAttr(*GetCreatedPlayerAttr(0), AF_TEAM), (uint32_t)TEAM_FREEAGENTS);
    // The save on disc holds him too.
    CloseMasterSave();
    ReopenMasterSave();
    EXPECT_STREQ(GetCreatedPlayerName(0), "tom kidd");
}

TEST_F(CreateScreen, LeavingOrABlankNameStoresNothing)
{
    run("+1500 tap down\n+300 tap right\n+300 tap esc\n"); // from the profile
    EXPECT_EQ(CreateScreenState(), 1);
    run("+1500 tap slash\n+300 tap enter\n+500 tap esc\n"); // a blank name
    EXPECT_EQ(CreateScreenState(), 1);
    // Ratings finished without a name: to name entry, then Esc and out.
    run("+1500 tap enter\n+300 tap enter\n+300 tap esc\n+300 tap esc\n");
    EXPECT_EQ(CountFreeAgents(), 0);
    EXPECT_EQ(GetCreatedPlayerId(0), -1);
}

TEST_F(CreateScreen, APresetNameBringsItsValues)
{
    // Ivo Marchetti: a rookie shortstop, number 11.
    run("+1500 tap slash\n" + typed("ivo marchetti") + "+300 tap enter\n+500 tap enter\n");
    ASSERT_EQ(GetCreatedPlayerId(0), 701);
    const PLAYER_ATTR &a = *GetCreatedPlayerAttr(0);
    EXPECT_EQ(GetAttr(a, AF_POSITION), (uint32_t)POS_SS);
    EXPECT_EQ(GetAttr(a, AF_UNIFORM), 11u);
    EXPECT_EQ(GetAttr(a, AF_PRO), 0u);
    EXPECT_EQ(GetAttr(a, AF_HEIGHT), 70u);
    EXPECT_EQ(GetAttr(a, AF_WEIGHT), 175u);
    EXPECT_EQ(GetAttr(a, AF_EYE), 5u);
    EXPECT_EQ(GetAttr(a, AF_REACTION), 4u);
}

TEST_F(CreateScreen, AFullPoolOverwritesAPlayerInHisOwnSlot)
{
    CREATED_PLAYER p;
    NewCreatedPlayer(&p);
    std::strcpy(p.name, "Pool Filler");
    p.confirmed = 1;
    for (int i = 0; i < ROSTERPLACES; i++)
        ASSERT_EQ(StoreCreatedPlayer(&p), i);
    ASSERT_EQ(CountFreeAgents(), ROSTERPLACES);
    // Slot 0 chosen; the profile, the ratings, name entry with the caret
    // on the first letter: backspace is refused there, x replaces the P;
    // the name taken, the ratings finished.
    run("+1500 tap enter\n+300 tap enter\n+300 tap enter\n+300 tap backspace\n+200 tap x\n"
        "+300 tap enter\n+500 tap enter\n");
    EXPECT_EQ(GetCreatedPlayerId(0), 701);
    EXPECT_STREQ(GetCreatedPlayerName(0), "xool Filler");
    EXPECT_STREQ(GetCreatedPlayerName(1), "Pool Filler");
    EXPECT_EQ(CountFreeAgents(), ROSTERPLACES);
    // Leaving from the choice stores nothing.
    run("+1500 tap down\n+300 tap esc\n");
    EXPECT_EQ(CreateScreenState(), 0);
}

} // namespace
