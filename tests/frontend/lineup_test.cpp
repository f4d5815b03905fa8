// The lineup editor: the rows it loads from the game record (the pitcher's
// tenth row under the designated hitter), the swap and the substitutions it
// makes there, the saved lineup it stores, and the screen run whole on
// scripted keys.
#include "screentest.h"
#include "disclineup.h"
#include "frontend/lineup.h"
#include "frontend/screens.h"
#include "league/lineups.h"
#include "league/loadsave.h"
#include "league/rosters.h"
#include "league/store.h"
#include "game/anim.h"
#include "league/gamesetup.h"

#include <array>
#include <set>

namespace
{

constexpr int32_t HOME = 6, AWAY = 14;

// A bank of the lineup editor as the disc makes it, made once a program.
const BYTES &lineupfile(const std::string &name)
{
    return madefile(name, makelineupbank);
}

struct Lineup : ScreenTest {
    Lineup()
    {
        pc.write("DATA/PLAYERS.ATT", playerdbbytes(makeleague()));
        LoadPlayerDatabase();
        InitMasterSave();
        ReopenMasterSave();
        EXPECT_NE(mastersave, nullptr);
        startgame(0);
    }
    ~Lineup()
    {
        CloseMasterSave();
        FreePlayerDatabase();
    }
    void startgame(int32_t dh) { InitGame(0, HOME, AWAY, -1, -1, dh, -1, -1, -1); }
    // Position p of side plays roster slot `slot`.
    void place(int32_t side, int32_t p, int32_t slot)
    {
        FIELD_PLAYER &f = game.players[side * 10 + p];
        f.bits = (f.bits & ~PB_SLOT) | (uint32_t)slot;
        f.attr = &game.attribs[side][slot];
    }
    // The order worked through by hand below: position p plays slot 10 + p;
    // the batting places hold CF, 2B, P, RF, 1B, 3B, LF, C, SS.
    void handlineup(int32_t side)
    {
        const uint8_t order[10] = {7, 3, 1, 8, 2, 5, 6, 0, 4, 9};
        for (int i = 0; i < 10; i++) {
            game.lineup[side][i] = order[i];
            place(side, i, 10 + i);
        }
    }
    LINEUP_EDITOR editor(int32_t side)
    {
        LINEUP_EDITOR e{};
        InitLineupEditor(&e, side);
        LoadLineupOrder(&e);
        return e;
    }
    std::string name(int32_t team, int32_t slot)
    {
        char n[32];
        GetRosterPlayerName(team, slot, n);
        return n;
    }
    int32_t slotat(int32_t side, int32_t p)
    {
        return (int32_t)(game.players[side * 10 + p].bits & PB_SLOT);
    }
    std::vector<int> lineup(int32_t side)
    {
        return std::vector<int>(game.lineup[side], game.lineup[side] + 9);
    }
    void screenfiles()
    {
        for (const char *name : {"defroste.fsh", "aarow.fsh", "goldteam.fsh", "slogo.fsh"})
            pc.write(std::string("fegfx/") + name, lineupfile(name));
        for (int32_t team : {HOME, AWAY}) {
            char name[16];
            std::snprintf(name, sizeof name, "BPICT%02d.fsh", (int)team);
            pc.write(std::string("fegfx/") + name, lineupfile(name));
        }
        files({"stand.ffn", "med.ffn", "big.ffn"});
    }
    void run(const char *keys, int32_t side = 0)
    {
        screenfiles();
        feparam.word[0] = side;
        curscreen = SCREEN_LINEUP;
        prevscreen = SCREEN_PREGAME;
        script(keys);
        FE_RunLineupEditor();
        expectreleased();
        EXPECT_EQ(nextscreen, SCREEN_PREGAME);
    }
};

} // namespace

