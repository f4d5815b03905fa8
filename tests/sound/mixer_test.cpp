// The table mixer: its tables, gains and steps, each fetch routine and mix
// loop on a few frames worked by hand, and the converters' clamps.
#include "sound/adpcm.h"
#include "sound/mixer.h"
#include "soundtest.h"

namespace
{

std::vector<int32_t> ended;

struct MixerTest : SoundPC {
    void SetUp() override
    {
        SoundPC::SetUp();
        ended.clear();
        mixinit(MIXOUT_16STEREO, 22050, [](int32_t v) { ended.push_back(v); });
    }
    // Mixes frames into 16-bit stereo and returns the samples.
    static std::vector<int16_t> mix(int32_t frames)
    {
        std::vector<int16_t> out(2 * (size_t)frames + 2, 0x5A5A);
        mixbuffer(out.data(), frames);
        return out;
    }
    static uint32_t data(const std::vector<uint8_t> &bytes) { return pclin(block(bytes)); }
};

std::vector<int16_t> lefts(const std::vector<int16_t> &out, int frames)
{
    std::vector<int16_t> l;
    for (int i = 0; i < frames; i++)
        l.push_back(out[2 * i]);
    return l;
}

} // namespace

TEST_F(MixerTest, TablesHoldGainTimesSampleAndCentRatios)
{
    EXPECT_EQ(mixvolumetable[127][0x7F], 127 * 127 * 256);
    EXPECT_EQ(mixvolumetable[127][0x80], -128 * 127 * 256);
    EXPECT_EQ(mixvolumetable[1][0xFF], -256);
    EXPECT_EQ(mixvolumetable[0][0x7F], 0);
    EXPECT_EQ(mixpitchtable[0], 65536u);
    EXPECT_EQ(mixpitchtable[600], 92682u); // 65536 x sqrt 2 = 92681.9
    EXPECT_EQ(mixpitchtable[1199], 130996u);
}

TEST_F(MixerTest, PanAndVolumeGiveTheGainRows)
{
    const int32_t cases[][4] = {
        // pan, volume, left row, right row
        {64, 127, 127, 127}, {0, 127, 127, 0}, {127, 127, 0, 127},
        {65, 127, 127, 127}, {32, 64, 64, 32}, {96, 127, 63, 127},
    };
    for (auto &c : cases) {
        mixvoicelevel(2, c[0], c[1]);
        EXPECT_EQ(mixvoices[2]->leftgain, (uint32_t)c[2] * 1024) << c[0] << " " << c[1];
        EXPECT_EQ(mixvoices[2]->rightgain, (uint32_t)c[3] * 1024) << c[0] << " " << c[1];
    }
}

TEST_F(MixerTest, StepIsRateTimesCentRatioOverOutputRate)
{
    const struct {
        uint32_t rate;
        int32_t cents;
        uint32_t stepint, stepfrac, step;
    } cases[] = {
        {22050, 0, 1, 0, 1u << 24},
        {22050, 1200, 2, 0, 2u << 24},
        {22050, -1200, 0, 0x80000000u, 1u << 23},
        {11025, 0, 0, 0x80000000u, 1u << 23},
        {44100, 0, 2, 0, 2u << 24},
        {44100, 20000, 255, 0xFFFD0700u, 0xFFFFFD07u}, // 9599 cents, held below 256
    };
    MIX_VOICE v{};
    for (auto &c : cases) {
        mixsetstep(&v, c.rate, c.cents);
        EXPECT_EQ(v.stepint, c.stepint) << c.rate << " " << c.cents;
        EXPECT_EQ(v.stepfrac, c.stepfrac) << c.rate << " " << c.cents;
        EXPECT_EQ(v.step, c.step) << c.rate << " " << c.cents;
    }
    EXPECT_EQ(bendpitch(127, 2, 0), 196); // 63 x 200 / 64
    EXPECT_EQ(bendpitch(0, 2, 100), -100);
    EXPECT_EQ(bendpitch(63, 1, 0), -1); // toward zero
}

