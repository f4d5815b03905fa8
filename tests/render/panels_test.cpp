// The panels driven by their input as a player drives them: the pause menu
// and what it refuses, the camera menus, the controller panel, the roster's
// substitute lists, the pinch-hitter warning, the derby distance, the help
// panel, and the panel banks of the disc.
#include "drawnmatch.h"
#include "testpc.h"
#include "windowpicture.h"
#include "cmn/createw.h"
#include "cmn/init.h"
#include "cmn/keyboard.h"
#include "cmn/loadshp.h"
#include "cmn/memman.h"
#include "cmn/row.h"
#include "cmn/unpack.h"
#include "font/textman.h"
#include "league/derbyrec.h"
#include "link/link.h"
#include "field/input.h"
#include "match/matchinput.h"
#include "match/matchloop.h"
#include "game/ratings.h"
#include "field/sticks.h"
#include "field/wall.h"
#include "render/display.h"
#include "render/frame.h"
#include "render/prefs.h"
#include "render/replay.h"
#include "render/sprites.h"
#include "panelart.h"
#include "discfonts.h"
#include "cmn/loadcall.h"
#include "game/pacing.h"
#include "game/paths.h"
#include "render/camdir.h"
#include "render/camera.h"
#include "field/loadani.h"
#include "render/overlay.h"
#include "render/panels.h"
#include "game/game.h"
#include "game/options.h"

#include <algorithm>
#include <vector>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace
{

const ARTFONTS &fonts()
{
    static ARTFONTS f;
    static int made = 0;
    if (!made) {
        std::string error;
        EXPECT_TRUE(artfonts(f, error)) << error;
        made = 1;
    }
    return f;
}

struct Panels : testing::Test {
    TestPC pc;
    void SetUp() override
    {
        drawnmatch();
        BYTES control;
        std::string error;
        ASSERT_TRUE(makepanelfile(fonts(), "control.qfs", control, error)) << error;
        pc.write("art/control.qfs", control);
        ASSERT_GT(initmemmandefault(200), 0);
        initrow();
        inittextman();
        panelcache = reservememadr("Cache", CACHESIZE, 0);
        WINDOW_HEADER *w = createwindowadr(640, 480, 8, 0);
        ASSERT_NE(w, nullptr);
        setwindow(w);
        std::memset(&game, 0, sizeof game);
        std::memset(&inputbytes, 0, sizeof inputbytes);
        for (int i = 0; i < NUMSLOTS; i++) {
            game.slotside[i] = SIDE_NONE;
            game.slots[i].device = -1;
        }
        for (int8_t &d : devslot)
            d = -1;
        game.inning = 1;
        game.batside = SIDE_AWAY;
        betweenpitches = 1;
        linkgame = 0;
        gv.batcam = 0;
        gv.fieldcam = 1;
        gv.flags &= ~GVF_FIXEDCAM;
    }
    void TearDown() override
    {
        closetextman();
        restorerow();
    }
    void frame(int n = 1)
    {
        for (int i = 0; i < n; i++) {
            game.frames += 2;
            RunOverlay();
        }
    }
    // The byte held for a tap (five frames: less than the menus' repeat),
    // then let go for a few.
    void press(uint8_t byte, int device = 0)
    {
        inputbytes.effective[device] = byte;
        frame(5);
        inputbytes.effective[device] = 0;
        frame(3);
    }
    void giveslot(int slot, int side, int device)
    {
        game.slotside[slot] = (uint8_t)side;
        game.slots[slot].device = (int8_t)device;
        devslot[device] = (int8_t)slot;
    }
};

} // namespace

TEST_F(Panels, ThePauseMenuCarriesOutOnlyWhatTheSituationAllows)
{
    giveslot(0, SIDE_HOME, 0);
    struct {
        int between, derby, link, slot;
        int32_t id, opens;
    } cases[] = {
        {1, 0, 0, 0, OVL_ROSTER, OVL_ROSTER},
        {0, 0, 0, 0, OVL_ROSTER, OVL_PAUSE},        // during a play
        {1, 0, 0, -1, OVL_ROSTER, OVL_PAUSE},       // without a slot
        {1, 1, 0, 0, OVL_ROSTER, OVL_PAUSE},        // in the derby
        {1, 0, 0, 0, OVL_REPLAY, OVL_PAUSE},        // nothing recorded
        {1, 0, 0, 0, OVL_FORMATION, OVL_FORMATION}, // home fields while visitors bat
        {0, 0, 0, 0, OVL_FORMATION, OVL_PAUSE},
        {1, 0, 0, 0, OVL_HELP, OVL_HELP},
        {1, 1, 0, 0, OVL_HELP, OVL_PAUSE},
        {1, 1, 0, 0, OVL_FIELDCAMS, OVL_PAUSE},
        {1, 1, 0, 0, OVL_BATCAMS, OVL_BATCAMS},
        {0, 1, 0, 0, OVL_OPTIONS, OVL_PAUSE},
        {1, 1, 0, 0, OVL_OPTIONS, OVL_OPTIONS},
        {1, 0, 1, 0, OVL_OPTIONS, OVL_PAUSE},
        {1, 0, 1, 0, OVL_DETAILS, OVL_PAUSE},
        {1, 0, 1, 0, OVL_CONTROLLERS, OVL_PAUSE},
        {1, 0, 0, 0, OVL_CONTROLLERS, OVL_CONTROLLERS},
        {1, 0, 0, 0, OVL_QUIT, OVL_QUIT},
    };
    for (const auto &c : cases) {
        betweenpitches = c.between;
        game.derbymode = (uint8_t)c.derby;
        linkdecisions = c.link; // the pause menu of a link game
        OpenOverlay(OVL_PAUSE, 0, nullptr, nullptr);
        panel.slot = c.slot;
        ChoosePauseEntry(c.id);
        EXPECT_EQ(curoverlay, c.opens) << "entry " << c.id << " between " << c.between << " derby "
                                       << c.derby << " link " << c.link << " slot " << c.slot;
        CloseToGame();
    }
    linkdecisions = 0;
}

