// The frame render on the scripted scenes: the same picture in every run at
// both resolutions; with the view still and the background cached, every
// dirty-rectangle present shows what a full present shows, and the view
// holds what drawing it whole would; home players never wear the visitors'
// shades nor the visitors the home ones; a figure behind the camera has
// no box; a frozen display keeps the screen, then draws afresh.
#include "scenefixture.h"
#include "cmn/createw.h"
#include "render/dirty.h"
#include "render/display.h"
#include "render/frame.h"
#include "render/linkpanels.h"
#include "render/overlay.h"
#include "render/panels.h"
#include "render/prefs.h"
#include "render/sprites.h"
#include "render/uniform.h"
#include "game/game.h"
#include "game/options.h"
#include "game/umpire.h"
#include "tga/drawrect.h"
#include "tga/readpix.h"

#include <cstring>
#include <vector>

namespace
{

struct SceneRun {
    std::vector<uint64_t> hashes;
};

// The view window's pixels.
std::vector<uint8_t> viewpixels()
{
    return windowpixels(viewwindow);
}

// Every third frame of each scene, the screen's hash after each.
std::vector<uint64_t> playscenes(int32_t mode)
{
    ScenePC pc(mode);
    std::vector<uint64_t> hashes;
    for (int scene = 0; scene < NUMSCENES; scene++)
        for (int frame = 0; frame < SCENEFRAMES; frame += 3) {
            posescene(scene, frame);
            drawsceneframe();
            hashes.push_back(screenhash());
        }
    return hashes;
}

struct Resolutions : testing::TestWithParam<int32_t> {
};

TEST_P(Resolutions, EachSceneGivesTheSamePicturesInEveryRun)
{
    std::vector<uint64_t> first = playscenes(GetParam());
    std::vector<uint64_t> second = playscenes(GetParam());
    EXPECT_EQ(first, second);
    // The scenes move: the pictures of one scene are not all alike.
    size_t perscene = first.size() / NUMSCENES;
    for (int scene = 0; scene < NUMSCENES; scene++)
        EXPECT_NE(first[scene * perscene], first[scene * perscene + perscene - 1]) << scene;
}
INSTANTIATE_TEST_SUITE_P(Frame, Resolutions, testing::Values(0, 1));

// The pitch (the batter in the box) and the play at the plate (fixed
// cameras) keep the camera still: the background is cached and only the
// changed sprites' rectangles are restored and presented. Each frame is
// compared with the same frame drawn whole, without the cache, after a
// first frame in which the video board loads its palettes. A panel that
// darkens the field (the half-inning summary over the pitch; the batter
// box in one corner, the radar gun and the wind at the middle of either
// edge) darkens it once a frame over the cached background as over the
// whole: drawn again over its own shade it would grow darker frame by
// frame. The batter stepped up near the camera casts his shadow, moved
// clear of him, far from his feet, and its box follows it there; so does
// the landing cursor left on in the pitch view, and a shadow that moves by
// a pixel while its figure keeps his reaches the screen. What is drawn
// over the field after the figures each frame (the score panel, a runner
// window) reaches the screen as it changes, and a window that closes
// leaves nothing behind.
struct STILLSCENE {
    const char *name;
    int scene;
    int32_t overlay;
    void (*pose)(int frame); // after each frame's pose
};

void radarandwind(int)
{
    radargun = 1;
    gv.flags |= GVF_WIND;
}

void batternearcamera(int)
{
    int32_t *p = game.players[13].anim.pos;
    p[0] += (curcamera.x - p[0]) * 3 / 5;
    p[2] += (curcamera.z - p[2]) * 3 / 5;
}

// A batted ball in the air with the fielding aid on, the camera still in
// the pitch view: the landing cursor round its spot between the mound and
// the plate, drawn through the shadow table there, has a box like anywhere.
void landingcursorinthepitchview(int)
{
    game.ball.flying = 1;
    game.ball.mode = 1;
    gv.options |= 2u;
    const int32_t *mound = game.fieldspots[POS_P];
    game.ball.landing[0] = mound[0] / 2;
    game.ball.landing[1] = 0;
    game.ball.landing[2] = mound[2] / 2;
}

// The shortstop creeping a unit a frame: his sprite keeps its pixel in
// frames where his shadow's corners step to the next.
void fieldercreeping(int frame)
{
    game.players[POS_SS].anim.pos[2] += frame;
}

// A runner on first in his window, who leaves for second halfway through
// the frames, and a count that grows a ball every third frame.
void runnerandcount(int frame)
{
    FIELD_PLAYER &runner = game.players[14];
    runner.bits |= PB_ONFIELD;
    runner.lastbase = 1;
    runner.moveticks = frame >= SCENEFRAMES / 4;
    runner.anim = game.players[13].anim;
    runner.anim.owner = &runner;
    std::memcpy(runner.anim.pos, game.bags[1], sizeof runner.anim.pos);
    runner.anim.pos[0] -= 128;
    game.runners[1] = &runner;
    runnerwindows = 1;
    game.count[0] = (uint8_t)(frame / 3);
}

// The half-inning summary, its clubs' logos standing outside its box,
// gives way halfway through to the batter box, which sends up only what
// is drawn: the logos leave the field and the screen.
void summarythenbatterbox(int frame)
{
    curoverlay = frame < SCENEFRAMES / 4 ? OVL_INNING : OVL_BATTERBOX;
}

struct StillScenes : testing::TestWithParam<STILLSCENE> {
};

TEST_P(StillScenes, DirtyRectanglePresentsEqualFullPresents)
{
    const int scene = GetParam().scene, frames = SCENEFRAMES / 2;
    const int32_t overlay = GetParam().overlay;
    auto pose = [&](int frame) {
        posescene(scene, frame);
        if (GetParam().pose) GetParam().pose(frame);
    };
    std::vector<std::vector<uint8_t>> whole;
    {
        ScenePC pc(1);
        if (overlay) OpenOverlay(overlay, 0, nullptr, nullptr);
        gamepaused = 1; // no caching
        pose(0);
        drawsceneframe(); // the video board's first frame loads its palettes
        for (int frame = 0; frame < frames; frame++) {
            pose(frame);
            drawsceneframe();
            whole.push_back(screenpixels());
        }
        gamepaused = 0;
    }
    ScenePC pc(1);
    if (overlay) OpenOverlay(overlay, 0, nullptr, nullptr);
    int cachedframes = 0;
    pose(0);
    drawsceneframe();
    for (int frame = 0; frame < frames; frame++) {
        pose(frame);
        drawsceneframe();
        cachedframes += bgcached && fullpresent == 0;
        ASSERT_EQ(screenpixels(), whole[(size_t)frame]) << "frame " << frame;
        ASSERT_EQ(viewpixels(), whole[(size_t)frame]) << "frame " << frame;
    }
    EXPECT_GE(cachedframes, frames - 3);
}
INSTANTIATE_TEST_SUITE_P(
    Frame, StillScenes,
    testing::Values(STILLSCENE{"pitch", SCENE_PITCH, OVL_NONE, nullptr},
                    STILLSCENE{"plate", SCENE_PLATE, OVL_NONE, nullptr},
                    STILLSCENE{"pitch_under_a_panel", SCENE_PITCH, OVL_INNING, nullptr},
                    STILLSCENE{"pitch_under_the_batter_box_radar_and_wind", SCENE_PITCH,
                               OVL_BATTERBOX, radarandwind},
                    STILLSCENE{"pitch_the_summary_giving_way_to_the_batter_box", SCENE_PITCH,
                               OVL_INNING, summarythenbatterbox},
                    STILLSCENE{"pitch_the_batter_near_the_camera", SCENE_PITCH, OVL_NONE,
                               batternearcamera},
                    STILLSCENE{"pitch_a_runner_leaving_his_window_the_count_growing", SCENE_PITCH,
                               OVL_BATTERBOX, runnerandcount},
                    STILLSCENE{"pitch_the_landing_cursor_left_on", SCENE_PITCH, OVL_NONE,
                               landingcursorinthepitchview},
                    STILLSCENE{"pitch_a_fielder_creeping", SCENE_PITCH, OVL_NONE, fieldercreeping}),
    [](const testing::TestParamInfo<STILLSCENE> &info) { return std::string(info.param.name); });

// Every figure alone on a cleared view: the home team's frames show only
// the home shades (196..229), the visitors' only the road shades
// (162..195), and both show some.
TEST(Frame, HomePlayersNeverShowVisitorColoursNorTheReverse)
{
    ScenePC pc(1);
    posescene(SCENE_PITCH, 6);
    for (int object = 0; object < 20; object++) {
        if (!(game.players[object].bits & PB_ONFIELD)) continue;
        TransformScene();
        setwindow(viewwindow);
        clearwindow(0);
        uint32_t saved[20];
        for (int i = 0; i < 20; i++) {
            saved[i] = game.players[i].bits;
            if (i != object) game.players[i].bits &= ~PB_ONFIELD;
        }
        for (FIELD_UMPIRE &u : game.umpires)
            u.active = 0;
        game.ball.state = 0;
        DrawSprites(SPRITENEAR);
        for (int i = 0; i < 20; i++)
            game.players[i].bits = saved[i];
        int home = 0, road = 0;
        for (uint8_t c : viewpixels()) {
            home += c >= UNIFORM_HOMEFIRST && c < UNIFORM_HOMEFIRST + UNIFORM_SHADES;
            road += c >= UNIFORM_FIRST && c < UNIFORM_FIRST + UNIFORM_SHADES;
        }
        if (object < 10) {
            EXPECT_GT(home, 0) << object;
            EXPECT_EQ(road, 0) << object;
        } else {
            EXPECT_GT(road, 0) << object;
            EXPECT_EQ(home, 0) << object;
        }
        PlaceUmpires();
    }
}

TEST(Frame, AFigureBehindTheCameraHasNoBoxAndIsNotDrawn)
{
    ScenePC pc(1);
    posescene(SCENE_PITCH, 0);
    // The second baseman put behind the camera.
    int32_t *p = game.players[4].anim.pos;
    p[0] = curcamera.x + 200;
    p[2] = curcamera.z - 200;
    drawsceneframe();
    const DIRTY_RECT &r = dirtyrects[4];
    EXPECT_TRUE(r.a.x0 >= r.a.x1 || r.a.y0 >= r.a.y1);
    EXPECT_TRUE(r.b.x0 >= r.b.x1 || r.b.y0 >= r.b.y1);
}

TEST(Frame, AStoppedSpriteIsRestoredOnceMoreAndThenNoLonger)
{
    ScenePC pc(1);
    posescene(SCENE_PITCH, 0);
    drawsceneframe();
    drawsceneframe();
    EXPECT_EQ(dirtychanged[2], 0); // the first baseman stands
    game.players[2].anim.pos[0] += 40;
    drawsceneframe();
    EXPECT_EQ(dirtychanged[2], 2);
    drawsceneframe();
    EXPECT_EQ(dirtychanged[2], 0);
}

TEST(Frame, AFrozenDisplayKeepsTheScreenThenDrawsAFreshBackground)
{
    ScenePC pc(1);
    posescene(SCENE_FLYBALL, 0);
    drawsceneframe();
    uint64_t frozen = screenhash();
    curoverlay = 1005;
    for (int frame = 1; frame <= 5; frame++) {
        posescene(SCENE_FLYBALL, frame * 3);
        drawsceneframe();
        EXPECT_EQ(screenhash(), frozen) << frame;
    }
    EXPECT_EQ(curoverlay, 1000);
    drawsceneframe();
    EXPECT_EQ(curoverlay, 0);
    EXPECT_NE(screenhash(), frozen);
}

// A panel opened from the pause menu over a suspended match: the field is
// composed once, with the pause menu, and not again while the ball and the
// players move under it (composed anew, the ball's box would be restored
// and drawn over the pause menu beneath the open panel); closed, the field
// is composed again.
TEST(Frame, APanelOverAStillMatchKeepsThePictureBeneathIt)
{
    ScenePC pc(1);
    posescene(SCENE_FLYBALL, 0);
    game.suspend = 1;
    curoverlay = OVL_PAUSE;
    drawsceneframe();
    curoverlay = OVL_QUIT;
    drawsceneframe();
    std::vector<uint8_t> still = viewpixels();
    for (int frame = 1; frame <= 4; frame++) {
        posescene(SCENE_FLYBALL, frame * 3);
        drawsceneframe();
        EXPECT_TRUE(viewpixels() == still) << frame;
    }
    game.suspend = 0;
    curoverlay = OVL_NONE;
    drawsceneframe();
    EXPECT_FALSE(viewpixels() == still);
}

// The link games' panels stand centred in the match view, sized from their
// pictures: the tab ("PAUT", 160 x 14 at 640x480, 120 x 10 at 320x200)
// and the body ("PAUB", 70 and 36 high). The chat window is the tab and
// 128 (77) wide, the body and 10 (40) high; the wait and terminate panels
// 40 (50) wider, the body and 0 (30) high. The dimmed area lies under the
// tab: its edge in the text colour, inside it the field through the
// darkest shade, the picture outside untouched.
TEST(Frame, TheLinkPanelsAreCentredInTheViewAndDimmedWhereTheyStand)
{
    struct {
        int32_t mode;
        void (*draw)();
        PANEL_RECT rect; // worked from the view and the panel's size
    } rows[] = {
        {1, DrawChatWindow, {176, 214, 288, 80}},     {1, DrawWaitPanel, {220, 219, 200, 70}},
        {1, DrawTerminatePanel, {220, 219, 200, 70}}, {0, DrawChatWindow, {62, 72, 197, 76}},
        {0, DrawWaitPanel, {75, 77, 170, 66}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.mode);
        ScenePC pc(row.mode);
        posescene(SCENE_PITCH, 0);
        drawsceneframe();
        std::vector<uint8_t> before = viewpixels();
        SetPanelRect(0, 0, 0, 0);
        row.draw();
        const PANEL_RECT &r = dimmedpanel;
        EXPECT_EQ(r.x, row.rect.x);
        EXPECT_EQ(r.y, row.rect.y);
        EXPECT_EQ(r.width, row.rect.width);
        EXPECT_EQ(r.height, row.rect.height);
        setwindow(viewwindow);
        EXPECT_EQ(readpixel(r.x, r.y + r.height / 2), PC_TEXT);
        EXPECT_EQ(readpixel(r.x + r.width / 2, r.y + r.height - 1), PC_TEXT);
        int32_t width = viewwindow->width;
        for (int32_t at :
             {(r.y + r.height - 8) * width + r.x + 8, (r.y + 8) * width + r.x + r.width - 8})
            EXPECT_EQ(viewpixels()[(size_t)at], shadetables[2][before[(size_t)at]]) << at;
        for (int32_t at : {(r.y - 1) * width + r.x - 1, (r.y + r.height) * width + r.x + r.width})
            EXPECT_EQ(viewpixels()[(size_t)at], before[(size_t)at]) << at;
    }
}

} // namespace