TEST_F(MixerTest, ConvertersClampAndFlipTheSign)
{
    const int32_t acc[][2] = {
        {0x3FFF80, 0x3FFF81}, {-0x400000, -0x400001}, {128, -129}, {0, 0x8000}};
    std::memcpy(mixaccumulator, acc, sizeof acc);
    int16_t s16[8];
    convert16stereo((uint8_t *)s16, 4);
    const int16_t want16[8] = {32767, 32767, -32768, -32768, 1, -2, 0, 256};
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(s16[i], want16[i]) << i;
    uint8_t s8[8];
    convert8stereo(s8, 4);
    const uint8_t want8[8] = {0xFF, 0xFF, 0x00, 0x00, 0x80, 0x7F, 0x80, 0x81};
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(s8[i], want8[i]) << i;
    int16_t m16[4];
    convert16mono((uint8_t *)m16, 4);
    EXPECT_EQ(m16[0], 32767);
    EXPECT_EQ(m16[2], -1); // (128 - 129) >> 1 = -1, >> 7 = -1
    EXPECT_EQ(m16[3], 128);
    uint8_t m8[4];
    convert8mono(m8, 4);
    EXPECT_EQ(m8[0], 0xFF);
    EXPECT_EQ(m8[1], 0x00);
    EXPECT_EQ(m8[3], 0x80);
}

TEST_F(MixerTest, OneShotEndsInsideThePassAndCallsTheEnd)
{
    // Ten frames at step 1: the count stops at the last frame, which the
    // voice never plays.
    ASSERT_EQ(
        mixstartvoice(5, data(std::vector<uint8_t>(10, 0x10)), 10, 0, 0, 22050, 64, 127, 0, 0), 0);
    std::vector<int16_t> out = mix(16);
    for (int i = 0; i < 9; i++)
        EXPECT_EQ(out[2 * i], 4064) << i; // 16 x 127 x 256 >> 7
    for (int i = 9; i < 16; i++)
        EXPECT_EQ(out[2 * i], 0) << i;
    EXPECT_EQ(ended, std::vector<int32_t>{5});
    EXPECT_EQ(mixvoices[5]->active, 0);
}

TEST_F(MixerTest, LoopedReturnsToTheLoopStart)
{
    ASSERT_EQ(mixstartvoice(0, data({1, 2, 3, 4}), 4, 1, 2, 22050, 64, 127, 0, 0), 0);
    std::vector<int16_t> l = lefts(mix(7), 7);
    const int16_t u = 254; // one step of an 8-bit sample at gain 127
    EXPECT_EQ(l, (std::vector<int16_t>{u, 2 * u, 3 * u, 2 * u, 3 * u, 2 * u, 3 * u}));
    EXPECT_TRUE(ended.empty());
}

namespace
{
std::vector<uint32_t> streamblocks;
} // namespace

TEST_F(MixerTest, StreamTakesBlocksUntilTheCallbackHasNone)
{
    streamblocks = {data({1, 2, 3}), data({4, 5, 6})};
    mixstreamcallback = [](uint32_t *d, uint32_t *n) {
        *d = 0;
        *n = 0;
        if (streamblocks.empty()) return;
        *d = streamblocks.front();
        *n = 3;
        streamblocks.erase(streamblocks.begin());
    };
    ASSERT_EQ(mixstartvoice(1, 0, 0, 0, 0, 22050, 64, 127, MIXF_STREAMED, 0), 0);
    std::vector<int16_t> l = lefts(mix(8), 8);
    const int16_t u = 254;
    EXPECT_EQ(l, (std::vector<int16_t>{u, 2 * u, 3 * u, 4 * u, 5 * u, 6 * u, 0, 0}));
    EXPECT_EQ(ended, std::vector<int32_t>{1});
}

TEST_F(MixerTest, StreamAtHalfStepNeverReadsPastItsBlock)
{
    // Half steps over one-frame blocks, the fraction at one half after the
    // first: each block plays two frames, never one of its neighbour.
    streamblocks = {data({10, 99}), data({20, 99}), data({30, 99})};
    mixstreamcallback = [](uint32_t *d, uint32_t *n) {
        *d = 0;
        *n = 0;
        if (streamblocks.empty()) return;
        *d = streamblocks.front();
        *n = 1;
        streamblocks.erase(streamblocks.begin());
    };
    ASSERT_EQ(mixstartvoice(1, 0, 0, 0, 0, 11025, 64, 127, MIXF_STREAMED, 0), 0);
    std::vector<int16_t> l = lefts(mix(7), 7);
    const int16_t u = 254;
    EXPECT_EQ(l, (std::vector<int16_t>{10 * u, 10 * u, 20 * u, 20 * u, 30 * u, 30 * u, 0}));
}

