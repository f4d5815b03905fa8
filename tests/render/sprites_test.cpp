// The worked figures of the sprites, the chalk lines and the display:
// body scales by height and weight, the shadow template, the ball's shape
// by box size, the infield arc, the chalk's coverage rows, the flat
// stadium colours, the view rectangle and focal lengths, the flat and
// textured sky and ground leaving no row unpainted, and the preferences
// file created, rewritten or kept.
#include "scenefixture.h"
#include "cmn/createw.h"
#include "cmn/fixmath.h"
#include "cmn/shape.h"
#include "render/display.h"
#include "render/fieldgfx.h"
#include "render/fieldlns.h"
#include "render/frame.h"
#include "render/prefs.h"
#include "render/sprites.h"
#include "game/game.h"
#include "tga/drawrect.h"
#include "tga/readpix.h"
#include "pc/dosfs.h"
#include "../cmn/files_faults.h"

#include <cstring>
#include <vector>

namespace
{

TEST(Sprites, BodyScaleByHeightAndWeight)
{
    struct CASE {
        int32_t inches, pounds, scale;
    } cases[] = {
        {64, 120, 90},  {81, 270, 120}, {81, 400, 120}, {72, 159, 90},  {72, 160, 95},
        {72, 169, 95},  {72, 170, 100}, {72, 174, 100}, {72, 175, 105}, {72, 184, 105},
        {72, 185, 110}, {72, 189, 110}, {72, 190, 115}, {72, 199, 115}, {72, 200, 120},
        {90, 229, 90},  {50, 165, 120},
    };
    for (const CASE &c : cases)
        EXPECT_EQ(GetBodyScale(c.inches, c.pounds), c.scale) << c.inches << " " << c.pounds;
}

// Half width 32, length 80, the sun an eighth of a turn round: p = q =
// R(32 cos 45) = 23, u = -R(80 sin 45) = -57, v = 57, e = R(16 sin 45) = 11,
// f = -11.
TEST(Sprites, ShadowTemplate)
{
    BuildShadowTemplate();
    const int32_t want[4][2] = {{-80, 34}, {-34, 80}, {34, 12}, {-12, -34}};
    for (int k = 0; k < 4; k++) {
        EXPECT_EQ(shadowtemplate[k].x, want[k][0]) << k;
        EXPECT_EQ(shadowtemplate[k].y, 0) << k;
        EXPECT_EQ(shadowtemplate[k].z, want[k][1]) << k;
    }
}

TEST(Sprites, TheBallCloseUpAbove32PixelsOfBox)
{
    ScenePC pc(1);
    struct CASE {
        int32_t pixels;
        const SHAPE_HEADER *shape;
    } cases[] = {{22, fieldshapes.smallball},
                 {32, fieldshapes.smallball},
                 {33, fieldshapes.ball},
                 {200, fieldshapes.ball}};
    for (const CASE &c : cases)
        EXPECT_EQ(SmallObjectShape(OBJ_BALL, (int64_t)c.pixels << 16), c.shape) << c.pixels;
    EXPECT_EQ(SmallObjectShape(OBJ_BAT, 0), fieldshapes.bat);
    EXPECT_EQ(SmallObjectShape(OBJ_HELMET, 0), fieldshapes.helm);
    EXPECT_NE(fieldshapes.ball, fieldshapes.smallball);
}

// Point 33 at t = -75: x = -672 - R(1523 sin t) = -672 + 676, z = 672 +
// R(1523 cos t) = 672 + 1365; point 57 at t = 331, its mirror about the
// line from home through the mound (x = -z).
TEST(ChalkLines, TheInfieldArc)
{
    TestPC pc;
    ASSERT_GT(initmemmandefault(20), 0);
    uint8_t palette[256][3] = {};
    palette[PAL_CHALK][0] = palette[PAL_CHALK][1] = palette[PAL_CHALK][2] = 63;
    InitFieldLines(&palette[0][0]);
    EXPECT_EQ(linepoints[33][0], 4);
    EXPECT_EQ(linepoints[33][2], 2037);
    EXPECT_EQ(linepoints[57][0], -2037);
    EXPECT_EQ(linepoints[57][2], -4);
    for (int i = 0; i < ARCPOINTS; i++)
        EXPECT_EQ(linepoints[33 + i][1], 0);
    EXPECT_EQ(linepoints[58][0] | linepoints[58][2], 0);
    // With lighting 1 the strip list stops before the arc.
    const int8_t *lit = linestrips[1];
    int n = 0;
    while (lit[n] >= 0)
        n++;
    EXPECT_EQ(lit[n - 1], 33);
    EXPECT_EQ(linestrips[0][n], 58);
    FreeFieldLines();
    FreeLineBlend();
}

// A blend table whose row k - 1 turns every colour into k: a pixel shows
// the coverage it was given. Solid colour 100.
struct Chalk : testing::Test {
    TestPC pc;
    uint8_t blend[LINEBLENDBYTES];
    WINDOW_HEADER *w = nullptr;
    void SetUp() override
    {
        ASSERT_GT(initmemmandefault(20), 0);
        initrow();
        blend[0] = 100;
        for (int k = 1; k <= 16; k++)
            std::memset(blend + 4 + 256 * (k - 1), k, 256);
        w = createwindowadr(32, 32, 8, 0);
        setwindow(w);
        clearwindow(0);
    }
    void TearDown() override { restorerow(); }
    std::vector<int> row(int y)
    {
        std::vector<int> r;
        for (int x = 0; x < 32; x++)
            r.push_back((int)readpixel(x, y));
        return r;
    }
};

int32_t fx(double v)
{
    return (int32_t)(v * 65536);
}

TEST_F(Chalk, EdgeCoverageTakesRowKMinusOneAndZeroDrawsNothing)
{
    struct CASE {
        double centre, width;
        int pixel, value; // the value left at pixel 10 of the row
    } cases[] = {
        {10.25, 0.5, 10, 8}, // both edges in one pixel: 16 + 8 - 16 = 8 sixteenths
        {10.75, 0.0, 10, 0}, // no width: coverage 0, the pixel untouched
        {10.5, 1.0, 10, 16}, // an edge on the pixel's border: row 15, whole
        {11.0, 2.0, 10, 16}, // the left edge at 10.0 covers pixel 10 whole
        {11.0, 1.5, 10, 12}, // left edge at 10.25: 12 sixteenths
    };
    for (const CASE &c : cases) {
        clearwindow(0);
        DrawTaperedLine(fx(c.centre), fx(2), fx(c.centre), fx(20), blend, fx(c.width), fx(c.width));
        EXPECT_EQ(row(10)[(size_t)c.pixel], c.value) << c.centre << " " << c.width;
    }
    // Pixels between the edges take the solid colour.
    clearwindow(0);
    DrawTaperedLine(fx(12.0), fx(2), fx(12.0), fx(20), blend, fx(4.0), fx(4.0));
    std::vector<int> r = row(10);
    EXPECT_EQ(r[10], 16);
    EXPECT_EQ(r[11], 100);
    EXPECT_EQ(r[12], 100);
    EXPECT_EQ(r[13], 100);
    EXPECT_EQ(r[14], 0);
}

TEST_F(Chalk, ALineShorterThanAPixelBothWaysDrawsNothing)
{
    DrawTaperedLine(fx(10.1), fx(10.1), fx(10.9), fx(10.8), blend, fx(4), fx(4));
    for (int y = 0; y < 32; y++)
        for (int v : row(y))
            ASSERT_EQ(v, 0);
    // A flat line one pixel long or more is drawn column by column.
    DrawTaperedLine(fx(4), fx(10.5), fx(20), fx(10.5), blend, fx(1), fx(1));
    EXPECT_EQ(row(10)[12], 16);
}

TEST_F(Chalk, ThinLinesAreDrawnAnEighthOfAPixelWideAtLeast)
{
    SetViewScale(VIEWHALFANGLE, 640, 480);
    // Far off and seen edge on, the width computed is far below 1/8.
    EXPECT_LT(LineEndWidth(65536, 0, 15000, 10, LINEWIDTH), 8192);
    // A line running up the screen keeps its width; one running across is
    // thinned by the slant it is seen at (camera height 50, depth 400).
    int32_t up = LineEndWidth(0, 65536, 400, 50, LINEWIDTH);
    int32_t across = LineEndWidth(65536, 0, 400, 50, LINEWIDTH);
    EXPECT_EQ(up, ProjectLength(LINEWIDTH, 400));
    EXPECT_LT(across, up / 4);
}

TEST(Frame, FlatStadiumColours)
{
    struct CASE {
        int32_t a, colour;
    } cases[] = {{0, 230},    {255, 230},  {256, 231},  {1000, 233}, {2047, 237},
                 {2048, 230}, {-255, 230}, {-256, 237}, {-1000, 235}};
    for (const CASE &c : cases)
        EXPECT_EQ(FlatStandColour(c.a), c.colour) << c.a;
}

// With a = 22.5 degrees: s = sin a, c = cos a; 640: (640 / 2) c / s; 320:
// (320 / 2) c / s across and (320 x 10 / 12 / 2) c / s down.
TEST(Display, FocalLengthsAndTheViewRectangle)
{
    ScenePC pc(0);
    int64_t s = getsin16(VIEWHALFANGLE), c = getcos16(VIEWHALFANGLE);
    EXPECT_EQ(focalx, (int32_t)(160 * c / s));
    EXPECT_EQ(focaly, (int32_t)(133 * c / s));
    EXPECT_EQ(focalx, 386);
    EXPECT_EQ(focaly, 321);
    ToggleDisplayMode();
    EXPECT_EQ(dispmode, 1);
    EXPECT_EQ(focalx, 772);
    EXPECT_EQ(focaly, 772);
    EXPECT_EQ(viewrect.width, 640);
    ToggleDisplayMode();
    EXPECT_EQ(viewrect.x0, 0);
    EXPECT_EQ(viewrect.width, 320);
    EXPECT_EQ(viewrect.height, 200);

    struct CASE {
        int32_t x, y, w, h, wx, wy, ww, wh;
    } cases[] = {
        {10, 10, 4, 4, 10, 10, 8, 8},
        {300, 190, 50, 50, 270, 150, 50, 50},
        {-20, -5, 100, 60, 0, 0, 100, 60},
        {0, 0, 1000, 1000, 0, 0, 320, 200},
    };
    for (const CASE &k : cases) {
        SetViewRect(k.x, k.y, k.w, k.h);
        EXPECT_EQ(viewrect.x0, k.wx);
        EXPECT_EQ(viewrect.y0, k.wy);
        EXPECT_EQ(viewrect.width, k.ww);
        EXPECT_EQ(viewrect.height, k.wh);
        EXPECT_EQ(viewrect.x1, k.wx + k.ww);
        EXPECT_EQ(viewrect.fy1, (k.wy + k.wh) << 16);
    }
    // length 5 at depth 10 is half a unit times the focal length, 16.16.
    SetViewRect(0, 0, 320, 200);
    EXPECT_EQ(ProjectLength(5, 10), 386 * 32768);
}

// The left column of the view after the sky and ground alone: every row
// painted (the view was cleared to 0 first), flat: sky above ground.
TEST(Frame, SkyAndGroundPaintEveryRow)
{
    ScenePC pc(1);
    for (int flatsky : {1, 0}) {
        for (int scene : {SCENE_PITCH, SCENE_FLYBALL}) {
            posescene(scene, 12);
            TransformScene();
            SelectViewWindow();
            clearwindow(0);
            detailflags[1] = flatsky;
            bgcached = 0;
            DrawSkyAndGround();
            int sky = 0, ground = 0, order = 1;
            for (int y = 0; y < viewrect.height; y++) {
                uint32_t v = readpixel(5, y);
                ASSERT_NE(v, 0u) << flatsky << " " << scene << " row " << y;
                if (!flatsky) continue;
                sky += v == 140;
                ground += v == 101;
                if (v == 140 && ground) order = 0;
            }
            if (flatsky) {
                EXPECT_GT(sky, 0);
                EXPECT_GT(ground, 0);
                EXPECT_EQ(sky + ground, viewrect.height);
                EXPECT_EQ(order, 1);
            }
        }
    }
    detailflags[1] = 0;
}

// A team number beyond the logo bank, or a logo larger than its block,
// stops the match before a byte is copied, naming the bank.
TEST(FieldGraphics, LoadTeamLogoRefusesWhatDoesNotFit)
{
    TestPC pc;
    for (const char *name : {"art/logosa.fsh", "art/logosb.fsh"})
        pc.write(name, scenefiles().at(name));
    ASSERT_GT(initmemmandefault(20), 0);
    insttype = INSTALL_ALLLOCAL;
    game.team[SIDE_HOME] = 40;
    EXPECT_EXIT((tostderr(), LoadTeamLogo(0)), testing::ExitedWithCode(2),
                "LoadTeamLogo - .*logosa\\.fsh: NO LOGO 40");
    game.team[SIDE_HOME] = 3;
    SHPIMAGE big;
    big.name = "lg00";
    big.width = big.height = 80;
    big.pixels.assign(80 * 80, 1);
    big.palettetype = SHAPE_PAL6;
    big.palette.assign(256, 0xFF000000u);
    pc.write("art/logosb.fsh", writeshapebank({big}));
    game.team[SIDE_AWAY] = 0;
    EXPECT_EXIT((tostderr(), LoadTeamLogo(1)), testing::ExitedWithCode(2),
                "LoadTeamLogo - .*logosb\\.fsh: NO LOGO 0 OF AT MOST 4896 BYTES");
    // The right size is taken whole, its palette with it.
    LoadTeamLogo(0);
    EXPECT_EQ(homelogo->width, 64);
    EXPECT_EQ(homelogo->height, 64);
    EXPECT_EQ(boardpicture, 0);
    FreeFieldGraphics();
}

struct Preferences : testing::Test {
    TestPC pc;
    void SetUp() override
    {
        ASSERT_GT(initmemmandefault(20), 0);
        initrow();
        inittimer(100);
        installkeyboard();
    }
    void TearDown() override
    {
        exitlist();
        restorerow();
    }
};

TEST_F(Preferences, CreatedRewrittenOrKept)
{
    const std::vector<uint8_t> fresh = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x28, 0xC9, 0, 0};
    // Missing: the defaults, written.
    dispmode = 1;
    LoadPreferences();
    EXPECT_EQ(pc.read("preferen.cfg"), fresh);
    // Another tag: treated as missing and overwritten.
    std::vector<uint8_t> other = {0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0x29, 0xC9, 0, 0};
    pc.write("preferen.cfg", other);
    LoadPreferences();
    EXPECT_EQ(pc.read("preferen.cfg"), fresh);
    EXPECT_EQ(detailflags[0], 0);
    // Ours: taken and kept; mode 0 switches the match to 320x200.
    std::vector<uint8_t> mine = {0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0x28, 0xC9, 0, 0};
    pc.write("preferen.cfg", mine);
    LoadPreferences();
    EXPECT_EQ(pc.read("preferen.cfg"), mine);
    EXPECT_EQ(dispmode, 0);
    const int32_t flags[5] = {1, 0, 1, 0, 1};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(detailflags[i], flags[i]) << i;
    // Saved as they stand.
    detailflags[1] = 1;
    SavePreferences();
    mine[2] = 1;
    EXPECT_EQ(pc.read("preferen.cfg"), mine);
    // The derby's defaults touch no file.
    DefaultPreferences();
    EXPECT_EQ(dispmode, 1);
    EXPECT_EQ(detailflags[4], 1);
    EXPECT_EQ(detailflags[0] | detailflags[1] | detailflags[2] | detailflags[3], 0);
    EXPECT_EQ(pc.read("preferen.cfg"), mine);
}

