// discmusic.cpp - the organ's tunes and the menu music, written as notes
// and played by the synthesizer's instruments.
#include "discmusic.h"
#include "chunkwrite.h"
#include "soundwrite.h"
#include "synth.h"

#include <cmath>
#include <cstdio>

namespace
{

// ---- the organ ----

// A riff: keys (0 a rest) and lengths in beats, played from start on.
void riff(std::vector<NOTE> &out, double &at, const std::vector<std::pair<int, double>> &notes,
          int shift, float loud = 0.9f)
{
    for (auto [key, beats] : notes) {
        if (key) out.push_back({key + shift, at, beats * 0.92, loud});
        at += beats;
    }
}

// A chord held under a riff.
void chord(std::vector<NOTE> &out, double at, double beats, std::vector<int> keys,
           float loud = 0.45f)
{
    for (int k : keys)
        out.push_back({k, at, beats, loud});
}

struct TUNE {
    const char *name;
    double bpm;
    std::vector<NOTE> (*notes)(int variant);
    int variant;
    int claps; // claps after each phrase
};

// The charge: a rising call and its answer.
std::vector<NOTE> charge(int v)
{
    std::vector<NOTE> n;
    double at = 0;
    int s = (v * 5) % 12 - 5;
    riff(n, at, {{67, 0.5}, {72, 0.5}, {76, 0.5}, {79, 1.0}, {76, 0.5}, {79, 2.0}}, s);
    if (v % 2) {
        at += 0.5;
        riff(n, at, {{79, 0.5}, {81, 0.5}, {83, 0.5}, {84, 2.5}}, s);
        chord(n, at - 2.5, 2.5, {60 + s, 64 + s, 67 + s});
    } else {
        chord(n, at - 2.0, 2.0, {48 + s, 55 + s, 64 + s});
    }
    return n;
}

// A boogie: the walking bass of the twelve-bar's first four bars, chords
// on the off-beats.
std::vector<NOTE> boogie(int v)
{
    std::vector<NOTE> n;
    double at = 0;
    int s = (v * 7) % 12 - 6;
    const int walk[8] = {0, 4, 7, 9, 10, 9, 7, 4};
    const int roots[4] = {0, 0, 5, 0};
    int bars = 2 + v % 3;
    for (int b = 0; b < bars; b++) {
        int r = 36 + s + roots[b % 4];
        for (int i = 0; i < 8; i++) {
            n.push_back({r + walk[i], at + i * 0.5, 0.45, 0.7f});
            if (i % 2) chord(n, at + i * 0.5, 0.3, {r + 24 + 4, r + 24 + 7, r + 24 + 10}, 0.35f);
        }
        at += 4;
    }
    riff(n, at, {{60 + s, 0.5}, {64 + s, 0.5}, {67 + s, 0.5}, {70 + s, 0.5}, {72 + s, 2.0}}, 0);
    return n;
}

// A Latin riff over a two-chord vamp.
std::vector<NOTE> latin(int v)
{
    std::vector<NOTE> n;
    double at = 0;
    int s = v * 3 - 3;
    for (int rep = 0; rep < 2; rep++) {
        riff(n, at, {{72, 0.75}, {71, 0.25}, {72, 0.5}, {74, 0.5}, {76, 0.5}, {74, 0.5}, {72, 1.0}},
             s);
        chord(n, at - 4, 2, {48 + s, 64 + s, 67 + s});
        chord(n, at - 2, 2, {43 + s, 62 + s, 65 + s});
        riff(n, at, {{71, 0.75}, {69, 0.25}, {71, 0.5}, {72, 0.5}, {74, 0.5}, {72, 0.5}, {71, 1.0}},
             s);
        chord(n, at - 4, 2, {43 + s, 62 + s, 65 + s});
        chord(n, at - 2, 2, {48 + s, 64 + s, 67 + s});
    }
    return n;
}

// A slow chorale: four chords and a tune over them.
std::vector<NOTE> chorale(int v)
{
    std::vector<NOTE> n;
    int s = v * 2 - 2;
    const int roots[3][4] = {{0, 5, 7, 0}, {0, 9, 5, 7}, {0, 4, 5, 0}};
    const int tune[3][8] = {{76, 77, 79, 76, 74, 72, 71, 72},
                            {79, 76, 77, 74, 72, 74, 76, 79},
                            {72, 76, 77, 81, 79, 77, 76, 72}};
    for (int b = 0; b < 4; b++) {
        int r = 48 + s + roots[v % 3][b];
        int minor = roots[v % 3][b] == 9 || roots[v % 3][b] == 4;
        chord(n, b * 2.0, 2.0, {r, r + 12 + (minor ? 3 : 4), r + 19});
        n.push_back({tune[v % 3][2 * b] + s, b * 2.0, 0.95, 0.8f});
        n.push_back({tune[v % 3][2 * b + 1] + s, b * 2.0 + 1, 0.95, 0.8f});
    }
    return n;
}

// The clap-along: a rising figure, then the crowd claps.
std::vector<NOTE> clapalong(int v)
{
    std::vector<NOTE> n;
    double at = 0;
    int s = v * 2;
    for (int rep = 0; rep < 2; rep++) {
        riff(n, at, {{60, 0.5}, {62, 0.5}, {64, 0.5}, {65, 0.5}, {67, 0.5}, {0, 1.5}}, s);
        at += 0;
    }
    riff(n, at, {{67, 0.5}, {69, 0.5}, {71, 0.5}, {72, 1.5}}, s);
    return n;
}

// "Here we go": three falling notes, twice, and the answer.
std::vector<NOTE> herewego(int)
{
    std::vector<NOTE> n;
    double at = 0;
    riff(n, at, {{76, 1}, {72, 0.5}, {67, 1.5}, {0, 1}, {76, 1}, {72, 0.5}, {67, 1.5}, {0, 1}}, 0);
    riff(n, at, {{67, 0.5}, {72, 0.5}, {76, 0.5}, {79, 1.5}}, 0);
    chord(n, at - 3, 3, {48, 64, 67});
    return n;
}

// "Let's go": two notes, then two claps.
std::vector<NOTE> letsgo(int)
{
    std::vector<NOTE> n;
    double at = 0;
    for (int rep = 0; rep < 3; rep++)
        riff(n, at, {{79, 0.5}, {76, 0.5}, {0, 1.0}}, 0);
    return n;
}

// After a home run: a fast run up and a big chord.
std::vector<NOTE> homerun(int v)
{
    std::vector<NOTE> n;
    double at = 0;
    int s = v ? 5 : 0;
    riff(n, at,
         {{60, 0.25},
          {62, 0.25},
          {64, 0.25},
          {65, 0.25},
          {67, 0.25},
          {69, 0.25},
          {71, 0.25},
          {72, 0.25},
          {74, 0.25},
          {76, 0.25},
          {77, 0.25},
          {79, 0.25}},
         s);
    chord(n, at, 3, {48 + s, 60 + s, 64 + s, 67 + s, 72 + s, 84 + s}, 0.6f);
    riff(n, at, {{84, 3}}, s);
    return n;
}

constexpr float ORGANPEAK = 0.9f;    // the tunes' data
constexpr float ORGANLEVEL = 0.1f;   // the peak played: the rotation's tunes and the rally call
constexpr float ORGANFANFARE = 0.3f; // the home run's

const TUNE tunes[] = {
    {"BOOGIE1", 150, boogie, 0, 0},   {"BOOGIE2", 160, boogie, 1, 0},
    {"BOOGIE3", 140, boogie, 2, 0},   {"BOOGIE4", 170, boogie, 3, 0},
    {"BOOGIE5", 155, boogie, 4, 0},   {"BOOGIE6", 145, boogie, 5, 0},
    {"CHARGE1", 140, charge, 0, 0},   {"CHARGE2", 150, charge, 1, 0},
    {"CHARGE3", 130, charge, 2, 0},   {"CHARGE4", 160, charge, 3, 0},
    {"CHARGE5", 145, charge, 4, 0},   {"CHARGE6", 135, charge, 5, 0},
    {"MEXI1", 150, latin, 0, 0},      {"MEXI2", 165, latin, 1, 0},
    {"ORGAN1", 80, chorale, 0, 0},    {"ORGAN2", 76, chorale, 1, 0},
    {"ORGAN3", 84, chorale, 2, 0},    {"CLAPS1", 130, clapalong, 0, 1},
    {"CLAPS2", 140, clapalong, 1, 1}, {"HEREWEGO", 120, herewego, 0, 0},
    {"LETSGO", 120, letsgo, 0, 1},    {"HRSHRT1", 150, homerun, 0, 0},
    {"HRSHRT2", 150, homerun, 1, 0},
};

// A clap of the organist's crowd: a short burst of band noise.
void addclaps(WAVE &w, const std::vector<NOTE> &notes, double bpm)
{
    WAVE clap = noise(ORGANRATE, 0.06, 77);
    resonate(clap, ORGANRATE, 1100, 900);
    shape(clap, ORGANRATE, 0.0005, 0.05);
    normalize(clap, 0.9f);
    // Two claps in each rest of a beat or more after a note.
    double beat = 60.0 / bpm;
    for (size_t i = 0; i + 1 < notes.size(); i++) {
        double gap = notes[i + 1].start - (notes[i].start + notes[i].length);
        if (gap < 0.9) continue;
        double at = notes[i].start + notes[i].length + 0.1;
        for (int c = 0; c < 2; c++)
            mixin(w, clap, (size_t)((at + c * 0.5) * beat * ORGANRATE));
    }
    double end = notes.back().start + notes.back().length + 0.1;
    for (int c = 0; c < 2; c++)
        mixin(w, clap, (size_t)((end + c * 0.5) * beat * ORGANRATE));
}

// ---- the menu music ----

struct STYLE {
    double bpm;
    const char *drums;
    int progression[4][2]; // root above the key, minor
    double brightness;     // of the lead
    int organlead;
};

const STYLE styles[4] = {
    {124, "K.h.S.h.K.K.S.h.", {{0, 0}, {7, 0}, {9, 1}, {5, 0}}, 0.9, 0},
    {104, "K..hS.h.K.h.S..h", {{2, 1}, {7, 0}, {0, 0}, {9, 1}}, 0.6, 1},
    {140, "X.h.X.hCX.h.X.hH", {{9, 1}, {5, 0}, {0, 0}, {7, 0}}, 1.0, 0},
    {116, "K.h.S.hKK.h.S.hh", {{0, 0}, {5, 0}, {7, 0}, {5, 0}}, 0.8, 1},
};

// Eight bars and an ending: pads on the chords, a bass, drums and a melody
// walking over the chords' tones; the second half plays the first's tune a
// step higher.
WAVE musictrack(int set, int track, int bars)
{
    const STYLE &st = styles[set];
    SYNTHNOISE n(1000u + (uint32_t)set * 31 + (uint32_t)track * 7);
    double bpm = st.bpm + track * 3;
    int key = 48 + (track * 5 + set * 2) % 12;
    if (key > 54) key -= 12;
    std::vector<NOTE> pads, bass, lead;
    const int pentatonic[5] = {0, 2, 4, 7, 9};
    int phraselen = 4, degree = 2;
    std::vector<int> phrase;
    for (int b = 0; b < bars; b++) {
        int root = key + st.progression[b % 4][0], minor = st.progression[b % 4][1];
        double at = b * 4.0;
        pads.push_back({root + 12, at, 4, 0.35f});
        pads.push_back({root + 12 + (minor ? 3 : 4), at, 4, 0.3f});
        pads.push_back({root + 19, at, 4, 0.3f});
        for (int i = 0; i < 4; i++) {
            int walk = set == 1 ? (i == 0   ? 0
                                   : i == 1 ? (minor ? 3 : 4)
                                   : i == 2 ? 7
                                            : 5)
                                : (i % 2 ? 7 : 0);
            bass.push_back({root - 12 + walk, at + i, 0.9, 0.9f});
        }
        if (b % phraselen == 0 && (b / phraselen) % 2 == 0) {
            phrase.clear();
            for (int i = 0; i < 8 * phraselen; i++) {
                degree += (int)n.below(5) - 2;
                degree = degree < 0 ? 1 : degree > 9 ? 8 : degree;
                phrase.push_back(n.below(5) == 0 ? -1 : degree);
            }
        }
        int lift = (b / phraselen) % 2 ? 2 : 0;
        for (int i = 0; i < 8; i++) {
            int d = phrase[(size_t)((b % phraselen) * 8 + i)];
            if (d < 0) continue;
            int k = key + 12 + 12 * (d / 5) + pentatonic[d % 5] + lift;
            double len = i % 2 ? 0.45 : 0.5;
            lead.push_back({k, at + i * 0.5, len, 0.7f});
        }
    }
    // The ending: the key's chord, held.
    double end = bars * 4.0;
    for (int k : {key, key + 12, key + 16, key + 19, key + 24})
        pads.push_back({k, end, 3, 0.35f});
    bass.push_back({key - 12, end, 3, 0.9f});
    WAVE w = pad(MUSICRATE, pads, bpm);
    normalize(w, 0.3f);
    WAVE b = pluck(MUSICRATE, bass, bpm, 0.2);
    normalize(b, 0.45f);
    mixin(w, b, 0);
    WAVE l =
        st.organlead ? organ(MUSICRATE, lead, bpm) : pluck(MUSICRATE, lead, bpm, st.brightness);
    normalize(l, 0.35f);
    mixin(w, l, 0);
    WAVE d = drums(MUSICRATE, st.drums, bars, bpm, 500u + (uint32_t)track);
    normalize(d, 0.45f);
    mixin(w, d, 0);
    WAVE last = drums(MUSICRATE, "K...............", 1, bpm, 9);
    mixin(w, last, (size_t)(end * 60 / bpm * MUSICRATE), 0.45f);
    w.resize((size_t)((end + 3.5) * 60 / bpm * MUSICRATE), 0.0f);
    lowpass(w, MUSICRATE, 9000);
    normalize(w, 0.85f);
    // The track ends with its last sound: the menus play the next one
    // straight after, and a tail of silence would be a gap between them.
    size_t heard = w.size();
    while (heard > 0 && std::fabs(w[heard - 1]) < 0.5f / 32768)
        heard--;
    w.resize(heard);
    return w;
}

void put32(std::vector<uint8_t> &b, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        b.push_back((uint8_t)(v >> (8 * i)));
}

// The header chunk, the count of data chunks, the data chunks (a frame
// count, then the samples) and the end chunk.
BYTES audiostream(const WAVE &w)
{
    constexpr uint32_t CHUNKFRAMES = 2048;
    uint32_t frames = (uint32_t)w.size(), chunks = (frames + CHUNKFRAMES - 1) / CHUNKFRAMES;
    std::vector<uint8_t> all = pcm16(w), count;
    std::vector<CHUNKOUT> out;
    out.push_back({"SCHl", writestreampatch(0, MUSICRATE, frames)});
    put32(count, chunks);
    out.push_back({"SCCl", count});
    for (uint32_t at = 0; at < frames; at += CHUNKFRAMES) {
        uint32_t n = frames - at < CHUNKFRAMES ? frames - at : CHUNKFRAMES;
        std::vector<uint8_t> data;
        put32(data, n);
        data.insert(data.end(), all.begin() + 2 * at, all.begin() + 2 * (at + n));
        out.push_back({"SCDl", data});
    }
    out.push_back({"SCEl", {}});
    return writechunkstream(out);
}

} // namespace