// The pause menu's bar never stands on a grey line: up and down pass over
// them, in the way the bar moves, round the ends; a line grey when the
// menu comes back to it gives way to the next one below.
TEST_F(Panels, ThePauseMenusBarPassesOverGreyLines)
{
    giveslot(0, SIDE_HOME, 0);
    struct {
        int between, slot;
        int32_t from;
        uint8_t key;
        int32_t to;
    } cases[] = {
        {1, 0, 0, INPUT_DOWN, 2},   // over "Instant Replay", nothing recorded
        {1, 0, 2, INPUT_UP, 0},     // and back
        {0, 0, 5, INPUT_DOWN, 7},   // during a play: over "Roster"
        {0, 0, 7, INPUT_DOWN, 9},   // and "Position Fielders"
        {0, 0, 9, INPUT_UP, 7},     // and back
        {0, 0, 0, INPUT_UP, 10},    // round the top to "Quit Game"
        {1, -1, 5, INPUT_DOWN, 7},  // no slot with a side: "Roster",
        {1, -1, 7, INPUT_DOWN, 10}, // "Position Fielders" and "Help" grey
        {1, -1, 10, INPUT_DOWN, 0}, // round the foot
    };
    for (const auto &c : cases) {
        betweenpitches = c.between;
        game.slotside[0] = (uint8_t)(c.slot < 0 ? SIDE_NONE : SIDE_HOME);
        OpenOverlay(OVL_PAUSE, 0, nullptr, nullptr);
        frame(2);
        panel.line = c.from;
        press(c.key);
        EXPECT_EQ(panel.line, c.to)
            << "from " << c.from << " between " << c.between << " slot " << c.slot;
        CloseToGame();
    }
    // Back from a panel to a line gone grey meanwhile: the next one below.
    betweenpitches = 0;
    game.slotside[0] = SIDE_HOME;
    OpenOverlay(OVL_PAUSE, 0, nullptr, nullptr);
    panel.line = OVL_ROSTER - OVL_CLOSEPAUSE;
    frame(1);
    EXPECT_EQ(panel.line, OVL_DETAILS - OVL_CLOSEPAUSE);
}

TEST_F(Panels, TheOptionsMenuHasNineLinesInTheDerby)
{
    for (int derby = 0; derby < 2; derby++) {
        game.derbymode = (uint8_t)derby;
        OpenOverlay(OVL_PAUSE, 0, nullptr, nullptr);
        ChoosePauseEntry(OVL_OPTIONS);
        EXPECT_EQ(panel.lines, derby ? 9 : 10);
        CloseToGame();
    }
}

// From the pause menu through "Batting Cameras" to "High", and through
// "Fielding Cameras" to "High Follow Cam": the choices stay in the options
// record once the game runs again.
TEST_F(Panels, ACameraChosenInThePauseMenuIsKeptInTheOptions)
{
    giveslot(0, SIDE_HOME, 0);
    OpenOverlay(OVL_PAUSE, 0, nullptr, nullptr);
    frame(2);
    // Down over the grey "Instant Replay" (nothing recorded).
    for (int i = 0; i < 3; i++)
        press(INPUT_DOWN);
    ASSERT_EQ(panel.line, 4);
    press(INPUT_BUTTON1);
    ASSERT_EQ(curoverlay, OVL_BATCAMS);
    EXPECT_EQ(panel.line, 0); // the choice in force
    press(INPUT_DOWN);
    press(INPUT_DOWN);
    press(INPUT_BUTTON1);
    EXPECT_EQ(curoverlay, OVL_NONE);
    EXPECT_EQ(game.suspend, 0);
    EXPECT_EQ(gv.batcam, 2);
    EXPECT_EQ(camstate.batview, 2);

    OpenOverlay(OVL_PAUSE, 0, nullptr, nullptr);
    frame(2);
    for (int i = 0; i < 2; i++)
        press(INPUT_DOWN);
    press(INPUT_BUTTON2);
    ASSERT_EQ(curoverlay, OVL_FIELDCAMS);
    EXPECT_EQ(panel.line, 2); // fielding choice 1 + 1
    press(INPUT_DOWN);
    press(INPUT_BUTTON1);
    EXPECT_EQ(gv.fieldcam, 2);
    EXPECT_EQ(gv.flags & GVF_FIXEDCAM, 0u);

    // Lock Cam: the choice of the fielding view stays, the zone cameras rule.
    OpenOverlay(OVL_PAUSE, 0, nullptr, nullptr);
    ChoosePauseEntry(OVL_FIELDCAMS);
    EXPECT_EQ(panel.line, 3);
    panel.line = 0;
    frame(1);
    press(INPUT_BUTTON1);
    EXPECT_NE(gv.flags & GVF_FIXEDCAM, 0u);
    EXPECT_EQ(gv.fieldcam, 2);
    EXPECT_EQ(gv.batcam, 2);
}

TEST_F(Panels, ThePauseButtonAgainClosesTheMenuWithAFrameNotDrawn)
{
    OpenOverlay(OVL_PAUSE, 0, nullptr, nullptr);
    ASSERT_EQ(game.suspend, 1);
    inputbytes.frame[INPUT_SYSTEM] = 0x80; // still held from opening it
    frame(3);
    EXPECT_EQ(curoverlay, OVL_PAUSE);
    inputbytes.frame[INPUT_SYSTEM] = 0;
    frame(1);
    inputbytes.frame[INPUT_SYSTEM] = 0x80;
    frame(1);
    EXPECT_EQ(curoverlay, OVL_FROZEN + 1);
    EXPECT_EQ(game.suspend, 0);
    EXPECT_EQ(StepFrozenOverlay(), 1);
    EXPECT_EQ(StepFrozenOverlay(), 0);
    EXPECT_EQ(curoverlay, OVL_NONE);
}

