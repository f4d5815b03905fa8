// The instant replay: a play recorded, shown again, saved, loaded and shown
// again gives the recorded pictures; the file's bytes for a play worked by
// hand; a long play keeps its first 360 frames; damaged files refused with
// the recording untouched; saving where nothing can be written; and the
// viewer driven by its keys leaves the live scene exactly as it was.
#include "scenefixture.h"
#include "../cmn/files_faults.h"
#include "panelart.h"
#include "cmn/inittmr.h"
#include "host/headless.h"
#include "match/animeng.h"
#include "field/input.h"
#include "render/prefs.h"
#include "render/sprites.h"
#include "pc/dosfs.h"
#include "render/display.h"
#include "render/frame.h"
#include "field/loadani.h"
#include "render/overlay.h"
#include "render/replay.h"
#include "render/camdir.h"
#include "game/game.h"
#include "shell/korva.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace
{

// ---- a play worked by hand ----

struct HandPlay : testing::Test {
    TestPC pc;
    void SetUp() override
    {
        std::memset(&game, 0, sizeof game);
        std::memset(replayframes, 0, sizeof replayframes);
        replaycount = replayrecording = 0;
    }
    // Player 3 at (100, -50) in animation 44 frame 2 facing 5, steered by
    // slot 1, shown, mirror parity odd; the plate umpire at (-300, 200) in
    // animation 90 frame 1 facing 6; the ball shown at (10, -20, 300); a
    // frame of 4 ticks; the visitors at bat.
    void pose()
    {
        FIELD_PLAYER &p = game.players[3];
        p.anim.pos[0] = 100;
        p.anim.pos[2] = -50;
        p.anim.id = 44;
        p.anim.frame = 2;
        p.anim.dir = 5;
        p.anim.mirror = 3;
        p.bits = PB_ONFIELD;
        p.slot = &game.slots[1];
        FIELD_UMPIRE &u = game.umpires[0];
        u.active = 1;
        u.anim.pos[0] = -300;
        u.anim.pos[2] = 200;
        u.anim.id = 90;
        u.anim.frame = 1;
        u.anim.dir = 6;
        u.anim.mirror = 2;
        game.ball.state = 1;
        game.ball.pos[0] = 10;
        game.ball.pos[1] = -20;
        game.ball.pos[2] = 300;
        game.step = 4;
        game.batside = SIDE_AWAY;
    }
    void recordtwo()
    {
        pose();
        StartReplayRecording();
        RecordReplayFrame(0);
        RecordReplayFrame(0);
    }
};

TEST_F(HandPlay, SavedFileHasTheHeaderAndEveryFieldAtItsOffset)
{
    recordtwo();
    ASSERT_EQ(WriteReplayFile(3), REPLAY_WRITTEN);
    std::vector<uint8_t> b = pc.read("temp3.rep");
    ASSERT_EQ(b.size(), 16u + 2 * 176u);
    const uint8_t header[16] = {'R', 'P', 'L', 'Y', 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 16),
              std::vector<uint8_t>(header, header + 16));
    struct {
        int offset;
        std::vector<uint8_t> bytes;
    } const fields[] = {
        {6, {0x93, 0x01}},                           // x 100 << 2, controlled, shown: 403
        {40 + 6, {0x38, 0xFF}},                      // z -50 << 2: -200
        {80 + 3, {44}},                              // animation
        {100 + 3, {2}},                              // frame
        {120 + 3, {0x53}},                           // facing 5 << 4, slot 1 << 1, flip 1
        {0, {0, 0}},                                 // player 0: nowhere, hidden
        {140, {0xA9, 0xFD}},                         // umpire x -300 << 1, active: -599
        {148, {0xC8, 0x00}},                         // umpire z 200
        {156, {90}},                                 // animation
        {160, {1}},                                  // frame
        {164, {12}},                                 // facing 6 << 1, flip 0
        {168, {1}},                                  // ball shown
        {169, {0x0A, 0x00, 0xEC, 0xFF, 0x2C, 0x01}}, // 10, -20, 300
        {175, {4}},                                  // ticks
    };
    for (int frame = 0; frame < 2; frame++)
        for (const auto &f : fields) {
            size_t at = 16 + 176 * (size_t)frame + (size_t)f.offset;
            EXPECT_EQ(
                std::vector<uint8_t>(b.begin() + (long)at, b.begin() + (long)(at + f.bytes.size())),
                f.bytes)
                << "frame " << frame << " offset " << f.offset;
        }
}

