// The crowd: the loops' volume curves, the level's climb and fall toward
// its sinking target, the reactions by the batting side, the guards, and
// the cues read from their patch files.
#include "audio/crowd.h"
#include "audiotest.h"
#include "game/paths.h"

namespace
{

struct Crowd : AudioPC {
    void SetUp() override
    {
        AudioPC::SetUp();
        crowdbankslot = bankslot({32, 33, 34, 35}, 1);
        crowd.minimum = CROWDMIN;
        crowd.maximum = CROWDMAX;
        crowd.level = crowd.target = 0;
        game.step = 5; // 5 ticks a frame: every rate is then whole (46, 21, 14)
        game.batside = 0;
    }
    // Frames until the level stands at 100 with nothing to excite it.
    void settle()
    {
        for (int i = 0; i < 5; i++)
            UpdateCrowd(0);
    }
};

struct LOOPCASE {
    int32_t level, crowdvol, a, b;
};

} // namespace

TEST_F(Crowd, LoopVolumesFollowTheirCurves)
{
    // Worked by hand: the 16.16 products floored, then x 0.65 and the crowd
    // volume, truncated.
    const LOOPCASE cases[] = {
        {100, 127, 12, 12},   {500, 127, 22, 42}, {866, 127, 32, 71}, {1200, 127, 67, 82},
        {1633, 127, 113, 97}, {1633, 64, 56, 48}, {0, 127, 10, 5}, // below the minimum the curves
                                                                   // run on down: 50 - 34 and 110 -
                                                                   // 102
        {1633, 0, 0, 0},
    };
    for (const LOOPCASE &c : cases) {
        gv.crowdvol = (uint8_t)c.crowdvol;
        int32_t v[2];
        CrowdLoopVolumes(c.level, v);
        EXPECT_EQ(v[0], c.a) << c.level << " at " << c.crowdvol;
        EXPECT_EQ(v[1], c.b) << c.level << " at " << c.crowdvol;
    }
}

TEST_F(Crowd, TheFirstUpdateStartsBothLoopsAndAQuietCrowdSettlesAt100)
{
    settle();
    EXPECT_EQ(crowd.level, 100);
    EXPECT_EQ(crowd.target, 100);
    ASSERT_EQ(crowd.loopsrunning, 1);
    EXPECT_EQ(rateof(crowd.loopvoice[0]), 8033);
    EXPECT_EQ(rateof(crowd.loopvoice[1]), 8032);
    EXPECT_EQ(volumeof(crowd.loopvoice[0]), 12);
    EXPECT_EQ(volumeof(crowd.loopvoice[1]), 12);
    EXPECT_EQ(crowd.loopvolume, 12);
}

TEST_F(Crowd, AnExcitedCrowdClimbsMeetsItsSinkingTargetAndFollowsItDown)
{
    settle();
    ExciteCrowd(1633, 2);
    EXPECT_EQ(crowd.target, 1633);
    // 46 up and 14 down a frame: after 25 frames 1250 and 1283, and in the
    // 26th the level reaches the target, 130 ticks in.
    for (int i = 0; i < 25; i++)
        UpdateCrowd(0);
    EXPECT_EQ(crowd.level, 1250);
    EXPECT_EQ(crowd.target, 1283);
    UpdateCrowd(0);
    EXPECT_EQ(crowd.level, 1283);
    // Then a frame behind the target, which reaches 100 after 110 frames in
    // all; the level a frame later, 555 ticks from the excitement.
    int frames = 26;
    while (crowd.level > 100 && frames < 200) {
        UpdateCrowd(0);
        frames++;
    }
    EXPECT_EQ(frames, 111);
}

TEST_F(Crowd, ReactionsWeighTheBattingSide)
{
    struct {
        int32_t batside, kind, added;
    } cases[] = {{0, 1, 1633}, {0, 0, 816}, {1, 1, 816}, {1, 0, 1633}, {0, 2, 1633}, {1, 2, 1633}};
    for (auto &c : cases) {
        crowd.target = 0; // adds to nothing, then the clamp to 100..1633
        game.batside = (uint8_t)c.batside;
        ExciteCrowd(1633, c.kind);
        EXPECT_EQ(crowd.target, c.added) << c.batside << " " << c.kind;
    }
    crowd.target = 1000;
    RaiseCrowdLevel(1633);
    EXPECT_EQ(crowd.target, 1633);
    crowd.level = 500;
    NudgeCrowd(500);
    EXPECT_EQ(crowd.level, 500);
    EXPECT_EQ(crowd.target, 1633);
}

TEST_F(Crowd, TheHomeCrowdCheersAboutTwoTimesInThreeAndTheVisitorsNever)
{
    settle();
    int cheers[2] = {0, 0};
    for (int side = 0; side < 2; side++) {
        game.batside = (uint8_t)side;
        for (int i = 0; i < 300; i++) {
            int32_t before = bankslots[crowdbankslot].lastvoice;
            ExciteCrowd(10, 1);
            int32_t after = bankslots[crowdbankslot].lastvoice;
            if (after != before) {
                cheers[side]++;
                int sample = rateof(after) - 8000;
                EXPECT_TRUE(sample == 34 || sample == 35) << sample;
                EXPECT_EQ(volumeof(after), crowd.loopvolume);
                stopsound(after);
            }
        }
    }
    EXPECT_GT(cheers[0], 160);
    EXPECT_LT(cheers[0], 240);
    EXPECT_EQ(cheers[1], 0);
}

