// synth.cpp - noise, tones, filters, the formant voice, the instruments and
// the sample format conversions of the sample disc's sounds.
#include "synth.h"

#include <cmath>
#include <cstring>

namespace
{

constexpr double PI = 3.14159265358979323846;

// A sine table for the oscillators: 4096 steps a turn.
constexpr int SINESTEPS = 4096;
const float *sinetable()
{
    // The first call fills the table. Its extra entry at SINESTEPS lets sine() read t[i + 1] when
    // i is 4095 without wrapping.
    static float table[SINESTEPS + 1];
    static int made = 0;
    if (!made) {
        for (int i = 0; i <= SINESTEPS; i++)
            table[i] = (float)std::sin(2 * PI * i / SINESTEPS);
        made = 1;
    }
    return table;
}

// The sine of a phase in turns (0..1), interpolated.
float sine(double phase)
{
    const float *t = sinetable();
    // Only the fractional part of the phase is kept, so phases below 0 or above 1 wrap. For
    // example, 1.25 maps to step 1024, the peak of 1.
    double p = (phase - std::floor(phase)) * SINESTEPS;
    int i = (int)p;
    float f = (float)(p - i);
    return t[i] + (t[i + 1] - t[i]) * f;
}

// A two-pole filter, y = a x + b y1 + c y2. set() keeps y1 and y2, so coefficients can change
// mid-stream and formants glide without clicks.
struct RESONATOR {
    double a = 0, b = 0, c = 0, y1 = 0, y2 = 0;
    void set(int rate, double hz, double bw)
    {
        // The pole radius falls as the bandwidth grows, so the ringing dies faster. At 22050 Hz, a
        // bandwidth of 150 gives r of about 0.979.
        double r = std::exp(-PI * bw / rate);
        b = 2 * r * std::cos(2 * PI * hz / rate);
        c = -r * r;
        a = 1 - b - c; // unity gain at 0 Hz for the cascade's steady level
    }
    float step(float x)
    {
        double y = a * x + b * y1 + c * y2;
        y2 = y1;
        y1 = y;
        return (float)y;
    }
};

} // namespace

WAVE silence(int rate, double seconds)
{
    // The length is rate * seconds, truncated toward zero.
    return WAVE((size_t)(rate * seconds), 0.0f);
}

WAVE noise(int rate, double seconds, uint32_t seed)
{
    // The same seed always gives the same samples.
    SYNTHNOISE n(seed);
    WAVE w((size_t)(rate * seconds));
    for (float &x : w)
        x = n.next();
    return w;
}

void resonate(WAVE &w, int rate, double hz, double bw)
{
    // A band-pass: the resonator with the zero at 0 Hz.
    double r = std::exp(-PI * bw / rate);
    // The term (s - x1) places a zero at 0 Hz, which removes any DC. g = 1 - r keeps the gain
    // roughly level as the bandwidth changes.
    double b = 2 * r * std::cos(2 * PI * hz / rate), c = -r * r, y1 = 0, y2 = 0, x1 = 0;
    double g = (1 - r);
    for (float &s : w) {
        double y = g * (s - x1) + b * y1 + c * y2;
        x1 = s;
        y2 = y1;
        y1 = y;
        s = (float)y;
    }
}

void lowpass(WAVE &w, int rate, double hz)
{
    // A one-pole smoother. k grows with the cutoff, and y starts at 0, so the output rises from
    // silence.
    double k = 1 - std::exp(-2 * PI * hz / rate), y = 0;
    for (float &s : w)
        s = (float)(y += k * (s - y));
}

void highpass(WAVE &w, int rate, double hz)
{
    // Each output is the input minus its own lowpass, using the same k, which leaves what lies
    // above the cutoff.
    double k = 1 - std::exp(-2 * PI * hz / rate), y = 0;
    for (float &s : w) {
        y += k * (s - y);
        s = (float)(s - y);
    }
}

void shape(WAVE &w, int rate, double attack, double decay)
{
    // A linear ramp over the first attack seconds, then an exponential fall that reaches 0.001
    // (-60 dB) after decay seconds. A decay of 0 or less holds the level at 1. When a is 0, the
    // ramp branch never runs, so there is no division by zero.
    size_t a = (size_t)(attack * rate);
    double fall = decay > 0 ? std::exp(std::log(0.001) / (decay * rate)) : 1.0, level = 1.0;
    for (size_t i = 0; i < w.size(); i++) {
        if (i < a) {
            w[i] *= (float)i / (float)a;
        } else {
            w[i] *= (float)level;
            level *= fall;
        }
    }
}

