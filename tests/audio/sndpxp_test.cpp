// The game sound layer on a PC without a sound card: opening, the silent
// calls, the volumes and the bank slots.
#include "audio/sndpxp.h"
#include "cmn/memman.h"
#include "instdat/install.h"
#include "game/options.h"
#include "game/game.h"
#include "testpc.h"

#include <gtest/gtest.h>

namespace
{

struct SoundTest : testing::Test {
    TestPC pc;
    void SetUp() override { ASSERT_GT(initmemmandefault(50), 0); }
};

} // namespace

TEST_F(SoundTest, NoCardChosenKeepsSoundOffAndEveryCallSilent)
{
    sounddriver = 0;
    EXPECT_EQ(OpenSound(), -1);
    EXPECT_EQ(soundstatus, -1);
    EXPECT_EQ(LoadSoundBank("FRONTEND"), -1);
    EXPECT_EQ(PlayEffect(0, 29), -1);
    EXPECT_EQ(PlayEffectAtVolume(0, 29, 100), -1);
    EXPECT_EQ(PlayEffectPanned(0, 29, 64, 100, 64), -1);
    EXPECT_EQ(StopEffect(0), -1);
    EXPECT_EQ(FreeSoundBank(0), -1);
    StartMusic();
    UpdateMusic();
    NextMusicTrack();
    CloseSound();
    EXPECT_EQ(soundstatus, -1);
}

TEST_F(SoundTest, ACardThatIsNotThereLeavesTheGameSilentAndIsNotTriedAgain)
{
    sounddriver = 5;                         // chosen at install, but this PC has no card fitted
    pcputenv("BLASTER", "A220 I5 D1 H5 T6"); // the card's settings are there
    EXPECT_EQ(OpenSound(), -2);
    EXPECT_EQ(sounddriver, 0);
    EXPECT_EQ(OpenSound(), -1); // no card chosen any more: -1, no new attempt
    EXPECT_EQ(LoadSoundBank("gameplay"), -1);
    EXPECT_EQ(PlayEffect(gamebankslot, 6), -1);
}

TEST_F(SoundTest, InAQuickSimulatedGameOnlyTheFrontEndBankMaySound)
{
    sounddriver = 0;
    OpenSound();
    game.type = 1;
    febankslot = 0;
    EXPECT_EQ(PlayEffect(1, 6), 0);   // silent without trying
    EXPECT_EQ(PlayEffect(0, 29), -1); // tried: sound is off
}

TEST_F(SoundTest, VolumesAreClampedAndStoredInTheOptions)
{
    struct {
        void (*set)(int32_t);
        uint8_t *stored;
    } setters[] = {{SetMusicVolume, &gv.musicvol},
                   {SetCrowdVolume, &gv.crowdvol},
                   {SetEffectsVolume, &gv.sfxvol},
                   {SetSpeechVolume, &gv.speechvol}};
    for (auto &s : setters) {
        s.set(200);
        EXPECT_EQ(*s.stored, 127);
        s.set(-5);
        EXPECT_EQ(*s.stored, 0);
        s.set(64);
        EXPECT_EQ(*s.stored, 64);
    }
    MuteAllVolumes();
    EXPECT_EQ(gv.musicvol, 0);
    EXPECT_EQ(gv.crowdvol, 0);
    EXPECT_EQ(gv.sfxvol, 0);
    EXPECT_EQ(gv.speechvol, 64); // no group touches the speech volume
}

TEST_F(SoundTest, ScalingByAUserVolume)
{
    struct {
        uint8_t volume;
        int32_t value, scaled;
    } cases[] = {{127, 100, 100}, {127, 127, 127}, {0, 100, 0}, {64, 127, 63}, {100, 120, 94}};
    for (auto &c : cases) {
        gv.sfxvol = c.volume;
        gv.crowdvol = c.volume;
        EXPECT_EQ(ScaleEffectsVolume(c.value), c.scaled) << (int)c.volume << " " << c.value;
        EXPECT_EQ(ScaleCrowdVolume(c.value), c.scaled);
    }
}

TEST_F(SoundTest, BankSlotsStartFree)
{
    ClearBankSlots();
    EXPECT_EQ(FindFreeBankSlot(), 0);
    bankslots[0].bank = 3;
    bankslots[1].bank = 4;
    EXPECT_EQ(FindFreeBankSlot(), 2);
    bankslots[2].bank = 5;
    bankslots[3].bank = 6;
    EXPECT_EQ(FindFreeBankSlot(), -1);
}
