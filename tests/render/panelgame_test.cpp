// The pause menu's panels played through the match's own loop on the sample
// disc, by the keys a person presses: the formation editor walks a fielder
// to a spot that he holds at the next pitch, and the Details panel's
// switches change the picture and the preferences file.
#include "sampledisc.h"
#include "scenes.h"
#include "simgame.h"
#include "testpc.h"

#include "field/input.h"
#include "game/control.h"
#include "match/positions.h"
#include "match/subst.h"
#include "match/runners.h"
#include "cmn/getargb.h"
#include "render/camera.h"
#include "render/display.h"
#include "render/palette.h"
#include "render/overlay.h"
#include "render/panels.h"
#include "render/scorepan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>

namespace
{

// A game between computer-managed sides on the sample disc, drawn at
// 640x480, with key set 1 in the home side's manager's hands: the home
// side fields first.
struct PanelGame : testing::Test {
    TestPC pc;
    GAME_OPTIONS held = gv;
    std::string scripterror;

    void SetUp() override
    {
        ASSERT_TRUE(sampledisc().error.empty()) << sampledisc().error;
        std::string error;
        ASSERT_TRUE(copysampledisc(sampledisc().disc, pc.root, error)) << error;
        initmemmandefault(400);
        initrow();
        inittimer(100);
        installkeyboard();
        initgraphics(640, 480, 8);
        setscreenwindow();
        insttype = INSTALL_ALLLOCAL;
        gv.innings = 4;
        gv.flags &= ~GVF_DH;
        lowanims = 0;
        LoadAnimations();
        dispmode = 1;
        detaillevel = 0;
        hotkeylatch = 0;
        std::memset(detailflags, 0, sizeof detailflags);
        std::memset(keyboard.keydown, 0, sizeof keyboard.keydown);
        inittextman();
        AllocPaletteTables(1);
        LoadGameFonts();
        settextblend(0);
        LoadFieldGraphics();
        InitDirtyRects();
        setfont(gamefonts.fonthelv12);
        SetDisplayMode(1);
        addtimer(TimerTick);
        drawnmatch();
        newgamerecord(0, -1);
        for (int i = 0; i < 20; i++)
            game.players[i].bits = (uint32_t)(i % 10);
        simrosters();
        InitMatch();
        InitCameraSystem();
        game.type = 0;
        setrandomseed(1);
        for (int i = 0; i < 20; i++)
            NotePlayerAppeared(&game.players[i]);
        for (int s = 0; s < 2; s++)
            game.starter[s] = game.curpitcher[s] = POS_P;
        // The manager's keys: a side of its own, every position left to the
        // computer, so the game goes on while he only manages.
        game.slotside[0] = SIDE_HOME;
        game.slots[0].device = 0;
        devslot[0] = 0;
        ExcludeSlotAll(SIDE_HOME, 0);
        game.tick60 = game.lastframe = game.frames = 0;
    }
    void TearDown() override
    {
        std::string ignored;
        headlessscript("", &ignored);
        removetimer(TimerTick);
        FreeFieldGraphics();
        FreeGameFonts();
        FreeDisplayBuffers();
        AllocPaletteTables(0);
        FreeAnimations();
        FreeCameraDefs();
        gv = held;
    }
    // Frames of the match's loop until the condition holds, at most a
    // bound of them; whether it held.
    // Run after every frame the loop runs, when set.
    std::function<void()> eachframe;
    bool until(const std::function<bool()> &holds, int32_t frames = 4000)
    {
        for (int32_t i = 0; i < frames && game.matchstate == MATCH_RUNNING; i++) {
            if (holds()) return true;
            RunMatchFrame();
            if (eachframe) eachframe();
        }
        return holds();
    }
    uint64_t nowms() { return pcclock_us() / 1000; }
    // The loop runs on for ms of the PC's clock.
    void wait(uint64_t ms)
    {
        uint64_t end = nowms() + ms;
        until([&] { return nowms() >= end; });
    }
    // A key pressed for holdms and let go, then the loop runs on until
    // 250 ms after the press (the menus take a line a press).
    void key(const char *name, uint64_t holdms = 50)
    {
        uint64_t at = nowms() + 5;
        std::string script = std::to_string(at) + " press " + name + "\n" +
                             std::to_string(at + holdms) + " release " + name + "\n";
        ASSERT_TRUE(headlessscript(script.c_str(), &scripterror)) << scripterror;
        wait(holdms + 250);
    }
    // A button held with a direction for holdms, both let go.
    void chord(const char *button, const char *direction, uint64_t holdms)
    {
        uint64_t at = nowms() + 5;
        std::string script = std::to_string(at) + " press " + button + "\n" +
                             std::to_string(at + 20) + " press " + direction + "\n" +
                             std::to_string(at + holdms) + " release " + direction + "\n" +
                             std::to_string(at + holdms + 20) + " release " + button + "\n";
        ASSERT_TRUE(headlessscript(script.c_str(), &scripterror)) << scripterror;
        wait(holdms + 250);
    }
    void keys(const char *name, int times)
    {
        for (int i = 0; i < times; i++)
            key(name);
    }
    // The batter in his box, the pitcher with the ball: a timeout's moment.
    bool betweenpitchesnow()
    {
        return until([] { return betweenpitches && game.atbat && game.phaseid == PH_PITCHSETUP; });
    }
    // Down the open pause menu to the line of a panel; the bar passes over
    // the grey lines, so the presses it takes are counted as it goes.
    void downto(int32_t overlay)
    {
        for (int i = 0; i < 11 && panel.line != overlay - OVL_CLOSEPAUSE; i++)
            key("down");
        ASSERT_EQ(panel.line, overlay - OVL_CLOSEPAUSE);
    }
    // Esc, then down to the pause menu's line of a panel and Enter.
    void openfrommenu(int32_t overlay)
    {
        key("esc");
        ASSERT_EQ(curoverlay, OVL_PAUSE);
        downto(overlay);
        key("enter");
        ASSERT_EQ(curoverlay, overlay);
    }
    // The screen less the rectangle of the panel over it.
    std::vector<uint8_t> fieldpixels()
    {
        std::vector<uint8_t> p = screenpixels();
        int32_t w = dispmode ? 640 : 320;
        for (int32_t y = dimmedpanel.y; y < dimmedpanel.y + dimmedpanel.height; y++)
            for (int32_t x = dimmedpanel.x; x < dimmedpanel.x + dimmedpanel.width; x++)
                if (x >= 0 && y >= 0 && (size_t)(y * w + x) < p.size()) p[(size_t)(y * w + x)] = 0;
        return p;
    }
    void playthepanels(int32_t mode);
    PREFERENCES savedprefs()
    {
        PREFERENCES p{};
        std::vector<uint8_t> bytes = pc.read(PREFSFILE);
        EXPECT_EQ(bytes.size(), sizeof p);
        if (bytes.size() == sizeof p) std::memcpy(&p, bytes.data(), sizeof p);
        return p;
    }
};

size_t differing(const std::vector<uint8_t> &a, const std::vector<uint8_t> &b)
{
    size_t n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); i++)
        n += a[i] != b[i];
    return n + (a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

} // namespace