WAVE tone(int rate, double seconds, double hz, double tohz, const std::vector<float> &harmonics)
{
    WAVE w((size_t)(rate * seconds));
    double phase = 0;
    for (size_t i = 0; i < w.size(); i++) {
        // The frequency sweeps linearly from hz toward tohz across the whole sound.
        double f = hz + (tohz - hz) * (double)i / (double)w.size();
        float s = 0;
        for (size_t h = 0; h < harmonics.size(); h++)
            if (harmonics[h] != 0 && f * (double)(h + 1) < rate / 2)
                s += harmonics[h] * sine(phase * (double)(h + 1));
        w[i] = s;
        phase += f / rate;
        // Removing whole turns leaves sine() unchanged, because it uses only the fraction, and it
        // keeps the phase small enough for double precision.
        if (phase > 1 << 20) phase -= 1 << 20;
    }
    return w;
}

void mixin(WAVE &a, const WAVE &b, size_t at, float gain)
{
    // a is grown with zeros so that b fits at offset at; b is added to what is there, not written
    // over it.
    if (a.size() < at + b.size()) a.resize(at + b.size(), 0.0f);
    for (size_t i = 0; i < b.size(); i++)
        a[at + i] += b[i] * gain;
}

void normalize(WAVE &w, float level)
{
    float peak = 0;
    for (float s : w)
        peak = std::fabs(s) > peak ? std::fabs(s) : peak;
    // A silent wave is left as it is; otherwise its largest magnitude becomes level.
    if (peak > 0)
        for (float &s : w)
            s *= level / peak;
}

void makeloop(WAVE &w, int rate, double fade)
{
    size_t n = (size_t)(fade * rate);
    // The last n samples are crossfaded into the first n, and then the first n are dropped, so the
    // end runs seamlessly into the new start. Example: 22050 samples with a 0.1 s fade gives n =
    // 2205, leaving 19845. If the fade covers half the wave or more, the wave is left unchanged.
    if (n * 2 >= w.size()) return;
    size_t tail = w.size() - n;
    for (size_t i = 0; i < n; i++) {
        float t = (float)i / (float)n;
        w[tail + i] = w[tail + i] * (1 - t) + w[i] * t;
    }
    w.erase(w.begin(), w.begin() + (long)n);
}

// ---- the formant voice ----

