// The sample disc's play-by-play: each install level's offset table points
// every clip it holds at the start of a whole chunk stream in its clip
// file; the maximum holds every clip of the clip book, the smaller levels
// a part of them; the sample install holds the recommended level; the pause
// between sentences is silence; the name archive holds three clips for each
// of the 700 players back to back; the commentator's voice speaks a text at
// the clips' level, at once, and the change of rate keeps the speech's band
// and nothing above.
#include "discpbyp.h"
#include "pbyptext.h"
#include "sampledisc.h"
#include "speech.h"
#include "toolfile.h"

#include "audio/clipbook.h"
#include "audio/pbyp.h"
#include "sound/adpcm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

using BYTESIN = std::vector<uint8_t>;

uint32_t le32(const BYTESIN &b, size_t at)
{
    return (uint32_t)b[at] | (uint32_t)b[at + 1] << 8 | (uint32_t)b[at + 2] << 16 |
           (uint32_t)b[at + 3] << 24;
}

BYTESIN readall(const std::string &path)
{
    BYTESIN b;
    readhostfile(path, b);
    return b;
}

// The chunk stream at at runs whole to its end chunk within the file.
bool wholeclip(const BYTESIN &big, size_t at)
{
    if (at + 8 > big.size() || std::memcmp(big.data() + at, "SCHl", 4) != 0) return false;
    while (at + 8 <= big.size()) {
        uint32_t size = le32(big, at + 4);
        if (size < 8 || at + size > big.size()) return false;
        if (std::memcmp(big.data() + at, "SCEl", 4) == 0) return true;
        at += size;
    }
    return false;
}

struct LEVEL {
    std::vector<int32_t> table;
    BYTESIN big;
};

LEVEL level(const std::string &off, const std::string &big)
{
    LEVEL l;
    BYTESIN o = readall(off);
    for (size_t at = 0; at + 4 <= o.size(); at += 4)
        l.table.push_back((int32_t)le32(o, at));
    l.big = readall(big);
    return l;
}

// The samples of the clip whose stream starts at at, decoded as the
// player's decoder steps through each data chunk's ADPCM block: its
// predictor and step index, then two samples a byte, high nibble first.
std::vector<int32_t> decodeclip(const BYTESIN &big, size_t at)
{
    buildadpcmtable();
    std::vector<int32_t> samples;
    while (at + 8 <= big.size() && std::memcmp(big.data() + at, "SCEl", 4) != 0) {
        uint32_t size = le32(big, at + 4);
        if (size < 8 || at + size > big.size()) break;
        if (std::memcmp(big.data() + at, "SCDl", 4) == 0 && size >= 20) {
            const uint8_t *d = big.data() + at + 8;
            uint32_t frames = le32(big, at + 8);
            int32_t pred = (int16_t)(d[4] | d[5] << 8), index = d[6];
            for (uint32_t i = 0; i < frames && 12 + i / 2 < size - 8; i++) {
                uint8_t byte = d[12 + i / 2];
                adpcmnibble(pred, index, i & 1 ? byte & 15 : byte >> 4);
                samples.push_back(pred);
            }
        }
        at += size;
    }
    return samples;
}

} // namespace

TEST(DiscPbyp, EveryLevelsTableNamesWholeClips)
{
    const SAMPLEDISC &made = sampledisc();
    ASSERT_FALSE(made.disc.empty()) << made.error;
    const std::string folder = made.disc + "/pbypdata/";
    const char *const names[3] = {"minpbyp", "recpbyp", "maxpbyp"};
    size_t held[3] = {};
    for (int l = 0; l < 3; l++) {
        LEVEL lv = level(folder + names[l] + ".off", folder + names[l] + ".big");
        ASSERT_EQ(lv.table.size(), (size_t)CLIPBOOKLAST + 2) << names[l];
        EXPECT_EQ((size_t)lv.table[0], lv.big.size()) << names[l];
        EXPECT_TRUE(wholeclip(lv.big, 0)) << names[l] << ": the opening stream";
        for (int32_t c = 0; c <= CLIPBOOKLAST; c++) {
            int32_t at = lv.table[(size_t)c + 1];
            if (at < 0) {
                // Only the maximum holds everything; the names come in at
                // match start.
                EXPECT_TRUE(l < 2 || cliptext(c).empty()) << names[l] << " clip " << c;
                continue;
            }
            held[l]++;
            EXPECT_FALSE(cliptext(c).empty()) << names[l] << " clip " << c;
            EXPECT_TRUE(wholeclip(lv.big, (size_t)at)) << names[l] << " clip " << c;
        }
    }
    EXPECT_LT(held[0], held[1]);
    EXPECT_LT(held[1], held[2]);
    EXPECT_EQ(readall(made.install + "/pbypdata.big"), readall(folder + "recpbyp.big"));
    EXPECT_EQ(readall(made.install + "/pbypdata.off"), readall(folder + "recpbyp.off"));
}