std::vector<std::string> organtunenames()
{
    std::vector<std::string> names;
    for (const TUNE &t : tunes)
        names.push_back(t.name);
    return names;
}

int makeorgantune(const std::string &name, BYTES &header, BYTES &data)
{
    for (const TUNE &t : tunes) {
        if (name != t.name) continue;
        std::vector<NOTE> notes = t.notes(t.variant);
        WAVE w = organ(ORGANRATE, notes, t.bpm);
        if (t.claps) addclaps(w, notes, t.bpm);
        // The organ plays at the crowd volume, full by default, and a new
        // batter's tune sounds under the commentator's introduction of him:
        // well under his voice. The home run's fanfare is one of the
        // match's loud moments. The data, 8 bits, keeps a full peak for
        // their resolution; the patch's volume sets the level.
        normalize(w, ORGANPEAK);
        PTVARIANTOUT v;
        float level = t.notes == homerun ? ORGANFANFARE : ORGANLEVEL;
        v.params = {{PT_VOLUME, (int32_t)std::lround(127 * level / ORGANPEAK)}};
        v.bits = 8;
        v.rate = ORGANRATE;
        v.length = (uint32_t)w.size();
        header = writeptpatch({v});
        data = pcm8(w);
        return 1;
    }
    return 0;
}