namespace
{

// Formants f1..f3 are in Hz. voice and frication scale the pulse and the noise. The noise band is
// fricationhz wide fricationbw. ms is the base length.
struct PHONEME {
    const char *code;
    float f1, f2, f3;
    float voice, frication; // amplitudes
    float fricationhz, fricationbw;
    int ms;
    int stop; // 1 a stop: a closure, then the burst
};

// "_" has neither voicing nor noise, so it yields 120 ms of silence in which the formants still
// glide.
const PHONEME phonemes[] = {
    {"AA", 730, 1090, 2440, 1, 0, 0, 0, 130, 0},
    {"AE", 660, 1720, 2410, 1, 0, 0, 0, 130, 0},
    {"AH", 640, 1190, 2390, 1, 0, 0, 0, 100, 0},
    {"AO", 570, 840, 2410, 1, 0, 0, 0, 140, 0},
    {"EH", 530, 1840, 2480, 1, 0, 0, 0, 110, 0},
    {"ER", 490, 1350, 1690, 1, 0, 0, 0, 130, 0},
    {"IH", 390, 1990, 2550, 1, 0, 0, 0, 90, 0},
    {"IY", 270, 2290, 3010, 1, 0, 0, 0, 120, 0},
    {"UH", 440, 1020, 2240, 1, 0, 0, 0, 90, 0},
    {"UW", 300, 870, 2240, 1, 0, 0, 0, 130, 0},
    {"OW", 500, 900, 2400, 1, 0, 0, 0, 140, 0},
    {"L", 360, 1000, 2400, 0.7f, 0, 0, 0, 70, 0},
    {"R", 420, 1300, 1600, 0.7f, 0, 0, 0, 70, 0},
    {"W", 300, 610, 2200, 0.6f, 0, 0, 0, 60, 0},
    {"Y", 260, 2070, 3020, 0.6f, 0, 0, 0, 60, 0},
    {"M", 280, 1000, 2200, 0.4f, 0, 0, 0, 80, 0},
    {"N", 280, 1700, 2600, 0.4f, 0, 0, 0, 70, 0},
    {"S", 400, 1700, 2600, 0, 0.5f, 6000, 2500, 110, 0},
    {"SH", 400, 1800, 2500, 0, 0.6f, 2800, 1500, 110, 0},
    {"F", 400, 1200, 2400, 0, 0.25f, 5000, 5000, 90, 0},
    {"TH", 400, 1400, 2500, 0, 0.2f, 5500, 4000, 80, 0},
    {"Z", 300, 1700, 2600, 0.35f, 0.35f, 6000, 2500, 90, 0},
    {"V", 300, 1200, 2400, 0.4f, 0.15f, 5000, 5000, 70, 0},
    {"HH", 500, 1500, 2500, 0, 0.35f, 0, 0, 60, 0},
    {"P", 400, 1000, 2400, 0, 0.6f, 1000, 2000, 90, 1},
    {"T", 400, 1700, 2600, 0, 0.6f, 4500, 2500, 90, 1},
    {"K", 400, 1700, 2400, 0, 0.6f, 2000, 1500, 90, 1},
    {"B", 300, 1000, 2400, 0.25f, 0.4f, 1000, 2000, 70, 1},
    {"D", 300, 1700, 2600, 0.25f, 0.4f, 4000, 2500, 70, 1},
    {"G", 300, 1700, 2400, 0.25f, 0.4f, 2000, 1500, 70, 1},
    {"_", 500, 1500, 2500, 0, 0, 0, 0, 120, 0},
};

// A linear search. Unknown codes return null, and speak() skips them.
const PHONEME *findphoneme(const std::string &code)
{
    for (const PHONEME &p : phonemes)
        if (code == p.code) return &p;
    return nullptr;
}

// pitch holds the stress factor. aspirated marks an HH segment, which borrows the next segment's
// formants.
struct SEGMENT {
    float f1, f2, f3, voice, frication, fricationhz, fricationbw;
    size_t samples;
    float pitch; // relative
    int aspirated;
};

// Diphthongs are two vowels.
void expand(const std::string &code, std::vector<std::string> &out)
{
    if (code == "AY") {
        out.push_back("AA");
        out.push_back("IY");
    } else if (code == "AW") {
        out.push_back("AA");
        out.push_back("UW");
    } else if (code == "EY") {
        out.push_back("EH");
        out.push_back("IY");
    } else if (code == "OY") {
        out.push_back("AO");
        out.push_back("IY");
    } else {
        out.push_back(code);
    }
}

} // namespace