TEST_F(Lineup, TheDesignatedHitterPutsThePitcherOnTheTenthRow)
{
    struct {
        int32_t dh, rows;
        std::array<int32_t, 10> positions, slots;
    } cases[] = {
        // The pitcher bats third without the DH; with him the DH takes that
        // place and the pitcher stands on row 9.
        {0, 9, {7, 3, 1, 8, 2, 5, 6, 0, 4, 9}, {17, 13, 11, 18, 12, 15, 16, 10, 14, 19}},
        {1, 10, {7, 3, 9, 8, 2, 5, 6, 0, 4, 1}, {17, 13, 19, 18, 12, 15, 16, 10, 14, 11}},
    };
    for (auto &c : cases) {
        startgame(c.dh);
        handlineup(SIDE_AWAY);
        LINEUP_EDITOR e = editor(SIDE_AWAY);
        EXPECT_EQ(e.team, AWAY);
        EXPECT_EQ(e.rows, c.rows);
        for (int32_t i = 0; i < c.rows; i++) {
            EXPECT_EQ(e.position[i], c.positions[i]) << "dh " << c.dh << " row " << i;
            EXPECT_EQ(e.order[i], c.slots[i]) << "dh " << c.dh << " row " << i;
            EXPECT_EQ(e.names[i], name(AWAY, c.slots[i]));
        }
    }
}

// A batting order without a pitcher's place (a damaged game record) has
// nothing to move to the tenth row: the rows stay as the record has them.
TEST_F(Lineup, WithoutAPitchersPlaceNoRowIsMoved)
{
    startgame(1);
    handlineup(SIDE_HOME);
    game.lineup[SIDE_HOME][2] = 0; // the catcher twice, no pitcher
    LINEUP_EDITOR e = editor(SIDE_HOME);
    const int32_t positions[10] = {7, 3, 0, 8, 2, 5, 6, 0, 4, 9};
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(e.position[i], positions[i]) << i;
    EXPECT_EQ(e.order[9], 19);
}

TEST_F(Lineup, ASwapExchangesTheBattingPlacesInTheGameRecord)
{
    struct {
        int32_t dh, cursor, pending;
        std::vector<int> record;            // the game's batting order after it
        int32_t rowa, posa, slota, rowb, posb, slotb; // two rows after it
    } cases[] = {
        {0, 0, 3, {8, 3, 1, 7, 2, 5, 6, 0, 4}, 0, 8, 18, 3, 7, 17},
        // The pitcher's row is an ordinary row without the DH.
        {0, 2, 7, {7, 3, 0, 8, 2, 5, 6, 1, 4}, 2, 0, 10, 7, 1, 11},
        // The DH's row holds the record's pitcher place.
        {1, 0, 2, {1, 3, 7, 8, 2, 5, 6, 0, 4}, 0, 9, 19, 2, 7, 17},
    };
    for (auto &c : cases) {
        startgame(c.dh);
        handlineup(SIDE_HOME);
        LINEUP_EDITOR e = editor(SIDE_HOME);
        e.cursor = c.cursor;
        e.pending = c.pending;
        SwapLineupSlots(&e);
        EXPECT_EQ(lineup(SIDE_HOME), c.record) << "dh " << c.dh;
        EXPECT_EQ(e.position[c.rowa], c.posa);
        EXPECT_EQ(e.order[c.rowa], c.slota);
        EXPECT_EQ(e.names[c.rowa], name(HOME, c.slota));
        EXPECT_EQ(e.position[c.rowb], c.posb);
        EXPECT_EQ(e.order[c.rowb], c.slotb);
        // The record read again gives the rows the editor shows.
        LINEUP_EDITOR again = editor(SIDE_HOME);
        for (int i = 0; i < e.rows; i++) {
            EXPECT_EQ(again.position[i], e.position[i]) << i;
            EXPECT_EQ(again.order[i], e.order[i]) << i;
        }
    }
}