TEST_F(HandPlay, RestoringPutsEveryFieldBackWithoutStartingAnimations)
{
    recordtwo();
    FIELD_PLAYER &p = game.players[3];
    p.anim.timer = 7;
    p.anim.pos[0] = p.anim.pos[2] = 0;
    p.anim.id = 1;
    p.slot = nullptr;
    p.bits = 0;
    game.umpires[0].active = 0;
    game.ball.state = 0;
    game.frames = 1000;
    RestoreReplayFrame(1);
    EXPECT_EQ(p.anim.pos[0], 100);
    EXPECT_EQ(p.anim.pos[2], -50);
    EXPECT_EQ(p.anim.id, 44);
    EXPECT_EQ(p.anim.frame, 2);
    EXPECT_EQ(p.anim.dir, 5);
    EXPECT_EQ(p.anim.mirror & 1, 1);
    EXPECT_EQ(p.slot, &game.slots[1]);
    EXPECT_TRUE(p.bits & PB_ONFIELD);
    EXPECT_EQ(p.anim.timer, 7); // no animation was started
    EXPECT_EQ(game.umpires[0].active, 1);
    EXPECT_EQ(game.umpires[0].anim.pos[0], -300);
    EXPECT_EQ(game.umpires[0].anim.dir, 6);
    EXPECT_NE(game.ball.state, 0);
    EXPECT_EQ(game.ball.pos[1], -20);
    EXPECT_EQ(replayclock, 1004);
}

TEST_F(HandPlay, APlayOf400FramesKeepsTheFirst360AndStopsRecording)
{
    StartReplayRecording();
    for (int i = 0; i < 400; i++) {
        game.players[0].anim.pos[0] = i;
        RecordReplayFrame(0);
    }
    EXPECT_EQ(replaycount, 360);
    EXPECT_EQ(replayrecording, 0);
    EXPECT_EQ(replayframes[359].px[0], 359 << 2);
    // Under a panel, or in a game nobody watches, nothing is recorded.
    StartReplayRecording();
    game.suspend = 1;
    RecordReplayFrame(0);
    game.suspend = 0;
    game.type = 1;
    RecordReplayFrame(0);
    EXPECT_EQ(replaycount, 0);
}

// Damaged files: each refused, the recording in memory as it was.
struct Damage {
    const char *what;
    void (*spoil)(std::vector<uint8_t> &file);
};
void setframebyte(std::vector<uint8_t> &f, int frame, int offset, uint8_t v)
{
    f[16 + 176 * (size_t)frame + (size_t)offset] = v;
}
const Damage damages[] = {
    {"signature", [](std::vector<uint8_t> &f) { f[3] = 'X'; }},
    {"count 0", [](std::vector<uint8_t> &f) { f[5] = f[6] = 0; }},
    {"count 361", [](std::vector<uint8_t> &f) { f[5] = 361 & 255, f[6] = 361 >> 8; }},
    {"one byte short", [](std::vector<uint8_t> &f) { f.pop_back(); }},
    {"one byte long", [](std::vector<uint8_t> &f) { f.push_back(0); }},
    {"header only", [](std::vector<uint8_t> &f) { f.resize(16); }},
    {"batting side 2", [](std::vector<uint8_t> &f) { f[4] = 2; }},
    {"controller slot 6",
     [](std::vector<uint8_t> &f) { setframebyte(f, 1, 123, 0x50 | (6 << 1)); }},
    {"facing 8", [](std::vector<uint8_t> &f) { setframebyte(f, 0, 123, 0x80 | 0x03); }},
    {"frame past the animation", [](std::vector<uint8_t> &f) { setframebyte(f, 1, 103, 5); }},
    {"animation beyond the table", [](std::vector<uint8_t> &f) { setframebyte(f, 0, 83, 200); }},
    {"umpire facing 8", [](std::vector<uint8_t> &f) { setframebyte(f, 0, 164, 16); }},
    {"umpire frame past the animation",
     [](std::vector<uint8_t> &f) { setframebyte(f, 1, 160, 2); }},
};

