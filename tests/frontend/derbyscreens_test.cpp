// The home run derby's screens on the sample disc's banks: the set-up's
// choices and where its keys lead, the batters' places and what leaving the
// batter screen sets up, the standings and results through their keys, and
// the results' figures.
#include "screentest.h"
#include "disclineup.h"
#include "frontend/derby.h"
#include "frontend/fecommon.h"
#include "frontend/screens.h"
#include "league/derbyrec.h"
#include "league/derbyset.h"
#include "league/loadsave.h"
#include "league/store.h"
#include "match/derby.h"
#include "cmn/loadshp.h"
#include "font/textman.h"

#include <cstdio>
#include <cstring>

namespace
{

struct DerbyScreens : ScreenTest {
    DerbyScreens()
    {
        files({"homerund.fsh", "pickbatt.fsh", "derbysta.fsh", "derbyres.fsh", "spinball.fsh",
               "med.ffn", "big.ffn", "stand.ffn"});
        for (const char *name : {"slogo.fsh", "goldteam.fsh", "aarow.fsh"})
            pc.write(std::string("fegfx/") + name, madefile(name, makelineupbank));
        pc.write("DATA/PLAYERS.ATT", playerdbbytes(makeleague()));
        LoadPlayerDatabase();
        InitMasterSave();
        ReopenMasterSave();
        EXPECT_NE(mastersave, nullptr);
        gv.mode = 0;
        SetGameType(GT_DERBY);
    }
    void TearDown() override
    {
        CloseMasterSave();
        FreePlayerDatabase();
    }
    template <typename SCREEN> void run(SCREEN screen, const std::string &keys)
    {
        script(keys.c_str());
        screen();
        expectreleased();
    }
};

std::string steps(const char *first, std::initializer_list<const char *> keys)
{
    std::string s = std::string("+") + first + "\n";
    for (const char *k : keys)
        s += std::string("+400 tap ") + k + "\n";
    return s;
}

// A picture of one of the sample disc's banks.
const SHAPE_HEADER *discshape(const char *bank, const char *tag)
{
    return locateshape((const SHAPE_FILE *)discfile(bank).data(), tag);
}

// The sample disc's medium font current while it lives; the text state is
// put back after.
struct MEDIUMFONT {
    TEXT_STATE saved;
    MEDIUMFONT()
    {
        savetextstate(&saved);
        setfont(discfile("med.ffn").data());
    }
    ~MEDIUMFONT() { restoretextstate(&saved); }
};

} // namespace

TEST(DerbySetupKeys, TheRowsAndTheirValuesWrap)
{
    struct CASE {
        const char *what;
        DERBY_CHOICES from;
        int32_t row;
        uint32_t press;
        DERBY_CHOICES to;
        int32_t torow;
    } cases[] = {
        {"up from the first row wraps to the batters", {0, 0, 0}, 0, FEKEY_UP, {0, 0, 0}, 2},
        {"down from the batters wraps to the rounds", {0, 0, 0}, 2, FEKEY_DOWN, {0, 0, 0}, 0},
        {"20 rounds and one more are 5", {3, 0, 0}, 0, FEKEY_RIGHT, {0, 0, 0}, 0},
        {"5 rounds and one fewer are 20", {0, 0, 0}, 0, FEKEY_LEFT, {3, 0, 0}, 0},
        {"the alternate flag toggles either way", {1, 0, 2}, 1, FEKEY_LEFT, {1, 1, 2}, 1},
        {"6 batters and one more are 1", {1, 1, 5}, 2, FEKEY_RIGHT, {1, 1, 0}, 2},
        {"1 batter and one fewer are 6", {1, 1, 0}, 2, FEKEY_LEFT, {1, 1, 5}, 2},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.what);
        DERBY_CHOICES d = c.from;
        int32_t row = c.row;
        DerbySetupKey(&d, &row, c.press);
        EXPECT_EQ(d.rounds, c.to.rounds);
        EXPECT_EQ(d.alternate, c.to.alternate);
        EXPECT_EQ(d.batters, c.to.batters);
        EXPECT_EQ(row, c.torow);
    }
}

