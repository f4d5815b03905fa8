// mixer.cpp - the software mixer: gain and pitch tables, voice start and
// levels, the fetch routines that say how much of a voice can be mixed now,
// the mix loops into the accumulator and the converters to the card's
// output format. Integer arithmetic throughout, so a mix is the same to
// the bit on every machine.
#include "mixer.h"
#include "adpcm.h"
#include "pc/pcmem.h"
#include "pc/machine.h"

#include <cmath>
#include <cstring>

int32_t mixvolumetable[128][256];
uint32_t mixpitchtable[1200];
int32_t mixaccumulator[MIXPASSFRAMES * 2];
uint8_t mixscratch[MIXSCRATCHBYTES];
MIX_VOICE mixvoicerecords[MIXVOICES];
MIX_VOICE *mixvoices[MIXVOICES] = {
    &mixvoicerecords[0],  &mixvoicerecords[1],  &mixvoicerecords[2],  &mixvoicerecords[3],
    &mixvoicerecords[4],  &mixvoicerecords[5],  &mixvoicerecords[6],  &mixvoicerecords[7],
    &mixvoicerecords[8],  &mixvoicerecords[9],  &mixvoicerecords[10], &mixvoicerecords[11],
    &mixvoicerecords[12], &mixvoicerecords[13], &mixvoicerecords[14], &mixvoicerecords[15],
};
MIX_STREAMCALLBACK mixstreamcallback;
MIX_OUTPUT mixout;
int32_t mixlimitgain = MIXUNITY;

namespace
{
void resetmixer()
{
    for (MIX_VOICE &v : mixvoicerecords)
        v = MIX_VOICE{};
    mixstreamcallback = nullptr;
    mixout = MIX_OUTPUT{};
    mixlimitgain = MIXUNITY;
}
PC_RESET mixerreset(resetmixer);
} // namespace

namespace
{

// The converter, frame shift and 8-bit flag of each output format (AND 7);
// the four formats no driver uses produce no output.
struct MIX_FORMAT {
    void (*convert)(uint8_t *out, int32_t frames);
    uint32_t frameshift;
    uint32_t eightbit;
};
const MIX_FORMAT mixformats[8] = {
    {nullptr, 0, 0},         // 0
    {convert16mono, 1, 0},   // 1: 16-bit mono
    {nullptr, 1, 0},         // 2
    {convert16stereo, 2, 0}, // 3: 16-bit stereo
    {convert8mono, 0, 1},    // 4: 8-bit unsigned mono
    {nullptr, 1, 1},         // 5
    {convert8stereo, 1, 1},  // 6: 8-bit unsigned stereo
    {nullptr, 2, 1},         // 7
};

void buildtables()
{
    for (int g = 0; g < 128; g++)
        for (int b = 0; b < 256; b++)
            mixvolumetable[g][b] = (int8_t)b * g * 256;
    if (mixpitchtable[0] == 0) {
        for (int i = 0; i < 1200; i++)
            mixpitchtable[i] = (uint32_t)std::lround(65536.0 * std::exp2(i / 1200.0));
        buildadpcmtable();
    }
}

uint64_t step64(const MIX_VOICE *v)
{
    return (uint64_t)v->stepint << 32 | v->stepfrac;
}

// Frames the one-shot and looped routines may mix before limit (a frame
// index): (limit - position) x 2^24 / the 8.24 step.
int32_t framesto(const MIX_VOICE *v, uint32_t limit, int32_t left)
{
    if (limit < v->position) return 0;
    uint64_t n = ((uint64_t)(limit - v->position) << 24) / v->step;
    return n < (uint64_t)left ? (int32_t)n : left;
}

// Frames whose position, fraction counted, lies before limit: a block is
// never read one frame past its end.
int32_t framesbefore(const MIX_VOICE *v, uint32_t limit, int32_t left)
{
    if (limit <= v->position) return 0;
    uint64_t span = ((uint64_t)(limit - v->position) << 32) - v->fraction;
    uint64_t s = step64(v);
    uint64_t n = (span + s - 1) / s;
    return n < (uint64_t)left ? (int32_t)n : left;
}

// Output frames an ADPCM run may cover with samples samples left, held so
// that what it decodes (two samples of rounding included) fits mixscratch.
int32_t adpcmframes(const MIX_VOICE *v, uint32_t samples, int32_t left)
{
    uint64_t n = ((uint64_t)samples << 24) / v->step;
    if (n > (uint64_t)left) n = (uint64_t)left;
    uint64_t room = (uint64_t)((MIXSCRATCHBYTES >> v->frameshift) - 2) << 32;
    uint64_t most = room / step64(v);
    if (n > most) n = most;
    return (int32_t)n;
}

// Decodes the run that count output frames need, rounded up through the
// voice's fraction accumulator, and points the voice at mixscratch. Samples
// past the data's end repeat the last one instead of being read.
void adpcmrun(MIX_VOICE *v, int32_t count, uint32_t length)
{
    uint64_t total = (uint64_t)count * step64(v);
    uint32_t need = (uint32_t)(total >> 32);
    uint32_t rest = (uint32_t)total;
    uint32_t acc = v->adpcmfrac + rest;
    if (acc < v->adpcmfrac) need++;
    if (acc != 0) need++;
    v->adpcmfrac = acc;
    uint32_t have = length > v->adpcmpos ? length - v->adpcmpos : 0;
    uint32_t decode = need < have ? need : have;
    v->decoder(v, decode);
    int stereo = (v->flags & MIXF_STEREO) != 0;
    int16_t *out = (int16_t *)mixscratch;
    for (uint32_t i = decode; i < need; i++) {
        if (stereo) {
            out[2 * i] = i ? out[2 * i - 2] : 0;
            out[2 * i + 1] = i ? out[2 * i - 1] : 0;
        } else {
            out[i] = i ? out[i - 1] : 0;
        }
    }
    v->position = 0;
}

} // namespace