TEST_F(Lineup, ASubstituteTakesTheCursorRowsPosition)
{
    struct {
        const char *what;
        int32_t dh, cursor, chosen;
        std::vector<int> record;
        // after: the cursor row, the row the chosen player came from (-1 none)
        int32_t cursorpos, cursorslot, fromrow, frompos, fromslot;
        int32_t position, positionslot; // the record's player at a position
    } cases[] = {
        {"from the bench", 0, 0, 21, {7, 3, 1, 8, 2, 5, 6, 0, 4}, 7, 21, -1, 0, 0, 7, 21},
        // The second baseman batting second comes to the cursor row (the
        // center fielder's, first): he plays center and bats first; the
        // center fielder plays second and bats second.
        {"from the lineup", 0, 0, 13, {7, 3, 1, 8, 2, 5, 6, 0, 4}, 7, 13, 1, 3, 17, 3, 17},
        // The pitcher's tenth row under the DH takes a substitute.
        {"a new pitcher", 1, 9, 2, {7, 3, 1, 8, 2, 5, 6, 0, 4}, 1, 2, -1, 0, 0, 1, 2},
    };
    for (auto &c : cases) {
        startgame(c.dh);
        handlineup(SIDE_HOME);
        LINEUP_EDITOR e = editor(SIDE_HOME);
        e.cursor = c.cursor;
        e.bench[0] = c.chosen;
        e.benchcount = 1;
        ASSERT_EQ(SubstituteFromBench(&e), 1) << c.what;
        EXPECT_EQ(lineup(SIDE_HOME), c.record) << c.what;
        EXPECT_EQ(e.position[c.cursor], c.cursorpos) << c.what;
        EXPECT_EQ(e.order[c.cursor], c.cursorslot) << c.what;
        EXPECT_EQ(e.names[c.cursor], name(HOME, c.cursorslot)) << c.what;
        EXPECT_EQ(slotat(SIDE_HOME, c.cursorpos), c.cursorslot) << c.what;
        if (c.fromrow >= 0) {
            EXPECT_EQ(e.position[c.fromrow], c.frompos) << c.what;
            EXPECT_EQ(e.order[c.fromrow], c.fromslot) << c.what;
        }
        EXPECT_EQ(slotat(SIDE_HOME, c.position), c.positionslot) << c.what;
        EXPECT_EQ(e.pending, -1);
    }
}

// The bench's entries past its count were never set: with nobody on it the
// substitute changes nothing.
TEST_F(Lineup, AnEmptyBenchSubstitutesNobody)
{
    handlineup(SIDE_HOME);
    LINEUP_EDITOR e = editor(SIDE_HOME);
    for (int32_t &b : e.bench)
        b = 13; // left over, not on the bench
    e.benchcount = 0;
    LINEUP_EDITOR before = e;
    EXPECT_EQ(SubstituteFromBench(&e), 0);
    EXPECT_EQ(std::memcmp(e.order, before.order, sizeof e.order), 0);
    EXPECT_EQ(std::memcmp(e.position, before.position, sizeof e.position), 0);
    EXPECT_EQ(lineup(SIDE_HOME), (std::vector<int>{7, 3, 1, 8, 2, 5, 6, 0, 4}));
    for (int p = 0; p < 10; p++)
        EXPECT_EQ(slotat(SIDE_HOME, p), 10 + p);
}

// The bench for a place: every roster player who does not bat and rates
// for its position, best first; pitchers only for the pitcher's place.
TEST_F(Lineup, TheBenchListsWhoMayPlayThePlaceBestFirst)
{
    startgame(1);
    LINEUP_EDITOR e = editor(SIDE_HOME);
    ASSERT_EQ(e.rows, 10);
    std::set<int32_t> batting(e.order, e.order + e.rows);
    for (int32_t row : {0, 9}) {
        e.cursor = row;
        e.cardplayer = e.order[row];
        BuildBenchList(&e);
        ASSERT_GT(e.benchcount, 0);
        int32_t expected = 0;
        for (int32_t slot = 0; slot < e.rostercount; slot++)
            if (!batting.count(slot) && RateForLineup(SIDE_HOME, slot, e.position[row]) >= 0)
                expected++;
        EXPECT_EQ(e.benchcount, expected) << row;
        for (int32_t i = 0; i < e.benchcount; i++) {
            EXPECT_EQ(batting.count(e.bench[i]), 0u) << "a starter on the bench: " << e.bench[i];
            PLAYER_ATTR attr;
            ReadPlayerAttr(HOME, e.bench[i], &attr);
            EXPECT_EQ(GetAttr(attr, AF_POSITION) == POS_P, row == 9) << row << " " << e.bench[i];
            if (i > 0) {
                EXPECT_GE(RateForLineup(SIDE_HOME, e.bench[i - 1], e.position[row]),
                          RateForLineup(SIDE_HOME, e.bench[i], e.position[row]));
            }
        }
    }
}