TEST_F(HandPlay, DamagedFilesAreRefusedAndTheRecordingStays)
{
    ANIM_DESC saved44 = animtable[44], saved90 = animtable[90];
    animtable[44].frames = 5;
    animtable[90].frames = 2;
    recordtwo();
    ASSERT_EQ(WriteReplayFile(0), REPLAY_WRITTEN);
    const std::vector<uint8_t> good = pc.read("temp0.rep");
    ASSERT_TRUE(ReadReplayFile(0)); // the file as written loads
    // The recording in memory: three frames of another play.
    game.players[3].anim.pos[0] = 77;
    StartReplayRecording();
    for (int i = 0; i < 3; i++)
        RecordReplayFrame(0);
    std::vector<uint8_t> before((uint8_t *)replayframes,
                                (uint8_t *)replayframes + sizeof replayframes);
    for (const Damage &d : damages) {
        std::vector<uint8_t> bad = good;
        d.spoil(bad);
        pc.write("temp0.rep", bad);
        replaymessage[0] = 0;
        EXPECT_FALSE(ReadReplayFile(0)) << d.what;
        EXPECT_NE(replaymessage[0], 0) << d.what;
        EXPECT_EQ(replaycount, 3) << d.what;
        EXPECT_EQ(std::memcmp(before.data(), replayframes, before.size()), 0) << d.what;
    }
    std::vector<uint8_t> wrong = good;
    wrong[3] = 'X';
    pc.write("temp0.rep", wrong);
    ReadReplayFile(0);
    EXPECT_STREQ(replaymessage, "temp0.rep has wrong signature (RPLX). Needs RPLY  ");
    // Ticks outside 1..10 are clamped, not refused.
    std::vector<uint8_t> ticks = good;
    setframebyte(ticks, 0, 175, 0);
    setframebyte(ticks, 1, 175, 40);
    pc.write("temp0.rep", ticks);
    ASSERT_TRUE(ReadReplayFile(0));
    EXPECT_EQ(replaycount, 2);
    EXPECT_EQ(replayframes[0].ticks, 1);
    EXPECT_EQ(replayframes[1].ticks, 10);
    animtable[44] = saved44;
    animtable[90] = saved90;
}

TEST_F(HandPlay, AFileThatCannotBeWrittenWholeIsNotLeftBehind)
{
    recordtwo();
    // A read-only drive: nothing is created.
    pcsetdrivereadonly('C', 1);
    EXPECT_EQ(WriteReplayFile(4), REPLAY_NOTOPENED);
    pcsetdrivereadonly('C', 0);
    EXPECT_FALSE(pc.exists("temp4.rep"));
    // A disk that fills after 100 bytes: the partial file is deleted.
    installdosfaults();
    dosfaults.writebudget = 100;
    EXPECT_EQ(WriteReplayFile(4), REPLAY_NOTWRITTEN);
    dosfaults.writebudget = -1;
    EXPECT_FALSE(pc.exists("temp4.rep"));
}

TEST_F(HandPlay, DeletingTheReplayFilesLeavesNoneAndMissingOnesAreNoError)
{
    recordtwo();
    for (int slot : {0, 5, 9})
        ASSERT_EQ(WriteReplayFile(slot), REPLAY_WRITTEN);
    DeleteReplayFiles();
    for (int slot = 0; slot < 10; slot++)
        EXPECT_FALSE(pc.exists("temp" + std::to_string(slot) + ".rep")) << slot;
    DeleteReplayFiles();
}

// ---- the scenes drawn again ----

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