int32_t mixinit(int32_t format, int32_t rate, MIX_ENDCALLBACK endvoice)
{
    buildtables();
    if (!mixout.started) {
        for (MIX_VOICE *v : mixvoices)
            v->active = 0;
        mixout.started = 1;
    }
    const MIX_FORMAT &f = mixformats[format & 7];
    mixlimitgain = MIXUNITY;
    mixout.rate = rate > 0 ? (uint32_t)rate : 0;
    mixout.endvoice = endvoice;
    mixout.convert = f.convert;
    mixout.frameshift = f.frameshift;
    mixout.eightbit = f.eightbit;
    return MIXVOICES;
}

int32_t bendpitch(int32_t bend, int32_t range, int32_t cents)
{
    return cents + (bend - 64) * range * 100 / 64;
}

void mixsetstep(MIX_VOICE *v, uint32_t rate, int32_t cents)
{
    // The octave search and the table cover -8192..9599 cents; the step
    // must stay below 256 or it would wrap.
    if (cents < -8192) cents = -8192;
    if (cents > 9599) cents = 9599;
    uint32_t out = mixout.rate ? mixout.rate : 22050;
    int32_t c = cents + 8192, limit = 16592, shift = 9;
    while (c < limit) {
        limit -= 1200;
        shift++;
    }
    uint64_t f = ((uint64_t)rate * mixpitchtable[c - limit]) >> shift;
    if (f >= (uint64_t)out * 256) f = (uint64_t)out * 256 - 1;
    uint32_t whole = (uint32_t)(f / out);
    uint32_t frac = (uint32_t)(((f - (uint64_t)whole * out) << 24) / out) << 8;
    if (whole == 0 && frac == 0) frac = 1 << 8; // a step of 0 would never end
    v->stepint = whole & 0xFF;
    v->stepfrac = frac;
    v->step = v->stepint << 24 | frac >> 8;
}

void mixvoicelevel(int voice, int32_t pan, int32_t volume)
{
    if (voice < 0 || voice >= MIXVOICES) return;
    if (pan < 0) pan = 0;
    if (pan > 127) pan = 127;
    if (volume < 0) volume = 0;
    if (volume > 127) volume = 127;
    uint32_t left = 127, right = 127;
    if (pan < 64) right = 2 * (uint32_t)pan;
    if (pan > 64) left = (127 - (uint32_t)pan) * 127 / 62;
    MIX_VOICE *v = mixvoices[voice];
    v->leftgain = left * (uint32_t)volume / 127 * 1024;
    v->rightgain = right * (uint32_t)volume / 127 * 1024;
}

