// Voices: handles, stealing, fades and envelopes stepped by hand, pitch
// from keys, and the library's own random variations.
#include "sound/banks.h"
#include "sound/sound.h"
#include "sound/sounddrv.h"
#include "sound/voices.h"
#include "soundtest.h"
#include "tools/soundwrite.h"

namespace
{

struct VoiceTest : SoundPC {
    void SetUp() override
    {
        SoundPC::SetUp();
        ASSERT_EQ(initsound(-1, 0), 0);
        // Locked, the library moves voices only when steps() calls voicestep(), so each test
        // decides exactly when fades and envelopes advance.
        locksound(); // the test steps the voices itself
    }
    // A bank of the given patches over 4096 bytes of 8-bit data.
    int32_t bank(const std::vector<std::vector<uint8_t>> &patches)
    {
        // The header block holds the written patches and the data block the shared sample bytes;
        // addbank takes both and writes the bank number into b.
        uint8_t *h = block(writebankheader(patches), "BKH");
        uint8_t *d = block(std::vector<uint8_t>(4096, 0x20), "BKD");
        // Stays -1 if addbank does not set it.
        int32_t b = -1;
        EXPECT_EQ(addbank(h, d, &b), 0);
        return b;
    }
    // A variant of 4000 8-bit samples carrying the given tags, each a tag number and a 32-bit
    // value; every other field keeps PTVARIANTOUT's defaults.
    static PTVARIANTOUT variant(std::vector<std::pair<uint8_t, int32_t>> params = {})
    {
        PTVARIANTOUT v;
        v.params = params;
        v.bits = 8;
        v.length = 4000;
        return v;
    }
    static void steps(int n)
    {
        for (int i = 0; i < n; i++)
            voicestep();
    }
};

} // namespace

TEST_F(VoiceTest, HandlesCarryTheSerialAndTheVoice)
{
    int32_t b = bank({writeptpatch({variant()})});
    // A handle is a play serial, a multiple of 32, plus the voice in its low 5 bits: the first
    // play gets 32 on voice 0, the second 64 on voice 1.
    EXPECT_EQ(playsound(b, 0, -1), 32 + 0);
    EXPECT_EQ(playsound(b, 0, -1), 64 + 1);
    handleserial = 0x7FFFFFE0; // the largest positive multiple of 32
    // The serial after 0x7FFFFFE0 would pass INT32_MAX, so it comes back to 0 and the handle stays
    // non-negative: 0 plus voice 2.
    EXPECT_EQ(playsound(b, 0, -1), 0 + 2);
    EXPECT_EQ(sounddone(2), 0);
    EXPECT_EQ(stopsound(2), 0);
    // Stopping frees the voice, so the handle then reads as done and a second stop is refused.
    EXPECT_EQ(sounddone(2), 1);
    EXPECT_EQ(stopsound(2), SOUND_PARAMETER);
}

TEST_F(VoiceTest, TheOldestVoiceOfNoHigherPriorityIsStolen)
{
    int32_t low = bank({writeptpatch({variant({{PT_PRIORITY, 10}})})});
    int32_t high = bank({writeptpatch({variant({{PT_PRIORITY, 50}})})});
    int32_t h[16];
    for (int i = 0; i < 16; i++) {
        // Voice i starts at clock 100 + i, except voice 7 at 50, which makes it the first started
        // of sixteen voices of equal priority.
        soundclock = 100 + (i == 7 ? -50 : i); // voice 7 started first
        h[i] = playsound(low, 0, -1);
        ASSERT_GE(h[i], 0);
    }
    // A request of priority 50 may take a voice of priority up to 50; among all sixteen at 10, the
    // one that started first goes.
    int32_t thief = playsound(high, 0, -1);
    EXPECT_EQ(thief & 31, 7);
    EXPECT_EQ(sounddone(h[7]), 1);
    // The stolen handle no longer matches what plays on its voice, so calls on it fail.
    EXPECT_EQ(setsoundvolume(h[7], 100), SOUND_PARAMETER);
    EXPECT_EQ(sounddone(h[6]), 0);
    // A request of priority 10 takes the oldest voice of priority 10.
    EXPECT_EQ(playsound(low, 0, -1) & 31, 0);
    // A voice asked for by number steals whatever plays there.
    PT_PATCH *p = (PT_PATCH *)pcptr(soundbanks[high].header->sample[0]);
    // The fifth argument names voice 7, which is taken even from the priority-50 sound playing
    // there.
    EXPECT_EQ(playpatch(p, high, -1, -1, 7, -1, -1, -1) & 31, 7);
    EXPECT_EQ(sounddone(thief), 1);
}

