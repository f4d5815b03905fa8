// The menu music's track order and the credits' borrowed set: with the
// sound closed only the set changes; with it open the skip and the tracks'
// ends walk the tracks; tracks played through a card follow each other on
// one voice with no silence between them.
#include "audio/sndpxp.h"
#include "cmn/cdstream.h"
#include "cmn/inittmr.h"
#include "cmn/memman.h"
#include "game/options.h"
#include "host/host.h"
#include "instdat/install.h"
#include "pc/intr.h"
#include "pc/sound.h"
#include "sound/audstream.h"
#include "sound/sound.h"
#include "sound/sounddrv.h"
#include "capture.h"
#include "testpc.h"
#include "tools/soundwrite.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

struct Music : testing::Test {
    TestPC pc;
};

} // namespace

TEST_F(Music, WithTheSoundClosedTheSkipChangesNothing)
{
    ASSERT_LT(soundstatus, 0);
    SetMusicSet(1);
    for (int i = 0; i < 3; i++)
        SkipMusicTrack();
    EXPECT_STREQ(MusicTrackName(), "MENU06.ASF");
    EXPECT_EQ(musicrotation[1], 0);
    EXPECT_EQ(GetMusicSet(), 1);
}

TEST_F(Music, WithTheSoundClosedTheCreditsStillBorrowTheSet)
{
    ASSERT_LT(soundstatus, 0);
    SetMusicSet(2);
    gv.flags |= GVF_WIND;
    StartCreditsMusic();
    EXPECT_EQ(GetMusicSet(), CREDITSMUSICSET);
    EXPECT_STREQ(MusicTrackName(), "CREDITS.ASF");
    RestoreMusic();
    EXPECT_EQ(GetMusicSet(), 2);
    EXPECT_EQ((uint32_t)(gv.flags & GVF_WIND), (uint32_t)GVF_WIND); // the set's bits alone
}

TEST_F(Music, TheSkipVisitsTheTracksInPlainOrder)
{
    soundstatus = 0; // as opened: the library itself answers that it is not
    SetMusicSet(0);
    const char *order[] = {"MENU02.ASF", "MENU03.ASF", "MENU04.ASF", "MENU05.ASF", "MENU01.ASF"};
    for (const char *name : order) {
        SkipMusicTrack();
        EXPECT_STREQ(MusicTrackName(), name);
    }
    EXPECT_EQ(musicvoice, -1);
}

TEST_F(Music, LeavingTheCreditsGoesBackToTheSetAtItsTrack)
{
    soundstatus = 0;
    SetMusicSet(2);
    SkipMusicTrack();
    SkipMusicTrack();
    StartCreditsMusic();
    EXPECT_EQ(savedmusicset, 2);
    EXPECT_STREQ(MusicTrackName(), "CREDITS.ASF");
    RestoreMusic();
    EXPECT_STREQ(MusicTrackName(), "MENU13.ASF");
}

TEST_F(Music, EachTrackEndBringsTheNextInRotation)
{
    soundstatus = 0;
    SetMusicSet(0);
    const char *order[] = {"MENU02.ASF", "MENU01.ASF", "MENU03.ASF", "MENU01.ASF", "MENU04.ASF",
                           "MENU01.ASF", "MENU05.ASF", "MENU01.ASF", "MENU02.ASF"};
    EXPECT_STREQ(MusicTrackName(), "MENU01.ASF");
    for (const char *name : order) {
        NextMusicTrack();
        EXPECT_STREQ(MusicTrackName(), name);
    }
}

namespace
{

// The music played through a Sound Blaster 16 from tracks on the disc.
struct PlayedMusic : testing::Test {
    TestPC pc;
    void SetUp() override
    {
        ASSERT_GT(initmemmandefault(2000), 0);
        inittimer(100);
        SOUND_SETUP s;
        s.type = SND_SB16;
        pcsoundsetup(s);
        pcputenv("BLASTER", "A220 I5 D1 H5 T6");
        sounddriver = SOUNDCARD_SB16;
        cddrive = 3; // the tracks lie in C:\sound
        gv.musicvol = 127;
        ASSERT_EQ(OpenSound(), 0);
    }
    void TearDown() override { CloseSound(); }
    // A track of a second: a square wave changing sign every period frames.
    void track(const char *name, int period)
    {
        pc.write(std::string("sound/") + name, squaretrack(22050, (uint32_t)period, 1024));
    }
    // Frames of 1/100 s with the pump; the tracks opened (a new music
    // voice), in order.
    std::vector<std::string> play(int frames)
    {
        std::vector<std::string> opened;
        int32_t last = -1;
        for (int f = 0; f < frames; f++) {
            if (musicstream && musicvoice != last) opened.push_back(MusicTrackName());
            last = musicvoice;
            uint32_t end = gettimerticks() + 1;
            while ((int32_t)(gettimerticks() - end) < 0)
                pcidle();
            UpdateMusic();
        }
        return opened;
    }
};

} // namespace

// The card's output as a capture holds it: the left (or only) channel.
static std::vector<int> heardleft(const std::vector<uint8_t> &b, int *rate)
{
    CAPTURED w = readcapture(b);
    *rate = w.rate;
    return w.left;
}