// Position Fielders, Infielders, 2 (edit a position), First Baseman: the
// stick walks him with the camera behind him, 1 records his spot, 3 and 3
// leave; at the next pitch he stands where he was left.
TEST_F(PanelGame, AFielderMovedInTheFormationEditorHoldsHisSpotAtTheNextPitch)
{
    ASSERT_TRUE(betweenpitchesnow());
    ASSERT_EQ(game.batside, SIDE_AWAY);
    openfrommenu(OVL_FORMATION);
    EXPECT_EQ(game.formationedit, 1);
    key("enter"); // Infielders
    key("slash"); // 2-Edit Position
    key("enter"); // First Baseman
    FIELD_PLAYER *first = &game.fieldteam[POS_1B];
    EXPECT_EQ(CameraDirectorMode(), CAM_FOLLOW);
    int32_t from[3] = {first->anim.pos[0], first->anim.pos[1], first->anim.pos[2]};

    // Left for half a second: he walks across the picture, and the camera
    // keeps its place behind him.
    key("left", 500);
    int32_t dx = first->anim.pos[0] - from[0], dz = first->anim.pos[2] - from[2];
    EXPECT_GT(dx * dx + dz * dz, 64 * 64) << "he walked " << dx << ", " << dz;
    CAMERA_REC behind{};
    EditorCameraPlace(&behind, first->anim.pos, curcamera.yaw);
    EXPECT_EQ(curcamera.x, behind.x);
    EXPECT_EQ(curcamera.z, behind.z);

    key("enter"); // 1-Record New Position
    int32_t spot[2] = {first->anim.pos[0], first->anim.pos[2]};
    const POSITION_DEF &recorded = teampositions[SIDE_HOME][game.mgr.formation * 4];
    EXPECT_EQ(recorded.x, spot[0]);
    EXPECT_EQ(recorded.z, spot[1]);
    key("period"); // 3-Formation Menu
    key("period"); // closes the editor
    EXPECT_EQ(curoverlay, OVL_NONE);
    EXPECT_EQ(game.formationedit, 0);
    EXPECT_NE(CameraDirectorMode(), CAM_FOLLOW);

    ASSERT_TRUE(until([] { return game.phaseid == PH_PITCHINFLIGHT; }));
    EXPECT_NEAR(first->anim.pos[0], spot[0], 16);
    EXPECT_NEAR(first->anim.pos[2], spot[1], 16);
}