TEST(DerbyResultsFigures, OnlyHomeRunsCountTowardHomeRunsAndLongest)
{
    DERBY_STATE d{};
    const int16_t distances[5] = {380, 450, 0, 421, 299};
    const uint8_t homeruns[5] = {1, 0, 0, 1, 0}; // the 450-foot drive stayed in
    for (int r = 0; r < 5; r++) {
        d.distances[2][r] = distances[r];
        d.homeruns[2][r] = homeruns[r];
    }
    d.distances[2][5] = 500; // past the derby's rounds
    d.homeruns[2][5] = 1;
    DERBY_CARD_FIGURES f = DerbyCardFigures(&d, 2, 5);
    EXPECT_EQ(f.homeruns, 2);
    EXPECT_EQ(f.longest, 421);
    f = DerbyCardFigures(&d, 1, 5);
    EXPECT_EQ(f.homeruns, 0);
    EXPECT_EQ(f.longest, 0);
}

TEST_F(DerbyScreens, TheSetUpWritesItsChoicesOnlyWhenLeftForward)
{
    gv.derby[0] = gv.derby[1] = gv.derby[2] = 0;
    atflow(flowderby, 2, SCREEN_DERBYSTANDINGS);
    // Rounds 5 -> 10, alternate on, batters 1 -> 3 (twice right), then on.
    run(FE_RunDerbySetup,
        steps("900 tap right", {"down", "right", "down", "right", "right", "enter"}));
    EXPECT_EQ(gv.derby[0], 2);
    EXPECT_EQ(gv.derby[1], 1);
    EXPECT_EQ(gv.derby[2], 1);
    EXPECT_EQ(feparam.word[0], 3);
    EXPECT_EQ(feparam.word[1], 10);
    EXPECT_EQ(feparam.word[2], 1);
    EXPECT_EQ(nextscreen, SCREEN_PICKBATTERS);

    // Changed and left backward: nothing written.
    atflow(flowderby, 2, SCREEN_DERBYSTANDINGS);
    run(FE_RunDerbySetup, steps("900 tap right", {"esc"}));
    EXPECT_EQ(gv.derby[1], 1);
}

TEST_F(DerbyScreens, BackingOutOfTheSetUpWithNoRecordReturnsToTheMainMenu)
{
    ASSERT_FALSE(HasDerbyRecords());
    // The main menu entered the flow at the set-up.
    atflow(flowderby, 2, SCREEN_MAINMENU);
    run(FE_RunDerbySetup, "+900 tap esc\n");
    EXPECT_EQ(nextscreen, SCREEN_MAINMENU);
}

TEST_F(DerbyScreens, BatterPlacesFillInOrderAndEnterWaitsForThemAll)
{
    feparam.word[0] = 1;
    feparam.word[1] = 5;
    feparam.word[2] = 0;
    DERBY_PICK p;
    StartDerbyPick(&p);
    EXPECT_EQ(p.team, 14);
    int32_t leave = 0;
    // Enter with the place empty does nothing and plays no effect.
    EXPECT_EQ(DerbyPickKey(&p, FEKEY_BUTTON1, &leave), 0);
    EXPECT_EQ(leave, 0);
    // With one batter, the place stays where it is.
    EXPECT_EQ(DerbyPickKey(&p, FEKEY_DOWN, &leave), FX_MOVE);
    EXPECT_EQ(DerbyPickKey(&p, FEKEY_BUTTON2, &leave), FX_CONFIRM);
    EXPECT_EQ(p.place, 0);
    EXPECT_EQ(p.filled[0], 1);
    EXPECT_EQ(p.settings.teams[0], 14);
    EXPECT_EQ(p.settings.slots[0], p.order[1]);
    EXPECT_EQ(DerbyPickKey(&p, FEKEY_BUTTON1, &leave), FX_LEAVE);
    EXPECT_EQ(leave, 1);

    // Three batters: the places advance and stop at the last; F9 and F10
    // wrap; the next team comes with its rows from the top.
    feparam.word[0] = 3;
    StartDerbyPick(&p);
    for (int i = 0; i < 4; i++)
        DerbyPickKey(&p, FEKEY_BUTTON2, &leave);
    EXPECT_EQ(p.place, 2);
    DerbyPickKey(&p, FEKEY_F10, &leave);
    EXPECT_EQ(p.place, 0);
    DerbyPickKey(&p, FEKEY_F9, &leave);
    EXPECT_EQ(p.place, 2);
    DerbyPickKey(&p, FEKEY_DOWN, &leave);
    EXPECT_EQ(DerbyPickKey(&p, FEKEY_LEFT, &leave), FX_TURN);
    EXPECT_EQ(p.team, 13);
    EXPECT_EQ(p.row, 0);
    p.team = 0;
    DerbyPickKey(&p, FEKEY_LEFT, &leave);
    EXPECT_EQ(p.team, 27);
    // A row past the roster holds nobody.
    p.row = p.count;
    EXPECT_EQ(DerbyPickKey(&p, FEKEY_BUTTON2, &leave), FX_REFUSE);
}

