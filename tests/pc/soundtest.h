// soundtest.h - what the sound card tests share: a card fitted on a fresh
// PC, the clock run on, the 8237 programmed as a driver does it, the DSP's
// handshake, and a captured WAV read back with its loudest frequency.
#pragma once
#include "testpc.h"
#include "pc/sound.h"
#include "host/host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

inline SOUND_SETUP soundsetup(int type)
{
    SOUND_SETUP s;
    s.type = type;
    return s;
}

// Runs the PC's clock to us, through its poll points.
inline void rununtil(uint64_t us)
{
    while (pcclock_us() < us) {
        uint64_t step = us - pcclock_us();
        pcspend(step < 10 ? step : 10);
        pcpoll();
    }
}

// The 8237 ports of a channel, as a driver's table has them.
struct DMAPORTS {
    uint16_t mask, mode, flipflop, addr, count, page;
};

inline DMAPORTS dmaports(int channel)
{
    static const uint16_t addr[8] = {0x00, 0x02, 0x04, 0x06, 0xC0, 0xC4, 0xC8, 0xCC};
    static const uint16_t page[8] = {0x87, 0x83, 0x81, 0x82, 0x8F, 0x8B, 0x89, 0x8A};
    int hi = channel >= 4;
    return {(uint16_t)(hi ? 0xD4 : 0x0A),
            (uint16_t)(hi ? 0xD6 : 0x0B),
            (uint16_t)(hi ? 0xD8 : 0x0C),
            addr[channel],
            (uint16_t)(addr[channel] + (hi ? 2 : 1)),
            page[channel]};
}

// A buffer at byte address lin of bytes, with the page and address the
// controller takes (word channels: page = lin >> 16, address = lin >> 1).
inline void setupdma(int channel, uint32_t lin, uint32_t bytes, uint8_t mode)
{
    DMAPORTS p = dmaports(channel);
    uint32_t addr = channel >= 4 ? lin >> 1 : lin;
    uint32_t count = (channel >= 4 ? bytes / 2 : bytes) - 1;
    outp(p.mask, (uint8_t)(4 | (channel & 3)));
    outp(p.mode, (uint8_t)(mode | (channel & 3)));
    outp(p.flipflop, 0);
    outp(p.addr, (uint8_t)addr);
    outp(p.addr, (uint8_t)(addr >> 8));
    outp(p.page, (uint8_t)(lin >> 16));
    outp(p.count, (uint8_t)count);
    outp(p.count, (uint8_t)(count >> 8));
    outp(p.mask, (uint8_t)(channel & 3));
}

inline uint16_t dmacountnow(int channel)
{
    DMAPORTS p = dmaports(channel);
    outp(p.flipflop, 0);
    uint8_t lo = inp(p.count);
    return (uint16_t)(lo | inp(p.count) << 8);
}

// The DSP's handshake at base 0x220, each wait bounded as the drivers bound it.
inline bool dspwrite(uint8_t v)
{
    for (int i = 0; i < 200000; i++)
        if (!(inp(0x22C) & 0x80)) {
            outp(0x22C, v);
            return true;
        }
    return false;
}

inline int dspread()
{
    for (int i = 0; i < 200000; i++)
        if (inp(0x22E) & 0x80) return inp(0x22A);
    return -1;
}

inline int dspreset()
{
    outp(0x226, 1);
    for (int i = 0; i < 99; i++)
        inp(0x22E);
    outp(0x226, 0);
    return dspread();
}

// A captured WAV: rate, channels, bits and the samples of the left (or
// only) channel as signed values.
struct WAVREAD {
    int rate = 0, channels = 0, bits = 0;
    std::vector<int> left;
    std::vector<uint8_t> bytes;
};

inline WAVREAD readwav(const std::string &path)
{
    WAVREAD w;
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (!f) return w;
    uint8_t buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        w.bytes.insert(w.bytes.end(), buf, buf + n);
    std::fclose(f);
    if (w.bytes.size() < 44) return w;
    auto u16 = [&](size_t at) { return (int)(w.bytes[at] | w.bytes[at + 1] << 8); };
    w.channels = u16(22);
    w.rate = u16(24) | u16(26) << 16;
    w.bits = u16(34);
    size_t frame = (size_t)w.channels * w.bits / 8;
    if (!frame) return w;
    for (size_t at = 44; at + frame <= w.bytes.size(); at += frame)
        w.left.push_back(w.bits == 8 ? w.bytes[at] - 128 : (int16_t)u16(at));
    return w;
}

// The frequency between lo and hi hertz (1 Hz steps) where the samples are
// loudest.
inline int peakhz(const WAVREAD &w, int lo, int hi)
{
    int best = 0;
    double bestpower = -1;
    const double pi = 3.14159265358979323846;
    for (int hz = lo; hz <= hi; hz++) {
        double c = 0, s = 0, step = 2 * pi * hz / w.rate;
        for (size_t i = 0; i < w.left.size(); i++) {
            c += w.left[i] * std::cos(step * (double)i);
            s += w.left[i] * std::sin(step * (double)i);
        }
        double power = c * c + s * s;
        if (power > bestpower) {
            bestpower = power;
            best = hz;
        }
    }
    return best;
}

// A 1 kHz square as 22,050 samples a second make it: 2,205 samples, 100
// periods, so that a buffer of them loops without a seam.
inline std::vector<int> square1k()
{
    std::vector<int> v(2205);
    for (size_t i = 0; i < v.size(); i++)
        v[i] = (i * 1000 * 2 / 22050) % 2 ? -1 : 1;
    return v;
}