// Esc as a person taps it, held some frames, read by the match's poll and
// the menu each frame: the first tap opens the pause menu, the second
// closes it, and the same key still held does not open it again at once;
// a tap once the input has settled opens it anew.
TEST_F(Panels, EscTappedAgainClosesThePauseMenuForGood)
{
    const uint8_t SC_ESC = 1;
    std::memset(keyboard.keydown, 0, sizeof keyboard.keydown);
    game.step = 2;
    inputsettle = 31;
    auto polled = [&](int frames, bool held) {
        keyboard.keydown[SC_ESC] = held;
        for (int i = 0; i < frames; i++) {
            game.frames += 2;
            PollMatchInput();
            if (!StepFrozenOverlay()) RunOverlay();
        }
    };
    polled(4, true);
    EXPECT_EQ(curoverlay, OVL_PAUSE);
    polled(10, false);
    ASSERT_EQ(curoverlay, OVL_PAUSE);
    polled(4, true);
    EXPECT_EQ(curoverlay, OVL_NONE) << "closed, not opened again by the same press";
    EXPECT_EQ(game.suspend, 0);
    polled(6, false);
    EXPECT_EQ(curoverlay, OVL_NONE);
    polled(10, false);
    polled(4, true);
    EXPECT_EQ(curoverlay, OVL_PAUSE);
    keyboard.keydown[SC_ESC] = 0;
}

// A slot on the visitors' side pushed left twice: through no side, where
// it lets its device go and claims it again by the next push, to home.
TEST_F(Panels, TheControllerPanelMovesAControllerBetweenTheSides)
{
    giveslot(0, SIDE_AWAY, 0);
    OpenOverlay(OVL_CONTROLLERS, 0, nullptr, nullptr);
    ASSERT_EQ(curoverlay, OVL_CONTROLLERS);
    EXPECT_EQ(game.suspend, 1);
    frame(2);
    press(INPUT_LEFT);
    EXPECT_EQ(game.slotside[0], SIDE_NONE);
    EXPECT_EQ(game.slots[0].device, -1);
    EXPECT_EQ(devslot[0], -1);
    press(INPUT_LEFT); // claims the device for the first free slot
    EXPECT_EQ(game.slots[0].device, 0);
    EXPECT_EQ(devslot[0], 0);
    EXPECT_EQ(game.slotside[0], SIDE_NONE);
    press(INPUT_LEFT);
    EXPECT_EQ(game.slotside[0], SIDE_HOME);
    EXPECT_EQ(ctrlpanel.offset[0], -72);
    for (int i = 0; i < 20; i++)
        frame();
    EXPECT_EQ(ctrlpanel.drawn[0], -72);
    // Button 1 closes the panel to the game.
    press(INPUT_BUTTON1);
    EXPECT_EQ(curoverlay, OVL_NONE);
    EXPECT_EQ(game.suspend, 0);
}

TEST_F(Panels, ControlLevelsCycleAndNeedASide)
{
    giveslot(0, SIDE_HOME, 0);
    giveslot(1, SIDE_NONE, 1);
    game.slots[0].level = 0; // Pro
    OpenOverlay(OVL_CONTROLLERS, 0, nullptr, nullptr);
    frame(2);
    EXPECT_EQ(ctrlpanel.level[0], 1);
    press(INPUT_UP);
    EXPECT_EQ(ctrlpanel.level[0], 2); // Manager
    EXPECT_TRUE(IsSlotExcludedAll(SIDE_HOME, 0));
    press(INPUT_UP);
    EXPECT_EQ(ctrlpanel.level[0], 0); // Rookie
    EXPECT_FALSE(IsSlotExcludedAll(SIDE_HOME, 0));
    EXPECT_EQ(game.slots[0].level, 1);
    int32_t before = ctrlpanel.level[1];
    press(INPUT_UP, 1);
    EXPECT_EQ(ctrlpanel.level[1], before);
    EXPECT_EQ(game.slotside[1], SIDE_NONE);
}

TEST_F(Panels, InTheDerbyTheControllerPanelDoesNotOpen)
{
    game.derbymode = 1;
    OpenOverlay(OVL_CONTROLLERS, 0, nullptr, nullptr);
    EXPECT_EQ(curoverlay, OVL_NONE);
    EXPECT_EQ(game.suspend, 0);
}

TEST_F(Panels, TheCalibrationOfAStickThatHasNotMovedDividesByNothing)
{
    joysticks[0] = JOYSTICK_STATE{};
    joysticks[0].flags = JOY_PRESENT;
    OpenOverlay(OVL_CONTROLLERS, 0, nullptr, nullptr);
    curoverlay = OVL_CALIBRATE;
    frame(3);
    EXPECT_EQ(curoverlay, OVL_CALIBRATE);
}

namespace
{
// A team of named players: slots 0-8 at positions 0-8 in the field, the
// rest of the roster as given.
void nameteam(int side, int count, int pitchers)
{
    for (int s = 0; s < count; s++) {
        std::snprintf(game.names[side][s], sizeof game.names[side][s], "Player %d", s);
        uint32_t pos = s < 9 ? (uint32_t)s : s < 9 + pitchers ? 1u : 7u;
        SetAttr(game.attribs[side][s], AF_POSITION, pos);
    }
    for (int p = 0; p < 10; p++) {
        game.players[side * 10 + p].bits = (uint32_t)p | (side ? (uint32_t)PB_TEAM : 0u);
        game.players[side * 10 + p].position = (uint8_t)p;
        game.lineup[side][p] = (uint8_t)p;
    }
}
} // namespace

