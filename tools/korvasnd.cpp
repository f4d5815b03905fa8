// korvasnd - looks into the game's sound files: lists a bank's samples and
// writes a bank sample, a patch pair (".pth" with its ".ptd"), an audio
// stream (".ASF"), a play-by-play clip or a player's name clip as a WAV
// file; prints what a clip says; draws a WAV's waveform and spectrogram.
//
//   korvasnd list <bank.bkh>
//   korvasnd wav <bank.bkh> <sample> <out.wav>   (the data from the .bkd beside it)
//   korvasnd wav <tune.pth> <out.wav>            (the data from the .ptd beside it)
//   korvasnd wav <track.ASF> <out.wav>
//   korvasnd clip <pbypdata.off> <clip> <out.wav> (the clips from the .big beside it)
//   korvasnd name <players.off> <speech> <form 1-3> <out.wav>
//   korvasnd text <clip>
//   korvasnd text                                 (every clip of the book: number, tab, text)
//   korvasnd png <in.wav> <out.png>              (waveform above, spectrogram below)
#include "host/png.h"
#include "pbyptext.h"
#include "sound/adpcm.h"
#include "sound/banks.h"
#include "sound/patch.h"
#include "toolargs.h"
#include "toolfile.h"

#include <algorithm>
#include <cmath>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

using BYTESIN = std::vector<uint8_t>;

uint32_t le(const uint8_t *p, uint32_t n)
{
    uint32_t v = 0;
    for (uint32_t i = 0; i < n && i < 4; i++)
        v |= (uint32_t)p[i] << (8 * i);
    return v;
}

// A sample as the library would play it.
struct SAMPLEINFO {
    const char *kind = "";
    uint32_t bits = 16, channels = 1, compression = 0, rate = 22050, length = 0, dataofs = 0;
    int32_t loopstart = -1, loopend = -1;
    int variants = 0;
};

// The patch at p (bytes left: room): the variant a game's play takes (key
// 60, velocity 127), or 0 when it is neither kind or runs out.
int readpatch(const uint8_t *p, size_t room, SAMPLEINFO &s)
{
    if (room >= sizeof(PATCH_SET) && std::memcmp(p, "PATl", 4) == 0) {
        PATCH_SET h;
        std::memcpy(&h, p, sizeof h);
        size_t at = 12 + h.first;
        if (h.templates < 1 || at + sizeof(PATCH_TEMPLATE) > room) return 0;
        PATCH_TEMPLATE t;
        std::memcpy(&t, p + at, sizeof t);
        s.kind = "patch set";
        s.bits = t.sample.bits == 16 ? 16 : 8;
        s.channels = t.sample.channels == 2 ? 2 : 1;
        s.compression = t.sample.compression;
        s.rate = t.sample.rate;
        s.length = t.sample.length;
        s.loopstart = (int32_t)t.sample.loopstart;
        s.loopend = (int32_t)t.sample.loopend;
        s.dataofs = t.sample.data;
        s.variants = h.templates;
        return 1;
    }
    if (room < 4 || p[0] != 'P' || p[1] != 'T') return 0;
    s.kind = "tagged patch";
    size_t at = 4;
    int samples = 0, chosen = 0;
    int32_t lowkey = 0, highkey = 127;
    SAMPLEINFO v;
    s.variants = 1;
    while (at < room) {
        uint8_t tag = p[at++];
        if (tag == PT_END || tag == PT_NEXTVARIANT) {
            if (!chosen && lowkey <= 60 && highkey >= 60) {
                v.kind = s.kind;
                v.variants = s.variants;
                s = v;
                chosen = 1;
            }
            if (tag == PT_END) return chosen;
            at++; // its length byte
            s.variants++;
            v = SAMPLEINFO{};
            samples = 0;
            lowkey = 0;
            highkey = 127;
            continue;
        }
        if (tag == PT_SAMPLES) {
            samples = 1;
            continue;
        }
        if (at >= room) return 0;
        uint32_t len = p[at++];
        if (at + len > room) return 0;
        uint32_t value = le(p + at, len);
        at += len;
        if (!samples) {
            if (tag == PT_LOWKEY) lowkey = (int32_t)value;
            if (tag == PT_HIGHKEY) highkey = (int32_t)value;
            continue;
        }
        switch (tag) {
        case PT_BITS: v.bits = value; break;
        case PT_CHANNELS: v.channels = value; break;
        case PT_COMPRESSION: v.compression = value; break;
        case PT_RATE: v.rate = value; break;
        case PT_LENGTH: v.length = value; break;
        case PT_LOOPSTART: v.loopstart = (int32_t)value; break;
        case PT_LOOPEND: v.loopend = (int32_t)value; break;
        case PT_DATAOFS: v.dataofs = value; break;
        }
    }
    return 0;
}