TEST_F(VoiceTest, NoVoiceOfLowEnoughPriorityGivesMinusNine)
{
    // Voice mask 0x3 keeps both patches to voices 0 and 1.
    int32_t high = bank({writeptpatch({variant({{PT_PRIORITY, 50}, {PT_VOICEMASK, 0x3}})})});
    int32_t low = bank({writeptpatch({variant({{PT_PRIORITY, 10}, {PT_VOICEMASK, 0x3}})})});
    ASSERT_GE(playsound(high, 0, -1), 0);
    ASSERT_GE(playsound(high, 0, -1), 0);
    // Both allowed voices hold priority 50, above the request's 10, so neither may be stolen.
    EXPECT_EQ(playsound(low, 0, -1), SOUND_NOCHANNEL);
}

TEST_F(VoiceTest, VoiceCountsAreHeldToOneToFour)
{
    // Nine voices are cut to four, 0 to 3, started together; only the first carries the handle,
    // and its others list names the rest.
    int32_t many = bank({writeptpatch({variant({{PT_VOICES, 9}})})});
    int32_t h = playsound(many, 0, -1);
    ASSERT_EQ(h & 31, 0);
    for (int v = 0; v < 4; v++)
        EXPECT_EQ(soundvoices[v].state, 1) << v;
    EXPECT_EQ(soundvoices[4].state, 0);
    EXPECT_EQ(soundvoices[1].handle, -1);
    EXPECT_EQ(soundvoices[0].others[2], 3);
    // Zero is raised to one: the next free voice, 4, plays alone.
    int32_t none = bank({writeptpatch({variant({{PT_VOICES, 0}})})});
    EXPECT_EQ(playsound(none, 0, -1) & 31, 4);
    EXPECT_EQ(soundvoices[5].state, 0);
}

TEST_F(VoiceTest, FadeToZeroInOneStepKeepsPlaying)
{
    int32_t h = playsound(bank({writeptpatch({variant()})}), 0, -1);
    // Over time 0 the whole change lands in the next step; a target of 0 is a level, while a
    // target of -1 stops the sound.
    ASSERT_EQ(fadesound(h, 0, 0), 0);
    steps(1);
    EXPECT_EQ(soundvoices[h & 31].volume, 0);
    EXPECT_EQ(soundvoices[h & 31].effvolume, 0);
    EXPECT_EQ(sounddone(h), 0);
    // 128 is past the top volume of 127 and is refused.
    EXPECT_EQ(fadesound(h, 10, 128), SOUND_PARAMETER);
}

TEST_F(VoiceTest, FadeOutOverASecondStopsTheSound)
{
    int32_t h = playsound(bank({writeptpatch({variant()})}), 0, -1);
    ASSERT_EQ(fadesound(h, 100, -1), 0);
    // (-65536 - 127 x 65536) x 3 / 100 = -251658 a step: 33 steps leave
    // 18358, the 34th passes the target.
    EXPECT_EQ(soundvoices[h & 31].fadestep, -251658);
    // Volume is kept times 65536: 127 x 65536 = 8323072, less 33 x 251658 = 8304714, leaves 18358.
    steps(33);
    EXPECT_EQ(sounddone(h), 0);
    EXPECT_EQ(soundvoices[h & 31].volume, 18358);
    steps(1);
    EXPECT_EQ(sounddone(h), 1);
}

