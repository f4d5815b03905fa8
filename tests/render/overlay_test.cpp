// The overlay core: which ids open a panel, the frozen display, the notices
// taking their turns, and the score displays' worked values.
#include "testpc.h"
#include "windowpicture.h"
#include "cmn/createw.h"
#include "cmn/memman.h"
#include "cmn/row.h"
#include "font/textman.h"
#include "match/manager.h"
#include "render/display.h"
#include "render/frame.h"
#include "render/prefs.h"
#include "render/replay.h"
#include "render/sprites.h"
#include "match/subst.h"
#include "render/gametext.h"
#include "render/overlay.h"
#include "render/panels.h"
#include "render/scorepan.h"
#include "render/stadium.h"
#include "game/options.h"
#include "game/random.h"
#include "game/game.h"
#include "tga/drawrect.h"
#include "tga/readpix.h"
#include "tga/writepix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace
{

struct Overlay : testing::Test {
    TestPC pc;
    void SetUp() override
    {
        ASSERT_GT(initmemmandefault(200), 0);
        initrow();
        inittextman();
        WINDOW_HEADER *w = createwindowadr(640, 480, 8, 0);
        ASSERT_NE(w, nullptr);
        setwindow(w);
        std::memset(&game, 0, sizeof game);
        for (int i = 0; i < NUMSLOTS; i++) {
            game.slotside[i] = SIDE_NONE;
            game.slots[i].device = -1;
        }
        game.inning = 1;
    }
    void TearDown() override
    {
        closetextman();
        restorerow();
    }
    // One frame of two game ticks: the simulation's two sub-steps, which
    // run the notice's clock, then the drawing.
    void frame()
    {
        game.frames += 2;
        StepNotice(1);
        StepNotice(1);
        RunOverlay();
    }
};

} // namespace

TEST_F(Overlay, OpeningAnIdMakesItTheOpenOverlayOnlyForPanels)
{
    struct {
        int32_t id;
        int32_t opens;
    } cases[] = {
        {OVL_HOMERUN, 1},
        {OVL_INJURY, 1},
        {OVL_BATTERBOX, 1},
        {OVL_SUBNOTICE, 1},
        {OVL_INNING, 1},
        {OVL_PAUSE, 1},
        {OVL_CONTROLLERS, 1},
        {OVL_HELP, 1},
        {OVL_PINCHWARNING, 1},
        {OVL_DERBYDISTANCE, 1},
        {2, 0},
        {7, 0},
        {16, 0},
        {OVL_REPLAY, 0},
        {OVL_OPTIONS, 0},
        {OVL_QUIT, 0},
        {OVL_AFTERREPLAY, 0},
        {-1, 0},
        {40, 0},
    };
    for (const auto &c : cases) {
        curoverlay = OVL_NONE;
        OpenOverlay(c.id, 0, nullptr, nullptr);
        EXPECT_EQ(curoverlay, c.opens ? c.id : OVL_NONE) << "id " << c.id;
    }
}

TEST_F(Overlay, OpeningFiveLeavesTheBatterBoxOpenAndResetsTheInputDelay)
{
    OpenOverlay(OVL_BATTERBOX, 0, nullptr, nullptr);
    panel.delay = 20;
    panel.scoutview = 1;
    OpenOverlay(OVL_NEWBATTER, 0, nullptr, nullptr);
    EXPECT_EQ(curoverlay, OVL_BATTERBOX);
    EXPECT_EQ(panel.delay, 0);
    EXPECT_EQ(panel.scoutview, 0);
}

TEST_F(Overlay, RadarGunAndDerbyValueAreNoPanels)
{
    OpenOverlay(OVL_BATTERBOX, 0, nullptr, nullptr);
    OpenOverlay(OVL_RADARGUN, 0, nullptr, nullptr);
    EXPECT_EQ(radargun, 1);
    CloseOverlay(OVL_RADARGUN);
    EXPECT_EQ(radargun, 0);
    EXPECT_EQ(curoverlay, OVL_BATTERBOX);
    // The derby status opens only once a derby value is stored.
    ClearOverlay();
    OpenOverlay(OVL_DERBYSTATUS, 0, nullptr, nullptr);
    EXPECT_EQ(curoverlay, OVL_NONE);
    OpenOverlay(OVL_DERBYVALUE, 3, nullptr, nullptr);
    OpenOverlay(OVL_DERBYSTATUS, 0, nullptr, nullptr);
    EXPECT_EQ(curoverlay, OVL_DERBYSTATUS);
}