void mixselectfetch(MIX_VOICE *v)
{
    if (v->adpcm) {
        v->fetch = v->streamed ? fetchadpcmstream : v->looped ? fetchadpcmlooped : fetchadpcm;
        v->decoder = (v->flags & MIXF_STEREO) ? decodeadpcmstereo : decodeadpcmmono;
    } else {
        v->fetch = v->streamed ? fetchstream : v->looped ? fetchlooped : fetchoneshot;
        v->decoder = nullptr;
    }
    int s16 = (v->flags & MIXF_16BIT) != 0, st = (v->flags & MIXF_STEREO) != 0;
    if (!s16)
        v->mixloop = st ? mix8stereo : mix8mono;
    else if (mixout.eightbit)
        v->mixloop = st ? mix16stereo8 : mix16mono8;
    else
        v->mixloop = st ? mix16stereo : mix16mono;
}

int32_t mixstartvoice(int voice, uint32_t data, uint32_t length, int32_t loopstart,
                      int32_t looplength, uint32_t rate, int32_t pan, int32_t volume,
                      uint32_t flags, int32_t cents)
{
    if (voice < 0 || voice >= MIXVOICES) return -1;
    MIX_VOICE *v = mixvoices[voice];
    v->active = 0;
    std::memset(v, 0, sizeof *v);
    v->flags = flags;
    v->adpcm = (uint8_t)(flags & MIXF_ADPCM);
    v->streamed = (flags & MIXF_STREAMED) != 0;
    v->frameshift = (flags & MIXF_16BIT ? 1 : 0) + (flags & MIXF_STEREO ? 1 : 0);
    v->rate = rate;
    if (!v->streamed) {
        // Data that does not lie in memory, or a loop outside the data, is
        // refused: the mixer would read beyond the sample.
        uint64_t bytes = v->adpcm ? ((flags & MIXF_STEREO) ? length : (length + 1) / 2)
                                  : (uint64_t)length << v->frameshift;
        if (data == 0 || length == 0 || !pcinside(pcptr(data), (size_t)bytes)) return -1;
        if (looplength != 0 && (loopstart < 0 || looplength < 0 ||
                                (uint64_t)loopstart + (uint64_t)looplength > length))
            return -1;
    }
    v->looped = looplength != 0 && !v->streamed;
    if (v->adpcm) {
        v->base = mixscratch;
        v->adpcmdata = data;
        v->adpcmlength = length;
        v->adpcmloopstart = (uint32_t)loopstart;
        v->adpcmloopend = (uint32_t)loopstart + (uint32_t)looplength;
    } else {
        v->base = pcmemory;
        v->start = data >> v->frameshift;
        v->end = v->streamed ? v->start : v->start + length - 1;
        v->position = v->start;
        v->loopstart = v->start + (uint32_t)loopstart;
        v->loopend = v->loopstart + (uint32_t)looplength;
    }
    mixsetstep(v, rate, cents);
    mixvoicelevel(voice, pan, volume);
    mixselectfetch(v);
    v->active = 1;
    return 0;
}

void mixstopvoice(int voice)
{
    if (voice < 0 || voice >= MIXVOICES) return;
    mixvoices[voice]->active = 0;
    if (mixout.endvoice) mixout.endvoice(voice);
}

int32_t fetchoneshot(int voice, MIX_VOICE *v, int32_t left)
{
    int32_t count = framesto(v, v->end, left);
    if (count == 0) mixstopvoice(voice);
    return count;
}

int32_t fetchlooped(int, MIX_VOICE *v, int32_t left)
{
    int32_t count = framesbefore(v, v->loopend, left);
    if (count == 0) {
        v->position = v->loopstart;
        v->fraction = 0;
        count = framesbefore(v, v->loopend, left);
    }
    return count;
}

int32_t fetchstream(int voice, MIX_VOICE *v, int32_t left)
{
    int32_t count = framesbefore(v, v->end, left);
    if (count == 0) {
        uint32_t data = 0, length = 0;
        if (mixstreamcallback) mixstreamcallback(&data, &length);
        if (data == 0 || !pcinside(pcptr(data), (size_t)length << v->frameshift)) {
            mixstopvoice(voice);
            return 0;
        }
        v->position = data >> v->frameshift;
        v->end = v->position + length;
        count = framesbefore(v, v->end, left);
    }
    return count;
}

