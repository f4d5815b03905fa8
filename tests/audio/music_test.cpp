// The menu music's track order and the credits' borrowed set: with the
// sound closed only the set changes; with it open the skip walks the tracks.
#include "audio/sndpxp.h"
#include "game/options.h"
#include "testpc.h"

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
