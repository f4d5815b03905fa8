// speech.cpp - the commentator's voice: Flite's American English male
// diphone voice (cmu_us_rms) synthesised into memory through its C
// library, trimmed, resampled and levelled for the clip files.
#include "speech.h"

#include <flite/flite.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

// The voice's own registration: the library's voices are linked in, not
// looked up, and carry no header of their own.
extern "C" cst_voice *register_cmu_us_rms(const char *voxdir);
extern "C" void unregister_cmu_us_rms(cst_voice *voice);

namespace
{

constexpr double PI = 3.14159265358979323846;

// The commentator: a recorded man's voice cut into diphones, which keeps
// the consonants and the upper formants that carry a word over the crowd
// (a voice made by rule from formants came through muffled). At the
// voice's own pace: slower was heard no better.

// A clip starts this long before its first sound, and runs on this long
// after the last sound's segment ends (the voice's last sound dies away
// across the boundary into the pause); then the tail of silence (the calls
// are queued back to back: the pause between a phrase and the name that
// follows it).
constexpr double LEADSECONDS = 0.02;
constexpr unsigned SPEECHSEED = 1997;
constexpr double RELEASESECONDS = 0.12;
constexpr double TAILSECONDS = 0.06;

// The library's state: 0 not tried, 1 running, -1 refused.
int started;
cst_voice *voice;

// Lets the voice go with the program, so nothing it holds looks lost.
struct SPEECHEND {
    ~SPEECHEND()
    {
        if (voice) unregister_cmu_us_rms(voice);
        voice = nullptr;
    }
} speechend;

int start(std::string &error)
{
    if (started) {
        if (started < 0) error = "flite: the speech synthesiser did not start";
        return started > 0;
    }
    started = -1;
    flite_init();
    voice = register_cmu_us_rms(nullptr);
    if (!voice) {
        error = "flite: no voice cmu_us_rms (is libflite1 installed?)";
        return 0;
    }
    started = 1;
    return 1;
}

// The Blackman window over -1..1.
double window(double x)
{
    if (x <= -1 || x >= 1) return 0;
    return 0.42 + 0.5 * std::cos(PI * x) + 0.08 * std::cos(2 * PI * x);
}

} // namespace

int speechready(std::string &error)
{
    return start(error);
}

WAVE resample(const WAVE &w, int from, int to)
{
    if (from == to || w.empty() || from <= 0 || to <= 0) return w;
    // The filter's edge a little under the lower rate's half, so that the
    // window's slope has died out at it.
    double ratio = (double)from / to, cutoff = 0.45 * (to < from ? (double)to / from : 1.0);
    constexpr int HALFTAPS = 24; // zero crossings of the filter each side, at the lower rate
    constexpr int PHASES = 256;  // where an output sample falls between two input samples
    int reach = (int)std::ceil(HALFTAPS / (2 * cutoff));
    int taps = 2 * reach + 1;
    // The filter for each phase, computed once: taps k = -reach..reach
    // around the input sample at or before the output's place.
    std::vector<float> kernel((size_t)PHASES * (size_t)taps);
    for (int p = 0; p < PHASES; p++)
        for (int k = -reach; k <= reach; k++) {
            double t = k - (double)p / PHASES, x = 2 * cutoff * t;
            double sinc = x == 0 ? 1.0 : std::sin(PI * x) / (PI * x);
            kernel[(size_t)p * (size_t)taps + (size_t)(k + reach)] =
                (float)(2 * cutoff * sinc * window(t / (reach + 1)));
        }
    size_t n = (size_t)std::floor((double)w.size() / ratio);
    WAVE out(n, 0.0f);
    for (size_t i = 0; i < n; i++) {
        double centre = (double)i * ratio;
        long base = (long)std::floor(centre);
        int phase = (int)std::lround((centre - (double)base) * PHASES);
        if (phase == PHASES) {
            phase = 0;
            base++;
        }
        const float *h = &kernel[(size_t)phase * (size_t)taps];
        double sum = 0;
        for (int k = -reach; k <= reach; k++) {
            long at = base + k;
            if (at >= 0 && at < (long)w.size()) sum += w[(size_t)at] * h[k + reach];
        }
        out[i] = (float)sum;
    }
    return out;
}

WAVE saytext(int rate, const std::string &text, float level)
{
    std::string error;
    if (!start(error)) return {};
    // The voice breathes a little noise of the C library's random numbers
    // into its unvoiced sounds: started afresh for each text, the same
    // text gives the same samples wherever it is said.
    std::srand(SPEECHSEED);
    cst_utterance *said = flite_synth_text(text.c_str(), voice);
    if (!said) return {};
    cst_wave *wave = utt_wave(said);
    WAVE w;
    int from = 0;
    double first = 0, last = 0; // seconds: where the first sound starts and the last ends
    if (wave && wave->num_channels == 1 && wave->num_samples > 0 && wave->sample_rate > 0) {
        from = wave->sample_rate;
        w.resize((size_t)wave->num_samples);
        for (size_t i = 0; i < w.size(); i++)
            w[i] = (float)wave->samples[i] / 32768.0f;
        last = (double)w.size() / from;
        // The voice's segments open and close with a pause: the words lie
        // between the first pause's end and the last pause's start, a cut
        // that falls between sounds, never inside one.
        cst_relation *segments = utt_relation(said, "Segment");
        cst_item *head = segments ? relation_head(segments) : nullptr;
        cst_item *tail = segments ? relation_tail(segments) : nullptr;
        if (head && tail && head != tail && item_prev(tail)) {
            if (std::strcmp(item_name(head), "pau") == 0) first = item_feat_float(head, "end");
            if (std::strcmp(item_name(tail), "pau") == 0)
                last = item_feat_float(item_prev(tail), "end");
        }
    }
    delete_utterance(said);
    if (w.empty() || last <= first) return {};
    w = resample(w, from, rate);
    size_t begin = (size_t)std::max(0.0, (first - LEADSECONDS) * rate);
    size_t end = std::min(w.size(), (size_t)((last + RELEASESECONDS) * rate));
    if (begin >= end) return {};
    WAVE out(w.begin() + (long)begin, w.begin() + (long)end);
    // The cuts fall in the pauses' room tone: faded in and out over the
    // lead, so that neither end clicks.
    size_t fade = std::min(out.size() / 2, (size_t)(LEADSECONDS * rate));
    for (size_t i = 0; i < fade; i++) {
        float g = (float)i / (float)fade;
        out[i] *= g;
        out[out.size() - 1 - i] *= g;
    }
    out.resize(out.size() + (size_t)(TAILSECONDS * rate), 0.0f);
    normalize(out, level);
    return out;
}