WAVE speak(int rate, const std::string &text, double pitch, double speed, uint32_t seed)
{
    std::vector<SEGMENT> segs;
    size_t at = 0;
    // Words are split on single spaces; the empty words left by repeated spaces are skipped.
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(at, end - at);
        at = end + 1;
        if (word.empty()) continue;
        float stress = 1.0f;
        // A trailing '1' marks stress: it raises the pitch by 1.15 and lengthens the sound by 1.3.
        if (word.back() == '1') {
            stress = 1.15f;
            word.pop_back();
        }
        std::vector<std::string> parts;
        expand(word, parts);
        for (size_t k = 0; k < parts.size(); k++) {
            const PHONEME *p = findphoneme(parts[k]);
            if (!p) continue;
            // Each half of a diphthong gets 60% of its own length. Example: "AY1" at speed 1 gives
            // AA 130 * 0.6 * 1.3 = 101.4 ms and IY 120 * 0.6 * 1.3 = 93.6 ms.
            double ms = p->ms * (parts.size() > 1 ? 0.6 : 1.0) * (stress > 1 ? 1.3 : 1.0) / speed;
            // A stop becomes a 70% closure with only its voicing, then a 30% burst with only
            // noise.
            if (p->stop) {
                SEGMENT closure = {p->f1,  p->f2, p->f3, p->voice,
                                   0,      0,     0,     (size_t)(rate * ms * 0.7 / 1000),
                                   stress, 0};
                SEGMENT burst = {p->f1,          p->f2,
                                 p->f3,          0,
                                 p->frication,   p->fricationhz,
                                 p->fricationbw, (size_t)(rate * ms * 0.3 / 1000),
                                 stress,         0};
                segs.push_back(closure);
                segs.push_back(burst);
            } else {
                segs.push_back({p->f1, p->f2, p->f3, p->voice, p->frication, p->fricationhz,
                                p->fricationbw, (size_t)(rate * ms / 1000), stress,
                                parts[k] == "HH"});
            }
        }
    }
    size_t total = 0;
    for (const SEGMENT &s : segs)
        total += s.samples;
    // An extra 50 ms lets the resonators ring out after the last segment.
    WAVE w(total + (size_t)rate / 20, 0.0f);
    SYNTHNOISE n(seed);
    RESONATOR r1, r2, r3, fr;
    double phase = 0, jitter = 0;
    float lastsource = 0;
    // The formants start at the first segment's values, so speech does not begin with a glide from
    // the defaults.
    float f1 = segs.empty() ? 500 : segs[0].f1, f2 = segs.empty() ? 1500 : segs[0].f2,
          f3 = segs.empty() ? 2500 : segs[0].f3;
    float voice = 0, fric = 0, rel = 1;
    size_t pos = 0;
    // Voicing follows at 2g and noise at 3g, so amplitudes change faster than formants.
    const float g = 1.0f - std::exp(-1.0f / (0.012f * (float)rate)); // glides over about 40 ms
    for (size_t k = 0; k < segs.size(); k++) {
        const SEGMENT &s = segs[k];
        // An aspiration takes the formants of what follows.
        const SEGMENT &target = s.aspirated && k + 1 < segs.size() ? segs[k + 1] : s;
        if (s.frication > 0 && s.fricationhz > 0) fr.set(rate, s.fricationhz, s.fricationbw);
        for (size_t i = 0; i < s.samples; i++, pos++) {
            f1 += (target.f1 - f1) * g;
            f2 += (target.f2 - f2) * g;
            f3 += (target.f3 - f3) * g;
            voice += (s.voice - voice) * g * 2;
            fric += (s.frication - fric) * g * 3;
            rel += (s.pitch - rel) * g;
            // Resonator coefficients are refreshed every 32 samples, and the bandwidths of F1 and
            // F2 widen as those formants rise.
            if ((pos & 31) == 0) {
                r1.set(rate, f1, 60 + f1 * 0.08);
                r2.set(rate, f2, 90 + f2 * 0.06);
                r3.set(rate, f3, 150);
            }
            // The pitch falls a little through the utterance.
            double hz = pitch * rel * (1.1 - 0.25 * (double)pos / (double)total) * (1 + jitter);
            // The phase wraps once per pitch period; each wrap draws a new jitter of 0.01 times a
            // noise value, which roughens the voice slightly.
            phase += hz / rate;
            float source = 0;
            if (phase >= 1) {
                phase -= 1;
                jitter = n.next() * 0.01;
            }
            // A glottal pulse: a rounded rise then a quick closure.
            source = phase < 0.6 ? (float)(0.5 - 0.5 * std::cos(PI * phase / 0.6))
                                 : (float)std::cos(PI * (phase - 0.6) / 0.8);
            // Its slope excites the tract: the closure's sharp fall gives
            // the upper formants their strength.
            float slope = (source - lastsource) * 8;
            lastsource = source;
            float breath = n.next();
            // Aspirated segments send breath noise through the formant cascade; other noisy
            // segments instead add noise from their own band through fr, at 0.12.
            float excitation = slope * voice + (s.aspirated ? breath * fric : 0.0f);
            float out = r3.step(r2.step(r1.step(excitation)));
            if (s.frication > 0 && !s.aspirated && s.fricationhz > 0)
                out += fr.step(breath) * fric * 0.12f;
            w[pos] = out;
        }
    }
    // The 80 Hz highpass removes rumble and offset left by the pulse slope, and normalizing makes
    // the final loudness independent of pitch and stress.
    highpass(w, rate, 80);
    normalize(w, 0.9f);
    return w;
}

// ---- instruments ----

double keyhz(int key)
{
    // Key 69 is 440 Hz, with 12 keys to an octave; key 60 gives about 261.6 Hz.
    return 440.0 * std::pow(2.0, (key - 69) / 12.0);
}

