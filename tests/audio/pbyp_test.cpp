// The play-by-play's speech stream: the rosters' name clips copied from the
// disc's name archive to the end of the clip file with the offset table
// pointed at them, the match start's decision whether to speak, and the
// clips a phrase can queue.
#include "audio/matchsnd.h"
#include "audio/pbyp.h"
#include "audiotest.h"
#include "cmn/cdstream.h"
#include "instdat/install.h"
#include "tools/discpbyp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

void put32(std::vector<uint8_t> &b, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        b.push_back((uint8_t)(v >> (8 * i)));
}

// Player n's three clips are 3 + n % 4, 2 + n % 3 and 1 + n % 2 bytes.
int32_t cliplength(int n, int form)
{
    return form == 1 ? 3 + n % 4 : form == 2 ? 2 + n % 3 : 1 + n % 2;
}

struct NameClips : AudioPC {
    std::vector<uint8_t> players, big;
    void SetUp() override
    {
        AudioPC::SetUp();
        cddrive = 3; // the name archive on C:
        std::vector<uint8_t> off;
        put32(off, 0xDEADBEEF); // not read
        players = pattern(0, 1);
        std::vector<uint8_t> bytes = pattern(8000, 7);
        for (int n = 1; n <= NAMEPLAYERS; n++)
            for (int form = 1; form <= 3; form++) {
                put32(off, (uint32_t)players.size());
                size_t at = players.size();
                players.insert(players.end(), bytes.begin() + (long)(at % 4000),
                               bytes.begin() + (long)(at % 4000) + cliplength(n, form));
            }
        put32(off, (uint32_t)players.size());
        pc.write("pbypdata/players.off", off);
        pc.write("pbypdata/players.big", players);
        big = pattern(150, 3);
        pc.write("pbypdata.big", big);
    }
    void table(int32_t count)
    {
        pbyptable = (int32_t *)reservememadr("PBYPOFF", count * 4, MB_HIGH);
        for (int i = 0; i < count; i++)
            pbyptable[i] = -1;
        pbyptable[0] = 100;
        pbypcount = count;
    }
    int32_t start(int n) const
    {
        int32_t at = 0;
        for (int k = 1; k < n; k++)
            at += cliplength(k, 1) + cliplength(k, 2) + cliplength(k, 3);
        return at;
    }
};

} // namespace

TEST_F(NameClips, TheRostersNamesGoToTheEndOfTheClipFileInOrder)
{
    table(4600);
    const int16_t home[] = {5, 0, 850, 1000, 700};
    const int16_t visitors[] = {5, 3, 999, -2};
    for (int i = 0; i < 5; i++)
        game.speechnum[0][i] = home[i];
    for (int i = 0; i < 4; i++)
        game.speechnum[1][i] = visitors[i];
    PatchNameClips();
    // Player 3 (10 bytes) from 100; player 5 (10 bytes) twice, the later
    // copy at 120 kept; player 700 (7 bytes) from 130.
    const struct {
        int entry, value;
    } entries[] = {{2481, 100}, {3181, 106}, {3881, 108}, {2483, 120}, {3183, 124},
                   {3883, 128}, {3178, 130}, {3878, 133}, {4578, 136}, {2479, -1},
                   {2482, -1},  {3877, -1},  {1, -1}};
    for (const auto &e : entries)
        EXPECT_EQ(pbyptable[e.entry], e.value) << e.entry;
    std::vector<uint8_t> after = pc.read("pbypdata.big");
    ASSERT_EQ(after.size(), 150u); // never cut
    EXPECT_TRUE(std::equal(after.begin(), after.begin() + 100, big.begin()));
    auto same = [&](int at, int n, int length) {
        return std::equal(after.begin() + at, after.begin() + at + length,
                          players.begin() + start(n));
    };
    EXPECT_TRUE(same(100, 3, 10));
    EXPECT_TRUE(same(110, 5, 10));
    EXPECT_TRUE(same(120, 5, 10));
    EXPECT_TRUE(same(130, 700, 7));
    EXPECT_TRUE(std::equal(after.begin() + 137, after.end(), big.begin() + 137));
}

