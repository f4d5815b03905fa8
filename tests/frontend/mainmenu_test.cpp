// The main menu run whole on the sample disc's banks: the modes it offers
// and refuses, the quit question, the quick exhibition, the idle time-out,
// and the save-slot dialog of a series.
#include "screentest.h"
#include "frontend/mainmenu.h"
#include "frontend/screens.h"
#include "league/loadsave.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

namespace
{

// The screens a test lends the table so that a mode is offered; given back
// when the test ends.
struct LentScreens {
    SCREENHANDLER saved[NUMSCREENS + 1];
    LentScreens(std::initializer_list<int32_t> ids)
    {
        std::memcpy(saved, screentab, sizeof saved);
        for (int32_t id : ids)
            screentab[id] = [] {};
    }
    ~LentScreens() { std::memcpy(screentab, saved, sizeof saved); }
};

// Screens taken out of the table for a while: a mode that needs one of
// them is not offered.
struct MissingScreens {
    SCREENHANDLER saved[NUMSCREENS + 1];
    MissingScreens(std::initializer_list<int32_t> ids)
    {
        std::memcpy(saved, screentab, sizeof saved);
        for (int32_t id : ids)
            screentab[id] = nullptr;
    }
    ~MissingScreens() { std::memcpy(screentab, saved, sizeof saved); }
};

struct MainMenu : ScreenTest {
    MainMenu()
    {
        files({"gamesetu.fsh", "spinball.fsh", "balls.fsh", "med.ffn"});
        atflow(flowexhib, 0);
    }
    // The menu until it leaves; the ticks it ran.
    uint32_t run(const char *keys)
    {
        script(keys);
        uint32_t start = tickcount;
        FE_RunMainMenu();
        expectreleased();
        return tickcount - start;
    }
    // A master save for the slot dialogs.
    void league()
    {
        pc.write("DATA/PLAYERS.ATT", playerdbbytes(makeleague()));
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
    std::string slotname(int32_t kind, int row)
    {
        char names[NUMSAVESLOTS * SLOTNAMESIZE] = {};
        ListSlotNames(kind, names);
        return std::string(names + row * SLOTNAMESIZE,
                           strnlen(names + row * SLOTNAMESIZE, SLOTNAMESIZE));
    }
};

// The quit keys at the end of a script: back opens the question on "no".
const char QUIT[] = "+800 tap esc\n+600 tap up\n+600 tap enter\n";

std::string keys(const char *head)
{
    return std::string(head) + QUIT;
}

} // namespace

TEST_F(MainMenu, TheItemShownFirstFollowsTheModeAndTheGameType)
{
    struct {
        int mode, type, item;
    } cases[] = {{1, GT_EXHIBITION, MENU_SEASON},   {2, GT_SERIES, MENU_PLAYOFFS},
                 {0, GT_DERBY, MENU_DERBY},         {0, GT_ALLSTARS, MENU_ALLSTARS},
                 {0, GT_MODEM, MENU_MODEM},         {0, GT_SERIES, MENU_SERIES},
                 {0, GT_PLAYOFFS, MENU_EXHIBITION}, {0, GT_EXHIBITION, MENU_EXHIBITION}};
    for (auto &c : cases) {
        gv.mode = (uint8_t)c.mode;
        SetGameType(c.type);
        EXPECT_EQ(FirstMenuItem(), c.item) << c.mode << " " << c.type;
    }
}

TEST_F(MainMenu, OnlyTheModesWhoseScreensAreAllInTheProgramAreOffered)
{
    // Every mode's screens are in the program: the menu offers every item,
    // and nothing past its ends.
    for (int item = 0; item < MENUITEMS; item++)
        EXPECT_EQ(MenuItemOffered(item), 1) << item;
    EXPECT_EQ(MenuItemOffered(-1), 0);
    EXPECT_EQ(MenuItemOffered(MENUITEMS), 0);
    {
        // The season's schedule missing, the season is not offered.
        MissingScreens missing({SCREEN_SCHEDULE});
        EXPECT_EQ(MenuItemOffered(MENU_SEASON), 0);
        EXPECT_EQ(MenuItemOffered(MENU_SERIES), 1);
    }
    // Without its screen the manager is refused.
    MissingScreens missing({SCREEN_MANAGER});
    EXPECT_EQ(MenuItemOffered(MENU_MANAGER), 0);
}

TEST_F(MainMenu, ExhibitionGoesOnToTheTeamSelect)
{
    run("+1000 tap enter\n");
    EXPECT_EQ(nextscreen, SCREEN_TEAMSELECT);
    EXPECT_EQ(curflow, flowexhib);
    EXPECT_EQ(flowidx, 1);
    EXPECT_EQ(GetGameType(), GT_EXHIBITION);
    EXPECT_EQ(leavefe, 0);
}

TEST_F(MainMenu, OptionsJumpToTheOptionsScreenKeepingTheMode)
{
    // Right turns back: exhibition, playoffs, modem, options.
    run("+1000 tap right\n+400 tap right\n+400 tap right\n+600 tap enter\n");
    EXPECT_EQ(nextscreen, SCREEN_OPTIONS);
    EXPECT_EQ(curflow, flowexhib);
    EXPECT_EQ(flowidx, 0);
    EXPECT_EQ(leavefe, 0);
}

TEST_F(MainMenu, AllStarsGoesToTheControllersAndSetsTheGameUp)
{
    // Left brings the next item to the front: the fourth is the All-Stars.
    run("+1000 tap left\n+400 tap left\n+400 tap left\n+400 tap left\n+600 tap enter\n");
    EXPECT_EQ(nextscreen, SCREEN_CONTROLLERS);
    EXPECT_EQ(curflow, flowallstar);
    EXPECT_EQ(GetGameType(), GT_ALLSTARS);
    EXPECT_EQ(game.team[SIDE_HOME], 29);
    EXPECT_EQ(game.team[SIDE_AWAY], 28);
    EXPECT_EQ(game.stadium, 18);
    EXPECT_EQ(game.inninglimit, 25);
}

TEST_F(MainMenu, AModeWithoutItsScreensIsRefusedAndTheMenuStays)
{
    // Season (third item) without its set-up screen: refused, so back then
    // opens the quit question (a dialog would have taken it).
    MissingScreens missing({SCREEN_SEASONSETUP});
    uint32_t ticks = run(keys("+1000 tap left\n+400 tap left\n+600 tap enter\n").c_str());
    EXPECT_EQ(fequit, 1);
    EXPECT_EQ(nextscreen, 0);
    EXPECT_GE(ticks, 300u);
}

TEST_F(MainMenu, EscInTheQuitQuestionDoesNothingAndNoKeepsTheMenu)
{
    // Back opens the question on "no"; back again does nothing; accept on
    // "no" shuts it; then the quit keys.
    uint32_t ticks = run(keys("+1000 tap esc\n+600 tap esc\n+600 tap enter\n").c_str());
    EXPECT_EQ(fequit, 1);
    EXPECT_EQ(leavefe, 1);
    EXPECT_EQ(nextscreen, 0);
    EXPECT_GE(ticks, 400u); // it went through the whole script
}

TEST_F(MainMenu, SpaceStartsAQuickExhibitionBetweenTwoClubs)
{
    run("+1000 tap space\n");
    EXPECT_EQ(leavefe, 1);
    EXPECT_EQ(fequit + fedemo, 0);
    EXPECT_EQ(GetGameType(), GT_EXHIBITION);
    EXPECT_LT(game.team[SIDE_HOME], NUMCLUBS);
    EXPECT_LT(game.team[SIDE_AWAY], NUMCLUBS);
    EXPECT_NE(game.team[SIDE_HOME], game.team[SIDE_AWAY]);
}

TEST_F(MainMenu, SixtySecondsWithoutANewPressStartTheAttractMode)
{
    SetGameType(GT_ALLSTARS);
    uint32_t ticks = run("");
    EXPECT_EQ(fedemo, 1);
    EXPECT_EQ(leavefe, 1);
    EXPECT_EQ(GetGameType(), GT_EXHIBITION);
    EXPECT_GE(ticks, MENUIDLETICKS);
    EXPECT_LT(ticks, MENUIDLETICKS + 100);
}

TEST_F(MainMenu, TheHelpPanelStandingOpenHoldsTheTimeOut)
{
    // Help stands open for 70 seconds, past the minute; when it shuts the
    // minute starts again, so a choice 5 seconds later still leads on.
    uint32_t ticks = run("+1000 tap f1\n+70000 tap space\n+5000 tap enter\n");
    EXPECT_EQ(fedemo, 0);
    EXPECT_EQ(nextscreen, SCREEN_TEAMSELECT);
    EXPECT_GE(ticks, 7600u);
}

TEST_F(MainMenu, ANewSeriesIsNamedAndGoesToItsSetUp)
{
    league();
    LentScreens lent({SCREEN_SERIESSTANDINGS, SCREEN_SERIESSETUP});
    // No series is saved: the list opens at once on row 0 in new mode; a
    // blank name only buzzes.
    run("+1000 tap left\n+400 tap left\n+400 tap left\n+600 tap enter\n"
        "+600 tap enter\n+300 tap enter\n+300 tap space\n+300 tap enter\n"
        "+300 tap backspace\n+300 tap a\n+200 tap b\n+200 tap space\n+200 tap c\n+300 tap enter\n");
    EXPECT_EQ(nextscreen, SCREEN_TEAMSELECT);
    EXPECT_EQ(curflow, flowseries);
    EXPECT_EQ(GetGameType(), GT_SERIES);
    EXPECT_EQ(slotname(SLOT_SERIES, 0), "AB C");
    EXPECT_EQ((int32_t)mastersave->slots[SLOT_SERIES], 0);
}

namespace
{

const char *removeat; // host path of the file the timer removes
uint32_t removetick;

void removelater()
{
    if (removeat && tickcount >= removetick) {
        std::remove(removeat);
        removeat = nullptr;
    }
}

} // namespace

TEST_F(MainMenu, AnEmptyNamedSlotIsAbsentAndAFailedLoadKeepsTheDialog)
{
    league();
    LentScreens lent({SCREEN_SERIESSTANDINGS, SCREEN_SERIESSETUP});
    ASSERT_EQ(StartSlot(SLOT_SERIES, 5, "OLD"), 1);
    // Slot 2: a whole file whose name is empty.
    std::vector<uint8_t> slot = pc.read("KVSERI05.SAV");
    ASSERT_EQ(slot.size(), (size_t)MASTERSAVESIZE);
    std::memset(slot.data() + offsetof(MASTER_SAVE, seriesname), 0, SLOTNAMESIZE);
    pc.write("KVSERI02.SAV", slot);
    SetGameType(GT_EXHIBITION);
    // The question opens on "continue"; accept shows the list in load mode
    // on row 5, the only slot with a name, where up and down leave it.
    // Slot 5's file goes before accept: the load fails, named on a notice
    // that a key closes once it has stood to be read; the dialog stays, and
    // back cancels it.
    std::string path = pc.path("KVSERI05.SAV");
    removeat = path.c_str();
    removetick = tickcount + 300;
    addtimer(removelater);
    run(keys("+1000 tap left\n+400 tap left\n+400 tap left\n+600 tap enter\n"
             "+600 tap enter\n+800 tap up\n+300 tap down\n+800 tap enter\n+2000 tap space\n"
             "+600 tap esc\n")
            .c_str());
    removetimer(removelater);
    EXPECT_EQ(fequit, 1);
    EXPECT_EQ(nextscreen, 0);
    EXPECT_EQ(curflow, flowexhib);
    EXPECT_EQ(GetGameType(), GT_EXHIBITION);
    EXPECT_EQ(slotname(SLOT_SERIES, 2), "");
}
