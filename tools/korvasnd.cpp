// korvasnd - looks into the game's sound files: lists a bank's samples and
// writes a bank sample, a patch pair (".pth" with its ".ptd") or an audio
// stream (".ASF") as a WAV file.
//
//   korvasnd list <bank.bkh>
//   korvasnd wav <bank.bkh> <sample> <out.wav>   (the data from the .bkd beside it)
//   korvasnd wav <tune.pth> <out.wav>            (the data from the .ptd beside it)
//   korvasnd wav <track.ASF> <out.wav>
#include "sound/banks.h"
#include "sound/patch.h"
#include "toolfile.h"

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

int streamwav(const std::string &path, const std::string &out)
{
    BYTESIN b;
    if (!readfile(path, b)) return 1;
    SAMPLEINFO s;
    BYTESIN data;
    for (size_t at = 0; at + 8 <= b.size();) {
        uint32_t size = le(b.data() + at + 4, 4);
        if (size < 8 || at + size > b.size()) break;
        std::string id((const char *)b.data() + at, 4);
        if (id == "SCHl" && !readpatch(b.data() + at + 8, size - 8, s)) break;
        if (id == "SCDl" && size >= 12)
            data.insert(data.end(), b.begin() + (long)at + 12, b.begin() + (long)(at + size));
        at += size;
    }
    s.length = (uint32_t)(data.size() / (s.channels * (s.bits / 8)));
    return writewav(out, s, data.data(), data.size()) ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    std::string cmd = argc > 1 ? argv[1] : "";
    if (cmd == "list" && argc == 3) return list(argv[2]);
    if (cmd == "wav" && argc == 5) {
        BYTESIN h, d;
        if (!readfile(argv[2], h) || !readfile(beside(argv[2], ".bkd"), d)) return 1;
        size_t room;
        const uint8_t *p = bankpatch(h, std::atoi(argv[3]), room);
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
    std::fprintf(stderr, "usage: korvasnd list <bank.bkh>\n"
                         "       korvasnd wav <bank.bkh> <sample> <out.wav>\n"
                         "       korvasnd wav <tune.pth> <out.wav>\n"
                         "       korvasnd wav <track.ASF> <out.wav>\n");
    return 1;
}