// The saved lineup: nine places, the DH's stored as the pitcher's; without
// the DH the pitcher's place keeps the saved DH, which the game does not use.
TEST_F(Lineup, TheSavedLineupKeepsTheDesignatedHitter)
{
    for (int32_t dh : {0, 1}) {
        startgame(dh);
        handlineup(SIDE_HOME);
        int32_t before[10];
        GetSavedLineup(HOME, before);
        LINEUP_EDITOR e = editor(SIDE_HOME);
        SaveLineup(&e);
        int32_t ids[10];
        uint8_t positions[10];
        GetSavedLineup(HOME, ids);
        GetSavedLineupPositions(HOME, positions);
        const uint8_t order[9] = {7, 3, 1, 8, 2, 5, 6, 0, 4};
        for (int i = 0; i < 9; i++)
            EXPECT_EQ(positions[i], order[i]) << "dh " << dh << " place " << i;
        for (int p = 0; p < 9; p++)
            if (p != POS_P) {
                EXPECT_EQ(ids[p], GetRosterPlayerId(HOME, 10 + p)) << p;
            }
        EXPECT_EQ(ids[POS_DH], dh ? GetRosterPlayerId(HOME, 19) : before[POS_DH]) << "dh " << dh;
        EXPECT_GE(ids[POS_DH], 0);
    }
}

// The screen on keys (key set 1: "/" marks and swaps, "." opens the bench
// and substitutes, Esc leaves). The batting order the record holds after.
TEST_F(Lineup, MarkingAndSwappingOnTheScreen)
{
    struct {
        const char *what;
        int32_t dh;
        const char *keys;
        std::vector<int> record;
    } cases[] = {
        {"the first two rows swap", 0,
         "+800 tap slash\n+300 tap down\n+300 tap slash\n+400 tap esc\n",
         {3, 7, 1, 8, 2, 5, 6, 0, 4}},
        {"the same row twice drops the mark", 0,
         "+800 tap slash\n+300 tap slash\n+300 tap down\n+300 tap slash\n+400 tap esc\n",
         {7, 3, 1, 8, 2, 5, 6, 0, 4}},
        {"the pitcher's tenth row refuses", 1,
         "+800 tap up\n+300 tap slash\n+300 tap down\n+300 tap slash\n+400 tap esc\n",
         {7, 3, 1, 8, 2, 5, 6, 0, 4}},
        {"the ninth row swaps with the first", 0,
         "+800 tap up\n+300 tap slash\n+300 tap down\n+300 tap slash\n+400 tap esc\n",
         {4, 3, 1, 8, 2, 5, 6, 0, 7}},
    };
    for (auto &c : cases) {
        startgame(c.dh);
        handlineup(SIDE_HOME);
        run(c.keys);
        EXPECT_EQ(lineup(SIDE_HOME), c.record) << c.what;
        uint8_t saved[10];
        GetSavedLineupPositions(HOME, saved);
        EXPECT_EQ(std::vector<int>(saved, saved + 9), c.record) << c.what;
    }
}

// A substitution reaches the saved lineup when the editor turns to the
// other team: leaving stores only the team shown then.
TEST_F(Lineup, TurningToTheOtherTeamStoresTheFirstTeamsLineup)
{
    handlineup(SIDE_HOME);
    run("+800 tap period\n+1200 tap period\n+1500 tap right\n+600 tap esc\n");
    int32_t sub = slotat(SIDE_HOME, POS_CF);
    EXPECT_NE(sub, 17); // the center fielder of the first row was replaced
    int32_t ids[10];
    GetSavedLineup(HOME, ids);
    EXPECT_EQ(ids[POS_CF], GetRosterPlayerId(HOME, sub));
}

// The card opens and closes over both lists and the bench slides in and
// out: looking changes nothing in the game record.
TEST_F(Lineup, LookingAtCardsAndTheBenchChangesNothing)
{
    handlineup(SIDE_HOME);
    run("+800 tap enter\n+600 tap down\n+400 tap enter\n+600 tap period\n+1200 tap down\n"
        "+300 tap enter\n+600 tap down\n+400 tap esc\n+600 tap esc\n+1200 tap esc\n");
    EXPECT_EQ(lineup(SIDE_HOME), (std::vector<int>{7, 3, 1, 8, 2, 5, 6, 0, 4}));
    for (int p = 0; p < 10; p++)
        EXPECT_EQ(slotat(SIDE_HOME, p), 10 + p) << p;
}