// Esc in the formation editor, even deep in it (walking the first baseman,
// the camera behind him), goes back to the pause menu on "Position
// Fielders" as Esc in the menu's other panels does, the editor left; Enter
// there opens it again, and Esc in the menu then resumes the game.
TEST_F(PanelGame, EscInTheFormationEditorGoesBackToThePauseMenu)
{
    ASSERT_TRUE(betweenpitchesnow());
    openfrommenu(OVL_FORMATION);
    key("enter"); // Infielders
    key("slash"); // 2-Edit Position
    key("enter"); // First Baseman
    ASSERT_EQ(CameraDirectorMode(), CAM_FOLLOW);

    key("esc");
    EXPECT_EQ(curoverlay, OVL_PAUSE);
    EXPECT_EQ(panel.line, OVL_FORMATION - OVL_CLOSEPAUSE);
    EXPECT_EQ(game.formationedit, 0);
    EXPECT_EQ(game.suspend, 1);
    EXPECT_NE(CameraDirectorMode(), CAM_FOLLOW);

    key("enter");
    EXPECT_EQ(curoverlay, OVL_FORMATION);
    EXPECT_EQ(game.formationedit, 1);
    key("esc");
    ASSERT_EQ(curoverlay, OVL_PAUSE);
    key("esc");
    EXPECT_EQ(curoverlay, OVL_NONE);
    EXPECT_EQ(game.suspend, 0);
}