TEST_F(Panels, AnEmptySubstituteListMovesNowhereAndRefusesTheSubstitution)
{
    nameteam(SIDE_HOME, 9, 0); // nobody on the bench, no other pitcher
    giveslot(0, SIDE_HOME, 0);
    panel.slot = 0;
    OpenRosterPanel();
    frame(2);
    press(INPUT_DOWN); // line 1: the pitcher
    ASSERT_EQ(panel.line, 1);
    press(INPUT_BUTTON1);
    ASSERT_EQ(roster.state, 1);
    EXPECT_EQ(roster.nsub, 0);
    press(INPUT_DOWN);
    press(INPUT_UP);
    EXPECT_EQ(panel.line, 0);
    press(INPUT_BUTTON1);
    EXPECT_EQ(roster.state, 1);
    EXPECT_EQ(curoverlay, OVL_ROSTER);
    press(INPUT_BUTTON3);
    EXPECT_EQ(roster.state, 0);
}

// The "Pitcher Style" page names the delivery by the pitcher's arm slot;
// a player with no pitching record, or a slot past the four deliveries,
// shows "und".
TEST_F(Panels, ThePitcherStylePageShowsTheArmSlot)
{
    const struct {
        int32_t armslot; // -1: no pitching record
        const char *code;
    } cases[] = {{0, "OH "}, {1, "3/4"}, {2, "SA "}, {3, "SUB"},
                 {4, "und"}, {7, "und"}, {-1, "und"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.armslot);
        game.pitchidx[SIDE_HOME][12] = c.armslot < 0 ? 255 : 3;
        game.pitchers[SIDE_HOME][3] = PITCHER_ATTR{};
        if (c.armslot >= 0)
            SetPitcherField(game.pitchers[SIDE_HOME][3], PF_ARMSLOT, (uint32_t)c.armslot);
        EXPECT_STREQ(PitcherStyleCode(SIDE_HOME, 12), c.code);
    }
    EXPECT_STREQ(PitcherStyleCode(2, 0), "und");
}

// With the designated hitter the lineup lists him in the pitcher's
// batting place and the pitcher on the tenth line, each once; without it
// the pitcher bats in his place and there is no tenth line.
TEST_F(Panels, TheRosterShowsTheDesignatedHitterInHisBattingPlace)
{
    const uint8_t lineup[9] = {7, 4, 2, 1, 5, 8, 6, 0, 3};
    std::memcpy(game.lineup[SIDE_AWAY], lineup, 9);
    for (int dh : {1, 0}) {
        if (dh)
            gv.flags |= GVF_DH;
        else
            gv.flags &= ~GVF_DH;
        int shown[10] = {};
        int lines = dh ? 10 : 9;
        for (int line = 0; line < lines; line++)
            shown[RosterLinePosition(SIDE_AWAY, line)]++;
        EXPECT_EQ(RosterLinePosition(SIDE_AWAY, 3), dh ? POS_DH : POS_P) << dh;
        for (int position = 0; position <= POS_DH; position++)
            EXPECT_EQ(shown[position], position == POS_DH ? dh : 1) << dh << " " << position;
    }
    gv.flags &= ~GVF_DH;
}

// The half-inning summary's three due up are the batters the order brings
// up: with the designated hitter, his name stands where the pitcher bats
// (bottom of the first: the pitcher third in the order, so the DH third),
// and the pitcher's is nowhere; without him the pitcher bats third. Each
// case renames one of the two and sees whether the panel changes.
TEST_F(Panels, TheHalfInningSummaryListsTheDesignatedHitterDueUp)
{
    BYTES pack;
    std::string error;
    ASSERT_TRUE(makepanelfile(fonts(), "inning.qfs", pack, error)) << error;
    pc.write("art/inning.qfs", pack);
    const uint8_t lineup[9] = {6, 4, 1, 3, 2, 5, 7, 0, 8};
    game.batside = SIDE_HOME;
    game.ctl.battingorder[SIDE_HOME] = 0;
    std::memcpy(game.lineup[SIDE_HOME], lineup, 9);
    for (int position = 0; position <= POS_DH; position++) {
        game.players[position].bits = (uint32_t)position; // roster slot = position
        std::snprintf(game.names[SIDE_HOME][position], sizeof game.names[0][0], "Batter %d",
                      position);
    }
    struct {
        int dh;
        int renamed; // the position whose name changes
        int changes; // the panel changes with it
    } cases[] = {
        {1, POS_DH, 1},
        {1, POS_P, 0},
        {0, POS_P, 1},
        {0, POS_DH, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "dh " << c.dh << " renamed " << c.renamed);
        if (c.dh)
            gv.flags |= GVF_DH;
        else
            gv.flags &= ~GVF_DH;
        char *name = game.names[SIDE_HOME][c.renamed];
        char kept[32];
        std::memcpy(kept, name, sizeof kept);
        OpenOverlay(OVL_INNING, 0, nullptr, nullptr);
        frame();
        std::vector<uint32_t> before = windowpicture();
        std::snprintf(name, sizeof kept, "Wholly Otherwise");
        frame();
        EXPECT_EQ(windowpicture() != before, c.changes != 0);
        std::memcpy(name, kept, sizeof kept);
        CloseOverlay(OVL_INNING);
    }
    gv.flags &= ~GVF_DH;
}