struct Scenes : testing::Test {
    ScenePC scene{1};
    CAMERA_REC camera;
    void SetUp() override
    {
        BYTES vcr;
        std::string error;
        ASSERT_TRUE(makepanelfile(fonts(), "vcr.qfs", vcr, error)) << error;
        scene.pc.write("art/vcr.qfs", vcr);
        std::memset(replayframes, 0, sizeof replayframes);
        replaycount = replayrecording = 0;
        // One camera for the recorded and the replayed frames: the fly
        // ball's own camera at its middle frame.
        posescene(SCENE_FLYBALL, SCENEFRAMES / 2);
        camera = curcamera;
        curoverlay = OVL_NONE;
        draw(); // the video board's first frame loads its palettes
    }
    void draw()
    {
        SetCamera(&camera);
        game.replaying = 2;
        game.inreplay = 1;
        drawsceneframe();
    }
    std::vector<std::vector<uint8_t>> replayed()
    {
        std::vector<std::vector<uint8_t>> pictures;
        for (int n = 0; n < replaycount; n++) {
            RestoreReplayFrame(n);
            draw();
            pictures.push_back(screenpixels());
        }
        return pictures;
    }
};

TEST_F(Scenes, ARecordedPlayShownSavedAndLoadedGivesTheRecordedPictures)
{
    std::vector<std::vector<uint8_t>> recorded;
    StartReplayRecording();
    for (int f = 0; f < SCENEFRAMES; f++) {
        posescene(SCENE_FLYBALL, f);
        RecordReplayFrame(0);
        draw();
        recorded.push_back(screenpixels());
    }
    ASSERT_EQ(replaycount, SCENEFRAMES);
    ASSERT_NE(recorded.front(), recorded.back());
    std::vector<std::vector<uint8_t>> first = replayed();
    for (int n = 0; n < SCENEFRAMES; n++)
        ASSERT_EQ(first[(size_t)n], recorded[(size_t)n]) << "frame " << n;
    ASSERT_EQ(WriteReplayFile(1), REPLAY_WRITTEN);
    StartReplayRecording();
    std::memset(replayframes, 0, sizeof replayframes);
    ASSERT_TRUE(ReadReplayFile(1)) << replaymessage;
    ASSERT_EQ(replaycount, SCENEFRAMES);
    std::vector<std::vector<uint8_t>> second = replayed();
    for (int n = 0; n < SCENEFRAMES; n++)
        ASSERT_EQ(second[(size_t)n], recorded[(size_t)n]) << "frame " << n;
}

// What the viewer saw of itself while it ran, read at every timer tick.
int32_t sawzoneoff, sawreplaying, sawvcr;
std::set<int32_t> runnerplaces; // where the replay showed the runner
void probe()
{
    sawzoneoff |= zoneoff;
    sawreplaying |= game.replaying == 2 && game.inreplay;
    sawvcr |= panelcachetag == PANELCACHE_VCR;
    if (game.replaying) runnerplaces.insert(game.players[15].anim.pos[0]);
}

void script(const std::string &lines)
{
    std::string error;
    ASSERT_TRUE(headlessscript(lines.c_str(), &error)) << error;
}

std::string at(int ms, const char *event)
{
    return std::to_string(pcclock_us() / 1000 + (uint64_t)ms) + " " + event + "\n";
}

TEST_F(Scenes, TheViewerLeavesAPlayerBeyondThePackingExactlyWhereHeWas)
{
    StartReplayRecording();
    for (int f = 0; f < SCENEFRAMES; f++) {
        posescene(SCENE_PLATE, f);
        RecordReplayFrame(0);
    }
    StopReplayRecording();
    FIELD_PLAYER &deep = game.players[POS_CF];
    deep.anim.pos[0] = 9000;
    deep.anim.pos[2] = -9000;
    deep.anim.timer = 3;
    deep.anim.flags = FIG_LOOP;
    deep.slot = &game.slots[2];
    FIELD_PLAYER players[20];
    FIELD_UMPIRE umpires[4];
    BALL_STATE ball = game.ball;
    std::memcpy(players, game.players, sizeof players);
    std::memcpy(umpires, game.umpires, sizeof umpires);
    addtimer(TimerTick);
    addtimer(probe);
    sawzoneoff = sawreplaying = sawvcr = 0;
    runnerplaces.clear();
    game.suspend = 1;
    panel.slot = -1;
    // Play a moment, then the pause button opens the replay menu and a
    // second press leaves.
    script(at(700, "press kp0") + at(760, "release kp0") + at(1500, "tap esc") +
           at(2500, "tap esc"));
    int32_t count = replaycount;
    curoverlay = OVL_REPLAY;
    ViewReplay();
    removetimer(probe);
    removetimer(TimerTick);
    EXPECT_EQ(std::memcmp(players, game.players, sizeof players), 0);
    EXPECT_EQ(std::memcmp(umpires, game.umpires, sizeof umpires), 0);
    EXPECT_EQ(std::memcmp(&ball, &game.ball, sizeof ball), 0);
    EXPECT_EQ(deep.anim.pos[0], 9000);
    EXPECT_EQ(replaycount, count);
    EXPECT_EQ(curoverlay, OVL_NONE);
    EXPECT_EQ(game.replaying, 0);
    EXPECT_EQ(game.inreplay, 0);
    EXPECT_EQ(game.suspend, 0);
    EXPECT_EQ(zoneoff, 0);
    EXPECT_TRUE(sawzoneoff);
    EXPECT_TRUE(sawreplaying);
    EXPECT_TRUE(sawvcr);
    // Button 3 played the recording: the runner was seen at many places.
    EXPECT_GT(runnerplaces.size(), 5u);
}