// Details: the Sky switch (a plain sky) and the Field switch (flat field
// polygons) change the picture and go to the preferences file; the
// resolution switch between pitches turns the picture to 320x200 and is
// saved too.
TEST_F(PanelGame, TheDetailsPanelsSwitchesChangeThePictureAndThePreferences)
{
    ASSERT_TRUE(betweenpitchesnow());
    openfrommenu(OVL_DETAILS);
    key("down"); // Sky
    wait(100);
    std::vector<uint8_t> before = fieldpixels();
    key("right");
    EXPECT_EQ(detailflags[1], 1);
    wait(100);
    EXPECT_GT(differing(fieldpixels(), before), (size_t)2000);
    EXPECT_EQ(savedprefs().detail[1], 1);
    keys("down", 2); // Field
    wait(100);
    before = fieldpixels();
    key("right");
    EXPECT_EQ(detailflags[3], 1);
    wait(100);
    EXPECT_GT(differing(fieldpixels(), before), (size_t)2000);
    PREFERENCES saved = savedprefs();
    EXPECT_EQ(saved.detail[3], 1);
    EXPECT_EQ(saved.dispmode, 1);

    keys("down", 2); // Switch to Low Resolution
    key("right");
    EXPECT_EQ(dispmode, 0);
    EXPECT_EQ(savedprefs().dispmode, 0);
    wait(100);
    EXPECT_EQ(screenpixels().size(), (size_t)320 * 200);
    key("period"); // back to the game
    EXPECT_EQ(curoverlay, OVL_NONE);
}

// Help from the pause menu, key set 1's first page: whole, it is shown;
// with its pixel type damaged (byte 216 of the bank, 123 -> 105: 1-bit
// rows, so its palette link points past what the reader takes) the panel
// closes, the bank is named on the error output and the game goes on. At
// 640x480 the page comes from "pops.fsh", at 320x200 from "lpops.fsh".
TEST_F(PanelGame, ADamagedHelpPageIsNamedAndTheGameGoesOn)
{
    const struct {
        const char *bank;
        int32_t mode;
    } cases[] = {{"pops.fsh", 1}, {"lpops.fsh", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bank);
        ASSERT_TRUE(betweenpitchesnow());
        if (dispmode != c.mode) ToggleDisplayMode();
        ASSERT_EQ(dispmode, c.mode);
        openfrommenu(OVL_HELP);
        EXPECT_EQ(panelcachetag, PANELCACHE_HELP);
        key("period");
        ASSERT_EQ(curoverlay, OVL_NONE);

        const std::string file = std::string("art/") + c.bank;
        std::vector<uint8_t> bank = pc.read(file);
        ASSERT_GT(bank.size(), 216u);
        ASSERT_EQ(bank[216], 123);
        bank[216] = 105;
        pc.write(file, bank);
        ASSERT_TRUE(until([] { return game.phaseid == PH_PITCHINFLIGHT; }));
        ASSERT_TRUE(betweenpitchesnow());
        key("esc");
        ASSERT_EQ(curoverlay, OVL_PAUSE);
        downto(OVL_HELP);
        testing::internal::CaptureStderr();
        key("enter");
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(curoverlay, OVL_NONE);
        EXPECT_EQ(game.suspend, 0);
        EXPECT_NE(said.find("help page FKY1 of "), std::string::npos) << said;
        EXPECT_NE(said.find(std::string(c.bank) + " cannot be shown"), std::string::npos) << said;
        ASSERT_TRUE(until([] { return game.phaseid == PH_PITCHINFLIGHT; }));
    }
}

// The park's scoreboard shows the line score; switched to 320x200 and back
// in the Details panel, it shows it still, not a black board until the
// score next changes.
TEST_F(PanelGame, TheScoreboardKeepsTheLineScoreThroughAResolutionRoundTrip)
{
    ASSERT_TRUE(betweenpitchesnow());
    std::vector<uint8_t> board = windowpixels(linescorewindow);
    size_t lit = board.size() - (size_t)std::count(board.begin(), board.end(), 0);
    ASSERT_GT(lit, (size_t)200);
    openfrommenu(OVL_DETAILS);
    keys("down", 5); // Switch to Low Resolution
    key("right");
    ASSERT_EQ(dispmode, 0);
    EXPECT_TRUE(windowpixels(linescorewindow) == board);
    key("right"); // Switch to High Resolution
    ASSERT_EQ(dispmode, 1);
    EXPECT_TRUE(windowpixels(linescorewindow) == board);
    key("period");
    EXPECT_EQ(curoverlay, OVL_NONE);
    EXPECT_TRUE(windowpixels(linescorewindow) == board);
}