TEST_F(VoiceTest, EnvelopeRisesFallsAndStops)
{
    PTVARIANTOUT v = variant();
    v.envelope = {{0, 0}, {30, 127}, {30, 0}};
    int32_t h = playsound(bank({writeptpatch({v})}), 0, -1);
    SOUND_VOICE &s = soundvoices[h & 31];
    EXPECT_EQ(s.effvolume, 0);
    steps(1); // into the rise: 10 steps of 832307
    EXPECT_EQ(s.envstep, 832307);
    steps(10);
    // 10 x 832307 = 8323070, two short of 127 x 65536 because the step was rounded down.
    EXPECT_EQ(s.envlevel, 8323070);
    EXPECT_EQ(s.effvolume, 126); // 127 x 127 x 126 x 127 / 127^3
    // After 20 steps the fall is not yet over; the next step ends it, and reaching the envelope's
    // last point stops the voice.
    steps(9);
    EXPECT_EQ(sounddone(h), 0);
    steps(1);
    EXPECT_EQ(sounddone(h), 1);
}

TEST_F(VoiceTest, ASegmentShorterThanAStepTakesOne)
{
    PTVARIANTOUT v = variant();
    v.envelope = {{0, 127}, {1, 0}};
    int32_t h = playsound(bank({writeptpatch({v})}), 0, -1);
    steps(1);
    // The whole drop of 127 levels, times 65536, falls in that one step.
    EXPECT_EQ(soundvoices[h & 31].envstep, -127 * 65536);
    steps(1);
    EXPECT_EQ(soundvoices[h & 31].envlevel, 0);
    steps(1);
    EXPECT_EQ(sounddone(h), 1);
}

TEST_F(VoiceTest, WithoutAnEnvelopeTheSoundHoldsFullLevel)
{
    int32_t h = playsound(bank({writeptpatch({variant()})}), 0, -1);
    EXPECT_EQ(soundvoices[h & 31].effvolume, 127);
    // With no envelope, 3000 steps leave the level untouched and the voice playing.
    steps(3000);
    EXPECT_EQ(sounddone(h), 0);
    EXPECT_EQ(soundvoices[h & 31].effvolume, 127);
    // The master volume scales a volume set after it: 127 x 64 / 127 = 64.
    mastervolume = 64;
    EXPECT_EQ(setsoundvolume(h, 127), 0);
    EXPECT_EQ(soundvoices[h & 31].effvolume, 64);
}

TEST_F(VoiceTest, KeysAboveTheRootRaiseThePitch)
{
    // Starts the mixer at 22050 Hz 16-bit stereo before any play by key.
    mixinit(MIXOUT_16STEREO, 22050, endvoice);
    int32_t b = bank({writeptpatch({
        variant({{PT_FINEPITCH, -5}}),
    })});
    PT_PATCH *p = (PT_PATCH *)pcptr(soundbanks[b].header->sample[0]);
    int32_t h = playpatch(p, b, 72, -1, -1, -1, -1, -1);
    ASSERT_GE(h, 0);
    EXPECT_EQ(soundvoices[h & 31].pitch, 1195);
    h = playpatch(p, b, 72, -1, -1, -1, -1, 127); // bend range 0: no change
    EXPECT_EQ(soundvoices[h & 31].pitch, 1195);
    // The key and the sixth argument take 0 to 127; 128 in either is refused.
    EXPECT_EQ(playpatch(p, b, 128, -1, -1, -1, -1, -1), SOUND_PARAMETER);
    EXPECT_EQ(playpatch(p, b, -1, -1, -1, 128, -1, -1), SOUND_PARAMETER);
}