TEST_F(Crowd, CrowdVolumeZeroStopsTheLoopsAndKeepsTheLevel)
{
    settle();
    ExciteCrowd(1633, 2);
    for (int i = 0; i < 4; i++)
        UpdateCrowd(0);
    int32_t level = crowd.level, voice = crowd.loopvoice[0];
    gv.crowdvol = 0;
    UpdateCrowd(0);
    EXPECT_EQ(crowd.loopsrunning, 0);
    EXPECT_EQ(crowd.active, 0);
    EXPECT_EQ(sounddone(voice), 1);
    EXPECT_EQ(crowd.level, level);
    gv.crowdvol = 127;
    UpdateCrowd(0);
    EXPECT_EQ(crowd.loopsrunning, 1); // started anew
}

TEST_F(Crowd, EffectsVolumeZeroStartsNoLoopAndKeepsNoStaleHandle)
{
    int32_t earlier = PlayEffect(crowdbankslot, 34);
    ASSERT_GE(earlier, 0);
    gv.sfxvol = 0;
    UpdateCrowd(0);
    EXPECT_EQ(crowd.loopsrunning, 0);
    EXPECT_EQ(crowd.loopvoice[0], -1);
    EXPECT_EQ(crowd.loopvoice[1], -1);
    StopCrowdLoops(); // nothing to stop: the earlier effect plays on
    EXPECT_EQ(sounddone(earlier), 0);
}

TEST_F(Crowd, HoldStopsTheLoopsAndTheLevelUntilReleased)
{
    settle();
    ExciteCrowd(1633, 2);
    UpdateCrowd(1);
    EXPECT_EQ(crowd.loopsrunning, 0);
    UpdateCrowd(0);
    EXPECT_EQ(crowd.level, 100);
    UpdateCrowd(2);
    EXPECT_EQ(crowd.loopsrunning, 1);
    UpdateCrowd(0);
    EXPECT_EQ(crowd.level, 146);
}

TEST_F(Crowd, NothingRunsInAQuickGameOrWithoutTheCrowdBank)
{
    for (int quick = 0; quick < 2; quick++) {
        game.type = (uint8_t)quick;
        int32_t slot = crowdbankslot;
        if (!quick) crowdbankslot = -1;
        UpdateCrowd(0);
        ExciteCrowd(1633, 2);
        RaiseCrowdLevel(1633);
        PlayCrowdCue("BOO");
        EXPECT_EQ(crowd.level, 0);
        EXPECT_EQ(crowd.target, 0);
        EXPECT_EQ(crowd.loopsrunning, 0);
        crowdbankslot = slot;
    }
}

TEST_F(Crowd, CuesAreReadIntoTheirBlocksAndPlayAtTheCrowdVolume)
{
    pc.write("sound/BOO.pth", squarepatch(8100, 64, 0));
    pc.write("sound/BOO.ptd", squaredata(64));
    pc.write("sound/BIG.pth", squarepatch(8200, CROWDCUEDATA + 1, 0));
    pc.write("sound/BIG.ptd", std::vector<uint8_t>(CROWDCUEDATA + 1, 0x80));
    pc.write("sound/HALF.pth", squarepatch(8300, 64, 0)); // its data missing
    pc.write("sound/SHORT.pth", squarepatch(8400, 64, 0));
    pc.write("sound/SHORT.ptd", squaredata(32)); // half the frames its patch plays
    crowd.cueheader = reservememadr("CrdSfxH", CROWDCUEHEADER, 0);
    crowd.cuedata = reservememadr("CrdSfxD", CROWDCUEDATA, 0);
    crowd.cuebankblock = reservememadr("sfxcrowd", banksize(), 0);
    crowd.cuebank = crowd.cuevoice = -1;
    gv.crowdvol = 64;
    PlayCrowdCue("BOO");
    ASSERT_GE(crowd.cuevoice, 0);
    EXPECT_EQ(rateof(crowd.cuevoice), 8100);
    EXPECT_EQ(volumeof(crowd.cuevoice), 63); // 127 x (64 / 127) in 16.16, truncated
    int32_t boo = crowd.cuevoice;
    // A second cue cuts the first; one too large for its block, half a
    // pair, or one whose data end before its patch's frames, plays nothing
    // (not the blocks' old contents).
    for (const char *name : {"BIG", "HALF", "SHORT", "NONE"}) {
        PlayCrowdCue("BOO");
        ASSERT_GE(crowd.cuevoice, 0);
        EXPECT_EQ(sounddone(boo), 1);
        boo = crowd.cuevoice;
        PlayCrowdCue(name);
        EXPECT_EQ(sounddone(boo), 1) << name;
        int playing = 0;
        for (auto [sample, volume] : sounding())
            playing += sample >= 100;
        EXPECT_EQ(playing, 0) << name;
    }
}
