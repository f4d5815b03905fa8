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

// Before initsound the call answers -10 for any value. After it, values from 0 to 127 are stored
// in mastervolume and answer 0, while 128 and -1 answer -8 and keep the volume that was already
// there.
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

// Both runs end with exit code 2. With installerlibrary set, the output must end right after
// "boom" and its line end. The other build adds "FILE cmn.test LINE", where the regex dot stands
// for the backslash in "cmn\\test". The "\r?" lets either line ending through.
TEST(InstallerLibrary, FatalMessagesNameNoSource)
{
    // EXPECT_EXIT runs the block in a child process and matches its standard error, so each block
    // calls tostderr before anything else.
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
        // The inner braces end this TestPC before the death test builds its own.
        TestPC pc;
        // In the default build, a request with no block answers nullptr and the program goes on.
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

namespace
{

// Follows the next offsets from freeblocks through pcptr until an offset of 0. The cap of 100
// makes a looped list end the count instead of hanging the test.
int freestreamblocks(const STREAM_CONTEXT *x)
{
    int n = 0;
    for (uint32_t at = x->freeblocks; at && n < 100; at = ((const STREAM_BLOCK *)pcptr(at))->next)
        n++;
    return n;
}

// Counts the queue the same way as the free list, starting at queuehead, with the same cap.
int queuedrequests(const STREAM_CONTEXT *x)
{
    int n = 0;
    for (uint32_t at = x->queuehead; at && n < 100; at = ((const STREAM_BLOCK *)pcptr(at))->next)
        n++;
    return n;
}

} // namespace

// The replace and restart requests take their block before the queued ones
// go back: with 7 queued the new one is the eighth and goes in alone, with
// all 8 queued the program stops. The game's build gives the queue back
// first and always finds a block.
TEST(InstallerLibrary, AReplaceOrRestartTakesItsBlockBeforeTheQueueGoesBack)
{
    // installer is the value for installerlibrary, queued is how many appends come first, and
    // command is what the new head block must carry.
    struct {
        int installer, queued;
        int (*request)(STREAM_CONTEXT *);
        int32_t command;
    } cases[] = {
        {1, 7, [](STREAM_CONTEXT *s) { return replacestream(s, "NEW.STR"); }, STREAM_REPLACE},
        {1, 7, [](STREAM_CONTEXT *s) { return restartstream(s, 108); }, STREAM_RESTART},
        {0, 8, [](STREAM_CONTEXT *s) { return replacestream(s, "NEW.STR"); }, STREAM_REPLACE},
        {0, 8, [](STREAM_CONTEXT *s) { return restartstream(s, 108); }, STREAM_RESTART},
    };
    for (const auto &c : cases) {
        // Each case gets a fresh machine and memory, so the flag and the stream start over.
        TestPC pc;
        ASSERT_GT(initmemmandefault(200), 0);
        inittimer(100);
        installerlibrary = c.installer;
        // The checks below show eight blocks in all for this stream: one queued plus seven free
        // after each request.
        STREAM_CONTEXT *s = createstream(16384, 2048, 0);
        ASSERT_NE(s, nullptr);
        for (int i = 0; i < c.queued; i++)
            ASSERT_EQ(appendstreamquiet(s, "OLD.STR"), 1);
        // Installer build with 7 queued: the eighth block is taken first, then the 7 old ones go
        // back, leaving 1 queued and 7 free. Game build with all 8 queued: the 8 go back first and
        // then one is taken, which gives the same counts.
        EXPECT_EQ(c.request(s), 1) << c.installer << " " << c.command;
        EXPECT_EQ(queuedrequests(s), 1);
        EXPECT_EQ(freestreamblocks(s), 7);
        const STREAM_BLOCK *b = (const STREAM_BLOCK *)pcptr(s->queuehead);
        EXPECT_EQ(b->command, c.command);
        // A restart carries its value (108) and an empty name, and a replace carries the name with
        // value 0.
        EXPECT_EQ(b->value, c.command == STREAM_RESTART ? 108 : 0);
        EXPECT_STREQ(b->name, c.command == STREAM_RESTART ? "" : "NEW.STR");
    }
    // With all 8 blocks queued, the installer build finds none free for the new request. The loop
    // runs once for a replace and once for a restart.
    for (int restart = 0; restart < 2; restart++)
        EXPECT_EXIT(
            {
                tostderr();
                TestPC pc;
                initmemmandefault(200);
                inittimer(100);
                installerlibrary = 1;
                STREAM_CONTEXT *s = createstream(16384, 2048, 0);
                for (int i = 0; i < 8; i++)
                    appendstreamquiet(s, "OLD.STR");
                if (restart)
                    restartstream(s, 0);
                else
                    replacestream(s, "NEW.STR");
            },
            testing::ExitedWithCode(2), "getstreamblock - NO STREAM BLOCKS LEFT");
}