int32_t fetchadpcm(int voice, MIX_VOICE *v, int32_t left)
{
    uint32_t samples = v->adpcmlength > v->adpcmpos ? v->adpcmlength - v->adpcmpos : 0;
    int32_t count = adpcmframes(v, samples, left);
    if (count == 0) {
        mixstopvoice(voice);
        return 0;
    }
    adpcmrun(v, count, v->adpcmlength);
    return count;
}

int32_t fetchadpcmlooped(int, MIX_VOICE *v, int32_t left)
{
    uint32_t samples = v->adpcmloopend > v->adpcmpos ? v->adpcmloopend - v->adpcmpos : 0;
    int32_t count = adpcmframes(v, samples, left);
    if (count == 0) {
        v->adpcmpos = v->adpcmloopstart;
        v->adpcmfrac = 0;
        v->fraction = 0;
        v->predictor = v->savedpredictor;
        v->stepindex = v->savedindex;
        count = adpcmframes(v, v->adpcmloopend - v->adpcmloopstart, left);
        if (count == 0) return 0;
    }
    adpcmrun(v, count, v->adpcmlength);
    return count;
}

int32_t fetchadpcmstream(int voice, MIX_VOICE *v, int32_t left)
{
    uint32_t samples = v->adpcmlength > v->adpcmpos ? v->adpcmlength - v->adpcmpos : 0;
    int32_t count = adpcmframes(v, samples, left);
    if (count == 0) {
        uint32_t block = 0, length = 0;
        if (mixstreamcallback) mixstreamcallback(&block, &length);
        size_t bytes = 8 + ((v->flags & MIXF_STEREO) ? length : ((size_t)length + 1) / 2);
        if (block == 0 || !pcinside(pcptr(block), bytes)) {
            mixstopvoice(voice);
            return 0;
        }
        const uint8_t *h = (const uint8_t *)pcptr(block);
        uint32_t li = (uint32_t)(h[2] | h[3] << 8), ri = (uint32_t)(h[6] | h[7] << 8);
        if (li > 88) li = 88;
        if (ri > 88) ri = 88;
        v->predictor = (uint32_t)(h[0] | h[1] << 8) | (uint32_t)(h[4] | h[5] << 8) << 16;
        v->stepindex = li | ri << 16;
        v->adpcmdata = block + 8;
        v->adpcmlength = length;
        v->adpcmpos = 0;
        count = adpcmframes(v, length, left);
        if (count == 0) return 0;
    }
    adpcmrun(v, count, v->adpcmlength);
    return count;
}

// The mix loops: no interpolation; the position moves on by the step,
// fraction first with its carry into the frame index.
namespace
{

inline int16_t sample16(const uint8_t *p)
{
    int16_t s;
    std::memcpy(&s, p, 2);
    return s;
}

template <int SHIFT, typename F> inline void steploop(MIX_VOICE *v, int32_t count, F frame)
{
    uint64_t pos = (uint64_t)v->position << 32 | v->fraction;
    uint64_t step = step64(v);
    const uint8_t *base = v->base;
    int32_t i = 0;
    for (; i + 16 <= count; i += 16) {
        for (int k = 0; k < 16; k++) {
            frame(i + k, base + ((size_t)(uint32_t)(pos >> 32) << SHIFT));
            pos += step;
        }
    }
    for (; i < count; i++) {
        frame(i, base + ((size_t)(uint32_t)(pos >> 32) << SHIFT));
        pos += step;
    }
    v->position = (uint32_t)(pos >> 32);
    v->fraction = (uint32_t)pos;
}

} // namespace

void mix8mono(MIX_VOICE *v, int32_t *acc, int32_t count)
{
    const int32_t *l = mixvolumetable[v->leftgain >> 10], *r = mixvolumetable[v->rightgain >> 10];
    steploop<0>(v, count, [&](int32_t i, const uint8_t *p) {
        acc[2 * i] += l[p[0]];
        acc[2 * i + 1] += r[p[0]];
    });
}

void mix8stereo(MIX_VOICE *v, int32_t *acc, int32_t count)
{
    const int32_t *l = mixvolumetable[v->leftgain >> 10], *r = mixvolumetable[v->rightgain >> 10];
    steploop<1>(v, count, [&](int32_t i, const uint8_t *p) {
        acc[2 * i] += l[p[0]];
        acc[2 * i + 1] += r[p[1]];
    });
}