TEST_F(NameClips, ANameBeyondTheTableIsSkipped)
{
    table(4000); // name 3 entries reach 3878 + n + 1
    game.speechnum[0][0] = 700;
    game.speechnum[0][1] = 4;
    PatchNameClips();
    EXPECT_EQ(pbyptable[2482], 100);
    EXPECT_EQ(pbyptable[3182], 100 + cliplength(4, 1));
    EXPECT_EQ(pbyptable[3882], 100 + cliplength(4, 1) + cliplength(4, 2));
    EXPECT_EQ(pbyptable[3178], -1);
}

// An empty clip is none: player 1's second and third clips and player 2's
// first are empty, and their entries say so rather than point at the next
// clip (another name said) or at the file's end.
TEST_F(NameClips, AnEmptyClipIsNotSaid)
{
    std::vector<uint8_t> off;
    for (uint32_t w : {0xDEADBEEFu, 0u, 4u, 4u, 4u, 4u, 7u, 9u})
        put32(off, w);
    pc.write("pbypdata/players.off", off);
    table(4600);
    game.speechnum[0][0] = 1;
    game.speechnum[0][1] = 2;
    PatchNameClips();
    const struct {
        int entry, value;
    } entries[] = {{NAMECLIP1 + 2, 100}, {NAMECLIP2 + 2, -1},  {NAMECLIP3 + 2, -1},
                   {NAMECLIP1 + 3, -1},  {NAMECLIP2 + 3, 104}, {NAMECLIP3 + 3, 107}};
    for (const auto &e : entries)
        EXPECT_EQ(pbyptable[e.entry], e.value) << e.entry;
    std::vector<uint8_t> after = pc.read("pbypdata.big");
    EXPECT_TRUE(std::equal(after.begin() + 100, after.begin() + 109, players.begin()));
}

TEST_F(NameClips, WithNoPlayByPlayInstalledNothingOpens)
{
    pbyplevel = PBYP_NONE;
    pbypon = 1;
    OpenPlayByPlay();
    EXPECT_EQ(pbypon, 0);
    EXPECT_EQ(pbyptable, nullptr);
    EXPECT_EQ(pc.read("pbypdata.big"), big);
}

TEST_F(NameClips, TheClipsOfTheTableAreQueuedAndNoOthers)
{
    // A clip file of the writer's own: the opening clip, then clips 0 and 2.
    std::vector<uint8_t> head = speakstream(" "), a = speakstream("ball"),
                         b = speakstream("strike");
    std::vector<uint8_t> file = head, off;
    std::vector<int32_t> t(4680, -1);
    t[1] = (int32_t)file.size();
    file.insert(file.end(), a.begin(), a.end());
    t[3] = (int32_t)file.size();
    file.insert(file.end(), b.begin(), b.end());
    t[0] = (int32_t)file.size();
    for (int32_t v : t)
        put32(off, (uint32_t)v);
    pc.write("pbypdata.big", file);
    pc.write("pbypdata.off", off);
    pbyplevel = PBYP_RECOMMENDED;
    OpenPlayByPlay();
    ASSERT_EQ(pbypon, 1);
    ASSERT_EQ(pbypcount, 4680);
    ASSERT_NE(speechstream, nullptr);
    const struct {
        int32_t clip;
        int queued;
    } cases[] = {{0, 1}, {1, 0}, {2, 1}, {4678, 0}, {4679, 0}, {-1, 0}, {-7, 0}};
    for (const auto &c : cases) {
        uint32_t tail = speechstream->queuetail;
        PlayPhrase(c.clip);
        EXPECT_EQ(speechstream->queuetail != tail, c.queued == 1) << c.clip;
        for (int i = 0; i < 20; i++)
            FeedSpeechStream();
    }
    ClosePlayByPlay();
    EXPECT_EQ(pbyptable, nullptr);
    EXPECT_EQ(speechstream, nullptr);
}