TEST_F(Overlay, AFrozenDisplaySkipsItsFramesThenRedraws)
{
    curoverlay = 1003;
    bgcached = 1;
    bgdelay = 0;
    int skipped = 0;
    while (StepFrozenOverlay() && skipped < 10)
        skipped++;
    EXPECT_EQ(skipped, 3);
    EXPECT_EQ(curoverlay, OVL_NONE);
    EXPECT_EQ(bgcached, 0);
    EXPECT_EQ(bgdelay, 1);
    EXPECT_EQ(StepFrozenOverlay(), 0);
}

// The frame render asks StepFrozenOverlay before it draws: while frozen
// the picture stays as it was, then the panels draw again.
TEST_F(Overlay, AFrozenDisplayKeepsThePictureForItsFramesThenRedraws)
{
    game.noticetime = 1;
    game.type = 0;
    AddInjuryNotice(0, POS_C);
    ClearOverlay();
    curoverlay = 1002;
    std::vector<uint32_t> before = windowpicture();
    int frozen = 0;
    for (int i = 0; i < 5; i++) {
        game.frames += 2;
        if (StepFrozenOverlay()) {
            frozen++;
            EXPECT_EQ(windowpicture(), before) << "frame " << i;
            continue;
        }
        RunOverlay();
    }
    EXPECT_EQ(frozen, 2);
    EXPECT_EQ(curoverlay, OVL_INJURY);
    EXPECT_NE(windowpicture(), before);
}

// One injury on each side and a computer substitution, all pending at the
// end of a play: the reports show in turn, home side first, then the
// substitution, each closing by its timer, and the phases' wait ends.
TEST_F(Overlay, NoticesShowInTurnAndEndWithinTheirTimers)
{
    std::strcpy(game.names[0][4], "Hal Ortega");
    std::strcpy(game.names[1][2], "Ned Bruck");
    std::strcpy(game.names[1][20], "Cy Relief");
    std::strcpy(game.names[1][1], "Al Starter");
    game.players[0 * 10 + POS_SS].bits = 4;
    game.players[1 * 10 + POS_C].bits = 2 | PB_TEAM;
    SetAttr(game.attribs[0][4], AF_INJURY, 12); // Bruised Arm
    game.type = 0;
    EXPECT_EQ(AddInjuryNotice(0, POS_SS), 0);
    EXPECT_EQ(AddInjuryNotice(1, POS_C), 0);
    EXPECT_EQ(AddSubstitutionNotice(1, 20, 1, POS_P), 0);
    game.noticetime = 1;

    std::vector<std::pair<int32_t, int32_t>> shown;
    int32_t ticks = 0;
    while (ticks < 2000 && (curoverlay != OVL_NONE || notices.ninjury[0] || notices.ninjury[1] ||
                            notices.nsub[0] || notices.nsub[1])) {
        frame();
        ticks += 2;
        std::pair<int32_t, int32_t> now{curoverlay, panel.noticeside};
        if (curoverlay != OVL_NONE && (shown.empty() || shown.back() != now)) shown.push_back(now);
    }
    std::vector<std::pair<int32_t, int32_t>> expected = {
        {OVL_INJURY, 0}, {OVL_INJURY, 1}, {OVL_SUBNOTICE, 1}};
    EXPECT_EQ(shown, expected);
    // Three notices of 361 ticks each, and a frame to notice the next.
    EXPECT_LE(ticks, 3 * 362 + 4);
    EXPECT_FALSE(IsOverlayOpen(OVL_INJURY));
    EXPECT_FALSE(IsOverlayOpen(OVL_SUBNOTICE));
}

TEST_F(Overlay, ANoticeClosesEarlyOnAButtonOnlyAfterItsFirstSecond)
{
    game.slotside[0] = SIDE_HOME;
    AddInjuryNotice(0, POS_C);
    game.noticetime = 1;
    ASSERT_EQ(curoverlay, OVL_INJURY);
    game.slots[0].pressed = 0x10;
    for (int i = 0; i < 30; i++)
        frame(); // 60 ticks: not yet
    EXPECT_EQ(curoverlay, OVL_INJURY);
    frame();
    EXPECT_EQ(curoverlay, OVL_NONE);
    EXPECT_EQ(notices.ninjury[0], 0);
}