// The summary's runs, hits and errors stand apart under their letters when
// they run to two figures: 13 runs and 18 hits had run together ("1318").
// Counted on the panel rendered in the disc's panel font: in each team's
// row, right of the names, three groups of the text colour at least 5
// blank columns apart (the figures of one number stand 2 or 3 apart).
TEST_F(Panels, TheHalfInningSummarysTwoFigureTotalsStandApart)
{
    BYTES pack, font;
    std::string error;
    ASSERT_TRUE(makepanelfile(fonts(), "inning.qfs", pack, error)) << error;
    pc.write("art/inning.qfs", pack);
    ASSERT_TRUE(makefontfile("genv9.ffn", font, error)) << error;
    pc.write("art/genv9.ffn", font);
    void *heldfont = gamefonts.fontgenv9;
    gamefonts.fontgenv9 = loadfileadr(MakeArtPath("genv9.ffn"), 0);
    ASSERT_NE(gamefonts.fontgenv9, nullptr);
    int32_t mode = dispmode;
    dispmode = 1;
    const uint8_t totals[2][3] = {{13, 18, 0}, {10, 11, 12}};
    for (int s = 0; s < 2; s++)
        for (int k = 0; k < 3; k++)
            game.linescore[s][k] = totals[s][k];
    OpenOverlay(OVL_INNING, 0, nullptr, nullptr);
    frame();
    std::vector<uint32_t> p = windowpicture();
    // The panel: 300 x 120 in the middle of 640 x 480, rows 12 apart from
    // 4 in; the figures' columns in its right 100 pixels.
    const int32_t x0 = 170 + 200, x1 = 170 + 296, top = 180 + 4;
    for (int row = 1; row <= 2; row++) {
        int groups = 0, blank = 99;
        for (int32_t x = x0; x < x1; x++) {
            int ink = 0;
            for (int32_t y = top + row * 12; y < top + row * 12 + 10; y++)
                ink |= p[(size_t)y * 640 + x] == PC_TEXT;
            if (ink && blank >= 5) groups++;
            blank = ink ? 0 : blank + 1;
        }
        EXPECT_EQ(groups, 3) << "row " << row;
    }
    CloseOverlay(OVL_INNING);
    dispmode = mode;
    freemem(gamefonts.fontgenv9);
    gamefonts.fontgenv9 = heldfont;
}

TEST_F(Panels, SixteenCandidatesScrollInAWindowOfTen)
{
    nameteam(SIDE_HOME, ROSTERSIZE, 0);
    giveslot(0, SIDE_HOME, 0);
    panel.slot = 0;
    OpenRosterPanel();
    frame(2);
    press(INPUT_BUTTON1); // the catcher's spot
    ASSERT_EQ(roster.state, 1);
    EXPECT_EQ(roster.nsub, MAXSUBSTITUTES);
    EXPECT_EQ(roster.first, 0);
    EXPECT_EQ(roster.last, 9);
    for (int i = 0; i < 12; i++)
        press(INPUT_DOWN);
    EXPECT_EQ(panel.line, 12);
    EXPECT_EQ(roster.first, 3);
    EXPECT_EQ(roster.last, 12);
}

// Nobody now in the game is offered to come in for the centre fielder:
// not a fielder, and not the designated hitter while he is used; without
// one the tenth player sits on the bench like the rest.
TEST_F(Panels, NobodyInTheGameIsOfferedAsASubstitute)
{
    struct Case {
        int dh;
        std::vector<int32_t> offered; // roster slots, in any order
    };
    const Case cases[] = {{1, {10, 11}}, {0, {9, 10, 11}}};
    for (const Case &c : cases) {
        if (c.dh)
            gv.flags |= GVF_DH;
        else
            gv.flags &= ~GVF_DH;
        nameteam(SIDE_HOME, 12, 0); // slots 9-11 centre fielders
        roster = ROSTER_PANEL{};
        roster.position = POS_CF;
        roster.leaving = &game.players[SIDE_HOME * 10 + POS_CF];
        BuildSubstituteList(SIDE_HOME);
        std::vector<int32_t> got(roster.sublist, roster.sublist + roster.nsub);
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.offered) << "dh " << c.dh;
    }
    gv.flags &= ~GVF_DH;
}

TEST_F(Panels, TheScoutingViewMakesNoSubstitution)
{
    nameteam(SIDE_HOME, 12, 0);
    nameteam(SIDE_AWAY, 12, 0);
    giveslot(0, SIDE_HOME, 0);
    panel.slot = 0;
    OpenRosterPanel();
    frame(2);
    roster.scout = 1;
    roster.team = SIDE_AWAY;
    press(INPUT_BUTTON1);
    EXPECT_EQ(roster.state, 0);
}

TEST_F(Panels, AComputerTeamGetsItsBestRelieverAfterTheWarningsTime)
{
    nameteam(SIDE_HOME, 12, 2); // relievers in slots 9 and 10
    game.batside = SIDE_AWAY;   // home takes the field
    pinchpending = 1;
    OpenOverlay(OVL_PINCHWARNING, 0, nullptr, nullptr);
    ASSERT_EQ(curoverlay, OVL_PINCHWARNING);
    int32_t ticks = 0;
    while (curoverlay == OVL_PINCHWARNING && ticks < 1000) {
        frame();
        ticks += 2;
    }
    EXPECT_EQ(curoverlay, OVL_NONE);
    EXPECT_GE(ticks, 360);
    EXPECT_LE(ticks, 362);
    EXPECT_EQ(pinchpending, 0);
    ASSERT_GE(roster.nsub, 1);
    EXPECT_EQ(roster.sublist[0], 9);
}

TEST_F(Panels, AGameNobodyWatchesResolvesTheWarningAtOnce)
{
    nameteam(SIDE_HOME, 9, 0); // and nobody to bring in: the game goes on
    game.type = 1;
    pinchpending = 1;
    pinchslot = 9; // outside the six slots: nobody's
    OpenOverlay(OVL_PINCHWARNING, 0, nullptr, nullptr);
    EXPECT_EQ(curoverlay, OVL_NONE);
    EXPECT_EQ(pinchpending, 0);
    EXPECT_EQ(roster.nsub, 0);
}