TEST_F(MixerTest, EachMixLoopReadsItsFormat)
{
    // Gain 127 on both sides; the outputs are sample x 127 (8-bit data:
    // x 256) shifted right by 7.
    ASSERT_EQ(mixstartvoice(0, data({0x7F, 0x80, 0x01}), 3, 0, 0, 22050, 64, 127, 0, 0), 0);
    EXPECT_EQ(mixvoices[0]->mixloop, mix8mono);
    EXPECT_EQ(lefts(mix(2), 2), (std::vector<int16_t>{32258, -32512}));

    ASSERT_EQ(mixstartvoice(0, data({0x40, 0xE0, 0, 0}), 2, 0, 0, 22050, 64, 127, MIXF_STEREO, 0),
              0);
    EXPECT_EQ(mixvoices[0]->mixloop, mix8stereo);
    std::vector<int16_t> out = mix(1);
    EXPECT_EQ(out[0], 16256); // 64 x 127 x 256 >> 7
    EXPECT_EQ(out[1], -8128); // -32 x 127 x 256 >> 7

    ASSERT_EQ(mixstartvoice(0, data(samples16({1000, 0})), 2, 0, 0, 22050, 64, 127, MIXF_16BIT, 0),
              0);
    EXPECT_EQ(mixvoices[0]->mixloop, mix16mono);
    EXPECT_EQ(mix(1)[0], 992); // 127000 >> 7

    ASSERT_EQ(mixstartvoice(0, data(samples16({1000, -2000, 0, 0})), 2, 0, 0, 22050, 64, 127,
                            MIXF_16BIT | MIXF_STEREO, 0),
              0);
    EXPECT_EQ(mixvoices[0]->mixloop, mix16stereo);
    out = mix(1);
    EXPECT_EQ(out[0], 992);
    EXPECT_EQ(out[1], -1985); // -254000 >> 7, rounded down

    mixinit(MIXOUT_8STEREO, 22050, nullptr);
    ASSERT_EQ(
        mixstartvoice(0, data(samples16({0x1234, 0})), 2, 0, 0, 22050, 64, 127, MIXF_16BIT, 0), 0);
    EXPECT_EQ(mixvoices[0]->mixloop, mix16mono8);
    uint8_t b[4];
    mixbuffer(b, 1);
    EXPECT_EQ(b[0],
              0x91); // high byte 0x12: 18 x 127 x 256 >> 7 = 4572, high byte 0x11, sign flipped
    ASSERT_EQ(mixstartvoice(0, data(samples16({0x1234, -0x0100, 0, 0})), 2, 0, 0, 22050, 64, 127,
                            MIXF_16BIT | MIXF_STEREO, 0),
              0);
    EXPECT_EQ(mixvoices[0]->mixloop, mix16stereo8);
    mixbuffer(b, 1);
    EXPECT_EQ(b[0], 0x91);
    EXPECT_EQ(b[1], 0x7F); // high byte 0xFF: -1 x 127 x 256 >> 7 = -254, high byte 0xFF, flipped
}

TEST_F(MixerTest, AdpcmDecodesByHandWorkedNibbles)
{
    // From predictor 0, index 0: nibble 7 -> 11 (index 8, step 16), 7 -> 41
    // (16, step 34), 15 -> -22 (24, step 73), 0 -> -13 (23).
    ASSERT_EQ(
        mixstartvoice(3, data({0x77, 0xF0}), 4, 0, 0, 22050, 64, 127, MIXF_16BIT | MIXF_ADPCM, 0),
        0);
    EXPECT_EQ(mixvoices[3]->fetch, fetchadpcm);
    std::vector<int16_t> l = lefts(mix(6), 6);
    // x 127 >> 7
    EXPECT_EQ(l, (std::vector<int16_t>{10, 40, -22, -13, 0, 0}));
    EXPECT_EQ(ended, std::vector<int32_t>{3});
}