WAVE organ(int rate, const std::vector<NOTE> &notes, double bpm)
{
    // Each pair is a multiple of the note's frequency and that partial's level.
    static const float bars[][2] = {{0.5f, 0.35f}, {1, 1},     {2, 0.6f}, {3, 0.35f},
                                    {4, 0.3f},     {6, 0.12f}, {8, 0.1f}};
    double beat = 60.0 / bpm;
    WAVE w;
    for (const NOTE &n : notes) {
        // Key 0 is a rest.
        if (!n.key) continue;
        double hz = keyhz(n.key);
        // Each note sounds for length beats and then takes a 30 ms release.
        size_t len = (size_t)(n.length * beat * rate), rel = (size_t)(0.03 * rate);
        WAVE v(len + rel, 0.0f);
        for (size_t i = 0; i < v.size(); i++) {
            double t = (double)i / rate;
            double vib = 1 + 0.003 * std::sin(2 * PI * 6.2 * t);
            float s = 0;
            for (auto &b : bars)
                if (hz * b[0] < rate / 2) s += b[1] * sine(hz * b[0] * vib * t);
            // A 40-sample attack, a linear release after len, and a 5.5 Hz tremolo of ±8%.
            float env = i < 40 ? (float)i / 40 : i > len ? 1 - (float)(i - len) / (float)rel : 1.0f;
            v[i] = s * env * n.loud * (1 + 0.08f * sine(5.5 * t));
        }
        // The key click.
        SYNTHNOISE c((uint32_t)n.key * 7 + (uint32_t)(n.start * 64));
        for (size_t i = 0; i < 60 && i < v.size(); i++)
            v[i] += c.next() * 0.3f * (1 - (float)i / 60);
        mixin(w, v, (size_t)(n.start * beat * rate));
    }
    return w;
}

WAVE pluck(int rate, const std::vector<NOTE> &notes, double bpm, double brightness)
{
    double beat = 60.0 / bpm;
    WAVE w;
    for (const NOTE &n : notes) {
        if (!n.key) continue;
        // A plucked string: a delay line of noise, averaged as it goes round.
        size_t period = (size_t)(rate / keyhz(n.key));
        if (period < 2) period = 2;
        SYNTHNOISE s((uint32_t)n.key * 131 + (uint32_t)(n.start * 16));
        std::vector<float> line(period);
        for (float &x : line)
            x = s.next();
        size_t len = (size_t)((n.length * beat + 0.1) * rate);
        WAVE v(len);
        // A brightness of 0..1 maps keep to 0.5..0.999. A higher keep averages less with the
        // neighbour, so the highs last longer.
        float keep = (float)(0.5 + 0.499 * brightness);
        for (size_t i = 0; i < len; i++) {
            size_t j = i % period, k = (i + 1) % period;
            float out = line[j];
            line[j] = keep * line[j] + (1 - keep) * line[k];
            // The 0.996 loss on each pass makes the string die away.
            line[j] = 0.996f * (0.5f * (line[j] + out));
            float env =
                i + (size_t)(0.05 * rate) > len ? (float)(len - i) / (float)(0.05 * rate) : 1.0f;
            v[i] = out * env * n.loud;
        }
        mixin(w, v, (size_t)(n.start * beat * rate));
    }
    return w;
}

WAVE pad(int rate, const std::vector<NOTE> &notes, double bpm)
{
    double beat = 60.0 / bpm;
    WAVE w;
    for (const NOTE &n : notes) {
        if (!n.key) continue;
        double hz = keyhz(n.key);
        size_t len = (size_t)(n.length * beat * rate);
        WAVE v(len);
        // An 80 ms attack and a 200 ms release, both inside the note's length.
        double a = 0.08 * rate, r = 0.2 * rate;
        for (size_t i = 0; i < len; i++) {
            double t = (double)i / rate;
            // Two voices a little apart: a slow beat.
            float s = 0.5f * sine(hz * t) + 0.5f * sine(hz * 1.003 * t) + 0.25f * sine(2 * hz * t) +
                      0.12f * sine(3 * hz * 0.998 * t);
            double env = i < a ? i / a : (double)(len - i) < r ? (double)(len - i) / r : 1.0;
            v[i] = (float)(s * env * n.loud);
        }
        mixin(w, v, (size_t)(n.start * beat * rate));
    }
    return w;
}