std::vector<std::string> musicfilenames()
{
    std::vector<std::string> names;
    for (int i = 1; i <= 15; i++) {
        char name[16];
        std::snprintf(name, sizeof name, "MENU%02d.ASF", i);
        names.push_back(name);
    }
    names.push_back("CREDITS.ASF");
    names.push_back("check.asf");
    return names;
}

int makemusictrack(const std::string &name, BYTES &out)
{
    int number = 0;
    if (name == "check.asf") {
        // The installer's sound test: a rising chime and a chord, three
        // seconds.
        std::vector<NOTE> notes = {{60, 0, 0.5, 0.8f}, {64, 0.5, 0.5, 0.8f}, {67, 1, 0.5, 0.8f},
                                   {72, 1.5, 3, 0.8f}, {48, 1.5, 3, 0.5f},   {64, 1.5, 3, 0.4f}};
        WAVE w = pluck(MUSICRATE, notes, 100, 0.9);
        WAVE p =
            pad(MUSICRATE, {{48, 1.5, 2.8, 0.4f}, {55, 1.5, 2.8, 0.3f}, {64, 1.5, 2.8, 0.3f}}, 100);
        mixin(w, p, 0, 0.6f);
        w.resize((size_t)(3 * MUSICRATE), 0.0f);
        normalize(w, 0.8f);
        out = audiostream(w);
        return 1;
    }
    if (name == "CREDITS.ASF") {
        out = audiostream(musictrack(3, 0, 16));
        return 1;
    }
    if (std::sscanf(name.c_str(), "MENU%d.ASF", &number) != 1 || number < 1 || number > 15)
        return 0;
    out = audiostream(musictrack((number - 1) / 5, (number - 1) % 5, 8));
    return 1;
}