void putle(BYTESIN &b, uint32_t v, int n)
{
    for (int i = 0; i < n; i++)
        b.push_back((uint8_t)(v >> (8 * i)));
}

int writewav(const std::string &path, const SAMPLEINFO &s, const uint8_t *data, size_t bytes)
{
    if (s.compression == 2) {
        std::fprintf(stderr, "korvasnd: %s: ADPCM samples are not written\n", path.c_str());
        return 0;
    }
    size_t need = (size_t)s.length * s.channels * (s.bits / 8);
    if (need > bytes) {
        std::fprintf(stderr, "korvasnd: the sample's %u frames run past its data\n", s.length);
        return 0;
    }
    BYTESIN w = {'R', 'I', 'F', 'F'};
    putle(w, (uint32_t)(36 + need), 4);
    for (char c : std::string("WAVEfmt "))
        w.push_back((uint8_t)c);
    putle(w, 16, 4);
    putle(w, 1, 2);
    putle(w, s.channels, 2);
    putle(w, s.rate, 4);
    putle(w, s.rate * s.channels * (s.bits / 8), 4);
    putle(w, s.channels * (s.bits / 8), 2);
    putle(w, s.bits, 2);
    for (char c : std::string("data"))
        w.push_back((uint8_t)c);
    putle(w, (uint32_t)need, 4);
    // The library's 8-bit samples are signed, a WAV's unsigned.
    for (size_t i = 0; i < need; i++)
        w.push_back(s.bits == 8 ? (uint8_t)(data[i] ^ 0x80) : data[i]);
    if (!writehostfile(path, w)) {
        std::fprintf(stderr, "korvasnd: %s: cannot write\n", path.c_str());
        return 0;
    }
    return 1;
}

int readfile(const std::string &path, BYTESIN &out)
{
    if (!toolinputfile(path.c_str())) return 0;
    if (readhostfile(path, out)) return 1;
    std::fprintf(stderr, "korvasnd: %s: cannot read\n", path.c_str());
    return 0;
}

std::string beside(const std::string &path, const char *extension)
{
    return path.substr(0, path.size() - 4) + extension;
}

// The bank's patch of a sample number, or null.
const uint8_t *bankpatch(const BYTESIN &h, int n, size_t &room)
{
    if (h.size() < sizeof(SOUND_BANK) || std::memcmp(h.data(), "BNKl", 4) != 0 || n < 0 ||
        n >= BANKSAMPLES)
        return nullptr;
    size_t field = 8 + 4 * (size_t)n;
    uint32_t ofs = le(h.data() + field, 4);
    if (!ofs || field + ofs >= h.size()) return nullptr;
    room = h.size() - (field + ofs);
    return h.data() + field + ofs;
}

int list(const std::string &path)
{
    BYTESIN h;
    if (!readfile(path, h)) return 1;
    if (h.size() < sizeof(SOUND_BANK) || std::memcmp(h.data(), "BNKl", 4) != 0) {
        std::fprintf(stderr, "korvasnd: %s: not a bank header\n", path.c_str());
        return 1;
    }
    for (int n = 0; n < BANKSAMPLES; n++) {
        size_t room;
        const uint8_t *p = bankpatch(h, n, room);
        if (!p) continue;
        SAMPLEINFO s;
        if (!readpatch(p, room, s)) {
            std::printf("%3d  damaged patch\n", n);
            continue;
        }
        std::printf(
            "%3d  %-12s %d variant(s)  %2u-bit %s %5u Hz  %7u frames (%.2f s)%s  data at %u\n", n,
            s.kind, s.variants, s.bits, s.channels == 2 ? "stereo" : "mono  ", s.rate, s.length,
            s.rate ? (double)s.length / s.rate : 0.0, s.loopend > s.loopstart ? "  looped" : "",
            s.dataofs);
    }
    return 0;
}

// One stream block of mono ADPCM (its predictor and step index, then the
// nibbles, high first) as 16-bit samples.
void decodeblock(const uint8_t *p, size_t bytes, uint32_t frames, BYTESIN &out)
{
    if (bytes < 8) return;
    int32_t pred = (int16_t)le(p, 2), index = (int32_t)le(p + 2, 2);
    if (index > 88) index = 88;
    for (uint32_t i = 0; i < frames && 8 + i / 2 < bytes; i++) {
        uint8_t byte = p[8 + i / 2];
        adpcmnibble(pred, index, (i & 1) ? byte : byte >> 4);
        out.push_back((uint8_t)(pred & 0xFF));
        out.push_back((uint8_t)((pred >> 8) & 0xFF));
    }
}