TEST_F(Overlay, NoNoticeOpensInAGameNobodyWatches)
{
    game.type = 1;
    AddInjuryNotice(0, POS_C);
    AddSubstitutionNotice(1, 20, 1, POS_P);
    game.noticetime = 1;
    RunOverlay();
    EXPECT_EQ(curoverlay, OVL_NONE);
    EXPECT_FALSE(IsOverlayOpen(OVL_INJURY));
}

TEST_F(Overlay, ConditionNamesOnlyForConditionsThatExist)
{
    EXPECT_STREQ(ConditionName(0), "    -");
    EXPECT_STREQ(ConditionName(1), "hot streak");
    EXPECT_STREQ(ConditionName(6), "cold streak");
    EXPECT_STREQ(ConditionName(11), "Charlie Horse");
    EXPECT_STREQ(ConditionName(44), "Achilles Tendonitis");
    EXPECT_STREQ(ConditionName(45), "-");
    EXPECT_STREQ(ConditionName(63), "-");
    EXPECT_STREQ(ConditionName(-1), "-");
    EXPECT_STREQ(GameText(28), "       Pause Menu");
    EXPECT_STREQ(GameText(274), "Achilles Tendonitis");
    EXPECT_STREQ(GameText(275), "");
}

TEST_F(Overlay, InningTextAndTheLineScoreWindow)
{
    struct {
        int32_t inning, bottom;
        const char *text;
        int32_t first;
    } cases[] = {
        {1, 0, "TOP 1st", 1},    {9, 1, "BOT 9th", 1},    {10, 0, "TOP 10th", 2},
        {13, 0, "TOP 13th", 5},  {21, 1, "BOT 21st", 13}, {22, 0, "TOP 22nd", 14},
        {23, 0, "TOP 23rd", 15}, {11, 0, "TOP 11th", 3},
    };
    for (const auto &c : cases) {
        char text[INNINGTEXTSIZE];
        FormatInningText(text, c.inning, c.bottom);
        EXPECT_STREQ(text, c.text);
        EXPECT_EQ(LineScoreFirstInning(c.inning), c.first) << c.text;
    }
}

TEST_F(Overlay, LineScoreCellsPastTheLastInningKeptAreBlank)
{
    // Inning 30 shows the window 22..30: columns of innings 26..30 blank in
    // every row, the others with their numbers.
    game.inning = 30;
    game.batside = SIDE_HOME;
    DrawLineScore();
    ASSERT_NE(linescorewindow, nullptr);
    setwindow(linescorewindow);
    std::vector<uint32_t> p = windowpicture();
    auto cellblank = [&](int column) {
        for (int y = 0; y < 36; y++)
            for (int x = 86 + 14 * column; x < 86 + 14 * column + 14 && x < 216; x++)
                if (p[y * LINESCOREWIDTH + x] != 0) return false;
        return true;
    };
    for (int c = 0; c < 9; c++)
        EXPECT_EQ(cellblank(c), 22 + c > MAXINNINGS) << "inning " << 22 + c;
}

TEST_F(Overlay, DistanceInFeetWorkedByHand)
{
    struct {
        int32_t a[3], b[3];
        int32_t feet;
    } cases[] = {
        // 400 ft along x: 400 x 72,089 / 65,536 = 439.99, 440.
        {{0, 0, 0}, {400 * 16, 0, 0}, 440},
        // 300 and 400: 500 ft, 549.99, 550.
        {{0, 0, 0}, {300 * 16, 99, 400 * 16}, 550},
        // From (-16, -16) (-1 ft each way, the shift rounding down) to
        // (15, 15) (0 ft): sqrt 2 truncates to 1; 1.1 rounds to 1.
        {{-16, 0, -16}, {15, 0, 15}, 1},
        // Height does not count; the same point is 0.
        {{160, 5000, 160}, {160, 0, 160}, 0},
        // 100 ft: 110.0, 109.99 rounds to 110.
        {{0, 0, 0}, {0, 0, -1600}, 110},
        // Across the whole 32-bit range: the distance is held to 65,535.
        {{INT32_MIN, 0, INT32_MIN}, {INT32_MAX, 0, INT32_MAX}, 65535},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetDistanceFeet(c.a, c.b), c.feet);
}

