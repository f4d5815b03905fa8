// The bat's crack by contact power, and the speech voice's loudness.
#include "audiotest.h"
#include "match/hitgen.h"

namespace
{

struct Effects : AudioPC {
    void SetUp() override
    {
        AudioPC::SetUp();
        // The four samples the cases expect: 1 and 8 for strong contact, 18 for weak, 3 for a
        // bunt.
        gamebankslot = bankslot({1, 3, 8, 18});
        // Not a bunt, so power chooses the sample until the last case sets HIT_BUNT.
        game.hitkind = 0;
    }
};

struct CONTACTCASE {
    int32_t power;
    std::vector<std::pair<int, int>> played; // sample, volume
};

} // namespace

TEST_F(Effects, TheBatsCrackFollowsTheContactsPower)
{
    // Between powers 36 and 48 both samples sound, and their volumes always sum to 127 (40 gives
    // 46 + 81).
    const CONTACTCASE cases[] = {
        {60, {{1, 120}}},         {49, {{1, 120}}},
        {48, {{1, 120}, {8, 7}}}, // the crossfade's top: 120 and 127 - 120
        {40, {{1, 46}, {8, 81}}}, {36, {{1, 9}, {8, 118}}},
        {35, {{8, 127}}},         {25, {{8, 89}}},
        {21, {{8, 73}}},          {20, {{18, 127}}},
        {10, {{18, 93}}},         {0, {{18, 60}}},
    };
    for (const CONTACTCASE &c : cases) {
        // Cleared each time, so sounding() holds only this contact's voices.
        stopallsounds();
        PlayBatContact(c.power);
        EXPECT_EQ(sounding(), c.played) << c.power;
    }
    stopallsounds();
    // A bunt plays sample 3 at full volume, even at a power that would otherwise play sample 1.
    game.hitkind = HIT_BUNT;
    PlayBatContact(60);
    EXPECT_EQ(sounding(), (std::vector<std::pair<int, int>>{{3, 127}}));
}

TEST_F(Effects, TheCracksVolumeIsScaledByTheEffectsVolume)
{
    gv.sfxvol = 64;
    PlayBatContact(60);
    EXPECT_EQ(sounding(), (std::vector<std::pair<int, int>>{{1, 60}})); // 120 x 33026 >> 16
    stopallsounds();
    // With the sound closed, the contact plays nothing.
    soundstatus = -1;
    PlayBatContact(60);
    EXPECT_TRUE(sounding().empty());
}

TEST(Speech, TheSpeechVoicePlaysAtNinetyFivePercentToTheNearest)
{
    // 62259 is a hair under 0.95: 10 gives 9.49997, so 9.
    const int32_t cases[][2] = {{127, 121}, {100, 95}, {64, 61}, {10, 9}, {1, 1}, {0, 0}};
    for (auto &c : cases)
        EXPECT_EQ(SpeechLoudness(c[0]), c[1]) << c[0];
}