namespace
{

// Of the pixels of a rectangle of the screen, how many show the field of
// the picture before through the shade table, and how many colours there
// are.
struct DARKENED {
    size_t area, shaded, colours;
};
DARKENED darkened(const std::vector<uint8_t> &before, const std::vector<uint8_t> &after,
                  const PANEL_RECT &r, const uint8_t *table, int32_t width)
{
    DARKENED d{0, 0, 0};
    bool seen[256] = {};
    for (int32_t y = r.y; y < r.y + r.height; y++)
        for (int32_t x = r.x; x < r.x + r.width; x++) {
            size_t at = (size_t)y * width + x;
            d.area++;
            d.shaded += after[at] == table[before[at]];
            seen[after[at]] = true;
        }
    for (bool s : seen)
        d.colours += s;
    return d;
}

} // namespace

// Played through the match's loop: the pause menu shows the field through
// shade table 2 and the roster panel through the darker table 3, pixel by
// pixel what was under them (their frames, texts and highlight aside),
// many colours, not one box colour, and no darker after a second of being
// shown; back in the game, the batter box darkens the cached field once a
// frame however long it stands.
TEST_F(PanelGame, APanelShowsTheFieldUnderItThroughItsShadeTable)
{
    ASSERT_TRUE(betweenpitchesnow());
    ASSERT_NE(shadetables[1], nullptr);
    std::vector<uint8_t> field = screenpixels();
    const struct {
        int32_t overlay;
        const uint8_t *table;
    } panels[] = {{OVL_PAUSE, shadetables[1]}, {OVL_ROSTER, shadetables[2]}};
    for (const auto &p : panels) {
        SCOPED_TRACE(p.overlay);
        if (p.overlay == OVL_PAUSE) {
            key("esc");
        } else {
            downto(p.overlay);
            key("enter");
        }
        ASSERT_EQ(curoverlay, p.overlay);
        wait(100);
        PANEL_RECT r = dimmedpanel;
        ASSERT_GT(r.width * r.height, 100 * 100);
        std::vector<uint8_t> shown = screenpixels();
        DARKENED d = darkened(field, shown, r, p.table, 640);
        EXPECT_GT(d.shaded, d.area * 8 / 10) << d.shaded << " of " << d.area;
        EXPECT_GT(d.colours, (size_t)12);
        wait(1000);
        EXPECT_TRUE(screenpixels() == shown);
    }
    key("period"); // the roster back to the pause menu
    ASSERT_EQ(curoverlay, OVL_PAUSE);
    key("esc");
    int32_t standing = 0; // frames the box has stood over the cached field
    ASSERT_TRUE(until([&] {
        standing = curoverlay == OVL_BATTERBOX && bgcached && fullpresent == 0 ? standing + 1 : 0;
        return standing >= 30;
    }));
    // The box: 312 x 78, 4 pixels from the lower corner away from the
    // batter.
    PANEL_RECT box{game.batleft ? 4 : 640 - 4 - 312, 480 - 4 - 78, 312, 78};
    DARKENED d = darkened(windowpixels(bgwindow), screenpixels(), box, shadetables[1], 640);
    EXPECT_GT(d.shaded, d.area * 6 / 10) << d.shaded << " of " << d.area;
    EXPECT_GT(d.colours, (size_t)12);
}