// A runner on first at bat: the upper runner window (120 x 90 above the
// wind box at the view's right edge) shows him in his own team's shades and
// the first baseman in his, on the park's ground round the bag; with
// "Runner Windows" off the window is gone from the very next frame.
TEST(Frame, TheRunnerWindowShowsTheRunnerAndTheOffSwitchHidesIt)
{
    ScenePC pc(1);
    int32_t heldwindows = runnerwindows;
    posescene(SCENE_PITCH, 0);
    FIELD_PLAYER &runner = game.players[14];
    runner.bits |= PB_ONFIELD;
    runner.lastbase = 1;
    runner.moveticks = 0;
    runner.anim = game.players[13].anim;
    runner.anim.owner = &runner;
    // Eight feet off the bag towards second, the first baseman on it.
    std::memcpy(runner.anim.pos, game.bags[1], sizeof runner.anim.pos);
    runner.anim.pos[0] -= 128;
    std::memcpy(game.players[2].anim.pos, game.bags[1], sizeof runner.anim.pos);
    game.runners[1] = &runner;
    game.atbat = 1;

    const int32_t w = 120, h = 90, x0 = viewwindow->width - w - 4,
                  y0 = (viewwindow->height - 64) / 2 - 4 - h;
    auto inset = [&]() {
        std::vector<uint8_t> all = viewpixels(), part;
        for (int32_t y = y0 + 1; y < y0 + h - 1; y++)
            for (int32_t x = x0 + 1; x < x0 + w - 1; x++)
                part.push_back(all[(size_t)y * viewwindow->width + x]);
        return part;
    };
    auto count = [](const std::vector<uint8_t> &px, int first, int n) {
        int k = 0;
        for (uint8_t c : px)
            k += c >= first && c < first + n;
        return k;
    };
    runnerwindows = 1;
    drawsceneframe();
    std::vector<uint8_t> on = inset();
    EXPECT_GT(count(on, UNIFORM_FIRST, UNIFORM_SHADES), 10);     // the visiting runner
    EXPECT_GT(count(on, UNIFORM_HOMEFIRST, UNIFORM_SHADES), 10); // the home first baseman
    // The window stands on the park's own ground round the bag, not on a
    // black box, and carries its white frame.
    EXPECT_LT(count(on, PC_BOX, 1), (int)on.size() / 20);
    auto framed = [&]() {
        std::vector<uint8_t> all = viewpixels();
        int k = 0;
        for (int32_t x = x0; x < x0 + w; x++)
            k += all[(size_t)y0 * viewwindow->width + x] == PC_TEXT;
        return k == w;
    };
    EXPECT_TRUE(framed());

    runnerwindows = 0;
    drawsceneframe();
    EXPECT_FALSE(framed());
    runnerwindows = heldwindows;
}