TEST_F(DerbyScreens, LeavingTheBattersForwardSetsUpTheDerbyAndBackwardNothing)
{
    feparam.word[0] = 2;
    feparam.word[1] = 10;
    feparam.word[2] = 1;
    atflow(flowderby, 3, SCREEN_DERBYSETUP);
    // The game record as the last game left it (the clock's fields aside).
    GAME_DEF before = game;
    run(FE_RunPickBatters, steps("900 tap slash", {"esc"}));
    EXPECT_EQ(std::memcmp(before.names, game.names, sizeof game.names), 0);
    EXPECT_EQ(std::memcmp(before.attribs, game.attribs, sizeof game.attribs), 0);
    EXPECT_EQ(std::memcmp(before.team, game.team, sizeof game.team), 0);
    EXPECT_EQ(before.stadium, game.stadium);
    EXPECT_EQ(nextscreen, SCREEN_DERBYSETUP);

    atflow(flowderby, 3, SCREEN_DERBYSETUP);
    // The shown team's first player, then the next team's second.
    run(FE_RunPickBatters, steps("900 tap slash", {"right", "down", "slash", "enter"}));
    EXPECT_EQ(nextscreen, SCREEN_CONTROLLERS);
    EXPECT_EQ(derbysettings.batters, 2);
    EXPECT_EQ(derbysettings.rounds, 10);
    EXPECT_EQ(derbysettings.alternate, 1);
    EXPECT_EQ(derbysettings.teams[0], 14);
    EXPECT_EQ(derbysettings.teams[1], 15);
    EXPECT_EQ(game.stadium, 18);
    EXPECT_EQ(game.team[SIDE_HOME], 14);
    EXPECT_EQ(game.demo, 0);
    // The batters stand in the home side's first roster slots.
    char name[64];
    GetRosterPlayerName(14, derbysettings.slots[0], name);
    EXPECT_STREQ(game.names[SIDE_HOME][0], name);
    GetRosterPlayerName(15, derbysettings.slots[1], name);
    EXPECT_STREQ(game.names[SIDE_HOME][1], name);
}

TEST_F(DerbyScreens, TheResultsAskToPlayAgainAfterADerbyPlayedToItsEnd)
{
    derbysettings = DERBY_SETTINGS{};
    derbysettings.batters = 2;
    derbysettings.rounds = 5;
    derbysettings.teams[0] = 3;
    derbysettings.teams[1] = 4;
    derbygame = DERBY_STATE{};
    derbygame.distances[0][1] = 410;
    derbygame.homeruns[0][1] = 1;
    struct CASE {
        const char *what;
        uint8_t played;
        const char *keys;
        int32_t leavefe;
    } cases[] = {
        // The question opens on "no": Enter alone goes on, a turn to "yes"
        // plays again.
        {"yes: the same derby is played again", 1,
         "+900 tap down\n+600 tap enter\n+2500 tap down\n+400 tap enter\n", 1},
        {"no: on to the standings", 1, "+900 tap enter\n+2500 tap enter\n", 0},
        {"a derby quit asks nothing", 0, "+900 tap enter\n", 0},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.what);
        atflow(flowderbyend, 0);
        gv.derby[3] = c.played;
        run(FE_RunDerbyResults, c.keys);
        EXPECT_EQ(leavefe, c.leavefe);
        EXPECT_EQ(gv.derby[3], 0);
        EXPECT_EQ(nextscreen, SCREEN_DERBYSTANDINGS);
    }
}