TEST_F(Panels, TheDerbyDistanceNeverShrinksForOneBall)
{
    // 364 ft on the ground: 364 x 72,089 / 65,536 = 400.4, 400 ft.
    game.ball.pos[0] = 364 * 16;
    EXPECT_EQ(DerbyDistanceShown(), 400);
    game.ball.pos[0] = 200 * 16; // rolling back
    EXPECT_EQ(DerbyDistanceShown(), 400);
    game.ball.pos[0] = 400 * 16;
    EXPECT_EQ(DerbyDistanceShown(), 440);
    derbyballdead = 1;
    game.ball.pos[0] = 500 * 16;
    EXPECT_EQ(DerbyDistanceShown(), 440);
}

TEST_F(Panels, DerbyStatusFiguresFromTheState)
{
    DERBY_STATE d{};
    d.batter = 1;
    d.round = 5;
    d.distances[1][0] = 380;
    d.homeruns[1][0] = 1;
    d.distances[1][1] = 250;
    d.homeruns[1][1] = 0;
    d.distances[1][3] = 421;
    d.homeruns[1][3] = 1;
    d.distances[0][0] = 500;
    d.homeruns[0][0] = 1; // another batter's
    int32_t hr, avg, best;
    DerbyStatusFigures(&d, &hr, &avg, &best);
    EXPECT_EQ(hr, 2);
    EXPECT_EQ(avg, 400); // (380 + 421) / 2
    EXPECT_EQ(best, 421);
}

TEST_F(Panels, HelpFromTheDeviceThatNoDeviceFillsClosesAtOnce)
{
    EXPECT_EQ(HelpDeviceRow(0), 0);
    EXPECT_EQ(HelpDeviceRow(1), 1);
    EXPECT_EQ(HelpDeviceRow(2), -1);
    giveslot(0, SIDE_HOME, 2);
    OpenOverlay(OVL_PAUSE, 0, nullptr, nullptr);
    panel.slot = 0;
    ChoosePauseEntry(OVL_HELP);
    ASSERT_EQ(curoverlay, OVL_HELP);
    frame();
    EXPECT_EQ(curoverlay, OVL_NONE);
    EXPECT_EQ(game.suspend, 0);
}

TEST_F(Panels, AHelpPageIsReadFromItsBankIntoTheCache)
{
    BYTES pops;
    std::string error;
    ASSERT_TRUE(makepanelfile(fonts(), "pops.fsh", pops, error)) << error;
    pc.write("art/pops.fsh", pops);
    giveslot(0, SIDE_HOME, 1); // key set 2: row 1
    OpenOverlay(OVL_HELP, 0, nullptr, nullptr);
    panel.slot = 0;
    frame();
    EXPECT_EQ(curoverlay, OVL_HELP);
    EXPECT_EQ(panelcachetag, PANELCACHE_HELP);
    const SHAPE_HEADER *page = (const SHAPE_HEADER *)panelcache;
    EXPECT_EQ(page->width, 420);
    EXPECT_EQ(page->height, 260);
    press(INPUT_BUTTON3, 1);
    EXPECT_EQ(curoverlay, OVL_NONE);
}

TEST_F(Panels, AMissingHelpBankClosesThePanel)
{
    giveslot(0, SIDE_HOME, 0);
    OpenOverlay(OVL_HELP, 0, nullptr, nullptr);
    panel.slot = 0;
    frame();
    EXPECT_EQ(curoverlay, OVL_NONE);
    EXPECT_EQ(panelcachetag, PANELCACHE_NONE);
}

// The banks as the disc carries them.
TEST(PanelBanks, TheControlPackHoldsItsTwentyFiveIconsInOrder)
{
    BYTES packed;
    std::string error;
    ASSERT_TRUE(makepanelfile(fonts(), "control.qfs", packed, error)) << error;
    int32_t size = unpacksizequiet(packed.data(), (int32_t)packed.size());
    ASSERT_GT(size, 0);
    EXPECT_LE(size, CACHESIZE);
    std::vector<uint8_t> bank((size_t)size);
    ASSERT_EQ(unpackquiet(packed.data(), (int32_t)packed.size(), bank.data(), size), size);
    const SHAPE_FILE *file = (const SHAPE_FILE *)bank.data();
    ASSERT_EQ(checkshapefile(file, size), nullptr);
    ASSERT_EQ(getshapecount(file), 25);
    const char *expected[25] = {"YKEY", "RKEY", "BKEY", "WKEY", "GKEY", "KKEY", "YGRV",
                                "RGRV", "BGRV", "WGRV", "GGRV", "KGRV", "YJOY", "RJOY",
                                "BJOY", "WJOY", "GJOY", "KJOY", "YMOU", "RMOU", "BMOU",
                                "WMOU", "GMOU", "KMOU", "AROW"};
    const uint8_t *dir = bank.data() + 16;
    for (int i = 0; i < 25; i++)
        EXPECT_EQ(std::string((const char *)dir + 8 * i, 4), expected[i]) << i;
}

TEST(PanelBanks, EveryHelpPageIsFollowedByWhatTheReaderTakes)
{
    for (const char *name : {"pops.fsh", "lpops.fsh"}) {
        BYTES bank;
        std::string error;
        ASSERT_TRUE(makepanelfile(fonts(), name, bank, error)) << error;
        uint32_t count;
        std::memcpy(&count, bank.data() + 8, 4);
        ASSERT_EQ(count, 25u) << name;
        for (uint32_t i = 0; i < count; i++) {
            const uint8_t *e = bank.data() + 16 + 8 * i;
            EXPECT_EQ(std::string((const char *)e, 4), HELPTAGS[i / 5][i % 5]);
            uint32_t offset;
            std::memcpy(&offset, e + 4, 4);
            SHAPE_HEADER h;
            std::memcpy(&h, bank.data() + offset, sizeof h);
            EXPECT_LE(offset + (uint32_t)(h.width * h.height) + 800u, bank.size())
                << name << " " << i;
            EXPECT_LE((int32_t)(h.width * h.height) + 800, CACHESIZE);
        }
    }
}

