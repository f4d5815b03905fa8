// The choice of output mode from a card's capabilities, and the library's
// start and shut-down on the silent driver.
#include "sound/sound.h"
#include "sound/sounddrv.h"
#include "sound/voices.h"
#include "soundtest.h"

namespace
{

struct MODECASE {
    int32_t request, card, mode;
};

const MODECASE modecases[] = {
    {-1, 5, 0x0808},     // Sound Blaster 16: 16-bit stereo at 22050
    {-1, 3, 0x0801},     // Sound Blaster: 8-bit mono at 22050
    {-1, 1, 0x0808},     // UltraSound
    {0x2002, 4, 0x0802}, // 44100 is not offered on the Pro: back to 22050
    {0x0004, 5, 0x0808}, // no card plays 16-bit mono: the wish is empty
    {0x0004, 1, 0x0808}, {0x0001, 4, 0x0801}, {-1, 0, 0x0101}, // the silent driver has no caps
    {0x0808, 0, 0x0101}, {0x2001, 2, 0x2001}, // WSS plays 8-bit mono at 44100 when asked
    {0x0200, 6, 0x0208},                      // a rate wish alone keeps the best mode
};

} // namespace

TEST(SoundMode, ChoiceFollowsTheWishesAndThePreferenceOrder)
{
    for (const MODECASE &c : modecases)
        EXPECT_EQ(choosesoundmode(c.request, c.card), c.mode)
            << "request " << c.request << " card " << c.card;
}

TEST(SoundMode, CapsOfEachCardAndRateBits)
{
    const uint16_t caps[7] = {0x0000, 0x0808, 0x3F0B, 0x0F01, 0x0F03, 0x3F0B, 0x3F0B};
    for (int card = 0; card < 7; card++)
        EXPECT_EQ(getsoundcaps(card), caps[card]) << card;
    const int32_t hz[][2] = {{0x0100, 8000},  {0x0200, 11025}, {0x0400, 16000}, {0x0800, 22050},
                             {0x1000, 32000}, {0x2000, 44100}, {0x0808, 22050}};
    for (auto &h : hz)
        EXPECT_EQ(ratebithz(h[0]), h[1]);
}

TEST_F(SoundPC, SilentDriverStartsTwiceOnceAndShutsDown)
{
    EXPECT_EQ(restoresound(), -10);
    ASSERT_EQ(initsound(-1, 0), 0);
    EXPECT_EQ(soundlib.initialised, 1);
    EXPECT_EQ(mastervolume, 127);
    soundvoices[3].state = 1; // a second start touches no voice
    EXPECT_EQ(initsound(-1, 0), 0);
    EXPECT_EQ(soundvoices[3].state, 1);
    soundvoices[3].state = 0;
    EXPECT_EQ(restoresound(), 0);
    EXPECT_EQ(soundlib.initialised, 0);
    EXPECT_EQ(soundlib.serviceregistered, 0);
    EXPECT_EQ(restoresound(), -10);
    EXPECT_EQ(initsound(-1, 7), SOUND_PARAMETER);
}

TEST_F(SoundPC, ServiceClockRunsAHundredASecondAndRestartsWithTheTimerRate)
{
    ASSERT_EQ(initsound(-1, 0), 0);
    runticks(100);
    // The first call after a reset runs two passes.
    EXPECT_EQ(soundclock, 101);
    EXPECT_EQ(soundlib.passes, 101);
    sysconfig.TIMERHZ = 200;
    soundservice();
    EXPECT_EQ(soundclock, 1); // calls 1 x 100 / 200 = 0: one pass from 0
    sysconfig.TIMERHZ = 100;
}

TEST_F(SoundPC, TimerCallsWhileLockedAreMadeUpAtUnlock)
{
    ASSERT_EQ(initsound(-1, 0), 0);
    runticks(5);
    int32_t before = soundclock;
    locksound();
    locksound(); // locks nest
    runticks(10);
    EXPECT_EQ(soundclock, before);
    EXPECT_EQ(soundlib.deferred, 10);
    EXPECT_EQ(unlocksound(7), 7);
    EXPECT_EQ(soundlib.deferred, 10);
    EXPECT_EQ(unlocksound(-3), -3);
    EXPECT_EQ(soundlib.deferred, 0);
    EXPECT_EQ(soundclock, before + 10);
}

TEST_F(SoundPC, BusyServiceDropsTheCall)
{
    ASSERT_EQ(initsound(-1, 0), 0);
    soundlib.busy = 1;
    soundservice();
    EXPECT_EQ(soundclock, 0);
    EXPECT_EQ(soundlib.calls, 0u);
    soundlib.busy = 0;
}

TEST_F(SoundPC, DetectionWithoutCardsIsMinusTwo)
{
    EXPECT_EQ(detectsoundcard(), -2);
}