void mix16mono(MIX_VOICE *v, int32_t *acc, int32_t count)
{
    int32_t l = (int32_t)(v->leftgain >> 10), r = (int32_t)(v->rightgain >> 10);
    steploop<1>(v, count, [&](int32_t i, const uint8_t *p) {
        int32_t s = sample16(p);
        acc[2 * i] += s * l;
        acc[2 * i + 1] += s * r;
    });
}

void mix16stereo(MIX_VOICE *v, int32_t *acc, int32_t count)
{
    int32_t l = (int32_t)(v->leftgain >> 10), r = (int32_t)(v->rightgain >> 10);
    steploop<2>(v, count, [&](int32_t i, const uint8_t *p) {
        acc[2 * i] += sample16(p) * l;
        acc[2 * i + 1] += sample16(p + 2) * r;
    });
}

void mix16mono8(MIX_VOICE *v, int32_t *acc, int32_t count)
{
    const int32_t *l = mixvolumetable[v->leftgain >> 10], *r = mixvolumetable[v->rightgain >> 10];
    steploop<1>(v, count, [&](int32_t i, const uint8_t *p) {
        acc[2 * i] += l[p[1]];
        acc[2 * i + 1] += r[p[1]];
    });
}

void mix16stereo8(MIX_VOICE *v, int32_t *acc, int32_t count)
{
    const int32_t *l = mixvolumetable[v->leftgain >> 10], *r = mixvolumetable[v->rightgain >> 10];
    steploop<2>(v, count, [&](int32_t i, const uint8_t *p) {
        acc[2 * i] += l[p[1]];
        acc[2 * i + 1] += r[p[3]];
    });
}

// Converters, last frame first.
namespace
{

inline int32_t clamp16(int32_t v)
{
    if (v > 0x3FFF80) return 32767;
    if (v < -0x400000) return -32768;
    return v >> 7;
}

inline uint8_t unsigned8(int32_t v)
{
    return (uint8_t)(((uint32_t)clamp16(v) >> 8 & 0xFF) ^ 0x80);
}

inline void put16(uint8_t *p, int32_t v)
{
    int16_t s = (int16_t)v;
    std::memcpy(p, &s, 2);
}

} // namespace

void convert16mono(uint8_t *out, int32_t frames)
{
    for (int32_t i = frames - 1; i >= 0; i--)
        put16(out + 2 * i, clamp16((mixaccumulator[2 * i] + mixaccumulator[2 * i + 1]) >> 1));
}

void convert16stereo(uint8_t *out, int32_t frames)
{
    for (int32_t i = frames - 1; i >= 0; i--) {
        put16(out + 4 * i, clamp16(mixaccumulator[2 * i]));
        put16(out + 4 * i + 2, clamp16(mixaccumulator[2 * i + 1]));
    }
}

void convert8mono(uint8_t *out, int32_t frames)
{
    for (int32_t i = frames - 1; i >= 0; i--)
        out[i] = unsigned8((mixaccumulator[2 * i] + mixaccumulator[2 * i + 1]) >> 1);
}

void convert8stereo(uint8_t *out, int32_t frames)
{
    for (int32_t i = frames - 1; i >= 0; i--) {
        out[2 * i] = unsigned8(mixaccumulator[2 * i]);
        out[2 * i + 1] = unsigned8(mixaccumulator[2 * i + 1]);
    }
}