// A damaged offset table at the match start: entry 0 that cannot say where
// the clips end (outside the clip file, before a clip it lists, inside the
// last clip or the opening stream) is named and nothing is written through
// it, the clip file left byte for byte; entries pointing outside the file
// are named and never queued; the match still speaks the clips that are
// whole.
TEST_F(NameClips, ADamagedTableIsNamedAndNothingIsWrittenThroughIt)
{
    std::vector<uint8_t> head = speakstream(" "), a = speakstream("ball");
    std::vector<uint8_t> file = head;
    const int32_t clipa = (int32_t)file.size();
    file.insert(file.end(), a.begin(), a.end());
    const int32_t fixed = (int32_t)file.size();
    pc.write("pbypdata.big", file);
    pbyplevel = PBYP_RECOMMENDED;
    for (int i = 0; i < 25; i++) {
        game.speechnum[0][i] = (int16_t)(i + 1);
        game.speechnum[1][i] = (int16_t)(i + 40);
    }
    const std::string damaged = "pbypdata.off is damaged: entry 0 ";
    const std::string nothing = ": no name clips this match, nothing written to pbypdata.big";
    const struct {
        const char *what;
        int32_t entry0, clip1;
        std::string said; // on the error output
        int names;        // name clips written
    } cases[] = {
        {"whole", fixed, clipa, "", 1},
        {"entry 0 at 2^31 - 1", INT32_MAX, clipa,
         damaged + "(2147483647) is not inside pbypdata.big (" + std::to_string(fixed) + " bytes)" +
             nothing,
         0},
        {"entry 0 negative", -5, clipa, damaged + "(-5) is not inside pbypdata.big", 0},
        {"entry 0 at a clip's start", clipa, clipa,
         damaged + "(" + std::to_string(clipa) + ") lies before 1 of its clips in pbypdata.big" +
             nothing,
         0},
        {"entry 0 inside the last clip", fixed - 4, clipa,
         damaged + "(" + std::to_string(fixed - 4) + ") lies inside the clip at " +
             std::to_string(clipa) + " of pbypdata.big" + nothing,
         0},
        {"entry 0 inside the opening stream", clipa - 4, -1,
         damaged + "(" + std::to_string(clipa - 4) + ") lies inside the clip at 0", 0},
        {"a clip past the file", fixed, fixed + 10,
         "pbypdata.off: 1 entries point outside pbypdata.big", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        pc.write("pbypdata.big", file);
        std::vector<uint8_t> off;
        std::vector<int32_t> t(4680, -1);
        t[0] = c.entry0;
        t[2] = c.clip1;
        for (int32_t v : t)
            put32(off, (uint32_t)v);
        pc.write("pbypdata.off", off);
        testing::internal::CaptureStderr();
        OpenPlayByPlay();
        std::string said = testing::internal::GetCapturedStderr();
        ASSERT_EQ(pbypon, 1);
        if (!c.said.empty())
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
        else
            EXPECT_EQ(said, "");
        std::vector<uint8_t> after = pc.read("pbypdata.big");
        EXPECT_TRUE(std::equal(file.begin(), file.end(), after.begin()));
        if (c.names) {
            EXPECT_GT(after.size(), (size_t)fixed);
            EXPECT_EQ(pbyptable[NAMECLIP1 + 2], fixed);
        } else {
            EXPECT_EQ(after, file);
            for (int32_t e = NAMECLIP1 + 2; e < 4680; e++)
                ASSERT_EQ(pbyptable[e], -1) << e;
        }
        const int sayable = c.clip1 == clipa;
        EXPECT_EQ(pbyptable[2], sayable ? clipa : -1);
        uint32_t tail = speechstream->queuetail;
        PlayPhrase(1);
        EXPECT_EQ(speechstream->queuetail != tail, sayable);
        for (int i = 0; i < 20; i++)
            FeedSpeechStream();
        ClosePlayByPlay();
    }
}

// The disc's name archive that cannot be read stops the match start naming
// the file.
TEST_F(NameClips, AMissingNameArchiveIsNamed)
{
    table(4600);
    game.speechnum[0][0] = 3;
    std::filesystem::remove(pc.path("pbypdata/players.big"));
    EXPECT_EXIT(
        {
            tostderr();
            PatchNameClips();
        },
        testing::ExitedWithCode(2),
        "Problem loading PBYP players file C:.pbypdata.players.big: it cannot be opened");
}