TEST(PanelBanks, TheInningPacksFitTheCache)
{
    for (const char *name : {"inning.qfs", "linning.qfs"}) {
        BYTES packed;
        std::string error;
        ASSERT_TRUE(makepanelfile(fonts(), name, packed, error)) << error;
        int32_t size = unpacksizequiet(packed.data(), (int32_t)packed.size());
        ASSERT_GT(size, 0) << name;
        EXPECT_LE(size, CACHESIZE) << name;
        std::vector<uint8_t> bank((size_t)size);
        ASSERT_EQ(unpackquiet(packed.data(), (int32_t)packed.size(), bank.data(), size), size);
        const SHAPE_FILE *file = (const SHAPE_FILE *)bank.data();
        EXPECT_NE(locateshapequiet(file, "TOP1"), nullptr) << name;
        EXPECT_NE(locateshapequiet(file, "BAK1"), nullptr) << name;
    }
}

// The edited fielder walks half a foot a tick and stops short of the wall
// (the camera behind him looking up the z axis, yaw 0).
TEST_F(Panels, TheEditedFielderWalksButNotThroughTheWall)
{
    walloutline.count = 1;
    walloutline.points[0] = {-3000, 3000, 160, 0};
    walloutline.points[1] = {3000, 3000, 160, 0};
    FIELD_PLAYER f{};
    f.anim.pos[0] = 0;
    f.anim.pos[2] = 2980;
    MoveEditedFielder(&f, INPUT_UP, 2, 0);
    EXPECT_EQ(f.anim.pos[2], 2996);
    MoveEditedFielder(&f, INPUT_UP, 2, 0); // would end at 3012, beyond the wall
    EXPECT_EQ(f.anim.pos[2], 2996);
    MoveEditedFielder(&f, INPUT_DOWN | INPUT_LEFT, 1, 0);
    EXPECT_EQ(f.anim.pos[2], 2988);
    EXPECT_EQ(f.anim.pos[0], 8);
    EXPECT_EQ(f.target[0], 8);
    walloutline.count = 0;
}

// The formation editor's camera stands 1,280 behind the first baseman,
// facing him from home plate, at the follow camera's pitch 59,264 (34.45
// degrees down): 1,280 x tan 34.45 = 878 above the ground. At 45 degrees
// (yaw 8,192) 1,280 x 0.7071 = 905 on each axis.
TEST_F(Panels, TheEditorsCameraStandsBehindTheEditedFielder)
{
    giveslot(0, SIDE_HOME, 0); // the home side fields while the visitors bat
    game.fieldteam = &game.players[0];
    FIELD_PLAYER &first = game.fieldteam[POS_1B];
    // The camera's projection is made for the screen the program set up.
    SYS_CONFIG screen = sysconfig;
    sysconfig.screenwidth = 640;
    sysconfig.screenheight = 480;
    const struct {
        int32_t x, z;        // where he stands
        int32_t yaw, cx, cz; // the camera
    } cases[] = {
        {-1000, 1000, 8192, -95, 95}, // on the line from home to second base
        {0, 1440, 0, 0, 160},         // on first base
        {-1440, 0, 16384, -160, 0},   // on third base
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.yaw);
        OpenOverlay(OVL_PAUSE, 0, nullptr, nullptr);
        panel.slot = 0;
        ChoosePauseEntry(OVL_FORMATION);
        ASSERT_EQ(curoverlay, OVL_FORMATION);
        frame();              // the press that chose the entry is let go
        press(INPUT_BUTTON1); // Infielders
        press(INPUT_BUTTON2); // 2-Edit Position
        first.anim.pos[0] = c.x;
        first.anim.pos[1] = 0;
        first.anim.pos[2] = c.z;
        press(INPUT_BUTTON1); // First Baseman
        EXPECT_EQ(CameraDirectorMode(), CAM_FOLLOW);
        EXPECT_EQ(curcamera.yaw & 0xFFFF, c.yaw);
        EXPECT_EQ(curcamera.pitch & 0xFFFF, 59264);
        EXPECT_NEAR(curcamera.x, c.cx, 1);
        EXPECT_NEAR(curcamera.y, 878, 1);
        EXPECT_NEAR(curcamera.z, c.cz, 1);
        if (c.yaw == 8192) {
            // Up for a frame of ten ticks walks him 80 away from the
            // camera, 57 on each axis, and the camera comes with him.
            inputbytes.effective[0] = INPUT_UP;
            game.step = 10;
            RunCameraDirector(13);
            inputbytes.effective[0] = 0;
            EXPECT_NEAR(first.anim.pos[0], -1057, 1);
            EXPECT_NEAR(first.anim.pos[2], 1057, 1);
            EXPECT_NEAR(curcamera.x, -152, 2);
            EXPECT_NEAR(curcamera.z, 152, 2);
        }
        // Closed from its menu (button 3) or by the pause key, the play goes
        // on and the camera leaves him.
        if (c.yaw == 0)
            CloseOverlay(OVL_FORMATION);
        else
            CloseToGame();
        EXPECT_EQ(game.formationedit, 0);
        EXPECT_NE(CameraDirectorMode(), CAM_FOLLOW);
    }
    sysconfig = screen;
}