// The limiter. Sixteen voices at full gain add up to sixteen times what
// the converters can give out; where the crowd, a cheer, the organ, the
// fireworks and the commentary meet, the sum passes full scale and the
// converters would clip it flat. So a pass whose accumulator goes beyond
// what one voice can give is turned down as a whole: the gain glides (over
// the frames before the first that would pass MIXLIMIT) to the one that
// brings the pass's peak to MIXLIMIT, then comes back up to unity over
// some 0.2 s of quieter passes. A pass that one voice could have made is
// left to the bit as it was mixed. The mixer runs at interrupt time for
// every pass, so the limiter divides only once or twice a pass: the
// glide's step and the thresholds are worked out before its loops.
namespace
{

constexpr int32_t MIXONEVOICE = 128 * 127 * 256; // the most one voice gives: 32,512 out
constexpr int32_t MIXLIMIT = MIXONEVOICE - 256;  // 32,510 out: under the top 8-bit step too
constexpr int32_t MIXRELEASEFRAMES = 4096;       // frames for the gain to climb from 0 to unity

inline uint32_t magnitude(int32_t v)
{
    // Unsigned, so that the most negative word has one too.
    return v < 0 ? 0u - (uint32_t)v : (uint32_t)v;
}

// The pass's peak, and its highest word in top.
uint32_t passpeak(int32_t frames, int32_t *top)
{
    uint32_t peak = 0;
    int32_t high = 0;
    for (int32_t i = 0; i < 2 * frames; i++) {
        int32_t v = mixaccumulator[i];
        uint32_t a = magnitude(v);
        peak = a > peak ? a : peak;
        high = v > high ? v : high;
    }
    *top = high;
    return peak;
}

// The first frame with a word above over; -1 when there is none.
int32_t firstover(int32_t frames, uint32_t over)
{
    for (int32_t i = 0; i < 2 * frames; i++)
        if (magnitude(mixaccumulator[i]) > over) return i / 2;
    return -1;
}

// Frames from..to-1 times a gain that starts at gain (16.16) and moves by
// step (16.16 with 16 more bits of fraction) a frame.
void applygain(int32_t from, int32_t to, int64_t gain, int64_t step)
{
    for (int32_t i = from; i < to; i++) {
        int64_t g = gain >> 16;
        mixaccumulator[2 * i] = (int32_t)((int64_t)mixaccumulator[2 * i] * g >> 16);
        mixaccumulator[2 * i + 1] = (int32_t)((int64_t)mixaccumulator[2 * i + 1] * g >> 16);
        gain += step;
    }
}

} // namespace

void mixlimit(int32_t frames)
{
    if (frames <= 0) return;
    int32_t g = mixlimitgain, top;
    uint32_t peak = passpeak(frames, &top);
    // One voice's words lie from -MIXONEVOICE to MIXONEVOICE - 127; the
    // converters give +MIXONEVOICE the 8-bit top step, clipped, so two
    // voices that add up to it exactly are turned down too.
    int loud = peak > (uint32_t)MIXONEVOICE || top == MIXONEVOICE;
    if (g == MIXUNITY && !loud) return;
    int32_t need = loud ? (int32_t)((int64_t)MIXLIMIT * MIXUNITY / peak) : MIXUNITY;
    int32_t back = g + (int32_t)((int64_t)MIXUNITY * frames / MIXRELEASEFRAMES);
    int32_t target = need < back ? need : back;
    if (target > MIXUNITY) target = MIXUNITY;
    // Down: reach the target by the first frame that would pass the limit
    // at the gain held so far (a word a passes it where a x g > MIXLIMIT x
    // MIXUNITY, that is where a > MIXLIMIT x MIXUNITY / g); up: over the
    // whole pass.
    int32_t ramp = frames;
    if (target < g) {
        int32_t first = firstover(frames, (uint32_t)((int64_t)MIXLIMIT * MIXUNITY / g));
        if (first >= 0) ramp = first;
    }
    if (ramp > 0) applygain(0, ramp, (int64_t)g * 65536, (int64_t)(target - g) * 65536 / ramp);
    applygain(ramp, frames, (int64_t)target * 65536, 0);
    mixlimitgain = target;
}

void mixpass(uint8_t *out, int32_t frames)
{
    std::memset(mixaccumulator, 0, sizeof(int32_t) * 2 * (size_t)frames);
    for (int i = 0; i < MIXVOICES; i++) {
        MIX_VOICE *v = mixvoices[i];
        if (!v->active) continue;
        int32_t left = frames, done = 0;
        do {
            int32_t count = v->fetch(i, v, left);
            if (count <= 0) break;
            left -= count;
            v->mixloop(v, mixaccumulator + 2 * done, count);
            done += count;
        } while (left > 0);
    }
    mixlimit(frames);
    if (mixout.convert) mixout.convert(out, frames);
}

void mixbuffer(void *out, int32_t frames)
{
    uint8_t *p = (uint8_t *)out;
    while (frames > 0) {
        mixpass(p, frames < MIXPASSFRAMES ? frames : MIXPASSFRAMES);
        p += MIXPASSFRAMES << mixout.frameshift;
        frames -= MIXPASSFRAMES;
    }
}
