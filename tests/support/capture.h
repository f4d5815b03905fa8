// capture.h - what the sound tests hear and play: a card's capture read
// back as signed samples, and a streamed track of a plain square wave.
#pragma once
#include "sound/patch.h"
#include "tools/soundwrite.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A captured WAV's rate and its left (or only) channel as signed samples.
struct CAPTURED {
    int rate = 0, channels = 0, bits = 0;
    std::vector<int> left;
};

inline CAPTURED readcapture(const std::vector<uint8_t> &b)
{
    CAPTURED w;
    if (b.size() < 44) return w;
    auto u16 = [&](size_t at) { return (int)(b[at] | b[at + 1] << 8); };
    w.channels = u16(22);
    w.rate = u16(24) | u16(26) << 16;
    w.bits = u16(34);
    size_t frame = (size_t)w.channels * (size_t)w.bits / 8;
    for (size_t at = 44; frame && at + frame <= b.size(); at += frame)
        w.left.push_back(w.bits == 8 ? b[at] - 128 : (int16_t)u16(at));
    return w;
}

// A streamed track of 8-bit samples at 22,050 a second: a square wave that
// never rests at zero, changing sign every period frames, in chunks of
// chunk frames.
inline std::vector<uint8_t> squaretrack(uint32_t frames, uint32_t period, uint32_t chunk)
{
    PTVARIANTOUT v;
    v.params = {{PT_MODE, PLAYMODE_STREAMED}};
    v.bits = 8;
    v.rate = 22050;
    v.length = frames;
    std::vector<ASFBLOCK> blocks;
    for (uint32_t at = 0; at < frames; at += chunk) {
        ASFBLOCK b;
        b.count = frames - at < chunk ? frames - at : chunk;
        for (uint32_t i = 0; i < b.count; i++)
            b.data.push_back((at + i) / period % 2 ? 0x30 : 0xD0);
        blocks.push_back(b);
    }
    return writeaudiostream(writeptpatch({v}), blocks);
}