// A tag's value is any 32-bit number the file holds: a root key or fine
// pitch at either end plays at the mixer's end of the range, and a pan at
// the top with its spread stays at the right, with nothing overflowing.
TEST_F(VoiceTest, TagsOfAnySizeAreHeldToTheMixersRange)
{
    mixinit(MIXOUT_16STEREO, 22050, endvoice);
    const struct {
        std::vector<std::pair<uint8_t, int32_t>> tags;
        int32_t pitch;
    } cases[] = {
        {{{PT_ROOTKEY, INT32_MAX}}, -8192},
        {{{PT_ROOTKEY, INT32_MIN}}, 9599},
        {{{PT_FINEPITCH, INT32_MAX}, {PT_PITCHSPREAD, 65536}}, 9599},
        {{{PT_FINEPITCH, INT32_MIN}, {PT_PITCHSPREAD, 65536}}, -8192},
    };
    for (const auto &c : cases) {
        std::vector<std::pair<uint8_t, int32_t>> tags = c.tags;
        // A pan at INT32_MAX with the full spread still comes out as 127.
        tags.push_back({PT_PAN, INT32_MAX});
        tags.push_back({PT_PANSPREAD, 65536});
        int32_t b = bank({writeptpatch({variant(tags)})});
        PT_PATCH *p = (PT_PATCH *)pcptr(soundbanks[b].header->sample[0]);
        int32_t h = playpatch(p, b, 72, -1, -1, -1, -1, -1);
        ASSERT_GE(h, 0);
        EXPECT_EQ(soundvoices[h & 31].pitch, c.pitch);
        EXPECT_EQ(soundvoices[h & 31].pan, 127);
        // Frees the voice so each case plays on its own.
        stopsound(h);
    }
}

TEST_F(VoiceTest, PatchSetPlaysTheTemplateOfKeyAndVelocity)
{
    mixinit(MIXOUT_16STEREO, 22050, endvoice);
    PATCH_SET head{};
    head.version = 1;
    head.pan = 64;
    head.volume = 127;
    // Both templates start from the defaults; only the key split, length, root, rate and pan set
    // below differ.
    PATCHTEMPLATEOUT low{defaulttemplate(), {}, {}, {}, {}}, high = low;
    low.t.highkey = 59;
    low.t.sample.length = 100;
    high.t.lowkey = 60;
    high.t.rootkey = 60;
    high.t.sample.length = 100;
    high.t.sample.rate = 11025;
    high.t.pan = 80; // set pan 64 + 80 - 64
    int32_t b = bank({writepatchset(head, {low, high})});
    int32_t h = playsound(b, 0, 100);
    ASSERT_GE(h, 0);
    SOUND_VOICE &v = soundvoices[h & 31];
    EXPECT_EQ(v.pan, 80);
    EXPECT_EQ(v.pitch, 0);
    // Half the output rate gives half of 1 << 24, the step for equal rates.
    EXPECT_EQ(mixvoices[h & 31]->step, 1u << 23); // 11025 Hz on 22050
    EXPECT_EQ(v.effvolume, 100);
}

TEST(SoundRandom, VariationSpreadsEvenlyBothWays)
{
    // Seeds the library's generator before drawing.
    seedsoundrandom();
    int lo = 0, hi = 0;
    for (int i = 0; i < 2000; i++) {
        // Over 2000 draws each outer quarter, below -50 or above 50, expects about 500; more than
        // 400 in each shows both signs are reached evenly.
        int32_t r = randomvariation(100);
        ASSERT_GE(r, -100);
        ASSERT_LE(r, 100);
        lo += r < -50;
        hi += r > 50;
    }
    EXPECT_GT(lo, 400);
    EXPECT_GT(hi, 400);
    // A negative range gives no variation at all.
    EXPECT_EQ(randomvariation(-5), 0);
}

TEST_F(VoiceTest, OnTheSilentCardTheTimerStepsTheFades)
{
    int32_t h = playsound(bank({writeptpatch({variant()})}), 0, -1);
    // Unlocking hands the stepping to the timer, whose ticks runticks() advances.
    unlocksound(0);
    ASSERT_EQ(fadesound(h, 100, -1), 0);
    // 34 steps of 3 passes: about 102 ticks.
    runticks(95);
    EXPECT_EQ(sounddone(h), 0);
    runticks(10);
    EXPECT_EQ(sounddone(h), 1);
}