// A switch byte other than 0 or 1 (which the options panel could never turn
// back "On" by flipping its low bit) makes the file damaged: the defaults
// are taken and written over it, as for a file of another tag.
TEST_F(Preferences, ASwitchOutsideZeroOrOneTakesTheDefaults)
{
    const std::vector<uint8_t> fresh = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x28, 0xC9, 0, 0};
    const struct {
        int at;
        uint8_t value;
    } damaged[] = {
        {0, 2},    // the display mode
        {0, 0xFF}, // -1
        {1, 2},    // flat stands: 2 ^ 1 is 3, never "On"
        {3, 0x80}, // no shadows, -128
        {5, 3},    // the moving-view rule
    };
    for (const auto &d : damaged) {
        std::vector<uint8_t> file = {0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0x28, 0xC9, 0, 0};
        file[(size_t)d.at] = d.value;
        pc.write("preferen.cfg", file);
        dispmode = 1;
        LoadPreferences();
        EXPECT_EQ(pc.read("preferen.cfg"), fresh) << d.at << " " << (int)d.value;
        EXPECT_EQ(dispmode, 1) << d.at;
        for (int i = 0; i < 5; i++)
            EXPECT_EQ(detailflags[i], 0) << d.at << " flag " << i;
    }
}

} // namespace