// Played through the match's loop: the half-inning summary opens at the
// half's start and stands, drawn, while the batter walks up and the
// defence gets ready, until the pitch set-up puts the batter box in its
// place; the box then stands to the pitch. So at the game's first half,
// and again after the side change (the half cut short by two outs given
// at its first pitch), where the park's board shows the new half's count
// from the change on, as the score panel does.
TEST_F(PanelGame, TheHalfInningSummaryStandsUntilThePitchSetUp)
{
    for (int half = 0; half < 2; half++) {
        SCOPED_TRACE(half);
        ASSERT_TRUE(until([] { return curoverlay == OVL_INNING; }, 60000));
        int32_t batside = game.batside;
        uint64_t opened = nowms();
        bool drawn = false;
        ASSERT_TRUE(until([&] {
            drawn = drawn || panelcachetag == PANELCACHE_INNING;
            return curoverlay != OVL_INNING;
        }));
        EXPECT_TRUE(drawn);
        EXPECT_EQ(curoverlay, OVL_BATTERBOX);
        EXPECT_EQ(game.phaseid, PH_PITCHSETUP);
        EXPECT_EQ(game.batside, batside);
        EXPECT_GE(nowms() - opened, 1000u) << "the summary stood " << nowms() - opened << " ms";
        ASSERT_TRUE(until([] { return curoverlay != OVL_BATTERBOX; }));
        EXPECT_EQ(game.phaseid, PH_PITCHINFLIGHT);
        if (half == 1) break;

        game.count[2] = 2;
        ASSERT_TRUE(until([&] { return game.batside != batside; }, 60000));
        wait(100);
        EXPECT_EQ(game.count[0] + game.count[1] + game.count[2], 0);
        std::vector<uint8_t> board = windowpixels(linescorewindow);
        DrawLineScore();
        EXPECT_TRUE(windowpixels(linescorewindow) == board) << "the board shows an old count";
    }
}

// Esc leaves the roster as its button 3 does: from the substitutes back to
// the lineup, from the lineup back to the pause menu on "Roster"; Enter
// there opens the roster again.
TEST_F(PanelGame, EscAndButton3LeaveTheRosterAlike)
{
    ASSERT_TRUE(betweenpitchesnow());
    for (const char *leave : {"esc", "period"}) {
        SCOPED_TRACE(leave);
        if (curoverlay != OVL_PAUSE) {
            key("esc");
            ASSERT_EQ(curoverlay, OVL_PAUSE);
        }
        downto(OVL_ROSTER);
        key("enter");
        ASSERT_EQ(curoverlay, OVL_ROSTER);
        key("enter"); // the catcher's substitutes
        ASSERT_EQ(roster.state, 1);
        key(leave);
        EXPECT_EQ(curoverlay, OVL_ROSTER);
        EXPECT_EQ(roster.state, 0);
        key(leave);
        EXPECT_EQ(curoverlay, OVL_PAUSE);
        EXPECT_EQ(panel.line, OVL_ROSTER - OVL_CLOSEPAUSE);
        EXPECT_EQ(game.suspend, 1);
    }
    key("esc");
    EXPECT_EQ(curoverlay, OVL_NONE);
}

// The home run picture, opened in the game as a home run opens it, takes the
// palette's picture slots for its colours while it shows: among them 240,
// the red of the panels' values (the title of the pause menu during a play,
// the roster's "SUBSTITUTE:") and the ball's seams. Closed by the next
// pitch's set-up, it gives every slot back the colour it had.
TEST_F(PanelGame, TheHomeRunPictureGivesItsColoursBackWhenItCloses)
{
    ASSERT_TRUE(betweenpitchesnow());
    auto shown = [](int first, int count) {
        std::vector<uint8_t> p((size_t)count * 3);
        getpalette6(first, count, p.data());
        return p;
    };
    std::vector<uint8_t> before = shown(PAL_PICTUREFIRST, 15);
    OpenOverlay(OVL_HOMERUN, 0, nullptr, nullptr);
    wait(100);
    ASSERT_EQ(curoverlay, OVL_HOMERUN);
    EXPECT_NE(shown(PAL_PICTUREFIRST, 1), std::vector<uint8_t>(before.begin(), before.begin() + 3));
    ASSERT_TRUE(until([] { return game.phaseid == PH_PITCHINFLIGHT; }));
    EXPECT_NE(curoverlay, OVL_HOMERUN);
    EXPECT_EQ(shown(PAL_PICTUREFIRST, 15), before);
    EXPECT_EQ(std::vector<uint8_t>(&gamepalette.rgb[PAL_PICTUREFIRST][0],
                                   &gamepalette.rgb[PAL_PICTUREFIRST][0] + 45),
              before);
}