// The chunk stream from at to its end chunk as a WAV.
int chunkswav(const BYTESIN &b, size_t at, const std::string &out)
{
    SAMPLEINFO s;
    BYTESIN data;
    buildadpcmtable();
    while (at + 8 <= b.size()) {
        uint32_t size = le(b.data() + at + 4, 4);
        if (size < 8 || at + size > b.size()) break;
        std::string id((const char *)b.data() + at, 4);
        if (id == "SCHl" && !readpatch(b.data() + at + 8, size - 8, s)) break;
        if (id == "SCDl" && size >= 12) {
            if (s.compression == 2 && s.channels == 1)
                decodeblock(b.data() + at + 12, size - 12, le(b.data() + at + 8, 4), data);
            else
                data.insert(data.end(), b.begin() + (long)at + 12, b.begin() + (long)(at + size));
        }
        at += size;
        if (id == "SCEl") break;
    }
    if (s.compression == 2 && s.channels == 1) {
        s.compression = 0;
        s.bits = 16;
    }
    s.length = (uint32_t)(data.size() / (s.channels * (s.bits / 8)));
    return writewav(out, s, data.data(), data.size()) ? 0 : 1;
}

int streamwav(const std::string &path, const std::string &out)
{
    BYTESIN b;
    if (!readfile(path, b)) return 1;
    return chunkswav(b, 0, out);
}

// A clip of the clip file beside an offset table: entry clip + 1.
int clipwav(const std::string &offpath, int32_t clip, const std::string &out)
{
    BYTESIN off, big;
    if (!readfile(offpath, off) || !readfile(beside(offpath, ".big"), big)) return 1;
    size_t entry = (size_t)clip + 1;
    if (clip < 0 || 4 * entry + 4 > off.size() || (int32_t)le(off.data() + 4 * entry, 4) < 0 ||
        le(off.data() + 4 * entry, 4) >= big.size()) {
        std::fprintf(stderr, "korvasnd: %s: no clip %d\n", offpath.c_str(), (int)clip);
        return 1;
    }
    return chunkswav(big, le(off.data() + 4 * entry, 4), out);
}

// A player's name clip from the name archive: the word not read, then
// three offsets a speech number.
int namewav(const std::string &offpath, int32_t speech, int form, const std::string &out)
{
    BYTESIN off, big;
    if (!readfile(offpath, off) || !readfile(beside(offpath, ".big"), big)) return 1;
    size_t word = 1 + 3 * ((size_t)speech - 1) + (size_t)(form - 1);
    if (speech < 1 || form < 1 || form > 3 || 4 * word + 4 > off.size() ||
        le(off.data() + 4 * word, 4) >= big.size()) {
        std::fprintf(stderr, "korvasnd: %s: no name %d form %d\n", offpath.c_str(), (int)speech,
                     form);
        return 1;
    }
    return chunkswav(big, le(off.data() + 4 * word, 4), out);
}

// A WAV's waveform (the top 120 rows: each column's lowest and highest
// sample) and spectrogram (the 256 rows below: 0 Hz at the bottom to half
// the rate at the top, a 512-sample window a column, brighter louder).
int wavpng(const std::string &path, const std::string &out)
{
    BYTESIN b;
    if (!readfile(path, b)) return 1;
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0) {
        std::fprintf(stderr, "korvasnd: %s: not a WAV file\n", path.c_str());
        return 1;
    }
    uint32_t channels = le(b.data() + 22, 2), rate = le(b.data() + 24, 4),
             bits = le(b.data() + 34, 2);
    size_t frame = channels * bits / 8;
    if (!frame || !rate) return 1;
    std::vector<float> x;
    for (size_t at = 44; at + frame <= b.size(); at += frame)
        x.push_back(bits == 8 ? (b[at] - 128) / 128.0f : (int16_t)le(b.data() + at, 2) / 32768.0f);
    const int W = 800, WAVEH = 120, SPECH = 256, N = 512;
    std::vector<uint32_t> px((size_t)W * (WAVEH + SPECH), 0x101018);
    for (int c = 0; c < W && !x.empty(); c++) {
        size_t from = x.size() * (size_t)c / W, to = x.size() * (size_t)(c + 1) / W;
        float lo = 0, hi = 0;
        for (size_t i = from; i < to; i++) {
            lo = std::min(lo, x[i]);
            hi = std::max(hi, x[i]);
        }
        int y0 = (int)((1 - hi) * (WAVEH - 1) / 2), y1 = (int)((1 - lo) * (WAVEH - 1) / 2);
        for (int y = y0; y <= y1; y++)
            px[(size_t)y * W + (size_t)c] = 0x60E060;
        size_t centre = (from + to) / 2;
        for (int k = 0; k < SPECH; k++) {
            double re = 0, im = 0;
            for (int n = 0; n < N; n++) {
                size_t i = centre + (size_t)n;
                if (i < (size_t)N / 2 || i - N / 2 >= x.size()) continue;
                double win = 0.5 - 0.5 * std::cos(2 * M_PI * n / (N - 1));
                double a = 2 * M_PI * k * n / (2.0 * SPECH);
                re += x[i - N / 2] * win * std::cos(a);
                im -= x[i - N / 2] * win * std::sin(a);
            }
            double db = 20 * std::log10(std::sqrt(re * re + im * im) / (N / 4) + 1e-6);
            int v = (int)std::lround(std::clamp((db + 80) / 80, 0.0, 1.0) * 255);
            px[(size_t)(WAVEH + SPECH - 1 - k) * W + (size_t)c] =
                (uint32_t)v << 16 | (uint32_t)(v * 3 / 4) << 8 | (uint32_t)(255 - v) / 3;
        }
    }
    if (!hostwritepng(out.c_str(), px.data(), W, WAVEH + SPECH)) {
        std::fprintf(stderr, "korvasnd: %s: cannot write\n", out.c_str());
        return 1;
    }
    std::printf("%s: %.2f s at %u Hz, %u-bit, %u channel(s)\n", path.c_str(),
                (double)x.size() / rate, rate, bits, channels);
    return 0;
}