TEST_F(MixerTest, AdpcmStereoTakesLeftFromTheHighNibble)
{
    ASSERT_EQ(mixstartvoice(3, data({0x7F}), 1, 0, 0, 22050, 64, 127,
                            MIXF_16BIT | MIXF_STEREO | MIXF_ADPCM, 0),
              0);
    std::vector<int16_t> out = mix(1);
    EXPECT_EQ(out[0], 10);  // 11 x 127 >> 7
    EXPECT_EQ(out[1], -11); // -11 x 127 >> 7
}

TEST_F(MixerTest, AdpcmLoopRestoresThePredictorOfTheLoopStart)
{
    ASSERT_EQ(
        mixstartvoice(3, data({0x77, 0xF0}), 4, 2, 2, 22050, 64, 127, MIXF_16BIT | MIXF_ADPCM, 0),
        0);
    EXPECT_EQ(mixvoices[3]->fetch, fetchadpcmlooped);
    EXPECT_EQ(lefts(mix(8), 8), (std::vector<int16_t>{10, 40, -22, -13, -22, -13, -22, -13}));
}

TEST_F(MixerTest, AdpcmStreamBlocksCarryTheirOwnState)
{
    // Header: left predictor 100, index 0; then nibbles 7 and 0: 111, 113.
    streamblocks = {data({100, 0, 0, 0, 0, 0, 0, 0, 0x70})};
    mixstreamcallback = [](uint32_t *d, uint32_t *n) {
        *d = 0;
        *n = 0;
        if (streamblocks.empty()) return;
        *d = streamblocks.front();
        *n = 2;
        streamblocks.erase(streamblocks.begin());
    };
    ASSERT_EQ(
        mixstartvoice(4, 0, 0, 0, 0, 22050, 64, 127, MIXF_16BIT | MIXF_ADPCM | MIXF_STREAMED, 0),
        0);
    EXPECT_EQ(mixvoices[4]->fetch, fetchadpcmstream);
    EXPECT_EQ(lefts(mix(3), 3), (std::vector<int16_t>{110, 112, 0})); // x 127 >> 7
    EXPECT_EQ(ended, std::vector<int32_t>{4});
}

TEST_F(MixerTest, AdpcmRunsFitTheScratchBuffer)
{
    // 512 frames at a step of 64 would decode 32768 samples: the run is
    // cut, and the pass goes on with further runs.
    std::vector<uint8_t> nibbles(20000, 0x08);
    ASSERT_EQ(
        mixstartvoice(0, data(nibbles), 40000, 0, 0, 22050, 64, 127, MIXF_16BIT | MIXF_ADPCM, 7200),
        0);
    EXPECT_EQ(mixvoices[0]->stepint, 64u);
    mix(512);
    EXPECT_EQ(mixvoices[0]->adpcmpos, 32768u);
}

TEST_F(MixerTest, ThousandFramesAreTwoPassesAndNoMore)
{
    ASSERT_EQ(mixstartvoice(0, data(std::vector<uint8_t>(600, 1)), 600, 0, 0, 22050, 64, 127, 0, 0),
              0);
    std::vector<int16_t> out = mix(1000);
    EXPECT_EQ(out[2 * 598], 254);
    EXPECT_EQ(out[2 * 599], 0);
    EXPECT_EQ(out[2 * 999], 0);
    EXPECT_EQ((uint16_t)out[2000], 0x5A5A); // nothing past the 1000th frame
    EXPECT_EQ(ended, std::vector<int32_t>{0});
}

TEST_F(MixerTest, DataOutsideMemoryOrALoopPastTheDataIsRefused)
{
    EXPECT_EQ(mixstartvoice(0, pcmemsize - 4, 100, 0, 0, 22050, 64, 127, 0, 0), -1);
    EXPECT_EQ(mixstartvoice(0, data({1, 2, 3, 4}), 4, 3, 2, 22050, 64, 127, 0, 0), -1);
    EXPECT_EQ(mixvoices[0]->active, 0);
}