WAVE drums(int rate, const std::string &pattern, int bars, double bpm, uint32_t seed)
{
    // pattern: sixteen steps a bar; K kick, S snare, H open hat, h closed
    // hat, C clap, X kick and hat, '.' nothing.
    double step = 60.0 / bpm / 4;
    // Each drum is rendered once and then mixed in at every step that uses it.
    WAVE kick = tone(rate, 0.3, 110, 40, {1});
    shape(kick, rate, 0.002, 0.3);
    WAVE snare = noise(rate, 0.18, seed);
    highpass(snare, rate, 1500);
    WAVE body = tone(rate, 0.18, 190, 160, {1, 0.3f});
    mixin(snare, body, 0, 0.6f);
    shape(snare, rate, 0.001, 0.18);
    WAVE hat = noise(rate, 0.05, seed + 1);
    highpass(hat, rate, 7000);
    shape(hat, rate, 0.001, 0.05);
    WAVE open = noise(rate, 0.2, seed + 2);
    highpass(open, rate, 6000);
    shape(open, rate, 0.001, 0.2);
    WAVE clap;
    for (int i = 0; i < 3; i++) {
        WAVE c = noise(rate, 0.12, seed + 3 + (uint32_t)i);
        resonate(c, rate, 1200, 800);
        // Three bursts 10 ms apart, the last one longest, make a clap.
        shape(c, rate, 0.001, i == 2 ? 0.12 : 0.02);
        mixin(clap, c, (size_t)(i * 0.01 * rate));
    }
    normalize(clap, 0.6f);
    WAVE w;
    for (int b = 0; b < bars; b++)
        for (size_t s = 0; s < pattern.size(); s++) {
            // Each step's position is computed from the bar and the step rather than summed, so
            // timing does not drift over many bars.
            size_t at = (size_t)(((double)b * (double)pattern.size() + (double)s) * step * rate);
            // Any other character adds nothing. The pattern's length sets the steps per bar.
            switch (pattern[s]) {
            case 'K': mixin(w, kick, at, 0.9f); break;
            case 'S': mixin(w, snare, at, 0.5f); break;
            case 'h': mixin(w, hat, at, 0.25f); break;
            case 'H': mixin(w, open, at, 0.25f); break;
            case 'C': mixin(w, clap, at, 0.6f); break;
            case 'X':
                mixin(w, kick, at, 0.9f);
                mixin(w, hat, at, 0.25f);
                break;
            }
        }
    return w;
}

// ---- formats ----

namespace
{
int32_t clip(float s, int32_t full)
{
    // Scales, rounds, and clamps to -full-1..full. With full = 127: 1.0 gives 127, -1.0 gives
    // -127, and -1.5 gives -128.
    long v = std::lround(s * (float)full);
    return (int32_t)(v > full ? full : v < -full - 1 ? -full - 1 : v);
}
} // namespace

std::vector<uint8_t> pcm8(const WAVE &w)
{
    std::vector<uint8_t> b(w.size());
    for (size_t i = 0; i < w.size(); i++)
        b[i] = (uint8_t)(int8_t)clip(w[i], 127);
    return b;
}

std::vector<uint8_t> pcm16(const WAVE &w)
{
    std::vector<uint8_t> b(w.size() * 2);
    for (size_t i = 0; i < w.size(); i++) {
        uint16_t v = (uint16_t)clip(w[i], 32767);
        // 16-bit little-endian, low byte first.
        b[2 * i] = (uint8_t)v;
        b[2 * i + 1] = (uint8_t)(v >> 8);
    }
    return b;
}

std::vector<uint8_t> pcm16stereo(const WAVE &l, const WAVE &r)
{
    // The shorter channel is padded with silence. Each frame is 4 bytes: left, then right.
    size_t n = l.size() > r.size() ? l.size() : r.size();
    std::vector<uint8_t> b(n * 4);
    for (size_t i = 0; i < n; i++) {
        uint16_t a = (uint16_t)clip(i < l.size() ? l[i] : 0, 32767);
        uint16_t c = (uint16_t)clip(i < r.size() ? r[i] : 0, 32767);
        b[4 * i] = (uint8_t)a;
        b[4 * i + 1] = (uint8_t)(a >> 8);
        b[4 * i + 2] = (uint8_t)c;
        b[4 * i + 3] = (uint8_t)(c >> 8);
    }
    return b;
}