// The power goes after each disk change of a save of the preferences over
// older ones: the next match takes the newest whole copy (the new one once
// its side file holds its trailer), never the defaults, and leaves it alone
// under its name; on a disk gone read-only since, it reads that copy where
// it lies and changes nothing.
TEST_F(Preferences, ASaveCutAtEveryStepGivesTheNewestWholeCopy)
{
    const std::vector<uint8_t> old = {0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0x28, 0xC9, 0, 0};
    const std::vector<uint8_t> fresh = {0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0x28, 0xC9, 0, 0};
    for (int readonly = 0; readonly < 2; readonly++)
        for (int k = 0; k <= SMALLSAVECHANGES; k++) {
            SCOPED_TRACE(std::string(readonly ? "read-only, " : "") +
                         "cut after: " + SMALLSAVECUTS[k].what);
            for (const auto &f : pc.files())
                std::remove(pc.path(f.first).c_str());
            pc.write("preferen.cfg", old);
            dispmode = 0;
            for (int i = 0; i < 5; i++)
                detailflags[i] = fresh[1 + (size_t)i];
            installdosfaults();
            dosfaults.changesleft = k;
            SavePreferences();
            dosfaults = DOSFAULTS{};
            const auto cut = pc.files();

            pcsetdrivereadonly('C', readonly);
            dispmode = 1;
            for (int32_t &flag : detailflags)
                flag = 0;
            LoadPreferences();
            pcsetdrivereadonly('C', 0);
            const std::vector<uint8_t> &want = SMALLSAVECUTS[k].whole ? fresh : old;
            EXPECT_EQ(dispmode, 0);
            for (int i = 0; i < 5; i++)
                EXPECT_EQ(detailflags[i], want[1 + (size_t)i]) << i;
            if (readonly)
                EXPECT_EQ(pc.files(), cut);
            else
                EXPECT_EQ(pc.files(),
                          (std::map<std::string, std::vector<uint8_t>>{{"preferen.cfg", want}}));
        }
}