TEST_F(Overlay, WindShownWorkedByHand)
{
    struct {
        int32_t speed, shown;
    } cases[] = {
        // The park 0 wind by day and night with its draws fixed (the wind
        // tests): 1,508,067 x 25,631 / 2^32 = 8.9997, 9.
        {1508067, 9},
        // The strongest of park 0: 5,026,583 -> 29.997, 30.
        {5026583, 30},
        // Park 27 at night 4,440,420 -> 26.499, 26; by day 2,932,353 -> 17.4994, 17.
        {4440420, 26},
        {2932353, 17},
        {0, 0},
        // A product beyond 32 bits: 0x7FFFFFFF x 25,631 / 2^32 = 12,815.49999.
        {INT32_MAX, 12815},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WindSpeedShown(c.speed), c.shown) << c.speed;
}

TEST_F(Overlay, TheScorePanelIsRenderedAgainOnlyWhenItsFiguresChange)
{
    game.inning = 3;
    game.count[1] = 2;
    DrawScorePanel();
    ASSERT_NE(scorepanelwindow, nullptr);
    // A mark in the panel's buffer survives a frame with the same figures.
    WINDOW_HEADER screen = curwindow;
    setwindow(scorepanelwindow);
    writepixel(90, 45, 7);
    setwindow(&screen);
    DrawScorePanel();
    setwindow(scorepanelwindow);
    EXPECT_EQ(readpixel(90, 45), 7u);
    setwindow(&screen);
    game.count[2] = 1;
    DrawScorePanel();
    setwindow(scorepanelwindow);
    EXPECT_NE(readpixel(90, 45), 7u);
}

// At 320x200 the score box shows its lines whole: as wide as the widest,
// the thirteenth inning's text among them (a box cut to 50 pixels lost
// its end, and the count's line read as two bare numbers).
TEST_F(Overlay, TheLowResolutionScoreBoxShowsItsLinesWhole)
{
    WINDOW_HEADER *low = createwindowadr(320, 200, 8, 0);
    ASSERT_NE(low, nullptr);
    setwindow(low);
    clearwindow(0);
    int32_t mode = dispmode;
    dispmode = 0;
    game.inning = 13;
    game.batside = SIDE_HOME;
    game.count[0] = 2;
    game.count[1] = 3;
    game.count[2] = 2;
    DrawScorePanel();
    ASSERT_NE(scorepanelwindow, nullptr);
    PanelFont();
    int32_t wide = std::max(gettextwidth("BOT 13th"), gettextwidth("3-2  2")) + 2;
    std::vector<uint32_t> screen = windowpicture();
    WINDOW_HEADER saved = curwindow;
    setwindow(scorepanelwindow);
    std::vector<uint32_t> box = windowpicture();
    int32_t boxwidth = curwindow.width;
    setwindow(&saved);
    int mismatched = 0;
    for (int32_t y = 0; y < 34; y++)
        for (int32_t x = 0; x < wide; x++)
            mismatched +=
                screen[(size_t)(200 - 34 - 4 + y) * 320 + 4 + x] != box[(size_t)y * boxwidth + x];
    EXPECT_EQ(mismatched, 0);
    dispmode = mode;
}