const char USAGE[] = "usage: korvasnd list <bank.bkh>\n"
                     "       korvasnd wav <bank.bkh> <sample> <out.wav>\n"
                     "       korvasnd wav <tune.pth> <out.wav>\n"
                     "       korvasnd wav <track.ASF> <out.wav>\n"
                     "       korvasnd clip <pbypdata.off> <clip> <out.wav>\n"
                     "       korvasnd name <players.off> <speech> <form 1-3> <out.wav>\n"
                     "       korvasnd text [<clip>]\n"
                     "       korvasnd png <in.wav> <out.png>\n";

// The numbers of the command line: a sample, a clip, a speech number, a
// form; each command says which of them its file holds.
int count(const char *text, int *value)
{
    long v;
    if (!toolnumber(text, 0, 0x7FFFFFFF, &v)) {
        std::fprintf(stderr, "korvasnd: %s: expected a number\n", text);
        return 0;
    }
    *value = (int)v;
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (!toolflags(argc, argv, nullptr, USAGE)) return 1;
    std::string cmd = argc > 1 ? argv[1] : "";
    int n = 0, form = 0;
    if (cmd == "list" && argc == 3) return list(argv[2]);
    if (cmd == "wav" && argc == 5) {
        BYTESIN h, d;
        if (!count(argv[3], &n)) return 1;
        if (!readfile(argv[2], h) || !readfile(beside(argv[2], ".bkd"), d)) return 1;
        size_t room;
        const uint8_t *p = bankpatch(h, n, room);
        SAMPLEINFO s;
        if (!p || !readpatch(p, room, s) || s.dataofs > d.size()) {
            std::fprintf(stderr, "korvasnd: %s: no sample %s\n", argv[2], argv[3]);
            return 1;
        }
        return writewav(argv[4], s, d.data() + s.dataofs, d.size() - s.dataofs) ? 0 : 1;
    }
    if (cmd == "wav" && argc == 4) {
        std::string in = argv[2];
        if (in.size() > 4 &&
            (in.substr(in.size() - 4) == ".ASF" || in.substr(in.size() - 4) == ".asf"))
            return streamwav(in, argv[3]);
        BYTESIN h, d;
        if (!readfile(in, h) || !readfile(beside(in, ".ptd"), d)) return 1;
        SAMPLEINFO s;
        if (!readpatch(h.data(), h.size(), s) || s.dataofs > d.size()) {
            std::fprintf(stderr, "korvasnd: %s: not a patch\n", in.c_str());
            return 1;
        }
        return writewav(argv[3], s, d.data() + s.dataofs, d.size() - s.dataofs) ? 0 : 1;
    }
    if (cmd == "clip" && argc == 5) return count(argv[3], &n) ? clipwav(argv[2], n, argv[4]) : 1;
    if (cmd == "name" && argc == 6)
        return count(argv[3], &n) && count(argv[4], &form) ? namewav(argv[2], n, form, argv[5])
                                                            : 1;
    if (cmd == "text" && argc == 2) {
        for (int32_t c = 0; c <= CLIPBOOKLAST; c++) {
            std::string text = cliptext(c);
            if (!text.empty()) std::printf("%d\t%s\n", (int)c, text.c_str());
        }
        return 0;
    }
    if (cmd == "text" && argc == 3) {
        if (!count(argv[2], &n)) return 1;
        std::string text = cliptext(n);
        if (text.empty()) {
            std::fprintf(stderr, "korvasnd: clip %s is in no list\n", argv[2]);
            return 1;
        }
        std::printf("%s\n", text.c_str());
        return 0;
    }
    if (cmd == "png" && argc == 4) return wavpng(argv[2], argv[3]);
    toolusage(USAGE);
    return 1;
}