TEST_F(MixerTest, VoicesTogetherPastFullScaleAreTurnedDownNotClipped)
{
    // Four looped voices of a full-scale 8-bit square wave (period 64
    // frames) sum to four times what the output holds.
    std::vector<uint8_t> square(64);
    for (size_t i = 0; i < square.size(); i++)
        square[i] = i < 32 ? 0x7F : 0x80;
    uint32_t at = data(square);
    for (int v = 0; v < 4; v++)
        ASSERT_EQ(mixstartvoice(v, at, 64, 0, 64, 22050, 64, 127, 0, 0), 0);
    int loudest = 0, clipped = 0;
    for (int pass = 0; pass < 8; pass++) {
        std::vector<int16_t> out = mix(512);
        for (int i = 0; i < 1024; i++) {
            loudest = std::max(loudest, std::abs((int)out[(size_t)i]));
            clipped += out[(size_t)i] == 32767 || out[(size_t)i] == -32768;
        }
    }
    EXPECT_EQ(clipped, 0);
    EXPECT_GT(loudest, 30000); // turned down to the limit, not to a whisper
    EXPECT_LT(mixlimitgain, MIXUNITY / 3);
    // One voice alone fits: the gain comes back up to unity, and from then
    // on the mix is left as it was mixed.
    for (int v = 1; v < 4; v++)
        mixstopvoice(v);
    for (int pass = 0; pass < 40; pass++)
        mix(512);
    EXPECT_EQ(mixlimitgain, MIXUNITY);
    mixvoices[0]->position = mixvoices[0]->start; // the square's top half next
    mixvoices[0]->fraction = 0;
    EXPECT_EQ(mix(1)[0], 32258); // 127 x 127 x 256 >> 7
}

TEST_F(MixerTest, TheLimiterGlidesDownBeforeThePeakAndLeavesQuietMixesAlone)
{
    // A pass under the limit at unity gain is not touched.
    for (int i = 0; i < 1024; i++)
        mixaccumulator[i] = (i % 7 - 3) * 0x100000;
    std::vector<int32_t> before(mixaccumulator, mixaccumulator + 1024);
    mixlimit(512);
    EXPECT_EQ(std::vector<int32_t>(mixaccumulator, mixaccumulator + 1024), before);
    // A pass that is quiet and then twice the limit from frame 256: the
    // gain falls step by step over the quiet frames and holds at half from
    // the loud one on.
    for (int i = 0; i < 512; i++)
        mixaccumulator[2 * i] = mixaccumulator[2 * i + 1] = i < 256 ? 0x100000 : 0x7EFE00;
    mixlimit(512);
    EXPECT_EQ(mixaccumulator[0], 0x100000);
    for (int i = 1; i < 256; i++) {
        EXPECT_LT(mixaccumulator[2 * i], mixaccumulator[2 * i - 2]) << i;
        EXPECT_GT(mixaccumulator[2 * i], 0x100000 / 2 - 0x1000) << i;
    }
    for (int i = 256; i < 512; i++)
        EXPECT_EQ(mixaccumulator[2 * i], 0x3F7F00) << i; // the limit: 32,510 out
    EXPECT_EQ(mixlimitgain, MIXUNITY / 2);
}

TEST_F(MixerTest, NoWordReachesTheTopEightBitStep)
{
    // Two voices can add up to exactly what one voice gives at its most
    // negative, +32,512 out: the 8-bit converters' top step, clipped. One
    // voice's own words, its most negative among them, are left alone.
    const struct {
        int32_t word;
        int kept;    // left to the bit
        uint8_t out; // the 8-bit stereo converter's byte
    } cases[] = {
        {128 * 127 * 256, 0, 0xFE},  // two voices: turned down under the top step
        {-128 * 127 * 256, 1, 0x01}, // one 8-bit voice's most negative
        {32767 * 127, 1, 0xFE},      // one 16-bit voice's most positive
        {-32768 * 127, 1, 0x01},     // and its most negative
    };
    for (const auto &c : cases) {
        mixlimitgain = MIXUNITY;
        for (int i = 0; i < 1024; i++)
            mixaccumulator[i] = 0;
        mixaccumulator[0] = c.word;
        mixlimit(512);
        EXPECT_EQ(mixaccumulator[0] == c.word, c.kept) << c.word;
        uint8_t out[4];
        convert8stereo(out, 2);
        EXPECT_EQ(out[0], c.out) << c.word;
    }
}