// The batter box keeps all its lines inside its frame at both resolutions,
// whatever the name and the figures: three lines at 320x200 (the batter,
// his season, the pitcher), four at 640x480 (and the pitcher's season).
// Counted as bands of text rows in the box's text column.
TEST_F(Overlay, TheBatterBoxKeepsItsLinesInsideItsFrame)
{
    std::strcpy(game.names[SIDE_AWAY][3], "Maximilian Oppenheimer-Castellanos");
    std::strcpy(game.names[SIDE_HOME][1], "Bartholomew Vanderhoeven");
    FIELD_PLAYER &batter = game.players[10 + 3], &pitcher = game.players[1];
    batter.bits = 3 | PB_TEAM;
    batter.position = POS_2B;
    batter.attr = &game.attribs[SIDE_AWAY][3];
    pitcher.bits = 1;
    pitcher.position = POS_P;
    pitcher.attr = &game.attribs[SIDE_HOME][1];
    SetAttr(game.attribs[SIDE_AWAY][3], AF_UNIFORM, 88);
    game.batter = &batter;
    game.pitcher = &pitcher;
    game.pitchidx[SIDE_HOME][1] = 0;
    const struct {
        int32_t mode, width, height, lines;
    } cases[] = {{0, 320, 200, 3}, {1, 640, 480, 4}};
    int32_t mode = dispmode;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        WINDOW_HEADER *w = createwindowadr(c.width, c.height, 8, 0);
        ASSERT_NE(w, nullptr);
        setwindow(w);
        clearwindow(0);
        dispmode = c.mode;
        OpenOverlay(OVL_BATTERBOX, 0, nullptr, nullptr);
        RunOverlay();
        std::vector<uint32_t> p = windowpicture();
        // The box's frame: the rightmost column of the text colour at the
        // bottom row of the box, found from the screen's corner.
        int32_t right = c.width - 5, bottom = c.height - 5, left = right, top = bottom;
        while (left > 0 && p[(size_t)bottom * c.width + left - 1] == PC_TEXT)
            left--;
        while (top > 0 && p[(size_t)(top - 1) * c.width + right] == PC_TEXT)
            top--;
        ASSERT_LT(left, right - 100);
        ASSERT_LT(top, bottom - 30);
        // No text of the box beyond its frame's edges, on its rows.
        int outside = 0;
        for (int32_t y = top; y <= bottom; y++)
            for (int32_t x = 0; x < c.width; x++)
                outside += (x < left || x > right) && p[(size_t)y * c.width + x] == PC_TEXT;
        EXPECT_EQ(outside, 0);
        // Bands of text rows between the frame's top (where the title
        // strip's lower edge lies) and bottom, right of the logo's column.
        int32_t bands = 0, inband = 0;
        for (int32_t y = top + 2; y < bottom; y++) {
            int any = 0;
            for (int32_t x = left + (right - left) / 4; x < right; x++)
                any |= p[(size_t)y * c.width + x] == PC_TEXT;
            bands += any && !inband;
            inband = any;
        }
        EXPECT_EQ(bands, c.lines);
        CloseOverlay(OVL_BATTERBOX);
    }
    dispmode = mode;
}

namespace
{

// The shared numbers fixed as a link game's table gives them.
struct WindShown : Overlay {
    void SetUp() override
    {
        Overlay::SetUp();
        randomlink = RANDOM_LINK{[] { return 1; },
                                 [] { return 2; },
                                 [] { return 0; },
                                 [] { return 1; },
                                 [](const void *, int32_t) { return 1; },
                                 [](int32_t, int32_t *) -> const void * { return nullptr; },
                                 [](int32_t) {}};
        gv.flags |= GVF_WIND;
    }
    void TearDown() override
    {
        randomlink = RANDOM_LINK{};
        Overlay::TearDown();
    }
};

} // namespace

TEST_F(WindShown, AParkByDayAndAtNightWithEveryDrawFixed)
{
    struct {
        int stadium, night;
        uint32_t draws[5];
        int32_t shown, arrow;
        const char *worked;
    } cases[] = {
        // Park 0 by day, speed 1,508,067 (9.0 shown); type 6 draws the
        // direction 16,384, the arrow turned half a turn: 49,152.
        {0, 0, {0x2000, 0x2000, 0x7FFE2000, 0x2000, 4096}, 9, 49152, "park 0 by day"},
        // Park 27 at night: 4,440,420 -> 26.499, 26; type 9 direction 0x2345.
        {27, 1, {0x2000, 0x2000, 0x2000, 0x2000, 0x12345}, 26, 0x2345 + 0x8000, "park 27 at night"},
        // Park 27 by day: 2,932,353 -> 17.4994, 17; direction 0x7FFF.
        {27, 0, {0x2000, 0x2000, 0x2000, 0x2000, 0xFFFF}, 17, 0xFFFF, "park 27 by day"},
    };
    for (const auto &c : cases) {
        for (int i = 0; i < 5; i++)
            randtab[i] = c.draws[i];
        for (int i = 5; i < 8; i++)
            randtab[i] = c.draws[4];
        randidx = -1;
        game.stadium = (uint8_t)c.stadium;
        game.night = (uint8_t)c.night;
        SetWind();
        EXPECT_EQ(WindSpeedShown(game.wind[1]), c.shown) << c.worked;
        EXPECT_EQ(WindArrowAngle(game.wind[0], 0), c.arrow) << c.worked;
    }
    // Seen from a camera turned a quarter the other way, the arrow turns too.
    EXPECT_EQ(WindArrowAngle(16384, 49152), 0);
}

