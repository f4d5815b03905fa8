// The installer's build of the library: setmastervolume's answers, fatal
// messages without their source, and stream requests that stop the
// program when no request block is left.
#include "testpc.h"
#include "install/libinst.h"
#include "cmn/cdstream.h"
#include "cmn/init.h"
#include "cmn/inittmr.h"
#include "cmn/memman.h"
#include "sound/sound.h"
#include "sound/sounddrv.h"

#include <gtest/gtest.h>

TEST(SetMasterVolume, AnswersAndKeepsTheVolumeOnARefusal)
{
    TestPC pc;
    ASSERT_GT(initmemmandefault(400), 0);
    inittimer(100);
    EXPECT_EQ(setmastervolume(100), -10); // the library is not started
    ASSERT_EQ(initsound(-1, 0), 0);
    struct {
        int32_t volume, result, after;
    } cases[] = {{127, 0, 127}, {0, 0, 0}, {128, -8, 0}, {-1, -8, 0}, {64, 0, 64}};
    for (const auto &c : cases) {
        EXPECT_EQ(setmastervolume(c.volume), c.result) << c.volume;
        EXPECT_EQ(mastervolume, c.after) << c.volume;
    }
    restoresound();
}

TEST(InstallerLibrary, FatalMessagesNameNoSource)
{
    EXPECT_EXIT(
        {
            tostderr();
            TestPC pc;
            installerlibrary = 1;
            FATALERROR("cmn\\test", "boom\n");
        },
        testing::ExitedWithCode(2), "boom\r?\n$");
    EXPECT_EXIT(
        {
            tostderr();
            TestPC pc;
            FATALERROR("cmn\\test", "boom\n");
        },
        testing::ExitedWithCode(2), "boom\r?\nFILE cmn.test LINE");
}

TEST(InstallerLibrary, AStreamRequestWithoutABlockStopsTheProgram)
{
    {
        TestPC pc;
        EXPECT_EQ(getstreamblock(0), nullptr);
    }
    EXPECT_EXIT(
        {
            tostderr();
            TestPC pc;
            installerlibrary = 1;
            getstreamblock(0);
        },
        testing::ExitedWithCode(2), "getstreamblock - NO STREAM BLOCKS LEFT");
}