namespace
{

int32_t overlapping(const PANEL_RECT &a, const PANEL_RECT &b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

int32_t within(const PANEL_RECT &inner, const PANEL_RECT &outer)
{
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

std::string boxtext(const PANEL_RECT &r)
{
    return std::to_string(r.width) + "x" + std::to_string(r.height) + " at " + std::to_string(r.x) +
           "," + std::to_string(r.y);
}

// What is wrong with the panels of the frame just drawn: a box not whole on
// a screen of that size, or one lying over a box drawn before it (a box
// wholly inside one drawn before it is a part of that panel, a logo on its
// box). Empty when nothing is.
std::string panelfault(int32_t width, int32_t height)
{
    const PANEL_RECT *boxes;
    int32_t n = FramePanelBoxes(&boxes);
    std::string open =
        " (overlay " + std::to_string(curoverlay) + ", phase " + std::to_string(game.phaseid) + ")";
    if (n > MAXPANELBOXES) return std::to_string(n) + " boxes, more than are kept" + open;
    for (int32_t i = 0; i < n; i++) {
        const PANEL_RECT &b = boxes[i];
        if (b.x < 0 || b.y < 0 || b.x + b.width > width || b.y + b.height > height)
            return "a box of " + boxtext(b) + " leaves the screen" + open;
        for (int32_t j = 0; j < i; j++)
            if (overlapping(boxes[j], b) && !within(b, boxes[j]))
                return "a box of " + boxtext(b) + " lies over one of " + boxtext(boxes[j]) + open;
    }
    return "";
}

} // namespace

// With the radar gun and the wind on, a game watched and managed through
// the match's loop by the keys a person presses: the half-inning summary,
// the batter boxes, the radar gun and the runner windows; between pitches
// the pause menu and every panel it opens, the roster with its pages and
// substitutes; the pause menu during a play with the count turning the
// radar gun on under it; a substitution notice while the radar gun is on;
// the formation editor. In every frame each panel is whole on the screen
// and none lies over another.
void PanelGame::playthepanels(int32_t mode)
{
    if (dispmode != mode) ToggleDisplayMode();
    ASSERT_EQ(dispmode, mode);
    int32_t width = mode ? 640 : 320, height = mode ? 480 : 200;
    // Every place of both rosters named, as long as the sample disc's
    // longest: the roster lists the bench as substitutes.
    for (int32_t s = 0; s < 2; s++)
        for (int32_t i = 0; i < ROSTERSIZE; i++)
            std::snprintf(game.names[s][i], sizeof game.names[s][i], "%s",
                          "Pedro Garvenbysteadenby");
    gv.options |= 1; // the radar gun
    gv.flags |= GVF_WIND;
    std::string fault;
    std::set<int32_t> seen;
    int32_t radarframes = 0;
    eachframe = [&] {
        if (fault.empty()) fault = panelfault(width, height);
        seen.insert(curoverlay);
        radarframes += radargun != 0;
    };

    // Watched from the first pitch until a runner stands on third while a
    // right-handed batter's box stands in the right-hand corner (in the
    // second inning): at 320x200 the box rises where the lower runner
    // window would be.
    ASSERT_TRUE(until(
        [] {
            const FIELD_PLAYER *third = GetRunnerOnBase(3);
            return third && !third->moveticks && game.atbat && curoverlay == OVL_BATTERBOX &&
                   !game.batleft;
        },
        40000));
    wait(500);
    ASSERT_TRUE(betweenpitchesnow());
    EXPECT_EQ(fault, "");
    EXPECT_TRUE(seen.count(OVL_INNING) && seen.count(OVL_BATTERBOX));
    EXPECT_GT(radarframes, 0);

    // Between pitches: the pause menu, then each panel it opens and back.
    key("esc");
    ASSERT_EQ(curoverlay, OVL_PAUSE);
    const int32_t panels[] = {OVL_FIELDCAMS, OVL_BATCAMS, OVL_OPTIONS,
                              OVL_DETAILS,   OVL_HELP,    OVL_QUIT};
    for (int32_t id : panels) {
        SCOPED_TRACE(id);
        int32_t from = panel.line;
        keys(id - OVL_CLOSEPAUSE > from ? "down" : "up", std::abs(id - OVL_CLOSEPAUSE - from));
        key("enter");
        ASSERT_EQ(curoverlay, id);
        key("esc");
        ASSERT_EQ(curoverlay, OVL_PAUSE);
    }
    // The roster, and the substitutes for its seventh line.
    keys("up", OVL_QUIT - OVL_ROSTER);
    key("enter");
    ASSERT_EQ(curoverlay, OVL_ROSTER);
    for (const char *page : {"right", "right", "right", "right", "right"})
        key(page); // the injury and pitching pages among them
    keys("down", 6);
    key("enter");
    ASSERT_EQ(roster.state, 1);
    key("period"); // back to the lineup
    key("period"); // and to the menu
    ASSERT_EQ(curoverlay, OVL_PAUSE);
    key("esc");
    ASSERT_EQ(curoverlay, OVL_NONE);
    EXPECT_EQ(fault, "");

    // During a play: the menu opened as the ball is hit, the count's radar
    // gun turned on beneath it.
    ASSERT_TRUE(until(
        [] { return game.phaseid == PH_BALLINPLAY || game.phaseid == PH_BALLISLOOSE; }, 8000));
    key("esc");
    ASSERT_EQ(curoverlay, OVL_PAUSE);
    OpenOverlay(OVL_RADARGUN, game.pitchspeed, nullptr, nullptr);
    wait(200);
    key("esc");
    EXPECT_EQ(fault, "");

    // A change in the field by the computer's manager while the radar gun
    // shows the last pitch: its notice.
    ASSERT_TRUE(until([] { return radargun && game.noticetime && betweenpitches; }, 8000));
    int32_t team = game.batside ^ 1, bench = 10;
    while (bench < ROSTERSIZE && !game.names[team][bench][0])
        bench++;
    ASSERT_LT(bench, ROSTERSIZE);
    ReplacePlayer(team, POS_LF, bench);
    ASSERT_TRUE(until([] { return curoverlay == OVL_SUBNOTICE; }, 60));
    ASSERT_TRUE(until([] { return curoverlay != OVL_SUBNOTICE; }, 2000));
    EXPECT_EQ(fault, "");

    // The manager's popups, a button held with the stick: the offence's
    // while his side bats, the defence's (at the right, where the runner
    // window of first base stands) with a runner on first once it takes
    // the field.
    ASSERT_TRUE(betweenpitchesnow());
    chord("slash", "left", 500);
    ASSERT_TRUE(until(
        [] {
            const FIELD_PLAYER *first = GetRunnerOnBase(1);
            return game.batside == SIDE_AWAY && first && !first->moveticks && game.atbat &&
                   betweenpitches && game.phaseid == PH_PITCHSETUP;
        },
        40000));
    chord("slash", "up", 500);
    EXPECT_EQ(fault, "");

    // The formation editor of the home side in the field (at 320x200 in
    // the lower left corner).
    ASSERT_TRUE(betweenpitchesnow());
    openfrommenu(OVL_FORMATION);
    key("enter"); // Infielders
    key("slash"); // 2-Edit Position
    key("enter"); // First Baseman
    key("left", 300);
    key("esc");
    ASSERT_EQ(curoverlay, OVL_PAUSE);
    key("esc");
    EXPECT_EQ(fault, "");
}

TEST_F(PanelGame, At320x200EveryPanelIsWholeOnTheScreenAndNoneLiesOverAnother)
{
    playthepanels(0);
}

TEST_F(PanelGame, At640x480EveryPanelIsWholeOnTheScreenAndNoneLiesOverAnother)
{
    playthepanels(1);
}
