// synth.h - the sample disc's sound synthesis: noise, tones, resonant
// filters, envelopes, a small formant voice, a note sequencer, and the
// conversions to the library's sample formats. Everything is computed from
// fixed seeds: the same bytes every run.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

using WAVE = std::vector<float>; // mono samples, full scale +-1

// The generator of the synthesis' noise: a fixed sequence from a seed.
struct SYNTHNOISE {
    uint32_t state;
    explicit SYNTHNOISE(uint32_t seed) : state(seed * 2654435761u + 1) {}
    float next() // -1..1
    {
        state = state * 1664525u + 1013904223u;
        return (float)((int32_t)state >> 8) / 8388608.0f;
    }
    uint32_t below(uint32_t n) // 0..n-1
    {
        state = state * 1664525u + 1013904223u;
        return (uint32_t)(((uint64_t)(state >> 8) * n) >> 24);
    }
};

WAVE silence(int rate, double seconds);
WAVE noise(int rate, double seconds, uint32_t seed);
// A two-pole band-pass resonator at hz with bandwidth bw, in place.
void resonate(WAVE &w, int rate, double hz, double bw);
// One-pole low-pass and high-pass at hz, in place.
void lowpass(WAVE &w, int rate, double hz);
void highpass(WAVE &w, int rate, double hz);
// An attack in seconds, then an exponential decay to 1/1000 over decay
// seconds (0: held).
void shape(WAVE &w, int rate, double attack, double decay);
// A tone of harmonics (amplitudes of 1x, 2x, ... the frequency) gliding
// from hz to tohz.
WAVE tone(int rate, double seconds, double hz, double tohz, const std::vector<float> &harmonics);
// Adds b into a at sample offset at (a grows as needed), scaled by gain.
void mixin(WAVE &a, const WAVE &b, size_t at, float gain = 1.0f);
// Scales the peak to level.
void normalize(WAVE &w, float level);
// Makes the end flow into the start: the last fade seconds cross-faded
// into the first, which are dropped.
void makeloop(WAVE &w, int rate, double fade);

// A voice speaking phonemes (codes separated by spaces: AA AE AH AO AW AY
// EH ER EY IH IY OW UH UW, L R W Y M N, S SH F TH Z V HH, P T K B D G,
// and _ a pause; a trailing digit 1 stresses the phoneme), with the pitch
// of the voice in hertz and a speed factor.
WAVE speak(int rate, const std::string &phonemes, double pitch, double speed, uint32_t seed);

// Notes for the sequencer: MIDI key (0 a rest), start and length in beats,
// loudness 0..1.
struct NOTE {
    int key;
    double start, length;
    float loud;
};
double keyhz(int key);
// The organ: drawbar harmonics, a touch of vibrato and a key click.
WAVE organ(int rate, const std::vector<NOTE> &notes, double bpm);
// Instruments of the menu music.
WAVE pluck(int rate, const std::vector<NOTE> &notes, double bpm, double brightness);
WAVE pad(int rate, const std::vector<NOTE> &notes, double bpm);
WAVE drums(int rate, const std::string &pattern, int bars, double bpm, uint32_t seed);

// The library's sample formats.
std::vector<uint8_t> pcm8(const WAVE &w);  // signed, as the mixer reads 8-bit samples
std::vector<uint8_t> pcm16(const WAVE &w); // signed little-endian
std::vector<uint8_t> pcm16stereo(const WAVE &l, const WAVE &r);