TEST_F(Panels, QuittingEndsTheMatchAndReturnsToThePauseMenu)
{
    game.matchstate = MATCH_RUNNING;
    OpenOverlay(OVL_PAUSE, 0, nullptr, nullptr);
    ChoosePauseEntry(OVL_QUIT);
    ASSERT_EQ(curoverlay, OVL_QUIT);
    frame(2);
    press(INPUT_BUTTON1); // "No, don't"
    EXPECT_EQ(game.matchstate, MATCH_RUNNING);
    EXPECT_EQ(curoverlay, OVL_PAUSE);
    ChoosePauseEntry(OVL_QUIT);
    frame(2);
    press(INPUT_DOWN);
    press(INPUT_BUTTON1);
    EXPECT_EQ(game.matchstate, MATCH_ABORTED);
    EXPECT_EQ(matchendreason, 4);
    EXPECT_EQ(curoverlay, OVL_PAUSE);
}

TEST_F(Panels, OptionsToggleOncePerPressAndVolumesStepByTwo)
{
    gv.sfxvol = 100;
    gv.options = 0;
    OpenOverlay(OVL_PAUSE, 0, nullptr, nullptr);
    ChoosePauseEntry(OVL_OPTIONS);
    frame(2);
    press(INPUT_RIGHT);
    EXPECT_EQ(gv.sfxvol, 102);
    press(INPUT_LEFT);
    press(INPUT_LEFT);
    EXPECT_EQ(gv.sfxvol, 98);
    // Without the play-by-play the announcer's volume does not move.
    uint8_t speech = gv.speechvol;
    panel.line = 2;
    press(INPUT_RIGHT);
    EXPECT_EQ(gv.speechvol, speech);
    panel.line = 4; // Radar Gun: one toggle for a press held long
    inputbytes.effective[0] = INPUT_BUTTON1;
    frame(40);
    inputbytes.effective[0] = 0;
    frame(2);
    EXPECT_EQ(gv.options & 1u, 1u);
    press(INPUT_LEFT);
    EXPECT_EQ(gv.options & 1u, 0u);
    press(INPUT_BUTTON3);
    EXPECT_EQ(curoverlay, OVL_NONE);
}

TEST_F(Panels, TheSystemKeysAreNoMenuInput)
{
    OpenOverlay(OVL_PAUSE, 0, nullptr, nullptr);
    frame(2);
    press(MATCHSYS_CHAT | MATCHSYS_PANEL, INPUT_SYSTEM);
    press(MATCHSYS_CHAT | MATCHSYS_PANEL, EFFECTIVE_SIZE - 1);
    EXPECT_EQ(panel.line, 0);
    EXPECT_EQ(curoverlay, OVL_PAUSE);
}

TEST_F(Panels, APinchHitterForThePitchersSpotComesFromTheBench)
{
    nameteam(SIDE_AWAY, 14, 2); // relievers 9 and 10, bench 11-13
    game.batside = SIDE_AWAY;
    giveslot(0, SIDE_AWAY, 0);
    gv.flags &= ~GVF_DH;
    panel.slot = 0;
    OpenRosterPanel();
    frame(2);
    press(INPUT_DOWN); // line 1: the pitcher's spot
    ASSERT_EQ(roster.pinch, 1);
    press(INPUT_BUTTON2);
    ASSERT_EQ(roster.state, 1);
    ASSERT_GT(roster.nsub, 0);
    for (int i = 0; i < roster.nsub; i++)
        EXPECT_NE(NaturalPosition(&game.attribs[SIDE_AWAY][roster.sublist[i]]), (uint32_t)POS_P);
    press(INPUT_BUTTON1);
    EXPECT_EQ(roster.state, 0);
    EXPECT_EQ(pinchslot, 0);
}

// The instant-replay menu lists a key beside each line: "1" focuses on the
// catcher (fielder 0), "2" the pitcher, "9" the right fielder, "0" the
// runner, "-" the ball; each continues the replay.
TEST_F(Panels, TheReplayMenusKeysChooseTheLinesTheyStandBeside)
{
    game.fieldteam = &game.players[0];
    const struct {
        int scancode;
        int32_t object;
    } cases[] = {{0x02, 0}, {0x03, 1}, {0x0A, 8}, {0x0B, 9}, {0x0C, 10}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.scancode);
        followobject = -1;
        curoverlay = OVL_AFTERREPLAY;
        panel.line = 0;
        frame(2);
        EXPECT_EQ(curoverlay, OVL_AFTERREPLAY);
        keyboard.keydown[c.scancode] = 1;
        frame();
        keyboard.keydown[c.scancode] = 0;
        EXPECT_EQ(followobject, c.object);
        EXPECT_EQ(curoverlay, OVL_REPLAY);
    }
}

// The roster opened from the pause menu goes back to the menu, on its own
// line, when button 3 leaves it: the player came from the menu. Opened by
// the game itself (the pinch-hitter warning's way) it closes to the game.
TEST_F(Panels, TheRosterGoesBackToThePauseMenuItCameFrom)
{
    nameteam(SIDE_HOME, 12, 1);
    giveslot(0, SIDE_HOME, 0);
    OpenOverlay(OVL_PAUSE, 0, nullptr, nullptr);
    panel.slot = 0;
    frame(2);
    ChoosePauseEntry(OVL_ROSTER);
    ASSERT_EQ(curoverlay, OVL_ROSTER);
    frame(2);
    press(INPUT_BUTTON3);
    EXPECT_EQ(curoverlay, OVL_PAUSE);
    EXPECT_EQ(panel.line, OVL_ROSTER - OVL_CLOSEPAUSE);

    CloseToGame();
    panel.slot = 0;
    OpenRosterPanel();
    frame(2);
    press(INPUT_BUTTON3);
    EXPECT_EQ(curoverlay, OVL_NONE);
}
