// discsound.cpp - the sample disc's effect banks, crowd cues and the files
// of the sound folder: which sample number plays what, in which format.
// Across the banks every kind of sample the library plays is used: 8- and
// 16-bit, 11,025 and 22,050 Hz, stereo, looped, a patch of two variants
// and a patch set with an envelope.
#include "discsound.h"
#include "discmusic.h"
#include "soundwrite.h"
#include "synth.h"

#include <cmath>
#include <cstring>
#include <functional>

namespace
{

// A sample as a bank holds it.
struct SAMPLEOUT {
    WAVE left, right; // right empty: mono
    int rate = 22050, bits = 16;
    int looped = 0;
    int variants = 0; // 1: a patch of two variants, the first for keys below 60
    int patchset = 0; // 1: a patch set with a decaying envelope
    int volume = 127; // the patch's own volume
};

std::vector<uint8_t> sampledata(const SAMPLEOUT &s)
{
    if (!s.right.empty()) return pcm16stereo(s.left, s.right);
    return s.bits == 8 ? pcm8(s.left) : pcm16(s.left);
}

// The patch of a sample whose data lies at dataofs of the data block.
std::vector<uint8_t> samplepatch(const SAMPLEOUT &s, uint32_t dataofs)
{
    uint32_t frames = (uint32_t)s.left.size();
    if (s.patchset) {
        PATCH_SET head{};
        head.version = 1;
        head.pan = 64;
        head.volume = 127;
        PATCHTEMPLATEOUT t;
        t.t = defaulttemplate();
        t.t.sample.bits = (uint8_t)s.bits;
        t.t.sample.rate = (uint16_t)s.rate;
        t.t.sample.length = frames;
        t.t.sample.data = dataofs;
        t.envelope = {{1, 127}, {8, 100}, {30, 0}};
        return writepatchset(head, {t});
    }
    PTVARIANTOUT v;
    v.bits = (uint32_t)s.bits;
    v.channels = s.right.empty() ? 1 : 2;
    v.rate = (uint32_t)s.rate;
    v.length = frames;
    v.dataofs = dataofs;
    if (s.volume != 127) v.params.push_back({PT_VOLUME, s.volume});
    if (s.looped) {
        v.loopstart = 0;
        v.loopend = (int32_t)frames;
    }
    if (!s.variants) return writeptpatch({v});
    // The low keys' variant plays the same data an octave down; the game
    // plays at key 60, the second.
    PTVARIANTOUT low = v;
    low.params = {{PT_LOWKEY, 0}, {PT_HIGHKEY, 59}};
    low.rate = (uint32_t)s.rate / 2;
    v.params = {{PT_LOWKEY, 60}, {PT_HIGHKEY, 127}};
    return writeptpatch({low, v});
}

// ---- the levels ----

// The match's sounds are levelled against the commentator, whose clips
// peak at 0.9 of full scale and who speaks over all of them at the default
// volumes (every volume full): the crowd, the organ and the effects sit
// well under his voice while he speaks, some 16 dB in a match's calls, and
// the loud moments (a home run's cheers and runs scoring, the fireworks)
// rise above the rest.
constexpr float BEDLEVEL = 0.12f;   // the two crowd loops' peak
constexpr float CHEERLEVEL = 0.25f; // the random cheers, at the loops' own volume
constexpr float CUELEVEL = 0.15f;   // applause, boos, "oh"s, at the crowd volume
constexpr float SCORELEVEL = 0.25f; // the cheer of a run scoring
// A rocket goes up every half second or so while the home run's trot and
// the winners' celebration last, and the commentator calls the home run,
// its result and the final score over them: at the voice's own peak their
// overlapping bangs stood 1 to 4 dB over his words. At 0.2 they sum to
// some -27 dBFS, still 10 dB over the calm crowd, and he stands some 10 dB
// over them.
constexpr float FIREWORKLEVEL = 0.2f;
// The match bank's effects under the commentator; the umpire's calls,
// another voice on the field, further under.
constexpr float MATCHEFFECTS = 0.4f;
constexpr float UMPIRELEVEL = 0.25f; // before MATCHEFFECTS: 0.1 of full scale
// The cues are single 8-bit samples: their data keeps a full peak, for the
// 8 bits' resolution, and their patch's volume brings them to their level.
constexpr float SINGLEPEAK = 0.9f;

// ---- the sounds ----

WAVE wood(int rate, double decay, double level, double pitch, uint32_t seed)
{
    WAVE click = noise(rate, decay * 1.5, seed);
    WAVE body = click;
    resonate(body, rate, 1800 * pitch, 300);
    WAVE body2 = click;
    resonate(body2, rate, 3100 * pitch, 500);
    WAVE low = click;
    resonate(low, rate, 900 * pitch, 200);
    WAVE w = silence(rate, decay * 1.5);
    mixin(w, body, 0, 1.0f);
    mixin(w, body2, 0, 0.6f);
    mixin(w, low, 0, 0.8f);
    shape(w, rate, 0.0005, decay);
    WAVE thump = tone(rate, decay, 160 * pitch, 90 * pitch, {1});
    shape(thump, rate, 0.001, decay * 0.8);
    normalize(w, 1.0f);
    mixin(w, thump, 0, 0.5f);
    normalize(w, (float)level);
    return w;
}

WAVE thud(int rate, double hz, double decay, double dirt, uint32_t seed)
{
    WAVE w = tone(rate, decay * 1.2, hz, hz * 0.6, {1, 0.3f});
    shape(w, rate, 0.002, decay);
    WAVE n = noise(rate, decay, seed);
    lowpass(n, rate, 1800);
    shape(n, rate, 0.001, decay * 0.6);
    normalize(n, 1.0f);
    mixin(w, n, 0, (float)dirt);
    normalize(w, 0.9f);
    return w;
}

WAVE pop(int rate, double bright, uint32_t seed)
{
    WAVE n = noise(rate, 0.12, seed);
    WAVE a = n, b = n;
    resonate(a, rate, 420, 150);
    resonate(b, rate, 1300 * bright, 500);
    normalize(a, 1.0f);
    normalize(b, 1.0f);
    WAVE w = silence(rate, 0.12);
    mixin(w, a, 0, 1.0f);
    mixin(w, b, 0, 0.7f);
    shape(w, rate, 0.0005, 0.07);
    normalize(w, 0.9f);
    return w;
}

WAVE whoosh(int rate, double seconds, double hz, uint32_t seed)
{
    WAVE w = noise(rate, seconds, seed);
    resonate(w, rate, hz, hz);
    normalize(w, 1.0f);
    // A swell: up to the middle, down after.
    for (size_t i = 0; i < w.size(); i++) {
        double t = (double)i / (double)w.size();
        w[i] *= (float)(t < 0.6 ? t / 0.6 : (1 - t) / 0.4);
    }
    normalize(w, 0.8f);
    return w;
}

WAVE beep(int rate, double seconds, const std::vector<std::pair<double, double>> &notes)
{
    WAVE w;
    double at = 0;
    for (auto [hz, len] : notes) {
        WAVE t = tone(rate, len, hz, hz, {1, 0.25f, 0.1f});
        shape(t, rate, 0.003, len);
        mixin(w, t, (size_t)(at * rate));
        at += len * 0.6;
    }
    w.resize((size_t)(seconds * rate), 0.0f);
    normalize(w, 0.7f);
    return w;
}

WAVE buzz(int rate)
{
    // A square-ish buzz: odd harmonics.
    WAVE w = tone(rate, 0.28, 110, 104, {1, 0, 0.33f, 0, 0.2f, 0, 0.14f, 0, 0.1f});
    shape(w, rate, 0.005, 0.4);
    normalize(w, 0.7f);
    return w;
}

// A crowd singing one vowel: many voices at their own pitches and starts.
WAVE crowdvowel(int rate, const std::string &vowel, double seconds, int voices, uint32_t seed)
{
    SYNTHNOISE n(seed);
    WAVE w;
    for (int v = 0; v < voices; v++) {
        double pitch = 90 + n.below(160);
        double speed = 0.9 + n.below(30) / 100.0;
        std::string say;
        int repeat = (int)(seconds / 0.15 * speed);
        for (int i = 0; i < repeat; i++)
            say += vowel + (i == repeat / 3 ? "1 " : " ");
        WAVE s = speak(rate, say, pitch, speed, seed + (uint32_t)v);
        mixin(w, s, (size_t)n.below((uint32_t)(rate / 8)), 0.3f);
    }
    WAVE air = noise(rate, seconds, seed + 99);
    lowpass(air, rate, 2500);
    highpass(air, rate, 200);
    normalize(air, 0.4f);
    mixin(w, air, 0);
    w.resize((size_t)(seconds * rate), 0.0f);
    shape(w, rate, 0.15, 0);
    size_t fade = (size_t)(0.4 * rate);
    for (size_t i = 0; i < fade && i < w.size(); i++)
        w[w.size() - 1 - i] *= (float)i / (float)fade;
    normalize(w, 0.85f);
    return w;
}

// Many people clapping: short resonant bursts at each one's own pace.
WAVE applause(int rate, double seconds, int people, uint32_t seed)
{
    SYNTHNOISE n(seed);
    std::vector<WAVE> claps;
    for (int k = 0; k < 6; k++) {
        WAVE c = noise(rate, 0.03, seed + 10 + (uint32_t)k);
        resonate(c, rate, 900 + 300 * k, 900);
        shape(c, rate, 0.0005, 0.025);
        normalize(c, 1.0f);
        claps.push_back(c);
    }
    WAVE w = silence(rate, seconds);
    for (int p = 0; p < people; p++) {
        double pace = 0.18 + n.below(140) / 1000.0, t = n.below(300) / 1000.0;
        const WAVE &c = claps[n.below(6)];
        float loud = 0.3f + n.below(70) / 100.0f;
        while (t < seconds - 0.05) {
            // The clapping thins out toward the end.
            if (t < seconds * 0.6 || n.below(100) < 60) mixin(w, c, (size_t)(t * rate), loud);
            t += pace * (0.9 + n.below(20) / 100.0);
        }
    }
    w.resize((size_t)(seconds * rate), 0.0f);
    size_t fade = (size_t)(seconds * 0.35 * rate);
    for (size_t i = 0; i < fade; i++)
        w[w.size() - 1 - i] *= (float)i / (float)fade;
    normalize(w, 0.85f);
    return w;
}

// The crowd's bed: talkers' babble over a wash of noise, made to loop.
WAVE crowdbed(int rate, double seconds, int talkers, double bright, uint32_t seed)
{
    SYNTHNOISE n(seed);
    static const char *const syllables[] = {
        "HH AA",    "B IY",   "G OW",   "Y EH", "W AH T", "N OW",    "K AH M", "AO L",
        "L EH T S", "R AY T", "M AE N", "D UW", "S IY",   "TH AE T", "IH Z",   "G EH T"};
    WAVE w = silence(rate, seconds + 1);
    for (int t = 0; t < talkers; t++) {
        std::string say;
        int words = (int)(seconds * 3.5);
        for (int i = 0; i < words; i++) {
            say += syllables[n.below(16)];
            say += n.below(4) == 0 ? " _ " : " ";
        }
        WAVE s = speak(rate, say, 85 + n.below(170), 1.0 + n.below(40) / 100.0, seed + (uint32_t)t);
        mixin(w, s, (size_t)n.below((uint32_t)rate), 0.25f);
    }
    WAVE air = noise(rate, seconds + 1, seed + 77);
    lowpass(air, rate, 1200 + 1800 * bright);
    highpass(air, rate, 150);
    normalize(air, 1.0f);
    // Slow swells of the wash.
    for (size_t i = 0; i < air.size(); i++) {
        double t = (double)i / rate;
        air[i] *= (float)(0.7 + 0.3 * std::sin(t * 1.3 + bright * 2) * std::sin(t * 0.7));
    }
    mixin(w, air, 0, 0.35f);
    if (bright > 0.5) {
        WAVE claps = applause(rate, seconds + 1, 6, seed + 5);
        mixin(w, claps, 0, 0.25f);
    }
    w.resize((size_t)((seconds + 1) * rate));
    lowpass(w, rate, 3500 + 2000 * bright);
    makeloop(w, rate, 1.0);
    normalize(w, BEDLEVEL);
    return w;
}

WAVE cheer(int rate, const std::string &vowel, double seconds, uint32_t seed)
{
    WAVE w = crowdvowel(rate, vowel, seconds, 14, seed);
    WAVE c = applause(rate, seconds, 20, seed + 3);
    mixin(w, c, 0, 0.5f);
    normalize(w, CHEERLEVEL);
    return w;
}

WAVE firework(int rate, uint32_t seed, int side)
{
    WAVE whistle = tone(rate, 0.7, 700, 2300, {1, 0.2f});
    shape(whistle, rate, 0.05, 0);
    for (size_t i = 0; i < whistle.size(); i++)
        whistle[i] *= 0.5f * (1 - (float)i / (float)whistle.size());
    WAVE bang = noise(rate, 1.0, seed);
    lowpass(bang, rate, 900 + 400 * side);
    shape(bang, rate, 0.002, 0.9);
    normalize(bang, 1.0f);
    WAVE w;
    mixin(w, whistle, 0, side ? 0.5f : 1.0f);
    mixin(w, bang, (size_t)(0.7 * rate), side ? 1.0f : 0.7f);
    normalize(w, FIREWORKLEVEL);
    return w;
}

WAVE call(int rate, const std::string &phonemes, double pitch, uint32_t seed)
{
    WAVE w = speak(rate, phonemes, pitch, 0.9, seed);
    normalize(w, UMPIRELEVEL);
    return w;
}

// ---- the banks ----

struct BANKSOUND {
    int number;
    std::function<SAMPLEOUT(int rate, int bits)> make;
};

SAMPLEOUT mono(WAVE w, int rate, int bits)
{
    SAMPLEOUT s;
    s.left = std::move(w);
    s.rate = rate;
    s.bits = bits;
    return s;
}

// The match's sounds by sample number, at the bank's rate and bits.
const std::vector<BANKSOUND> &gamesounds()
{
    static const std::vector<BANKSOUND> sounds = {
        {1, [](int r, int b) { return mono(wood(r, 0.14, 0.95, 1.0, 1), r, b); }}, // hard contact
        {2,
         [](int r, int b) { // a bounce
             SAMPLEOUT s = mono(thud(r, 95, 0.1, 0.6, 2), r, b);
             s.patchset = 1;
             return s;
         }},
        {3, [](int r, int b) { return mono(wood(r, 0.05, 0.6, 0.7, 3), r, b); }}, // bunt
        {4, [](int r, int b) { return mono(pop(r, 1.0, 4), r, b); }},             // a catch
        {5, [](int r, int b) { return mono(pop(r, 0.8, 5), r, b); }},             // the other catch
        {6, [](int r, int b) { return mono(thud(r, 70, 0.25, 1.0, 6), r, b); }},  // collision
        {7, [](int r, int b) { return mono(thud(r, 55, 0.45, 0.8, 7), r, b); }},  // the wall
        {8, [](int r, int b) { return mono(wood(r, 0.1, 0.8, 0.85, 8), r, b); }}, // medium contact
        {10, [](int r, int b) { return mono(call(r, "T EY K _ Y ER _ B EY1 S", 100, 10), r, b); }},
        {11, [](int r, int b) { return mono(pop(r, 1.4, 11), r, b); }}, // fast pitch in the mitt
        {12, [](int r, int b) { return mono(thud(r, 120, 0.08, 0.9, 12), r, b); }}, // on the bag
        {14, [](int r, int b) { return mono(whoosh(r, 0.3, 700, 14), r, b); }},     // the swing
        {15,
         [](int r, int b) { return mono(wood(r, 0.06, 0.5, 1.3, 15), r, b); }}, // the bat dropped
        {17, [](int r, int b) { return mono(pop(r, 0.8, 17), r, b); }}, // slow pitch in the mitt
        {18, [](int r, int b) { return mono(wood(r, 0.06, 0.6, 0.55, 18), r, b); }}, // weak contact
        {19, [](int r, int b) { return mono(call(r, "B AO1 L", 105, 19), r, b); }},
        {21, [](int r, int b) { return mono(call(r, "Y ER _ AW1 T", 110, 21), r, b); }},
        {22, [](int r, int b) { return mono(call(r, "P L EY1 _ B AO1 L", 115, 22), r, b); }},
        {23, [](int r, int b) { return mono(call(r, "S EY1 F", 110, 23), r, b); }},
        {24, [](int r, int b) { return mono(call(r, "S T R AY1 K", 105, 24), r, b); }},
        {25, [](int r, int b) { return mono(call(r, "S T IY _ R AY1 K", 112, 25), r, b); }},
        {26, [](int r, int b) { return mono(call(r, "S T R AY K _ T UW1", 108, 26), r, b); }},
        {27, [](int r, int b) { return mono(call(r, "S T R AY K _ TH R IY1", 112, 27), r, b); }},
        {28, [](int r, int b) { return mono(call(r, "AW1 T", 100, 28), r, b); }},
        {29,
         [](int r, int b) {
             return mono(beep(r, 0.3, {{523, 0.12}, {659, 0.15}}), r, b);
         }},
        {30, [](int r, int b) { return mono(buzz(r), r, b); }}, // a command refused
    };
    return sounds;
}

const std::vector<BANKSOUND> &menusounds()
{
    static const std::vector<BANKSOUND> sounds = {
        {1, [](int r, int b) { return mono(whoosh(r, 0.25, 1500, 101), r, b); }},
        {2, [](int r, int b) { return mono(whoosh(r, 0.25, 600, 102), r, b); }},
        {3,
         [](int r, int b) {
             return mono(beep(r, 0.5, {{784, 0.15}, {1047, 0.3}}), r, b);
         }},
        {4, [](int r, int b) { return mono(thud(r, 90, 0.12, 0.4, 104), r, b); }},
        {5, [](int r, int b) { return mono(wood(r, 0.12, 0.9, 1.0, 105), r, b); }},
        {6, [](int r, int b) { return mono(pop(r, 1.1, 106), r, b); }},
        {7,
         [](int r, int b) {
             return mono(beep(r, 0.35, {{392, 0.1}, {523, 0.1}, {659, 0.2}}), r, b);
         }},
        {8,
         [](int r, int b) {
             return mono(beep(r, 0.35, {{659, 0.1}, {523, 0.1}, {392, 0.2}}), r, b);
         }},
        {14,
         [](int r, int b) {
             return mono(beep(r, 0.2, {{880, 0.06}, {660, 0.12}}), r, b);
         }},
        {29,
         [](int r, int b) {
             return mono(beep(r, 0.25, {{1047, 0.08}, {1568, 0.15}}), r, b);
         }},
        {30, [](int r, int b) { return mono(buzz(r), r, b); }},
        {31,
         [](int r, int b) {
             return mono(beep(r, 0.06, {{1800, 0.04}}), r, b);
         }},
    };
    return sounds;
}

const std::vector<BANKSOUND> &crowdsounds()
{
    static const std::vector<BANKSOUND> sounds = {
        {32,
         [](int r, int b) { // loop B: the bright bed, claps in it
             SAMPLEOUT s = mono(crowdbed(r, 4.0, 10, 1.0, 32), r, b);
             s.looped = 1;
             return s;
         }},
        {33,
         [](int r, int b) { // loop A: the low murmur
             SAMPLEOUT s = mono(crowdbed(r, 5.0, 14, 0.0, 33), r, b);
             s.looped = 1;
             return s;
         }},
        {34,
         [](int r, int b) {
             SAMPLEOUT s = mono(cheer(r, "EY", 1.8, 34), r, b);
             s.variants = 1;
             return s;
         }},
        {35, [](int r, int b) { return mono(cheer(r, "UW", 1.6, 35), r, b); }},
        {36,
         [](int r, int b) {
             SAMPLEOUT s = mono(firework(r, 36, 0), r, b);
             if (b == 16) s.right = firework(r, 36, 1); // stereo in the full bank
             return s;
         }},
    };
    return sounds;
}

struct BANKDEF {
    const char *name;
    const std::vector<BANKSOUND> &(*sounds)();
    int rate, bits;
    float level; // every sample's scale
};

const BANKDEF bankdefs[] = {
    {"FRONTEND", menusounds, 22050, 16, 1.0f},
    {"gameplay", gamesounds, 22050, 16, MATCHEFFECTS},
    {"gamesmll", gamesounds, 11025, 8, MATCHEFFECTS},
    {"crowd", crowdsounds, 22050, 16, 1.0f},
    {"crowdsml", crowdsounds, 11025, 8, 1.0f},
};

// The bank's directory and data, made once a run for both files.
struct MADEBANK {
    std::string name;
    BYTES header, data;
};

const MADEBANK &makebank(const BANKDEF &d)
{
    static std::vector<MADEBANK> made;
    for (const MADEBANK &m : made)
        if (m.name == d.name) return m;
    MADEBANK m;
    m.name = d.name;
    std::vector<std::vector<uint8_t>> patches;
    for (const BANKSOUND &s : d.sounds()) {
        SAMPLEOUT out = s.make(d.rate, d.bits);
        for (WAVE *w : {&out.left, &out.right})
            for (float &x : *w)
                x *= d.level;
        if ((int)patches.size() <= s.number) patches.resize((size_t)s.number + 1);
        patches[(size_t)s.number] = samplepatch(out, (uint32_t)m.data.size());
        std::vector<uint8_t> data = sampledata(out);
        m.data.insert(m.data.end(), data.begin(), data.end());
        while (m.data.size() % 4)
            m.data.push_back(0);
    }
    m.header = writebankheader(patches);
    made.push_back(m);
    return made.back();
}

// ---- cues ----

struct CUEDEF {
    const char *name;
    WAVE (*make)(int rate);
    float level; // the peak
};

const CUEDEF cuedefs[] = {
    {"APPLAUS1", [](int r) { return applause(r, 2.5, 40, 201); }, CUELEVEL},
    {"APPLAUS2",
     [](int r) {
         WAVE w = applause(r, 3.5, 60, 202);
         WAVE c = crowdvowel(r, "EY", 3.5, 10, 203);
         mixin(w, c, 0, 0.5f);
         normalize(w, 0.85f);
         return w;
     },
     CUELEVEL},
    {"WHATSWNG", [](int r) { return crowdvowel(r, "UW", 1.3, 16, 204); }, CUELEVEL},
    {"BOO", [](int r) { return crowdvowel(r, "UW", 2.0, 20, 205); }, CUELEVEL},
    {"OH", [](int r) { return crowdvowel(r, "OW", 1.1, 18, 206); }, CUELEVEL},
    {"SCORE2", [](int r) { return cheer(r, "EY", 2.6, 207); }, SCORELEVEL},
};
constexpr int CUERATE = 11025;

// A one-sample patch and its data: 8 bits at rate, played with its peak
// at level.
void singlesample(WAVE w, int rate, float level, BYTES &header, BYTES &data)
{
    normalize(w, SINGLEPEAK);
    SAMPLEOUT s = mono(w, rate, 8);
    s.volume = (int)std::lround(127 * level / SINGLEPEAK);
    header = samplepatch(s, 0);
    data = sampledata(s);
}

int endswith(const std::string &s, const char *tail)
{
    size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

} // namespace

std::vector<std::string> soundbankfilenames()
{
    std::vector<std::string> names;
    for (const BANKDEF &d : bankdefs) {
        names.push_back(std::string(d.name) + ".bkh");
        names.push_back(std::string(d.name) + ".bkd");
    }
    for (const std::string &c : crowdcuenames()) {
        names.push_back(c + ".pth");
        names.push_back(c + ".ptd");
    }
    for (const std::string &t : organtunenames()) {
        names.push_back(t + ".pth");
        names.push_back(t + ".ptd");
    }
    return names;
}

std::vector<std::string> crowdcuenames()
{
    std::vector<std::string> names;
    for (const CUEDEF &c : cuedefs)
        names.push_back(c.name);
    return names;
}

std::vector<int> soundbanksamples(const std::string &bank)
{
    std::vector<int> numbers;
    for (const BANKDEF &d : bankdefs)
        if (bank == d.name)
            for (const BANKSOUND &s : d.sounds())
                numbers.push_back(s.number);
    return numbers;
}

int makesoundfile(const ARTFONTS &, const std::string &name, BYTES &out, std::string &error)
{
    std::string stem = name.size() > 4 ? name.substr(0, name.size() - 4) : name;
    if (endswith(name, ".bkh") || endswith(name, ".bkd")) {
        for (const BANKDEF &d : bankdefs)
            if (stem == d.name) {
                const MADEBANK &m = makebank(d);
                out = endswith(name, ".bkh") ? m.header : m.data;
                return 1;
            }
    }
    if (endswith(name, ".pth") || endswith(name, ".ptd")) {
        // Both files of a pair from one synthesis.
        static std::string laststem;
        static BYTES header, data;
        int found = stem == laststem;
        for (const CUEDEF &c : cuedefs)
            if (!found && stem == c.name) {
                singlesample(c.make(CUERATE), CUERATE, c.level, header, data);
                found = 1;
            }
        if (!found) found = makeorgantune(stem, header, data);
        if (found) {
            laststem = stem;
            out = endswith(name, ".pth") ? header : data;
            return 1;
        }
    }
    if ((endswith(name, ".ASF") || endswith(name, ".asf")) && makemusictrack(name, out)) return 1;
    error = name + ": no such sound";
    return 0;
}