// The results' card holds every round of a twenty-round derby whole: ten
// columns 50 pixels apart from x 30 and two rows 36 apart from y 137, each
// round's number with its distance 18 pixels below, in the medium font with
// its shadow a pixel right and down.
TEST_F(DerbyScreens, EveryRoundOfTheResultsLiesWholeOnItsCard)
{
    const SHAPE_HEADER *card = discshape("derbyres.fsh", "bloc");
    ASSERT_NE(card, nullptr);
    MEDIUMFONT font;
    for (int k = 0; k < DERBYROUNDS; k++) {
        SCOPED_TRACE(k + 1);
        char number[8];
        std::snprintf(number, sizeof number, "%d", k + 1);
        int x = CARDROUNDX + CARDROUNDPITCH * (k % 10), y = CARDROUNDY + CARDROWPITCH * (k / 10);
        for (const char *distance : {"0", "388", "512"})
            EXPECT_LE(x + gettextwidth(distance) + 1, card->width) << distance;
        EXPECT_LE(x + gettextwidth(number) + 1, card->width);
        EXPECT_LE(y + CARDDISTANCEDY + gettextheight() + 1, card->height);
    }
}

// A row of the batters' list holds its line whole, descenders and shadow,
// and no taller than the list's pitch, so that rows never overlap.
TEST_F(DerbyScreens, ARowOfTheBattersListHoldsItsLineWhole)
{
    const SHAPE_HEADER *row = discshape("pickbatt.fsh", "0006");
    ASSERT_NE(row, nullptr);
    MEDIUMFONT font;
    constexpr int TEXTY = 8; // the line's top in its row
    EXPECT_LE(TEXTY + gettextheight() + 1, row->height);
    EXPECT_LE(row->height, DERBYLISTPITCH);
}

namespace
{

std::vector<uint8_t> pickpictures[4];
PC_EVENT picklooks[4];

// The board's strip below its sixth place, where the notice stands.
size_t noticestrip(const std::vector<uint8_t> &a, const std::vector<uint8_t> &b)
{
    const SHAPE_HEADER *board = discshape("pickbatt.fsh", "bbrd");
    size_t n = 0;
    for (int y = board->y + board->height - 60; y < board->y + board->height; y++)
        for (int x = board->x; x < board->x + board->width; x++)
            n += a[(size_t)y * 640 + x] != b[(size_t)y * 640 + x];
    return n;
}

} // namespace

// Enter with the second of two places empty stays on the screen and says so
// on the board, until three seconds pass or the next key; with both filled
// it moves on.
TEST_F(DerbyScreens, EnterWithAPlaceStillEmptyStaysAndSaysWhichPlace)
{
    feparam.word[0] = 2;
    feparam.word[1] = 5;
    feparam.word[2] = 0;
    atflow(flowderby, 3, SCREEN_DERBYSETUP);
    const uint64_t lookat[4] = {1150, 1550, 4500, 5350}; // ms from now
    for (int i = 0; i < 4; i++) {
        pickpictures[i].clear();
        picklooks[i].fire = [](PC_EVENT *e) { pickpictures[e - picklooks] = fescreenpixels(); };
        pcarm(&picklooks[i], pcclock_us() + lookat[i] * 1000);
    }
    // Place 1 at 900 ms, Enter refused at 1300 and again at 4700, place 2
    // at 5100, Enter at 5500 moves on.
    run(FE_RunPickBatters,
        "+900 tap slash\n+400 tap enter\n+3400 tap enter\n+400 tap slash\n+400 tap enter\n");
    EXPECT_EQ(nextscreen, SCREEN_CONTROLLERS);
    EXPECT_EQ(derbysettings.batters, 2);
    for (int i = 0; i < 4; i++)
        ASSERT_EQ(pickpictures[i].size(), (size_t)640 * 480) << i;
    EXPECT_GT(noticestrip(pickpictures[0], pickpictures[1]), (size_t)200);
    EXPECT_EQ(noticestrip(pickpictures[0], pickpictures[2]), (size_t)0); // three seconds on
    EXPECT_EQ(noticestrip(pickpictures[0], pickpictures[3]), (size_t)0); // the next key
}