// A box fills exactly its part inside the clip rectangle, in the window's
// depth, and a box without width or height fills nothing. The window is
// 12 x 8 and clipped to x 2..9, y 1..5 (maxima exclusive).
TEST_F(Overlay, FillBoxFillsItsPartInsideTheClipInTheWindowsDepth)
{
    struct CASE {
        int bpp;
        int32_t x, y, width, height;
        uint32_t colour;
        int32_t fx0, fy0, fx1, fy1; // the pixels filled, maxima exclusive
    } cases[] = {
        {8, 3, 2, 4, 2, 0x47, 3, 2, 7, 4},         // inside
        {8, 0, 0, 5, 3, 0x47, 2, 1, 5, 3},         // across the clip's top left corner
        {8, 7, 4, 40, 40, 0x47, 7, 4, 9, 5},       // past its bottom right
        {8, -20, -20, 100, 100, 0x47, 2, 1, 9, 5}, // over all of it
        {8, 10, 0, 2, 8, 0x47, 0, 0, 0, 0},        // beside it
        {8, 3, 2, 0, 3, 0x47, 0, 0, 0, 0},         // no width
        {8, 3, 2, 4, -1, 0x47, 0, 0, 0, 0},        // negative height
        {16, 1, 3, 3, 5, 0xBEEF, 2, 3, 4, 5},      // both bytes of a 16-bit pixel
        {32, 8, 0, 4, 2, 0x12345678, 8, 1, 9, 2},
    };
    for (const CASE &c : cases) {
        WINDOW_HEADER *w = createwindowadr(12, 8, c.bpp, 0);
        ASSERT_NE(w, nullptr);
        setwindow(w);
        resetclip();
        for (int y = 0; y < 8; y++)
            for (int x = 0; x < 12; x++)
                writepixel(x, y, 5);
        setclip(2, 9, 1, 5);
        FillBox(c.x, c.y, c.width, c.height, c.colour);
        std::vector<uint32_t> p = windowpicture();
        for (int y = 0; y < 8; y++)
            for (int x = 0; x < 12; x++) {
                bool filled = x >= c.fx0 && x < c.fx1 && y >= c.fy0 && y < c.fy1;
                ASSERT_EQ(p[(size_t)y * 12 + x], filled ? c.colour : 5u)
                    << c.bpp << " bits, box " << c.x << "," << c.y << " " << c.width << "x"
                    << c.height << ", pixel " << x << "," << y;
            }
        deletewindow(w);
    }
}

// A name too long for its room gives up the first name, then the initial,
// before a letter of the surname: in the room of each form, that form.
TEST_F(Overlay, ANameTooLongForItsRoomKeepsItsSurnameWhole)
{
    PanelFont();
    textcolour(PC_TEXT, 0);
    const struct {
        const char *name;
        const char *room; // as wide as this
        int32_t less;     // less so many pixels
        const char *shown;
    } cases[] = {
        {"Al Garvenbystead", "Al Garvenbystead", 0, "Al Garvenbystead"},
        {"Al Garvenbystead", "Al Garvenbystead", 1, "A.Garvenbystead"},
        {"Al Garvenbystead", "A.Garvenbystead", 1, "Garvenbystead"},
        {"Al Garvenbystead", "Garvenbystead", 0, "Garvenbystead"},
        {"Al Garvenbystead", "Garvenbystead", 1, "Garvenbystea"},
        {"Al Garvenbystead", "Garven", 0, "Garven"},
        // A surname past the short forms' 13 letters is kept whole while
        // the room holds it.
        {"Pedro Garvenbysteadenby", "Pedro Garvenbysteadenby", 1, "P.Garvenbysteadenby"},
        {"Pedro Garvenbysteadenby", "P.Garvenbysteadenby", 1, "Garvenbysteadenby"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        std::strcpy(game.names[SIDE_AWAY][2], c.name);
        clearwindow(0);
        DrawPlayerName(10, 10, SIDE_AWAY, 2, gettextwidth(c.room) - c.less);
        std::vector<uint32_t> drawn = windowpicture();
        clearwindow(0);
        drawtextat(c.shown, 10, 10);
        EXPECT_TRUE(windowpicture() == drawn);
    }
}
