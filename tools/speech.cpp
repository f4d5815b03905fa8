// speech.cpp - the commentator's voice: espeak-ng's American English voice
// read into memory through its synchronous callback, trimmed, resampled and
// levelled for the clip files.
#include "speech.h"

#include <espeak-ng/speak_lib.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{

constexpr double PI = 3.14159265358979323846;

// The commentator: the distribution's American English voice a little
// slower than its default 175 words a minute, so that a name or a count
// said over the crowd comes through; a touch lower and wider in pitch than
// the default, a man calling a game.
const char *const SPEECHVOICE = "en-us";
constexpr int SPEECHWPM = 160;
constexpr int SPEECHPITCH = 42; // 0..100, the voice's default 50
constexpr int SPEECHRANGE = 60; // 0..100, the voice's default 50

// Before the first sound a clip keeps this much silence; after its last,
// this much (the calls are queued back to back: the pause between a phrase
// and the name that follows it).
constexpr double LEADSECONDS = 0.01;
constexpr double TAILSECONDS = 0.06;
constexpr float QUIET = 1.0f / 256; // below: silence, for the trim

// The library's state: 0 not tried, 1 running, -1 refused.
int started;
int synthrate;
std::vector<short> heard;

int collect(short *samples, int count, espeak_EVENT *)
{
    if (samples && count > 0) heard.insert(heard.end(), samples, samples + count);
    return 0; // go on
}

// Ends the library with the program, so nothing it holds looks lost.
struct SPEECHEND {
    ~SPEECHEND()
    {
        if (started == 1) espeak_Terminate();
    }
} speechend;

int start(std::string &error)
{
    if (started) {
        if (started < 0) error = "espeak-ng: the speech synthesiser did not start";
        return started > 0;
    }
    started = -1;
    synthrate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (synthrate <= 0) {
        error = "espeak-ng: the speech synthesiser did not start (is espeak-ng-data installed?)";
        return 0;
    }
    started = 1;
    espeak_SetSynthCallback(collect);
    if (espeak_SetVoiceByName(SPEECHVOICE) != EE_OK) {
        error = std::string("espeak-ng: no voice ") + SPEECHVOICE;
        started = -1;
        espeak_Terminate();
        return 0;
    }
    espeak_SetParameter(espeakRATE, SPEECHWPM, 0);
    espeak_SetParameter(espeakPITCH, SPEECHPITCH, 0);
    espeak_SetParameter(espeakRANGE, SPEECHRANGE, 0);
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
    heard.clear();
    // espeakENDPAUSE is left out: no sentence pause after the text, the
    // clip's own tail stands for it.
    if (espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                     nullptr) != EE_OK ||
        espeak_Synchronize() != EE_OK || heard.empty())
        return {};
    WAVE w(heard.size());
    for (size_t i = 0; i < heard.size(); i++)
        w[i] = (float)heard[i] / 32768.0f;
    w = resample(w, synthrate, rate);
    size_t first = 0, last = w.size();
    while (first < w.size() && std::fabs(w[first]) < QUIET)
        first++;
    while (last > first && std::fabs(w[last - 1]) < QUIET)
        last--;
    if (first == last) return {};
    size_t lead = (size_t)(LEADSECONDS * rate);
    first = first > lead ? first - lead : 0;
    WAVE out(w.begin() + (long)first, w.begin() + (long)last);
    out.resize(out.size() + (size_t)(TAILSECONDS * rate), 0.0f);
    normalize(out, level);
    return out;
}