TEST(DiscPbyp, ThePauseBetweenSentencesIsSilence)
{
    const SAMPLEDISC &made = sampledisc();
    ASSERT_FALSE(made.disc.empty()) << made.error;
    const std::string folder = made.disc + "/pbypdata/";
    LEVEL lv = level(folder + "maxpbyp.off", folder + "maxpbyp.big");
    ASSERT_GT(lv.table.size(), (size_t)CLIP_INTRO + 1);
    // The words of a clip decode to sound, as loud as the voice.
    std::vector<int32_t> words = decodeclip(lv.big, (size_t)lv.table[CLIP_INTRO + 1]);
    int32_t loudest = 0;
    for (int32_t v : words)
        loudest = std::max(loudest, std::abs(v));
    EXPECT_GT(loudest, 20000);
    // The pause lasts a break between two sentences, and says nothing: the
    // text " " spoken was a breath raised to the words' level.
    std::vector<int32_t> pause = decodeclip(lv.big, (size_t)lv.table[CLIP_PAUSE + 1]);
    EXPECT_GT(pause.size(), 11025u / 5);
    EXPECT_LT(pause.size(), 11025u / 2);
    for (size_t i = 0; i < pause.size(); i++)
        ASSERT_EQ(pause[i], 0) << "sample " << i;
}

TEST(DiscPbyp, TheNameArchiveHoldsThreeClipsAPlayer)
{
    const SAMPLEDISC &made = sampledisc();
    ASSERT_FALSE(made.disc.empty()) << made.error;
    BYTESIN off = readall(made.disc + "/pbypdata/players.off");
    BYTESIN big = readall(made.disc + "/pbypdata/players.big");
    ASSERT_EQ(off.size(), 4u * (2 + 3 * NAMEPLAYERS));
    uint32_t last = 0;
    for (int w = 1; w <= 3 * NAMEPLAYERS; w++) {
        uint32_t at = le32(off, 4 * (size_t)w), next = le32(off, 4 * (size_t)w + 4);
        EXPECT_EQ(w == 1 ? 0u : last, at) << w; // back to back
        EXPECT_GT(next, at) << w;
        EXPECT_TRUE(wholeclip(big, at)) << w;
        last = next;
    }
    EXPECT_EQ(last, big.size());
}

TEST(DiscPbyp, TheCommentatorSpeaksEachTextAtTheClipsLevel)
{
    std::string error;
    ASSERT_TRUE(speechready(error)) << error;
    constexpr int RATE = 11025;
    WAVE strike = saytext(RATE, "Strike three", 0.7f);
    WAVE ball = saytext(RATE, "Ball four", 0.7f);
    WAVE again = saytext(RATE, "Strike three", 0.7f);
    // The same words give the same samples, whatever was said between
    // (the disc is the same from run to run); other words another length.
    EXPECT_EQ(again, strike);
    EXPECT_GT(std::fabs((double)ball.size() - (double)strike.size()), RATE / 100.0);
    for (const WAVE *w : {&strike, &ball}) {
        // Two words take most of a second, not a blip nor a drawl.
        EXPECT_GT(w->size(), (size_t)RATE / 3);
        EXPECT_LT(w->size(), (size_t)RATE * 2);
        float peak = 0;
        size_t sound = w->size();
        for (size_t i = 0; i < w->size(); i++) {
            peak = std::max(peak, std::fabs((*w)[i]));
            if (sound == w->size() && std::fabs((*w)[i]) >= 1.0f / 256) sound = i;
        }
        EXPECT_NEAR(peak, 0.7f, 1e-4f);
        // It speaks at once: what the synthesiser leads with is trimmed,
        // but for a breath before the first sound.
        EXPECT_LE(sound, (size_t)RATE / 25);
        // It ends in silence, not cut off in a sound.
        for (size_t i = w->size() - (size_t)RATE / 20; i < w->size(); i++)
            ASSERT_EQ((*w)[i], 0.0f) << i;
    }
}

TEST(DiscPbyp, ResamplingKeepsWhatTheNewRateHoldsAndDropsTheRest)
{
    constexpr double PI = 3.14159265358979323846;
    const struct {
        int from, to;
        double hz;
        double gain; // of the tone's amplitude
    } cases[] = {
        {16000, 11025, 1000, 1.0}, // the synthesiser's rate to the clips'
        {16000, 11025, 4500, 1.0},
        {16000, 11025, 6500, 0.0}, // above the clips' half
        {22050, 11025, 1000, 1.0},
        {22050, 11025, 4000, 1.0},
        {22050, 11025, 7000, 0.0}, // above the clips' half: taken out, not folded down
        {22050, 11025, 9000, 0.0},
        {11025, 22050, 1000, 1.0},
        {22050, 16000, 3000, 1.0},
    };
    for (const auto &c : cases) {
        WAVE tone((size_t)c.from);
        for (size_t i = 0; i < tone.size(); i++)
            tone[i] = (float)(0.5 * std::sin(2 * PI * c.hz * (double)i / c.from));
        WAVE out = resample(tone, c.from, c.to);
        EXPECT_EQ(out.size(), (size_t)c.to) << c.from << " to " << c.to << " at " << c.hz;
        // The amplitude away from the ends, where the filter sees the whole tone.
        double sum = 0;
        size_t n = 0;
        for (size_t i = out.size() / 4; i < out.size() * 3 / 4; i++, n++)
            sum += (double)out[i] * out[i];
        double amplitude = std::sqrt(2 * sum / (double)n) / 0.5;
        EXPECT_NEAR(amplitude, c.gain, 0.01) << c.from << " to " << c.to << " at " << c.hz;
    }
}