TEST_F(PlayedMusic, TracksFollowEachOtherWithoutAGapAndAMissingOneStopsTheMusic)
{
    track("MENU01.ASF", 20);
    track("MENU02.ASF", 50);
    // No MENU03.ASF: when the rotation reaches it, the music stops.
    std::string wav = pc.path("music.wav");
    hostaudiocapture(wav.c_str());
    StartMusic();
    ASSERT_NE(musicstream, nullptr);
    EXPECT_EQ(play(600), std::vector<std::string>{"MENU01.ASF"}); // one voice throughout
    hostaudiocapture(nullptr);
    EXPECT_EQ(musicstream, nullptr);
    EXPECT_STREQ(MusicTrackName(), "MENU03.ASF");
    EXPECT_EQ(play(50), std::vector<std::string>{}); // nothing is tried again

    int rate = 0;
    std::vector<int> heard = heardleft(pc.read("music.wav"), &rate);
    size_t first = 0, last = heard.size();
    while (first < last && heard[first] == 0)
        first++;
    while (last > first && heard[last - 1] == 0)
        last--;
    // Three one-second tracks back to back, their square waves never at
    // zero: not one run of silence between them.
    const size_t track = (size_t)rate;
    ASSERT_NEAR((double)(last - first), 3.0 * (double)track, rate / 100.0);
    size_t longest = 0, run = 0;
    for (size_t i = first; i < last; i++) {
        run = heard[i] == 0 ? run + 1 : 0;
        if (run > longest) longest = run;
    }
    EXPECT_LT(longest, (size_t)rate / 1000);
    // Each second its own track: its 22,050 frames change sign every 20
    // frames, then every 50, then every 20 again.
    const double changes[3] = {22050 / 20.0, 22050 / 50.0, 22050 / 20.0};
    for (int t = 0; t < 3; t++) {
        int n = 0;
        for (size_t i = first + t * track + 1; i < first + (t + 1) * track - 1; i++)
            n += (heard[i] > 0) != (heard[i - 1] > 0);
        EXPECT_NEAR(n, changes[t], changes[t] / 10) << "track " << t + 1;
    }
}

TEST_F(PlayedMusic, StartingAgainWhileATrackPlaysKeepsIt)
{
    track("MENU01.ASF", 25);
    StartMusic();
    ASSERT_NE(musicstream, nullptr);
    STREAM_CONTEXT *first = musicstream;
    int32_t voice = musicvoice;
    StartMusic();
    EXPECT_EQ(musicstream, first);
    EXPECT_EQ(musicvoice, voice);
    EXPECT_EQ(sounddone(voice), 0);
}

TEST_F(PlayedMusic, AMissingTrackOpensNothing)
{
    EXPECT_EQ(StreamMusicTrack("MENU09.ASF"), 0);
    EXPECT_EQ(musicstream, nullptr);
    UpdateMusic();
    EXPECT_EQ(musicstream, nullptr);
}

// Leaving the menus for a match closes the track and moves the rotation
// on from the track heard: a track already queued behind the playing one
// but not yet reached is the one heard on coming back, not passed over.
TEST_F(PlayedMusic, LeavingForAMatchMovesOnFromTheTrackHeard)
{
    const struct {
        int frames;       // of 1/100 s in the menus before leaving
        const char *then; // the rotation while the menus still play
        const char *next; // the track heard on coming back
        int period;       // its square wave's half period
    } cases[] = {
        {30, "MENU02.ASF", "MENU02.ASF", 50},  // in the first track, the second queued
        {130, "MENU01.ASF", "MENU01.ASF", 20}, // in the second, the first queued again
        {230, "MENU03.ASF", "MENU03.ASF", 35}, // in the first again, the third queued
    };
    for (const auto &c : cases) {
        for (int set = 0; set < NUMMUSICSETS; set++)
            musictrack[set] = musicrotation[set] = 0;
        track("MENU01.ASF", 20);
        track("MENU02.ASF", 50);
        track("MENU03.ASF", 35);
        StartMusic();
        ASSERT_NE(musicstream, nullptr);
        play(c.frames);
        EXPECT_STREQ(MusicTrackName(), c.then) << c.frames;
        NextMusicTrack(); // what the screen loop does on its way to the match
        EXPECT_EQ(musicstream, nullptr);
        EXPECT_STREQ(MusicTrackName(), c.next) << c.frames;

        std::string wav = pc.path("back.wav");
        hostaudiocapture(wav.c_str());
        StartMusic();
        play(60);
        hostaudiocapture(nullptr);
        StopMusicNow();
        int rate = 0;
        std::vector<int> heard = heardleft(pc.read("back.wav"), &rate);
        // The capture's last fifth of a second, well after the track began.
        ASSERT_GT(heard.size(), (size_t)rate / 2) << c.frames;
        int changes = 0;
        for (size_t i = heard.size() - (size_t)rate / 5; i < heard.size(); i++)
            changes += (heard[i] > 0) != (heard[i - 1] > 0);
        // A fifth of a second of the track: its sign changes every period frames.
        double expect = 22050 / 5.0 / c.period;
        EXPECT_NEAR(changes, expect, expect / 10) << c.frames;
    }
}