// After a shorter play is loaded at the end of a longer one, the viewer
// shows only the loaded frames: the frame it stood at is brought inside.
std::set<int32_t> loadedplaces;
int32_t staleclock, seenloaded;
void loadprobe()
{
    if (!game.replaying || replaycount != 3) return;
    if (!seenloaded) {
        seenloaded = 1;
        staleclock = replayclock; // may still be the longer play's frame
        return;
    }
    if (replayclock != staleclock) loadedplaces.insert(game.players[15].anim.pos[0]);
}

TEST_F(Scenes, LoadingAShorterPlayBringsTheFrameInsideIt)
{
    std::set<int32_t> short3;
    StartReplayRecording();
    for (int f = 0; f < 3; f++) {
        posescene(SCENE_PLATE, f);
        short3.insert(game.players[15].anim.pos[0]);
        RecordReplayFrame(0);
    }
    ASSERT_EQ(WriteReplayFile(5), REPLAY_WRITTEN);
    StartReplayRecording();
    for (int f = 0; f < SCENEFRAMES; f++) {
        posescene(SCENE_PLATE, f);
        RecordReplayFrame(0);
    }
    addtimer(TimerTick);
    addtimer(loadprobe);
    loadedplaces.clear();
    seenloaded = 0;
    game.suspend = 1;
    panel.slot = -1;
    // Play to the end, load temp5.rep, then leave.
    script(at(700, "press kp0") + at(760, "release kp0") + at(1500, "tap l") + at(1800, "tap 5") +
           at(2600, "tap esc") + at(3600, "tap esc"));
    curoverlay = OVL_REPLAY;
    ViewReplay();
    removetimer(loadprobe);
    removetimer(TimerTick);
    EXPECT_EQ(replaycount, 3);
    ASSERT_FALSE(loadedplaces.empty());
    for (int32_t x : loadedplaces)
        EXPECT_TRUE(short3.count(x)) << x;
}

TEST_F(Scenes, SavingOntoAReadOnlyDriveShowsTheMessageAndLeavesNoFile)
{
    StartReplayRecording();
    for (int f = 0; f < 4; f++) {
        posescene(SCENE_PITCH, f);
        RecordReplayFrame(0);
    }
    draw();
    addtimer(TimerTick);
    pcsetdrivereadonly('C', 1);
    script(at(100, "tap 2") + at(400, "tap y"));
    SaveReplay();
    pcsetdrivereadonly('C', 0);
    removetimer(TimerTick);
    EXPECT_STREQ(replaymessage, "Can not open temp2.rep   ");
    EXPECT_FALSE(scene.pc.exists("temp2.rep"));
    // And with the drive writable the same keys save the play.
    addtimer(TimerTick);
    script(at(100, "tap 2") + at(400, "tap y"));
    replaymessage[0] = 0;
    SaveReplay();
    removetimer(TimerTick);
    EXPECT_STREQ(replaymessage, "");
    EXPECT_EQ(scene.pc.read("temp2.rep").size(), 16u + 4 * 176u);
}

} // namespace
